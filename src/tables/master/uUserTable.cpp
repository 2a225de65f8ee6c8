/*
 * Reads, counts, changes and deletes user rows in Tb_User and saves copies of them in
 * Tb_User_Backup. The SQL text is put together from fixed lines plus conditions for the keys the
 * parameter map holds, and the same map then supplies the bound values. Update, Delete and Backup
 * run their statement first and journal it afterwards. Neither Update nor Delete saves the old
 * row, so a caller that wants it kept has to call Backup before them.
 */
#include "uUserTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

namespace {

// Shared by both table descriptions, so a column added here is described for Tb_User and its
// backup at once. The tables themselves must follow, as Backup copies whole rows.
const QList<TTableColumn> kUserColumns{
    {QStringLiteral("User_Id"), TColumnKind::Text},    {QStringLiteral("User_Pwd"), TColumnKind::Text},
    {QStringLiteral("Status"), TColumnKind::Integer},  {QStringLiteral("Auth_Code"), TColumnKind::Integer},
    {QStringLiteral("User_Name"), TColumnKind::Text},  {QStringLiteral("Reg_Time"), TColumnKind::Text},
    {QStringLiteral("Modify_Id"), TColumnKind::Text},  {QStringLiteral("Modify_Time"), TColumnKind::Text},
};

// A map with neither key leaves the users unfiltered. The #And marker lets a condition be added
// without knowing whether another came before it. The prefix is a table alias with its dot: "a."
// and Status give "#And a.Status = :Status", where the placeholder keeps the bare name because it
// has to match the key in the map.
QString userFilters(const TDBHashMap &parameter, const QString &prefix)
{
    QString sql;
    for (const QString &key : {QStringLiteral("User_Id"), QStringLiteral("Status")}) {
        if (parameter.ContainsKey(key))
            sql += FormatSql(QStringLiteral("#And %1%2 = :%2").arg(prefix, key));
    }
    return sql;
}

// Limit alone switches paging on, but the text then names :Offset too, so a caller that pages has
// to give both.
QString paging(const TDBHashMap &parameter)
{
    if (!parameter.ContainsKey(QStringLiteral("Limit")))
        return QString();
    return MasterTableSql::Lines({QStringLiteral("  Limit :Limit"), QStringLiteral("  Offset :Offset")});
}

} // namespace

const TTableSpec &TUserTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_User");
        s.TableDiv = TableDiv::User;
        s.Columns = kUserColumns;
        s.GeneratedKey.clear();
        return s;
    }();
    return spec;
}

const TTableSpec &TUserTable::BackupSpec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_User_Backup");
        s.TableDiv = TableDiv::UserBackup;
        s.Columns = {{QStringLiteral("Backup_Idx"), TColumnKind::Integer},
                     {QStringLiteral("Backup_Time"), TColumnKind::Text},
                     {QStringLiteral("Backup_Id"), TColumnKind::Text}};
        s.Columns += kUserColumns;
        s.GeneratedKey = QStringLiteral("Backup_Idx");
        return s;
    }();
    return spec;
}

TDBHashMapList TUserTable::Select(TDBConnection &connection, const TDBHashMap &parameter)
{
    const QString sql = MasterTableSql::Lines({QStringLiteral(" Select *"), QStringLiteral("   From Tb_User")})
                        + userFilters(parameter, QString()) + FormatSql(QStringLiteral("  Order by User_Name"))
                        + paging(parameter);
    return QueryRunner::Rows(connection, sql, parameter);
}

TDBHashMapList TUserTable::SelectWidhTagInfo(TDBConnection &connection, const TDBHashMap &parameter)
{
    // User_Id is in both joined tables, so the filters need the alias to be unambiguous. Count
    // reads Tb_User alone and can give a higher number than this list has rows.
    const QString sql =
        MasterTableSql::Lines({QStringLiteral(" Select a.*, b.Tag_Color as Tag_Color, b.Current_Tag_No as Current_Tag_No"),
                               QStringLiteral("   From Tb_User a"), QStringLiteral("        Inner Join Tb_User_TagInfo b"),
                               QStringLiteral("                On b.User_Id = a.User_Id")})
        + userFilters(parameter, QStringLiteral("a.")) + FormatSql(QStringLiteral("  Order by a.User_Name"))
        + paging(parameter);
    return QueryRunner::Rows(connection, sql, parameter);
}

// Uses the filters of Select but not its paging, so the number is that of the whole result even
// when the map holds Limit and Offset.
int TUserTable::Count(TDBConnection &connection, const TDBHashMap &parameter)
{
    const QString sql = MasterTableSql::Lines({QStringLiteral(" Select Count(*) as cnt"), QStringLiteral("   From Tb_User")})
                        + userFilters(parameter, QString());
    return int(variantText::toInt(QueryRunner::Scalar(connection, sql, parameter)));
}

