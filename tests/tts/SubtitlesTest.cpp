/*
 * Checks the readers of three subtitle formats and the time parser. Each reader takes the lines of
 * a file and returns entries with start and end in milliseconds and text on one line. Entries left
 * without text are dropped, so the tests check the count before they look at an entry.
 */
#include "uOptions.h"
#include "uSubtitles.h"

#include <gtest/gtest.h>

TEST(ParlunSubtitles, TimesAndFileNames)
{
    // The digits after the separator are a decimal fraction: ",5" is 500 ms and ",05" is 50 ms.
    EXPECT_EQ(SubtitleTime("00:00:01,5", u','), 1500);
    EXPECT_EQ(SubtitleTime("00:00:01,05", u','), 1050);
    EXPECT_EQ(SubtitleTime(" 01:02:03,004 ", u','), 3723004);
    EXPECT_EQ(SubtitleTime("00:00:01.5", u'.'), 1500);
    // A time that can't be read gives 0, the same as a real time of zero.
    EXPECT_EQ(SubtitleTime("0:02", u','), 0);
    EXPECT_EQ(SubtitleTime("12", u','), 0);
    EXPECT_EQ(SubtitleTime("00:x0:01,5", u','), 0);
    EXPECT_TRUE(IsSubtitleFile("A.SRT"));
    EXPECT_FALSE(IsSubtitleFile("a.txt"));
    EXPECT_EQ(SubtitleFormatOf("x.ass"), 3);
    EXPECT_EQ(SubtitleFormatOf("x.smi"), 4);
}

TEST(ParlunSubtitles, SubRip)
{
    const QStringList lines = SplitLines(QStringLiteral(
        "1\r\n00:00:01,000 --> 00:00:02,500\r\n<i>First</i> line\r\nsecond {{note}}line\r\n\r\n"
        "2\r\n00:00:03,000 --> 00:00:04,000\r\nwith <silence msec=\"200\"/> gap\r\n\r\nnot a number\r\n\r\n"
        "3\r\nno arrow here\r\ntext\r\n"));
    // The blank line before "not a number" doesn't end the second entry, so that text joins it.
    // The third has no arrow line and is dropped whole.
    const QList<TSubtitle> entries = ReadSrt(lines);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).StartMs, 1000);
    EXPECT_EQ(entries.at(0).EndMs, 2500);
    EXPECT_EQ(entries.at(0).Text, "First line second line");
    EXPECT_EQ(entries.at(1).Text, "with <silence msec=\"200\"/> gap not a number");
    // An entry whose times end the file has no text, so it is no entry.
    const QList<TSubtitle> cut = ReadSrt(SplitLines(QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\none\r\n\r\n"
                                                                   "2\r\n00:00:03,000 --> 00:00:04,000")));
    ASSERT_EQ(cut.size(), 1);
    EXPECT_EQ(cut.at(0).Text, "one");
}

TEST(ParlunSubtitles, SubStation)
{
    const QStringList lines = {
        "[Script Info]", "Title: x", "[Events]",
        "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text",
        "Dialogue: 0,0:00:01.50,0:00:03.00,Default,,0,0,0,,Hello, world\\Nagain",
        "Dialogue: 0,0:00:04.00,0:00:05.00,Default,,0,0,0,,{{x}}",
    };
    // Text is the last field, so its comma stays, and \N becomes a space. The second line holds
    // nothing but a {{x}} mark and yields no entry.
    const QList<TSubtitle> entries = ReadSsa(lines);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.at(0).StartMs, 1500);
    EXPECT_EQ(entries.at(0).EndMs, 3000);
    EXPECT_EQ(entries.at(0).Text, "Hello, world again");
    // Without a Format line the fields have no known order, and nothing is read.
    EXPECT_TRUE(ReadSsa({"[Events]", "Dialogue: 0,0:00:01.50,0:00:03.00,x"}).isEmpty());
}

TEST(ParlunSubtitles, Sami)
{
    const QStringList lines = {"<SAMI><BODY>", "<SYNC Start=1000><P Class=KRCC>안녕<br>하세요", "<SYNC Start=2500><P>&nbsp;",
                               "<SYNC Start=3000><P>둘째", "</BODY></SAMI>"};
    // An entry ends where the next SYNC starts: the &nbsp; at 2500 closes the first and makes no
    // entry itself.
    const QList<TSubtitle> entries = ReadSmi(lines);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).StartMs, 1000);
    EXPECT_EQ(entries.at(0).EndMs, 2500);
    EXPECT_EQ(entries.at(0).Text, QString::fromUtf8("안녕 하세요"));
    EXPECT_EQ(entries.at(1).Text, QString::fromUtf8("둘째"));
    EXPECT_TRUE(ReadSmi({"<SYNC Start=1000 text"}).isEmpty());
}
