// The goods editor's numbers at their largest and one beyond, tapped on the number keyboard over
// the real main window: a grade's rate from its box and a technical service's charge from its
// cell. One beyond is refused with its message and changes nothing; the largest is saved.
#include "QtPrinters.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"

#include "foundation/uDBConnection.h"
#include "foundation/uNumberRanges.h"
#include "foundation/uQueryRunner.h"
#include "goods/uEditListGrid.h"
#include "goods/uGoodPrices.h"
#include "goods/uGoodSetting.h"

#include <QTabBar>

#include <memory>

using NumberRanges::kRate;
using NumberRanges::kScreenAmount;

// Drives the goods screen by taps and checks three things in turn: the value on screen, the alert
// shown, and the number stored after the save button. The rate part and the technical charge part
// follow the same course, with the refused value before the accepted one. Because the screen works
// asynchronously, each step waits for it to be idle before the next tap. Database checks go
// through Scalar, apart from the screen's own state.
class GoodRangesTouch : public PresenterTouchSession
{
protected:
    // Opens a connection for each query, so the result comes from the database and not from what
    // the screen holds.
    static qint64 Scalar(const QString &sql)
    {
        TDBConnection c;
        c.DBOpen();
        return QueryRunner::Scalar(c, sql, {}).toLongLong();
    }
};

TEST_F(GoodRangesTouch, TheLargestRateAndChargeAreSavedAndOnesBeyondAreRefused)
{
    auto *screen = OpenScreen<TfGoodSetting>({QStringLiteral("환경설정"), QStringLiteral("상품정보 수정")}, QStringLiteral("fGoodSetting"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(WaitFor([screen] { return !screen->Busy(); }, 5000));
    TfGoodSetting::TGoodsPage &page = screen->goods[size_t(TfGoodSetting::tabGoodsA)];
    Click(page.btnGoodGroup[0]);
    // Rows must have arrived as well as the screen being idle, since Busy() may still be false
    // just after the tap.
    ASSERT_TRUE(WaitFor([&] { return page.model->Count() > 0 && !screen->Busy(); }, 10000));

    // The box of 고급 (150 %): one beyond the rates refused, the largest taken.
    struct Case
    {
        // The text to tap and the value the keyboard should open on.
        QString typed, start;
        // The value expected afterwards, used for rates and charges alike: the old one after a
        // refusal, the typed one otherwise.
        double rate;
        QString alert;
    };
    // Both cases start at 150, which holds only because the refused one runs first and leaves the
    // rate as it was.
    const Case rates[] = {
        {QString::number(kRate.Max + 1), QStringLiteral("150"), 150, kRate.Refusal(QStringLiteral("비율"))},
        {QString::number(kRate.Max), QStringLiteral("150"), double(kRate.Max), {}},
    };
    for (const Case &c : rates) {
        SCOPED_TRACE(c.typed.toStdString());
        presenter->alerts.clear();
        bool asked = false;
        // Registered before the tap, because the keyboard is modal and has to be operated while it
        // is open.
        WhenModalShows(QStringLiteral("fNumberKeyboard"), [&](QWidget *modal) {
            asked = true;
            TypeOnNumberKeyboard(modal, c.typed, c.start);
        });
        Click(screen->RateBands(0), screen->RateBox(0, 1).center());
        // Without asked the wait could end before the keyboard has even appeared, as no modal
        // widget is active then either.
        ASSERT_TRUE(WaitFor([&] { return asked && !QApplication::activeModalWidget(); }, 10000));
        EXPECT_EQ(screen->ServiceRates()[1], c.rate);
        // value(0) gives an empty string when there was no alert, which is what an accepted case
        // expects.
        EXPECT_EQ(presenter->alerts.value(0), c.alert);
    }
    Screenshot(ScreenSizeFolder(QStringLiteral("ranges")), QStringLiteral("goods_largest_rate"));
    presenter->alerts.clear();
    Click(page.btnOk);
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty() && !screen->Busy(); }, 10000));
    EXPECT_EQ(presenter->alerts.last(), QStringLiteral("요청하신 작업이 정상 처리됐습니다. [Code : 0]"));
    EXPECT_EQ(Scalar(QStringLiteral("Select Rate01 From Tb_Service_Rate")), kRate.Max);

    // A technical service's charge on the number keyboard of its cell.
    Click(screen->cxPageControl1, screen->cxPageControl1->tabRect(TfGoodSetting::tabCharge).center());
    ASSERT_TRUE(WaitFor([&] { return screen->cxPageControl1->currentIndex() == TfGoodSetting::tabCharge && !screen->Busy(); }, 10000));
    TEditListGrid *grid = screen->cxTable07;
    ASSERT_TRUE(WaitFor([grid] { return grid->model()->rowCount() > 0; }, 10000)) << "no technical charges in the shop";
    const QModelIndex charge = grid->model()->index(0, 2);
    // Read once before the loop: the refused case must leave it in place, so it is also where the
    // second case starts.
    const QString before = charge.data(Qt::EditRole).toString();
    const Case charges[] = {
        {QString::number(kScreenAmount.Max + 1), before, before.toDouble(),
         QStringLiteral("금액 입력 오류입니다.\\n999,999,999원 이하의 금액을 입력해 주시기 바랍니다.")},
        {QString::number(kScreenAmount.Max), before, double(kScreenAmount.Max), {}},
    };
    for (const Case &c : charges) {
        SCOPED_TRACE(c.typed.toStdString());
        presenter->alerts.clear();
        // A fatal failure inside the helper only leaves the helper; this wrapper ends the test as
        // well, before the cell is compared.
        ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(grid, 0, 2, QStringLiteral("fNumberKeyboard"),
                                                 [&c](QWidget *keypad) { TypeOnNumberKeyboard(keypad, c.typed, c.start); }, false));
        EXPECT_EQ(grid->model()->index(0, 2).data(Qt::EditRole).toDouble(), c.rate);
        EXPECT_EQ(presenter->alerts.value(0), c.alert);
    }
    // Takes the grid's first row to be the lowest Sort_Seq. The key is read before saving, so the
    // last check follows that same record.
    const qint64 idx = Scalar(QStringLiteral("Select Idx From Tb_Technical_Charge Order By Sort_Seq Limit 1"));
    presenter->alerts.clear();
    Click(screen->btnOk04);
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty() && !screen->Busy(); }, 10000));
    EXPECT_EQ(presenter->alerts.last(), QStringLiteral("요청하신 작업이 정상 처리됐습니다. [Code : 0]"));
    EXPECT_EQ(Scalar(QStringLiteral("Select Charge01 From Tb_Technical_Charge Where Idx = %1").arg(idx)), kScreenAmount.Max);
}
