#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uHashMap.h"
#include "uReceptionChoices.h"
#include "uikit/uVoDialog.h"

#include <QMap>

class QTableWidget;

// The goods grid the two goods dialogs share: each goods with its four grade prices for its
// default service; a click on a price cell chooses the goods with that grade, a click on its
// name toggles it (in single choice every click chooses just the clicked goods). The click is
// acted on once the grid has finished with it.
class TGoodChoiceGrid : public TVoDialog
{
    Q_OBJECT
public:
    // The choice: Good_Idx, Good_Group_Idx and Good_Div (0..3) per chosen goods.
    QMap<int, THashMap> GetChoiceList() const;
    const QList<TGoodChoiceRow> &ChoiceRows() const { return ARows; }
    int FirstChargeColumn() const { return AFirstCharge; }

    QTableWidget *cxGrid;
    TVoButton *btnOk, *btnClose;

protected:
    // withGroupName: a first column with the goods group's name; keyByRow: the choice is keyed by
    // the row's index instead of 0, 1, 2 ...
    TGoodChoiceGrid(const QString &formName, const QString &title, bool withGroupName, bool keyByRow);
    void FillGoods(const TDBHashMapList &rows);
    bool event(QEvent *event) override;
    // Title, content and bar in place; the content's area inside its padding.
    QRect PlaceBands();
    void PlaceGrid(const QRect &rect);

    bool AMultiChoice = true;
    bool ARun = false;

private:
    void btnOkClick();

    QList<TGoodChoiceRow> ARows;
    int AFirstCharge;
    bool AKeyByRow;
};

// "상품선택": the goods of one goods group in use.
class TfGoodChoice02 : public TGoodChoiceGrid
{
    Q_OBJECT
public:
    TfGoodChoice02();
    ~TfGoodChoice02() override;
    void SetData(int GoodGroupIdx, bool MultiChoice);

protected:
    void FirstShow() override;
    void PlaceFrame() override;

private:
    void SelectGood();
    int AGoodGroupIdex = 0;
};

extern TfGoodChoice02 *fGoodChoice02;

// The goods of a group for a garment line: on mrOk `choice` holds the chosen goods, keyed 0, 1, 2 ...
int ShowGoodChoice(int goodGroupIdx, bool multiChoice, QMap<int, THashMap> &choice);
