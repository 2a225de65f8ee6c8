/*
 * Turns the running position in the audio into timed text: LRC lines, SRT entries and the lines of
 * a viseme file. AddLrcHeader should come first, since it appends to the same list as the timed
 * lines. RecordTimedText then runs once for each finished piece, in rising order of time, because
 * it takes the end of the previous piece as the start of the next. Long captions are cut by
 * CutCaption and share the time of their piece. SaveTimedFiles writes the collected lines at the
 * end, while VisemeFileLines works separately from recorded events.
 */
#include "uTimedFiles.h"

#include "uTextUtils.h"

#include <QFile>
#include <QSaveFile>
#include <QStringEncoder>

QList<TWordPosition> WordPositions;
QList<TVisemeEvent> VisemeEvents;

namespace {

// Pads to two digits but never shortens, so 100 minutes stay "100".
QString two(qint64 v)
{
    return v < 10 ? QStringLiteral("0%1").arg(v) : QString::number(v);
}

// Besides space and tab these are the ideographic space, comma and full stop and the Armenian full
// stop, so captions in scripts without spaces can be cut too.
bool isBreakChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == 0x3000 || u == 0x3001 || u == 0x3002 || u == 0x0589;
}

// An entry is four lines: number, times, text and the empty line that ends it.
void addSrtEntry(TTimedState &state, qint64 start, qint64 end, const QString &text)
{
    state.SrtCounter += 1;
    state.SrtLines.append(QString::number(state.SrtCounter));
    // The end is one millisecond early so that it does not touch the next start: an entry up to
    // 1500 ends at 00:00:01,499. An end of 0 stays 0 rather than turning negative.
    state.SrtLines.append(SrtTime(start) + QStringLiteral(" --> ") + SrtTime(end > 0 ? end - 1 : end));
    state.SrtLines.append(text);
    state.SrtLines.append(QString());
}

// The LRC lines or SRT entries of a caption longer than maxLength.
void addCutPieces(TTimedState &state, int maxLength, bool lrc)
{
    const QStringList parts = CutCaption(state.CaptionText, maxLength);
    const qint64 total = state.CaptionText.size();
    // The pause at the end of the piece is left out, so the text is spread over the spoken time
    // alone.
    const qint64 span = state.ChunkEndMs - state.ChunkStartMs - state.ChunkPauseMs;
    QList<qint64> begins;
    qint64 before = 0;
    for (int k = 0; k < parts.size(); ++k) {
        // Time is shared out by characters. With parts of 30 and 50 characters in 4000 ms, the
        // second begins 30 * 4000 / 80 = 1500 ms after the first.
        begins.append(k == 0 || total == 0 ? state.ChunkStartMs : state.ChunkStartMs + before * span / total);
        before += parts.at(k).size();
    }
    for (int k = 0; k < parts.size(); ++k) {
        if (lrc) {
            state.LrcLines.append(LrcTimeTag(begins.at(k)) + parts.at(k));
        } else {
            // A part lasts until the next begins, and the last one until the pause. LRC needs no
            // end times.
            const qint64 end = k + 1 < parts.size() ? begins.at(k + 1) : state.ChunkEndMs - state.ChunkPauseMs;
            addSrtEntry(state, begins.at(k), end, parts.at(k));
        }
    }
}

} // namespace

// Hundredths are cut off, not rounded: 83456 ms gives [01:23.45].
QString LrcTimeTag(qint64 ms)
{
    return QStringLiteral("[%1:%2.%3]").arg(two(ms / 60000), two((ms % 60000) / 1000), two((ms % 1000) / 10));
}

