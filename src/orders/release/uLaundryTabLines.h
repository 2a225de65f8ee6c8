#pragma once

#include "orders/transactions/uLaundryProcess.h"

#include <QList>
#include <QString>

class TLaundryGarmentModel;

// The money of the release and outstanding-payment tabs over the rows of their garment grid (one
// row per charge line, in list order). A garment with several lines is counted and handed on
// once (its lines follow each other in the list), while amounts are summed line by line.
struct TTabSums
{
    int Garments = 0;
    qint64 Pieces = 0;  // Good_Count, each garment once
    qint64 NCharge = 0;
    qint64 RCharge = 0;
    qint64 DCharge = 0;
    qint64 Vat = 0;
    qint64 IAmt = 0;
    qint64 InAmt = 0;   // RCharge - IAmt of the lines of garments still in the shop
    qint64 OutAmt = 0;  // the same of released garments ("04")
    // Key 0, 1, 2 ... in list order to {"Idx" = Laundry_Good_Idx}, each garment once.
    TLaundryGoodIdxList Goods;

    qint64 Unpaid() const { return InAmt + OutAmt; }
};

// Sums over every row, or over the chosen rows only.
TTabSums SumTabLines(const TLaundryGarmentModel &model, bool chosenOnly);

class QObject;

// After a committed release, outstanding payment or claim: the customer's job-log row of that
// kind (none for jobDiv < 0), then UM_CUSTOMER_CHANGED to the host, which reloads the customer
// into the panels of all its tabs. Neither failure reaches the caller.
void TabCustomerChanged(qint64 customerId, int jobDiv, QObject *host);
