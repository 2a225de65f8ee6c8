/*
 * Stores the codes of the groups in Tb_Code_Group, with statements assembled according to the keys
 * present in the caller's map. Select, Update and Delete share keyFilters for their conditions,
 * and Insert, Update and Delete each end by journaling the map they were given. Select joins the
 * group table for the group's name, so a group has to exist before its codes can be read back.
 * InsertInitialData fills the table through the same Insert.
 */
#include "uCodeTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

namespace {

// Adds one condition for each of the two key columns found in the map: with prefix a. and only
// Group_Code present, the text is #And a.Group_Code = :Group_Code. With neither key it is empty,
// and the statement then covers the whole table, so callers of Update and Delete must pass the
// keys of the row they mean.
QString keyFilters(const TDBHashMap &parameter, const QString &prefix)
{
    QString sql;
    for (const QString &key : {QStringLiteral("Group_Code"), QStringLiteral("Code")}) {
        if (parameter.ContainsKey(key))
            sql += FormatSql(QStringLiteral("#And %1%2 = :%2").arg(prefix, key));
    }
    return sql;
}

} // namespace

const TTableSpec &TCodeTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Code");
        s.TableDiv = TableDiv::Code;
        s.Columns = {{QStringLiteral("Group_Code"), TColumnKind::Text}, {QStringLiteral("Code"), TColumnKind::Text},
                     {QStringLiteral("Code_Name"), TColumnKind::Text},  {QStringLiteral("Sort_Seq"), TColumnKind::Integer},
                     {QStringLiteral("Comment"), TColumnKind::Text},    {QStringLiteral("Reg_Time"), TColumnKind::Text},
                     {QStringLiteral("Modify_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Id"), TColumnKind::Text}};
        // Codes are chosen by the caller, so no key is generated on insert.
        s.GeneratedKey.clear();
        return s;
    }();
    return spec;
}

void TCodeTable::Insert(TDBConnection &connection, TDBHashMap &parameter)
{
    // Fills the times in the caller's map, which serves both the binding and the journal entry.
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Reg_Time"));
    const QString sql = MasterTableSql::Lines({
        QStringLiteral(" Insert"), QStringLiteral("   Into Tb_Code("), QStringLiteral("        Group_Code"),
        QStringLiteral("        ,Code"), QStringLiteral("        ,Code_Name"), QStringLiteral("        ,Sort_Seq"),
        QStringLiteral("        ,Comment"), QStringLiteral("        ,Reg_Time"), QStringLiteral("        ,Modify_Time"),
        QStringLiteral("        ,Modify_Id"), QStringLiteral(" )"), QStringLiteral(" Values("),
        QStringLiteral("        :Group_Code"), QStringLiteral("        ,:Code"), QStringLiteral("        ,:Code_Name"),
        QStringLiteral("        ,:Sort_Seq"), QStringLiteral("        ,:Comment"), QStringLiteral("        ,datetime(:Reg_Time)"),
        QStringLiteral("        ,datetime(:Modify_Time)"), QStringLiteral("        ,:Modify_Id"), QStringLiteral(" )")});
    QueryRunner::Exec(connection, sql, parameter);
    TableShape::Journal(connection, Spec(), JobCode::Insert, parameter);
}

TDBHashMapList TCodeTable::Select(TDBConnection &connection, const TDBHashMap &parameter)
{
    // The inner join drops a code whose group has no row in Tb_Code_Group.
    QString sql = MasterTableSql::Lines({QStringLiteral(" Select a.*,"), QStringLiteral("        b.Group_Name as Group_Name"),
                                         QStringLiteral("   From Tb_Code a"), QStringLiteral("        Inner Join Tb_Code_Group b"),
                                         QStringLiteral("                On b.Group_Code = a.Group_Code")});
    sql += keyFilters(parameter, QStringLiteral("a."));
    // Code breaks ties in Sort_Seq, which matters for the starting rows because they share the
    // value 0. It is a text column, so the order is by characters: 10 would come before 9.
    sql += FormatSql(QStringLiteral("  Order by a.Group_Code, a.Sort_Seq, a.Code"));
    // Limit switches on both lines, so a caller that passes Limit has to pass Offset as well.
    if (parameter.ContainsKey(QStringLiteral("Limit")))
        sql += MasterTableSql::Lines({QStringLiteral("  Limit :Limit"), QStringLiteral("  Offset :Offset")});
    return QueryRunner::Rows(connection, sql, parameter);
}

