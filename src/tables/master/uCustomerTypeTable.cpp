/*
 * Keeps the customer types with their discount rates in Tb_Customer_Type, fills the table with its
 * starting types and reads the older product's types. Insert and Update put missing times into the
 * caller's map, run their statement and then journal that same map. The starting rows go through
 * Insert, so they are stamped and journalled like any other type.
 */
#include "uCustomerTypeTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TCustomerTypeTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Customer_Type");
        s.TableDiv = TableDiv::CustomerType;
        s.Columns = {
            {QStringLiteral("Idx"), TColumnKind::Integer}, {QStringLiteral("Name"), TColumnKind::Text}, {QStringLiteral("Discount_Rate"), TColumnKind::Real},
            {QStringLiteral("Reg_Time"), TColumnKind::Text}, {QStringLiteral("Comment"), TColumnKind::Text}, {QStringLiteral("Modify_Time"), TColumnKind::Text},
            {QStringLiteral("Modify_Id"), TColumnKind::Text},
        };
        s.Filters = {QStringLiteral("Idx")};
        s.OrderBy = QStringLiteral("Idx");
        s.Paging = false;
        return s;
    }();
    return spec;
}

void TCustomerTypeTable::Insert(TDBConnection &connection, TDBHashMap &parameter)
{
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Reg_Time"));
    // A copy of the text, so the change below stays with this call. The replacement looks for the
    // placeholder with its comma before and its space after, and does nothing if the text is laid
    // out otherwise; the space also keeps it from matching a longer name that begins with Comment.
    QString sql = TableShape::InsertSql(Spec(), parameter);
    // A type without a remark stores null.
    if (!parameter.ContainsKey(QStringLiteral("Comment")))
        sql.replace(QStringLiteral(",:Comment "), QStringLiteral(",null "));
    QueryRunner::Exec(connection, sql, parameter);
    // Read before the journal is written, so that no other insert can come between, and so that
    // the entry holds the type's number.
    parameter.Add(QStringLiteral("Idx"), connection.GetLastIncrementValue());
    TableShape::Journal(connection, Spec(), JobCode::Insert, parameter);
}

void TCustomerTypeTable::Update(TDBConnection &connection, TDBHashMap &parameter)
{
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Modify_Time"));
    QString sql = FormatSql(QStringLiteral(" Update Tb_Customer_Type"));
    // Only the columns in the map are set; the others keep their stored values.
    for (const QString &column : {QStringLiteral("Name"), QStringLiteral("Discount_Rate"), QStringLiteral("Reg_Time"),
                                  QStringLiteral("Comment")}) {
        if (parameter.ContainsKey(column))
            sql += FormatSql(QStringLiteral("   #Set ,%1 = :%1").arg(column));
    }
    // Set on every update, so the map must hold Modify_Id; Modify_Time was filled in above.
    sql += MasterTableSql::Lines({QStringLiteral("   #Set ,Modify_Time = datetime(:Modify_Time)"), QStringLiteral("   #Set ,Modify_Id = :Modify_Id")});
    // Without Idx the statement has no condition and changes every type.
    if (parameter.ContainsKey(QStringLiteral("Idx")))
        sql += FormatSql(QStringLiteral("   #And Idx = :Idx"));
    QueryRunner::Exec(connection, sql, parameter);
    TableShape::Journal(connection, Spec(), JobCode::Update, parameter);
}

void TCustomerTypeTable::InsertInitialData(TDBConnection &connection)
{
    const QStringList columns{QStringLiteral("Idx"), QStringLiteral("Name"), QStringLiteral("Discount_Rate")};
    // The numbers are given and not left to the database, because customers refer to a type by its
    // Idx in Customer_Type.
    const QList<QStringList> rows{
        {QStringLiteral("1"), QStringLiteral("일반"), QStringLiteral("0")},
        {QStringLiteral("2"), QStringLiteral("우수"), QStringLiteral("0")},
        {QStringLiteral("3"), QStringLiteral("VIP"), QStringLiteral("20")},
        {QStringLiteral("4"), QStringLiteral("제휴"), QStringLiteral("30")},
        {QStringLiteral("5"), QStringLiteral("직원"), QStringLiteral("50")},
    };
    MasterTableSql::InsertRows(Spec(), columns, rows, [&](TDBHashMap &map) { Insert(connection, map); });
}

TDBHashMapList TCustomerTypeTable::TolviaSelect(TDBConnection &connection)
{
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_CUST_TYPE"), QStringLiteral("CUST_TYPE_USE_YN"), QStringLiteral(""));
}
