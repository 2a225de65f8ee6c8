/*
 * Checks the routines that turn dates into text: the current time taken from a replaceable clock,
 * partial dates filled up to a full one, and two display forms. Most cases are pairs of input and
 * expected text. In the display forms an empty text or an invalid date shows as nothing, while a
 * malformed stored text throws.
 */
#include "QtPrinters.h"
#include "FixedClock.h"
#include "routines/uFunctionDate.h"
#include "foundation/uTolviaError.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(DateTexts, NowComesFromTheClock)
{
    FixedClock clock(QDateTime(QDate(2024, 3, 10), QTime(9, 5, 7, 42)));
    EXPECT_EQ(NowToString(), "2024-03-10 09:05:07.042");
    // An invalid date stands for "no time given" and falls back to the clock; a valid UTC time is
    // converted to local time.
    EXPECT_EQ(FileTimeToLocalDateTime(QDateTime()), QDateTime(QDate(2024, 3, 10), QTime(9, 5, 7, 42)));
    const QDateTime utc(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(FileTimeToLocalDateTime(utc), utc.toLocalTime());
}

TEST(DateTexts, NormalizeFillsTheTimeOfAFullDate)
{
    struct Case
    {
        const char *input;
        const char *expected;
    };
    // Separators do not matter, only the digits: "2024.03.10 14:25" gets its seconds and
    // milliseconds filled with zeros. With fewer than eight digits there is no full date, so
    // 202403 becomes just 2024-03.
    const Case cases[] = {
        {"20240310", "2024-03-10 00:00:00.000"},
        {"2024-03-10", "2024-03-10 00:00:00.000"},
        {"2024.03.10 14:25", "2024-03-10 14:25:00.000"},
        {"20240310142530123", "2024-03-10 14:25:30.123"},
        {"2024-03-10 14:25:30.123", "2024-03-10 14:25:30.123"},
        {"202403", "2024-03"},
        {"2024", "2024"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NormalizeDateTimeText(c.input, "none").toString(), c.expected) << c.input;
    EXPECT_EQ(NormalizeDateTimeText("", "none").toString(), "none");
    // Separators without a digit count as empty, and the fallback comes back as it was given, here
    // an invalid QVariant.
    EXPECT_EQ(NormalizeDateTimeText(" - : ", QVariant()), QVariant());
}

TEST(DateTexts, TwoLineDateAndTime)
{
    // Surrounding blanks are ignored and seconds are cut off, not rounded: 23:59:59.999 stays
    // 23:59. A date alone shows midnight.
    const std::pair<const char *, const char *> cases[] = {
        {"2024-03-10 14:25:30.123", "24-03-10\r\n(14:25)"}, {" 2024-03-10 14:25:30.123 ", "24-03-10\r\n(14:25)"},
        {"1999-12-31 23:59:59.999", "99-12-31\r\n(23:59)"}, {"2024-03-10 14:25:30", "24-03-10\r\n(14:25)"},
        {"2024-03-10 14:25", "24-03-10\r\n(14:25)"},       {"2024-03-10", "24-03-10\r\n(00:00)"},
        {"", ""},
    };
    for (const auto &[stored, shown] : cases)
        EXPECT_EQ(DateTimeTextWithReturn(stored), shown) << stored;
    // The last text is as long as a valid one, 23 characters, because its missing month digit is
    // made up by a fourth decimal. Length alone therefore cannot decide.
    for (const char *wrong : {"어제", "2024-02-30 10:00:00.000", "2024-03-10 24:00:00.000", "2024-03-10 14:25:30,123",
                              "2024-03-10T14:25:30.123", "2024-3-10 14:25:30.1234"})
        EXPECT_THROW(DateTimeTextWithReturn(wrong), TolviaError) << wrong;
}

// A stored time is written anew as it stands, whatever the machine's zone makes of it: on a clock
// that skips from 02:00 to 03:00 that night, half past two still shows as half past two.
TEST(DateTexts, TwoLineDateAndTimeShowTheStoredTimeOfDayInAnyZone)
{
    struct Zone
    {
        // Read before the constructor body changes TZ. A null array means the variable was not
        // set, which the destructor must tell from an empty value to restore it properly.
        QByteArray before = qgetenv("TZ");
        Zone()
        {
            qputenv("TZ", "Europe/Berlin");
            // The C library takes up a changed TZ only when told to, both here and after
            // restoring.
            tzset();
        }
        ~Zone()
        {
            before.isNull() ? qunsetenv("TZ") : qputenv("TZ", before);
            tzset();
        }
    } zone;
    EXPECT_EQ(DateTimeTextWithReturn("2024-03-31 02:30:00.000"), "24-03-31\r\n(02:30)");
    EXPECT_EQ(DateTimeTextWithReturn("2024-03-31 02:30"), "24-03-31\r\n(02:30)");
    EXPECT_EQ(DateTimeTextWithReturn("2024-03-31"), "24-03-31\r\n(00:00)");
}

TEST(DateTexts, ClockTextWithWeekdayAndTwelveHours)
{
    EXPECT_EQ(DateTimeToStringWithWeekAnd12Hour(QDateTime(QDate(2024, 3, 10), QTime(15, 7))), "2024-03-10 (일) 오후 03:07");
    // Hours 0 and 12 both show as 12; only the half of the day before it differs.
    EXPECT_EQ(DateTimeToStringWithWeekAnd12Hour(QDateTime(QDate(2024, 3, 11), QTime(0, 30))), "2024-03-11 (월) 오전 12:30");
    EXPECT_EQ(DateTimeToStringWithWeekAnd12Hour(QDateTime(QDate(2024, 3, 16), QTime(12, 0))), "2024-03-16 (토) 오후 12:00");
    EXPECT_EQ(DateTimeToStringWithWeekAnd12Hour(QDateTime()), "");
}
