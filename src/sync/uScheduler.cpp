/*
 * Does the work of one background thread. In upload mode, run repeats SelectSyncData, which passes
 * each journal row through SendDBBackup and RecvDBBackup and then gives the accepted ones to
 * DeleteSyncData; otherwise it makes a single CustomerRank call. The controlling thread and the
 * worker share the atomic flags AFinish and ARun and two auto-reset events: AExcuteEvent cuts the
 * idle wait short, and AProcEvent reports that the loop is over. Mode and timing are plain fields,
 * so they must be set before start(). An exception in a step is logged there and becomes a false
 * result.
 */
#include "uScheduler.h"

#include "foundation/uShellMessages.h"
#include "foundation/uSqlitePool.h"

#include "uBackupCipher.h"
#include "uBackupEnvelope.h"
#include "uCustomerRanking.h"

#include "tables/master/uCustomerRankTable.h"
#include "tables/master/uCustomerTable.h"
#include "tables/orders/uLaundryGoodTable.h"
#include "tables/orders/uLaundryProcTable.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"
#include "foundation/uDBRowSet.h"
#include "foundation/uHttpPost.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWindowMessage.h"
#include "foundation/uWriteTransaction.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kUnit = QStringLiteral("TScheduler");

// The doubled backslash puts a backslash and the letter n into the text, not a line break.
QString backupErrorText(const QString &message)
{
    return QStringLiteral("데이터베이스 서버 백업 오류.\\n%1").arg(message);
}

} // namespace

void TScheduler::TEvent::Set()
{
    {
        // The flag changes under the lock; otherwise a waiter that has just found it false could
        // miss the notification and sleep on.
        std::lock_guard lock(m_guard);
        m_set = true;
    }
    // Notified after the lock is released, so a woken thread does not block on it again. Should
    // several wait, the first to retest clears the flag and the others sleep on.
    m_changed.notify_all();
}

void TScheduler::TEvent::Reset()
{
    std::lock_guard lock(m_guard);
    m_set = false;
}

bool TScheduler::TEvent::Wait(int timeoutMs)
{
    std::unique_lock lock(m_guard);
    const auto isSet = [this] { return m_set; };
    // Both waits test the flag first, so a Set that came before the Wait is not lost and a
    // spurious wake-up does not count. The unlimited wait returns void, hence the comma expression
    // that yields true.
    const bool set = timeoutMs < 0 ? (m_changed.wait(lock, isSet), true)
                                   : m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), isSet);
    if (set)
        m_set = false;
    return set;
}

TScheduler::TScheduler() = default;

TScheduler::~TScheduler()
{
    // Has to happen in this destructor: the events and flags the worker uses are destroyed right
    // after this body, before the QThread base. On a thread that was never started it returns at
    // once.
    Stop();
}

void TScheduler::SetTiming(const TUploadTiming &timing)
{
    m_timing = timing;
}

void TScheduler::ExecuteDBBackup()
{
    // Set before start() so that isRun() is already true when this call returns, even if the
    // worker has not been scheduled yet.
    ARun = true;
    AScheduleMode = scmDBBackup;
    start();
}

void TScheduler::ExecuteCustomerRank()
{
    ARun = true;
    AScheduleMode = scmCustomerRank;
    // Connected before start(): a month that is already ranked ends the thread quickly, and a
    // finished signal sent before the connection would leave the object undeleted.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    start();
}

void TScheduler::Stop()
{
    // The ranking waits on neither event; it polls AFinish before each insert and once more before
    // the commit, so the flag alone is enough here.
    if (AScheduleMode == scmCustomerRank) {
        AFinish = true;
    } else if (isRunning()) {
        AProcEvent.Reset();
        // The flag goes up before the event. The other way round, the loop could wake, still see
        // AFinish false, run another pass and then sleep the full idle time with the event already
        // used up.
        AFinish = true;
        AExcuteEvent.Set();
        AProcEvent.Wait(-1);
    }
    // AProcEvent is set while run is still executing, so only this wait guarantees that the worker
    // no longer touches the object.
    wait();
}

void TScheduler::run()
{
    if (AScheduleMode == scmDBBackup) {
        {
            // Every request of the loop goes over the connection the session keeps open.
            THttpSession session(TContentType::Json, m_timing.ConnectTimeoutMs, m_timing.ReadTimeoutMs);
            // Points at a local of this block: SendDBBackup may use it only while the loop runs,
            // and it is cleared before the session is destroyed.
            m_session = &session;
            while (!AFinish) {
                // True only when at least one row went out and the whole pass succeeded, so a
                // backlog is sent without pauses. With 12 rows at 5 a pass, the passes take 5, 5
                // and 2; the fourth finds nothing, returns false and starts the idle wait.
                const bool sentAll = SelectSyncData();
                ++m_passCount;
                if (!sentAll)
                    AExcuteEvent.Wait(m_timing.IdleWaitMs);
            }
            m_session = nullptr;
        }
        AProcEvent.Set();
    } else {
        CustomerRank();
    }
    // Falls shortly before the thread itself ends, so a false isRun() does not yet mean that the
    // object may be destroyed.
    ARun = false;
}

