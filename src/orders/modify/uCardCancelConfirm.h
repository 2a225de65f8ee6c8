#pragma once

#include "foundation/uDBHashMap.h"
#include "uikit/uVoDialog.h"

#include <array>

class TVoStaticText;

// "입금취소": shown by the modify screens before they cancel a payment made by card. It shows
// the approval behind the payment and lets the operator cancel the approval at the terminal
// with the payment (kind 1, only while the approval is recent), or keep it and cancel the
// payment only, crediting the amount to the customer's balance (kind 2) or not (kind 3).
class TfCardCancelConfirm : public TVoDialog
{
    Q_OBJECT
public:
    TfCardCancelConfirm();
    ~TfCardCancelConfirm() override;

    // Fills the dialog from the first row (a Tb_Van_Log row); the caller keeps the list.
    void SetData(const TDBHashMapList &AVanLogList);
    // The chosen kind: 1 until a button sets it.
    int GetCancelDiv() const { return ACancelDiv; }

    TVoShapePanel *spCaution;
    std::array<TVoShapePanel *, 5> spHeader;
    TVoShapePanel *spAppDate, *spCardDiv, *spAppAmt, *spAppNo, *spCancelDiv;
    TVoButton *btnCardCancel01, *btnCardCancel02;
    TVoButton *btnSaveBalance;
    TVoStaticText *lblSaveBalance;

protected:
    void PlaceFrame() override;

private:
    void FieldsClear();
    void SetCancelApprovalEnabled(bool enabled);
    void FormRealign();

    int ACancelDiv = 1;
    bool AFirstRealign = true;
};

extern TfCardCancelConfirm *fCardCancelConfirm;

// Shows the dialog for the approval (a fresh one each time): mrOk with the chosen kind, or
// mrCancel, in which case the kind stays 1 and nothing is to be cancelled.
int ShowCardCancelConfirm(const TDBHashMapList &AVanLogList, int &ACancelDiv);
