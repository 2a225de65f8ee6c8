/*
 * Turns an options file and a command line into the fields of one settings object, and supplies
 * the text decoding, line splitting and usage text that go with them. Both readers reduce an
 * option to a lower-case name and a value, then share two steps: applyFlag for names without a
 * value, applyValue for the rest. They differ in finding the value: the file keeps it on the
 * option's own line, the command line delivers it as the next argument. Later options overwrite
 * earlier ones or add to them, so the caller reads the file first and the command line second.
 */
#include "uOptions.h"

#include <QFileInfo>
#include <QStringDecoder>

// Shared by the whole run. readSettings resets it and passes it to the two readers below, which
// work only on the object they are given; later steps of the run still adjust it in place.
TSettings gSettings;

namespace {

// Removes one pair of quotes, and only when both ends have one. A lone quote is first and last
// character at once, so the size check leaves it as it stands. Only values from the options file
// come through here; command line arguments are used as delivered.
QString unquote(const QString &value)
{
    if (value.size() > 1 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

// Cuts a fixed two characters, so it fits only names of that length. It needs no space after the
// name: "-wout.wav" and "-w out.wav" both give "out.wav".
QString shortFormValue(const QString &line, bool removeQuotes = true)
{
    const QString value = TrimControls(line.mid(2));
    return removeQuotes ? unquote(value) : value;
}

// Takes everything after the first space, whatever the length of the name. A line without a space
// gives an empty value, which the integer options then reject and the text options store.
QString longFormValue(const QString &line)
{
    const qsizetype space = line.indexOf(u' ');
    if (space < 0)
        return QString();
    return unquote(TrimControls(line.mid(space + 1)));
}

// Writes the encoding only for a known word, so a caller's earlier setting survives a wrong one.
// The numbers are those DecodeText switches on.
bool encodingWord(const QString &word, int &encoding)
{
    const QString lower = word.toLower();
    if (lower == u"ansi")
        encoding = 0;
    else if (lower == u"utf8")
        encoding = 1;
    else if (lower == u"unicode")
        encoding = 2;
    else
        return false;
    return true;
}

// Adds to the target instead of replacing it, so repeated options add up: 500 and then 200 give
// "{{pause=500}}{{pause=200}}". Zero, negative and malformed values add nothing.
void appendSilence(QString &target, const QString &value)
{
    int ms = 0;
    if (!ParseOptionInteger(value, ms))
        ms = 0;
    if (ms >= 1)
        target += QStringLiteral("{{pause=%1}}").arg(ms);
}

// Keeps a selection as normalized text, either "5" or "3-7", with both numbers above zero. Any
// dash makes it a range, so "-5" has an empty first part and is dropped. The order of the two ends
// is not checked here: "7-3" is passed on as written.
void addLineSelection(QStringList &selections, const QString &value)
{
    const qsizetype dash = value.indexOf(u'-');
    if (dash >= 0) {
        int first = 0;
        int last = 0;
        if (ParseOptionInteger(value.left(dash), first) && ParseOptionInteger(value.mid(dash + 1), last) && first > 0 &&
            last > 0)
            selections.append(QStringLiteral("%1-%2").arg(first).arg(last));
        return;
    }
    int line = 0;
    if (ParseOptionInteger(value, line) && line > 0)
        selections.append(QString::number(line));
}

// Options without a value. False when the name is not one of them.
bool applyFlag(TSettings &s, const QString &name)
{
    TRunOptions &r = s.Run;
    // Each entry ties a spelling to the field it sets, so an alias is just a second entry with the
    // same field. Flags can only be switched on: one set by the options file cannot be cleared
    // from the command line.
    static const struct
    {
        const char16_t *name;
        bool TRunOptions::*field;
    } flags[] = {
        {u"-l", &TRunOptions::ListVoices},
        {u"-g", &TRunOptions::ListDevices},
        {u"-m", &TRunOptions::ShowVoiceParams},
        {u"-o", &TRunOptions::WriteToStdout},
        {u"-k", &TRunOptions::KillOthers},
        {u"-ka", &TRunOptions::KillActive},
        {u"-pr", &TRunOptions::PauseResumeOthers},
        {u"-q", &TRunOptions::WaitInQueue},
        {u"-lrc", &TRunOptions::CreateLrc},
        {u"-srt", &TRunOptions::CreateSrt},
        {u"-sub", &TRunOptions::Subtitles},
        {u"-tray", &TRunOptions::ShowTray},
        {u"-?", &TRunOptions::ShowUsage},
        {u"-h", &TRunOptions::ShowUsage},
        {u"--raw", &TRunOptions::RawOutput},
        {u"--ignore-length", &TRunOptions::IgnoreLength},
        {u"-il", &TRunOptions::IgnoreLength},
        {u"--sub-fit", &TRunOptions::SubtitleFit},
        {u"-sf", &TRunOptions::SubtitleFit},
        {u"--delete-file", &TRunOptions::DeleteInputFile},
        {u"-df", &TRunOptions::DeleteInputFile},
        {u"--ignore-square-brackets", &TRunOptions::IgnoreSquareBrackets},
        {u"-isb", &TRunOptions::IgnoreSquareBrackets},
        {u"--ignore-curly-brackets", &TRunOptions::IgnoreCurlyBrackets},
        {u"-icb", &TRunOptions::IgnoreCurlyBrackets},
        {u"--ignore-angle-brackets", &TRunOptions::IgnoreAngleBrackets},
        {u"-iab", &TRunOptions::IgnoreAngleBrackets},
        {u"--ignore-round-brackets", &TRunOptions::IgnoreRoundBrackets},
        {u"-irb", &TRunOptions::IgnoreRoundBrackets},
        {u"--ignore-comments", &TRunOptions::IgnoreComments},
        {u"-ic", &TRunOptions::IgnoreComments},
    };
    for (const auto &flag : flags) {
        if (name == QStringView(flag.name)) {
            r.*flag.field = true;
            return true;
        }
    }
    // The text source is a single field that -c, -i, -f and -t all write, so the last of them read
    // decides where the text comes from.
    if (name == u"-c") {
        r.TextSource = tsClipboard;
        return true;
    }
    if (name == u"-i") {
        r.TextSource = tsStdin;
        return true;
    }
    return false;
}

// Tells ReadCommandLine whether the next argument belongs to this name. A new option with a value
// must be added here as well as in applyValue and in the rules of ReadOptionsFile; otherwise the
// command line skips it and looks at its value as if that were an option.
bool takesValue(const QString &name)
{
    static const QStringList names = {
        "-f", "-w", "-n", "-id", "-b", "-r", "-t", "-s", "-p", "-v", "-e", "-a", "-d",
        "--lrc-length", "--lrc-fname", "--lrc-enc", "--lrc-offset", "--lrc-artist", "--lrc-album", "--lrc-title",
        "--lrc-author", "--lrc-creator", "--srt-length", "--srt-fname", "--srt-enc", "--sub-format", "--sub-max", "-sm",
        "--encoding", "-enc", "--silence-begin", "-sb", "--silence-end", "-se", "-ln", "-fr", "-bt", "-ch", "-vs"};
    return names.contains(name);
}

// Options with a value; name in lower case, the value as written.
void applyValue(TSettings &s, const QString &name, const QString &value, bool fromCommandLine)
{
    TRunOptions &r = s.Run;
    TVoiceSettings &v = s.Voice;
    // A malformed number leaves the field as it was, so the default or the options file's value
    // stays in force.
    auto integer = [&](int &field) { ParseOptionInteger(value, field); };
    // A malformed number clears the flag even if an earlier option had set it, while the field
    // keeps its old number. With "-s 3" in the file and "-s x" on the command line, Rate stays 3
    // but UseRate ends up false.
    auto flaggedInteger = [&](bool &flag, int &field) {
        flag = true;
        int parsed = 0;
        if (ParseOptionInteger(value, parsed))
            field = parsed;
        else
            flag = false;
    };
    if (name == u"-f") {
        r.InputFileName = value;
        r.TextSource = tsFile;
    } else if (name == u"-w") {
        r.OutputFileName = value;
    } else if (name == u"-n") {
        r.VoiceQuery = value;
    } else if (name == u"-id") {
        int code = 0;
        // The only option that accepts hex: 0x409 and 1033 store the same code.
        if (ParseOptionInteger(value, code, true))
            r.LanguageId = code;
    } else if (name == u"-b") {
        integer(r.DeviceIndex);
    } else if (name == u"-r") {
        r.DeviceName = value;
        // The flag makes setUpVoiceForText look the device up by name and overwrite DeviceIndex,
        // so -r wins over -b in whatever order they were given.
        r.DeviceNameSet = true;
    } else if (name == u"-t") {
        // Repeated -t options become separate lines: "a" and then "b" give "a", CR LF, "b". Text
        // from the options file therefore comes before text from the command line.
        if (!r.CommandText.isEmpty())
            r.CommandText += QStringLiteral("\r\n");
        r.CommandText += value;
        r.TextSource = tsCommandLine;
        // Set as soon as one piece comes from the command line. readText then, if the input
        // encoding is utf8, converts the joined text back to system bytes and decodes those as
        // UTF-8.
        if (fromCommandLine)
            r.TextFromCommandLine = true;
    } else if (name == u"-s") {
        // The range is not checked here or for pitch and volume; settleOptions later drops a
        // volume outside 0 to 100.
        flaggedInteger(v.UseRate, v.Rate);
    } else if (name == u"-p") {
        flaggedInteger(v.UsePitch, v.Pitch);
    } else if (name == u"-v") {
        flaggedInteger(v.UseVolume, v.Volume);
    } else if (name == u"-e") {
        integer(r.SentencePause);
    } else if (name == u"-a") {
        integer(r.ParagraphPause);
    } else if (name == u"-d") {
        r.DictionaryFiles.append(value);
    } else if (name == u"--lrc-length") {
        // Any integer is accepted; prepareSideFile raises the length to at least 15 when the file
        // is to be created.
        flaggedInteger(s.Lrc.LengthSet, s.Lrc.MaxLength);
    } else if (name == u"--lrc-fname") {
        s.Lrc.FileName = value;
    } else if (name == u"--lrc-enc") {
        encodingWord(value, s.Lrc.Encoding);
    } else if (name == u"--lrc-offset") {
        integer(s.Lrc.Offset);
    } else if (name == u"--lrc-artist") {
        s.Lrc.Artist = value;
    } else if (name == u"--lrc-album") {
        s.Lrc.Album = value;
    } else if (name == u"--lrc-title") {
        s.Lrc.Title = value;
    } else if (name == u"--lrc-author") {
        s.Lrc.Author = value;
    } else if (name == u"--lrc-creator") {
        s.Lrc.Creator = value;
    } else if (name == u"--srt-length") {
        flaggedInteger(s.Srt.LengthSet, s.Srt.MaxLength);
    } else if (name == u"--srt-fname") {
        s.Srt.FileName = value;
    } else if (name == u"--srt-enc") {
        encodingWord(value, s.Srt.Encoding);
    } else if (name == u"--sub-format") {
        // The position in this list fixes the format number: srt is 1, ssa 2, ass 3 and smi 4.
        // readSubtitles chooses its reader by these numbers and takes 0 as not known, so the order
        // must not change.
        static const QStringList words = {"srt", "ssa", "ass", "smi"};
        const qsizetype index = words.indexOf(value.toLower());
        if (index >= 0)
            r.SubtitleFormat = int(index) + 1;
    } else if (name == u"--sub-max" || name == u"-sm") {
        integer(r.SubtitleMaxRate);
    } else if (name == u"--encoding" || name == u"-enc") {
        r.InputEncodingSet = true;
        // An unknown word also cancels an encoding set earlier, and the input then falls back to
        // detection by its byte-order mark.
        if (!encodingWord(value, r.InputEncoding))
            r.InputEncodingSet = false;
    } else if (name == u"--silence-begin" || name == u"-sb") {
        appendSilence(r.SilenceBegin, value);
    } else if (name == u"--silence-end" || name == u"-se") {
        appendSilence(r.SilenceEnd, value);
    } else if (name == u"-ln") {
        addLineSelection(r.LineSelections, value);
    } else if (name == u"-fr") {
        integer(r.SampleRateKHz);
    } else if (name == u"-bt") {
        integer(r.BitsPerSample);
    } else if (name == u"-ch") {
        integer(r.Channels);
    } else if (name == u"-vs") {
        r.CreateVisemes = true;
        s.Viseme.FileName = value;
    }
}

} // namespace

// Works inward from both ends without crossing, so a text of nothing but spaces and control
// characters gives an empty string. Characters inside the text are kept.
QString TrimControls(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

// Writes the value only on success, which lets callers pass a field that already holds its
// default. The whole text must be a number: an empty string, a lone sign, "5 " and "1.5" all fail.
bool ParseOptionInteger(const QString &text, int &value, bool allowHex)
{
    bool ok = false;
    qint64 parsed = 0;
    if (allowHex && (text.startsWith(u"0x") || text.startsWith(u"0X"))) {
        const QString digits = text.mid(2);
        // isxdigit is defined only for unsigned char values and EOF, so a character beyond ASCII
        // is replaced by 'g', which is not a hex digit. A bare "0x" passes this loop but fails in
        // the conversion. No sign is accepted before or after the prefix.
        for (QChar c : digits)
            if (!isxdigit(c.unicode() < 128 ? c.toLatin1() : 'g'))
                return false;
        parsed = digits.toLongLong(&ok, 16);
    } else {
        QString digits = text;
        if (digits.startsWith(u'+') || digits.startsWith(u'-'))
            digits = digits.mid(1);
        if (digits.isEmpty())
            return false;
        // The digits are checked by hand because toLongLong would ignore white space around the
        // number. The conversion below uses the full text, so the sign still counts.
        for (QChar c : digits)
            if (c < u'0' || c > u'9')
                return false;
        parsed = text.toLongLong(&ok, 10);
    }
    // Parsing in 64 bits allows an exact range check before narrowing: 2147483648 converts without
    // error but is refused here, as is 0x80000000.
    if (!ok || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = int(parsed);
    return true;
}

void ReadCommandLine(TSettings &settings, const QStringList &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString name = arguments.at(i).toLower();
        if (applyFlag(settings, name))
            continue;
        // An unknown name is skipped alone, without the argument after it. An option that needs a
        // value is ignored when it comes last.
        if (!takesValue(name) || i + 1 >= arguments.size())
            continue;
        // The increment consumes the value, so it is never read as an option itself: "-t -q"
        // speaks the text "-q" and does not set the queue flag.
        applyValue(settings, name, arguments.at(++i), true);
    }
}

// Each line holds one option and is matched against the rules from the top. Order matters where
// one name begins another: "-pr" has to come before "-p", whose FirstTwo rule would otherwise take
// the line as a pitch with the value "r".
void ReadOptionsFile(TSettings &settings, const QStringList &lines)
{
    // Checked in this order; the first rule that holds takes the line.
    enum Rule { Exact, PrefixSpace, FirstTwo, Prefix };
    static const struct
    {
        const char16_t *name;
        Rule rule;
    } rules[] = {
        {u"--ignore-square-brackets", Exact}, {u"-isb", Exact}, {u"--ignore-curly-brackets", Exact}, {u"-icb", Exact},
        {u"--ignore-angle-brackets", Exact}, {u"-iab", Exact}, {u"--ignore-round-brackets", Exact}, {u"-irb", Exact},
        {u"--ignore-comments", Exact}, {u"-ic", Exact},
        {u"-pr", Exact}, {u"-l", Exact}, {u"-g", Exact}, {u"-f", PrefixSpace}, {u"-w", FirstTwo}, {u"-n", FirstTwo},
        {u"-id", PrefixSpace}, {u"-m", Exact}, {u"-b", PrefixSpace}, {u"-r", PrefixSpace}, {u"-c", Exact},
        {u"-t", PrefixSpace}, {u"-i", Exact}, {u"-o", Exact}, {u"-s", PrefixSpace}, {u"-p", FirstTwo},
        {u"-v", PrefixSpace}, {u"-e", PrefixSpace}, {u"-a", FirstTwo}, {u"-d", PrefixSpace}, {u"-k", Exact},
        {u"-ka", Exact}, {u"-q", Exact}, {u"-lrc", Exact}, {u"-srt", Exact}, {u"-sub", Exact}, {u"-tray", Exact},
        {u"-?", Exact}, {u"-h", Exact},
        {u"--lrc-length", Prefix}, {u"--lrc-fname", Prefix}, {u"--lrc-enc", Prefix}, {u"--lrc-offset", Prefix},
        {u"--lrc-artist", Prefix}, {u"--lrc-album", Prefix}, {u"--lrc-title", Prefix}, {u"--lrc-author", Prefix},
        {u"--lrc-creator", Prefix}, {u"--srt-length", Prefix}, {u"--srt-fname", Prefix}, {u"--srt-enc", Prefix},
        {u"--raw", Exact}, {u"--ignore-length", Exact}, {u"-il", Exact}, {u"--sub-format", Prefix},
        {u"--sub-fit", Exact}, {u"-sf", Exact}, {u"--sub-max", Prefix}, {u"-sm", Prefix}, {u"--encoding", Prefix},
        {u"-enc", Prefix}, {u"--silence-begin", Prefix}, {u"-sb", Prefix}, {u"--silence-end", Prefix},
        {u"-se", Prefix}, {u"--delete-file", Prefix}, {u"-df", Prefix}, {u"-ln", Prefix}, {u"-fr", Prefix},
        {u"-bt", Prefix}, {u"-ch", Prefix}, {u"-vs", Prefix},
    };
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        // Lower case serves only the matching; the value is cut from the original line, so file
        // names and texts keep their case.
        const QString lower = line.toLower();
        for (const auto &rule : rules) {
            const QString name = QString::fromUtf16(rule.name);
            bool matches = false;
            switch (rule.rule) {
            case Exact: matches = lower == name; break;
            // The required space keeps short names apart from longer ones: "-srt" does not start
            // with "-s " and goes on to its own rule.
            case PrefixSpace: matches = lower.startsWith(name + u' '); break;
            case FirstTwo: matches = lower.left(2) == name; break;
            case Prefix: matches = lower.startsWith(name); break;
            }
            if (!matches)
                continue;
            // Flags are finished here, including those with a Prefix rule such as -df, where
            // anything after the name is ignored.
            if (applyFlag(settings, name))
                break;
            QString value;
            // -id has three characters, so the two-character cut would leave its "d" in the value;
            // the other names that reach the short form have two. For -n the quotes are kept and
            // become part of the voice query.
            if (rule.rule == Prefix || name == u"-id")
                value = longFormValue(line);
            else
                value = shortFormValue(line, name != u"-n");
            applyValue(settings, name, value, false);
            break;
        }
    }
}

// Only the last extension of the file name is replaced: "/opt/app.bin" gives "/opt/app.cfg", and
// "/opt/app" gives "/opt/app.cfg" too. Dots in folder names do not count.
QString OptionsFileName(const QString &programPath)
{
    const QFileInfo info(programPath);
    const QString suffix = info.suffix();
    QString base = programPath;
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    return base + QStringLiteral(".cfg");
}

// These tables are plain text, not connected to the parsing above, so a change to an option has to
// be repeated here by hand. Some accepted aliases, such as --encoding for -enc, are not listed.
QString UsageText()
{
    static const char *const shortLines[][2] = {
        {"-l", "print list of voices"},
        {"-g", "print list of audio output devices"},
        {"-f <file_name>", "input text file"},
        {"-w <file_name>", "output file in WAV format"},
        {"-n <voice_name>", "set voice for speech"},
        {"-id <integer>", "set voice by language code (Locale ID)"},
        {"-m", "print voice parameters"},
        {"-b <integer>", "set audio output device by index"},
        {"-r <text>", "set audio output device by name"},
        {"-c", "use text from clipboard"},
        {"-t <text>", "use text from command line"},
        {"-i", "use text from stdin"},
        {"-o", "write sound data to stdout"},
        {"-s <integer>", "speed of speech (from -10 to 10)"},
        {"-p <integer>", "pitch of speech (from -10 to 10)"},
        {"-v <integer>", "volume of speech (from 0 to 100)"},
        {"-e <integer>", "pause between sentences (in milliseconds)"},
        {"-a <integer>", "pause between paragraphs (in milliseconds)"},
        {"-d <file_name>", "file for pronunciation correction"},
        {"-k", "kill other copies of application"},
        {"-ka", "kill active copy of application"},
        {"-pr", "pause or resume reading by active copy of application"},
        {"-q", "add application to queue"},
        {"-lrc", "create LRC file to display synchronized text in audio players"},
        {"-srt", "create SRT file to display synchronized text in video players"},
        {"-vs <file_name>", "create text file with synchronized visemes"},
        {"-sub", "convert subtitles to speech"},
        {"-tray", "show icon in system tray"},
        {"-ln <integer>", "select line by number (or lines between specific numbers)"},
        {"-fr <integer>", "output audio sampling frequency in kHz (from 8 to 48)"},
        {"-bt <integer>", "output audio bit depth (8 or 16)"},
        {"-ch <integer>", "output audio channel mode (1 or 2)"},
        {"-enc <encoding>", "set input text encoding (ansi, utf8 or unicode)"},
        {"-sb <integer>", "silence at the beginning (in milliseconds)"},
        {"-se <integer>", "silence at the end (in milliseconds)"},
        {"-sf", "increase speed to fit time intervals in subtitles"},
        {"-sm <integer>", "set max speed of speech for subtitles"},
        {"-df", "delete text file when job is done"},
        {"-isb", "ignore text in square brackets"},
        {"-icb", "ignore text in curly brackets"},
        {"-iab", "ignore text in angle brackets"},
        {"-irb", "ignore text in round brackets"},
        {"-ic", "ignore /*comments*/ in text"},
        {"-?, -h", "print usage information"},
    };
    static const char *const longLines[][2] = {
        {"--lrc-length <integer>", "set max length of text lines in LRC file"},
        {"--lrc-fname <file_name>", "set filename for LRC file"},
        {"--lrc-enc <encoding>", "set encoding for LRC file"},
        {"--lrc-offset <integer>", "time offset for LRC file (in milliseconds)"},
        {"--lrc-artist <text>", "artist (ID tag)"},
        {"--lrc-album <text>", "album (ID tag)"},
        {"--lrc-title <text>", "title (ID tag)"},
        {"--lrc-author <text>", "author (ID tag)"},
        {"--lrc-creator <text>", "creator of LRC file (ID tag)"},
        {"--srt-length <integer>", "set max length of text lines in SRT file"},
        {"--srt-fname <file_name>", "set filename for SRT file"},
        {"--srt-enc <encoding>", "set encoding for SRT file"},
        {"--raw", "output is raw PCM data (headerless)"},
        {"--ignore-length", "omit length of data in WAV header"},
        {"--sub-format <text>", "set format of subtitles"},
    };
    QString text = QStringLiteral("Vocalinda (Command Line Utility), version 1.55\n"
                                  "Tolvia speech console on the espeak-ng engine\n"
                                  "\n"
                                  "Usage: parlun [options ...]\n"
                                  "\n");
    // Padding to 16 columns here and 24 below lines up the descriptions. leftJustified does not
    // shorten a longer entry, so one would push its description to the right.
    for (const auto &line : shortLines)
        text += QStringLiteral("  %1: %2\n").arg(QString::fromLatin1(line[0]).leftJustified(16), QString::fromLatin1(line[1]));
    text += u'\n';
    for (const auto &line : longLines)
        text += QStringLiteral("  %1: %2\n").arg(QString::fromLatin1(line[0]).leftJustified(24), QString::fromLatin1(line[1]));
    return text;
}

QString DecodeText(const QByteArray &bytes, int encoding)
{
    // The skip is above zero only after the matching mark was found, so it cannot exceed the size
    // of the data.
    auto decodeWith = [&](QStringConverter::Encoding enc, qsizetype skip) {
        QStringDecoder decoder(enc, QStringConverter::Flag::Stateless);
        return QString(decoder(QByteArrayView(bytes).sliced(skip)));
    };
    const bool utf8Mark = bytes.startsWith("\xEF\xBB\xBF");
    const bool le16Mark = bytes.startsWith("\xFF\xFE");
    const bool be16Mark = bytes.startsWith("\xFE\xFF");
    switch (encoding) {
    case 0: return decodeWith(QStringConverter::System, 0);
    case 1: return decodeWith(QStringConverter::Utf8, utf8Mark ? 3 : 0);
    // Forced UTF-16 is read as little-endian; a big-endian mark is recognised only in the
    // detection below.
    case 2: return decodeWith(QStringConverter::Utf16LE, le16Mark ? 2 : 0);
    default: break;
    }
    if (utf8Mark)
        return decodeWith(QStringConverter::Utf8, 3);
    if (le16Mark)
        return decodeWith(QStringConverter::Utf16LE, 2);
    if (be16Mark)
        return decodeWith(QStringConverter::Utf16BE, 2);
    // Without a mark nothing is guessed from the content, so unmarked UTF-16 text needs its
    // encoding given explicitly.
    return decodeWith(QStringConverter::System, 0);
}

// Empty lines in the middle are kept: "a", LF, LF, "b" gives three lines. Empty text gives an
// empty list, while a single LF gives one empty line.
QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            // Steps over the LF of a CR LF pair before the next start is set; otherwise each such
            // pair would add an extra empty line.
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    // Only a last line without a line break is still pending here; after a closing break, start
    // equals n and nothing is added.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

// The last line gets its CR LF too, so SplitLines returns the same list as long as no entry
// contains a line break. An empty list gives empty text.
QString JoinLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}
