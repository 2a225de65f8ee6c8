#include "uVanLogTable.h"

#include "uOrderShape.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"

#include <QJsonObject>
#include <QJsonValue>

using K = TColumnKind;
using I = TInsertValue;
using U = TUpdateSet;

const TOrderTableSpec &TVanLogTable::Spec()
{
    static const TOrderTableSpec spec = [] {
        QList<TOrderColumn> columns;
        const QStringList integers = {"Idx", "Customer_Id", "Cancel_Div", "Div_Month", "Total_Amt", "App_Amt", "App_Vat"};
        for (const char *name : {"Idx", "Customer_Id", "App_Gnb", "Cancel_Div", "Cancel_Time", "Cancel_Id", "Terminal_No",
                                 "Wcc", "Card_No", "Div_Month", "Total_Amt", "App_Amt", "App_Vat", "App_No", "App_Date",
                                 "App_Time", "Org_App_Date", "Org_App_No", "Buyer_Cd", "Buyer_Name", "Card_Isuuer_Cd",
                                 "Card_Issuer_Name", "Store_No", "Van_Seq", "Proc_Time", "Proc_Id"}) {
            const QString column = QString::fromLatin1(name);
            columns.append({column, integers.contains(column) ? K::Integer : K::Text,
                            column == "Proc_Time" ? I::DatetimeOrNull : I::ParamOrNull,
                            column == "Idx" ? U::None : U::Nullable});
        }
        TOrderTableSpec s(QStringLiteral("Tb_Van_Log"), TableDiv::VanLog, columns);
        s.Shape.Filters = {"Idx"};
        s.InsertTimes = {"Proc_Time"};
        s.UpdateTimes.clear();
        return s;
    }();
    return spec;
}

TDBHashMapList TVanLogTable::SelectCancelLog(TDBConnection &connection, const TDBHashMap &parameter)
{
    return QueryRunner::Rows(connection,
                             FormatSql(" Select b.*") + FormatSql("   From Tb_Van_Log a") + FormatSql("        Inner Join Tb_Van_Log b")
                                 + FormatSql("                On b.Org_App_No = a.App_No") + FormatSql("               And b.Org_App_Date = a.App_Date")
                                 + FormatSql("               And b.App_Gnb = 'D2'") + FormatSql("  Where a.Idx = :Idx"),
                             parameter);
}

TDBHashMapList TVanLogTable::SelectWidhCustomer(TDBConnection &connection, const TDBHashMap &parameter, int ASucc)
{
    TDBHashMap params = OrderSql::Without(parameter.WithoutNulls(), {"App_Gnb"});
    QString sql = FormatSql(" Select Tb_Van_Log.*, Tb_Customer.Id, Tb_Customer.Name") + FormatSql("   From Tb_Van_Log")
                  + FormatSql("        Inner Join Tb_Customer") + FormatSql("                On Tb_Customer.Id = Tb_Van_Log.Customer_Id");
    if (parameter.HasValue("Idx"))
        sql += FormatSql("   #And Tb_Van_Log.Idx = :Idx");
    if (parameter.HasValue("Fr_Date"))
        sql += FormatSql("   #And " + OrderSql::DayRange("Tb_Van_Log.Proc_Time", "Fr_Date", "To_Date"));
    if (parameter.HasValue("App_Gnb")) {
        const QStringList kinds = OrderSql::QuotedList("App_Gnb", parameter.GetString("App_Gnb"));
        sql += FormatSql("   #And Tb_Van_Log.App_Gnb in " + OrderSql::BindList("App_Gnb", kinds, params));
    }
    if (parameter.HasValue("App_No"))
        sql += FormatSql("   #And Tb_Van_Log.App_No = :App_No");
    if (parameter.HasValue("Name"))
        sql += FormatSql("   #And Tb_Customer.Name like :Name");
    if (ASucc == 1)
        sql += FormatSql("   #And IfNull(Tb_Van_Log.App_No, '') <> ''");
    else if (ASucc == 2)
        sql += FormatSql("   #And IfNull(Tb_Van_Log.App_No, '') = ''");
    sql += FormatSql("  Order by Tb_Van_Log.Idx");
    return QueryRunner::Rows(connection, sql, params);
}

