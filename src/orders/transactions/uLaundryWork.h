#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTolviaError.h"

#include <QString>

#include <functional>
#include <optional>

class TDBConnection;

// The frame that every operation of TLaundryProcess runs in, and the few writes they all share.
namespace LaundryWork {

inline const QString kUnit = QStringLiteral("TLaundryProcess");

// Garment statuses the transactions decide by.
inline const QString kReceived = QStringLiteral("00");
inline const QString kCompleted = QStringLiteral("03");
inline const QString kReleased = QStringLiteral("04");
inline const QString kCancelled = QStringLiteral("05");

// The first row of a result, empty when there is none.
inline TDBHashMap FirstRow(const TDBHashMapList &rows)
{
    return rows.isEmpty() ? TDBHashMap() : rows.first();
}

// What an operation tells the operator once its transaction has ended. Nothing is shown while
// the transaction is open: a dialog waiting for the operator would hold the database's write
// lock, and the journal upload and the other counters would wait on it.
class TNotice
{
public:
    // The operation refuses with this text in an error-style alert.
    void Refuse(const QString &text) { m_refusal = text; }
    // The operation failed: the error code's text is shown and the exception logged under routine.
    void Fail(int code, const QString &routine, const std::exception &e);
    // The unit the failure is logged under (kUnit unless set).
    void SetUnit(const QString &unit) { m_unit = unit; }
    bool HasFailed() const { return m_error.has_value(); }
    void Show() const;

private:
    QString m_refusal;
    std::optional<TolviaError> m_error;
    int m_code = 0;
    QString m_routine;
    QString m_unit = kUnit;
};

using TSteps = std::function<bool(TDBConnection &, TNotice &)>;

// Opens a connection, runs the steps in one BEGIN IMMEDIATE transaction and commits when they
// return true. A step that returns false, an exception of a step, of the commit or of the
// opening: everything is rolled back and nothing stays written. An exception shows errorCode
// (unless a step already put its own failure in the notice); a failing rollback is only logged.
// True when the steps were committed.
bool Run(const QString &routine, int errorCode, const TSteps &steps);
// The same, its failures logged under the given unit (the screen whose operation it is).
bool Run(const QString &unit, const QString &routine, int errorCode, const TSteps &steps);

// "yyyy-MM-dd hh:mm:ss.zzz" of the routines' clock; inside Run the moment the operation began,
// so that every row of one business event carries the same time.
QString NowText();
// The logged-in user, the Reg_Id and Modify_Id of every row written.
QString UserId();

// The customer row by Id; empty when there is none.
TDBHashMap ReadCustomer(TDBConnection &connection, const QVariant &customerId);
// Copies the customer's current row to its backup, then sets the columns of `changes` on it.
void BackupAndUpdateCustomer(TDBConnection &connection, const QVariant &customerId, TDBHashMap changes);

}
