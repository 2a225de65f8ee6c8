// The garments of the statistics screens drawn as every garment list draws them: the tag colour
// square before the tag number (none for "사용안함" where the list says so), the grade, "급", "재" and "묶음" marks
// before the goods name and the status name in its colour. Opened from the menu after the
// login, searched by a typed name, a row chosen by a click, the cells read from the pixels.
#include "StatisticSession.h"
#include "WaitFor.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "statistics/uStatistic05.h"
#include "statistics/uStatistic07.h"
#include "statistics/uStatisticGrid.h"
#include "statistics/uStatisticModel.h"
#include "uikit/uGridView.h"
#include "uikit/uVoButton.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// Tag colour as stored ($BBGGRR): a gold.
const QColor kTagGold(255, 215, 0);
const QColor kGradeBlue(0x33, 0x7A, 0xB7);
const QColor kSetGreen(0x5C, 0xB8, 0x5C);
const QColor kMarkRed(0xDA, 0x44, 0x53);

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// The leftmost column of the cell's picture that shows the colour; -1 when none does.
int firstColumnOf(const QImage &cell, const QColor &colour, int tolerance = 6)
{
    for (int x = 0; x < cell.width(); ++x)
        for (int y = 0; y < cell.height(); ++y)
            if (near(cell.pixelColor(x, y), colour, tolerance))
                return x;
    return -1;
}

class StatisticGarmentCells : public StatisticSession
{
protected:
    void SetUp() override
    {
        StatisticSession::SetUp();
        if (HasFatalFailure())
            return;
        // 최넷's coat: tagged in gold, premium, hurried, re-washed, of a set, completed; her
        // trousers without a tag, just received. One payment paid both.
        TDBConnection c;
        c.DBOpen();
        QueryRunner::Exec(c, QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Sms_RecvAgree, Adv_RecvAgree) Values "
                                            "(601, '최넷', '01044445555', 1, 1)"));
        QueryRunner::Exec(c, QStringLiteral("Insert Into Tb_Laundry (Idx, Customer_Id, Recv_Date) Values (61, 601, '2026-01-10')"));
        QueryRunner::Exec(c, QStringLiteral("Insert Into Tb_Laundry_Good (Idx, Laundry_Idx, Recv_Date, Good_Count, Laundry_Status, "
                                            "Good_Name, Tag_No, Tag_Div, Tag_Color, Good_Div, Hurry_Yn, Re_Recv, Tie_Group_Idx) Values "
                                            "(61, 61, '2026-01-10', 1, '03', '코트', '01234', 0, '00D7FF', 1, 1, 1, 5), "
                                            "(62, 61, '2026-01-10', 1, '00', '바지', '', 0, Null, 0, 0, 0, Null)"));
        QueryRunner::Exec(c, QStringLiteral("Insert Into Tb_Laundry_Proc (Idx, Laundry_Good_Idx, NCharge, RCharge, IAmt, Cancel_YN) "
                                            "Values (61, 61, 9000, 9000, 9000, 0), (62, 62, 3000, 3000, 3000, 0)"));
        QueryRunner::Exec(c, QStringLiteral("Insert Into Tb_Payment (Idx, Customer_Id, Proc_Time, Payment_Screen, Total_Amt, "
                                            "Cash_Amt, Card_Amt, Balance_Use_Amt, Mileage_Use_Amt) Values "
                                            "(61, 601, '2026-01-10 10:00:00.000', 0, 12000, 12000, 0, 0, 0)"));
        QueryRunner::Exec(c, QStringLiteral("Insert Into Tb_Payment_Detail (Payment_Idx, Laundry_Proc_Idx, Cash_Amt, Card_Amt, "
                                            "Balance_Use_Amt, Mileage_Use_Amt, Payment_Div, Cancel_Div) Values "
                                            "(61, 61, 9000, 0, 0, 0, 0, 0), (61, 62, 3000, 0, 0, 0, 0, 0)"));
    }

    // The cell as the grid shows it.
    static QImage cellImage(TStatisticGrid *grid, int row, const QString &column)
    {
        TGridView *view = grid->View();
        const QRect rect = view->visualRect(grid->Model()->index(row, grid->Model()->ColumnOf(column)));
        return view->viewport()->grab(rect).toImage();
    }

    static void clickCell(TStatisticGrid *grid, int row, int column)
    {
        Click(grid->View()->viewport(), grid->View()->visualRect(grid->Model()->index(row, column)).center());
    }

    static void typeName()
    {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        for (const QChar c : QStringLiteral("최넷")) // Hangul as the input method hands it over
            QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // The coat's row and the trousers' row, in whichever order the grid lists them.
    // An untagged garment keeps a white square beside "사용안함" where untaggedSquare says so.
    static void expectTagCells(TStatisticGrid *goods, bool untaggedSquare)
    {
        // The tag number shown by its kind after the gold square; no square for "사용안함".
        const int coat = cell(goods, 0, QStringLiteral("cxGoodName")) == QStringLiteral("코트") ? 0 : 1;
        EXPECT_EQ(cell(goods, coat, QStringLiteral("cxTagNo")), "0-1234");
        EXPECT_EQ(cell(goods, 1 - coat, QStringLiteral("cxTagNo")), "사용안함");
        const QImage tagged = cellImage(goods, coat, QStringLiteral("cxTagNo"));
        const int square = firstColumnOf(tagged, kTagGold, 0);
        EXPECT_GE(square, 2) << "the square 2 pixels from the cell's left edge";
        EXPECT_LE(square, 4);
        EXPECT_EQ(tagged.pixelColor(square + 5, tagged.height() / 2), kTagGold);
        const QImage untagged = cellImage(goods, 1 - coat, QStringLiteral("cxTagNo"));
        EXPECT_EQ(firstColumnOf(untagged, kTagGold, 40), -1);
        // The square's left frame line down its side, against the cell's own colour above it.
        const QColor background = untagged.pixelColor(square - 1, 1);
        int frameLine = 0;
        for (int y = 0; y < untagged.height(); ++y)
            frameLine += near(untagged.pixelColor(square - 1, y), background, 6) ? 0 : 1;
        if (untaggedSquare) {
            EXPECT_GE(frameLine, 8) << "the square's frame";
            EXPECT_EQ(untagged.pixelColor(square + 5, untagged.height() / 2), QColor(Qt::white)) << "a white square";
        } else {
            EXPECT_LE(frameLine, 1) << "no square (the cell's bottom line at most)";
        }
    }
};

