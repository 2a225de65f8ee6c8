#pragma once

#include "uLaundryGarmentFrame.h"

// Tab 5 "세탁물완성" of the laundry host form: the customer's garments not yet completed. The
// clerk chooses the garments back from cleaning and presses "완성처리": they are completed into
// the wardrobe slot chosen in the slot dialog, the customer's completed count grows by one per
// garment, and each reception now wholly completed sends the completion message. A tag scan
// speaks what it chose. TfrmLaundryCompleteFrame_Wide is the same tab in the wide design.
class TfrmLaundryCompleteFrame : public TfrmLaundryGarmentFrame
{
    Q_OBJECT
public:
    explicit TfrmLaundryCompleteFrame(bool wide = false);

    void SetBasicData() override;
    // "완성처리".
    void btnOKClick();

    TVoButton *btnOK;

protected:
    bool AnnouncesMatches() const override { return true; }

private:
    void SelectInComplete();
    void SendSms(qint64 customerId);
};

class TfrmLaundryCompleteFrame_Wide : public TfrmLaundryCompleteFrame
{
    Q_OBJECT
public:
    TfrmLaundryCompleteFrame_Wide() : TfrmLaundryCompleteFrame(true) {}
};
