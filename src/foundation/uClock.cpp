#include "uClock.h"

#include <mutex>

namespace {

std::mutex gClockGuard;
std::function<QDateTime()> gClockSource;

} // namespace

QDateTime ClockNow()
{
    std::function<QDateTime()> source;
    {
        std::lock_guard lock(gClockGuard);
        source = gClockSource;
    }
    return source ? source() : QDateTime::currentDateTime();
}

QDate ClockToday()
{
    return ClockNow().date();
}

void SetClockSource(std::function<QDateTime()> source)
{
    std::lock_guard lock(gClockGuard);
    gClockSource = std::move(source);
}
