/*
 * Checks where the first part of a text ends. Positions count from 1, so an end is also the length
 * of the part, which is how firstPart turns it back into text. FindSentenceEnd also sets the
 * global ParagraphEnded, which has to be read before the next call changes it.
 */
#include "uSentence.h"

#include <gtest/gtest.h>

namespace {

// The part found from position 1, as text.
QString firstPart(const QString &text, bool lineMode = false)
{
    const int end = FindSentenceEnd(1, 1 + 1024, text, lineMode);
    return text.left(end);
}

} // namespace

TEST(ParlunSentences, SplitterTable)
{
    struct Case
    {
        const char *text;
        const char *part;
    };
    // After a full stop, a lowercase word carries the sentence on, and so does a known
    // abbreviation: "usw." on its own does not end the part, but as the tail of "Wordusw." it
    // does. A {{...}} mark stays out of the part before it.
    const Case cases[] = {
        {"One sentence. Another one.", "One sentence."},
        {"Not the end. and more. Next", "Not the end. and more."},
        {"Siehe z. B. Seite drei. Weiter", "Siehe z. B. Seite drei."},
        {"Dr. Kim kommt. Dann", "Dr. Kim kommt."},
        {"Und usw. Dann gut. X", "Und usw. Dann gut."},
        {"Wordusw. Dann", "Wordusw."},
        {"Am 3. März kam er. Gut", "Am 3. März kam er."},
        {"Es kostet 3. 4 Euro. Ja", "Es kostet 3. 4 Euro."},
        {"Why?\" he said. Yes", "Why?\""},
        {"Why?\" - asked she. Yes", "Why?\" - asked she."},
        {"Text {{pause=300}} more", "Text "},
        {"Text {{AUDIO=a.wav}} more", "Text "},
        {"Sentence one. </b> Next", "Sentence one. </b>"},
        {"안녕하세요. 반갑습니다.", "안녕하세요."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(firstPart(QString::fromUtf8(c.text)), QString::fromUtf8(c.part)) << c.text;
}

TEST(ParlunSentences, LimitAndPauseMarks)
{
    const QString plain(2000, u'a');
    // With nothing to cut at, the end lies one past the limit of 1025.
    EXPECT_EQ(FindSentenceEnd(1, 1025, plain, false), 1026);
    QString withComma = plain;
    withComma[499] = u',';
    EXPECT_EQ(FindSentenceEnd(1, 1025, withComma, false), 500);
}

TEST(ParlunSentences, ParagraphsAndLineMode)
{
    const QString text = QStringLiteral("First one.\r\n\r\nSecond one.");
    const int end = FindSentenceEnd(1, 1025, text, false);
    EXPECT_TRUE(ParagraphEnded);
    EXPECT_GE(end, 10);
    // The flag is still true from the call above, so this one must clear it.
    FindSentenceEnd(1, 1025, QStringLiteral("First one. Second one."), false);
    EXPECT_FALSE(ParagraphEnded);
    // Line mode: every line break ends a part before it.
    EXPECT_EQ(FindSentenceEnd(1, 1025, QStringLiteral("line one\r\nline two"), true), 8);
    EXPECT_GT(FindSentenceEnd(1, 1025, QStringLiteral("line one\r\nline two"), false), 8);
}
