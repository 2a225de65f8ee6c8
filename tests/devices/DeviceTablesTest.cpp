/*
 * Checks the four device tables (printer, safe box, print form and card terminal), from their
 * first rows through saving and restoring to reading the database of the older product. Each test
 * works in its own temporary shop, except the one that looks at the SQL text and needs no
 * database. Inserts and deletes also leave an entry in Tb_SyncData, and journal() and jsonOf()
 * read those entries back in order. A column that a map does not name is left to the default of
 * the table.
 */
#include "QtPrinters.h"
#include "TempShop.h"

#include "devices/uDeviceInitialData.h"
#include "devices/uSingleRowTable.h"
#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uTableShape.h"
#include "foundation/uWriteTransaction.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Sorted by Idx, so that the tests can address the entries by position in the order they were
// written.
TDBHashMapList journal(TDBConnection &connection)
{
    return QueryRunner::Rows(connection, QStringLiteral("Select Table_Div, Job_Code, Job_Data From Tb_SyncData Order by Idx"));
}

QJsonObject jsonOf(const TDBHashMap &journalRow)
{
    return QJsonDocument::fromJson(journalRow.GetString("Job_Data").toUtf8()).object();
}

// Uses the SQLite library directly, since the older database is not the shop's own. sqlite3_open()
// creates the file if it does not exist, and sqlite3_exec() runs all statements of the text in
// turn.
void execOld(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // EXPECT and not ASSERT, so that the message is freed and the database closed after a failed
    // statement too. sqlite3_free() accepts a null pointer.
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

} // namespace

TEST(DeviceTables, FirstRunLeavesOneUsableRowInEachTableAndJournalsThem)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    // Called directly, without the full database initialisation, so the journal holds nothing but
    // the entries of this call.
    InsertDeviceInitialData(connection);

    const TDBHashMapList printers = TPrinterDeviceTable::Select(connection, {});
    ASSERT_EQ(printers.size(), 1);
    EXPECT_EQ(printers[0].GetInt("Device_Kind"), 0);
    EXPECT_EQ(printers[0].GetInt("Connect_Type"), 0);
    EXPECT_EQ(printers[0].GetString("Baud_Rate"), "9600");
    const TDBHashMapList boxes = TSafeBoxTable::Select(connection, {});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].GetString("Hot_Key"), "");
    EXPECT_EQ(boxes[0].GetInt("Auto_Open"), 0);
    const TDBHashMapList cards = TCardDeviceTable::Select(connection, {});
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].GetInt("Device_Div"), 2);
    EXPECT_EQ(cards[0].GetInt("Lan_Port"), 0);

    const TDBHashMapList forms = TPrintFormTable::Select(connection, {});
    ASSERT_EQ(forms.size(), 1);
    const TDBHashMap &form = forms[0];
    EXPECT_EQ(form.Count(), 52);
    EXPECT_EQ(form.GetInt("Print_Count"), 1);
    EXPECT_EQ(form.GetString("Shoes_Agree_Text"),
              QStringLiteral("운동화(신발류) 세탁시 재질 특성상 세탁과정에서 운동화(신발류) 에 손상이 발생할 수 있음에 동의하고 "
                             "책임을 묻지 않음을 동의합니다.동의자 서명 :") + QString(21, u' ') + QStringLiteral("(인)"));
    EXPECT_EQ(form.GetString("Stain_Remove_Agree_Text"),
              QStringLiteral("고객님께서는 세탁물의 오점제거/복원등(약품처리)을 의뢰하였으며, 처리도중 의류에 손상이 발생할 수 "
                             "있음에 동의하고 책임을 묻지 않음을 동의합니다.동의자 서명:") + QString(20, u' ') + QStringLiteral("(인)"));
    // The lengths pin the run of blanks left for the signature, where a lost space is hard to see.
    EXPECT_EQ(form.GetString("Shoes_Agree_Text").size(), 106);
    EXPECT_EQ(form.GetString("Stain_Remove_Agree_Text").size(), 111);
    // Every other column reads back off, size 0 or empty.
    for (const QString &key : form.Keys()) {
        if (key == "Print_Count" || key.endsWith("_Agree_Text"))
            continue;
        // Reads as text and as number, because the loop runs over columns of both kinds.
        EXPECT_TRUE(form.GetString(key).isEmpty() || form.GetInt(key) == 0) << key.toStdString();
    }

    const TDBHashMapList rows = journal(connection);
    ASSERT_EQ(rows.size(), 4);
    // The order of the inserts: entry 2 is the print form and entry 3 the safe box, which the JSON
    // checks below rely on.
    const QStringList codes = {"045", "046", "047", "048"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].GetString("Table_Div"), codes[i]);
        EXPECT_EQ(rows[i].GetString("Job_Code"), "00");
    }
    const QJsonObject formJson = jsonOf(rows[2]);
    // The row has 52 columns, but the journal carries just the three that were given a value.
    EXPECT_EQ(formJson.keys().size(), 3);
    EXPECT_EQ(formJson.value("Print_Count").toInt(), 1);
    EXPECT_EQ(formJson.value("Shoes_Agree_Text").toString(), PrintFormText::kShoesAgreeText);
    // The default "x" tells a member that is missing from one that is there but empty.
    EXPECT_EQ(jsonOf(rows[3]).value("Hot_Key").toString("x"), "");
}

