/*
 * Fills the program's global settings at start-up from two sources: the configuration file gives
 * the installation's values, and the shop database gives the configuration row, hot keys, codes
 * and drawer settings. The loaders write straight into the globals, and each database loader opens
 * its own connection and catches its own errors, so one that fails does not stop the next.
 * ReadConfigFile has to run before ClearLogFiles, which takes the number of days to keep from
 * LogHistoryCount. FindCodeName answers from gCodeList as SelectCode last left it.
 */
#include "uFunctionConfig.h"

#include "foundation/uDBConnection.h"
#include "foundation/uIniFile.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"
#include "foundation/uDBConnection.h"
#include "tables/master/uCodeTable.h"
#include "tables/master/uHotKeyTable.h"
#include "tables/master/uSystemConfigTable.h"

#include "devices/uSingleRowTable.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kUnit = QStringLiteral("uFunciton");

// Anything except "N" or "n" counts as yes, even an empty text. Both callers therefore hand
// ReadString the default "N", so that a key that is not there means no.
bool notN(const QString &value)
{
    return value.toUpper() != QStringLiteral("N");
}

// [devices] com1=... lpt1=...: the device files behind the port names of the settings screens.
void readDevicePaths(const TIniFile &ini, TInstallConfig &install)
{
    // The keys are looked up in lower case with the number appended and stored in upper case: com3
    // in the file becomes the entry "COM3". A port without a key gets no entry at all rather than
    // an empty path.
    const auto read = [&](const QString &prefix, int last) {
        for (int n = 1; n <= last; ++n) {
            const QString key = prefix + QString::number(n);
            if (ini.ValueExists(QStringLiteral("devices"), key))
                install.DevicePaths.insert(key.toUpper(), ini.ReadString(QStringLiteral("devices"), key, QString()));
        }
    };
    read(QStringLiteral("com"), 20);
    read(QStringLiteral("lpt"), 9);
}

} // namespace

bool ReadConfigFile()
{
    try {
        const TIniFile ini(ConfigFileName());
        TSystemConfig &config = gSystemConfig;
        config.DataConv = notN(ini.ReadString(QStringLiteral("data"), QStringLiteral("conv"), QStringLiteral("N")));
        config.TolviaDatabase = ini.ReadString(QStringLiteral("data"), QStringLiteral("tolvia"), QString());
        config.VimoraDatabase = ini.ReadString(QStringLiteral("data"), QStringLiteral("vimora"), QString());
        config.LogHistoryCount = ini.ReadInteger(QStringLiteral("log"), QStringLiteral("history"), 7);
        // Read into a local first, because an empty folder must not replace the one BackupFolder
        // already holds.
        const QString folder = ini.ReadString(QStringLiteral("backup"), QStringLiteral("folder"), QString());
        if (!folder.isEmpty())
            config.BackupFolder = folder;
        config.LocalBackup = notN(ini.ReadString(QStringLiteral("backup"), QStringLiteral("use"), QStringLiteral("N")));
        config.LocalBackupFileKeepDay = ini.ReadInteger(QStringLiteral("backup"), QStringLiteral("keep"), 7);

        TInstallConfig &install = gInstallConfig;
        // From here on most fields are passed as their own default, so a key left out of the file
        // keeps the value the field had before the call.
        install.LaunchToken = ini.ReadString(QStringLiteral("launch"), QStringLiteral("token"), install.LaunchToken);
        gLoginInfo.Join_No = ini.ReadString(QStringLiteral("shop"), QStringLiteral("join_no"), gLoginInfo.Join_No);
        install.MessageServiceUrl = ini.ReadString(QStringLiteral("service"), QStringLiteral("message"), install.MessageServiceUrl);
        install.BackupServiceUrl = ini.ReadString(QStringLiteral("service"), QStringLiteral("backup"), install.BackupServiceUrl);
        install.NotificationServiceUrl =
            ini.ReadString(QStringLiteral("service"), QStringLiteral("notification"), install.NotificationServiceUrl);
        install.SiteUrl = ini.ReadString(QStringLiteral("service"), QStringLiteral("site"), install.SiteUrl);
        install.BackupCipherKey = ini.ReadString(QStringLiteral("cipher"), QStringLiteral("key"), install.BackupCipherKey);
        install.BackupCipherIv = ini.ReadString(QStringLiteral("cipher"), QStringLiteral("iv"), install.BackupCipherIv);
        install.CidApiKey = ini.ReadString(QStringLiteral("cid"), QStringLiteral("api_key"), install.CidApiKey);
        install.InitUserPasswordDigest =
            ini.ReadString(QStringLiteral("init"), QStringLiteral("user_password_md5"), install.InitUserPasswordDigest);
        install.CardSettingsPassword =
            ini.ReadString(QStringLiteral("card"), QStringLiteral("settings_password"), install.CardSettingsPassword);
        install.CardReplyWaitSeconds =
            ini.ReadInteger(QStringLiteral("card"), QStringLiteral("reply_wait_seconds"), install.CardReplyWaitSeconds);
        install.PointChargeUrl = ini.ReadString(QStringLiteral("service"), QStringLiteral("charge"), install.PointChargeUrl);
        install.CustomerCenterTel =
            ini.ReadString(QStringLiteral("message"), QStringLiteral("customer_center_tel"), install.CustomerCenterTel);
        install.ChainAdminId = ini.ReadString(QStringLiteral("message"), QStringLiteral("chain_admin_id"), install.ChainAdminId);
        install.ChainAdminPassword =
            ini.ReadString(QStringLiteral("message"), QStringLiteral("chain_admin_password"), install.ChainAdminPassword);
        readDevicePaths(ini, install);
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(9901, kUnit, QStringLiteral("ReadConfigFile"), 0, e);
        return false;
    }
}

