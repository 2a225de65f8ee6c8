/*
 * Checks the conversion between QString and CP949 bytes, and the cutting of text to a byte length
 * as the printer columns need it. Hangul takes two bytes and ASCII one, so lengths here are bytes
 * and not characters.
 */
#include "QtPrinters.h"
#include "foundation/uCp949.h"

#include <gtest/gtest.h>

TEST(Cp949, ConvertsHangulBothWays)
{
    EXPECT_EQ(ToCp949(QStringLiteral("가A각")), QByteArray::fromHex("b0a141b0a2"));
    EXPECT_EQ(FromCp949(QByteArray::fromHex("b0a141b0a2")), QStringLiteral("가A각"));
    // An extended syllable whose trail byte is below 0x80.
    EXPECT_EQ(ToCp949(QStringLiteral("똠")), QByteArray::fromHex("8c63"));
    EXPECT_EQ(FromCp949(QByteArray::fromHex("8c63")), QStringLiteral("똠"));
    // Nine characters, two of them Hangul: 7 + 2 * 2 = 11 bytes.
    EXPECT_EQ(AnsiLength(QStringLiteral("수    량 : ")), 11);
}

TEST(Cp949, ReplacesWhatTheCodePageLacks)
{
    // The emoji is two UTF-16 units in the QString but gives one question mark.
    EXPECT_EQ(ToCp949(QStringLiteral("a😀b")), QByteArray("a?b"));
    // The literal is split so that the b is not read as a further hex digit of \xFF.
    EXPECT_EQ(FromCp949(QByteArray("a\xFF" "b", 3)), QStringLiteral("a\uFFFDb"));
}

TEST(Cp949, CutsNeverSplitADoubleByteCharacter)
{
    struct Case {
        const char *text;
        int n;
        bool fromRight;
        const char *expected;
    };
    // Five bytes of a six-byte text leave room for two syllables, from either end. The trail byte
    // of 똠 is 0x63, an ASCII letter by itself, so a cut cannot judge a byte without its lead byte.
    const Case cases[] = {
        {"가나다", 5, false, "가나"},  {"가나다", 5, true, "나다"},   {"가나다", 6, false, "가나다"},
        {"가나다", 9, true, "가나다"}, {"a가나", 2, false, "a"},      {"a가나", 3, false, "a가"},
        {"가나a", 2, true, "a"},       {"똠a똠", 3, false, "똠a"},    {"똠a똠", 3, true, "a똠"},
        {"똠똠", 3, false, "똠"},      {"abc", 0, false, ""},         {"abc", 2, true, "bc"},
        {"", 3, false, ""},            {"", 3, true, ""},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(CutAnsiText(text, c.n, c.fromRight), QString::fromUtf8(c.expected))
            << c.text << " " << c.n << (c.fromRight ? " right" : " left");
        EXPECT_EQ(CutAnsiString(ToCp949(text), c.n, c.fromRight), ToCp949(QString::fromUtf8(c.expected)));
    }
}

TEST(Cp949, AnEmptyTextIsEmptyEveryWay)
{
    // Null and empty strings are tried separately because QString tells them apart.
    EXPECT_TRUE(ToCp949(QString()).isEmpty());
    EXPECT_TRUE(ToCp949(QStringLiteral("")).isEmpty());
    EXPECT_TRUE(FromCp949(QByteArray()).isEmpty());
    EXPECT_EQ(AnsiLength(QString()), 0);
    EXPECT_EQ(AnsiLength(QStringLiteral("")), 0);
    EXPECT_TRUE(CutAnsiText(QString(), 4).isEmpty());
}
