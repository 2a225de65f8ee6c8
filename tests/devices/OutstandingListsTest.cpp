/*
 * Prints the two lists of unpaid amounts, one customer's garments and all customers who owe, and
 * compares the decoded paper with the expected lines. SetUp stores customers and garments whose
 * amounts agree with each other, so the expected totals can be worked out from the rows. The tests
 * then call TPrinterControl and read the result through printed(), which is given the number of
 * paper cuts expected so far. Paper from earlier prints stays in the simulator, so later checks
 * look for the last title or header.
 */
#include "FixedClock.h"
#include "SlipShop.h"

#include "devices/uPrinterControl.h"
#include "foundation/uCp949.h"

#include <gtest/gtest.h>

using namespace PrinterFixture;
using namespace SlipShop;

namespace {

// Tag 11 printer columns, goods name 18, the two amounts 8 each, one blank between. A
// five-digit tag is printed in double width and so fills its column without padding.
QString row(const QString &tag, const QString &name, const QString &inShop, const QString &released)
{
    // Amounts are plain ASCII, so size() is also their printed width; a text longer than 8 would
    // give a negative count.
    const auto right = [](const QString &amount) { return QString(8 - amount.size(), u' ') + amount; };
    // Six characters are five digits and the "-". The digits take two columns each and the "-"
    // one, 11 in all. "12-3456" has seven characters and gets four blanks.
    const bool doubleWidth = tag.size() == 6;
    // AnsiLength is used for the name because a Hangul syllable takes two columns: "정장" is 4 wide
    // and gets 14 blanks. The whole row is 11 + 1 + 18 + 1 + 8 + 1 + 8 = 48 columns.
    return tag + QString(doubleWidth ? 0 : 11 - tag.size(), u' ') + ' ' + name + QString(18 - AnsiLength(name), u' ') + ' ' + right(inShop) + ' '
           + right(released);
}

// Gives each test the same four customers and one reception of six garments, all belonging to
// customer 7.
class OutstandingLists : public SlipTest
{
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        // These sums repeat what the garments below add up to: 10,000 + 8,000 still in the shop
        // and 5,000 released. Change them together, since the customer list and the garment list
        // are both expected to show 18,000 and 5,000.
        AddCustomerRow({{"Id", 7}, {"Name", "김고객"}, {"Phone_No", "01012345678"}, {"Address", "서울시 중구 1"},
                        {"In_Amt", 18000}, {"Out_Amt", 5000}});
        AddCustomerRow({{"Id", 8}, {"Name", "박고객"}, {"Phone_No", "0212345678"}, {"Address", "수원시"}, {"Out_Amt", 5000}});
        // This customer owes money in both columns but must stay out of the list of customers who
        // owe. If Status 9 were let in, the sums there would rise by 3,000 and 2,000.
        AddCustomerRow({{"Id", 9}, {"Name", "탈퇴고객"}, {"Status", 9}, {"In_Amt", 3000}, {"Out_Amt", 2000}});
        AddCustomerRow({{"Id", 10}, {"Name", "완납고객"}});
        const qint64 recv = AddReception(7, "2024-04-20");
        const qint64 suit = AddGarment(recv, "2024-04-20", {{"Good_Name", "정장"}, {"Tag_No", "00123"}});
        // Of the 12,000 charge 2,000 is paid, which leaves 10,000. The 3,000 line below names no
        // paid amount and adds nothing to the expected row.
        AddLine(suit, 12000, {{"IAmt", 2000}});
        AddLine(suit, 3000);
        // Laundry status 04 puts the amount in the released column; the coat with 02 below stays
        // in the in-shop column.
        AddLine(AddGarment(recv, "2024-04-20", {{"Good_Name", "셔츠"}, {"Tag_No", "00124"}, {"Laundry_Status", "04"}}), 5000,
                {{"IAmt", 0}});
        AddLine(AddGarment(recv, "2024-04-20",
                           {{"Good_Name", "아주긴이름의겨울용패딩점퍼입니다"}, {"Tag_Div", 3}, {"Tag_No", "123456"},
                            {"Laundry_Status", "02"}}),
                8000, {{"IAmt", 0}});
        // Cancelled, claimed, and a garment whose only unpaid line is cancelled: none is owed.
        AddLine(AddGarment(recv, "2024-04-20", {{"Good_Name", "모자"}, {"Laundry_Status", "05"}}), 4000, {{"IAmt", 0}});
        AddLine(AddGarment(recv, "2024-04-20", {{"Good_Name", "코트"}, {"Laundry_Status", "06"}}), 9000, {{"IAmt", 0}});
        AddLine(AddGarment(recv, "2024-04-20", {{"Good_Name", "장갑"}}), 1000, {{"IAmt", 0}, {"Cancel_YN", 1}});
    }
    // Holds the time still, so the printed date line can be compared as fixed text. As a member it
    // exists before SetUp runs.
    FixedClock clock{QStringLiteral("2024-05-01 10:30:00")};
};

