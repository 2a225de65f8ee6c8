#include "RecordingPresenter.h"

#include "BackupServiceStub.h"
#include "BackupShop.h"
#include "TempShop.h"
#include "WaitFor.h"

#include "sync/uDatabaseRestore.h"
#include "sync/uRestoreTableSteps.h"
#include "sync/uScheduler.h"

#include "tables/master/uBrandTable.h"
#include "tables/master/uCustomerTable.h"
#include "tables/orders/uLaundryTable.h"

#include "foundation/uBulkInsert.h"
#include "foundation/uDBConnection.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSecretBox.h"
#include "foundation/uTableShape.h"
#include "foundation/uWriteTransaction.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Every restored table, by its journal code, in the restore's order.
const QList<std::pair<QString, QString>> kTables = {
    {"030", "Tb_Code_Group"},     {"032", "Tb_Code"},           {"002", "Tb_SystemConfig"},    {"045", "Tb_CardDevice"},
    {"046", "Tb_PrinterDevice"},  {"047", "Tb_PrintForm"},      {"048", "Tb_SafeBox"},         {"056", "Tb_CidInfo"},
    {"041", "Tb_TagInfo"},        {"000", "Tb_Tag_Color"},      {"004", "Tb_HotKey"},          {"006", "Tb_User"},
    {"007", "Tb_User_Backup"},    {"008", "Tb_User_TagInfo"},   {"009", "Tb_Color"},           {"012", "Tb_Brand"},
    {"010", "Tb_Pattern"},        {"014", "Tb_Remark"},         {"016", "Tb_Good_Group"},      {"018", "Tb_Good"},
    {"022", "Tb_Service_Rate"},   {"024", "Tb_Tie_Group"},      {"026", "Tb_Tie_List"},        {"027", "Tb_Repair_Charge"},
    {"028", "Tb_Technical_Charge"}, {"034", "Tb_Customer"},     {"035", "Tb_Customer_Backup"}, {"036", "Tb_Customer_Rank"},
    {"037", "Tb_Customer_Type"},  {"042", "Tb_Laundry"},        {"043", "Tb_Laundry_Good"},    {"044", "Tb_Laundry_Proc"},
    {"052", "Tb_Laundry_Image"},  {"055", "Tb_Laundry_Claim"},  {"054", "Tb_Delivery_Info"},   {"039", "Tb_Event"},
    {"040", "Tb_Event_Detail"},   {"050", "Tb_Payment"},        {"051", "Tb_Payment_Detail"},  {"053", "Tb_Van_Log"},
    {"057", "Tb_CidLog"},         {"061", "Tb_Customer_Job_Log"}, {"060", "Tb_Msg_Setting"},   {"059", "Tb_Msg_Template"},
};

// The tables of many rows (customers, receptions, garments, their lines, payments and their
// lines), by their journal codes.
const char *const kManyRowTables[] = {"034", "042", "043", "044", "050", "051"};

// The table of that journal code.
QString tableOf(const char *tableDiv)
{
    return std::find_if(kTables.begin(), kTables.end(), [&](const auto &t) { return t.first == QLatin1String(tableDiv); })->second;
}

struct TColumnInfo
{
    QString Name;
    QString Type;
    bool Key = false;
};

QList<TColumnInfo> columnsOf(TDBConnection &c, const QString &table)
{
    QList<TColumnInfo> columns;
    for (const TDBHashMap &row : QueryRunner::Rows(c, QStringLiteral("Pragma table_info(%1)").arg(table)))
        columns << TColumnInfo{row.GetString("name"), row.GetString("type").toLower(), row.GetInt("pk") > 0};
    return columns;
}

QStringList keyColumns(const QList<TColumnInfo> &columns)
{
    QStringList keys;
    for (const TColumnInfo &column : columns) {
        if (column.Key)
            keys << column.Name;
    }
    return keys;
}

