#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

// Waits until the condition holds or the deadline passes, keeping this thread's events running.
// Returns the condition's last value.
template <typename Condition>
bool WaitFor(Condition condition, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}
