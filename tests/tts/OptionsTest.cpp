/*
 * Feeds option words and option-file lines to the two readers that fill a TSettings, then looks at
 * the fields they set. In the two table tests each row gets a fresh TSettings and a predicate over
 * it, so rows cannot influence one another. One later test runs both readers on the same settings,
 * options file first, to show what the command line replaces and what it adds to. The remaining
 * tests check the usage text, the options file's name, and the decoding and line splitting of
 * text.
 */
#include "uOptions.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Serves both tables, but input differs: separate words for ReadCommandLine ("-s", "-5"), whole
// lines for ReadOptionsFile ("-sb 300").
struct OptionCase
{
    QStringList input;
    // A predicate rather than an expected value, because rows look at different fields. It sees
    // the settings as const, so checking cannot alter them.
    std::function<bool(const TSettings &)> holds;
    const char *what;
};

} // namespace

TEST(ParlunOptions, CommandLineTable)
{
    // Rows with a repeated option show what a bad later value does. "-sb 500" followed by "-sb 0"
    // keeps the 500, and "koi8" after "utf8" leaves encoding 1 in place but clears its set flag.
    // Of the four line selections only two survive: "007-9" loses its zeros and becomes "7-9", "2"
    // stays, while "3-x" and "0" are dropped. Hex 0x409 is 4 * 256 + 9 = 1033.
    const OptionCase cases[] = {
        {{"-s", "-5"}, [](const TSettings &s) { return s.Voice.UseRate && s.Voice.Rate == -5; }, "value may begin with -"},
        {{"-s", "abc"}, [](const TSettings &s) { return !s.Voice.UseRate; }, "non-integer clears UseRate"},
        {{"-v", "150"}, [](const TSettings &s) { return s.Voice.UseVolume && s.Voice.Volume == 150; }, "volume read as given"},
        {{"-t", "a", "-t", "b"}, [](const TSettings &s) { return s.Run.CommandText == "a\r\nb" && s.Run.TextFromCommandLine; },
         "two -t joined with CR LF"},
        {{"-id", "0x409"}, [](const TSettings &s) { return s.Run.LanguageId == 1033; }, "hex language code"},
        {{"-id", "1042"}, [](const TSettings &s) { return s.Run.LanguageId == 1042; }, "decimal language code"},
        {{"-s", "0x5"}, [](const TSettings &s) { return !s.Voice.UseRate; }, "hex only for -id"},
        {{"-ln", "007-9", "-ln", "3-x", "-ln", "2", "-ln", "0"},
         [](const TSettings &s) { return s.Run.LineSelections == QStringList({"7-9", "2"}); }, "line selections"},
        {{"-enc", "UTF8"}, [](const TSettings &s) { return s.Run.InputEncodingSet && s.Run.InputEncoding == 1; }, "encoding word"},
        {{"-enc", "utf8", "-enc", "koi8"}, [](const TSettings &s) { return !s.Run.InputEncodingSet && s.Run.InputEncoding == 1; },
         "unknown encoding clears the set flag"},
        {{"-sb", "500", "-sb", "0", "-se", "x", "--silence-end", "300"},
         [](const TSettings &s) { return s.Run.SilenceBegin == "{{pause=500}}" && s.Run.SilenceEnd == "{{pause=300}}"; },
         "silences"},
        {{"-f", "a.txt", "-t", "x"}, [](const TSettings &s) { return s.Run.TextSource == tsCommandLine && s.Run.InputFileName == "a.txt"; },
         "last source wins"},
        {{"-t", "x", "-i"}, [](const TSettings &s) { return s.Run.TextSource == tsStdin; }, "stdin source"},
        {{"-C"}, [](const TSettings &s) { return s.Run.TextSource == tsClipboard; }, "options compare in lower case"},
        {{"-W", "Out.WAV"}, [](const TSettings &s) { return s.Run.OutputFileName == "Out.WAV"; }, "value kept as written"},
        {{"-zz", "-s"}, [](const TSettings &s) { return !s.Voice.UseRate && s.Run.TextSource == tsCommandLine; },
         "unknown option and missing value ignored"},
        {{"--sub-format", "ASS", "--sub-format", "vtt"}, [](const TSettings &s) { return s.Run.SubtitleFormat == 3; }, "format word"},
        {{"--lrc-length", "x"}, [](const TSettings &s) { return !s.Lrc.LengthSet; }, "lrc length"},
        {{"--lrc-enc", "unicode", "--srt-enc", "utf8"}, [](const TSettings &s) { return s.Lrc.Encoding == 2 && s.Srt.Encoding == 1; },
         "side file encodings"},
        {{"-k", "-ka", "-pr", "-q", "-il", "--raw", "-isb", "--ignore-comments"},
         [](const TSettings &s) {
             // The eight flags are joined with &&, so a failure reports only "flags" and not which
             // one. Having -k beside -ka shows that each sets its own field.
             return s.Run.KillOthers && s.Run.KillActive && s.Run.PauseResumeOthers && s.Run.WaitInQueue && s.Run.IgnoreLength &&
                    s.Run.RawOutput && s.Run.IgnoreSquareBrackets && s.Run.IgnoreComments;
         },
         "flags"},
        {{"-vs", "v.txt", "-fr", "22", "-bt", "16", "-ch", "2", "-d", "a.dic", "-d", "b.bxd"},
         [](const TSettings &s) {
             // The sample rate stays in kHz as typed, 22 and not 22050. Repeated -d options
             // collect in the order given.
             return s.Run.CreateVisemes && s.Viseme.FileName == "v.txt" && s.Run.SampleRateKHz == 22 && s.Run.BitsPerSample == 16 &&
                    s.Run.Channels == 2 && s.Run.DictionaryFiles == QStringList({"a.dic", "b.bxd"});
         },
         "values"},
    };
    for (const OptionCase &c : cases) {
        // Must be created inside the loop: texts and dictionary lists accumulate, so settings kept
        // from one row would leak into the next.
        TSettings settings;
        ReadCommandLine(settings, c.input);
        EXPECT_TRUE(c.holds(settings)) << c.what;
    }
}

