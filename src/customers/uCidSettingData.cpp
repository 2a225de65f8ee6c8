/*
 * Reads and replaces the single caller-ID row. Select opens a connection, takes the first row and
 * turns its columns into a TSetting with the password opened. Save goes the other way and swaps
 * the row inside one write transaction.
 */
#include "uCidSettingData.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uSecretBox.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uCidInfoTable.h"

namespace CidSetting {

bool Select(TSetting &setting)
{
    // Reset before reading, so a false return hands back the defaults and not the caller's earlier
    // values.
    setting = TSetting();
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMapList rows = TCidInfoTable::Select(connection, TDBHashMap());
    if (rows.isEmpty())
        return false;
    const TDBHashMap &row = rows.first();
    setting.Use = row.GetIntDef(QStringLiteral("Use_Yn"), 0) == 1;
    // Just two types come out: a stored 0 or a missing value gives 0, and a stored 5 would read as
    // 1.
    setting.CidType = row.GetIntDef(QStringLiteral("Cid_Type"), 0) == 0 ? 0 : 1;
    setting.ComPort = row.GetStringDef(QStringLiteral("Com_Port"), QString());
    setting.LoginId = row.GetStringDef(QStringLiteral("Cid_Login_Id"), QString());
    setting.LoginPwd = SecretBox::Unprotect(row.GetStringDef(QStringLiteral("Cid_Login_Pwd"), QString()));
    return true;
}

void Save(const TSetting &setting)
{
    // Enciphered before anything is written, so the journal row carries it protected too.
    TDBHashMap map{{QStringLiteral("Use_Yn"), setting.Use ? 1 : 0},
                   {QStringLiteral("Cid_Type"), setting.CidType},
                   {QStringLiteral("Com_Port"), setting.ComPort.isEmpty() ? QVariant() : QVariant(setting.ComPort)},
                   {QStringLiteral("Baud_Rate"), QStringLiteral("9600")},
                   {QStringLiteral("Cid_Login_Id"), setting.LoginId},
                   {QStringLiteral("Cid_Login_Pwd"), SecretBox::Protect(setting.LoginPwd)},
                   {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
    // Delete and Insert share one connection and transaction, so the old row goes only together
    // with the arrival of its replacement.
    WriteTransaction::Write([&](TDBConnection &connection) {
        TCidInfoTable::Delete(connection, TDBHashMap());
        TCidInfoTable::Insert(connection, map);
        return true;
    });
}

} // namespace CidSetting
