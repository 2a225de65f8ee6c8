#pragma once

#include "foundation/uDBHashMap.h"

#include <QString>

class TDBConnection;

// The few reads and writes that the operations of TLaundryProcess share; each operation runs in
// WriteTransaction::Run under kUnit (or the unit of the screen whose operation it is).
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

// The logged-in user, the Reg_Id and Modify_Id of every row written.
QString UserId();

// The customer row by Id; empty when there is none.
TDBHashMap ReadCustomer(TDBConnection &connection, const QVariant &customerId);
// Copies the customer's current row to its backup, then sets the columns of `changes` on it.
void BackupAndUpdateCustomer(TDBConnection &connection, const QVariant &customerId, TDBHashMap changes);

}
