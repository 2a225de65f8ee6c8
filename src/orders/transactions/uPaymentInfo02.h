#pragma once

#include "uPaymentInfoForm.h"

// "미수금결제": the payment of the unpaid amounts of garments chosen on an outstanding-amount
// screen. mrOk when the payment was saved (also when only its slip failed), mrCancel otherwise.
class TfPaymentInfo02 : public TChosenGoodsPaymentForm
{
    Q_OBJECT
public:
    TfPaymentInfo02();
    ~TfPaymentInfo02() override;

    // The caller keeps the list until ShowModal returns. APaymentScreen: 2 from the
    // outstanding-payment tab, 6 from the integrated outstanding-amount screen.
    void SetLaundryData(qint64 ACustomerId, qint64 AInAmt, qint64 AOutAmt, qint64 AGoodCount,
                        const TLaundryGoodIdxList &ALaundryGoodIdxList, int APaymentScreen);

    // The unpaid amount chosen (the first amount of the centre column).
    TVoStaticText *&lblOCharge = lblRCharge;
};

extern TfPaymentInfo02 *fPaymentInfo02;

// The outstanding-amount screens' entry: creates the dialog, hands the garments over and shows it.
int ShowPaymentInfo02(qint64 ACustomerId, qint64 AInAmt, qint64 AOutAmt, qint64 AGoodCount,
                      const TLaundryGoodIdxList &ALaundryGoodIdxList, int APaymentScreen,
                      THashMap *APaymentData = nullptr);
