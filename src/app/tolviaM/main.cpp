// tolviaM: start-up of the main program.
#include "foundation/uDBConnection.h"
#include "foundation/uDataModule.h"
#include "foundation/uFunctionConfig.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

bool ensureDatabase()
{
    const QString database = gSystemConfig.DataFolder + gDatabaseConfig.DBName;
    if (QFile::exists(database))
        return true;
    QDir().mkpath(gSystemConfig.DataFolder);
    return QFile::copy(gSystemConfig.DataInitFolder + gDatabaseConfig.InitDBName, database);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(kApplicationTitle);
    InitParams();
    ReadConfigFile();
    try {
        QDir().mkpath(LogFolder());
        ClearLogFiles();
        ConfigureLogger(LogFileName(), gSystemConfig.LogMode == TLogMode::lnDebug);
    } catch (...) {
    }
    if (!ensureDatabase()) {
        WriteLog(QStringLiteral("template database missing"), QStringLiteral("tolviaM"), QStringLiteral("CheckDatabase"));
        return 1;
    }
    TfDataModule::DataModuleCreate();

    QString status;
    try {
        TDBConnection connection;
        connection.DBOpen();
        const QVariant tables = QueryRunner::Scalar(
            connection, QStringLiteral("Select Count(*) From sqlite_master Where type = 'table'"));
        status = QStringLiteral("%1 — 데이터베이스 테이블 %2개").arg(kApplicationTitle, tables.toString());
    } catch (const std::exception &e) {
        status = QString::fromUtf8(e.what());
    }
    QLabel window(status);
    window.setWindowTitle(kApplicationTitle);
    window.resize(640, 200);
    window.show();
    const int rc = QApplication::exec();
    TfDataModule::CloseManager();
    return rc;
}
