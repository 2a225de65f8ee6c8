/*
 * Prints lists of received goods from a small fixed shop and compares the paper line by line, or
 * its goods, date and total lines. SetUp stores six garments of two customers whose dates, states
 * and payments differ, so a wrong filter or sum changes a line or a number. The tests ask for one
 * customer, for the whole shop or for a list grouped by customer, and read the result from the
 * simulated printer. Tests that print several lists put in a new simulator and rewrite the printer
 * row to keep the papers apart.
 */
#include "FixedClock.h"
#include "SlipShop.h"

#include "devices/uPrinterControl.h"
#include "foundation/uHashMap.h"

#include <gtest/gtest.h>

using namespace PrinterFixture;
using namespace SlipShop;

namespace {

const QString kDoubleLine(48, u'=');
const QString kHeader = QStringLiteral("택번호      상품명             처리내용   금액");

// The date is 20 bytes long in CP949, so a count of 3 gets 24 blanks: 20 + 24 + 1 + 3 for the unit
// makes the 48 columns. A longer count such as 1,203 takes its room from the blanks.
QString dateLine(const QString &date, const QString &count)
{
    // The date takes 21 bytes with its trailing blank, the count and " 건" end the line.
    return date + QString(25 - count.size(), u' ') + count + " 건";
}

class ReceptionLists : public SlipTest
{
protected:
    // Customer 7 has three receptions: suit and shirt, then trousers, both on the 29th, and coat
    // and hat on the 30th. Customer 8 has a blouse on the 30th. The sums expected in the tests
    // come from these lines, so changing one amount breaks several of them. The suit's first line
    // names no IAmt and counts as paid in full: its 12,000 is part of the 28,000 paid.
    void SetUp() override
    {
        SlipTest::SetUp();
        SetLayout({{"Store_Name", "톨비아세탁"}, {"Store_Name_Print", 1}});
        // The 9,000 owed differs from the 10,000 that the customer's unpaid lines in the shop add
        // up to, so a printout shows which of the two was used.
        AddCustomerRow({{"Id", 7}, {"Name", "김고객"}, {"Phone_No", "01012345678"}, {"Address", "서울시 중구 1"},
                        {"In_Amt", 9000}, {"Out_Amt", 4000}});
        AddCustomerRow({{"Id", 8}, {"Name", "박고객"}, {"Phone_No", "01099998888"}});
        const qint64 first = AddReception(7, "2024-04-29");
        suit = AddGarment(first, "2024-04-29", {{"Good_Name", "정장"}, {"Tag_No", "00101"}, {"Remark_Name", "단추"}});
        AddLine(suit, 12000);
        AddLine(suit, 3000, {{"Service_Code", "02"}, {"Service_Name", "다림질"}, {"IAmt", 0}});
        shirt = AddGarment(first, "2024-04-29",
                           {{"Good_Name", "셔츠"}, {"Tag_No", "00102"}, {"Laundry_Status", "04"}, {"Remark_Name", "목깃"},
                            {"Out_Time", "2024-04-30 18:00:00.000"}});
        AddLine(shirt, 5000, {{"IAmt", 1000}});
        // A second reception on the same day, so grouping by reception would show two groups where
        // one date is expected.
        const qint64 second = AddReception(7, "2024-04-29");
        trousers = AddGarment(second, "2024-04-29",
                              {{"Good_Name", "바지"}, {"Tag_No", "00103"}, {"Laundry_Status", "03"}, {"Hurry_Yn", 1},
                               {"Completion_Time", "2024-04-30 09:00:00.000"}});
        AddLine(trousers, 7000, {{"IAmt", 0}});
        const qint64 third = AddReception(7, "2024-04-30");
        AddLine(AddGarment(third, "2024-04-30", {{"Good_Name", "코트"}, {"Tag_No", "00104"}, {"Laundry_Status", "06"}}), 20000,
                {{"IAmt", 15000}});
        const qint64 hat = AddGarment(third, "2024-04-30",
                                      {{"Good_Name", "모자"}, {"Tag_No", "00105"}, {"Laundry_Status", "05"},
                                       {"Cancel_Time", "2024-04-30 11:00:00.000"}});
        // The hat's one line is cancelled, which keeps it out of the lists here except under
        // condition 4.
        AddLine(hat, 4000, {{"Cancel_YN", 1}});
        const qint64 other = AddReception(8, "2024-04-30");
        blouse = AddGarment(other, "2024-04-30",
                            {{"Good_Name", "블라우스"}, {"Tag_No", "00201"}, {"Laundry_Status", "01"}, {"Remark_Name", "얼룩"}});
        AddLine(blouse, 6000, {{"IAmt", 0}});
        AddLine(blouse, 4000, {{"Service_Code", QVariant()}, {"Service_Name", QVariant()}, {"Repair_Idx", 3},
                               {"Repair_Name", "기장수선"}, {"IAmt", 0}});
    }
    // The goods lines, remarks and date lines between the column header and the closing double line.
    static QStringList body(const Paper &paper)
    {
        // The header is followed by its own double line, hence the two lines skipped. The end is
        // searched from the back, because double lines also stand above and below the header. A
        // missing mark gives an empty list instead of a wrong range.
        const QStringList texts = paper.trimmedTexts();
        const int header = int(texts.indexOf(kHeader));
        const int end = int(texts.lastIndexOf(kDoubleLine));
        return header < 0 || end < 0 ? QStringList() : texts.mid(header + 2, end - header - 2);
    }

