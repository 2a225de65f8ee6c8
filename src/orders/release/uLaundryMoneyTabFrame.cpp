/*
 * Builds and arranges the common body of a laundry money tab: a garment grid, a box for each
 * figure of the chosen lines, seven totals of the whole list, and the buttons around them.
 * LoadList runs the query handed in, fills the model and writes the totals; choosing rows makes
 * the model emit ChoiceChanged, which leads to the derived tab's SumChoiceTotals. The constructor
 * creates the widgets without placing them, and layout computes every position from the current
 * size, for either design. ARun, read here but not set here, blocks cell clicks and the export
 * while it is true.
 */
#include "uLaundryMoneyTabFrame.h"

#include "uLaundryGarmentGrid.h"

#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uLaundry01Look.h"

#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "routines/uFunctionText.h"
#include "shell/uShellLook.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uGridExport.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QFileDialog>

namespace {

// TColor holds its bytes as blue, green, red, so the web colour #EE5F5B is written 0x5B5FEE; a web
// value copied unchanged would swap red and blue.
constexpr TColor kRed = 0x5B5FEE;     // #EE5F5B
constexpr TColor kExcel = 0x9E5B09;   // #095B9E
constexpr TColor kGrey = 0xCCCCCC;
constexpr TColor kLabel = 0xF5F5F5;
// Indexed by figure number modulo 4, so a fifth figure would take the first colour again. Only the
// wide design uses them.
const TColor kTileHeaders[] = {RGBColor(0x8D, 0xC1, 0x53), RGBColor(0x3B, 0xAE, 0xDA), RGBColor(0xED, 0xBC, 0x3B),
                               RGBColor(0xFF, 0x00, 0x00)};

TVoShapePanel *panel(QWidget *parent, const QString &name, TColor color, bool border)
{
    return ShellPanel(parent, name, color, LaundryLook::kBorderColor, border);
}

// Makes the number label used for figures and totals alike. Auto-sizing is off because layout sets
// its rectangle, and Value1 starts at 0 to agree with the "0" shown.
TVoStaticText *value(QWidget *parent, const QString &name, int points)
{
    auto *v = new TVoStaticText(parent, QStringLiteral("0"));
    v->setObjectName(name);
    v->SetAutoSize(false);
    v->SetColor(clWhite);
    v->SetFontColor(clBlack);
    v->SetAlignment(taRightJustify);
    v->SetPadding(QMargins(4, 0, 8, 0));
    v->setFont(TextFont(points, true));
    v->Value1 = 0;
    return v;
}

// A customer's name as part of a proposed file name: no separator and no "..".
QString fileNamePart(QString text)
{
    // The double dot has to go last: taking the colon out of ".:." first leaves "..", which the
    // final pass then removes. In the opposite order it would survive.
    for (const QString &bad : {QStringLiteral("/"), QStringLiteral("\\"), QStringLiteral(":"), QStringLiteral("..")})
        text.remove(bad);
    return text;
}

} // namespace

