#pragma once

#include "uikit/uVoDialog.h"

#include <QStringList>

class QTableWidget;
class TVoStaticText;

// "전화번호 선택": the customer's mobile numbers, ticked for the text message to go to.
class TfCustomerPhoneChoice : public TVoDialog
{
    Q_OBJECT
public:
    TfCustomerPhoneChoice();
    ~TfCustomerPhoneChoice() override;

    void SetData(int ACustomerId);
    // The shown number of every ticked row in grid order; empty when none is ticked.
    QStringList GetChoiceList() const;
    bool Ticked(int row) const;

    TVoStaticText *lblHint;
    QTableWidget *cxGrid;
    TVoButton *btnOk, *btnClose;

    enum { cxSeq, cxReleation, cxPhoneNo };

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void PlaceFrame() override;

private:
    void SelectCustomer();
    void FormRealign();

    int ACustomerId = 0;
    bool ARun = false;
};

extern TfCustomerPhoneChoice *fCustomerPhoneChoice;

// On mrOk `phones` holds the ticked numbers (possibly none).
int ShowCustomerPhoneChoice(int customerId, QStringList &phones);
