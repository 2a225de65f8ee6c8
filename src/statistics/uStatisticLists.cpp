/*
 * Feeds the approval, payment and staying-laundry lists: it turns the screens' choices into query
 * parameters, reads the rows, and derives from them texts, sums, message recipients and workbook
 * cells. A Select function that takes a connection holds the query logic; its namesake without
 * one, at the end, runs it through ReadOnOwnConnection. PaymentShownAmounts is the shared rule for
 * cancelled shares, used by both the footer sums and the payment workbook. The cell builders only
 * return positioned cells and write no workbook themselves.
 */
#include "uStatisticLists.h"

#include "uStatisticQuery.h"

#include "foundation/uOwnConnection.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uTagNumber.h"
#include "routines/uFunctionDate.h"
#include "tables/orders/uLaundryProcTable.h"
#include "tables/orders/uPaymentTable.h"
#include "tables/orders/uVanLogTable.h"

#include <QDate>

namespace {

// "%name%" of the name as typed, or nothing when it is blank.
void addNamePattern(TDBHashMap &parameters, const QString &name)
{
    if (!name.trimmed().isEmpty())
        parameters.Add(QStringLiteral("Name"), u'%' + name + u'%');
}

} // namespace

TVanLogFilter VanLogFilter(int cancelDiv, int paymentDiv)
{
    // Rows: 전체, 정상승인, 승인취소, 승인실패; columns: 전체, 카드, 현금영수증.
    static const char *const kinds[4][3] = {{R"("D1","CC","D2","CR")", R"("D1","D2")", R"("CC","CR")"},
                                            {R"("D1","CC")", R"("D1")", R"("CC")"},
                                            {R"("D2","CR")", R"("D2")", R"("CR")"},
                                            {R"("D1","CC")", R"("D1")", R"("CC")"}};
    // Rows 1 and 3 of the table hold the same kinds, so approved and failed requests are told
    // apart by this value alone. Choice 2 with payment 1, for example, gives "D2" with Succ 1.
    static const int succ[4] = {0, 1, 1, 2};
    if (cancelDiv < 0 || cancelDiv > 3)
        return {};
    // An invalid payment choice keeps the success condition: cancelDiv 3 with paymentDiv -1 gives
    // no kinds and Succ 2.
    if (paymentDiv < 0 || paymentDiv > 2)
        return {QString(), succ[cancelDiv]};
    return {QString::fromLatin1(kinds[cancelDiv][paymentDiv]), succ[cancelDiv]};
}

QString VanLogKindText(const QString &appGnb, const QString &appNo)
{
    // The approval number alone decides between success and failure; an unknown code comes back
    // unchanged with or without one.
    const bool ok = !appNo.isEmpty();
    if (appGnb == QLatin1String("D1"))
        return ok ? QStringLiteral("카드 승인") : QStringLiteral("카드 승인 실패");
    if (appGnb == QLatin1String("D2"))
        return ok ? QStringLiteral("카드 취소") : QStringLiteral("카드 취소 실패");
    if (appGnb == QLatin1String("CC"))
        return ok ? QStringLiteral("현금영수증 승인") : QStringLiteral("현금영수증 승인 실패");
    if (appGnb == QLatin1String("CR"))
        return ok ? QStringLiteral("현금영수증 취소") : QStringLiteral("현금영수증 취소 실패");
    return appGnb;
}

TVanLogTotals VanLogTotals(const TDBHashMapList &rows)
{
    TVanLogTotals totals;
    totals.Count = rows.size();
    for (const TDBHashMap &row : rows) {
        // Rows without an approval number are in Count but add no amount. A D1 of 10000 with a
        // number, a D1 of 5000 without and a D2 of 3000 with one give Count 3, CardAmt 10000 and
        // CardCancelAmt 3000.
        if (row.GetStringDef(QStringLiteral("App_No"), QString()).isEmpty())
            continue;
        const qint64 amount = row.GetIntDef(QStringLiteral("Total_Amt"), 0);
        const QString kind = row.GetStringDef(QStringLiteral("App_Gnb"), QString());
        if (kind == QLatin1String("D1"))
            totals.CardAmt += amount;
        else if (kind == QLatin1String("D2"))
            totals.CardCancelAmt += amount;
        else if (kind == QLatin1String("CC"))
            totals.ReceiptAmt += amount;
        else if (kind == QLatin1String("CR"))
            totals.ReceiptCancelAmt += amount;
    }
    return totals;
}

