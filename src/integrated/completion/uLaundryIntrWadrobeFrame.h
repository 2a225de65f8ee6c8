#pragma once

#include "uLaundryIntrGridFrame.h"

// "옷장조회/이동": the completed garments of every wardrobe slot or of one, their search in every
// slot, the move to another slot and the cancellation of the completion.
class TfrmLaundryIntrWadrobeFrame : public TfrmLaundryIntrGridFrame
{
    Q_OBJECT
public:
    TfrmLaundryIntrWadrobeFrame(QWidget *parent, bool wide);

    int ChoiceWadrobe() const { return AChoiceWadrobe; }

    TVoButton *btnAllWadrobe, *btnWadrobeChoice, *btnMoveWadrobe, *btnCancelComplete;

    void btnAllWadrobeClick();
    void btnWadrobeChoiceClick();
    void btnMoveWadrobeClick();
    void btnCancelCompleteClick();

protected:
    void btnFindClick() override;
    int LayoutTabBars(int width) override;
    QList<TVoButton *> OperationButtons() const override { return {btnCancelComplete, btnMoveWadrobe}; }
    bool OperationsOnTopBar() const override { return false; }
    QList<TVoButton *> SearchStripLeadButtons() const override;
    void ReloadList() override { SelectLaundry(); }
    QString ExcelName() const override { return QStringLiteral("옷장조회"); }

private:
    void SelectLaundry();
    int AChoiceWadrobe = 0;
};
