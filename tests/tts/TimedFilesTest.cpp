/*
 * Checks the lines written beside a sound file: LRC and SRT captions and the viseme list. Captions
 * build up in a TTimedState that passes from call to call, so the header has to be added before
 * the first text.
 */
#include "uTimedFiles.h"

#include <gtest/gtest.h>

TEST(ParlunTimedFiles, TimeForms)
{
    // The hundredths are cut, not rounded: 83456 ms gives 23.45. Minutes run past 99 because there
    // is no hour field.
    EXPECT_EQ(LrcTimeTag(83456), "[01:23.45]");
    EXPECT_EQ(LrcTimeTag(6000000), "[100:00.00]");
    EXPECT_EQ(SrtTime(3723004), "01:02:03,004");
    EXPECT_EQ(SrtTime(0), "00:00:00,000");
}

TEST(ParlunTimedFiles, CutsAtPunctuationFirst)
{
    // A space after a comma at 25 beats a plain space at 38; one at 15 does not.
    QString text = QString(24, u'a') + u',' + u' ' + QString(11, u'b') + u' ' + QString(20, u'c');
    ASSERT_EQ(text.at(25), u' ');
    ASSERT_EQ(text.at(37), u' ');
    // The space at index 25 stays with the first piece, which makes it 26 long.
    EXPECT_EQ(CutCaption(text, 40).first().size(), 26);
    QString early = QString(14, u'a') + u',' + u' ' + QString(21, u'b') + u' ' + QString(20, u'c');
    EXPECT_EQ(CutCaption(early, 40).first().size(), 38);
    EXPECT_EQ(CutCaption("short", 40), QStringList({"short"}));
}

TEST(ParlunTimedFiles, LrcAndSrtLines)
{
    TSettings settings;
    settings.Run.CreateLrc = true;
    settings.Run.CreateSrt = true;
    settings.Lrc.Offset = -500;
    settings.Lrc.Title = "T";
    TTimedState state;
    AddLrcHeader(state, settings.Lrc);
    state.CaptionText = "Hello\r\n there";
    state.ChunkPauseMs = 300;
    // The caption ends 1 ms before its pause: 2000 - 300 - 1 = 1699.
    RecordTimedText(state, false, 2000, settings);
    state.CaptionText.clear();
    state.ChunkPauseMs = 500;
    // 2400 - 500 would fall before the start at 2000, so the pause is not taken off and the end is
    // 2399.
    RecordTimedText(state, true, 2400, settings); // inserted audio shorter than its pause
    EXPECT_EQ(state.LrcLines, QStringList({"[ti:T]", "[re:Vocalinda]", "[offset:-500]", "[00:00.00]Hello there", "[00:02.00]"}));
    EXPECT_EQ(state.SrtLines, QStringList({"1", "00:00:00,000 --> 00:00:01,699", "Hello there", "", "2",
                                           "00:00:02,000 --> 00:00:02,399", "", ""}));
}

TEST(ParlunTimedFiles, VisemeLines)
{
    QList<TVisemeEvent> events;
    events.append({false, 0, 0, 0, 0});
    events.append({false, 44100, 21, 0, 0});
    events.append({false, 44200, 21, 0, 0});
    events.append({true, 44100, 0, 0, 5});
    // Offsets are in bytes: 22050 frames of 2 bytes make 44100 a second. The event at 44200
    // repeats viseme 21 and gets no line.
    const QStringList lines = VisemeFileLines(events, {{"hello world", 0}}, 22050, 16, 1);
    ASSERT_EQ(lines.size(), 23 + 3);
    EXPECT_EQ(lines.at(23), "[00:00:00,000] 0");
    EXPECT_EQ(lines.at(24), "[00:00:01,000] 21");
    EXPECT_EQ(lines.at(25), "## hello");
    EXPECT_EQ(VisemeOfPhoneme("p"), 21);
    EXPECT_EQ(VisemeOfPhoneme("_:"), 0);
}
