/*
 * Turns the choices of a statistics search into a period (first day, last day, grouping and number
 * of periods) and writes the text of each period. DayPeriod, MonthPeriod and YearPeriod fill Div
 * and Count to match, and Texts steps from From by that Div. The item lists and the functions that
 * read a choice back depend on each other's fixed text positions.
 */
#include "uStatisticPeriod.h"

#include <cstdlib>

QString TStatisticPeriod::Format() const
{
    switch (Div) {
    case 1: return QStringLiteral("yyyy-MM");
    case 2: return QStringLiteral("yyyy");
    default: return QStringLiteral("yyyy-MM-dd");
    }
}

// The period's text in Format()'s shape, its digits written directly: a year by day makes 366
// of them for each report.
QString TStatisticPeriod::Text(const QDate &date) const
{
    const int year = date.year();
    if (!date.isValid() || year < 1 || year > 9999)
        return date.toString(Format());
    char16_t text[10];
    // Writes the number from its last digit back, padded with zeros: put(5, 3, 2) sets "03" at
    // positions 5 and 6. The buffer has no terminator, so each return passes its length.
    const auto put = [&text](int at, int number, int digits) {
        for (int i = digits - 1; i >= 0; --i, number /= 10)
            text[at + i] = char16_t(u'0' + number % 10);
    };
    put(0, year, 4);
    if (Div == 2)
        return QString(reinterpret_cast<const QChar *>(text), 4);
    text[4] = u'-';
    put(5, date.month(), 2);
    if (Div == 1)
        return QString(reinterpret_cast<const QChar *>(text), 7);
    text[7] = u'-';
    put(8, date.day(), 2);
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

QStringList TStatisticPeriod::Texts() const
{
    QStringList texts;
    texts.reserve(Count);
    QDate date = From;
    for (int i = 0; i < Count; ++i) {
        texts << Text(date);
        // Months and years step safely because MonthPeriod and YearPeriod start on the 1st; from a
        // 31st, addMonths would fall back to a shorter month's last day and stay there.
        date = Div == 0 ? date.addDays(1) : Div == 1 ? date.addMonths(1) : date.addYears(1);
    }
    return texts;
}

TStatisticPeriod DayPeriod(const QDate &from, const QDate &to)
{
    return {0, from, to, int(std::abs(from.daysTo(to))) + 1};
}

TStatisticPeriod MonthPeriod(int fromYear, int fromMonth, int toYear, int toMonth)
{
    const QDate from(fromYear, fromMonth, 1);
    // One month on and one day back gives the last day for any month length, leap years included.
    // The count takes months as year * 12 + month: 2018-11 to 2019-02 is 24230 - 24227 = 3, plus 1
    // makes 4 periods.
    const QDate to = QDate(toYear, toMonth, 1).addMonths(1).addDays(-1);
    const int months = (toYear * 12 + toMonth) - (fromYear * 12 + fromMonth);
    return {1, from, to, std::abs(months) + 1};
}

TStatisticPeriod YearPeriod(int fromYear, int toYear)
{
    return {2, QDate(fromYear, 1, 1), QDate(toYear, 12, 31), std::abs(toYear - fromYear) + 1};
}

QString StatisticConditionWord(int div)
{
    switch (div) {
    case 1: return QStringLiteral("월별");
    case 2: return QStringLiteral("년도별");
    default: return QStringLiteral("일별");
    }
}

QString StatisticPeriodCaption(int div)
{
    switch (div) {
    case 1: return QStringLiteral("월");
    case 2: return QStringLiteral("년도");
    default: return QStringLiteral("일자");
    }
}

QString StatisticPeriodShortText(const QString &period)
{
    return period.right(8);
}

QStringList StatisticYearItems(int currentYear)
{
    QStringList items;
    for (int year = currentYear; year >= 2000; --year)
        items << QStringLiteral("%1 년").arg(year);
    return items;
}

QStringList StatisticMonthItems()
{
    QStringList items;
    // The padding to two digits is what lets StatisticMonthOf read the first two characters; an
    // unpadded "1월" would read as 0.
    for (int month = 1; month <= 12; ++month)
        items << QStringLiteral("%1월").arg(month, 2, 10, QLatin1Char('0'));
    return items;
}

int StatisticYearOf(const QString &item)
{
    return item.left(4).toInt();
}

int StatisticMonthOf(const QString &item)
{
    return item.left(2).toInt();
}
