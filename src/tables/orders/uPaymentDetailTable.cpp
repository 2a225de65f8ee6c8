#include "uPaymentDetailTable.h"

#include "uOrderShape.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"

using K = TColumnKind;
using I = TInsertValue;
using U = TUpdateSet;

const TOrderTableSpec &TPaymentDetailTable::Spec()
{
    static const TOrderTableSpec spec = [] {
        QList<TOrderColumn> columns = {
            {"Idx", K::Integer, I::ParamOrNull, U::None},
            {"Payment_Idx", K::Integer, I::Param, U::None},
            {"Laundry_Proc_Idx", K::Integer, I::Param, U::None},
            {"Cancel_Div", K::Integer, I::Param, U::Plain},
            {"Proc_Time", K::Text, I::ParamOrNow, U::Plain},
            {"Cancel_Time", K::Text, I::ParamOrNull, U::Plain},
        };
        for (const char *amount : {"Cash_Amt", "Card_Amt", "Vat", "Balance_Use_Amt", "Mileage_Use_Amt", "DCharge",
                                   "Cash_Mileage", "Card_Mileage", "Payment_Div"})
            columns.append({amount, K::Integer, I::Param, U::Plain});
        columns.append({"Reg_Time", K::Text, I::ParamOrNow, U::Plain});
        columns.append({"Reg_Id", K::Text, I::Param, U::Plain});
        columns.append({"Modify_Time", K::Text, I::ParamOrNow, U::Plain});
        columns.append({"Modify_Id", K::Text, I::Param, U::Plain});
        TOrderTableSpec s(QStringLiteral("Tb_Payment_Detail"), TableDiv::PaymentDetail, columns);
        s.Shape.Filters = {"Idx", "Payment_Idx", "Laundry_Proc_Idx", "Cancel_Div"};
        s.UpdateBindsNonNull = false;
        s.CountFilters = {"Idx", "Payment_Idx", "Cancel_Div"};
        return s;
    }();
    return spec;
}

namespace {

QString oldPayLines(const QString &paymentCode)
{
    return FormatSql("   From TB_CUST_RECV_PAY_HIST a") + FormatSql("        Inner Join Tb_LaundryProc_Link b")
           + FormatSql("                On b.Old_Laundry_Idx = a.CUST_RECV_NO")
           + FormatSql("               And b.Old_Laundry_Good_Idx = a.CUST_RECV_GOOD_SEQ")
           + FormatSql("               And b.Old_Laundry_Proc_Idx = a.CUST_RECV_GOOD_PROC_SEQ")
           + FormatSql("  Where a.CUST_RECV_PAY_HIST_USE_YN = 'Y'")
           + FormatSql("    And a.CUST_RECV_PAY_HIST_PAYMENT_CD = '" + paymentCode + "'")
           + FormatSql("    And (a.CUST_RECV_PAY_HIST_CASH_PAY_AMT <> 0 Or a.CUST_RECV_PAY_HIST_CARD_PAY_AMT <> 0")
           + FormatSql("         Or a.CUST_RECV_PAY_HIST_WALLET_PAY_AMT <> 0 Or a.CUST_RECV_PAY_HIST_MILEAGE_PAY_AMT <> 0)");
}

const QString kPayment = QStringLiteral("S001000001");
const QString kCancellation = QStringLiteral("S001000002");

} // namespace

int TPaymentDetailTable::TolviaPaymentCount(TDBConnection &connection)
{
    return OldReader::Count(connection, FormatSql(" Select Count(*) as Cnt") + oldPayLines(kPayment));
}

TDBHashMapList TPaymentDetailTable::TolviaPaymentSelect(TDBConnection &connection, const TDBHashMap &parameter)
{
    return QueryRunner::Rows(connection,
                             FormatSql(" Select a.*, b.Laundry_Proc_Idx") + oldPayLines(kPayment)
                                 + FormatSql("  Order by TIE_PAY_NO, CUST_RECV_PAY_HIST_SEQ") + OldReader::PageClause(parameter),
                             parameter.WithoutNulls());
}

TDBHashMapList TPaymentDetailTable::TolviaPaymentCancelSelect(TDBConnection &connection)
{
    return QueryRunner::Rows(connection, FormatSql(" Select a.*, b.Laundry_Proc_Idx") + oldPayLines(kCancellation)
                                             + FormatSql("  Order by TIE_PAY_NO, CUST_RECV_PAY_HIST_SEQ"));
}

void TPaymentDetailTable::CancelUpdate(TDBConnection &connection, const TDBHashMap &parameter)
{
    const QString modifyTime = parameter.ContainsKey("Modify_Time")
                                   ? QStringLiteral("   #Set ,Modify_Time = datetime(:Modify_Time)")
                                   : QStringLiteral("   #Set ,Modify_Time = datetime('now', 'localtime')");
    const QString sql = FormatSql(" Update Tb_Payment_Detail") + FormatSql("   #Set ,Cancel_Div = :Cancel_Div")
                        + FormatSql("   #Set ,Cancel_Time = datetime(:Cancel_Time)") + FormatSql(modifyTime)
                        + FormatSql("   #Set ,Modify_Id = :Modify_Id") + FormatSql("  Where Idx = :Idx");
    QueryRunner::Exec(connection, sql, parameter);
    OrderSql::Journal(connection, TableDiv::PaymentDetail, JobCode::Cancel, parameter);
}

TDBHashMapList TPaymentDetailTable::SelectAllCancel(TDBConnection &connection, const TDBHashMap &parameter)
{
    const QString sql = FormatSql(" Select a.Idx") + FormatSql("        ,(Select Max(Cancel_Time) as Cancel_Time")
                        + FormatSql("            From Tb_Payment_Detail") + FormatSql("           Where Payment_Idx = a.Idx) as Cancel_Time")
                        + FormatSql("        ,(Select Max(Modify_Id) as Modify_Id") + FormatSql("            From Tb_Payment_Detail")
                        + FormatSql("           Where Payment_Idx = a.Idx) as Modify_Id") + FormatSql("   From Tb_Payment a")
                        + FormatSql("  Where Not Exists(Select * From Tb_Payment_Detail")
                        + FormatSql("                    Where Payment_Idx = a.Idx And Cancel_Div = 0 Limit 1)")
                        + FormatSql("    And Balance_Use_Amt = 0");
    return QueryRunner::Rows(connection, sql, parameter);
}

TDBHashMapList TPaymentDetailTable::SelectCancelData(TDBConnection &connection, const TDBHashMap &parameter)
{
    const QString sql = FormatSql(" Select *") + FormatSql("   From Tb_Payment_Detail")
                        + FormatSql("  Where Laundry_Proc_Idx = :Laundry_Proc_Idx") + FormatSql("    And Cash_Amt <= :Cash_Amt")
                        + FormatSql("    And Card_Amt <= :Card_Amt") + FormatSql("    And Balance_Use_Amt <= :Balance_Use_Amt")
                        + FormatSql("    And Mileage_Use_Amt <= :Mileage_Use_Amt") + FormatSql("    And Proc_Time <= :Cancel_Time")
                        + FormatSql("    And Cancel_Div = 0") + FormatSql("  Order by Proc_Time");
    return QueryRunner::Rows(connection, sql, parameter);
}