TDBHashMapList SelectVanLogRows(TDBConnection &connection, const QString &from, const QString &to, const TVanLogFilter &filter,
                                const QString &name)
{
    TDBHashMap parameters{{QStringLiteral("Fr_Date"), from}, {QStringLiteral("To_Date"), to}};
    // App_Gnb goes in even without kinds, then as an invalid QVariant, while a blank name adds no
    // key at all. Succ is not a parameter of the map but an argument of its own.
    parameters.Add(QStringLiteral("App_Gnb"), filter.Kinds.isEmpty() ? QVariant() : QVariant(filter.Kinds));
    addNamePattern(parameters, name);
    return TVanLogTable::SelectWidhCustomer(connection, parameters, filter.Succ);
}

QString PaymentScreenName(qint64 paymentScreen)
{
    switch (paymentScreen) {
    case 0: return QStringLiteral("접수");
    case 1: case 5: return QStringLiteral("출고");
    case 2: case 6: return QStringLiteral("미수결제");
    case 3: return QStringLiteral("조회");
    case 4: return QStringLiteral("수정");
    default: return QString();
    }
}

TPaymentShown PaymentShownAmounts(const TDBHashMap &row)
{
    // A missing Cancel_Div reads as 0 and so as a valid payment. For a cancelled one the lambda
    // returns 0 for each share, so the subtractions below leave the stored amounts as they are.
    const bool valid = row.GetIntDef(QStringLiteral("Cancel_Div"), 0) == 0;
    const auto cancelled = [&](const char *key) { return valid ? row.GetIntDef(QLatin1String(key), 0) : 0; };
    const qint64 cash = cancelled("Cancel_Cash_Amt"), card = cancelled("Cancel_Card_Amt"),
                 balance = cancelled("Cancel_Balance_Use_Amt"), mileage = cancelled("Cancel_Mileage_Use_Amt");
    // The values follow the order of TPaymentShown's fields. Total 30000 with cash 10000, card
    // 20000 and a cancelled card share of 5000 shows 25000, 10000 and 15000, so the total still
    // equals its parts.
    return {row.GetIntDef(QStringLiteral("Total_Amt"), 0) - cash - card - balance - mileage,
            row.GetIntDef(QStringLiteral("Cash_Amt"), 0) - cash, row.GetIntDef(QStringLiteral("Card_Amt"), 0) - card,
            row.GetIntDef(QStringLiteral("Balance_Use_Amt"), 0) - balance,
            row.GetIntDef(QStringLiteral("Mileage_Use_Amt"), 0) - mileage};
}

TPaymentShown PaymentFooterSums(const TDBHashMapList &rows, bool cancelledChosen)
{
    TPaymentShown sums;
    for (const TDBHashMap &row : rows) {
        // Starts at zero for each row, so a cancelled payment adds nothing unless cancelled ones
        // were chosen.
        TPaymentShown add;
        if (cancelledChosen)
            add = {row.GetIntDef(QStringLiteral("Total_Amt"), 0), row.GetIntDef(QStringLiteral("Cash_Amt"), 0),
                   row.GetIntDef(QStringLiteral("Card_Amt"), 0), row.GetIntDef(QStringLiteral("Balance_Use_Amt"), 0),
                   row.GetIntDef(QStringLiteral("Mileage_Use_Amt"), 0)};
        else if (row.GetIntDef(QStringLiteral("Cancel_Div"), 0) == 0)
            add = PaymentShownAmounts(row);
        sums.Total += add.Total;
        sums.Cash += add.Cash;
        sums.Card += add.Card;
        sums.Balance += add.Balance;
        sums.Mileage += add.Mileage;
    }
    return sums;
}

