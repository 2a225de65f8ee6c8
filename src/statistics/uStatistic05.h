#pragma once

#include "uStatisticForm.h"
#include "uStatisticLists.h"

class QComboBox;
class QLineEdit;
class TStatisticGrid;
class TStatisticModel;

// "고객별 결제이력", payment history by customer: the payments of a period, optionally only the
// valid or the cancelled ones, those that used one means, or those of customers whose name holds
// a text; a click on a payment shows the garments it paid and the card records behind it.
class TfStatistic05 : public TStatisticForm
{
    Q_OBJECT
public:
    enum PaymentColumn { cxProcTime, cxCustomerName, cxPaymentScreen, cxTotalAmt, cxCashAmt, cxCardAmt, cxBalanceAmt,
                         cxMileageAmt, cxCancelDiv, PaymentColumnCount };

    TfStatistic05();
    ~TfStatistic05() override;

    const TDBHashMapList &Payments() const { return m_payments; }
    const TDBHashMapList &Goods() const { return m_goods; }
    const TDBHashMapList &VanLogs() const { return m_vanLogs; }
    void btnSearch01Click();
    void btnExcel01Click();
    // The detail workbook of the focused row; nothing without one.
    void btnExcel02Click();
    void cxTable01CellClick(int row);

    TVoShapePanel *pSearch;
    QLineEdit *edFrDate, *edToDate;
    TVoButton *btnDate;
    QComboBox *cbCancelDiv, *cbPaymentDiv;
    QLineEdit *edCustomerName;
    TVoButton *epCustomerName;
    TVoButton *btnSearch01, *btnExcel01, *btnExcel02;
    TStatisticGrid *cxTable01, *cxTable02, *cxTable03;

protected:
    void FirstShow() override;
    void FormRealign() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SelectPayment();
    void SelecctLaundryPaymentInfo(qint64 paymentIdx);
    void SelectVanLog(qint64 vanLogIdx);
    void Table01Clear();
    void Table02Clear();
    void Table03Clear();

    TStatisticModel *m_payments01, *m_goods02, *m_vanLogs03;
    TDBHashMapList m_payments, m_goods, m_vanLogs;
};

extern TfStatistic05 *fStatistic05;
