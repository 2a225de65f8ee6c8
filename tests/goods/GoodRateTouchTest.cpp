// The goods editor's grade rate box tapped as a finger taps it: the box of a grade opens the
// number keyboard on its rate, the rate tapped on its keys derives the grade's prices, and the
// save stores both.
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "goods/uEditListGrid.h"
#include "goods/uGoodPrices.h"
#include "goods/uGoodSetting.h"

#include <memory>

class GoodRateTouch : public PresenterTouchSession
{
protected:
};

TEST_F(GoodRateTouch, AGradesRateTappedOnTheNumberKeyboardDerivesItsPricesAndIsSaved)
{
    auto *screen = OpenScreen<TfGoodSetting>({QStringLiteral("환경설정"), QStringLiteral("상품정보 수정")}, QStringLiteral("fGoodSetting"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(WaitFor([screen] { return !screen->Busy(); }, 5000));
    TfGoodSetting::TGoodsPage &page = screen->goods[size_t(TfGoodSetting::tabGoodsA)];
    Click(page.btnGoodGroup[0]);
    ASSERT_TRUE(WaitFor([&] { return page.model->Count() > 0 && !screen->Busy(); }, 10000));
    const qint64 idx = page.model->At(0).Idx;
    const qint64 normal = page.model->At(0).Charge[0];
    ASSERT_GT(normal, 0);

    // The box of 고급 (150 %) opens the keyboard on its rate; 120 is tapped.
    bool asked = false;
    WhenModalShows(QStringLiteral("fNumberKeyboard"), [&asked](QWidget *modal) {
        asked = true;
        Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("goods_rate_keypad"));
        TypeOnNumberKeyboard(modal, QStringLiteral("120"), QStringLiteral("150"));
    });
    Click(screen->RateBands(0), screen->RateBox(0, 1).center());
    const qint64 derived = (normal * 120 / 100 + 50) / 100 * 100; // to 100 won
    ASSERT_TRUE(WaitFor([&] { return asked && screen->ServiceRates()[1] == 120.0; }, 10000));
    EXPECT_NEAR(double(page.model->At(0).Charge[3]), double(derived), 100.0);
    const qint64 shown = page.model->At(0).Charge[3];

    Click(page.btnOk);
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty() && !screen->Busy(); }, 10000));
    EXPECT_EQ(presenter->alerts.last(), QStringLiteral("요청하신 작업이 정상 처리됐습니다. [Code : 0]"));
    TDBConnection c;
    c.DBOpen();
    EXPECT_EQ(QueryRunner::Scalar(c, QStringLiteral("Select Rate01 From Tb_Service_Rate"), {}).toDouble(), 120.0);
    const TDBHashMapList goods = QueryRunner::Rows(c, QStringLiteral("Select Charge11 From Tb_Good Where Status = 0 And Group_Idx ="
                                                                     " (Select Group_Idx From Tb_Good Where Idx = :Idx) Order by Sort_Seq"),
                                                   {{"Idx", idx}});
    ASSERT_FALSE(goods.isEmpty());
    EXPECT_EQ(goods.first().GetInt("Charge11"), shown);
}
