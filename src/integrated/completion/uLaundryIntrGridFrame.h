#pragma once

#include "uIntrCompleteData.h"
#include "uIntrGarmentModel.h"

#include "foundation/uParams.h"
#include "orders/release/uGarmentCounts.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class TLaundryGarmentGrid;
class TVoButton;
class TVoShapePanel;

// What the three tabs of the shop-wide completion screen share: the garment grid over the grid
// model, the choosing by touch, "전체선택" and "선택취소", the search box, the counters and the
// common layout of the normal and the wide design. A tab adds its own query, operation and bars.
class TfrmLaundryIntrGridFrame : public QWidget
{
    Q_OBJECT
public:
    TfrmLaundryIntrGridFrame(QWidget *parent, bool wide, TIntrTab tab, const QList<TIntrGridColumn> &columns);

    // The host's calls.
    virtual void FieldsClear();
    virtual void SummaryClear();
    virtual void TotalClear();
    void Table01Clear();
    virtual void SetBasicData() {}
    void SetParentForm(QWidget *form) { AParentForm = form; }
    void FormRealign();

    TIntrGarmentModel *Model() const { return m_model; }
    bool Wide() const { return m_wide; }
    bool Running() const { return ARun; }
    // The counters as shown.
    QString TotalText() const;
    QString ChoiceText() const;

    TLaundryGarmentGrid *cxGrid01;
    TVoShapePanel *pSearchBox;
    QComboBox *cbSearchDiv;
    QLineEdit *edSearchText;
    TVoButton *btnSearchKeyboard, *btnFind, *btnExcel, *btnChoiceAll, *btnCancelChoice;
    // Normal design: the summary strip with the counter boxes. Wide design: the top bar with the
    // tab's condition box and the tiles.
    TVoShapePanel *pSummery = nullptr;
    TVoShapePanel *pTop = nullptr;
    TVoShapePanel *spCondBox = nullptr;
    std::unique_ptr<GarmentCounts> Counts;

protected:
    // "찾기", Enter in the search box and the number pad: the tab's own search.
    virtual void btnFindClick() = 0;
    // Lays out the tab's own controls: the bars above the search strip (normal design) or the
    // top bar's condition box (wide design); returns the height they take above the search strip.
    virtual int LayoutTabBars(int width) = 0;
    // The buttons at the right of the summary strip (normal) or of the top bar (wide), left to right.
    virtual QList<TVoButton *> OperationButtons() const = 0;
    // Wide design: the operation buttons stand in the top bar, a tile wide each (else in the
    // search strip).
    virtual bool OperationsOnTopBar() const { return true; }
    // Normal design: buttons of the tab at the left of the search strip, before the search kind.
    virtual QList<TVoButton *> SearchStripLeadButtons() const { return {}; }
    // The tab's list loaded again with its own query (after a photo change), the choice cleared.
    virtual void ReloadList() = 0;
    // The start of the Excel file name the tab proposes ("출고예정일"); the time follows it.
    virtual QString ExcelName() const = 0;

    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The search box's text checked for the kind: a reception number must be given.
    bool SearchTextAccepted();
    // Runs the tab's search through the core, showing a failing query as the alert of code 1.
    TIntrScan RunSearch(const QString &queryOperation);
    // Replaces the list with what the query gives; a failure shows code 1 and keeps the list.
    bool LoadList(const std::function<TDBHashMapList()> &query, const QString &operation);
    // An operation button on the chosen garments: refuses without a choice (emptyMessage), asks for
    // the wardrobe slot when withSlot, runs the operation under the busy box; once it committed,
    // runs afterCommit, shows the success text and reloads the list. A failure shows code 1 under
    // the operation's name and keeps the list and the choice.
    void RunChosenOperation(const QString &emptyMessage, bool withSlot, const QString &operation,
                            const std::function<void(int wardrobeNo)> &run, const std::function<void()> &afterCommit,
                            const std::function<void()> &reload);
    // Focuses the row a find found and empties the search box.
    void ShowFound(const TIntrFound &found);
    void ShowErrorFor(const QString &operation, const std::exception &e);
    QString UnitName() const;

    TVoButton *MakeButton(QWidget *parent, const QString &name, const QString &caption, TColor face, bool bold);

    bool ARun = false;
    bool AFirstRealign = true;
    QWidget *AParentForm = nullptr;
    const bool m_wide;
    const TIntrTab m_tab;

private:
    void UMGridMouseUp(int row, int column);
    // The photo dialog for the row's garment; the photos kept there are saved and the list reloaded.
    void ChangeGoodPhoto(int row);
    void btnExcelClick();
    void UpdateCounters();
    void EditSearchOnKeypad();

    TIntrGarmentModel *m_model;
};
