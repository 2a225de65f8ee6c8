#pragma once

#include "uIntrOutstandingData.h"

#include <QWidget>

#include <array>

class TGridView;
class TLaundryGarmentGrid;
class TVoButton;
class TVoShapePanel;
class TVoStaticText;

// "통합 미수금 관리": every active customer of the shop who still owes money, the unpaid garments
// of the customer the clerk picks, and the payment of the chosen garments through the
// outstanding-payment dialog; the debtor list and one customer's goods list printed, messaged
// or saved to Excel. The wide design ("fLaundryIntrOutstandingAmt_Wide") lists the goods line
// by line, chooses whole garments or receptions, opens a garment's photos and puts the choice
// panel in a band across the top.
class TfLaundryIntrOutstandingAmt : public QWidget
{
    Q_OBJECT
public:
    explicit TfLaundryIntrOutstandingAmt(QWidget *parent = nullptr, bool wide = false);
    ~TfLaundryIntrOutstandingAmt() override;

    void btnSearchClick();
    void btnOKClick();
    void btnPrint01Click();
    void btnPrint02Click();
    void btnMsgSend01Click();
    void btnMsgSend02Click();
    void btnExcel01Click();
    void btnExcel02Click();
    // The workbooks written without the save dialog (the dialog's answer, for the tests too).
    bool ExportCustomersTo(const QString &fileName);
    bool ExportGoodsTo(const QString &fileName);

    IntrOutstanding::TCondition Condition() const;
    bool Running() const { return ARun; }
    bool Wide() const { return m_wide; }
    const TOutstandingCustomerModel &Customers() const { return *m_customers; }
    TOutstandingGoodsModel &Goods() const { return *m_goods; }
    // The customer whose goods are listed; 0 when none is chosen.
    qint64 ChosenCustomerId() const;

    TVoShapePanel *pTitle, *pClient, *pSearchBox, *pCondCaption, *spButton, *pSummery;
    TVoShapePanel *pRight = nullptr, *pRightHeader = nullptr, *pTop = nullptr;
    TVoButton *btnSysClose, *btnSearch;
    std::array<TVoButton *, 3> btnSearchCond{};
    std::array<TVoStaticText *, 3> lblSearchCond{};
    TVoButton *btnPrint01, *btnExcel01, *btnMsgSend01, *btnPrint02, *btnExcel02, *btnMsgSend02;
    TVoButton *btnOK, *btnChoiceAll, *btnCancelChoice;
    TGridView *cxGrid01;
    TLaundryGarmentGrid *cxGrid02;
    // The choice panel: "수량", "전일미수", "출고미수", "총미수액" (wide: "선택수량", "전일미수금",
    // "출고미수금", "총미수"); each keeps its number in Value1.
    std::array<TVoShapePanel *, 4> pChoice{};
    std::array<TVoStaticText *, 4> lblChoiceCaption{};
    TVoStaticText *lblChoiceCount, *lblInAmt, *lblOutAmt, *lblTotalAmt;
    // The summary row: the customers' count and totals, then the goods'.
    std::array<TVoShapePanel *, 6> pSummaryCaption{};
    TVoStaticText *edCustomerTotalCount, *edCustomerTotalInAmt, *edCustomerTotalOutAmt;
    TVoStaticText *edLaundryTotalCount, *edLaundryTotalInAmt, *edLaundryTotalOutAmt;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitSearchCondition();
    void SelectCustomer();
    void LoadCustomerList(const TDBHashMapList &rows);
    void SelectOutstandingAmt(qint64 customerId);
    void CalcChoiceSummary();
    void ClearChoiceSummary();
    void ClearCustomerSummary();
    void ClearLaundrySummary();
    void customerClicked(int row);
    void goodsClicked(int row, int column);
    void photoClicked(int row);
    // The save dialog with the proposed name of now, then the grid to the chosen file; nothing
    // while a run is under way or with no row to write.
    void askAndExport(QWidget *grid, int rowCount, QString (*proposedName)(const QDateTime &now));
    bool exportGrid(QWidget *grid, const QString &fileName);
    void FormRealign();
    // The customer list's width: the design's share of the client or its least, the wider.
    int customerListWidth(int designed);
    // The button band: the customers' print, workbook and message buttons from its left, the
    // garments' from over the garment list (customerWidth in).
    void placeActionButtons(int customerWidth, int height);
    void layoutNormal(int x, int y, int w, int h);
    void layoutWide(int x, int y, int w, int h);
    QString UnitName() const { return QString::fromLatin1(metaObject()->className()); }

    bool AFirst = true;
    bool ARun = false;
    bool AFirstResize = true;
    bool AFirstRealign = true;
    const bool m_wide;
    TOutstandingCustomerModel *m_customers;
    TOutstandingGoodsModel *m_goods;
};

class TfLaundryIntrOutstandingAmt_Wide : public TfLaundryIntrOutstandingAmt
{
    Q_OBJECT
public:
    explicit TfLaundryIntrOutstandingAmt_Wide(QWidget *parent = nullptr) : TfLaundryIntrOutstandingAmt(parent, true) {}
};
