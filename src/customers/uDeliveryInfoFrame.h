#pragma once

#include "uListFrame.h"
#include "uDeliveryData.h"

class TVoShapePanel;

// "수거/배달": the pick-up and delivery requests of a period by kind and status; rows are chosen
// by a click and marked done or requested again in one transaction; "변경" opens a request,
// "수거 / 배달요청 등록" adds one; the list prints on the receipt printer and saves as a workbook.
class TfrmDeliveryInfoFrame : public TListFrame
{
    Q_OBJECT
public:
    explicit TfrmDeliveryInfoFrame(QWidget *parent = nullptr);

    // "요청일", kind "전체" and status "전체"; both dates today.
    void FieldsClear() override;
    DeliveryRequest::TListConditions Conditions() const;
    int GetChoiceCount() const;

    TVoShapePanel *spCond02;
    TVoButton *btnRequestTime, *btnRegTime;
    TVoButton *btnSearchCond01, *btnSearchCond02, *btnSearchCond03;
    TVoButton *btnStatus01, *btnStatus02, *btnStatus03;
    TVoButton *btnPrint;
    TVoShapePanel *pProcBox;
    TVoButton *btnComplate, *btnInComplate, *btnAdd, *btnChoiceAll, *btnCancelChoice;

protected:
    bool Select() override;
    void GridMouseUp(int column, int row, const QPoint &pos) override;
    QString ExcelPrefix() const override { return QStringLiteral("수거배달_"); }
    int LayoutBars(int top, int width) override;

private:
    void UpdateDeliveryStatus(int status);
    void ModifyDeliveryInfo(int row);
    void btnAddClick();
    void btnPrintClick();
};
