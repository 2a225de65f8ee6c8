// The caller-ID settings screen, opened from the settings menu: its rows by the choice, the
// save that restarts caller ID in the main window, the stored password.
#include "CustomerSession.h"
#include "FakeTelecom.h"
#include "PtyPair.h"

#include "customers/uCidSetting.h"
#include "foundation/uParams.h"
#include "foundation/uSecretBox.h"
#include "shell/uCallerIdSources.h"
#include "shell/uMain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// Drives the settings screen from the menu through real clicks, with the operator's control
// replaced by FakeTelecom and the database read back after a save. Open() finds the screen and
// keeps it in `screen`; Save() ends with that screen closed, so a test that goes on must call
// Open() again before it touches `screen`. The texts of message boxes gather in `said` over the
// whole test, which is why its expected size grows. An answer is queued with AnswerInTurn before
// the click that raises its box, because the box is dealt with while the click is still being
// handled.
class CidSettingScreen : public CustomerSession
{
protected:
    // The fake is installed before the base set-up, so it is in place for whatever the base
    // starts. An ASSERT that fails inside Open() during set-up makes the test framework skip the
    // test's body; called from a body, it leaves Open() alone and the body runs on.
    void SetUp() override
    {
        FakeTelecom::Install();
        CustomerSession::SetUp();
        Open();
    }
    // The reverse of the set-up: the fake outlives what the base takes down. One test has removed
    // the fake by itself before this, so Remove() has to bear a second call.
    void TearDown() override
    {
        CustomerSession::TearDown();
        FakeTelecom::Remove();
    }
    void Open()
    {
        OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("발신자 표시기")});
        ExpectScreenFillsTheArea(QStringLiteral("fCidSetting"));
        screen = Screen<TfCidSetting>(QStringLiteral("fCidSetting"));
        ASSERT_NE(screen, nullptr);
    }
    // Wants an open screen and leaves it closed. The success box must be the last text said, so
    // boxes read earlier in the same test do no harm.
    void Save()
    {
        AnswerInTurn({Read});
        Click(screen->btnOk);
        ASSERT_TRUE(WaitFor([] { return !ShownScreen("fCidSetting"); }, 10000)) << "a save closes the screen";
        EXPECT_EQ(said.last(), "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    }
    // Replaces what the box held: it is emptied first, then the text arrives as single key
    // presses, so the box's own key handling is part of the test.
    static void Type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    TfCidSetting *screen = nullptr;
};

} // namespace

TEST_F(CidSettingScreen, TheRowsFollowTheChoiceOfUseAndSource)
{
    // A fresh shop has caller ID off with the device as its source. The source button is down
    // although its row is hidden, so the choice is kept while the rows follow "use".
    EXPECT_TRUE(screen->btnUseYn02->Down());
    EXPECT_TRUE(screen->btnCidType01->Down());
    EXPECT_EQ(screen->cbComport->currentText(), "COM1");
    EXPECT_TRUE(screen->spUseYnMain->isVisible());
    for (QWidget *row : {screen->spCidTypeMain, screen->spComportMain, screen->spKtSettingMain, screen->spCidLoginIdMain,
                         screen->spCidLoginPwdMain})
        EXPECT_FALSE(row->isVisible()) << row->objectName().toStdString();
    // Use is switched on first, since the row of sources stays hidden while it is off.
    Click(screen->btnUseYn01);
    Click(screen->btnCidType02);
    EXPECT_TRUE(screen->spCidTypeMain->isVisible());
    EXPECT_TRUE(screen->spKtSettingMain->isVisible());
    EXPECT_TRUE(screen->spCidLoginPwdMain->isVisible());
    EXPECT_FALSE(screen->spComportMain->isVisible());
    // The save button has to stand below the last row shown; rows that appear without pushing it
    // down would cover it.
    EXPECT_GT(screen->btnOk->y(), screen->spCidLoginPwdMain->geometry().bottom());
    EXPECT_EQ(screen->edCidLoginPwd->echoMode(), QLineEdit::Password);
    Click(screen->btnCidLoginPwdShow);
    EXPECT_EQ(screen->edCidLoginPwd->echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(Shot("cid_setting_telecom").isEmpty());
    Click(screen->btnCidType01);
    EXPECT_TRUE(screen->spComportMain->isVisible());
    EXPECT_FALSE(screen->spCidLoginIdMain->isVisible());
    EXPECT_FALSE(Shot("cid_setting_device").isEmpty());

    // Each click raises one box, so one answer is queued for each. No installer has been put in
    // the programs folder in this test, and the driver button has something to say; the next test
    // shows it silent when the start succeeds.
    AnswerInTurn({Read});
    Click(screen->btnDialventInstall);
    AnswerInTurn({Read});
    Click(screen->btnKtApiInstall);
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said[0].contains("다이얼벤트 드라이버")) << said[0].toStdString();
    EXPECT_EQ(said[1], "이 컴퓨터에서는 KT 통화매니저를 설치할 수 없습니다.");
}