// Derived tabs pass in their captions, figures and columns. SumChoiceTotals and LayoutSearchBar
// are pure virtual, so neither the model's signal nor layout may be triggered before the derived
// object is constructed.
TLaundryMoneyTabFrame::TLaundryMoneyTabFrame(const QString &name, bool wide, const QString &okCaption,
                                             const QList<TFigure> &figures, const QString &wideTotalCountCaption,
                                             const QList<TGarmentColumn> &columns)
    : m_wide(wide)
{
    setObjectName(name + (wide ? QStringLiteral("_Wide") : QString()));
    setAutoFillBackground(true);
    // The parent of the customer panel and the OK button differs by design: the tab itself or
    // pRight in the normal one, pTop in the wide one. pTop, pRight and pRightHeader stay null in
    // the design that does not use them.
    QWidget *top = this;
    if (wide) {
        pTop = panel(this, QStringLiteral("pTop"), clWhite, false);
        top = pTop;
    }
    frmCustomer01 = new TfrmCustomer01(top);
    pSearchBox = panel(this, QStringLiteral("pSearchBox"), clWhite, true);
    pSummary = panel(this, QStringLiteral("pSummary"), clWhite, false);

    QWidget *figureParent = top;
    if (!wide) {
        pRight = panel(this, QStringLiteral("pRight"), clWhite, false);
        pRightHeader = panel(pRight, QStringLiteral("pTotalHeader"), kRed, false);
        pRightHeader->SetCaption(QStringLiteral("합계"));
        pRightHeader->SetFontColor(clWhite);
        pRightHeader->setFont(TextFont(LaundryLook::FontPoints(), true));
        figureParent = pRight;
    }
    // m_figureBoxes and m_figures grow together, so index i means the same figure in both; layout
    // relies on that. Each box gets exactly one caption panel, because layout fetches it with
    // findChild by type alone.
    for (int i = 0; i < figures.size(); ++i) {
        const TFigure &f = figures[i];
        TVoShapePanel *box = panel(figureParent, f.Name + QStringLiteral("P"), clWhite, true);
        TVoShapePanel *label = panel(box, f.Name + QStringLiteral("L"), wide ? kTileHeaders[i % 4] : kLabel, false);
        label->SetCaption(wide ? f.WideCaption : f.Caption);
        label->SetFontColor(wide ? clWhite : clBlack);
        label->setFont(TextFont(LaundryLook::FontPoints(), wide));
        m_figureBoxes.append(box);
        m_figures.append(value(box, f.Name, GetFontSize(15, 16, 20)));
    }

    // totals, totalNames and totalEdits are parallel lists: entry i of each describes the same
    // box. A new total needs an entry in all three, and the division by 7 in layout has to follow.
    const QStringList totals{wide && !wideTotalCountCaption.isEmpty() ? wideTotalCountCaption : QStringLiteral("수량"),
                             QStringLiteral("정상금액"), QStringLiteral("접수금액"), QStringLiteral("할인금액"),
                             QStringLiteral("부가세"), QStringLiteral("입금액"), QStringLiteral("미입금액")};
    const QStringList totalNames{"edTotalCount", "edTotalNCharge", "edTotalRCharge", "edTotalDCharge",
                                 "edTotalVat", "edTotalIAmt", "edTotalInAmt"};
    TVoStaticText **totalEdits[] = {&edTotalCount, &edTotalNCharge, &edTotalRCharge, &edTotalDCharge,
                                    &edTotalVat, &edTotalIAmt, &edTotalInAmt};
    for (int i = 0; i < totals.size(); ++i) {
        TVoShapePanel *box = panel(pSummary, totalNames[i] + QStringLiteral("P"), clWhite, true);
        TVoShapePanel *label = panel(box, totalNames[i] + QStringLiteral("L"), kLabel, false);
        label->SetCaption(totals[i]);
        label->setFont(TextFont(LaundryLook::FontPoints()));
        *totalEdits[i] = value(box, totalNames[i], LaundryLook::FontPoints());
        m_totalBoxes.append(box);
    }

    btnOK = MakeButton(wide ? top : pRight, QStringLiteral("btnOK"), okCaption, kRed, true);
    btnOK->setFont(TextFont(GetFontSize(15, 16, 20), true));
    btnExcel = MakeButton(pSearchBox, QStringLiteral("btnExcel"), QStringLiteral("엑셀저장"), kExcel, true);
    QWidget *choiceParent = wide ? static_cast<QWidget *>(pSearchBox) : pRight;
    btnChoiceAll = MakeButton(choiceParent, QStringLiteral("btnChoiceAll"), QStringLiteral("전체선택"), kGrey, false);
    btnCancelChoice = MakeButton(choiceParent, QStringLiteral("btnCancelChoice"), QStringLiteral("선택취소"), kGrey, false);
    // Each choice button gets black text in its up, down and hover states, to read against the
    // grey face.
    for (TVoButton *b : {btnChoiceAll, btnCancelChoice})
        for (auto set : {&TVoButton::SetUpFontColor, &TVoButton::SetDownFontColor, &TVoButton::SetHoverFontColor})
            (b->*set)(clBlack);

    Model = new TLaundryGarmentModel(columns, this);
    cxGrid01 = new TLaundryGarmentGrid(Model, this);
    cxGrid01->setObjectName(QStringLiteral("cxGrid01"));
    connect(cxGrid01, &TLaundryGarmentGrid::CellClicked, this, &TLaundryMoneyTabFrame::gridCellClicked);
    // The lambda calls the virtual at the time of the signal, so it reaches the derived tab's
    // implementation.
    connect(Model, &TLaundryGarmentModel::ChoiceChanged, this, [this] { SumChoiceTotals(); });
    // Choosing all or none is no database work: it runs even while a load is on.
    btnChoiceAll->OnClick = [this](TVoButton *) { Model->SetAllChoice(true); };
    btnCancelChoice->OnClick = [this](TVoButton *) { Model->SetAllChoice(false); };
    btnExcel->OnClick = [this](TVoButton *) { btnExcelClick(); };
}

