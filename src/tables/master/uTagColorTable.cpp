/*
 * Stores the tag colours in Tb_Tag_Color, seeds the first eleven and reads the older product's
 * colours. Insert and Update build their SQL from what the caller's map holds, fill in missing
 * times, run the statement and then write the same map to the journal. The seeding goes through
 * this Insert too, so the starting colours get times and journal entries like later ones.
 */
#include "uTagColorTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TTagColorTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Tag_Color");
        s.TableDiv = TableDiv::TagColor;
        s.Columns = {
            {QStringLiteral("Color"), TColumnKind::Text}, {QStringLiteral("Reg_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Time"), TColumnKind::Text},
            {QStringLiteral("Modify_Id"), TColumnKind::Text}, {QStringLiteral("Idx"), TColumnKind::Integer},
        };
        // Select passes no conditions of its own, so this order is what fixes the sequence of the
        // colours it returns.
        s.OrderBy = QStringLiteral("Idx");
        s.Paging = false;
        return s;
    }();
    return spec;
}

// Changes the caller's map: afterwards it also holds the times that were missing and Idx.
void TTagColorTable::Insert(TDBConnection &connection, TDBHashMap &parameter)
{
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Reg_Time"));
    // Settled once, before Idx is added to the map further down, because the column list and the
    // value list must both name Idx or both omit it.
    const bool withIdx = parameter.ContainsKey(QStringLiteral("Idx"));
    QString sql = MasterTableSql::Lines({QStringLiteral(" Insert"), QStringLiteral("   Into Tb_Tag_Color("),
                                         QStringLiteral("        Color"), QStringLiteral("       ,Reg_Time"),
                                         QStringLiteral("       ,Modify_Time"), QStringLiteral("       ,Modify_Id")});
    if (withIdx)
        sql += FormatSql(QStringLiteral("       ,Idx"));
    sql += MasterTableSql::Lines({QStringLiteral(" )"), QStringLiteral(" Values("), QStringLiteral("        :Color"),
                                  QStringLiteral("       ,:Reg_Time"), QStringLiteral("       ,:Modify_Time"),
                                  QStringLiteral("       ,:Modify_Id")});
    if (withIdx)
        sql += FormatSql(QStringLiteral("       ,:Idx"));
    sql += FormatSql(QStringLiteral(" )"));
    QueryRunner::Exec(connection, sql, parameter);
    // Read straight after the insert, before another statement on this connection can change it,
    // and put in the map ahead of the journal call so that the entry carries a key.
    parameter.Add(QStringLiteral("Idx"), connection.GetLastIncrementValue());
    TableShape::Journal(connection, Spec(), JobCode::Insert, parameter);
}

TDBHashMapList TTagColorTable::Select(TDBConnection &connection)
{
    return TableShape::Select(connection, Spec(), TDBHashMap());
}

// Only Color is optional. The statement names Modify_Id and Idx in every case, so the map should
// bring both.
void TTagColorTable::Update(TDBConnection &connection, TDBHashMap &parameter)
{
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    // Every assignment starts with the same marker and comma, so the Color line can be present or
    // absent without a change to its neighbours.
    QString sql = MasterTableSql::Lines({QStringLiteral(" Update Tb_Tag_Color"), QStringLiteral("   #Set ,Modify_Time = :Modify_Time")});
    if (parameter.ContainsKey(QStringLiteral("Color")))
        sql += FormatSql(QStringLiteral("   #Set ,Color = :Color"));
    sql += MasterTableSql::Lines({QStringLiteral("   #Set ,Modify_Id = :Modify_Id"), QStringLiteral("  Where Idx = :Idx")});
    QueryRunner::Exec(connection, sql, parameter);
    TableShape::Journal(connection, Spec(), JobCode::Update, parameter);
}

void TTagColorTable::InsertInitialData(TDBConnection &connection)
{
    const QStringList columns{QStringLiteral("Idx"), QStringLiteral("Color")};
    const QList<QStringList> rows{
        {QStringLiteral("1"), QStringLiteral("FFFFFF")},
        {QStringLiteral("2"), QStringLiteral("D8D8D8")},
        {QStringLiteral("3"), QStringLiteral("EFF598")},
        {QStringLiteral("4"), QStringLiteral("C4A0FF")},
        {QStringLiteral("5"), QStringLiteral("63B0F9")},
        {QStringLiteral("6"), QStringLiteral("3665EA")},
        {QStringLiteral("7"), QStringLiteral("2FD23A")},
        {QStringLiteral("8"), QStringLiteral("ED71AE")},
        {QStringLiteral("9"), QStringLiteral("67679A")},
        {QStringLiteral("10"), QStringLiteral("F0A24F")},
        {QStringLiteral("11"), QStringLiteral("00FFFF")},
    };
    // Each row becomes a map that is handed to Insert above. As the rows name their Idx, the
    // colours keep the numbers 1 to 11; Reg_Time and Modify_Time are not listed and are filled in
    // there.
    MasterTableSql::InsertRows(Spec(), columns, rows, [&](TDBHashMap &map) { Insert(connection, map); });
}

TDBHashMapList TTagColorTable::TolviaSelect(TDBConnection &connection)
{
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_CHAIN_ADMIN_TAG_COLOR"), QStringLiteral(""), QStringLiteral("CHAIN_ADMIN_TAG_COLOR_NO"));
}
