#pragma once

#include "uLaundryGarmentModel.h"
#include "uLaundryTabLines.h"

#include <optional>

class QObject;

// The release tab ("출고") without its widgets: the list of what the customer has in the shop,
// the checks before the release payment dialog opens and what follows its OK, and the delivery
// request of the tab.
namespace LaundryRelease {

inline constexpr int kPaymentScreen = 1; // Payment_Screen "출고"
inline constexpr int kJobDiv = 5;        // customer job log "출고"
// The tab's "처리내용" shows a line's repair before its technical work.
inline constexpr TProcessOrder kProcessOrder = TProcessOrder::ServiceRepairTechnical;

QString NothingToRelease();
QString WithdrawnCustomer();

// Every live charge line of the customer's garments still in the shop (received up to
// completed), with reception, garment, customer and photo row. Database errors reach the caller.
TDBHashMapList SelectNotOutList(qint64 customerId);

// What the release payment dialog is handed.
struct THandOver
{
    qint64 CustomerId = 0;
    qint64 GoodCount = 0;  // pieces of the chosen garments
    qint64 RCharge = 0;    // what the chosen lines still owe
    qint64 InAmt = 0;
    qint64 OutAmt = 0;
    TLaundryGoodIdxList Goods;
};

// The chosen garments as the dialog takes them; nothing (after the refusal was shown) when none
// is chosen or the customer has withdrawn. Any garment in the shop may go, whatever it owes.
// A database error while checking the customer reaches the caller.
std::optional<THandOver> PrepareRelease(const TLaundryGarmentModel &model, qint64 customerId);

// After the dialog released the garments: the job log, the host's customer reload and the main
// window's release counter.
void Released(qint64 customerId, QObject *host);

// One delivery request of the customer at the time ("yyyy-MM-dd hh:mm") made in the shop, in a
// transaction of its own; false after a failure was shown (code 1) and rolled back.
bool InsertDeliveryInfo(qint64 customerId, const QString &requestTime, const QString &content);
// After a saved request: the success notice and the main window's request counters.
void DeliveryRequested();

}