void TCodeTable::Update(TDBConnection &connection, TDBHashMap &parameter)
{
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    QString sql = FormatSql(QStringLiteral(" Update Tb_Code"));
    // Only columns present in the map are changed. Group_Code and Code are missing from this list
    // because they select the row, so a code cannot be renamed here.
    for (const QString &column : {QStringLiteral("Code_Name"), QStringLiteral("Sort_Seq"), QStringLiteral("Comment"),
                                  QStringLiteral("Modify_Id")}) {
        if (parameter.ContainsKey(column))
            sql += FormatSql(QStringLiteral("   #Set ,%1 = :%1").arg(column));
    }
    if (parameter.ContainsKey(QStringLiteral("Reg_Time")))
        sql += FormatSql(QStringLiteral("   #Set ,Reg_Time = datetime(:Reg_Time)"));
    // Set unconditionally, so the statement has something to set even if the map holds only keys.
    // A map with Group_Code, Code and Code_Name changes Code_Name and Modify_Time.
    sql += FormatSql(QStringLiteral("   #Set ,Modify_Time = datetime(:Modify_Time)"));
    sql += keyFilters(parameter, QString());
    QueryRunner::Exec(connection, sql, parameter);
    TableShape::Journal(connection, Spec(), JobCode::Update, parameter);
}

void TCodeTable::Delete(TDBConnection &connection, const TDBHashMap &parameter)
{
    // No alias is used in this statement, hence the empty prefix.
    const QString sql = MasterTableSql::Lines({QStringLiteral(" Delete"), QStringLiteral("   From Tb_Code")})
                        + keyFilters(parameter, QString());
    QueryRunner::Exec(connection, sql, parameter);
    TableShape::Journal(connection, Spec(), JobCode::Delete, parameter);
}

void TCodeTable::InsertInitialData(TDBConnection &connection)
{
    // Each entry is group, code and name. Codes are text, so the leading zero of 00 or 01 is kept.
    const QList<QStringList> codes{
        {"01", "00", "드라이"}, {"01", "01", "물세탁"}, {"01", "02", "다림질"}, {"01", "03", "수선"},
        {"01", "04", "기술료"}, {"02", "00", "기본상품"}, {"02", "01", "신발상품"}, {"03", "00", "접수"},
        {"03", "01", "처리중"}, {"03", "02", "공장전송"}, {"03", "03", "완성"}, {"03", "04", "출고"},
        {"03", "05", "취소"}, {"03", "06", "사고"}, {"04", "200", "호처리 성공"}, {"04", "201", "호처리중"},
        {"04", "202", "부재중"}, {"04", "203", "부재중"}, {"04", "401", "결번"}, {"04", "404", "통화중"},
        {"04", "405", "무응답"}, {"04", "407", "발신자 호포기"}, {"04", "408", "착신자 호포기"},
    };
    QList<QStringList> rows;
    // Completes each entry to the five columns named below: 01, 00 and its name gain a Sort_Seq of
    // 0 and a null Comment. The order here must match that column list.
    for (const QStringList &code : codes)
        rows.append(code + QStringList{QStringLiteral("0"), QString()});
    MasterTableSql::InsertRows(Spec(),
                               {QStringLiteral("Group_Code"), QStringLiteral("Code"), QStringLiteral("Code_Name"),
                                QStringLiteral("Sort_Seq"), QStringLiteral("Comment")},
                               rows, [&](TDBHashMap &map) { Insert(connection, map); });
}
