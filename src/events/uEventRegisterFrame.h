#pragma once

#include "uEventData.h"

#include "goods/uEditListModel.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TEditListGrid;
class TGridBandHeader;
class TVoButton;
class TVoShapePanel;

// The goods rows of the event being edited. A row's rate is edited while its kind is the rate,
// its event prices while its kind is the price.
class TEventGoodsModel : public TEditListModel<EventData::TEventGoodRow>
{
public:
    using TEditListModel::TEditListModel;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
};

// The event editor, the second page of the event screen: name, period and weekdays at the top,
// the goods tree at the left whose checked goods are the rows of the price grid, the minimum
// order and rounding under the grid. "저장" checks and saves the event in one transaction (a new
// one is inserted, a loaded one updated); the status button ends or restarts a loaded event.
// Each of them tells the main window's event count and the open laundry screens, then
// OnEventRegisterSuccess.
class TfrmEventRegister : public QWidget
{
    Q_OBJECT
public:
    enum Column {
        cxRemove, cxGoodName, cxProcName, cxDiscountDiv, cxDiscountRate,
        cxCharge01, cxDiscountCharge01, cxCharge02, cxDiscountCharge02,
        cxCharge03, cxDiscountCharge03, cxCharge04, cxDiscountCharge04, kColumnCount
    };

    explicit TfrmEventRegister(QWidget *parent);

    // Top bar.
    QLineEdit *edEventIdx, *edEventName, *edFrDate, *edToDate;
    TVoButton *btnKeyboard, *btnCalendar;
    std::array<TVoButton *, 7> btnWeekday{}; // btnSunday .. btnSaturday
    // Goods tree and price grid.
    QTreeWidget *cxTreeList1;
    TEditListGrid *cxBand01;
    TEventGoodsModel *model;
    TGridBandHeader *bands;
    TVoButton *btnRemoveAll;
    QComboBox *cbServiceCode, *cbDiscountDiv;
    QLineEdit *edDiscountRate;
    TVoButton *btnDiscountRateKeyboard; // the rate on the number keyboard
    // Option bar and bottom bar.
    TVoButton *btnEventState;
    QLineEdit *edMinCharge;
    TVoButton *btnMinChargeKeyboard; // the least amount on the number keyboard
    QComboBox *cbRoundDiv01, *cbRoundDiv02;
    TVoButton *btnOk, *btnClose;

    std::function<void()> OnEventRegisterSuccess;

    void FieldsClear();
    void Table01Clear();
    void TreeListClear();
    void TreeListUnCheck();
    // Loads the goods tree; a failure is shown and logged.
    void GoodTreeSelect();
    // Loads a stored event (the key already in edEventIdx).
    void SelectEvent(qint64 eventIdx);
    void FormRealign();

    // The event as the controls hold it.
    EventData::TEventHeader Header() const;
    const EventData::TGoodTree &Tree() const { return m_tree; }
    // The goods node of a good, or nullptr.
    QTreeWidgetItem *FindGoodNode(qint64 groupIdx, qint64 goodIdx) const;
    int FindGoodRecord(qint64 goodIdx) const;
    void RemoveGoodRecord(int row);

    void btnOkClick();
    void btnEventStateClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetTreeList();
    void SetEventData(const EventData::TEventHeader &header);
    void SetEventState(int status);
    void CalcAllRecords();
    void nodeCheckChanged(QTreeWidgetItem *item);
    void applyService();
    void applyKind();
    void applyRate();
    void DateClick();
    // The rate or the least amount on the number keyboard, from its glyph or a double tap.
    void NumberOnKeyboard(QLineEdit *edit);
    void afterChange();
    void placeBandControls();

    bool ARun = false;
    bool AFirstRealign = true;
    bool m_filling = false;
    EventData::TGoodTree m_tree;
    TVoShapePanel *pTop, *pLeftTitle, *pEventChargeOption;
    QLabel *lblName, *lblPeriod, *lblTilde, *lblWeekday, *lblMinCharge, *lblWon, *lblPercent;
};
