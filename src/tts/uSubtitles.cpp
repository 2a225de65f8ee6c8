/*
 * Reads SubRip, SubStation and SAMI subtitles from lines already loaded into lists of entries with
 * times in milliseconds. SubtitleFormatOf picks the format by extension, and each format has its
 * own reader. The readers share the cleaning helpers, and the SubRip and SubStation ones also
 * share SubtitleTime. Entries whose text is empty after cleaning are not returned.
 */
#include "uSubtitles.h"

#include "uOptions.h"

#include "foundation/uOutsideNumber.h"

namespace {

// Every tag goes except the engine's own speech markup.
QString cleanTags(const QString &text)
{
    static const QStringList kept = {"voice", "silence", "volume", "rate", "pitch", "emph",
                                     "spell", "pron", "partofsp", "context", "lang"};
    QString out = text;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = out.indexOf(u'<', from);
        if (open < 0)
            break;
        const qsizetype close = out.indexOf(u'>', open + 1);
        if (close < 0)
            break;
        // Names are compared by prefix, so attributes after the name need no parsing. The slash is
        // taken off first, so a closing tag is kept or removed by the same rule as its opening
        // one.
        QString head = out.mid(open + 1, close - open - 1).toLower();
        if (head.startsWith(u'/'))
            head = head.mid(1);
        bool keep = false;
        for (const QString &name : kept)
            keep = keep || head.startsWith(name);
        if (keep) {
            from = close + 1;
            continue;
        }
        out.remove(open, close - open + 1);
        // The text behind the removed tag has moved to open, so the search goes on from there and
        // not from close.
        from = open;
    }
    return out;
}

// Removes "{{...}}" with its content, so a pause or audio tag inside a subtitle does not reach the
// spoken text. An opening without a closing pair stays.
QString cleanBraces(const QString &text)
{
    QString out = text;
    while (true) {
        const qsizetype open = out.indexOf(QStringLiteral("{{"));
        if (open < 0)
            break;
        const qsizetype close = out.indexOf(QStringLiteral("}}"), open + 2);
        if (close < 0)
            break;
        out.remove(open, close + 2 - open);
    }
    return out;
}

bool isWholeInteger(const QString &line)
{
    // The first character must be a digit, which rules out a signed number whatever
    // ParseOptionInteger accepts.
    if (line.isEmpty() || !line.at(0).isDigit())
        return false;
    int value = 0;
    return ParseOptionInteger(line, value);
}

} // namespace

bool IsSubtitleFile(const QString &fileName)
{
    return SubtitleFormatOf(fileName) != 0;
}

// The result is the place in the list counted from 1: 1 for .srt, 2 for .ssa, 3 for .ass, 4 for
// .smi, and 0 for anything else. Reordering the list changes these codes.
int SubtitleFormatOf(const QString &fileName)
{
    const QString lower = fileName.toLower();
    static const char *const extensions[] = {".srt", ".ssa", ".ass", ".smi"};
    for (int i = 0; i < 4; ++i)
        if (lower.endsWith(QLatin1String(extensions[i])))
            return i + 1;
    return 0;
}

