/*
 * Shows and edits how the shop's card terminal is connected. The constructor builds seven rows of
 * controls; SetCardDevice moves a settings record into them and SettingFromControls reads one
 * back, while the rules and the database work stay in the data functions. A change of the use or
 * connection toggles goes through RowVisibility, which hides the rows that do not apply and has
 * FormRealign close the gaps. The save button supplies a password step and a check-and-store step
 * to SaveAndClose. ARun, held by the base screen, blocks closing and the keyboards while it is
 * set.
 */
#include "uCardDeviceSetting.h"

#include "uikit/uDeviceLook.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "uikit/uCellKeyboard.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uFormStyle.h"
#include "uikit/uImeMode.h"
#include "uikit/uInputBox.h"
#include "uikit/uNumberBox.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

// Set by the constructor and cleared by the destructor, so it is null while no such screen exists.
TfCardDeviceSetting *fCardDeviceSetting = nullptr;
CHILD_FORM_CLASS(TfCardDeviceSetting);

using namespace DeviceLook;

namespace {

const QString kUnit = QStringLiteral("TfCardDeviceSetting");
const QString kLanPortError = QStringLiteral("연결 포트 입력 오류입니다.\\n연결 포트를 입력해 주시기 바랍니다.");
const QString kWrongPassword =
    QStringLiteral("입력하신 암호가 상이합니다.\\n암호를 확인하신 후 다시 입력해 주시기 바랍니다.");
// Design sizes for the 1024 x 768 window.
constexpr int kWidth = 640, kRowHeight = 39, kCaptionWidth = 150, kToggleWidth = 110, kFieldWidth = 200;
// One number for each row of toggles. SetCardDevice only presses the wanted button and does not
// release its neighbours, so it relies on the group for that.
constexpr int kGroupUse = 11, kGroupHw = 12, kGroupConnection = 13;

// Builds one empty settings row. It has no top border, as the bottom border of the row above
// serves for both. FormRealign finds the caption again by the row's name with "Caption" appended,
// so the two must keep matching.
TVoShapePanel *row(QWidget *parent, const QString &name, const QString &caption)
{
    auto *panel = new TVoShapePanel(parent);
    panel->setObjectName(name);
    panel->SetColor(clWhite);
    panel->SetBorderColor(kBorderColor);
    panel->SetBorderView(bvLeft | bvRight | bvBottom);
    RowCaption(panel, name + QStringLiteral("Caption"), caption);
    return panel;
}

// Gives -1 for an empty or unlisted text, which leaves the combo without a choice;
// SettingFromControls turns that back into an empty text.
int indexOfText(const QComboBox *combo, const QString &text)
{
    return text.isEmpty() ? -1 : combo->findText(text);
}

} // namespace

