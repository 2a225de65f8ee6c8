/*
 * Adds up the garment rows for the tabs' figures and payment hand-overs, and tells the host form
 * when a customer's data has changed.
 */
#include "uLaundryTabLines.h"

#include "uLaundryGarmentModel.h"

#include "foundation/uClock.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "routines/uFunctionCustomer.h"

TTabSums SumTabLines(const TLaundryGarmentModel &model, bool chosenOnly)
{
    TTabSums sums;
    bool anyGarment = false;
    qint64 lastGarment = 0;
    for (int row = 0; row < model.RowCount(); ++row) {
        const TLaundryGarmentRow &line = model.Row(row);
        if (chosenOnly && !line.Check)
            continue;
        // An unchosen line between two chosen ones does not end the garment counted last.
        if (!anyGarment || line.LaundryGoodIdx != lastGarment) {
            anyGarment = true;
            lastGarment = line.LaundryGoodIdx;
            // A garment's pieces count once, from its first included line, while the amounts below
            // are added for every line. Lines of a garment must therefore stand together.
            sums.Pieces += line.Count;
            THashMap garment;
            garment.Add(QStringLiteral("Idx"), line.LaundryGoodIdx);
            sums.Goods.insert(sums.Garments, garment);
            ++sums.Garments;
        }
        // The unpaid rest goes to one side by status: a "04" line charged 10000 with 4000 paid
        // adds 6000 to OutAmt, any other status to InAmt.
        sums.NCharge += line.NCharge;
        sums.RCharge += line.RCharge;
        sums.DCharge += line.DCharge;
        sums.Vat += line.Vat;
        sums.IAmt += line.IAmt;
        (line.LaundryStatus == QLatin1String("04") ? sums.OutAmt : sums.InAmt) += line.RCharge - line.IAmt;
    }
    return sums;
}

void TabCustomerChanged(qint64 customerId, int jobDiv, QObject *host)
{
    // A negative jobDiv skips the log; the host is notified either way.
    if (jobDiv >= 0)
        SaveCustomerJobLog(customerId, ClockToday().toString(QStringLiteral("yyyy-MM-dd")), jobDiv);
    PostWindowMessage(host, UM_CUSTOMER_CHANGED, 0, 0);
}
