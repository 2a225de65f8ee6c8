/*
 * Checks the common table methods of TableShape on a small brand table, together with the journal,
 * Tb_SyncData, that they write as they go. An insert, update or delete through TableShape changes
 * the table and adds a journal row with the table's code, a job code and the data as JSON.
 * TSyncDataTable then counts, hands out and deletes those rows. Each test starts from the
 * fixture's new shop, whose database must be open before the brand table can be created.
 */
#include "TempShop.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"
#include "foundation/uWriteTransaction.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// A table of the usual shape, journalled under the brand code.
TTableSpec brandSpec()
{
    // The order of Columns is the order in the Insert and Update statements. Filters names the
    // keys that may go into a Where clause, also in this order.
    TTableSpec spec;
    spec.Table = "Tb_Test_Brand";
    spec.TableDiv = TableDiv::Brand;
    spec.Columns = {{"Idx", TColumnKind::Integer}, {"Brand_Name", TColumnKind::Text},
                    {"Status", TColumnKind::Integer}, {"Sort_Seq", TColumnKind::Integer},
                    {"Reg_Time", TColumnKind::Text}, {"Modify_Time", TColumnKind::Text},
                    {"Modify_Id", TColumnKind::Text}};
    spec.Filters = {"Idx", "Status"};
    spec.OrderBy = "Sort_Seq";
    return spec;
}

// gtest builds a new fixture for each test, so keys and journal rows do not carry over from one
// test to the next.
class Journal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        connection.DBOpen();
        QueryRunner::Exec(connection, "Create Table Tb_Test_Brand (Idx integer primary key, Brand_Name varchar(50), "
                                      "Status integer default 0, Sort_Seq integer default 0, Reg_Time varchar(23), "
                                      "Modify_Time varchar(23), Modify_Id varchar(20))");
    }

    TDBHashMap brand(const QString &name, int sortSeq)
    {
        // There is no Idx here, so the database assigns the key, and no times, so the insert
        // stamps them.
        return {{"Brand_Name", name}, {"Status", 0}, {"Sort_Seq", sortSeq}, {"Modify_Id", "admin"}};
    }

    TDBHashMapList journal()
    {
        // Idx rises with each journal row, so this order is the order of writing.
        return QueryRunner::Rows(connection, "Select * From Tb_SyncData Order by Idx");
    }

    // Declared before the connection, so it is built first and destroyed last: the connection is
    // gone before its shop is.
    TempShop shop;
    TDBConnection connection;
    TTableSpec spec = brandSpec();
};

} // namespace

TEST_F(Journal, InsertUpdateDeleteLeaveThreeRowsInOrder)
{
    TDBHashMap map = brand("자라", 1);
    TableShape::Insert(connection, spec, map);
    // The insert writes the assigned key, and Reg_Time too, back into the caller's map, which is
    // why the map is not const.
    const qint64 idx = map.GetInt("Idx");
    EXPECT_GT(idx, 0);
    EXPECT_TRUE(map.ContainsKey("Reg_Time"));
    TDBHashMap update{{"Idx", idx}, {"Brand_Name", "ZARA"}};
    TableShape::Update(connection, spec, update);
    TableShape::Delete(connection, spec, {{"Idx", idx}});

    const TDBHashMapList rows = journal();
    ASSERT_EQ(rows.size(), 3);
    // 00 stands for an insert, 01 for an update and 02 for a delete, in the order of the three
    // calls above.
    const QStringList codes = {"00", "01", "02"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].GetString("Table_Div"), "012");
        EXPECT_EQ(rows[i].GetString("Job_Code"), codes[i]);
    }
    const QJsonObject inserted = QJsonDocument::fromJson(rows[0].GetString("Job_Data").toUtf8()).object();
    // The map had no key when it was passed in, yet the journalled row carries the one the
    // database assigned.
    EXPECT_EQ(inserted.value("Idx").toInteger(), idx);
    EXPECT_EQ(inserted.value("Brand_Name").toString(), "자라");
    // A delete journals the condition it was given, not the contents of the row that went.
    EXPECT_EQ(rows[2].GetString("Job_Data"), QString("{\"Idx\":%1}").arg(idx));
    EXPECT_EQ(rows[0].GetString("Reg_Time").size(), 19); // the database's datetime: no milliseconds
}

TEST_F(Journal, ARollbackTakesTheRowsAndTheirJournalRowsAway)
{
    WriteTransaction::Write(connection, [&] {
        TDBHashMap a = brand("A", 1), b = brand("B", 2);
        TableShape::Insert(connection, spec, a);
        TableShape::Insert(connection, spec, b);
        // Returning false rolls the transaction back. The journal rows are written over the same
        // connection, so they go together with the two brands.
        return false;
    });
    EXPECT_EQ(TSyncDataTable::Count(connection, {}), 0);
    EXPECT_TRUE(TableShape::Select(connection, spec, {}).isEmpty());
}

