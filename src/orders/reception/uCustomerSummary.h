#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uParams.h"

#include <QString>
#include <QStringList>

#include <array>

// What the customer summary panel at the top of every laundry tab shows, from the customer row
// (Tb_Customer left-joined with its type) and last month's rank row, and the values the tabs
// read back from it.
struct TCustomerSummary
{
    qint64 Id = 0;
    int Status = 0;
    double DiscountRate = 0;
    int SmsAgree = 0;
    int AdvAgree = 0;

    QString IdText;   // "[12]"
    QString Name;
    QString PhoneNo;  // grouped with "-"
    std::array<QString, 3> TelNo;
    std::array<QString, 3> TelNoComment;
    QString Address;
    QString Comment;
    QString CustomerType;
    int PropButton = 2; // 0 "A", 1 "B", 2 "C"
    QString OutAmt, InAmt, Mileage, Balance; // "#,##0"
    QString VisitTime;                       // "yyyy-mm-dd", empty when never
    QString StayCount;                       // "#,##0"
    QString CompleteCount;                   // "(#,##0)"
};
TCustomerSummary CustomerSummaryOf(const TDBHashMap &row);

struct TCustomerRankSummary
{
    QString AmtRankRate; // "12 %"
    QString AmtRank;     // "3 / 1,024"
};
TCustomerRankSummary CustomerRankSummaryOf(const TDBHashMap &row);

// The previous month of the day as "yyyy-mm", the month of the rank the panel shows.
QString PreviousStatisticYm(const QDate &today);

// Reads the customer and last month's rank on a connection of its own. Database errors reach
// the caller.
void SelectCustomerRows(qint64 customerId, TDBHashMapList &customer, TDBHashMapList &rank);

// The message button of the panel: which refusal applies, if any.
enum class TSmsRefusal { None, SmsRefused, AdvRefused, NoMobile };
QString SmsRefusalText(TSmsRefusal refusal);
TSmsRefusal SmsRefusalOf(int smsAgree, int advAgree, const QStringList &mobiles);
// The mobile numbers among the shown phone texts (the phone, then the three numbers) in their
// order, each grouped with "-": a number counts when its digits (8 to 12 of them) begin with "01".
QStringList MobileNumbers(const QStringList &shownPhones);
// One recipient of the message screen from the panel's values.
TMsgSendList MsgRecipient(qint64 customerId, const QString &name, const QString &phoneNo, const QString &inAmtText,
                          const QString &outAmtText);
