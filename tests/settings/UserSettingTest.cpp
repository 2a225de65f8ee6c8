/*
 * Drives the user list and its add and password dialogs by clicks, then compares the grid with
 * what Tb_User, Tb_User_TagInfo and Tb_User_Backup hold. Each test starts with a freshly opened
 * list whose messages go to a recorder, while alerts and confirmations are read from the
 * presenter. An answer to a dialog or prompt has to be set up before the click that opens it.
 * Since rows can move or vanish on a reload, tests find them by user id rather than by a
 * remembered index.
 */
#include "HomeFixture.h"

#include "foundation/uFunctionText.h"
#include "foundation/uShellMessages.h"
#include "settings/uSettingsData.h"
#include "settings/uUserSetting.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

class UserSettingTest : public HomeTest
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        Open();
    }
    void TearDown() override
    {
        // The prompt is set through a free function and not on the list, so it would outlive the
        // test that installed it. An empty one is put back here to keep that answer out of the
        // next test.
        SetUserTagPrompt({});
        // The list goes before the base fixture is torn down. If it has already been destroyed,
        // the QPointer reads null and the delete does nothing.
        delete list.data();
        HomeTest::TearDown();
    }
    void Open()
    {
        // Dropping the old list discards unsaved edits in its grid, so a test can call this again
        // to see what the tables hold now.
        delete list.data();
        list = new TfUserSetting;
        list->MessageTarget = &recorder;
        list->show();
    }
    // Returns -1 for a user who is not listed, which some tests expect as the result.
    int RowOf(const QString &userId) const
    {
        for (int row = 0; row < list->grdUser->rowCount(); ++row)
            if (list->grdUser->item(row, TfUserSetting::colId)->text() == userId)
                return row;
        return -1;
    }
    // A click where a user would aim: the middle of the cell's control.
    void ClickCell(const QString &userId, int column)
    {
        const int row = RowOf(userId);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_GE(row, 0) << userId.toStdString();
        // A cell without a control has an empty area, as the administrator's delete cell does. The
        // click then goes to the middle of the cell itself, so a test can show that nothing
        // happens there.
        const QRect area = list->HitArea(row, column);
        const QPoint at = area.isEmpty() ? list->grdUser->visualRect(list->grdUser->model()->index(row, column)).center()
                                         : area.center();
        QTest::mouseClick(list->grdUser->viewport(), Qt::LeftButton, {}, at);
    }
    TDBHashMap User(const QString &userId) const
    {
        return Rows(QStringLiteral("Select * From Tb_User Where User_Id = :User_Id"), {{"User_Id", userId}}).value(0);
    }
    qint64 Backups(const QString &userId) const
    {
        // Counting only rows with Backup_Id 'admin' also checks who is recorded as having made the
        // change.
        return Scalar(QStringLiteral("Select Count(*) From Tb_User_Backup Where User_Id = :User_Id And Backup_Id = 'admin'"),
                      {{"User_Id", userId}});
    }
    // Fills the add dialog when it opens and saves.
    static void AddUserWhenAsked(const QString &name, const QString &id, const QString &pwd, const QString &confirm)
    {
        // The strings are captured by copy because the dialog opens after this function has
        // returned.
        OnNextModal([=](QWidget *modal) {
            auto *add = qobject_cast<TfUserAdd *>(modal);
            ASSERT_NE(add, nullptr);
            add->edUserName->setText(name);
            add->edUserId->setText(id);
            add->edUserPwd->setText(pwd);
            add->edUserPwdConfirm->setText(confirm);
            Click(add->btnSave);
            if (add->isVisible()) // refused: the dialog stays open until closed
                Click(add->btnClose);
        });
    }

    QPointer<TfUserSetting> list;
    MessageRecorder recorder;
};

