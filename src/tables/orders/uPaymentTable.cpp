/*
 * Describes the columns of Tb_Payment for the shared table code, converts an older file's payment
 * acts into that table and runs two joined reads. The conversion hangs on one temp table,
 * Conv_Pay_Order, which TolviaOrder fills with row places and a plainness flag. TolviaSelect,
 * TolviaUnusualRows and TolviaInsertSelect then read it on the same connection, until
 * TolviaOrderDrop removes it. Once the detail lines are in Tb_Payment_Detail,
 * TolviaDeleteNoMappingData has to run before TolviaCancelAllCancel, because an act with no lines
 * also meets the latter's condition and would be marked cancelled with an empty time.
 */
#include "uPaymentTable.h"

#include "uOrderShape.h"

#include "foundation/uBulkInsert.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"

using K = TColumnKind;
using I = TInsertValue;
using U = TUpdateSet;

const TOrderTableSpec &TPaymentTable::Spec()
{
    // Built by the lambda on the first call and kept for the life of the program, so the returned
    // reference stays valid and later calls cost nothing.
    static const TOrderTableSpec spec = [] {
        // Idx is the one column with U::None: it names the act, and details point to it through
        // Payment_Idx, so an update must leave it alone.
        QList<TOrderColumn> columns = {
            {"Idx", K::Integer, I::ParamOrNull, U::None},
            {"Van_Log_Idx", K::Integer, I::ParamOrNull, U::Plain},
            {"Customer_Id", K::Integer, I::Param, U::Plain},
            {"Cancel_Div", K::Integer, I::Param, U::Plain},
            {"Proc_Time", K::Text, I::DatetimeOrNow, U::Plain},
            {"Cancel_Time", K::Text, I::ParamOrNull, U::Plain},
        };
        // These columns differ only in how an insert treats a value that was not given, so they
        // share one loop. It appends them between Cancel_Time and Reg_Time, which fixes their
        // place in the column list.
        for (const char *amount : {"Total_Amt", "Cash_Amt", "Card_Amt", "Balance_Use_Amt", "Mileage_Use_Amt", "DCharge",
                                   "Vat", "In_Amt", "Out_Amt", "Balance_Add_Amt", "Payment_Screen", "Mileage_Div",
                                   "Receipt_Issue"}) {
            // The screen and the cash-receipt flag are left null by a payment that does not say them.
            const bool optional = qstrcmp(amount, "Payment_Screen") == 0 || qstrcmp(amount, "Receipt_Issue") == 0;
            columns.append({amount, K::Integer, optional ? I::ParamOrNull : I::Param, U::Plain});
        }
        columns.append({"Reg_Time", K::Text, I::ParamOrNow, U::Plain});
        columns.append({"Reg_Id", K::Text, I::Param, U::Plain});
        columns.append({"Modify_Time", K::Text, I::ParamOrNow, U::Plain});
        columns.append({"Modify_Id", K::Text, I::Param, U::Plain});
        TOrderTableSpec s(QStringLiteral("Tb_Payment"), TableDiv::Payment, columns);
        s.Shape.Filters = {"Idx"};
        s.InsertTimes = {"Modify_Time", "Reg_Time", "Proc_Time"};
        s.UpdateBindsNonNull = false;
        return s;
    }();
    return spec;
}

