/*
 * Runs the customer, customer type and customer rank tables against the fixture's database and
 * checks both what a call stores and what it leaves in the journal. A test fills a map, passes it
 * to a table call, then reads the result back with plain SQL or the table's own Select. Insert
 * writes the key of the new row into the caller's map, so maps are named variables that the tests
 * go on to read. Expected keys such as 1 or 6 depend on the rows added before, so the order of the
 * inserts matters.
 */
#include "MasterTablesFixture.h"

#include "foundation/uSyncDataTable.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uCustomerRankTable.h"
#include "tables/master/uCustomerTable.h"
#include "tables/master/uCustomerTypeTable.h"

namespace {

// Holds the columns an insert needs and leaves out the optional ones, such as Tel_No01 and
// Out_Time, as well as Id, so that the table gives the key. The rate 5.5 has a fraction, so a
// value cut to a whole number on the way would show.
TDBHashMap NewCustomer(const QString &name, const QString &phone)
{
    return {{"Name", name},       {"Status", 0},     {"Customer_Type", 1}, {"Phone_No", phone},
            {"Sms_RecvAgree", 1}, {"Adv_RecvAgree", 0}, {"Discount_Rate", 5.5}, {"Customer_Prop", 3},
            {"Visit_Count", 0},   {"Mileage", 0},    {"Balance", 0},       {"In_Amt", 0},
            {"Out_Amt", 0},       {"Complete_Count", 0}, {"Stay_Count", 0}, {"Modify_Id", "admin"}};
}

} // namespace

class CustomerTables : public MasterTablesTest
{
protected:
    // The extra entries go in after the defaults, and a key that is already there takes the new
    // value: {"Customer_Type", 3} replaces the 1 of NewCustomer.
    qint64 Add(const QString &name, const QString &phone, std::initializer_list<std::pair<QString, QVariant>> extra = {})
    {
        TDBHashMap map = NewCustomer(name, phone);
        for (const auto &[key, value] : extra)
            map.Add(key, value);
        TCustomerTable::Insert(*db, map);
        // Works for both kinds of insert: the map holds the key the table gave, or the caller's
        // own Id if extra had one.
        return map.GetInt("Id");
    }
};

TEST_F(CustomerTables, InsertStoresOptionalColumnsAsNullAndTimesInWholeSeconds)
{
    const qint64 first = Add("홍길동", "01012345678");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(LastJournal().tableDiv, TableDiv::Customer);
    EXPECT_EQ(LastJournal().data.value("Id").toInt(), 1);
    // An Id in the map is stored as it is, so this customer becomes 100 and not 2. The .123 is
    // there to be dropped on storing.
    const qint64 second = Add("김철수", "01099998888", {{"Id", 100}, {"Last_VisitTime", "2024-03-01 10:00:00.123"}});
    EXPECT_EQ(second, 100);
    const TDBHashMap a = Rows("Select * From Tb_Customer Where Id = 1").value(0);
    EXPECT_TRUE(variantText::isNull(a.GetVariant("Out_Time")));
    EXPECT_TRUE(variantText::isNull(a.GetVariant("Tel_No01")));
    EXPECT_TRUE(variantText::isNull(a.GetVariant("Last_VisitTime")));
    // Nobody passed Reg_Time: the insert fills it, and with milliseconds, unlike Last_VisitTime,
    // which is kept in whole seconds.
    EXPECT_TRUE(HasMilliseconds(a.GetString("Reg_Time")));
    EXPECT_EQ(Rows("Select * From Tb_Customer Where Id = 100").value(0).GetString("Last_VisitTime"), "2024-03-01 10:00:00");
    TDBHashMap missing = NewCustomer("x", "1");
    // A missing optional column becomes null, but a missing required one must stop the insert.
    missing.Remove("Stay_Count");
    EXPECT_THROW(TCustomerTable::Insert(*db, missing), std::exception);
}