TEST(ParlunOptions, OptionsFileTable)
{
    // The reader has to split name from value itself, and the options differ in how. "-p5" is
    // accepted because -p is matched on two characters, while "-s5" is ignored for want of a
    // space. For the same reason "-pr" must be recognised before -p, or it would count as a pitch
    // option. Quotes are removed from the -w value but kept for -n.
    const OptionCase cases[] = {
        {{"-n  My Voice "}, [](const TSettings &s) { return s.Run.VoiceQuery == "My Voice"; }, "-n short form, trimmed"},
        {{"-n\"Quoted\""}, [](const TSettings &s) { return s.Run.VoiceQuery == "\"Quoted\""; }, "-n keeps its quotes"},
        {{"-w \"C:/a b.wav\""}, [](const TSettings &s) { return s.Run.OutputFileName == "C:/a b.wav"; }, "-w loses quotes"},
        {{"-tray "}, [](const TSettings &s) { return !s.Run.ShowTray; }, "flag with trailing space ignored"},
        {{"-TRAY"}, [](const TSettings &s) { return s.Run.ShowTray; }, "flag in any case"},
        {{"-t hello"}, [](const TSettings &s) { return s.Run.CommandText == "hello" && !s.Run.TextFromCommandLine; },
         "-t from the file"},
        {{"-id 0x412"}, [](const TSettings &s) { return s.Run.LanguageId == 1042; }, "-id long form"},
        {{"-s5"}, [](const TSettings &s) { return !s.Voice.UseRate; }, "-s needs a space"},
        {{"-p5"}, [](const TSettings &s) { return s.Voice.UsePitch && s.Voice.Pitch == 5; }, "-p first two characters"},
        {{"-pr"}, [](const TSettings &s) { return s.Run.PauseResumeOthers && !s.Voice.UsePitch; }, "-pr before -p"},
        {{"--lrc-length 20", "--lrc-title My Song"},
         [](const TSettings &s) { return s.Lrc.LengthSet && s.Lrc.MaxLength == 20 && s.Lrc.Title == "My Song"; }, "long values"},
        {{"--lrc-length20"}, [](const TSettings &s) { return !s.Lrc.LengthSet; }, "long option without space has no value"},
        {{"-sb 300", "", "comment line", "-d x.dic"},
         [](const TSettings &s) { return s.Run.SilenceBegin == "{{pause=300}}" && s.Run.DictionaryFiles == QStringList{"x.dic"}; },
         "empty and unknown lines skipped"},
        {{"-isb", "-ic", "-sf", "-il"},
         [](const TSettings &s) { return s.Run.IgnoreSquareBrackets && s.Run.IgnoreComments && s.Run.SubtitleFit && s.Run.IgnoreLength; },
         "flags"},
    };
    for (const OptionCase &c : cases) {
        TSettings settings;
        ReadOptionsFile(settings, c.input);
        EXPECT_TRUE(c.holds(settings)) << c.what;
    }
}

