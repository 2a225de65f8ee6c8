#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>

// The one clock of the routines that read "today" or "now" (tag checks, events, release
// dates, message times, backups). Tests fix it; everything else reads the system clock.
QDateTime ClockNow();
QDate ClockToday();

// Replaces the clock for the whole program; an empty function gives the system clock back.
void SetClockSource(std::function<QDateTime()> source);