namespace {

TDBHashMapList approvalsBehind(TDBConnection &connection, const TDBHashMap &parameter, const QString &target)
{
    QString sql = FormatSql(" Select a.*") + FormatSql("   From Tb_Van_Log a") + FormatSql("        Inner Join Tb_Payment b")
                  + FormatSql("                On b.Van_Log_Idx = a.Idx") + FormatSql("        Inner Join Tb_Payment_Detail c")
                  + FormatSql("                On c.Payment_Idx = b.Idx") + FormatSql("               And c.Cancel_Div = 0")
                  + FormatSql("        Inner Join Tb_Laundry_Proc d") + FormatSql("                On d.Idx = c.Laundry_Proc_Idx");
    if (target != "d") {
        sql += FormatSql("        Inner Join Tb_Laundry_Good e") + FormatSql("                On e.Idx = d.Laundry_Good_Idx");
    }
    if (target == "f") {
        sql += FormatSql("        Inner Join Tb_Laundry f") + FormatSql("                On f.Idx = e.Laundry_Idx");
    }
    sql += FormatSql(QStringLiteral("  Where %1.Idx = :Idx").arg(target));
    if (parameter.ContainsKey("App_Gnb"))
        sql += FormatSql("    And a.App_Gnb = :App_Gnb");
    sql += FormatSql("    And a.Cancel_Div = 0") + FormatSql("    And IfNull(a.App_No, '') <> ''");
    return QueryRunner::Rows(connection, sql, parameter);
}

} // namespace

TDBHashMapList TVanLogTable::SelectWithLaundry(TDBConnection &connection, const TDBHashMap &parameter)
{
    return approvalsBehind(connection, parameter, "f");
}

TDBHashMapList TVanLogTable::SelectWithLaundryGood(TDBConnection &connection, const TDBHashMap &parameter)
{
    return approvalsBehind(connection, parameter, "e");
}

TDBHashMapList TVanLogTable::SelectWithLaundryProc(TDBConnection &connection, const TDBHashMap &parameter)
{
    return approvalsBehind(connection, parameter, "d");
}

void TVanLogTable::JsonToMap(const QJsonObject &row, TDBHashMap &map)
{
    // Backups made while the instalment months were kept as text carry them as "03": read as the
    // number the column holds.
    const QJsonValue months = row.value(QStringLiteral("Div_Month"));
    bool isNumber = false;
    const qint64 number = months.isString() ? months.toString().trimmed().toLongLong(&isNumber) : 0;
    if (!isNumber) {
        OrderShape::JsonToMap(Spec(), row, map);
        return;
    }
    QJsonObject numeric = row;
    numeric.insert(QStringLiteral("Div_Month"), number);
    OrderShape::JsonToMap(Spec(), numeric, map);
}

namespace {

// Every exchange in use, each approval beside the cancellation that names it by approval date
// and number (an approval two cancellations name comes once per cancellation).
QString oldHistoryFrom()
{
    return FormatSql("   From OldDatabase.TB_VAN_HIST a")
           + FormatSql("        Left Outer Join OldDatabase.TB_VAN_HIST b")
           + FormatSql("                On a.VAN_HIST_APPROVAL_GBN in ('D1', 'CC')")
           + FormatSql("               And IfNull(a.VAN_HIST_APPROVAL_DT, '') <> ''")
           + FormatSql("               And IfNull(a.VAN_HIST_APPROVAL_NO, '') <> ''")
           + FormatSql("               And b.VAN_HIST_USE_YN = 'Y'")
           + FormatSql("               And b.VAN_HIST_APPROVAL_GBN in ('D2', 'CR')")
           + FormatSql("               And b.VAN_HIST_APPROVAL_DT = a.VAN_HIST_APPROVAL_DT")
           + FormatSql("               And b.VAN_HIST_APPROVAL_NO = a.VAN_HIST_APPROVAL_NO")
           + FormatSql("  Where a.VAN_HIST_USE_YN = 'Y'");
}

} // namespace

namespace {

// Whether the row's values have the plain forms: a number where a number is read, a text where
// the kind is read, a text or a number where a text is read. A cancellation gives only its
// registration time, which its own row's check covers.
// The instalment months, too, are plain: none, blanks, or up to nine digits; and the total of
// amount and VAT stays an integer.
QString plainValues()
{
    return OldReader::PlainForms(QStringLiteral("a"), {"VAN_HIST_SEQ", "CUST_NO", "VAN_HIST_APPROVAL_AMT", "VAN_HIST_APPROVAL_VAT"},
                                 {"VAN_HIST_APPROVAL_GBN"},
                                 {"VAN_HIST_POS_MACHINE_NO", "VAN_HIST_CARD_NO", "VAN_HIST_DIVISION_MONTH", "VAN_HIST_APPROVAL_NO",
                                  "VAN_HIST_APPROVAL_DT", "VAN_HIST_APPROVAL_TM", "VAN_HIST_BUYER_CD", "VAN_HIST_BUYER_NAME",
                                  "VAN_HIST_SELLER_CD", "VAN_HIST_SELLER_NAME", "VAN_HIST_REG_DATE", "VAN_HIST_REG_ID"})
           + QStringLiteral(" And Length(Trim(IfNull(Cast(a.VAN_HIST_DIVISION_MONTH As text), ''))) <= 9"
                            " And Trim(IfNull(Cast(a.VAN_HIST_DIVISION_MONTH As text), '')) Not Glob '*[^0-9]*'"
                            " And typeof(a.VAN_HIST_APPROVAL_AMT + a.VAN_HIST_APPROVAL_VAT) = 'integer'");
}

} // namespace

