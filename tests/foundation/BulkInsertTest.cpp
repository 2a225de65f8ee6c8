// The rows of a bulk job written through one prepared statement: each row and its journal row
// the same as the table shape's Insert writes for the same map, and the same refusals.
#include "TempShop.h"
#include "foundation/uBulkInsert.h"
#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"
#include "foundation/uTolviaError.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TTableSpec bulkSpec()
{
    TTableSpec spec;
    spec.Table = "Tb_Test_Bulk";
    spec.TableDiv = TableDiv::Brand;
    spec.Columns = {{"Idx", TColumnKind::Integer}, {"Name", TColumnKind::Text}, {"Amount", TColumnKind::Integer},
                    {"Reg_Time", TColumnKind::Text}, {"Modify_Time", TColumnKind::Text}};
    return spec;
}

class BulkInsert : public ::testing::Test
{
protected:
    void SetUp() override
    {
        connection.DBOpen();
        QueryRunner::Exec(connection, "Create Table Tb_Test_Bulk (Idx integer primary key autoincrement, Name varchar(4),"
                                      " Amount integer default 7, Reg_Time varchar(23), Modify_Time varchar(23))");
    }

    // What a write left: the table's rows, then the journal's, each as its JSON text; the
    // times set to now read "now".
    QStringList written()
    {
        QStringList texts;
        for (const char *sql : {"Select * From Tb_Test_Bulk Order by Idx", "Select Job_Code, Job_Data From Tb_SyncData Order by Idx"})
            for (const TDBHashMap &row : QueryRunner::Rows(connection, QString::fromLatin1(sql)))
                texts << row.ToJsonString().replace(QRegularExpression("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}"), "now");
        QueryRunner::Exec(connection, "Delete From Tb_Test_Bulk");
        QueryRunner::Exec(connection, "Delete From Tb_SyncData");
        QueryRunner::Exec(connection, "Delete From sqlite_sequence Where name = 'Tb_Test_Bulk'");
        return texts;
    }

    TempShop shop;
    TDBConnection connection;
};

} // namespace

TEST_F(BulkInsert, WritesEachRowAndItsJournalRowAsInsertDoes)
{
    // Rows with and without a key and times, with a null, a long text, and texts JSON escapes.
    const TDBHashMapList rows{
        {{"Name", "가"}, {"Amount", 3}, {"Reg_Time", "2021-03-04 09:10:11.000"}, {"Modify_Time", "2021-03-05"}},
        {{"Idx", 40}, {"Name", QVariant()}, {"Amount", QVariant()}},
        {{"Name", "\"a\\b\"\r\n\t\x01"}, {"Amount", 2.5}, {"Idx", QVariant()}},
        {{"Amount", 9}, {"Name", "longer than four"}},
    };
    for (const bool cutting : {false, true}) {
        SCOPED_TRACE(cutting);
        gSystemConfig.DataConv = cutting;
        TDBConnection c;
        c.DBOpen();
        for (TDBHashMap row : rows)
            TableShape::Insert(c, bulkSpec(), row);
        const QStringList one = written();
        TBulkInsert insert = TableShape::BulkInsert(c, bulkSpec());
        c.RunBatch([&] {
            for (TDBHashMap row : rows)
                insert.Insert(row);
        });
        gSystemConfig.DataConv = false;
        ASSERT_EQ(one.size(), 4 + 4);
        EXPECT_EQ(written(), one);
        EXPECT_TRUE(one[3].contains(cutting ? "\"Name\":\"long\"" : "\"Name\":\"longer than four\"")) << one[3].toStdString();
        // A row without its key and times gets them last, the times in the order Insert adds them.
        EXPECT_TRUE(one[7].endsWith(R"(\"Modify_Time\":\"now\",\"Reg_Time\":\"now\",\"Idx\":42}"})")) << one[7].toStdString();
    }
}

TEST_F(BulkInsert, RefusesTheRowsInsertRefuses)
{
    // A key that is no column; a column of the usual shape the row does not name.
    const TDBHashMap refused[] = {{{"Name", "a"}, {"Amount", 1}, {"Colour", "red"}}, {{"Name", "a"}}};
    for (const TDBHashMap &row : refused) {
        SCOPED_TRACE(row.ToJsonString().toStdString());
        TDBHashMap one = row, bulk = row;
        EXPECT_THROW(TableShape::Insert(connection, bulkSpec(), one), TolviaError);
        TBulkInsert insert = TableShape::BulkInsert(connection, bulkSpec());
        EXPECT_THROW(connection.RunBatch([&] { insert.Insert(bulk); }), TolviaError);
    }
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(BulkInsert, RowsOfASelectAreWrittenAsTheirMapsWouldBe)
{
    // The source rows; the map of each holds Amount only where it is above 1.
    QueryRunner::Exec(connection, "Create Temp Table Source (Name, Amount)");
    const QList<QPair<QVariant, QVariant>> source{
        {"가나", 1}, {"\"q\" \\ \r\n\t\x01\x1f", 2}, {QVariant(), 3}, {"", 4}};
    for (const auto &[name, amount] : source)
        QueryRunner::Exec(connection, "Insert Into Source Values (:Name, :Amount)", {{"Name", name}, {"Amount", amount}});
    QList<TBulkColumn> columns;
    for (const char *name : {"Idx", "Name", "Amount", "Reg_Time", "Modify_Time"})
        columns.append({QString::fromLatin1(name)});
    TBulkInsert insert(connection, "Tb_Test_Bulk", columns, TableDiv::Brand, "Idx", {"Modify_Time", "Reg_Time"});
    for (const TDBHashMap &row : QueryRunner::Rows(connection, "Select * From Source Order by rowid")) {
        TDBHashMap map{{"Name", row.GetVariant("Name")}};
        if (row.GetInt("Amount") > 1)
            map.Add("Amount", row.GetInt("Amount"));
        map.Add("Reg_Time", "2021-03-04");
        map.Add("Modify_Time", "2021-03-05");
        connection.RunBatch([&] { insert.Insert(map); });
    }
    const QStringList oneByOne = written();
    ASSERT_EQ(oneByOne.size(), 2 * 4);
    EXPECT_TRUE(oneByOne[1].contains(R"("Name":"\"q\" \\ \r\n\t\u0001\u001f")")) << oneByOne[1].toStdString();
    connection.RunBatch([&] {
        EXPECT_EQ(insert.InsertSelect({{"Name", "s.Name", {}}, {"Amount", "s.Amount", "s.Amount > 1"},
                                       {"Reg_Time", "'2021-03-04'", {}}, {"Modify_Time", "'2021-03-05'", {}}},
                                      "From Source s Where s.rowid Between ?1 And ?2 Order by s.rowid", {1, 4}, "s.rowid"),
                  4);
    });
    EXPECT_EQ(written(), oneByOne);
}
