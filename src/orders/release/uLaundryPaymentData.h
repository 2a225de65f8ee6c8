#pragma once

#include "uLaundryTabLines.h"

#include <optional>

class QObject;

// The outstanding-payment tab ("미수금결제") without its widgets: the unpaid lines of the
// customer under the chosen condition, the checks before the outstanding-payment dialog opens
// and what follows its OK.
namespace LaundryPayment {

inline constexpr int kPaymentScreen = 2; // Payment_Screen "미수결제"
inline constexpr int kJobDiv = 6;        // customer job log "미수금"

QString NothingToPay();
QString NoAmountToPay();
QString WithdrawnCustomer();

// The condition buttons: 1 "전일미수금" (garments in the shop), 2 "출고미수금" (released
// garments), else 0 "전체미수금".
int ChoiceDiv(bool inShopDown, bool releasedDown);

// The customer's charge lines not wholly paid, not cancelled, of the garments the condition
// names. Database errors reach the caller.
TDBHashMapList SelectOutstandingAmt(qint64 customerId, int choiceDiv);

// What the outstanding-payment dialog is handed.
struct THandOver
{
    qint64 CustomerId = 0;
    qint64 InAmt = 0;
    qint64 OutAmt = 0;
    qint64 GoodCount = 0; // pieces of the chosen garments
    TLaundryGoodIdxList Goods;
};

// The chosen garments as the dialog takes them; nothing (after the refusal was shown) when none
// is chosen, they owe nothing, or the customer has withdrawn. A database error while checking the
// customer reaches the caller.
std::optional<THandOver> PreparePayment(const TLaundryGarmentModel &model, qint64 customerId);

// After the dialog saved the payment: the job log and the host's customer reload.
void Paid(qint64 customerId, QObject *host);

}
