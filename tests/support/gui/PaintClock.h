#pragma once

// The clock of a screen's time from a tap, as the clerk meets it on the real display: the tap to
// the screen's first paint and to the still screen (its last paint before it stays unchanged),
// with the main thread's processor time between; a tap whose notice stands its own time is split
// at the notice's showing and end. For timed display tests and hand-run programs that print
// their figures, never a pass or fail on them.
#include "WaitFor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <ctime>
#include <functional>
#include <string>

// The screen is still once nothing of it was painted for this long.
inline constexpr qint64 kPaintClockStillMs = 400;

inline qint64 MainThreadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The paints of the main window's widgets from a tap on: the first of the screen and the last of
// any, each with the main thread's processor time at that moment.
class PaintClock : public QObject
{
public:
    PaintClock() { qApp->installEventFilter(this); }
    ~PaintClock() override { qApp->removeEventFilter(this); }

    // From a tap on the screen of that class.
    void Tap(QWidget *mainWindow, const QMetaObject *screen)
    {
        m_mainWindow = mainWindow;
        m_screen = screen;
        m_noticeShownMs = m_noticeEndMs = -1;
        m_wall.start();
        m_cpuAtTap = MainThreadCpuNs();
        m_firstScreenMs = -1;
        m_lastMs = 0;
        m_cpuAtLast = m_cpuAtTap;
    }
    // Waits (with a deadline) until `ready` holds and nothing was painted for kPaintClockStillMs since.
    bool WaitStill(const std::function<bool()> &ready, int timeoutMs = 30000)
    {
        return WaitFor([&] { return ready() && m_wall.elapsed() - m_lastMs >= kPaintClockStillMs; }, timeoutMs);
    }
    qint64 FirstPaintMs() const { return m_firstScreenMs; }
    qint64 StillMs() const { return m_lastMs; }
    qint64 CpuMs() const { return (m_cpuAtLast - m_cpuAtTap) / 1000000; }
    // When the notice (the alert box) showed and when it was gone, -1 before.
    qint64 NoticeShownMs() const { return m_noticeShownMs; }
    qint64 NoticeEndMs() const { return m_noticeEndMs; }
    // The widget painted last, for a screen that never becomes still.
    std::string LastPainted() const { return m_lastPainted.toStdString(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_wall.isValid() || !watched->isWidgetType())
            return false;
        if (watched->objectName() == QLatin1String("fAlertBox")) {
            if (event->type() == QEvent::Show && m_noticeShownMs < 0)
                m_noticeShownMs = m_wall.elapsed();
            else if (event->type() == QEvent::Hide && m_noticeShownMs >= 0 && m_noticeEndMs < 0)
                m_noticeEndMs = m_wall.elapsed();
        }
        if (event->type() != QEvent::Paint)
            return false;
        // The screen's paints and those of the windows over it (the payment dialog, a notice,
        // the wait box, the menu); the main window's own strips (the counters) are not the screen's.
        auto *widget = static_cast<QWidget *>(watched);
        bool screen = false;
        for (QObject *o = watched; o && !screen; o = o->parent())
            screen = o->metaObject()->inherits(m_screen);
        if (!screen && widget->window() == m_mainWindow)
            return false;
        // The customer panels' outstanding amounts blink all along, what lies under them drawn
        // again with them: a paint of nothing but their places is not the screen's.
        const QRegion region = static_cast<QPaintEvent *>(event)->region().translated(widget->mapToGlobal(QPoint(0, 0)));
        if (widget->objectName() == QLatin1String("lblOutAmt") || widget->objectName() == QLatin1String("lblInAmt")) {
            m_blinking += region;
            return false;
        }
        if (m_blinking.intersected(region) == region)
            return false;
        m_lastMs = m_wall.elapsed();
        m_cpuAtLast = MainThreadCpuNs();
        m_lastPainted = QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
        if (m_firstScreenMs < 0 && screen)
            m_firstScreenMs = m_lastMs;
        return false;
    }

private:
    QElapsedTimer m_wall;
    QWidget *m_mainWindow = nullptr;
    const QMetaObject *m_screen = nullptr;
    QString m_lastPainted;
    QRegion m_blinking;
    qint64 m_cpuAtTap = 0, m_cpuAtLast = 0;
    qint64 m_firstScreenMs = -1, m_lastMs = 0;
    qint64 m_noticeShownMs = -1, m_noticeEndMs = -1;
};
