/*
 * Checks how typed text becomes a whole number and how a number outside its range is refused.
 * WholeNumberOf judges the text alone, and InRange and Accepts also hold it against a range and
 * alert through the presenter, which records the messages. RefusalOf gives the same message back
 * as text. In the tables an empty optional stands for an entry that is not taken.
 */
#include "RecordingPresenter.h"
#include "foundation/uNumberEntry.h"

#include <gtest/gtest.h>

#include <optional>

using namespace NumberRanges;

TEST(NumberEntry, AWholeNumberIsItsDigitsWithSeparatorsAndALeadingMinusAndNothingElse)
{
    // The two longest entries lie either side of the largest qint64: 9223372036854775807 is taken,
    // and one more gives no value rather than wrapping round.
    const struct {
        const char *typed;
        std::optional<qint64> value;
    } cases[] = {
        {"999999999", 999'999'999}, {"999,999,999", 999'999'999}, {" 12 ", 12},   {"-5", -5},
        {"0", 0},                   {"", std::nullopt},           {"-", std::nullopt}, {"12.5", std::nullopt},
        {"12a", std::nullopt},      {"1e3", std::nullopt},        {"+5", std::nullopt}, {"5-", std::nullopt},
        {"9223372036854775807", qint64(9'223'372'036'854'775'807)}, {"9223372036854775808", std::nullopt},
        {"١٢", std::nullopt}, // digits of another script are no digits of a number box
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(NumberEntry::WholeNumberOf(QString::fromUtf8(c.typed)), c.value);
    }
}

TEST(NumberEntry, ANumberBeyondItsRangeIsRefusedWithTheRangesMessageAndOneWithinIsTaken)
{
    RecordingPresenter presenter;
    // The doubled backslash leaves a backslash and an n in the message, two characters and not a
    // line break.
    const QString refusal = QStringLiteral("연결 포트 입력 오류입니다.\\n연결 포트는 1 ~ 65,535 사이로 입력하시기 바랍니다.");
    const struct {
        const char *typed;
        std::optional<qint64> taken;
    } cases[] = {{"65535", 65'535}, {"1", 1}, {"65536", std::nullopt}, {"0", std::nullopt}, {"", std::nullopt},
                 {"99999999999999999999", std::nullopt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        // The whole list is compared, so the alerts of the case before must go first: 65536 leaves
        // exactly one refusal, 65535 none.
        presenter.alerts.clear();
        EXPECT_EQ(NumberEntry::InRange(typed, kPort, QStringLiteral("연결 포트")), c.taken);
        EXPECT_EQ(presenter.alerts, c.taken ? QStringList() : QStringList{refusal});
        EXPECT_EQ(NumberEntry::RefusalOf(typed, kPort, QStringLiteral("연결 포트")), c.taken ? QString() : refusal);
    }
    presenter.alerts.clear();
    // The largest amount is taken without an alert, so the list ends with the one refusal of
    // 1,000,000,000.
    EXPECT_TRUE(NumberEntry::Accepts(999'999'999, kScreenAmount, QStringLiteral("결제금액")));
    EXPECT_FALSE(NumberEntry::Accepts(1'000'000'000, kScreenAmount, QStringLiteral("결제금액")));
    EXPECT_EQ(presenter.alerts, QStringList{kScreenAmount.Refusal(QStringLiteral("결제금액"))});
}
