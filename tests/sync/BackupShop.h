#pragma once

// The shop of a sync test as its backup service knows it: join number J0001, the service a stub
// on 127.0.0.1, the log open.
#include "BackupServiceStub.h"

#include "foundation/uLog.h"
#include "foundation/uParams.h"

#include <QString>

// Points the shop at the stub and opens the log at `logName` (closed by CloseLogger()).
inline void ConnectBackupShop(const BackupServiceStub &service, const QString &logName)
{
    gLoginInfo.Join_No = QStringLiteral("J0001");
    gInstallConfig.BackupServiceUrl = service.baseUrl();
    ConfigureLogger(logName, false);
}
