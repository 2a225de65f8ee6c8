#include "uDatabaseRestore.h"

#include "uBackupCipher.h"
#include "uBackupEnvelope.h"
#include "uRestoreRows.h"

#include "foundation/uBulkInsert.h"
#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"
#include "foundation/uErrorCode.h"
#include "foundation/uHttpPost.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWriteTransaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QThread>

namespace {

const QString kUnit = QStringLiteral("TDatabaseRestore");
const QString kBoxTail = QStringLiteral("\\n잠시만 기다려 주시기 바랍니다.");
const QString kCountTail = QStringLiteral("\\n잠시만 기다려주시기 바랍니다.[처리건수:%1]");
// A large table takes the service a while to prepare and send: a table may take as long and be
// as large as it is, only an answer that stalls as long as the read time-out ends.
TRestoreTiming &restoreTiming()
{
    static TRestoreTiming timing;
    return timing;
}
constexpr int kCountEvery = 100;

// What a table's step needs free at least; a table after a large one needs room for an answer
// file as large and for as many bytes of rows in the database again.
constexpr qint64 kMinFreeBytes = qint64(256) << 20;

// A shortage of room, told to the owner in its own words rather than by an error code.
class TRestoreSpaceError : public TolviaError
{
public:
    using TolviaError::TolviaError;
};

std::function<qint64(const QString &folder)> &freeSpaceProbe()
{
    static std::function<qint64(const QString &)> probe;
    return probe;
}

qint64 freeBytes(const QString &folder)
{
    if (freeSpaceProbe())
        return freeSpaceProbe()(folder);
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

QString megabytes(qint64 bytes)
{
    return QString::number((bytes + (qint64(1) << 20) - 1) >> 20);
}

// Raises, in words a shop owner reads, when the folder of the answer file or of the database
// has less room than the step may need.
void checkFreeSpace(const TRestoreStep &step, qint64 needed)
{
    QDir().mkpath(gSystemConfig.TempFolder);
    for (const QString &folder : {gSystemConfig.TempFolder, gSystemConfig.DataFolder}) {
        const qint64 free = freeBytes(folder);
        if (free >= 0 && free < needed)
            throw TRestoreSpaceError(QStringLiteral("디스크 공간이 부족하여 %1 복원을 계속할 수 없습니다.\\n"
                                                    "%2 폴더에 %3 MB 이상의 여유 공간이 필요합니다. (남은 공간 %4 MB)")
                                         .arg(step.BoxText.section(QStringLiteral(" 복원중"), 0, 0), QDir::toNativeSeparators(folder),
                                              megabytes(needed), megabytes(free)));
    }
}

// The busy box belongs to the main thread; the rows are read where the connection runs.
void showBusy(const QString &text)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        ShowIngBox(text);
    else
        QMetaObject::invokeMethod(app, [text] { ShowIngBox(text); }, Qt::QueuedConnection);
}

// The answer file of a table while it is being downloaded: its bytes as far as they have come,
// waiting for more until the download is over.
struct TFollowedAnswer
{
    TFollowedAnswer(std::shared_ptr<TDownloadProgress> progress, QString fileName)
        : Progress(std::move(progress)), FileName(std::move(fileName))
    {
    }

    std::shared_ptr<TDownloadProgress> Progress;
    QString FileName;
    std::unique_ptr<QFile> File;
    qint64 Position = 0;

