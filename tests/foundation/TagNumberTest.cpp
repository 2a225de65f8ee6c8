/*
 * Pins down the tag number routines with tables of a kind, an input and the expected result. Kinds
 * 0 to 3 are the ones with a format; other numbers show what a routine does with an unknown kind.
 * Kinds 1 and 2 put a group in front of a three-digit running number, while 0 and 3 count straight
 * through, and stepping, comparing and first numbers all rest on that split. The tests share no
 * state, and a failing row names its input and kind.
 */
#include "QtPrinters.h"
#include "foundation/uTagNumber.h"

#include <gtest/gtest.h>

namespace {

struct TagCase
{
    int kind;
    const char *input;
    const char *expected;
};

// The routine comes in as a function pointer, so any routine taking a text and a kind can share
// the loop. EXPECT_EQ lets the remaining rows run after a failure.
void expectAll(const std::vector<TagCase> &cases, QString (*routine)(const QString &, int), const char *name)
{
    for (const TagCase &c : cases)
        EXPECT_EQ(routine(QString::fromUtf8(c.input), c.kind), QString::fromUtf8(c.expected))
            << name << " of \"" << c.input << "\" for kind " << c.kind;
}

} // namespace

TEST(TagNumbers, NormalizePadsAndCutsToTheWidthOfTheKind)
{
    // Kinds 0, 1 and 3 keep the leading characters of a long input, but kind 2 keeps the trailing
    // ones: "1234567" ends in 567, and its group is above 10, so it gives "01567". An unknown kind
    // returns the text unchanged.
    expectAll({{0, "7", "00007"},
               {1, "7", "0007"},
               {2, "7", "01007"}, // group 00 becomes 01
               {3, "7", "000007"},
               {0, "12345678", "12345"},
               {1, "12345", "1234"},
               {2, "15123", "01123"}, // a group above 10 becomes 01
               {2, "10999", "10999"},
               {2, "1234567", "01567"},
               {2, "ab123", "01123"},
               {3, "1234567", "123456"},
               {7, "42", "42"}},
              NormalizeTagNo, "NormalizeTagNo");
}

TEST(TagNumbers, DisplayFormSplitsByPosition)
{
    // An unknown kind gives an empty text here, whereas NormalizeTagNo hands its input back.
    expectAll({{0, "12345", "1-2345"},
               {1, "1001", "1-001"},
               {2, "01234", "01-234"},
               {3, "123456", "12-3456"},
               {2, "", ""},
               {0, "", ""},
               {4, "12345", ""}},
              DisplayTagNo, "DisplayTagNo");
}

TEST(TagNumbers, StepsThroughEveryKindWithGroupsAndWrap)
{
    // Each row is a chain: every number is followed by the next one.
    const std::vector<std::pair<int, QStringList>> chains = {
        {0, {"00000", "00001"}},
        {0, {"09999", "10000"}},
        {0, {"99998", "99999", "00000"}},
        {3, {"999998", "999999", "000000", "000001"}},
        {1, {"1998", "1999", "1000", "2001"}},
        {1, {"9998", "9999", "9000", "0001"}},
        {1, {"0001", "0002"}},
        {2, {"01998", "01999", "01000", "02001"}},
        {2, {"09999", "09000", "10001"}},
        {2, {"10998", "10999", "10000", "01001"}},
        {2, {"00999", "01000"}}, // group 00 counts as 01
    };
    // In the grouped kinds 000 closes a group instead of opening it: 1999 is followed by 1000, and
    // only then comes 2001. Kind 1 goes from group 9 to group 0, kind 2 from group 10 to 01.
    for (const auto &[kind, chain] : chains) {
        // Compares neighbours, so a chain of four numbers gives three checks.
        for (int i = 0; i + 1 < chain.size(); ++i)
            EXPECT_EQ(NextTagNo(chain[i], kind), chain[i + 1]) << "after " << chain[i].toStdString() << " kind " << kind;
    }
    // Text that is no number counts as 0, so its successor is 1.
    EXPECT_EQ(NextTagNo(QStringLiteral("abc"), 0), QStringLiteral("00001"));
    // A number past its kind's width, a negative one and a short one are written as they were.
    EXPECT_EQ(NextTagNo(QStringLiteral("123456"), 0), QStringLiteral("123457"));
    // The expected text is built with Qt's own zero padding, so the place of the minus sign
    // follows QString::arg.
    EXPECT_EQ(NextTagNo(QStringLiteral("-0005"), 0), QStringLiteral("%1").arg(-4, 5, 10, QLatin1Char('0')));
    // A lone digit serves as both group and running number: "7" is group 07 and number 007, so
    // 07008 follows.
    EXPECT_EQ(NextTagNo(QStringLiteral("7"), 2), QStringLiteral("07008"));
    EXPECT_EQ(NextTagNo(QStringLiteral("1"), 1), QStringLiteral("1002"));
    EXPECT_EQ(NextTagNo(QStringLiteral("12345"), 5), QString());
}

