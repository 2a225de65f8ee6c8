/*
 * Edits the caller-ID settings and gives access to the telecom service's own pages. The
 * constructor builds every row once; btnCidChange then shows the rows that fit the chosen use and
 * source, and FormRealign stacks those that are showing. The first show loads the stored settings,
 * and btnOkClick writes them back, posts the restart request and closes. ARun blocks saving and
 * closing while a load or save is running. The telecom pages go through KtPage, which borrows a
 * control from TelecomControl and reports failures.
 */
#include "uCidSetting.h"

#include "uCidSettingData.h"
#include "uCustomersLook.h"

#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "foundation/uFunctionText.h"
#include "shell/uCallerIdSources.h"
#include "shell/uMain.h"
#include "shell/uTelecomCallerId.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uFormStyle.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>

TfCidSetting *fCidSetting = nullptr;
CHILD_FORM_CLASS(TfCidSetting);

using namespace CustomersLook;
using namespace ScreenLook;

namespace {

const QString kUnit = QStringLiteral("TfCidSetting");
constexpr int kRowHeight = 39;
constexpr int kLabelWidth = 210;
constexpr int kOptionWidth = 150;

} // namespace

namespace {

// The USB-serial driver installer of the caller-ID device, placed by the shop among the programs.
QString DialventInstallerProgram()
{
    // The name is appended to the folder setting as it stands, with no separator added between
    // them.
    return gSystemConfig.LibraryFolder + QStringLiteral("CP210x");
}

} // namespace

void TfCidSetting::btnDialventInstallClick()
{
    const QString program = DialventInstallerProgram();
    const QFileInfo file(program);
    if (!file.exists()) {
        // Without the shop's installer the device runs on the driver the system brings.
        ShowMessage(QStringLiteral("이 컴퓨터에서는 다이얼벤트 드라이버를 따로 설치하지 않습니다.\\n"
                                   "단말기는 운영체제에 들어 있는 드라이버로 연결됩니다."),
                    0);
        return;
    }
    // Started as a program of its own with no shell between, and not waited for.
    if (!QProcess::startDetached(file.absoluteFilePath(), {}, file.absolutePath())) {
        // Reached only when the process could not be started. How a started installer ends is not
        // known here.
        WriteLog(QStringLiteral("다이얼벤트 드라이버 설치 프로그램을 시작할 수 없습니다: %1").arg(program), kUnit,
                 QStringLiteral("btnDialventInstallClick"));
        ShowMessage(QStringLiteral("다이얼벤트 드라이버 설치가 실패했습니다.\\n"
                                   "동일한 오류가 계속해서 발생하면 고객센터에 문의해 주시기 바랍니다."),
                    1);
    }
}

