/*
 * Describes, stores and queries the promotion events, both alone and joined with their detail
 * lines. Insert fills in defaults, writes the row, then puts the new Idx in the caller's map and
 * journals it. The queries build their text piece by piece, adding a condition only when the map
 * holds its key, so a missing key widens the result instead of matching nothing. Conditions start
 * with #And whether or not another precedes them, which lets optional ones be appended freely.
 */
#include "uEventTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TEventTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Event");
        s.TableDiv = TableDiv::Event;
        s.Columns = {
            {QStringLiteral("Idx"), TColumnKind::Integer}, {QStringLiteral("Name"), TColumnKind::Text}, {QStringLiteral("Status"), TColumnKind::Integer},
            {QStringLiteral("Start_Date"), TColumnKind::Text}, {QStringLiteral("End_Date"), TColumnKind::Text}, {QStringLiteral("Sunday"), TColumnKind::Integer},
            {QStringLiteral("Monday"), TColumnKind::Integer}, {QStringLiteral("Tuesday"), TColumnKind::Integer}, {QStringLiteral("Wednesday"), TColumnKind::Integer},
            {QStringLiteral("Thursday"), TColumnKind::Integer}, {QStringLiteral("Friday"), TColumnKind::Integer}, {QStringLiteral("Saturday"), TColumnKind::Integer},
            {QStringLiteral("Service_Code"), TColumnKind::Text}, {QStringLiteral("Discount_Div"), TColumnKind::Integer}, {QStringLiteral("Discount_Rate"), TColumnKind::Integer},
            {QStringLiteral("Minimun_Amount"), TColumnKind::Integer}, {QStringLiteral("Round_Div01"), TColumnKind::Integer}, {QStringLiteral("Round_Div02"), TColumnKind::Integer},
            {QStringLiteral("Reg_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Id"), TColumnKind::Text},
        };
        s.Filters = {QStringLiteral("Idx"), QStringLiteral("Status")};
        return s;
    }();
    return spec;
}

// The map is changed on purpose: on return it holds both times and the new Idx. The times go in
// first because the statement is built from this same map.
void TEventTable::Insert(TDBConnection &connection, TDBHashMap &parameter)
{
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Reg_Time"));
    QString sql = TableShape::InsertSql(Spec(), parameter);
    // The discount settings are optional: stored as null when the map lacks them.
    for (const QString &column : {QStringLiteral("Service_Code"), QStringLiteral("Discount_Div"), QStringLiteral("Discount_Rate"),
                                  QStringLiteral("Minimun_Amount"), QStringLiteral("Round_Div01"), QStringLiteral("Round_Div02")}) {
        // Without Discount_Rate, ",:Discount_Rate " becomes ",null ", so no placeholder is left
        // without a value. The match needs the exact comma before and space after that InsertSql
        // writes; if that spacing changes, the replacement silently does nothing. A key that is
        // present keeps its placeholder, even when its value is null.
        if (!parameter.ContainsKey(column))
            sql.replace(QStringLiteral(",:%1 ").arg(column), QStringLiteral(",null "));
    }
    QueryRunner::Exec(connection, sql, parameter);
    // Read straight after the insert, before anything else writes on this connection, and added
    // before the journal call so that the entry carries the new number.
    parameter.Add(QStringLiteral("Idx"), connection.GetLastIncrementValue());
    TableShape::Journal(connection, Spec(), JobCode::Insert, parameter);
}

// Running events whose period holds Search_Date (every running event without it).
int TEventTable::Count(TDBConnection &connection, const TDBHashMap &parameter)
{
    QString sql = MasterTableSql::Lines({QStringLiteral(" Select Count(*) as Cnt"), QStringLiteral("   From Tb_Event")});
    // Both ends count: an event is included on its first and on its last day. Weekdays and the
    // minimum amount play no part here, unlike in FindEvent.
    if (parameter.ContainsKey(QStringLiteral("Search_Date")))
        sql += MasterTableSql::Lines({QStringLiteral("   #And Start_Date <= :Search_Date"), QStringLiteral("   #And End_Date >= :Search_Date")});
    sql += FormatSql(QStringLiteral("   #And Status = 0"));
    return int(variantText::toInt(QueryRunner::Scalar(connection, sql, parameter)));
}