TEST_F(Journal, SelectHandsOutTheFiveOldestAndDeleteEmptiesAll)
{
    EXPECT_TRUE(TSyncDataTable::Select(connection, {}).isEmpty());
    for (int i = 0; i < 7; ++i)
        TSyncDataTable::Insert(connection, "012", "00", QString("{\"n\":%1}").arg(i));
    // Seven rows are waiting and five come out, n = 0 to 4. Selecting does not remove them; the
    // caller deletes each one by its Idx.
    const TDBHashMapList oldest = TSyncDataTable::Select(connection, {});
    ASSERT_EQ(oldest.size(), 5);
    EXPECT_EQ(oldest.first().GetString("Job_Data"), "{\"n\":0}");
    EXPECT_EQ(oldest.last().GetString("Job_Data"), "{\"n\":4}");
    TSyncDataTable::Delete(connection, {{"Idx", oldest.first().GetInt("Idx")}});
    // A key that is not there deletes nothing and raises nothing: 7 rows less the one above leaves
    // 6.
    TSyncDataTable::Delete(connection, {{"Idx", 999999}});
    EXPECT_EQ(TSyncDataTable::Count(connection, {}), 6);
    // An empty condition means the whole journal, not nothing.
    TSyncDataTable::Delete(connection, {});
    EXPECT_EQ(TSyncDataTable::Count(connection, {}), 0);
    // Count has no place for Idx in its statement, and a key it cannot use raises instead of being
    // ignored.
    EXPECT_THROW(TSyncDataTable::Count(connection, {{"Idx", 1}}), std::exception);
}

// In SQLite a plain integer primary key starts again at 1 once its table is empty. The journal's
// must not, or a key already handed out could come to name a different row.
TEST_F(Journal, KeysKeepRisingAfterTheJournalWasEmptied)
{
    TSyncDataTable::Insert(connection, "012", "00", "{}");
    const qint64 first = TSyncDataTable::Select(connection, {}).first().GetInt("Idx");
    TSyncDataTable::Delete(connection, {});
    TSyncDataTable::Insert(connection, "012", "00", "{}");
    EXPECT_GT(TSyncDataTable::Select(connection, {}).first().GetInt("Idx"), first);
}

TEST_F(Journal, ATableWithoutCodeWritesNoJournalRow)
{
    // Changes a copy, so the fixture's spec keeps its code. An empty TableDiv switches the journal
    // off for the delete as well as the insert.
    TTableSpec held = spec;
    held.TableDiv.clear();
    TDBHashMap map = brand("held", 1);
    TableShape::Insert(connection, held, map);
    TableShape::Delete(connection, held, {});
    EXPECT_EQ(TSyncDataTable::Count(connection, {}), 0);
}

TEST_F(Journal, StatementsOfTheCommonMethods)
{
    // Folds runs of white space into one blank, so the comparisons do not depend on how the
    // statements are laid out.
    auto flat = [](QString sql) { return TDBConnection::ReplaceQuery(sql).simplified(); };
    EXPECT_EQ(flat(TableShape::SelectSql(spec, {})), "Select * From Tb_Test_Brand Order by Sort_Seq");
    EXPECT_EQ(flat(TableShape::SelectSql(spec, {{"Status", 0}})),
              "Select * From Tb_Test_Brand Where Status = :Status Order by Sort_Seq");
    // Status is given first, but the clause follows the order of the spec's Filters.
    EXPECT_EQ(flat(TableShape::SelectSql(spec, {{"Status", 0}, {"Idx", 1}})),
              "Select * From Tb_Test_Brand Where Idx = :Idx And Status = :Status Order by Sort_Seq");
    // Limit and Offset are not conditions: they stay out of the Where clause and follow the
    // sorting.
    EXPECT_EQ(flat(TableShape::SelectSql(spec, {{"Status", 0}, {"Limit", 5}, {"Offset", 0}})),
              "Select * From Tb_Test_Brand Where Status = :Status Order by Sort_Seq Limit :Limit Offset :Offset");
    // Idx is absent from the map and becomes null, for which SQLite assigns a key. The two times
    // that are missing become the database's local time.
    EXPECT_EQ(flat(TableShape::InsertSql(spec, brand("x", 1))),
              "Insert Into Tb_Test_Brand( Idx ,Brand_Name ,Status ,Sort_Seq ,Reg_Time ,Modify_Time ,Modify_Id ) "
              "Values( null ,:Brand_Name ,:Status ,:Sort_Seq ,datetime('now', 'localtime') "
              ",datetime('now', 'localtime') ,:Modify_Id )");
    // Columns missing from the map, such as Status, are left out of Set and so keep their values.
    // Idx serves as the condition and is not itself set.
    EXPECT_EQ(flat(TableShape::UpdateSql(spec, {{"Idx", 3}, {"Brand_Name", "x"}, {"Sort_Seq", 2}, {"Modify_Time", "t"}})),
              "Update Tb_Test_Brand Set Brand_Name = :Brand_Name ,Sort_Seq = :Sort_Seq ,Modify_Time = :Modify_Time "
              "Where Idx = :Idx");
}

