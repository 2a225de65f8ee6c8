#pragma once

#include "uLaundryGarmentGrid.h"
#include "uLaundryGarmentModel.h"

#include "foundation/uParams.h"
#include "orders/reception/uLaundry01Tabs.h"

#include <QList>

#include <optional>

class QComboBox;
class QLineEdit;
class TVoButton;
class TVoShapePanel;
class TVoStaticText;

// What the garment tabs of the laundry host form share (completion, outstanding payment,
// release): the customer panel, the search bar with its kind, text, number pad, "찾기" and
// "엑셀저장", the garment grid over its model, "전체선택" and "선택취소", the counts "수량" and
// "선택", the photo change of a garment, and the layout of the normal and the wide design. A tab
// adds its list query (SetBasicData), its operation buttons and, where it differs, its summary.
//
// Normal design, top to bottom: customer panel; search bar; grid; bottom strip with the counts at
// the left and "전체선택", "선택취소" and the operation buttons at the right. Wide design: a top
// bar with the customer panel, the tiles "수량", two empty ones and "선택", and the operation
// buttons; the search bar with "전체선택" and "선택취소" at its right; the grid.
//
// The money tabs (release, outstanding payment) give the frame their money parts instead of the
// counts: the figures of the chosen lines in a right column with "합계" over them, the tab's OK
// button and the choice and operation buttons in pairs below (normal design), or the figures as
// tiles beside the customer panel with the OK button after them and the choice and operation
// buttons at the right of the search bar (wide design); under the grid the totals bar of the
// whole list. Their buttons and text take the laundry screens' flat look.
struct TGarmentFigure
{
    QString Name;
    QString Caption;     // normal design
    QString WideCaption; // wide design
};
struct TGarmentMoneyParts
{
    QList<TGarmentFigure> Figures;
    QString OkCaption;
    QString WideTotalCountCaption; // the totals' count box in the wide design; empty: "수량"
};

class TfrmLaundryGarmentFrame : public TLaundryTabFrame
{
    Q_OBJECT
public:
    TfrmLaundryGarmentFrame(bool wide, QList<TGarmentColumn> columns, const QString &objectName,
                            std::optional<TGarmentMoneyParts> money = std::nullopt);

    void FieldsClear() override;
    void TotalClear() override;
    void SummaryClear() override;
    void Table01Clear() override;
    void btnSearchClick() override;
    void FormRealign() override;
    QWidget *FocusWidget() override;

    TLaundryGarmentModel *Model() const { return m_model; }
    bool Wide() const { return m_wide; }
    bool Running() const { return ARun; }
    qint64 CustomerId() const;
    // The counts as the clerk sees them ("#,##0"); in a money tab the totals' count and the first
    // figure.
    QString TotalText() const;
    QString ChoiceText() const;
    // "전체선택" and "선택취소".
    void btnChoiceAllClick();
    void btnCancelChoiceClick();
    // "엑셀저장": the whole list into the file the clerk names.
    void btnExcelClick();
    // The garment's photos in the photo dialog; what it keeps replaces the garment's photo row.
    void ChangeGoodPhoto(int row);

    TLaundryGarmentGrid *cxGrid01;
    TVoShapePanel *pSearch;
    QComboBox *cbSearchDiv;
    QLineEdit *edSearchText;
    TVoButton *btnSearchKeyboard, *btnSearch, *btnExcel, *btnChoiceAll, *btnCancelChoice;
    // Normal design: the bottom strip and its two count boxes.
    TVoShapePanel *pSummary = nullptr;
    TVoShapePanel *epTotalCount = nullptr, *epChoiceCount = nullptr;
    TVoStaticText *edTotalCount = nullptr, *edChoiceCount = nullptr;
    // Wide design: the top bar and its tiles.
    TVoShapePanel *pTop = nullptr;
    TVoShapePanel *pSearchCountP = nullptr, *pEmpty01P = nullptr, *pEmpty02P = nullptr, *pChoiceCountP = nullptr;
    TVoStaticText *lblSearchCount = nullptr, *lblChoiceCount = nullptr;
    // A money tab: the figures (Value1 holds the figure, the text shows it "#,##0"), the right
    // column of the normal design, the OK button and the totals of the whole list: 수량, 정상금액,
    // 접수금액, 할인금액, 부가세, 입금액, 미입금액 (edTotalCount and pSummary as above).
    QList<TVoStaticText *> Figures() const { return m_figures; }
    TVoShapePanel *pRight = nullptr;
    TVoButton *btnOK = nullptr;
    TVoStaticText *edTotalNCharge = nullptr, *edTotalRCharge = nullptr, *edTotalDCharge = nullptr,
                  *edTotalVat = nullptr, *edTotalIAmt = nullptr, *edTotalInAmt = nullptr;

protected:
    // A button of the tab's operation, placed rightmost (in the order added) in the bottom strip
    // of the normal design or the top bar of the wide design; in a money tab a grey one after the
    // choice buttons.
    TVoButton *AddOperationButton(const QString &objectName, const QString &caption);
    // A button in the frame's look; dark: black caption (the grey buttons).
    TVoButton *MakeButton(QWidget *parent, const QString &name, const QString &caption, TColor face, bool dark = false);
    bool IsMoneyTab() const { return m_moneyTab; }
    // A money tab: the figures of the chosen lines, after every change of the choice.
    virtual void SumChoiceTotals() {}
    // A money tab: the totals' count box shows the garments instead of the pieces.
    virtual bool CountsGarments() const { return false; }
    static void SetFigure(TVoStaticText *label, qint64 value);
    // A money tab: lays out the search bar's controls from its left end; returns the x where the
    // room they leave begins (the Excel button follows).
    virtual int LayoutSearchBar(int height);
    // Whether a tag search speaks what it chose (the completion tab does).
    virtual bool AnnouncesMatches() const { return false; }
    // Reloads the tab's list (after a photo change); the tab's own load.
    virtual void ReloadList() { SetBasicData(); }
    // Replaces the list with what the query gives (a money tab then clears its figures and shows
    // the totals of the new list); a failure shows error code 1 under the routine's name and
    // leaves the list as far as it was filled. False then.
    bool LoadList(const std::function<TDBHashMapList()> &query, const QString &routine);
    // The unit name the tab's log lines and error messages carry.
    QString UnitName() const;

    // Lays the frame out as described above; a tab with another summary lays out its own after
    // calling it, or replaces it.
    virtual void LayoutFrame();

    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

    bool ARun = false;
    bool AFirstRealign = true;
    const bool m_wide;
    const bool m_moneyTab;

private:
    void buildCounts();
    void buildMoneyParts(const TGarmentMoneyParts &money);
    void layoutMoneyTab();
    void updateCounts();
    void editSearchOnKeypad();
    void gridCellClicked(int row, int column);
    TVoShapePanel *makeTile(const QString &name, const QString &caption, TColor header, TVoStaticText **value);
    TVoShapePanel *makeCountBox(const QString &name, const QString &caption, TVoStaticText **value);

    TLaundryGarmentModel *m_model;
    QList<TVoButton *> m_operations;
    QList<TVoStaticText *> m_figures;
    QList<TVoShapePanel *> m_figureBoxes;
    QList<TVoShapePanel *> m_totalBoxes;
    TVoShapePanel *pTotalHeader = nullptr;
};
