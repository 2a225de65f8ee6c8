#pragma once

#include "uEventData.h"

#include "goods/uEditListModel.h"

#include <QWidget>

#include <functional>

class QLabel;
class TEditListGrid;
class TGridBandHeader;
class TVoButton;
class TVoShapePanel;

using TEventListModel = TEditListModel<EventData::TEventListRow>;

// The event list, the first page of the event screen: the events of the chosen status with their
// period, minimum order and weekdays, the counts of running and ended events over the whole
// table, the cross that deletes an event with its goods rows, and "설정", which hands the event to
// the editor through OnShowEventDetail.
class TfrmEventList : public QWidget
{
    Q_OBJECT
public:
    enum Column {
        cxDel, cxIdx, cxName, cxMinimunAmount, cxStartDate, cxEndDate, cxStatus,
        cxSunday, cxMonday, cxTuesday, cxWednesday, cxThursday, cxFriday, cxSaturday, cxModify, kColumnCount
    };

    explicit TfrmEventList(QWidget *parent);

    TVoButton *btnAll, *btnEnable, *btnDisable, *btnSearch, *btnExcel, *btnClose;
    TEditListGrid *cxBand01;
    TEventListModel *model;
    TGridBandHeader *bands;
    QLabel *edEnableCount, *edDisableCount;

    std::function<void(qint64 eventIdx)> OnShowEventDetail;
    std::function<void()> OnClose;

    void FieldsClear();
    void Table01Clear();
    // Loads the list of the chosen status and the counts; a failure is shown and logged.
    void EventSelect();
    // Asks, then deletes the event with its goods rows and loads the list again.
    void DeleteEvent(qint64 eventIdx);
    void FormRealign();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void btnSearchClick();
    void btnExcelClick();

    bool ARun = false;
    bool AFirstRealign = true;
    TVoShapePanel *pTop, *pSummary;
    QLabel *lblStatus, *lblAll, *lblEnable, *lblDisable, *lblEnableCount, *lblDisableCount;
};
