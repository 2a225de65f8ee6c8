/*
 * Tests the tables for users, tag counters, settings, hot keys, codes, the version and service
 * rates, together with the routines that load some of them into globals. The tests start from an
 * empty journal or from first-run rows, change something through the table classes, and compare
 * the stored rows with what the journal recorded. Several go on to rebuild a row from its journal
 * entry, or to call a loader and look at the global it fills. Loaders work from the stored rows,
 * so they are called after the change under test.
 */
#include "MasterTablesFixture.h"

#include "routines/uFunctionConfig.h"
#include "foundation/uParams.h"
#include "foundation/uSyncDataTable.h"
#include "tables/master/uCodeGroupTable.h"
#include "tables/master/uCodeTable.h"
#include "tables/master/uHotKeyTable.h"
#include "tables/master/uServiceRateTable.h"
#include "tables/master/uSystemConfigTable.h"
#include "tables/master/uUserTable.h"
#include "tables/master/uUserTagInfoTable.h"
#include "tables/master/uVersionTable.h"

using UserAndSettingsTables = MasterTablesTest;

TEST_F(UserAndSettingsTables, FirstRunUsersCarryTheConfiguredDigestAndSortByName)
{
    // Set before the insert, because the first-run users take their password digest from the
    // configuration at that moment.
    gInstallConfig.InitUserPasswordDigest = QStringLiteral("0123456789abcdef0123456789abcdef");
    TUserTable::InsertInitialData(*db);
    TUserTagInfoTable::InsertInitialData(*db);
    const TDBHashMapList users = TUserTable::Select(*db, {{"Status", 0}});
    ASSERT_EQ(users.size(), 4);
    EXPECT_EQ(users[0].GetString("User_Name"), "관리자");
    EXPECT_EQ(users[0].GetInt("Auth_Code"), 1);
    EXPECT_EQ(users[3].GetString("User_Name"), "사용자3");
    for (const TDBHashMap &user : users)
        EXPECT_EQ(user.GetString("User_Pwd"), "0123456789abcdef0123456789abcdef");
    const TDBHashMapList tags = TUserTagInfoTable::Select(*db, {{"User_Id", "user2"}});
    ASSERT_EQ(tags.size(), 1);
    EXPECT_EQ(tags[0].GetString("Current_Tag_No"), "01001");
    EXPECT_EQ(tags[0].GetString("Last_Tag_No"), "10000");
    EXPECT_EQ(TUserTable::Count(*db, {{"User_Id", "nobody"}}), 0);
    // The users were inserted before the tag rows, so they open the journal and the tag rows close
    // it.
    EXPECT_EQ(Journal().first().tableDiv, TableDiv::User);
    EXPECT_EQ(LastJournal().tableDiv, TableDiv::UserTagInfo);
}

TEST_F(UserAndSettingsTables, DefaultDigestIsThatOfTheConfiguration)
{
    EXPECT_EQ(gInstallConfig.InitUserPasswordDigest, "81aaec388138a8a2b5d0e79943c660c6");
}

