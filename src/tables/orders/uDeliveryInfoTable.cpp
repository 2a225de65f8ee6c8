/*
 * Keeps pick-up and delivery requests and brings them over from an older file attached as
 * OldDatabase. Spec describes the columns for the shared table code, while Search and Count build
 * their own queries. The conversion has two routes: TolviaSelect hands out old rows page by page,
 * and the bulk route copies them inside SQLite. The bulk route runs in order: TolviaOrder lays out
 * a temporary table, TolviaUnusualRows counts what it cannot take, TolviaInsertSelect copies
 * ranges, and TolviaOrderDrop removes the table. That table belongs to one connection, so these
 * steps must share it.
 */
#include "uDeliveryInfoTable.h"

#include "uOrderShape.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"

using K = TColumnKind;
using I = TInsertValue;
using U = TUpdateSet;

const TOrderTableSpec &TDeliveryInfoTable::Spec()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and later calls cost nothing.
    static const TOrderTableSpec spec = [] {
        TOrderTableSpec s(QStringLiteral("Tb_Delivery_Info"), TableDiv::DeliveryInfo, {
            {"Idx", K::Integer, I::ParamOrNull, U::None},
            {"Customer_Id", K::Integer},
            {"Cid_Idx", K::Integer},
            // A restored row may carry the kind as text; the column's integer affinity stores a number.
            {"Delivery_Div", K::Text},
            {"Delivery_Status", K::Integer},
            {"Reg_Place", K::Integer},
            {"Request_Time", K::Text},
            {"Delivery_Content", K::Text},
            {"Comment", K::Text},
            {"Reg_Time", K::Text, I::ParamOrNow},
            {"Reg_Id", K::Text},
            {"Modify_Time", K::Text, I::ParamOrNow},
            {"Modify_Id", K::Text},
        });
        // Idx is the one general filter here; conditions on customer, kind, status or time are put
        // together in Search.
        s.Shape.Filters = {"Idx"};
        return s;
    }();
    return spec;
}

TDBHashMapList TDeliveryInfoTable::Search(TDBConnection &connection, const TDBHashMap &parameter)
{
    // The inner join leaves out a request whose customer does not exist. Select * returns the
    // columns of both tables, which is why every condition below names Tb_Delivery_Info.
    QString sql = FormatSql(" Select *") + FormatSql("   From Tb_Delivery_Info") + FormatSql("        Inner Join Tb_Customer")
                  + FormatSql("                On Tb_Customer.Id = Tb_Delivery_Info.Customer_Id");
    // The key serves as both column and parameter name, as %1 is replaced in both places:
    // Customer_Id gives "Tb_Delivery_Info.Customer_Id = :Customer_Id". A key that is absent adds
    // no condition.
    for (const char *key : {"Idx", "Customer_Id", "Delivery_Div", "Delivery_Status"}) {
        if (parameter.ContainsKey(key))
            sql += FormatSql(QStringLiteral("   #And Tb_Delivery_Info.%1 = :%1").arg(key));
    }
    // The presence of Fr_Request_Time alone switches the range on, so To_Request_Time has to come
    // with it. Between includes both ends.
    if (parameter.ContainsKey("Fr_Request_Time"))
        sql += FormatSql("   #And Tb_Delivery_Info.Request_Time Between :Fr_Request_Time And :To_Request_Time");
    if (parameter.ContainsKey("Fr_Reg_Time"))
        sql += FormatSql("   #And " + OrderSql::TimeRange("Tb_Delivery_Info.Reg_Time", "Fr_Reg_Time", "To_Reg_Time"));
    // Idx settles the order of requests with the same time, so repeated searches list them alike.
    sql += FormatSql("  Order by Tb_Delivery_Info.Request_Time, Tb_Delivery_Info.Idx");
    return QueryRunner::Rows(connection, sql, parameter);
}

