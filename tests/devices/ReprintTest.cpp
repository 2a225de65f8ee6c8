/*
 * Reprints reception slips with the two forms of ChoicePrint and checks them against the simulated
 * printer's paper. One form takes a whole reception and needs no opened link; the other takes a
 * map of chosen garments and prints on a link the caller opened with PrintOpen. Garments, prices
 * and payments come from the rows BuildReceptionShop stores, while the reception time and due date
 * are arguments of the call.
 */
#include "FixedClock.h"
#include "SlipShop.h"

#include "devices/uPrinterControl.h"
#include "foundation/uHashMap.h"

#include <gtest/gtest.h>

using namespace PrinterFixture;
using namespace SlipShop;

namespace {

class Reprint : public SlipTest
{
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        shop = BuildReceptionShop();
    }
    // The garment ids are the keys of this map and the 1 is just a filler value, unlike the
    // release list, which is keyed by position.
    THashMap chosen(std::initializer_list<qint64> garments)
    {
        THashMap list;
        for (qint64 idx : garments)
            list.Add(idx, 1);
        return list;
    }

    FixedClock clock{QStringLiteral("2024-05-01 10:30:00")};
    ReceptionShop shop;
};

} // namespace

TEST_F(Reprint, WholeReceptionFromWhatTheDatabaseHoldsNow)
{
    SetLayout({{"Print_Count", 2}});
    TPrinterControl printer;
    // The slip shows this time cut to minutes, 10:25, and not the fixed clock's 10:30. The
    // weekdays are worked out from the dates passed.
    ASSERT_TRUE(printer.ChoicePrint(7, shop.recv, "2024-05-01 10:25:13.123", "2024-05-04"));
    const Paper paper = printed();
    const QStringList texts = paper.trimmedTexts();
    // One copy only, titled for the customer although the layout asks for two.
    EXPECT_EQ(texts.first(), "재인쇄(고객용)");
    EXPECT_EQ(texts.filter("재인쇄").size(), 1);
    EXPECT_EQ(paper.cuts, 1);
    EXPECT_EQ(between(paper, "접수일자", "택번호"),
              QStringList({"접수일자 : 2024-05-01 (수) 10:25", "출고예정 : 2024-05-04 (토)", "고 객 명 : [7] 김고객님",
                           "휴 대 폰 : 010-1234-5678", "잔 액 장 : 12,000        마일리지 : 3,400", "기타사항 : 단골",
                           "접수번호 : 4", kDash}));
    // The shoes count as a garment though every line of theirs is cancelled; the cancelled
    // lines add to no sum; more paid than now charged shows a negative amount still unpaid.
    EXPECT_EQ(between(paper, "택번호"),
              QStringList({"택번호      상품명             처리내용   금액", kDash, "01-234 신사정장상의       드라이   12,000",
                           QString(31, u' ') + "얼룩제거  3,000", "*특이사항 : 단추 없음",
                           "01-235 셔츠               물세탁   15,000", kDash,
                           Cell("수    량 : ", "3") + "  " + Cell("정상금액 : ", "31,500"),
                           Cell("할인금액 : ", "1,500") + "  " + Cell("접수금액 : ", "30,000"), kDash,
                           Cell("입 금 액 : ", "31,000") + "  " + Cell("미입금액 : ", "-1,000"), kDash,
                           Cell("기존미수 : ", "4,000") + "  " + Cell("출고미수 : ", "0"),
                           Cell("총미출고 : ", "4") + "  " + Cell("총미수액 : ", "4,000"), kDash,
                           "30일 이내에 찾아가 주세요.", kDash, "얼룩은 완전히 빠지지 않을 수 있습니다.", kDash,
                           "신발은 변색될 수 있습니다.", ""}));
    // The slip's sums chain: 31,500 less 1,500 discount is 30,000 charged, and 31,000 paid against
    // it leaves -1,000. Bold covers the charged amount alone, not the discount on the same line.
    EXPECT_TRUE(paper.lines[paper.find("접수금액")].hasMode("30,000", 0x08));
    EXPECT_FALSE(paper.lines[paper.find("접수금액")].hasMode("1,500", 0x08));
    // The barcode is reception number 4 padded with zeros to ten digits.
    EXPECT_EQ(paper.commands.filter("code128 #0000000004").size(), 1);
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_TRUE(presenter.confirms.isEmpty());
}

