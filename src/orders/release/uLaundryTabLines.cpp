#include "uLaundryTabLines.h"

#include "foundation/uClock.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "routines/uFunctionCustomer.h"

TTabLine TTabLine::FromResult(const TDBHashMap &row)
{
    TTabLine line;
    line.LaundryGoodIdx = row.GetIntDef(QStringLiteral("Idx_1"), 0);
    line.LaundryStatus = row.GetString(QStringLiteral("Laundry_Status"));
    line.GoodCount = row.GetIntDef(QStringLiteral("Good_Count"), 0);
    line.NCharge = row.GetIntDef(QStringLiteral("NCharge"), 0);
    line.RCharge = row.GetIntDef(QStringLiteral("RCharge"), 0);
    line.DCharge = row.GetIntDef(QStringLiteral("DCharge"), 0) + row.GetIntDef(QStringLiteral("ECharge"), 0)
                   + row.GetIntDef(QStringLiteral("SCharge"), 0);
    line.Vat = row.GetIntDef(QStringLiteral("Vat"), 0);
    line.IAmt = row.GetIntDef(QStringLiteral("IAmt"), 0);
    return line;
}

TTabSums SumTabLines(const QList<TTabLine> &lines, bool chosenOnly)
{
    TTabSums sums;
    bool anyGarment = false;
    qint64 lastGarment = 0;
    for (const TTabLine &line : lines) {
        if (chosenOnly && !line.Check)
            continue;
        // An unchosen line between two chosen ones does not end the garment counted last.
        if (!anyGarment || line.LaundryGoodIdx != lastGarment) {
            anyGarment = true;
            lastGarment = line.LaundryGoodIdx;
            sums.Pieces += line.GoodCount;
            THashMap garment;
            garment.Add(QStringLiteral("Idx"), line.LaundryGoodIdx);
            sums.Goods.insert(sums.Garments, garment);
            ++sums.Garments;
        }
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
    if (jobDiv >= 0)
        SaveCustomerJobLog(customerId, ClockToday().toString(QStringLiteral("yyyy-MM-dd")), jobDiv);
    PostWindowMessage(host, UM_CUSTOMER_CHANGED, 0, 0);
}