TfCidSetting::TfCidSetting()
{
    // The newest screen takes over the global, which is why the destructor compares the pointer
    // before clearing it.
    fCidSetting = this;
    setObjectName(QStringLiteral("fCidSetting"));
    setWindowTitle(QStringLiteral("발신자표시기 설정"));
    SetFormStyle(this);
    pTitle = TitleBand(this, QStringLiteral("발신자표시기 설정"), kTitle, btnSysClose);
    const auto row = [this](const char *name, const char *caption) {
        auto *r = new TVoShapePanel(this);
        r->setObjectName(QString::fromLatin1(name));
        r->SetColor(clWhite);
        r->SetBorderColor(kBorder);
        r->SetBorderView(bvLeft | bvRight | bvBottom);
        CaptionPanel(r, QString::fromUtf8(caption), ScaleWidth(kLabelWidth), ScaleHeight(kRowHeight));
        return r;
    };
    // The two buttons of a choice share a group number, 1 for use and 2 for the source. Elsewhere
    // the code presses just one button of a pair and relies on the group to release the other.
    const auto option = [](QWidget *r, const char *name, const char *caption, int groupIndex) {
        TVoButton *button = OptionButton(r, QString::fromLatin1(name), QString::fromUtf8(caption), false);
        button->SetGroupIndex(groupIndex);
        return button;
    };
    spUseYnMain = row("spUseYnMain", "발신자표시기능");
    btnUseYn01 = option(spUseYnMain, "btnUseYn01", "사용", 1);
    btnUseYn02 = option(spUseYnMain, "btnUseYn02", "사용안함", 1);
    btnDialventInstall = ActionButton(spUseYnMain, QStringLiteral("btnDialventInstall"), QStringLiteral("다이얼벤트 드라이버 설치"), kSkyBlue);
    btnKtApiInstall = ActionButton(spUseYnMain, QStringLiteral("btnKtApiInstall"), QStringLiteral("KT 통화매니저 설치"), kSkyBlue);
    spCidTypeMain = row("spCidTypeMain", "발신자서비스유형");
    btnCidType01 = option(spCidTypeMain, "btnCidType01", "다이얼벤트 단말기", 2);
    btnCidType02 = option(spCidTypeMain, "btnCidType02", "KT 통화매니저 서비스", 2);
    spComportMain = row("spComportMain", "연결포트");
    cbComport = ListCombo(spComportMain, QStringLiteral("cbComport"));
    for (int port = 1; port <= 10; ++port)
        cbComport->addItem(QStringLiteral("COM%1").arg(port));
    spKtSettingMain = row("spKtSettingMain", "KT 발신자 서비스");
    btnKtJoin = ActionButton(spKtSettingMain, QStringLiteral("btnKtJoin"), QStringLiteral("가입신청"), kSkyBlue);
    btnKtConfig = ActionButton(spKtSettingMain, QStringLiteral("btnKtConfig"), QStringLiteral("환경설정"), kSkyBlue);
    btnKtFindPwd = ActionButton(spKtSettingMain, QStringLiteral("btnKtFindPwd"), QStringLiteral("비밀번호찾기"), kSkyBlue);
    btnKtHelp = ActionButton(spKtSettingMain, QStringLiteral("btnKtHelp"), QStringLiteral("도움말"), kSkyBlue);
    // Builds a masked login row and hands its edit and its show button back through the reference
    // parameters, so the members are set by this call.
    const auto login = [&](const char *name, const char *caption, const char *edit, const char *toggle, QLineEdit *&field,
                           TVoButton *&show, int toggleGroup) {
        QWidget *r = row(name, caption);
        auto *box = new TEditBox(r, QString::fromLatin1(edit));
        field = box->edit;
        field->setMaxLength(50);
        field->setEchoMode(QLineEdit::Password);
        show = OptionButton(r, QString::fromLatin1(toggle), QStringLiteral("보기"), true);
        show->SetGroupIndex(toggleGroup); // a toggle of its own
        // field refers to a member, but the capture copies the pointer it holds at this moment.
        // The edit must therefore be assigned before this line.
        show->OnChange = [field](TVoButton *sender) {
            field->setEchoMode(sender->Down() ? QLineEdit::Normal : QLineEdit::Password);
        };
        return r;
    };
    spCidLoginIdMain = login("spCidLoginIdMain", "KT 발신자 서비스 아이디", "edCidLoginId", "btnCidLoginIdShow", edCidLoginId, btnCidLoginIdShow, 11);
    spCidLoginPwdMain = login("spCidLoginPwdMain", "KT 발신자 서비스 비밀번호", "edCidLoginPwd", "btnCidLoginPwdShow", edCidLoginPwd,
                              btnCidLoginPwdShow, 12);
    btnOk = ActionButton(this, QStringLiteral("btnOk"), QStringLiteral("저장"), kRed);
    btnClose = ActionButton(this, QStringLiteral("btnClose"), QStringLiteral("닫기"), kGrey);

    // The handler lays out the whole screen, so it is attached only after all rows and the bottom
    // buttons exist.
    for (TVoButton *choice : {btnUseYn01, btnUseYn02, btnCidType01, btnCidType02})
        choice->OnChange = [this](TVoButton *) { btnCidChange(); };
    // Ignored while a load or save is running, so the screen is not closed by its buttons in the
    // middle of one.
    const auto closeScreen = [this](TVoButton *) {
        if (!ARun)
            close();
    };
    btnClose->OnClick = closeScreen;
    btnSysClose->OnClick = closeScreen;
    btnOk->OnClick = [this](TVoButton *) { btnOkClick(); };
    btnDialventInstall->OnClick = [](TVoButton *) { btnDialventInstallClick(); };
    // The telecom control's registration does not exist here.
    btnKtApiInstall->OnClick = [](TVoButton *) {
        ShowMessage(QStringLiteral("이 컴퓨터에서는 KT 통화매니저를 설치할 수 없습니다."), 1);
    };
    btnKtJoin->OnClick = [this](TVoButton *) {
        // The routine name is what the log and the error box show for a failure; the lambda runs
        // only when a usable control was found.
        KtPage(QStringLiteral("btnKtJoinClick"), [](TKTPCBizX *control) { control->LineJoin(gInstallConfig.CidApiKey); });
    };
    btnKtFindPwd->OnClick = [this](TVoButton *) {
        KtPage(QStringLiteral("btnKtFindPwdClick"), [](TKTPCBizX *control) { control->FindPasswdEx(1); });
    };
    btnKtHelp->OnClick = [this](TVoButton *) {
        KtPage(QStringLiteral("btnKtHelpClick"), [](TKTPCBizX *control) { control->HelpEx(1); });
    };
    btnKtConfig->OnClick = [this](TVoButton *) { btnKtConfigClick(); };
    // Sets the row visibility and makes the first layout, so the screen is consistent before the
    // stored settings are loaded.
    FieldsClear();
}

