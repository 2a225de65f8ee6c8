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

