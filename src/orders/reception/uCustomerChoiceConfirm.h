#pragma once

#include "uikit/uVoDialog.h"

class TVoStaticText;

// "고객확인": before garments are added right after a finished reception, whether the next
// reception is again for the same customer. "계속진행" mrOk, "고객선택" and the glyph mrCancel;
// no key closes it.
class TfCustomerChoiceConfirm : public TVoDialog
{
    Q_OBJECT
public:
    TfCustomerChoiceConfirm();
    ~TfCustomerChoiceConfirm() override;

    void SetData(int ACustomerId, const QString &ACustomerName);

    TVoStaticText *lblMessage01, *lblMessage02, *lblCustomer;
    TVoButton *btnContinue, *btnCustomer;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void PlaceFrame() override;
};

extern TfCustomerChoiceConfirm *fCustomerChoiceConfirm;

// mrOk: go on with the same customer; mrCancel: choose another.
int ShowCustomerChoiceConfirm(int customerId, const QString &customerName);
