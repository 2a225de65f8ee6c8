/*
 * Fills a new database from the backup server or with default data. Fill offers the restore only
 * when RestoreAvailable holds, runs the function handed to it and reads gLoginInfo.Restore to
 * learn whether shop data arrived.
 */
#include "uNewShop.h"

#include "sync/uDatabaseRestore.h"
#include "uInitDatabase.h"
#include "sync/uRestoreTableSteps.h"

#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"

namespace {

const QString kUnit = QStringLiteral("TNewShop");

} // namespace

bool TNewShop::RunShopRestore()
{
    // Registration comes first, because the next line reads the steps.
    RegisterRestoreTableSteps();
    TDatabaseRestore restore(RestoreTableSteps());
    return restore.Restore();
}

bool TNewShop::RestoreAvailable()
{
    return !gSystemConfig.DataConv && !gLoginInfo.Join_No.trimmed().isEmpty()
        && !gInstallConfig.BackupServiceUrl.trimmed().isEmpty();
}

bool TNewShop::Fill(const TRestoreRunner &restore)
{
    // Cleared so that an earlier true is not taken for this run's result.
    gLoginInfo.Restore = false;
    if (RestoreAvailable()
        && ShowMsgBox(QStringLiteral("새 데이터베이스가 만들어졌습니다.\\n백업 서버에 보관된 매장 데이터를 복원하시겠습니까?"))
               == mrOk) {
        // A failed restore ends here without default data; one that succeeds but leaves the flag
        // false goes on to initDatabase.
        if (!restore())
            return false;
        if (gLoginInfo.Restore) {
            WriteLog(QStringLiteral("매장 데이터를 백업 서버에서 복원했습니다."), kUnit, QStringLiteral("Fill"), TLogLevel::Info);
            return true;
        }
        WriteLog(QStringLiteral("백업 서버에 매장 데이터가 없어 기본 데이터를 만듭니다."), kUnit, QStringLiteral("Fill"),
                 TLogLevel::Info);
    }
    TInitDatabase init;
    if (!init.initDatabase())
        return false;
    WriteLog(QStringLiteral("새 매장의 기본 데이터를 만들었습니다."), kUnit, QStringLiteral("Fill"), TLogLevel::Info);
    return true;
}
