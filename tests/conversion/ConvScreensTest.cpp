// The conversion as the operator meets it: the program started in conversion mode on a shop
// with an older product's file, logged into, the menu opened from the conversion bar of the
// main window on a real X display.
#include "ConvScreenSession.h"
#include "OldTolviaDb.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/MainWindowSession.h"
#include "gui/Screenshot.h"

#include "conversion/uConvStepScreen.h"
#include "conversion/uConvSteps.h"
#include "conversion/uTolviaConv.h"
#include "conversion/uTolviaConvMenu.h"
#include "foundation/uDBConnection.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "shell/uMain.h"
#include "uikit/uAlertBox.h"
#include "uikit/uChildForms.h"
#include "uikit/uDialogPresenter.h"
#include "uikit/uGridView.h"
#include "uikit/uMsgBox.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>

#include <algorithm>

#include <memory>

namespace {

QString folder() { return ScreenSizeFolder(QStringLiteral("conversion")); }

TDBHashMapList rows(const QString &sql)
{
    TDBConnection c;
    c.DBOpen();
    return QueryRunner::Rows(c, sql);
}

} // namespace

class ConvScreens : public ConvScreenSession
{
};

TEST_F(ConvScreens, TheMenuOpensFromTheConversionBarWithAButtonPerStep)
{
    TfTolviaConvMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ExpectScreenFillsTheArea(QStringLiteral("fTolviaConvMenu"));
    EXPECT_FALSE(fMain->pToolbarConv->isVisible());
    EXPECT_EQ(menu->StepButtons.size(), 37);
    for (TVoButton *button : menu->StepButtons)
        EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
    // Every step this program converts has its screen behind its button.
    for (const TConvStep &step : ConvSteps())
        EXPECT_NE(StepButton(menu, step.FormName), nullptr) << step.FormName.toStdString();
    const QString shot = Screenshot(folder(), QStringLiteral("menu"));
    EXPECT_LT(EmptyShare(shot), 0.05);

    // A step whose screen is not built yet opens nothing.
    for (TVoButton *button : menu->StepButtons)
        if (!FindConvStep(button->objectName())) {
            Click(button);
            EXPECT_EQ(ActiveScreenName(), QStringLiteral("fTolviaConvMenu")) << button->objectName().toStdString();
            break;
        }
}

