#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// Date and time texts of the counter. "Now" comes from the clock of uClock.

// The current time as "yyyy-MM-dd hh:mm:ss.zzz".
QString NowToString();
// A file system time in local time; the current time when it is not valid.
QDateTime FileTimeToLocalDateTime(const QDateTime &fileTime);
// Digits of a date and time in any punctuation, as "yyyy-MM-dd hh:mm:ss.zzz" so far as they
// go; a full date gets a missing time as zeros; the default for an empty result.
QVariant NormalizeDateTimeText(const QString &text, const QVariant &def);
// "yy-MM-dd", CR LF, "(hh:mm)"; empty for an empty text. A text that is not a date and time
// raises TolviaError.
QString DateTimeTextWithReturn(const QString &text);
// "yyyy-MM-dd (요일) 오전 hh:mm" on the 12-hour clock, as the home screen's clock shows it;
// empty (and logged) when the moment is not valid.
QString DateTimeToStringWithWeekAnd12Hour(const QDateTime &moment);
