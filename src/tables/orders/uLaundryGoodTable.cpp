/*
 * Stores received garments, answers the counter's questions about tags, stock and schedules, and
 * converts garments from the older file attached as OldDatabase. In the conversion, the first page
 * of TolviaSelect makes an empty link table and lays out the reading order in a temporary table,
 * which later pages reuse. The caller then records each garment's old and new numbers through
 * TolviaLinkInsert or TolviaLinkBulkInsert, and photos and claims find their garment by those
 * links. TolviaOrderDrop ends the run. The daily queries treat status '05' as cancelled and leave
 * it out.
 */
#include "uLaundryGoodTable.h"

#include "uOrderShape.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"

using K = TColumnKind;
using I = TInsertValue;
using U = TUpdateSet;

const TOrderTableSpec &TLaundryGoodTable::Spec()
{
    // Made once, on the first call; all later calls share the same object.
    static const TOrderTableSpec spec = [] {
        TOrderTableSpec s(QStringLiteral("Tb_Laundry_Good"), TableDiv::LaundryGood, {
            {"Idx", K::Integer, I::ParamOrNull, U::None},
            {"Laundry_Idx", K::Integer, I::Param, U::None},
            // Null for a garment converted from the older product with a state it had no code for.
            {"Laundry_Status", K::Text, I::ParamOrNull, U::Plain},
            {"Good_Group_Idx", K::Integer, I::Param, U::Plain},
            {"Good_Idx", K::Integer, I::Param, U::Plain},
            {"Tie_Group_Idx", K::Integer, I::ParamOrNull, U::Nullable},
            {"Good_Group_Name", K::Text, I::ParamOrEmpty, U::Plain},
            {"Good_Group_Image", K::Text, I::ParamOrNull, U::Nullable},
            {"Good_Name", K::Text, I::ParamOrEmpty, U::Plain},
            {"Tie_Group_Name", K::Text, I::ParamOrNull, U::Nullable},
            {"Color_Idx", K::Integer, I::ParamOrNull, U::Nullable},
            {"Color_Name", K::Text, I::ParamOrNull, U::Nullable},
            {"Color_Rgb", K::Text, I::ParamOrNull, U::Nullable},
            {"Brand_Idx", K::Integer, I::ParamOrNull, U::Nullable},
            {"Brand_Name", K::Text, I::ParamOrNull, U::Nullable},
            {"Pattern_Idx", K::Integer, I::ParamOrNull, U::Nullable},
            {"Pattern_Name", K::Text, I::ParamOrNull, U::Nullable},
            {"Remark_Idx", K::Text, I::ParamOrNull, U::Nullable},
            {"Remark_Name", K::Text, I::ParamOrNull, U::Nullable},
            {"Group_Type", K::Text, I::Param, U::Plain},
            {"Good_Div", K::Integer, I::ParamOrNull, U::Plain},
            {"Tag_Div", K::Integer, I::Param, U::Nullable},
            {"Tag_Color", K::Text, I::Param, U::Nullable},
            {"Tag_Brn", K::Text, I::Param, U::Nullable},
            {"Tag_No", K::Text, I::Param, U::Nullable},
            {"Tag_UserId", K::Text, I::Param, U::Plain},
            {"Re_Recv", K::Integer, I::Param, U::Plain},
            {"Hurry_Yn", K::Integer, I::Param, U::Plain},
            {"Change_Time", K::Text, I::ParamOrNull, U::Time},
            {"Recv_Date", K::Text, I::Param, U::Plain},
            {"Recv_Time", K::Text, I::Param, U::Plain},
            {"Out_Schedule_Date", K::Text, I::Param, U::Plain},
            {"Completion_Time", K::Text, I::ParamOrNull, U::Nullable},
            {"Out_Time", K::Text, I::ParamOrNull, U::Nullable},
            {"Cancel_Time", K::Text, I::ParamOrNull, U::Nullable},
            {"Good_Count", K::Integer, I::Param, U::Plain},
            {"Wardrobe_No", K::Integer, I::Param, U::Plain},
            {"Comment", K::Text, I::ParamOrNull, U::Nullable},
            {"Reg_Id", K::Text, I::Param, U::Plain},
            {"Reg_Time", K::Text, I::Datetime, U::Time},
            {"Modify_Time", K::Text, I::Datetime, U::Time},
            {"Modify_Id", K::Text, I::Param, U::Always},
        });
        s.Shape.Filters = {"Idx", "Laundry_Idx", "Recv_Date", "Laundry_Status"};
        // Recv_Date and Laundry_Status are filters for reading but are not in the delete list,
        // which names only the garment and its reception.
        s.DeleteFilters = {"Idx", "Laundry_Idx"};
        return s;
    }();
    return spec;
}

