/*
 * Makes sure the shop's database file exists, tells whether it is damaged and fills it with
 * initial data. CheckDatabase copies the template when the file is missing and notes this in
 * m_created; initDatabase then writes the initial rows through one connection and one write
 * transaction. The file locations come from the global configuration, so that has to be loaded
 * before any of these calls.
 */
#include "uInitDatabase.h"

#include "devices/uDeviceInitialData.h"
#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uBrandTable.h"
#include "tables/master/uCodeGroupTable.h"
#include "tables/master/uCodeTable.h"
#include "tables/master/uColorTable.h"
#include "tables/master/uCustomerTypeTable.h"
#include "tables/master/uGoodGroupTable.h"
#include "tables/master/uGoodTable.h"
#include "tables/master/uHotKeyTable.h"
#include "tables/master/uMsgTemplateTable.h"
#include "tables/master/uPatternTable.h"
#include "tables/master/uRemarkTable.h"
#include "tables/master/uRepairChargeTable.h"
#include "tables/master/uServiceRateTable.h"
#include "tables/master/uSystemConfigTable.h"
#include "tables/master/uTagColorTable.h"
#include "tables/master/uTechnicalChargeTable.h"
#include "tables/master/uTieGroupTable.h"
#include "tables/master/uTieListTable.h"
#include "tables/master/uUserTable.h"
#include "tables/master/uUserTagInfoTable.h"
#include "tables/master/uVersionTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kUnit = QStringLiteral("TInitDatabase");

} // namespace

QString TInitDatabase::DatabasePath()
{
    // Folder and name are simply joined, so DataFolder has to end with a separator.
    return gSystemConfig.DataFolder + gDatabaseConfig.DBName;
}

QString TInitDatabase::TemplatePath()
{
    const QString configured = gSystemConfig.DataInitFolder + gDatabaseConfig.InitDBName;
    // The configured template wins if it exists. Without an application object the program's
    // folder cannot be determined, so the configured path is returned even when no file is there.
    if (QFileInfo::exists(configured) || !QCoreApplication::instance())
        return configured;
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/template/") + gDatabaseConfig.InitDBName;
    // When neither file exists the configured path is returned, and the copy in CheckDatabase then
    // fails with its message.
    return QFileInfo::exists(installed) ? installed : configured;
}

bool TInitDatabase::DatabaseDamaged()
{
    // A missing file does not count as damaged; creating it is the task of CheckDatabase.
    if (!QFileInfo::exists(DatabasePath()))
        return false;
    try {
        TDBConnection connection;
        connection.DBOpen();
        // SQLite's quick check answers with the single value ok for a sound file, otherwise with a
        // description of the problem; the argument 1 stops it after the first one.
        const QString verdict = QueryRunner::Scalar(connection, QStringLiteral("pragma quick_check(1)")).toString();
        connection.Release();
        return verdict != QLatin1String("ok");
    } catch (const std::exception &e) {
        const QString text = exceptionMessage(e);
        // Only SQLite's messages about a broken file count as damage. A file that cannot be opened
        // for another reason, such as a lock, gives false, so it is not mistaken for a corrupt
        // one.
        return text.contains(QLatin1String("not a database")) || text.contains(QLatin1String("malformed"))
               || text.contains(QLatin1String("corrupt"));
    }
}

bool TInitDatabase::CheckDatabase()
{
    // Reset on every call, so the flag tells whether this very call created the file; the return
    // value is true for an existing file as well.
    m_created = false;
    const QString database = DatabasePath();
    if (QFileInfo::exists(database))
        return true;
    // Creates missing parent folders too. The result is not looked at, since a missing folder
    // makes the copy below fail.
    QDir().mkpath(gSystemConfig.DataFolder);
    // QFile::copy never overwrites: a file that appeared meanwhile is left alone.
    if (QFile::copy(TemplatePath(), database)) {
        // The template may be read-only where it was installed; the shop's copy is not.
        QFile::setPermissions(database, QFile::permissions(database) | QFileDevice::WriteOwner);
        // Set only after a successful copy, never for a file that was found in place.
        m_created = true;
        return true;
    }
    ShowMessage(QStringLiteral("데이터베이스 초기화 오류입니다.\\n데이터베이스를 복사할 수 없습니다."), 1, 0);
    return false;
}

// Writes the initial rows and returns true only if no exception was thrown. The progress box and
// the member connection exist just for the duration of the call.
bool TInitDatabase::initDatabase()
{
    bool result = false;
    ADBConnection = std::make_unique<TDBConnection>();
    ShowIngBox(QStringLiteral("데이터베이스 초기화 중입니다.\\n잠시만 기다려 주시기 바랍니다."));
    TDBConnection &connection = *ADBConnection;
    try {
        connection.DBOpen();
        // The error is shown once the transaction has ended, so that the dialog never holds the
        // database's write lock.
        WriteTransaction::Write(connection, [&] {
            // These five tables are filled in every case. An exception from any insert leaves the
            // lambda at once, so the tables after it are not tried.
            TVersionTable::InsertInitialData(connection);
            TSystemConfigTable::InsertInitialData(connection);
            TUserTable::InsertInitialData(connection);
            TCodeGroupTable::InsertInitialData(connection);
            TCodeTable::InsertInitialData(connection);
            // With DataConv set, the device settings and the master data below are left out.
            if (!gSystemConfig.DataConv) {
                InsertDeviceInitialData(connection); // card terminal, printer, print layout, drawer
                TTagColorTable::InsertInitialData(connection);
                THotKeyTable::InsertInitialData(connection);
                TUserTagInfoTable::InsertInitialData(connection);
                TColorTable::InsertInitialData(connection);
                TBrandTable::InsertInitialData(connection);
                TPatternTable::InsertInitialData(connection);
                TRemarkTable::InsertInitialData(connection);
                TGoodGroupTable::InsertInitialData(connection);
                TGoodTable::InsertInitialData(connection);
                TServiceRateTable::InsertInitialData(connection);
                TTieGroupTable::InsertInitialData(connection);
                TTieListTable::InsertInitialData(connection);
                TRepairChargeTable::InsertInitialData(connection);
                TTechnicalChargeTable::InsertInitialData(connection);
                TCustomerTypeTable::InsertInitialData(connection);
                TMsgTemplateTable::InsertInitialData(connection);
            }
            // Reached only when every insert has returned normally.
            return true;
        }, kUnit, QStringLiteral("initDatabase"));
        // Skipped when Write throws, so result stays false on the way through the handler.
        result = true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::InitDatabase, kUnit, QStringLiteral("initDatabase"), 0, e);
    }
    // Stands after the handler so that it runs on success and on failure alike. The reference
    // taken above is invalid once the connection is reset.
    ADBConnection->Release();
    ADBConnection.reset();
    CloseIngBox();
    return result;
}