// A row of usable values of every column but the generated key, different per row and column.
TDBHashMap generatedRow(const QList<TColumnInfo> &columns, int row)
{
    TDBHashMap map;
    int n = 0;
    for (const TColumnInfo &column : columns) {
        ++n;
        if (column.Key && column.Type == QLatin1String("integer") && keyColumns(columns).size() == 1)
            continue; // numbered by the database
        if (column.Type == QLatin1String("integer"))
            map.Add(column.Name, row * 100 + n);
        else if (column.Type == QLatin1String("real") || column.Type == QLatin1String("numeric"))
            map.Add(column.Name, row + n / 4.0);
        else if (column.Name.contains(QLatin1String("Time")))
            map.Add(column.Name, QStringLiteral("2016-03-0%1 10:11:%2.345").arg(row).arg(10 + n % 50));
        else if (column.Name.contains(QLatin1String("Date")))
            map.Add(column.Name, QStringLiteral("2016-03-0%1").arg(row));
        else
            map.Add(column.Name, QStringLiteral("%1 \"값\" %2").arg(row).arg(n).left(column.Type.contains(QLatin1String("(2)")) ? 2 : 40));
    }
    return map;
}

// Every row of the table, columns in table order, rows in the order of their values.
QList<QStringList> tableRows(const QString &table)
{
    TDBConnection c;
    c.DBOpen();
    const int width = int(columnsOf(c, table).size());
    QStringList order;
    for (int i = 1; i <= width; ++i)
        order << QString::number(i);
    QList<QStringList> rows;
    for (const TDBHashMap &row : QueryRunner::Rows(c, QStringLiteral("Select * From %1 Order by %2").arg(table, order.join(u',')))) {
        QStringList cells;
        for (const QString &key : row.Keys())
            cells << (variantText::isNull(row.GetVariant(key)) ? QStringLiteral("<null>") : variantText::toText(row.GetVariant(key)));
        rows << cells;
    }
    return rows;
}

int count(const QString &sql)
{
    TDBConnection c;
    c.DBOpen();
    return int(QueryRunner::Scalar(c, sql).toLongLong());
}

} // namespace

TEST(RestoreTableSteps, EveryRestorableTableInTheRestoresOrder)
{
    RegisterRestoreTableSteps();
    const QList<TRestoreStep> steps = RestoreTableSteps();
    ASSERT_EQ(steps.size(), kTables.size());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].Name.toStdString());
        EXPECT_EQ(steps[i].TableDiv, kTables[i].first);
        EXPECT_TRUE(RestoreRegistry::Find(steps[i].TableDiv).has_value());
        EXPECT_EQ(steps[i].MarksRestore, i == 0);
        EXPECT_TRUE(steps[i].BoxText.endsWith(QStringLiteral("복원중입니다.")));
    }
    EXPECT_FALSE(RestoreRegistry::Find(QStringLiteral("049")).has_value()); // the version row is written, not restored
    EXPECT_TRUE(bool(RestoreRegistry::GetVersionWriter()));
    EXPECT_EQ(steps[12].Name, QStringLiteral("UserBackup"));
    EXPECT_EQ(steps[26].CountText, QStringLiteral("고객백업 처리중입니다."));
    EXPECT_TRUE(steps[0].CountText.isEmpty());
}

