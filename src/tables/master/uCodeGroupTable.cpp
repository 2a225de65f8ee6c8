/*
 * Stores the code groups that Tb_Code rows refer to by Group_Code. Insert completes the times in
 * the caller's map, writes the row and then journals the same map; InsertInitialData sends its
 * four groups down that path one by one. Spec supplies the table's description to the journal and
 * to the initial fill.
 */
#include "uCodeGroupTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TCodeGroupTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Code_Group");
        s.TableDiv = TableDiv::CodeGroup;
        // The six columns are plain text, including the times, so a loop over their names is
        // enough.
        for (const char *name : {"Group_Code", "Group_Name", "Comment", "Reg_Time", "Modify_Time", "Modify_Id"})
            s.Columns.append({QString::fromLatin1(name), TColumnKind::Text});
        s.Filters = {QStringLiteral("Group_Code")};
        s.Paging = false;
        // Nothing is generated: Group_Code comes from the caller and is the key a deletion goes
        // by.
        s.GeneratedKey.clear();
        s.DeleteKeys = {QStringLiteral("Group_Code")};
        return s;
    }();
    return spec;
}

void TCodeGroupTable::Insert(TDBConnection &connection, TDBHashMap &parameter)
{
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Reg_Time"));
    // datetime() cuts the bound times to whole seconds in the table, while the map handed to the
    // journal keeps the text as it was bound.
    const QString sql = MasterTableSql::Lines({
        QStringLiteral(" Insert"), QStringLiteral("   Into Tb_Code_Group("), QStringLiteral("        Group_Code"),
        QStringLiteral("        ,Group_Name"), QStringLiteral("        ,Comment"), QStringLiteral("        ,Reg_Time"),
        QStringLiteral("        ,Modify_Time"), QStringLiteral("        ,Modify_Id"), QStringLiteral(" )"),
        QStringLiteral(" Values("), QStringLiteral("        :Group_Code"), QStringLiteral("        ,:Group_Name"),
        QStringLiteral("        ,:Comment"), QStringLiteral("        ,datetime(:Reg_Time)"),
        QStringLiteral("        ,datetime(:Modify_Time)"), QStringLiteral("        ,:Modify_Id"), QStringLiteral(" )")});
    QueryRunner::Exec(connection, sql, parameter);
    TableShape::Journal(connection, Spec(), JobCode::Insert, parameter);
}

void TCodeGroupTable::InsertInitialData(TDBConnection &connection)
{
    const QList<QStringList> rows{
        {QStringLiteral("01"), QStringLiteral("처리구분코드"), QString()},
        {QStringLiteral("02"), QStringLiteral("상품유형"), QString()},
        {QStringLiteral("03"), QStringLiteral("처리상태코드"), QString()},
        {QStringLiteral("04"), QStringLiteral("CID 수신상태"), QString()},
    };
    // The lambda routes each row through this class's Insert, so starting rows get their times and
    // journal entries like later ones. The values in a row must follow the order of the column
    // names given here.
    MasterTableSql::InsertRows(Spec(), {QStringLiteral("Group_Code"), QStringLiteral("Group_Name"), QStringLiteral("Comment")},
                               rows, [&](TDBHashMap &map) { Insert(connection, map); });
}
