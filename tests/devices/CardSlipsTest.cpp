/*
 * Checks the slips for card approvals, cancellations and cash receipts by printing them into a
 * byte buffer and decoding the ESC/POS bytes back into lines of text. SetUp() stores the shop's
 * data, approval() adds a payment row and returns the key that the print methods take, and
 * DecodeEscPos() turns the buffer into a Paper whose lines, modes and cuts are compared. The
 * expected texts in shopHead, dateLine and cardLines() mirror those stored values, so a change to
 * one side needs the same change on the other.
 */
#include "SlipShop.h"

#include "devices/uPrinterControl.h"
#include "foundation/uCp949.h"

#include <gtest/gtest.h>

using namespace PrinterFixture;
using namespace SlipShop;

namespace {

// The card slips go to the card terminal, not to the receipt printer: no link is opened.
class CardSlips : public PrinterTest
{
protected:
    void SetUp() override
    {
        PrinterTest::SetUp();
        SetPrinter({{"Device_Kind", 0}, {"Column_Size", 48}});
        // The telephone number goes in as bare digits and is expected on paper as 02-1234-5678, so
        // the dashes come from the printing code.
        SetLayout({{"Store_Name", "톨비아세탁"}, {"Store_Tel_No", "0212345678"}, {"Store_Address", "서울시 중구 세종대로 1"},
                   {"Store_Owner_Name", "홍길동"}, {"Store_Busi_No", "123-45-67890"}});
    }
    // Adds a fresh log row on each call and returns its key. Months counts the instalments, and 0
    // stands for a payment in one sum.
    qint64 approval(const QString &gnb, int months = 0)
    {
        return AddVanLog({{"App_Gnb", gnb}, {"Card_No", "941012"}, {"Div_Month", months}, {"Total_Amt", 16000},
                          {"App_No", "30012345"}, {"Buyer_Name", "국민카드"}, {"Card_Issuer_Name", "KB국민"}});
    }
    // The lines between the title block and the date. The telephone line sits at index 2, which
    // the cancel test relies on when it replaces it.
    const QStringList shopHead = {"톨비아세탁", "", "전화번호 : 02-1234-5678", "주    소 : 서울시 중구 세종대로 1",
                                  "대 표 자 : 홍길동  사업자NO : 123-45-67890", kDash};
    // Printed from "2024-05-01 10:25:13.123": seconds and milliseconds are dropped and the weekday
    // is added.
    const QString dateLine = QStringLiteral("접수일자 : 2024-05-01 (수) 10:25");
};

// The six stored digits 941012 are filled up with stars to sixteen places and grouped by four. The
// instalment line is fixed at three months, so a caller must have made its row with approval(gnb,
// 3).
QStringList cardLines(const QString &suffix, const QString &label)
{
    return {"KB국민" + suffix, "카드번호 : 9410-12**-****-****", "할부기간 : 03개월", "승인번호 : 30012345", "매입사명 : 국민카드",
            label + "16,000"};
}

} // namespace