TDBHashMapList TDeliveryInfoTable::TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Requests without a call number first; the request's creation time and the row itself
    // break the ties, so that the pages neither skip nor repeat a request.
    return QueryRunner::Rows(
        connection, FormatSql(" Select a.*") + FormatSql("        ,b.Idx as Cid_Idx") + FormatSql("   From OldDatabase.TB_COLLECT_GOOD a")
                        + FormatSql("        Left Outer Join OldDatabase.Tb_Cid_Link b") + FormatSql("                On b.Old_Idx = a.CID_HIST_SEQ")
                        + FormatSql("               And b.Old_Reg_Date = strftime('%Y-%m-%d', a.COLLECT_GOOD_CREATE_DATE)")
                        + FormatSql("  Where a.COLLECT_GOOD_USE_YN = 'Y'")
                        + FormatSql("  Order by a.CID_HIST_SEQ, a.COLLECT_GOOD_CREATE_DATE, a.rowid") + OldReader::PageClause(parameter),
        parameter.WithoutNulls());
}

namespace {

// Gives the SQL that reads an old column as text, with null turned into an empty text. The alias a
// is fixed, so the query using it must call the old table a.
QString text(const char *column) { return QStringLiteral("IfNull(Cast(a.%1 As text), '')").arg(QLatin1String(column)); }

} // namespace

// Plain is worked out for each row while the order is laid out, so the later check need not read
// the old table again. The last condition compares the length in characters with the length in
// bytes; they agree for ASCII only. It uses Is rather than =, so that a null request time passes
// instead of making the result null.
int TDeliveryInfoTable::TolviaOrder(TDBConnection &connection)
{
    // The request time is cut to its first 16 characters: a plain one is written in ASCII only,
    // where a character and a UTF-16 unit are one.
    const QString plain =
        OldReader::PlainForms(QStringLiteral("a"), {"CUST_NO"}, {"COLLECT_GOOD_TYPE_CD", "COLLECT_GOOD_STATE_CD", "COLLECT_GOOD_RECV_POSITION_CD"},
                              {"COLLECT_GOOD_RECV_DATE", "COLLECT_GOOD_TEXT", "COLLECT_GOOD_REMARK", "COLLECT_GOOD_REG_DATE",
                               "COLLECT_GOOD_REG_ID", "COLLECT_GOOD_CHG_DATE", "COLLECT_GOOD_CHG_ID"})
        + QStringLiteral(" And typeof(b.Idx) In ('integer', 'null')"
                         " And length(a.COLLECT_GOOD_RECV_DATE) Is length(Cast(a.COLLECT_GOOD_RECV_DATE As blob))");
    // A table left from an earlier run on this connection would make the Create below fail.
    TolviaOrderDrop(connection);
    // The new table's rowids run from 1 in the Order by sequence, and TolviaInsertSelect relies on
    // this for both its ranges and its numbering. The order must stay that of TolviaSelect, or the
    // two routes would number the requests differently.
    QueryRunner::Exec(connection, FormatSql(" Create Temp Table Conv_Delivery_Order As")
                                      + FormatSql(QStringLiteral(" Select a.rowid as Old_Row, b.Idx as Cid_Idx, (%1) as Plain").arg(plain))
                                      + FormatSql("   From OldDatabase.TB_COLLECT_GOOD a")
                                      + FormatSql("        Left Outer Join OldDatabase.Tb_Cid_Link b")
                                      + FormatSql("                On b.Old_Idx = a.CID_HIST_SEQ")
                                      + FormatSql("               And b.Old_Reg_Date = strftime('%Y-%m-%d', a.COLLECT_GOOD_CREATE_DATE)")
                                      + FormatSql("  Where a.COLLECT_GOOD_USE_YN = 'Y'")
                                      + FormatSql("  Order by a.CID_HIST_SEQ, a.COLLECT_GOOD_CREATE_DATE, a.rowid"));
    return OldReader::CountOrder(connection, QStringLiteral("Conv_Delivery_Order"));
}