// "다이얼벤트 드라이버 설치" starts the installer the shop put among the programs, in that
// folder and not waited for, as a program of its own: a folder whose name holds a blank and
// the characters a shell reads is a name like any other. One that cannot be started is said to
// have failed.
TEST_F(CidSettingScreen, TheDriverInstallerStartsFromTheProgramsAndAFailureIsSaid)
{
    // The setting ends with a slash, so absolutePath() drops just the slash and path() then goes
    // one folder up: "/x/lib/" gives programs "/x/lib" and base "/x".
    const QString programs = QFileInfo(gSystemConfig.LibraryFolder).absolutePath();
    const QString base = QFileInfo(programs).path();
    QFile installer;
    // The second folder is one name to the file system but several commands to a shell: a shell
    // given the path would run the touch and leave a file named a-shell-ran, which is looked for
    // after the loop.
    for (const QString &folder : {programs, base + QStringLiteral("/매장 프로그램;$(touch a-shell-ran)&/lib")}) {
        SCOPED_TRACE(folder.toStdString());
        gSystemConfig.LibraryFolder = folder + u'/';
        ASSERT_TRUE(QDir().mkpath(folder));
        // The record lies in the folder of this turn, so the second turn cannot pass on the first
        // one's file. The script writes it by a relative name, so it appears here when the
        // installer's working folder is this one.
        const QString ran = folder + QStringLiteral("/installer-ran.txt");
        installer.setFileName(folder + QStringLiteral("/CP210x"));
        ASSERT_TRUE(installer.open(QIODevice::WriteOnly));
        // Writes working folder, number of arguments and the script's own path on one line; for
        // "/x/lib" that is "/x/lib|0|/x/lib/CP210x". A path split at its blank would change the
        // count or the last part.
        installer.write("#!/bin/sh\n"
                        "printf '%s|%s|%s\\n' \"$(pwd)\" \"$#\" \"$0\" > installer-ran.txt\n");
        // Closed before the start: this writes the buffered script out, and Linux refuses to run a
        // file that is still open for writing.
        installer.close();
        ASSERT_TRUE(installer.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

        // No answer is queued, as a started installer says nothing; `said` is checked to be empty
        // at the end of the turn.
        Click(screen->btnDialventInstall);
        // The shell makes the file before it writes its line: the line is waited for whole.
        const auto written = [&] {
            QFile record(ran);
            return record.open(QIODevice::ReadOnly) && record.readAll().endsWith('\n');
        };
        ASSERT_TRUE(WaitFor(written, 5000)) << "the installer did not run";
        QFile record(ran);
        ASSERT_TRUE(record.open(QIODevice::ReadOnly));
        // Its folder, no arguments, and its own path whole.
        EXPECT_EQ(QString::fromUtf8(record.readAll()).trimmed(), folder + QStringLiteral("|0|") + folder + QStringLiteral("/CP210x"));
        EXPECT_TRUE(said.isEmpty()) << said.join(" / ").toStdString();
    }
    // The touch names no folder, so its file would land in the working folder of the shell; both
    // the folder above the programs and the test's own are looked at.
    for (const QString &where : {base, QDir::currentPath()})
        EXPECT_FALSE(QFile::exists(where + QStringLiteral("/a-shell-ran"))) << "a shell read the folder's name";

    // A file that is no program cannot be started.
    ASSERT_TRUE(installer.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The installer and the library folder are still those of the loop's last turn, now without
    // the right to execute. The answer takes the picture while the box is up, since it is gone
    // once the click is done.
    AnswerInTurn({[](QWidget *) { EXPECT_FALSE(Shot("cid_setting_installer_failed").isEmpty()); }});
    Click(screen->btnDialventInstall);
    ASSERT_TRUE(WaitFor([&] { return !said.isEmpty(); }, 3000));
    EXPECT_EQ(said.last(), "다이얼벤트 드라이버 설치가 실패했습니다.\n동일한 오류가 계속해서 발생하면 고객센터에 문의해 주시기 바랍니다.");
}

TEST_F(CidSettingScreen, ASavedTelecomAccountRestartsCallerIdWithTheStoredPasswordNeverInTheClear)
{
    Click(screen->btnUseYn01);
    Click(screen->btnCidType02);
    Type(screen->edCidLoginId, "shop01");
    Type(screen->edCidLoginPwd, "Pw#2024!");
    // Empties the journal, so that the Job_Data rows read further down were written by what
    // follows and not by the set-up.
    Exec("Delete From Tb_SyncData");
    Save();
    ASSERT_TRUE(WaitFor([] { return FakeTelecom::logins.size() == 1; }, 10000)) << "the main window restarted caller ID";
    // The control receives the password as typed, though the row and the journal below must not
    // contain it.
    EXPECT_EQ(FakeTelecom::logins[0], (QStringList{"1", gInstallConfig.CidApiKey, "shop01", "Pw#2024!"}));
    const TDBHashMapList rows = Rows("Select * From Tb_CidInfo");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].GetInt("Use_Yn"), 1);
    // The stored source counts from zero: the second button, the telecom account, is 1 and the
    // device is 0.
    EXPECT_EQ(rows[0].GetInt("Cid_Type"), 1);
    EXPECT_EQ(rows[0].GetString("Baud_Rate"), "9600");
    EXPECT_FALSE(rows[0].GetString("Cid_Login_Pwd").contains("Pw#2024!"));
    for (const TDBHashMap &row : Rows("Select Job_Data From Tb_SyncData"))
        EXPECT_FALSE(row.GetString("Job_Data").contains("Pw#2024!"));
    QFile key(SecretBox::KeyFileName());
    EXPECT_TRUE(key.exists());
    // The mask keeps the read and write rights of group and others; an empty result means the key
    // file is closed to other accounts of the computer.
    EXPECT_EQ(key.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());

    // Opened again, the password is there, masked; "사용안함" stops the running source at once.
    Open();
    EXPECT_EQ(screen->edCidLoginPwd->text(), "Pw#2024!");
    EXPECT_EQ(screen->edCidLoginPwd->echoMode(), QLineEdit::Password);
    // Counted from here, because the restart after the first save may already have logged out.
    // Switching off must add a logout, while the number of logins stays at one.
    const int logoutsBefore = FakeTelecom::logouts;
    Click(screen->btnUseYn02);
    Save();
    EXPECT_TRUE(WaitFor([&] { return FakeTelecom::logouts > logoutsBefore; }, 10000));
    EXPECT_EQ(Scalar("Select Use_Yn From Tb_CidInfo"), 0);
    EXPECT_EQ(FakeTelecom::logins.size(), 1);
}