void TLaundryMoneyTabFrame::gridCellClicked(int row, int column)
{
    if (ARun)
        return;
    // Without force, a click on a group that is already chosen whole takes the choice back.
    Model->ToggleGroupChoice(row, column, false);
}

// Empties the rows only; the figures and totals have their own clearing methods and are not
// written here.
void TLaundryMoneyTabFrame::Table01Clear()
{
    Model->Clear();
}

bool TLaundryMoneyTabFrame::LoadList(const std::function<TDBHashMapList()> &query, const QString &routine)
{
    TDBHashMapList rows;
    try {
        // The query runs before the model is touched, so an exception leaves the old rows and
        // totals in place. Only exceptions derived from std::exception are turned into a message;
        // others pass on to the caller.
        rows = query();
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, u'T' + objectName(), routine, 0, e);
        return false;
    }
    Model->Load(rows);
    // The new rows start unchosen, so the figures of the choice go back to 0. The seven totals
    // need no clearing, as each is overwritten below.
    TotalClear();
    const TTabSums all = SumTabLines(*Model, false);
    SetFigure(edTotalCount, CountsGarments() ? all.Garments : all.Pieces);
    SetFigure(edTotalNCharge, all.NCharge);
    SetFigure(edTotalRCharge, all.RCharge);
    SetFigure(edTotalDCharge, all.DCharge);
    SetFigure(edTotalVat, all.Vat);
    SetFigure(edTotalIAmt, all.IAmt);
    SetFigure(edTotalInAmt, all.Unpaid());
    return true;
}

void TLaundryMoneyTabFrame::btnExcelClick()
{
    if (ARun || Model->RowCount() == 0)
        return;
    // Customer 12 called Kim gives "(12)Kim_" followed by fourteen digits of the current time.
    // Name and time go into one arg call, so a "%3" inside the name is not taken for a
    // placeholder.
    const QString proposed = QStringLiteral("(%1)%2_%3.xlsx")
                                 .arg(CustomerId())
                                 .arg(fileNamePart(frmCustomer01->lblCustomerName->Caption()),
                                      ClockNow().toString(QStringLiteral("yyyyMMddhhmmss")));
    const QString fileName =
        QFileDialog::getSaveFileName(this, QString(), proposed, QStringLiteral("Excel File (*.xlsx)"));
    // An empty name means the dialog was cancelled, which ends the export without a message.
    if (fileName.isEmpty())
        return;
    try {
        // The success message sits inside the try block, so it appears only when the export did
        // not throw.
        ExportGridToExcel(cxGrid01, fileName, QStringLiteral("Sheet1"));
        ShowMessage(QStringLiteral("%1\n파일저장위치:\n%2").arg(gCodes.GetCodeName(ErrorCode::Success), fileName), 0);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, u'T' + objectName(), QStringLiteral("btnExcelClick"), 0, e);
    }
}

