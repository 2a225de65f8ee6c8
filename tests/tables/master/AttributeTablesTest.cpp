/*
 * Tests how the brand, pattern, remark, colour and tag-colour tables turn a map of column values
 * into SQL, and what each write leaves in the journal. The keys present in the map shape the
 * statement: they pick the conditions of a Select, the columns an Update sets and whether an
 * Insert names its own Idx. Insert also writes the Idx it was given back into the caller's map,
 * and the journalled data carries the same key. Several tests fill a table with its first-run rows
 * and then call ClearJournal, so that the journal counts that follow cover only the writes under
 * test.
 */
#include "MasterTablesFixture.h"

#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uBrandTable.h"
#include "tables/master/uColorTable.h"
#include "tables/master/uPatternTable.h"
#include "tables/master/uRemarkTable.h"
#include "tables/master/uTagColorTable.h"

using AttributeTables = MasterTablesTest;

// Compares the SQL text itself, so a change of condition order or spacing fails here even when the
// rows returned would be the same.
TEST_F(AttributeTables, BrandStatementsAreThoseOfTheDocuments)
{
    struct Case {
        TDBHashMap map;
        const char *sql;
    };
    // Each key adds its own condition, Idx before Status, while Limit and Offset go behind the
    // ordering and never into the Where.
    const Case cases[] = {
        {{}, "Select * From Tb_Brand Order by Sort_Seq"},
        {{{"Status", 0}}, "Select * From Tb_Brand Where Status = :Status Order by Sort_Seq"},
        {{{"Idx", 1}, {"Status", 0}}, "Select * From Tb_Brand Where Idx = :Idx And Status = :Status Order by Sort_Seq"},
        {{{"Status", 0}, {"Limit", 5}, {"Offset", 0}},
         "Select * From Tb_Brand Where Status = :Status Order by Sort_Seq Limit :Limit Offset :Offset"},
    };
    for (const Case &c : cases) {
        TBrandTable::Select(*db, c.map);
        EXPECT_EQ(LastSql(), QString::fromUtf8(c.sql));
    }
    // Without an Idx in the map the key is the literal null, which lets SQLite assign it; the
    // other columns are named even though the map holds only the two times.
    EXPECT_EQ(Flat(TDBConnection::ReplaceQuery(TableShape::InsertSql(TBrandTable::Spec(), {{"Reg_Time", "t"}, {"Modify_Time", "t"}}))),
              "Insert Into Tb_Brand( Idx ,Brand_Name ,Status ,Sort_Seq ,Reg_Time ,Modify_Time ,Modify_Id ) "
              "Values( null ,:Brand_Name ,:Status ,:Sort_Seq ,:Reg_Time ,:Modify_Time ,:Modify_Id )");
    // Status is left out of the map and so out of the Set list, which keeps the stored value; Idx
    // goes to the Where instead of the Set.
    TDBHashMap update{{"Idx", 3}, {"Brand_Name", "x"}, {"Sort_Seq", 1}, {"Modify_Time", "t"}};
    EXPECT_EQ(Flat(TDBConnection::ReplaceQuery(TableShape::UpdateSql(TBrandTable::Spec(), update))),
              "Update Tb_Brand Set Brand_Name = :Brand_Name ,Sort_Seq = :Sort_Seq ,Modify_Time = :Modify_Time Where Idx = :Idx");
}

TEST_F(AttributeTables, FirstRunRowsReadBackWithTheirCounts)
{
    TBrandTable::InsertInitialData(*db);
    TPatternTable::InsertInitialData(*db);
    TRemarkTable::InsertInitialData(*db);
    TColorTable::InsertInitialData(*db);
    TTagColorTable::InsertInitialData(*db);

    const TDBHashMapList brands = TBrandTable::Select(*db, {{"Status", 0}});
    ASSERT_EQ(brands.size(), 64);
    EXPECT_EQ(brands[0].GetString("Brand_Name"), "유니클로");
    EXPECT_EQ(brands[60].GetString("Brand_Name"), "지방시");
    // The same name stands at positions 60 and 63, so brand names are not unique and a lookup by
    // name can match two rows.
    EXPECT_EQ(brands[63].GetString("Brand_Name"), "지방시");
    EXPECT_EQ(brands[63].GetInt("Sort_Seq"), 64);
    EXPECT_EQ(brands[0].GetString("Modify_Id"), "admin");
    EXPECT_EQ(TPatternTable::Select(*db, {}).size(), 10);
    EXPECT_EQ(TRemarkTable::Select(*db, {}).last().GetString("Remark_Name"), "긁힘,파손");
    const TDBHashMapList blue = TColorTable::Select(*db, {{"Idx", 9}});
    ASSERT_EQ(blue.size(), 1);
    EXPECT_EQ(blue[0].GetString("Color"), "ff8000");
    EXPECT_EQ(blue[0].GetString("Color_Name"), "파랑");
    EXPECT_EQ(TColorTable::Select(*db, {}).size(), 21);
    const TDBHashMapList tagColors = TTagColorTable::Select(*db);
    ASSERT_EQ(tagColors.size(), 11);
    EXPECT_EQ(tagColors[10].GetString("Color"), "00FFFF");
    EXPECT_EQ(TBrandTable::MaxSortSeq(*db, {}), 64);

    const auto journal = Journal();
    // One journal row per inserted row, 110 in all, in the order of the calls above: brands first,
    // tag colours last.
    EXPECT_EQ(journal.size(), 64 + 10 + 4 + 21 + 11);
    EXPECT_EQ(journal.first().tableDiv, TableDiv::Brand);
    EXPECT_EQ(journal.first().jobCode, JobCode::Insert);
    EXPECT_EQ(journal.first().data.value("Idx").toInt(), 1);
    EXPECT_EQ(journal.last().tableDiv, TableDiv::TagColor);
}

