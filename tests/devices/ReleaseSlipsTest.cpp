/*
 * Prints release and outstanding-payment slips through TPrinterControl to a simulated receipt
 * printer and compares the paper with the expected lines. The fixture stores one customer with
 * three garments and builds the list of chosen ones; a test passes that list, a payment map and
 * the copy and cutting flags to a print call. It then reads the text through printed() and the raw
 * bytes through sim->received(), where endings() finds cuts and tear-off marks. Expected amounts
 * come partly from the stored rows and partly from the call's arguments, so the two have to be
 * changed together.
 */
#include "FixedClock.h"
#include "SlipShop.h"

#include "devices/uPrinterControl.h"
#include "foundation/uCp949.h"
#include "foundation/uHashMap.h"

#include <gtest/gtest.h>

using namespace PrinterFixture;
using namespace SlipShop;

namespace {

// Takes the place of a left-hand Cell and the two spaces after it, so a lone right-hand Cell is
// expected in the same column as in a two-cell line.
const QString kBlankCell(25, u' ');

THashMap payment(std::initializer_list<std::pair<const char *, qint64>> amounts)
{
    THashMap map;
    // Zeros go in for these keys first because a print call fails when the map lacks some of them,
    // as the partial map in IncompleteInputEndsTheJobWithALogLine shows. The given amounts follow
    // and have to replace the zeros, so the order of the two loops matters.
    for (const char *key : {"DCharge", "In_Amt", "Out_Amt", "Mileage_Use_Amt", "Balance_Use_Amt", "Card_Amt", "Cash_Amt",
                            "Vat", "Van_Log_Idx"})
        map.Add(QString::fromLatin1(key), 0);
    for (const auto &[key, value] : amounts)
        map.Add(QString::fromLatin1(key), value);
    return map;
}

// The cuts and tear-off marks of the paper, in the order they came.
QStringList endings(const QByteArray &bytes, int columns = 48)
{
    // The seven characters of " C U T " come off the width and the rest is halved: 48 columns give
    // (48 - 7) / 2 = 20 dashes a side, 42 columns give 17. From 85 columns up the run stays at 39.
    const QByteArray run(qMin(39, (columns - 7) / 2), '-');
    const QByteArray mark = QByteArray(4, '\n') + run + " C U T " + run + QByteArray(3, '\n');
    const QByteArray cut = QByteArrayLiteral("\x1D\x56\x42\x51");
    QStringList found;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.mid(i, mark.size()) == mark) {
            found.append("mark");
            // Leaves i on the last byte of the match; the loop's own increment then steps past it.
            i += mark.size() - 1;
        } else if (bytes.mid(i, cut.size()) == cut) {
            found.append("cut");
            i += cut.size() - 1;
        }
    }
    return found;
}

class ReleaseSlips : public SlipTest
{
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        SetLayout({{"Store_Name", "톨비아세탁"}, {"Store_Name_Print", 1}, {"Customer_Name_Print", 1},
                   {"Customer_Phone_No_Print", 1}, {"Customer_Address_Print", 1}, {"Customer_Balance_Print", 1},
                   {"Out_Amt_Print", 1}, {"Total_Amt_Print", 1}, {"Bottom_Guide_Print", 1},
                   {"Bottom_Guide_Text", "이용해 주셔서 감사합니다."}});
        // After the release payment: 3,000 still owed on released garments.
        AddCustomerRow({{"Id", 7}, {"Name", "김고객"}, {"Phone_No", "01012345678"}, {"Address", ""}, {"Balance", 12000},
                        {"In_Amt", 0}, {"Out_Amt", 3000}});
        const qint64 recv = AddReception(7, "2024-04-20");
        // The live lines below add up to 12,000 + 3,000 + 5,000 = 20,000, the amount the release
        // calls pass as still unpaid; the cancelled 2,000 and 1,000 stay out of it. A changed
        // price here needs the same change in that argument and in the expected sums.
        suit = AddGarment(recv, "2024-04-20", {{"Good_Name", "정장"}, {"Tag_No", "00123"}, {"Laundry_Status", "04"}});
        AddLine(suit, 12000);
        AddLine(suit, 3000, {{"Service_Code", "02"}, {"Service_Name", "다림질"}});
        const qint64 gone = AddGarment(recv, "2024-04-20", {{"Good_Name", "모자"}, {"Remark_Name", "찢어짐"}});
        AddLine(gone, 2000, {{"Cancel_YN", 1}});
        coat = AddGarment(recv, "2024-04-20", {{"Good_Name", "코트"}, {"Tag_No", "00125"}, {"Remark_Name", "단추 교체"}});
        AddLine(coat, 5000);
        AddLine(coat, 1000, {{"Cancel_YN", 1}});
        // Positions run from 0 without a gap, and each entry carries its garment's id under Idx. A
        // list that lacks position 1 is refused while the count passed beside it is still 3.
        chosen = {{0, THashMap()}, {1, THashMap()}, {2, THashMap()}};
        chosen[0].Add("Idx", suit);
        chosen[1].Add("Idx", gone);
        chosen[2].Add("Idx", coat);
    }
    // The default payment balances: 20,000 less 1,000 discount plus 2,000 earlier debt makes
    // 21,000 due, met by 500 from the balance and 20,500 in cash. No PrintOpen is needed here,
    // unlike with ReleasePrintIntr.
    bool release(int copies, bool goodsList = true, const THashMap &pay = payment({{"DCharge", 1000}, {"In_Amt", 2000},
                                                                                     {"Balance_Use_Amt", 500}, {"Cash_Amt", 20500}}))
    {
        TPrinterControl printer;
        return printer.ReleasePrint(7, chosen, 3, 20000, pay, true, copies, goodsList, true, false);
    }

    FixedClock clock{QStringLiteral("2024-05-01 10:30:00")};
    qint64 suit = 0;
    qint64 coat = 0;
    TLaundryGoodIdxList chosen;
};

} // namespace