bool TScheduler::CustomerRank()
{
    const QString routine = QStringLiteral("CustomerRank");
    const CustomerRanking::TRankMonth month = CustomerRanking::PreviousMonth(ClockToday());
    TDBConnection connection;
    bool result = false;
    try {
        connection.DBOpen();
        // One row is enough to show that the month is done, because its rows are committed
        // together.
        const TDBHashMap ranked{{QStringLiteral("Statistic_Ym"), month.Statistic_Ym}, {QStringLiteral("Limit"), 1}};
        if (!TCustomerRankTable::Select(connection, ranked).isEmpty())
            return false;

        QList<CustomerRanking::TRankRecord> records;
        QHash<qint64, qsizetype> byCustomer;
        // Customers with Status 0 get their record before any totals are read, so one without
        // orders in the period is still ranked and counted in Total_CustomerCnt.
        for (const TDBHashMap &customer : TCustomerTable::Select(connection, TDBHashMap{{QStringLiteral("Status"), 0}})) {
            CustomerRanking::TRankRecord record;
            record.Customer_Id = customer.GetInt(QStringLiteral("Id"));
            // Stores the position the record is about to take, not a pointer, since the list may
            // move its elements while it grows. The third customer gets 2.
            byCustomer.insert(record.Customer_Id, records.size());
            records << record;
        }
        const TDBHashMap period{{QStringLiteral("Fr_Date"), month.Fr_Date}, {QStringLiteral("To_Date"), month.To_Date}};
        for (const TDBHashMap &row : TLaundryProcTable::CustomerRank01(connection, period)) {
            const auto it = byCustomer.constFind(row.GetIntDef(QStringLiteral("Customer_Id"), -1));
            if (it == byCustomer.constEnd())
                continue; // not an active customer
            CustomerRanking::TRankRecord &record = records[*it];
            record.Total_Visit = row.GetIntDef(QStringLiteral("Total_Visit"), 0);
            record.Total_Amt = row.GetIntDef(QStringLiteral("RCharge"), 0);
            record.Total_UseCnt = row.GetIntDef(QStringLiteral("Good_Count"), 0);
        }
        for (const TDBHashMap &row : TLaundryGoodTable::CustomerRank01(connection, period)) {
            const auto it = byCustomer.constFind(row.GetIntDef(QStringLiteral("Customer_Id"), -1));
            if (it != byCustomer.constEnd())
                records[*it].Total_UseGoodCnt = row.GetIntDef(QStringLiteral("Total_UseGoodCnt"), 0);
        }
        if (records.isEmpty())
            return false; // nothing to rank; the next start tries again
        // Comes after both queries because the ranks are derived from the finished totals.
        CustomerRanking::AssignRanks(records);

        // Every row of the run carries the one moment the run saved them.
        const QString statisticTime = QueryRunner::NowText();
        WriteTransaction::Write(connection, [&] {
            for (const CustomerRanking::TRankRecord &record : std::as_const(records)) {
                // Throwing leaves the lambda before it returns true, so the rows inserted so far
                // are not committed and the month can be ranked again later.
                if (AFinish)
                    throw TolviaError(QStringLiteral("The ranking of %1 was stopped before it was saved.").arg(month.Statistic_Ym));
                TDBHashMap map{{QStringLiteral("Statistic_Ym"), month.Statistic_Ym},
                               {QStringLiteral("Customer_Id"), record.Customer_Id},
                               {QStringLiteral("Total_Visit"), record.Total_Visit},
                               {QStringLiteral("Total_Amt"), record.Total_Amt},
                               {QStringLiteral("Total_UseCnt"), record.Total_UseCnt},
                               {QStringLiteral("Total_UseGoodCnt"), record.Total_UseGoodCnt},
                               {QStringLiteral("Amt_Rank"), record.Amt_Rank},
                               {QStringLiteral("Amt_Rank_Rate"), record.Amt_Rank_Rate},
                               {QStringLiteral("Visit_Rank"), record.Visit_Rank},
                               {QStringLiteral("Visit_Rank_Rate"), record.Visit_Rank_Rate},
                               {QStringLiteral("Total_CustomerCnt"), qint64(records.size())},
                               {QStringLiteral("Statistic_Time"), statisticTime}};
                TCustomerRankTable::Insert(connection, map);
            }
            // Catches a Stop that arrived during the last insert. Past this point the commit goes
            // ahead.
            if (AFinish)
                throw TolviaError(QStringLiteral("The ranking of %1 was stopped before it was saved.").arg(month.Statistic_Ym));
            return true;
        }, kUnit, routine);
        result = true;
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, routine);
    }
    connection.Release();
    // The idle handles have read most of the file through their mapping and page caches; closed,
    // their pages go back to the system, and the next statement opens a handle anew.
    SqlitePool::closeAll();
    // The month's rows of every customer are gone; the memory they took goes back too.
    TDBRowSet::ReleaseFreeMemory();
    return result;
}