    FixedClock clock{QStringLiteral("2024-05-01 10:30:00")};
    qint64 suit = 0, shirt = 0, trousers = 0, blouse = 0;
};

} // namespace

TEST_F(ReceptionLists, CustomerHistoryGroupsTheGarmentsByReceptionDate)
{
    TPrinterControl printer;
    // Of the six switches the first, third and sixth are those the next test calls dry, iron and
    // hurry. The sums are 12,000 + 3,000 + 5,000 + 7,000 + 20,000 = 47,000 received and 12,000 +
    // 1,000 + 15,000 = 28,000 paid.
    ASSERT_TRUE(printer.AllRecvPrint(7, "2024-04-29", "2024-04-30", 1, "", true, true, true, true, true, false, ""));
    const Paper paper = printed();
    EXPECT_EQ(paper.trimmedTexts(),
              QStringList({"접수내역", "", "톨비아세탁", "", "", kDash, "조회조건 : 접수", "조회기간 : 2024-04-29~2024-04-30", kDash,
                           "고 객 명 : 김고객님", "휴 대 폰 : 010-1234-5678", "주    소 : 서울시 중구 1", kDoubleLine, kHeader,
                           kDoubleLine, "0-0101 정장               드라이   12,000", QString(31, u' ') + "다림질    3,000",
                           "*특이사항 : 단추", "0-0102 셔츠               드라이    5,000", "*특이사항 : 목깃",
                           "0-0103 바지               드라이    7,000", kDash, dateLine("2024년 04월 29일(월)", "3"), kDash,
                           "0-0104 코트               드라이   20,000", kDash, dateLine("2024년 04월 30일(화)", "1"), kDoubleLine,
                           // The outstanding amounts are the customer's own, not those of the lines listed.
                           Cell("수    량 : ", "4") + "  " + Cell("접수금액 : ", "47,000"), kDash,
                           Cell("전일미수 : ", "9,000") + "  " + Cell("출고미수 : ", "4,000"),
                           Cell("입 금 액 : ", "28,000") + "  " + Cell("총 미 수 : ", "13,000"), kDash}));
    EXPECT_EQ(paper.lines[0].align, 1);
    EXPECT_EQ(paper.cuts, 1);
    EXPECT_TRUE(sim->received().endsWith(QByteArray("-\n\x1D\x56\x42\x51")));
}

