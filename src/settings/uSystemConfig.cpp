/*
 * Lays out thirteen captioned rows of controls, fills them from gSystemConfig on the first show
 * and writes them back through UpdateSystemConfig when the user saves. The constructor makes the
 * controls row by row and wires their handlers; FormRealign then stacks the rows and fits the form
 * to them. ConfigFromControls is the reverse of LoadConfig, so a setting added to one belongs in
 * the other. A save runs CheckInput, the write and a reload in that order, and posts
 * UM_CONFIG_CHANGED if the reload brought another screen design. ARun marks a running operation,
 * and the button handlers return at once while it is set.
 */
#include "uSystemConfig.h"

#include "uCustomerTypeSetting.h"
#include "foundation/uShellMessages.h"
#include "uSettingsData.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uUserSetting.h"

#include "foundation/uErrorCode.h"
#include "routines/uFunctionConfig.h"
#include "foundation/uFunctionText.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uNumberRanges.h"
#include "foundation/uTolviaError.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uFormStyle.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uDisabledLook.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <cmath>

TfSystemConfig *fSystemConfig = nullptr;
CHILD_FORM_CLASS(TfSystemConfig);

using namespace ScreenLook;

namespace {

const QString kUnit = QStringLiteral("TfSystemConfig");
// Design units, scaled where they are used. kCaptionWidth serves both addRow for the caption panel
// and ScreenBuilder for the first control, which keeps the two in line.
constexpr int kRowHeight = 39;
constexpr int kCaptionWidth = 150;
constexpr int kOptionWidth = 110;

// Half to even, as the saved whole numbers are rounded.
int roundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, half to even by default: 2.5 gives 2 and 3.5
    // gives 4. CheckInput uses the same call, so the number tested is the number stored.
    return int(std::nearbyint(value));
}

// The number a field shows; its grouping commas (the wardrobe count's ",0;") left out.
double fieldNumber(const QLineEdit *field)
{
    // The C locale takes the point as decimal mark whatever the system language is: "1,200.5"
    // gives 1200.5. An empty or unreadable text gives 0, which CheckInput tests like a typed 0.
    return QLocale::c().toDouble(field->text().remove(u','));
}

// Whole values are written without decimals and others with two: 3 gives "3", 2.5 gives "2.50".
// fieldNumber reads both forms back.
QString numberText(double value)
{
    return QString::number(value, 'f', value == std::floor(value) ? 0 : 2);
}

// Places the controls of one row from left to right. The cursor m_x starts 5 pixels behind the
// caption and moves on by each scaled width plus 5, so the order of the calls is the order on the
// screen. At a scale of 1 the first control stands at 155 and, if that is 110 wide, the next at
// 270.
class ScreenBuilder
{
public:
    ScreenBuilder(QWidget *row) : m_row(row), m_x(ScaleWidth(kCaptionWidth) + 5) {}
    template <typename W> W *place(W *widget, int width)
    {
        // The height comes from the row, so the row must have its size before anything is placed
        // on it, as addRow sees to.
        const int h = m_row->height();
        widget->setGeometry(m_x, 4, ScaleWidth(width), h - 8);
        m_x += ScaleWidth(width) + 5;
        return widget;
    }
    void gap(int width) { m_x += ScaleWidth(width); }
    int x() const { return m_x; }

private:
    QWidget *m_row;
    int m_x;
};

TVoShapePanel *textLabel(QWidget *parent, const QString &text)
{
    auto *label = new TVoShapePanel(parent);
    label->SetCaption(text);
    label->SetColor(clWhite);
    label->SetBorderType(btNone);
    label->SetFontColor(clBlack);
    label->setFont(TextFont(FontPoints()));
    return label;
}

} // namespace

