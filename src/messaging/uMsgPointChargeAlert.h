#pragma once

#include "uikit/uVoDialog.h"

class TVoButton;
class TVoShapePanel;

// "문자 잔액충전": waits while the clerk pays on the charge page; closing it any way counts as done.
class TfMsgPointChargeAlert : public TVoDialog
{
    Q_OBJECT
public:
    TfMsgPointChargeAlert();
    ~TfMsgPointChargeAlert() override;

    TVoShapePanel *lblTitle;
    TVoShapePanel *pNotice, *lblNotice, *lblCenter;
    TVoButton *btnClose;

protected:
    void FirstShow() override;

private:
    void FormRealign();
};

extern TfMsgPointChargeAlert *fMsgPointChargeAlert;

// Opens the charge page in the browser and shows the notice; returns when the notice closed.
// The caller then asks the service for the balance again.
void OpenPointChargePage();