int TDeliveryInfoTable::TolviaUnusualRows(TDBConnection &connection)
{
    return OldReader::CountOrder(connection, QStringLiteral("Conv_Delivery_Order"), QStringLiteral("Not Plain"));
}

void TDeliveryInfoTable::TolviaInsertSelect(TBulkInsert &insert, qint64 after, qint64 upTo, qint64 lastIdx)
{
    // Codes not listed, and null, fall to the Else values: kind 0, status 2, place 3. A request
    // without a call gets Cid_Idx 0. The request time loses its seconds: "2020-05-01 10:30:00"
    // becomes "2020-05-01 10:30".
    static const QList<TBulkSelectColumn> row{
        {"Idx", "null", {}},
        {"Customer_Id", "a.CUST_NO", {}},
        {"Cid_Idx", "IfNull(p.Cid_Idx, 0)", {}},
        {"Delivery_Div", "Case When a.COLLECT_GOOD_TYPE_CD = 'S003300001' Then 1 Else 0 End", {}},
        {"Delivery_Status", "Case a.COLLECT_GOOD_STATE_CD When 'S003500001' Then 0 When 'S003500002' Then 1 Else 2 End", {}},
        {"Reg_Place",
         "Case a.COLLECT_GOOD_RECV_POSITION_CD When 'S003400001' Then 0 When 'S003400002' Then 1 When 'S003400003' Then 2 Else 3 End",
         {}},
        {"Request_Time", QStringLiteral("substr(%1, 1, 16)").arg(text("COLLECT_GOOD_RECV_DATE")), {}},
        {"Delivery_Content", text("COLLECT_GOOD_TEXT"), {}},
        {"Comment", text("COLLECT_GOOD_REMARK"), {}},
        {"Reg_Time", text("COLLECT_GOOD_REG_DATE"), {}},
        {"Reg_Id", text("COLLECT_GOOD_REG_ID"), {}},
        {"Modify_Time", text("COLLECT_GOOD_CHG_DATE"), {}},
        {"Modify_Id", text("COLLECT_GOOD_CHG_ID"), {}},
    };
    // The range leaves out its start and includes its end, so passing one call's upTo as the next
    // call's after neither skips nor repeats a row.
    static const QString from = FormatSql("   From temp.Conv_Delivery_Order p")
                                + FormatSql("        Inner Join OldDatabase.TB_COLLECT_GOOD a On a.rowid = p.Old_Row")
                                + FormatSql("  Where p.rowid > ?1 And p.rowid <= ?2") + FormatSql("  Order by p.rowid");
    // The list binds ?1 to after, ?2 to upTo and ?3 to lastIdx. With lastIdx 500, the rows 1 to
    // 100 take the numbers 501 to 600. lastIdx must stay the same for all ranges of a run, since
    // p.rowid already counts on from range to range.
    insert.InsertSelect(row, from, {after, upTo, lastIdx}, QStringLiteral("?3 + p.rowid"));
}

void TDeliveryInfoTable::TolviaOrderDrop(TDBConnection &connection)
{
    OldReader::DropOrder(connection, QStringLiteral("Conv_Delivery_Order"));
}

TDBHashMapList TDeliveryInfoTable::Count(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Without a Group by there is one row even when no request matches; Sum is then null and
    // IfNull makes it 0. Kinds 0, 0 and 1 give Collect_Count 2 and Delivery_Count 1; any other
    // kind counts in neither.
    const QString sql = FormatSql(" Select") + FormatSql("         IfNull(Sum(Case When Delivery_Div = 0")
                        + FormatSql("                         Then 1") + FormatSql("                         Else 0 End), 0) as Collect_Count")
                        + FormatSql("        ,IfNull(Sum(Case When Delivery_Div = 1") + FormatSql("                         Then 1")
                        + FormatSql("                         Else 0 End), 0) as Delivery_Count") + FormatSql("   From Tb_Delivery_Info")
                        + FormatSql("   #And Request_Time Between :Fr_Date") + FormatSql("               And :To_Date");
    return QueryRunner::Rows(connection, sql, parameter);
}