TEST_F(ReleaseSlips, OneCopyOfTheReleaseSlip)
{
    ASSERT_TRUE(release(1)) << LogText().toStdString();
    const Paper paper = printed();
    // The hat's only line is cancelled: nothing of it; the coat's last line is cancelled: no remark.
    EXPECT_EQ(paper.trimmedTexts(),
              QStringList({"출고증(고객용,보관용)", "", "톨비아세탁", "", "", kDash, "출고일자 : 2024-05-01 (수) 10:30",
                           "고 객 명 : [7] 김고객님", "휴 대 폰 : 010-1234-5678", "고객주소 :", "잔 액 장 : 12,000", kDash,
                           "택번호      상품명             처리내용   금액", kDash, "0-0123 정장               드라이   12,000",
                           QString(31, u' ') + "다림질    3,000", "0-0125 코트               드라이    5,000", kDash,
                           Cell("수    량 : ", "3") + "  " + Cell("미입금액 : ", "20,000"), kBlankCell + Cell("할인금액 : ", "1,000"),
                           kDash, Cell("미수포함 : ", "2,000") + "  " + Cell("결제예정 : ", "21,000"), kDash,
                           kBlankCell + Cell("잔액사용 : ", "500"), kBlankCell + Cell("현금결제 : ", "20,500"), kDash,
                           Cell("출고미수 : ", "3,000") + "  " + Cell("총미수액 : ", "3,000"), kDash, "이용해 주셔서 감사합니다."}));
    EXPECT_EQ(paper.lines[0].align, 1);
    EXPECT_TRUE(paper.lines[paper.find("결제예정")].hasMode("21,000", 0x08));
    EXPECT_EQ(endings(sim->received()), QStringList({"cut"}));
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(ReleaseSlips, ShopCopyHasNeitherShopBlockNorNotice)
{
    ASSERT_TRUE(release(2));
    const Paper paper = printed(2);
    const QStringList customerCopy = between(paper, "출고증(고객용)", "출고증(보관용)");
    const QStringList shopCopy = between(paper, "출고증(보관용)");
    EXPECT_TRUE(customerCopy.contains("톨비아세탁"));
    EXPECT_TRUE(customerCopy.contains("이용해 주셔서 감사합니다."));
    EXPECT_EQ(shopCopy.mid(0, 3), QStringList({"출고증(보관용)", "", "출고일자 : 2024-05-01 (수) 10:30"}));
    EXPECT_FALSE(shopCopy.contains("톨비아세탁"));
    EXPECT_FALSE(shopCopy.contains("이용해 주셔서 감사합니다."));
    EXPECT_TRUE(shopCopy.contains(Cell("출고미수 : ", "3,000") + "  " + Cell("총미수액 : ", "3,000")));
    EXPECT_EQ(endings(sim->received()), QStringList({"cut", "cut"}));
}

TEST_F(ReleaseSlips, GoodsListOffLeavesOneDashLine)
{
    ASSERT_TRUE(release(1, false));
    // between() begins with the line holding the first text and stops before the one holding the
    // second, so a table heading or a second dash line left on the paper would show up here.
    EXPECT_EQ(between(printed(), "잔 액 장", "할인금액"),
              QStringList({"잔 액 장 : 12,000", kDash, Cell("수    량 : ", "3") + "  " + Cell("미입금액 : ", "20,000")}));
}

TEST_F(ReleaseSlips, RunWithoutCuttingEndsEachSlipWithTheMarkAndCutsTheLast)
{
    struct Case {
        int copies;
        QStringList endings;
    };
    // Three customers make three slips with one copy and six with two. The last flag is set for
    // the third customer, and even there just the final copy is cut, hence five marks and one cut
    // for two copies.
    const Case cases[] = {{1, {"mark", "mark", "cut"}}, {2, {"mark", "mark", "mark", "mark", "mark", "cut"}}};
    for (const Case &c : cases) {
        // A new simulator has received nothing yet, which keeps one case's endings out of the
        // next. Its port has to reach SetTcpPrinter before PrintOpen connects.
        sim = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
        SetTcpPrinter(sim->port());
        TPrinterControl printer;
        ASSERT_TRUE(printer.PrintOpen());
        for (int customer = 0; customer < 3; ++customer) {
            ASSERT_TRUE(printer.ReleasePrintIntr(7, chosen, 3, 20000, payment({{"Cash_Amt", 20000}}), false, c.copies, true,
                                                 false, customer == 2));
        }
        ASSERT_TRUE(sim->waitForCuts(1));
        EXPECT_EQ(endings(sim->received()), c.endings) << c.copies;
    }
    // The mark is as wide as the paper allows.
    const QByteArray run(17, '-');
    sim = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
    SetTcpPrinter(sim->port(), 42);
    TPrinterControl printer;
    ASSERT_TRUE(printer.PrintOpen());
    ASSERT_TRUE(printer.ReleasePrintIntr(7, chosen, 3, 20000, payment({}), false, 1, false, false, false));
    ASSERT_TRUE(sim->waitForBytes(1));
    EXPECT_TRUE(sim->received().endsWith(QByteArray(4, '\n') + run + " C U T " + run + QByteArray(3, '\n')));
}

TEST_F(ReleaseSlips, CombinedFormShowsQuantityAndReleasedOutstandingOnly)
{
    // SetLayout changes the named setting and keeps the others: the 잔 액 장 line switched on in
    // SetUp is still expected below.
    SetLayout({{"Out_Amt_Bold", 1}});
    TPrinterControl printer;
    // The false after the payment selects the combined form, which leaves out the payment rows and
    // the notice although 20,000 in cash is passed and Bottom_Guide_Print is on.
    ASSERT_TRUE(printer.ReleasePrint(7, chosen, 3, 20000, payment({{"Cash_Amt", 20000}}), false, 2, false, true, false));
    const Paper paper = printed(2);
    const QStringList texts = paper.trimmedTexts();
    EXPECT_EQ(texts.filter("통합출고증").size(), 2);
    EXPECT_FALSE(texts.contains("톨비아세탁"));
    EXPECT_TRUE(texts.filter("결제예정").isEmpty());
    EXPECT_TRUE(texts.filter("현금결제").isEmpty());
    EXPECT_FALSE(texts.contains("이용해 주셔서 감사합니다."));
    EXPECT_EQ(between(paper, "잔 액 장", "통합출고증"),
              QStringList({"잔 액 장 : 12,000", kDash, Cell("수    량 : ", "3") + "  " + Cell("출고미수 : ", "3,000")}));
    EXPECT_TRUE(paper.lines[paper.find("출고미수")].hasMode("3,000", 0x08));
    SetLayout({{"Out_Amt_Print", 0}});
    ASSERT_TRUE(printer.ReleasePrint(7, chosen, 3, 20000, payment({}), false, 1, false, true, false));
    // The paper still holds the two earlier slips, so their lines are skipped to reach the third.
    // With Out_Amt_Print off the right-hand cell disappears and the quantity stands alone.
    EXPECT_EQ(printed(3).trimmedTexts().mid(texts.size()).filter("수    량").value(0), Cell("수    량 : ", "3"));
}

TEST_F(ReleaseSlips, OutstandingPaymentSlip)
{
    // The payment points to this row through Van_Log_Idx. The expected "KB국민 승인" takes its name
    // from Card_Issuer_Name, not from Buyer_Name.
    const qint64 van = AddVanLog({{"App_Gnb", "D1"}, {"Card_No", "941012"}, {"Total_Amt", 5000}, {"App_No", "777"},
                                  {"Buyer_Name", "국민카드"}, {"Card_Issuer_Name", "KB국민"}});
    TPrinterControl printer;
    // The 14,000 expected as due is the 15,000 passed here less the 1,000 discount; mileage is
    // listed as a means of payment and does not lower it.
    ASSERT_TRUE(printer.OutstandingPaymentPrint(
        7, chosen, 3, 15000,
        payment({{"DCharge", 1000}, {"Mileage_Use_Amt", 1000}, {"Card_Amt", 5000}, {"Cash_Amt", 2000}, {"Van_Log_Idx", van}}), 2,
        true));
    const Paper paper = printed(2);
    const QStringList customerCopy = between(paper, "미수금결제증(고객용)", "미수금결제증(보관용)");
    const QStringList shopCopy = between(paper, "미수금결제증(보관용)");
    EXPECT_EQ(customerCopy.mid(0, 7), QStringList({"미수금결제증(고객용)", "", "톨비아세탁", "", "", kDash,
                                                   "미수결제일자 : 2024-05-01 (수) 10:30"}));
    // A card payment shows its card row only, whatever cash it also holds.
    EXPECT_EQ(between(paper, "수    량", "출고미수"),
              QStringList({Cell("수    량 : ", "3") + "  " + Cell("미입금액 : ", "15,000"), kBlankCell + Cell("할인금액 : ", "1,000"),
                           kDash, kBlankCell + Cell("결제예정 : ", "14,000"), kDash, Cell("마일리지 : ", "1,000"),
                           kBlankCell + Cell("카드결제 : ", "5,000"), kDash}));
    EXPECT_TRUE(customerCopy.contains("KB국민 승인"));
    EXPECT_TRUE(customerCopy.contains("이용해 주셔서 감사합니다."));
    EXPECT_EQ(shopCopy.value(2), "미수결제일자 : 2024-05-01 (수) 10:30");
    EXPECT_TRUE(shopCopy.contains("KB국민 승인"));
    EXPECT_FALSE(shopCopy.contains("톨비아세탁"));
    EXPECT_FALSE(shopCopy.contains("이용해 주셔서 감사합니다."));
    EXPECT_EQ(endings(sim->received()), QStringList({"cut", "cut"}));
}

TEST_F(ReleaseSlips, IncompleteInputEndsTheJobWithALogLine)
{
    // Holds all the keys at zero, Vat included, so the calls using it fail for other causes: the
    // missing position 1, the unknown customer 99 or the link that was not opened.
    THashMap noVat = payment({});
    THashMap partial;
    partial.Add("Cash_Amt", 1000);
    TLaundryGoodIdxList gap = chosen;
    gap.remove(1);
    TPrinterControl printer;
    EXPECT_FALSE(printer.ReleasePrint(7, chosen, 3, 20000, partial, true, 1, true, true, false));
    EXPECT_FALSE(printer.ReleasePrint(7, gap, 3, 20000, noVat, true, 1, true, true, false));
    EXPECT_FALSE(printer.ReleasePrint(99, chosen, 3, 20000, noVat, true, 1, true, true, false));
    EXPECT_FALSE(printer.OutstandingPaymentPrint(7, chosen, 3, 1000, partial, 1, true));
    EXPECT_EQ(LogText().count("TPrinterControl.ReleasePrint "), 3);
    EXPECT_EQ(LogText().count("TPrinterControl.OutstandingPaymentPrint "), 1);
    // The shop-wide release prints on the link its screen opened; without one it fails.
    TPrinterControl unopened;
    EXPECT_FALSE(unopened.ReleasePrintIntr(7, chosen, 3, 20000, noVat, true, 1, true, true, true));
    EXPECT_TRUE(LogText().contains("TPrinterControl.ReleasePrintIntr "));
    EXPECT_TRUE(presenter.alerts.isEmpty());
    // A refused job may not send a single byte, so input has to be checked before printing starts.
    EXPECT_TRUE(sim->received().isEmpty());
}
