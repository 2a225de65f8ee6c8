/*
 * Describes the columns of Tb_Laundry_Proc to the shared order-table code and brings the older
 * database's service lines over page by page. Spec() holds the columns and filter lists, which the
 * JSON readers hand on to OrderShape. The conversion needs its calls in order: the first page of
 * TolviaSelect makes the link table and lays out the row order, later pages read from that order,
 * and TolviaOrderDrop ends it. Link rows, written singly or in bulk, go into the table made by
 * that first page.
 */
#include "uLaundryProcTable.h"

#include "uOrderShape.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"

using K = TColumnKind;
using I = TInsertValue;
using U = TUpdateSet;

// The lambda runs on the first call only, and C++ makes that first call safe between threads.
// Callers share one constant object, so a reference to it can be kept.
const TOrderTableSpec &TLaundryProcTable::Spec()
{
    static const TOrderTableSpec spec = [] {
        // An entry gives a column's name, its kind, how an insert fills it and how an update sets
        // it. Idx and Laundry_Good_Idx are the only columns marked U::None: the line's own number
        // and its garment's number are not for updates to set. JSON rows are read by this same
        // list, so a new table column needs its entry here.
        TOrderTableSpec s(QStringLiteral("Tb_Laundry_Proc"), TableDiv::LaundryProc, {
            {"Idx", K::Integer, I::ParamOrNull, U::None},
            {"Laundry_Good_Idx", K::Integer, I::Param, U::None},
            {"Service_Code", K::Text, I::ParamOrNull, U::Nullable},
            {"Service_Name", K::Text, I::ParamOrNull, U::Nullable},
            {"Repair_Idx", K::Integer, I::ParamOrNull, U::Nullable},
            {"Repair_Name", K::Text, I::ParamOrNull, U::Nullable},
            {"Repair_Data01", K::Text, I::ParamOrNull, U::Nullable},
            {"Technical_Idx", K::Integer, I::ParamOrNull, U::Nullable},
            {"Technical_Name", K::Text, I::ParamOrNull, U::Nullable},
            {"NCharge", K::Integer, I::Param, U::Plain},
            {"RCharge", K::Integer, I::Param, U::Plain},
            {"DCharge", K::Integer, I::Param, U::Plain},
            {"ECharge", K::Integer, I::Param, U::Plain},
            {"SCharge", K::Integer, I::Param, U::Plain},
            {"Vat", K::Integer, I::Param, U::Plain},
            {"Mileage_Div", K::Integer, I::Param, U::Plain},
            {"Event_Idx", K::Integer, I::ParamOrNull, U::Nullable},
            {"Event_Name", K::Text, I::ParamOrNull, U::Nullable},
            {"IAmt", K::Integer, I::ParamOrNull, U::Plain},
            {"Comment", K::Text, I::ParamOrNull, U::Nullable},
            {"Cell_MergeString", K::Text, I::Param, U::Plain},
            {"Recv_Time", K::Text, I::Param, U::Plain},
            {"Cancel_YN", K::Integer, I::Param, U::Plain},
            {"Cancel_Time", K::Text, I::ParamOrNull, U::Nullable},
            {"Reg_Id", K::Text, I::Param, U::Plain},
            {"Reg_Time", K::Text, I::DatetimeOrNow, U::Time},
            {"Modify_Time", K::Text, I::DatetimeOrNow, U::Time},
            {"Modify_Id", K::Text, I::Param, U::Always},
        });
        s.Shape.Filters = {"Idx", "Laundry_Good_Idx", "Cancel_YN"};
        // Cancel_YN is in the lists above and below but not in this one: deletes are keyed by the
        // line or by its garment, not by the cancel state.
        s.DeleteFilters = {"Idx", "Laundry_Good_Idx"};
        s.CountFilters = {"Laundry_Good_Idx", "Idx", "Cancel_YN"};
        return s;
    }();
    return spec;
}

namespace {

// Shared by TolviaCount and the order laid out in TolviaSelect, so the count and the pages cover
// the same lines. The inner join leaves out a line whose garment has no row in
// Tb_LaundryGood_Link, so the garment links must be written before either is called. Callers build
// on the aliases a (older line) and b (garment link).
QString oldProcFrom()
{
    return FormatSql("   From OldDatabase.TB_CUST_RECV_GOOD_PROC a")
           + FormatSql("        Inner Join OldDatabase.Tb_LaundryGood_Link b")
           + FormatSql("                On b.Old_Laundry_Idx = a.CUST_RECV_NO")
           + FormatSql("               And b.Old_Laundry_Good_Idx = a.CUST_RECV_GOOD_SEQ")
           + FormatSql("  Where a.CUST_RECV_GOOD_PROC_USE_YN = 'Y'");
}

} // namespace

int TLaundryProcTable::TolviaCount(TDBConnection &connection)
{
    return OldReader::Count(connection, FormatSql(" Select Count(*) as Cnt") + oldProcFrom());
}