TEST_F(AttributeTables, EditorWithdrawsEveryRowThenStoresTheListed)
{
    TBrandTable::InsertInitialData(*db);
    ClearJournal();
    // The order matters: withdrawing comes first, since an Update without Idx after the others
    // would set the listed rows to Status 9 too. Returning true keeps the writes.
    WriteTransaction::Write(*db, [&] {
        TDBHashMap map{{"Status", 9}, {"Modify_Id", "user1"}};
        TBrandTable::Update(*db, map); // no Idx: every row
        map = {{"Idx", 5}, {"Brand_Name", "망고"}, {"Status", 0}, {"Sort_Seq", 0}, {"Modify_Id", "user1"}};
        TBrandTable::Update(*db, map);
        map = {{"Brand_Name", "새브랜드"}, {"Status", 0}, {"Sort_Seq", 1}, {"Modify_Id", "user1"}};
        TBrandTable::Insert(*db, map);
        // The 64 first-run rows are withdrawn, not deleted, so their keys stay taken and the new
        // brand gets 65.
        EXPECT_EQ(map.GetInt("Idx"), 65);
        return true;
    });

    const TDBHashMapList active = TBrandTable::Select(*db, {{"Status", 0}});
    ASSERT_EQ(active.size(), 2);
    EXPECT_EQ(active[0].GetString("Brand_Name"), "망고");
    EXPECT_EQ(active[1].GetString("Brand_Name"), "새브랜드");
    const auto journal = Journal();
    // The withdrawal of all 64 rows is a single journal row; lacking an Idx, it stands for the
    // whole table when read back.
    ASSERT_EQ(journal.size(), 3);
    EXPECT_EQ(journal[0].jobCode, JobCode::Update);
    EXPECT_FALSE(journal[0].data.contains("Idx"));
    // The caller's map had no Modify_Time; Update supplies it.
    EXPECT_TRUE(journal[0].data.contains("Modify_Time"));
    EXPECT_EQ(journal[2].data.value("Idx").toInt(), 65);
}

TEST_F(AttributeTables, DeleteWithoutKeyEmptiesAndJournalsTheEmptyObject)
{
    TColorTable::InsertInitialData(*db);
    ClearJournal();
    TColorTable::Delete(*db, {});
    EXPECT_TRUE(TColorTable::Select(*db, {}).isEmpty());
    const auto journal = Journal();
    // One row with an empty object stands for all 21 deletions.
    ASSERT_EQ(journal.size(), 1);
    EXPECT_EQ(journal[0].tableDiv, TableDiv::Color);
    EXPECT_EQ(journal[0].jobCode, JobCode::Delete);
    EXPECT_TRUE(journal[0].data.isEmpty());
    // No pattern was inserted in this test, so this is the result for an empty table: 0, not an
    // error.
    EXPECT_EQ(TPatternTable::MaxSortSeq(*db, {}), 0);
}

