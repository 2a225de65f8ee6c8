#pragma once

#include <QDate>

#include <array>

// The 42 day cells (six weeks, Sunday first) of a month as the calendars show them.
enum class TCalendarCellKind { PreviousMonth, ShownMonth, NextMonth };

struct TCalendarCell
{
    QDate Date;
    TCalendarCellKind Kind = TCalendarCellKind::ShownMonth;
};

using TCalendarCells = std::array<TCalendarCell, 42>;

// Cell n (1-based) is element n - 1: week (n - 1) div 7 + 1, weekday column (n - 1) mod 7 + 1.
TCalendarCells CalendarCells(int year, int month);
// "yyyy-mm-dd" of a year, month and day as the calendars compare them.
QString CalendarDayText(int year, int month, int day);
