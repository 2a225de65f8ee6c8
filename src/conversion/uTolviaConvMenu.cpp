/*
 * Shows the menu from which the older data is converted: three columns of step buttons, one large
 * button for the whole conversion and two verification buttons below the third column. The step
 * tables drive the columns: each entry becomes a button whose object name is the name of the form
 * it opens, so a click needs no further lookup. The whole run and the verifications share the flag
 * ARun. The constructor creates the widgets and FormRealign alone places what lies in the client
 * panel, first at the end of construction and then at every resize.
 */
#include "uTolviaConvMenu.h"

#include "uConvScreenFrame.h"
#include "uTolviaConv.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "uikit/uChildForms.h"
#include "uikit/uFormStyle.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <algorithm>

// Set by the constructor and cleared by the destructor, so it is null while no menu exists.
TfTolviaConvMenu *fTolviaConvMenu = nullptr;
CHILD_FORM_CLASS(TfTolviaConvMenu);

using namespace ScreenLook;

namespace {

// One step of the menu. The form name ends up as the button's object name and is what ConvClick
// hands to CreateChildForm, so changing it changes which form opens.
struct StepButton
{
    // Read as UTF-8, unlike the form name, which is read as Latin-1 and must stay plain.
    const char *caption;
    const char *formName;
};

// The order here is the order on the screen, from top to bottom.
const StepButton kColumn1[] = {
    {"기본 환경 설정", "fSystemConfigConv"}, {"금고설정", "fSafeBoxConv"}, {"프린터 설정", "fPrinterDeviceConv"},
    {"프린터 폼 설정", "fPrintFormConv"}, {"카드 단말기 설정", "fCardDeviceSettingConv"},
    {"발신자 표시 설정", "fCidInfoConv"}, {"태그색상", "fTagColorConv"}, {"단축키", "fHotKeyConv"},
    {"사용자", "fUserConv"}, {"사용자 택 정보", "fUserTagInfoConv"}};
const StepButton kColumn2[] = {
    {"색상코드", "fColorConv"}, {"무늬코드", "fPatternConv"}, {"브랜드코드", "fBrandConv"}, {"특이사항", "fRemarkConv"},
    {"상품그룹", "fGoodGroupConv"}, {"상품", "fGoodConv"}, {"묶음상품 그룹", "fTieGroupConv"},
    {"묶음상품 목록", "fTieListConv"}, {"수선료", "fRepairChargeConv"}, {"기술료", "fTechnicalChargeConv"},
    {"서비스요금 할인/할증율", "fServiceRateConv"}, {"이벤트", "fEventConv"}, {"이벤트 상세", "fEventDetailConv"}};
const StepButton kColumn3[] = {
    {"고객", "fCustomerConv"}, {"고객유형", "fCustomerTypeConv"}, {"접수정보", "fLaundryConv"},
    {"접수상품정보", "fLaundryGoodConv"}, {"접수상품처리정보", "fLaundryProcConv"}, {"상품접수이미지", "fLaundryImageConv"},
    {"사고처리정보", "fLaundryClaimConv"}, {"CID 수신이력", "fCidLogConv"}, {"수거/배달정보", "fDeliveryInfoConv"},
    {"결제", "fPaymentConv"}, {"결제상세내역", "fPaymentDetailConv"}, {"카드결제이력", "fVanLogConv"},
    {"메시지환경설정", "fMsgSettingConv"}, {"메세지템플릿", "fMsgTemplateConv"}};

// Red is the low byte and blue the high one, the reverse of the usual RRGGBB notation; white and
// the grey read the same either way.
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kHover = 0xE0E0E0;
constexpr TColor kRunAll = 0xFFDFBF;      // red 191, green 223, blue 255
constexpr TColor kRunAllHover = 0xFFD5AA; // red 170, green 213, blue 255

// The caption is set for all three states so that it stays when the button is hovered or pressed,
// and each border takes the colour of its fill so that no outline shows.
TVoButton *menuButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new TVoButton(parent);
    button->setObjectName(name);
    button->SetUpCaption(caption);
    button->SetDownCaption(caption);
    button->SetHoverCaption(caption);
    button->SetUpColor(kWhite);
    button->SetDownColor(kHover);
    button->SetHoverColor(kHover);
    button->SetUpBorderColor(kWhite);
    button->SetDownBorderColor(kHover);
    button->SetHoverBorderColor(kHover);
    button->SetAlignment(taLeftJustify);
    button->SetPadding(QMargins(20, 7, 20, 7));
    button->SetFocusEnable(false);
    return button;
}