TEST_F(CustomerTables, UpdateSetsAndClearsTheWithdrawal)
{
    const qint64 id = Add("홍길동", "01012345678");
    TDBHashMap map{{"Id", id}, {"Status", 9}, {"Out_Time", "2024-05-05 12:00:00.500"}, {"Modify_Id", "user1"}};
    TCustomerTable::Update(*db, map);
    EXPECT_EQ(Rows("Select Out_Time From Tb_Customer").value(0).GetString("Out_Time"), "2024-05-05 12:00:00");
    // A key that is absent leaves its column alone, while a key present with a null clears it, as
    // the Out_Time null further down does. Callers must not add a null for a value they merely
    // don't know.
    map = {{"Id", id}, {"Modify_Id", "user1"}};
    TCustomerTable::Update(*db, map); // Out_Time untouched
    EXPECT_EQ(Rows("Select Out_Time From Tb_Customer").value(0).GetString("Out_Time"), "2024-05-05 12:00:00");
    map = {{"Id", id}, {"Status", 0}, {"Out_Time", QVariant()}, {"Modify_Id", "user1"}};
    TCustomerTable::Update(*db, map);
    EXPECT_TRUE(variantText::isNull(Rows("Select Out_Time From Tb_Customer").value(0).GetVariant("Out_Time")));
    EXPECT_TRUE(LastJournal().data.value("Out_Time").isNull());
    // Null is not accepted for every column: the same map without Address went through above, so
    // the null Address is what throws.
    map = {{"Id", id}, {"Address", QVariant()}, {"Modify_Id", "user1"}};
    EXPECT_THROW(TCustomerTable::Update(*db, map), std::exception);
    map = {{"Id", id}, {"Name", "x"}};
    EXPECT_THROW(TCustomerTable::Update(*db, map), std::exception); // Modify_Id required
}

TEST_F(CustomerTables, SelectJoinsTheTypeUnderSuffixedNames)
{
    TCustomerTypeTable::InsertInitialData(*db);
    Add("가", "1", {{"Customer_Type", 3}, {"In_Amt", 5000}});
    // No type has the key 99. The customer must still be listed, with nulls in the columns of the
    // type.
    Add("나", "2", {{"Customer_Type", 99}, {"Out_Amt", 1000}});
    Add("다", "3");
    const TDBHashMapList rows = TCustomerTable::Select(*db, {});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].GetString("Name_1"), "VIP");
    // Both tables have a Discount_Rate: the customer's own keeps the plain name (5.5) and the one
    // of type 3 gets the suffix (20).
    EXPECT_DOUBLE_EQ(rows[0].GetDouble("Discount_Rate_1"), 20);
    EXPECT_DOUBLE_EQ(rows[0].GetDouble("Discount_Rate"), 5.5);
    EXPECT_TRUE(variantText::isNull(rows[1].GetVariant("Name_1")));
    EXPECT_TRUE(variantText::isNull(rows[1].GetVariant("Idx")));
    // The 1 is not compared for equality, since it finds amounts of 5000 and 1000. The two keys
    // together widen the search: the first customer matches by In_Amt, the second by Out_Amt, and
    // the third, with 0 in both, by neither.
    EXPECT_EQ(TCustomerTable::Select(*db, {{"In_Amt", 1}, {"Out_Amt", 1}}).size(), 2);
    EXPECT_EQ(TCustomerTable::Select(*db, {{"In_Amt", 1}}).size(), 1);
    EXPECT_DOUBLE_EQ(TCustomerTable::SelectDicountRate(*db, {{"Id", 1}}), 5.5);
    // An unknown customer gives 0 and no exception, so the result alone does not tell it from a
    // customer without a discount.
    EXPECT_DOUBLE_EQ(TCustomerTable::SelectDicountRate(*db, {{"Id", 77}}), 0);
}

