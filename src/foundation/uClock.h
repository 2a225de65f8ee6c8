#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>

// The one clock of the routines that read "today" or "now" (tag checks, events, release
// dates, message times, backups). Tests fix it; everything else reads the system clock.
QDateTime ClockNow();
QDate ClockToday();

// The system clock's local time as milliseconds since the epoch, the zone's offset from UTC taken
// once a minute on each thread: a zone's offset changes only at whole minutes, and asking the C
// library for the zone looks at the zone file each time. Never the fixed clock of the tests.
qint64 SystemLocalMSecs();

// Replaces the clock for the whole program; an empty function gives the system clock back.
void SetClockSource(std::function<QDateTime()> source);
