#pragma once

#include "uEditListModel.h"
#include "uGoodPrices.h"
#include "uGoodTieSets.h"

#include "uikit/uVoDialog.h"

#include <array>

class QStackedWidget;
class QTabBar;
class TEditListGrid;

// One good offered by the picker, with its twelve prices so that a change of grade or service
// shows the price at once.
struct TSetChoiceRow
{
    bool Choice = false;
    qint64 Idx = 0;
    qint64 Group_Idx = 0;
    QString Name;
    int Good_Div = 0;
    QString Default_Service;
    GoodPrices::TPrices Charges{};
    qint64 Charge() const
    {
        const int place = GoodPrices::PriceIndex(Good_Div, Default_Service);
        return place < 0 ? 0 : Charges[size_t(place)];
    }
};
using TSetChoiceModel = TEditListModel<TSetChoiceRow>;

// "묶음상품 선택": the goods of one group at a time, chosen with the 64 group buttons on the
// pages "상품 A" and "상품 B"; the clerk ticks goods, may change a row's grade and service, and
// confirms with "확인" (only with a tick).
class TfGoodChoice01 : public TVoDialog
{
    Q_OBJECT
public:
    TfGoodChoice01();
    ~TfGoodChoice01() override;

    enum Column { cxChoice, cxGoodName, cxGoodDiv, cxDefaultService, cxCharge, colCount };

    QTabBar *cxPageControl1;
    QStackedWidget *pPages;
    std::array<TVoButton *, 64> btnGoodGroup{};
    TEditListGrid *cxTable01;
    TSetChoiceModel *model;
    TVoButton *btnOk, *btnClose;

    // The ticked rows as the set editor takes them.
    QList<GoodTieSets::TPickedGood> Picked() const;
    void GroupClick(TVoButton *button);

protected:
    void FirstShow() override;
    void PlaceFrame() override;

private:
    void toggle(int row);
    void btnOkClick();

    bool ARun = false;
    bool ACheckAll = false;
};

extern TfGoodChoice01 *fGoodChoice01;

// Opens the picker; true with the ticked goods after "확인".
bool ChooseSetGoods(QList<GoodTieSets::TPickedGood> &picked);
