/*
 * Checks how the older product's staff accounts and tag number ranges are converted into Tb_User,
 * Tb_User_Backup and Tb_User_TagInfo. The tests put rows into the older tables through old, run
 * steps of TTolviaConv, then read the new tables and the journal back. The user tests start from
 * one existing user, which shows whether a step replaced the table or left it alone. The tag tests
 * also depend on Tb_SystemConfig and the global gSystemConfig, and give the two different kinds to
 * show that the step goes by the table.
 */
#include "ConvFixture.h"

#include "conversion/uTolviaConv.h"
#include "foundation/uSyncDataTable.h"

namespace {

class UserConv : public ConvTest
{
protected:
    void SetUp() override
    {
        ConvTest::SetUp();
        old.MakeAll();
        Exec("Delete From Tb_User");
        // This user tells a replaced table from a kept one: after a successful run it is found in
        // Tb_User_Backup, after a failed one still in Tb_User.
        Exec("Insert Into Tb_User (User_Id, User_Pwd, Status, Auth_Code, User_Name) Values ('before', 'X', 0, 1, '전')");
    }
};

} // namespace

TEST_F(UserConv, StaffBecomeUsersWithTheirLevelAndTheReplacedOnesAreKept)
{
    // Level 1 gives Auth_Code 1, whether kept as a number or as the text "1"; 0, 2 and the text
    // "9" give 9.
    const struct {
        const char *id;
        QVariant level;
        int authCode;
    } cases[] = {{"a1", 1, 1}, {"a0", 0, 9}, {"a2", 2, 9}, {"a9", "9", 9}, {"a1t", "1", 1}};
    for (const auto &c : cases)
        old.Insert("TB_CHAIN_ADMIN", {{"CHAIN_ADMIN_ID", c.id}, {"CHAIN_ADMIN_LEVEL", c.level}});
    // An account not in use is left out: six older rows give five users.
    old.Insert("TB_CHAIN_ADMIN", {{"CHAIN_ADMIN_ID", "gone"}, {"CHAIN_ADMIN_USE_YN", "N"}});
    ASSERT_TRUE(TTolviaConv::User());
    for (const auto &c : cases) {
        const TDBHashMap row = Rows(QStringLiteral("Select * From Tb_User Where User_Id = '%1'").arg(c.id)).value(0);
        EXPECT_EQ(row.GetInt("Auth_Code"), c.authCode) << c.id;
        EXPECT_EQ(row.GetInt("Status"), 0);
        EXPECT_EQ(row.GetString("User_Pwd"), "81DC9BDB52D04DC20036DBD8313ED055"); // the digest as stored
        EXPECT_EQ(row.GetString("User_Name"), "김점장");
        EXPECT_EQ(row.GetString("Reg_Time"), "2021-03-04 09:10:11.000");
    }
    EXPECT_EQ(Count("Tb_User"), int(std::size(cases)));
    const TDBHashMapList backup = Rows("Select * From Tb_User_Backup");
    ASSERT_EQ(backup.size(), 1);
    EXPECT_EQ(backup[0].GetString("User_Id"), "before");
    EXPECT_EQ(backup[0].GetString("Backup_Id"), "admin");
    EXPECT_EQ(Journal(TableDiv::User, JobCode::Delete), 1);
    EXPECT_EQ(Journal(TableDiv::User, JobCode::Insert), int(std::size(cases)));
    EXPECT_EQ(Journal(TableDiv::UserBackup, JobCode::Insert), 1);

    // A second run: the same users, and the converted ones backed up once more.
    ASSERT_TRUE(TTolviaConv::User());
    EXPECT_EQ(Count("Tb_User"), int(std::size(cases)));
    // The backup adds up over runs: 'before' from the first, then the five users replaced by the
    // second, 1 + 5 = 6.
    EXPECT_EQ(Count("Tb_User_Backup"), 1 + int(std::size(cases)));
}