// Builds the controls without values; those come with the first showEvent. OptionButton gets false
// for choices of which LoadConfig presses one, such as the two release modes, and true for flags
// that it sets one by one, such as the two outstanding alerts.
TfSystemConfig::TfSystemConfig(QWidget *parent) : QWidget(parent)
{
    fSystemConfig = this;
    setObjectName(QStringLiteral("fSystemConfig"));
    setWindowTitle(QStringLiteral("기본환경 설정"));
    SetFormStyle(this);
    pTitle = TitleBand(this, QStringLiteral("기본환경 설정"), kScreenTitleColor, btnSysClose);
    pRows = new QWidget(this);

    // 1 release date
    QWidget *row = addRow(QStringLiteral("출고예정일"));
    ScreenBuilder b(row);
    btnReleaseDiv0 = b.place(OptionButton(row, QStringLiteral("btnReleaseDiv0"), QStringLiteral("공휴일제외"), false), kOptionWidth);
    btnReleaseDiv1 = b.place(OptionButton(row, QStringLiteral("btnReleaseDiv1"), QStringLiteral("공휴일포함"), false), kOptionWidth);
    b.place(textLabel(row, QStringLiteral("예정일")), 50);
    edReleaseDay = b.place(NumberField(row, QStringLiteral("edReleaseDay")), 60);
    b.place(textLabel(row, QStringLiteral("일")), 20);

    // 2 mileage
    row = addRow(QStringLiteral("마일리지"));
    b = ScreenBuilder(row);
    btnMileageDiv1 = b.place(OptionButton(row, QStringLiteral("btnMileageDiv1"), QStringLiteral("적립"), false), 70);
    btnMileageDiv0 = b.place(OptionButton(row, QStringLiteral("btnMileageDiv0"), QStringLiteral("적립안함"), false), 80);
    btnMileageInit = b.place(ActionButton(row, QStringLiteral("btnMileageInit"), QStringLiteral("초기화"), kSaveColor), 70);
    // The accrual controls get a panel of their own so that ChangeHandling can hide them together
    // when mileage is off.
    pMileageSave = new QWidget(row);
    pMileageSave->setObjectName(QStringLiteral("pMileageSave"));
    pMileageSave->setGeometry(b.x(), 0, ScaleWidth(560), ScaleHeight(kRowHeight));
    int x = 0; // the accrual panel starts at its own left edge
    // Does for this panel what ScreenBuilder::place does for a row. It returns a plain QWidget,
    // hence the casts on the results that are kept.
    auto put = [&](QWidget *widget, int width) {
        widget->setGeometry(x, 4, ScaleWidth(width), pMileageSave->height() - 8);
        x += ScaleWidth(width) + 5;
        return widget;
    };
    put(textLabel(pMileageSave, QStringLiteral("적립시점")), 60);
    btnMileageSaveDiv01 = static_cast<TVoButton *>(put(OptionButton(pMileageSave, QStringLiteral("btnMileageSaveDiv01"), QStringLiteral("선불"), true), 55));
    btnMileageSaveDiv02 = static_cast<TVoButton *>(put(OptionButton(pMileageSave, QStringLiteral("btnMileageSaveDiv02"), QStringLiteral("후불"), true), 55));
    put(textLabel(pMileageSave, QStringLiteral("현금")), 35);
    edCashSaveRate = static_cast<QLineEdit *>(put(NumberField(pMileageSave, QStringLiteral("edCashSaveRate")), 50));
    put(textLabel(pMileageSave, QStringLiteral("% 적립")), 50);
    put(textLabel(pMileageSave, QStringLiteral("카드")), 35);
    edCardSaveRate = static_cast<QLineEdit *>(put(NumberField(pMileageSave, QStringLiteral("edCardSaveRate")), 50));
    put(textLabel(pMileageSave, QStringLiteral("% 적립")), 50);

    // 3 payment basis
    row = addRow(QStringLiteral("우리업소는"));
    b = ScreenBuilder(row);
    btnPayDiv0 = b.place(OptionButton(row, QStringLiteral("btnPayDiv0"), QStringLiteral("선불기준"), false), kOptionWidth);
    btnPayDiv1 = b.place(OptionButton(row, QStringLiteral("btnPayDiv1"), QStringLiteral("후불기준"), false), kOptionWidth);

    // 4 colour choice
    row = addRow(QStringLiteral("접수시 색상 선택창"));
    b = ScreenBuilder(row);
    btnColorChoice1 = b.place(OptionButton(row, QStringLiteral("btnColorChoice1"), QStringLiteral("자동열림"), false), kOptionWidth);
    btnColorChoice0 = b.place(OptionButton(row, QStringLiteral("btnColorChoice0"), QStringLiteral("사용안함"), false), kOptionWidth);

    // 5 outstanding alerts
    row = addRow(QStringLiteral("미수금 존재시 알림"));
    b = ScreenBuilder(row);
    btnPayAlert01 = b.place(OptionButton(row, QStringLiteral("btnPayAlert01"), QStringLiteral("출고미수금"), true), kOptionWidth);
    btnPayAlert02 = b.place(OptionButton(row, QStringLiteral("btnPayAlert02"), QStringLiteral("전일미수금"), true), kOptionWidth);

    // 6 tag kind
    row = addRow(QStringLiteral("택 종류"));
    b = ScreenBuilder(row);
    const char *kinds[] = {"비모라택", "일제바코드", "일제종이택", "모가온"};
    // The index is the value stored in TagDiv, so the order of the kinds must stay as it is.
    for (int i = 0; i < 4; ++i)
        btnTagDiv[size_t(i)] = b.place(OptionButton(row, QStringLiteral("btnTagDiv%1").arg(i), QString::fromUtf8(kinds[i]), false), kOptionWidth);
    lblBrn = b.place(textLabel(row, QStringLiteral("지점번호")), 60);
    edBrn = b.place(new QLineEdit(row), 80);
    edBrn->setObjectName(QStringLiteral("edBrn"));
    edBrn->setFont(TextFont(FontPoints()));
    edBrn->installEventFilter(this);

    // 7 tag use
    row = addRow(QStringLiteral("택 사용 방식"));
    b = ScreenBuilder(row);
    btnTagUse0 = b.place(OptionButton(row, QStringLiteral("btnTagUse0"), QStringLiteral("단일택번호사용"), false), 130);
    btnTagUse1 = b.place(OptionButton(row, QStringLiteral("btnTagUse1"), QStringLiteral("담당자별 별도사용"), false), 130);
    btnUserSetting = b.place(ActionButton(row, QStringLiteral("btnUserSetting"), QStringLiteral("담당자 설정"), kRowButtonColor), 100);
    GreyWhenDisabled(btnUserSetting); // refused to a staff user, and drawn so

    // 8 duplicate tags
    row = addRow(QStringLiteral("당일접수 택번호 중복"));
    b = ScreenBuilder(row);
    btnTagDup1 = b.place(OptionButton(row, QStringLiteral("btnTagDup1"), QStringLiteral("허용"), false), kOptionWidth);
    btnTagDup0 = b.place(OptionButton(row, QStringLiteral("btnTagDup0"), QStringLiteral("허용안함"), false), kOptionWidth);

    // 9 customer search
    row = addRow(QStringLiteral("기본 고객 조회조건"));
    b = ScreenBuilder(row);
    cbSearchDiv = b.place(new QComboBox(row), 120);
    cbSearchDiv->setObjectName(QStringLiteral("cbSearchDiv"));
    cbSearchDiv->setFont(TextFont(FontPoints()));
    // The position in this list is what SearchDiv stores, so a new entry belongs at the end.
    for (const char *name : {"통합검색", "고객명", "고객번호", "전화번호", "택번호", "주소검색", "접수번호검색"})
        cbSearchDiv->addItem(QString::fromUtf8(name));
    b.place(textLabel(row, QStringLiteral("통합검색조건")), 90);
    btnNameSearch = b.place(OptionButton(row, QStringLiteral("btnNameSearch"), QStringLiteral("고객명"), true), 80);
    btnIdSearch = b.place(OptionButton(row, QStringLiteral("btnIdSearch"), QStringLiteral("고객번호"), true), 80);
    btnPhoneSearch = b.place(OptionButton(row, QStringLiteral("btnPhoneSearch"), QStringLiteral("전화번호"), true), 80);
    btnAddressSearch = b.place(OptionButton(row, QStringLiteral("btnAddressSearch"), QStringLiteral("주소"), true), 80);

    // 10 screen design
    row = addRow(QStringLiteral("화면설정"));
    b = ScreenBuilder(row);
    btnScreenDesign0 = b.place(OptionButton(row, QStringLiteral("btnScreenDesign0"), QStringLiteral("기본 화면"), false), kOptionWidth);
    btnScreenDesign1 = b.place(OptionButton(row, QStringLiteral("btnScreenDesign1"), QStringLiteral("이미지 화면"), false), kOptionWidth);

    // 11 wardrobe
    row = addRow(QStringLiteral("옷장갯수 설정"));
    b = ScreenBuilder(row);
    edWadrobeCount = b.place(NumberField(row, QStringLiteral("edWadrobeCount")), 80);
    b.place(textLabel(row, QStringLiteral("개")), 20);

    // 12 hot keys
    row = addRow(QStringLiteral("단축키 설정"));
    b = ScreenBuilder(row);
    btnHotKeySetting = b.place(ActionButton(row, QStringLiteral("btnHotKeySetting"), QStringLiteral("설정"), kRowButtonColor), 80);

    // 13 customer types and the journal
    row = addRow(QStringLiteral("고객 구분 설정"));
    b = ScreenBuilder(row);
    btnCustomerTypeSetting = b.place(ActionButton(row, QStringLiteral("btnCustomerTypeSetting"), QStringLiteral("설정"), kRowButtonColor), 80);
    lblSyncCount = b.place(textLabel(row, QStringLiteral("데이터 동기화 잔여 건수:조회전(조회버튼을 클릭해주세요)")), 330);
    lblSyncCount->SetAlignment(taLeftJustify);
    btnSyncCount = b.place(ActionButton(row, QStringLiteral("btnSyncCount"), QStringLiteral("조회"), kRowButtonColor), 70);

    btnSave = ActionButton(this, QStringLiteral("btnSave"), QStringLiteral("저장"), kSaveColor);
    btnClose = ActionButton(this, QStringLiteral("btnClose"), QStringLiteral("닫기"), kCloseColor);

    for (TVoButton *option : {btnMileageDiv1, btnMileageDiv0, btnTagDiv[0], btnTagDiv[1], btnTagDiv[2], btnTagDiv[3]})
        option->OnChange = [this](TVoButton *) { ChangeHandling(); };
    // Connected before LoadConfig runs, so the loaded number is cut by the same rule as a typed
    // one.
    connect(edBrn, &QLineEdit::textChanged, this, [this] { CutBranchNumber(); });
    btnSave->OnClick = [this](TVoButton *) { btnSaveClick(); };
    btnMileageInit->OnClick = [this](TVoButton *) { btnMileageInitClick(); };
    btnSyncCount->OnClick = [this](TVoButton *) { btnSyncCountClick(); };
    const auto closeScreen = [this](TVoButton *) {
        if (!ARun)
            close();
    };
    btnClose->OnClick = closeScreen;
    btnSysClose->OnClick = closeScreen;
    btnUserSetting->OnClick = [this](TVoButton *) {
        if (ARun)
            return;
        ShowUserSetting(MessageTarget);
    };
    btnCustomerTypeSetting->OnClick = [this](TVoButton *) {
        if (ARun)
            return;
        ShowCustomerTypeSetting();
    };
    btnHotKeySetting->OnClick = [this](TVoButton *) {
        if (!ARun)
            CreateChildForm(QStringLiteral("fHotKeySetting"), false);
    };
    FormRealign();
}