TEST_F(ReceptionLists, SwitchesDropChargeLines)
{
    struct Case {
        bool dry, iron, hurry;
        QStringList body;
    };
    const Case cases[] = {
        // Dry cleaning off: the suit starts at its ironing line; the shirt prints nothing, and
        // neither does its remark.
        {false, true, false,
         {"0-0101 정장               다림질    3,000", "*특이사항 : 단추", kDash, dateLine("2024년 04월 29일(월)", "1")}},
        // Ironing off: the suit's remark still follows its printed line.
        {true, false, false,
         {"0-0101 정장               드라이   12,000", "*특이사항 : 단추", "0-0102 셔츠               드라이    5,000",
          "*특이사항 : 목깃", "0-0103 바지               드라이    7,000", kDash, dateLine("2024년 04월 29일(월)", "3"), kDash,
          "0-0104 코트               드라이   20,000", kDash, dateLine("2024년 04월 30일(화)", "1")}},
        {true, true, true, {"0-0103 바지               드라이    7,000", kDash, dateLine("2024년 04월 29일(월)", "1")}},
    };
    int cuts = 0;
    for (const Case &c : cases) {
        sim = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
        SetTcpPrinter(sim->port());
        TPrinterControl printer;
        ASSERT_TRUE(printer.AllRecvPrint(7, "2024-04-29", "2024-04-30", 1, "", c.dry, true, c.iron, true, true, c.hurry, ""));
        EXPECT_EQ(body(printed()), c.body) << c.dry << c.iron << c.hurry;
        ++cuts;
    }
    // Every line dropped: nothing is printed and nothing is said.
    sim = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
    SetTcpPrinter(sim->port());
    TPrinterControl printer;
    // Customer 7 has dry cleaning and ironing lines alone, so switching both off drops them; the
    // second call asks for a period without receptions. Both count as success.
    EXPECT_TRUE(printer.AllRecvPrint(7, "2024-04-29", "2024-04-30", 1, "", false, true, false, true, true, false, ""));
    EXPECT_TRUE(printer.AllRecvPrint(7, "2023-01-01", "2023-01-31", 1, "", true, true, true, true, true, false, ""));
    EXPECT_TRUE(sim->received().isEmpty());
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

// Received: customer 7's 47,000 and the blouse's 6,000 + 4,000 make 57,000. Owed in the shop:
// 3,000 + 7,000 + 10,000 = 20,000; released: 5,000 - 1,000 = 4,000. The coat's unpaid 5,000 is in
// neither, which is why 57,000 less 28,000 is 5,000 more than the 24,000 owed.
TEST_F(ReceptionLists, ListOverAllCustomersSumsTheListedLines)
{
    TPrinterControl printer;
    ASSERT_TRUE(printer.AllRecvPrint("2024-04-29", "2024-04-30", 1, "", true, true, true, true, true, false, "", nullptr));
    const QStringList texts = printed().trimmedTexts();
    // In the shop: the suit's ironing, the trousers and the blouse; released: the shirt. The
    // claimed coat adds to the received and paid sums only.
    EXPECT_EQ(texts.mid(texts.size() - 5),
              QStringList({Cell("수    량 : ", "5") + "  " + Cell("접수금액 : ", "57,000"), kDash,
                           Cell("전일미수 : ", "20,000") + "  " + Cell("출고미수 : ", "4,000"),
                           Cell("입 금 액 : ", "28,000") + "  " + Cell("총 미 수 : ", "24,000"), kDash}));
    EXPECT_FALSE(texts.contains("고 객 명 : 김고객님"));
    EXPECT_TRUE(texts.contains("0-0201 블라우스           드라이    6,000"));
}

TEST_F(ReceptionLists, ChosenGarmentsOnly)
{
    THashMap chosen;
    // The garment's index is the key. The blouse goes in first but prints last, since the paper
    // follows the reception date.
    chosen.Add(blouse, 1);
    chosen.Add(shirt, 1);
    TPrinterControl printer;
    ASSERT_TRUE(printer.AllRecvPrint("2024-04-29", "2024-04-30", 0, "", true, true, true, true, true, false, "", &chosen));
    const Paper paper = printed();
    EXPECT_EQ(body(paper), QStringList({"0-0102 셔츠               드라이    5,000", "*특이사항 : 목깃", kDash,
                                        dateLine("2024년 04월 29일(월)", "1"), kDash,
                                        "0-0201 블라우스           드라이    6,000", QString(31, u' ') + "기장수선  4,000",
                                        "*특이사항 : 얼룩", kDash, dateLine("2024년 04월 30일(화)", "1")}));
    // The shirt brings 1,000 paid and 4,000 owed after release, the blouse 10,000 owed in the
    // shop, which makes 14,000.
    const QStringList texts = paper.trimmedTexts();
    EXPECT_EQ(texts.value(6), "조회조건 : 전체");
    EXPECT_EQ(texts.mid(texts.size() - 3, 2), QStringList({Cell("전일미수 : ", "10,000") + "  " + Cell("출고미수 : ", "4,000"),
                                                           Cell("입 금 액 : ", "1,000") + "  " + Cell("총 미 수 : ", "14,000")}));
}

TEST_F(ReceptionLists, GroupedByCustomerClosesEachCustomersLastDate)
{
    TPrinterControl printer;
    // Condition 3 leaves the suit, trousers and blouse: the shirt is released, the coat claimed
    // and the hat cancelled. When the name changes, the open date is closed with its own count
    // before the next customer starts, and the last date is closed at the end.
    ASSERT_TRUE(printer.AllRecvPrintWithCustomerName("2024-04-29", "2024-04-30", 3, "", true, true, true, true, true, false, "",
                                                     "Order by f.Name, a.Idx, b.Idx, c.Idx"));
    const Paper paper = printed();
    EXPECT_EQ(body(paper),
              QStringList({"김고객 (7)", QString(10, u'-'), "0-0101 정장               드라이   12,000",
                           QString(31, u' ') + "다림질    3,000", "*특이사항 : 단추", "0-0103 바지               드라이    7,000",
                           kDash, dateLine("2024년 04월 29일(월)", "2"), kDash, "박고객 (8)", QString(10, u'-'),
                           "0-0201 블라우스           드라이    6,000", QString(31, u' ') + "기장수선  4,000", "*특이사항 : 얼룩",
                           kDash, dateLine("2024년 04월 30일(화)", "1")}));
    const QStringList texts = paper.trimmedTexts();
    EXPECT_EQ(texts.value(6), "조회조건 : 미출고");
    EXPECT_EQ(texts.value(texts.size() - 5), Cell("수    량 : ", "3") + "  " + Cell("접수금액 : ", "32,000"));
    // A sort order outside the search's fixed set is refused, not handed to the database.
    EXPECT_FALSE(printer.AllRecvPrintWithCustomerName("2024-04-29", "2024-04-30", 3, "", true, true, true, true, true, false,
                                                      "", "Order by (Select 1); Drop Table Tb_Customer"));
    EXPECT_EQ(presenter.alerts, QStringList({kFailedAlert}));
    EXPECT_TRUE(LogText().contains("TPrinterControl.AllRecvPrint"));
}

TEST_F(ReceptionLists, ConditionsChooseStatusAndPeriod)
{
    struct Case {
        int cond;
        QString tag;
        QStringList goods; // the goods names of the first lines, in order
    };
    // The period is the 30th alone. The shirt and the trousers were received on the 29th and still
    // appear under 2 and 6, because those conditions go by the release and completion times.
    // Condition 9 finds the trousers by their tag.
    const Case cases[] = {
        {2, "", {"셔츠"}},          // released on the 30th
        {4, "", {"모자"}},          // only the cancelled line of the cancelled hat
        {6, "", {"바지"}},          // completed
        {8, "", {}},                // claims by their last change: none in the period
        {9, "00103", {"바지"}},     // a typed tag, whatever the period
        // Quotes and commas are part of what was typed, never a second tag.
        {9, "00101\",\"00103", {}},
        {9, "00101,00103", {}},
    };
    for (const Case &c : cases) {
        sim = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
        SetTcpPrinter(sim->port());
        TPrinterControl printer;
        ASSERT_TRUE(printer.AllRecvPrint("2024-04-30", "2024-04-30", c.cond, c.tag, true, true, true, true, true, false, "", nullptr))
            << c.cond;
        if (c.goods.isEmpty()) {
            EXPECT_TRUE(sim->received().isEmpty()) << c.cond << " " << c.tag.toStdString();
            continue;
        }
        const Paper paper = printed();
        QStringList goods;
        for (const QString &line : body(paper)) {
            // A goods line starts with the tag, such as 0-0102 and a blank, seven characters in
            // all; the name runs from there to the next blank. Date lines fail the test because
            // their second character is a digit.
            if (line.size() > 7 && line[0].isDigit() && line[1] == u'-')
                goods.append(line.mid(7).section(u' ', 0, 0));
        }
        EXPECT_EQ(goods, c.goods) << c.cond;
        const QStringList texts = paper.trimmedTexts();
        // A search by tag prints the tag where the period would stand.
        if (c.cond == 9) {
            EXPECT_EQ(texts.value(7), "택 번 호 : " + c.tag);
            EXPECT_TRUE(texts.filter("조회기간").isEmpty());
        }
    }
}

TEST_F(ReceptionLists, UnknownConditionIsRefused)
{
    TPrinterControl printer;
    // A condition of 10 fails with an alert, whereas a valid condition without matches stays
    // silent and returns true.
    EXPECT_FALSE(printer.AllRecvPrint(7, "2024-04-29", "2024-04-30", 10, "", true, true, true, true, true, false, ""));
    EXPECT_EQ(presenter.alerts, QStringList({kFailedAlert}));
    EXPECT_TRUE(sim->received().isEmpty());
}

TEST_F(ReceptionLists, LongListReachesThePrinterInPiecesAndOnlyTheEndIsCut)
{
    // 1200 more garments of the trousers' reception, one line each.
    Exec("With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 1200) "
         "Insert Into Tb_Laundry_Good(Laundry_Idx, Laundry_Status, Good_Name, Tag_No, Recv_Date, Good_Count) "
         "Select 2, '00', '셔츠' || i, printf('%05d', 1000 + i), '2024-04-29', 1 From n");
    // The underscore asks for at least one character after the name, so SetUp's plain shirt gets
    // no second charge line.
    Exec("Insert Into Tb_Laundry_Proc(Laundry_Good_Idx, Service_Code, Service_Name, RCharge, IAmt, Cancel_YN) "
         "Select Idx, '00', '드라이', 1000, 0, 0 From Tb_Laundry_Good Where Good_Name Like '셔츠_%'");
    TPrinterControl printer;
    ASSERT_TRUE(printer.AllRecvPrint(7, "2024-04-29", "2024-04-29", 1, "", true, true, true, true, true, false, ""));
    const Paper paper = printed();
    EXPECT_GT(sim->received().size(), 50000);
    EXPECT_EQ(paper.cuts, 1);
    // The 1,200 new garments plus the suit, the shirt and the trousers.
    EXPECT_TRUE(paper.trimmedTexts().contains(dateLine("2024년 04월 29일(월)", "1,203")));
    // A list that fails after its first piece keeps that piece on paper, uncut.
    // A last reception whose date is no date breaks the list after its first piece.
    const qint64 broken = AddReception(7, "2024-04-29");
    AddLine(AddGarment(broken, "2024-04-29", {{"Good_Name", "조끼"}}), 1000);
    // The reception's own date is spoiled, while its garment keeps the valid 2024-04-29.
    Exec("Update Tb_Laundry Set Recv_Date = '2024-04-2x' Where Idx = :Idx", {{"Idx", broken}});
    sim = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
    SetTcpPrinter(sim->port());
    EXPECT_FALSE(printer.AllRecvPrint(7, "2024-04-29", "2024-04-29", 1, "", true, true, true, true, true, false, ""));
    // No cut ends this job, so the wait is for bytes.
    ASSERT_TRUE(sim->waitForBytes(50000));
    EXPECT_EQ(sim->paper().cuts, 0);
    EXPECT_EQ(presenter.alerts, QStringList({kFailedAlert}));
}
