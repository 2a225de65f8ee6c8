/*
 * Keeps a user's current tag number and colour, and asks whether a number was already given out
 * today. Loading starts from defaults built out of the shop settings and lays the stored row over
 * them; saving writes the number and colour back under the same User_Id. The map builders are kept
 * apart from the functions that need a connection.
 */
#include "uFunctionTag.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uTagNumber.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uUserTagInfoTable.h"
#include "tables/orders/uLaundryGoodTable.h"

TDBHashMap TagNoDupCheckParams(const QString &userId, const QString &tagNo, int tagDiv, const QString &tagBrn)
{
    // The date is taken anew at each call, so a program left running past midnight searches the
    // new day.
    return TDBHashMap{{QStringLiteral("Tag_UserId"), userId},
                      {QStringLiteral("Tag_No"), tagNo},
                      {QStringLiteral("Tag_Div"), tagDiv},
                      {QStringLiteral("Tag_Brn"), tagBrn},
                      {QStringLiteral("Search_Date"), ClockToday().toString(QStringLiteral("yyyy-MM-dd"))}};
}

TTagInfo DefaultUserTagInfo(const QString &userId)
{
    TTagInfo info;
    // This id is also the key by which the row is later selected and updated, so the choice
    // between shared and own counter is made only here.
    info.User_Id = gSystemConfig.TagUseDiv == 0 ? QStringLiteral("admin") : userId;
    info.Tag_Brn = gSystemConfig.Brn;
    info.Tag_Div = gSystemConfig.TagDiv;
    info.Tag_Color = QStringLiteral("FFFFFF");
    // Uses the Tag_Div assigned above, so that assignment has to come first.
    info.Tag_No = FirstTagNo(info.Tag_Div);
    return info;
}

void ApplyUserTagInfoRow(TTagInfo &tagInfo, const TDBHashMap &row)
{
    // The present values serve as the fallbacks, so the record must hold its defaults before this
    // call.
    tagInfo.Tag_No = row.GetStringDef(QStringLiteral("Current_Tag_No"), tagInfo.Tag_No);
    tagInfo.Tag_Color = row.GetStringDef(QStringLiteral("Tag_Color"), tagInfo.Tag_Color);
}

TDBHashMap UserTagInfoUpdateParams(const TTagInfo &tagInfo)
{
    // Prefix and kind are left out: they come from the shop settings at each load, not from the
    // user's row.
    return TDBHashMap{{QStringLiteral("User_Id"), tagInfo.User_Id},
                      {QStringLiteral("Current_Tag_No"), tagInfo.Tag_No},
                      {QStringLiteral("Tag_Color"), tagInfo.Tag_Color},
                      {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
}

bool CheckTagNoDuplicate(TDBConnection &connection, const QString &userId, const QString &tagNo, int tagDiv,
                         const QString &tagBrn)
{
    return TLaundryGoodTable::TagNoDupCheck(connection, TagNoDupCheckParams(userId, tagNo, tagDiv, tagBrn));
}

bool CheckTagNoDuplicate(const QString &userId, const QString &tagNo, int tagDiv, const QString &tagBrn)
{
    // This connection stands outside a caller's open transaction; code inside one uses the
    // overload that takes the connection.
    TDBConnection connection;
    connection.DBOpen();
    return CheckTagNoDuplicate(connection, userId, tagNo, tagDiv, tagBrn);
}

void LoadUserTagInfo(TDBConnection &connection, const QString &userId, TTagInfo &tagInfo)
{
    // Replaces whatever the caller's record held, and settles the User_Id the select below needs.
    tagInfo = DefaultUserTagInfo(userId);
    const TDBHashMapList rows = TUserTagInfoTable::Select(connection, {{QStringLiteral("User_Id"), tagInfo.User_Id}});
    if (!rows.isEmpty())
        ApplyUserTagInfoRow(tagInfo, rows.first());
}

void UpdateUserTagInfo(const TTagInfo &tagInfo)
{
    WriteTransaction::Write([&](TDBConnection &connection) {
        TDBHashMap parameter = UserTagInfoUpdateParams(tagInfo);
        TUserTagInfoTable::Update(connection, parameter);
        return true;
    });
}