TDBHashMapList TLaundryProcTable::TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Only the first page may do this: making the table anew on a later page would lose the links
    // already written for the pages before it.
    if (OldReader::IsFirstPage(parameter)) {
        // The primary key is made of the older numbers and the registration date, so the same
        // three numbers with another date make a link of their own, while a repeat of all four
        // values is refused by the insert.
        OldReader::RecreateLinkTable(
            connection, "Tb_LaundryProc_Link",
            FormatSql(" Create Table OldDatabase.Tb_LaundryProc_Link (") + FormatSql("   Laundry_Idx             integer")
                + FormatSql("   ,Laundry_Good_Idx       integer") + FormatSql("   ,Laundry_Proc_Idx       integer")
                + FormatSql("   ,Old_Laundry_Idx        integer") + FormatSql("   ,Old_Laundry_Good_Idx   integer")
                + FormatSql("   ,Old_Laundry_Proc_Idx   integer") + FormatSql("   ,Old_Reg_Date           datetime")
                + FormatSql("   ,Constraint Tb_LaundryProc_Link Primary key (Old_Laundry_Idx, Old_Laundry_Good_Idx, Old_Laundry_Proc_Idx, Old_Reg_Date)")
                + FormatSql(" )"));
    }
    // Pages must not skip or repeat a line among lines of one registration time: the old keys
    // break the ties. The order is laid out once for all pages.
    if (OldReader::IsFirstPage(parameter) || !parameter.ContainsKey(QStringLiteral("Limit")))
        OldReader::LayOutOrder(connection, QStringLiteral("Conv_Proc_Order"),
                               FormatSql(" Select a.rowid as Place") + FormatSql("        ,b.Laundry_Idx")
                                   + FormatSql("        ,b.Laundry_Good_Idx") + oldProcFrom()
                                   + FormatSql("  Order by a.CUST_RECV_GOOD_PROC_REG_DATE, a.CUST_RECV_NO, a.CUST_RECV_GOOD_SEQ,")
                                   + FormatSql("           a.CUST_RECV_GOOD_PROC_SEQ, b.Laundry_Good_Idx"));
    // The order table holds just the older line's rowid and the new reception and garment numbers;
    // the line's own columns are fetched here by rowid. The filter of oldProcFrom need not be
    // repeated, as only lines that passed it were laid out. The older table's rowids must stay as
    // they are between the first page and the last.
    const QString sql = FormatSql(" Select a.*") + FormatSql("        ,o.Laundry_Idx") + FormatSql("        ,o.Laundry_Good_Idx")
                        + FormatSql("   From temp.Conv_Proc_Order o")
                        + FormatSql("        Inner Join OldDatabase.TB_CUST_RECV_GOOD_PROC a") + FormatSql("                On a.rowid = o.Place")
                        + OldReader::OrderPageClause(QStringLiteral("o"), parameter);
    return QueryRunner::Rows(connection, sql, parameter.WithoutNulls());
}

// Call it after the last page: TolviaSelect reads from this table, so a later page would fail
// until the order is laid out again. A temp table belongs to its connection, so the pages and the
// drop must use the same one.
void TLaundryProcTable::TolviaOrderDrop(TDBConnection &connection) { OldReader::DropOrder(connection, QStringLiteral("Conv_Proc_Order")); }

// Writes a single link from a new line to its older one. The parameter names match the column
// names, and null values are taken out before binding.
void TLaundryProcTable::TolviaLinkInsert(TDBConnection &connection, const TDBHashMap &parameter)
{
    QueryRunner::Exec(connection,
                      FormatSql(" Insert") + FormatSql("   Into OldDatabase.Tb_LaundryProc_Link(")
                          + FormatSql("   Laundry_Idx, Laundry_Good_Idx, Laundry_Proc_Idx, Old_Laundry_Idx,")
                          + FormatSql("   Old_Laundry_Good_Idx, Old_Laundry_Proc_Idx, Old_Reg_Date") + FormatSql(" )")
                          + FormatSql(" Values(") + FormatSql("   :Laundry_Idx, :Laundry_Good_Idx, :Laundry_Proc_Idx, :Old_Laundry_Idx,")
                          + FormatSql("   :Old_Laundry_Good_Idx, :Old_Laundry_Proc_Idx, :Old_Reg_Date") + FormatSql(" )"),
                      parameter.WithoutNulls());
}

// Names the same seven columns in the same order as TolviaLinkInsert. The markers here are plain
// "?", bound by position and not by name, so a change to this order must be matched where the rows
// are filled in.
TBulkInsert TLaundryProcTable::TolviaLinkBulkInsert(TDBConnection &connection)
{
    QList<TBulkColumn> columns;
    for (const char *name : {"Laundry_Idx", "Laundry_Good_Idx", "Laundry_Proc_Idx", "Old_Laundry_Idx", "Old_Laundry_Good_Idx",
                             "Old_Laundry_Proc_Idx", "Old_Reg_Date"})
        columns.append({QString::fromLatin1(name), QStringLiteral("?"), true});
    return TBulkInsert(connection, QStringLiteral("OldDatabase.Tb_LaundryProc_Link"), columns, QString(), QString(), {});
}

void TLaundryProcTable::JsonToMap(const QJsonObject &row, TDBHashMap &map)
{
    // Only the columns that Insert writes: a restored row carrying anything else would fail there.
    OrderShape::JsonToMap(Spec(), row, map);
}

// Works on the JSON text itself where JsonToMap takes a parsed object, with the same column list.
// The result of OrderShape is passed on unchanged, so the caller has to look at it.
bool TLaundryProcTable::JsonTextToMap(QByteArrayView json, TDBHashMap &map)
{
    return OrderShape::JsonTextToMap(Spec(), json, map);
}
