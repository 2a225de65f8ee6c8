#pragma once

#include "uikit/uVoDialog.h"

class TVoStaticText;

// "수거/배달 인쇄유형 선택": asked before the pick-up and delivery list prints: both kinds
// together (0), pick-ups only (1) or deliveries only (2), and whether only the checked rows
// print. Each dialog starts with the toggle up; its answer is cancel unless a kind is pressed.
class TfChoicePrintType03 : public TVoDialog
{
    Q_OBJECT
public:
    TfChoicePrintType03();
    ~TfChoicePrintType03() override;

    int GetPrintType() const { return APrintType; }
    bool isChoicePrint() const;

    TVoButton *btnChoice01, *btnChoice02, *btnChoice03;
    TVoShapePanel *pChoice;
    TVoStaticText *lblChoicePrint;
    TVoButton *btnChoicePrint;

protected:
    void FirstShow() override;
    void PlaceFrame() override;

private:
    void FieldsClear();
    void FormRealign();

    int APrintType = 0;
};

extern TfChoicePrintType03 *fChoicePrintType03;

// Shows a fresh dialog: mrOk with the kind and the checked-rows-only flag, or mrCancel.
int ShowChoicePrintType03(int &APrintType, bool &AChoicePrint);