void TUserTable::Update(TDBConnection &connection, TDBHashMap &parameter)
{
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    QString sql = FormatSql(QStringLiteral(" Update Tb_User"));
    // A column missing from the map keeps its stored value. User_Id is not in the list because it
    // picks the row.
    for (const QString &column : {QStringLiteral("User_Pwd"), QStringLiteral("Status"), QStringLiteral("Auth_Code"),
                                  QStringLiteral("User_Name")}) {
        if (parameter.ContainsKey(column))
            sql += FormatSql(QStringLiteral("   #Set ,%1 = :%1").arg(column));
    }
    sql += MasterTableSql::Lines({QStringLiteral("#Set ,Modify_Time = datetime(:Modify_Time)"),
                                  QStringLiteral("#Set ,Modify_Id = :Modify_Id"), QStringLiteral("#And User_Id = :User_Id")});
    QueryRunner::Exec(connection, sql, parameter);
    TableShape::Journal(connection, Spec(), JobCode::Update, parameter);
}

// Without User_Id in the map this empties the table; a Status in the map does not narrow it.
void TUserTable::Delete(TDBConnection &connection, const TDBHashMap &parameter)
{
    QString sql = MasterTableSql::Lines({QStringLiteral(" Delete"), QStringLiteral("   From Tb_User")});
    if (parameter.ContainsKey(QStringLiteral("User_Id")))
        sql += FormatSql(QStringLiteral("#And User_Id = :User_Id"));
    QueryRunner::Exec(connection, sql, parameter);
    TableShape::Journal(connection, Spec(), JobCode::Delete, parameter);
}

void TUserTable::Backup(TDBConnection &connection, TDBHashMap &parameter)
{
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Backup_Time"));
    // The Insert names no columns, so values go in by position: the three given here, then those
    // of Tb_User in their stored order. Tb_User_Backup must keep that layout, or the copy fails or
    // fills the wrong columns. The null leaves Backup_Idx to be numbered by the database.
    QString sql = MasterTableSql::Lines({QStringLiteral(" Insert"), QStringLiteral("   Into Tb_User_Backup"),
                                         QStringLiteral(" Select"), QStringLiteral("        null"),
                                         QStringLiteral("        ,datetime(:Backup_Time)"), QStringLiteral("        ,:Backup_Id"),
                                         QStringLiteral("        ,*"), QStringLiteral("   From Tb_User")});
    if (parameter.ContainsKey(QStringLiteral("User_Id")))
        sql += FormatSql(QStringLiteral("#And User_Id = :User_Id"));
    QueryRunner::Exec(connection, sql, parameter);
    // Has to come before another insert on this connection changes the last number; the journal
    // call below gets it through the map.
    parameter.Add(QStringLiteral("Backup_Idx"), connection.GetLastIncrementValue());
    TableShape::Journal(connection, BackupSpec(), JobCode::Insert, parameter);
}

void TUserTable::InsertBackup(TDBConnection &connection, TDBHashMap &parameter)
{
    TableShape::Insert(connection, BackupSpec(), parameter);
}

void TUserTable::JsonToMapBackup(const QJsonObject &row, TDBHashMap &map)
{
    TableShape::JsonToMap(BackupSpec(), row, map);
}

void TUserTable::InsertInitialData(TDBConnection &connection)
{
    const QString digest = gInstallConfig.InitUserPasswordDigest;
    const QList<QStringList> rows{
        {QStringLiteral("admin"), QStringLiteral("1"), QStringLiteral("관리자")},
        {QStringLiteral("user1"), QStringLiteral("9"), QStringLiteral("사용자1")},
        {QStringLiteral("user2"), QStringLiteral("9"), QStringLiteral("사용자2")},
        {QStringLiteral("user3"), QStringLiteral("9"), QStringLiteral("사용자3")},
    };
    // The four users share one digest and Status 0, so the callback adds both instead of the list
    // repeating them. The installation settings must be loaded before this runs.
    MasterTableSql::InsertRows(Spec(), {QStringLiteral("User_Id"), QStringLiteral("Auth_Code"), QStringLiteral("User_Name")},
                               rows, [&](TDBHashMap &map) {
                                   map.Add(QStringLiteral("User_Pwd"), digest);
                                   map.Add(QStringLiteral("Status"), 0);
                                   Insert(connection, map);
                               });
}

TDBHashMapList TUserTable::TolviaSelect(TDBConnection &connection)
{
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_CHAIN_ADMIN"), QStringLiteral("CHAIN_ADMIN_USE_YN"),
                                   QStringLiteral("CHAIN_ADMIN_ID"));
}
