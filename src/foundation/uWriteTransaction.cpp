#include "uWriteTransaction.h"

#include "uClock.h"
#include "uDBConnection.h"
#include "uLog.h"
#include "uMessageBoxes.h"

#include <QDateTime>

#include <cstdio>

namespace WriteTransaction {

namespace {

// Whether a frame is open on this thread; a second one would wait on the write lock of the first.
thread_local bool tFrameOpen = false;

// The moment of the operation Run carries out on this thread: every row of one business event
// carries the same time.
thread_local QString tOperationMoment;

QString clockText()
{
    // Written by its digits' places, as the stored times are: every operation takes its moment
    // here, and the date-time formatter reads its pattern anew on each call.
    const QDateTime now = ClockNow();
    const QDate date = now.date();
    const QTime time = now.time();
    if (!date.isValid() || !time.isValid() || date.year() < 1 || date.year() > 9999)
        return now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", date.year(), date.month(),
                                     date.day(), time.hour(), time.minute(), time.second(), time.msec());
    return QString::fromLatin1(text, length);
}

void refuseNested()
{
    if (tFrameOpen)
        throw TolviaError(QStringLiteral("A write transaction is already open on this thread."));
}

struct OpenFrame
{
    OpenFrame() { tFrameOpen = true; }
    ~OpenFrame() { tFrameOpen = false; }
};

struct OperationMoment
{
    OperationMoment() { tOperationMoment = clockText(); }
    ~OperationMoment() { tOperationMoment.clear(); }
};

void rollBack(TDBConnection &connection, const QString &unit, const QString &routine)
{
    try {
        // A commit that failed may have ended the transaction already.
        if (connection.InTransaction())
            connection.Rollback();
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), unit, routine);
    }
}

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

bool Write(TDBConnection &connection, const std::function<bool()> &work, const QString &unit, const QString &routine)
{
    refuseNested();
    const OpenFrame frame;
    connection.BeginTransaction();
    bool committed = false;
    try {
        if (work()) {
            connection.Commit();
            committed = true;
        }
    } catch (...) {
        rollBack(connection, unit, routine);
        throw;
    }
    if (!committed)
        rollBack(connection, unit, routine);
    return committed;
}

bool Write(const std::function<bool(TDBConnection &)> &work, const QString &unit, const QString &routine)
{
    TDBConnection connection;
    connection.DBOpen();
    return Write(connection, [&] { return work(connection); }, unit, routine);
}

bool Run(const QString &unit, const QString &routine, int errorCode, const TSteps &steps)
{
    TNotice notice(unit);
    bool committed = false;
    try {
        refuseNested();
        TDBConnection connection;
        connection.DBOpen();
        // The whole event goes to the connection's worker at once, not statement by statement;
        // the caller's events keep running meanwhile, and nothing in it touches a widget.
        connection.RunBatch([&] {
            const OperationMoment moment;
            committed = Write(connection, [&] { return steps(connection, notice); }, unit, routine);
        });
    } catch (const std::exception &e) {
        if (!notice.HasFailed())
            notice.Fail(errorCode, routine, e);
    }
    notice.Show();
    return committed;
}

QString NowText()
{
    return tOperationMoment.isEmpty() ? clockText() : tOperationMoment;
}

} // namespace WriteTransaction
