/*
 * Loads and stores the shop configuration, users, customer types and hot keys. Reads open their
 * own connection and turn rows into plain structs, while writes run as a lambda inside
 * WriteTransaction::Write, so the steps of one routine succeed or fail together. Where a user or
 * customer row is changed, its backup is taken first, while the old values are still there.
 * Configuration and hot keys are replaced by delete and insert, whereas a withdrawn user keeps its
 * row and only changes status.
 */
#include "uSettingsData.h"

#include "foundation/uDBConnection.h"
#include "routines/uFunctionDate.h"
#include "foundation/uTagNumber.h"
#include "foundation/uFunctionText.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uCustomerTable.h"
#include "tables/master/uCustomerTypeTable.h"
#include "tables/master/uHotKeyTable.h"
#include "tables/master/uSystemConfigTable.h"
#include "tables/master/uUserTable.h"
#include "tables/master/uUserTagInfoTable.h"

namespace {

// Read at every call, so a write carries whoever is logged in at that moment.
QString modifier()
{
    return gLoginInfo.User_Id;
}

// Call it before the update and on the same connection: afterwards it would copy the new values,
// and on another connection the copy would not be rolled back with a failed update.
void backupUser(TDBConnection &connection, const QString &userId)
{
    TDBHashMap backup{{QStringLiteral("User_Id"), userId}, {QStringLiteral("Backup_Id"), modifier()}};
    TUserTable::Backup(connection, backup);
}

} // namespace

void UpdateSystemConfig(const TSystemConfig &config)
{
    WriteTransaction::Write([&](TDBConnection &connection) {
        // The comparison needs gSystemConfig to still hold the previous configuration. If a caller
        // assigned the new one to it beforehand, the kinds would look equal and the users would
        // keep tag numbers of the old kind.
        if (config.TagDiv != gSystemConfig.TagDiv) {
            // Computed once, so every user restarts from the same number.
            const QString first = FirstTagNo(config.TagDiv);
            for (const TDBHashMap &user : TUserTable::Select(connection, {})) {
                TDBHashMap tag{{QStringLiteral("User_Id"), user.GetString(QStringLiteral("User_Id"))},
                               {QStringLiteral("Start_Tag_No"), first},
                               {QStringLiteral("Current_Tag_No"), first},
                               {QStringLiteral("Modify_Time"), NowToString()},
                               {QStringLiteral("Modify_Id"), modifier()}};
                TUserTagInfoTable::Update(connection, tag);
            }
        }
        TSystemConfigTable::Delete(connection, {});
        // The changes go into a copy, leaving the caller's configuration as it was. Both search
        // settings are stored as 1 whatever the caller passed.
        TSystemConfig row = config;
        row.StoreName = gSystemConfig.StoreName; // no field on the screen; written back as held
        row.TagNoSearch = 1;
        row.LaundryIdxSearch = 1;
        TDBHashMap map = TSystemConfigTable::ToMap(row);
        map.Add(QStringLiteral("Modify_Id"), modifier());
        TSystemConfigTable::Insert(connection, map);
        return true;
    });
}

void CustomerMileageInit()
{
    WriteTransaction::Write([](TDBConnection &connection) {
        // Neither this map nor the one for the update names a customer, which is what makes both
        // cover the whole table. The order matters: a backup taken after the update would hold
        // only zeros.
        TDBHashMap backup{{QStringLiteral("Backup_Id"), modifier()}};
        TCustomerTable::Backup(connection, backup);
        TDBHashMap update{{QStringLiteral("Mileage"), 0}, {QStringLiteral("Modify_Id"), modifier()}};
        TCustomerTable::Update(connection, update);
        return true;
    });
}

int SyncDataCount()
{
    TDBConnection connection;
    connection.DBOpen();
    return TSyncDataTable::Count(connection, {});
}

