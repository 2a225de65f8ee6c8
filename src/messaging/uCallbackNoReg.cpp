/*
 * Dialog that registers the shop's sender number in two steps: the user picks a type and prefix,
 * types the number and asks for a code, then types the code to have it checked. Each step posts a
 * request and returns at once; the answer arrives later as a window message, which event() hands
 * to the matching handler. ARun and the busy box span that wait and are shared by both steps, so
 * one request is out at a time. A successful check stores the number and closes the dialog with
 * mrOk.
 */
#include "uCallbackNoReg.h"

#include "uCallbackNoData.h"
#include "uMsgLook.h"

#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWindowMessage.h"
#include "routines/uFunctionMessage.h"
#include "foundation/uFunctionPhone.h"
#include "uikit/uCellKeyboard.h"
#include "uikit/uFormStyle.h"
#include "uikit/uImeMode.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

// Set by the constructor and reset by the destructor, so it is null while no such dialog exists.
TfCallbackNoReg *fCallbackNoReg = nullptr;

namespace {

const QString kUnit = QStringLiteral("TfCallbackNoReg");

// The caption band gets the panel's name plus "Header", which is how headerOf finds it again:
// "pType" owns "pTypeHeader".
TVoShapePanel *groupPanel(QWidget *parent, const QString &name, const QString &caption)
{
    auto *panel = new TVoShapePanel(parent);
    panel->setObjectName(name);
    panel->SetColor(0xFFFFFF);
    panel->SetBorderColor(MsgLook::kBorderColor);
    auto *header = MsgLook::Caption(panel, name + QStringLiteral("Header"), caption);
    header->setProperty("header", true);
    return panel;
}

// Works for panels made by groupPanel that still have their object name; for others findChild
// gives null, which FormRealign does not expect.
TVoShapePanel *headerOf(TVoShapePanel *panel)
{
    return panel->findChild<TVoShapePanel *>(panel->objectName() + QStringLiteral("Header"));
}

TVoButton *padButton(QWidget *parent, const QString &name)
{
    TVoButton *button = MsgLook::Button(parent, name, QString(QChar(kGlyphKeyboard)), MsgLook::kGreyColor);
    button->setFont(IconFont(MsgLook::FontPoints()));
    button->SetFocusEnable(false);
    return button;
}

} // namespace

TfCallbackNoReg::TfCallbackNoReg() : TVoDialog(QStringLiteral("fCallbackNoReg"), QStringLiteral("발신번호 등록"))
{
    fCallbackNoReg = this;
    pType = groupPanel(pClient, QStringLiteral("pType"), QStringLiteral("유형"));
    btnType01 = MsgLook::ChoiceButton(pType, QStringLiteral("btnType01"), QStringLiteral("일반전화"), 1, false);
    btnType02 = MsgLook::ChoiceButton(pType, QStringLiteral("btnType02"), QStringLiteral("휴대폰"), 1, false);
    // A switch changes both buttons, one up and one down. Reacting just to the one that is down
    // reloads the prefixes once.
    for (TVoButton *type : {btnType01, btnType02})
        type->OnChange = [this](TVoButton *sender) {
            if (sender->Down())
                btnType01Change();
        };

    spCallbackNo = groupPanel(pClient, QStringLiteral("spCallbackNo"), QStringLiteral("발신번호"));
    cbCallbackNoPre = new QComboBox(spCallbackNo);
    cbCallbackNoPre->setObjectName(QStringLiteral("cbCallbackNoPre"));
    cbCallbackNoPre->setFont(TextFont(MsgLook::FontPoints()));
    // activated comes from a choice by the user, not from setCurrentIndex, so refilling the list
    // does not trigger it.
    connect(cbCallbackNoPre, qOverload<int>(&QComboBox::activated), this, [this] { edCallbackNo->setFocus(); });
    MsgLook::Label(spCallbackNo, QStringLiteral("lblDash"), QStringLiteral("-"), taCenter);
    edCallbackNo = MsgLook::Edit(spCallbackNo, QStringLiteral("edCallbackNo"), QString(), 13);
    // Dashes are stripped and set anew on each edit, so they stay right while digits are added or
    // removed. textEdited is not emitted by setText, so the handler does not call itself. The
    // cursor goes to the end because setText replaces the whole text.
    connect(edCallbackNo, &QLineEdit::textEdited, this, [this](const QString &text) {
        edCallbackNo->setText(FormatPhoneNo(StripPhoneNo(text)));
        edCallbackNo->end(false);
    });
    edCallbackNo->installEventFilter(this);
    epCallbackNo = padButton(spCallbackNo, QStringLiteral("epCallbackNo"));
    // The keypad starts from the bare digits and is given FormatPhoneNo to format them, in line
    // with typing by hand.
    epCallbackNo->OnClick = [this](TVoButton *) {
        EditFieldOnNumberKeyboard(edCallbackNo, FormatPhoneNo, StripPhoneNo(edCallbackNo->text()));
    };
    btnRequest = MsgLook::Button(spCallbackNo, QStringLiteral("btnRequest"), QStringLiteral("요청"), MsgLook::kChoiceColor);
    btnRequest->OnClick = [this](TVoButton *) { btnRequestClick(); };

    pCertNo = groupPanel(pClient, QStringLiteral("pCertNo"), QStringLiteral("인증번호"));
    edCertNo = MsgLook::Edit(pCertNo, QStringLiteral("edCertNo"), QString(), 13);
    // The pattern also accepts an empty text, so btnCertNoChckClick tests for a missing code
    // itself.
    edCertNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edCertNo));
    edCertNo->installEventFilter(this);
    epCertNo = padButton(pCertNo, QStringLiteral("epCertNo"));
    epCertNo->OnClick = [this](TVoButton *) { EditFieldOnNumberKeyboard(edCertNo); };
    btnCertNoChck = MsgLook::Button(pCertNo, QStringLiteral("btnCertNoChck"), QStringLiteral("확인"), MsgLook::kSendColor);
    btnCertNoChck->OnClick = [this](TVoButton *) { btnCertNoChckClick(); };
    FormRealign();
}