// The message goes out however the form came to be destroyed. The pointer is cleared only if it
// still names this object, as a newer form may have taken it over in its constructor.
TfSystemConfig::~TfSystemConfig()
{
    PostWindowMessage(MessageTarget ? MessageTarget.data() : DefaultMessageTarget(this), UM_CHILD_CLOSED);
    if (fSystemConfig == this)
        fSystemConfig = nullptr;
}

// Makes a row with its caption at the left and appends it to m_rows; the order of the calls is the
// order FormRealign stacks them in. A row has no top border, as the one above supplies the line
// with its bottom border.
QWidget *TfSystemConfig::addRow(const QString &caption)
{
    auto *row = new TVoShapePanel(pRows);
    row->SetColor(clWhite);
    row->SetBorderColor(kBorderColor);
    row->SetBorderView(bvLeft | bvRight | bvBottom);
    row->resize(ScaleWidth(1004), ScaleHeight(kRowHeight));
    CaptionPanel(row, caption, ScaleWidth(kCaptionWidth), ScaleHeight(kRowHeight));
    m_rows.append(row);
    return row;
}

// Stacks the rows and fits the form to them. At a scale of 1 the width is 1004 + 2 * 10 = 1024;
// the 13 rows of 39 make 507 and start at 35 + 10 = 45, so the button bar stands at 562 and the
// form is 562 + 40 + 10 = 612 high.
void TfSystemConfig::FormRealign()
{
    const int margin = ScaleWidth(10);
    const int width = ScaleWidth(1004) + 2 * margin;
    pTitle->setGeometry(0, 0, width, ScaleHeight(35));
    int top = 0;
    for (QWidget *row : m_rows) {
        row->move(0, top);
        top += row->height();
    }
    pRows->setGeometry(margin, pTitle->height() + margin, ScaleWidth(1004), top);
    // QRect::bottom is the last pixel inside, one less than top plus height, hence the + 1.
    const int barTop = pRows->geometry().bottom() + 1 + margin;
    const int buttonWidth = ScaleWidth(125);
    const int barHeight = ScaleHeight(40);
    btnClose->setGeometry(width - margin - buttonWidth, barTop, buttonWidth, barHeight);
    btnSave->setGeometry(btnClose->x() - 5 - buttonWidth, barTop, buttonWidth, barHeight);
    // the client height is fitted to the last row
    resize(width, barTop + barHeight + margin);
    // the branch number sits right behind kind 3
    lblBrn->move(btnTagDiv[3]->geometry().right() + 6, lblBrn->y());
    // Placed from the label's new position, so the label has to move first. As right() is the last
    // pixel inside, + 6 leaves the same gap of 5 that ScreenBuilder uses.
    edBrn->move(lblBrn->geometry().right() + 6, edBrn->y());
    // A hidden widget gets its resize event only when it is shown, so the band is placed here as
    // well.
    PlaceTitle();
}

