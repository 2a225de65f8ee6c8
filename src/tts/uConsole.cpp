/*
 * Writes text, audio bytes and terminal titles to standard output, flushing after each write so
 * that they keep their order, and holds the exit code that ReportError sets to 1.
 */
#include "uConsole.h"

#include <cstdio>
#include <unistd.h>

int ExitCode = 0;

void PrintText(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void PrintLine(const QString &line)
{
    PrintText(line + u'\n');
}

void ReportError(const QString &message)
{
    PrintLine();
    PrintLine(message);
    ExitCode = 1;
}

bool WriteStdout(const QByteArray &bytes)
{
    const bool ok = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    // The flush is tested first, so it runs even after a short write.
    return std::fflush(stdout) == 0 && ok;
}

void SetConsoleTitle(const QString &title)
{
    if (!isatty(STDOUT_FILENO))
        return;
    PrintText(QStringLiteral("\033]0;%1\007").arg(title));
}
