#pragma once

#include "uEditListModel.h"
#include "uGoodChargeLists.h"
#include "uGoodGroupSlots.h"
#include "uGoodPrices.h"
#include "uGoodTieSets.h"

#include "uikit/uSlotDrag.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QStackedWidget;
class QTabBar;
class TEditListGrid;
class TGroupSlot;
class TRateBandHeader;
class TVoButton;
class TVoShapePanel;
class TVoStaticText;

using TGoodPriceModel = TEditListModel<GoodPrices::TGoodPriceRow>;
using TTieSetModel = TEditListModel<GoodTieSets::TTieSet>;
using TTieMemberModel = TEditListModel<GoodTieSets::TTieMember>;
using TServiceNameModel = TEditListModel<GoodChargeLists::TServiceName>;
using TChargeItemModel = TEditListModel<GoodChargeLists::TChargeItem>;

// "fGoodSetting", "상품정보 수정": everything the shop charges for, on five tabs: the goods of
// the groups of buttons 1-32 ("상품 A") and 33-64 ("상품 B") with their prices per grade and
// service and the grade rates, the goods sets, the service names with the repair and technical
// charges, and the names, types, pictures and order of the 64 goods-group buttons. Each tab
// saves on its own; nothing is written before its "저장".
class TfGoodSetting : public QWidget
{
    Q_OBJECT
public:
    TfGoodSetting();
    ~TfGoodSetting() override;

    enum Tab { tabGoodsA, tabGoodsB, tabTie, tabCharge, tabButtons, tabCount };
    enum GoodColumn { colRemove, colName, colService, colCharge01, colMileage = colCharge01 + GoodPrices::kPriceCount,
                      colGroupIdx, colIdx, colCount };

    // One goods tab ("상품 A" or "상품 B").
    struct TGoodsPage
    {
        QWidget *page = nullptr;
        QWidget *pGoodGroup = nullptr;
        std::array<TVoButton *, GoodGroupSlots::kSlotsPerPage> btnGoodGroup{};
        QComboBox *cbRoundDiv = nullptr;
        TVoButton *btnGoodAdd = nullptr, *btnGoodUp = nullptr, *btnGoodDown = nullptr, *btnExcel = nullptr;
        TRateBandHeader *bands = nullptr;
        TEditListGrid *grid = nullptr;
        TGoodPriceModel *model = nullptr;
        TVoButton *btnOk = nullptr, *btnClose = nullptr;
    };

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    QTabBar *cxPageControl1;
    QStackedWidget *pPages;
    std::array<TGoodsPage, 2> goods;
    // "묶음상품"
    TEditListGrid *cxTable03, *cxTable04;
    TTieSetModel *tieSets;
    TTieMemberModel *tieMembers;
    TVoButton *btnTieGroupAdd, *btnTieGroupUp, *btnTiegroupDown, *btnTieGoodAdd, *btnTieGoodUp, *btnTieGoodDown;
    TVoButton *btnOk03, *btnClose03;
    // "수선/기술료"
    TEditListGrid *cxTable05, *cxTable06, *cxTable07;
    TServiceNameModel *serviceNames;
    TChargeItemModel *repairs, *technicals;
    TVoButton *btnRepirAdd, *btnRepairUp, *btnRepairDown, *btnTechnicalAdd, *btnTechnicalUp, *btnTechnicalDown;
    TVoButton *btnOk04, *btnClose04;
    // "버튼명 수정 및 위치변경"
    std::array<TGroupSlot *, GoodGroupSlots::kSlotCount> spGoodGroup{};
    TVoButton *btnOk05, *btnClose05;
    QLabel *spArrow = nullptr;

    const GoodPrices::TRates &ServiceRates() const { return AServiceRateArray; }
    // The rate of a grade as the clerk typed it on the pad (grades 1 to 3).
    void SetServiceRate(int grade, double rate);
    // The band header of a goods page and the place of a grade's rate box on it.
    QWidget *RateBands(int page) const;
    QRect RateBox(int page, int grade) const;
    int GetRoundDiv() const;
    bool Changed(int tab) const;
    bool Busy() const { return ARun; }
    // The slot content as the tab shows it.
    QList<GoodGroupSlots::TGoodGroupSlot> Slots() const;
    bool Dragging() const { return m_drag.Dragging(); }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The lists whose wheel moves them a row a notch while they have no focus.
    QList<TEditListGrid *> wheelGrids() const;

private:
    friend class TGroupSlot;
    void buildGoodsPage(int index);
    void buildTiePage();
    void buildChargePage();
    void buildButtonPage();

    void cxPageControl1Change(int index);
    void TabLoad(int tab);
    void ResetEditState();
    void SelectServiceCode();
    void SelectGoodGroup();
    void btnGoodGroupClick(int page, TVoButton *button);
    void btnGoodAdd01Click(int page);
    void btnOk01Click(int page);
    void btnExcel01Click(int page);
    void cbRoundDiv01PropertiesChange(int page);
    void rateClicked(int page, int grade);
    void CalcServieCharge(int page, bool mark, int row);
    void goodEdited(int page, int row, int column);
    // Whether every good shown on the goods tabs keeps its prices within what the shop prints
    // under these rates.
    bool ratesFit(const GoodPrices::TRates &rates) const;
    // Whether a base price typed into a row derives prices the shop prints; otherwise the
    // refusal is shown once the grid has finished its edit.
    bool basePriceFits(int page, const GoodPrices::TGoodPriceRow &row, int service, const QVariant &value);
    TVoButton *GetSelectedGroupButton(int page) const;

    void tieSetFocused();
    void tieMembersEdited(int row, int column);
    void syncMembers();
    void btnTieGoodAddClick();
    void btnOk03Click();

    void btnOk04Click();

    void slotClicked(int slot, bool onImage);
    // The lifted slot dropped where the pointer is: the two slots' groups change places.
    void dropSlot(QWidget *lifted, const QPoint &globalPos);
    void showSlot(int slot);
    void btnOk05Click();

    void moveRow(TEditListGrid *grid, int delta, bool &flag);
    bool closeTab(int tab);
    void FormRealign();

    bool ARun = false;
    bool AFirst = true;
    int m_tab = tabGoodsA;
    bool AServiceRateChange = false, AServiceChargeChange = false;
    bool ATieGroupChange = false, ATieListChange = false;
    bool AServiceNameChange = false, ARepairChange = false, ATechnicalChange = false;
    bool AGoodGroupChange = false;
    GoodPrices::TRates AServiceRateArray{};
    QList<GoodChargeLists::TServiceName> m_serviceCodes;
    QList<GoodGroupSlots::TGoodGroupSlot> m_slots;
    TSlotDrag m_drag{this, TSlotDrag::TGrip::Centre};
    bool m_priceRefusalDue = false;
};

extern TfGoodSetting *fGoodSetting;

// A slot of the button tab: the group's picture and its name; either one identifies the slot.
class TGroupSlot : public QWidget
{
    Q_OBJECT
public:
    TGroupSlot(TfGoodSetting *owner, int number, QWidget *parent);
    int Number() const { return m_number; }
    QLabel *btnImage;
    TVoStaticText *lblGroupName;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_number;
};