TEST_F(UserAndSettingsTables, BackupCopiesTheUserBeforeTheChangeInWholeSeconds)
{
    TUserTable::InsertInitialData(*db);
    TUserTagInfoTable::InsertInitialData(*db);
    // Drops the entries of the first-run inserts, so that the two counted below come from the
    // backup and the update alone.
    ClearJournal();
    TDBHashMap map{{"User_Id", "user1"}, {"Backup_Id", "admin"}, {"Backup_Time", "2024-03-01 10:11:12.345"}};
    TUserTable::Backup(*db, map);
    // Backup writes the key of the new copy into the caller's map.
    EXPECT_EQ(map.GetInt("Backup_Idx"), 1);
    // The backup has already been taken, so the copy must keep the old name while the user row
    // gets the new one.
    map = {{"User_Id", "user1"}, {"User_Name", "김직원"}, {"Modify_Id", "admin"}};
    TUserTable::Update(*db, map);

    const TDBHashMapList copies = Rows("Select * From Tb_User_Backup");
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies[0].GetString("User_Name"), "사용자1");
    // The fraction .345 given above is cut off before storing.
    EXPECT_EQ(copies[0].GetString("Backup_Time"), "2024-03-01 10:11:12");
    const TDBHashMap user = TUserTable::Select(*db, {{"User_Id", "user1"}}).value(0);
    EXPECT_EQ(user.GetString("User_Name"), "김직원");
    EXPECT_TRUE(IsWholeSeconds(user.GetString("Modify_Time")));
    const auto journal = Journal();
    ASSERT_EQ(journal.size(), 2);
    EXPECT_EQ(journal[0].tableDiv, TableDiv::UserBackup);
    EXPECT_EQ(journal[0].data.value("Backup_Idx").toInt(), 1);
    EXPECT_EQ(journal[1].jobCode, JobCode::Update);

    // Without a User_Id the backup takes all four users. With the copy made before there are 1 + 4
    // = 5, and the map holds the last key, 5.
    map = {{"Backup_Id", "admin"}};
    TUserTable::Backup(*db, map); // every user
    EXPECT_EQ(Scalar("Select Count(*) From Tb_User_Backup"), 5);
    EXPECT_EQ(map.GetInt("Backup_Idx"), 5);
    // An update without a User_Id has to fail; otherwise it would rename each user.
    map = {{"User_Name", "x"}, {"Modify_Id", "admin"}};
    EXPECT_THROW(TUserTable::Update(*db, map), std::exception); // no User_Id
}

TEST_F(UserAndSettingsTables, TagInfoJoinAndCounterStamp)
{
    TUserTable::InsertInitialData(*db);
    // This fifth user gets no tag row, which makes the difference between the plain select and the
    // joined one visible.
    TDBHashMap map{{"User_Id", "user9"}, {"User_Pwd", "d"}, {"Status", 0}, {"Auth_Code", 9}, {"User_Name", "가나"}, {"Modify_Id", "admin"}};
    TUserTable::Insert(*db, map);
    TUserTagInfoTable::InsertInitialData(*db);
    EXPECT_EQ(TUserTable::Select(*db, {}).size(), 5);
    const TDBHashMapList joined = TUserTable::SelectWidhTagInfo(*db, {});
    // The join leaves out users without a tag row: five users, four joined rows.
    ASSERT_EQ(joined.size(), 4);
    EXPECT_EQ(joined[0].GetString("Tag_Color"), "FFFFFF");

    // An old stamp in each row shows which rows the following update touches.
    QueryRunner::Exec(*db, "Update Tb_User_TagInfo Set Use_Time = '2000-01-01 00:00:00'");
    map = {{"User_Id", "admin"}, {"Current_Tag_No", "01002"}};
    TUserTagInfoTable::Update(*db, map);
    const TDBHashMap tag = TUserTagInfoTable::Select(*db, {{"User_Id", "admin"}}).value(0);
    EXPECT_EQ(tag.GetString("Current_Tag_No"), "01002");
    // Compared as text, which works because the time begins with the year: a stamp from 2020 or
    // later sorts after "2020".
    EXPECT_GT(tag.GetString("Use_Time"), "2020");
    // The stamp is renewed for the updated user alone.
    EXPECT_EQ(TUserTagInfoTable::Select(*db, {{"User_Id", "user1"}})[0].GetString("Use_Time"), "2000-01-01 00:00:00");
}

TEST_F(UserAndSettingsTables, RestoredBackupRowKeepsItsKey)
{
    // A key given by the caller is kept, not replaced by the next free number; restoring relies on
    // this.
    TDBHashMap map{{"Backup_Idx", 42}, {"Backup_Time", "2024-01-01 00:00:00"}, {"Backup_Id", "admin"}, {"User_Id", "u"},
                   {"User_Pwd", "p"}, {"Status", 0}, {"Auth_Code", 9}, {"User_Name", "n"}, {"Modify_Id", "admin"}};
    TUserTable::InsertBackup(*db, map);
    TDBHashMap restored;
    // The journal entry is turned back into a map that can be inserted as it is, key included.
    TUserTable::JsonToMapBackup(LastJournal().data, restored);
    EXPECT_EQ(restored.GetInt("Backup_Idx"), 42);
    // Emptied directly, so the 42 read at the end can only come from the second insert.
    QueryRunner::Exec(*db, "Delete From Tb_User_Backup");
    TUserTable::InsertBackup(*db, restored);
    EXPECT_EQ(Scalar("Select Backup_Idx From Tb_User_Backup"), 42);
}