namespace {

// Shared by the count and the layout, so that both see the same garments. The group's in-use test
// stands in the On clause: a garment of a retired group stays, with null group columns, whereas
// the same test under Where would drop it. The text ends inside a Where, so a caller may add And
// or Order by but not another Where.
QString oldGoodsFrom()
{
    return FormatSql("   From OldDatabase.TB_CUST_RECV_GOOD a")
           + FormatSql("        Inner Join OldDatabase.Tb_Laundry_Link b")
           + FormatSql("                On b.Old_Laundry_Idx = a.CUST_RECV_NO")
           + FormatSql("        Left Outer Join OldDatabase.TB_GOOD_GROUP c")
           + FormatSql("                On c.GOOD_GROUP_NO = a.GOOD_GROUP_NO")
           + FormatSql("               And c.GOOD_GROUP_USE_YN = 'Y'")
           + FormatSql("  Where a.CUST_RECV_GOOD_USE_YN = 'Y'");
}

} // namespace

// Counts the rows that TolviaSelect lays out, which makes it the total for its pages. The
// receptions must be converted before, because garments without a row in Tb_Laundry_Link are not
// counted.
int TLaundryGoodTable::TolviaCount(TDBConnection &connection)
{
    return OldReader::Count(connection, FormatSql(" Select Count(*) as Cnt") + oldGoodsFrom());
}

// Pages must start with the first and stay on one connection, since later pages only read the
// temporary order made there. A call without Limit lays the order out anew as well.
TDBHashMapList TLaundryGoodTable::TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Starting again at the first page throws away all links written so far, so links may be
    // written only after this call.
    if (OldReader::IsFirstPage(parameter)) {
        // The key is the old reception, the garment's sequence in it and the date together, so
        // linking the same old garment twice with the same date fails.
        OldReader::RecreateLinkTable(
            connection, "Tb_LaundryGood_Link",
            FormatSql(" Create Table OldDatabase.Tb_LaundryGood_Link (") + FormatSql("   Laundry_Idx           integer")
                + FormatSql("   ,Laundry_Good_Idx     integer") + FormatSql("   ,Old_Laundry_Idx      integer")
                + FormatSql("   ,Old_Laundry_Good_Idx integer") + FormatSql("   ,Old_Reg_Date         datetime")
                + FormatSql("   ,Constraint Tb_LaundryGood_Link Primary key (Old_Laundry_Idx, Old_Laundry_Good_Idx, Old_Reg_Date)")
                + FormatSql(" )"));
    }
    // The garments in the order of the older numbers, laid out once for all pages.
    if (OldReader::IsFirstPage(parameter) || !parameter.ContainsKey(QStringLiteral("Limit")))
        OldReader::LayOutOrder(connection, QStringLiteral("Conv_Good_Order"),
                               FormatSql(" Select a.rowid as Place") + FormatSql("        ,b.Laundry_Idx")
                                   + FormatSql("        ,c.rowid as Group_Place") + oldGoodsFrom()
                                   + FormatSql("  Order by a.CUST_RECV_NO, a.CUST_RECV_GOOD_SEQ, b.Laundry_Idx"));
    // Each page finds its garments by the rowids kept in the order table, without sorting the old
    // table again. The group join is a left one because Group_Place is null for a garment without
    // a group in use. Laundry_Idx is the reception's new number, taken from the layout.
    const QString sql = FormatSql(" Select a.*") + FormatSql("        ,o.Laundry_Idx") + FormatSql("        ,c.GOOD_GROUP_NAME")
                        + FormatSql("        ,c.GOOD_GROUP_IMAGE_NAME") + FormatSql("   From temp.Conv_Good_Order o")
                        + FormatSql("        Inner Join OldDatabase.TB_CUST_RECV_GOOD a") + FormatSql("                On a.rowid = o.Place")
                        + FormatSql("        Left Outer Join OldDatabase.TB_GOOD_GROUP c")
                        + FormatSql("                On c.rowid = o.Group_Place") + OldReader::OrderPageClause(QStringLiteral("o"), parameter);
    return QueryRunner::Rows(connection, sql, parameter.WithoutNulls());
}

