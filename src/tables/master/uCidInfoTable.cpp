/*
 * Keeps the caller-ID settings, a table handled as a single row without a key. Insert builds its
 * own statement because unset values are written as null literals, and Delete clears the table
 * without a condition. Both run their statement first and then pass the caller's map to the
 * journal. InsertInitialData goes through the same Insert, so the starting row is journaled as
 * well.
 */
#include "uCidInfoTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TCidInfoTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_CidInfo");
        s.TableDiv = TableDiv::CidInfo;
        s.Columns = {
            {QStringLiteral("Use_Yn"), TColumnKind::Integer}, {QStringLiteral("Cid_Type"), TColumnKind::Integer}, {QStringLiteral("Com_Port"), TColumnKind::Text},
            {QStringLiteral("Baud_Rate"), TColumnKind::Text}, {QStringLiteral("Cid_Login_Id"), TColumnKind::Text}, {QStringLiteral("Cid_Login_Pwd"), TColumnKind::Text},
            {QStringLiteral("Reg_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Id"), TColumnKind::Text},
        };
        s.Paging = false;
        // Both key settings are cleared because none of the columns above identifies a row.
        s.GeneratedKey.clear();
        s.DeleteKeys.clear();
        return s;
    }();
    return spec;
}

void TCidInfoTable::InsertInitialData(TDBConnection &connection)
{
    // Starts with Use_Yn 0 and the connection settings Null; Insert turns those Nulls into null
    // literals and adds the two times itself.
    TDBHashMap map{{QStringLiteral("Use_Yn"), 0}, {QStringLiteral("Cid_Type"), QVariant()}, {QStringLiteral("Com_Port"), QVariant()},
                   {QStringLiteral("Baud_Rate"), QVariant()}, {QStringLiteral("Cid_Login_Id"), QVariant()},
                   {QStringLiteral("Cid_Login_Pwd"), QVariant()}, {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
    Insert(connection, map);
}

TDBHashMapList TCidInfoTable::TolviaSelect(TDBConnection &connection)
{
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_CHAIN_EXTEND_CID"), QStringLiteral("CHAIN_EXTEND_CID_USE_YN"), QStringLiteral(""));
}

// Only the keys holding a value are bound; an absent or Null setting is stored as null.
void TCidInfoTable::Insert(TDBConnection &connection, TDBHashMap &parameter)
{
    // The times are written into the caller's map, so the journal entry made from it below carries
    // them too.
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Reg_Time"));
    // The filtered copy serves only the statement; the journal gets the unfiltered map.
    const TDBHashMap bound = parameter.WithoutNulls();
    QStringList values;
    // The values follow the order of Spec().Columns, while the column names in the statement below
    // are typed out by hand. Both orders must stay the same, or values land in the wrong columns.
    // With only Use_Yn and Com_Port set, the list starts :Use_Yn ,null ,:Com_Port ,null.
    for (const TTableColumn &column : Spec().Columns) {
        if (column.Name == QLatin1String("Use_Yn") || bound.ContainsKey(column.Name))
            values << u':' + column.Name;
        else if (column.Name.endsWith(QLatin1String("_Time")))
            values << QStringLiteral("datetime('now', 'localtime')");
        else
            values << QStringLiteral("null");
    }
    const QString sql = MasterTableSql::Lines({QStringLiteral(" Insert"), QStringLiteral("   Into Tb_CidInfo("), QStringLiteral("        Use_Yn ,Cid_Type ,Com_Port ,Baud_Rate ,Cid_Login_Id ,Cid_Login_Pwd"), QStringLiteral("       ,Reg_Time ,Modify_Time ,Modify_Id"), QStringLiteral(" )")}) + FormatSql(QStringLiteral(" Values( %1 )").arg(values.join(QStringLiteral(" ,"))));
    QueryRunner::Exec(connection, sql, bound);
    TableShape::Journal(connection, Spec(), JobCode::Insert, parameter);
}

// Always empties the table; the map only goes to the journal.
void TCidInfoTable::Delete(TDBConnection &connection, const TDBHashMap &parameter)
{
    QueryRunner::Exec(connection, MasterTableSql::Lines({QStringLiteral(" Delete"), QStringLiteral("   From Tb_CidInfo")}));
    TableShape::Journal(connection, Spec(), JobCode::Delete, parameter);
}