TEST_F(UserAndSettingsTables, SystemConfigFirstRunRowEqualsDefaultsAndSaveReplacesIt)
{
    TSystemConfigTable::InsertInitialData(*db);
    TSystemConfigTable::InsertInitialData(*db); // two rows: a save leaves one
    // The map does not limit what is deleted: both rows go, and its content is what the journal
    // entry carries.
    TDBHashMap map{{"Shown", 1}};
    TSystemConfigTable::Delete(*db, map);
    EXPECT_EQ(LastJournal().data.value("Shown").toInt(), 1);
    EXPECT_TRUE(TSystemConfigTable::Select(*db).isEmpty());

    TSystemConfig changed;
    changed.TagDiv = 1;
    changed.CashSaveRate = 2.5;
    changed.StoreName = QStringLiteral("행복세탁");
    // The map holds the complete settings, defaults included, so fields not changed here are
    // stored as well: Wadrobe_Count is read back as 2000 and Pay_Div as 1.
    map = TSystemConfigTable::ToMap(changed);
    // The user who saves is not part of the settings structure and is added to the map separately.
    map.Add("Modify_Id", "user1");
    TSystemConfigTable::Insert(*db, map);
    const TDBHashMapList rows = TSystemConfigTable::Select(*db);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].GetInt("Wadrobe_Count"), 2000);
    EXPECT_EQ(rows[0].GetInt("Pay_Div"), 1);
    EXPECT_EQ(rows[0].GetInt("Tag_Div"), 1);

    // Loads the stored row into gSystemConfig, which closes the circle from structure to map to
    // row and back.
    ASSERT_TRUE(SelectSystemConfig());
    EXPECT_EQ(gSystemConfig.TagDiv, 1);
    EXPECT_DOUBLE_EQ(gSystemConfig.CashSaveRate, 2.5);
    EXPECT_EQ(gSystemConfig.StoreName, "행복세탁");

    TDBHashMap restored;
    TSystemConfigTable::JsonToMap(LastJournal().data, restored);
    EXPECT_DOUBLE_EQ(restored.GetDouble("Cash_Save_Rate"), 2.5);
    // The number of columns the journal entry restores; it has to be raised when a setting is
    // added to the table and to JsonToMap.
    EXPECT_EQ(restored.Count(), 27);
}

TEST_F(UserAndSettingsTables, HotKeysFillSlotsByRowPosition)
{
    THotKeyTable::InsertInitialData(*db);
    const TDBHashMapList rows = THotKeyTable::Select(*db, {});
    ASSERT_EQ(rows.size(), 18);
    EXPECT_EQ(rows[0].GetInt("Slot_No"), 1);
    EXPECT_EQ(rows[17].GetString("Slot_Text"), "코아루");
    SelectHotKey();
    EXPECT_EQ(gHotKeyList[0], "힐스테이트");
    EXPECT_EQ(gHotKeyList[17], "코아루");
    // Eighteen rows fill the entries 0 to 17, and the rest of the list stays empty.
    EXPECT_TRUE(gHotKeyList[18].isEmpty());

    THotKeyTable::Delete(*db, {});
    // An empty map is journaled as an empty object.
    EXPECT_TRUE(LastJournal().data.isEmpty());
    // The slot numbers have gaps on purpose. The loader goes by the position of the row, not by
    // Slot_No, so slot 3 lands in entry 0 and slot 7 in entry 1.
    for (int slot : {3, 7}) {
        TDBHashMap map{{"Slot_No", slot}, {"Slot_Text", QString::number(slot)}, {"Reg_Id", "admin"}};
        THotKeyTable::Insert(*db, map);
    }
    SelectHotKey();
    EXPECT_EQ(gHotKeyList[0], "3");
    EXPECT_EQ(gHotKeyList[1], "7");
    // The list keeps its 32 entries however few rows are stored.
    EXPECT_EQ(gHotKeyList.size(), 32);
}

