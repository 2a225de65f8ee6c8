#pragma once

#include "uTolviaError.h"

#include <QString>

#include <functional>
#include <optional>

class TDBConnection;

// The one frame every write runs in: BEGIN IMMEDIATE, the statements with their journal rows on
// the same connection, COMMIT when the work says so; a false answer, an exception of the work or
// of the commit rolls everything back and nothing stays written.
//
// Two forms. Write is the frame inside a layer: the failure is raised again to the caller,
// which shows it at its own boundary. Run is the frame at a handler's boundary: it opens its own
// connection, runs the whole event on the connection's worker, and shows what the operation has
// to tell once the transaction has ended.
//
// One frame at a time on a thread: a frame begun inside another (a handler that runs while a
// write on the main thread waits for its statement) fails at once instead of waiting on the
// write lock that the outer one holds.
namespace WriteTransaction {

// What an operation tells the operator once its transaction has ended. Nothing is shown while
// the transaction is open: a dialog waiting for the operator would hold the database's write
// lock, and the journal upload and the other counters would wait on it.
class TNotice
{
public:
    explicit TNotice(const QString &unit) : m_unit(unit) {}

    // The operation refuses with this text in an error-style alert.
    void Refuse(const QString &text) { m_refusal = text; }
    // The operation failed: the error code's text is shown and the exception logged under routine.
    void Fail(int code, const QString &routine, const std::exception &e);
    bool HasFailed() const { return m_error.has_value(); }
    void Show() const;

private:
    QString m_refusal;
    std::optional<TolviaError> m_error;
    int m_code = 0;
    QString m_routine;
    QString m_unit;
};

// On the caller's open connection: commits when work returns true, rolls back when it returns
// false or raises (the exception is raised again). A failing rollback is only logged, under unit
// and routine. True when committed.
bool Write(TDBConnection &connection, const std::function<bool()> &work,
           const QString &unit = QStringLiteral("TDBConnection"), const QString &routine = QStringLiteral("Rollback"));
// The same on a connection of its own, opened for the work and released after it.
bool Write(const std::function<bool(TDBConnection &)> &work, const QString &unit = QStringLiteral("TDBConnection"),
           const QString &routine = QStringLiteral("Rollback"));

using TSteps = std::function<bool(TDBConnection &, TNotice &)>;

// Opens a connection and runs the steps in one Write on the connection's worker (the caller's
// events keep running, and nothing in the steps may touch a widget). An exception of a step, of
// the commit or of the opening shows errorCode under unit and routine (unless a step already put
// its own failure in the notice); the notice is shown after the end. True when the steps were
// committed.
bool Run(const QString &unit, const QString &routine, int errorCode, const TSteps &steps);

// "yyyy-MM-dd hh:mm:ss.zzz" of the routines' clock; inside Run the moment the operation began,
// so that every row of one business event carries the same time.
QString NowText();

}
