#include "uCustomerRankTable.h"

#include "uMasterTableSql.h"
#include "foundation/uBoundedMemo.h"
#include "foundation/uKeyListTexts.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

#include <array>

const TTableSpec &TCustomerRankTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Customer_Rank");
        s.TableDiv = TableDiv::CustomerRank;
        s.Columns = {
            {QStringLiteral("Statistic_Ym"), TColumnKind::Text}, {QStringLiteral("Customer_Id"), TColumnKind::Integer}, {QStringLiteral("Total_Visit"), TColumnKind::Integer},
            {QStringLiteral("Total_Amt"), TColumnKind::Integer}, {QStringLiteral("Total_UseCnt"), TColumnKind::Integer}, {QStringLiteral("Total_UseGoodCnt"), TColumnKind::Integer},
            {QStringLiteral("Amt_Rank"), TColumnKind::Integer}, {QStringLiteral("Amt_Rank_Rate"), TColumnKind::Integer}, {QStringLiteral("Visit_Rank"), TColumnKind::Integer},
            {QStringLiteral("Visit_Rank_Rate"), TColumnKind::Integer}, {QStringLiteral("Total_CustomerCnt"), TColumnKind::Integer}, {QStringLiteral("Statistic_Time"), TColumnKind::Text},
        };
        s.Filters = {QStringLiteral("Statistic_Ym"), QStringLiteral("Customer_Id")};
        s.GeneratedKey.clear();
        s.DeleteKeys = {QStringLiteral("Statistic_Ym")};
        return s;
    }();
    return spec;
}

void TCustomerRankTable::Insert(TDBConnection &connection, TDBHashMap &parameter)
{
    MasterTableSql::NowIfAbsent(parameter, QStringLiteral("Statistic_Time"));
    // One text for every row (the table has no generated key nor stamped times), so that the
    // ranking's thousands of rows go as one prepared statement without its text looked at again.
    static const QString sql = [] {
        QString text = TableShape::InsertSql(Spec(), TDBHashMap());
        text.replace(QStringLiteral(",:Statistic_Time "), QStringLiteral(",datetime(:Statistic_Time) "));
        return text;
    }();
    QueryRunner::Exec(connection, sql, parameter);
    TableShape::Journal(connection, Spec(), JobCode::Insert, parameter);
}

// Limit without Offset: a map with Offset fails.
TDBHashMapList TCustomerRankTable::Select(TDBConnection &connection, const TDBHashMap &parameter)
{
    // The text depends only on which filters and whether a limit the map has: made once for each
    // such shape (the laundry screen reads a customer's rank each time it opens on one).
    // The text of a key list this thread selected by lately, as the customer's table keeps it.
    thread_local TKeyListTexts<4> shaped;
    const std::shared_ptr<const TDBHashMapKeys> &keyList = parameter.KeyList();
    if (const QString *known = shaped.Find(keyList))
        return QueryRunner::Rows(connection, *known, parameter);
    const QStringList &filters = Spec().Filters;
    quint32 shape = parameter.ContainsKey(QStringLiteral("Limit")) ? 1 : 0;
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (parameter.ContainsKey(filters[i]))
            shape |= quint32(2) << i;
    }
    static BoundedMemo<quint32, QString> texts(64);
    const QString sql = texts.Get(shape, [&] {
        QString text = TableShape::SelectSql(Spec(), TDBHashMap(parameter)).section(QStringLiteral("Limit"), 0, 0);
        if (parameter.ContainsKey(QStringLiteral("Limit")))
            text += FormatSql(QStringLiteral("  Limit :Limit"));
        return text;
    });
    shaped.Keep(keyList, sql);
    return QueryRunner::Rows(connection, sql, parameter);
}

TDBHashMapList TCustomerRankTable::TolviaSelect(TDBConnection &connection)
{
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_CUST_RANK"), QStringLiteral("CUST_RANK_USE_YN"), QStringLiteral(""));
}