TVoButton *TLaundryMoneyTabFrame::MakeButton(QWidget *parent, const QString &name, const QString &caption, TColor face,
                                             bool bold)
{
    return LaundryLook::FlatButton(parent, name, caption, face, LaundryLook::FontPoints(), bold);
}

qint64 TLaundryMoneyTabFrame::CustomerId() const
{
    return frmCustomer01->CustomerId();
}

// Writes the number and its text together; changing one alone would let the screen and the Value1
// that other code can read drift apart.
void TLaundryMoneyTabFrame::SetFigure(TVoStaticText *label, qint64 amount)
{
    label->Value1 = amount;
    label->SetCaption(FormatAmount(amount));
}

// Resets the figures of the choice, not the edTotal boxes, which SummaryClear handles.
void TLaundryMoneyTabFrame::TotalClear()
{
    for (TVoStaticText *figure : m_figures)
        SetFigure(figure, 0);
}

void TLaundryMoneyTabFrame::SummaryClear()
{
    for (TVoStaticText *total : {edTotalCount, edTotalNCharge, edTotalRCharge, edTotalDCharge, edTotalVat, edTotalIAmt,
                                 edTotalInAmt})
        SetFigure(total, 0);
}

void TLaundryMoneyTabFrame::FormRealign()
{
    TLaundryTabFrame::FormRealign();
    setFont(TextFont(LaundryLook::FontPoints()));
    layout();
    AFirstRealign = false;
}

void TLaundryMoneyTabFrame::resizeEvent(QResizeEvent *event)
{
    TLaundryTabFrame::resizeEvent(event);
    layout();
}