TDBHashMapList SelectPaymentRows(TDBConnection &connection, const QString &from, const QString &to, int cancelDiv, int means,
                                 const QString &name)
{
    TDBHashMap parameters{{QStringLiteral("Fr_Date"), from}, {QStringLiteral("To_Date"), to}};
    // The choice is one above the stored code: 1 looks for Cancel_Div 0 and 2 for 1. Other values
    // leave the key out and so do not filter.
    if (cancelDiv == 1 || cancelDiv == 2)
        parameters.Add(QStringLiteral("Cancel_Div"), cancelDiv - 1);
    static const char *const amounts[] = {"Cash_Amt", "Card_Amt", "Balance_Use_Amt", "Mileage_Use_Amt"};
    // The key itself names the means and its value is 1 for each: means 2 adds Card_Amt = 1.
    // Reordering the array would change which choice selects which amount.
    if (means >= 1 && means <= 4)
        parameters.Add(QLatin1String(amounts[means - 1]), 1);
    addNamePattern(parameters, name);
    return TPaymentTable::SelectWithCustomer(connection, parameters);
}

// Choice 2 on the 20th gives the 5th of the same month. A choice outside 1 to 3 gives an empty
// text, which the two stay queries treat as no date limit.
QString StayReceivedBefore(int stayTerm, const QDate &today)
{
    static const int days[] = {0, 7, 15, 30};
    if (stayTerm < 1 || stayTerm > 3)
        return QString();
    return today.addDays(-days[stayTerm]).toString(QStringLiteral("yyyy-MM-dd"));
}

TDBHashMapList SelectStayCustomers(TDBConnection &connection, const QString &name, const QString &tagNo, const QString &receivedBefore)
{
    TDBHashMap parameters;
    // The pattern takes the trimmed name, unlike addNamePattern: " kim " gives "%kim%" here and "%
    // kim %" there. Blank conditions are left out, so three blank ones send an empty map.
    if (!name.trimmed().isEmpty())
        parameters.Add(QStringLiteral("Name"), u'%' + name.trimmed() + u'%');
    if (!tagNo.trimmed().isEmpty())
        parameters.Add(QStringLiteral("Tag_No"), tagNo);
    if (!receivedBefore.isEmpty())
        parameters.Add(QStringLiteral("Recv_Date"), receivedBefore);
    return TStatisticQuery::Statistic07(connection, parameters);
}

TDBHashMapList SelectStayGoods(TDBConnection &connection, qint64 customerId, const QString &tagNo, const QString &receivedBefore)
{
    TDBHashMap parameters{{QStringLiteral("Customer_Id"), customerId}};
    if (!tagNo.trimmed().isEmpty())
        parameters.Add(QStringLiteral("Tag_No"), tagNo);
    if (!receivedBefore.isEmpty())
        parameters.Add(QStringLiteral("Recv_Date"), receivedBefore);
    return TLaundryProcTable::SelectStayLaundry(connection, parameters);
}

bool StayCustomerChoosable(const TDBHashMap &row)
{
    // Either count is enough. The phone number is only tested for being there, and the message
    // agreements are not looked at, so StayRecipients can still drop a row that was ticked.
    const bool garments = row.GetIntDef(QStringLiteral("Complete_Count"), 0) != 0 || row.GetIntDef(QStringLiteral("Stay_Count"), 0) != 0;
    return garments && !row.GetStringDef(QStringLiteral("Phone_No"), QString()).isEmpty();
}

