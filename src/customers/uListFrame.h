#pragma once

#include "foundation/uDBHashMap.h"

#include <QWidget>

class QLineEdit;
class QTableView;
class TButtonCellDelegate;
class TGridView;
class TEditBox;
class TRowsModel;
class TVoButton;
class TVoShapePanel;
struct TRowColumn;

// The two lists of the caller-ID and delivery screen share their frame: the period bar (two
// dates with the calendar, four period buttons, "조회" and "엑셀저장"), the list with its button
// column, and the Excel export. The host calls the tab-frame operations.
class TListFrame : public QWidget
{
    Q_OBJECT
public:
    // forward: the period buttons reach from today forwards (requests), else back (calls).
    TListFrame(QWidget *parent, const QString &name, const QStringList &periodCaptions, bool forward);

    void SetParentForm(QWidget *parentForm) { AParentForm = parentForm; }
    // Both dates today.
    virtual void FieldsClear();
    void Table01Clear();
    // Nothing: the list is loaded only by "조회".
    void SetBasicData() {}
    virtual void FormRealign();
    void btnSearchClick();

    TVoShapePanel *spCond01;
    TEditBox *epFrDate, *epToDate;
    QLineEdit *edFrDate, *edToDate;
    QList<TVoButton *> btnDate;
    TVoButton *btnSearch, *btnExcel;
    TGridView *cxTable01;
    TRowsModel *Model = nullptr;
    TButtonCellDelegate *Buttons = nullptr;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // The list's columns and the delegate that paints its button column.
    void SetUpGrid(const QList<TRowColumn> &columns, TButtonCellDelegate *delegate);
    // The search itself (its failure shown and logged inside); true when the list was loaded.
    virtual bool Select() = 0;
    // A left-button release on a data cell, after the grid handled the click.
    virtual void GridMouseUp(int column, int row, const QPoint &pos) = 0;
    // The export's proposed name before the time ("수거배달_"); the sheet is named after it.
    virtual QString ExcelPrefix() const = 0;
    void btnExcelClick();
    void ShowPeriodCalendar();
    // The bars below the period bar; the list takes the rest.
    virtual int LayoutBars(int top, int width);

    bool ARun = false;
    QWidget *AParentForm = nullptr;
    QString AUnit;

private:
    void btnDateClick(int index);

    bool m_forward;
};
