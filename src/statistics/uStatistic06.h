#pragma once

#include "uStatisticForm.h"
#include "uStatisticLists.h"

#include <array>

class QComboBox;
class QLineEdit;
class TStatisticGrid;
class TStatisticModel;

// "카드결제 이력", card payment history: the exchanges with the card terminal of a period (card
// approvals and cancellations, cash receipts and their cancellations) with their customer,
// outcome and amount, and the successful amounts by kind under the list.
class TfStatistic06 : public TStatisticForm
{
    Q_OBJECT
public:
    TfStatistic06();
    ~TfStatistic06() override;

    const TVanLogTotals &Totals() const { return m_totals; }
    void btnSearch01Click();
    void btnExcel01Click();

    TVoShapePanel *pSearch;
    QLineEdit *edFrDate, *edToDate;
    TVoButton *btnDate;
    QComboBox *cbCancelDiv, *cbPaymentDiv;
    QLineEdit *edCustomerName;
    TVoButton *epCustomerName;
    TVoButton *btnSearch01, *btnExcel01;
    TStatisticGrid *cxTable01;
    QWidget *pSummery;
    std::array<QLineEdit *, 5> edTotals{}; // 건수, 카드승인, 카드취소, 현금승인, 현금취소

protected:
    void FirstShow() override;
    void FormRealign() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SelectVanLog();
    void FillGrid(const TDBHashMapList &rows);
    void ClearTotals();
    void ClearGrid();

    TStatisticModel *m_model;
    TVanLogTotals m_totals;
};

extern TfStatistic06 *fStatistic06;