QList<TMsgSendList> StayRecipients(const TDBHashMapList &rows, const QList<bool> &ticked)
{
    QList<TMsgSendList> recipients;
    // The two lists are matched by index, and rows past the end of the shorter one are ignored:
    // five rows with three ticks can give at most three recipients.
    for (int i = 0; i < rows.size() && i < ticked.size(); ++i) {
        const TDBHashMap &row = rows[i];
        const QString digits = PhoneNoDigits(row.GetStringDef(QStringLiteral("Phone_No"), QString())).trimmed();
        // Both agreements default to 0, so a row without these keys counts as not agreed. The
        // number is tested in the form that is handed on, after PhoneNoDigits and trimming.
        if (!ticked[i] || row.GetIntDef(QStringLiteral("Sms_RecvAgree"), 0) == 0 || row.GetIntDef(QStringLiteral("Adv_RecvAgree"), 0) == 0
            || digits.isEmpty())
            continue;
        TMsgSendList recipient;
        recipient.Customer_Id = int(row.GetIntDef(QStringLiteral("Id"), 0));
        recipient.Customer_Name = row.GetStringDef(QStringLiteral("Name"), QString());
        recipient.Phone_No = digits;
        recipient.In_Amt = row.GetIntDef(QStringLiteral("In_Amt"), 0);
        recipient.Out_Amt = row.GetIntDef(QStringLiteral("Out_Amt"), 0);
        recipient.Total_OutstandingAmt = recipient.In_Amt + recipient.Out_Amt;
        recipients.append(recipient);
    }
    return recipients;
}

TStatisticColumn TimeColumn(const char *name, const char *caption, int width)
{
    TStatisticColumn column = TextColumn(name, caption, width);
    column.Display = [](const QVariant &value) { return StatisticTimeText(value.toString()); };
    return column;
}

QVariant CustomerNameCell(const TDBHashMap &row)
{
    return TwoPartValue(row.GetStringDef(QStringLiteral("Name"), QString()), row.GetIntDef(QStringLiteral("Id"), 0));
}

TStatisticColumn CustomerNameColumn(const char *name, const char *caption, int width)
{
    TStatisticColumn column = TextColumn(name, caption, width, Qt::AlignLeft | Qt::AlignVCenter);
    column.SecondCaption = QStringLiteral("고객번호");
    return column;
}

QString TagNoCell(const TDBHashMap &row)
{
    const QString tag = row.GetStringDef(QStringLiteral("Tag_No"), QString());
    // The stored number needs Tag_Div to be shown in its form; a missing one reads as 0. The
    // detail workbooks skip this and write the stored Tag_No.
    return tag.isEmpty() ? QStringLiteral("사용안함") : DisplayTagNo(tag, int(row.GetIntDef(QStringLiteral("Tag_Div"), 0)));
}

QString StatisticTimeText(const QString &stored)
{
    if (stored.isEmpty())
        return stored;
    // A text that cannot be read as a time comes back as stored. Without the catch, one bad
    // Proc_Time would stop PaymentDetailCells from producing any cells.
    try {
        return DateTimeTextWithReturn(NormalizeDateTimeText(stored, QString()).toString());
    } catch (const std::exception &) {
        return stored;
    }
}

namespace {

using ExcelWriter::TExcelAlign;
using ExcelWriter::TExcelCell;

// Rows and columns count from 0, so row 4 is the sheet's fifth row. A text's place in the list is
// its column, and the data cells below must keep that order.
void captions(QList<TExcelCell> &cells, int row, const QStringList &texts)
{
    for (int c = 0; c < texts.size(); ++c)
        cells.append({row, c, texts[c], TExcelAlign::Centre});
}

TExcelCell textCell(int row, int column, const QString &text, TExcelAlign align)
{
    // "@" is Excel's text format: a tag or phone number keeps its leading zeros instead of
    // becoming a number.
    return {row, column, text, align, true, QStringLiteral("@")};
}

TExcelCell amountCell(int row, int column, qint64 amount)
{
    // "#,##0" shows 12000 as 12,000 and 0 as 0, while the cell holds the plain number and can be
    // summed.
    return {row, column, amount, TExcelAlign::Right, true, QStringLiteral("#,##0")};
}

} // namespace