namespace {

// Picks the older acts to convert. One non-zero amount among the five is enough: 0 in cash and
// 5000 by card is taken, while an act with only a discount or VAT is not. A null amount does not
// satisfy its own test but does not stop another from doing so.
QString oldPaymentWhere()
{
    return FormatSql("   From TB_CUST_RECV_TIE_PAY_HIST a")
           + FormatSql("  Where CUST_RECV_TIE_PAY_HIST_PAYMENT_CD = 'S001000001'")
           + FormatSql("    And CUST_RECV_TIE_PAY_HIST_USE_YN = 'Y'")
           + FormatSql("    And (CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT <> 0 Or CUST_RECV_TIE_PAY_HIST_CARD_PAY_AMT <> 0")
           + FormatSql("         Or CUST_RECV_TIE_PAY_HIST_WALLET_PAY_AMT <> 0 Or CUST_RECV_TIE_PAY_HIST_MILEAGE_PAY_AMT <> 0")
           + FormatSql("         Or CUST_RECV_TIE_PAY_HIST_ADD_WALLET_AMT <> 0)");
}

// Conv_Pay_Order holds places only, so the act itself is fetched by its rowid. The older table's
// rowids must therefore stay as they are from TolviaOrder until the last page is read.
QString orderedActs()
{
    return FormatSql("   From temp.Conv_Pay_Order p")
           + FormatSql("        Inner Join OldDatabase.TB_CUST_RECV_TIE_PAY_HIST a On a.rowid = p.Old_Row");
}

// Gives the column with its alias, so "REG_ID" becomes a.CUST_RECV_TIE_PAY_HIST_REG_ID. It fits
// only statements that call the older table a. TIE_PAY_NO, CUST_NO and VAN_HIST_SEQ lack the long
// prefix and are written out where they are used.
QString oldAct(const char *column) { return QStringLiteral("a.CUST_RECV_TIE_PAY_HIST_") + QLatin1String(column); }
// An older amount that may be missing, as the conversion reads it: 0 for null.
QString amount(const char *column) { return QStringLiteral("IfNull(%1, 0)").arg(oldAct(column)); }
// An older text as the conversion reads it: empty for null.
QString text(const char *column) { return QStringLiteral("IfNull(Cast(%1 As text), '')").arg(oldAct(column)); }

// These five make up Total_Amt and are read without IfNull, so a null in one would make the whole
// total null. plainAct therefore demands a number in each.
const char *const kRequiredAmounts[] = {"CASH_PAY_AMT", "CARD_PAY_AMT", "WALLET_PAY_AMT", "MILEAGE_PAY_AMT", "ADD_WALLET_AMT"};
// These may be null, which counts as 0, and they stay out of Total_Amt.
const char *const kOtherAmounts[] = {"NOT_IN_PAY_AMT", "NOT_OUT_PAY_AMT", "DISC_PAY_AMT", "VAT_PAY_AMT"};

// Whether the act's values have the plain forms, looked at while the order is laid out.
QString plainAct()
{
    // Joins all the tests with And into one SQL condition, so a single odd value is enough to make
    // the act not plain. Whatever TolviaInsertSelect reads without a conversion has to be tested
    // here, and a column added there needs its test here too.
    QStringList numbers{QStringLiteral("TIE_PAY_NO"), QStringLiteral("CUST_NO")}, checks;
    // PlainForms gets the alias as its own argument, so mid(2) cuts the leading "a." from the name
    // oldAct returns.
    for (const char *column : kRequiredAmounts)
        numbers << oldAct(column).mid(2);
    checks << QStringLiteral("typeof(a.VAN_HIST_SEQ) In ('integer', 'null')");
    for (const char *column : kOtherAmounts)
        checks << QStringLiteral("typeof(%1) In ('integer', 'null')").arg(oldAct(column));
    QStringList texts;
    for (const char *column : {"PAY_DATE", "REG_DATE", "REG_ID", "CHG_DATE", "CHG_ID"})
        texts << oldAct(column).mid(2);
    checks << OldReader::PlainForms(QStringLiteral("a"), numbers,
                                    {oldAct("SCREEN_KIND_CD").mid(2), oldAct("MILEAGE_YN").mid(2)}, texts);
    // The total stays an integer: SQLite would make a sum beyond the range a real.
    QStringList total;
    for (const char *column : kRequiredAmounts)
        total << oldAct(column);
    // A null amount gives typeof 'null', so this term is 0 and the whole condition is 0 rather
    // than null, whatever the range tests below yield. That matters because "Not Plain" would pass
    // over a null.
    checks << QStringLiteral("typeof(%1) = 'integer'").arg(total.join(QStringLiteral(" + ")));
    // Each amount and the total within what the shop takes; any other act goes row by row,
    // which names it.
    for (const char *column : kRequiredAmounts)
        checks << OldReader::WithinAmounts(oldAct(column));
    for (const char *column : kOtherAmounts)
        checks << OldReader::WithinAmounts(QStringLiteral("IfNull(%1, 0)").arg(oldAct(column)));
    checks << OldReader::WithinAmounts(total.join(QStringLiteral(" + ")));
    return checks.join(QStringLiteral(" And "));
}

} // namespace

