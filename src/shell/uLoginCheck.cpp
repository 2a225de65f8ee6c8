/*
 * Reads the users for the login dialog and the main window and decides whether a login succeeds.
 * The database functions open a connection of their own for the call. The list readers pass a
 * failure on to the caller, whereas Login turns it into an alert and false.
 */
#include "uLoginCheck.h"

#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uFunctionText.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "tables/master/uUserTable.h"

namespace {

const QString kUnit = QStringLiteral("TfLogin");
const QString kRoutine = QStringLiteral("Login");

// Returns false so that a failed check can alert and leave in one statement.
bool refuse(const QString &cause)
{
    ShowErrorCodeMessage(ErrorCode::Login, kUnit, kRoutine, 0, cause);
    return false;
}

} // namespace

TDBHashMapList TLoginCheck::SelectActiveUsers()
{
    TDBConnection connection;
    connection.DBOpen();
    return TUserTable::Select(connection, TDBHashMap{{QStringLiteral("Status"), 0}});
}

TDBHashMapList TLoginCheck::SelectAllUsers()
{
    TDBConnection connection;
    connection.DBOpen();
    return TUserTable::Select(connection, TDBHashMap());
}

QString TLoginCheck::PreselectedUserId(const TDBHashMapList &users)
{
    QString chosen;
    // The loop runs to the end, so the last match wins: with the codes 1, 9, 1 the third user is
    // chosen.
    for (const TDBHashMap &user : users)
        if (user.GetIntDef(QStringLiteral("Auth_Code"), 0) == 1)
            chosen = user.GetStringDef(QStringLiteral("User_Id"), QString());
    return chosen;
}

bool TLoginCheck::Login(const QString &userId, const QString &password)
{
    try {
        TDBConnection connection;
        connection.DBOpen();
        const QString digest = StringToMD5(password.trimmed());
        // Status is not part of the filter, so a user out of use is found and refused with a cause
        // of its own.
        const TDBHashMapList rows = TUserTable::Select(connection, TDBHashMap{{QStringLiteral("User_Id"), userId}});
        if (rows.isEmpty())
            return refuse(QStringLiteral("로그인 오류\\n조회된 아이디가 없음"));
        const TDBHashMap &user = rows.first();
        if (user.GetIntDef(QStringLiteral("Status"), 0) != 0)
            return refuse(QStringLiteral("사용자 상태가 정상이 아님"));
        if (user.GetStringDef(QStringLiteral("User_Pwd"), QString()).compare(digest, Qt::CaseInsensitive) != 0)
            return refuse(QStringLiteral("비밀번호가 일치하지 않음"));
        // Written after the last check, so a refusal leaves gLoginInfo untouched. A row without
        // Auth_Code gets 9, not the administrator's 1.
        gLoginInfo.User_Id = userId;
        gLoginInfo.Auth_Code = int(user.GetIntDef(QStringLiteral("Auth_Code"), 9));
        gLoginInfo.Login = true;
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, kRoutine, 0, e);
        return false;
    }
}