TEST_F(Reprint, ChosenGarmentsOnOneOpenedLink)
{
    TPrinterControl printer;
    // Opened once for three slips: a ChoicePrint call has to leave the link usable for the next
    // one.
    ASSERT_TRUE(printer.PrintOpen());
    // The suit carries the stain-removal agreement, the shoes the shoes agreement.
    ASSERT_TRUE(printer.ChoicePrint(7, shop.recv, chosen({shop.suit}), "2024-05-01 10:25:13.123", "2024-05-04"));
    ASSERT_TRUE(printer.ChoicePrint(7, shop.recv, chosen({shop.shoes}), "2024-05-01 10:25:13.123", "2024-05-04"));
    // None of this reception's garments: the frame and zeros.
    ASSERT_TRUE(printer.ChoicePrint(7, shop.recv, chosen({9999}), "2024-05-01 10:25:13.123", "2024-05-04"));
    const Paper paper = printed(3);
    const QStringList first = between(paper, "택번호", "신발은");
    // The sums cover the chosen suit alone: its lines of 12,000 and 3,000 plus the 1,500 discount
    // give the normal price of 16,500.
    EXPECT_EQ(first.mid(0, 7), QStringList({"택번호      상품명             처리내용   금액", kDash,
                                            "01-234 신사정장상의       드라이   12,000", QString(31, u' ') + "얼룩제거  3,000",
                                            "*특이사항 : 단추 없음", kDash,
                                            Cell("수    량 : ", "1") + "  " + Cell("정상금액 : ", "16,500")}));
    EXPECT_TRUE(first.contains("얼룩은 완전히 빠지지 않을 수 있습니다."));
    EXPECT_FALSE(first.contains("신발은 변색될 수 있습니다."));
    // All three slips carry the same title, so the search for the second starts after the first
    // slip's 얼룩은 line, and the third is found from the end. These positions in paper.lines also
    // serve as indexes into texts, which needs one text per line.
    const int secondStart = paper.find("재인쇄", paper.find("얼룩은"));
    const QStringList texts = paper.trimmedTexts();
    const int third = int(texts.lastIndexOf("재인쇄(고객용,보관용)"));
    const QStringList shoesSlip = texts.mid(secondStart, third - secondStart);
    // With every line cancelled the shoes still count as one garment and bring their agreement,
    // but add 0 and print no goods row.
    EXPECT_TRUE(shoesSlip.contains(Cell("수    량 : ", "1") + "  " + Cell("정상금액 : ", "0")));
    EXPECT_TRUE(shoesSlip.contains("신발은 변색될 수 있습니다."));
    EXPECT_FALSE(shoesSlip.contains("얼룩은 완전히 빠지지 않을 수 있습니다."));
    EXPECT_FALSE(shoesSlip.join('\n').contains("운동화"));
    const QStringList empty = texts.mid(third);
    // Two dash lines in a row show the empty goods table between heading and sums.
    EXPECT_EQ(empty.mid(empty.indexOf("택번호      상품명             처리내용   금액"), 8),
              QStringList({"택번호      상품명             처리내용   금액", kDash, kDash,
                           Cell("수    량 : ", "0") + "  " + Cell("정상금액 : ", "0"),
                           Cell("할인금액 : ", "0") + "  " + Cell("접수금액 : ", "0"), kDash,
                           Cell("입 금 액 : ", "0") + "  " + Cell("미입금액 : ", "0"), kDash}));
    EXPECT_FALSE(empty.contains("얼룩은 완전히 빠지지 않을 수 있습니다."));
    EXPECT_FALSE(empty.contains("신발은 변색될 수 있습니다."));
}

TEST_F(Reprint, ChosenGarmentsWithoutAnOpenLinkFailWithTheErrorCode)
{
    TPrinterControl printer;
    // Without PrintOpen this form opens no link itself; it returns false, logs the failure and
    // alerts the user.
    EXPECT_FALSE(printer.ChoicePrint(7, shop.recv, chosen({shop.suit}), "2024-05-01 10:25:13.123", "2024-05-04"));
    EXPECT_EQ(presenter.alerts, QStringList({kFailedAlert}));
    EXPECT_TRUE(LogText().contains("TPrinterControl.ChoicePrint"));
    EXPECT_TRUE(sim->received().isEmpty());
}
