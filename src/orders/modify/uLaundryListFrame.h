#pragma once

#include "uLaundryListControls.h"
#include "uLaundryListGrid.h"
#include "uLaundryListModel.h"

#include "orders/reception/uLaundry01Tabs.h"

#include <QList>

#include <array>

class QLineEdit;
class TVoEditPanel;
class TVoStaticText;

// What the search tab ("조회") and the modify-and-cancel tab ("수정&&취소") share: the customer
// panel, the period and condition rows with the tag entry, the list with its merged cells, the
// seven totals, "선택인쇄", "조회인쇄" and "엑셀저장". The search tab adds its process row and the
// photo of a garment; the modify tab turns every cell into the start of a correction. Each
// exists in the normal and the wide design.
class TfrmLaundryListFrame : public TLaundryTabFrame,
                             public LaundryListControls::TLaundryListScreen,
                             public LaundryListControls::TProcessRow
{
    Q_OBJECT
public:
    enum class Kind { Search, Modify };
    TfrmLaundryListFrame(Kind kind, bool wide);

    // The tab-frame interface.
    void FieldsClear() override;
    void SummaryClear() override;
    void TotalClear() override;
    void Table01Clear() override;
    void FormRealign() override;
    void btnSearchClick() override;
    QWidget *FocusWidget() override;

    // The refresh of the list with the conditions as they stand; a tag search goes on with the
    // remembered tag when the box is empty.
    void SelectLaundry() override;
    void btnPrint01Click();
    void btnPrint02Click();
    void btnExcelClick();
    void ChoiceRecord(int record);

    bool IsWide() const { return m_wide; }

    TVoShapePanel *pTop = nullptr;
    std::array<TVoShapePanel *, 4> pTopBoxes{};
    TVoButton *btnOK = nullptr;
    TVoShapePanel *pTotal;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QString UnitName() const { return QString::fromLatin1(metaObject()->className()); }

private:
    void layoutFrame();
    TLaundryProcFilter procFilter() const;

    const Kind m_kind;
    const bool m_wide;
    bool AFirstRealign = true;
};

// The search tab: the process switches filter the list, a click chooses a reception or, on the
// garment's picture, opens its photos.
class TfrmLaundrySearchFrame : public TfrmLaundryListFrame
{
    Q_OBJECT
public:
    explicit TfrmLaundrySearchFrame(bool wide = false);

protected:
    void GridMouseUp(int record, int column, const QPoint &at) override;
};

class TfrmLaundrySearchFrame_Wide : public TfrmLaundrySearchFrame
{
    Q_OBJECT
public:
    TfrmLaundrySearchFrame_Wide() : TfrmLaundrySearchFrame(true) {}
};

// The modify-and-cancel tab: a click on a cell starts the correction the cell stands for.
class TfrmLaundryModifyFrame : public TfrmLaundryListFrame
{
    Q_OBJECT
public:
    explicit TfrmLaundryModifyFrame(bool wide = false);

    // The correction a click at that point of the cell starts (TModifyAction::None: nothing).
    TModifyAction ClickAction(int record, int column, const QPoint &at) const;
    // Runs the correction on the record; the list is refilled after a committed one.
    void RunAction(TModifyAction action, int record, int column);
    // What the last click started, for the tests of the dispatch.
    TModifyAction LastAction() const { return m_lastAction; }

protected:
    void GridMouseUp(int record, int column, const QPoint &at) override;

private:
    TModifyAction m_lastAction = TModifyAction::None;
};

class TfrmLaundryModifyFrame_Wide : public TfrmLaundryModifyFrame
{
    Q_OBJECT
public:
    TfrmLaundryModifyFrame_Wide() : TfrmLaundryModifyFrame(true) {}
};
