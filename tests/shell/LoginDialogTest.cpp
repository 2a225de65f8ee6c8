/*
 * Drives the login dialog as a clerk would, by choosing a user, typing a password and pressing
 * Return or a button. The fixture shows the dialog and waits until its user list is filled.
 * Results are read from three places: the recorded alerts, the global gLoginInfo, and the dialog's
 * own state. The rules of the check itself are tested apart from the dialog, so the tests here
 * look at what the dialog does with the outcome.
 */
#include "ShellScreensFixture.h"
#include "uikit/UikitTestSupport.h"

#include "shell/uLogin.h"
#include "shell/uRemoteSupport.h"
#include "uikit/uVoButton.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

class LoginDialog : public ShellScreens
{
protected:
    void SetUp() override
    {
        ShellScreens::SetUp();
        dialog = new TfLogin;
        dialog->show();
        // The list may arrive after show() has returned, so the tests must not start before it has
        // entries.
        ASSERT_TRUE(WaitFor([this] { return dialog->cbUserId->count() > 0; }));
    }
    // The QPointer turns null if the dialog has been destroyed already, and deleting null does
    // nothing.
    void TearDown() override { delete dialog.data(); }

    // Return in the password field starts the login, so this covers the keyboard path without any
    // button.
    void typeAndEnter(const QString &password)
    {
        dialog->edPassword->setText(password);
        QTest::keyClick(dialog->edPassword, Qt::Key_Return);
    }

    QPointer<TfLogin> dialog;
};

const QString kCode5 = QStringLiteral("아이디가 없거나 비밀번호 오류입니다.");

} // namespace

TEST_F(LoginDialog, ShowsTheActiveUsersWithTheAdministratorChosen)
{
    EXPECT_EQ(dialog->cbUserId->count(), 4);
    // The user id is kept as the entry's data, apart from the text shown. The tests therefore pick
    // users with findData.
    EXPECT_EQ(dialog->cbUserId->currentData().toString(), QStringLiteral("admin"));
    EXPECT_TRUE(dialog->edPassword->text().isEmpty());
    EXPECT_EQ(dialog->edPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog->edPassword->maxLength(), 100);
    EXPECT_GE(presenter.closes, 1); // the busy box of the first activation closed
    EXPECT_TRUE(QFile::exists(SaveWidgetPng(dialog, QStringLiteral("login_dialog"))));
}

TEST_F(LoginDialog, TheRightPasswordWithBlanksLogsIn)
{
    dialog->cbUserId->setCurrentIndex(dialog->cbUserId->findData(QStringLiteral("user2")));
    typeAndEnter(QStringLiteral("  1234  "));
    EXPECT_TRUE(presenter.alerts.isEmpty()) << presenter.alerts.join(u'|').toStdString();
    EXPECT_TRUE(gLoginInfo.Login);
    EXPECT_EQ(gLoginInfo.User_Id, QStringLiteral("user2"));
    EXPECT_EQ(gLoginInfo.Auth_Code, 9);
    // A login must both accept the dialog and hide it, as the caller goes by the result.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(LoginDialog, RefusalsShowCode5AndKeepTheDialogOpen)
{
    // The cases run in order on one open dialog. The withdrawal stays in the database, so a case
    // added after it would find admin withdrawn.
    const struct {
        const char *name;
        std::function<void()> prepare;
        QString password;
    } cases[] = {
        {"wrong password", [] {}, QStringLiteral("12345")},
        // The list was loaded before the user was withdrawn.
        {"withdrawn user", [] { ExecSql(QStringLiteral("Update Tb_User Set Status = 9 Where User_Id = 'admin'")); },
         QStringLiteral("1234")},
    };
    for (const auto &c : cases) {
        presenter.alerts.clear();
        c.prepare();
        typeAndEnter(c.password);
        ASSERT_EQ(presenter.alerts.size(), 1) << c.name;
        EXPECT_TRUE(presenter.alerts.first().startsWith(kCode5)) << c.name;
        EXPECT_TRUE(presenter.alerts.first().endsWith(QStringLiteral("[Code : 5]"))) << c.name;
        EXPECT_FALSE(gLoginInfo.Login) << c.name;
        EXPECT_TRUE(dialog->isVisible()) << c.name;
    }
}

TEST_F(LoginDialog, BlankPasswordOrNoUserIsRefusedBeforeTheCheck)
{
    // Blanks are stripped before the test for an empty password, so three spaces count as none.
    typeAndEnter(QStringLiteral("   "));
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first(), QStringLiteral("비밀번호 입력 오류입니다.\\n비밀번호를 입력해 주시기 바랍니다."));
    // Index -1 clears the choice. The password is valid this time, so the second alert can come
    // from the missing user alone.
    dialog->cbUserId->setCurrentIndex(-1);
    typeAndEnter(QStringLiteral("1234"));
    ASSERT_EQ(presenter.alerts.size(), 2);
    EXPECT_EQ(presenter.alerts.last(), QStringLiteral("사용자 아이디 선택 오류입니다.\\n사용자 아이디를 선택해 주시기 바랍니다."));
    EXPECT_FALSE(gLoginInfo.Login);
}

TEST_F(LoginDialog, TheCloseButtonEndsWithoutLogin)
{
    dialog->btnClose->Click();
    // Rejected is also the result of a dialog that was never finished, so this shows mainly that
    // closing does not count as a login.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(gLoginInfo.Login);
}

TEST_F(LoginDialog, RemoteSupportStartsTheInstalledProgramOrSaysItIsMissing)
{
    dialog->btnRemote->Click();
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_TRUE(presenter.alerts.first().startsWith(QStringLiteral("원격지원 프로그램이 설치되어 있지 않습니다.")));

    // A stand-in program that leaves a mark where it was started.
    const QString program = RemoteSupportProgram();
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script works out its own folder and creates the file "started" beside it, which is the
    // shop's lib folder checked below.
    script.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
    script.close();
    // Without the execute right the system would refuse to start the script.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    dialog->btnRemote->Click();
    // Still one, the alert of the first click: the second click found the program and had nothing
    // to report.
    EXPECT_EQ(presenter.alerts.size(), 1);
    // The program runs as a process of its own, so its mark appears some time after the click.
    EXPECT_TRUE(WaitFor([this] { return QFile::exists(shop.path(QStringLiteral("lib/started"))); }, 10000));
}
