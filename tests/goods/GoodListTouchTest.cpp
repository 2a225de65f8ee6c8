// The goods list edited by touch: a good's name typed on the on-screen keyboard and its price on
// the number keyboard, both opened by a double tap on the cell, saved and read back.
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

class GoodListTouch : public TouchSession
{
protected:
    void SetUp() override
    {
        TouchSession::SetUp();
        presenter = std::make_unique<RecordingPresenter>();
    }
    void TearDown() override
    {
        presenter.reset();
        TouchSession::TearDown();
    }
    std::unique_ptr<RecordingPresenter> presenter;
};

TEST_F(GoodListTouch, AGoodsNameAndPriceAreTypedOnTheKeyboardsAndSaved)
{
    auto *screen = OpenScreen<TfGoodSetting>({QStringLiteral("환경설정"), QStringLiteral("상품정보 수정")}, QStringLiteral("fGoodSetting"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(WaitFor([screen] { return !screen->Busy(); }, 5000));
    TfGoodSetting::TGoodsPage &page = screen->goods[size_t(TfGoodSetting::tabGoodsA)];
    TVoButton *group = nullptr;
    for (TVoButton *b : page.btnGoodGroup)
        if (b && b->UpCaption() == QStringLiteral("Y셔츠"))
            group = b;
    ASSERT_NE(group, nullptr);
    Click(group);
    ASSERT_TRUE(WaitFor([&] { return page.model->Count() > 0 && !screen->Busy(); }, 3000));
    const qint64 idx = page.model->At(0).Idx;
    ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(page.grid, 0, TfGoodSetting::colName, QStringLiteral("fKeyboard"),
                                             [](QWidget *keyboard) { TypeNameOnKeyboard(keyboard, QStringLiteral("ㅎㅏㄴㅂㅗㄱ")); },
                                             false));
    const QString price = page.grid->model()->index(0, TfGoodSetting::colCharge01).data(Qt::EditRole).toString();
    ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(page.grid, 0, TfGoodSetting::colCharge01, QStringLiteral("fNumberKeyboard"),
                                             [price](QWidget *keypad) { TypeOnNumberKeyboard(keypad, QStringLiteral("4500"), price); },
                                             false));
    Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("goods_typed"));
    Click(page.btnOk);
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty() && !screen->Busy(); }, 5000));
    EXPECT_EQ(presenter->alerts.last(), QStringLiteral("요청하신 작업이 정상 처리됐습니다. [Code : 0]"));
    TDBConnection c;
    c.DBOpen();
    const TDBHashMap good = QueryRunner::Rows(c, QStringLiteral("Select Name, Charge01 From Tb_Good Where Idx = :Idx"), {{"Idx", idx}}).value(0);
    EXPECT_EQ(good.GetString("Name"), QStringLiteral("한복"));
    EXPECT_EQ(good.GetInt("Charge01"), 4500);
}