TEST(DeviceTables, InsertNamesOnlyTheColumnsTheMapHolds)
{
    // Column list and parameter list are built from the same keys, so they match one to one.
    // simplified() evens out the spacing of the generated text.
    const QString sql = SingleRowShape::InsertSql(TSafeBoxTable::Spec(), {{"Hot_Key", "F5"}, {"Auto_Open", 1}});
    EXPECT_EQ(QString(sql).simplified(), "Insert Into Tb_SafeBox( Hot_Key ,Auto_Open ) Values( :Hot_Key ,:Auto_Open )");
    // The first column is named even when the map lacks it (every caller gives it).
    EXPECT_EQ(SingleRowShape::InsertSql(TPrinterDeviceTable::Spec(), {}).simplified(),
              "Insert Into Tb_PrinterDevice( Device_Kind ) Values( :Device_Kind )");
}

TEST(DeviceTables, SavingTwiceKeepsOneRowAndJournalsDeleteAndInsert)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    for (const QString &port : {QStringLiteral("COM3"), QStringLiteral("COM4")}) {
        // Delete and insert share one transaction, so a failure between them cannot leave the
        // table without its row.
        WriteTransaction::Write(connection, [&] {
            TPrinterDeviceTable::Delete(connection, {});
            TPrinterDeviceTable::Insert(connection, {{"Device_Kind", 4}, {"Connect_Type", 0}, {"Com_Port", port}, {"Column_Size", 42}});
            return true;
        });
    }
    const TDBHashMapList rows = TPrinterDeviceTable::Select(connection, {});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].GetString("Com_Port"), "COM4");
    // The map names neither the LAN nor the LPT port, so both come from the defaults of the table.
    EXPECT_EQ(rows[0].GetString("Lan_Port"), "0");
    EXPECT_EQ(rows[0].GetString("Lpt_Port"), "LPT1");
    const TDBHashMapList entries = journal(connection);
    // Two entries for each save. The first delete finds no row and is still journaled, so entries
    // 2 and 3 belong to the second save.
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[2].GetString("Job_Code"), "02");
    EXPECT_EQ(entries[2].GetString("Job_Data"), "{}");
    EXPECT_EQ(entries[3].GetString("Job_Code"), "00");
    EXPECT_EQ(jsonOf(entries[3]).value("Com_Port").toString(), "COM4");
}