TEST_F(UserConv, ANullOrAWordForALevelFailsWithoutBackupOrDelete)
{
    const struct {
        const char *column;
        QVariant value;
    } cases[] = {{"CHAIN_ADMIN_PW", QVariant()}, {"CHAIN_ADMIN_LEVEL", QVariant()}, {"CHAIN_ADMIN_LEVEL", "관리자"},
                 {"CHAIN_ADMIN_NAME", QVariant()}, {"CHAIN_ADMIN_CHG_ID", QVariant()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        old.Clear("TB_CHAIN_ADMIN");
        // A good row stands before the bad one, so a step that stored rows before checking them
        // all would leave "ok" in Tb_User.
        old.Insert("TB_CHAIN_ADMIN", {{"CHAIN_ADMIN_ID", "ok"}});
        old.Insert("TB_CHAIN_ADMIN", {{"CHAIN_ADMIN_ID", "zz"}, {c.column, c.value}});
        presenter.alerts.clear();
        EXPECT_FALSE(TTolviaConv::User());
        EXPECT_TRUE(FailedWithCode1());
        const TDBHashMapList users = Rows("Select * From Tb_User");
        ASSERT_EQ(users.size(), 1);
        EXPECT_EQ(users[0].GetString("User_Id"), "before");
        EXPECT_EQ(Count("Tb_User_Backup"), 0);
    }
    // Counted after the loop: none of the five failed runs may leave a journal entry.
    EXPECT_EQ(Count("Tb_SyncData"), 0);
}

TEST_F(UserConv, TagRangesAreNormalisedForTheShopsKindAndTheNextTagFollowsTheLastUsed)
{
    // The kind is the shop configuration's as the conversion left it, whatever the program
    // started with.
    Exec("Delete From Tb_SystemConfig");
    Exec("Insert Into Tb_SystemConfig (Tag_Div) Values (2)");
    // Numbers are padded to five digits, or six for kind 3, and the current tag is the last used
    // plus one: 123 gives 00124. 99999 wraps to 00000, "abc" counts as 0 and gives 00001, and the
    // end 1234567 is cut to 12345.
    const struct {
        int kind;
        const char *start, *lastUsed, *end;
        const char *wantStart, *wantCurrent, *wantEnd;
    } cases[] = {
        {0, "1", "123", "99999", "00001", "00124", "99999"},
        {0, "1", "99999", "99999", "00001", "00000", "99999"},
        {3, "1", "5", "999999", "000001", "000006", "999999"},
        {2, "1001", "1001", "10999", "01001", "01002", "10999"},
        {0, "", "abc", "1234567", "00000", "00001", "12345"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.start) + "/" + c.lastUsed + " kind " + std::to_string(c.kind));
        Exec(QStringLiteral("Update Tb_SystemConfig Set Tag_Div = %1").arg(c.kind));
        // The running setting differs from the table in each case (kind 0 runs with 1, kind 3 with
        // 0), so it can't stand in for the converted kind.
        gSystemConfig.TagDiv = (c.kind + 1) % 4;
        old.Clear("TB_CHAIN_ADMIN_TAG");
        old.Insert("TB_CHAIN_ADMIN_TAG", {{"CHAIN_ADMIN_TAG_START_NO", c.start}, {"CHAIN_ADMIN_TAG_LAST_USE_TAG_NO", c.lastUsed},
                                          {"CHAIN_ADMIN_TAG_END_NO", c.end}, {"CHAIN_ADMIN_TAG_COLOR", "FF0000"}});
        // A range not in use gives no row, hence the single row asserted below.
        old.Insert("TB_CHAIN_ADMIN_TAG", {{"CHAIN_ADMIN_ID", "off"}, {"CHAIN_ADMIN_TAG_USE_YN", "N"}});
        ASSERT_TRUE(TTolviaConv::UserTagInfo());
        const TDBHashMapList rows = Rows("Select * From Tb_User_TagInfo");
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].GetString("Start_Tag_No"), c.wantStart);
        EXPECT_EQ(rows[0].GetString("Current_Tag_No"), c.wantCurrent);
        EXPECT_EQ(rows[0].GetString("Last_Tag_No"), c.wantEnd);
        // The first and last pairs of colour digits change places.
        EXPECT_EQ(rows[0].GetString("Tag_Color"), "0000FF");
        EXPECT_EQ(rows[0].GetString("Use_Time"), "2021-03-04 09:10:11.000");
    }
    // A null end number fails the step, and the row of the last case stays.
    old.Insert("TB_CHAIN_ADMIN_TAG", {{"CHAIN_ADMIN_ID", "bad"}, {"CHAIN_ADMIN_TAG_END_NO", QVariant()}});
    EXPECT_FALSE(TTolviaConv::UserTagInfo());
    EXPECT_EQ(Count("Tb_User_TagInfo"), 1);
    gSystemConfig.TagDiv = 2;
}

// A new shop starts with kind 2; the older shop's own kind (0, "비모라택") comes with its
// configuration. The tag step follows the converted kind when run after the configuration step,
// as in the batch and from the step screens, without the running settings being reloaded.
TEST_F(UserConv, TheTagStepFollowsTheKindTheConfigurationStepConverted)
{
    // The first-run configuration, kind 2.
    Exec("Delete From Tb_SystemConfig");
    Exec("Insert Into Tb_SystemConfig (Store_Name) Values ('')");
    ASSERT_EQ(Scalar("Select Tag_Div From Tb_SystemConfig").toInt(), 2);
    gSystemConfig.TagDiv = 2;
    old.Insert("TB_CHAIN_CONFIG", {{"CHAIN_CONFIG_TAG_KIND_CD", "S001100001"}});
    old.Insert("TB_CHAIN_ADMIN_TAG", {{"CHAIN_ADMIN_TAG_START_NO", "1500"}, {"CHAIN_ADMIN_TAG_LAST_USE_TAG_NO", "123"},
                                      {"CHAIN_ADMIN_TAG_END_NO", "99999"}});
    ASSERT_TRUE(TTolviaConv::SystemConfig());
    ASSERT_EQ(Scalar("Select Tag_Div From Tb_SystemConfig").toInt(), 0);
    // The configuration step changes the table only. The running setting still holds 2, so the tag
    // step starts with the two in disagreement.
    ASSERT_EQ(gSystemConfig.TagDiv, 2);
    ASSERT_TRUE(TTolviaConv::UserTagInfo());
    const TDBHashMap row = Rows("Select * From Tb_User_TagInfo").value(0);
    EXPECT_EQ(row.GetString("Start_Tag_No"), "01500");
    EXPECT_EQ(row.GetString("Current_Tag_No"), "00124");
    EXPECT_EQ(row.GetString("Last_Tag_No"), "99999");
}
