/*
 * Reads, seeds and converts the goods sets of Tb_Tie_Group. A set's price is not stored with it:
 * Select works it out from the members in Tb_Tie_List on each call, and JsonToMap carries that
 * extra value along with the table's own columns.
 */
#include "uTieGroupTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uOldTolviaConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TTieGroupTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Tie_Group");
        s.TableDiv = TableDiv::TieGroup;
        s.Columns = {
            {QStringLiteral("Idx"), TColumnKind::Integer}, {QStringLiteral("Name"), TColumnKind::Text}, {QStringLiteral("Sort_Seq"), TColumnKind::Integer},
            {QStringLiteral("Reg_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Id"), TColumnKind::Text},
        };
        return s;
    }();
    return spec;
}

// Each set with Total_Charge, null for a set without members.
TDBHashMapList TTieGroupTable::Select(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Members are summed per set before the join, so each set stays one row. The outer join keeps
    // a set that has no members yet.
    QString sql = MasterTableSql::Lines({QStringLiteral("Select a.*, b.Total_Charge as Total_Charge"), QStringLiteral("From Tb_Tie_Group a"), QStringLiteral("Left Outer Join ("), QStringLiteral("Select Group_Idx,"), QStringLiteral("Sum(Tie_Charge) as Total_Charge"), QStringLiteral("From Tb_Tie_List"), QStringLiteral("Group by Group_Idx"), QStringLiteral(") b"), QStringLiteral("On b.Group_Idx = a.Idx")});
    if (parameter.ContainsKey(QStringLiteral("Idx")))
        sql += FormatSql(QStringLiteral("#And a.Idx = :Idx"));
    sql += FormatSql(QStringLiteral("Order by a.Sort_Seq"));
    // Limit brings in Offset as well, so a caller that gives the one must give both.
    if (parameter.ContainsKey(QStringLiteral("Limit")))
        sql += MasterTableSql::Lines({QStringLiteral("Limit :Limit"), QStringLiteral("Offset :Offset")});
    return QueryRunner::Rows(connection, sql, parameter);
}

void TTieGroupTable::JsonToMap(const QJsonObject &row, TDBHashMap &map)
{
    TableShape::JsonToMap(Spec(), row, map);
    // Total_Charge is computed by Select and is no column in the spec, so the shared conversion
    // does not cover it.
    JsonToMapString(row, map, QStringLiteral("Total_Charge"));
}

void TTieGroupTable::InsertInitialData(TDBConnection &connection)
{
    // The Idx values are fixed because the starting members in TTieListTable refer to sets 1 to 3
    // by number.
    const QStringList columns{QStringLiteral("Idx"), QStringLiteral("Name"), QStringLiteral("Sort_Seq")};
    const QList<QStringList> rows{
        {QStringLiteral("1"), QStringLiteral("남)정장 상/하"), QStringLiteral("1")},
        {QStringLiteral("2"), QStringLiteral("남)정장 상/하/조끼"), QStringLiteral("2")},
        {QStringLiteral("3"), QStringLiteral("여)정장 상/하"), QStringLiteral("3")},
    };
    TableShape::InsertRows(connection, Spec(), columns, rows);
}

TDBHashMapList TTieGroupTable::TolviaSelect(TDBConnection &connection)
{
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_TIE_GOOD"), QStringLiteral("TIE_GOOD_USE_YN"), QStringLiteral("TIE_GOOD_ORDER_NO"));
}