TfCallbackNoReg::~TfCallbackNoReg()
{
    // A newer dialog may have taken over the pointer; it must not be cleared by an older one going
    // away.
    if (fCallbackNoReg == this)
        fCallbackNoReg = nullptr;
}

void TfCallbackNoReg::done(int result)
{
    // Closed while a request is out: its answer will find no window, so the busy box goes now.
    if (ARun) {
        CloseIngBox();
        ARun = false;
    }
    TVoDialog::done(result);
}

// The identifier of the latest code request, kept in the number panel's Value1 by SendCertNo;
// empty until a code has been asked for.
QString TfCallbackNoReg::Uid() const
{
    return spCallbackNo->Value1.toString();
}

// FormRealign fixes the window's size, so it has to come before the centring.
void TfCallbackNoReg::FirstShow()
{
    FieldsClear();
    FormRealign();
    CentreOverReference(this);
    edCallbackNo->setFocus();
}

void TfCallbackNoReg::FieldsClear()
{
    // btnType01Change is called directly as well, so the prefix list is filled even if the button
    // was down already and SetDown reports no change.
    btnType01->SetDown(true);
    btnType01Change();
    edCallbackNo->clear();
    edCertNo->clear();
    spCallbackNo->Value1 = QString();
    // The code is typed and checked only once the service was asked for one.
    edCertNo->setEnabled(false);
    epCertNo->setEnabled(false);
    btnCertNoChck->hide();
}

// Serves both types, going by the state of btnType02. The typed number is dropped because it
// belonged to a prefix of the other list.
void TfCallbackNoReg::btnType01Change()
{
    cbCallbackNoPre->clear();
    cbCallbackNoPre->addItems(btnType02->Down() ? kMobilePrefixes : kLandlinePrefixes);
    cbCallbackNoPre->setCurrentIndex(0);
    edCallbackNo->clear();
    edCallbackNo->setFocus();
}

