#pragma once

#include "uikit/uVoDialog.h"

// "현금영수증 발급 선택": asked just before a cash receipt is requested from the card terminal,
// for whom it is issued. The consumer's income deduction closes it with mrOk, the business
// button and every other way of closing with mrCancel. It frees itself after every use.
class TfCashReceiptType : public TVoDialog
{
    Q_OBJECT
public:
    TfCashReceiptType();
    ~TfCashReceiptType() override;

    TVoButton *btnOk;
    TVoButton *btnClose;

protected:
    void FirstShow() override;
    void PlaceFrame() override;

private:
    void FormRealign();
    bool AFirstAlign = true;
};

extern TfCashReceiptType *fCashReceiptType;

// The cash-receipt kind the terminal is sent: "02" consumer income deduction, "01" business.
QString AskCashReceiptType();
