#pragma once

#include "uGoodChoice02.h"

class QLineEdit;
class TVoEditPanel;

// "상품검색": every goods whose name contains the typed text; always multiple choice.
class TfGoodChoice03 : public TGoodChoiceGrid
{
    Q_OBJECT
public:
    TfGoodChoice03();
    ~TfGoodChoice03() override;
    void SelectGood();

    TVoShapePanel *lblGoodName;
    TVoEditPanel *pGoodName;
    QLineEdit *edGoodName;
    TVoButton *btnSearch;

protected:
    void FirstShow() override;
    void PlaceFrame() override;
};

extern TfGoodChoice03 *fGoodChoice03;

// The goods search: on mrOk `choice` holds the chosen goods, keyed by their row in the grid.
int ShowGoodSearch(QMap<int, THashMap> &choice);