TEST(DeviceTables, RestoreLeavesNullAndAbsentMembersToTheDefaults)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    TDBHashMap map;
    // A null member is left out of the map instead of being stored as null, so the insert does not
    // name the column.
    TSafeBoxTable::JsonToMap(QJsonDocument::fromJson(R"({"Hot_Key":"F3","SafeBox_Pwd":null,"Auto_Open":1})").object(), map);
    EXPECT_FALSE(map.ContainsKey("SafeBox_Pwd"));
    TSafeBoxTable::Insert(connection, map);
    const TDBHashMapList rows = TSafeBoxTable::Select(connection, {});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].GetString("SafeBox_Pwd"), "");
    EXPECT_EQ(rows[0].GetInt("Auto_Open"), 1);

    // The map is used again, so the safe box columns have to go first.
    map.Clear();
    TPrintFormTable::JsonToMap(QJsonDocument::fromJson(R"({"Print_Count":2,"Store_Name":"세탁소"})").object(), map);
    EXPECT_EQ(map.Count(), 2);
    TPrintFormTable::Insert(connection, map);
    // The long agreement text belongs to the first run's data and not to the column; a restore
    // without it leaves the column empty.
    EXPECT_EQ(TPrintFormTable::Select(connection, {})[0].GetString("Shoes_Agree_Text"), "");

    // An integer column that arrives as the text of its digits is read as the number; any other
    // text fails the restore of the table.
    map.Clear();
    TCardDeviceTable::JsonToMap(QJsonDocument::fromJson(R"({"Device_Div":"0"})").object(), map);
    // The text "0" arrives as a 64-bit number, not as a string.
    EXPECT_EQ(map.GetVariant("Device_Div"), QVariant(qint64(0)));
    map.Clear();
    // This is the capital letter O, not the digit 0.
    EXPECT_THROW(TCardDeviceTable::JsonToMap(QJsonDocument::fromJson(R"({"Device_Div":"O"})").object(), map), std::exception);
}

TEST(DeviceTables, ConversionReadsOnlyActiveRowsOfTheOlderProduct)
{
    TempShop shop;
    const QString old = shop.path("data/old.db3");
    // Holds active and inactive rows side by side: of the three printers A is switched off, the
    // one safe box is switched off, and the add-on table starts empty.
    execOld(old, "Create Table TB_CHAIN_EXTEND_PRINTER (PRINTER_KIND text, CHAIN_EXTEND_PRINTER_USE_YN text);"
                 "Insert Into TB_CHAIN_EXTEND_PRINTER Values ('A', 'N'), ('B', 'Y'), ('C', 'Y');"
                 "Create Table TB_CHAIN_EXTEND_SAFEBOX (HOT_KEY text, CHAIN_EXTEND_SAFEBOX_USE_YN text);"
                 "Insert Into TB_CHAIN_EXTEND_SAFEBOX Values ('F1', 'N');"
                 "Create Table TB_PRINTER (PRINTER_NAME text, PRINTER_USE_YN text);"
                 "Insert Into TB_PRINTER Values ('P', 'Y');"
                 "Create Table TB_CHAIN_SERVICE_ADDON (JOIN_NO text, CHAIN_SERVICE_ADDON_CD text,"
                 " CHAIN_SERVICE_ADDON_VALUE text, CHAIN_SERVICE_ADDON_USE_YN text);");
    // TolviaSelect() is given only the shop's connection, so the path of the older database is set
    // here before the first call.
    gSystemConfig.TolviaDatabase = old;
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMapList printers = TPrinterDeviceTable::TolviaSelect(connection);
    ASSERT_EQ(printers.size(), 2);
    // With A left out the rows are B and C, so index 1 is C.
    EXPECT_EQ(printers[1].GetString("PRINTER_KIND"), "C");
    EXPECT_TRUE(TSafeBoxTable::TolviaSelect(connection).isEmpty());
    // No active add-on row: the printer row still comes, its two switches null.
    const TDBHashMapList bare = TPrintFormTable::TolviaSelect(connection);
    ASSERT_EQ(bare.size(), 1);
    EXPECT_EQ(bare[0].GetString("PRINTER_NAME"), "P");
    EXPECT_TRUE(variantText::isNull(bare[0].GetVariant("REMARK_PRINT_YN")));

    execOld(old, "Insert Into TB_CHAIN_SERVICE_ADDON Values ('J1', 'PT00100001', 'Y', 'Y'), ('J1', 'PT00200001', 'Y', 'Y');");
    const TDBHashMapList forms = TPrintFormTable::TolviaSelect(connection);
    // Two add-on rows are active now, yet the printer still comes once: the add-ons fill columns
    // of its row and do not multiply it.
    ASSERT_EQ(forms.size(), 1);
    EXPECT_EQ(forms[0].GetString("PRINTER_NAME"), "P");
    EXPECT_EQ(forms[0].GetString("REMARK_PRINT_YN"), "Y");
    EXPECT_EQ(forms[0].GetString("RELEASE_GOOD_PRINT_YN"), "");
    // The older database is detached again: the shop's own tables answer alone.
    EXPECT_THROW(QueryRunner::Rows(connection, "Select * From OldDatabase.TB_PRINTER"), std::exception);
}