QList<TExcelCell> PaymentDetailCells(const TDBHashMap &payment, const TDBHashMapList &goods, const TDBHashMapList &vanLogs)
{
    QList<TExcelCell> cells;
    captions(cells, 0, {QStringLiteral("결제일자"), QStringLiteral("고객명"), QStringLiteral("결제화면"), QStringLiteral("결제합계"),
                        QStringLiteral("현금"), QStringLiteral("카드"), QStringLiteral("잔액장"), QStringLiteral("마일리지"),
                        QStringLiteral("취소구분")});
    const TPaymentShown shown = PaymentShownAmounts(payment);
    // A missing Payment_Screen reads as -1, which PaymentScreenName turns into an empty text; a
    // default of 0 would be written as 접수.
    cells << textCell(1, 0, StatisticTimeText(payment.GetStringDef(QStringLiteral("Proc_Time"), QString())), TExcelAlign::Centre)
          << textCell(1, 1, payment.GetStringDef(QStringLiteral("Name"), QString()), TExcelAlign::Left)
          << textCell(1, 2, PaymentScreenName(payment.GetIntDef(QStringLiteral("Payment_Screen"), -1)), TExcelAlign::Centre)
          << amountCell(1, 3, shown.Total) << amountCell(1, 4, shown.Cash) << amountCell(1, 5, shown.Card)
          << amountCell(1, 6, shown.Balance) << amountCell(1, 7, shown.Mileage)
          << textCell(1, 8, payment.GetStringDef(QStringLiteral("Cancel_Div"), QString()), TExcelAlign::Centre);
    // The first row index not yet used: 2 after the payment alone, 5 + n after n garments, since
    // those start at index 5.
    int next = 2;
    if (!goods.isEmpty()) {
        captions(cells, 4, {QStringLiteral("택번호"), QStringLiteral("상품명"), QStringLiteral("접수금액"), QStringLiteral("결제금액")});
        int row = 5;
        for (const TDBHashMap &good : goods) {
            cells << textCell(row, 0, good.GetStringDef(QStringLiteral("Tag_No"), QString()), TExcelAlign::Centre)
                  << textCell(row, 1, good.GetStringDef(QStringLiteral("Good_Name"), QString()), TExcelAlign::Left)
                  << amountCell(row, 2, good.GetIntDef(QStringLiteral("RCharge"), 0))
                  << amountCell(row, 3, good.GetIntDef(QStringLiteral("IAmt"), 0));
            ++row;
        }
        next = row;
    }
    if (!vanLogs.isEmpty()) {
        // The card records' header: on the fifth row under the payment alone, three rows below
        // the garments' last (the sheet's row 9 + n after n garments).
        int row = goods.isEmpty() ? next + 2 : next + 3;
        // Without garments row is 2 + 2 = 4; with two garments next is 7 and row is 10, the
        // sheet's row 11.
        captions(cells, row, {QStringLiteral("결제시간"), QStringLiteral("카드사"), QStringLiteral("승인번호"), QStringLiteral("승인메시지")});
        for (const TDBHashMap &log : vanLogs) {
            // On the first pass row still points at the captions, so it moves on before writing;
            // the garment loop does it after.
            ++row;
            const QString appNo = log.GetStringDef(QStringLiteral("App_No"), QString());
            // Buyer_Name fills the message only when there is no approval number. A numbered D2
            // gets 취소 instead, and any other numbered record leaves the cell empty.
            QString message = appNo.isEmpty() ? log.GetStringDef(QStringLiteral("Buyer_Name"), QString()) : QString();
            if (log.GetStringDef(QStringLiteral("App_Gnb"), QString()) == QLatin1String("D2") && !appNo.isEmpty())
                message = QStringLiteral("취소");
            cells << textCell(row, 0, StatisticTimeText(log.GetStringDef(QStringLiteral("Proc_Time"), QString())), TExcelAlign::Centre)
                  << textCell(row, 1, log.GetStringDef(QStringLiteral("Card_Issuer_Name"), QString()), TExcelAlign::Left)
                  << textCell(row, 2, appNo, TExcelAlign::Centre) << textCell(row, 3, message, TExcelAlign::Left);
        }
    }
    return cells;
}

