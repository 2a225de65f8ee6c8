#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_User: the staff accounts (Auth_Code 1 administrator, 9 user), and Tb_User_Backup, the
// versions of a user row saved before it changes.
class TUserTable : private TTableClass<TUserTable>
{
    friend class TTableClass<TUserTable>;

public:
    TUserTable() = delete;
    using TTableClass::Insert;
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    // The users that have a tag row, with their tag colour and current tag number.
    static TDBHashMapList SelectWidhTagInfo(TDBConnection &connection, const TDBHashMap &parameter);
    static int Count(TDBConnection &connection, const TDBHashMap &parameter);
    // The map must hold User_Id and Modify_Id.
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    // Copies the row of User_Id (every row without it) into Tb_User_Backup; the map holds Backup_Id.
    static void Backup(TDBConnection &connection, TDBHashMap &parameter);
    static void InsertBackup(TDBConnection &connection, TDBHashMap &parameter);
    using TTableClass::JsonToMap;
    static void JsonToMapBackup(const QJsonObject &row, TDBHashMap &map);
    // The four first-run users; their password digest is the setting of the installation.
    static void InsertInitialData(TDBConnection &connection);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static const TTableSpec &Spec();
    static const TTableSpec &BackupSpec();
};