// The number row is the widest, so it is laid out first and its right edge gives the width of all
// three panels. With scaling at 1, its fields start at 95, the keypad button at 343 and the
// request button at 378, which makes the panels 463 wide and the window 483.
void TfCallbackNoReg::FormRealign()
{
    StyleTitleBand(pTitle, btnSysClose, MsgLook::kDialogColor, ScaleHeight(35));
    pTitle->SetCaption(QStringLiteral("발신번호 등록"));
    const int pad = 10;
    const int rowHeight = ScaleHeight(40);
    const int headerWidth = ScaleWidth(90);
    const int inner = 5;
    const int fieldHeight = rowHeight - 2 * inner;
    int top = pad;
    // Moves top down by a row and a gap of 5 on each call, so the order of the calls is the order
    // on screen.
    const auto placePanel = [&](TVoShapePanel *panel, int width) {
        panel->setGeometry(pad, top, width, rowHeight);
        headerOf(panel)->setGeometry(0, 0, headerWidth, rowHeight);
        top += rowHeight + 5;
    };
    const int prefixWidth = ScaleWidth(80);
    const int numberWidth = ScaleWidth(150);
    const int padWidth = fieldHeight;
    const int requestWidth = ScaleWidth(80);
    int x = headerWidth + inner;
    cbCallbackNoPre->setGeometry(x, inner, prefixWidth, fieldHeight);
    x += prefixWidth;
    spCallbackNo->findChild<TVoShapePanel *>(QStringLiteral("lblDash"))->setGeometry(x, inner, ScaleWidth(16), fieldHeight);
    x += ScaleWidth(16);
    edCallbackNo->setGeometry(x, inner, numberWidth, fieldHeight);
    x += numberWidth + 2;
    epCallbackNo->setGeometry(x, inner, padWidth, fieldHeight);
    x += padWidth + inner;
    btnRequest->setGeometry(x, inner, requestWidth, fieldHeight);
    const int width = x + requestWidth + inner;

    placePanel(pType, width);
    btnType01->setGeometry(headerWidth + inner, inner, ScaleWidth(110), fieldHeight);
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1 before the gap.
    btnType02->setGeometry(btnType01->geometry().right() + 1 + inner, inner, ScaleWidth(110), fieldHeight);
    placePanel(spCallbackNo, width);
    placePanel(pCertNo, width);
    // The code field is as wide as the prefix list and the number field together.
    edCertNo->setGeometry(headerWidth + inner, inner, prefixWidth + ScaleWidth(16) + numberWidth, fieldHeight);
    // The 3 is that one pixel plus the gap of 2 used in the number row, so both keypad buttons
    // share a left edge: 95 + 246 + 2 = 343 unscaled.
    epCertNo->setGeometry(edCertNo->geometry().right() + 3, inner, padWidth, fieldHeight);
    // Coordinates are relative to each button's own panel, and the panels share a left edge, so
    // the check button sits right below the request button.
    btnCertNoChck->setGeometry(btnRequest->geometry());
    for (QWidget *field : {static_cast<QWidget *>(cbCallbackNoPre), static_cast<QWidget *>(edCallbackNo),
                           static_cast<QWidget *>(edCertNo)})
        field->setFont(TextFont(MsgLook::FontPoints()));

    pBottom->setFixedHeight(1);
    // After three rows top includes a trailing gap of 5, which is taken off before the bottom
    // margin is added: unscaled, 10 + 3 * 45 - 5 + 10 = 150 between title and bottom panel.
    setFixedSize(width + 2 * pad, pTitle->height() + top - 5 + pad + pBottom->height());
    LayoutFrame(pTitle->height(), pBottom->height());
}

// Enter in either field acts as its button. The key is consumed, so it does not travel on to the
// dialog, where Enter could press a default button.
bool TfCallbackNoReg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == edCallbackNo)
                btnRequestClick();
            else if (watched == edCertNo)
                btnCertNoChckClick();
            return true;
        }
    }
    return TVoDialog::eventFilter(watched, event);
}

// Joins prefix and field before reducing them to digits: "010" and "1234-5678" become
// "01012345678". btnRequestClick takes an empty result as a wrong format.
QString TfCallbackNoReg::enteredNumber() const
{
    return PhoneNoDigits(cbCallbackNoPre->currentText() + edCallbackNo->text());
}

// Ends what a click handler began with ARun and ShowIngBox. It runs in the click handler if
// posting failed, otherwise in the handler of the answer.
void TfCallbackNoReg::finishRequest()
{
    CloseIngBox();
    ARun = false;
}

void TfCallbackNoReg::btnRequestClick()
{
    if (ARun)
        return;
    const QString number = enteredNumber();
    if (number.isEmpty()) {
        ShowMessage(MsgText::CertNumberFormat, 1);
        return;
    }
    ARun = true;
    ShowIngBox(QString());
    // Once posted, the busy box and ARun stay on until OnSendCertNo or done() ends them.
    if (!SendCertNo(number))
        finishRequest();
}