TEST_F(UserAndSettingsTables, CodesReadByGroupInCodeOrder)
{
    TCodeGroupTable::InsertInitialData(*db);
    TCodeTable::InsertInitialData(*db);
    const TDBHashMapList services = TCodeTable::Select(*db, {{"Group_Code", "01"}});
    ASSERT_EQ(services.size(), 5);
    EXPECT_EQ(services[0].GetString("Group_Name"), "처리구분코드");
    EXPECT_EQ(services[4].GetString("Code_Name"), "기술료");
    EXPECT_EQ(TCodeTable::Select(*db, {{"Group_Code", "03"}}).size(), 7);
    const TDBHashMapList calls = TCodeTable::Select(*db, {{"Group_Code", "04"}});
    ASSERT_EQ(calls.size(), 9);
    EXPECT_EQ(calls[0].GetString("Code"), "200");
    EXPECT_EQ(calls[8].GetString("Code"), "408");
    EXPECT_TRUE(IsWholeSeconds(calls[0].GetString("Reg_Time")));

    TDBHashMap map{{"Group_Code", "01"}, {"Code", "00"}, {"Code_Name", "드라이클리닝"}};
    TCodeTable::Update(*db, map);
    // FindCodeName looks in the loaded codes, so they are read again after the update; the first
    // lookup would otherwise miss the new name.
    ASSERT_TRUE(SelectCode());
    EXPECT_EQ(FindCodeName("01", "00"), "드라이클리닝");
    EXPECT_EQ(FindCodeName("01", "01"), "물세탁");
    EXPECT_EQ(FindCodeName("04", "407"), "발신자 호포기");

    // Deleting a group leaves its codes in place: the select needs the group and finds none, but
    // the nine rows are still in Tb_Code.
    TCodeGroupTable::Delete(*db, {{"Group_Code", "04"}});
    EXPECT_TRUE(TCodeTable::Select(*db, {{"Group_Code", "04"}}).isEmpty());
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Code Where Group_Code = '04'"), 9);
    // With neither Group_Code nor Code the update covers the whole table, including the nine codes
    // whose group is gone.
    map = {{"Code_Name", "같음"}};
    TCodeTable::Update(*db, map); // no keys: every code
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Code Where Code_Name = '같음'"), 23);
}

TEST_F(UserAndSettingsTables, VersionAndServiceRates)
{
    TVersionTable::InsertInitialData(*db);
    TServiceRateTable::InsertInitialData(*db);
    TDBHashMap map{{"Database_Version", 2}};
    TVersionTable::Update(*db, map);
    // A change of the version is journaled as an insert, so whoever replays the journal cannot
    // expect an update here.
    EXPECT_EQ(LastJournal().jobCode, JobCode::Insert);
    EXPECT_EQ(Scalar("Select Database_Version From Tb_Version"), 2);
    // Only the rate in the map is written; Rate00 and Rate03 keep their first-run values.
    map = {{"Rate01", 160.0}};
    TServiceRateTable::Update(*db, map);
    const TDBHashMap rates = TServiceRateTable::Select(*db, {}).value(0);
    EXPECT_DOUBLE_EQ(rates.GetDouble("Rate00"), 100);
    EXPECT_DOUBLE_EQ(rates.GetDouble("Rate01"), 160);
    EXPECT_DOUBLE_EQ(rates.GetDouble("Rate03"), 70);
    // Filtering by Idx is an error here, not a condition that is quietly ignored.
    EXPECT_THROW(TServiceRateTable::Select(*db, {{"Idx", 1}}), std::exception);
}
