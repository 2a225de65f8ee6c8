/*
 * Lays out the fixed six-week grid of a month and writes dates as the zero-padded text by which
 * the calendar compares days.
 */
#include "uCalendarDays.h"

TCalendarCells CalendarCells(int year, int month)
{
    TCalendarCells cells;
    const QDate first(year, month, 1);
    // A month that starts on a Wednesday gets 3 leading cells; one that starts on a Sunday gets
    // none, so its day 1 is cell 1.
    const int leading = first.dayOfWeek() % 7; // Monday 1 .. Saturday 6, Sunday 0
    QDate day = first.addDays(-leading);
    for (int n = 0; n < 42; ++n, day = day.addDays(1)) {
        cells[n].Date = day;
        if (n < leading)
            cells[n].Kind = TCalendarCellKind::PreviousMonth;
        else if (day.month() == month && day.year() == year)
            cells[n].Kind = TCalendarCellKind::ShownMonth;
        else
            cells[n].Kind = TCalendarCellKind::NextMonth;
    }
    return cells;
}

QString CalendarDayText(int year, int month, int day)
{
    return QStringLiteral("%1-%2-%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}
