/*
 * Describes the Tb_Laundry columns to the shared order-table code and carries older receptions
 * over from the attached OldDatabase. The conversion goes one of two ways: page by page through
 * TolviaSelect with separately written link rows, or in ranges through TolviaOrder and
 * TolviaInsertSelect, where SQLite copies the rows itself. Both ways lay the sorted receptions out
 * in temp.Conv_Laundry_Order and start with a new Tb_Laundry_Link, so they share that state and
 * cannot be interleaved on one connection. The rowids of the laid-out table drive the paging, the
 * ranges and the new keys.
 */
#include "uLaundryTable.h"

#include "uOrderShape.h"

#include "foundation/uBulkInsert.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"

using K = TColumnKind;
using I = TInsertValue;
using U = TUpdateSet;

const TOrderTableSpec &TLaundryTable::Spec()
{
    // Built on the first call and then kept at one address, which the statement caches rely on:
    // they tell tables apart by the address of their description.
    static const TOrderTableSpec spec = [] {
        TOrderTableSpec s(QStringLiteral("Tb_Laundry"), TableDiv::Laundry, {
            {"Idx", K::Integer, I::ParamOrNull, U::None},
            {"Customer_Id", K::Integer, I::Param, U::Plain},
            {"Recv_Date", K::Text, I::Param, U::Plain},
            {"Delivery_ReqDate", K::Text, I::ParamOrNull, U::Plain},
            {"Delivery_Comment", K::Text, I::ParamOrNull, U::Plain},
            {"Reg_Id", K::Text, I::Param, U::Plain},
            {"Reg_Time", K::Text, I::Datetime, U::Time},
            {"Modify_Time", K::Text, I::Datetime, U::Time},
            {"Modify_Id", K::Text, I::Param, U::Always},
        });
        s.Shape.Filters = {"Idx", "Customer_Id", "Recv_Date"};
        // A Plain column writes its marker whenever the map holds the key, even with null under
        // it: a held null Delivery_Comment gives Delivery_Comment = :Delivery_Comment. The nulls
        // therefore stay among the bound values, so that an update can clear a column.
        s.UpdateBindsNonNull = false;
        return s;
    }();
    return spec;
}

// Uses the same CUST_RECV_USE_YN condition as both laid-out orders, so the count matches the rows
// they hold while the older table stays unchanged.
int TLaundryTable::TolviaCount(TDBConnection &connection)
{
    return OldReader::Count(connection, FormatSql(" Select Count(*) as Cnt") + FormatSql("  From OldDatabase.TB_CUST_RECV")
                                            + FormatSql(" Where CUST_RECV_USE_YN = 'Y'"));
}

namespace {

// Number and registration time form the key together: one older number may appear with different
// times, but a repeated pair is refused.
void recreateLinkTable(TDBConnection &connection)
{
    OldReader::RecreateLinkTable(connection, "Tb_Laundry_Link",
                                 FormatSql(" Create Table OldDatabase.Tb_Laundry_Link (")
                                     + FormatSql("   Laundry_Idx      integer")
                                     + FormatSql("   ,Old_Laundry_Idx integer")
                                     + FormatSql("   ,Old_Reg_Date    datetime")
                                     + FormatSql("   ,Constraint pk_Laundry_Link Primary key (Old_Laundry_Idx, Old_Reg_Date)")
                                     + FormatSql(" )"));
}

// The older receptions in use in the order both ways read them: the older table has no index to
// give it, so it is sorted once for all pages, not once a page; the row itself breaks the ties,
// so no page skips or repeats a row.
const QString kReceptionOrder = QStringLiteral("  Order by CUST_RECV_NO, CUST_RECV_REG_DATE, rowid");

} // namespace

TDBHashMapList TLaundryTable::TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Later pages must leave the link table alone, since by then it may hold the links of the
    // pages already converted.
    if (OldReader::IsFirstPage(parameter))
        recreateLinkTable(connection);
    // A call without Limit reads everything at once and cannot count on an earlier page, so it
    // lays the order out itself. Later pages reuse the table, so the page at Offset 0 has to be
    // read first on the same connection.
    if (OldReader::IsFirstPage(parameter) || !parameter.ContainsKey(QStringLiteral("Limit")))
        OldReader::LayOutOrder(connection, QStringLiteral("Conv_Laundry_Order"),
                               FormatSql(" Select rowid as Place") + FormatSql("   From OldDatabase.TB_CUST_RECV")
                                   + FormatSql("  Where CUST_RECV_USE_YN = 'Y'") + FormatSql(kReceptionOrder));
    const QString sql = FormatSql(" Select a.*") + FormatSql("   From temp.Conv_Laundry_Order o")
                        + FormatSql("        Inner Join OldDatabase.TB_CUST_RECV a") + FormatSql("                On a.rowid = o.Place")
                        + OldReader::OrderPageClause(QStringLiteral("o"), parameter);
    return QueryRunner::Rows(connection, sql, parameter.WithoutNulls());
}

void TLaundryTable::TolviaOrderDrop(TDBConnection &connection) { OldReader::DropOrder(connection, QStringLiteral("Conv_Laundry_Order")); }

