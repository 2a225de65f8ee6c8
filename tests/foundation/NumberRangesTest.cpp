/*
 * Pins the limits of each kind of number, the wording of a refusal and the kind a stored column
 * belongs to. The limits are written out here as plain numbers, so a changed constant shows as a
 * failure, while the column table refers to the constants themselves and checks only which kind is
 * chosen.
 */
#include "QtPrinters.h"
#include "foundation/uNumberRanges.h"

#include <gtest/gtest.h>

#include <limits>

using namespace NumberRanges;

TEST(NumberRanges, EachKindHoldsItsEndsAndNoMoreAndItsDigitsAreThoseOfItsLargest)
{
    const struct {
        TNumberRange range;
        qint64 min;
        qint64 max;
    } cases[] = {
        {kAmount, -999'999'999, 999'999'999}, {kScreenAmount, 0, 999'999'999}, {kRate, 0, 99'999},
        {kPercent, 0, 100},                   {kCount, 0, 99'999},             {kReleaseDays, 0, 999},
        {kPort, 1, 65'535},                   {kRowKey, 0, 9'007'199'254'740'991},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.max);
        EXPECT_TRUE(c.range.Contains(c.min));
        EXPECT_TRUE(c.range.Contains(c.max));
        EXPECT_FALSE(c.range.Contains(c.min - 1));
        EXPECT_FALSE(c.range.Contains(c.max + 1));
        // NaN compares false with both ends, so a check that only asks whether a value is below
        // the minimum or above the maximum would let it in.
        EXPECT_FALSE(c.range.Contains(std::numeric_limits<double>::quiet_NaN()));
        // A fraction past the end is outside, though cutting it to an integer would bring it back:
        // 100.5 is no kPercent. For kRowKey the sum has no double of its own and rounds up to
        // 9007199254740992, which is outside too.
        EXPECT_FALSE(c.range.Contains(double(c.max) + 0.5));
        // The sign is not counted: kAmount has 9 digits though its minimum is written with a
        // minus.
        EXPECT_EQ(c.range.MaxDigits, int(QString::number(c.max).size()));
    }
}

TEST(NumberRanges, TheRefusalNamesTheNumberAndItsRangeWithTheParticleOfItsLastSyllable)
{
    // A last syllable ending in a consonant takes 은 (할인율은, 금액은), one ending in a vowel takes 는
    // (옷장갯수는).
    EXPECT_EQ(kRate.Refusal(QStringLiteral("할인율")),
              QStringLiteral("할인율 입력 오류입니다.\\n할인율은 0 ~ 99,999 사이로 입력하시기 바랍니다."));
    EXPECT_EQ(kCount.Refusal(QStringLiteral("옷장갯수")),
              QStringLiteral("옷장갯수 입력 오류입니다.\\n옷장갯수는 0 ~ 99,999 사이로 입력하시기 바랍니다."));
    EXPECT_EQ(kAmount.Refusal(QStringLiteral("금액")),
              QStringLiteral("금액 입력 오류입니다.\\n금액은 -999,999,999 ~ 999,999,999 사이로 입력하시기 바랍니다."));
}

TEST(NumberRanges, AStoredColumnHasTheRangeOfItsKind)
{
    const struct {
        const char *column;
        bool real;
        std::optional<TNumberRange> range;
    } cases[] = {
        {"Release_Day", false, kReleaseDays}, {"Wadrobe_Count", false, kCount},  {"Cash_Save_Rate", true, kPercent},
        {"Card_Save_Rate", true, kPercent},   {"Discount_Rate", true, kRate},    {"Rate01", true, kRate},
        {"DCharge01", false, kAmount},        {"Total_Amt", false, kAmount},     {"Mileage", false, kAmount},
        {"Tag_Div", false, std::nullopt},     {"Customer_Id", false, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        const std::optional<TNumberRange> range = OfColumn(QString::fromLatin1(c.column), c.real);
        // Asserted, not just expected, because the comparison below dereferences c.range whenever
        // a range was found.
        ASSERT_EQ(range.has_value(), c.range.has_value());
        if (range) {
            EXPECT_EQ(range->Min, c.range->Min);
            EXPECT_EQ(range->Max, c.range->Max);
        }
    }
}