TfCardDeviceSetting::TfCardDeviceSetting(QWidget *parent) : TDeviceSettingScreen(parent)
{
    fCardDeviceSetting = this;
    setObjectName(QStringLiteral("fCardDeviceSetting"));
    setWindowTitle(QStringLiteral("카드 단말기 설정"));
    SetFormStyle(this);
    pTitle = TitleBand(this, QStringLiteral("카드 단말기 설정"), kScreenTitleColor, btnSysClose);

    pRow01 = row(this, QStringLiteral("pRow01"), QStringLiteral("신용카드 사용여부"));
    btnCardUse01 = Toggle(pRow01, QStringLiteral("btnCardUse01"), QStringLiteral("사용"), kRedColor, false, kGroupUse);
    btnCardUse02 = Toggle(pRow01, QStringLiteral("btnCardUse02"), QStringLiteral("타사VAN"), kRedColor, false, kGroupUse);
    btnCardUse03 = Toggle(pRow01, QStringLiteral("btnCardUse03"), QStringLiteral("사용안함"), kRedColor, false, kGroupUse);
    pRow02 = row(this, QStringLiteral("pRow02"), QStringLiteral("연결방식 선택"));
    btnHW = Toggle(pRow02, QStringLiteral("btnHW"), QStringLiteral("H/W 방식"), kRedColor, false, kGroupHw);
    pRow03 = row(this, QStringLiteral("pRow03"), QStringLiteral("연결 유형"));
    btnConnectionType01 = Toggle(pRow03, QStringLiteral("btnConnectionType01"), QStringLiteral("COM"), kRedColor, false, kGroupConnection);
    btnConnectionType02 = Toggle(pRow03, QStringLiteral("btnConnectionType02"), QStringLiteral("LAN"), kRedColor, false, kGroupConnection);
    pRow04 = row(this, QStringLiteral("pRow04"), QStringLiteral("연결포트"));
    cbComport = FixedCombo(pRow04, QStringLiteral("cbComport"), {});
    pRow05 = row(this, QStringLiteral("pRow05"), QStringLiteral("연결 속도"));
    cbBaudRate = FixedCombo(pRow05, QStringLiteral("cbBaudRate"), {});
    pRow06 = row(this, QStringLiteral("pRow06"), QStringLiteral("연결 아이피"));
    // EditPanel fills edIpAddress, so the field can be set up only after this call. The 1 here and
    // the 2 for the port return as Value1 in the click handler and tell ShowKeyboard which field
    // is meant.
    epIpAddress = EditPanel(pRow06, QStringLiteral("epIpAddress"), edIpAddress, 1, true);
    edIpAddress->setObjectName(QStringLiteral("edIpAddress"));
    edIpAddress->setMaxLength(20);
    SetImeMode(edIpAddress, imSAlpha);
    pRow07 = row(this, QStringLiteral("pRow07"), QStringLiteral("연결 포트"));
    epLanPort = EditPanel(pRow07, QStringLiteral("epLanPort"), edLanPort, 2, true);
    edLanPort->setObjectName(QStringLiteral("edLanPort"));
    edLanPort->setMaxLength(5);
    SetImeMode(edLanPort, imSAlpha);
    // Digits and the control keys only; a sixth digit is refused with the port's entry error.
    MakeNumberBox(edLanPort, kLanPortError);
    // The order here is the order from top to bottom in FormRealign.
    m_rows = {pRow01, pRow02, pRow03, pRow04, pRow05, pRow06, pRow07};

    btnOk = ActionButton(this, QStringLiteral("btnOk"), QStringLiteral("저장"), kRedColor);
    btnClose = ActionButton(this, QStringLiteral("btnClose"), QStringLiteral("닫기"), kGreyColor);

    // btnHW is left out because no row's visibility depends on it.
    for (TVoButton *use : {btnCardUse01, btnCardUse02, btnCardUse03, btnConnectionType01, btnConnectionType02})
        use->OnChange = [this](TVoButton *) { RowVisibility(); };
    for (TVoEditPanel *panel : {epIpAddress, epLanPort})
        panel->OnEditButtonClick = [this](TVoEditPanel *sender, QObject *) { ShowKeyboard(sender->Value1.toInt()); };
    btnOk->OnClick = [this](TVoButton *) { btnOkClick(); };
    // Shared by both close buttons; a click is ignored while ARun is set.
    const auto closeScreen = [this](TVoButton *) {
        if (!ARun)
            close();
    };
    btnClose->OnClick = closeScreen;
    btnSysClose->OnClick = closeScreen;
    resize(ScaleWidth(kWidth), ScaleHeight(400));
    // Comes last because it places controls created above and reads m_rows. It also clears
    // AFirstRealign, after which RowVisibility may lay the rows out itself.
    FormRealign();
}

TfCardDeviceSetting::~TfCardDeviceSetting()
{
    // Cleared only when it still points here, so destroying an older screen does not wipe out the
    // pointer to a newer one.
    if (fCardDeviceSetting == this)
        fCardDeviceSetting = nullptr;
}

void TfCardDeviceSetting::FieldsClear()
{
    SetCardDevice(CardDeviceDefaults());
}