// Works down from the top with y and fixes the totals to the bottom edge; the grid gets what is
// left between. It runs on every resize and realign, so it must give the same result when
// repeated.
void TLaundryMoneyTabFrame::layout()
{
    const int w = width();
    const int gap = ScaleHeight(5);
    const int barHeight = ScaleHeight(39);
    int y = gap;
    if (m_wide) {
        const int bandHeight = frmCustomer01->GetHeight();
        pTop->setGeometry(0, y, w, bandHeight);
        const int tile = TSize::GetSummWidth() > 0 ? TSize::GetSummWidth() : ScaleWidth(110);
        const bool big = gStyleConfig.AppWidth > 1899;
        const int margin = big ? 10 : 4;
        // Tiles are placed from the right edge leftwards, OK button first, then the last figure to
        // the first. With w 1920, tile 110, margin 10 and four figures, OK starts at 1810, the
        // figures at 1690, 1570, 1450 and 1330, and the customer panel keeps 1305 after the
        // further 25.
        int x = w;
        x -= tile;
        btnOK->setGeometry(x, 0, tile, bandHeight);
        for (int i = int(m_figureBoxes.size()) - 1; i >= 0; --i) {
            x -= tile + (i == int(m_figureBoxes.size()) - 1 ? margin : margin);
            m_figureBoxes[i]->setGeometry(x, 0, tile, bandHeight);
        }
        x -= big ? 25 : margin;
        // Clamped because on a narrow window the tiles can use more than the whole width.
        frmCustomer01->setGeometry(0, 0, std::max(x, 0), bandHeight);
        const int header = TSize::GetSummHeader() > 0 ? TSize::GetSummHeader() : ScaleHeight(30);
        for (int i = 0; i < m_figureBoxes.size(); ++i) {
            TVoShapePanel *box = m_figureBoxes[i];
            box->findChild<TVoShapePanel *>()->setGeometry(1, 1, box->width() - 2, header);
            // One pixel stays free on each side for the box's border: with height 100 and header
            // 30 the number runs from 31 to 99.
            m_figures[i]->setGeometry(1, header + 1, box->width() - 2, box->height() - header - 2);
        }
        y += bandHeight + gap;
    } else {
        frmCustomer01->setGeometry(0, y, w, frmCustomer01->GetHeight());
        y += frmCustomer01->height() + gap;
    }

    pSearchBox->setGeometry(0, y, w, barHeight);
    int right = w - ScaleWidth(4);
    if (m_wide) {
        // The choice buttons and the tab's own at the right end of the search bar.
        QList<TVoButton *> buttons{btnChoiceAll, btnCancelChoice};
        buttons += m_extraButtons;
        const int bw = ScaleWidth(80);
        // Going backwards from the right end keeps the reading order: choose all, cancel, then the
        // tab's own buttons.
        for (int i = int(buttons.size()) - 1; i >= 0; --i) {
            right -= bw;
            buttons[i]->setParent(pSearchBox);
            buttons[i]->setGeometry(right, ScaleHeight(4), bw, barHeight - ScaleHeight(8));
            // Changing a widget's parent hides it, so it has to be shown again. This also means a
            // button that a tab hid reappears at the next layout.
            buttons[i]->show();
            right -= ScaleWidth(4);
        }
    }
    // The tab places its own controls first, since the Excel button starts where they end.
    const int searchEnd = LayoutSearchBar(barHeight);
    btnExcel->setGeometry(searchEnd + ScaleWidth(4), ScaleHeight(4), ScaleWidth(80), barHeight - ScaleHeight(8));
    y += barHeight + gap;

    const int summaryHeight = ScaleHeight(39);
    const int summaryTop = height() - summaryHeight;
    pSummary->setGeometry(0, summaryTop, w, summaryHeight);
    // Seven boxes have six gaps of 5 between them, hence the 30. With w 1080 each box is 150 wide
    // and they start 155 apart, the last one ending exactly at 1080; otherwise the division leaves
    // up to 6 pixels at the right.
    const int boxWidth = (w - 30) / 7;
    for (int i = 0; i < m_totalBoxes.size(); ++i) {
        TVoShapePanel *box = m_totalBoxes[i];
        box->setGeometry(i * (boxWidth + 5), 0, boxWidth, summaryHeight);
        const int label = boxWidth * 40 / 100;
        box->findChild<TVoShapePanel *>()->setGeometry(1, 1, label, summaryHeight - 2);
        box->findChild<TVoStaticText *>()->setGeometry(label + 1, 1, boxWidth - label - 2, summaryHeight - 2);
    }

    const int middleHeight = std::max(summaryTop - gap - y, 0);
    if (m_wide) {
        cxGrid01->setGeometry(0, y, w, middleHeight);
        // The wide design has to stop here, because pRight and pRightHeader are null in it.
        return;
    }
    const int column = w * 14 / 100;
    cxGrid01->setGeometry(0, y, w - column - gap, middleHeight);
    pRight->setGeometry(w - column, y, column, middleHeight);
    const int header = ScaleHeight(33);
    pRightHeader->setGeometry(0, 0, column, header);
    int ry = header;
    const int figureHeight = ScaleHeight(50);
    for (int i = 0; i < m_figureBoxes.size(); ++i) {
        TVoShapePanel *box = m_figureBoxes[i];
        box->setGeometry(0, ry, column, figureHeight);
        const int caption = figureHeight * 40 / 100;
        box->findChild<TVoShapePanel *>()->setGeometry(1, 1, column - 2, caption);
        m_figures[i]->setGeometry(1, caption + 1, column - 2, figureHeight - caption - 2);
        // One pixel less than the height, so that neighbouring boxes share a border line instead
        // of showing a double one.
        ry += figureHeight - 1;
    }
    ry += gap;
    btnOK->setGeometry(0, ry, column, ScaleHeight(48));
    ry += btnOK->height() + gap;
    QList<TVoButton *> pairs{btnChoiceAll, btnCancelChoice};
    pairs += m_extraButtons;
    const int half = (column - gap) / 2;
    // Two buttons to a row; with an odd number the last stands alone on the left. The extra
    // buttons are not reparented here, so they must already be children of pRight for these
    // coordinates to fit.
    for (int i = 0; i < pairs.size(); i += 2) {
        pairs[i]->setGeometry(0, ry, half, barHeight);
        if (i + 1 < pairs.size())
            pairs[i + 1]->setGeometry(column - half, ry, half, barHeight);
        ry += barHeight + gap;
    }
}