QList<TUserRow> SelectUsers()
{
    TDBConnection connection;
    connection.DBOpen();
    QList<TUserRow> users;
    // Status 0 is what InsertUser writes and 9 what DeleteUser sets, so withdrawn users drop out
    // of the list here.
    for (const TDBHashMap &row : TUserTable::SelectWidhTagInfo(connection, {{QStringLiteral("Status"), 0}})) {
        TUserRow user;
        user.User_Id = row.GetString(QStringLiteral("User_Id"));
        user.User_Name = row.GetStringDef(QStringLiteral("User_Name"), QString());
        // A missing code reads as 9, the same code InsertUser gives a new user.
        user.Auth_Code = int(row.GetIntDef(QStringLiteral("Auth_Code"), 9));
        user.Tag_Color = row.GetStringDef(QStringLiteral("Tag_Color"), QString());
        user.Current_Tag_No = row.GetStringDef(QStringLiteral("Current_Tag_No"), QString());
        users.append(user);
    }
    return users;
}

void DeleteUser(const QString &userId)
{
    WriteTransaction::Write([&](TDBConnection &connection) {
        // Both checks run before the backup and update, so a refused deletion leaves neither a
        // backup copy nor a changed status. A missing Auth_Code counts as 9 and therefore does not
        // protect the user; only 1 does.
        const TDBHashMapList rows = TUserTable::Select(connection, {{QStringLiteral("User_Id"), userId}});
        if (rows.isEmpty())
            throw TolviaError(QStringLiteral("no user %1").arg(userId));
        if (rows.first().GetIntDef(QStringLiteral("Auth_Code"), 9) == 1)
            throw TolviaError(QStringLiteral("an administrator is not deleted"));
        backupUser(connection, userId);
        // The row remains in the table, so InsertUser still finds the id taken after the user has
        // been withdrawn.
        TDBHashMap update{{QStringLiteral("User_Id"), userId}, {QStringLiteral("Status"), 9},
                          {QStringLiteral("Modify_Id"), modifier()}};
        TUserTable::Update(connection, update);
        return true;
    });
}

void SaveUserNames(const QList<QPair<QString, QString>> &changes)
{
    WriteTransaction::Write([&](TDBConnection &connection) {
        // All pairs share one transaction: if the third rename fails, the first two and their
        // backups are undone as well. An empty list changes no user.
        for (const auto &[userId, name] : changes) {
            backupUser(connection, userId);
            TDBHashMap update{{QStringLiteral("User_Id"), userId}, {QStringLiteral("User_Name"), name.trimmed()},
                              {QStringLiteral("Modify_Id"), modifier()}};
            TUserTable::Update(connection, update);
        }
        return true;
    });
}

void SaveUserTagInfo(const QString &userId, const QString &tagNo, const QString &tagColor)
{
    WriteTransaction::Write([&](TDBConnection &connection) {
        // Start_Tag_No is left out of the map, so this sets the colour and current number without
        // supplying a new start. Unlike the user updates, it takes no backup.
        TDBHashMap update{{QStringLiteral("User_Id"), userId}, {QStringLiteral("Tag_Color"), tagColor},
                          {QStringLiteral("Current_Tag_No"), tagNo}, {QStringLiteral("Modify_Id"), modifier()}};
        TUserTagInfoTable::Update(connection, update);
        return true;
    });
}

bool InsertUser(const QString &userId, const QString &userName, const QString &password, const QString &tagColor,
                const QString &tagNo)
{
    TDBConnection connection;
    connection.DBOpen();
    // The count has no status condition, so withdrawn users block their id too. The id is trimmed
    // here and in both inserts, so " u1 " is checked and stored as "u1".
    if (TUserTable::Count(connection, {{QStringLiteral("User_Id"), userId.trimmed()}}) > 0)
        return false;
    // Passes in the connection already opened for the count instead of letting Write supply one.
    // The user and its tag record go in together, because SelectUsers lists only users that have
    // both.
    return WriteTransaction::Write(connection, [&] {
        TDBHashMap user{{QStringLiteral("User_Id"), userId.trimmed()},
                        {QStringLiteral("User_Name"), userName.trimmed()},
                        {QStringLiteral("User_Pwd"), StringToMD5(password.trimmed())},
                        {QStringLiteral("Status"), 0},
                        {QStringLiteral("Auth_Code"), 9},
                        {QStringLiteral("Modify_Id"), modifier()}};
        TUserTable::Insert(connection, user);
        TDBHashMap tag{{QStringLiteral("User_Id"), userId.trimmed()},
                       {QStringLiteral("Tag_Color"), tagColor},
                       {QStringLiteral("Start_Tag_No"), tagNo},
                       {QStringLiteral("Current_Tag_No"), tagNo},
                       {QStringLiteral("Last_Tag_No"), QString(QLatin1String(""))},
                       {QStringLiteral("Modify_Id"), modifier()}};
        TUserTagInfoTable::Insert(connection, tag);
        return true;
    });
}