// The tables of many rows read a restored row straight from its JSON text: the map is the one
// the document's object gives, for every form of member a row may hold; a text it does not read
// so is left to the document, and one that is no JSON object is never taken for a row.
TEST(RestoreTableSteps, ARowsTextIsReadAsItsDocumentReadsIt)
{
    RegisterRestoreTableSteps();
    TempShop shop;
    TDBConnection c;
    c.DBOpen();
    for (const char *tableDiv : kManyRowTables) {
        const QString table = tableOf(tableDiv);
        SCOPED_TRACE(table.toStdString());
        const TRestoreTableOps ops = *RestoreRegistry::Find(QString::fromLatin1(tableDiv));
        ASSERT_TRUE(bool(ops.JsonTextToMap));
        const QList<TColumnInfo> columns = columnsOf(c, table);
        const QString text = std::find_if(columns.begin(), columns.end(), [](const TColumnInfo &k) {
                                 return !k.Key && k.Type != QLatin1String("integer") && !k.Name.contains(QLatin1String("Time"));
                             })->Name;
        const QString number = std::find_if(columns.begin(), columns.end(), [](const TColumnInfo &k) {
                                   return !k.Key && k.Type == QLatin1String("integer");
                               })->Name;
        const QByteArray t = text.toUtf8(), n = number.toUtf8();
        QList<QByteArray> read{
            generatedRow(columns, 2).ToJsonString().toUtf8(),
            "{}",
            " {\"" + n + "\" : 12 , \"" + t + "\":\"홍길동 \\\"A\\\" \\\\ \\/ \\t\\n\"}\r\n",
            "{\"" + n + "\":\"34\",\"" + t + "\":56}",
            "{\"" + n + "\":-7.5e1,\"" + t + "\":1.25}",
            "{\"" + n + "\":null,\"" + t + "\":null,\"Nothing_Like_It\":true}",
            "{\"" + n + "\":true,\"" + t + "\":false}",
            "{\"" + n + "\":123456789012345678,\"" + t + "\":\"\"}",
        };
        int compared = 0;
        for (const QByteArray &line : std::as_const(read)) {
            SCOPED_TRACE(line.toStdString());
            // A value of the wrong kind is refused alike (of two, the document names the first in
            // the order of the names, the text the first it holds).
            TDBHashMap fromText, fromDocument;
            QString textRefusal, documentRefusal;
            try {
                ASSERT_TRUE(ops.JsonTextToMap(line, fromText));
            } catch (const std::exception &e) {
                textRefusal = QString::fromUtf8(e.what());
            }
            const QJsonDocument document = QJsonDocument::fromJson(line);
            ASSERT_TRUE(document.isObject());
            try {
                ops.JsonToMap(document.object(), fromDocument);
            } catch (const std::exception &e) {
                documentRefusal = QString::fromUtf8(e.what());
            }
            EXPECT_EQ(textRefusal.isEmpty(), documentRefusal.isEmpty()) << textRefusal.toStdString();
            EXPECT_EQ(textRefusal.section(u':', 0, 0), documentRefusal.section(u':', 0, 0));
            EXPECT_EQ(fromText.Keys(), fromDocument.Keys());
            EXPECT_EQ(fromText.ToJsonString(), fromDocument.ToJsonString());
            ++compared;
        }
        EXPECT_EQ(compared, read.size());
        // A row naming a member twice is no row of the table: the text refuses it, and so does the
        // check the document's path runs first (the document would keep the later one).
        for (const QByteArray &twice : {"{\"" + t + "\":\"먼저\",\"" + t + "\":\"나중\"}",
                                        "{\"" + n + "\":1,\"Other\":{\"" + n + "\":2},\"" + n + "\":3}",
                                        "{\"" + t + "\":\"a\",\"\\u00" + QByteArray::number(t.at(0), 16) + t.mid(1) + "\":\"b\"}"}) {
            SCOPED_TRACE(twice.toStdString());
            TDBHashMap map;
            try {
                if (ops.JsonTextToMap(twice, map))
                    ADD_FAILURE() << "read by the text";
            } catch (const std::exception &e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("twice")));
            }
            EXPECT_THROW(TableShape::RefuseRepeatedMembers(twice), std::exception);
        }
        EXPECT_NO_THROW(TableShape::RefuseRepeatedMembers("{\"" + n + "\":1,\"Other\":{\"" + n + "\":2}}"));
        const QList<QByteArray> left{
            "", "[]", "[{}]", "\"x\"", "{", "{\"" + n + "\":1,}", "{\"" + n + "\":1} x", "{\"" + n + "\":{\"a\":1}}",
            "{\"" + n + "\":[1]}", "{\"" + t + "\":\"\\u0041\"}", "{\"" + t + "\":\"\xff\"}", "{\"" + t + "\":\"\xed\xa0\x80\"}",
            "{\"" + n + "\":01}", "{\"" + n + "\":1.}", "{\"" + n + "\":1234567890123456789012}", "{\"" + t + "\":\"a\tb\"}",
            "{\"" + n + "\":tru}", "{" + n + ":1}", "{\"" + n + "\"\":1}",
        };
        for (const QByteArray &line : left) {
            TDBHashMap map{{"Kept", 1}};
            EXPECT_FALSE(ops.JsonTextToMap(line, map)) << line.toStdString();
            EXPECT_EQ(map.Keys(), QStringList{"Kept"}) << line.toStdString();
        }
    }
}