// Only constructs the reader and drops it again: no value is read and no global changes. An
// exception from the constructor goes to the log without a message box, and the caller gets no
// result to test.
void CheckConfigFile()
{
    try {
        const TIniFile ini(ConfigFileName());
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("ReadConfigFile"));
    }
}

// Old dated files are deleted first and the current log is renamed afterwards, so a log that gets
// its date in this run stays at least until the next one. Every exception is swallowed, so a
// failure here never reaches the caller.
void ClearLogFiles()
{
    try {
        const QDir folder(LogFolder());
        if (!folder.exists())
            return;
        const QDateTime now = QDateTime::currentDateTime();
        // The qint64 cast keeps the product out of int range trouble, since 24856 days of seconds
        // no longer fit 32 bits. With a history of 7 on 20 May 2024 the cut-off is "20240513";
        // texts of this form compare in date order.
        const QString cutOff = now.addSecs(-qint64(gSystemConfig.LogHistoryCount) * 24 * 3600)
                                   .toString(QStringLiteral("yyyyMMdd"));
        const QFileInfoList dated = folder.entryInfoList({QStringLiteral("*.log.*")}, QDir::Files);
        for (const QFileInfo &file : dated) {
            // Age is judged by the last modification, not by the date in the file name. The
            // comparison is strict, so a file last written on the cut-off day itself is kept.
            if (file.lastModified().toLocalTime().toString(QStringLiteral("yyyyMMdd")) < cutOff)
                QFile::remove(file.absoluteFilePath());
        }
        const QFileInfo current(LogFileName());
        if (current.exists()) {
            // The suffix is the day of the last write, not simply yesterday: a log last written on
            // 3 May and found on 6 May gets the ending for 3 May. A log already written to today
            // keeps its name.
            const QString written = current.lastModified().toLocalTime().toString(QStringLiteral("yyyyMMdd"));
            if (written != now.toString(QStringLiteral("yyyyMMdd"))) {
                const QString target = current.absoluteFilePath() + u'.' + written;
                // QFile::rename does not overwrite an existing file but returns false, which leads
                // to the appending below.
                if (!QFile::rename(current.absoluteFilePath(), target)) {
                    // That day has a dated file already: keep both days' lines in it.
                    QFile from(current.absoluteFilePath());
                    QFile to(target);
                    // The conditions run from left to right and the current log is removed only
                    // after all of them hold, so its lines are not lost when a file cannot be
                    // opened or the write reports an error (-1). An empty log writes 0 bytes and
                    // counts as done.
                    if (from.open(QIODevice::ReadOnly) && to.open(QIODevice::Append)
                        && to.write(from.readAll()) >= 0) {
                        from.close();
                        from.remove();
                    }
                }
            }
        }
    } catch (...) {
    }
}