TVoShapePanel *column(QWidget *parent, const char *name)
{
    auto *panel = new TVoShapePanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->SetColor(kWhite);
    return panel;
}

} // namespace

TfTolviaConvMenu::TfTolviaConvMenu(QWidget *parent) : QWidget(parent)
{
    fTolviaConvMenu = this;
    setObjectName(QStringLiteral("fTolviaConvMenu"));
    setWindowTitle(QStringLiteral("톨비아 데이터 이관"));
    SetFormStyle(this);
    pTitle = TitleBand(this, QStringLiteral("톨비아 데이터 이관"), kScreenTitleColor, btnSysClose);
    pClient = column(this, "pClient");
    pTolviaConv_SubMenu01 = column(pClient, "pTolviaConv_SubMenu01");
    pTolviaConv_SubMenu02 = column(pClient, "pTolviaConv_SubMenu02");
    VoShapePanel1 = column(pClient, "VoShapePanel1");
    VoShapePanel2 = column(pClient, "VoShapePanel2");
    // A generic lambda, because the three tables are arrays of different lengths and keep their
    // array types only when passed by reference to a deduced parameter.
    const auto addColumn = [this](TVoShapePanel *panel, const auto &buttons) {
        for (const StepButton &b : buttons) {
            TVoButton *button = menuButton(panel, QString::fromLatin1(b.formName), QString::fromUtf8(b.caption));
            button->OnClick = [this](TVoButton *clicked) { ConvClick(clicked); };
            StepButtons << button;
        }
    };
    addColumn(pTolviaConv_SubMenu01, kColumn1);
    addColumn(pTolviaConv_SubMenu02, kColumn2);
    addColumn(VoShapePanel1, kColumn3);
    // Created after the third table's buttons, which puts these two at the bottom of that column.
    // They stay out of StepButtons, as they open no form.
    VoButton2 = menuButton(VoShapePanel1, QStringLiteral("VoButton2"), QStringLiteral("미수금 검증 및 수정"));
    VoButton3 = menuButton(VoShapePanel1, QStringLiteral("VoButton3"), QStringLiteral("체류/완성건수 검증 및 수정"));
    VoButton2->OnClick = [this](TVoButton *) { VoButton2Click(); };
    VoButton3->OnClick = [this](TVoButton *) { VoButton3Click(); };

    const QString runAll = QStringLiteral("전체데이터\n일괄처리\n \n \n \n 처리 후 데이터를\n꼭 확인해 주시기 바랍니다.");
    VoButton1 = menuButton(pClient, QStringLiteral("VoButton1"), runAll);
    VoButton1->SetAlignment(taCenter);
    // The caption holds line breaks.
    VoButton1->SetSingleLine(false);
    VoButton1->SetUpColor(kRunAll);
    VoButton1->SetDownColor(kRunAllHover);
    VoButton1->SetHoverColor(kRunAllHover);
    VoButton1->SetUpBorderColor(kRunAll);
    VoButton1->SetDownBorderColor(kRunAllHover);
    VoButton1->SetHoverBorderColor(kRunAllHover);
    VoButton1->OnClick = [this](TVoButton *) { VoButton1Click(); };

    VoStaticText1 = new TVoStaticText(VoShapePanel2);
    VoStaticText1->setObjectName(QStringLiteral("VoStaticText1"));
    VoStaticText1->SetCaption(
        QStringLiteral("데이터 이관 완료 후 tolvia.conf 파일의 conv=n 으로 수정후 프로그램을 재 시작 해주시기 바랍니다."));
    VoStaticText1->SetColor(kWhite);

    // "저장" has no action of its own.
    pBottom = ConvBottomBar(this, QStringLiteral("저장"), btnOk, btnClose, btnSysClose);
    resize(ScaleWidth(1008), ScaleHeight(718));
    // A hidden widget gets its resize event only before it is shown, so the first layout is made
    // here, once every widget it touches exists.
    FormRealign();
}

