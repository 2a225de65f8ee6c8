/*
 * Prepares the database, the install settings and the log file for the printer tests. The setters
 * write rows directly into the tables, each within one write transaction, and do not touch any
 * printer object; a test has such an object read them afterwards. SetTcpPrinter and
 * SetSerialPrinter both end in SetPrinter, which also makes sure that a layout row exists.
 * SetLayout needs that row, since it only updates.
 */
#include "PrinterFixture.h"

#include "devices/uDeviceInitialData.h"
#include "devices/uSingleRowTable.h"
#include "foundation/uDBConnection.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uWriteTransaction.h"

#include <QFile>

namespace PrinterFixture {

namespace {

// Lets the helpers pass callbacks that return nothing, while WriteTransaction::Write gets one that
// returns true. If write throws, that true is never returned.
template <typename Write>
void inTransaction(Write write)
{
    WriteTransaction::Write([&](TDBConnection &connection) {
        write(connection);
        return true;
    });
}

} // namespace

void SetPrinter(const TDBHashMap &row)
{
    inTransaction([&](TDBConnection &connection) {
        // The old rows go first, so that the given row is the only printer afterwards. The empty
        // map names no columns to match.
        TPrinterDeviceTable::Delete(connection, TDBHashMap());
        TPrinterDeviceTable::Insert(connection, row);
        // The initial layout is inserted only when there is none. A second SetPrinter call in a
        // test therefore keeps the columns set earlier by SetLayout.
        if (TPrintFormTable::Select(connection, TDBHashMap()).isEmpty())
            TPrintFormTable::InsertInitialData(connection);
    });
}

void SetTcpPrinter(int port, int columnSize, int deviceKind)
{
    // Connect_Type 1 stands for the network and 0, used for the serial printer below, for a COM
    // port. The port number is stored as text.
    SetPrinter({{"Device_Kind", deviceKind}, {"Connect_Type", 1}, {"Ip_Address", "127.0.0.1"},
                {"Lan_Port", QString::number(port)}, {"Column_Size", columnSize}});
}

void SetSerialPrinter(const QString &devicePath, const QString &baudRate, int columnSize)
{
    // The row below names only COM1; this global entry pairs that name with the given device path.
    // It is not part of the transaction.
    gInstallConfig.DevicePaths.insert(QStringLiteral("COM1"), devicePath);
    SetPrinter({{"Device_Kind", 1}, {"Connect_Type", 0}, {"Com_Port", "COM1"}, {"Baud_Rate", baudRate},
                {"Column_Size", columnSize}});
}

void SetLayout(const TDBHashMap &columns)
{
    inTransaction([&](TDBConnection &connection) {
        QString sets;
        // Each column adds its own fragment: Print_Type gives "#Set ,Print_Type = :Print_Type".
        // The values are bound by name from the same map, so the keys must be real column names.
        // There is no condition, so the update covers the whole table.
        for (const QString &key : columns.Keys())
            sets += FormatSql(QStringLiteral("#Set ,%1 = :%1").arg(key));
        QueryRunner::Exec(connection, FormatSql(QStringLiteral(" Update Tb_PrintForm")) + sets, columns);
    });
}

void SetSafeBox(const QString &hotKey, int autoOpen)
{
    inTransaction([&](TDBConnection &connection) {
        TSafeBoxTable::Delete(connection, TDBHashMap());
        TSafeBoxTable::Insert(connection, {{"Hot_Key", hotKey}, {"Auto_Open", autoOpen}});
    });
}

void AddCustomer(qint64 id, const QString &name, const QString &phoneNo, const QString &address,
                 const QString &comment, qint64 inAmt, qint64 outAmt, qint64 stayCount)
{
    // The table is created on first use. Id is the primary key, so adding the same id twice in one
    // database fails.
    inTransaction([&](TDBConnection &connection) {
        // The customer subsystem's table; only the columns the slips read.
        QueryRunner::Exec(connection, QStringLiteral(
            "Create Table If Not Exists Tb_Customer (Id INTEGER PRIMARY KEY, Name varchar(100), Phone_No varchar(20), "
            "Address varchar(200), In_Amt integer DEFAULT 0, Out_Amt integer DEFAULT 0, Stay_Count integer DEFAULT 0, "
            "Comment varchar(1000))"));
        QueryRunner::Exec(connection,
                          QStringLiteral("Insert Into Tb_Customer(Id, Name, Phone_No, Address, Comment, In_Amt, Out_Amt, Stay_Count) "
                                         "Values(:Id, :Name, :Phone_No, :Address, :Comment, :In_Amt, :Out_Amt, :Stay_Count)"),
                          {{"Id", id}, {"Name", name}, {"Phone_No", phoneNo}, {"Address", address}, {"Comment", comment},
                           {"In_Amt", inAmt}, {"Out_Amt", outAmt}, {"Stay_Count", stayCount}});
    });
}

qint64 AddVanLog(const TDBHashMap &row)
{
    qint64 idx = 0;
    inTransaction([&](TDBConnection &connection) {
        QueryRunner::Exec(connection, QStringLiteral(
            "Create Table If Not Exists Tb_Van_Log (Idx INTEGER PRIMARY KEY AUTOINCREMENT, App_Gnb varchar(2) DEFAULT '', "
            "Card_No text, Div_Month integer DEFAULT 0, Total_Amt integer DEFAULT 0, App_No text DEFAULT '', "
            "Buyer_Name text, Card_Issuer_Name text)"));
        QString columns;
        QString values;
        // Names and placeholders are built in the same pass, so they match whatever order Keys()
        // returns. App_No and Total_Amt, for instance, give "App_No, Total_Amt" and ":App_No,
        // :Total_Amt". Columns left out take the defaults of the table.
        for (const QString &key : row.Keys()) {
            columns += (columns.isEmpty() ? QString() : QStringLiteral(", ")) + key;
            values += (values.isEmpty() ? QString() : QStringLiteral(", ")) + u':' + key;
        }
        QueryRunner::Exec(connection, QStringLiteral("Insert Into Tb_Van_Log(%1) Values(%2)").arg(columns, values), row);
        // Read on the same connection right after the insert, before another insert can change the
        // value.
        idx = connection.GetLastIncrementValue();
    });
    return idx;
}

void StartLog()
{
    ConfigureLogger(LogFileName(), true);
}

QString LogText()
{
    QFile file(LogFileName());
    // A log that cannot be opened reads as empty text, so a check for an expected entry fails in
    // the ordinary way.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace PrinterFixture

// GoogleTest calls this after a failed assertion too. A derived fixture with its own TearDown has
// to call this one, or the logger stays open.
void PrinterTest::TearDown()
{
    CloseLogger();
}
