/*
 * Supplies what is particular to Tb_Technical_Charge: its spec, its starting price list and the
 * query for the older product's items. Reading and writing the table are left to the shared base,
 * which works from the spec. The starting rows also go through shared code, with the spec passed
 * along, while the older items come through the separate old-database connection.
 */
#include "uTechnicalChargeTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uOldTolviaConnection.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

// The columns and keys come from the shared charge-table builder; only the table name and its
// TableDiv are given here. A change to the layout therefore belongs in the builder and reaches
// every table built with it.
const TTableSpec &TTechnicalChargeTable::Spec()
{
    // Built on the first call; later calls return a reference to the same object, so callers may
    // keep it for the life of the program.
    static const TTableSpec spec =
        MasterTableSql::ChargeTableSpec(QStringLiteral("Tb_Technical_Charge"), TableDiv::TechnicalCharge);
    return spec;
}

void TTechnicalChargeTable::InsertInitialData(TDBConnection &connection)
{
    // Gives the meaning of each position in the rows below. Every row must hold 13 values in this
    // order: a missing or swapped one would put a price under the wrong column.
    const QStringList columns{QStringLiteral("Idx"), QStringLiteral("Name"), QStringLiteral("Charge01"), QStringLiteral("Charge02"), QStringLiteral("Charge03"), QStringLiteral("Charge04"), QStringLiteral("Charge05"), QStringLiteral("Charge06"), QStringLiteral("Charge07"), QStringLiteral("Charge08"), QStringLiteral("Charge09"), QStringLiteral("Charge10"), QStringLiteral("Sort_Seq")};
    // Charge01 to Charge04 carry the same price and Charge05 to Charge10 are 0: item 24 costs 5000
    // in the first four and 0 in the other six. The Idx values are fixed, running from 24 to 39.
    // Sort_Seq does not identify a row, as items 25 and 38 both have 2, so look items up by Idx.
    const QList<QStringList> rows{
        {QStringLiteral("24"), QStringLiteral("증백"), QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")},
        {QStringLiteral("25"), QStringLiteral("표백"), QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2")},
        {QStringLiteral("26"), QStringLiteral("유연가공"), QStringLiteral("3000"), QStringLiteral("3000"), QStringLiteral("3000"), QStringLiteral("3000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("3")},
        {QStringLiteral("27"), QStringLiteral("발수가공"), QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("4")},
        {QStringLiteral("28"), QStringLiteral("복원처리"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5")},
        {QStringLiteral("29"), QStringLiteral("실리콘"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("6")},
        {QStringLiteral("30"), QStringLiteral("풀먹임"), QStringLiteral("1000"), QStringLiteral("1000"), QStringLiteral("1000"), QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("7")},
        {QStringLiteral("31"), QStringLiteral("황변제거"), QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("8")},
        {QStringLiteral("32"), QStringLiteral("묵황변"), QStringLiteral("3000"), QStringLiteral("3000"), QStringLiteral("3000"), QStringLiteral("3000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("9")},
        {QStringLiteral("33"), QStringLiteral("겨드랑이황변"), QStringLiteral("3000"), QStringLiteral("3000"), QStringLiteral("3000"), QStringLiteral("3000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("10")},
        {QStringLiteral("34"), QStringLiteral("잉크제거"), QStringLiteral("2000"), QStringLiteral("2000"), QStringLiteral("2000"), QStringLiteral("2000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("11")},
        {QStringLiteral("35"), QStringLiteral("피제거(부분)"), QStringLiteral("3000"), QStringLiteral("3000"), QStringLiteral("3000"), QStringLiteral("3000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("12")},
        {QStringLiteral("36"), QStringLiteral("피제거(전체)"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("13")},
        {QStringLiteral("37"), QStringLiteral("토사물"), QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("14")},
        {QStringLiteral("38"), QStringLiteral("카브라"), QStringLiteral("3000"), QStringLiteral("3000"), QStringLiteral("3000"), QStringLiteral("3000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2")},
        {QStringLiteral("39"), QStringLiteral("단수선"), QStringLiteral("4000"), QStringLiteral("4000"), QStringLiteral("4000"), QStringLiteral("4000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("3")},
    };
    // The rows name no times and no Modify_Id, so these are not set from the lists here.
    TableShape::InsertRows(connection, Spec(), columns, rows);
}

// Returns the older product's rows under their old column names, such as REPAIR_ORDER_NO. They do
// not fit Spec() as they stand, so a caller has to convert them before an Insert.
TDBHashMapList TTechnicalChargeTable::TolviaSelect(TDBConnection &connection)
{
    // Both conditions are needed: the first drops items no longer in use, the second keeps repair
    // rows with another process code from coming in as technical charges.
    const QString sql = MasterTableSql::Lines({QStringLiteral("Select *"), QStringLiteral("From OldDatabase.TB_REPAIR"),
                                               QStringLiteral("Where REPAIR_USE_YN = 'Y'"),
                                               QStringLiteral("And GOOD_PROC_CD = 'S000300005'"),
                                               QStringLiteral("Order by REPAIR_ORDER_NO")});
    // The query names OldDatabase, so it goes through the old-product connection class and not
    // through the ordinary query runner.
    return TOldTolviaConnection::SelectOld(connection, sql);
}
