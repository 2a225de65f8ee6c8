#pragma once

#include "customers/uCustomerData.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QTableView;
class TGridView;
class TButtonCellDelegate;
class TEditBox;
class TRowsModel;
class TVoButton;
class TVoShapePanel;

// The customer register "fCustomer01" ("고객관리"): customers found by a text or by type, sales
// rank and visits; the ticked ones change type, are withdrawn or restored, get a message or
// go to an Excel workbook. Each row's "수정" button opens the edit screen; the new-customer
// and edit screens send UM_CUSTOMER_CHANGED back, and the search runs again.
class TfCustomer01 : public QWidget
{
    Q_OBJECT
public:
    TfCustomer01();
    ~TfCustomer01() override;

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    QWidget *pSearchBox;
    QComboBox *cbIntrSearchDiv;
    TEditBox *epIntrSearch;
    QLineEdit *edIntrSearchText;
    TVoButton *btnNew;
    QWidget *pCondBox;
    TEditBox *epFrDate, *epToDate;
    QLineEdit *edFrDate, *edToDate;
    QComboBox *cbCustomerType, *cbRank, *cbVisit;
    TVoButton *btnSearch, *btnExcel, *btnSmsSend;
    QWidget *pProcBox;
    TVoButton *btnOut, *btnChagenCustomerType;
    TGridView *cxBand01;
    TRowsModel *Model;
    TButtonCellDelegate *ModiButtons;
    QWidget *pTotal;
    QLineEdit *edSearchCount, *edChoiceCount;

    // The search the "조회" button runs.
    void btnSearchClick();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormActivate();
    void InitSearchCondition();
    void SelectCustomerType();
    bool SelectCustomer();
    void SetTableData(const TDBHashMapList &rows);
    void ClearCount();
    void SetChoiceCount();
    void HeaderClick(int column);
    void GridMouseUp(int column, int row, const QPoint &pos);
    void btnNewClick();
    void btnChagenCustomerTypeClick();
    void btnOutClick();
    void btnSmsSendClick();
    void btnExcelClick();
    void ShowMonthKeyboard(QLineEdit *edit);
    QList<CustomerRegister::TTickedRow> TickedRows() const;
    void FormRealign();

    bool AFirst = true;
    bool ARun = false;
    bool ACheckAll = false;
    QHash<qint64, QString> ATypeNames;
};

extern TfCustomer01 *fCustomer01;
