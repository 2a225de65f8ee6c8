#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uParams.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// What the customer register searches and changes in bulk, and what the new-customer and edit
// screens save. Each change runs in one transaction of its own connection, every changed
// customer backed up first; database errors raise to the screen.

namespace CustomerRegister {

// The register's search bar as the clerk set it.
struct TConditions
{
    int SearchDiv = 0; // 0 "통합검색", 1 name, 2 number, 3 phones, 4 tag, 5 address, 6 receipt
    QString SearchText;
    int CustomerType = 0; // 0 "전체", -2 "정상회원", -1 "탈퇴회원", else a type's Idx
    int RankIndex = 0;    // 0 "매출상위 100%" .. 9 "매출상위 10%"
    int VisitIndex = 0;   // 0 "전체", 1 "방문", 2 "미방문"
    QString FrMonth;      // "yyyy.mm"
    QString ToMonth;
};

// The search map of the conditions. A search text ignores type, rank and visit (customers of
// every status are listed); without one the type, the rank and the visit window count. False,
// with the map untouched and the reason in monthError, when a visit condition is chosen and a
// month is no month.
bool SearchParams(const TConditions &conditions, TDBHashMap &map, QString *monthError = nullptr);
// The customers of the map in number order, with last month's rank row.
TDBHashMapList SelectCustomers(const TDBHashMap &map);
// Every customer type (Idx, Name, Discount_Rate) in the table's order.
TDBHashMapList SelectCustomerTypes();
// The caller-ID log between two dates (yyyy-mm-dd) with each call's delivery request.
TDBHashMapList SelectCidLogWithDelivery(const QString &frDate, const QString &toDate);

// A ticked row of the register as the bulk changes read it: the values the grid shows.
struct TTickedRow
{
    qint64 Id = 0;
    QString Name;
    int Status = 0;
    qint64 InAmt = 0;
    qint64 OutAmt = 0;
    int SmsAgree = 0;
    int AdvAgree = 0;
    QString PhoneNo;
};

// Every customer gets the type and its discount rate (also a customer who has it already).
// Raises when the type no longer exists; nothing is written then.
void ChangeCustomerType(const QList<qint64> &ids, qint64 typeIdx);

enum class TBulkResult { Done, WrongState };
// Withdraws the joined customers in grid order. A customer with an unpaid amount or with
// garments not yet released is skipped with `refuse` (called while the transaction is open); a
// row that is not joined abandons the whole withdrawal (nothing written, WrongState).
TBulkResult WithdrawCustomers(const QList<TTickedRow> &rows, const std::function<void(const QString &)> &refuse);
// Restores the withdrawn customers; a row that is not withdrawn abandons it all (WrongState).
TBulkResult RestoreCustomers(const QList<TTickedRow> &rows);
// The message recipients: customers who agreed to both kinds of messages (exactly 1) and have a
// mobile number of 8 to 12 digits, in grid order.
QList<TMsgSendList> MessageRecipients(const QList<TTickedRow> &rows);

// The month text of the search bar for a date ("yyyy.mm").
QString MonthText(const QDate &date);

} // namespace CustomerRegister

namespace CustomerCard {

// The customer card of the new-customer and edit screens.
struct TCard
{
    qint64 Id = 0;
    QString Name;
    QString PhoneNo;
    QString TelNo[3];
    QString TelComment[3];
    QString Address;
    QString Comment;
    int SmsAgree = 1;
    int AdvAgree = 1;
    qint64 CustomerType = 0;
    double DiscountRate = 0;
    int CustomerProp = 2;
    QString BirthDate; // "yyyy-mm-dd" or empty
    double Mileage = 0;
    double Balance = 0;
};

// Year, month and day boxes joined: all blank gives the empty text, a partly filled date a text
// that Check refuses.
QString BirthDateText(const QString &year, const QString &month, const QString &day);

enum TCheck { ckOk, ckName, ckBirthDate, ckBalance, ckMileage, ckDiscountRate, ckBalanceOver, ckMileageOver };
// The first check the card fails; the edit screen also checks balance and mileage: below 0
// (ckBalance, ckMileage) or beyond the screen amounts (ckBalanceOver, ckMileageOver). A discount
// rate outside what the rate box takes (NumberRanges::kRate) fails on both screens.
TCheck Check(const TCard &card, bool editScreen);
// The alert of a failed check ("\n" marks the line breaks).
QString CheckMessage(TCheck check);

// A new customer: joined, one visit now, no amounts. When the call-log row is above 0 it is
// linked to the new customer in the same transaction. Returns the new Id.
qint64 Insert(const TCard &card, qint64 cidIdx);
// The card's fields of the customer, after a backup row; status, counters, amounts, visits,
// times and the zip address stay as they are.
void Update(const TCard &card);

// What the edit screen shows of a customer: the row, last month's rank row (empty without one)
// and whether garments of the customer are still neither released nor cancelled.
struct TCustomerView
{
    TDBHashMap Customer;
    TDBHashMap Rank;
    bool GoodsInShop = false;
};
std::optional<TCustomerView> Select(qint64 id);
// Whether the edit screen offers the withdrawal of a joined customer.
bool CanWithdraw(const TCustomerView &view);

// False with the refusal text when garments of the customer are still in the shop.
bool Withdraw(qint64 id, const QString &name, QString &refusal);
void Restore(qint64 id);

} // namespace CustomerCard
