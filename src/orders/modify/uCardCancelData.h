#pragma once

#include "foundation/uDBHashMap.h"

#include <QDateTime>
#include <QString>

// What the card-cancel dialog shows of an approval-log row and whether the approval can still
// be cancelled at the terminal: until the end of the seventh calendar day after the approval.
struct TCardCancelView
{
    QString AppDate;  // "yyyy-mm-dd"; empty when the row holds no six-digit date
    QString CardDiv;  // the card issuer's name
    QString AppAmt;   // "#,##0"
    QString AppNo;
    bool CanCancel = false;
    QString CancelText() const;  // "가능" or "불가능"
};

TCardCancelView CardCancelView(const TDBHashMap &vanLog, const QDateTime &now);

// How the card part of a payment is undone, as the modify screens pass it on.
enum TCardCancelDiv : int {
    ccCancelApproval = 1,      // cancel the approval at the terminal and the payment
    ccKeepApprovalBalance = 2, // keep the approval, cancel the payment, credit the customer's balance
    ccKeepApproval = 3         // keep the approval, cancel the payment only
};
int KeepApprovalCancelDiv(bool saveBalance);
