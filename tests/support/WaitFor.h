#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

// Waits until the condition holds or the deadline passes, keeping this thread's events running.
// Returns the condition's last value. The deadline is generous (ten seconds at least for a step
// that takes a moment on a quiet machine): it costs nothing when the condition comes, and the
// suite runs on machines loaded far beyond their cores (scripts/loaded-test).
template <typename Condition>
bool WaitFor(Condition condition, int timeoutMs = 10000)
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