// Converts hours, minutes, seconds and fraction to milliseconds: "01:02:03,450" with a comma as
// separator gives 3600000 + 120000 + 3000 + 450 = 3723450. A result of 0 can therefore mean either
// a real zero or an unreadable time.
qint64 SubtitleTime(const QString &value, QChar separator)
{
    const QStringList parts = TrimControls(value).split(u':');
    if (parts.size() < 2)
        return 0;
    bool ok = false;
    const qint64 hours = parts.at(0).toLongLong(&ok);
    if (!ok)
        return 0;
    // A time beyond 64 bits of milliseconds is no time: 0, as for any part that is no integer.
    using outsideNumber::add, outsideNumber::multiply;
    if (parts.size() == 2)
        return multiply<qint64>(hours, 3600000).value_or(0);
    const qint64 minutes = parts.at(1).toLongLong(&ok);
    if (!ok)
        return 0;
    // Further colons are joined back in, so a time with too many parts fails the number check
    // instead of losing its tail unnoticed.
    const QString rest = parts.mid(2).join(u':');
    const qsizetype sep = rest.indexOf(separator);
    const QString secondsText = sep < 0 ? rest : rest.left(sep);
    QString fraction = sep < 0 ? QString() : rest.mid(sep + 1);
    const qint64 seconds = secondsText.toLongLong(&ok);
    if (!ok)
        return 0;
    // Zeros are added on the right because the digits are a decimal fraction: "5" means 500 ms and
    // "25" means 250 ms. A missing fraction becomes "000".
    while (fraction.size() < 3)
        fraction += u'0';
    const qint64 ms = fraction.toLongLong(&ok);
    if (!ok)
        return 0;
    std::optional<qint64> total = multiply<qint64>(hours, 3600000);
    for (const auto &[count, unit] : {std::pair{minutes, qint64(60000)}, std::pair{seconds, qint64(1000)}, std::pair{ms, qint64(1)}}) {
        const std::optional<qint64> part = multiply(count, unit);
        // Once a step overflows, total stays empty through the remaining rounds and the time comes
        // out as 0.
        total = total && part ? add(*total, *part) : std::nullopt;
    }
    return total.value_or(0);
}

// Alternates between two states: with headerExpected set, the next line that is not empty opens an
// entry and the one after it must hold the times; otherwise lines are gathered as text. The lines
// "1", "00:00:01,000 --> 00:00:02,500", "Hello", "world" give one entry from 1000 to 2500 with the
// text "Hello world".
QList<TSubtitle> ReadSrt(const QStringList &lines)
{
    QList<TSubtitle> entries;
    bool headerExpected = true;
    QString collected;
    auto endEntry = [&]() {
        // Cleaning waits until the lines are joined, so a tag that starts on one line and ends on
        // another is still removed whole.
        const QString text = TrimControls(cleanBraces(cleanTags(collected)));
        if (!entries.isEmpty()) {
            if (!text.isEmpty())
                entries.last().Text = text;
            else
                entries.removeLast();
        }
        collected.clear();
        headerExpected = true;
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty()) {
            // An entry that has already ended is not ended again (that would drop it).
            if (!headerExpected && (i + 1 == lines.size() || isWholeInteger(lines.at(i + 1))))
                endEntry();
            continue;
        }
        if (headerExpected) {
            collected.clear();
            entries.append(TSubtitle());
            qsizetype j = i + 1;
            while (j < lines.size() && lines.at(j).isEmpty())
                ++j;
            // Without a time line the reading stops here. The entry just opened is taken back, and
            // those before it are returned.
            if (j >= lines.size() || !lines.at(j).contains(QStringLiteral("-->"))) {
                entries.removeLast();
                return entries;
            }
            const QString &times = lines.at(j);
            const qsizetype arrow = times.indexOf(QStringLiteral("-->"));
            entries.last().StartMs = SubtitleTime(times.left(arrow), u',');
            entries.last().EndMs = SubtitleTime(times.mid(arrow + 3), u',');
            headerExpected = false;
            // Moves on to the time line, so the loop continues with the first line of text.
            i = j;
            continue;
        }
        const QString text = TrimControls(line);
        collected = collected.isEmpty() ? text : collected + u' ' + text;
    }
    // The last entry ends with the lines even when no text came after its times: every entry
    // the reader gives has a text.
    if (!headerExpected)
        endEntry();
    return entries;
}