TEST_F(CardSlips, ApprovalSlipHasACustomerAndAShopPart)
{
    QByteArray buffer;
    TPrinterControl printer;
    const int length = printer.CardPaymentPrint(buffer, approval("D1", 3), "2024-05-01 10:25:13.123");
    ASSERT_GT(length, 0);
    EXPECT_EQ(length, buffer.size());
    const Paper paper = DecodeEscPos(buffer, 48);
    // The shop's heading belongs to the customer part alone; the shop part goes from its title
    // straight to the date.
    QStringList expected = QStringList{"접수증(고객용)", ""} + shopHead + QStringList{dateLine, kDash}
                           + cardLines(" 승인", "승인금액 : ");
    expected += QStringList{"접수증(보관용)", kDash, dateLine, kDash} + cardLines(" 승인", "승인금액 : ");
    EXPECT_EQ(paper.trimmedTexts(), expected);
    EXPECT_EQ(paper.cuts, 2);
    EXPECT_TRUE(paper.lines[0].pieces.size() == 1 && paper.lines[0].align == 0);
    EXPECT_TRUE(paper.lines[2].hasMode("톨비아세탁", 0x10));
    EXPECT_TRUE(paper.lines[paper.find("KB국민 승인")].hasMode("KB국민 승인", 0x20));
    // The masked number and the amount in bold, each part ending with the cut.
    EXPECT_EQ(buffer.count(ToCp949("카드번호 : ") + QByteArrayLiteral("\x1B\x21\x08") + "9410-12**-****-****\n"), 2);
    // ESC ! 0 takes the bold off again before GS V cuts, so the mode does not run on into the next
    // part. A count of 2 means that both parts end this way.
    EXPECT_EQ(buffer.count(ToCp949("승인금액 : ") + QByteArrayLiteral("\x1B\x21\x08") + "16,000\n\x1B\x21\x00\x1D\x56\x42\x51"), 2);
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(CardSlips, InstalmentLineFollowsTheMonths)
{
    // 0 and 1 both read as a single payment; from 2 upwards the number is padded to two digits.
    const std::pair<int, const char *> cases[] = {{0, "일시불"}, {1, "일시불"}, {2, "02개월"}, {12, "12개월"}};
    for (const auto &[months, text] : cases) {
        QByteArray buffer;
        TPrinterControl printer;
        ASSERT_GT(printer.CardPaymentPrint(buffer, approval("D1", months), "2024-05-01 10:25:13.123"), 0);
        // The line stands once in each part, so value(0) is the customer's copy and value(1), used
        // for the cancel slip below, the shop's. The buffer is reused without clearing it in
        // between.
        EXPECT_EQ(DecodeEscPos(buffer).trimmedTexts().filter("할부기간 : ").value(0), "할부기간 : " + QString::fromUtf8(text))
            << months;
        ASSERT_GT(printer.CardCancelPrint(buffer, approval("D1", months)), 0);
        EXPECT_EQ(DecodeEscPos(buffer).trimmedTexts().filter("할부기간 : ").value(1), "할부기간 : " + QString::fromUtf8(text))
            << months;
    }
}

TEST_F(CardSlips, CashReceiptSlip)
{
    QByteArray buffer;
    TPrinterControl printer;
    ASSERT_GT(printer.CardPaymentPrint(buffer, approval("CC"), "2024-05-01 10:25:13.123"), 0);
    const Paper paper = DecodeEscPos(buffer, 48);
    // A "CC" row prints these four lines in place of the card lines. Its number is filled with
    // stars to sixteen places but gets no dashes.
    const QStringList receipt = {"발행구분 : 현금(소득공제)", "발행번호 : 941012**********", "승인번호 : 30012345",
                                 "승인금액 : 16,000"};
    // The shop part's title reads as the shops have always had it.
    const QStringList expected = QStringList{"접수증(고객용)", ""} + shopHead + QStringList{dateLine, kDash} + receipt
                                 + QStringList{"접수증(보관용용)", kDash, dateLine, kDash} + receipt;
    EXPECT_EQ(paper.trimmedTexts(), expected);
    EXPECT_TRUE(paper.lines[paper.find("승인번호")].hasMode("30012345", 0x08));
    EXPECT_EQ(paper.cuts, 2);
}

TEST_F(CardSlips, CancelSlipPrintsEveryRowAsACancellation)
{
    // Changes the telephone alone; the other shop values from SetUp() are still expected below.
    SetLayout({{"Store_Tel_No", "021234567890123456789"}});
    for (const QString gnb : {"D1", "D2", "CC"}) {
        QByteArray buffer;
        TPrinterControl printer;
        const int length = printer.CardCancelPrint(buffer, approval(gnb, 3));
        ASSERT_EQ(length, buffer.size());
        const Paper paper = DecodeEscPos(buffer, 48);
        // No date line; the shop's telephone cut to 20 bytes.
        QStringList head = shopHead;
        // The dashes go in before the cut: 21 digits become 23 characters, of which the first 20
        // remain.
        head[2] = "전화번호 : 02-1234-567890123456";
        // A "CC" row gets the card lines here too, unlike its payment slip.
        const QStringList expected = QStringList{"신용취소(고객용)", ""} + head + cardLines(" 취소", "취소금액 : ")
                                     + QStringList{"신용취소(보관용)", kDash} + cardLines(" 취소", "취소금액 : ");
        EXPECT_EQ(paper.trimmedTexts(), expected) << gnb.toStdString();
        EXPECT_EQ(paper.cuts, 2);
    }
}

TEST_F(CardSlips, LengthsTellTheCallerWhetherToSend)
{
    // Starts with old content to show that a call with nothing to print still empties the buffer.
    QByteArray buffer("left over");
    TPrinterControl printer;
    // A cancellation row is no payment; a missing row is nothing to print.
    EXPECT_EQ(printer.CardPaymentPrint(buffer, approval("D2"), "2024-05-01 10:25:13.123"), 0);
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(printer.CardPaymentPrint(buffer, 999, "2024-05-01 10:25:13.123"), 0);
    // No row carries the key 999, and both print methods answer 0 without an alert.
    EXPECT_EQ(printer.CardCancelPrint(buffer, 999), 0);
    // A time that is no time: logged, nothing to send.
    EXPECT_EQ(printer.CardPaymentPrint(buffer, approval("D1"), "지금"), -1);
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_TRUE(LogText().contains("TPrinterControl.CardPaymentPrint"));
    EXPECT_TRUE(presenter.alerts.isEmpty());
    // Without a print layout the shop's data is missing.
    Exec("Delete From Tb_PrintForm");
    // With the layout gone the two methods answer differently, 0 and -1, yet each raises the same
    // alert. In both cases there is no positive length, so nothing is to be sent.
    EXPECT_EQ(printer.CardPaymentPrint(buffer, approval("D1"), "2024-05-01 10:25:13.123"), 0);
    EXPECT_EQ(printer.CardCancelPrint(buffer, approval("D1")), -1);
    EXPECT_EQ(presenter.alerts, QStringList({kNoPrinterAlert, kNoPrinterAlert}));
}

TEST_F(CardSlips, EmptyShopNameShowsThePlaceholder)
{
    SetLayout({{"Store_Name", ""}});
    QByteArray buffer;
    TPrinterControl printer;
    ASSERT_GT(printer.CardCancelPrint(buffer, approval("D1")), 0);
    const Paper paper = DecodeEscPos(buffer, 48);
    // Index 2 is the place of the shop's name, and the placeholder keeps the double height of a
    // real name.
    EXPECT_EQ(paper.trimmedTexts().value(2), "가맹점명");
    EXPECT_TRUE(paper.lines[2].hasMode("가맹점명", 0x10));
}
