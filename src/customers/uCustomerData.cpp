/*
 * Reads and writes customers for the customer screens: one namespace serves searches and changes
 * over many customers, the other a single card. Reads open a connection of their own for the call.
 * Writes go through WriteTransaction::Write(), whose callback returns true to keep the work and
 * false to roll it back. Changes to an existing customer first pass through backup() on the same
 * connection, so that the copy and the change belong to one transaction. Insert() and Update() do
 * not test the card themselves; Check() has to come before them.
 */
#include "uCustomerData.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uNumberRanges.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWriteTransaction.h"
#include "routines/uFunctionCustomer.h"
#include "foundation/uFunctionPhone.h"
#include "tables/master/uCustomerRankTable.h"
#include "tables/master/uCustomerTable.h"
#include "tables/master/uCustomerTypeTable.h"
#include "tables/orders/uCidLogTable.h"
#include "tables/orders/uLaundryGoodTable.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace {

QString nowText()
{
    return ClockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

// The month before today's, under which the ranks are looked up. addMonths() keeps to valid days,
// so 2024-03-31 goes to 2024-02-29 and gives "2024-02"; January goes to December of the year
// before.
QString lastMonth()
{
    return ClockToday().addMonths(-1).toString(QStringLiteral("yyyy-MM"));
}

// "yyyy.mm" as the first day of the month; invalid for anything else.
QDate monthStart(const QString &text)
{
    // The pattern checks the shape alone: "2024.13" matches, and QDate then makes it invalid.
    static const QRegularExpression shape(QStringLiteral("^(\\d{4})\\.(\\d{2})$"));
    const QRegularExpressionMatch match = shape.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    return QDate(match.captured(1).toInt(), match.captured(2).toInt(), 1);
}

// The Id is put in before the name, so a "%1" inside a name is not taken for a placeholder.
QString customerLine(qint64 id, const QString &name)
{
    return QStringLiteral("고객명 : [%1] %2").arg(id).arg(name);
}

bool goodsInShop(TDBConnection &connection, qint64 id)
{
    return !TLaundryGoodTable::SelectNotOutList(connection, TDBHashMap{{QStringLiteral("Customer_Id"), id}}).isEmpty();
}

QString goodsRefusal(qint64 id, const QString &name)
{
    return QStringLiteral("접수상품이 존재합니다.\\n접수상품 처리 후 탈퇴처리 하시기 바랍니다.\\n\\n") + customerLine(id, name);
}

void backup(TDBConnection &connection, qint64 id)
{
    TDBHashMap map{{QStringLiteral("Id"), id}, {QStringLiteral("Backup_Id"), gLoginInfo.User_Id}};
    TCustomerTable::Backup(connection, map);
}

// Withdrawn (9, the time now) or joined again (0, no time), after a backup row.
void setStatus(TDBConnection &connection, qint64 id, int status)
{
    // Before the update, so that the backup is taken from the row with its old status.
    backup(connection, id);
    TDBHashMap map{{QStringLiteral("Id"), id},
                   {QStringLiteral("Status"), status},
                   {QStringLiteral("Out_Time"), status == 9 ? QVariant(nowText()) : QVariant()},
                   {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
    TCustomerTable::Update(connection, map);
}

// The columns that Insert() and Update() have in common; each adds its own, such as Status or Id.
// Phone numbers go in through StripPhoneNo(), and ShowCustomerData() formats them again on the way
// out.
TDBHashMap cardColumns(const CustomerCard::TCard &card)
{
    TDBHashMap map{{QStringLiteral("Name"), card.Name},
                   {QStringLiteral("Phone_No"), StripPhoneNo(card.PhoneNo)},
                   {QStringLiteral("Tel_No01"), StripPhoneNo(card.TelNo[0])},
                   {QStringLiteral("Tel_No02"), StripPhoneNo(card.TelNo[1])},
                   {QStringLiteral("Tel_No03"), StripPhoneNo(card.TelNo[2])},
                   {QStringLiteral("Tel_No01_Comment"), card.TelComment[0]},
                   {QStringLiteral("Tel_No02_Comment"), card.TelComment[1]},
                   {QStringLiteral("Tel_No03_Comment"), card.TelComment[2]},
                   {QStringLiteral("Sms_RecvAgree"), card.SmsAgree},
                   {QStringLiteral("Adv_RecvAgree"), card.AdvAgree},
                   {QStringLiteral("Address"), card.Address},
                   {QStringLiteral("Comment"), card.Comment},
                   {QStringLiteral("Customer_Type"), card.CustomerType},
                   {QStringLiteral("Discount_Rate"), card.DiscountRate},
                   {QStringLiteral("Customer_Prop"), card.CustomerProp},
                   {QStringLiteral("Birth_Date"), card.BirthDate},
                   {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
    return map;
}

} // namespace

namespace CustomerRegister {

TDBHashMapList SelectCustomerTypes()
{
    TDBConnection connection;
    connection.DBOpen();
    return TCustomerTypeTable::Select(connection, TDBHashMap());
}

TDBHashMapList SelectCidLogWithDelivery(const QString &frDate, const QString &toDate)
{
    TDBConnection connection;
    connection.DBOpen();
    return TCidLogTable::SelectWithDelivery(
        connection, TDBHashMap{{QStringLiteral("Fr_Date"), frDate}, {QStringLiteral("To_Date"), toDate}});
}

// Writes the form that monthStart() reads back, "2024.03" for a day in March 2024.
QString MonthText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy.MM"));
}

// Turns the search conditions into the map for SelectCustomers(). A search text stands alone: the
// visit months, type and rank are then not passed on. An unreadable month returns false, with map
// untouched and the reason in monthError if the caller passed one.
bool SearchParams(const TConditions &c, TDBHashMap &map, QString *monthError)
{
    const QString text = c.SearchText.trimmed();
    if (!text.isEmpty()) {
        map = CustomerSearchParams(c.SearchDiv, text, QString(), QString());
        return true;
    }
    TDBHashMap params;
    if (c.VisitIndex != 0) {
        const QDate from = monthStart(c.FrMonth);
        const QDate to = monthStart(c.ToMonth);
        if (!from.isValid() || !to.isValid()) {
            if (monthError)
                *monthError = QStringLiteral("'%1' ~ '%2' is not a valid month").arg(c.FrMonth, c.ToMonth);
            return false;
        }
        const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");
        const QString fromTime = QDateTime(from, QTime(0, 0)).toString(format);
        if (c.VisitIndex == 1) {
            // The last moment of the closing month: "2024.03" goes to 2024-04-01, back a day to
            // 2024-03-31, and ends at 23:59:59.999.
            const QDateTime toTime(to.addMonths(1).addDays(-1), QTime(23, 59, 59, 999));
            params.Add(QStringLiteral("Fr_Visit_Date"), fromTime);
            params.Add(QStringLiteral("To_Visit_Date"), toTime.toString(format));
        } else {
            params.Add(QStringLiteral("NoVisit_Date"), fromTime);
        }
    }
    // Customer type -1 asks for withdrawn customers (status 9) of whatever type; 0 asks for joined
    // customers (status 0) without naming a type, and a positive number for joined customers of
    // that type.
    QString status = QStringLiteral("0"), type;
    if (c.CustomerType == -1)
        status = QStringLiteral("9");
    else if (c.CustomerType > 0)
        type = QString::number(c.CustomerType);
    map = CustomerSearchParams(c.SearchDiv, QString(), status, type);
    // Index 0 gives 100, 3 gives 70 and 9 gives 10; an index outside 0 to 9 is pulled to the
    // nearer end.
    map.Add(QStringLiteral("Amt_Rank_Rate"), 100 - 10 * std::clamp(c.RankIndex, 0, 9));
    // Added after map has been assigned anew above; put into map earlier, the visit dates would be
    // lost.
    for (const QString &key : params.Keys())
        map.Add(key, params.GetVariant(key));
    return true;
}

TDBHashMapList SelectCustomers(const TDBHashMap &map)
{
    TDBConnection connection;
    connection.DBOpen();
    return TCustomerTable::Search(connection, map, true);
}

// Gives each customer the type and, with it, the type's rate, replacing a rate of the customer's
// own. The type is read inside the transaction, and one that does not exist throws before a
// customer is touched.
void ChangeCustomerType(const QList<qint64> &ids, qint64 typeIdx)
{
    WriteTransaction::Write([&](TDBConnection &connection) {
        const TDBHashMapList types = TCustomerTypeTable::Select(connection, TDBHashMap{{QStringLiteral("Idx"), typeIdx}});
        if (types.isEmpty())
            throw TolviaError(QStringLiteral("Customer type %1 does not exist.").arg(typeIdx));
        const TDBHashMap &type = types.first();
        for (const qint64 id : ids) {
            backup(connection, id);
            TDBHashMap map{{QStringLiteral("Id"), id},
                           {QStringLiteral("Customer_Type"), type.GetIntDef(QStringLiteral("Idx"), typeIdx)},
                           {QStringLiteral("Discount_Rate"), type.GetDoubleDef(QStringLiteral("Discount_Rate"), 0)},
                           {QStringLiteral("Modify_Id"), gLoginInfo.User_Id}};
            TCustomerTable::Update(connection, map);
        }
        return true;
    });
}

// Two kinds of obstacle end differently. A row that is not at status 0 stops the work and makes
// the result WrongState. A row with money owed or goods in the shop is reported through refuse and
// skipped while the others go on, which by itself leaves the result at Done. Status and amounts
// are those in the passed rows; goods are looked up here.
TBulkResult WithdrawCustomers(const QList<TTickedRow> &rows, const std::function<void(const QString &)> &refuse)
{
    TBulkResult result = TBulkResult::Done;
    WriteTransaction::Write([&](TDBConnection &connection) {
        for (const TTickedRow &row : rows) {
            if (row.Status != 0) {
                result = TBulkResult::WrongState;
                return false; // rolls back what was done so far
            }
            if (row.OutAmt > 0 || row.InAmt > 0) {
                refuse(QStringLiteral("미수금이 존재합니다.\\n미수금  처리 후 탈퇴처리 하시기 바랍니다.\\n\\n")
                       + customerLine(row.Id, row.Name));
                continue;
            }
            if (goodsInShop(connection, row.Id)) {
                refuse(goodsRefusal(row.Id, row.Name));
                continue;
            }
            setStatus(connection, row.Id, 9);
        }
        return true;
    });
    return result;
}

// Takes rows at status 9. One row in another state rolls back the whole call: with statuses 9, 9,
// 0 the first two are restored and then undone.
TBulkResult RestoreCustomers(const QList<TTickedRow> &rows)
{
    TBulkResult result = TBulkResult::Done;
    WriteTransaction::Write([&](TDBConnection &connection) {
        for (const TTickedRow &row : rows) {
            if (row.Status != 9) {
                result = TBulkResult::WrongState;
                return false;
            }
            setStatus(connection, row.Id, 0);
        }
        return true;
    });
    return result;
}

// Keeps the customers who gave both agreements and have a phone number; the others drop out
// without a report, so the result can be empty. An In_Amt of 3000 and an Out_Amt of 5000 make a
// total of 8000.
QList<TMsgSendList> MessageRecipients(const QList<TTickedRow> &rows)
{
    QList<TMsgSendList> recipients;
    for (const TTickedRow &row : rows) {
        const QString digits = PhoneNoDigits(row.PhoneNo).trimmed();
        if (row.SmsAgree != 1 || row.AdvAgree != 1 || digits.isEmpty())
            continue;
        TMsgSendList recipient;
        recipient.Customer_Id = int(row.Id);
        recipient.Customer_Name = row.Name;
        recipient.Phone_No = digits;
        recipient.In_Amt = row.InAmt;
        recipient.Out_Amt = row.OutAmt;
        recipient.Total_OutstandingAmt = row.InAmt + row.OutAmt;
        recipients.append(recipient);
    }
    return recipients;
}

} // namespace CustomerRegister

namespace CustomerCard {

// Nothing chosen gives "--", which is removed and leaves an empty text, the sign for no birth
// date. A half-made choice stays non-empty, "1990" for a year alone or "1990-05-" without a day,
// and Check() refuses it as no full date.
QString BirthDateText(const QString &year, const QString &month, const QString &day)
{
    QString text = year.trimmed() + u'-' + month.trimmed() + u'-' + day.trimmed();
    text.remove(QStringLiteral("--"));
    return text;
}

// Returns the first failure, in the order name, birth date, rate, balance, mileage. The last two
// are tested for the edit screen alone; the new-customer card has no boxes for them and Insert()
// stores 0.
TCheck Check(const TCard &card, bool editScreen)
{
    if (card.Name.trimmed().isEmpty())
        return ckName;
    if (!card.BirthDate.isEmpty() && !QDate::fromString(card.BirthDate, QStringLiteral("yyyy-MM-dd")).isValid())
        return ckBirthDate;
    if (!NumberRanges::kRate.Contains(card.DiscountRate))
        return ckDiscountRate;
    // An amount that is no whole amount of the shop's money (a text that is no number) is refused
    // as a negative one is, rather than stored as a wrapped integer; one beyond the amounts the
    // shop stores is refused naming them.
    const auto amountCheck = [](double amount, TCheck below, TCheck over) {
        if (NumberRanges::kScreenAmount.Contains(amount))
            return ckOk;
        // Splits what the range rejects: above Max gives over, the rest below. So -1 gives below,
        // and so does NaN, whose comparison is false.
        return amount > double(NumberRanges::kScreenAmount.Max) ? over : below;
    };
    if (editScreen) {
        if (const TCheck balance = amountCheck(card.Balance, ckBalance, ckBalanceOver); balance != ckOk)
            return balance;
        return amountCheck(card.Mileage, ckMileage, ckMileageOver);
    }
    return ckOk;
}

QString CheckMessage(TCheck check)
{
    switch (check) {
    case ckName: return QStringLiteral("고객명 입력 오류입니다.\\n고객명을 입력해 주시기 바랍니다.");
    case ckBirthDate: return QStringLiteral("생년월일 선택 오류입니다.\\n생년월일을 정확하게 선택해 주시기 바랍니다.");
    case ckBalance:
        return QStringLiteral("잔액장 입력 오류입니다.\\n잔액장은 -가 될수 없습니다.\\n 0보다 큰 금액을 입력하시기 바랍니다.");
    case ckMileage:
        return QStringLiteral("마일리지 입력 오류입니다.\\n마일리지는 -가 될수 없습니다.\\n 0보다 큰 금액을 입력하시기 바랍니다.");
    case ckDiscountRate: return NumberRanges::kRate.Refusal(QStringLiteral("할인율"));
    case ckBalanceOver: return NumberRanges::kScreenAmount.Refusal(QStringLiteral("잔액장"));
    case ckMileageOver: return NumberRanges::kScreenAmount.Refusal(QStringLiteral("마일리지"));
    case ckOk: break;
    }
    return {};
}

// Returns the new customer's Id, read from map after the table's Insert(). Balance, mileage,
// amounts and counts start at 0 whatever the card holds, except that registering counts as the
// first visit. With a cidIdx above 0 the call-log row gets the Id in the same transaction, so the
// customer and the link are written together.
qint64 Insert(const TCard &card, qint64 cidIdx)
{
    TDBHashMap map = cardColumns(card);
    map.Add(QStringLiteral("Status"), 0);
    for (const char *zero : {"Balance", "Mileage", "In_Amt", "Out_Amt", "Complete_Count", "Stay_Count"})
        map.Add(QString::fromLatin1(zero), 0);
    map.Add(QStringLiteral("Visit_Count"), 1);
    map.Add(QStringLiteral("Last_VisitTime"), nowText());
    WriteTransaction::Write([&](TDBConnection &connection) {
        TCustomerTable::Insert(connection, map);
        const qint64 id = map.GetInt(QStringLiteral("Id"));
        if (cidIdx > 0) {
            TDBHashMap call{{QStringLiteral("Idx"), cidIdx}, {QStringLiteral("Customer_Id"), id}};
            TCidLogTable::Update(connection, call);
        }
        return true;
    });
    return map.GetInt(QStringLiteral("Id"));
}

// Balance and mileage are rounded to whole amounts for storage. llround() gives no dependable
// result for NaN or a value beyond its integer, so Check() has to pass first.
void Update(const TCard &card)
{
    TDBHashMap map = cardColumns(card);
    map.Add(QStringLiteral("Id"), card.Id);
    map.Add(QStringLiteral("Balance"), qint64(std::llround(card.Balance)));
    map.Add(QStringLiteral("Mileage"), qint64(std::llround(card.Mileage)));
    WriteTransaction::Write([&](TDBConnection &connection) {
        backup(connection, card.Id);
        TCustomerTable::Update(connection, map);
        return true;
    });
}

// Empty when the Id has no customer. A customer without a rank row for last month still gives a
// view, with Rank left empty for the screen to test.
std::optional<TCustomerView> Select(qint64 id)
{
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMapList customers = TCustomerTable::Select(connection, TDBHashMap{{QStringLiteral("Id"), id}});
    if (customers.isEmpty())
        return std::nullopt;
    TCustomerView view;
    view.Customer = customers.first();
    const TDBHashMapList ranks = TCustomerRankTable::Select(
        connection, TDBHashMap{{QStringLiteral("Customer_Id"), id}, {QStringLiteral("Statistic_Ym"), lastMonth()}});
    if (!ranks.isEmpty())
        view.Rank = ranks.first();
    view.GoodsInShop = goodsInShop(connection, id);
    return view;
}

// An amount of 0 or below does not stand in the way; one above 0 does, as do goods in the shop.
bool CanWithdraw(const TCustomerView &view)
{
    return !view.GoodsInShop && view.Customer.GetIntDef(QStringLiteral("In_Amt"), 0) <= 0
           && view.Customer.GetIntDef(QStringLiteral("Out_Amt"), 0) <= 0;
}

// Looks the goods up again inside the transaction, as some may have come in since the screen
// loaded. If there are any, it fills refusal and returns false before the status is touched.
bool Withdraw(qint64 id, const QString &name, QString &refusal)
{
    return WriteTransaction::Write([&](TDBConnection &connection) {
        if (goodsInShop(connection, id)) {
            refusal = goodsRefusal(id, name);
            return false;
        }
        setStatus(connection, id, 9);
        return true;
    });
}

void Restore(qint64 id)
{
    WriteTransaction::Write([&](TDBConnection &connection) {
        setStatus(connection, id, 0);
        return true;
    });
}

} // namespace CustomerCard
