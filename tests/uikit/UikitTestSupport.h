#pragma once

#include "WaitFor.h"
#include "gui/NextModal.h"
#include "gui/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// build/screenshots/uikit/<name>.png of the widget; returns the file's path.
inline QString SaveWidgetPng(QWidget *widget, const QString &name)
{
    return SaveWindowScreenshot(QStringLiteral("uikit"), name, widget);
}

// How many dimmed backgrounds (the "fShadow" windows behind a dialog) are shown.
inline int ShownShadows()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("fShadow") && w->isVisible())
            ++n;
    return n;
}