void TfSystemConfig::PlaceTitle()
{
    // The rows keep their designed width from the left; the band is as wide as the screen.
    const int width = std::max(this->width(), ScaleWidth(1004) + 2 * ScaleWidth(10));
    pTitle->setGeometry(0, 0, width, pTitle->height());
    btnSysClose->setGeometry(width - pTitle->height(), 0, pTitle->height(), pTitle->height());
}

void TfSystemConfig::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PlaceTitle();
}

void TfSystemConfig::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Loading happens once: hiding and showing the form again keeps what the user has typed.
    if (AFirst) {
        AFirst = false;
        LoadConfig();
    }
}

// Puts gSystemConfig into the controls. Where one of a pair must be pressed, an unexpected value
// falls to a fixed side: a ReleaseDiv of 5 presses btnReleaseDiv0, a PayDiv of 5 presses
// btnPayDiv1.
void TfSystemConfig::LoadConfig()
{
    const TSystemConfig &c = gSystemConfig;
    (c.ReleaseDiv == 1 ? btnReleaseDiv1 : btnReleaseDiv0)->SetDown(true);
    edReleaseDay->setText(numberText(c.ReleaseDay));
    (c.MileageDiv == 1 ? btnMileageDiv1 : btnMileageDiv0)->SetDown(true);
    btnMileageSaveDiv01->SetDown(c.MileageSaveDiv01 == 1);
    btnMileageSaveDiv02->SetDown(c.MileageSaveDiv02 == 1);
    edCashSaveRate->setText(numberText(c.CashSaveRate));
    edCardSaveRate->setText(numberText(c.CardSaveRate));
    (c.PayDiv == 0 ? btnPayDiv0 : btnPayDiv1)->SetDown(true);
    (c.ColorChoiceDiv == 1 ? btnColorChoice1 : btnColorChoice0)->SetDown(true);
    btnPayAlert01->SetDown(c.PayAlert01 == 1);
    btnPayAlert02->SetDown(c.PayAlert02 == 1);
    // Values other than 0, 1 and 3 count as kind 2, which also keeps the index within the four
    // buttons.
    const int kind = c.TagDiv == 0 || c.TagDiv == 1 || c.TagDiv == 3 ? c.TagDiv : 2;
    btnTagDiv[size_t(kind)]->SetDown(true);
    edBrn->setText(c.Brn); // cut by the kind just pressed
    (c.TagUseDiv == 0 ? btnTagUse0 : btnTagUse1)->SetDown(true);
    (c.TagDupDiv == 1 ? btnTagDup1 : btnTagDup0)->SetDown(true);
    // The seven entries take 0 to 6, so a stored 9 selects 6 and a stored -1 selects 0.
    cbSearchDiv->setCurrentIndex(std::clamp(c.SearchDiv, 0, cbSearchDiv->count() - 1));
    btnNameSearch->SetDown(c.CustomerNameSearch == 1);
    btnIdSearch->SetDown(c.CustomerIdSearch == 1);
    btnPhoneSearch->SetDown(c.PhoneNoSearch == 1);
    btnAddressSearch->SetDown(c.AddressSearch == 1);
    (c.ScreenDesign == 0 ? btnScreenDesign0 : btnScreenDesign1)->SetDown(true);
    edWadrobeCount->setText(numberText(c.WadrobeCount));
    btnUserSetting->setEnabled(gLoginInfo.Auth_Code == 1);
    ChangeHandling();
}