void TLaundryGoodTable::TolviaOrderDrop(TDBConnection &connection) { OldReader::DropOrder(connection, QStringLiteral("Conv_Good_Order")); }

// Records which new garment an old one became. The table exists only after the first page of
// TolviaSelect.
void TLaundryGoodTable::TolviaLinkInsert(TDBConnection &connection, const TDBHashMap &parameter)
{
    QueryRunner::Exec(connection,
                      FormatSql(" Insert") + FormatSql("   Into OldDatabase.Tb_LaundryGood_Link(")
                          + FormatSql("   Laundry_Idx, Laundry_Good_Idx, Old_Laundry_Idx, Old_Laundry_Good_Idx, Old_Reg_Date")
                          + FormatSql(" )") + FormatSql(" Values(")
                          + FormatSql("   :Laundry_Idx, :Laundry_Good_Idx, :Old_Laundry_Idx, :Old_Laundry_Good_Idx, :Old_Reg_Date")
                          + FormatSql(" )"),
                      parameter.WithoutNulls());
}

// Writes the same five columns as TolviaLinkInsert, for many rows. The values of a row must follow
// the order of the names below, as the placeholders are plain question marks without names.
TBulkInsert TLaundryGoodTable::TolviaLinkBulkInsert(TDBConnection &connection)
{
    QList<TBulkColumn> columns;
    for (const char *name : {"Laundry_Idx", "Laundry_Good_Idx", "Old_Laundry_Idx", "Old_Laundry_Good_Idx", "Old_Reg_Date"})
        columns.append({QString::fromLatin1(name), QStringLiteral("?"), true});
    return TBulkInsert(connection, QStringLiteral("OldDatabase.Tb_LaundryGood_Link"), columns, QString(), QString(), {});
}

// All five tag values must be given, since the conditions are fixed. A tag counts as taken only
// when date, user, number, kind and branch text all agree, so the same number under another
// Tag_Div is free. Limit 1 stops at the first match.
bool TLaundryGoodTable::TagNoDupCheck(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Released and claimed garments keep their tag for the day; only a cancellation frees it.
    // The reception asks this for every tag it hands out: the text is made once, and the same
    // text goes to the connection each time, which then looks at it no more.
    static const QString sql = FormatSql(" Select 1") + FormatSql("   From Tb_Laundry_Good")
                        + FormatSql("  Where Recv_Date = :Search_Date") + FormatSql("    And Tag_UserId = :Tag_UserId")
                        + FormatSql("    And Tag_No = :Tag_No") + FormatSql("    And Tag_Div = :Tag_Div")
                        + FormatSql("    And Tag_Brn = :Tag_Brn") + FormatSql("    And Laundry_Status <> '05'")
                        + FormatSql("  Limit 1");
    return QueryRunner::Any(connection, sql, parameter);
}

namespace {

// The customer is tested in the On clause, which for an inner join works like a Where. No Where is
// written, so the callers can add their own conditions with #And.
QString customerGoodsFrom()
{
    return FormatSql(" Select a.*") + FormatSql("   From Tb_Laundry_Good a") + FormatSql("        Inner Join Tb_Laundry b")
           + FormatSql("                On b.Customer_Id = :Customer_Id") + FormatSql("               And b.Idx = a.Laundry_Idx");
}

} // namespace

