#pragma once

#include "uikit/uVoDialog.h"

class QComboBox;

// "고객 구분 변경": the customer type to give the customers ticked in the register. "적용" closes
// with mrOk; the caller reads the chosen type (ExecAndRead) before the dialog frees itself.
class TfCustomerTypeInputBox : public TVoDialog
{
    Q_OBJECT
public:
    TfCustomerTypeInputBox();
    ~TfCustomerTypeInputBox() override;

    // The Idx of the chosen type; 0 when none is chosen.
    qint64 ChosenType() const;

    QComboBox *cbCustomerType;
    TVoButton *btnOk;
    TVoButton *btnClose;

protected:
    void FirstShow() override;

private:
    void SelectCustomerType();
    void FormRealign();

    bool ARun = false;
};

extern TfCustomerTypeInputBox *fCustomerTypeInputBox;