// 3723004 ms gives 01:02:03,004.
QString SrtTime(qint64 ms)
{
    return QStringLiteral("%1:%2:%3,%4")
        .arg(two(ms / 3600000), two((ms % 3600000) / 60000), two((ms % 60000) / 1000))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// Each part keeps the break character it was cut after, so the parts joined together give the
// caption again; addCutPieces relies on this when it adds up lengths. A part can be longer than
// maxLength when no suitable break exists.
QStringList CutCaption(const QString &caption, int maxLength)
{
    QStringList parts;
    QString rest = caption;
    const int low = qMax(10, maxLength - 50);
    while (true) {
        if (maxLength >= rest.size()) {
            if (!rest.isEmpty())
                parts.append(rest);
            break;
        }
        int cut = 0; // 1-based, 0 none
        // Searches backwards for the last break that fits, then on for one that follows a comma,
        // semicolon, colon or hyphen. With maxLength 20, "one two three, four five six" could be
        // cut after "four", but is cut after the comma.
        for (int i = maxLength; i >= low; --i) {
            if (i < 1 || i > rest.size() || !isBreakChar(rest.at(i - 1)))
                continue;
            if (cut == 0)
                cut = i;
            if (i >= 2 && QStringView(u",;:-").contains(rest.at(i - 2))) {
                // A punctuation break too near the start would leave a very short part, so the
                // later break is kept.
                if (i >= maxLength / 2 - 1)
                    cut = i;
                break;
            }
        }
        // With a small limit and a rest well over it, the first break from maxLength - 1 onwards
        // is taken, even though the part may exceed the limit.
        if (cut == 0 && maxLength < 40 && rest.size() > 3 * (maxLength / 2)) {
            for (int i = qMax(1, maxLength - 1); i <= rest.size(); ++i)
                if (isBreakChar(rest.at(i - 1))) {
                    cut = i;
                    break;
                }
        }
        // No break was found, so the rest stays in one piece; going on without a cut would never
        // end.
        if (cut == 0) {
            parts.append(rest);
            break;
        }
        parts.append(rest.left(cut));
        rest = rest.mid(cut);
    }
    return parts;
}

void AddLrcHeader(TTimedState &state, const TLRCData &lrc)
{
    const struct
    {
        const char *tag;
        const QString &value;
    } tags[] = {{"ar", lrc.Artist}, {"al", lrc.Album}, {"ti", lrc.Title}, {"au", lrc.Author}, {"by", lrc.Creator}};
    for (const auto &tag : tags)
        if (!tag.value.isEmpty())
            state.LrcLines.append(QStringLiteral("[%1:%2]").arg(QLatin1String(tag.tag), tag.value));
    state.LrcLines.append(QStringLiteral("[re:Vocalinda]"));
    if (lrc.Offset != 0)
        state.LrcLines.append(QStringLiteral("[offset:%1]").arg(lrc.Offset));
}

// Every piece has to pass through here, even one without text, because the start and end times
// move on with each call.
void RecordTimedText(TTimedState &state, bool inserted, qint64 positionMs, const TSettings &settings)
{
    // Cleaning comes before the length tests, so tags and doubled spaces do not count towards the
    // limit.
    state.CaptionText = CleanTextLine(state.CaptionText);
    state.ChunkStartMs = state.ChunkEndMs;
    state.ChunkEndMs = positionMs;
    // A pause longer than the piece itself would put the end of the text before its start, so it
    // is dropped.
    if (state.ChunkEndMs - state.ChunkStartMs < state.ChunkPauseMs)
        state.ChunkPauseMs = 0;
    // Inserted audio gets a line even without a caption; an empty spoken piece gets none.
    const bool wanted = !state.CaptionText.isEmpty() || inserted;
    if (settings.Run.CreateLrc) {
        if (settings.Lrc.LengthSet && state.CaptionText.size() > settings.Lrc.MaxLength)
            addCutPieces(state, settings.Lrc.MaxLength, true);
        else if (wanted)
            state.LrcLines.append(LrcTimeTag(state.ChunkStartMs) + state.CaptionText);
    }
    if (settings.Run.CreateSrt) {
        if (settings.Srt.LengthSet && state.CaptionText.size() > settings.Srt.MaxLength)
            addCutPieces(state, settings.Srt.MaxLength, false);
        else if (wanted)
            addSrtEntry(state, state.ChunkStartMs, state.ChunkEndMs - state.ChunkPauseMs, state.CaptionText);
    }
}

bool SaveLines(const QStringList &lines, const QString &fileName, int encoding)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    QByteArray bytes;
    if (encoding == 1) {
        bytes = "\xEF\xBB\xBF" + text.toUtf8();
    } else if (encoding == 2) {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        // The encoder writes no byte order mark unless asked, so it is put in front by hand.
        bytes = QByteArray("\xFF\xFE", 2) + QByteArray(encoder(text));
    } else {
        QStringEncoder encoder(QStringConverter::System);
        bytes = encoder(text);
    }
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

void SaveTimedFiles(const TTimedState &state, const TSettings &settings)
{
    if (settings.Run.CreateLrc)
        SaveLines(state.LrcLines, settings.Lrc.FileName, settings.Lrc.Encoding);
    if (settings.Run.CreateSrt)
        SaveLines(state.SrtLines, settings.Srt.FileName, settings.Srt.Encoding);
}

int VisemeOfPhoneme(const QString &phoneme)
{
    // espeak-ng phoneme names: the leading characters tell the mouth shape.
    if (phoneme.isEmpty() || phoneme.startsWith(u'_'))
        return 0;
    // The first matching prefix wins and case counts, so two-letter names must stay ahead of their
    // first letter: "tS" gives 16, but would give 19 if "t" came first. Whatever follows the
    // prefix is ignored, and an unlisted name counts as silence.
    static const struct
    {
        const char *prefix;
        int viseme;
    } table[] = {
        {"aI", 11}, {"aU", 9}, {"OI", 10}, {"oU", 8}, {"eI", 4}, {"tS", 16}, {"dZ", 16}, {"@", 1}, {"3", 5},
        {"a", 2}, {"A", 2}, {"&", 1}, {"V", 1}, {"O", 3}, {"o", 8}, {"e", 4}, {"E", 4}, {"U", 4}, {"i", 6},
        {"I", 6}, {"y", 6}, {"j", 6}, {"u", 7}, {"w", 7}, {"h", 12}, {"x", 12}, {"r", 13}, {"R", 13}, {"l", 14},
        {"L", 14}, {"s", 15}, {"z", 15}, {"S", 16}, {"Z", 16}, {"c", 16}, {"T", 17}, {"D", 17}, {"f", 18},
        {"v", 18}, {"d", 19}, {"t", 19}, {"n", 19}, {"k", 20}, {"g", 20}, {"N", 20}, {"q", 20}, {"p", 21},
        {"b", 21}, {"m", 21},
    };
    for (const auto &entry : table)
        if (phoneme.startsWith(QLatin1String(entry.prefix)))
            return entry.viseme;
    return 0;
}

// Repeated visemes are merged into the first one, and a word between them does not break the run.
// The words must be sorted by rising Position.
QStringList VisemeFileLines(const QList<TVisemeEvent> &events, const QList<TWordPosition> &words, int samplesPerSec,
                            int bitsPerSample, int channels)
{
    QStringList lines;
    AddVisemeLegend(lines);
    // A value outside the viseme range, so the first event is written even if it is 0.
    int lastViseme = 2147483647;
    const qint64 divisor = qint64(samplesPerSec) * bitsPerSample * channels;
    for (const TVisemeEvent &event : events) {
        if (!event.IsWord) {
            if (event.Viseme == lastViseme)
                continue;
            // 8000 is 8 bits times 1000 ms. At 22050 Hz, 16 bits and one channel the divisor is
            // 352800, so byte 44100 lies at 1000 ms.
            const QString time = divisor > 0 ? SrtTime(8000 * event.BytePosition / divisor) : QString();
            lines.append(QStringLiteral("[%1] %2").arg(time).arg(event.Viseme));
            lastViseme = event.Viseme;
            continue;
        }
        // Going backwards finds the last chunk that starts at or before the event, which is the
        // text TextPosition counts in.
        for (qsizetype k = words.size() - 1; k >= 0; --k) {
            if (words.at(k).Position > event.BytePosition)
                continue;
            QString word = words.at(k).Text.mid(event.TextPosition, event.Length);
            auto edge = [](QChar c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u' '; };
            while (!word.isEmpty() && edge(word.front()))
                word.remove(0, 1);
            while (!word.isEmpty() && edge(word.back()))
                word.chop(1);
            // A line break inside the word would split the comment line in two.
            word.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            lines.append(QStringLiteral("## ") + word);
            break;
        }
    }
    return lines;
}
