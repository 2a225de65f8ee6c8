#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The period of a statistics search: its first and last day, how it is grouped and how many
// periods the report lays out, one row (or column) per period whether it had business or not.
struct TStatisticPeriod
{
    int Div = 0;      // 0 by day, 1 by month, 2 by year (StatisticDiv of TStatisticQuery)
    QDate From, To;   // the first and the last day searched
    int Count = 1;    // periods laid out, starting at From

    // The text of a period as the queries give it: "yyyy-MM-dd", "yyyy-MM" or "yyyy".
    QString Format() const;
    QString Text(const QDate &date) const;
    // The Count period texts from From on, a day, a month or a year apart.
    QStringList Texts() const;
    // The parameters of the queries: the first and the last day as "yyyy-MM-dd".
    QString FromText() const { return From.toString(QStringLiteral("yyyy-MM-dd")); }
    QString ToText() const { return To.toString(QStringLiteral("yyyy-MM-dd")); }
};

// By day from one date to another; a reversed range still lays out its days from `from` on
// (and the queries find nothing in it).
TStatisticPeriod DayPeriod(const QDate &from, const QDate &to);
// By month, from the first day of one month to the last day of another; the months are counted
// by calendar.
TStatisticPeriod MonthPeriod(int fromYear, int fromMonth, int toYear, int toMonth);
// By year, from the 1st of January of one year to the 31st of December of another.
TStatisticPeriod YearPeriod(int fromYear, int toYear);

// "일별", "월별", "년도별": the condition word of the exported file's name.
QString StatisticConditionWord(int div);
// "일자", "월", "년도": the caption of the period column.
QString StatisticPeriodCaption(int div);
// What the period column shows: the last 8 characters (the day 2019-03-05 as 19-03-05; months
// and years whole).
QString StatisticPeriodShortText(const QString &period);

// The year and month choices of the search box: "2026 년" ... "2000 년" (the current year
// first), "01월" ... "12월"; a choice's number is read from its first characters.
QStringList StatisticYearItems(int currentYear);
QStringList StatisticMonthItems();
int StatisticYearOf(const QString &item);
int StatisticMonthOf(const QString &item);
