#pragma once

#include "foundation/uParams.h"

#include <QList>
#include <QString>
#include <QStringList>

// The writes of the settings screens, each on one connection in one transaction that appends
// its journal rows; every routine raises on a failure after rolling back, so the screens only
// report. Modify_Id and Backup_Id are the logged-in user.

// The shop configuration: when the tag kind changes, every user's (all statuses) start and
// current tag numbers become the new kind's first number; then the one row is replaced.
void UpdateSystemConfig(const TSystemConfig &config);
// Copies every customer into the backup table, then sets every customer's mileage to 0.
void CustomerMileageInit();
// Journal rows waiting for upload.
int SyncDataCount();

// One row of the user list.
struct TUserRow
{
    QString User_Id;
    QString User_Name;
    int Auth_Code = 9;
    QString Tag_Color;
    QString Current_Tag_No;
};
// Users in use that have a tag record, by name.
QList<TUserRow> SelectUsers();
// Backup, then Status 9. An administrator is never withdrawn (raises).
void DeleteUser(const QString &userId);
// Backup and rename of each (User_Id, new name) pair; names are stored trimmed.
void SaveUserNames(const QList<QPair<QString, QString>> &changes);
void SaveUserTagInfo(const QString &userId, const QString &tagNo, const QString &tagColor);
// False, writing nothing, when the id is taken by a user of any status; else the user (in
// use, Auth_Code 9) and its tag record with tagNo as start and current number.
bool InsertUser(const QString &userId, const QString &userName, const QString &password, const QString &tagColor,
                const QString &tagNo);
void SaveUserPassword(const QString &userId, const QString &password);

// One row of the customer types as the dialog holds it; Idx 0 for a row not yet stored.
struct TCustomerTypeRow
{
    qint64 Idx = 0;
    QString Name;
    int Discount_Rate = 0;
    bool Deleted = false;
};
QList<TCustomerTypeRow> SelectCustomerTypes();
// Updates stored rows, inserts new ones, deletes the stored rows marked deleted.
void SaveCustomerTypes(const QList<TCustomerTypeRow> &rows);

// Replaces the hot-key table by the 32 slot texts (slot n = texts[n - 1]).
void SaveHotKeys(const QStringList &texts);