// Takes the column order from the first format line of the events section, then reads the dialogue
// lines by it. Dialogue lines that come before that format line are skipped, as are all of them
// when it lacks a start, end or text column.
QList<TSubtitle> ReadSsa(const QStringList &lines)
{
    QList<TSubtitle> entries;
    bool inEvents = false;
    int fieldCount = 0;
    int startField = 0;
    int endField = 0;
    int textField = 0;
    bool haveFormat = false;
    for (const QString &line : lines) {
        if (line.startsWith(u'[')) {
            inEvents = line.left(8).toLower() == u"[events]";
            continue;
        }
        if (!inEvents)
            continue;
        const QString lower = line.toLower();
        if (!haveFormat && lower.left(7) == u"format:") {
            const QStringList names = lower.mid(7).split(u',');
            fieldCount = int(names.size());
            for (int k = 0; k < names.size(); ++k) {
                const QString name = names.at(k).trimmed();
                // Column numbers count from 1, so that 0 can mean the column was not named.
                if (name == u"start")
                    startField = k + 1;
                else if (name == u"end")
                    endField = k + 1;
                else if (name == u"text")
                    textField = k + 1;
            }
            haveFormat = true;
            continue;
        }
        if (!haveFormat || !startField || !endField || !textField)
            continue;
        if (lower.left(9) != u"dialogue:" || line.size() <= 9)
            continue;
        const QString rest = line.mid(9);
        QStringList fields;
        qsizetype from = 0;
        // Splits at no more than fieldCount - 1 commas and leaves the rest as the last field. With
        // ten columns and the text last, nine commas separate fields and any later one stays in
        // the text.
        for (int k = 1; k < fieldCount; ++k) {
            const qsizetype comma = rest.indexOf(u',', from);
            if (comma < 0)
                break;
            fields.append(rest.mid(from, comma - from));
            from = comma + 1;
        }
        fields.append(rest.mid(from));
        // A line with too few fields gives an empty string here, and an entry left without text is
        // dropped below.
        auto field = [&](int number) { return number <= fields.size() ? fields.at(number - 1) : QString(); };
        TSubtitle entry;
        entry.StartMs = SubtitleTime(field(startField), u'.');
        entry.EndMs = SubtitleTime(field(endField), u'.');
        QString text = cleanBraces(field(textField));
        // Replaces the two characters backslash and n, in either case, which stand for a line
        // break in this format.
        text.replace(QStringLiteral("\\n"), QStringLiteral(" "), Qt::CaseInsensitive);
        entry.Text = TrimControls(text);
        if (!entry.Text.isEmpty())
            entries.append(entry);
    }
    return entries;
}

// Works in two passes: the first collects the time and cleaned text of every sync point, the
// second pairs them into entries. A point with text starts an entry, and one without text sets the
// end of the entry before it: "Hi" at 1000 and an empty point at 3000 give one entry from 1000 to
// 3000.
QList<TSubtitle> ReadSmi(const QStringList &lines)
{
    QString text = JoinLines(lines);
    // Line breaks become blanks before cleanTags runs, which would otherwise delete them and run
    // the words together.
    for (const char *br : {"<br>", "<br/>", "<br />"})
        text.replace(QLatin1String(br), QStringLiteral(" "), Qt::CaseInsensitive);
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // Repeated because one pass only shortens a long run. It also brings the tags to single
    // blanks, which the marker below needs to match.
    while (text.contains(QStringLiteral("  ")))
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
    struct Sync
    {
        qint64 time;
        QString text;
    };
    QList<Sync> points;
    const QString marker = QStringLiteral("<sync start=");
    qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    while (at >= 0) {
        const qsizetype close = text.indexOf(u'>', at + 1);
        // A sync tag that is not closed, or has no digits, gives up the whole text and returns an
        // empty list, even if earlier points were read.
        if (close < 0)
            return {};
        QString digits;
        // Gathering the digits reads the time with or without quotes around it.
        for (qsizetype k = at + 1; k < close; ++k)
            if (text.at(k).isDigit())
                digits += text.at(k);
        if (digits.isEmpty())
            return {};
        const qsizetype next = text.indexOf(marker, close + 1, Qt::CaseInsensitive);
        QString body = text.mid(close + 1, next < 0 ? -1 : next - close - 1);
        body = cleanBraces(cleanTags(body));
        // Done before trimming, so that a point holding just this entity can end up empty and
        // close the previous entry.
        body.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), Qt::CaseInsensitive);
        points.append({outsideNumber::fromText<qint64>(digits).value_or(0), TrimControls(body)});
        at = next;
    }
    QList<TSubtitle> entries;
    for (const Sync &point : points) {
        if (!point.text.isEmpty()) {
            TSubtitle entry;
            entry.StartMs = point.time;
            entry.Text = point.text;
            entries.append(entry);
        } else if (!entries.isEmpty()) {
            // When the next point has text instead, EndMs keeps the value a new TSubtitle starts
            // with.
            entries.last().EndMs = point.time;
        }
    }
    return entries;
}