TfCidSetting::~TfCidSetting()
{
    // Only a control of this screen's own is logged out; the source the main window runs keeps
    // running.
    if (m_ownControl) {
        // An exception leaving a destructor would end the program, so a failed logout is only
        // logged.
        try {
            m_ownControl->Logout();
        } catch (const std::exception &e) {
            WriteLog(exceptionMessage(e), kUnit, QStringLiteral("FormDestroy"));
        }
    }
    // Posted and not handled on the spot, so the receiver learns that a child closed but must not
    // expect this object to exist any more.
    PostWindowMessage(DefaultMessageTarget(this), UM_CHILD_CLOSED);
    if (fCidSetting == this)
        fCidSetting = nullptr;
}

void TfCidSetting::FormRealign()
{
    const int margin = ScaleWidth(10), row = ScaleHeight(kRowHeight), gap = 5;
    const int width = ScaleWidth(1004);
    pTitle->setGeometry(0, 0, this->width(), ScaleHeight(35));
    btnSysClose->setGeometry(this->width() - pTitle->height(), 0, pTitle->height(), pTitle->height());
    int top = pTitle->height() + margin;
    const int label = ScaleWidth(kLabelWidth), option = ScaleWidth(kOptionWidth);
    // Places one row at top and moves top down by the row height. Items run from the right of the
    // caption with a gap of 5: unscaled, the first starts at 215 and, after an option 150 wide,
    // the second at 370. items and widths must have the same length.
    const auto place = [&](QWidget *r, const QList<QWidget *> &items, const QList<int> &widths) {
        // isHidden() reads the row's own flag. isVisible() would be false for each row until the
        // screen itself is shown, and the layout made in the constructor would skip them all.
        if (r->isHidden())
            return;
        r->setGeometry(margin, top, width, row);
        top += row;
        int x = label + gap;
        for (int i = 0; i < items.size(); ++i) {
            items[i]->setGeometry(x, 4, widths[i], row - 8);
            x += widths[i] + gap;
        }
    };
    place(spUseYnMain, {btnUseYn01, btnUseYn02, btnDialventInstall, btnKtApiInstall},
          {option, option, ScaleWidth(190), ScaleWidth(160)});
    place(spCidTypeMain, {btnCidType01, btnCidType02}, {option, ScaleWidth(190)});
    place(spComportMain, {cbComport}, {option});
    place(spKtSettingMain, {btnKtJoin, btnKtConfig, btnKtFindPwd, btnKtHelp}, {option, option, option, option});
    place(spCidLoginIdMain, {edCidLoginId->parentWidget(), btnCidLoginIdShow}, {ScaleWidth(300), ScaleWidth(60)});
    place(spCidLoginPwdMain, {edCidLoginPwd->parentWidget(), btnCidLoginPwdShow}, {ScaleWidth(300), ScaleWidth(60)});
    const int button = ScaleWidth(125), bar = ScaleHeight(40);
    // top now lies under the last row shown, so the buttons move with the choice. Unscaled, with
    // the device chosen, three rows run from 45 to 162 and the buttons stand at 172; with caller
    // ID off, one row ends at 84 and they stand at 94.
    top += margin;
    btnClose->setGeometry(margin + width - button, top, button, bar);
    btnOk->setGeometry(btnClose->x() - gap - button, top, button, bar);
}

