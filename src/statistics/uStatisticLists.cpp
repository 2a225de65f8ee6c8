#include "uStatisticLists.h"

#include "uStatisticQuery.h"

#include "foundation/uDBConnection.h"
#include "foundation/uFunctionPhone.h"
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
    static const int succ[4] = {0, 1, 1, 2};
    if (cancelDiv < 0 || cancelDiv > 3)
        return {};
    if (paymentDiv < 0 || paymentDiv > 2)
        return {QString(), succ[cancelDiv]};
    return {QString::fromLatin1(kinds[cancelDiv][paymentDiv]), succ[cancelDiv]};
}

QString VanLogKindText(const QString &appGnb, const QString &appNo)
{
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
    const bool valid = row.GetIntDef(QStringLiteral("Cancel_Div"), 0) == 0;
    const auto cancelled = [&](const char *key) { return valid ? row.GetIntDef(QLatin1String(key), 0) : 0; };
    const qint64 cash = cancelled("Cancel_Cash_Amt"), card = cancelled("Cancel_Card_Amt"),
                 balance = cancelled("Cancel_Balance_Use_Amt"), mileage = cancelled("Cancel_Mileage_Use_Amt");
    return {row.GetIntDef(QStringLiteral("Total_Amt"), 0) - cash - card - balance - mileage,
            row.GetIntDef(QStringLiteral("Cash_Amt"), 0) - cash, row.GetIntDef(QStringLiteral("Card_Amt"), 0) - card,
            row.GetIntDef(QStringLiteral("Balance_Use_Amt"), 0) - balance,
            row.GetIntDef(QStringLiteral("Mileage_Use_Amt"), 0) - mileage};
}

TPaymentShown PaymentFooterSums(const TDBHashMapList &rows, bool cancelledChosen)
{
    TPaymentShown sums;
    for (const TDBHashMap &row : rows) {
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
    if (cancelDiv == 1 || cancelDiv == 2)
        parameters.Add(QStringLiteral("Cancel_Div"), cancelDiv - 1);
    static const char *const amounts[] = {"Cash_Amt", "Card_Amt", "Balance_Use_Amt", "Mileage_Use_Amt"};
    if (means >= 1 && means <= 4)
        parameters.Add(QLatin1String(amounts[means - 1]), 1);
    addNamePattern(parameters, name);
    return TPaymentTable::SelectWithCustomer(connection, parameters);
}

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
    const bool garments = row.GetIntDef(QStringLiteral("Complete_Count"), 0) != 0 || row.GetIntDef(QStringLiteral("Stay_Count"), 0) != 0;
    return garments && !row.GetStringDef(QStringLiteral("Phone_No"), QString()).isEmpty();
}

QList<TMsgSendList> StayRecipients(const TDBHashMapList &rows, const QList<bool> &ticked)
{
    QList<TMsgSendList> recipients;
    for (int i = 0; i < rows.size() && i < ticked.size(); ++i) {
        const TDBHashMap &row = rows[i];
        const QString digits = PhoneNoDigits(row.GetStringDef(QStringLiteral("Phone_No"), QString())).trimmed();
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