TEST_F(AttributeTables, KeyTheStatementLacksFailsAndChangesNothing)
{
    TRemarkTable::InsertInitialData(*db);
    ClearJournal();
    TDBHashMap map{{"Remark_Name", "x"}, {"Shown_Text", "y"}, {"Status", 0}, {"Sort_Seq", 9}, {"Modify_Id", "admin"}};
    try {
        TRemarkTable::Insert(*db, map);
        FAIL() << "insert with a display key ran";
    } catch (const std::exception &e) {
        // Every key of the map must have a parameter in the statement, so values meant only for
        // display have to be removed before Insert.
        EXPECT_EQ(QString::fromUtf8(e.what()), "Parameter 'Shown_Text' not found");
    }
    // The Offset clause is written only together with Limit, so an Offset alone has no parameter
    // to bind to.
    EXPECT_THROW(TRemarkTable::Select(*db, {{"Offset", 0}}), std::exception);
    EXPECT_THROW(TRemarkTable::Select(*db, {{"Limit", 1}}), std::exception); // Offset keyed on Limit
    EXPECT_EQ(TRemarkTable::Select(*db, {}).size(), 4);
    EXPECT_TRUE(Journal().isEmpty());
}

TEST_F(AttributeTables, ColorAndTagColorUpdatesAlwaysNameTheirRow)
{
    TColorTable::InsertInitialData(*db);
    TTagColorTable::InsertInitialData(*db);
    TDBHashMap map{{"Color_Name", "청색"}, {"Modify_Id", "admin"}};
    // Unlike the brand table, where a missing Idx updates every row, here it raises.
    EXPECT_THROW(TColorTable::Update(*db, map), std::exception);
    map = {{"Idx", 9}, {"Color_Name", "청색"}, {"Modify_Id", "admin"}};
    TColorTable::Update(*db, map);
    EXPECT_EQ(TColorTable::Select(*db, {{"Idx", 9}})[0].GetString("Color_Name"), "청색");
    EXPECT_EQ(TColorTable::Select(*db, {{"Idx", 10}})[0].GetString("Color_Name"), "소라");

    map = {{"Color", "123456"}};
    EXPECT_THROW(TTagColorTable::Update(*db, map), std::exception); // no Idx, no Modify_Id
    // With no Color in the map the update still runs and leaves the stored colour as it was.
    map = {{"Idx", 2}, {"Modify_Id", "admin"}};
    TTagColorTable::Update(*db, map);
    EXPECT_EQ(TTagColorTable::Select(*db)[1].GetString("Color"), "D8D8D8");
}

TEST_F(AttributeTables, TagColorInsertNamesTheKeyOnlyWhenGiven)
{
    TDBHashMap map{{"Color", "ABCDEF"}, {"Modify_Id", "admin"}, {"Idx", 5}};
    TTagColorTable::Insert(*db, map);
    EXPECT_EQ(map.GetInt("Idx"), 5);
    // A fresh map drops the Idx 5 left from the first insert; the next key then follows the
    // highest one, giving 6.
    map = {{"Color", "FEDCBA"}, {"Modify_Id", "admin"}};
    TTagColorTable::Insert(*db, map);
    EXPECT_EQ(map.GetInt("Idx"), 6);
    EXPECT_EQ(LastJournal().data.value("Idx").toInt(), 6);
    const TDBHashMapList rows = TTagColorTable::Select(*db);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].GetInt("Idx"), 5);
}

TEST_F(AttributeTables, JournalledRowRestoresThroughJsonToMap)
{
    TDBHashMap map{{"Pattern_Name", "격자"}, {"Status", 0}, {"Sort_Seq", 3}, {"Modify_Id", "user2"}};
    TPatternTable::Insert(*db, map);
    // Must be read before the Delete, which journals a row of its own and would become the last
    // one.
    const QJsonObject journalled = LastJournal().data;
    TPatternTable::Delete(*db, {});

    TDBHashMap restored;
    TPatternTable::JsonToMap(journalled, restored);
    TPatternTable::Insert(*db, restored);
    const TDBHashMapList rows = TPatternTable::Select(*db, {});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].GetInt("Idx"), map.GetInt("Idx"));
    EXPECT_EQ(rows[0].GetString("Pattern_Name"), "격자");
    // The restored row keeps its first registration time, milliseconds included, because Insert
    // takes a Reg_Time found in the map.
    EXPECT_EQ(rows[0].GetString("Reg_Time"), map.GetString("Reg_Time"));
    EXPECT_TRUE(HasMilliseconds(rows[0].GetString("Reg_Time")));
}

TEST_F(AttributeTables, RollbackLeavesNeitherRowsNorJournal)
{
    // Returning false rolls back; the journal rows belong to the same transaction as the table
    // rows and vanish with them.
    WriteTransaction::Write(*db, [&] {
        TBrandTable::InsertInitialData(*db);
        TColorTable::InsertInitialData(*db);
        return false;
    });
    EXPECT_TRUE(TBrandTable::Select(*db, {}).isEmpty());
    EXPECT_TRUE(Journal().isEmpty());
}