void TfCardDeviceSetting::CardDeviceSelect()
{
    try {
        // The select finishes before SetCardDevice begins, so when it throws the controls keep
        // what they showed.
        SetCardDevice(SelectCardDeviceSetting());
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("CardDeviceSelect"), 0, e);
    }
}

void TfCardDeviceSetting::SetCardDevice(const TCardDeviceSetting &setting)
{
    // Emptying the lists also drops the choice, so the indexes are set only after both have been
    // refilled.
    cbComport->clear();
    cbComport->addItems(CardComPorts());
    cbBaudRate->clear();
    cbBaudRate->addItems(CardBaudRates());
    (setting.Device_Div == 0 ? btnCardUse01 : setting.Device_Div == 1 ? btnCardUse02 : btnCardUse03)->SetDown(true);
    btnHW->SetDown(setting.HW);
    (setting.Connect_Type == 0 ? btnConnectionType01 : btnConnectionType02)->SetDown(true);
    cbComport->setCurrentIndex(indexOfText(cbComport, setting.Com_Port));
    cbBaudRate->setCurrentIndex(indexOfText(cbBaudRate, setting.Baud_Rate));
    edIpAddress->setText(setting.Ip_Address);
    edLanPort->setText(setting.Lan_Port);
    // Called outright, so the rows fit the record whether or not the SetDown calls above reported
    // a change.
    RowVisibility();
}

// Hidden rows are read as well, so an address typed under LAN is still in the record after a
// switch to COM.
TCardDeviceSetting TfCardDeviceSetting::SettingFromControls() const
{
    TCardDeviceSetting setting;
    // With neither of the first two buttons down the result is 2, not in use.
    setting.Device_Div = btnCardUse01->Down() ? 0 : btnCardUse02->Down() ? 1 : 2;
    setting.HW = btnHW->Down();
    setting.Connect_Type = btnConnectionType01->Down() ? 0 : 1;
    setting.Com_Port = cbComport->currentIndex() >= 0 ? cbComport->currentText() : QString();
    setting.Baud_Rate = cbBaudRate->currentIndex() >= 0 ? cbBaudRate->currentText() : QString();
    setting.Ip_Address = edIpAddress->text();
    setting.Lan_Port = edLanPort->text();
    return setting;
}

// With the terminal in use over LAN, rows 1, 2, 3, 6 and 7 show; over COM it is rows 1 to 5.
// Either of the other two use choices leaves just the first row.
void TfCardDeviceSetting::RowVisibility()
{
    const bool used = btnCardUse01->Down();
    const bool com = btnConnectionType01->Down();
    pRow02->setVisible(used);
    pRow03->setVisible(used);
    pRow04->setVisible(used && com);
    pRow05->setVisible(used && com);
    pRow06->setVisible(used && !com);
    pRow07->setVisible(used && !com);
    // Until the first layout has run there is nothing to rearrange. Updates are held back so the
    // rows are not painted halfway through the move.
    if (!AFirstRealign) {
        setUpdatesEnabled(false);
        FormRealign();
        setUpdatesEnabled(true);
    }
}

// A cancelled box returns false without a word; a wrong password is answered with a message first.
bool TfCardDeviceSetting::PasswordConfirmed()
{
    if (!fPwdInputBox)
        fPwdInputBox = new TfPwdInputBox;
    TfPwdInputBox *box = fPwdInputBox;
    QString typed;
    // The text is taken while accepted is being emitted, so nothing is read from the box after
    // exec() has returned.
    QObject::connect(box, &QDialog::accepted, [&typed, box] { typed = box->edInputText->text(); });
    if (box->exec() != mrOk)
        return false;
    if (CardSettingsPasswordMatches(typed))
        return true;
    ShowMessage(kWrongPassword, 1);
    return false;
}