// The tables of many rows write the restored rows through their bulk insert, one statement bound
// by place: each row, whole or with columns missing or null, is written as the table class's
// Insert writes it, and a row Insert refuses is refused as well.
TEST(RestoreTableSteps, TheTablesOfManyRowsWriteEachRowAsTheirInsertDoes)
{
    RegisterRestoreTableSteps();
    TempShop shop;
    for (const char *tableDiv : kManyRowTables) {
        const QString table = tableOf(tableDiv);
        SCOPED_TRACE(table.toStdString());
        const TRestoreTableOps ops = *RestoreRegistry::Find(QString::fromLatin1(tableDiv));
        ASSERT_TRUE(bool(ops.Bulk));
        TDBConnection c;
        c.DBOpen();
        c.SetJournalled(false);
        const QList<TColumnInfo> columns = columnsOf(c, table);
        const QString key = keyColumns(columns).value(0);
        // A whole row, and rows with every second, third or fifth column gone or null; the key and
        // the times Insert would fill with the moment stay, so that both writes are alike.
        QList<TDBHashMap> rows;
        for (int drop : {0, 2, 3, 5}) {
            for (const bool asNull : {false, true}) {
                const TDBHashMap whole = generatedRow(columns, 1);
                TDBHashMap row;
                row.Add(key, 0);
                for (qsizetype i = 0; i < whole.Keys().size(); ++i) {
                    const QString &name = whole.Keys()[i];
                    const bool kept = drop == 0 || i % drop != 0 || name.endsWith(QLatin1String("_Time"));
                    if (kept)
                        row.Add(name, whole.GetVariant(name));
                    else if (asNull)
                        row.Add(name, QVariant());
                }
                rows << row;
            }
        }
        int next = 1;
        int compared = 0;
        for (const TDBHashMap &row : std::as_const(rows)) {
            TDBHashMap byInsert = row, byBulk = row;
            byInsert.Add(key, next++);
            byBulk.Add(key, next++);
            bool insertWrote = false, bulkWrote = false;
            WriteTransaction::Write(c, [&] {
                try {
                    ops.Insert(c, byInsert);
                    insertWrote = true;
                } catch (const std::exception &) {
                }
                c.RunBatch([&] {
                    TBulkInsert bulk = ops.Bulk(c);
                    try {
                        bulk.Insert(byBulk);
                        bulkWrote = true;
                    } catch (const std::exception &) {
                    }
                });
                return true;
            });
            ASSERT_EQ(bulkWrote, insertWrote) << row.Keys().join(u',').toStdString();
            if (!insertWrote)
                continue;
            const auto written = [&](const QVariant &idx) {
                TDBHashMap found = QueryRunner::Rows(c, QStringLiteral("Select * From %1 Where %2 = :Key").arg(table, key),
                                                     {{"Key", idx}})
                                       .value(0);
                QStringList cells;
                for (const QString &name : found.Keys())
                    if (name != key)
                        cells << name + u'=' + (variantText::isNull(found.GetVariant(name)) ? QStringLiteral("<null>")
                                                                                             : variantText::toText(found.GetVariant(name)));
                return cells;
            };
            const QStringList inserted = written(byInsert.GetVariant(key));
            EXPECT_FALSE(inserted.isEmpty());
            EXPECT_EQ(written(byBulk.GetVariant(key)), inserted) << row.Keys().join(u',').toStdString();
            ++compared;
        }
        EXPECT_GE(compared, 2); // the whole row at least, and some with columns missing
    }
}