    QByteArray Read(qint64 max)
    {
        qint64 available = 0;
        {
            std::unique_lock lock(Progress->Guard);
            Progress->Changed.wait(lock, [this] { return Progress->Done || Progress->Written > Position; });
            if (Progress->Done && !Progress->Ok)
                throw TolviaError(QStringLiteral("데이터베이스 서버 복원 오류.\\n%1").arg(Progress->Error));
            available = Progress->Written - Position;
        }
        if (available == 0)
            return QByteArray();
        if (!File) {
            File = std::make_unique<QFile>(FileName);
            if (!File->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                throw TolviaError(QStringLiteral("Cannot read the answer file: %1").arg(File->errorString()));
        }
        const QByteArray piece = File->read(qMin(max, available));
        if (piece.isEmpty())
            throw TolviaError(QStringLiteral("Cannot read the answer file: %1").arg(File->errorString()));
        Position += piece.size();
        return piece;
    }
};

// Shows the counts still on their way before anything else is shown.
void showPendingBusy()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(app, QEvent::MetaCall);
}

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
    bool anyLine = false;
    try {
        const std::optional<TRestoreTableOps> ops = RestoreRegistry::Find(step.TableDiv);
        if (!ops)
            throw TolviaError(QStringLiteral("No table class restores table code %1.").arg(step.TableDiv));
        checkFreeSpace(step, kMinFreeBytes + 2 * m_largestAnswer);
        connection.DBOpen();
        // The journal is emptied once every table is in: rows written to it on the way would
        // only be deleted again.
        connection.SetJournalled(false);
        // The error is shown once the transaction has ended, so that the dialog never holds the
        // database's write lock.
        WriteTransaction::Write(connection, [&] {
            // The rows are read and written while the answer arrives.
            fileName = NewAnswerFileName();
            auto data = std::make_shared<THttpData>();
            data->Url = gInstallConfig.BackupServiceUrl + BackupEnvelope::kPath;
            data->Method = TMethod::FILEDOWN;
            data->FileName = fileName;
            data->Parameter << MakeRestoreHeader(step.TableDiv, JobCode::Restore);
            data->Progress = std::make_shared<TDownloadProgress>();
            THttpPost post(TContentType::Json, restoreTiming().ConnectTimeoutMs, restoreTiming().ReadTimeoutMs,
                           THttpPost::kNoTotalTimeout);
            post.SetMaxAnswerBytes(THttpPost::kNoAnswerLimit);
            post.Start(data);
            // Whatever ends the step ends the download with it.
            const auto stop = qScopeGuard([progress = data->Progress] { progress->Stop = true; });
            TFollowedAnswer answer(data->Progress, fileName);
            TRestoreRows rows([&answer](qint64 max) { return answer.Read(max); }, TBackupCipher::FromSettings(), ops->JsonToMap,
                              ops->JsonTextToMap);
            const auto measured = qScopeGuard([&] { m_largestAnswer = qMax(m_largestAnswer, answer.Position); });
            // The rows go in where the connection runs its statements, without a hand-over each.
            connection.RunBatch([&] {
                const auto seen = qScopeGuard([&] { anyLine = rows.AnyLine(); });
                TDBHashMap map;
                int count = 0;
                std::optional<TBulkInsert> bulk;
                if (ops->Bulk)
                    bulk.emplace(ops->Bulk(connection));
                while (rows.Next(map)) {
                    if (bulk)
                        bulk->Insert(map);
                    else
                        ops->Insert(connection, map);
                    ++count;
                    if (!step.CountText.isEmpty() && count % kCountEvery == 0)
                        showBusy(step.CountText + kCountTail.arg(count));
                }
            });
            showPendingBusy();
            return true;
        }, kUnit, step.Name);
        result = true;
    } catch (const TRestoreSpaceError &e) {
        showPendingBusy();
        ShowErrorMessage(e.message(), kUnit, step.Name, 0, e);
    } catch (const std::exception &e) {
        showPendingBusy();
        // The log names the table the failing value came from.
        ShowErrorCode(ErrorCode::Restore, kUnit, step.Name, 0,
                      TolviaError(QStringLiteral("%1 (table code %2)").arg(exceptionMessage(e), step.TableDiv)));
    }
    // Any line of the first table, even one that failed, shows that the service holds the shop.
    if (step.MarksRestore && anyLine)
        gLoginInfo.Restore = true;
    if (!fileName.isEmpty())
        QFile::remove(fileName);
    connection.Release();
    return result;
}

QString TDatabaseRestore::NewAnswerFileName()
{
    QDir().mkpath(gSystemConfig.TempFolder);
    return gSystemConfig.TempFolder + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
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

void TDatabaseRestore::SetFreeSpaceProbe(std::function<qint64(const QString &folder)> probe)
{
    freeSpaceProbe() = std::move(probe);
}

void TDatabaseRestore::SetTiming(const TRestoreTiming &timing)
{
    restoreTiming() = timing;
}
