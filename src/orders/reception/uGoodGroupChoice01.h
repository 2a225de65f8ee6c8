#pragma once

#include "uikit/uVoDialog.h"

#include <QList>

// "상품그룹선택": a button per goods group in use (64 at most); a click returns its group.
class TfGoodGroupChoice01 : public TVoDialog
{
    Q_OBJECT
public:
    TfGoodGroupChoice01();
    ~TfGoodGroupChoice01() override;
    int GetGoodGroupIdx() const { return AGoodGroupIdx; }

    QList<TVoButton *> btnGoodGroup; // btnGoodGroup01 .. btnGoodGroup64

protected:
    void FirstShow() override;
    void PlaceFrame() override;

private:
    void FormRealign();
    int AGoodGroupIdx = 0;
    bool ARun = false;
};

extern TfGoodGroupChoice01 *fGoodGroupChoice01;

// On mrOk `goodGroupIdx` is the clicked button's group (0 for an empty button).
int ShowGoodGroupChoice(int &goodGroupIdx);
