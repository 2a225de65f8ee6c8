// The longest names a shop may type, by touch on the on-screen keyboard, in both screen designs:
// a basic service renamed on the goods editor's charges tab stops at its length, is stored, and
// shows whole on the reception's grid beside a good of the longest name, every column staying on
// the grid; a good's name typed longer stops at its length too.
#include "WaitFor.h"
#include "gui/GridChecks.h"
#include "gui/ScreenDesign.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uTextLengths.h"
#include "goods/uEditListGrid.h"
#include "goods/uGoodSetting.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uGoodsPanel.h"
#include "orders/reception/uLaundry01.h"
#include "orders/reception/uLaundryRegisterFrame.h"
#include "orders/reception/uReceptionGrid.h"
#include "orders/reception/uReceptionModel.h"
#include "uikit/uGarmentCellPaint.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoPngButton.h"

#include <QHeaderView>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTimer>

namespace {

// Eleven syllables, a good of the longest name, and the customer the reception is opened for.
const QString kLongestGood = QStringLiteral("등산점퍼고어텍스롱코트");
const QString kCustomer = QStringLiteral("황보서연마포구성산점");

class LongestNamesTouch : public PresenterTouchSession, public ::testing::WithParamInterface<Design>
{
protected:
    void SetUp() override
    {
        PresenterTouchSession::SetUp();
        if (HasFatalFailure())
            return;
        gSystemConfig.ScreenDesign = GetParam().screenDesign;
        ASSERT_EQ(kLongestGood.size(), TextLengths::kGoodName);
        // The goods of the first goods group carry the longest name a shop may type.
        TDBConnection c;
        c.DBOpen();
        QueryRunner::Exec(c, QStringLiteral("Update Tb_Good Set Name = :Name Where Group_Idx = "
                                            "(Select Idx From Tb_Good_Group Where Status = 0 Order by Sort_Seq, Name Limit 1)"),
                          {{"Name", kLongestGood}});
        QueryRunner::Exec(c, QStringLiteral("Insert Into Tb_Customer(Name, Phone_No, Status, Sms_RecvAgree, Modify_Id) "
                                            "Values(:Name, '01012345678', 0, 1, 'admin')"),
                          {{"Name", kCustomer}});
        editor = OpenScreen<TfGoodSetting>({QStringLiteral("환경설정"), QStringLiteral("상품정보 수정")}, QStringLiteral("fGoodSetting"));
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(WaitFor([this] { return !editor->Busy(); }, 5000));
    }

    static QString CodeName(const QString &code)
    {
        TDBConnection c;
        c.DBOpen();
        return QueryRunner::Scalar(c, QStringLiteral("Select Code_Name From Tb_Code Where Group_Code = '01' And Code = :Code"),
                                   {{"Code", code}})
            .toString();
    }

    QString folder() const { return ScreenSizeFolder(QStringLiteral("longest_names/") + QLatin1String(GetParam().label)); }

    TfGoodSetting *editor = nullptr;
};

TEST_P(LongestNamesTouch, ARenamedServiceStopsAtSixSyllablesAndTheReceptionGridShowsItWhole)
{
    Click(editor->cxPageControl1, editor->cxPageControl1->tabRect(TfGoodSetting::tabCharge).center());
    ASSERT_TRUE(WaitFor([this] { return editor->cxPageControl1->currentIndex() == TfGoodSetting::tabCharge && !editor->Busy(); }, 5000));
    TEditListGrid *names = editor->cxTable05;
    ASSERT_TRUE(WaitFor([names] { return names->model()->rowCount() == 3; }, 3000));
    ASSERT_EQ(names->model()->index(0, 0).data().toString(), QStringLiteral("드라이"));

    // "드라이클리닝세" tapped on the keyboard's own keys: the seventh syllable is not taken.
    ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(names, 0, 0, QStringLiteral("fKeyboard"), [](QWidget *keyboard) {
        TypeNameOnKeyboard(keyboard, QStringLiteral("ㄷㅡㄹㅏㅇㅣㅋㅡㄹㄹㅣㄴㅣㅇㅅㅔ"));
    }, false));
    const QString renamed = QStringLiteral("드라이클리닝");
    ASSERT_EQ(renamed.size(), TextLengths::kServiceName);
    EXPECT_EQ(names->model()->index(0, 0).data().toString(), renamed);
    presenter->alerts.clear();
    Click(editor->btnOk04);
    ASSERT_TRUE(WaitFor([this] { return !presenter->alerts.isEmpty() && !editor->Busy(); }, 5000)) << "no message after the save";
    EXPECT_EQ(presenter->alerts.value(0), QStringLiteral("요청하신 작업이 정상 처리됐습니다. [Code : 0]"));
    EXPECT_EQ(CodeName(QStringLiteral("00")), renamed);
    Screenshot(folder(), QStringLiteral("service_renamed"));