TEST_F(CidSettingScreen, ASavedDeviceRestartsCallerIdOnItsPort)
{
    // A pseudo-terminal plays the serial device: the program opens its slave end under the name
    // COM3 and the test reads what was sent at the other end.
    PtyPair pty;
    gInstallConfig.DevicePaths.insert("COM3", pty.slavePath());
    Click(screen->btnUseYn01);
    screen->cbComport->setCurrentText("COM3");
    Save();
    QByteArray started;
    EXPECT_TRUE(WaitFor([&] {
        // The frame may arrive in pieces, so they are gathered over the tries and each read asks
        // for what is still lacking: after 8 bytes the next asks for 14. Reading thus stops at 22
        // bytes.
        started += pty.read(22 - int(started.size()), 10);
        return started.size() >= 22;
    }, 5000)) << "the device got its start frame";
    EXPECT_TRUE(fMain->CallerIdSources()->DialventOpen());
    EXPECT_EQ(Rows("Select Com_Port From Tb_CidInfo").first().GetString("Com_Port"), "COM3");
}

TEST_F(CidSettingScreen, TheAccountSettingsNeedALoginAndTakeOverALoginElsewhere)
{
    Click(screen->btnUseYn01);
    Click(screen->btnCidType02);
    AnswerInTurn({Read});
    // Without an id the screen refuses by itself: no login reaches the control.
    Click(screen->btnKtConfig);
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0], "KT 발신자 서비스 아이디를 입력해 주시기 바랍니다.");
    EXPECT_TRUE(FakeTelecom::logins.isEmpty());
    Type(screen->edCidLoginId, "shop01");
    Type(screen->edCidLoginPwd, "pw");
    // With this result the screen ends the other login once and then opens the page, with no box
    // to answer.
    FakeTelecom::loginResult = 301;
    Click(screen->btnKtConfig);
    EXPECT_EQ(FakeTelecom::kickOuts, 1);
    EXPECT_EQ(FakeTelecom::pages, QStringList{"SetMyInfo"});
    // A refused login opens no page; the result's number stands in brackets at the end of the
    // message.
    FakeTelecom::loginResult = 405;
    AnswerInTurn({Read});
    Click(screen->btnKtConfig);
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[1], "KT 통화매니저 로그인이 실패했습니다.\n비밀번호 오류. [405]");
    // Joining and help open their pages although the fake still refuses logins, so neither depends
    // on one. `pages` gathers over the test, which is why the first page is in the list too.
    Click(screen->btnKtJoin);
    Click(screen->btnKtHelp);
    EXPECT_EQ(FakeTelecom::pages, QStringList({"SetMyInfo", "LineJoin " + gInstallConfig.CidApiKey, "HelpEx 1"}));

    // Without the operator's control the service buttons say so.
    FakeTelecom::Remove();
    // Closed and opened again, so that the button is tried on a screen that came up with no
    // control there. Nothing was saved, so use and source have to be chosen anew.
    Click(screen->btnClose);
    ASSERT_TRUE(WaitFor([] { return !ShownScreen("fCidSetting"); }, 10000));
    Open();
    Click(screen->btnUseYn01);
    Click(screen->btnCidType02);
    AnswerInTurn({Read});
    Click(screen->btnKtFindPwd);
    ASSERT_EQ(said.size(), 3);
    EXPECT_TRUE(said[2].startsWith("KT 통화매니저가 이 컴퓨터에 설치되어 있지 않습니다.")) << said[2].toStdString();
}
