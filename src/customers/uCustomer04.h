#pragma once

#include "uCustomerCard.h"

#include <QPointer>

class QMdiSubWindow;
class TVoStaticText;

// "fCustomer04", "고객 수정": one customer's card beside a summary of their business; saves the
// card, withdraws or restores the customer. After each of them the opener (gArgs.EventHandler)
// gets UM_CUSTOMER_CHANGED with the Id, the main window UM_JOB_LOG_CHANGED, and the screen
// closes. Brought forward with new arguments it shows the new customer.
class TfCustomer04 : public TCustomerCardForm
{
    Q_OBJECT
public:
    TfCustomer04();
    ~TfCustomer04() override;

    TVoButton *btnOut;
    QWidget *pSummary;
    TVoStaticText *lblVisitCount, *lblTotalUseCnt, *lblTotalAmt, *lblInAmt, *lblOutAmt, *lblStayCount, *lblRegTime,
        *lblAmtRank, *lblAmtRankRate, *lblLastVisitTime;

protected:
    void FirstShow() override;
    void TakeArgs() override;
    void LoadCustomer() override { Select(); }
    bool event(QEvent *event) override;
    void FieldsClear() override;
    void FormRealign() override;

private:
    void FormActivate();
    void Select();
    void btnOKClick();
    void btnOutClick();
    void AfterChange();
    void watchActivation();

    QPointer<QMdiSubWindow> m_subWindow;
};

extern TfCustomer04 *fCustomer04;
