/*
 * Describes, seeds and reads the repair price list. The column layout comes from the charge-table
 * shape shared with the technical charges, so this code adds only the table's name, its starting
 * prices and the query for the older product's repairs. Seeding hands its rows straight to
 * TableShape together with Spec(), while the old rows come back through TOldTolviaConnection and
 * keep the column names of their source table.
 */
#include "uRepairChargeTable.h"

#include "uMasterTableSql.h"
#include "foundation/uDBConnection.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uOldTolviaConnection.h"
#include "foundation/uTableShape.h"

#include <QJsonObject>

const TTableSpec &TRepairChargeTable::Spec()
{
    // Only the table name and its TableDiv are set here. A change to the columns belongs in
    // ChargeTableSpec and would reach the technical charge table as well.
    static const TTableSpec spec =
        MasterTableSql::ChargeTableSpec(QStringLiteral("Tb_Repair_Charge"), TableDiv::RepairCharge);
    // The same object is returned on every call, so the reference stays valid after the caller
    // returns.
    return spec;
}

// Writes 21 repair items with fixed keys. It does not look for existing rows first, so a second
// call would hand over the same Idx values again.
void TRepairChargeTable::InsertInitialData(TDBConnection &connection)
{
    // Thirteen names, and each row below must have thirteen cells in this order: the key, the
    // name, ten charges, then the sort position. A missing charge would shift Sort_Seq into a
    // charge column. Idx is given explicitly here, unlike in the message templates, where the
    // database assigns it.
    const QStringList columns{QStringLiteral("Idx"), QStringLiteral("Name"), QStringLiteral("Charge01"), QStringLiteral("Charge02"), QStringLiteral("Charge03"), QStringLiteral("Charge04"), QStringLiteral("Charge05"), QStringLiteral("Charge06"), QStringLiteral("Charge07"), QStringLiteral("Charge08"), QStringLiteral("Charge09"), QStringLiteral("Charge10"), QStringLiteral("Sort_Seq")};
    // In every row Charge01 to Charge04 hold the same price and Charge05 to Charge10 are 0; the
    // first item, for example, costs 4000 in the first four and 0 in the other six. Idx and
    // Sort_Seq are separate numbers: Idx skips 2 and 5, Sort_Seq skips 2 and 3, so the item with
    // Idx 3 sorts at 4 and the one with Idx 4 at 5. From Idx 6 on the two agree. Code that needs
    // the display order must therefore use Sort_Seq and not the key.
    const QList<QStringList> rows{
        {QStringLiteral("1"), QStringLiteral("하의기장"), QStringLiteral("4000"), QStringLiteral("4000"), QStringLiteral("4000"), QStringLiteral("4000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")},
        {QStringLiteral("3"), QStringLiteral("하의허리"), QStringLiteral("7000"), QStringLiteral("7000"), QStringLiteral("7000"), QStringLiteral("7000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("4")},
        {QStringLiteral("4"), QStringLiteral("하의통"), QStringLiteral("7000"), QStringLiteral("7000"), QStringLiteral("7000"), QStringLiteral("7000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5")},
        {QStringLiteral("6"), QStringLiteral("스커트옆선"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("6")},
        {QStringLiteral("7"), QStringLiteral("스커트힙"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("7")},
        {QStringLiteral("8"), QStringLiteral("스커트기장"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("8")},
        {QStringLiteral("9"), QStringLiteral("상의소매"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("9")},
        {QStringLiteral("10"), QStringLiteral("상의총장"), QStringLiteral("20000"), QStringLiteral("20000"), QStringLiteral("20000"), QStringLiteral("20000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("10")},
        {QStringLiteral("11"), QStringLiteral("상의폼"), QStringLiteral("20000"), QStringLiteral("20000"), QStringLiteral("20000"), QStringLiteral("20000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("11")},
        {QStringLiteral("12"), QStringLiteral("어깨소매"), QStringLiteral("40000"), QStringLiteral("40000"), QStringLiteral("40000"), QStringLiteral("40000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("12")},
        {QStringLiteral("13"), QStringLiteral("어깨"), QStringLiteral("40000"), QStringLiteral("40000"), QStringLiteral("40000"), QStringLiteral("40000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("13")},
        {QStringLiteral("14"), QStringLiteral("코트소매"), QStringLiteral("15000"), QStringLiteral("15000"), QStringLiteral("15000"), QStringLiteral("15000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("14")},
        {QStringLiteral("15"), QStringLiteral("코트총장"), QStringLiteral("25000"), QStringLiteral("25000"), QStringLiteral("25000"), QStringLiteral("25000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("15")},
        {QStringLiteral("16"), QStringLiteral("셔츠소매"), QStringLiteral("13000"), QStringLiteral("13000"), QStringLiteral("13000"), QStringLiteral("13000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("16")},
        {QStringLiteral("17"), QStringLiteral("셔츠폼"), QStringLiteral("18000"), QStringLiteral("18000"), QStringLiteral("18000"), QStringLiteral("18000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("17")},
        {QStringLiteral("18"), QStringLiteral("셔츠기장"), QStringLiteral("12000"), QStringLiteral("12000"), QStringLiteral("12000"), QStringLiteral("12000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("18")},
        {QStringLiteral("19"), QStringLiteral("원피스소매"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("19")},
        {QStringLiteral("20"), QStringLiteral("원피스총장"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("20")},
        {QStringLiteral("21"), QStringLiteral("지퍼수선"), QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("21")},
        {QStringLiteral("22"), QStringLiteral("혼설지퍼수선"), QStringLiteral("8000"), QStringLiteral("8000"), QStringLiteral("8000"), QStringLiteral("8000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("22")},
        {QStringLiteral("23"), QStringLiteral("단추수선"), QStringLiteral("1000"), QStringLiteral("1000"), QStringLiteral("1000"), QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("23")},
    };
    // The cells are all texts; passing Spec() along supplies the kind of each column, so a charge
    // such as "4000" need not be converted here.
    TableShape::InsertRows(connection, Spec(), columns, rows);
}

// Returns the older product's repair items that are in use, in their old display order. The
// columns are those of TB_REPAIR, so a caller has to map them to Name, Charge01 and the rest
// itself.
TDBHashMapList TRepairChargeTable::TolviaSelect(TDBConnection &connection)
{
    // Spelled out instead of calling OldRows, because OldRows can filter on the use flag alone and
    // this query needs a second condition. Both must hold: a row in use with another GOOD_PROC_CD
    // is left out, and so is a row with this code whose flag is not 'Y'.
    const QString sql = MasterTableSql::Lines({QStringLiteral("Select *"), QStringLiteral("From OldDatabase.TB_REPAIR"),
                                               QStringLiteral("Where REPAIR_USE_YN = 'Y'"),
                                               QStringLiteral("And GOOD_PROC_CD = 'S000300004'"),
                                               QStringLiteral("Order by REPAIR_ORDER_NO")});
    // The OldDatabase prefix has a meaning only while the older database is attached under that
    // name, so the statement goes to TOldTolviaConnection and is not run directly on the
    // connection.
    return TOldTolviaConnection::SelectOld(connection, sql);
}