TEST_F(Journal, SelectPagingAndKeysTheStatementLacks)
{
    for (int i = 1; i <= 4; ++i) {
        // Sort_Seq runs against the order of insertion: B1 gets 4 and B4 gets 1, so the sorted
        // list is B4, B3, B2, B1. Skipping one and taking two gives B3 and B2.
        TDBHashMap map = brand(QString("B%1").arg(i), 5 - i);
        TableShape::Insert(connection, spec, map);
    }
    const TDBHashMapList page = TableShape::Select(connection, spec, {{"Limit", 2}, {"Offset", 1}});
    ASSERT_EQ(page.size(), 2);
    EXPECT_EQ(page[0].GetString("Brand_Name"), "B3");
    // Limit and Offset must come as a pair; either one alone raises.
    EXPECT_THROW(TableShape::Select(connection, spec, {{"Offset", 1}}), std::exception);
    EXPECT_THROW(TableShape::Select(connection, spec, {{"Limit", 1}}), std::exception);
    EXPECT_EQ(TableShape::MaxSortSeq(connection, spec, {}), 4);
    EXPECT_EQ(TableShape::Count(connection, spec, {{"Status", 0}}), 4);
}

TEST_F(Journal, UpdateWithoutKeyTouchesEveryRowAndDeleteWithoutKeyEmptiesTheTable)
{
    for (int i = 1; i <= 3; ++i) {
        TDBHashMap map = brand(QString("B%1").arg(i), i);
        TableShape::Insert(connection, spec, map);
    }
    // Without Idx the update has no Where clause and reaches all three rows. A caller that forgets
    // the key changes the whole table.
    TDBHashMap withdraw{{"Status", 9}};
    TableShape::Update(connection, spec, withdraw);
    EXPECT_EQ(TableShape::Count(connection, spec, {{"Status", 9}}), 3);
    TableShape::Delete(connection, spec, {});
    EXPECT_EQ(TableShape::Count(connection, spec, {}), 0);
    // A delete of the whole table is one journal row with an empty object, not one row for each
    // brand.
    EXPECT_EQ(journal().last().GetString("Job_Data"), "{}");
    // With no rows left there is no maximum, and the answer is 0.
    EXPECT_EQ(TableShape::MaxSortSeq(connection, spec, {}), 0);
}

TEST_F(Journal, AnExplicitKeyIsStoredAndARestoredRowInsertsAgain)
{
    TDBHashMap map = brand("자라", 1);
    // A key given by the caller is stored as it is, in place of one the database would assign.
    map.Add("Idx", 77);
    TableShape::Insert(connection, spec, map);
    EXPECT_EQ(map.GetInt("Idx"), 77);

    const QJsonObject row = QJsonDocument::fromJson(journal().first().GetString("Job_Data").toUtf8()).object();
    TableShape::Delete(connection, spec, {});
    TDBHashMap restored;
    // Turns the journalled JSON back into a map that Insert accepts, so a row can be rebuilt from
    // its journal entry under its old key, 77, and with its old Reg_Time.
    TableShape::JsonToMap(spec, row, restored);
    TableShape::Insert(connection, spec, restored);
    const TDBHashMapList rows = TableShape::Select(connection, spec, {});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].GetInt("Idx"), 77);
    EXPECT_EQ(rows[0].GetString("Brand_Name"), "자라");
    EXPECT_EQ(rows[0].GetString("Reg_Time"), map.GetString("Reg_Time"));
}

// A row's JSON given in UTF-8 is stored as the same text a QString of it stores, of the TEXT
// kind (never a blob), whatever its characters and length.
TEST_F(Journal, ARowsTextGivenInUtf8IsStoredAsThatText)
{
    // The last text has 711 characters but 1311 bytes in UTF-8, since each 가 takes three. A length
    // taken in the wrong unit would show there.
    const QString texts[] = {
        "{}",
        "{\"Brand_Name\":\"자라 \\\"ZARA\\\"\",\"Idx\":1}",
        "{\"Memo\":\"" + QString(300, u'가') + QString(400, u'a') + "\"}",
    };
    for (const QString &text : texts) {
        // Empties the journal so that the single row read back is the one from this round.
        TSyncDataTable::Delete(connection, {});
        TSyncDataTable::InsertUtf8(connection, "012", "00", text.toUtf8());
        const TDBHashMapList rows =
            QueryRunner::Rows(connection, "Select typeof(Job_Data) as Kind, length(Job_Data) as Length, Job_Data From Tb_SyncData");
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].GetString("Kind"), "text") << text.left(20).toStdString();
        // SQLite's length counts characters for a text and bytes for a blob, so this also fails if
        // the bytes were stored undecoded.
        EXPECT_EQ(rows[0].GetInt("Length"), text.size()) << text.left(20).toStdString();
        EXPECT_EQ(rows[0].GetString("Job_Data"), text) << text.left(20).toStdString();
    }
}