bool TfCallbackNoReg::SendCertNo(const QString &number)
{
    try {
        // Each request gets a new identifier, stored before posting so that the later check can
        // send the same one through Uid().
        const QString uid = NewCertUid();
        spCallbackNo->Value1 = uid;
        PostMsgService(MsgPath::CertRequest, TMethod::POST, UM_CALLBACK_CERT_REQUESTED, this,
                       {CertRequestBody(gLoginInfo.Join_No, number, btnType02->Down(), uid)});
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SendCertNo"), 0, e);
        return false;
    }
}

// On failure the number stays editable and can be sent again. finishRequest stands after the try
// block so that an exception also releases the dialog.
void TfCallbackNoReg::OnSendCertNo(const PHttpData &data)
{
    try {
        const TMsgOutcome outcome = CertRequestOutcome(*data);
        ShowMessage(outcome.Text, outcome.Success ? 0 : 1);
        if (outcome.Success) {
            // The number that gets the code can no longer change in this dialog.
            pType->setEnabled(false);
            // Disabling the panel also disables its children, the request button among them, so no
            // second code can be asked for. CheckCertNo reads number and type from these controls
            // again and relies on them being unchanged.
            spCallbackNo->setEnabled(false);
            edCertNo->setEnabled(true);
            epCertNo->setEnabled(true);
            btnCertNoChck->show();
            edCertNo->setFocus();
        }
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("OnSendCertNo"), 0, e);
    }
    finishRequest();
}

void TfCallbackNoReg::btnCertNoChckClick()
{
    if (ARun)
        return;
    if (edCertNo->text().trimmed().isEmpty()) {
        ShowMessage(MsgText::CertCodeMissing, 1);
        return;
    }
    ARun = true;
    ShowIngBox(QString());
    if (!CheckCertNo(enteredNumber()))
        finishRequest();
}

bool TfCallbackNoReg::CheckCertNo(const QString &number)
{
    try {
        // Remembered for OnCheckCertNo, which accepts the answer only if the service names this
        // same number.
        m_sentNumber = number;
        PostMsgService(MsgPath::CertCheck, TMethod::POST, UM_CALLBACK_CERT_CHECKED, this,
                       {CertCheckBody(gLoginInfo.Join_No, number, btnType02->Down(), Uid(), edCertNo->text(),
                                      gInstallConfig.ChainAdminId, gInstallConfig.ChainAdminPassword)});
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("CheckCertNo"), 0, e);
        return false;
    }
}

// A refused code or a failed save leaves the dialog open with the code field usable for another
// try.
void TfCallbackNoReg::OnCheckCertNo(const PHttpData &data)
{
    bool registered = false;
    try {
        QString certified;
        const TMsgOutcome outcome = CertCheckOutcome(*data, m_sentNumber, certified);
        if (!outcome.Success)
            ShowMessage(outcome.Text, 1);
        else if (InserCallbackNo(certified)) {
            ShowCodeMessage(ErrorCode::Success, 0);
            registered = true;
        }
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("OnCheckCertNo"), 0, e);
    }
    // The busy box and ARun are cleared before closing, so done() finds no request to end. The
    // registered flag holds the closing back until then.
    finishRequest();
    if (registered)
        CloseWith(mrOk);
}

// Wraps the free function of the same name; without the leading :: the name would resolve to this
// member. A failure is shown here and returned as false, so the caller neither reports success nor
// closes.
bool TfCallbackNoReg::InserCallbackNo(const QString &number)
{
    try {
        ::InserCallbackNo(number, gLoginInfo.User_Id);
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("InserCallbackNo"), 0, e);
        return false;
    }
}

bool TfCallbackNoReg::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()) {
        auto *message = static_cast<TWindowMessageEvent *>(event);
        // The cast is unchecked: a message sent to this dialog must carry a THttpData record or
        // none. One with no record or another number is consumed without effect.
        const auto data = std::static_pointer_cast<THttpData>(message->Record);
        if (message->Message == UM_CALLBACK_CERT_REQUESTED && data)
            OnSendCertNo(data);
        else if (message->Message == UM_CALLBACK_CERT_CHECKED && data)
            OnCheckCertNo(data);
        return true;
    }
    return TVoDialog::event(event);
}
