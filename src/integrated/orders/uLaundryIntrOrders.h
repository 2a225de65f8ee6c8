#pragma once

#include "uIntrOrderData.h"

#include "orders/modify/uLaundryListControls.h"
#include "orders/modify/uLaundryListGrid.h"
#include "orders/modify/uLaundryListModel.h"

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class TPrinterControl;
class QLineEdit;
class TVoButton;
class TVoEditPanel;
class TVoShapePanel;
class TVoStaticText;

// What the shop-wide search ("통합조회") and modify ("통합수정") screens share: the title bar, the
// period row with its calendar and period buttons, "조회", "선택인쇄", "조회인쇄" and "엑셀저장",
// the condition row with the tag entry and its keypad, the order list of every customer over
// the laundry lists' rows and grid, and the seven totals. The search screen adds its process row,
// staff choice and "문자전송"; the modify screen turns the cells into corrections.
class TfLaundryIntrOrders : public QWidget, public LaundryListControls::TLaundryListScreen
{
    Q_OBJECT
public:
    TfLaundryIntrOrders(QWidget *parent, TIntrScreen screen);
    ~TfLaundryIntrOrders() override;

    // The guarded search: the busy box over the screen's search, nothing while one runs.
    void btnSearchClick();
    // The search with the conditions as they stand (also the reload after a photo change or a
    // correction); a failing query keeps the list and shows code 1.
    void SelectLaundry() override;
    void btnPrint01Click();
    void btnPrint02Click();
    void btnExcelClick();
    // The workbook written without the save dialog (the dialog's answer, for the tests too).
    bool ExportTo(const QString &fileName);

    TIntrScreen Screen() const { return m_screen; }
    TIntrConditions Conditions() const;
    // The totals as shown, "수량" (or "조회건수") first.
    QString TotalText(int index) const;

    TVoShapePanel *pTitle, *pClient;
    TVoButton *btnSysClose;
    TVoShapePanel *pSummery;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

    // The screen's own: the reset of its conditions, its process switches and staff, the layout
    // of its own rows (from y inside the search box; returns the box's height); and the click on
    // a cell (GridMouseUp).
    virtual void InitSearchCondition();
    virtual TLaundryProcFilter ProcFilter() const { return {}; }
    virtual QString StaffId() const { return QString(); }
    virtual int LayoutOwnRows(int y, int width) { (void)width; return y; }
    virtual void FirstShow() {}
    QString UnitName() const { return QString::fromLatin1(metaObject()->className()); }
    TVoStaticText *MakeLabel(QWidget *parent, const QString &name, const QString &text);
    TVoButton *MakeCheck(QWidget *parent, const QString &name, int group, bool allowUp, TColor down);
    // Saves the photos of the row's garment and reloads the list (the photo button of a goods cell).
    void ChangeGoodPhoto(int record);

    bool AFirst = true;
    bool AFirstResize = true;
    bool AFirstRealign = true;
    const TIntrScreen m_screen;

private:
    void FormRealign();
    TIntrPrintConditions printConditions() const;
    // The print under the busy box, a failure logged under routine.
    void printUnderBusyBox(const QString &routine, const std::function<void(TPrinterControl &)> &print);
};
