#pragma once

#include "uListFrame.h"

// "전화온목록": the calls of a period as the caller-ID pop-up logged them, with the caller's
// customer and the requests taken from each call. The "바로가기" button of a row repeats the
// action taken from the pop-up: the customer's laundry screen on the same tab, or the request.
class TfrmCidLogSearchFame : public TListFrame
{
    Q_OBJECT
public:
    explicit TfrmCidLogSearchFame(QWidget *parent = nullptr);

    // The go-to text of a Proc_Link value; empty for 0 (no button).
    static QString ProcLinkText(int procLink);
    void GoProcLink(int row);

protected:
    bool Select() override;
    void GridMouseUp(int column, int row, const QPoint &pos) override;
    QString ExcelPrefix() const override { return QStringLiteral("전화수신목록_"); }
};
