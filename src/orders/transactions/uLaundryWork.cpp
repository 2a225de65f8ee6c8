/*
 * Gives the write operations the logged-in user, a customer row by Id, and a customer update that
 * keeps a backup copy. No transaction is opened here: backup and update run on the caller's
 * connection and share the fate of its transaction.
 */
#include "uLaundryWork.h"

#include "tables/master/uCustomerTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uRowKeys.h"
#include "foundation/uWriteTransaction.h"

namespace LaundryWork {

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
                      {QStringLiteral("Backup_Time"), WriteTransaction::NowText()}};
    // The copy must come before the update, or it would hold the new values instead of the old
    // ones.
    TCustomerTable::Backup(connection, backup);
    // The changes of one kind (a reception's, a release's) keep sharing their key list.
    RowKeys::AddShared(changes, QStringLiteral("Id"), customerId);
    RowKeys::AddShared(changes, QStringLiteral("Modify_Id"), UserId());
    RowKeys::AddShared(changes, QStringLiteral("Modify_Time"), WriteTransaction::NowText());
    TCustomerTable::Update(connection, changes);
}

} // namespace LaundryWork