TEST(ParlunOptions, CommandLineAddsToTheOptionsFile)
{
    // One object goes through both readers, in this order. The rate is replaced (3 becomes -2),
    // whereas texts are joined with CR LF and dictionaries are appended, file entries first.
    TSettings settings;
    ReadOptionsFile(settings, {"-t from file", "-s 3", "-d a.dic"});
    ReadCommandLine(settings, {"-t", "from command line", "-s", "-2", "-d", "b.dic"});
    EXPECT_EQ(settings.Run.CommandText, "from file\r\nfrom command line");
    // A text from the options file alone leaves this flag false, as the table above shows; the
    // command line's -t is what turns it on.
    EXPECT_TRUE(settings.Run.TextFromCommandLine);
    EXPECT_EQ(settings.Voice.Rate, -2);
    EXPECT_EQ(settings.Run.DictionaryFiles, QStringList({"a.dic", "b.dic"}));
}

TEST(ParlunOptions, UsageTextLines)
{
    const QStringList lines = UsageText().split(u'\n');
    // An assertion that stops the test, since the at() calls below index up to 64 and need that
    // many lines.
    ASSERT_EQ(lines.size(), 66); // 65 lines and the break after the last
    EXPECT_EQ(lines.at(0), "Vocalinda (Command Line Utility), version 1.55");
    EXPECT_EQ(lines.at(2), "");
    EXPECT_EQ(lines.at(3), "Usage: parlun [options ...]");
    EXPECT_EQ(lines.at(5), "  -l              : print list of voices");
    EXPECT_EQ(lines.at(7), "  -f <file_name>  : input text file");
    EXPECT_EQ(lines.at(48), "  -?, -h          : print usage information");
    // The empty line at index 49 divides the short options from the long ones, which run from
    // index 50 to 64.
    EXPECT_EQ(lines.at(49), "");
    EXPECT_EQ(lines.at(50), "  --lrc-length <integer>  : set max length of text lines in LRC file");
    EXPECT_EQ(lines.at(64), "  --sub-format <text>     : set format of subtitles");
}

TEST(ParlunOptions, OptionsFileLiesBesideTheProgram)
{
    // With no extension ".cfg" is appended; with ".exe" it takes the extension's place, so both
    // names lead to the same file.
    EXPECT_EQ(OptionsFileName("/shop/lib/parlun"), "/shop/lib/parlun.cfg");
    EXPECT_EQ(OptionsFileName("/shop/lib/parlun.exe"), "/shop/lib/parlun.cfg");
}

TEST(ParlunOptions, TextDecodingAndLines)
{
    EXPECT_EQ(DecodeText(QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("가나").toUtf8()), QString::fromUtf8("가나"));
    // The length is passed because the data holds a zero byte, at which a plain C string would
    // end. After the mark FF FE the bytes 00 AC are read low byte first, giving 0xAC00.
    EXPECT_EQ(DecodeText(QByteArray("\xFF\xFE\x00\xAC", 4)), QString(QChar(0xAC00)));
    // Without a byte order mark the second argument decides: 2 reads the bytes as little-endian
    // UTF-16.
    EXPECT_EQ(DecodeText(QByteArray("\x00\xAC", 2), 2), QString(QChar(0xAC00)));
    // CR LF counts as one break, a lone CR or LF as one each, and a break at the very end adds no
    // empty line.
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd\r\n"), QStringList({"a", "b", "c", "d"}));
    // A single break still closes one empty line, unlike the empty text below, which has no lines
    // at all.
    EXPECT_EQ(SplitLines("\r\n"), QStringList({""}));
    EXPECT_TRUE(SplitLines("").isEmpty());
}
