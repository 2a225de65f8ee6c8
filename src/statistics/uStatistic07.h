#pragma once

#include "uStatisticForm.h"
#include "uStatisticLists.h"

class QComboBox;
class QLineEdit;
class TStatisticGrid;
class TStatisticModel;

// "체류 세탁물", staying laundry: the customers with garments still in the shop (received, in
// work or completed), narrowed by name, tag number and how long the garments have stayed; a
// click shows the customer's garments, and the ticked customers go to the message screen.
class TfStatistic07 : public TStatisticForm
{
    Q_OBJECT
public:
    enum CustomerColumn { cxChoice, cxSeq, cxCustomerName, cxPhoneNo, cxStayCount, cxCompleteCount, CustomerColumnCount };

    TfStatistic07();
    ~TfStatistic07() override;

    const TDBHashMapList &Customers() const { return m_customers; }
    const TDBHashMapList &Goods() const { return m_goods; }
    QList<bool> Ticked() const;

    void btnSearch01Click();
    void btnExcel01Click();
    // The detail workbook of the focused row; nothing without one.
    void btnExcel02Click();
    void btnMsgSendClick();
    void cxTable01CellClick(int row, int column);
    void cxTable01ColumnHeaderClick(int column);

    TVoShapePanel *pSearch;
    QLineEdit *edCustomerName, *edTagNo;
    TVoButton *epCustomerName, *epTagNo;
    QComboBox *cbStayTerm;
    TVoButton *btnSearch01, *btnExcel01, *btnExcel02, *btnMsgSend;
    TStatisticGrid *cxTable01, *cxTable02;

protected:
    void FirstShow() override;
    void FormRealign() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SelectCustomer();
    void SelectStayGoods(qint64 customerId);
    void Table01Clear();
    void Table02Clear();
    QString ReceivedBefore() const;

    TStatisticModel *m_customerModel, *m_goodsModel;
    TDBHashMapList m_customers, m_goods;
    bool AAllCheck = false;
};

extern TfStatistic07 *fStatistic07;