// Lists what the customer brought on Recv_Date in other receptions: the one given as Laundry_Idx
// is left out, so a reception being edited does not list its own garments. The day is whatever the
// caller passes; the clock is not read.
TDBHashMapList TLaundryGoodTable::SelectTodayRecvGood(TDBConnection &connection, const TDBHashMap &parameter)
{
    static const QString sql = customerGoodsFrom() + FormatSql("   #And a.Laundry_Idx <> :Laundry_Idx")
                               + FormatSql("   #And a.Recv_Date = :Recv_Date") + FormatSql("   #And a.Laundry_Status <> '05'")
                               + FormatSql("  Order by a.Idx");
    return QueryRunner::Rows(connection, sql, parameter);
}

TDBHashMapList TLaundryGoodTable::SelectNotOutList(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Status '06' stays in this list, unlike in OutScheduleCount. A garment with a null status is
    // not returned, because a comparison with null is never true in SQL.
    static const QString sql = customerGoodsFrom() + FormatSql("   #And a.Laundry_Status not in ('05', '04')")
                               + FormatSql("  Order by a.Idx");
    return QueryRunner::Rows(connection, sql, parameter);
}

TDBHashMapList TLaundryGoodTable::SumWardrobeCount(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Adds up pieces, not rows: garments with Good_Count 2 and 3 in wardrobe 7 give one row with
    // 5. Only status '03' counts, and a wardrobe holding none of these has no row, so the caller
    // must take a missing wardrobe as empty.
    const QString sql = FormatSql(" Select Wardrobe_No, Sum(Good_Count) as Good_Count") + FormatSql("   From Tb_Laundry_Good")
                        + FormatSql("   #And Laundry_Status = '03'") + FormatSql("  Group by Wardrobe_No");
    return QueryRunner::Rows(connection, sql, parameter);
}

// Counts the pieces due on Out_Schedule_Date, or those of all dates when that key is absent.
int TLaundryGoodTable::OutScheduleCount(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Sum over no rows is null; Ifnull turns it into 0, so there is a number to read even when
    // nothing is due.
    QString sql = FormatSql(" Select Ifnull(Sum(Good_Count), 0) as Good_Count") + FormatSql("   From Tb_Laundry_Good");
    if (parameter.ContainsKey("Out_Schedule_Date"))
        sql += FormatSql("   #And Out_Schedule_Date = :Out_Schedule_Date");
    // The list as the in-shop index states it, so that the count reads that index alone.
    sql += FormatSql("   #And Laundry_Status not in ('04', '05', '06')");
    return OrderSql::ScalarInt(connection, sql, parameter);
}

TDBHashMapList TLaundryGoodTable::CustomerRank01(TDBConnection &connection, const TDBHashMap &parameter)
{
    // The inner query makes one row for each pair of customer and item, and the outer one counts
    // those rows. A customer with three garments of one item and one of another gets 2, not 4.
    // Both dates belong to the period. Customers without a garment in it are missing from the
    // result, and no order is set, so the rows do not come ranked.
    const QString sql = FormatSql(" Select Customer_Id") + FormatSql("        ,Count(*) as Total_UseGoodCnt")
                        + FormatSql("   From (Select Tb_Laundry.Customer_Id") + FormatSql("                  ,Count(*) as Total_UseGoodCnt")
                        + FormatSql("             From Tb_Laundry") + FormatSql("                  Inner Join Tb_Laundry_Good")
                        + FormatSql("                          On Tb_Laundry_Good.Laundry_Idx = Tb_Laundry.Idx")
                        + FormatSql("            Where Tb_Laundry_Good.Recv_Date Between :Fr_Date And :To_Date")
                        + FormatSql("              And Tb_Laundry_Good.Laundry_Status <> '05'")
                        + FormatSql("            Group by Tb_Laundry.Customer_Id, Tb_Laundry_Good.Good_Idx") + FormatSql("        ) Laundry")
                        + FormatSql("  Group by Customer_Id");
    return QueryRunner::Rows(connection, sql, parameter);
}