void TfCidSetting::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}

void TfCidSetting::FieldsClear()
{
    // The defaults are caller ID off, the serial device, the first port and an empty login.
    btnUseYn02->SetDown(true);
    btnCidType01->SetDown(true);
    btnCidLoginIdShow->SetDown(false);
    btnCidLoginPwdShow->SetDown(false);
    edCidLoginId->clear();
    edCidLoginPwd->clear();
    // The echo mode is set directly as well, so the masking does not depend on SetDown calling the
    // show button's handler.
    edCidLoginId->setEchoMode(QLineEdit::Password);
    edCidLoginPwd->setEchoMode(QLineEdit::Password);
    cbComport->setCurrentIndex(0);
    btnCidChange();
}

// Derives the visible rows from two buttons alone. With use off only the first row stays; with use
// on, the port row and the three telecom rows exclude each other. Hidden rows keep their values.
// The layout must follow, since hiding a row leaves its place empty.
void TfCidSetting::btnCidChange()
{
    const bool use = btnUseYn01->Down();
    const bool telecom = btnCidType02->Down();
    spCidTypeMain->setVisible(use);
    for (QWidget *r : {spKtSettingMain, spCidLoginIdMain, spCidLoginPwdMain})
        r->setVisible(use && telecom);
    spComportMain->setVisible(use && !telecom);
    FormRealign();
}

void TfCidSetting::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!AFirst)
        return;
    // Cleared before loading, so showing the screen again later keeps what the user has typed
    // instead of reading the settings anew.
    AFirst = false;
    FieldsClear();
    if (!ARun) {
        // Holds ARun for this block, which makes the save and close buttons do nothing until the
        // load is over.
        RunGuard running(ARun);
        ShowIngBox(QString());
        // It handles standard exceptions itself, so the busy box is closed after a failed load
        // too.
        SelectCidInfo();
        ClearArgs(gArgs);
        CloseIngBox();
    }
}

void TfCidSetting::SelectCidInfo()
{
    try {
        CidSetting::TSetting setting;
        if (!CidSetting::Select(setting)) {
            // With no stored settings the screen falls back to its defaults, which is not treated
            // as an error.
            FieldsClear();
            return;
        }
        (setting.Use ? btnUseYn01 : btnUseYn02)->SetDown(true);
        (setting.CidType == 0 ? btnCidType01 : btnCidType02)->SetDown(true);
        // "COM3" gives index 2. A port outside COM1 to COM10, such as "COM12", gives -1, which is
        // raised to 0 and shows COM1.
        cbComport->setCurrentIndex(std::max(0, cbComport->findText(setting.ComPort)));
        edCidLoginId->setText(setting.LoginId);
        edCidLoginPwd->setText(setting.LoginPwd);
        // Called once after both choices are set, so the rows match the loaded state even if
        // neither button changed.
        btnCidChange();
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectCidInfo"), 0, e);
    }
}