int TVanLogTable::TolviaOrder(TDBConnection &connection)
{
    // The older number, then the rows themselves, so that the rows of one number stay side by
    // side. Only the places of the rows are kept, numbered in that order: a page is read by its
    // numbers, and the pairing and the sort run once for the whole history instead of per page.
    // Beside them the number, for TolviaUnusualRows.
    OldReader::DropOrder(connection, QStringLiteral("Conv_Van_Order"));
    QueryRunner::Exec(connection, FormatSql(" Create Temp Table Conv_Van_Order As")
                                      + FormatSql(" Select a.rowid as Old_Row, b.rowid as Cancel_Row, a.VAN_HIST_SEQ as Seq")
                                      + oldHistoryFrom()
                                      + FormatSql("  Order by a.VAN_HIST_SEQ, a.VAN_HIST_SUB_SEQ, a.rowid, b.VAN_HIST_SEQ, b.rowid"));
    return OldReader::CountOrder(connection, QStringLiteral("Conv_Van_Order"));
}

TDBHashMapList TVanLogTable::TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter)
{
    QStringList columns;
    for (const char *name :
         {"CUST_NO", "VAN_HIST_SEQ", "VAN_HIST_SUB_SEQ", "VAN_HIST_APPROVAL_GBN", "VAN_HIST_APPROVAL_DT",
          "VAN_HIST_APPROVAL_TM", "VAN_HIST_APPROVAL_NO", "VAN_HIST_DIVISION_MONTH", "VAN_HIST_CARD_NO", "VAN_HIST_HP_NO",
          "VAN_HIST_APPROVAL_AMT", "VAN_HIST_APPROVAL_VAT", "VAN_HIST_POS_MACHINE_NO", "VAN_HIST_BUYER_CD",
          "VAN_HIST_BUYER_NAME", "VAN_HIST_SELLER_CD", "VAN_HIST_SELLER_NAME", "VAN_HIST_RES_CODE", "VAN_HIST_RES_MSG",
          "VAN_HIST_HP_CANCEL_GBN", "VAN_HIST_LOCAL_CANCEL_YN", "VAN_HIST_CANCEL_YN", "VAN_HIST_USE_YN",
          "VAN_HIST_UPLOAD_YN", "VAN_HIST_REG_DATE", "VAN_HIST_REG_DT", "VAN_HIST_REG_ID", "VAN_HIST_CHG_DATE",
          "VAN_HIST_CHG_DT", "VAN_HIST_CHG_ID"})
        columns.append(QStringLiteral("a.") + QString::fromLatin1(name));
    const QString sql =
        FormatSql(" Select " + columns.join(QStringLiteral(", ")))
        + FormatSql("       ,Case When b.VAN_HIST_SEQ Is Null Then 0 Else 1 End as Cancel_Div")
        + FormatSql("       ,b.VAN_HIST_REG_DATE as Cancel_Time") + FormatSql("   From temp.Conv_Van_Order p")
        + FormatSql("        Inner Join OldDatabase.TB_VAN_HIST a On a.rowid = p.Old_Row")
        + FormatSql("        Left Outer Join OldDatabase.TB_VAN_HIST b On b.rowid = p.Cancel_Row")
        + FormatSql("  Where p.rowid > :Offset") + FormatSql("  Order by p.rowid") + FormatSql("  Limit :Limit");
    return QueryRunner::Rows(connection, sql, parameter);
}

namespace {

QString orderedRows()
{
    return FormatSql("   From temp.Conv_Van_Order p") + FormatSql("        Inner Join OldDatabase.TB_VAN_HIST a On a.rowid = p.Old_Row")
           + FormatSql("        Left Outer Join OldDatabase.TB_VAN_HIST b On b.rowid = p.Cancel_Row");
}

// An older text as the conversion reads it: empty for null.
QString text(const char *column) { return QStringLiteral("IfNull(Cast(a.%1 As text), '')").arg(QLatin1String(column)); }

} // namespace

