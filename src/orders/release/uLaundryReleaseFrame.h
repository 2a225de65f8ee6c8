#pragma once

#include "uLaundryGarmentFrame.h"

// "출고" (tab 1 of the laundry host form): the customer's garments still in the shop, released
// with their payment through the release payment dialog ("출고완료"), handed to the claim dialog
// ("사고처리"), and a delivery request for the customer ("배달요청"). The search box chooses by
// tag or reception number; it speaks no notice.
class TfrmLaundryReleaseFrame : public TfrmLaundryGarmentFrame
{
    Q_OBJECT
public:
    explicit TfrmLaundryReleaseFrame(bool wide = false);

    void SetBasicData() override;

    void btnOKClick();
    void btnAcdtClick();
    void btnDeliveryInfoClick();

    // The columns of the tab's grid in the design.
    static QList<TGarmentColumn> Columns(bool wide);

    // 수량 (lblChoiceCount), 접수금액, 입금액, 결제예정 (결제금액 in the wide design).
    TVoStaticText *lblRCharge, *lblIAmt, *lblPCharge;
    TVoButton *btnDeliveryInfo, *btnAcdt;

protected:
    void SumChoiceTotals() override;
    bool CountsGarments() const override { return m_wide; }

private:
    bool SelectNotOutList();
};

class TfrmLaundryReleaseFrame_Wide : public TfrmLaundryReleaseFrame
{
    Q_OBJECT
public:
    TfrmLaundryReleaseFrame_Wide() : TfrmLaundryReleaseFrame(true) {}
};
