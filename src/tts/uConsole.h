#pragma once

#include <QByteArray>
#include <QString>

// Standard output of parlun: texts (UTF-8) and audio share it, in the order they are written.

void PrintText(const QString &text);
void PrintLine(const QString &line = QString());
// An empty line, then the message line; the run's exit code becomes 1.
void ReportError(const QString &message);
// Audio bytes; false when standard output refuses them.
bool WriteStdout(const QByteArray &bytes);
// Only when standard output is a terminal, so that nothing lands in an audio stream.
void SetConsoleTitle(const QString &title);

extern int ExitCode;
