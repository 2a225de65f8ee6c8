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
        s.Shape.Filters = {"Idx"};
        return s;
    }();
    return spec;
}

TDBHashMapList TDeliveryInfoTable::Search(TDBConnection &connection, const TDBHashMap &parameter)
{
    QString sql = FormatSql(" Select *") + FormatSql("   From Tb_Delivery_Info") + FormatSql("        Inner Join Tb_Customer")
                  + FormatSql("                On Tb_Customer.Id = Tb_Delivery_Info.Customer_Id");
    for (const char *key : {"Idx", "Customer_Id", "Delivery_Div", "Delivery_Status"}) {
        if (parameter.ContainsKey(key))
            sql += FormatSql(QStringLiteral("   #And Tb_Delivery_Info.%1 = :%1").arg(key));
    }
    if (parameter.ContainsKey("Fr_Request_Time"))
        sql += FormatSql("   #And Tb_Delivery_Info.Request_Time Between :Fr_Request_Time And :To_Request_Time");
    if (parameter.ContainsKey("Fr_Reg_Time"))
        sql += FormatSql("   #And " + OrderSql::TimeRange("Tb_Delivery_Info.Reg_Time", "Fr_Reg_Time", "To_Reg_Time"));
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

TDBHashMapList TDeliveryInfoTable::Count(TDBConnection &connection, const TDBHashMap &parameter)
{
    const QString sql = FormatSql(" Select") + FormatSql("         IfNull(Sum(Case When Delivery_Div = 0")
                        + FormatSql("                         Then 1") + FormatSql("                         Else 0 End), 0) as Collect_Count")
                        + FormatSql("        ,IfNull(Sum(Case When Delivery_Div = 1") + FormatSql("                         Then 1")
                        + FormatSql("                         Else 0 End), 0) as Delivery_Count") + FormatSql("   From Tb_Delivery_Info")
                        + FormatSql("   #And Request_Time Between :Fr_Date") + FormatSql("               And :To_Date");
    return QueryRunner::Rows(connection, sql, parameter);
}
