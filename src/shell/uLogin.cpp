/*
 * Shows the login dialog, fills its user list and turns a typed password into a finished login.
 * The first show queues FormActivate, which empties the password box and has SelectUser read the
 * users and preselect one. Enter in the password box, the login button and the on-screen keyboard
 * lead to btnLoginClick, which checks the two fields and leaves the decision to
 * TLoginCheck::Login. ARun is the flag they share: while it is set, a further login or keyboard
 * request is dropped. Positions are set in FormRealign alone, so a new control needs its place
 * there.
 */
#include "uLogin.h"

#include "uLoginCheck.h"
#include "uRemoteSupport.h"
#include "uShellLook.h"

#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "uikit/uRunGuard.h"
#include "uikit/uCellKeyboard.h"
#include "uikit/uColorConverter.h"
#include "uikit/uFormStyle.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>

TfLogin *fLogin = nullptr;

namespace {

const QString kUnit = QStringLiteral("TfLogin");
constexpr int kLeftWidth = 210;
constexpr int kBusyBoxDelayMs = 300;

// The users are read in a few milliseconds: the busy box stands over the dialog only when the
// read takes long enough to be seen (a locked or slow database; the wait keeps the events
// running), and it is gone before an error is told.
TDBHashMapList readActiveUsers()
{
    // The timeout can fire only while events are processed during the read. A read of 5 ms ends
    // long before the 300 ms are over, and the box is then never opened.
    QTimer busy;
    busy.setSingleShot(true);
    QObject::connect(&busy, &QTimer::timeout, [] { ShowIngBox(QString()); });
    busy.start(kBusyBoxDelayMs);
    // Runs on a normal return and on an exception alike. The timer is stopped first, so that no
    // late timeout opens the box again after it was closed.
    const auto close = qScopeGuard([&busy] {
        busy.stop();
        CloseIngBox();
    });
    return TLoginCheck::SelectActiveUsers();
}

TVoEditPanel *editPanel(QWidget *parent, const QString &name)
{
    auto *panel = new TVoEditPanel(parent);
    panel->setObjectName(name);
    panel->SetNormalBorderColor(Hex(0xC9C9C9));
    panel->SetFocusBorderColor(Hex(0xFF5A5A));
    panel->SetRadius(2);
    return panel;
}

} // namespace

