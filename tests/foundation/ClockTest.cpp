#include "foundation/uClock.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <ctime>
#include <thread>

namespace {

// The day as the system clock has it, asked before and after: a day that ends between the two
// looks is either.
void expectToday(const char *zone)
{
    const QDate before = QDate::currentDate();
    const QDate today = ClockToday();
    const QDate after = QDate::currentDate();
    EXPECT_TRUE(today == before || today == after) << zone << ": " << today.toString(Qt::ISODate).toStdString()
                                                   << " against " << before.toString(Qt::ISODate).toStdString();
}

} // namespace

TEST(Clock, TodayIsTheLocalDayOfTheZoneTheProgramRunsIn)
{
    // Zones whose day differs from UTC's for hours of every day, both ways; each on a thread of
    // its own, which reads the zone afresh.
    const QByteArray saved = qgetenv("TZ");
    for (const char *zone : {"Asia/Seoul", "Pacific/Kiritimati", "America/Los_Angeles", "Pacific/Pago_Pago", "UTC"}) {
        qputenv("TZ", zone);
        tzset();
        std::thread([zone] { expectToday(zone); }).join();
    }
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
    expectToday("the program's own");
}

TEST(Clock, AFixedClockGivesItsDayAndTimeUntilItIsTakenAway)
{
    const QDateTime fixed(QDate(2026, 3, 1), QTime(23, 59, 30));
    SetClockSource([fixed] { return fixed; });
    EXPECT_EQ(ClockToday(), QDate(2026, 3, 1));
    EXPECT_EQ(ClockNow(), fixed);
    SetClockSource({});
    expectToday("the system clock again");
    EXPECT_LE(qAbs(ClockNow().secsTo(QDateTime::currentDateTime())), 5);
}