TEST_F(StatisticGarmentCells, StayingLaundryShowsTheTagSquareTheMarksAndTheStatusColourOfAGarment)
{
    OpenFromMenu({QStringLiteral("매출현황"), QStringLiteral("체류 세탁물")});
    auto *form = screen<TfStatistic07>(QStringLiteral("fStatistic07"));
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), form->edCustomerName);
    typeName();
    ASSERT_TRUE(WaitFor([&] { return !form->Running() && form->Customers().size() == 1; }, 10000));
    clickCell(form->cxTable01, 0, TfStatistic07::cxCustomerName);
    ASSERT_TRUE(WaitFor([&] { return !form->Running() && form->Goods().size() == 2; }, 10000));
    TStatisticGrid *goods = form->cxTable02;
    ASSERT_TRUE(WaitUntilPainted(goods));
    expectTagCells(goods, false);

    // "고급", "급", "재", "묶음" from left to right before the name; none before the trousers'.
    const QImage coat = cellImage(goods, 0, QStringLiteral("cxGoodName"));
    const int grade = firstColumnOf(coat, kGradeBlue);
    const int hurry = firstColumnOf(coat, kMarkRed);
    const int set = firstColumnOf(coat, kSetGreen);
    EXPECT_GE(grade, 0);
    EXPECT_LT(grade, hurry);
    EXPECT_LT(hurry, set);
    const QImage trousers = cellImage(goods, 1, QStringLiteral("cxGoodName"));
    for (const QColor &mark : {kGradeBlue, kMarkRed, kSetGreen})
        EXPECT_EQ(firstColumnOf(trousers, mark, 20), -1) << mark.name().toStdString();

    // The completed coat's status in red, the received trousers' in the cells' own colour.
    EXPECT_EQ(cell(goods, 0, QStringLiteral("cxLaundryStatus")), "완성");
    EXPECT_GE(firstColumnOf(cellImage(goods, 0, QStringLiteral("cxLaundryStatus")), QColor(255, 0, 0), 30), 0);
    EXPECT_EQ(firstColumnOf(cellImage(goods, 1, QStringLiteral("cxLaundryStatus")), QColor(255, 0, 0), 60), -1);
    Screenshot(QStringLiteral("statistics"), QStringLiteral("staying_laundry_garment_cells"));
}

TEST_F(StatisticGarmentCells, PaymentHistoryShowsTheTagSquareOfThePaidGarments)
{
    OpenFromMenu({QStringLiteral("매출현황"), QStringLiteral("고객별 결제이력")});
    auto *form = screen<TfStatistic05>(QStringLiteral("fStatistic05"));
    ASSERT_NE(form, nullptr);
    form->edFrDate->setText(QStringLiteral("2026-01-01"));
    form->edToDate->setText(QStringLiteral("2026-01-31"));
    ASSERT_EQ(QApplication::focusWidget(), form->edCustomerName);
    typeName();
    ASSERT_TRUE(WaitFor([&] { return !form->Running() && form->Payments().size() == 1; }, 10000));
    clickCell(form->cxTable01, 0, TfStatistic05::cxTotalAmt);
    ASSERT_TRUE(WaitFor([&] { return !form->Running() && form->Goods().size() == 2; }, 10000));
    ASSERT_TRUE(WaitUntilPainted(form->cxTable02));
    expectTagCells(form->cxTable02, true);
    Screenshot(QStringLiteral("statistics"), QStringLiteral("payment_history_garment_cells"));
}

} // namespace