// Rows written by the table classes into every restorable table leave through the journal
// upload, and a new database restored from the service holds the same rows.
TEST(RestoreTableSteps, EveryTableComesBackFromTheServiceAsItWasWritten)
{
    RegisterRestoreTableSteps();
    auto first = std::make_unique<TempShop>();
    BackupServiceStub service;
    ConnectBackupShop(service, first->path(QStringLiteral("log/test.log")));
    {
        WriteTransaction::Write([&](TDBConnection &c) {
            // A failed assertion ends the inner block; the rows written so far are then rolled back.
            [&] {
                for (const auto &[tableDiv, table] : kTables) {
                    SCOPED_TRACE(table.toStdString());
                    const QList<TColumnInfo> columns = columnsOf(c, table);
                    ASSERT_FALSE(columns.isEmpty());
                    service.setRowKey(tableDiv, keyColumns(columns));
                    const TRestoreTableOps ops = *RestoreRegistry::Find(tableDiv);
                    for (int row = 1; row <= 3; ++row) {
                        TDBHashMap map = generatedRow(columns, row);
                        ASSERT_NO_THROW(ops.Insert(c, map));
                    }
                }
                // Changes after the inserts travel too: by Idx, by customer number, and a delete.
                TDBHashMap brand{{"Idx", 2}, {"Brand_Name", "고친 브랜드"}, {"Modify_Id", "admin"}};
                TBrandTable::Update(c, brand);
                TBrandTable::Delete(c, TDBHashMap{{"Idx", 3}});
                TDBHashMap customer{{"Id", 1}, {"Name", "고친 고객"}, {"Modify_Id", "admin"}};
                TCustomerTable::Update(c, customer);
                TDBHashMap laundry{{"Idx", 1}, {"Delivery_Comment", "고친 메모"}, {"Modify_Id", "admin"}};
                TLaundryTable::Update(c, laundry);
            }();
            return !::testing::Test::HasFatalFailure();
        });
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    QMap<QString, QList<QStringList>> written;
    for (const auto &[tableDiv, table] : kTables) {
        written.insert(table, tableRows(table));
        EXPECT_GE(written[table].size(), 2) << table.toStdString();
    }
    const int journalled = count(QStringLiteral("Select Count(*) From Tb_SyncData"));
    EXPECT_EQ(journalled, 3 * int(kTables.size()) + 4);

    TScheduler upload;
    TUploadTiming timing;
    timing.IdleWaitMs = 20;
    upload.SetTiming(timing);
    upload.ExecuteDBBackup();
    ASSERT_TRUE(WaitFor([] { return count(QStringLiteral("Select Count(*) From Tb_SyncData")) == 0; }, 60000));
    upload.Stop();
    ASSERT_EQ(service.accepted().size(), size_t(journalled));
    CloseLogger();

    // A new counter PC: the template database, the same shop, the same service.
    first.reset();
    TempShop second;
    ConnectBackupShop(service, second.path(QStringLiteral("log/test.log")));
    service.serveUploadedTables();
    RecordingPresenter presenter;

    ASSERT_TRUE(TDatabaseRestore(RestoreTableSteps()).Restore());
    EXPECT_TRUE(presenter.alerts.isEmpty()) << presenter.alerts.join(u'|').toStdString();
    EXPECT_TRUE(gLoginInfo.Restore);
    EXPECT_EQ(service.restoreRequests().size(), size_t(kTables.size()));
    for (const auto &[tableDiv, table] : kTables) {
        SCOPED_TRACE(table.toStdString());
        const QList<QStringList> restored = tableRows(table);
        const QList<QStringList> &original = written[table];
        ASSERT_EQ(restored.size(), original.size());
        TDBConnection c;
        c.DBOpen();
        const QList<TColumnInfo> columns = columnsOf(c, table);
        for (qsizetype row = 0; row < restored.size(); ++row) {
            for (qsizetype column = 0; column < columns.size(); ++column) {
                if (columns[column].Name == QLatin1String("Cid_Login_Pwd")) {
                    // Written here as typed, it comes back in the protected form only.
                    EXPECT_TRUE(SecretBox::IsProtected(restored[row][column])) << "row " << row;
                    EXPECT_EQ(SecretBox::Unprotect(restored[row][column]), original[row][column]) << "row " << row;
                    continue;
                }
                EXPECT_EQ(restored[row][column], original[row][column])
                    << "row " << row << " column " << columns[column].Name.toStdString();
            }
        }
    }
    // The changes arrived as changes.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Tb_Brand Where Idx = 2 And Brand_Name = '고친 브랜드'")), 1);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Tb_Brand Where Idx = 3")), 0);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Tb_Customer Where Name = '고친 고객'")), 1);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Tb_Laundry Where Delivery_Comment = '고친 메모'")), 1);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Tb_SyncData")), 0);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Tb_Version Where Database_Version = 1")), 1);
    CloseLogger();
}

// The telecom password of the caller-ID settings comes from the service as the backup holds it:
// as typed when it was saved before protection (or by the older product), else protected. The
// database, and the journal row of the restore, hold only the protected form.
TEST(RestoreTableSteps, TheTelecomPasswordIsKeptOnlyInItsProtectedForm)
{
    RegisterRestoreTableSteps();
    TempShop shop;
    const QString protectedHere = SecretBox::Protect(QStringLiteral("kept-as-it-came"));
    const struct {
        QJsonValue sent;
        QString plain;
    } cases[] = {
        {QStringLiteral("typed-secret"), QStringLiteral("typed-secret")},
        {protectedHere, QStringLiteral("kept-as-it-came")},
        {QString(), QString()},
        {QJsonValue::Null, QString()},
    };
    const TRestoreTableOps ops = *RestoreRegistry::Find(QStringLiteral("056"));
    TDBConnection c;
    c.DBOpen();
    int idx = 0;
    for (const auto &sent : cases) {
        const QJsonObject row{{"Use_Yn", 1}, {"Cid_Type", 1}, {"Cid_Login_Id", QStringLiteral("shop %1").arg(++idx)},
                              {"Cid_Login_Pwd", sent.sent}};
        TDBHashMap map;
        ops.JsonToMap(row, map);
        ops.Insert(c, map);
    }
    idx = 0;
    for (const auto &sent : cases) {
        SCOPED_TRACE(idx);
        const QVariant stored = QueryRunner::Scalar(c, QStringLiteral("Select Cid_Login_Pwd From Tb_CidInfo Where Cid_Login_Id = :Id"),
                                                    {{"Id", QStringLiteral("shop %1").arg(++idx)}});
        EXPECT_EQ(SecretBox::Unprotect(stored.toString()), sent.plain);
        EXPECT_EQ(SecretBox::IsProtected(stored.toString()), !sent.plain.isEmpty());
    }
    EXPECT_EQ(QueryRunner::Scalar(c, QStringLiteral("Select Cid_Login_Pwd From Tb_CidInfo Where Cid_Login_Id = 'shop 2'")).toString(),
              protectedHere);
    for (const auto &[table, column] : {std::pair{"Tb_CidInfo", "Cid_Login_Pwd"}, std::pair{"Tb_SyncData", "Job_Data"}}) {
        const QString sql = QStringLiteral("Select Count(*) From %1 Where %2 Like '%typed-secret%'")
                                .arg(QString::fromLatin1(table), QString::fromLatin1(column));
        EXPECT_EQ(QueryRunner::Scalar(c, sql).toLongLong(), 0) << table;
    }
}