// Gives the first pressed kind as the value for TagDiv. With none pressed it is 2, the kind
// without a branch number, which is also what LoadConfig falls back to.
int TfSystemConfig::SelectedTagDiv() const
{
    for (int i = 0; i < 4; ++i)
        if (btnTagDiv[size_t(i)]->Down())
            return i;
    return 2;
}

// Shows the accrual panel only while mileage accrues, and the branch number for kinds other than
// 2. Hiding leaves the text of the fields alone, and CheckInput tests the two rates even while
// they are hidden.
void TfSystemConfig::ChangeHandling()
{
    pMileageSave->setVisible(btnMileageDiv1->Down());
    const bool withBranch = SelectedTagDiv() != 2;
    lblBrn->setVisible(withBranch);
    edBrn->setVisible(withBranch);
}

// Holds the number to the length of the tag kind: "1234" becomes "12" for kind 0, "123" for kind 1
// and empty for kind 2, while kind 3 leaves it whole.
void TfSystemConfig::CutBranchNumber()
{
    const int kind = SelectedTagDiv();
    QString text = edBrn->text();
    if (kind == 0)
        text = text.left(2);
    else if (kind == 1)
        text = text.left(3);
    else if (kind == 2)
        text.clear();
    // setText raises textChanged and so enters this method again. The comparison ends that: on the
    // second pass the text is already cut.
    if (text != edBrn->text())
        edBrn->setText(text);
}