bool TScheduler::SelectSyncData()
{
    // Stays false for an empty journal, which is what sends the loop into its idle wait.
    bool result = false;
    // The rows the service accepted in this pass, deleted together once it ends: one commit (and
    // one wait for the disk) a pass instead of one a row. A row goes only once the service has
    // accepted it; should the program end before the deletion, the rows are sent again.
    QList<qint64> accepted;
    try {
        TDBConnection connection;
        connection.DBOpen();
        const TDBHashMapList rows = TSyncDataTable::Select(connection, TDBHashMap());
        for (const TDBHashMap &row : rows) {
            // Holds the verdict on the latest row. If rows 7, 8 and 9 are read and 8 is refused,
            // only 7 is deleted, the pass reports false and the next one begins with 8.
            result = SendDBBackup(row);
            if (!result)
                break;
            accepted << row.GetInt(QStringLiteral("Idx"));
        }
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SelectSyncData"));
        result = false;
    }
    // Stands outside the try block so that rows accepted before a failure are still deleted. A
    // failed deletion also makes the pass false, so the same rows are resent after the idle wait
    // and not immediately.
    if (!accepted.isEmpty() && !DeleteSyncData(accepted))
        result = false;
    return result;
}

bool TScheduler::SendDBBackup(const TDBHashMap &row)
{
    try {
        const QString envelope = BackupEnvelope::MakeUpload(gLoginInfo.Join_No, row);
        auto data = std::make_shared<THttpData>();
        data->Url = gInstallConfig.BackupServiceUrl + BackupEnvelope::kPath;
        data->Method = TMethod::POST;
        data->Parameter << Encrypt(envelope);
        data->EventCode = UM_DB_BACKUP_SENT;
        m_session->SendAndRecv(data);
        // The session fills the same object that carried the request, and the row's Idx goes along
        // so that the answer can be matched to it.
        return RecvDBBackup(*data, row.GetInt(QStringLiteral("Idx")));
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SendDBBackup"));
        return false;
    }
}

bool TScheduler::RecvDBBackup(const THttpData &data, qint64 sentIdx)
{
    const QString routine = QStringLiteral("RecvDBBackup");
    try {
        // A transport failure is handled first, before anything tries to decipher the response.
        if (data.Error) {
            WriteLog(backupErrorText(data.ErrorMessage), kUnit, routine);
            return false;
        }
        QJsonParseError parseError;
        const QJsonDocument answer = QJsonDocument::fromJson(Decrypt(data.ResponseData).toUtf8(), &parseError);
        if (parseError.error != QJsonParseError::NoError || !answer.isObject())
            throw TolviaError(QStringLiteral("The backup service's answer is not a JSON object."));
        const QJsonValue header = answer.object().value(QStringLiteral("HEADER"));
        // toObject() on something that is not an object gives an empty one, so a missing or
        // malformed HEADER ends in the check below instead of failing here.
        const QJsonValue errorCode = header.toObject().value(QStringLiteral("errorCode"));
        if (!header.isObject() || !errorCode.isDouble())
            throw TolviaError(QStringLiteral("The backup service's answer has no HEADER.errorCode."));
        if (errorCode.toDouble() != 0) {
            const QJsonValue message = header.toObject().value(QStringLiteral("errorMessage"));
            if (!message.isString())
                throw TolviaError(QStringLiteral("The backup service's answer has no HEADER.errorMessage."));
            WriteLog(backupErrorText(LogOutsideText(message.toString())), kUnit, routine);
            return false;
        }
        const QJsonValue idx = header.toObject().value(QStringLiteral("IDX"));
        if (!idx.isDouble())
            throw TolviaError(QStringLiteral("The backup service's answer has no HEADER.IDX."));
        // Only the row that was sent may go: an answer naming another row, or a number that is
        // not exactly a row key, accepts nothing.
        const std::optional<qint64> acceptedIdx = JsonWholeNumber(idx);
        // An empty optional is unequal to any number, so this one comparison rejects both cases.
        // For row 41, an IDX of 41 passes, while 42 or 41.5 throws.
        if (acceptedIdx != sentIdx)
            throw TolviaError(QStringLiteral("The backup service accepted row %1 for the row %2 sent.")
                                  .arg(QString::number(idx.toDouble(), 'g', 17))
                                  .arg(sentIdx));
        return true;
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, routine);
        return false;
    }
}

bool TScheduler::DeleteSyncData(const QList<qint64> &idx)
{
    try {
        TDBConnection connection;
        connection.DBOpen();
        // One transaction for the whole list: if one deletion fails, none takes effect and the
        // rows are uploaded again.
        return WriteTransaction::Write(connection, [&] {
            for (const qint64 one : idx)
                TSyncDataTable::Delete(connection, TDBHashMap{{QStringLiteral("Idx"), one}});
            return true;
        }, kUnit, QStringLiteral("DeleteSyncData"));
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("DeleteSyncData"));
        return false;
    }
}

QString TScheduler::Encrypt(const QString &text) const
{
    // The cipher is built from the settings on each call; none is kept between rows.
    return TBackupCipher::FromSettings().Encrypt(text);
}

QString TScheduler::Decrypt(const QString &text) const
{
    return TBackupCipher::FromSettings().Decrypt(text);
}
