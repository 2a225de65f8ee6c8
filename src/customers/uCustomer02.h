#pragma once

#include "uCustomerCard.h"

// "fCustomer02", "고객 신규 등록": registers a new customer. It starts with what the opener
// put into gArgs (a name, a mobile or other number, the call-log row of a call); after a save
// it closes and, as it goes, tells the opener (gArgs.EventHandler) the new customer's Id with
// UM_CUSTOMER_CHANGED.
class TfCustomer02 : public TCustomerCardForm
{
    Q_OBJECT
public:
    TfCustomer02();
    ~TfCustomer02() override;

    qint64 CidIdx() const { return ACidIdx; }

protected:
    void TakeArgs() override;
    void FieldsClear() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnOKClick();

    qint64 ACidIdx = 0;
    bool AMsgSend = false;
};

extern TfCustomer02 *fCustomer02;
