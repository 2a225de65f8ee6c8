#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uExcelWriter.h"
#include "foundation/uParams.h"
#include "uStatisticModel.h"

#include <QString>

class TDBConnection;

// The customer lists of the statistics: card approvals, payments by customer and staying laundry.

// ---- card approval history

struct TVanLogFilter
{
    QString Kinds; // "D1","CC",... as the approval log's query takes them; empty for every kind
    int Succ = 0;  // 0 any, 1 with an approval number, 2 without
};

// The kinds and the success condition of the two choices: cancelDiv 0 전체, 1 정상승인, 2 승인취소,
// 3 승인실패; paymentDiv 0 전체, 1 카드, 2 현금영수증 (-1: no valid choice).
TVanLogFilter VanLogFilter(int cancelDiv, int paymentDiv);
// "카드 승인", "카드 취소 실패", ...; an unknown code as it is stored.
QString VanLogKindText(const QString &appGnb, const QString &appNo);

struct TVanLogTotals
{
    qint64 Count = 0, CardAmt = 0, CardCancelAmt = 0, ReceiptAmt = 0, ReceiptCancelAmt = 0;
};
// The successful amounts by kind, as stored (cancellations are not subtracted).
TVanLogTotals VanLogTotals(const TDBHashMapList &rows);
// The approval log of the period with the customer; `name` as typed, searched as a part of the
// name when it is not blank.
TDBHashMapList SelectVanLogRows(TDBConnection &connection, const QString &from, const QString &to, const TVanLogFilter &filter,
                                const QString &name);
// The same on a connection of its own, for a screen (so for each list below).
TDBHashMapList SelectVanLogRows(const QString &from, const QString &to, const TVanLogFilter &filter, const QString &name);
// One approval of the log by its key.
TDBHashMapList SelectVanLog(qint64 vanLogIdx);
// The cancellations of that approval.
TDBHashMapList SelectVanCancelLog(qint64 vanLogIdx);

// ---- payments by customer

// "접수", "출고", "미수결제", "조회", "수정"; empty for a value with no name.
QString PaymentScreenName(qint64 paymentScreen);

struct TPaymentShown
{
    qint64 Total = 0, Cash = 0, Card = 0, Balance = 0, Mileage = 0;
};
// A payment's amounts as listed: a valid payment less its cancelled shares, a cancelled one as stored.
TPaymentShown PaymentShownAmounts(const TDBHashMap &row);
// The footer sums: with "결제취소" chosen the stored amounts of every row, otherwise the shown
// amounts of the valid payments only.
TPaymentShown PaymentFooterSums(const TDBHashMapList &rows, bool cancelledChosen);
// The payments of the period: cancelDiv 0 전체, 1 결제, 2 결제취소; means 0 전체, 1 현금, 2 카드,
// 3 잔액장, 4 마일리지; `name` as typed.
TDBHashMapList SelectPaymentRows(TDBConnection &connection, const QString &from, const QString &to, int cancelDiv, int means,
                                 const QString &name);
TDBHashMapList SelectPaymentRows(const QString &from, const QString &to, int cancelDiv, int means, const QString &name);
// The garments one payment paid.
TDBHashMapList SelectPaymentGoods(qint64 paymentIdx);

// ---- staying laundry

// The stay-period choice: 0 전체 (none), 1 7 days, 2 15 days, 3 30 days before `today`.
QString StayReceivedBefore(int stayTerm, const QDate &today);
// The customers with garments still in the shop.
TDBHashMapList SelectStayCustomers(TDBConnection &connection, const QString &name, const QString &tagNo, const QString &receivedBefore);
TDBHashMapList SelectStayCustomers(const QString &name, const QString &tagNo, const QString &receivedBefore);
// One customer's garments still in the shop.
TDBHashMapList SelectStayGoods(TDBConnection &connection, qint64 customerId, const QString &tagNo, const QString &receivedBefore);
TDBHashMapList SelectStayGoods(qint64 customerId, const QString &tagNo, const QString &receivedBefore);
// Whether a customer row can be ticked: it has garments and a phone number.
bool StayCustomerChoosable(const TDBHashMap &row);
// The ticked customers that the message screen gets: those who agreed to both kinds of
// message and have a usable mobile number (8 to 12 digits), in list order.
QList<TMsgSendList> StayRecipients(const TDBHashMapList &rows, const QList<bool> &ticked);

// ---- the cells the lists share

// A customer as the lists show one: the name, a line break and the number in brackets; the
// workbook writes the name alone and the number in a column "고객번호" after it.
QVariant CustomerNameCell(const TDBHashMap &row);
TStatisticColumn CustomerNameColumn(const char *name, const char *caption, int width);
// A garment's tag as its kind shows it, "사용안함" without one.
QString TagNoCell(const TDBHashMap &row);

// ---- the detail workbooks

// "yy-MM-dd", a line break and "(hh:mm)" of a stored time; a text that is no time as it is.
QString StatisticTimeText(const QString &stored);
// A column of stored times shown as StatisticTimeText: the stored time stays the value, so the
// workbook holds it as a date.
TStatisticColumn TimeColumn(const char *name, const char *caption, int width);
// One payment with the garments it paid and its card records: the captions and the payment in
// the first two rows, the garments from the fifth row, the card records three rows after them.
QList<ExcelWriter::TExcelCell> PaymentDetailCells(const TDBHashMap &payment, const TDBHashMapList &goods,
                                                  const TDBHashMapList &vanLogs);
// One staying customer with the garments: the captions and the customer in the first two rows,
// the garments from the fifth row (stored tag numbers and status codes, as texts).
QList<ExcelWriter::TExcelCell> StayDetailCells(const TDBHashMap &customer, const TDBHashMapList &goods);
