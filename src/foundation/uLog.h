#pragma once

#include <QString>

#include <memory>

namespace spdlog { class logger; }

enum class TLogLevel { Fatal, Error, Warn, Info, Debug };

// The program's log; empty until ConfigureLogger, and while it is empty logging does nothing.
extern std::shared_ptr<spdlog::logger> gLogger;

// Opens the rolling log file: lines "[yyyy-mm-dd hh:nn:ss.zzz] level - message", level names
// in lower case, 7 numbered backups of 10 MB each.
void ConfigureLogger(const QString &fileName, bool debugDetail);
void CloseLogger();

// One log line "unit.routine message"; backslash-n pairs in the message become line breaks,
// and any control character in it (a line break too) is written as \xHH, so that no text can
// start a line of its own. Never raises.
void WriteLog(const QString &message, const QString &unit, const QString &routine,
              TLogLevel level = TLogLevel::Fatal);

// Text from outside the program (a service's answer, an error a peer sent) as a log message
// may carry it: its control characters and line breaks as \xHH, and its backslashes as \x5C so
// that it holds no backslash-n pair for WriteLog to turn into a line break.
QString LogOutsideText(const QString &text);

// A trace line for a developer (timings); not written to the shop's log.
void WriteDebug(const QString &message);
// Whether WriteDebug writes anywhere; callers skip formatting a line nobody reads.
bool DebugOutputEnabled();
