#include "uLaundryTable.h"

#include "uOrderShape.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"

using K = TColumnKind;
using I = TInsertValue;
using U = TUpdateSet;

const TOrderTableSpec &TLaundryTable::Spec()
{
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
        s.UpdateBindsNonNull = false;
        return s;
    }();
    return spec;
}

int TLaundryTable::TolviaCount(TDBConnection &connection)
{
    return OldReader::Count(connection, FormatSql(" Select Count(*) as Cnt") + FormatSql("  From OldDatabase.TB_CUST_RECV")
                                            + FormatSql(" Where CUST_RECV_USE_YN = 'Y'"));
}

TDBHashMapList TLaundryTable::TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter)
{
    if (OldReader::IsFirstPage(parameter)) {
        OldReader::RecreateLinkTable(connection, "Tb_Laundry_Link",
                                     FormatSql(" Create Table OldDatabase.Tb_Laundry_Link (")
                                         + FormatSql("   Laundry_Idx      integer")
                                         + FormatSql("   ,Old_Laundry_Idx integer")
                                         + FormatSql("   ,Old_Reg_Date    datetime")
                                         + FormatSql("   ,Constraint pk_Laundry_Link Primary key (Old_Laundry_Idx, Old_Reg_Date)")
                                         + FormatSql(" )"));
    }
    // The older table has no index to give this order: sorted once for all pages, not once a page.
    // The row itself breaks the ties, so no page skips or repeats a row.
    if (OldReader::IsFirstPage(parameter) || !parameter.ContainsKey(QStringLiteral("Limit")))
        OldReader::LayOutOrder(connection, QStringLiteral("Conv_Laundry_Order"),
                               FormatSql(" Select rowid as Place") + FormatSql("   From OldDatabase.TB_CUST_RECV")
                                   + FormatSql("  Where CUST_RECV_USE_YN = 'Y'")
                                   + FormatSql("  Order by CUST_RECV_NO, CUST_RECV_REG_DATE, rowid"));
    const QString sql = FormatSql(" Select a.*") + FormatSql("   From temp.Conv_Laundry_Order o")
                        + FormatSql("        Inner Join OldDatabase.TB_CUST_RECV a") + FormatSql("                On a.rowid = o.Place")
                        + OldReader::OrderPageClause(QStringLiteral("o"), parameter);
    return QueryRunner::Rows(connection, sql, parameter.WithoutNulls());
}

void TLaundryTable::TolviaOrderDrop(TDBConnection &connection) { OldReader::DropOrder(connection, QStringLiteral("Conv_Laundry_Order")); }

void TLaundryTable::TolviaLinkInsert(TDBConnection &connection, const TDBHashMap &parameter)
{
    QueryRunner::Exec(connection,
                      FormatSql(" Insert") + FormatSql("   Into OldDatabase.Tb_Laundry_Link(")
                          + FormatSql("   Laundry_Idx, Old_Laundry_Idx, Old_Reg_Date") + FormatSql(" )")
                          + FormatSql(" Values(") + FormatSql("   :Laundry_Idx, :Old_Laundry_Idx, :Old_Reg_Date")
                          + FormatSql(" )"),
                      parameter.WithoutNulls());
}

TBulkInsert TLaundryTable::TolviaLinkBulkInsert(TDBConnection &connection)
{
    QList<TBulkColumn> columns;
    for (const char *name : {"Laundry_Idx", "Old_Laundry_Idx", "Old_Reg_Date"})
        columns.append({QString::fromLatin1(name), QStringLiteral("?"), true});
    return TBulkInsert(connection, QStringLiteral("OldDatabase.Tb_Laundry_Link"), columns, QString(), QString(), {});
}