// Takes one user through add, rename, password change and withdrawal. The steps build on each
// other: the backup count goes 0, 1, 2, 3, one for each change after the add.
TEST_F(UserSettingTest, AUserIsAddedRenamedGivenAPasswordAndWithdrawn)
{
    ASSERT_EQ(list->grdUser->rowCount(), 4);
    // The spaces are deliberate: the name is stored trimmed, and " pw1 " is accepted as equal to
    // "pw1" and stored as the hash of "pw1".
    AddUserWhenAsked(QStringLiteral(" 김세탁 "), QStringLiteral("kim"), QStringLiteral(" pw1 "), QStringLiteral("pw1"));
    Click(list->btnAdd);
    // Runs pending events so that an announcement still in the queue reaches the recorder before
    // it is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.received(UM_USER_LIST_CHANGED));
    ASSERT_GE(RowOf(QStringLiteral("kim")), 0) << "the list reloads";
    TDBHashMap user = User(QStringLiteral("kim"));
    EXPECT_EQ(user.GetString("User_Name"), "김세탁");
    EXPECT_EQ(user.GetString("User_Pwd"), StringToMD5(QStringLiteral("pw1")));
    EXPECT_EQ(user.GetInt("Status"), 0);
    EXPECT_EQ(user.GetInt("Auth_Code"), 9);
    const TDBHashMap tag = Rows(QStringLiteral("Select * From Tb_User_TagInfo Where User_Id = 'kim'")).value(0);
    EXPECT_EQ(tag.GetString("Start_Tag_No"), "01001");
    EXPECT_EQ(tag.GetString("Current_Tag_No"), "01001");
    EXPECT_EQ(tag.GetString("Last_Tag_No"), "");
    EXPECT_EQ(tag.GetString("Tag_Color"), "FFFFFF");
    EXPECT_EQ(Backups(QStringLiteral("kim")), 0);

    // rename
    recorder.messages.clear();
    list->grdUser->item(RowOf(QStringLiteral("kim")), TfUserSetting::colName)->setText(QStringLiteral("  박세탁 "));
    Click(list->btnSave);
    QCoreApplication::processEvents();
    EXPECT_EQ(User(QStringLiteral("kim")).GetString("User_Name"), "박세탁");
    EXPECT_EQ(Backups(QStringLiteral("kim")), 1);
    // The messages were cleared before the rename, so this one cannot be left over from the add.
    EXPECT_TRUE(recorder.received(UM_USER_LIST_CHANGED));

    // password
    OnNextModal([](QWidget *modal) {
        auto *pwd = qobject_cast<TfPwdChange *>(modal);
        ASSERT_NE(pwd, nullptr);
        EXPECT_EQ(pwd->User_Id, "kim");
        // Only the outer spaces differ between the two entries; the inner one is kept, giving the
        // hash of "new pass".
        pwd->edUserPwd->setText(QStringLiteral("new pass "));
        pwd->edUserPwdConfirm->setText(QStringLiteral(" new pass"));
        Click(pwd->btnSave);
    });
    ClickCell(QStringLiteral("kim"), TfUserSetting::colPwd);
    EXPECT_EQ(User(QStringLiteral("kim")).GetString("User_Pwd"), StringToMD5(QStringLiteral("new pass")));
    EXPECT_EQ(Backups(QStringLiteral("kim")), 2);

    // withdrawal
    presenter->confirmAnswer = mrOk;
    ClickCell(QStringLiteral("kim"), TfUserSetting::colDelete);
    EXPECT_EQ(presenter->confirms.value(0), "담당자를 삭제 하시겠습니까?\\n삭제 후 복구가 불가능 합니다.");
    user = User(QStringLiteral("kim"));
    // Withdrawal keeps the row and marks it with status 9, which is why the id cannot be used
    // again below.
    EXPECT_EQ(user.GetInt("Status"), 9);
    EXPECT_EQ(user.GetString("Modify_Id"), "admin");
    EXPECT_EQ(Backups(QStringLiteral("kim")), 3);
    const TDBHashMap lastBackup = Rows(QStringLiteral(
        "Select * From Tb_User_Backup Where User_Id = 'kim' Order by Backup_Idx Desc")).value(0);
    EXPECT_EQ(lastBackup.GetInt("Status"), 0) << "the backup holds the row as it was";
    // The tag record survives as well, so the user's absence from the list is not due to a missing
    // tag record.
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_User_TagInfo Where User_Id = 'kim'")), 1);
    EXPECT_EQ(RowOf(QStringLiteral("kim")), -1);

    // the id stays taken
    AddUserWhenAsked(QStringLiteral("새사람"), QStringLiteral("kim"), QStringLiteral("a"), QStringLiteral("a"));
    presenter->alerts.clear();
    Click(list->btnAdd);
    EXPECT_TRUE(presenter->alerts.contains("이미 등록된 아이디 입니다.\\n새로운 아이디를 입력하신 후 처리하시기 바랍니다."));
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_User Where User_Id = 'kim'")), 1);
}