TEST_F(ConvScreens, AStepRunsFromItsScreenAfterTheConfirmationAndListsItsRows)
{
    TfTolviaConvMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    TfConvStep *brand = OpenStep(menu, QStringLiteral("fBrandConv"));
    ASSERT_NE(brand, nullptr);
    ExpectScreenFillsTheArea(QStringLiteral("fBrandConv"));
    EXPECT_EQ(brand->Model()->rowCount(), 0); // the conversion-mode shop starts without brands
    Screenshot(folder(), QStringLiteral("brand_before"));

    // "아니요" converts nothing.
    WhenModalShows(QStringLiteral("fMsgBox"), [](QWidget *modal) { Click(qobject_cast<TfMsgBox *>(modal)->btnClose); });
    Click(brand->btnOk);
    EXPECT_EQ(brand->Model()->rowCount(), 0);
    EXPECT_FALSE(logText().contains(QStringLiteral("브랜드 코드 이관 시작")));

    bool confirmed = false, told = false;
    WhenModalShows(QStringLiteral("fMsgBox"), [&](QWidget *modal) {
        Screenshot(folder(), QStringLiteral("brand_confirm"));
        confirmed = true;
        WhenModalShows(QStringLiteral("fAlertBox"), [&](QWidget *next) {
            auto *alert = qobject_cast<TfAlertBox *>(next);
            told = alert && alert->pClient->Caption().contains(QStringLiteral("[Code : 0]"));
            Screenshot(folder(), QStringLiteral("brand_done"));
            Click(alert->btnClose);
        });
        Click(qobject_cast<TfMsgBox *>(modal)->btnOk);
    });
    Click(brand->btnOk);
    ASSERT_TRUE(WaitFor([&] { return told; }, 10000));
    ASSERT_TRUE(confirmed);
    ASSERT_TRUE(WaitFor([&] { return brand->Model()->rowCount() == 2 && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_EQ(brand->Model()->index(0, 1).data().toString(), QStringLiteral("나이키")); // by Sort_Seq
    EXPECT_EQ(brand->Model()->index(0, 4).data().toString(), QString());             // a null older date
    EXPECT_EQ(rows("Select Count(*) as n From Tb_Brand")[0].GetInt("n"), 2);
    const QString log = logText();
    EXPECT_TRUE(log.contains(QStringLiteral("TfBrandConv.btnOkClick 브랜드 코드 이관 시작")));
    EXPECT_TRUE(log.contains(QStringLiteral("TfBrandConv.btnOkClick 브랜드 코드 이관 종료")));
    const QString shot = Screenshot(folder(), QStringLiteral("brand_after"));
    EXPECT_LT(EmptyShare(shot), 0.05);

    // Back on the menu, its button brings the same screen forward with its rows.
    CreateChildForm(QStringLiteral("fTolviaConvMenu"));
    ASSERT_EQ(ActiveScreenName(), QStringLiteral("fTolviaConvMenu"));
    EXPECT_EQ(OpenStep(menu, QStringLiteral("fBrandConv")), brand);
    EXPECT_EQ(brand->Model()->rowCount(), 2);
}

TEST_F(ConvScreens, PasswordsAreMaskedAndColoursShownInTheirScreens)
{
    presenter = std::make_unique<RecordingPresenter>();
    TfTolviaConvMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    TfConvStep *users = OpenStep(menu, QStringLiteral("fUserConv"));
    ASSERT_NE(users, nullptr);
    Click(users->btnOk);
    ASSERT_TRUE(WaitFor([&] { return users->Model()->rowCount() == 2; }, 10000));
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(users->Model()->index(row, 1).data().toString(), QStringLiteral("********"));
    EXPECT_LT(EmptyShare(Screenshot(folder(), QStringLiteral("users"))), 0.05);

    TfConvStep *cid = OpenStep(menu, QStringLiteral("fCidInfoConv"));
    ASSERT_NE(cid, nullptr);
    Click(cid->btnOk);
    ASSERT_TRUE(WaitFor([&] { return cid->Model()->rowCount() == 1; }, 10000));
    EXPECT_EQ(cid->Model()->index(0, 5).data().toString(), QStringLiteral("********"));

    TfConvStep *tags = OpenStep(menu, QStringLiteral("fTagColorConv"));
    ASSERT_NE(tags, nullptr);
    Click(tags->btnOk);
    ASSERT_TRUE(WaitFor([&] { return tags->Model()->rowCount() == 2; }, 10000));
    const QString shot = Screenshot(folder(), QStringLiteral("tag_colours"));
    // The swatch of the green tag colour is drawn in its cell.
    const QRect cell = tags->cxGrid01->visualRect(tags->Model()->index(0, 1));
    const QPoint swatch = tags->cxGrid01->viewport()->mapToGlobal(cell.topLeft() + QPoint(cell.height() / 2, cell.height() / 2));
    EXPECT_EQ(ScreenPixel(swatch), QColor(0, 255, 0));
}

TEST_F(ConvScreens, TheBatchRunConvertsEveryStepAndTheVerificationsCorrectTheCounters)
{
    presenter = std::make_unique<RecordingPresenter>();
    TfTolviaConvMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);

    presenter->confirmAnswer = mrCancel;
    Click(menu->VoButton1);
    EXPECT_EQ(rows("Select Count(*) as n From Tb_Brand")[0].GetInt("n"), 0);

    presenter->confirmAnswer = mrOk;
    Click(menu->VoButton1);
    ASSERT_TRUE(WaitFor([&] { return !presenter->busyShown; }, 20000));
    EXPECT_TRUE(presenter->alerts.isEmpty()) << presenter->alerts.join(u'|').toStdString();
    EXPECT_EQ(rows("Select Count(*) as n From Tb_Brand")[0].GetInt("n"), 2);
    EXPECT_EQ(rows("Select Count(*) as n From Tb_User")[0].GetInt("n"), 2);
    EXPECT_EQ(rows("Select Store_Name From Tb_SystemConfig")[0].GetString("Store_Name"), QStringLiteral("톨비아세탁"));
    EXPECT_EQ(rows("Select Count(*) as n From Tb_HotKey")[0].GetInt("n"), 2);
    EXPECT_EQ(rows("Select Count(*) as n From Tb_Good_Group")[0].GetInt("n"), 2);
    EXPECT_EQ(rows("Select Count(*) as n From Tb_Good")[0].GetInt("n"), 3);
    EXPECT_TRUE(presenter->busy.join(u'|').contains(QStringLiteral("특이사항 이관중입니다.")));
    EXPECT_TRUE(presenter->busy.join(u'|').contains(QStringLiteral("상품정보 이관중입니다.\r\n잠시만 기다려 주시기 바랍니다.")))
        << presenter->busy.join(u'|').toStdString();
    // The rates, sets, charges, events, logs and message setup follow in their order.
    const struct {
        const char *table;
        int rows;
    } converted[] = {{"Tb_Service_Rate", 1}, {"Tb_Tie_Group", 1}, {"Tb_Tie_List", 2}, {"Tb_Repair_Charge", 1},
                     {"Tb_Technical_Charge", 1}, {"Tb_Event", 1}, {"Tb_Event_Detail", 1}, {"Tb_Van_Log", 2},
                     {"Tb_CidLog", 1}, {"Tb_Delivery_Info", 1}, {"Tb_Msg_Setting", 1}, {"Tb_Msg_Template", 2}};
    for (const auto &c : converted)
        EXPECT_EQ(rows(QStringLiteral("Select Count(*) as n From %1").arg(QLatin1String(c.table)))[0].GetInt("n"), c.rows) << c.table;
    EXPECT_EQ(rows("Select Cid_Idx From Tb_Delivery_Info")[0].GetInt("Cid_Idx"), rows("Select Idx From Tb_CidLog")[0].GetInt("Idx"));
    const QString busy = presenter->busy.join(u'|');
    QStringList order;
    for (const char *text : {"서비스 할인/할증율 이관중", "묶음 그룹 이관중", "묶음 목록 이관중", "복원료 이관중",
                             "기술료 이관중", "이벤트 이관중", "이벤트 상세정보 이관중", "카드결제 이력 이관중", "CID 수신이력 이관중",
                             "수거/배달정보 이관중", "메시지 설정 이관중", "메시지 템플릿 이관중", "미수금 검증"})
        order << QString::fromUtf8(text);
    qsizetype at = 0;
    for (const QString &text : order) {
        const qsizetype next = busy.indexOf(text, at);
        EXPECT_GE(next, at) << text.toStdString();
        at = std::max(at, next);
    }
    // The customers, their receptions with garments, lines, photo and claim, and the payments.
    const struct {
        const char *table;
        int rows;
    } orders[] = {{"Tb_Customer", 2}, {"Tb_Customer_Type", 2}, {"Tb_Laundry", 1}, {"Tb_Laundry_Good", 2},
                     {"Tb_Laundry_Proc", 2}, {"Tb_Laundry_Image", 1}, {"Tb_Laundry_Claim", 1}, {"Tb_Payment", 1},
                     {"Tb_Payment_Detail", 1}};
    for (const auto &c : orders)
        EXPECT_EQ(rows(QStringLiteral("Select Count(*) as n From %1").arg(QLatin1String(c.table)))[0].GetInt("n"), c.rows) << c.table;
    EXPECT_TRUE(presenter->busy.join(u'|').contains(QStringLiteral("결제상세정보 이관중입니다.")));

    // A customer with a wrong outstanding amount and one with null counters.
    exec("Insert Into Tb_Customer (Id, Name, In_Amt, Out_Amt, Stay_Count, Complete_Count) Values"
         " (81, 'wrong', 700, 0, 9, 0), (82, 'null', null, null, null, null)");
    exec("Insert Into Tb_Laundry (Idx, Customer_Id) Values (81, 81), (82, 82)");
    exec("Insert Into Tb_Laundry_Good (Idx, Laundry_Idx, Laundry_Status, Good_Count) Values (81, 81, '03', 2), (82, 82, '01', 1)");
    exec("Insert Into Tb_Laundry_Proc (Laundry_Good_Idx, RCharge, IAmt, Cancel_YN) Values (81, 3000, 0, 0), (82, 1000, 0, 0)");
    Click(menu->VoButton2);
    ASSERT_TRUE(WaitFor([&] { return !presenter->busyShown; }, 10000));
    TDBHashMapList customers = rows("Select * From Tb_Customer Where Id In (81, 82) Order by Id");
    EXPECT_EQ(customers[0].GetVariant("In_Amt").toLongLong(), 3000);
    EXPECT_EQ(customers[1].GetVariant("In_Amt").toLongLong(), 1000);
    EXPECT_EQ(customers[1].GetVariant("Out_Amt").toLongLong(), 0);
    EXPECT_EQ(customers[0].GetInt("Stay_Count"), 9); // the other button's
    Click(menu->VoButton3);
    ASSERT_TRUE(WaitFor([&] { return !presenter->busyShown; }, 10000));
    customers = rows("Select * From Tb_Customer Where Id In (81, 82) Order by Id");
    EXPECT_EQ(customers[0].GetInt("Stay_Count"), 2);
    EXPECT_EQ(customers[0].GetInt("Complete_Count"), 2);
    EXPECT_EQ(customers[1].GetVariant("Stay_Count").toLongLong(), 1);
    EXPECT_EQ(customers[1].GetVariant("Complete_Count").toLongLong(), 0);
    EXPECT_TRUE(presenter->alerts.isEmpty());
    EXPECT_LT(EmptyShare(Screenshot(folder(), QStringLiteral("menu_after_batch"))), 0.05);
}

TEST_F(ConvScreens, TheShopSettingsStepPutsTheConvertedSettingsInForceAndOutlivesTheMenu)
{
    presenter = std::make_unique<RecordingPresenter>();
    TfTolviaConvMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    TfConvStep *config = OpenStep(menu, QStringLiteral("fSystemConfigConv"));
    ASSERT_NE(config, nullptr);
    ASSERT_NE(gSystemConfig.WadrobeCount, 350);
    Click(config->btnOk);
    ASSERT_TRUE(WaitFor([&] { return !presenter->busyShown; }, 10000));
    EXPECT_TRUE(presenter->alerts.value(0).startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다.")));
    EXPECT_EQ(config->Model()->rowCount(), 1);
    EXPECT_EQ(gSystemConfig.StoreName, QStringLiteral("톨비아세탁"));
    EXPECT_EQ(gSystemConfig.WadrobeCount, 350);
    EXPECT_LT(EmptyShare(Screenshot(folder(), QStringLiteral("shop_settings"))), 0.05);

    // The screens the menu opened stay when it closes.
    CreateChildForm(QStringLiteral("fTolviaConvMenu"));
    Click(menu->btnClose);
    ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fTolviaConvMenu")) == nullptr; }, 10000));
    EXPECT_NE(ShownScreen(QStringLiteral("fSystemConfigConv")), nullptr);
}

// Each step screen of the price list's rates, sets and charges, the events, the logs and the
// message setup: opened from the menu, run after the confirmation, listing what it converted.
TEST_F(ConvScreens, TheSetChargeEventLogAndMessageStepsListWhatTheyConverted)
{
    presenter = std::make_unique<RecordingPresenter>();
    ASSERT_TRUE(TTolviaConv::GoodGroup());
    ASSERT_TRUE(TTolviaConv::Good());
    TfTolviaConvMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Each screen, the rows it lists after its run, and one cell (row 0) with its caption.
    const struct {
        const char *formName;
        int rows;
        const char *caption, *cell;
    } steps[] = {{"fServiceRateConv", 1, "고급", "130"},          {"fTieGroupConv", 1, "그룹명", "정장세트"},
                 {"fTieListConv", 2, "묶음상품 요금", "6,000"},   {"fRepairChargeConv", 1, "일반요금", "3,000"},
                 {"fTechnicalChargeConv", 1, "일반요금", "8,000"}, {"fEventConv", 1, "이벤트최소금액", "10,000"},
                 {"fEventDetailConv", 1, "서비스코드", "00"},     {"fVanLogConv", 2, "취소구분", "1"},
                 {"fCidLogConv", 1, "발신자번호", "01012345678"}, {"fDeliveryInfoConv", 1, "요청일시", "2021-03-05 14:30"},
                 {"fMsgSettingConv", 1, "회신번호", "021234567"}, {"fMsgTemplateConv", 2, "템플릿구분", "접수(수거)완료 메세지"}};
    for (const auto &step : steps) {
        const QString formName = QString::fromLatin1(step.formName);
        SCOPED_TRACE(step.formName);
        TfConvStep *screen = OpenStep(menu, formName);
        ASSERT_NE(screen, nullptr);
        ExpectScreenFillsTheArea(formName);
        presenter->alerts.clear();
        Click(screen->btnOk);
        ASSERT_TRUE(WaitFor([&] { return screen->Model()->rowCount() == step.rows && !presenter->busyShown; }, 10000))
            << screen->Model()->rowCount();
        EXPECT_TRUE(presenter->alerts.value(0).startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다.")))
            << presenter->alerts.join(u'|').toStdString();
        int column = -1;
        for (int c = 0; c < screen->Model()->columnCount(); ++c)
            if (screen->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == QString::fromUtf8(step.caption))
                column = c;
        ASSERT_GE(column, 0);
        EXPECT_EQ(screen->Model()->index(0, column).data().toString(), QString::fromUtf8(step.cell));
        const QString shot = Screenshot(folder(), formName.mid(1));
        EXPECT_LT(EmptyShare(shot), 0.05);
        const QString log = logText();
        EXPECT_TRUE(log.contains(QStringLiteral("T%1.btnOkClick %2").arg(formName, FindConvStep(formName)->StartText)));
        EXPECT_TRUE(log.contains(QStringLiteral("T%1.btnOkClick %2").arg(formName, FindConvStep(formName)->EndText)));
    }
}

// The cash drawer's screen lists a stored row whose auto-open is null as 1, and goes on.
TEST_F(ConvScreens, TheCashDrawerScreenShowsANullAutoOpenAsOne)
{
    presenter = std::make_unique<RecordingPresenter>();
    exec("Delete From Tb_SafeBox");
    exec("Insert Into Tb_SafeBox (Hot_Key, SafeBox_Pwd, Auto_Open) Values ('F9', '1234', Null)");
    TfTolviaConvMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    TfConvStep *drawer = OpenStep(menu, QStringLiteral("fSafeBoxConv"));
    ASSERT_NE(drawer, nullptr);
    ASSERT_TRUE(WaitFor([&] { return drawer->Model()->rowCount() == 1 && !presenter->busyShown; }, 10000));
    EXPECT_TRUE(presenter->alerts.isEmpty()) << presenter->alerts.join(u'|').toStdString();
    EXPECT_EQ(drawer->Model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("자동열림"));
    EXPECT_EQ(drawer->Model()->index(0, 0).data().toString(), QStringLiteral("F9"));
    EXPECT_EQ(drawer->Model()->index(0, 1).data().toString(), QStringLiteral("********"));
    EXPECT_EQ(drawer->Model()->index(0, 2).data().toString(), QStringLiteral("1"));
    EXPECT_LT(EmptyShare(Screenshot(folder(), QStringLiteral("cash_drawer"))), 0.05);
}

// Run one by one from their screens, the shop settings step, then the tag step and the card
// history step: the tag counters follow the shop's converted kind (0, where a new shop has 2),
// and the approvals kept without months list 0.
TEST_F(ConvScreens, TheTagAndCardStepsRunFromTheirScreensFollowTheConvertedSettings)
{
    presenter = std::make_unique<RecordingPresenter>();
    old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 3}, {"VAN_HIST_APPROVAL_NO", "30005555"}, {"VAN_HIST_DIVISION_MONTH", ""}});
    ASSERT_EQ(gSystemConfig.TagDiv, 2);
    TfTolviaConvMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    const auto run = [&](const QString &formName) -> TfConvStep * {
        TfConvStep *screen = OpenStep(menu, formName);
        if (!screen)
            return nullptr;
        presenter->alerts.clear();
        Click(screen->btnOk);
        if (!WaitFor([&] { return !presenter->alerts.isEmpty() && !presenter->busyShown; }, 10000))
            return nullptr;
        EXPECT_TRUE(presenter->alerts.first().startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다.")))
            << presenter->alerts.join(u'|').toStdString();
        return screen;
    };
    ASSERT_NE(run(QStringLiteral("fSystemConfigConv")), nullptr);
    TfConvStep *tags = run(QStringLiteral("fUserTagInfoConv"));
    ASSERT_NE(tags, nullptr);
    ASSERT_TRUE(WaitFor([&] { return tags->Model()->rowCount() == 1; }, 10000));
    const auto cellOf = [](TfConvStep *screen, const char *caption) {
        for (int c = 0; c < screen->Model()->columnCount(); ++c)
            if (screen->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == QString::fromUtf8(caption))
                return screen->Model()->index(0, c).data().toString();
        return QStringLiteral("no column");
    };
    EXPECT_EQ(cellOf(tags, "시작번호"), QStringLiteral("00001"));
    EXPECT_EQ(cellOf(tags, "현재번호"), QStringLiteral("00124"));
    EXPECT_EQ(cellOf(tags, "마지막번호"), QStringLiteral("99999"));
    EXPECT_LT(EmptyShare(Screenshot(folder(), QStringLiteral("user_tags"))), 0.05);
    TfConvStep *cards = run(QStringLiteral("fVanLogConv"));
    ASSERT_NE(cards, nullptr);
    ASSERT_TRUE(WaitFor([&] { return cards->Model()->rowCount() == 3; }, 10000));
    EXPECT_EQ(rows("Select typeof(Div_Month) || ':' || Div_Month as m From Tb_Van_Log Where Idx = 3")[0].GetString("m"), "integer:0");
    int months = -1;
    for (int c = 0; c < cards->Model()->columnCount(); ++c)
        if (cards->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == QStringLiteral("할부개월"))
            months = c;
    ASSERT_GE(months, 0);
    EXPECT_EQ(cards->Model()->index(2, months).data().toString(), QStringLiteral("0"));
    EXPECT_LT(EmptyShare(Screenshot(folder(), QStringLiteral("card_history"))), 0.05);
}
