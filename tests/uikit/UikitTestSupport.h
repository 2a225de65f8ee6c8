#pragma once

#include "WaitFor.h"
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

// Runs `action` on the next dialog shown modally (polled from the event loop that exec runs),
// so a test can answer a dialog that a routine opens and waits on.
inline void OnNextModal(std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}