QList<TExcelCell> StayDetailCells(const TDBHashMap &customer, const TDBHashMapList &goods)
{
    QList<TExcelCell> cells;
    captions(cells, 0, {QStringLiteral("고객번호"), QStringLiteral("고객명"), QStringLiteral("전화번호"), QStringLiteral("미출고"),
                        QStringLiteral("완성")});
    cells << TExcelCell{1, 0, customer.GetIntDef(QStringLiteral("Id"), 0), TExcelAlign::Right}
          << textCell(1, 1, customer.GetStringDef(QStringLiteral("Name"), QString()), TExcelAlign::Left)
          << textCell(1, 2, FormatPhoneNo(customer.GetStringDef(QStringLiteral("Phone_No"), QString())), TExcelAlign::Centre)
          << amountCell(1, 3, customer.GetIntDef(QStringLiteral("Stay_Count"), 0))
          << amountCell(1, 4, customer.GetIntDef(QStringLiteral("Complete_Count"), 0));
    // Without garments the sheet ends after the customer, with no captions over an empty list.
    if (goods.isEmpty())
        return cells;
    captions(cells, 4, {QStringLiteral("접수일자"), QStringLiteral("택번호"), QStringLiteral("상품명"), QStringLiteral("접수금액"),
                        QStringLiteral("상태")});
    int row = 5;
    for (const TDBHashMap &good : goods) {
        cells << textCell(row, 0, good.GetStringDef(QStringLiteral("Recv_Date"), QString()), TExcelAlign::Centre)
              << textCell(row, 1, good.GetStringDef(QStringLiteral("Tag_No"), QString()), TExcelAlign::Centre)
              << textCell(row, 2, good.GetStringDef(QStringLiteral("Good_Name"), QString()), TExcelAlign::Left)
              << amountCell(row, 3, good.GetIntDef(QStringLiteral("RCharge"), 0))
              << textCell(row, 4, good.GetStringDef(QStringLiteral("Laundry_Status"), QString()), TExcelAlign::Centre);
        ++row;
    }
    return cells;
}

TDBHashMapList SelectVanLogRows(const QString &from, const QString &to, const TVanLogFilter &filter, const QString &name)
{
    // The lambda's connection argument picks the overload above, so this does not call itself. It
    // may capture by reference because the rows are returned only after it has run.
    return ReadOnOwnConnection([&](TDBConnection &c) { return SelectVanLogRows(c, from, to, filter, name); });
}

TDBHashMapList SelectVanLog(qint64 vanLogIdx)
{
    return ReadOnOwnConnection(
        [&](TDBConnection &c) { return TVanLogTable::Select(c, {{QStringLiteral("Idx"), vanLogIdx}}); });
}

TDBHashMapList SelectVanCancelLog(qint64 vanLogIdx)
{
    return ReadOnOwnConnection(
        [&](TDBConnection &c) { return TVanLogTable::SelectCancelLog(c, {{QStringLiteral("Idx"), vanLogIdx}}); });
}

TDBHashMapList SelectPaymentRows(const QString &from, const QString &to, int cancelDiv, int means, const QString &name)
{
    return ReadOnOwnConnection([&](TDBConnection &c) { return SelectPaymentRows(c, from, to, cancelDiv, means, name); });
}

TDBHashMapList SelectPaymentGoods(qint64 paymentIdx)
{
    return ReadOnOwnConnection([&](TDBConnection &c) {
        return TLaundryProcTable::SelectPaymentInfo(c, {{QStringLiteral("Payment_Idx"), paymentIdx}});
    });
}

// As with the other pairs, the conditions are built in the overload that takes the connection;
// change them there so that both keep giving the same rows.
TDBHashMapList SelectStayCustomers(const QString &name, const QString &tagNo, const QString &receivedBefore)
{
    return ReadOnOwnConnection([&](TDBConnection &c) { return SelectStayCustomers(c, name, tagNo, receivedBefore); });
}

TDBHashMapList SelectStayGoods(qint64 customerId, const QString &tagNo, const QString &receivedBefore)
{
    return ReadOnOwnConnection([&](TDBConnection &c) { return SelectStayGoods(c, customerId, tagNo, receivedBefore); });
}