TEST_F(CustomerTables, BackupKeepsTheVersionBeforeTheUpdate)
{
    const qint64 id = Add("홍길동", "010");
    Add("김철수", "011");
    ClearJournal();
    WriteTransaction::Write(*db, [&] {
        TDBHashMap map{{"Id", id}, {"Backup_Id", "user1"}};
        TCustomerTable::Backup(*db, map);
        map = {{"Id", id}, {"Name", "홍길순"}, {"Modify_Id", "user1"}};
        TCustomerTable::Update(*db, map);
        // Returning false must undo the copy, the update and their journal rows together.
        return false; // rolled back
    });
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Customer_Backup"), 0);
    EXPECT_TRUE(Journal().isEmpty());

    TDBHashMap map{{"Id", id}, {"Backup_Id", "user1"}};
    // Backup copies the row as it stands, so it has to run before Update; the other way round the
    // copy would hold the new name.
    TCustomerTable::Backup(*db, map);
    map = {{"Id", id}, {"Name", "홍길순"}, {"Modify_Id", "user1"}};
    TCustomerTable::Update(*db, map);
    const TDBHashMapList copies = Rows("Select * From Tb_Customer_Backup");
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies[0].GetString("Name"), "홍길동");
    EXPECT_TRUE(IsWholeSeconds(copies[0].GetString("Backup_Time")));
    // The journal was empty up to here, so its first row is the one of Backup and that of Update
    // comes after it.
    EXPECT_EQ(Journal()[0].tableDiv, TableDiv::CustomerBackup);

    // The restore path of a backup row: journal-like JSON to map to insert under its own key.
    QJsonObject row = QJsonDocument::fromJson(NewCustomer("복원", "012").ToJsonString().toUtf8()).object();
    row.insert("Backup_Idx", 50);
    row.insert("Backup_Time", "2024-01-01 00:00:00");
    row.insert("Backup_Id", "admin");
    row.insert("Id", 7);
    TDBHashMap restored;
    TCustomerTable::JsonToMapBackup(row, restored);
    EXPECT_DOUBLE_EQ(restored.GetDouble("Discount_Rate"), 5.5);
    TCustomerTable::InsertBackup(*db, restored);
    EXPECT_EQ(Scalar("Select Id From Tb_Customer_Backup Where Backup_Idx = 50"), 7);

    map = {{"Backup_Id", "admin"}};
    TCustomerTable::Backup(*db, map); // every customer
    // Without an Id both customers are copied: one copy from before, the restored row 50 and two
    // new ones make 4.
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Customer_Backup"), 4);
}

TEST_F(CustomerTables, JournalledInsertRestores)
{
    Add("홍길동", "01012345678", {{"Tel_No02", "0311234567"}, {"Last_VisitTime", "2024-03-01 10:00:00"}});
    // Must be read before the Delete, whose own journal row, with empty data, is the last one
    // afterwards.
    const QJsonObject journalled = LastJournal().data;
    TCustomerTable::Delete(*db, {});
    EXPECT_TRUE(LastJournal().data.isEmpty());
    TDBHashMap restored;
    TCustomerTable::JsonToMap(journalled, restored);
    TCustomerTable::Insert(*db, restored);
    const TDBHashMap row = Rows("Select * From Tb_Customer").value(0);
    EXPECT_EQ(row.GetInt("Id"), 1);
    EXPECT_EQ(row.GetString("Tel_No02"), "0311234567");
    EXPECT_DOUBLE_EQ(row.GetDouble("Discount_Rate"), 5.5);
}

TEST_F(CustomerTables, TypesAndRanks)
{
    TCustomerTypeTable::InsertInitialData(*db);
    TDBHashMap map{{"Name", "단골"}, {"Discount_Rate", 10.0}, {"Modify_Id", "admin"}};
    TCustomerTypeTable::Insert(*db, map);
    // Follows the initial types, so this number changes if their list does.
    EXPECT_EQ(map.GetInt("Idx"), 6);
    EXPECT_TRUE(variantText::isNull(TCustomerTypeTable::Select(*db, {{"Idx", 6}})[0].GetVariant("Comment")));
    map = {{"Idx", 6}, {"Modify_Id", "user1"}};
    TCustomerTypeTable::Update(*db, map);
    EXPECT_TRUE(IsWholeSeconds(TCustomerTypeTable::Select(*db, {{"Idx", 6}})[0].GetString("Modify_Time")));

    map = {{"Statistic_Ym", "2024-02"}, {"Customer_Id", 1}, {"Total_Visit", 2}, {"Total_Amt", 5000}, {"Total_UseCnt", 3},
           {"Total_UseGoodCnt", 2}, {"Amt_Rank", 1}, {"Amt_Rank_Rate", 10}, {"Visit_Rank", 1}, {"Visit_Rank_Rate", 10},
           {"Total_CustomerCnt", 10}};
    TCustomerRankTable::Insert(*db, map);
    EXPECT_TRUE(IsWholeSeconds(TCustomerRankTable::Select(*db, {})[0].GetString("Statistic_Time")));
    EXPECT_EQ(TCustomerRankTable::Select(*db, {{"Statistic_Ym", "2024-02"}, {"Limit", 1}}).size(), 1);
    // Limit works above with a month beside it; Limit and Offset without a month must throw and
    // not return rows.
    EXPECT_THROW(TCustomerRankTable::Select(*db, {{"Limit", 1}, {"Offset", 0}}), std::exception);
    TCustomerRankTable::Delete(*db, {});
    EXPECT_EQ(LastJournal().tableDiv, TableDiv::CustomerRank);
    EXPECT_TRUE(LastJournal().data.isEmpty());
}