const QString kHeader = QStringLiteral("택번호      상품명             전일미수 출고미수");

} // namespace

TEST_F(OutstandingLists, CustomersUnpaidGarmentsInTwoColumns)
{
    TPrinterControl printer;
    // The second argument chooses the garments: 0 lists both kinds, 1 only those in the shop and 2
    // only the released ones.
    ASSERT_TRUE(printer.OutstandingListPrint(7, 0));
    const Paper paper = printed();
    // The long name is cut at 18 bytes, between syllables.
    EXPECT_EQ(paper.trimmedTexts(),
              QStringList({"미수금목록", "(전일미수=후불,출고미수=외상출고)", "", "인쇄일자 : 2024-05-01 (수) 10:30", "",
                           "고 객 명 : 김고객님", "휴 대 폰 : 010-1234-5678", "고객주소 : 서울시 중구 1", kDash, kHeader, kDash,
                           row("0-0123", "정장", "10,000", "0"), row("0-0124", "셔츠", "0", "5,000"),
                           row("12-3456", "아주긴이름의겨울용", "8,000", "0"), kDash,
                           Cell("전일미수 : ", "18,000") + "  " + Cell("출고미수 : ", "5,000"),
                           Cell("총 건 수 : ", "3") + "  " + Cell("총 미 수 : ", "23,000")}));
    // Five-digit tags in double width, six-digit ones in normal size; the "-" always normal.
    const int first = paper.find("0-0123");
    // Bit 0x20 of the print mode is double width, the bit that lets a five-digit tag fill its
    // column.
    EXPECT_TRUE(paper.lines[first].hasMode("0123", 0x20));
    EXPECT_FALSE(paper.lines[first].hasMode("-", 0x20));
    EXPECT_FALSE(paper.lines[paper.find("12-3456")].hasMode("3456", 0x20));
    EXPECT_EQ(paper.cuts, 1);
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(OutstandingLists, ChoiceOfGarmentsAndTheHiddenMobile)
{
    SetLayout({{"Customer_Phone_Hidden", 1}});
    TPrinterControl printer;
    ASSERT_TRUE(printer.OutstandingListPrint(7, 2));
    Paper paper = printed();
    EXPECT_EQ(between(paper, "휴 대 폰", "택번호").value(0), "휴 대 폰 : 010-****-5678");
    // The totals are added up from the listed garments, not taken from the customer's record: with
    // only the shirt chosen, the in-shop sum is 0 although In_Amt is 18,000.
    EXPECT_EQ(between(paper, "택번호"),
              QStringList({kHeader, kDash, row("0-0124", "셔츠", "0", "5,000"), kDash,
                           Cell("전일미수 : ", "0") + "  " + Cell("출고미수 : ", "5,000"),
                           Cell("총 건 수 : ", "1") + "  " + Cell("총 미 수 : ", "5,000")}));
    ASSERT_TRUE(printer.OutstandingListPrint(7, 1));
    paper = printed(2);
    const QStringList texts = paper.trimmedTexts();
    // The paper still holds the first list, so the last header is the one of this print. Adding 2
    // skips the header and the rule below it.
    EXPECT_EQ(texts.mid(texts.lastIndexOf(kHeader) + 2, 2),
              QStringList({row("0-0123", "정장", "10,000", "0"), row("12-3456", "아주긴이름의겨울용", "8,000", "0")}));
    // A customer who owes nothing gets no paper and no message.
    ASSERT_TRUE(printer.OutstandingListPrint(10, 0));
    // The cut count is still 2, so the successful call sent no slip.
    EXPECT_EQ(sim->paper().cuts, 2);
    EXPECT_TRUE(presenter.alerts.isEmpty());
    // An unknown customer is an error.
    EXPECT_FALSE(printer.OutstandingListPrint(99, 0));
    EXPECT_EQ(presenter.alerts, QStringList({kFailedAlert}));
    // The log entry carries the name OutstandingChargePrint, not that of the method called here.
    EXPECT_TRUE(LogText().contains("TPrinterControl.OutstandingChargePrint"));
}

TEST_F(OutstandingLists, CustomersWhoOwe)
{
    // This switch masks the mobile in the garment list. It is on here to show that the customer
    // list prints the number in full.
    SetLayout({{"Customer_Phone_Hidden", 1}});
    struct Case {
        qint64 inAmt, outAmt;
        QStringList names;
        QString sums;
        QString totals;
    };
    // The two flags choose customers, not columns. With {1, 0} only customer 7 qualifies, yet his
    // released 5,000 is still counted: 18,000 + 5,000 = 23,000. With {0, 1} both customers qualify
    // and the in-shop 18,000 stays in the sum.
    const Case cases[] = {
        {1, 1, {"김고객", "박고객"}, Cell("전일미수 : ", "18,000") + "  " + Cell("출고미수 : ", "10,000"),
         Cell("총 건 수 : ", "2") + "  " + Cell("총 미 수 : ", "28,000")},
        {1, 0, {"김고객"}, Cell("전일미수 : ", "18,000") + "  " + Cell("출고미수 : ", "5,000"),
         Cell("총 건 수 : ", "1") + "  " + Cell("총 미 수 : ", "23,000")},
        {0, 1, {"김고객", "박고객"}, Cell("전일미수 : ", "18,000") + "  " + Cell("출고미수 : ", "10,000"),
         Cell("총 건 수 : ", "2") + "  " + Cell("총 미 수 : ", "28,000")},
    };
    int cuts = 0;
    for (const Case &c : cases) {
        TPrinterControl printer;
        ASSERT_TRUE(printer.CustomerOutstandingAmtPrint(c.inAmt, c.outAmt));
        // Each pass uses a new printer object but the same simulator, so the expected number of
        // cuts goes up by one each time.
        const Paper paper = printed(++cuts);
        const QStringList texts = paper.trimmedTexts();
        const int start = int(texts.lastIndexOf("미수고객(전일미수=후불, 출고미수=외상출고)"));
        const QStringList list = texts.mid(start);
        QStringList names;
        for (const QString &line : list.filter("고 객 명 : "))
            names.append(line.mid(8).chopped(1));
        EXPECT_EQ(names, c.names) << c.inAmt << c.outAmt;
        EXPECT_EQ(list.mid(list.size() - 2), QStringList({c.sums, c.totals})) << c.inAmt << c.outAmt;
    }
    const Paper paper = sim->paper(48);
    const QStringList texts = paper.trimmedTexts();
    // Each customer's block: name and mobile in double width, the mobile never masked here.
    EXPECT_EQ(texts.mid(0, 9), QStringList({"미수고객(전일미수=후불, 출고미수=외상출고)", "인쇄일자 : 2024-05-01 (수) 10:30",
                                             kDash, "고 객 명 : 김고객님", "휴 대 폰 : 010-1234-5678",
                                             "주    소 : 서울시 중구 1", "",
                                             Cell("전일미수 : ", "18,000") + "  " + Cell("출고미수 : ", "5,000"), kDash}));
    EXPECT_TRUE(paper.lines[3].hasMode("김고객", 0x20));
    EXPECT_FALSE(paper.lines[3].hasMode("님", 0x20));
    EXPECT_TRUE(paper.lines[4].hasMode("010-1234-5678", 0x20));
}
