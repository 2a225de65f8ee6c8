/*
 * Drives the shop settings screen as a window of its own, over the fixture's database and without
 * the main window. Each test changes the screen by clicks and text, and most then save and compare
 * the tables, the global gSystemConfig and the messages caught by the recorder. The screen
 * destroys itself when it closes, so it is held in a QPointer, and Settle has to run before a test
 * asks whether it is gone. A test that needs another starting state deletes the open screen,
 * changes the globals or the table, and calls Open again.
 */
#include "HomeFixture.h"

#include "foundation/uShellMessages.h"
#include "settings/uSystemConfig.h"
#include "settings/uUserSetting.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

class SystemConfigTest : public HomeTest
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        // a withdrawn user and a used tag range that a kind change must keep
        Exec(QStringLiteral("Update Tb_User Set Status = 9 Where User_Id = 'user3'"));
        // There is no Where, so all users get these numbers. They differ from the first numbers of
        // the kinds tested, which makes both a reset and its absence visible.
        Exec(QStringLiteral("Update Tb_User_TagInfo Set Current_Tag_No = '01234', Last_Tag_No = '05000'"));
        Open();
    }
    // As the main window opens it: freed when it closes.
    void Open()
    {
        screen = new TfSystemConfig;
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->MessageTarget = &recorder;
        screen->show();
    }
    // WA_DeleteOnClose destroys the screen through a deferred delete. A test body does not run in
    // an event loop, so the deletion is delivered here by its event type, and then the remaining
    // events are handled.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); QCoreApplication::processEvents(); }
    void TearDown() override
    {
        // The pointer is null once the screen has closed itself, and deleting null does nothing,
        // so this fits both endings.
        delete screen.data();
        HomeTest::TearDown();
    }

    void TypeBranch(const QString &text)
    {
        screen->edBrn->clear();
        // Typed key by key, so the field's own handling of input decides which characters stay.
        QTest::keyClicks(screen->edBrn, text);
    }

    QPointer<TfSystemConfig> screen;
    MessageRecorder recorder;
};

