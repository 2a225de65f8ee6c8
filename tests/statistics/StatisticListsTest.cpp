// The rules of the customer lists: the card log's filter and texts, the payments' shown amounts
// and sums, the staying customers that can be ticked and those who get the message.
#include "statistics/uStatisticLists.h"

#include <QDate>

#include <gtest/gtest.h>

TEST(StatisticLists, TheCardLogFilterFollowsBothChoices)
{
    // The cancel choice picks approvals, cancellations or both, and the payment choice narrows
    // them to card or receipt: 2 with 1 leaves only "D2". Choices 1 and 3 give the same kinds and
    // differ in Succ alone. A -1 in either place gives empty kinds.
    struct Case { int cancel, payment; QString kinds; int succ; };
    const QList<Case> cases{{0, 0, R"("D1","CC","D2","CR")", 0}, {0, 1, R"("D1","D2")", 0}, {0, 2, R"("CC","CR")", 0},
                            {1, 0, R"("D1","CC")", 1},           {2, 1, R"("D2")", 1},      {3, 2, R"("CC")", 2},
                            {3, 0, R"("D1","CC")", 2},           {2, -1, QString(), 1},     {-1, 1, QString(), 0}};
    for (const Case &c : cases) {
        const TVanLogFilter filter = VanLogFilter(c.cancel, c.payment);
        EXPECT_EQ(filter.Kinds, c.kinds) << c.cancel << "/" << c.payment;
        EXPECT_EQ(filter.Succ, c.succ) << c.cancel << "/" << c.payment;
    }
    // The same kind reads as approved or failed depending on whether there is an approval number;
    // an unknown kind is shown as it is.
    EXPECT_EQ(VanLogKindText("D1", "12345678"), "카드 승인");
    EXPECT_EQ(VanLogKindText("D1", ""), "카드 승인 실패");
    EXPECT_EQ(VanLogKindText("CR", "1"), "현금영수증 취소");
    EXPECT_EQ(VanLogKindText("X9", ""), "X9");

    // The second row has no approval number, so the card sum is 5000 and not 12000. The cancelled
    // 5000 goes to a sum of its own and is not taken off the approved one.
    const TVanLogTotals totals = VanLogTotals({TDBHashMap{{"App_Gnb", "D1"}, {"App_No", "1"}, {"Total_Amt", 5000}},
                                               TDBHashMap{{"App_Gnb", "D1"}, {"App_No", ""}, {"Total_Amt", 7000}},
                                               TDBHashMap{{"App_Gnb", "D2"}, {"App_No", "2"}, {"Total_Amt", 5000}},
                                               TDBHashMap{{"App_Gnb", "CC"}, {"App_No", "3"}, {"Total_Amt", 1200}}});
    EXPECT_EQ(totals.Count, 4);
    EXPECT_EQ(totals.CardAmt, 5000) << "a failed approval is counted but not summed";
    EXPECT_EQ(totals.CardCancelAmt, 5000);
    EXPECT_EQ(totals.ReceiptAmt, 1200);
}

TEST(StatisticLists, APaymentShowsWhatRemainsAndTheFooterCountsValidPaymentsOnly)
{
    // The cancelled card part comes off both the total and the card amount: 10000 - 2500 = 7500
    // and 6000 - 2500 = 3500. The null cancelled cash counts as 0, so cash stays 4000.
    const TDBHashMap partly{{"Cancel_Div", 0}, {"Total_Amt", 10000}, {"Cash_Amt", 4000}, {"Card_Amt", 6000},
                            {"Cancel_Card_Amt", 2500}, {"Cancel_Cash_Amt", QVariant()}};
    const TDBHashMap wholly{{"Cancel_Div", 1}, {"Total_Amt", 3000}, {"Cash_Amt", 3000}, {"Cancel_Cash_Amt", 3000}};
    const TPaymentShown shown = PaymentShownAmounts(partly);
    EXPECT_EQ(shown.Total, 7500);
    EXPECT_EQ(shown.Card, 3500);
    EXPECT_EQ(shown.Cash, 4000);
    EXPECT_EQ(PaymentShownAmounts(wholly).Total, 3000) << "a cancelled payment as stored";
    // Without the flag only the valid payment counts, with what remains of it. With the flag the
    // stored totals are added, 10000 + 3000, not the remaining 7500 + 3000.
    EXPECT_EQ(PaymentFooterSums({partly, wholly}, false).Total, 7500);
    EXPECT_EQ(PaymentFooterSums({partly, wholly}, true).Total, 13000);
    EXPECT_EQ(PaymentScreenName(5), "출고");
    EXPECT_EQ(PaymentScreenName(6), "미수결제");
    EXPECT_EQ(PaymentScreenName(7), "");
}

TEST(StatisticLists, OnlyTickedAgreeingCustomersWithAMobileNumberGetTheMessage)
{
    const auto customer = [](int id, const char *phone, int sms, int adv, int stay) {
        return TDBHashMap{{"Id", id}, {"Name", QString::number(id)}, {"Phone_No", phone}, {"Sms_RecvAgree", sms},
                          {"Adv_RecvAgree", adv}, {"Stay_Count", stay}, {"Complete_Count", 0}, {"In_Amt", 1000}, {"Out_Amt", 500}};
    };
    // Customers 2 to 5 each miss one condition: no agreement to messages, no mobile number, no
    // tick, no number at all. The ticks are matched to the rows by position, so both lists must
    // keep the same order.
    const TDBHashMapList rows{customer(1, "010-1234-5678", 1, 1, 1), customer(2, "010-2222-3333", 0, 1, 1),
                              customer(3, "1234567", 1, 1, 1),        customer(4, "010-4444-5555", 1, 1, 1),
                              customer(5, "", 1, 1, 1)};
    const QList<TMsgSendList> recipients = StayRecipients(rows, {true, true, true, false, true});
    ASSERT_EQ(recipients.size(), 1);
    EXPECT_EQ(recipients[0].Customer_Id, 1);
    // The dashes are dropped from the number, and the outstanding amount is In_Amt plus Out_Amt,
    // 1000 + 500.
    EXPECT_EQ(recipients[0].Phone_No, "01012345678");
    EXPECT_EQ(recipients[0].Total_OutstandingAmt, 1500);
    EXPECT_TRUE(StayCustomerChoosable(rows[0]));
    EXPECT_FALSE(StayCustomerChoosable(rows[4])) << "no phone number";
    // This one has a phone number, but both its staying and its completed counts are 0.
    EXPECT_FALSE(StayCustomerChoosable(customer(6, "010", 1, 1, 0)));
    // Choice 1 goes back 7 days and choice 3 goes back 30, here across the turn of the year;
    // choice 0 gives an empty text instead of a date.
    EXPECT_EQ(StayReceivedBefore(1, QDate(2026, 1, 8)), "2026-01-01");
    EXPECT_EQ(StayReceivedBefore(3, QDate(2026, 1, 30)), "2025-12-31");
    EXPECT_EQ(StayReceivedBefore(0, QDate(2026, 1, 30)), "");
}
