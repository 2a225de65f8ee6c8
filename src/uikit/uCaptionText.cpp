/*
 * Converts the line breaks of captions and cuts texts into lines or pieces, working on copies so
 * that the caller's text stays unchanged.
 */
#include "uCaptionText.h"

QString BackslashNToCrLf(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    return result;
}

QString CrLfToLineFeed(const QString &text)
{
    QString result = text;
    // Pairs go first; otherwise the next step would turn each CR LF into two line feeds.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QStringList CaptionLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = CrLfToLineFeed(text).split(QLatin1Char('\n'));
    // For example, two breaks in a row between a and b give three lines: a, a blank, b.
    for (QString &line : lines)
        if (line.isEmpty())
            line = QStringLiteral(" ");
    return lines;
}

QStringList CaptionPieces(const QString &text)
{
    QStringList pieces;
    QString current;
    auto finish = [&] {
        if (!current.isEmpty())
            pieces << current;
        current.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('|') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            finish();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int close = text.indexOf(c, i + 1);
            // A quote without a partner runs to the end of the text. A quoted stretch joins its
            // neighbours: a'b|c'd is the one piece ab|cd.
            const int end = close < 0 ? text.size() : close;
            current += text.mid(i + 1, end - i - 1);
            i = end;
        } else {
            current += c;
        }
    }
    finish();
    return pieces;
}