void SaveUserPassword(const QString &userId, const QString &password)
{
    WriteTransaction::Write([&](TDBConnection &connection) {
        backupUser(connection, userId);
        // Trimmed before hashing just as in InsertUser, so the same password gives the same digest
        // whether it was set at creation or changed later.
        TDBHashMap update{{QStringLiteral("User_Id"), userId}, {QStringLiteral("User_Pwd"), StringToMD5(password.trimmed())},
                          {QStringLiteral("Modify_Id"), modifier()}};
        TUserTable::Update(connection, update);
        return true;
    });
}

QList<TCustomerTypeRow> SelectCustomerTypes()
{
    TDBConnection connection;
    connection.DBOpen();
    QList<TCustomerTypeRow> types;
    for (const TDBHashMap &row : TCustomerTypeTable::Select(connection, {})) {
        TCustomerTypeRow type;
        // Idx has no fallback, unlike the other columns: SaveCustomerTypes uses it to find the row
        // again, and 0 would make it insert a duplicate.
        type.Idx = row.GetInt(QStringLiteral("Idx"));
        type.Name = row.GetStringDef(QStringLiteral("Name"), QString());
        type.Discount_Rate = int(row.GetIntDef(QStringLiteral("Discount_Rate"), 0));
        types.append(type);
    }
    return types;
}

void SaveCustomerTypes(const QList<TCustomerTypeRow> &rows)
{
    WriteTransaction::Write([&](TDBConnection &connection) {
        for (const TCustomerTypeRow &row : rows) {
            if (row.Deleted) {
                // A row added and then removed before saving still has Idx 0, so there is nothing
                // to delete. The continue applies in both cases, or the removed row would go on to
                // be updated or inserted.
                if (row.Idx > 0)
                    TCustomerTypeTable::Delete(connection, {{QStringLiteral("Idx"), row.Idx}});
                continue;
            }
            TDBHashMap map{{QStringLiteral("Name"), row.Name}, {QStringLiteral("Discount_Rate"), row.Discount_Rate},
                           {QStringLiteral("Modify_Id"), modifier()}};
            // Only an update gets the Idx; a new row is inserted without one.
            if (row.Idx > 0) {
                map.Add(QStringLiteral("Idx"), row.Idx);
                TCustomerTypeTable::Update(connection, map);
            } else {
                TCustomerTypeTable::Insert(connection, map);
            }
        }
        return true;
    });
}

void SaveHotKeys(const QStringList &texts)
{
    WriteTransaction::Write([&](TDBConnection &connection) {
        THotKeyTable::Delete(connection, {});
        // Always writes 32 rows, whatever the length of the list. With 10 texts, slot 10 takes
        // texts[9] and slots 11 to 32 are stored empty, since value() returns an empty string past
        // the end; texts beyond the 32nd are ignored.
        for (int slot = 1; slot <= 32; ++slot) {
            TDBHashMap map{{QStringLiteral("Slot_No"), slot}, {QStringLiteral("Slot_Text"), texts.value(slot - 1)},
                           {QStringLiteral("Reg_Id"), modifier()}};
            THotKeyTable::Insert(connection, map);
        }
        return true;
    });
}