// Has to run before the other readers of the order. An order left from an earlier run is dropped
// first, since creating a table under a name already in use fails. Acts with the same number are
// sorted by rowid, which keeps the order the same from run to run.
int TPaymentTable::TolviaOrder(TDBConnection &connection)
{
    // The act number, then the rows themselves. Only the places of the rows are kept, numbered
    // in that order: a page is read by its numbers, and the sort runs once instead of per page.
    // Beside them whether the act is plain, for TolviaUnusualRows.
    TolviaOrderDrop(connection);
    QueryRunner::Exec(connection, FormatSql(" Create Temp Table Conv_Pay_Order As")
                                      + FormatSql(QStringLiteral(" Select a.rowid as Old_Row, (%1) as Plain").arg(plainAct()))
                                      + oldPaymentWhere() + FormatSql("  Order by a.TIE_PAY_NO, a.rowid"));
    return OldReader::CountOrder(connection, QStringLiteral("Conv_Pay_Order"));
}

TDBHashMapList TPaymentTable::TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter)
{
    // Offset is compared with the row's number in the order instead of being skipped over. With
    // Offset 200 and Limit 100 the page holds rows 201 to 300, and a late page costs no more than
    // the first.
    return QueryRunner::Rows(connection,
                             FormatSql(" Select a.*") + orderedActs() + FormatSql("  Where p.rowid > :Offset")
                                 + FormatSql("  Order by p.rowid") + FormatSql("  Limit :Limit"),
                             parameter);
}

void TPaymentTable::TolviaOrderDrop(TDBConnection &connection)
{
    OldReader::DropOrder(connection, QStringLiteral("Conv_Pay_Order"));
}

int TPaymentTable::TolviaUnusualRows(TDBConnection &connection)
{
    return OldReader::CountOrder(connection, QStringLiteral("Conv_Pay_Order"), QStringLiteral("Not Plain"));
}

// Meant for an order in which TolviaUnusualRows found nothing. Cash 3000, card 5000 and mileage
// 200 give Total_Amt 8200. A screen code outside the four listed, or none, becomes 4, and a null
// VAN_HIST_SEQ becomes 0. Each act starts uncancelled with no Cancel_Time given;
// TolviaCancelAllCancel sets both later.
qint64 TPaymentTable::TolviaInsertSelect(TBulkInsert &insert, qint64 after, qint64 upTo)
{
    // The columns in the order of the converted act.
    static const QList<TBulkSelectColumn> row{
        {"Idx", "a.TIE_PAY_NO", {}},
        {"Van_Log_Idx", "IfNull(a.VAN_HIST_SEQ, 0)", {}},
        {"Customer_Id", "a.CUST_NO", {}},
        {"Cancel_Div", "0", {}},
        {"Proc_Time", text("PAY_DATE"), {}},
        {"Total_Amt", QStringLiteral("%1 + %2 + %3 + %4 + %5")
                          .arg(oldAct("CASH_PAY_AMT"), oldAct("CARD_PAY_AMT"), oldAct("WALLET_PAY_AMT"), oldAct("MILEAGE_PAY_AMT"),
                               oldAct("ADD_WALLET_AMT")), {}},
        {"Cash_Amt", oldAct("CASH_PAY_AMT"), {}},
        {"Card_Amt", oldAct("CARD_PAY_AMT"), {}},
        {"Balance_Use_Amt", oldAct("WALLET_PAY_AMT"), {}},
        {"Mileage_Use_Amt", oldAct("MILEAGE_PAY_AMT"), {}},
        {"In_Amt", amount("NOT_IN_PAY_AMT"), {}},
        {"Out_Amt", amount("NOT_OUT_PAY_AMT"), {}},
        {"DCharge", amount("DISC_PAY_AMT"), {}},
        {"Vat", amount("VAT_PAY_AMT"), {}},
        {"Balance_Add_Amt", oldAct("ADD_WALLET_AMT"), {}},
        {"Payment_Screen", QStringLiteral("Case %1 When 'S001200001' Then 0 When 'S001200002' Then 1 When 'S001200003' Then 2"
                                          " When 'S001200004' Then 3 Else 4 End").arg(oldAct("SCREEN_KIND_CD")), {}},
        {"Mileage_Div", QStringLiteral("Case When %1 = 'Y' Then 1 Else 0 End").arg(oldAct("MILEAGE_YN")), {}},
        {"Receipt_Issue", "0", {}},
        {"Reg_Time", text("REG_DATE"), {}},
        {"Reg_Id", text("REG_ID"), {}},
        {"Modify_Time", text("CHG_DATE"), {}},
        {"Modify_Id", text("CHG_ID"), {}},
    };
    // The range leaves out its start and includes its end: 0 and 500 take rows 1 to 500, and the
    // next call passes 500 as its start, so no act is taken twice or skipped. ?1 and ?2 are bound
    // in the order of the list below.
    static const QString from = orderedActs() + FormatSql("  Where p.rowid > ?1 And p.rowid <= ?2") + FormatSql("  Order by p.rowid");
    return insert.InsertSelect(row, from, {after, upTo});
}

