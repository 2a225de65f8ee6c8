/*
 * Keeps the tag number range, current number and tag colour of a user in Tb_User_TagInfo. Select
 * and Delete come from the base class and work from the description in Spec, while Insert and
 * Update fill in missing times first. Update is built for frequent calls: it turns the columns
 * present in the map into a bit mask and reuses the statement text made for that mask.
 */
#include "uUserTagInfoTable.h"

#include "uMasterTableSql.h"
#include "foundation/uBoundedMemo.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

#include <array>

const TTableSpec &TUserTagInfoTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_User_TagInfo");
        s.TableDiv = TableDiv::UserTagInfo;
        // The tag numbers are Text like the rest, which keeps the leading zero of a value such as
        // "01001".
        for (const char *name : {"User_Id", "Tag_Color", "Start_Tag_No", "Current_Tag_No", "Last_Tag_No", "Use_Time",
                                 "Reg_Time", "Modify_Time", "Modify_Id"})
            s.Columns.append({QString::fromLatin1(name), TColumnKind::Text});
        s.Filters = {QStringLiteral("User_Id")};
        s.OrderBy = QStringLiteral("User_Id");
        s.GeneratedKey.clear();
        s.UpdateKeys = {QStringLiteral("User_Id")};
        s.DeleteKeys = {QStringLiteral("User_Id")};
        return s;
    }();
    return spec;
}

// The times are filled in before the general insert, so a row that arrives with its own times
// keeps them.
void TUserTagInfoTable::Insert(TDBConnection &connection, TDBHashMap &parameter)
{
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Reg_Time"));
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Use_Time"));
    TableShape::Insert(connection, Spec(), parameter);
}

void TUserTagInfoTable::Update(TDBConnection &connection, TDBHashMap &parameter)
{
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    static const std::array<QString, 7> columns{QStringLiteral("Tag_Color"),      QStringLiteral("Start_Tag_No"),
                                                QStringLiteral("Current_Tag_No"), QStringLiteral("Last_Tag_No"),
                                                QStringLiteral("Reg_Time"),       QStringLiteral("Modify_Time"),
                                                QStringLiteral("Modify_Id")};
    // The text depends only on which of the columns the map holds: made once for each such shape,
    // as a reception moves the counter once a tagged garment.
    quint32 shape = 0;
    // Bit c stands for columns[c]. A map with Current_Tag_No (bit 2), Modify_Time (bit 5) and
    // Modify_Id (bit 6) gives 4 + 32 + 64 = 100. Modify_Time has to be filled in before this loop,
    // or its bit would be missing and the column left out of the statement.
    for (size_t c = 0; c < columns.size(); ++c) {
        if (parameter.ContainsKey(columns[c]))
            shape |= quint32(1) << c;
    }
    // Seven columns can form 128 masks, so the bound has room for a text of each.
    static BoundedMemo<quint32, QString> texts(1 << columns.size());
    // The text may depend on nothing but the mask, because later calls with the same mask get it
    // back unchanged. Use_Time and User_Id are in every text and so need no bit.
    const QString sql = texts.Get(shape, [&] {
        QString text = FormatSql(QStringLiteral(" Update Tb_User_TagInfo"));
        for (size_t c = 0; c < columns.size(); ++c) {
            if (shape & (quint32(1) << c))
                text += FormatSql(QStringLiteral("   #Set ,%1 = :%1").arg(columns[c]));
        }
        text += FormatSql(QStringLiteral("   #Set ,Use_Time = :Use_Time"));
        return text + FormatSql(QStringLiteral("#And User_Id = :User_Id"));
    });
    // Every move of the counter stamps its time, to the second, and its journal row carries it.
    if (!parameter.ContainsKey(QStringLiteral("Use_Time")))
        parameter.Add(QStringLiteral("Use_Time"), QueryRunner::NowText().left(19));
    QueryRunner::Exec(connection, sql, parameter);
    TableShape::Journal(connection, Spec(), JobCode::Update, parameter);
}

void TUserTagInfoTable::InsertInitialData(TDBConnection &connection)
{
    QList<QStringList> rows;
    // The ids must match those TUserTable::InsertInitialData creates, since its tag query joins on
    // User_Id. The current number begins at the start of the range.
    for (const char *user : {"admin", "user1", "user2", "user3"})
        rows.append({QString::fromLatin1(user), QStringLiteral("FFFFFF"), QStringLiteral("01001"),
                     QStringLiteral("01001"), QStringLiteral("10000")});
    MasterTableSql::InsertRows(Spec(),
                               {QStringLiteral("User_Id"), QStringLiteral("Tag_Color"), QStringLiteral("Start_Tag_No"),
                                QStringLiteral("Current_Tag_No"), QStringLiteral("Last_Tag_No")},
                               rows, [&](TDBHashMap &map) { Insert(connection, map); });
}

TDBHashMapList TUserTagInfoTable::TolviaSelect(TDBConnection &connection)
{
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_CHAIN_ADMIN_TAG"),
                                   QStringLiteral("CHAIN_ADMIN_TAG_USE_YN"), QString());
}