bool TfCardDeviceSetting::DataCheck()
{
    TCardDeviceField field = TCardDeviceField::None;
    const QString message = CardDeviceCheck(SettingFromControls(), &field);
    if (message.isEmpty())
        return true;
    // The message comes before the focus change, so the cursor ends up in the faulty field once
    // the message is gone.
    ShowMessage(message, 1);
    switch (field) {
    case TCardDeviceField::ComPort: cbComport->setFocus(); break;
    case TCardDeviceField::BaudRate: cbBaudRate->setFocus(); break;
    case TCardDeviceField::IpAddress: edIpAddress->setFocus(); break;
    case TCardDeviceField::LanPort: edLanPort->setFocus(); break;
    case TCardDeviceField::None: break;
    }
    return false;
}

bool TfCardDeviceSetting::CardDeviceInsert()
{
    return RunSave([this] { SaveCardDeviceSetting(SettingFromControls()); }, kUnit, QStringLiteral("CardDeviceInsert"));
}

// The password is asked for only when the terminal is to be used; the other two choices are saved
// without it. A failed check stops the chain before anything is written, and the success message
// appears only after the write.
void TfCardDeviceSetting::btnOkClick()
{
    SaveAndClose([this] { return !btnCardUse01->Down() || PasswordConfirmed(); },
                 [this] {
                     if (!DataCheck() || !CardDeviceInsert())
                         return false;
                     ShowCodeMessage(ErrorCode::Success, 0);
                     return true;
                 },
                 [] {});
}

// Tag 1 opens the keyboard for the address, tag 2 the number keyboard for the port; another value
// does nothing.
void TfCardDeviceSetting::ShowKeyboard(int tag)
{
    if (ARun)
        return;
    if (tag == 1) {
        EditFieldOnKeyboard(edIpAddress);
        return;
    }
    if (tag != 2)
        return;
    EditPortOnNumberKeyboard(edLanPort);
}

void TfCardDeviceSetting::FormRealign()
{
    // The title spans the screen; the rows keep their designed width from the left.
    const int pad = ScaleWidth(10);
    const int titleHeight = ScaleHeight(35);
    pTitle->setGeometry(0, 0, width(), titleHeight);
    btnSysClose->move(width() - pTitle->Padding().right() - btnSysClose->width(), pTitle->Padding().top());
    const int rowHeight = ScaleHeight(kRowHeight);
    const int rowWidth = ScaleWidth(kWidth) - 2 * pad;
    const int captionWidth = ScaleWidth(kCaptionWidth);
    int top = titleHeight + 5;
    for (TVoShapePanel *r : m_rows) {
        // isHidden() asks for the row's own state. isVisible() would also be false for a row whose
        // parent is not on show, and the row would drop out of the layout.
        if (r->isHidden())
            continue;
        r->setGeometry(pad, top, rowWidth, rowHeight);
        if (auto *caption = r->findChild<TVoShapePanel *>(r->objectName() + QStringLiteral("Caption")))
            caption->setGeometry(0, 0, captionWidth, rowHeight);
        // Before scaling, the caption takes 150 and toggles are 110 wide, so the three toggles of
        // the first row start at 155, 270 and 385.
        int x = captionWidth + 5;
        // Qt lists children in the order they were created, so the order of creation in the
        // constructor decides the order from left to right.
        for (QObject *child : r->children()) {
            auto *control = qobject_cast<QWidget *>(child);
            if (!control || control->objectName().endsWith(QStringLiteral("Caption")))
                continue;
            const int w = qobject_cast<TVoButton *>(control) ? ScaleWidth(kToggleWidth) : ScaleWidth(kFieldWidth);
            control->setGeometry(x, 4, w, rowHeight - 8);
            x += w + 5;
        }
        // Hidden rows skip this step, so the next shown row moves up into their place.
        top += rowHeight;
    }
    const int buttonWidth = ScaleWidth(125), buttonHeight = ScaleHeight(40);
    top += 5;
    // The buttons follow the last shown row and end flush with its right edge, so they move as
    // rows come and go.
    btnClose->setGeometry(pad + rowWidth - buttonWidth, top, buttonWidth, buttonHeight);
    btnOk->setGeometry(btnClose->x() - 5 - buttonWidth, top, buttonWidth, buttonHeight);
    AFirstRealign = false;
}
