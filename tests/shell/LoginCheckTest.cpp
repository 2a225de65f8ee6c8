/*
 * Tests the login check below the dialog: the list of users, the preselected one, and the outcome
 * of each kind of login. The fixture writes the first-run users into a temporary shop and sends
 * the log to a file there. A refusal is then checked in two places, the alert for the operator and
 * the log for the cause. The result of a login is read from the global gLoginInfo.
 */
#include "RecordingPresenter.h"
#include "ShellDb.h"
#include "TempShop.h"
#include "shell/uInitDatabase.h"
#include "shell/uLoginCheck.h"

#include "foundation/uDataModule.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString kCode5 = QStringLiteral("아이디가 없거나 비밀번호 오류입니다.");

class LoginCheck : public ::testing::Test
{
protected:
    // The logger is set up first so that it is already writing to the shop's folder when the tests
    // log in. The alerts are cleared so that the tests count their own messages alone.
    void SetUp() override
    {
        ConfigureLogger(shop.path(QStringLiteral("log/login.log")), false);
        ASSERT_TRUE(TInitDatabase().initDatabase());
        presenter.alerts.clear();
    }
    // Runs before the fixture's members are destroyed, so the log file is closed while the shop's
    // folder still exists.
    void TearDown() override { CloseLogger(); }

    // Gives an empty text when the file cannot be opened. A check that a cause was logged then
    // fails, but a check that something is absent would pass.
    QString log() const
    {
        QFile file(shop.path(QStringLiteral("log/login.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Declared before the presenter and therefore destroyed after it.
    TempShop shop;
    RecordingPresenter presenter;
};

} // namespace

TEST_F(LoginCheck, ListsActiveUsersAndPreselectsTheLastAdministrator)
{
    ExecSql(QStringLiteral("Update Tb_User Set Status = 9 Where User_Id = 'user2'"));
    ExecSql(QStringLiteral("Insert Into Tb_User (User_Id, User_Pwd, Status, Auth_Code, User_Name) "
                           "Values ('boss', '', 0, 1, '하사장')"));
    const TDBHashMapList users = TLoginCheck::SelectActiveUsers();
    QStringList ids;
    for (const TDBHashMap &user : users)
        ids << user.GetString(QStringLiteral("User_Id"));
    EXPECT_FALSE(ids.contains(QStringLiteral("user2")));
    // Four first-run users, less the withdrawn user2, plus the new boss.
    EXPECT_EQ(ids.size(), 4);
    // 관리자 < 하사장 in name order: the later administrator is chosen.
    EXPECT_EQ(TLoginCheck::PreselectedUserId(users), QStringLiteral("boss"));
    // An empty list has nobody to choose and must give an empty id.
    EXPECT_EQ(TLoginCheck::PreselectedUserId({}), QString());
}

TEST_F(LoginCheck, OutcomesOfTheCheck)
{
    ExecSql(QStringLiteral("Update Tb_User Set Status = 9 Where User_Id = 'user3'"));
    const struct {
        const char *name;
        QString userId;
        QString password;
        bool loggedIn;
        QString logged; // the cause, written to the log only
    } cases[] = {
        {"typed with blanks", QStringLiteral("admin"), QStringLiteral("  1234 "), true, {}},
        {"wrong password", QStringLiteral("user1"), QStringLiteral("4321"), false, QStringLiteral("비밀번호가 일치하지 않음")},
        {"withdrawn user", QStringLiteral("user3"), QStringLiteral("1234"), false, QStringLiteral("사용자 상태가 정상이 아님")},
        {"unknown id", QStringLiteral("ghost"), QStringLiteral("1234"), false, QStringLiteral("조회된 아이디가 없음")},
    };
    for (const auto &c : cases) {
        // Without this reset the successful first case would leave Login true and its user id
        // behind for the refused ones.
        gLoginInfo = TLoginInfo();
        presenter.alerts.clear();
        EXPECT_EQ(TLoginCheck::Login(c.userId, c.password), c.loggedIn) << c.name;
        EXPECT_EQ(gLoginInfo.Login, c.loggedIn) << c.name;
        if (c.loggedIn) {
            EXPECT_EQ(gLoginInfo.User_Id, c.userId);
            EXPECT_EQ(gLoginInfo.Auth_Code, 1);
            EXPECT_TRUE(presenter.alerts.isEmpty());
        } else {
            ASSERT_EQ(presenter.alerts.size(), 1) << c.name;
            // The same text whatever the cause.
            EXPECT_TRUE(presenter.alerts.first().startsWith(kCode5)) << c.name;
            EXPECT_TRUE(presenter.alerts.first().contains(QStringLiteral("[Code : 5]"))) << c.name;
            // The operator must not learn whether the id or the password was wrong, so the cause
            // may appear in the log but not in the alert.
            EXPECT_FALSE(presenter.alerts.first().contains(c.logged)) << c.name;
            // The log grows over the cases, which works because each refused case expects a
            // different cause.
            EXPECT_TRUE(log().contains(c.logged)) << c.name;
            EXPECT_EQ(gLoginInfo.User_Id, QStringLiteral("admin")) << c.name; // untouched default
        }
    }
}

TEST_F(LoginCheck, StoredDigestMatchesInEitherCase)
{
    // The digest is stored as text, and its letters may come in capitals. A comparison that minds
    // the case would refuse the right password here.
    ExecSql(QStringLiteral("Update Tb_User Set User_Pwd = Upper(User_Pwd) Where User_Id = 'user1'"));
    EXPECT_TRUE(TLoginCheck::Login(QStringLiteral("user1"), QStringLiteral("1234")));
    EXPECT_EQ(gLoginInfo.Auth_Code, 9);
    // The digest is never written to the log.
    EXPECT_FALSE(log().contains(gInstallConfig.InitUserPasswordDigest, Qt::CaseInsensitive));
}

TEST_F(LoginCheck, ADatabaseFailureShowsCode1)
{
    // Without its definition the database cannot be reached. This has to show as code 1 and not as
    // the code 5 of a refused login, though the id and password are right.
    TfDataModule::RemoveDefinition();
    EXPECT_FALSE(TLoginCheck::Login(QStringLiteral("admin"), QStringLiteral("1234")));
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_TRUE(presenter.alerts.first().contains(QStringLiteral("[Code : 1]")));
    EXPECT_FALSE(gLoginInfo.Login);
}
