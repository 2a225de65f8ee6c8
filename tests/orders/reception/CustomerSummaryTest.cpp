/*
 * Checks how a customer's database row becomes the texts and button states of a summary panel, and
 * when a message may be sent to that customer. Most tests hand literal rows or values to plain
 * functions and compare the results, with no database or window. The last one fills a temporary
 * shop and reads customers one after another through SelectCustomerRows. It depends on the rank
 * rows being stored under the month that PreviousStatisticYm derives from the program's clock.
 */
#include "QtPrinters.h"

#include "TempShop.h"

#include "orders/reception/uCustomerSummary.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"

#include <QDate>

#include <tuple>

#include <gtest/gtest.h>

TEST(CustomerSummary, ShowsTheCustomerRowInThePanelsFormats)
{
    // The row leaves out Tel_No02 and its comment on purpose: a missing column has to come out as
    // empty text.
    const TDBHashMap row{{"Id", 12}, {"Status", 0}, {"Name", "홍길동"}, {"Phone_No", "01012345678"},
                         {"Tel_No01", "0212345678"}, {"Tel_No01_Comment", "집"}, {"Address", "서울"},
                         {"Comment", "단골"}, {"Name_1", "VIP"}, {"Discount_Rate", 10.5}, {"Customer_Prop", 2},
                         {"Out_Amt", 1000}, {"In_Amt", 12300}, {"Mileage", 1500}, {"Balance", 0},
                         {"Last_VisitTime", "2024-05-01 10:00:00.000"}, {"Stay_Count", 3}, {"Complete_Count", 1234},
                         {"Sms_RecvAgree", 1}, {"Adv_RecvAgree", 0}};
    const TCustomerSummary s = CustomerSummaryOf(row);
    EXPECT_EQ(s.Id, 12);
    EXPECT_EQ(s.IdText, "[12]");
    EXPECT_EQ(s.PhoneNo, "010-1234-5678");
    // TelNo counts from 0 while the columns count from 01, so Tel_No01 lands in TelNo[0]. The
    // hyphens follow the prefix: two digits for 02, three for 010.
    EXPECT_EQ(s.TelNo[0], "02-1234-5678");
    EXPECT_EQ(s.TelNoComment[0], "집");
    EXPECT_EQ(s.TelNo[1], "");
    EXPECT_EQ(s.CustomerType, "VIP");
    EXPECT_DOUBLE_EQ(s.DiscountRate, 10.5);
    EXPECT_EQ(s.PropButton, 1);
    EXPECT_EQ(s.OutAmt, "1,000");
    EXPECT_EQ(s.InAmt, "12,300");
    // Only the date part of the stored time is shown.
    EXPECT_EQ(s.VisitTime, "2024-05-01");
    EXPECT_EQ(s.StayCount, "3");
    EXPECT_EQ(s.CompleteCount, "(1,234)");
    EXPECT_EQ(s.SmsAgree, 1);
    EXPECT_EQ(s.AdvAgree, 0);
    EXPECT_EQ(CustomerSummaryOf(TDBHashMap{{"Id", 3}}).VisitTime, "") << "never visited";

    // Rank and customer count are joined into one text, and the thousands separator applies to the
    // count: 3 and 1024 give "3 / 1,024".
    const TCustomerRankSummary rank = CustomerRankSummaryOf({{"Amt_Rank_Rate", 12}, {"Amt_Rank", 3}, {"Total_CustomerCnt", 1024}});
    EXPECT_EQ(rank.AmtRankRate, "12 %");
    EXPECT_EQ(rank.AmtRank, "3 / 1,024");
    // January steps back into the year before, 31 March gives February although that has no 31st,
    // and the year is padded to four digits, so 987 becomes 0987.
    const std::pair<QDate, const char *> months[] = {{QDate(2024, 1, 15), "2023-12"}, {QDate(2024, 3, 31), "2024-02"},
                                                      {QDate(2024, 11, 1), "2024-10"}, {QDate(2000, 1, 1), "1999-12"},
                                                      {QDate(987, 6, 2), "0987-05"}};
    for (const auto &[today, month] : months)
        EXPECT_EQ(PreviousStatisticYm(today), QString::fromLatin1(month)) << today.toString(Qt::ISODate).toStdString();
}

TEST(CustomerSummary, PropertyButtonsByCustomerProp)
{
    // Property 1 selects button 0 and property 2 button 1. The other values tried, the unknown 9
    // among them, fall to button 2.
    const std::pair<int, int> cases[] = {{0, 2}, {1, 0}, {2, 1}, {3, 2}, {9, 2}};
    for (const auto &[prop, button] : cases)
        EXPECT_EQ(CustomerSummaryOf({{"Customer_Prop", prop}}).PropButton, button) << prop;
}