    // The reception: a garment of the first goods group, dry cleaned by default.
    SearchCustomer(kCustomer);
    const QString laundry = QLatin1String(GetParam().formName);
    TfLaundry01 *host = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        QMdiSubWindow *sub = ShownScreen(laundry);
        host = sub ? qobject_cast<TfLaundry01 *>(sub->widget()) : nullptr;
        return host && host->frmLaundryRegisterFrame->frmCustomer01->CustomerId() > 0 && !host->Timer1->isActive();
    }, 10000)) << "no " << laundry.toStdString() << " for the customer";
    TfrmLaundryRegisterFrame *reception = host->frmLaundryRegisterFrame;
    TGoodsPanel *panel = reception->cxPageControl1;
    panel->SetPage(TGoodsPanel::pgGoodsA);
    Click(GetParam().screenDesign == 1 ? static_cast<QWidget *>(panel->GroupPictureButton(1))
                                       : static_cast<QWidget *>(panel->GroupNameButton(1)));
    ASSERT_TRUE(WaitFor([&] { return reception->Rows().RecordCount() == 1; }, 3000));
    EXPECT_EQ(reception->Rows().Row(0).Text(cxGoodName), kLongestGood);
    EXPECT_EQ(reception->Rows().Row(0).Text(cxProcName), renamed);

    TReceptionGrid *grid = reception->cxGrid01;
    ASSERT_TRUE(WaitUntilPainted(grid));
    // The goods cell draws its picture before the name, the service cell the cross of a second
    // service before its name.
    const int cross = QFontMetrics(GarmentCellPaint::RedCrossFont()).horizontalAdvance(QChar(kGlyphClose)) + 4;
    EXPECT_TRUE(GridChecks::TextsShowWhole(grid, {cxGoodName, cxProcName},
                                           {{cxGoodName, GarmentCellPaint::PictureSide() + 1}, {cxProcName, cross}}));
    // The normal design's grid never scrolls sideways (the wide design's does on a screen narrower
    // than its designed widths).
    if (GetParam().screenDesign == 0) {
        EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width()) << "every column stays on the grid";
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << "the grid scrolls sideways";
    }
    Screenshot(folder(), QStringLiteral("service_renamed_reception"));
}

TEST_P(LongestNamesTouch, AGoodsNameStopsAtElevenSyllables)
{
    TfGoodSetting::TGoodsPage &page = editor->goods[size_t(TfGoodSetting::tabGoodsA)];
    ASSERT_NE(page.btnGoodGroup[0], nullptr);
    Click(page.btnGoodGroup[0]);
    ASSERT_TRUE(WaitFor([&] { return page.model->Count() > 0 && !editor->Busy(); }, 5000));
    ASSERT_EQ(page.grid->model()->index(0, TfGoodSetting::colName).data().toString(), kLongestGood);
    // Twelve syllables tapped over the first good's eleven: the keyboard keeps eleven.
    ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(page.grid, 0, TfGoodSetting::colName, QStringLiteral("fKeyboard"), [](QWidget *keyboard) {
        TypeNameOnKeyboard(keyboard, QStringLiteral("ㄱㅏㄴㅏㄷㅏㄹㅏㅁㅏㅂㅏㅅㅏㅇㅏㅈㅏㅊㅏㅋㅏㅌㅏ"));
    }, false));
    EXPECT_EQ(page.grid->model()->index(0, TfGoodSetting::colName).data().toString(), QStringLiteral("가나다라마바사아자차카"));
    Screenshot(folder(), QStringLiteral("goods_name_typed"));
}

INSTANTIATE_TEST_SUITE_P(Designs, LongestNamesTouch, ::testing::Values(kNormal, kWide), DesignName);

} // namespace