namespace {

// Names Tb_Payment from the enclosing statement, so it works only where that table stands without
// an alias. The same holds for allCancelWhere and ofLines. Cancelled lines count as lines here.
QString noMappingWhere()
{
    return FormatSql("  Where Not Exists (") + FormatSql("                    Select *")
           + FormatSql("                      From Tb_Payment_Detail")
           + FormatSql("                     Where Payment_Idx = Tb_Payment.Idx") + FormatSql("                    )");
}

// The acts none of whose lines is left uncancelled and that used no prepaid balance.
QString allCancelWhere()
{
    return FormatSql("  Where Not Exists(Select * From Tb_Payment_Detail")
           + FormatSql("                    Where Payment_Idx = Tb_Payment.Idx And Cancel_Div = 0 Limit 1)")
           + FormatSql("    And Balance_Use_Amt = 0");
}

// An aggregate over no lines, or over nulls only, is null, and IfNull turns that into an empty
// text. Max skips nulls, so one line with a time is enough to give the act a time.
QString ofLines(const char *aggregate)
{
    return QStringLiteral("IfNull((Select %1 From Tb_Payment_Detail Where Payment_Idx = Tb_Payment.Idx), '')")
        .arg(QLatin1String(aggregate));
}

} // namespace

void TPaymentTable::TolviaDeleteNoMappingData(TDBConnection &connection)
{
    // The journal rows first: they name the rows the delete removes.
    TSyncDataTable::InsertSelect(connection, TableDiv::Payment, JobCode::Delete, QStringLiteral("json_object('Idx', Idx)"),
                                 FormatSql("   From Tb_Payment") + noMappingWhere() + FormatSql("  Order by Idx"));
    // The condition is the same text as for the journal rows, so both statements reach the same
    // acts as long as Tb_Payment_Detail does not change between them.
    QueryRunner::Exec(connection, FormatSql(" Delete From Tb_Payment") + noMappingWhere());
}

// With lines cancelled at '2020-01-02' and '2020-01-05' the act gets '2020-01-05' as both its
// cancel and its modify time. One line still at Cancel_Div 0 leaves the act untouched.
void TPaymentTable::TolviaCancelAllCancel(TDBConnection &connection)
{
    // A time taken over the lines is written as the text it is, an empty one where no line has it.
    const QString latest = ofLines("Max(Cancel_Time)");
    QueryRunner::Exec(connection, FormatSql(" Update Tb_Payment") + FormatSql("    Set Cancel_Div = 1")
                                      + FormatSql("       ,Cancel_Time = " + latest) + FormatSql("       ,Modify_Time = " + latest)
                                      + FormatSql("       ,Modify_Id = " + ofLines("Max(Modify_Id)")) + allCancelWhere());
    // Runs after the update because it journals the values just written. allCancelWhere tests none
    // of the columns the update sets, so it still finds the same acts. A condition on the act's
    // own Cancel_Div would break that.
    TSyncDataTable::InsertSelect(connection, TableDiv::Payment, JobCode::Update,
                                 QStringLiteral("json_object('Idx', Idx, 'Cancel_Div', 1, 'Cancel_Time', Cancel_Time,"
                                                " 'Modify_Time', Modify_Time, 'Modify_Id', Modify_Id)"),
                                 FormatSql("   From Tb_Payment") + allCancelWhere() + FormatSql("  Order by Idx"));
}

