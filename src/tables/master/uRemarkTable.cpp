/*
 * Ties Tb_Remark to the shared named-list helpers, which do the work of describing, seeding and
 * reading it.
 */
#include "uRemarkTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TRemarkTable::Spec()
{
    static const TTableSpec spec = MasterTableSql::NamedListSpec(QStringLiteral("Tb_Remark"), TableDiv::Remark, QStringLiteral("Remark_Name"));
    return spec;
}

void TRemarkTable::InsertInitialData(TDBConnection &connection)
{
    // Keys and sort positions run from 1 to 4 in this order. The comma is part of each name, not a
    // separator between two entries.
    MasterTableSql::InsertNamedList(connection, Spec(), QStringLiteral("Remark_Name"), {
        QStringLiteral("오염,얼룩"),
        QStringLiteral("해짐,닳음"),
        QStringLiteral("구멍,찢김"),
        QStringLiteral("긁힘,파손"),
    });
}

TDBHashMapList TRemarkTable::TolviaSelect(TDBConnection &connection)
{
    // Sorted by the older table's order number, so the rows arrive in their old display order.
    return MasterTableSql::OldRows(connection, QStringLiteral("TB_GOOD_REMARK"), QStringLiteral("GOOD_REMARK_USE_YN"), QStringLiteral("GOOD_REMARK_ORDER_NO"));
}
