/*
 * Checks the helpers that select, filter, repair and cut text before it is spoken, and the
 * language and viseme tables. Most cases compare a short input with the exact result, spaces
 * included. TypographyToSpaces and LineBreaksToSpaces are globals, so a test that sets them has to
 * set them back.
 */
#include "uSettings.h"
#include "uTextUtils.h"


#include <gtest/gtest.h>

TEST(ParlunText, LineSelection)
{
    const QStringList six = {"1", "2", "3", "4", "5", "6"};
    // Lines count from 1. A range is cut at the last line, so 5-7 of six lines gives 5 and 6,
    // while a reversed range selects nothing.
    EXPECT_EQ(SelectLines(six, {"2", "5-7"}), QStringList({"2", "5", "6"}));
    EXPECT_TRUE(SelectLines(six, {"9"}).isEmpty());
    EXPECT_TRUE(SelectLines(six, {"4-2"}).isEmpty());
    EXPECT_EQ(SelectLines(six, {"3", "3"}), QStringList({"3", "3"}));
}

TEST(ParlunText, FilterTable)
{
    struct Case
    {
        const char *text;
        bool square, round, comments;
        const char *expected;
    };
    const Case cases[] = {
        {"word [note] second", true, false, false, "word second"},
        {"word [note]. Next", true, false, false, "word. Next"},
        {"a [b] c] d", true, false, false, "a c] d"},
        {"([note] word", true, false, false, "(word"},
        {"a [b c", true, false, false, "a [b c"},
        {"x ((a)) y", false, true, false, "x y"},
        {"one /* two */ three", false, false, true, "one  three"},
        {"see http://x.kr // gone\r\nkept", true, false, false, "see http://x.kr \r\nkept"},
        {"see FTP://x.kr", false, false, true, "see FTP://x.kr"},
        {"text // to the end", false, false, true, "text "},
        {"\t\r\nkeep /* c */\r\n\t", false, false, false, "keep /* c */"},
    };
    for (const Case &c : cases) {
        TRunOptions o;
        o.IgnoreSquareBrackets = c.square;
        o.IgnoreRoundBrackets = c.round;
        o.IgnoreComments = c.comments;
        const QStringList lines = FilterText(QString::fromUtf8(c.text).split(QStringLiteral("\r\n")), o);
        EXPECT_EQ(lines.join(QStringLiteral("\r\n")), QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST(ParlunText, RepairOpenTag)
{
    struct Case
    {
        const char *text, *expected;
    };
    // One character is replaced in place and the length stays: a lone "<" becomes a space, and the
    // second of two becomes ">".
    const Case cases[] = {{"a < b", "a   b"}, {"a < b < c", "a < b > c"}, {"<x>y</x>", "<x>y</x>"}, {"a > b", "a > b"}};
    for (const Case &c : cases) {
        QString text = c.text;
        RepairOpenTag(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(ParlunText, ChunkBreak)
{
    const QString plain(400, u'a');
    // 400 characters are enough for a break and 200 are not.
    EXPECT_TRUE(IsChunkBreak(1, plain, false));
    EXPECT_FALSE(IsChunkBreak(1, QString(200, u'a'), false));
    QString cr100 = plain;
    cr100[100] = u'\r'; // position 101
    EXPECT_FALSE(IsChunkBreak(1, cr100, false));
    // With the last argument true a single line break no longer prevents the chunk break; the
    // empty line below still does.
    EXPECT_TRUE(IsChunkBreak(1, cr100, true));
    QString emptyLine = plain;
    emptyLine[100] = u'\r';
    emptyLine[101] = u'\n';
    emptyLine[102] = u'\r';
    EXPECT_FALSE(IsChunkBreak(1, emptyLine, true));
    QString cr200 = plain;
    cr200[199] = u'\r';
    cr200[201] = u'\r';
    EXPECT_TRUE(IsChunkBreak(1, cr200, true));
}

TEST(ParlunText, CleanLineReplaceAndFixes)
{
    EXPECT_EQ(CleanTextLine(" a\r\nb  <x>c</x>  \t"), "a b c");
    EXPECT_EQ(ReplaceText("aAaA", "a", "b", rfReplaceAll), "bAbA");
    EXPECT_EQ(ReplaceText("aAaA", "a", "b", rfReplaceAll | rfIgnoreCase), "bbbb");
    EXPECT_EQ(ReplaceText("aAaA", "a", "b", 0), "bAaA");
    // Text just put in is not searched again, or this would never end.
    EXPECT_EQ(ReplaceText("aa", "a", "aa", rfReplaceAll), "aaaa");
    TypographyToSpaces = true;
    LineBreaksToSpaces = true;
    // Each character becomes one space, so \r\n gives two and the length stays the same.
    EXPECT_EQ(ApplyVoiceTextFixes(QString::fromUtf8("“a”—b\r\nc")), " a  b  c");
    TypographyToSpaces = false;
    LineBreaksToSpaces = false;
    EXPECT_EQ(EncodeToCodePage(QString::fromUtf8("€é"), 1252), QByteArray("\x80\xE9"));
}

TEST(ParlunText, LanguagesAndLegend)
{
    EXPECT_EQ(LanguageName(1042), "Korean");
    EXPECT_EQ(LanguageName(1033), "English");
    EXPECT_EQ(LanguageName(1536), "Esperanto");
    EXPECT_EQ(LanguageName(1142), "Latin");
    EXPECT_EQ(LocaleIdOfLanguage("ko"), 1042);
    EXPECT_EQ(LocaleIdOfLanguage("en-us"), 1033);
    // An unlisted variant falls back to its shorter tag, here en-gb.
    EXPECT_EQ(LocaleIdOfLanguage("en-gb-scotland"), 2057);
    QStringList legend;
    AddVisemeLegend(legend);
    // 22 visemes, each at the index of its own number, then a closing "#".
    ASSERT_EQ(legend.size(), 23);
    EXPECT_EQ(legend.first(), "# SP_VISEME_0 // The viseme representing silence.");
    EXPECT_EQ(legend.at(21), "# SP_VISEME_21 // p b m");
    EXPECT_EQ(legend.last(), "#");
}