// Finds the acts paid at least partly by card for one service line, given as Idx. The join yields
// a row per detail line rather than per act, and cancelled acts are included.
TDBHashMapList TPaymentTable::SelectWithLaundryProc(TDBConnection &connection, const TDBHashMap &parameter)
{
    return QueryRunner::Rows(connection,
                             FormatSql(" Select a.*") + FormatSql("   From Tb_Payment a")
                                 + FormatSql("        Inner Join Tb_Payment_Detail b") + FormatSql("                On a.Idx = b.Payment_Idx")
                                 + FormatSql("        Inner Join Tb_Laundry_Proc c")
                                 + FormatSql("                On b.Laundry_Proc_Idx = c.Idx") + FormatSql("               And c.Idx = :Idx")
                                 + FormatSql("  Where a.Card_Amt > 0"),
                             parameter);
}

// Lists the acts of a date range with their customer and the sums already cancelled. Details are
// summed per act before the join, so an act stays one row however many lines it has. Two cancelled
// lines of 3000 and 2000 in cash give Cancel_Cash_Amt 5000. The outer join keeps acts without
// cancelled lines, whose sums are then null.
TDBHashMapList TPaymentTable::SelectWithCustomer(TDBConnection &connection, const TDBHashMap &parameter)
{
    QString sql = FormatSql(" Select") + FormatSql("        Tb_Customer.Id") + FormatSql("       ,Tb_Customer.Name")
                  + FormatSql("       ,Tb_Payment.*") + FormatSql("       ,a.*") + FormatSql("   From Tb_Payment")
                  + FormatSql("        Inner Join Tb_Customer") + FormatSql("                On Tb_Customer.Id = Tb_Payment.Customer_Id")
                  + FormatSql("        Left Outer Join (") + FormatSql("            Select Sum(Cash_Amt) as Cancel_Cash_Amt")
                  + FormatSql("                  ,Sum(Card_Amt) as Cancel_Card_Amt")
                  + FormatSql("                  ,Sum(Balance_Use_Amt) as Cancel_Balance_Use_Amt")
                  + FormatSql("                  ,Sum(Mileage_Use_Amt) as Cancel_Mileage_Use_Amt") + FormatSql("                  ,Payment_Idx")
                  + FormatSql("              From Tb_Payment_Detail") + FormatSql("             Where Cancel_Div = 1")
                  + FormatSql("             Group by Payment_Idx") + FormatSql("        ) a")
                  + FormatSql("                On a.Payment_Idx = Tb_Payment.Idx")
                  + FormatSql("  Where " + OrderSql::DayRange("Tb_Payment.Proc_Time", "Fr_Date", "To_Date"));
    // Each further filter applies only when its key is in the map, and all of those given must
    // hold together. Fr_Date and To_Date are used in every case.
    if (parameter.ContainsKey("Cancel_Div"))
        sql += FormatSql("    And Tb_Payment.Cancel_Div = :Cancel_Div");
    // The amounts are lower bounds: Card_Amt 10000 finds acts of 10000 and more. Column and
    // parameter share a name, which comes from this fixed list, while the value is bound.
    for (const char *amount : {"Cash_Amt", "Card_Amt", "Mileage_Use_Amt", "Balance_Use_Amt"}) {
        if (parameter.ContainsKey(amount))
            sql += FormatSql(QStringLiteral("    And Tb_Payment.%1 >= :%1").arg(amount));
    }
    // The pattern is used as given, so the caller puts in the wildcards for a search on part of a
    // name.
    if (parameter.ContainsKey("Name"))
        sql += FormatSql("    And Tb_Customer.Name like :Name");
    sql += FormatSql("  Order by Tb_Payment.Idx");
    return QueryRunner::Rows(connection, sql, parameter);
}