TfTolviaConvMenu::~TfTolviaConvMenu()
{
    PostWindowMessage(DefaultMessageTarget(this), UM_CHILD_CLOSED);
    // A later menu may have taken the pointer over; then it is left alone.
    if (fTolviaConvMenu == this)
        fTolviaConvMenu = nullptr;
}

// Works in two passes, since the panels share the height of the fullest column, known only after
// all buttons are placed. The third column holds 16 buttons: 10 + 16 * 31 + 10 gives 516.
void TfTolviaConvMenu::FormRealign()
{
    const int margin = 10;
    LayOutConvFrame(this, margin, pTitle, btnSysClose, pClient, pBottom, btnOk, btnClose);

    const int stepHeight = 31;
    const QFont font = TextFont(FontPoints(), true);
    int columnHeight = 0;
    for (TVoShapePanel *panel : {pTolviaConv_SubMenu01, pTolviaConv_SubMenu02, VoShapePanel1}) {
        int top = margin;
        // Direct children come in the order they were created, which is what keeps the table
        // order; raising or lowering a button would move it.
        for (TVoButton *button : panel->findChildren<TVoButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            button->setFont(font);
            button->setGeometry(margin, top, 245 - 2 * margin, stepHeight);
            top += stepHeight;
        }
        columnHeight = std::max(columnHeight, top + margin);
    }
    int left = margin;
    for (TVoShapePanel *panel : {pTolviaConv_SubMenu01, pTolviaConv_SubMenu02, VoShapePanel1}) {
        panel->setGeometry(left, margin, 245, columnHeight);
        left += 245 + margin;
    }
    // After the three panels left stands at 10 + 3 * 255 = 775, where the large button begins.
    VoButton1->setFont(font);
    VoButton1->setGeometry(left, margin, 185, columnHeight);
    // The width ends the strip at the large button's right edge: 775 + 185 - 10 = 950 wide from
    // 10, so both end at 960.
    VoShapePanel2->setGeometry(margin, margin + columnHeight + margin, left + 185 - margin, 15 + 2 * margin);
    VoStaticText1->setFont(font);
    VoStaticText1->setGeometry(margin, margin, VoShapePanel2->width() - 2 * margin, 15 + 4);
}

void TfTolviaConvMenu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}

void TfTolviaConvMenu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!AFirst)
        return;
    // Cleared before the work starts, so that a further show event does not run it again.
    AFirst = false;
    RunWithIngBox(ARun, [] { ClearArgs(gArgs); });
}

void TfTolviaConvMenu::ConvClick(TVoButton *button) { CreateChildForm(button->objectName(), false); }

void TfTolviaConvMenu::VoButton1Click()
{
    if (ARun)
        return;
    // Taken before the question, so a second click is ignored while the question is open as well
    // as during the run.
    RunGuard guard(ARun);
    if (ShowMsgBox(QStringLiteral("데이터 이관을 하시면 기존 데이터는 모두 삭제 됩니다.\\n이관 하시겠습니까?")) != mrOk)
        return;
    ShowIngBox(QString());
    ConvertAll();
    CloseIngBox();
}

// Takes a plain function pointer, which the static verification routines fit; the routine's answer
// is not used here.
void TfTolviaConvMenu::runVerification(bool (*routine)())
{
    RunWithIngBox(ARun, [routine] { routine(); });
}

void TfTolviaConvMenu::VoButton2Click() { runVerification(&TTolviaConv::VerifyOutStandingAmt); }

void TfTolviaConvMenu::VoButton3Click() { runVerification(&TTolviaConv::VerifyStayCount); }