int TVanLogTable::TolviaUnusualRows(TDBConnection &connection)
{
    // The rows in use of other forms, counted by scans of the older table: the same check
    // beside each joined row of the order costs twice as much. They are counted as the rows in
    // use less the plain ones: SQLite runs the terms of a Where as jumps, where it works a
    // negated check out into a value term by term, at half the speed (no term is ever null,
    // so both counts agree).
    return OldReader::Count(connection, FormatSql(" Select (Select Count(*) From OldDatabase.TB_VAN_HIST a")
                                            + FormatSql("          Where a.VAN_HIST_USE_YN = 'Y')")
                                            + FormatSql("      - (Select Count(*) From OldDatabase.TB_VAN_HIST a")
                                            + FormatSql("          Where a.VAN_HIST_USE_YN = 'Y'")
                                            + FormatSql(QStringLiteral("            And %1) as Cnt").arg(plainValues())))
           + OldReader::Count(connection, FormatSql(" Select Count(*) - Count(Distinct Seq) as Cnt")
                                              + FormatSql("   From temp.Conv_Van_Order"));
}

qint64 TVanLogTable::TolviaInsertSelect(TBulkInsert &insert, qint64 after, qint64 upTo)
{
    // The columns in the order of the converted row: the cancellation time only for a cancelled
    // approval, the original approval only for a cancellation.
    static const QString cancelled = QStringLiteral("b.VAN_HIST_SEQ Is Not Null");
    static const QString original = QStringLiteral("a.VAN_HIST_APPROVAL_GBN In ('D2', 'CR')");
    static const QList<TBulkSelectColumn> row{
        {"Idx", "a.VAN_HIST_SEQ", {}},
        {"Customer_Id", "a.CUST_NO", {}},
        {"App_Gnb", "a.VAN_HIST_APPROVAL_GBN", {}},
        {"Cancel_Div", "Case When b.VAN_HIST_SEQ Is Null Then 0 Else 1 End", {}},
        {"Cancel_Time", "IfNull(Cast(b.VAN_HIST_REG_DATE As text), '')", cancelled},
        {"Terminal_No", text("VAN_HIST_POS_MACHINE_NO"), {}},
        {"Wcc", "''", {}},
        {"Card_No", text("VAN_HIST_CARD_NO"), {}},
        // Plain months are digits or nothing (TolviaUnusualRows): nothing is a lump sum, 0.
        {"Div_Month", QStringLiteral("Cast(Trim(%1) As integer)").arg(text("VAN_HIST_DIVISION_MONTH")), {}},
        {"Total_Amt", "a.VAN_HIST_APPROVAL_AMT + a.VAN_HIST_APPROVAL_VAT", {}},
        {"App_Amt", "a.VAN_HIST_APPROVAL_AMT", {}},
        {"App_Vat", "a.VAN_HIST_APPROVAL_VAT", {}},
        {"App_No", text("VAN_HIST_APPROVAL_NO"), {}},
        {"App_Date", text("VAN_HIST_APPROVAL_DT"), {}},
        {"App_Time", text("VAN_HIST_APPROVAL_TM"), {}},
        {"Org_App_Date", text("VAN_HIST_APPROVAL_DT"), original},
        {"Org_App_No", text("VAN_HIST_APPROVAL_NO"), original},
        {"Buyer_Cd", text("VAN_HIST_BUYER_CD"), {}},
        {"Buyer_Name", text("VAN_HIST_BUYER_NAME"), {}},
        {"Card_Isuuer_Cd", text("VAN_HIST_SELLER_CD"), {}},
        {"Card_Issuer_Name", text("VAN_HIST_SELLER_NAME"), {}},
        {"Store_No", "''", {}},
        {"Proc_Time", text("VAN_HIST_REG_DATE"), {}},
        {"Proc_Id", text("VAN_HIST_REG_ID"), {}},
    };
    static const QString from = orderedRows() + FormatSql("  Where p.rowid > ?1 And p.rowid <= ?2") + FormatSql("  Order by p.rowid");
    return insert.InsertSelect(row, from, {after, upTo});
}

void TVanLogTable::TolviaOrderDrop(TDBConnection &connection)
{
    OldReader::DropOrder(connection, QStringLiteral("Conv_Van_Order"));
}