TfLogin::TfLogin()
{
    setObjectName(QStringLiteral("fLogin"));
    setWindowTitle(QStringLiteral("톨비아 로그인"));
    // The dialog deletes itself when it is closed, so it must be created with new. The destructor
    // then clears fLogin.
    setAttribute(Qt::WA_DeleteOnClose);
    SetFormStyle(this);
    setModal(true);

    pLeft = ShellPanel(this, QStringLiteral("pLeft"), Hex(0x1B2C37), Hex(0xC9C9C9), true);
    // The product's name as a wordmark.
    auto *wordmark = new QLabel(QStringLiteral("<span style='color:#48AEFF'>T</span>olvia"), pLeft);
    // This label has no member: FormRealign finds it by this object name and uses the result
    // untested, so the two strings must stay equal. The same holds for lblTagline, lblAppDownload,
    // btnAndroid and imgClient.
    wordmark->setObjectName(QStringLiteral("lblWordmark"));
    wordmark->setStyleSheet(QStringLiteral("color: white"));
    wordmark->setFont(TextFont(26, true));
    wordmark->setAlignment(Qt::AlignCenter);
    auto *tagline = new QLabel(QStringLiteral("세탁업통합솔루션"), pLeft);
    tagline->setObjectName(QStringLiteral("lblTagline"));
    tagline->setStyleSheet(QStringLiteral("color: #C9C9C9"));
    tagline->setFont(TextFont(10));
    tagline->setAlignment(Qt::AlignCenter);

    epUserId = editPanel(pLeft, QStringLiteral("epUserId"));
    cbUserId = new QComboBox(epUserId);
    cbUserId->setObjectName(QStringLiteral("cbUserId"));
    cbUserId->setFont(TextFont(11));
    cbUserId->setFrame(false);
    epPassword = editPanel(pLeft, QStringLiteral("epPassword"));
    edPassword = new QLineEdit(epPassword);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    edPassword->setMaxLength(100);
    edPassword->setPlaceholderText(QStringLiteral("비밀번호"));
    edPassword->setFrame(false);
    edPassword->setFont(TextFont(11));
    // The hints ask an input method for Latin letters and tell it not to store the typed text.
    edPassword->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhSensitiveData);
    btnPassword = new TVoButton(epPassword, QString(QChar(kGlyphKeyboard)));
    btnPassword->setObjectName(QStringLiteral("btnPassword"));
    btnPassword->setFont(IconFont(16));
    btnPassword->SetBorderType(btNone);
    // The three states get the same white face, so the key shows the pointer by its glyph colour
    // alone.
    for (auto set : {&TVoButton::SetUpColor, &TVoButton::SetDownColor, &TVoButton::SetHoverColor})
        (btnPassword->*set)(clWhite);
    btnPassword->SetUpFontColor(Hex(0x48AEFF));
    btnPassword->SetDownFontColor(Hex(0x48AEFF));
    btnPassword->SetHoverFontColor(Hex(0xFF8000));
    btnLogin = ShellButton(pLeft, QStringLiteral("btnLogin"), QStringLiteral("로그인"), Hex(0x3B9DDA), 12, true);
    auto *appLabel = new QLabel(QStringLiteral("점주용 앱 다운로드"), pLeft);
    appLabel->setObjectName(QStringLiteral("lblAppDownload"));
    appLabel->setStyleSheet(QStringLiteral("color: #C9C9C9"));
    appLabel->setAlignment(Qt::AlignCenter);
    appLabel->setFont(TextFont(9));
    ShellButton(pLeft, QStringLiteral("btnAndroid"), QStringLiteral("안드로이드용 다운로드"), Hex(0x2E4350), 9);

    pClient = ShellPanel(this, QStringLiteral("pClient"), clWhite, Hex(0xC9C9C9), true);
    auto *picture = new QLabel(pClient);
    picture->setObjectName(QStringLiteral("imgClient"));
    picture->setText(QStringLiteral("깨끗한 세탁, 정확한 관리"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setFont(TextFont(18, true));
    picture->setStyleSheet(QStringLiteral("color: #3B9DDA; background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                                          "stop:0 #F4F8FB, stop:1 #DDEBF5);"));
    btnRemote = ShellButton(pClient, QStringLiteral("btnRemote"), QStringLiteral("원격 A/S"), Hex(0xF47983), 10);
    btnClose = ShellButton(pClient, QStringLiteral("btnClose"), QStringLiteral("닫기"), Hex(0x5D8CAE), 10);
    lblSupport = new QLabel(QStringLiteral("고객센터 평일 09:00 ~ 18:00 (점심 12:00 ~ 13:00)  ·  1588-0000"), pClient);
    lblSupport->setObjectName(QStringLiteral("lblSupport"));
    lblSupport->setAlignment(Qt::AlignCenter);
    lblSupport->setFont(TextFont(9));
    lblSupport->setStyleSheet(QStringLiteral("color: #5D6770; background: #F1F3F5"));
    MakeDragHandle(picture);
    MakeDragHandle(pLeft);

    // Choosing a user leads straight on to the password. SelectUser blocks this signal while it
    // fills the list, so that filling does not move the focus.
    connect(cbUserId, &QComboBox::currentIndexChanged, this, [this] { edPassword->setFocus(); });
    connect(edPassword, &QLineEdit::returnPressed, this, [this] { btnLoginClick(); });
    epPassword->OnEditButtonClick = [this](TVoEditPanel *, QObject *child) {
        if (child == btnPassword)
            epPasswordEditButtonClick();
    };
    btnLogin->OnClick = [this](TVoButton *) { btnLoginClick(); };
    btnClose->OnClick = [this](TVoButton *) { reject(); };
    btnRemote->OnClick = [this](TVoButton *) { btnRemoteClick(); };

    resize(ScaleWidth(640), ScaleHeight(420));
    // Qt holds back the resize event of a hidden widget until it is shown, so the children are
    // placed here once, after the last of them has been made.
    FormRealign();
}

TfLogin::~TfLogin()
{
    // The pointer is cleared only when it still means this dialog; one that was made later keeps
    // its entry.
    if (fLogin == this)
        fLogin = nullptr;
}

// Places the children from the current size. At a width of 640 the left panel takes 210 and its
// rows 180; the user row starts at 150, the password row at 196 and the login button at 242. In a
// window narrower than 420 the left panel shrinks to half the width.
void TfLogin::FormRealign()
{
    const int w = width(), h = height();
    const int left = qMin(kLeftWidth, w / 2);
    pLeft->setGeometry(0, 0, left, h);
    pClient->setGeometry(left, 0, w - left, h);
    const int pad = 15, row = 36;
    pLeft->findChild<QLabel *>(QStringLiteral("lblWordmark"))->setGeometry(pad, 40, left - 2 * pad, 50);
    pLeft->findChild<QLabel *>(QStringLiteral("lblTagline"))->setGeometry(pad, 92, left - 2 * pad, 20);
    epUserId->setGeometry(pad, 150, left - 2 * pad, row);
    cbUserId->setGeometry(4, 3, epUserId->width() - 8, row - 6);
    epPassword->setGeometry(pad, 150 + row + 10, left - 2 * pad, row);
    // In a row 180 wide the keyboard key starts at 144 and the edit box ends at 140, so the two
    // never overlap.
    btnPassword->setGeometry(epPassword->width() - row, 2, row - 4, row - 4);
    edPassword->setGeometry(6, 3, epPassword->width() - row - 10, row - 6);
    btnLogin->setGeometry(pad, 150 + 2 * (row + 10), left - 2 * pad, row + 4);
    pLeft->findChild<QLabel *>(QStringLiteral("lblAppDownload"))->setGeometry(pad, h - 80, left - 2 * pad, 20);
    pLeft->findChild<TVoButton *>(QStringLiteral("btnAndroid"))->setGeometry(pad, h - 56, left - 2 * pad, 34);

    const int cw = pClient->width();
    pClient->findChild<QLabel *>(QStringLiteral("imgClient"))->setGeometry(1, 1, cw - 2, h - 32);
    btnClose->setGeometry(cw - 10 - 70, 10, 70, 30);
    btnRemote->setGeometry(cw - 10 - 70 - 5 - 80, 10, 80, 30);
    lblSupport->setGeometry(1, h - 31, cw - 2, 30);
    // The two buttons lie over the top right of the picture label, and must be above it to be seen
    // and clicked.
    btnRemote->raise();
    btnClose->raise();
}

void TfLogin::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormRealign();
}

void TfLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (AFirst) {
        AFirst = false;
        // After the dialog has painted, so that a busy box would stand over it.
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    }
}

void TfLogin::FormActivate()
{
    edPassword->clear();
    edPassword->setFocus();
    // Events may run while the users are read; with ARun set, an Enter pressed meanwhile does not
    // start a login on an unfinished list.
    RunGuard running(ARun);
    SelectUser();
}

void TfLogin::SelectUser()
{
    // Blocked until after the catch, so the signals come back after a failed read too.
    cbUserId->blockSignals(true);
    cbUserId->clear();
    try {
        // The whole list is read before the first entry is added, so a failure leaves the box
        // empty. The busy box is already closed when the catch runs.
        const TDBHashMapList users = readActiveUsers();
        const QString preselected = TLoginCheck::PreselectedUserId(users);
        for (const TDBHashMap &user : users)
            cbUserId->addItem(user.GetStringDef(QStringLiteral("User_Name"), QString()),
                              user.GetStringDef(QStringLiteral("User_Id"), QString()));
        // A combo box selects its first entry by itself when it is filled. Without an
        // administrator in the list the selection is therefore taken back to -1, and btnLoginClick
        // then asks for a user.
        cbUserId->setCurrentIndex(preselected.isEmpty() ? -1 : cbUserId->findData(preselected));
    } catch (const std::exception &e) {
        ShowErrorMessage(QStringLiteral("사용자 정보 조회중 오류입니다.\\n톨비아를 다시한번 실행해 주시기 바랍니다."), kUnit,
                         QStringLiteral("SelectUser"), 0, e);
    }
    cbUserId->blockSignals(false);
}

void TfLogin::btnLoginClick()
{
    if (ARun)
        return;
    RunGuard running(ARun);
    if (cbUserId->currentIndex() < 0) {
        ShowMessage(QStringLiteral("사용자 아이디 선택 오류입니다.\\n사용자 아이디를 선택해 주시기 바랍니다."), 1, 0);
        return;
    }
    // A password of blanks alone counts as empty, in step with TLoginCheck::Login, which trims the
    // text before it makes the digest.
    if (edPassword->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("비밀번호 입력 오류입니다.\\n비밀번호를 입력해 주시기 바랍니다."), 1, 0);
        return;
    }
    ShowIngBox(QString());
    // Login tells its refusals itself, so a false result needs no message here: the dialog stays
    // open with the user and the text as they were.
    const bool loggedIn = TLoginCheck::Login(cbUserId->currentData().toString(), edPassword->text());
    CloseIngBox();
    // The guard works on the member ARun, so it is released before accept() closes a dialog that
    // deletes itself.
    running.Release();
    if (loggedIn) {
        QCoreApplication::processEvents();
        accept();
    }
}

void TfLogin::epPasswordEditButtonClick()
{
    // ARun is tested here but not taken: btnLoginClick would return at once if this method still
    // held it.
    if (ARun)
        return;
    // Opened empty and masked; its text becomes the password and logs in.
    if (!EditFieldOnKeyboard(edPassword, imSAlpha, true, QString()))
        return;
    btnLoginClick();
}

void TfLogin::btnRemoteClick()
{
    StartRemoteSupport();
}

// The line edit reports Enter through returnPressed, and the key can then travel on to the dialog.
// Accepting it here keeps QDialog from pressing a default button as well, and keeps Esc from its
// reject().
void TfLogin::keyPressEvent(QKeyEvent *event)
{
    // Enter belongs to the password box; Esc does not close the login by accident.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
