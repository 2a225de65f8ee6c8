#include "uClock.h"

#include <atomic>
#include <limits>
#include <mutex>

namespace {

std::mutex gClockGuard;
std::function<QDateTime()> gClockSource;
// Whether a source replaces the system clock: read without the lock by every look at the day,
// which the counter's reads ask for on each statement or two.
std::atomic<bool> gHasSource{false};

std::function<QDateTime()> clockSource()
{
    if (!gHasSource.load(std::memory_order_acquire))
        return {};
    std::lock_guard lock(gClockGuard);
    return gClockSource;
}

} // namespace

QDateTime ClockNow()
{
    const std::function<QDateTime()> source = clockSource();
    return source ? source() : QDateTime::currentDateTime();
}

qint64 SystemLocalMSecs()
{
    struct Offset {
        qint64 minute = std::numeric_limits<qint64>::min();
        qint64 offsetMSecs = 0;
    };
    thread_local Offset offset;
    const qint64 utc = QDateTime::currentMSecsSinceEpoch();
    const qint64 minute = utc >= 0 ? utc / 60000 : (utc - 59999) / 60000;
    if (minute != offset.minute) {
        offset.minute = minute;
        offset.offsetMSecs = qint64(QDateTime::fromMSecsSinceEpoch(utc).offsetFromUtc()) * 1000;
    }
    return utc + offset.offsetMSecs;
}

QDate ClockToday()
{
    if (const std::function<QDateTime()> source = clockSource())
        return source().date();
    const qint64 local = SystemLocalMSecs();
    const qint64 days = local >= 0 ? local / 86400000 : (local - 86399999) / 86400000;
    // 2440588 is the Julian day of 1970-01-01.
    return QDate::fromJulianDay(2440588 + days);
}

void SetClockSource(std::function<QDateTime()> source)
{
    std::lock_guard lock(gClockGuard);
    gHasSource.store(bool(source), std::memory_order_release);
    gClockSource = std::move(source);
}
