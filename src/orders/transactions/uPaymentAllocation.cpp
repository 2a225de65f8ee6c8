#include "uPaymentAllocation.h"

#include "foundation/uHashMap.h"
#include "foundation/uMoneyRound.h"
#include "foundation/uNumberRanges.h"
#include "foundation/uParams.h"

#include <algorithm>
#include <cmath>

namespace {

// n / d rounded half away from zero, for d > 0.
qint64 roundedQuotient(qint64 n, qint64 d)
{
    return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
}

// Takes from one money kind of the pool what the line still lacks.
void take(TPaymentPool &pool, qint64 &poolAmount, qint64 &shareAmount, qint64 &rest)
{
    if (pool.Rest_Amt > 0 && poolAmount > 0 && rest > 0) {
        shareAmount = std::min(rest, poolAmount);
        poolAmount -= shareAmount;
    }
    pool.Rest_Amt -= shareAmount;
    rest -= shareAmount;
}

bool earnsMileage(const TPaymentPool &pool, const TProcShare &share, int goodMileageDiv)
{
    if (pool.Mileage_Div != 1 || goodMileageDiv != 1)
        return false;
    // "선불" earns on what is paid at reception, "후불" on later payments of earlier lines.
    return share.Payment_Div == PaymentDiv::NewLine ? gSystemConfig.MileageSaveDiv01 == 1
                                                    : gSystemConfig.MileageSaveDiv02 == 1;
}

} // namespace

void TPaymentSum::AddShare(const TProcShare &share)
{
    Mileage_Save_Amt += share.Cash_Mileage + share.Card_Mileage;
    Balance_Use_Amt += share.Balance_Use_Amt;
    Mileage_Use_Amt += share.Mileage_Use_Amt;
}

TPaymentPool LoadPaymentPool(const THashMap &APaymentData)
{
    TPaymentPool pool;
    pool.DCharge = APaymentData.GetInt(QStringLiteral("DCharge"));
    pool.Card_Amt = APaymentData.GetInt(QStringLiteral("Card_Amt"));
    pool.Cash_Amt = APaymentData.GetInt(QStringLiteral("Cash_Amt"));
    pool.Balance_Use_Amt = APaymentData.GetInt(QStringLiteral("Balance_Use_Amt"));
    pool.Mileage_Use_Amt = APaymentData.GetInt(QStringLiteral("Mileage_Use_Amt"));
    pool.Vat = APaymentData.GetInt(QStringLiteral("Vat"));
    pool.Mileage_Div = int(APaymentData.GetInt(QStringLiteral("Mileage_Div")));
    pool.Balance_Add_Amt = APaymentData.GetInt(QStringLiteral("Balance_Add_Amt"));
    pool.Rest_Amt = pool.Card_Amt + pool.Cash_Amt + pool.Balance_Use_Amt + pool.Mileage_Use_Amt;
    pool.In_Amt = APaymentData.GetInt(QStringLiteral("In_Amt"));
    pool.Out_Amt = APaymentData.GetInt(QStringLiteral("Out_Amt"));
    return pool;
}

void AllocatePayment(TPaymentPool &pool, TProcShare &share, bool AKeepOutstanding, int AGoodMileageDiv)
{
    qint64 discount = 0;
    if (pool.DCharge > 0) {
        discount = std::min(pool.DCharge, share.RCharge);
        share.RCharge -= discount;
        pool.DCharge -= discount;
        share.DCharge += discount;
    }

    qint64 rest = share.RCharge;
    // Cash alone is taken without asking whether the line still lacks anything: with nothing
    // due its share comes out 0 all the same.
    if (pool.Rest_Amt > 0 && pool.Cash_Amt > 0) {
        share.Cash_Amt = std::min(rest, pool.Cash_Amt);
        pool.Cash_Amt -= share.Cash_Amt;
    }
    pool.Rest_Amt -= share.Cash_Amt;
    rest -= share.Cash_Amt;
    take(pool, pool.Card_Amt, share.Card_Amt, rest);
    take(pool, pool.Mileage_Use_Amt, share.Mileage_Use_Amt, rest);
    take(pool, pool.Balance_Use_Amt, share.Balance_Use_Amt, rest);
    share.IAmt = share.RCharge - rest;

    if (pool.Vat > 0) {
        share.Vat = std::min(VatOf(share.IAmt), pool.Vat);
        pool.Vat -= share.Vat;
    }

    const qint64 settled = discount + share.IAmt;
    if (share.Payment_Div == PaymentDiv::ReleasedLine) {
        share.Out_Amt = settled;
        if (!AKeepOutstanding)
            pool.Out_Amt -= settled;
    } else if (share.Payment_Div == PaymentDiv::InShopLine) {
        share.In_Amt = settled;
        if (!AKeepOutstanding)
            pool.In_Amt -= settled;
    }

    share.Cash_Mileage = 0;
    share.Card_Mileage = 0;
    share.Mileage_Div = 0;
    if (earnsMileage(pool, share, AGoodMileageDiv)) {
        share.Mileage_Div = 1;
        share.Card_Mileage = MileageOf(share.Card_Amt, gSystemConfig.CardSaveRate);
        share.Cash_Mileage = MileageOf(share.Cash_Amt + share.Balance_Use_Amt, gSystemConfig.CashSaveRate);
    }
}

qint64 VatOf(qint64 amount)
{
    return roundedQuotient(amount, 100) * 10;
}

qint64 MileageOf(qint64 amount, double ratePercent)
{
    // A rate the shop does not keep (not a number, negative, beyond the rates) earns nothing.
    if (!NumberRanges::kRate.Contains(ratePercent))
        return 0;
    constexpr qint64 kRateScale = 1000000; // millionths of a percent
    const qint64 rate = std::llround(ratePercent * double(kRateScale));
    // amount x rate / (100 x scale) won, counted in tens of won, exactly in wide integers; the
    // mileage of one payment stays an amount the shop keeps (999,999,999 at 100 % would round
    // to 1,000,000,000).
    const std::optional<qint64> mileage =
        MoneyRound::RoundShare(amount, rate, 100 * kRateScale, 1, MoneyRound::Rounding::HalfAwayFromZero);
    if (!mileage)
        return amount < 0 ? NumberRanges::kAmount.Min : NumberRanges::kAmount.Max;
    return std::clamp(*mileage, NumberRanges::kAmount.Min, NumberRanges::kAmount.Max);
}
