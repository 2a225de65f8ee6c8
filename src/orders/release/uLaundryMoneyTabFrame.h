#pragma once

#include "uLaundryGarmentModel.h"
#include "uLaundryTabLines.h"

#include "orders/reception/uLaundry01Tabs.h"

#include "foundation/uParams.h"

#include <QList>

#include <functional>

class TLaundryGarmentGrid;
class TVoButton;
class TVoShapePanel;
class TVoStaticText;

// What the release and the outstanding-payment tabs share around their garment grid: the
// customer panel, the search bar, the four figures of the chosen lines, the seven totals of the
// whole list and the operation and choice buttons, laid out in the normal design (figures in a
// right column, totals below the grid) or the wide design (figures as tiles beside the customer
// panel, the choice buttons in the search bar). The tab fills the search bar and the grid.
class TLaundryMoneyTabFrame : public TLaundryTabFrame
{
    Q_OBJECT
public:
    // A figure: caption in the normal design, caption in the wide design.
    struct TFigure
    {
        QString Name;
        QString Caption;
        QString WideCaption;
    };

    void TotalClear() override;
    void SummaryClear() override;
    void Table01Clear() override;
    void FormRealign() override;

    bool IsWide() const { return m_wide; }
    bool Running() const { return ARun; }
    qint64 CustomerId() const;

    // Value1 holds the figure, the text shows it "#,##0".
    QList<TVoStaticText *> Figures() const { return m_figures; }
    TVoShapePanel *pTop = nullptr;     // wide design: the band of the customer panel and the tiles
    TVoShapePanel *pSearchBox;
    TVoShapePanel *pRight = nullptr;   // normal design: the column of the figures and the buttons
    TVoShapePanel *pSummary;
    // The totals of the whole list: 수량 (조회건수 in the wide release tab), 정상금액, 접수금액,
    // 할인금액, 부가세, 입금액, 미입금액.
    TVoStaticText *edTotalCount, *edTotalNCharge, *edTotalRCharge, *edTotalDCharge, *edTotalVat, *edTotalIAmt,
        *edTotalInAmt;
    TVoButton *btnOK, *btnExcel, *btnChoiceAll, *btnCancelChoice;
    TLaundryGarmentModel *Model;
    TLaundryGarmentGrid *cxGrid01;

protected:
    TLaundryMoneyTabFrame(const QString &name, bool wide, const QString &okCaption, const QList<TFigure> &figures,
                          const QString &wideTotalCountCaption, const QList<TGarmentColumn> &columns);

    // The figures of the chosen lines, after every change of the choice.
    virtual void SumChoiceTotals() = 0;
    // Replaces the list with what the query gives (choice and figures cleared, totals of the new
    // list shown); a failure shows code 1 under the routine's name and keeps what was shown.
    bool LoadList(const std::function<TDBHashMapList()> &query, const QString &routine);
    // The count box of the totals shows the garments instead of the pieces.
    virtual bool CountsGarments() const { return false; }
    void btnExcelClick();

    static void SetFigure(TVoStaticText *label, qint64 value);
    // The grid placed in the middle area, and the buttons the tab adds below the choice buttons
    // (normal design) or after them in the search bar (wide design).
    void SetExtraButtons(const QList<TVoButton *> &buttons) { m_extraButtons = buttons; }
    // Lays out the tab's controls at the left of the search bar; returns the x where the room
    // that they leave begins.
    virtual int LayoutSearchBar(int height) = 0;

    TVoButton *MakeButton(QWidget *parent, const QString &name, const QString &caption, TColor face, bool bold);

    void resizeEvent(QResizeEvent *event) override;

    bool ARun = false;
    bool AFirstRealign = true;
    const bool m_wide;

private:
    void layout();
    void gridCellClicked(int row, int column);

    QList<TVoStaticText *> m_figures;
    QList<TVoShapePanel *> m_figureBoxes;
    QList<TVoShapePanel *> m_totalBoxes;
    TVoShapePanel *pRightHeader = nullptr;
    QList<TVoButton *> m_extraButtons;
};