// typed is what goes into the branch field and storedBrn what must remain of it: 12345 is kept as
// 12 for kind 0, as 123 for kind 1 and whole for kind 3.
struct TagKindCase {
    int kind;
    QString typed;
    QString storedBrn;
    QString firstTagNo;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TagKindCase. Without it a failure would print the bytes of the struct.
void PrintTo(const TagKindCase &c, std::ostream *os)
{
    *os << "kind " << c.kind;
}

class TagKindChange : public SystemConfigTest, public ::testing::WithParamInterface<TagKindCase> {};

TEST_P(TagKindChange, ResetsEveryUsersTagNumbersToTheKindsFirstNumber)
{
    const TagKindCase c = GetParam();
    // The kind in force must be 2, which is not among the cases; otherwise a click could choose
    // the kind already set and nothing would change.
    ASSERT_EQ(gSystemConfig.TagDiv, 2);
    Click(screen->btnTagDiv[size_t(c.kind)]);
    if (c.kind != 2)
        TypeBranch(c.typed);
    Click(screen->btnSave);
    // Delivers the deletion of the closed screen; before it the pointer could still be set after a
    // good save.
    Settle();
    EXPECT_TRUE(screen.isNull()) << "a successful save closes the screen";
    const TDBHashMapList tags = Rows(QStringLiteral("Select * From Tb_User_TagInfo Order by User_Id"));
    ASSERT_EQ(tags.size(), 4); // the withdrawn user too
    for (const TDBHashMap &tag : tags) {
        EXPECT_EQ(tag.GetString("Start_Tag_No"), c.firstTagNo) << tag.GetString("User_Id").toStdString();
        EXPECT_EQ(tag.GetString("Current_Tag_No"), c.firstTagNo);
        EXPECT_EQ(tag.GetString("Last_Tag_No"), "05000");
        EXPECT_EQ(tag.GetString("Modify_Id"), "admin");
    }
    const TDBHashMapList config = Rows(QStringLiteral("Select * From Tb_SystemConfig"));
    ASSERT_EQ(config.size(), 1);
    EXPECT_EQ(config[0].GetInt("Tag_Div"), c.kind);
    EXPECT_EQ(config[0].GetString("Brn"), c.storedBrn);
    EXPECT_EQ(gSystemConfig.TagDiv, c.kind) << "reloaded after saving";
    // One journal row for each of the four tag records, the withdrawn user's included.
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_SyncData Where Table_Div = '008' And Job_Code = '01'")), 4);
}

// The last argument names the cases by their kind, Kind0, Kind1 and Kind3, in place of a running
// index.
INSTANTIATE_TEST_SUITE_P(Kinds, TagKindChange,
                         ::testing::Values(TagKindCase{0, "12345", "12", "00000"}, TagKindCase{1, "12345", "123", "1001"},
                                           TagKindCase{3, "12345", "12345", "000000"}),
                         [](const auto &info) { return "Kind" + std::to_string(info.param.kind); });

TEST_F(SystemConfigTest, SavingTheSameKindLeavesTagRecordsAndPostsNoDesignChange)
{
    Click(screen->btnReleaseDiv1);
    screen->edReleaseDay->setText(QStringLiteral("4.5"));
    // The grouping comma must be accepted and left out: 2,500 is stored as 2500.
    screen->edWadrobeCount->setText(QStringLiteral("2,500"));
    Click(screen->btnMileageDiv1);
    Click(screen->btnMileageSaveDiv02);
    Click(screen->btnMileageDiv0); // accrual hidden, its values still saved
    EXPECT_FALSE(screen->pMileageSave->isVisible());
    screen->cbSearchDiv->setCurrentIndex(3);
    Click(screen->btnAddressSearch);
    Click(screen->btnSave);

    // All four records still hold the number from SetUp, so saving an unchanged kind did not touch
    // them.
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_User_TagInfo Where Current_Tag_No = '01234'")), 4);
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_SyncData Where Table_Div = '008' And Job_Code = '01'")), 0);
    const TDBHashMap row = Rows(QStringLiteral("Select * From Tb_SystemConfig"))[0];
    EXPECT_EQ(row.GetInt("Release_Div"), 1);
    EXPECT_EQ(row.GetInt("Release_Day"), 4) << "halves round to even";
    EXPECT_EQ(row.GetInt("Wadrobe_Count"), 2500);
    EXPECT_EQ(row.GetInt("Mileage_Div"), 0);
    EXPECT_EQ(row.GetInt("Mileage_Save_Div02"), 1);
    EXPECT_EQ(row.GetInt("Search_Div"), 3);
    EXPECT_EQ(row.GetInt("Address_Search"), 0);
    EXPECT_EQ(row.GetInt("TagNo_Search"), 1);
    EXPECT_EQ(row.GetString("Modify_Id"), "admin");
    EXPECT_EQ(gSystemConfig.ReleaseDay, 4);
    // Pending events are handled first; a message that did not come proves something only after
    // that.
    Settle();
    EXPECT_FALSE(recorder.received(UM_CONFIG_CHANGED));
    EXPECT_TRUE(recorder.received(UM_CHILD_CLOSED));
}

TEST_F(SystemConfigTest, ADesignChangeIsAnnouncedToTheMainWindow)
{
    // The counterpart of the test above: a changed design is what makes the save send
    // UM_CONFIG_CHANGED.
    Click(screen->btnScreenDesign1);
    Click(screen->btnSave);
    Settle();
    EXPECT_TRUE(recorder.received(UM_CONFIG_CHANGED));
    EXPECT_EQ(gSystemConfig.ScreenDesign, 1);
}

TEST_F(SystemConfigTest, ABranchNumberIsRequiredForKindsThatPrefixIt)
{
    Click(screen->btnTagDiv[0]);
    EXPECT_TRUE(screen->edBrn->isVisible());
    TypeBranch(QStringLiteral("  "));
    EXPECT_EQ(screen->edBrn->text(), "") << "only digits are taken";
    TypeBranch(QStringLiteral("a7b"));
    EXPECT_EQ(screen->edBrn->text(), "7");
    // The field still holds the 7 typed above, and the save has to meet an empty one.
    screen->edBrn->clear();
    Click(screen->btnSave);
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(presenter->alerts.value(0), "지점번호 입력 오류입니다.\\n지점번호를 입력해 주시기 바랍니다.");
    // The click on kind 0 changed the screen alone; the refused save leaves kind 2 in the table.
    EXPECT_EQ(Rows(QStringLiteral("Select * From Tb_SystemConfig"))[0].GetInt("Tag_Div"), 2);
    Click(screen->btnTagDiv[2]);
    EXPECT_FALSE(screen->edBrn->isVisible());
}

TEST_F(SystemConfigTest, AStoredBranchNumberOpensCutToItsKind)
{
    // SetUp has already opened a screen with the old values, so it is replaced after the globals
    // change. Kind 1 keeps three digits, so 98765 opens as 987.
    delete screen.data();
    gSystemConfig.TagDiv = 1;
    gSystemConfig.Brn = QStringLiteral("98765");
    Open();
    EXPECT_EQ(screen->edBrn->text(), "987");
}

TEST_F(SystemConfigTest, MileageResetAsksTwiceThenClearsEveryCustomersMileage)
{
    // Three customers with 700 each make the 2100 that must survive a cancelled reset.
    for (int id = 1; id <= 3; ++id)
        Exec(QStringLiteral("Insert Into Tb_Customer (Id, Name, Mileage) Values (:Id, '고객', 700)"), {{"Id", id}});

    presenter->confirmAnswer = mrCancel;
    Click(screen->btnMileageInit);
    // A single question shows that cancelling the first one ends the work before the second is
    // asked.
    EXPECT_EQ(presenter->confirms.size(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("Select Sum(Mileage) From Tb_Customer")), 2100);

    presenter->confirmAnswer = mrOk;
    presenter->confirms.clear();
    Click(screen->btnMileageInit);
    ASSERT_EQ(presenter->confirms.size(), 2);
    EXPECT_EQ(presenter->confirms[0], "고객 마일리지 초기화 작업을 진행 하시겠습니까?");
    EXPECT_EQ(presenter->confirms[1], "초기화된 마일리지는 복구가 불가능 합니다.\\n작업을 진행 하시겠습니까?");
    EXPECT_EQ(Scalar(QStringLiteral("Select Sum(Mileage) From Tb_Customer")), 0);
    // The old mileage of all three is kept in the backup table, marked with the user who did the
    // reset.
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_Customer_Backup Where Mileage = 700 And Backup_Id = 'admin'")), 3);
    EXPECT_FALSE(screen.isNull()) << "the screen stays open";
    EXPECT_FALSE(presenter->alerts.isEmpty());
}

TEST_F(SystemConfigTest, TheJournalCountShowsTheRowsWaiting)
{
    // Counted from the table, so the test does not depend on how many rows the setup leaves; the
    // next line makes sure the count is not zero.
    const qint64 waiting = Scalar(QStringLiteral("Select Count(*) From Tb_SyncData"));
    ASSERT_GT(waiting, 0);
    Click(screen->btnSyncCount);
    EXPECT_EQ(screen->lblSyncCount->Caption(), QStringLiteral("데이터 동기화 잔여 건수: %1건").arg(waiting));
    Exec(QStringLiteral("Delete From Tb_SyncData"));
    Click(screen->btnSyncCount);
    EXPECT_EQ(screen->lblSyncCount->Caption(), "데이터 동기화 잔여 건수: 0건");
}

TEST_F(SystemConfigTest, AStaffLoginSavesSettingsButCannotOpenTheUserSettings)
{
    delete screen.data();
    gLoginInfo.User_Id = QStringLiteral("user1");
    gLoginInfo.Auth_Code = 9;
    Open();
    EXPECT_FALSE(screen->btnUserSetting->isEnabled());
    // A disabled button cannot be clicked, so the function is called directly to show that it
    // refuses a staff login by itself.
    ShowUserSetting();
    EXPECT_EQ(fUserSetting, nullptr);
    EXPECT_EQ(presenter->alerts.value(0), "담당자 설정은 관리자만 사용할 수 있습니다.");
    Click(screen->btnPayDiv0);
    Click(screen->btnSave);
    EXPECT_EQ(Rows(QStringLiteral("Select * From Tb_SystemConfig"))[0].GetString("Modify_Id"), "user1");
}

TEST_F(SystemConfigTest, AnEmptyConfigurationTableKeepsTheDefaultsAndSavesOneRow)
{
    delete screen.data();
    Exec(QStringLiteral("Delete From Tb_SystemConfig"));
    // The globals still hold the deleted row. InitParams comes first to put the defaults back, and
    // the select that follows finds no row to replace them with.
    InitParams();
    SelectSystemConfig();
    gLoginInfo.Auth_Code = 1;
    Open();
    EXPECT_TRUE(screen->btnPayDiv1->Down());
    EXPECT_TRUE(screen->btnTagDiv[2]->Down());
    EXPECT_EQ(screen->edWadrobeCount->text(), "2000");
    SavePng(screen, QStringLiteral("system-config"));
    Click(screen->btnSave);
    // With no row to update, the save has to create one, and just one.
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_SystemConfig")), 1);
}
