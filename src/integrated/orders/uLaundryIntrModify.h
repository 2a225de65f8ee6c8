#pragma once

#include "uLaundryIntrOrders.h"

// "통합수정": every customer's garments, each cell the start of a correction of the laundry
// screen's modify tab on its row (cancellations with their card reversals, dates, tags, goods,
// attributes, charges, services, photos); a touch on "순번" chooses the row's reception for
// "선택인쇄".
class TfLaundryIntrModify : public TfLaundryIntrOrders
{
    Q_OBJECT
public:
    explicit TfLaundryIntrModify(QWidget *parent = nullptr);
    ~TfLaundryIntrModify() override;

    // The correction a click at that point of the cell starts (TModifyAction::None: nothing).
    TModifyAction ClickAction(int record, int column, const QPoint &at) const;
    // Runs the correction on the record; the list is searched again after a committed one.
    void RunAction(TModifyAction action, int record);
    TModifyAction LastAction() const { return m_lastAction; }

protected:
    void GridMouseUp(int record, int column, const QPoint &at) override;

private:
    TModifyAction m_lastAction = TModifyAction::None;
};

extern TfLaundryIntrModify *fLaundryIntrModify;