TEST(CustomerSummary, MessagesGoToMobileNumbersOfCustomersWhoAgreed)
{
    // The 02 number and the empty entry are dropped; 010 and 011 both count as mobile, and the
    // order is kept.
    EXPECT_EQ(MobileNumbers({"02-1234-5678", "", "010-2222-3333", "011-123-4567"}),
              QStringList({"010-2222-3333", "011-123-4567"}));
    // "010-123" has the right prefix but only six digits once the hyphen is gone.
    EXPECT_EQ(MobileNumbers({"010-123", "01"}), QStringList()) << "fewer than 8 digits";
    const QStringList one{"010-1111-2222"};
    EXPECT_EQ(SmsRefusalOf(0, 1, one), TSmsRefusal::SmsRefused);
    // The checks have an order: refusing messages comes first, then refusing advertising, then
    // having no mobile number. Here all three apply and the first is reported.
    EXPECT_EQ(SmsRefusalOf(0, 0, {}), TSmsRefusal::SmsRefused) << "an empty panel";
    EXPECT_EQ(SmsRefusalOf(1, 0, one), TSmsRefusal::AdvRefused);
    EXPECT_EQ(SmsRefusalOf(1, 1, {}), TSmsRefusal::NoMobile);
    EXPECT_EQ(SmsRefusalOf(1, 1, one), TSmsRefusal::None);
    EXPECT_EQ(SmsRefusalText(TSmsRefusal::AdvRefused), "광고수신을 거부한 고객입니다.");
    EXPECT_EQ(SmsRefusalText(TSmsRefusal::NoMobile), "등록된 휴대폰번호가 없습니다.");

    // The amounts arrive as the panel's formatted texts, so "12,300" has to lose its separator to
    // become 12300.
    const TMsgSendList recipient = MsgRecipient(12, "홍길동", "010-1111-2222", "12,300", "0");
    EXPECT_EQ(recipient.Customer_Id, 12);
    EXPECT_EQ(recipient.In_Amt, 12300);
    EXPECT_EQ(recipient.Out_Amt, 0);
    EXPECT_EQ(recipient.Total_OutstandingAmt, 12300);
    EXPECT_EQ(recipient.Count, 0);
    EXPECT_EQ(MsgRecipient(12, "", "", "x", "1,000").In_Amt, 0) << "a text that is no number counts as 0";
}

// The screen opens one customer after another: each opening reads that customer's row and rank
// of last month, never the values of the opening before.
TEST(CustomerSummary, EachOpeningReadsItsOwnCustomersRowAndRank)
{
    TempShop shop;
    {
        // The rows are written through a connection of their own, whose scope ends before the
        // reads begin.
        TDBConnection c;
        c.DBOpen();
        // The ranks go in under last month by the program's clock, the month the reads below look
        // for.
        const QString month = PreviousStatisticYm(ClockToday());
        for (const auto &[id, name, rank] : {std::tuple{7, "가", 3}, std::tuple{8, "나", 5}}) {
            QueryRunner::Exec(c, "Insert Into Tb_Customer(Id, Name) Values (:Id, :Name)", {{"Id", id}, {"Name", name}});
            QueryRunner::Exec(c, "Insert Into Tb_Customer_Rank(Statistic_Ym, Customer_Id, Amt_Rank) Values (:Ym, :Id, :Rank)",
                              {{"Ym", month}, {"Id", id}, {"Rank", rank}});
        }
    }
    // Customer 7 comes back after 8, and 8 follows the unknown 9, so a row left over from the
    // opening before would show up as a wrong name or rank.
    const struct {
        qint64 id;
        const char *name;
        qint64 rank;
    } openings[] = {{7, "가", 3}, {8, "나", 5}, {7, "가", 3}, {9, nullptr, 0}, {8, "나", 5}};
    for (const auto &k : openings) {
        // Both lists are new in each round, so a stale row could only come from within
        // SelectCustomerRows.
        TDBHashMapList customer, rank;
        SelectCustomerRows(k.id, customer, rank);
        // Customer 9 was not inserted; both lists must then stay empty.
        if (!k.name) {
            EXPECT_TRUE(customer.isEmpty()) << k.id;
            EXPECT_TRUE(rank.isEmpty()) << k.id;
            continue;
        }
        ASSERT_EQ(customer.size(), 1) << k.id;
        EXPECT_EQ(customer[0].GetString("Name"), QString::fromUtf8(k.name));
        ASSERT_EQ(rank.size(), 1) << k.id;
        EXPECT_EQ(rank[0].GetInt("Customer_Id"), k.id);
        EXPECT_EQ(rank[0].GetInt("Amt_Rank"), k.rank);
    }
}
