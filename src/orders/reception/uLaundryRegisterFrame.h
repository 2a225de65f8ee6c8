#pragma once

#include "uLaundry01Tabs.h"
#include "uReceptionModel.h"

#include <QPointer>

#include <array>
#include <functional>

class TGoodsPanel;
class TReceptionGrid;
class TVoButton;
class TVoShapePanel;
class TVoStaticText;

// The reception tab of the laundry host form: the customer panel, the reception grid with its
// totals, the next-tag panel, the goods panel and the buttons that hand the reception to the
// payment dialog. Both designs share this class and every handler; the wide design
// (TfrmLaundryRegisterFrame_Wide) lays the same controls out differently. The rows and every
// computation on them are the core's TReceptionModel.
class TfrmLaundryRegisterFrame : public TLaundryTabFrame
{
    Q_OBJECT
public:
    explicit TfrmLaundryRegisterFrame(bool wide = false);
    ~TfrmLaundryRegisterFrame() override;

    // --- called by the host ---
    void SetParentForm(QWidget *parentForm) override;
    void FieldsClear() override;
    void TotalClear() override;
    void Table01Clear() override;
    void SetBasicData() override;
    void FormRealign() override;
    QWidget *FocusWidget() override;
    void GoodGroupButtonClear();
    // The next tag of the current user's series in the next-tag panel.
    void SetTagPanel();
    // Offers to keep an unfinished reception for the customer's next visit.
    void SaveTmpTable();
    // Offers the customer's held reception and removes it.
    void SelectTmp();
    void SetTmpData(const TDBHashMapList &rows);

    // --- the buttons and cells ---
    void btnOKClick(TVoButton *sender);
    void GoodGroupClick(const QVariant &groupIdx);
    void ChooseGroupGoods(const QVariant &groupIdx);
    void btnTieGroupClick(const QVariant &tieGroupIdx);
    void GoodsSearch();
    void cxTable01CellClick(int record, int column);
    void lblTagNoClick();

    bool IsWide() const { return m_wide; }
    QString UnitName() const;
    TReceptionModel &Rows() { return m_rows; }
    const TReceptionModel &Rows() const { return m_rows; }
    bool Running() const { return ARun; }

    TReceptionGrid *cxGrid01;
    TGoodsPanel *cxPageControl1;
    // Normal design: the totals column at the right of the grid; wide: the strip at the top.
    TVoShapePanel *pRight = nullptr;
    TVoShapePanel *pTop = nullptr;
    std::array<TVoShapePanel *, 4> spSummary{};
    TVoStaticText *lblRegisterCount, *lblRegisterAmount, *lblRegisterDiscountAmt, *lblRegisterTotalAmt;
    TVoButton *btnOK, *btnPrint, *btnNoPrint;
    TVoShapePanel *pTagNextTagNo, *pTagNoL, *pTagColor;
    TVoStaticText *lblTagNo;
    QWidget *spNextTagNoMain = nullptr;

    bool AProcLaundry = false;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutNormal();
    void layoutWide();
    void placeTagPanel();
    void showTotals();
    void rowsChanged();
    bool customerConfirmed();
    void GoodSelect(const QVariant &groupIdx, qint64 goodIdx, int goodDiv);
    void TieListSelect(const QVariant &tieGroupIdx);
    void InsertTmp();
    void addChosenGoods(const QMap<int, THashMap> &choice);
    void ColorChoiceForLast();
    void gridMouseUp(int column, int record, int part);
    // The edits of a line, each through its dialog.
    void ChoiceColorBrand(int record);
    void SetOutScheduleDay(int record);
    void SetGoodTagNo(int record);
    void ChangeGrade(int record);
    void InputTechnicalRepairCharge(int record);
    void ChangeRecvAmount(int record);
    void ChangeGoodCount(int record);
    void SetServiceLines(int record);
    void EditGoodName(int record);
    void ShowGoodPhoto(int record);
    // Runs one handler: re-entry guarded, busy box and running flag when asked, every failure
    // shown as error code 1 and logged under the routine's name.
    void guarded(const QString &routine, bool runFlag, bool busyBox, const std::function<void()> &work);

    bool m_wide;
    bool ARun = false;
    bool AFirstRealign = true;
    TReceptionModel m_rows;
    QList<TVoShapePanel *> m_totalCaptions;
};

class TfrmLaundryRegisterFrame_Wide : public TfrmLaundryRegisterFrame
{
    Q_OBJECT
public:
    TfrmLaundryRegisterFrame_Wide() : TfrmLaundryRegisterFrame(true) {}
};
