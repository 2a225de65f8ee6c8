#include "uLaundryWork.h"

#include "tables/master/uCustomerTable.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"

namespace LaundryWork {

namespace {

// The moment of the operation running on this thread: every row of one business event carries
// the same time.
thread_local QString tOperationMoment;

QString clockText()
{
    return ClockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

struct OperationMoment
{
    OperationMoment() { tOperationMoment = clockText(); }
    ~OperationMoment() { tOperationMoment.clear(); }
};

} // namespace

void TNotice::Fail(int code, const QString &routine, const std::exception &e)
{
    m_error.emplace(exceptionMessage(e));
    m_code = code;
    m_routine = routine;
}

void TNotice::Show() const
{
    if (m_error)
        ShowErrorCode(m_code, m_unit, m_routine, 0, *m_error);
    else if (!m_refusal.isEmpty())
        ShowMessage(m_refusal, 1, 0);
}

bool Run(const QString &routine, int errorCode, const TSteps &steps)
{
    return Run(kUnit, routine, errorCode, steps);
}

bool Run(const QString &unit, const QString &routine, int errorCode, const TSteps &steps)
{
    TNotice notice;
    notice.SetUnit(unit);
    bool committed = false;
    try {
        TDBConnection connection;
        connection.DBOpen();
        // The whole event goes to the connection's worker at once, not statement by statement;
        // the caller's events keep running meanwhile, and nothing in it touches a widget.
        connection.RunBatch([&] {
            const OperationMoment moment;
            TransactionGuard transaction(connection);
            try {
                if (steps(connection, notice)) {
                    transaction.Commit();
                    committed = true;
                }
            } catch (const std::exception &e) {
                if (!notice.HasFailed())
                    notice.Fail(errorCode, routine, e);
            }
            if (!committed) {
                try {
                    connection.Rollback();
                } catch (const std::exception &e) {
                    WriteLog(exceptionMessage(e), unit, routine);
                }
            }
        });
    } catch (const std::exception &e) {
        // Opening the connection or beginning the transaction failed: nothing was written.
        notice.Fail(errorCode, routine, e);
    }
    notice.Show();
    return committed;
}

QString NowText()
{
    return tOperationMoment.isEmpty() ? clockText() : tOperationMoment;
}

QString UserId()
{
    return gLoginInfo.User_Id;
}

TDBHashMap ReadCustomer(TDBConnection &connection, const QVariant &customerId)
{
    const TDBHashMapList rows = TCustomerTable::Select(connection, {{QStringLiteral("Id"), customerId}});
    return rows.isEmpty() ? TDBHashMap() : rows.first();
}

void BackupAndUpdateCustomer(TDBConnection &connection, const QVariant &customerId, TDBHashMap changes)
{
    TDBHashMap backup{{QStringLiteral("Id"), customerId}, {QStringLiteral("Backup_Id"), UserId()},
                      {QStringLiteral("Backup_Time"), NowText()}};
    TCustomerTable::Backup(connection, backup);
    changes.Add(QStringLiteral("Id"), customerId);
    changes.Add(QStringLiteral("Modify_Id"), UserId());
    changes.Add(QStringLiteral("Modify_Time"), NowText());
    TCustomerTable::Update(connection, changes);
}

} // namespace LaundryWork
