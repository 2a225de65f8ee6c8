#pragma once

#include "uIntrReleaseData.h"

#include "orders/modify/uLaundryListControls.h"
#include "orders/modify/uLaundryListModel.h"

#include <QWidget>

#include <array>

class QLineEdit;
class TLaundryGarmentGrid;
class TVoButton;
class TVoEditPanel;
class TVoShapePanel;
class TVoStaticText;

// "통합출고": every customer's garments that can be handed back, by reception date, due date or
// completion date over a period, or scanned tag after tag (or receipt after receipt), chosen by
// garment, by receipt or all at once; "출고완료" hands the chosen garments, grouped per customer,
// to the release payment dialog, then tells the main window to recount its release tile and
// keeps listed only what was not handed back. The wide design ("fLaundryIntrRelease_Wide")
// shows the figures as tiles beside the search box, the dates with their time, and the paid
// amount before the discount.
class TfLaundryIntrRelease : public QWidget, public LaundryListControls::TPeriodRow
{
    Q_OBJECT
public:
    explicit TfLaundryIntrRelease(QWidget *parent = nullptr, bool wide = false);
    ~TfLaundryIntrRelease() override;

    // The guarded search ("조회", Enter in either input): nothing while one runs.
    void btnSearchClick();
    void btnOKClick();
    void btnExcelClick();
    bool ExportTo(const QString &fileName);

    const IntrRelease::TIntrReleaseModel &Rows() const { return *m_model; }
    IntrRelease::TIntrReleaseModel &Rows() { return *m_model; }
    bool Running() const { return ARun; }
    bool Wide() const { return m_wide; }
    int DownCondition() const;
    // The summary row as shown, "조회건수" first, and the choice panel, "수량" first.
    QString TotalText(int index) const;
    QString ChoiceText(int index) const;

    TVoShapePanel *pTitle, *pClient, *pSearchBox, *spCond01, *spCond02, *pSummery;
    TVoShapePanel *pRight = nullptr, *pTop = nullptr, *spButton = nullptr;
    TVoButton *btnSysClose;
    TVoEditPanel *epTagNo, *epLaundryIdx;
    QLineEdit *edTagNo, *edLaundryIdx;
    TVoButton *btnTagNo, *btnLaundryIdx;
    std::array<TVoButton *, 5> btnSearchCond{};
    std::array<TVoStaticText *, 5> lblSearchCond{};
    TVoButton *btnSearch, *btnOK, *btnChoiceAll, *btnCancelChoice, *btnExcel;
    TLaundryGarmentGrid *cxGrid01;
    // lblChoiceCount, lblRCharge, lblIAmt, lblPCharge with their boxes.
    std::array<TVoStaticText *, 4> lblChoice{};
    std::array<TVoShapePanel *, 4> pChoice{};
    std::array<TVoStaticText *, 7> edTotal{};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void InitSearchCondition();
    bool CheckSearchCondition();
    void SelectNotOutList();
    void LoadNotOutList(const TDBHashMapList &rows);
    void CalcChoiceSummary();
    void ClearChoiceSummary();
    void ClearTotals();
    // The summary row over every listed line.
    void ShowTotals();
    void conditionChanged(int index);
    void FormRealign();
    void layoutSearchBox(int width);
    // The width the condition row needs to show every condition and one input.
    int searchBoxNeed() const;
    void gridCellClicked(int row, int column);
    void changeGoodPhoto(int row);
    TVoStaticText *makeLabel(QWidget *parent, const QString &name, const QString &text);

    const bool m_wide;
    bool AFirst = true;
    bool ARun = false;
    IntrRelease::TIntrReleaseModel *m_model;
    std::array<TVoShapePanel *, 7> pTotalCaption{};
    TVoShapePanel *pRightHeader = nullptr;
    std::array<TVoStaticText *, 4> lblChoiceCaption{};
    TVoShapePanel *pCond01L, *pCond02L;
};

class TfLaundryIntrRelease_Wide : public TfLaundryIntrRelease
{
    Q_OBJECT
public:
    explicit TfLaundryIntrRelease_Wide(QWidget *parent = nullptr) : TfLaundryIntrRelease(parent, true) {}
};