bool SelectSystemConfig()
{
    try {
        TDBConnection connection;
        connection.DBOpen();
        // Rows are applied in turn to the same object, so a later row would overwrite an earlier
        // one. No row at all still returns true and leaves the configuration as it was.
        for (const TDBHashMap &row : TSystemConfigTable::Select(connection))
            TSystemConfigTable::FromMap(row, gSystemConfig);
        return true;
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("ReadConfigFile"));
        return false;
    }
}

void SelectHotKey()
{
    try {
        TDBConnection connection;
        connection.DBOpen();
        const TDBHashMapList rows = THotKeyTable::Select(connection, TDBHashMap());
        // Walks the slots, not the rows: with 5 rows, slots 0 to 4 are filled and the rest
        // emptied, while rows beyond the last slot are ignored. The query has finished by now, so
        // a failed one leaves the old texts in place.
        for (int slot = 0; slot < gHotKeyList.size(); ++slot)
            gHotKeyList[slot] = slot < rows.size() ? rows[slot].GetStringDef(QStringLiteral("Slot_Text"), QString()) : QString();
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("uFunction"), QStringLiteral("SelectHotKey"));
    }
}

bool SelectCode()
{
    try {
        TDBConnection connection;
        connection.DBOpen();
        const TDBHashMapList rows = TCodeTable::Select(connection, TDBHashMap());
        // Cleared only after the query has succeeded, so a database error keeps the codes loaded
        // earlier. A duplicate found in the loop comes later: the list then holds just the codes
        // read before it.
        gCodeList.clear();
        for (const TDBHashMap &row : rows) {
            // The operator creates the group at its first code. The reference is good only until
            // another group is inserted, so it is taken anew for each row.
            QHash<QString, QString> &group = gCodeList[row.GetString(QStringLiteral("Group_Code"))];
            const QString code = row.GetString(QStringLiteral("Code"));
            // Checked before the insert because QHash::insert would silently replace the first
            // name with the second.
            if (group.contains(code))
                throw TolviaError(QStringLiteral("Duplicate code %1 in group %2").arg(code, row.GetString(QStringLiteral("Group_Code"))));
            group.insert(code, row.GetStringDef(QStringLiteral("Code_Name"), QString()));
        }
        return true;
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SelectCode"));
        return false;
    }
}

bool SelectSafeBox()
{
    try {
        TDBConnection connection;
        connection.DBOpen();
        const TDBHashMapList rows = TSafeBoxTable::Select(connection, TDBHashMap());
        // The last row wins if there are several. An empty table leaves gSafeBoxConfig untouched
        // and still returns true.
        for (const TDBHashMap &row : rows) {
            gSafeBoxConfig.HotKey = row.GetStringDef(QStringLiteral("Hot_Key"), QString());
            gSafeBoxConfig.AutoOpen = int(row.GetIntDef(QStringLiteral("Auto_Open"), 0));
        }
        return true;
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SelectSafeBox"));
        return false;
    }
}

QString FindCodeName(const QString &groupCode, const QString &code)
{
    // constFind does not add an unknown group to the list, as the [] operator would. An empty
    // result can also mean a known code whose name is empty.
    auto group = gCodeList.constFind(groupCode);
    if (group == gCodeList.constEnd())
        return QString();
    return group->value(code);
}