TDBHashMapList TEventTable::TolviaSelect(TDBConnection &connection)
{
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_EVENT"), QStringLiteral("EVENT_USE_YN"), QStringLiteral(""));
}

TDBHashMapList TEventTable::FindEvent(TDBConnection &connection, const TDBHashMap &parameter)
{
    QString sql = MasterTableSql::Lines({QStringLiteral(" Select *"), QStringLiteral("   From Tb_Event a"),
                                         QStringLiteral("        Inner Join Tb_Event_Detail b"),
                                         QStringLiteral("                On b.Event_Idx = a.Idx"),
                                         QStringLiteral("               And b.Good_Idx = :Good_Idx"),
                                         QStringLiteral("               And b.Service_Code = :Service_Code"),
                                         QStringLiteral("   #And a.Status = :Status")});
    for (const QString &day : {QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Thursday"),
                               QStringLiteral("Wednesday"), QStringLiteral("Tuesday"), QStringLiteral("Friday"),
                               QStringLiteral("Saturday")}) {
        // arg fills both %1 marks, so Monday gives "a.Monday = :Monday". The name list fixes which
        // keys can become column names, and its order does not matter as the conditions all have
        // to hold.
        if (parameter.ContainsKey(day))
            sql += FormatSql(QStringLiteral("   #And a.%1 = :%1").arg(day));
    }
    // The caller passes the amount to test, not a minimum: with 15000 an event asking for 10000
    // matches and one asking for 20000 does not.
    if (parameter.ContainsKey(QStringLiteral("Minimun_Amount")))
        sql += FormatSql(QStringLiteral("   #And a.Minimun_Amount <= :Minimun_Amount"));
    // Between includes both end dates. The date columns are text, so Search_Date must be written
    // in the same layout as the stored dates to compare correctly.
    sql += MasterTableSql::Lines({QStringLiteral("   #And :Search_Date Between a.Start_Date"),
                                  QStringLiteral("                And a.End_Date")});
    return QueryRunner::Rows(connection, sql, parameter);
}

// Returns one row per detail line, not per event: an event with three lines comes back three
// times, and one without lines is left out by the inner join. Limit therefore counts lines, and a
// caller that sets it must supply Offset as well.
TDBHashMapList TEventTable::SelectWithDetail(TDBConnection &connection, const TDBHashMap &parameter)
{
    QString sql = MasterTableSql::Lines({QStringLiteral(" Select *"), QStringLiteral("   From Tb_Event"),
                                         QStringLiteral("        Inner Join Tb_Event_Detail"),
                                         QStringLiteral("                On Tb_Event.Idx = Tb_Event_Detail.Event_Idx")});
    if (parameter.ContainsKey(QStringLiteral("Idx")))
        sql += FormatSql(QStringLiteral("   #And Tb_Event.Idx = :Idx"));
    if (parameter.ContainsKey(QStringLiteral("Status")))
        sql += FormatSql(QStringLiteral("   #And Tb_Event.Status = :Status"));
    if (parameter.ContainsKey(QStringLiteral("Limit")))
        sql += MasterTableSql::Lines({QStringLiteral("  Limit :Limit"), QStringLiteral("  Offset :Offset")});
    return QueryRunner::Rows(connection, sql, parameter);
}

// Statuses 0, 0, 9 and 5 give 2, 1 and 4: a status other than 0 or 9 counts in the total only. On
// an empty table the two sums are null, while Total_Count is 0.
TDBHashMapList TEventTable::Summary(TDBConnection &connection, const TDBHashMap &parameter)
{
    const QString sql = MasterTableSql::Lines({QStringLiteral(" Select Sum(Case Status When 0 Then 1 Else 0 End) as Enable_Count"),
                                               QStringLiteral("        ,Sum(Case Status When 9 Then 1 Else 0 End) as Disable_Count"),
                                               QStringLiteral("        ,Count(*) as Total_Count"), QStringLiteral("   From Tb_Event")});
    return QueryRunner::Rows(connection, sql, parameter);
}
