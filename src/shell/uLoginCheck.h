#pragma once

#include "foundation/uDBHashMap.h"

#include <QString>

// The login of the counter: which users may log in and whether a typed password is theirs.
namespace TLoginCheck {
// The users in use (Status 0), ordered by name. Raises on a database failure.
TDBHashMapList SelectActiveUsers();
// Every user, those out of use too (the main window's user list). Raises on a database failure.
TDBHashMapList SelectAllUsers();
// The id of the last administrator of the list, empty when there is none.
QString PreselectedUserId(const TDBHashMapList &users);
// Checks the password (blanks around it removed) against the user's stored MD5 digest, in
// either letter case. On success gLoginInfo gets User_Id, Auth_Code and Login. Every refusal
// shows error code 5 alike (the cause goes to the log only); a database failure error code 1.
bool Login(const QString &userId, const QString &password);
}
