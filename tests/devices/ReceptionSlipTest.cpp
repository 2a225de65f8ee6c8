#include "FixedClock.h"
#include "SlipShop.h"

#include "devices/uPrinterControl.h"
#include "foundation/uCp949.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace PrinterFixture;
using namespace SlipShop;

namespace {

class ReceptionSlip : public SlipTest
{
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        const ReceptionShop built = BuildReceptionShop();
        recv = built.recv;
        van = built.van;
    }
    // A reception of 30,000 with 2,000 off that also pays 10,000 in the shop and 5,000
    // released from before: 20,000 cash, 15,000 card, 3,000 balance, 1,000 mileage, 1,000 VAT.
    bool print(int copies, bool stain = true, bool shoes = false)
    {
        TPrinterControl printer;
        return printer.LaundryRecvPrint(7, recv, van, "2024-05-01 10:25:13.123", "2024-05-04", 2, 30000, 39000, 2000, 5000,
                                        10000, 20000, 15000, 1000, 3000, 1000, copies, stain, shoes);
    }

    FixedClock clock{QStringLiteral("2024-05-01 10:30:00")};
    qint64 recv = 0;
    qint64 van = 0;
};

} // namespace

TEST_F(ReceptionSlip, OneCopyCarriesEveryBlockInTheLayoutsOrder)
{
    presenter.confirmAnswer = mrCancel;
    ASSERT_TRUE(print(1)) << LogText().toStdString();
    const Paper paper = printed();
    const QString blankCell(25, u' ');
    EXPECT_EQ(paper.trimmedTexts(),
              QStringList({"접수증(고객용,보관용)", "", "톨비아세탁", "", "전화번호 : 02-1234-5678",
                           "대 표 자 : 홍길동        사업자NO : 123-45-67890", kDash,
                           "접수일자 : 2024-05-01 (수) 10:25", "출고예정 : 2024-05-04 (토)", "고 객 명 : [7] 김고객님",
                           "휴 대 폰 : 010-1234-5678", "잔 액 장 : 12,000        마일리지 : 3,400", "기타사항 : 단골",
                           "접수번호 : 4",
                           // This reception: the cancelled line and the shoes whose only line is cancelled print nothing, and the
                           // shirt, whose last line is cancelled, has no remark line.
                           kDash, "택번호      상품명             처리내용   금액", kDash,
                           "01-234 신사정장상의       드라이   12,000", QString(31, u' ') + "얼룩제거  3,000",
                           "*특이사항 : 단추 없음", "01-235 셔츠               물세탁   15,000", kDash,
                           Cell("수    량 : ", "2") + "  " + Cell("정상금액 : ", "30,000"),
                           blankCell + Cell("할인금액 : ", "2,000"), kDash,
                           Cell("미수포함 : ", "15,000") + "  " + Cell("결제예정 : ", "44,000"), kDash,
                           Cell("마일리지 : ", "1,000") + "  " + Cell("잔액사용 : ", "3,000"),
                           Cell("부 가 세 : ", "1,000") + "  " + Cell("카드결제 : ", "16,000"), kDash,
                           Cell("기존미수 : ", "10,000") + "  " + Cell("당일미수 : ", "4,000"),
                           Cell("출고미수 : ", "5,000") + "  " + Cell("총미수액 : ", "4,000"), Cell("총미출고 : ", "4"), kDash,
                           // Garments not yet released from other receptions; today's blouse stays here
                           // because today's list was declined.
                           "↓↓↓ 미출고상품 ↓↓↓", kDash, "택번호      상품명             처리내용   금액", kDash,
                           "0-0123 바지               드라이   10,000", "0-0200 블라우스           드라이    7,000", kDash,
                           "KB국민 승인", "카드번호 : 9410-12**-****-****", "할부기간 : 03개월", "승인번호 : 30012345",
                           "매입사명 : 국민카드", "승인금액 : 16,000", kDash, "30일 이내에 찾아가 주세요.", kDash,
                           "얼룩은 완전히 빠지지 않을 수 있습니다.", ""}));
    EXPECT_EQ(paper.lines[0].align, 1);
    EXPECT_EQ(paper.lines[7].align, 0);
    EXPECT_TRUE(paper.lines[9].hasMode("김고객", 0x20));
    EXPECT_TRUE(paper.lines[paper.find("결제예정")].hasMode("44,000", 0x08));
    EXPECT_TRUE(paper.lines[paper.find("기존미수")].hasMode("10,000", 0x08));
    EXPECT_FALSE(paper.lines[paper.find("기존미수")].hasMode("4,000", 0x08));
    // The reception number as a ten-digit barcode, then the one cut.
    EXPECT_TRUE(sim->received().endsWith(QByteArrayLiteral("\x1B\x61\x01\x1D\x68\x51\x1D\x6B\x49\x0B#0000000004\x1B\x61\x00\n\x1D\x56\x42\x51")));
    EXPECT_EQ(paper.cuts, 1);
    EXPECT_EQ(presenter.confirms.size(), 1);
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

// The payment dialog hands over the reception with the older amounts it pays: 결제예정 is what
// was due before discount, mileage and balance (30,000 + 15,000 - 2,000, with 1,000 VAT);
// 당일미수 what cash and card left of the amount due (39,000 - 20,000 - 15,000); 기존미수 the
// in-shop amount owed before today, from the customer row as saved (4,000 + 10,000 - 4,000).
TEST_F(ReceptionSlip, TheThreeAmountsOfAReceptionThatAlsoPaysOlderOutstanding)
{
    presenter.confirmAnswer = mrCancel;
    ASSERT_TRUE(print(1));
    const QStringList texts = printed().trimmedTexts();
    EXPECT_TRUE(texts.contains(Cell("미수포함 : ", "15,000") + "  " + Cell("결제예정 : ", "44,000")));
    EXPECT_TRUE(texts.contains(Cell("기존미수 : ", "10,000") + "  " + Cell("당일미수 : ", "4,000")));
    // Paid now toward released garments: shown with the released amount still owed.
    EXPECT_TRUE(texts.contains(Cell("출고미수 : ", "5,000") + "  " + Cell("총미수액 : ", "4,000")));
}

TEST_F(ReceptionSlip, TwoCopiesAskOnceAboutTodaysOtherGoods)
{
    for (const int answer : {int(mrOk), int(mrCancel)}) {
        presenter.confirms.clear();
        presenter.confirmAnswer = answer;
        sim = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
        SetTcpPrinter(sim->port());
        ASSERT_TRUE(print(2));
        const Paper paper = printed(2);
        EXPECT_EQ(presenter.confirms,
                  QStringList({"당일 접수된 상품이 존재합니다.\\n당일 접수된 상품목록을 함께 인쇄하시겠습니까?"}));
        const QStringList customerCopy = between(paper, "접수증(고객용)", "접수증(보관용)");
        const QStringList shopCopy = between(paper, "접수증(보관용)");
        ASSERT_FALSE(customerCopy.isEmpty());
        ASSERT_FALSE(shopCopy.isEmpty());
        const bool ok = answer == mrOk;
        for (const QStringList &copy : {customerCopy, shopCopy}) {
            EXPECT_EQ(copy.contains("↓↓↓ 당일접수상품 ↓↓↓"), ok) << answer;
            EXPECT_TRUE(copy.contains("KB국민 승인"));
            EXPECT_TRUE(copy.contains(Cell("기존미수 : ", "10,000") + "  " + Cell("당일미수 : ", "4,000")));
        }
        // Today's blouse is in one list only.
        EXPECT_EQ(customerCopy.filter("블라우스").size(), 1) << answer;
        const QStringList notOut = between(paper, "↓↓↓ 미출고상품 ↓↓↓", "KB국민 승인");
        EXPECT_EQ(notOut.filter("블라우스").size(), ok ? 0 : 1) << answer;
        EXPECT_EQ(notOut.filter("바지").size(), 1);
        // The shop keeps its copy without the lists and texts meant for the customer, and with
        // the customer's number and name in large print.
        EXPECT_FALSE(shopCopy.contains("↓↓↓ 미출고상품 ↓↓↓"));
        EXPECT_FALSE(shopCopy.contains("30일 이내에 찾아가 주세요."));
        EXPECT_FALSE(shopCopy.contains("얼룩은 완전히 빠지지 않을 수 있습니다."));
        EXPECT_EQ(shopCopy[shopCopy.size() - 2], "[7] 김고객");
        const int nameLine = int(paper.trimmedTexts().lastIndexOf("[7] 김고객"));
        EXPECT_TRUE(paper.lines[nameLine].hasMode("김고객", 0x30));
        EXPECT_TRUE(sim->received().contains(QByteArrayLiteral("\x1B\x61\x01\x1B\x21\x30") + ToCp949("[7] 김고객")
                                             + QByteArrayLiteral("\x1B\x21\x00\x1B\x61\x00\n")));
        EXPECT_EQ(paper.cuts, 2);
    }
}

TEST_F(ReceptionSlip, CustomerLinesFollowTheLayout)
{
    SetLayout({{"Customer_Tel_No01_Print", 1}, {"Customer_Tel_No02_Print", 1}, {"Customer_Tel_No02_Hidden", 1}});
    Exec("Update Tb_Customer Set Tel_No01 = '0311234567', Tel_No02 = '0212345678' Where Id = 7");
    struct Case {
        TDBHashMap layout;
        QStringList lines; // from the name to the reception number
    };
    const Case cases[] = {
        {{},
         {"고 객 명 : [7] 김고객님", "휴 대 폰 : 010-1234-5678", "전화번호 : 031-123-4567", "전화번호 : 02-****-5678",
          "잔 액 장 : 12,000        마일리지 : 3,400", "기타사항 : 단골"}},
        {{{"Customer_Phone_Hidden", 1}, {"Customer_Mileage_Print", 0}, {"Customer_Tel_No01_Print", 0}},
         {"고 객 명 : [7] 김고객님", "휴 대 폰 : 010-****-5678", "전화번호 : 02-****-5678", "잔 액 장 : 12,000",
          "기타사항 : 단골"}},
        // Neither balance nor mileage: their line stays, empty.
        {{{"Customer_Balance_Print", 0}, {"Customer_Phone_No_Print", 0}, {"Customer_Tel_No02_Print", 0}},
         {"고 객 명 : [7] 김고객님", "", "기타사항 : 단골"}},
    };
    presenter.confirmAnswer = mrCancel;
    int cuts = 0;
    for (const Case &c : cases) {
        if (!c.layout.IsEmpty())
            SetLayout(c.layout);
        ASSERT_TRUE(print(1));
        const Paper paper = printed(++cuts);
        int start = -1;
        for (int i = 0, seen = 0; i < paper.lines.size(); ++i) {
            if (paper.lines[i].text().startsWith("고 객 명") && ++seen == cuts)
                start = i;
        }
        ASSERT_GE(start, 0);
        const QStringList texts = paper.trimmedTexts();
        const int end = int(texts.indexOf(QRegularExpression("접수번호.*"), start));
        EXPECT_EQ(texts.mid(start, end - start), c.lines) << c.layout.ToJsonString().toStdString();
    }
}

TEST_F(ReceptionSlip, PaymentRowsShowCashOrCardNeverBoth)
{
    struct Case {
        qint64 cash, card, vat, balance, mileage;
        QStringList rows; // between the dash under 결제예정 and the outstanding cells
    };
    const QString blankCell(25, u' ');
    const Case cases[] = {
        {20000, 0, 0, 0, 0, {blankCell + Cell("현금결제 : ", "20,000"), kDash}},
        // Half by card: only the card row, with the VAT added.
        {10000, 10000, 1000, 0, 0, {Cell("부 가 세 : ", "1,000") + "  " + Cell("카드결제 : ", "11,000"), kDash}},
        {0, 0, 0, 0, 2000, {Cell("마일리지 : ", "2,000"), blankCell + Cell("현금결제 : ", "0"), kDash}},
        {0, 0, 0, 3000, 0, {blankCell + Cell("잔액사용 : ", "3,000"), blankCell + Cell("현금결제 : ", "0"), kDash}},
        // A negative card amount prints no payment row at all.
        {0, -500, 0, 0, 0, {}},
    };
    presenter.confirmAnswer = mrCancel;
    int cuts = 0;
    for (const Case &c : cases) {
        TPrinterControl printer;
        ASSERT_TRUE(printer.LaundryRecvPrint(7, recv, 0, "2024-05-01 10:25:13.123", "2024-05-04", 2, 30000, 28000, 2000, 0, 0,
                                             c.cash, c.card, c.vat, c.balance, c.mileage, 1, false, false));
        const Paper paper = printed(++cuts);
        const QStringList texts = paper.trimmedTexts();
        int due = -1;
        for (int i = 0, seen = 0; i < texts.size(); ++i) {
            if (texts[i].contains("결제예정") && ++seen == cuts)
                due = i;
        }
        ASSERT_GE(due, 0);
        const int outstanding = int(texts.indexOf(QRegularExpression("기존미수.*"), due));
        EXPECT_EQ(texts.mid(due + 2, outstanding - due - 2), c.rows) << c.cash << " " << c.card;
    }
}

TEST_F(ReceptionSlip, AgreementsShareOneDashWithTheBottomGuide)
{
    presenter.confirmAnswer = mrCancel;
    ASSERT_TRUE(print(1, true, true));
    EXPECT_EQ(between(printed(), "30일 이내에"),
              QStringList({"30일 이내에 찾아가 주세요.", kDash, "얼룩은 완전히 빠지지 않을 수 있습니다.", kDash,
                           "신발은 변색될 수 있습니다.", ""}));
    // Without the guide the first agreement has no dash above it; without the barcode switch
    // the slip ends with the cut alone.
    SetLayout({{"Bottom_Guide_Print", 0}, {"RecvNo_Barcode_Print", 0}});
    ASSERT_TRUE(print(1, false, true));
    const Paper paper = printed(2);
    const QStringList texts = paper.trimmedTexts();
    EXPECT_EQ(texts.mid(texts.lastIndexOf("승인금액 : 16,000")),
              QStringList({"승인금액 : 16,000", kDash, "신발은 변색될 수 있습니다."}));
    EXPECT_TRUE(sim->received().endsWith(QByteArray("\n\x1D\x56\x42\x51")));
    EXPECT_EQ(paper.commands.filter("code128").size(), 1);
}

// An agreement text, typed or converted, goes through the same filter as every stored text: a
// printer command in it (ESC p opens the drawer, GS V cuts) prints as text, and each of its line
// breaks, CR LF too, is one line feed of the slip's own.
TEST_F(ReceptionSlip, AnAgreementsControlBytesPrintAsTextAndItsLineBreaksAsLineFeeds)
{
    const QString kick = QString::fromLatin1("\x1Bp\x00\x40\x50", 5);
    SetLayout({{"Stain_Remove_Agree_Text", QStringLiteral("얼룩은\r\n남을 수") + kick + QStringLiteral("있습니다.")},
               {"Shoes_Agree_Text", QStringLiteral("신발\x1D" "V1\r변색\n주의")}});
    presenter.confirmAnswer = mrCancel;
    ASSERT_TRUE(print(1, true, true));
    const Paper paper = printed();
    EXPECT_EQ(paper.drawerKicks, 0);
    EXPECT_EQ(paper.cuts, 1);
    EXPECT_TRUE(paper.commands.filter(QRegularExpression("^(drawer|unknown)")).isEmpty()) << paper.commands.join(", ").toStdString();
    EXPECT_FALSE(sim->received().contains('\r')) << "no bare carriage return reaches the printer";
    EXPECT_EQ(between(paper, "얼룩은"), QStringList({"얼룩은", "남을 수 p @P있습니다.", kDash, "신발 V1", "변색", "주의", ""}));
}

TEST_F(ReceptionSlip, PrinterKindFivePrintsTheCode39Barcode)
{
    SetTcpPrinter(sim->port(), 48, 5);
    presenter.confirmAnswer = mrCancel;
    ASSERT_TRUE(print(1));
    printed();
    EXPECT_TRUE(sim->received().contains(QByteArray("\x1D\x6B\x04$0000000004", 14) + '\0'));
}

TEST_F(ReceptionSlip, UnknownCustomerOrBadTimeIsLoggedAndNothingIsPrinted)
{
    TPrinterControl printer;
    EXPECT_FALSE(printer.LaundryRecvPrint(99, recv, 0, "2024-05-01 10:25:13.123", "2024-05-04", 2, 30000, 28000, 0, 0, 0,
                                          28000, 0, 0, 0, 0, 2, false, false));
    EXPECT_FALSE(printer.LaundryRecvPrint(7, recv, 0, "어제", "2024-05-04", 2, 30000, 28000, 0, 0, 0, 28000, 0, 0, 0, 0, 2,
                                          false, false));
    EXPECT_EQ(LogText().count("TPrinterControl.LaundryRecvPrint"), 2);
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_TRUE(presenter.confirms.isEmpty());
    EXPECT_TRUE(sim->received().isEmpty());
}

TEST_F(ReceptionSlip, ALongReceptionReachesThePrinterWhole)
{
    // 2,000 more garments on this reception: more than a fixed job buffer of 100,001 bytes
    // would hold; the goods block is written in pieces.
    Exec("With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 2000) "
         "Insert Into Tb_Laundry_Good(Laundry_Idx, Laundry_Status, Good_Name, Tag_No, Recv_Date, Good_Count) "
         "Select :Recv, '00', '양말' || i, printf('%05d', 10000 + i), '2024-05-01', 1 From n",
         {{"Recv", recv}});
    Exec("Insert Into Tb_Laundry_Proc(Laundry_Good_Idx, Service_Code, Service_Name, RCharge, IAmt, Cancel_YN) "
         "Select Idx, '01', '물세탁', 500, 500, 0 From Tb_Laundry_Good Where Good_Name Like '양말_%'");
    presenter.confirmAnswer = mrCancel;
    ASSERT_TRUE(print(1));
    const Paper paper = printed();
    EXPECT_GT(sim->received().size(), 100001);
    EXPECT_EQ(paper.cuts, 1);
    const QStringList texts = paper.trimmedTexts();
    EXPECT_EQ(texts.filter("양말").size(), 2000);
    // Everything after the goods follows them, in order.
    EXPECT_LT(texts.indexOf(QRegularExpression(".*양말2000.*")), texts.indexOf(QRegularExpression("수    량.*")));
    EXPECT_EQ(texts.last(), "");
}
