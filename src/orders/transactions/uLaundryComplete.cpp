// The garment operations of TLaundryProcess that move no money: completion and claims.
#include "uLaundryProcess.h"

#include "uLaundryWork.h"

#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uCustomerTable.h"
#include "tables/orders/uLaundryClaimTable.h"
#include "tables/orders/uLaundryGoodTable.h"

using namespace LaundryWork;
using namespace WriteTransaction;

namespace {

// An empty result from ReadCustomer becomes an exception here, so callers can compute new counter
// values without checking for a customer first.
TDBHashMap customerOf(TDBConnection &connection, qint64 customerId)
{
    const TDBHashMap customer = ReadCustomer(connection, customerId);
    if (customer.IsEmpty())
        throw TolviaError(QStringLiteral("고객번호 %1의 고객 정보가 없습니다.").arg(customerId));
    return customer;
}

// Looks the garment up by Idx and throws when no row matches, so a claim never goes on with a
// blank status.
TDBHashMap garmentOf(TDBConnection &connection, qint64 laundryGoodIdx)
{
    const TDBHashMapList rows = TLaundryGoodTable::Select(connection, {{QStringLiteral("Idx"), laundryGoodIdx}});
    if (rows.isEmpty())
        throw TolviaError(QStringLiteral("접수상품번호 %1의 상품 정보가 없습니다.").arg(laundryGoodIdx));
    return rows.first();
}

} // namespace

// Marks each listed garment as "03" and raises the customer's Complete_Count by one per list
// entry, all inside one Run call. An empty list writes nothing and still returns true from the
// body.
bool TLaundryProcess::CompleteLaundryGood(qint64 ACustomerId, const QList<qint64> &ALaundryGoodIdxList, int AWardrobeNo)
{
    return Run(kUnit, QStringLiteral("UpdateLaundryComplete"), ErrorCode::Failed, [&](TDBConnection &connection, TNotice &) {
        // Taken once before the loop, so all garments of one call carry the same completion time.
        const QString completionTime = NowText();
        for (const qint64 garment : ALaundryGoodIdxList) {
            TDBHashMap update{{QStringLiteral("Idx"), garment},
                              {QStringLiteral("Completion_Time"), completionTime},
                              {QStringLiteral("Laundry_Status"), QStringLiteral("03")},
                              {QStringLiteral("Wardrobe_No"), AWardrobeNo},
                              {QStringLiteral("Modify_Id"), UserId()}};
            TLaundryGoodTable::Update(connection, update);
            // Read again for every garment: the count the previous garment left.
            const TDBHashMap customer = customerOf(connection, ACustomerId);
            // With a stored count of 4, three garments write 5, 6 and 7. A count without a value
            // reads as 0 and becomes 1; the floor matters only when the stored count is below -1.
            TDBHashMap counter{{QStringLiteral("Id"), customer.GetVariant(QStringLiteral("Id"))},
                               {QStringLiteral("Complete_Count"),
                                std::max<qint64>(0, customer.GetIntDef(QStringLiteral("Complete_Count"), 0) + 1)},
                               {QStringLiteral("Modify_Id"), UserId()}};
            TCustomerTable::Update(connection, counter);
        }
        return true;
    });
}

// For each claim, writes the claim row, sets the garment to "06" and then, if the garment was
// still in the shop, takes it out of the customer's counters.
bool TLaundryProcess::InsertLaundryClaim(const QList<TLaundryClaimLine> &AClaims)
{
    return Run(kUnit, QStringLiteral("InsertLaundryClaim"), ErrorCode::Failed, [&](TDBConnection &connection, TNotice &) {
        for (const TLaundryClaimLine &claim : AClaims) {
            TDBHashMap row{{QStringLiteral("Customer_Id"), claim.CustomerId},
                           {QStringLiteral("Laundry_Good_Idx"), claim.LaundryGoodIdx},
                           {QStringLiteral("Content"), claim.Content},
                           {QStringLiteral("Claim_Amt"), claim.ClaimAmt},
                           {QStringLiteral("Modify_Id"), UserId()}};
            TLaundryClaimTable::Insert(connection, row);
            // The status must be read before the update below: afterwards it would be "06" for
            // every garment, and the counters would never move.
            const QString status = garmentOf(connection, claim.LaundryGoodIdx).GetStringDef(QStringLiteral("Laundry_Status"), QString());
            TDBHashMap garment{{QStringLiteral("Idx"), claim.LaundryGoodIdx},
                               {QStringLiteral("Laundry_Status"), QStringLiteral("06")},
                               {QStringLiteral("Modify_Id"), UserId()}};
            TLaundryGoodTable::Update(connection, garment);
            // Since this method itself writes "06", a second claim on the same garment, even in
            // the same list, adds its claim row but does not lower the counters again.
            if (status == QLatin1String("04") || status == QLatin1String("05") || status == QLatin1String("06"))
                continue; // no longer in the shop: the customer's counters do not hold it
            // Read inside the loop so that a second claim of the same customer starts from the
            // counters the first one left.
            const TDBHashMap customer = customerOf(connection, claim.CustomerId);
            // Takes one off the count just read and stops at 0, so a count of 0 stays 0.
            const auto lowered = [&customer](const char *column) {
                return std::max<qint64>(0, customer.GetIntDef(QLatin1String(column), 0) - 1);
            };
            // A completed garment is still in the shop: it leaves both counts, and its unpaid
            // amount leaves the amount in the shop like that of any garment not yet released.
            TDBHashMap changes{{QStringLiteral("Stay_Count"), lowered("Stay_Count")}};
            if (status == QLatin1String("03"))
                changes.Add(QStringLiteral("Complete_Count"), lowered("Complete_Count"));
            // With RCharge 10000 and IAmt 4000, an In_Amt of 25000 becomes 19000. Without the
            // condition, a line paid beyond its charge would raise In_Amt. Both amounts come from
            // the claim as passed in, not from the stored lines.
            if (claim.RCharge > claim.IAmt)
                changes.Add(QStringLiteral("In_Amt"),
                            customer.GetIntDef(QStringLiteral("In_Amt"), 0) - (claim.RCharge - claim.IAmt));
            BackupAndUpdateCustomer(connection, claim.CustomerId, changes);
        }
        return true;
    });
}