TEST_F(UserSettingTest, TheAddDialogRefusesMissingOrMismatchedEntries)
{
    struct Case { QString name, id, pwd, confirm, alert; };
    // Each case breaks one rule. In the third, the two blank passwords match each other, yet the
    // alert is about a missing password and not a mismatch.
    const Case cases[] = {
        {"  ", "x1", "p", "p", "담당자명 입력 오류입니다.\\n추가하실 담당자명을 입력하신 후 처리하시기 바랍니다."},
        {"이름", " ", "p", "p", "아이디명 입력 오류입니다.\\n추가하실 아이디를 입력하신 후 처리하시기 바랍니다."},
        {"이름", "x1", " ", " ", "비밀번호 입력 오류입니다.\\n사용하실 비밀번호를 입력하신 후 처리하시기 바랍니다."},
        {"이름", "x1", "p", "q", "입력하신 비밀번호가 일치하지 않습니다.\\n비밀번호를 동일하게 입력해 주시기 바랍니다."},
    };
    for (const Case &c : cases) {
        presenter->alerts.clear();
        AddUserWhenAsked(c.name, c.id, c.pwd, c.confirm);
        Click(list->btnAdd);
        EXPECT_EQ(presenter->alerts.value(0), c.alert);
    }
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_User")), 4);
}

TEST_F(UserSettingTest, TheAdministratorCannotBeDeleted)
{
    const int row = RowOf(QStringLiteral("admin"));
    ASSERT_GE(row, 0);
    EXPECT_TRUE(list->HitArea(row, TfUserSetting::colDelete).isEmpty());
    ClickCell(QStringLiteral("admin"), TfUserSetting::colDelete);
    EXPECT_TRUE(presenter->confirms.isEmpty());
    EXPECT_EQ(User(QStringLiteral("admin")).GetInt("Status"), 0);
    // Calling the deletion directly shows that the refusal does not rest on the grid hiding its
    // control.
    EXPECT_THROW(DeleteUser(QStringLiteral("admin")), std::exception);
    EXPECT_EQ(User(QStringLiteral("admin")).GetInt("Status"), 0);
}

TEST_F(UserSettingTest, ABlankNameIsRefusedAndASaveWithoutChangesStillAnnouncesTheList)
{
    list->grdUser->item(RowOf(QStringLiteral("user1")), TfUserSetting::colName)->setText(QStringLiteral("   "));
    Click(list->btnSave);
    EXPECT_EQ(presenter->alerts.value(0), "담당자명 입력 오류입니다.\\n담당자명을 입력해 주시기 바랍니다.");
    EXPECT_EQ(Backups(QStringLiteral("user1")), 0);

    // Reopening drops the blank name still in the grid; otherwise the next save would be refused
    // again.
    Open();
    presenter->alerts.clear();
    // The count is taken just before the save, so an equal count afterwards shows that saving
    // without changes adds nothing to this table.
    const qint64 journal = Scalar(QStringLiteral("Select Count(*) From Tb_SyncData"));
    Click(list->btnSave);
    QCoreApplication::processEvents();
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_SyncData")), journal);
    EXPECT_EQ(presenter->alerts.size(), 1);
    EXPECT_TRUE(recorder.received(UM_USER_LIST_CHANGED));
}

TEST_F(UserSettingTest, ATagChangeStoresNumberAndColourAndKeepsTheStartNumber)
{
    // The prompt receives the current number and colour by reference, overwrites both and returns
    // true to accept them.
    SetUserTagPrompt([](QString &tagNo, QString &color) {
        EXPECT_EQ(tagNo, "01001");
        tagNo = QStringLiteral("02345");
        color = QStringLiteral("0000FF");
        return true;
    });
    ClickCell(QStringLiteral("user2"), TfUserSetting::colTag);
    const TDBHashMap tag = Rows(QStringLiteral("Select * From Tb_User_TagInfo Where User_Id = 'user2'")).value(0);
    EXPECT_EQ(tag.GetString("Current_Tag_No"), "02345");
    EXPECT_EQ(tag.GetString("Tag_Color"), "0000FF");
    EXPECT_EQ(tag.GetString("Start_Tag_No"), "01001");
    // The grid shows the stored number with a dash after its second digit: 02345 becomes 02-345.
    EXPECT_EQ(list->grdUser->item(RowOf(QStringLiteral("user2")), TfUserSetting::colTag)->text(), "02-345");
    SavePng(list, QStringLiteral("user-setting"));
}

TEST_F(UserSettingTest, AUserWithoutATagRecordIsNotListed)
{
    // Only the tag record is removed; the row in Tb_User is left alone, yet the reopened list
    // falls from four users to three.
    Exec(QStringLiteral("Delete From Tb_User_TagInfo Where User_Id = 'user3'"));
    Open();
    EXPECT_EQ(RowOf(QStringLiteral("user3")), -1);
    EXPECT_EQ(list->grdUser->rowCount(), 3);
}
