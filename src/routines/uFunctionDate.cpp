/*
 * Converts dates and times between the forms the program stores, accepts and shows, keeping no
 * state between calls apart from constant formats and a locale. The functions differ in how they
 * treat bad input: FileTimeToLocalDateTime falls back to the current time, NormalizeDateTimeText
 * returns the caller's default for blank text, DateTimeTextWithReturn throws, and
 * DateTimeToStringWithWeekAnd12Hour logs and returns an empty text.
 */
#include "uFunctionDate.h"

#include "foundation/uClock.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"

#include <QLocale>

QString NowToString()
{
    return ClockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

QDateTime FileTimeToLocalDateTime(const QDateTime &fileTime)
{
    return fileTime.isValid() ? fileTime.toLocalTime() : ClockNow();
}

// Strips the separators and cuts the rest by position into 4-2-2-2-2-2-3 characters, ignoring what
// follows. Month and day need two digits each: "2024-5-7" becomes "202457" and comes out as
// "2024-57". Nothing is checked against the calendar, so "20241399" gives "2024-13-99
// 00:00:00.000".
QVariant NormalizeDateTimeText(const QString &text, const QVariant &def)
{
    QString digits = text;
    for (const QChar c : {u'-', u':', u' ', u'.'})
        digits.remove(c);
    const QString year = digits.mid(0, 4).trimmed();
    const QString month = digits.mid(4, 2).trimmed();
    const QString day = digits.mid(6, 2).trimmed();
    QString hour = digits.mid(8, 2).trimmed();
    QString minute = digits.mid(10, 2).trimmed();
    QString second = digits.mid(12, 2).trimmed();
    QString milliseconds = digits.mid(14, 3).trimmed();
    // Only a complete date gets its missing time filled with zeros; "202405" stays "2024-05".
    if (!year.isEmpty() && !month.isEmpty() && !day.isEmpty()) {
        if (hour.isEmpty())
            hour = QStringLiteral("00");
        if (minute.isEmpty())
            minute = QStringLiteral("00");
        if (second.isEmpty())
            second = QStringLiteral("00");
        if (milliseconds.isEmpty())
            milliseconds = QStringLiteral("000");
    }
    QString result = year;
    const std::pair<QString, const QString *> parts[] = {{QStringLiteral("-"), &month}, {QStringLiteral("-"), &day},
                                                         {QStringLiteral(" "), &hour},  {QStringLiteral(":"), &minute},
                                                         {QStringLiteral(":"), &second}, {QStringLiteral("."), &milliseconds}};
    for (const auto &[separator, part] : parts) {
        if (!part->isEmpty())
            result += separator + *part;
    }
    // Text made only of separators and blanks, such as an unfilled date mask, also ends here.
    if (result.isEmpty())
        return def;
    return result;
}

// "2024-05-07 14:30:00.000" becomes "24-05-07", a line break and "(14:30)". Seconds are dropped,
// not rounded.
QString DateTimeTextWithReturn(const QString &text)
{
    if (text.isEmpty())
        return QString();
    // Read as a date and a time of day apart, never as a moment of the machine's clock: the text
    // is only written anew (a list shows thousands of them), and a moment would look the time
    // zone up on every call and lose a time the zone skips.
    static const QString dateFormat = QStringLiteral("yyyy-MM-dd");
    static const QStringList timeFormats = {QStringLiteral("hh:mm:ss.zzz"), QStringLiteral("hh:mm:ss"), QStringLiteral("hh:mm")};
    const QString trimmed = text.trimmed();
    // The shape the shop stores ("yyyy-MM-dd hh:mm:ss.zzz") is read by its digits' places.
    if (trimmed.size() == 23) {
        // Returns -1 at the first character that is not a digit, which no month, day or time part
        // accepts.
        const auto number = [&trimmed](qsizetype from, qsizetype count) {
            int value = 0;
            for (qsizetype i = from; i < from + count; ++i) {
                const char16_t c = trimmed.at(i).unicode();
                if (c < u'0' || c > u'9')
                    return -1;
                value = value * 10 + (c - u'0');
            }
            return value;
        };
        const QStringView shape(trimmed);
        // The year needs its own test because QDate takes negative years as valid, so -1 would
        // pass. Text that fails here is not rejected yet but goes on to the general parsing below.
        if (shape.at(4) == u'-' && shape.at(7) == u'-' && shape.at(10) == u' ' && shape.at(13) == u':' && shape.at(16) == u':'
            && shape.at(19) == u'.' && number(0, 4) >= 0 && QDate(number(0, 4), number(5, 2), number(8, 2)).isValid()
            && QTime(number(11, 2), number(14, 2), number(17, 2), number(20, 3)).isValid())
            return trimmed.mid(2, 8) + QStringLiteral("\r\n(") + trimmed.mid(11, 5) + QLatin1Char(')');
    }
    // Without a space the whole text is taken as a date and the time stays 00:00.
    const qsizetype space = trimmed.indexOf(u' ');
    const QDate date = QDate::fromString(space < 0 ? trimmed : trimmed.left(space), dateFormat);
    QTime time(0, 0);
    if (space >= 0) {
        const QString timeText = trimmed.mid(space + 1);
        // If no format fits, time is left invalid by the last attempt, and the check after the
        // loop throws.
        for (const QString &format : timeFormats) {
            time = QTime::fromString(timeText, format);
            if (time.isValid())
                break;
        }
    }
    if (!date.isValid() || !time.isValid())
        throw TolviaError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return date.toString(QStringLiteral("yy-MM-dd")) + QStringLiteral("\r\n") + time.toString(QStringLiteral("(hh:mm)"));
}

// The exception for an invalid moment is caught by this function's own handler, so the caller sees
// an empty text and never an exception derived from std::exception.
QString DateTimeToStringWithWeekAnd12Hour(const QDateTime &moment)
{
    try {
        if (!moment.isValid())
            throw TolviaError(QStringLiteral("Invalid date and time"));
        // A fixed locale keeps the morning and afternoon words Korean whatever the machine is set
        // to.
        static const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
        const QTime time = moment.time();
        const QString ampm = time.hour() < 12 ? korean.amText() : korean.pmText();
        // Hours 0 and 12 both show as 12: 00:05 reads 12:05 with the morning word, 13:05 reads
        // 01:05 with the afternoon word.
        const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so gDayNames has to start with Monday.
        return moment.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" (")
            + gDayNames[moment.date().dayOfWeek() - 1] + QStringLiteral(") ") + ampm + u' '
            + QStringLiteral("%1:%2").arg(hour12, 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'));
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("uFunction"), QStringLiteral("DateTimeToStringWithWeekAnd12Hour"));
        return QString();
    }
}