void TfCidSetting::btnOkClick()
{
    if (ARun)
        return;
    // All values are collected whatever rows are showing, so saving with the device chosen still
    // keeps the telecom login.
    CidSetting::TSetting setting;
    setting.Use = btnUseYn01->Down();
    setting.CidType = btnCidType02->Down() ? 1 : 0;
    setting.ComPort = cbComport->currentText();
    setting.LoginId = edCidLoginId->text();
    setting.LoginPwd = edCidLoginPwd->text();
    // When the save fails the method stops here: the screen stays open with its entries and no
    // restart is requested.
    if (!RunSave(ARun, kUnit, QStringLiteral("InsertCidInfo"), [&] { CidSetting::Save(setting); }))
        return;
    ShowCodeMessage(ErrorCode::Success, 0);
    // Posted only after the settings are written; a restart requested earlier could still find the
    // old ones.
    PostWindowMessage(DefaultMessageTarget(this), UM_CALLER_ID_RESTART);
    close();
}

// Prefers the control the main window already runs and creates one of this screen's own only when
// there is none. That one is kept in m_ownControl for later calls and logged out by the
// destructor. The pointer returned is borrowed, so callers use it at once and neither keep nor
// delete it.
TKTPCBizX *TfCidSetting::TelecomControl(const QString &routine)
{
    TKTPCBizX *control = nullptr;
    try {
        if (fMain && fMain->CallerIdSources())
            control = fMain->CallerIdSources()->TelecomControl();
        if (!control) {
            if (!m_ownControl)
                m_ownControl = CreateTelecomControl();
            control = m_ownControl.get();
        }
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("CreateKTPBizX"), 0, e);
        return nullptr;
    }
    // A control can exist without being usable, so this is checked for the borrowed and the own
    // one alike.
    if (!control->Available()) {
        ShowMessage(QStringLiteral("KT 통화매니저가 이 컴퓨터에 설치되어 있지 않습니다.\\n발신자 서비스 화면을 열 수 없습니다."), 1);
        WriteLog(QStringLiteral("telecom control not available"), kUnit, routine);
        return nullptr;
    }
    return control;
}

// Runs one action on the telecom control. A null control means the user has already been told, so
// nothing more happens; an exception from the action itself is shown under the routine's name.
void TfCidSetting::KtPage(const QString &routine, const std::function<void(TKTPCBizX *)> &open)
{
    try {
        if (TKTPCBizX *control = TelecomControl(routine))
            open(control);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, routine, 0, e);
    }
}

void TfCidSetting::btnKtConfigClick()
{
    // Trimming is only for the blank test, so an entry of spaces is refused; the login below
    // receives the text exactly as typed.
    if (edCidLoginId->text().trimmed().isEmpty()) {
        edCidLoginId->setFocus();
        ShowMessage(QStringLiteral("KT 발신자 서비스 아이디를 입력해 주시기 바랍니다."), 1);
        return;
    }
    if (edCidLoginPwd->text().trimmed().isEmpty()) {
        edCidLoginPwd->setFocus();
        ShowMessage(QStringLiteral("KT 발신자 서비스 비밀번호를 입력해 주시기 바랍니다."), 1);
        return;
    }
    // Logs in with what the fields hold now, saved or not. The lambda runs before KtPage returns,
    // so using this in it is fine.
    KtPage(QStringLiteral("btnKtConfigClick"), [this](TKTPCBizX *control) {
        int result = control->Login(1, gInstallConfig.CidApiKey, edCidLoginId->text(), edCidLoginPwd->text());
        // 200 and 1000 count as logged in. Only 301 leads to LoginKickOut, whose code replaces
        // result: 301 followed by 200 opens the settings page, while 301 followed by another code
        // fails and the message below explains that second code.
        const bool loggedIn = result == 200 || result == 1000 || (result == 301 && (result = control->LoginKickOut()) == 200);
        if (loggedIn) {
            control->SetMyInfo();
            return;
        }
        // Only the result code is told; the account never reaches the log or the screen.
        ShowMessage(QStringLiteral("KT 통화매니저 로그인이 실패했습니다.\\n") + GetBizResultMessage(result), 1);
    });
}

bool TfCidSetting::event(QEvent *event)
{
    // ScreenMessage sees each event first, and one it reports as handled goes no further. The rest
    // must reach QWidget::event, which is what calls showEvent and resizeEvent.
    return ScreenMessage(this, event, [this] { FormRealign(); }) || QWidget::event(event);
}
