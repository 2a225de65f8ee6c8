/*
 * Shows the release payment dialog from one shared instance, created on first use. Each call hands
 * it the current garments before running it, and the destructor clears the shared pointer, so the
 * next call builds a new dialog.
 */
#include "uPaymentInfo03.h"

TfPaymentInfo03 *fPaymentInfo03 = nullptr;

TfPaymentInfo03::TfPaymentInfo03()
    : TChosenGoodsPaymentForm(kReleasePaymentKind, TChosenGoodsPaymentTarget::Operation::Release)
{
}

TfPaymentInfo03::~TfPaymentInfo03()
{
    if (fPaymentInfo03 == this)
        fPaymentInfo03 = nullptr;
}

void TfPaymentInfo03::SetLaundryData(qint64 ACustomerId, qint64 AGoodCount, qint64 ARCharge, qint64 AInAmt,
                                     qint64 AOutAmt, const TLaundryGoodIdxList &ALaundryGoodIdxList, int APaymentScreen)
{
    // The values follow the order of the target's Goods fields, not of the parameters: AGoodCount
    // arrives second but goes fifth.
    m_goods = {ACustomerId, ARCharge, AInAmt, AOutAmt, AGoodCount, &ALaundryGoodIdxList, APaymentScreen};
}

int ShowPaymentInfo03(qint64 ACustomerId, qint64 AGoodCount, qint64 ARCharge, qint64 AInAmt, qint64 AOutAmt,
                      const TLaundryGoodIdxList &ALaundryGoodIdxList, int APaymentScreen, THashMap *APaymentData)
{
    if (!fPaymentInfo03)
        fPaymentInfo03 = new TfPaymentInfo03;
    fPaymentInfo03->SetLaundryData(ACustomerId, AGoodCount, ARCharge, AInAmt, AOutAmt, ALaundryGoodIdxList, APaymentScreen);
    return RunPaymentDialog(fPaymentInfo03, APaymentData);
}