TEST(TagNumbers, CompareCountsTheWrappedSuccessorAsLater)
{
    struct CompareCase
    {
        const char *a;
        const char *b;
        int kind;
        int expected;
    };
    // Around the wrap the result is -1 in both directions: 99998 comes before 00001 because the
    // count starts again, and 00001 before 99998 by plain order. The answer is therefore not
    // antisymmetric. An unknown kind compares as equal.
    const CompareCase cases[] = {
        {"99998", "00001", 0, -1}, {"00001", "99998", 0, -1}, {"00002", "00001", 0, 1}, {"00001", "00002", 0, -1},
        {"12345", "12345", 0, 0},  {"9999", "0001", 1, -1},   {"10999", "01001", 2, -1}, {"01001", "10999", 2, -1},
        {"02001", "01999", 2, 1},  {"999999", "000000", 3, -1}, {"123", "456", 9, 0},
    };
    for (const CompareCase &c : cases)
        EXPECT_EQ(CompareTagNo(c.a, c.b, c.kind), c.expected) << c.a << " vs " << c.b << " kind " << c.kind;
}

TEST(TagNumbers, FirstNumberOfEachKind)
{
    EXPECT_EQ(FirstTagNo(0), "00000");
    // Grouped kinds begin at 001 of group 1, since 000 is the last number of a group.
    EXPECT_EQ(FirstTagNo(1), "1001");
    EXPECT_EQ(FirstTagNo(2), "01001");
    EXPECT_EQ(FirstTagNo(3), "000000");
    EXPECT_EQ(FirstTagNo(4), "");
}

TEST(TagNumbers, SplitTakesPrefixAndNumberByLength)
{
    struct SplitCase
    {
        const char *text;
        bool six;
        const char *number;
        const char *prefix;
    };
    // The flag matters for the eight-character text, which gives five or six digits, and for the
    // bare five digits, which give nothing when six are asked for. The nine-character text gives
    // the same four digits either way.
    const SplitCase cases[] = {
        {"AB123456", false, "12345", "AB"}, {"AB123456", true, "123456", "AB"}, {"ABC-12345", false, "1234", "ABC"},
        {"ABC-12345", true, "1234", "ABC"}, {"01234", false, "01234", ""},      {"01234", true, "", ""},
        {"", false, "", ""},
    };
    for (const SplitCase &c : cases) {
        // Both outputs start filled, so the rows that expect empty texts prove that SplitTagNo
        // overwrites them.
        QString number = QStringLiteral("stale");
        QString prefix = QStringLiteral("stale");
        SplitTagNo(c.text, number, prefix, c.six);
        EXPECT_EQ(number, c.number) << c.text << " six " << c.six;
        EXPECT_EQ(prefix, c.prefix) << c.text << " six " << c.six;
    }
}
