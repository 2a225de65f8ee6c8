#include "uCidLogTable.h"

#include "uOrderShape.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"

using K = TColumnKind;
using I = TInsertValue;
using U = TUpdateSet;

const TOrderTableSpec &TCidLogTable::Spec()
{
    static const TOrderTableSpec spec = [] {
        TOrderTableSpec s(QStringLiteral("Tb_CidLog"), TableDiv::CidLog, {
            {"Idx", K::Integer, I::ParamOrNull, U::None},
            {"Customer_Id", K::Integer},
            {"Tel_No", K::Text, I::ParamOrNull, U::None},
            {"Caller_No", K::Text, I::ParamOrNull, U::None},
            {"Recv_Date", K::Text, I::ParamOrNull, U::None},
            {"Recv_Time", K::Text, I::DatetimeOrNull, U::None},
            {"Ci_Seqno", K::Text, I::ParamOrNull, U::None},
            {"Mi_SeqNo", K::Text, I::ParamOrNull, U::None},
            {"Call_State", K::Text},
            {"Proc_Link", K::Integer},
        });
        s.InsertTimes.clear();
        s.UpdateTimes.clear();
        return s;
    }();
    return spec;
}

void TCidLogTable::TolviaLinkTable(TDBConnection &connection)
{
    OldReader::RecreateLinkTable(connection, "Tb_Cid_Link",
                                 FormatSql(" Create Table OldDatabase.Tb_Cid_Link (") + FormatSql("   Idx             integer")
                                     + FormatSql("   ,Old_Idx        integer") + FormatSql("   ,Old_Reg_Date   Varchar(10)")
                                     + FormatSql("   ,Constraint pk_Tb_Cid_Link Primary key (Old_Idx, Old_Reg_Date)")
                                     + FormatSql(" )"));
}

int TCidLogTable::TolviaCount(TDBConnection &connection)
{
    return OldReader::Count(connection, FormatSql(" Select Count(*) as Cnt") + FormatSql("   From OldDatabase.TB_CID_HIST")
                                            + FormatSql("  Where CID_HIST_USE_YN = 'Y'"));
}

TDBHashMapList TCidLogTable::TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter)
{
    // The older number, then the row itself for calls of one number: no call falls between two
    // pages or comes on both.
    return QueryRunner::Rows(connection, FormatSql(" Select * ") + FormatSql("   From OldDatabase.TB_CID_HIST")
                                             + FormatSql("  Where CID_HIST_USE_YN = 'Y'")
                                             + FormatSql("  Order by CID_HIST_SEQ, rowid")
                                             + OldReader::PageClause(parameter),
                             parameter.WithoutNulls());
}

void TCidLogTable::TolviaLinkInsert(TDBConnection &connection, const TDBHashMap &parameter)
{
    QueryRunner::Exec(connection,
                      FormatSql(" Insert") + FormatSql("   Into OldDatabase.Tb_Cid_Link(") + FormatSql("   Idx")
                          + FormatSql("   ,Old_Idx") + FormatSql("   ,Old_Reg_Date") + FormatSql(" )") + FormatSql(" Values(")
                          + FormatSql("   :Idx") + FormatSql("   ,:Old_Idx") + FormatSql("   ,:Old_Reg_Date") + FormatSql(" )"),
                      parameter.WithoutNulls());
}

namespace {

QString callFilters(const TDBHashMap &parameter, const QString &prefix)
{
    QString sql;
    if (parameter.ContainsKey("Customer_Id"))
        sql += FormatSql(QStringLiteral("   #And %1Customer_Id = :Customer_Id").arg(prefix));
    if (parameter.ContainsKey("Fr_Date"))
        sql += FormatSql(QStringLiteral("   #And %1Recv_Date Between :Fr_Date And :To_Date").arg(prefix));
    if (parameter.ContainsKey("Ci_Seqno"))
        sql += FormatSql(QStringLiteral("   #And %1Ci_Seqno = :Ci_Seqno").arg(prefix));
    return sql;
}

} // namespace

TDBHashMapList TCidLogTable::Select(TDBConnection &connection, const TDBHashMap &parameter)
{
    return QueryRunner::Rows(connection, FormatSql(" Select *") + FormatSql("   From Tb_CidLog") + callFilters(parameter, {})
                                             + FormatSql("  Order by Idx"),
                             parameter);
}

TDBHashMapList TCidLogTable::SelectWithDelivery(TDBConnection &connection, const TDBHashMap &parameter)
{
    return QueryRunner::Rows(connection,
                             FormatSql(" Select *") + FormatSql("   From Tb_CidLog") + FormatSql("        Left Outer Join Tb_Customer")
                                 + FormatSql("                     On Tb_Customer.Id = Tb_CidLog.Customer_Id")
                                 + FormatSql("        Left Outer Join Tb_Delivery_Info")
                                 + FormatSql("                     On Tb_Delivery_Info.Cid_Idx = Tb_CidLog.Idx")
                                 + callFilters(parameter, "Tb_CidLog.") + FormatSql("  Order by Tb_CidLog.Idx"),
                             parameter);
}

void TCidLogTable::Delete(TDBConnection &connection, const TDBHashMap &parameter)
{
    QString sql = FormatSql(" Delete") + FormatSql("   From Tb_CidLog");
    if (parameter.ContainsKey("Idx"))
        sql += FormatSql(" Where Idx = :Idx");
    QueryRunner::Exec(connection, sql, parameter.WithoutNulls());
    OrderSql::Journal(connection, TableDiv::CidLog, JobCode::Delete, parameter);
}

void TCidLogTable::Update(TDBConnection &connection, TDBHashMap &parameter)
{
    QString sql = FormatSql(" Update Tb_CidLog");
    for (const char *column : {"Customer_Id", "Call_State", "Proc_Link"}) {
        if (!parameter.ContainsKey(column))
            continue;
        sql += FormatSql(parameter.HasValue(column) ? QStringLiteral(" #Set ,%1 = :%1").arg(column)
                                                               : QStringLiteral(" #Set ,%1 = null").arg(column));
    }
    if (parameter.ContainsKey("Idx"))
        sql += FormatSql("   #And Idx = :Idx");
    if (parameter.ContainsKey("Ci_Seqno"))
        sql += FormatSql("   #And Ci_Seqno = :Ci_Seqno");
    QueryRunner::Exec(connection, sql, parameter.WithoutNulls());
    OrderSql::Journal(connection, TableDiv::CidLog, JobCode::Update, parameter);
}
