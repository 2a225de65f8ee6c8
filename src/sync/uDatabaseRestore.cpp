#include "uDatabaseRestore.h"

#include "uBackupCipher.h"
#include "uBackupEnvelope.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"
#include "foundation/uErrorCode.h"
#include "foundation/uHttpPost.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTolviaError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kUnit = QStringLiteral("TDatabaseRestore");
const QString kBoxTail = QStringLiteral("\\n잠시만 기다려 주시기 바랍니다.");
const QString kCountTail = QStringLiteral("\\n잠시만 기다려주시기 바랍니다.[처리건수:%1]");
// A large table takes the service a while to prepare and send; a table that has not arrived
// within the hour will not.
constexpr int kRestoreTimeoutMs = 600000;
constexpr int kRestoreDeadlineMs = 3600000;
constexpr int kJsonContentType = 2;
constexpr int kCountEvery = 100;

} // namespace

TDatabaseRestore::TDatabaseRestore(QList<TRestoreStep> steps)
    : m_steps(std::move(steps))
{
}

bool TDatabaseRestore::Restore()
{
    if (gSystemConfig.DataConv) {
        CloseIngBox();
        return true;
    }
    const bool result = [this] {
        for (const TRestoreStep &step : std::as_const(m_steps)) {
            ShowIngBox(step.BoxText + kBoxTail);
            if (!RunStep(step))
                return false;
            // Nothing came for the first table: the service keeps no data of this shop.
            if (step.MarksRestore && !gLoginInfo.Restore)
                return true;
        }
        ShowIngBox(QStringLiteral("버전정보 복원중입니다.") + kBoxTail);
        if (!InsertVersion())
            return false;
        ShowIngBox(QStringLiteral("동기화 데이터 삭제중입니다.") + kBoxTail);
        return SyncTableDelete();
    }();
    CloseIngBox();
    return result;
}

bool TDatabaseRestore::RunStep(const TRestoreStep &step)
{
    TDBConnection connection;
    QString fileName;
    bool result = false;
    try {
        const std::optional<TRestoreTableOps> ops = RestoreRegistry::Find(step.TableDiv);
        if (!ops)
            throw TolviaError(QStringLiteral("No table class restores table code %1.").arg(step.TableDiv));
        connection.DBOpen();
        connection.BeginTransaction();
        fileName = RequestTableData(step.TableDiv, JobCode::Restore);

        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw TolviaError(QStringLiteral("Cannot read the answer file: %1").arg(file.errorString()));
        TDBHashMap map;
        int rows = 0;
        while (!file.atEnd()) {
            QByteArray line = file.readLine();
            if (line.isEmpty() && file.error() != QFileDevice::NoError)
                throw TolviaError(QStringLiteral("Cannot read the answer file: %1").arg(file.errorString()));
            while (line.endsWith('\n') || line.endsWith('\r'))
                line.chop(1);
            if (step.MarksRestore)
                gLoginInfo.Restore = true;
            if (line.isEmpty())
                throw TolviaError(QStringLiteral("Line %1 of the answer is empty.").arg(rows + 1));
            QJsonParseError parseError;
            const QJsonDocument row = QJsonDocument::fromJson(Decrypt(QString::fromUtf8(line)).toUtf8(), &parseError);
            if (parseError.error != QJsonParseError::NoError || !row.isObject())
                throw TolviaError(QStringLiteral("Line %1 of the answer is not a JSON object.").arg(rows + 1));
            map.Clear();
            ops->JsonToMap(row.object(), map);
            ops->Insert(connection, map);
            ++rows;
            if (!step.CountText.isEmpty() && rows % kCountEvery == 0)
                ShowIngBox(step.CountText + kCountTail.arg(rows));
        }
        file.close();
        connection.Commit();
        result = true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Restore, kUnit, step.Name, 0, e);
        try {
            if (connection.InTransaction())
                connection.Rollback();
        } catch (const std::exception &rollbackError) {
            WriteLog(exceptionMessage(rollbackError), kUnit, step.Name);
        }
    }
    if (!fileName.isEmpty())
        QFile::remove(fileName);
    connection.Release();
    return result;
}

QString TDatabaseRestore::RequestTableData(const QString &tableDiv, const QString &jobCode)
{
    QDir().mkpath(gSystemConfig.TempFolder);
    const QString fileName =
        gSystemConfig.TempFolder + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    auto data = std::make_shared<THttpData>();
    data->Url = gInstallConfig.BackupServiceUrl + BackupEnvelope::kPath;
    data->Method = TMethod::FILEDOWN;
    data->FileName = fileName;
    data->Parameter << MakeRestoreHeader(tableDiv, jobCode);
    THttpPost post(kJsonContentType, kRestoreTimeoutMs, kRestoreTimeoutMs, kRestoreDeadlineMs);
    post.SendAndRecvProcess(data);
    if (data->Error) {
        QFile::remove(fileName);
        throw TolviaError(QStringLiteral("데이터베이스 서버 복원 오류.\\n%1").arg(data->ErrorMessage));
    }
    return fileName;
}

QString TDatabaseRestore::MakeRestoreHeader(const QString &tableDiv, const QString &jobCode)
{
    return Encrypt(BackupEnvelope::MakeRestoreHeader(gLoginInfo.Join_No, tableDiv, jobCode));
}

bool TDatabaseRestore::InsertVersion()
{
    try {
        const RestoreRegistry::VersionWriter writer = RestoreRegistry::GetVersionWriter();
        if (!writer)
            throw TolviaError(QStringLiteral("No table class writes the version row."));
        TDBConnection connection;
        connection.DBOpen();
        writer(connection);
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("InsertVersion"), 0, e);
        return false;
    }
}

bool TDatabaseRestore::SyncTableDelete()
{
    try {
        TDBConnection connection;
        connection.DBOpen();
        TSyncDataTable::Delete(connection, TDBHashMap());
        return true;
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SyncTableDelete"));
        return false;
    }
}

QString TDatabaseRestore::Encrypt(const QString &text) const
{
    return TBackupCipher::FromSettings().Encrypt(text);
}

QString TDatabaseRestore::Decrypt(const QString &text) const
{
    return TBackupCipher::FromSettings().Decrypt(text);
}
