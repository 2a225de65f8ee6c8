/*
 * Reads, seeds and converts the member goods of the sets in Tb_Tie_List. Select joins each member
 * to its set, its good and the good's group, so a member shows up only when all three exist.
 * JsonToMap takes over the two joined names besides the table's own columns. Updates and deletes
 * find a member by its set and good together.
 */
#include "uTieListTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uOldTolviaConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TTieListTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Tie_List");
        s.TableDiv = TableDiv::TieList;
        s.Columns = {
            {QStringLiteral("Group_Idx"), TColumnKind::Integer}, {QStringLiteral("Good_Idx"), TColumnKind::Integer}, {QStringLiteral("Service_Code"), TColumnKind::Text},
            {QStringLiteral("Good_Div"), TColumnKind::Integer}, {QStringLiteral("Tie_Charge"), TColumnKind::Integer}, {QStringLiteral("Sort_Seq"), TColumnKind::Integer},
            {QStringLiteral("Reg_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Id"), TColumnKind::Text},
        };
        // No column is numbered by the database; the caller supplies both halves of the key.
        s.GeneratedKey.clear();
        // Both columns are needed: good 1 is a member of sets 1 and 2, so Good_Idx alone would
        // touch two rows, and Group_Idx alone a whole set.
        s.UpdateKeys = {QStringLiteral("Group_Idx"), QStringLiteral("Good_Idx")};
        s.DeleteKeys = s.UpdateKeys;
        return s;
    }();
    return spec;
}

// The members with their set's name, their good (Good_Name) and the good's group; the repeated
// column names of the good and the group arrive with "_1" (Group_Idx_1, Name_1, Idx_1, ...).
TDBHashMapList TTieListTable::Select(TDBConnection &connection, const TDBHashMap &parameter)
{
    QString sql = MasterTableSql::Lines({QStringLiteral("Select a.*"), QStringLiteral(",b.Name as Group_Name"), QStringLiteral(",c.*"), QStringLiteral(",c.Name as Good_Name"), QStringLiteral(",d.*"), QStringLiteral("From Tb_Tie_List a"), QStringLiteral("Inner Join Tb_Tie_Group b"), QStringLiteral("On b.Idx = a.Group_Idx"), QStringLiteral("Inner Join Tb_Good c"), QStringLiteral("On c.Idx = a.Good_Idx"), QStringLiteral("Inner Join Tb_Good_Group d"), QStringLiteral("On d.Idx = c.Group_Idx")});
    // This line directly follows the last On, so a plain And extends that join condition. As the
    // joins are inner, it still drops the members whose good has another status. It has to stay
    // ahead of the filters below.
    if (parameter.ContainsKey(QStringLiteral("Status")))
        sql += FormatSql(QStringLiteral("And c.Status = :Status"));
    // Only these fixed names go into the SQL text, while the values are bound. Good_Idx gives:
    // #And a.Good_Idx = :Good_Idx. The prefix a. is required, since Group_Idx also exists in
    // Tb_Good.
    for (const QString &key : {QStringLiteral("Group_Idx"), QStringLiteral("Good_Idx"), QStringLiteral("Service_Code")}) {
        if (parameter.ContainsKey(key))
            sql += FormatSql(QStringLiteral("#And a.%1 = :%1").arg(key));
    }
    sql += FormatSql(QStringLiteral("Order by a.Group_Idx, a.Sort_Seq"));
    if (parameter.ContainsKey(QStringLiteral("Limit")))
        sql += MasterTableSql::Lines({QStringLiteral("Limit :Limit"), QStringLiteral("Offset :Offset")});
    return QueryRunner::Rows(connection, sql, parameter);
}

void TTieListTable::JsonToMap(const QJsonObject &row, TDBHashMap &map)
{
    TableShape::JsonToMap(Spec(), row, map);
    // Both names come from the joined tables and are missing from the spec, so they are copied one
    // by one.
    JsonToMapString(row, map, QStringLiteral("Group_Name"));
    JsonToMapString(row, map, QStringLiteral("Good_Name"));
}

void TTieListTable::InsertInitialData(TDBConnection &connection)
{
    const QStringList columns{QStringLiteral("Group_Idx"), QStringLiteral("Good_Idx"), QStringLiteral("Service_Code"), QStringLiteral("Good_Div"), QStringLiteral("Tie_Charge"), QStringLiteral("Sort_Seq")};
    // The charges of a set add up to its price: set 1 is 3500 + 2500 = 6000, set 2 is three times
    // 2500 = 7500 and set 3 is 5000. Changing a charge here changes the Total_Charge that
    // TTieGroupTable::Select reports.
    const QList<QStringList> rows{
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("00"), QStringLiteral("0"), QStringLiteral("3500"), QStringLiteral("1")},
        {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("00"), QStringLiteral("0"), QStringLiteral("2500"), QStringLiteral("1")},
        {QStringLiteral("3"), QStringLiteral("22"), QStringLiteral("00"), QStringLiteral("0"), QStringLiteral("2500"), QStringLiteral("1")},
        {QStringLiteral("1"), QStringLiteral("136"), QStringLiteral("00"), QStringLiteral("0"), QStringLiteral("2500"), QStringLiteral("2")},
        {QStringLiteral("2"), QStringLiteral("136"), QStringLiteral("00"), QStringLiteral("0"), QStringLiteral("2500"), QStringLiteral("2")},
        {QStringLiteral("3"), QStringLiteral("157"), QStringLiteral("00"), QStringLiteral("0"), QStringLiteral("2500"), QStringLiteral("2")},
        {QStringLiteral("2"), QStringLiteral("429"), QStringLiteral("00"), QStringLiteral("0"), QStringLiteral("2500"), QStringLiteral("3")},
    };
    TableShape::InsertRows(connection, Spec(), columns, rows);
}

TDBHashMapList TTieListTable::TolviaSelect(TDBConnection &connection)
{
    // The join leaves out members of a set that is no longer in use, even when the member itself
    // is still marked as used; otherwise they would arrive without their set.
    return TOldTolviaConnection::SelectOld(connection, MasterTableSql::Lines({QStringLiteral("Select a.*"), QStringLiteral("From OldDatabase.TB_TIE_GOOD_PROC a"), QStringLiteral("Inner Join OldDatabase.TB_TIE_GOOD b"), QStringLiteral("On b.TIE_GOOD_NO = a.TIE_GOOD_NO"), QStringLiteral("And b.TIE_GOOD_USE_YN = 'Y'"), QStringLiteral("Where a.TIE_GOOD_PROC_USE_YN = 'Y'"), QStringLiteral("Order by a.TIE_GOOD_PROC_ORDER_NO")}));
}