int TLaundryTable::TolviaOrder(TDBConnection &connection)
{
    recreateLinkTable(connection);
    // Takes the table name TolviaSelect uses but adds the values to convert under short names.
    // TolviaUnusualRows and TolviaInsertSelect read those names, so they work only after this
    // call, not after a page read.
    OldReader::LayOutOrder(connection, QStringLiteral("Conv_Laundry_Order"),
                           FormatSql(" Select rowid as Place, CUST_RECV_NO as Number, CUST_NO as Customer,")
                               + FormatSql("        CUST_RECV_DATE as Received, CUST_RECV_REG_ID as Reg_Id,")
                               + FormatSql("        CUST_RECV_REG_DATE as Registered, CUST_RECV_CHG_DATE as Changed,")
                               + FormatSql("        CUST_RECV_CHG_ID as Changed_By") + FormatSql("   From OldDatabase.TB_CUST_RECV")
                               + FormatSql("  Where CUST_RECV_USE_YN = 'Y'") + FormatSql(kReceptionOrder));
    return OldReader::CountOrder(connection, QStringLiteral("Conv_Laundry_Order"));
}

// Each test gives true or false and never null, since typeof answers a text even for null and
// IfNull covers a missing Received. Not therefore catches every row that fails a test: a Number
// stored as the text '12' is counted, a null Reg_Id is not.
int TLaundryTable::TolviaUnusualRows(TDBConnection &connection)
{
    // A text or nothing is read as that text or an empty one, both ways; the day is the first
    // ten characters of the reception time, which SQLite counts as the step does only where
    // each character is a plain one.
    static const QString plain = QStringLiteral(
        "typeof(Number) = 'integer' And typeof(Customer) = 'integer'"
        " And typeof(Received) In ('text', 'null') And Not IfNull(Received, '') Glob '*[^ -~]*'"
        " And typeof(Reg_Id) In ('text', 'null') And typeof(Registered) In ('text', 'null')"
        " And typeof(Changed) In ('text', 'null') And typeof(Changed_By) In ('text', 'null')");
    return OldReader::CountOrder(connection, QStringLiteral("Conv_Laundry_Order"), QStringLiteral("Not (%1)").arg(plain));
}

// The three bound values are ?1 = after, ?2 = upTo and ?3 = lastIdx. With lastIdx 500, the range 0
// to 100 takes laid-out rows 1 to 100 and numbers them 501 to 600; the next range, 100 to 200,
// gives 601 to 700. The caller keeps the same lastIdx for all ranges of a run, because the rowid
// already counts the rows converted before.
void TLaundryTable::TolviaInsertSelect(TBulkInsert &insert, TBulkInsert &link, qint64 after, qint64 upTo, qint64 lastIdx)
{
    // In the order of the reception-by-reception row, the new key last.
    static const QList<TBulkSelectColumn> row{
        {"Customer_Id", "p.Customer", {}},
        {"Recv_Date", "IfNull(substr(p.Received, 1, 10), '')", {}},
        {"Delivery_ReqDate", "''", {}},
        {"Delivery_Comment", "''", {}},
        {"Reg_Id", "IfNull(p.Reg_Id, '')", {}},
        {"Reg_Time", "IfNull(p.Registered, '')", {}},
        {"Modify_Time", "IfNull(p.Changed, '')", {}},
        {"Modify_Id", "IfNull(p.Changed_By, '')", {}},
        {"Idx", "null", {}},
    };
    // The reception row leaves Idx null while its link works the key out as ?3 + p.rowid. The two
    // agree only while the table hands out keys without a gap from lastIdx + 1, so nothing else
    // may insert receptions during the run.
    static const QList<TBulkSelectColumn> linkRow{
        {"Laundry_Idx", "?3 + p.rowid", {}}, {"Old_Laundry_Idx", "p.Number", {}}, {"Old_Reg_Date", "IfNull(p.Registered, '')", {}}};
    static const QString from = FormatSql("   From temp.Conv_Laundry_Order p") + FormatSql("  Where p.rowid > ?1 And p.rowid <= ?2")
                                + FormatSql("  Order by p.rowid");
    insert.InsertSelect(row, from, {after, upTo, lastIdx}, QStringLiteral("?3 + p.rowid"));
    link.InsertSelect(linkRow, from, {after, upTo, lastIdx});
}

void TLaundryTable::TolviaLinkInsert(TDBConnection &connection, const TDBHashMap &parameter)
{
    QueryRunner::Exec(connection,
                      FormatSql(" Insert") + FormatSql("   Into OldDatabase.Tb_Laundry_Link(")
                          + FormatSql("   Laundry_Idx, Old_Laundry_Idx, Old_Reg_Date") + FormatSql(" )")
                          + FormatSql(" Values(") + FormatSql("   :Laundry_Idx, :Old_Laundry_Idx, :Old_Reg_Date")
                          + FormatSql(" )"),
                      parameter.WithoutNulls());
}

// The empty key name and empty time list leave all three values to the caller, who supplies them
// in the order of the columns here.
TBulkInsert TLaundryTable::TolviaLinkBulkInsert(TDBConnection &connection)
{
    QList<TBulkColumn> columns;
    for (const char *name : {"Laundry_Idx", "Old_Laundry_Idx", "Old_Reg_Date"})
        columns.append({QString::fromLatin1(name), QStringLiteral("?"), true});
    return TBulkInsert(connection, QStringLiteral("OldDatabase.Tb_Laundry_Link"), columns, QString(), QString(), {});
}