bool TfSystemConfig::eventFilter(QObject *watched, QEvent *event)
{
    // The branch number takes digits and the control keys only.
    if (watched == edBrn && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int code = key->key();
        const bool control = code == Qt::Key_Backspace || code == Qt::Key_Tab || code == Qt::Key_Return
                             || code == Qt::Key_Enter || code == Qt::Key_Escape || code == Qt::Key_Delete
                             || code == Qt::Key_Left || code == Qt::Key_Right || code == Qt::Key_Home
                             || code == Qt::Key_End;
        const QString text = key->text();
        // isDigit also accepts digits of other scripts, so the code must lie below 128 as well.
        // Returning true swallows the key before the field sees it.
        if (!control && !(text.size() == 1 && text[0].isDigit() && text[0].unicode() < 128))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

TSystemConfig TfSystemConfig::ConfigFromControls() const
{
    // Starts from the current settings, so members without a control here go back unchanged.
    TSystemConfig c = gSystemConfig;
    c.ReleaseDiv = btnReleaseDiv1->Down() ? 1 : 0;
    c.ReleaseDay = roundHalfEven(fieldNumber(edReleaseDay));
    c.MileageDiv = btnMileageDiv1->Down() ? 1 : 0;
    c.MileageSaveDiv01 = btnMileageSaveDiv01->Down() ? 1 : 0;
    c.MileageSaveDiv02 = btnMileageSaveDiv02->Down() ? 1 : 0;
    c.CashSaveRate = fieldNumber(edCashSaveRate);
    c.CardSaveRate = fieldNumber(edCardSaveRate);
    c.PayDiv = btnPayDiv0->Down() ? 0 : 1;
    c.ColorChoiceDiv = btnColorChoice1->Down() ? 1 : 0;
    c.PayAlert01 = btnPayAlert01->Down() ? 1 : 0;
    c.PayAlert02 = btnPayAlert02->Down() ? 1 : 0;
    c.TagDiv = SelectedTagDiv();
    c.Brn = edBrn->text();
    c.TagUseDiv = btnTagUse0->Down() ? 0 : 1;
    c.TagDupDiv = btnTagDup1->Down() ? 1 : 0;
    c.SearchDiv = cbSearchDiv->currentIndex();
    c.CustomerNameSearch = btnNameSearch->Down() ? 1 : 0;
    c.CustomerIdSearch = btnIdSearch->Down() ? 1 : 0;
    c.PhoneNoSearch = btnPhoneSearch->Down() ? 1 : 0;
    c.AddressSearch = btnAddressSearch->Down() ? 1 : 0;
    // These two have no button on the form and are written as 1 on each save.
    c.TagNoSearch = 1;
    c.LaundryIdxSearch = 1;
    c.ScreenDesign = btnScreenDesign0->Down() ? 0 : 1;
    c.WadrobeCount = roundHalfEven(fieldNumber(edWadrobeCount));
    return c;
}

// Stops at the first refusal, with a message and the focus on the field concerned. It has to pass
// before ConfigFromControls is used for a save, as the numbers are compared here as doubles, ahead
// of the cast to int.
bool TfSystemConfig::CheckInput()
{
    if (SelectedTagDiv() != 2 && edBrn->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("지점번호 입력 오류입니다.\\n지점번호를 입력해 주시기 바랍니다."), 1);
        edBrn->setFocus();
        return false;
    }
    // Each number within the range of its kind, the counts as they are rounded when saved: the
    // restore takes back what is stored, and no count wraps or makes the due date walk for long.
    const struct {
        QLineEdit *field;
        const NumberRanges::TNumberRange *range;
        const char *what;
        // Set for the counts, which are tested after rounding: 0.4 is judged as 0. The two rates
        // are tested as typed.
        bool whole;
    } numbers[] = {{edReleaseDay, &NumberRanges::kReleaseDays, "출고예정일", true},
                   {edCashSaveRate, &NumberRanges::kPercent, "현금 적립률", false},
                   {edCardSaveRate, &NumberRanges::kPercent, "카드 적립률", false},
                   {edWadrobeCount, &NumberRanges::kCount, "옷장갯수", true}};
    for (const auto &number : numbers) {
        const double value = fieldNumber(number.field);
        if (!number.range->Contains(number.whole ? std::nearbyint(value) : value)) {
            ShowMessage(number.range->Refusal(QString::fromUtf8(number.what)), 1);
            number.field->setFocus();
            return false;
        }
    }
    return true;
}

// Checks, writes, reads the settings back and closes. If the check or the write fails, saved
// remains false and the form stays open with the input.
void TfSystemConfig::btnSaveClick()
{
    if (ARun)
        return;
    RunGuard running(ARun);
    bool saved = false;
    if (CheckInput()) {
        ShowIngBox(QString());
        try {
            UpdateSystemConfig(ConfigFromControls());
            saved = true;
        } catch (const std::exception &e) {
            ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("UpdateSystemConfig"), 0, e);
        }
        if (saved) {
            ShowCodeMessage(ErrorCode::Success, 0);
            // Noted before SelectSystemConfig, since the comparison below needs the design from
            // before the reload.
            const int design = gSystemConfig.ScreenDesign;
            SelectSystemConfig();
            if (gSystemConfig.ScreenDesign != design)
                PostWindowMessage(MessageTarget ? MessageTarget.data() : DefaultMessageTarget(this),
                                  UM_CONFIG_CHANGED);
        }
        CloseIngBox();
    }
    running.Release();
    if (saved)
        close();
}

// Asks twice, as the reset cannot be undone; any answer but mrOk to either question leaves. ARun
// is taken only after both answers.
void TfSystemConfig::btnMileageInitClick()
{
    if (ARun)
        return;
    if (ShowMsgBox(QStringLiteral("고객 마일리지 초기화 작업을 진행 하시겠습니까?")) != mrOk)
        return;
    if (ShowMsgBox(QStringLiteral("초기화된 마일리지는 복구가 불가능 합니다.\\n작업을 진행 하시겠습니까?")) != mrOk)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    try {
        CustomerMileageInit();
        ShowCodeMessage(ErrorCode::Success, 0);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("CustomerMileageInit"), 0, e);
    }
    CloseIngBox();
}

// The count is looked up on request, and until then the caption asks for the click. If the lookup
// throws, the caption stays as it was.
void TfSystemConfig::btnSyncCountClick()
{
    if (ARun)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    try {
        const int count = SyncDataCount();
        lblSyncCount->SetCaption(QStringLiteral("데이터 동기화 잔여 건수: %1건").arg(FormatAmount(count)));
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SyncDataCount"), 0, e);
    }
    CloseIngBox();
}
