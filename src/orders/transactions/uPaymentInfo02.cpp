/*
 * Runs the payment of outstanding amounts on one shared dialog. The base form does the work, told
 * by the constructor to run the outstanding operation; this code only hands it the customer,
 * amounts and chosen garments before it is shown.
 */
#include "uPaymentInfo02.h"

TfPaymentInfo02 *fPaymentInfo02 = nullptr;

TfPaymentInfo02::TfPaymentInfo02()
    : TChosenGoodsPaymentForm(kOutstandingPaymentKind, TChosenGoodsPaymentTarget::Operation::Outstanding)
{
}

TfPaymentInfo02::~TfPaymentInfo02()
{
    if (fPaymentInfo02 == this)
        fPaymentInfo02 = nullptr;
}

// With 30,000 in the shop and 12,000 released, the total is 42,000. The garment list is kept by
// address, not copied.
void TfPaymentInfo02::SetLaundryData(qint64 ACustomerId, qint64 AInAmt, qint64 AOutAmt, qint64 AGoodCount,
                                     const TLaundryGoodIdxList &ALaundryGoodIdxList, int APaymentScreen)
{
    // The first row is the whole unpaid amount chosen.
    m_goods = {ACustomerId, AInAmt + AOutAmt, AInAmt, AOutAmt, AGoodCount, &ALaundryGoodIdxList, APaymentScreen};
}

int ShowPaymentInfo02(qint64 ACustomerId, qint64 AInAmt, qint64 AOutAmt, qint64 AGoodCount,
                      const TLaundryGoodIdxList &ALaundryGoodIdxList, int APaymentScreen, THashMap *APaymentData)
{
    if (!fPaymentInfo02)
        fPaymentInfo02 = new TfPaymentInfo02;
    fPaymentInfo02->SetLaundryData(ACustomerId, AInAmt, AOutAmt, AGoodCount, ALaundryGoodIdxList, APaymentScreen);
    return RunPaymentDialog(fPaymentInfo02, APaymentData);
}
