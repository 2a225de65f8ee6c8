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
    if (result.isEmpty())
        return def;
    return result;
}

QString DateTimeTextWithReturn(const QString &text)
{
    if (text.isEmpty())
        return QString();
    static const QStringList formats = {QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd hh:mm:ss"),
                                        QStringLiteral("yyyy-MM-dd hh:mm"), QStringLiteral("yyyy-MM-dd")};
    QDateTime moment;
    for (const QString &format : formats) {
        moment = QDateTime::fromString(text.trimmed(), format);
        if (moment.isValid())
            break;
    }
    if (!moment.isValid())
        throw TolviaError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return moment.toString(QStringLiteral("yy-MM-dd")) + QStringLiteral("\r\n") + moment.toString(QStringLiteral("(hh:mm)"));
}

QString DateTimeToStringWithWeekAnd12Hour(const QDateTime &moment)
{
    try {
        if (!moment.isValid())
            throw TolviaError(QStringLiteral("Invalid date and time"));
        static const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
        const QTime time = moment.time();
        const QString ampm = time.hour() < 12 ? korean.amText() : korean.pmText();
        const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        return moment.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" (")
            + gDayNames[moment.date().dayOfWeek() - 1] + QStringLiteral(") ") + ampm + u' '
            + QStringLiteral("%1:%2").arg(hour12, 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'));
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("uFunction"), QStringLiteral("DateTimeToStringWithWeekAnd12Hour"));
        return QString();
    }
}
