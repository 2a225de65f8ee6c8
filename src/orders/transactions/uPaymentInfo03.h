#pragma once

#include "uPaymentInfoForm.h"

// "상품출고": the release of chosen garments with the payment due on them, and, at the
// customer's wish, of the other amounts owed. mrOk when the garments were released and the
// payment saved (also when only the slip failed), mrCancel otherwise.
class TfPaymentInfo03 : public TChosenGoodsPaymentForm
{
    Q_OBJECT
public:
    TfPaymentInfo03();
    ~TfPaymentInfo03() override;

    // ARCharge = AInAmt + AOutAmt: the unpaid amount of the garments released, of those not
    // yet released and of those already released. The caller keeps the list until ShowModal
    // returns. APaymentScreen 1 ("출고").
    void SetLaundryData(qint64 ACustomerId, qint64 AGoodCount, qint64 ARCharge, qint64 AInAmt, qint64 AOutAmt,
                        const TLaundryGoodIdxList &ALaundryGoodIdxList, int APaymentScreen);
};

extern TfPaymentInfo03 *fPaymentInfo03;

// The release tab's entry: creates the dialog, hands the garments over and shows it.
int ShowPaymentInfo03(qint64 ACustomerId, qint64 AGoodCount, qint64 ARCharge, qint64 AInAmt, qint64 AOutAmt,
                      const TLaundryGoodIdxList &ALaundryGoodIdxList, int APaymentScreen = 1,
                      THashMap *APaymentData = nullptr);
