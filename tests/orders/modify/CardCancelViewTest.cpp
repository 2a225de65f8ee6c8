/*
 * Checks the values behind the card-cancel question without opening a dialog. CardCancelView takes
 * an approval row and a moment, so the tests pass the time in directly and need no fixed clock.
 * The first test walks the time limit and the refused rows, the second the formatted texts and the
 * number that stands for a kept approval.
 */
#include "orders/modify/uCardCancelData.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// The text must match the pattern exactly; otherwise Qt returns an invalid QDateTime and the case
// would test something else.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

TEST(CardCancelView, TheApprovalCanBeCancelledAtTheTerminalUntilTheEndOfTheSeventhDay)
{
    struct Case
    {
        const char *now;
        QString appDate;
        int cancelDiv;
        bool canCancel;
    };
    // Days are counted by calendar date, not in spans of 24 hours: for 240131 the last second of
    // 2024-02-07 still passes, and one second later it is refused. An empty or five-character date
    // is refused as well, even on a day that would otherwise pass.
    const Case cases[] = {
        {"2024-01-31 09:00:00", "240131", 0, true},  // today
        {"2024-02-07 00:00:01", "240131", 0, true},  // seven days ago, at the first second
        {"2024-02-07 23:59:59", "240131", 0, true},  // seven days ago, at the last
        {"2024-02-08 00:00:00", "240131", 0, false}, // eight days ago
        {"2024-03-01 12:00:00", "240131", 0, false},
        {"2024-01-31 09:00:00", "240131", 1, false}, // already cancelled
        {"2024-01-31 09:00:00", "", 0, false},
        {"2024-01-31 09:00:00", "24013", 0, false},
    };
    for (const Case &c : cases) {
        const TDBHashMap row{{"App_Date", c.appDate}, {"Cancel_Div", c.cancelDiv}, {"Total_Amt", 15000},
                             {"App_No", "30001234"}, {"Card_Issuer_Name", "신한"}};
        const TCardCancelView view = CardCancelView(row, at(c.now));
        EXPECT_EQ(view.CanCancel, c.canCancel) << c.now << " " << c.appDate.toStdString() << " " << c.cancelDiv;
        EXPECT_EQ(view.CancelText(), c.canCancel ? "가능" : "불가능");
    }
}

TEST(CardCancelView, ShowsTheApprovalAsTheDialogDoes)
{
    // The row has no Cancel_Div, and the texts are filled all the same.
    const TCardCancelView view = CardCancelView(
        {{"App_Date", "240131"}, {"Total_Amt", 15000}, {"App_No", "30001234"}, {"Card_Issuer_Name", "신한"}},
        at("2024-01-31 10:00:00"));
    EXPECT_EQ(view.AppDate, "2024-01-31");
    EXPECT_EQ(view.AppAmt, "15,000");
    EXPECT_EQ(view.AppNo, "30001234");
    EXPECT_EQ(view.CardDiv, "신한");
    // A row without Total_Amt shows "0" rather than an empty text.
    EXPECT_EQ(CardCancelView({{"App_Date", "240131"}}, at("2024-01-31 10:00:00")).AppAmt, "0");
    // True, the toggle left down, gives 2; false, the toggle released, gives 3.
    EXPECT_EQ(KeepApprovalCancelDiv(true), 2);
    EXPECT_EQ(KeepApprovalCancelDiv(false), 3);
}
