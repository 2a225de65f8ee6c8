#pragma once

#include "uPaymentInfoForm.h"

// "결제정보창": the payment for a new reception. The reception screens hand the reception over
// with SetLaundryData and show it modally: mrOk when the reception was stored (also when only
// its slip failed), mrCancel otherwise. The deferred payments open it invisible and let it
// press its main (1) or second (2) button by itself with a payment of 0.
class TfPaymentInfo01 : public TPaymentInfoForm
{
    Q_OBJECT
public:
    TfPaymentInfo01();
    ~TfPaymentInfo01() override;

    // The caller keeps the four containers until ShowModal returns; after a save
    // ALaundryData holds Idx, the new reception.
    void SetLaundryData(int ALaundryCount, qint64 ALaundryNCharge, qint64 ALaundryRCharge, qint64 ALaundryDCharge,
                        bool AStainRecv, bool AShoesRecv, THashMap &ALaundryData, TLaundryGoodData &ALaundryGoodData,
                        TLaundryImageData &ALaundryImageData, TLaundryProcData &ALaundryProcData, int APaymentScreen,
                        bool AVisible, int AAutoExec);

protected:
    void SetLaundryAmount() override;
    qint64 LookupCustomerId() const override;
    std::unique_ptr<TPaymentTarget> MakeTarget() override;

private:
    void btnDeliveryReqDateClick();

    TReceptionPaymentTarget::Reception m_reception;
};

extern TfPaymentInfo01 *fPaymentInfo01;

// The reception screens' entry: creates the dialog, hands the reception over and shows it.
// Returns mrOk when the reception was stored; APaymentData (when given) then receives the
// payment map, with Idx of the payment row when one was written.
int ShowPaymentInfo01(int ALaundryCount, qint64 ALaundryNCharge, qint64 ALaundryRCharge, qint64 ALaundryDCharge,
                      bool AStainRecv, bool AShoesRecv, THashMap &ALaundryData, TLaundryGoodData &ALaundryGoodData,
                      TLaundryImageData &ALaundryImageData, TLaundryProcData &ALaundryProcData, int APaymentScreen = 0,
                      bool AVisible = true, int AAutoExec = 0, THashMap *APaymentData = nullptr);
