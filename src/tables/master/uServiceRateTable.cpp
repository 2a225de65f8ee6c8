/*
 * Describes the table of price-grade rates and seeds its single row; with no key column, nothing
 * here tells one row from another, so the code depends on there being just one.
 */
#include "uServiceRateTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TServiceRateTable::Spec()
{
    static const TTableSpec spec = [] {
        TTableSpec s;
        s.Table = QStringLiteral("Tb_Service_Rate");
        s.TableDiv = TableDiv::ServiceRate;
        s.Columns = {
            {QStringLiteral("Rate00"), TColumnKind::Real}, {QStringLiteral("Rate01"), TColumnKind::Real}, {QStringLiteral("Rate02"), TColumnKind::Real},
            {QStringLiteral("Rate03"), TColumnKind::Real}, {QStringLiteral("Rate04"), TColumnKind::Real}, {QStringLiteral("Rate05"), TColumnKind::Real},
            {QStringLiteral("Reg_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Time"), TColumnKind::Text}, {QStringLiteral("Modify_Id"), TColumnKind::Text},
        };
        // No paging for a single row, and the key settings are cleared because the table has no
        // Idx that could be generated or matched.
        s.Paging = false;
        s.GeneratedKey.clear();
        s.UpdateKeys.clear();
        s.DeleteKeys.clear();
        return s;
    }();
    return spec;
}

void TServiceRateTable::InsertInitialData(TDBConnection &connection)
{
    const QStringList columns{QStringLiteral("Rate00"), QStringLiteral("Rate01"), QStringLiteral("Rate02"), QStringLiteral("Rate03"), QStringLiteral("Rate04"), QStringLiteral("Rate05")};
    // Percentages by grade: 100 keeps the normal price, 150 is one and a half times it, 200 double
    // and 70 a reduction. Grades 4 and 5 start at 0.
    const QList<QStringList> rows{
        {QStringLiteral("100"), QStringLiteral("150"), QStringLiteral("200"), QStringLiteral("70"), QStringLiteral("0"), QStringLiteral("0")},
    };
    TableShape::InsertRows(connection, Spec(), columns, rows);
}
