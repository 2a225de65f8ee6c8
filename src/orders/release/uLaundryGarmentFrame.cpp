/*
 * Forms the common base of the garment list tabs: customer panel, search bar, grid and counts, in
 * a wide and a normal design and, when money parts are passed, with figures and totals in place of
 * plain counts. Queries reach the model through LoadList; clicks, searches and the choice buttons
 * change the choice there, and the model's signals lead back to updateCounts. ARun, shared with
 * derived tabs, blocks clicks, searches, export and photo changes while work is on. FormRealign
 * sets fonts and then calls LayoutFrame, which resizeEvent also calls.
 */
#include "uLaundryGarmentFrame.h"

#include "uGarmentPhotoChange.h"
#include "uLaundryTabData.h"
#include "uLaundryTabLines.h"

#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uGoodPhoto.h"
#include "orders/reception/uLaundry01Look.h"
#include "routines/uFunctionCustomer.h"
#include "routines/uFunctionSpeech.h"
#include "foundation/uFunctionText.h"
#include "shell/uShellLook.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uGridExport.h"
#include "uikit/uGridStyles.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace {

constexpr TColor kBorderColor = 0xC9C9C9;

void showCount(TVoStaticText *label, qint64 value)
{
    label->Value1 = value;
    label->SetCaption(FormatAmount(value));
}

} // namespace

// Builds the parts both kinds of tab share, then either buildMoneyParts or buildCounts. Each of
// those creates btnChoiceAll and btnCancelChoice, so their handlers can be attached only
// afterwards, and updateCounts comes last because it writes to labels made there.
TfrmLaundryGarmentFrame::TfrmLaundryGarmentFrame(bool wide, QList<TGarmentColumn> columns, const QString &objectName,
                                                 std::optional<TGarmentMoneyParts> money)
    : m_wide(wide), m_moneyTab(money.has_value()), m_model(new TLaundryGarmentModel(std::move(columns), this))
{
    setObjectName(objectName);
    setAutoFillBackground(true);
    if (!m_moneyTab) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, ToQColor(gStyleConfig.FormColor));
        setPalette(palette);
    }

    // In the wide design the customer panel lives inside pTop, beside the tiles, so its geometry
    // is relative to that bar; otherwise it is a direct child of the frame.
    QWidget *panelParent = this;
    if (wide) {
        pTop = ShellPanel(this, QStringLiteral("pTop"), m_moneyTab ? clWhite : gStyleConfig.FormColor);
        panelParent = pTop;
    }
    frmCustomer01 = new TfrmCustomer01(panelParent);

    pSearch = ShellPanel(this, QStringLiteral("pSearch"), clWhite, kBorderColor, !wide || m_moneyTab);
    cbSearchDiv = new QComboBox(pSearch);
    cbSearchDiv->setObjectName(QStringLiteral("cbSearchDiv"));
    cbSearchDiv->addItems({QStringLiteral("택번호 검색"), QStringLiteral("접수번호 검색")});
    connect(cbSearchDiv, &QComboBox::currentIndexChanged, this, [this] {
        // Resetting the search kind from code while the tab is hidden, as FieldsClear can do, must
        // not move the focus.
        if (isVisible())
            edSearchText->setFocus();
    });
    edSearchText = new QLineEdit(pSearch);
    edSearchText->setObjectName(QStringLiteral("edSearchText"));
    edSearchText->installEventFilter(this);
    if (m_moneyTab)
        for (QWidget *w : {static_cast<QWidget *>(cbSearchDiv), static_cast<QWidget *>(edSearchText)})
            w->setFont(TextFont(LaundryLook::FontPoints()));
    btnSearchKeyboard = MakeButton(pSearch, QStringLiteral("btnSearchKeyboard"), QString(QChar(kGlyphKeyboard)), Hex(0x8A8E95));
    btnSearchKeyboard->setFont(IconFont(GetFontSize(19, 19, 21)));
    btnSearchKeyboard->OnClick = [this](TVoButton *) { editSearchOnKeypad(); };
    btnSearch = MakeButton(pSearch, QStringLiteral("btnSearch"), QStringLiteral("찾기"), Hex(0xEE5F5B));
    btnSearch->OnClick = [this](TVoButton *) { btnSearchClick(); };
    btnExcel = MakeButton(pSearch, QStringLiteral("btnExcel"), QStringLiteral("엑셀저장"), Hex(0x095B9E));
    btnExcel->OnClick = [this](TVoButton *) { btnExcelClick(); };

    cxGrid01 = new TLaundryGarmentGrid(m_model, this);
    // Field and grid share one event filter, so eventFilter can react to Enter in either of them.
    cxGrid01->installEventFilter(this);
    connect(cxGrid01, &TLaundryGarmentGrid::CellClicked, this, &TfrmLaundryGarmentFrame::gridCellClicked);
    connect(cxGrid01, &TLaundryGarmentGrid::PhotoButtonClicked, this, [this](int row) {
        if (!ARun)
            ChangeGoodPhoto(row);
    });
    connect(m_model, &TLaundryGarmentModel::ChoiceChanged, this, &TfrmLaundryGarmentFrame::updateCounts);
    connect(m_model, &TLaundryGarmentModel::TotalChanged, this, &TfrmLaundryGarmentFrame::updateCounts);

    if (m_moneyTab)
        buildMoneyParts(*money);
    else
        buildCounts();
    // Choosing all or none is no database work: it runs even while a load is on.
    btnChoiceAll->OnClick = [this](TVoButton *) { btnChoiceAllClick(); };
    btnCancelChoice->OnClick = [this](TVoButton *) { btnCancelChoiceClick(); };
    updateCounts();
}

// The parent chosen here has to match LayoutFrame: in the wide design the choice buttons are
// placed in search bar coordinates, in the normal one LayoutStrip places them in pSummary.
void TfrmLaundryGarmentFrame::buildCounts()
{
    QWidget *choiceParent = pSearch;
    if (m_wide) {
        Counts = std::make_unique<GarmentCounts>(pTop, true);
    } else {
        pSummary = ShellPanel(this, QStringLiteral("pSummary"), gStyleConfig.FormColor);
        Counts = std::make_unique<GarmentCounts>(pSummary, false);
        choiceParent = pSummary;
    }
    btnChoiceAll = MakeButton(choiceParent, QStringLiteral("btnChoiceAll"), QStringLiteral("전체선택"), Hex(0xCCCCCC), true);
    btnCancelChoice = MakeButton(choiceParent, QStringLiteral("btnCancelChoice"), QStringLiteral("선택취소"), Hex(0xCCCCCC), true);
}

// Creates one box per figure passed in, then the seven totals, then the buttons. m_figureBoxes and
// m_figures grow together and are read by the same index in layoutMoneyTab.
void TfrmLaundryGarmentFrame::buildMoneyParts(const TGarmentMoneyParts &money)
{
    const auto figureText = [](QWidget *parent, const QString &name, int points) {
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
    };
    // Used in the wide design only and repeated after four, so a fifth figure takes the first
    // colour again.
    const TColor tileHeaders[] = {Hex(0x8DC153), Hex(0x3BAEDA), Hex(0xEDBC3B), Hex(0xFF0000)};
    QWidget *figureParent = pTop;
    if (!m_wide) {
        pRight = ShellPanel(this, QStringLiteral("pRight"), clWhite, kBorderColor, false);
        pTotalHeader = ShellPanel(pRight, QStringLiteral("pTotalHeader"), Hex(0xEE5F5B), kBorderColor, false);
        pTotalHeader->SetCaption(QStringLiteral("합계"));
        pTotalHeader->SetFontColor(clWhite);
        pTotalHeader->setFont(TextFont(LaundryLook::FontPoints(), true));
        figureParent = pRight;
    }
    for (int i = 0; i < money.Figures.size(); ++i) {
        const TGarmentFigure &f = money.Figures[i];
        TVoShapePanel *box = ShellPanel(figureParent, f.Name + QStringLiteral("P"), clWhite, kBorderColor, true);
        TVoShapePanel *label = ShellPanel(box, f.Name + QStringLiteral("L"), m_wide ? tileHeaders[i % 4] : Hex(0xF5F5F5),
                                          kBorderColor, false);
        label->SetCaption(m_wide ? f.WideCaption : f.Caption);
        label->SetFontColor(m_wide ? clWhite : clBlack);
        label->setFont(TextFont(LaundryLook::FontPoints(), m_wide));
        m_figureBoxes.append(box);
        m_figures.append(figureText(box, f.Name, GetFontSize(15, 16, 20)));
    }
    // The first figure passed in serves as the choice count that ChoiceText reads, so its position
    // in the list matters. With no figures at all this is null.
    lblChoiceCount = m_figures.value(0);

    pSummary = ShellPanel(this, QStringLiteral("pSummary"), clWhite, kBorderColor, false);
    const QStringList captions{m_wide && !money.WideTotalCountCaption.isEmpty() ? money.WideTotalCountCaption
                                                                               : QStringLiteral("수량"),
                               QStringLiteral("정상금액"), QStringLiteral("접수금액"), QStringLiteral("할인금액"),
                               QStringLiteral("부가세"), QStringLiteral("입금액"), QStringLiteral("미입금액")};
    const QStringList names{"edTotalCount", "edTotalNCharge", "edTotalRCharge", "edTotalDCharge",
                            "edTotalVat", "edTotalIAmt", "edTotalInAmt"};
    // Captions, names and these pointers run in parallel, so one index has to mean the same total
    // in all three. layoutMoneyTab divides the strip by a fixed 7, which a further total would
    // have to change too.
    TVoStaticText **totals[] = {&edTotalCount, &edTotalNCharge, &edTotalRCharge, &edTotalDCharge,
                                &edTotalVat, &edTotalIAmt, &edTotalInAmt};
    for (int i = 0; i < captions.size(); ++i) {
        TVoShapePanel *box = ShellPanel(pSummary, names[i] + QStringLiteral("P"), clWhite, kBorderColor, true);
        TVoShapePanel *label = ShellPanel(box, names[i] + QStringLiteral("L"), Hex(0xF5F5F5), kBorderColor, false);
        label->SetCaption(captions[i]);
        label->setFont(TextFont(LaundryLook::FontPoints()));
        *totals[i] = figureText(box, names[i], LaundryLook::FontPoints());
        m_totalBoxes.append(box);
    }

    btnOK = MakeButton(m_wide ? static_cast<QWidget *>(pTop) : pRight, QStringLiteral("btnOK"), money.OkCaption,
                       Hex(0xEE5F5B));
    btnOK->setFont(TextFont(GetFontSize(15, 16, 20), true));
    QWidget *choiceParent = m_wide ? static_cast<QWidget *>(pSearch) : pRight;
    btnChoiceAll = MakeButton(choiceParent, QStringLiteral("btnChoiceAll"), QStringLiteral("전체선택"), Hex(0xCCCCCC), true);
    btnCancelChoice = MakeButton(choiceParent, QStringLiteral("btnCancelChoice"), QStringLiteral("선택취소"), Hex(0xCCCCCC), true);
}

// With dark set, the font is black in the normal, pressed and hover states, for the light grey
// faces. The base look differs by kind of tab: flat buttons on a money tab, shell buttons with a
// border of 1 elsewhere.
TVoButton *TfrmLaundryGarmentFrame::MakeButton(QWidget *parent, const QString &name, const QString &caption, TColor face,
                                               bool dark)
{
    TVoButton *button = m_moneyTab ? LaundryLook::FlatButton(parent, name, caption, face, LaundryLook::FontPoints(), !dark)
                                   : ShellButton(parent, name, caption, face, GetFontSize(13, 13, 15), true);
    if (!m_moneyTab)
        button->SetBorderWidth(1);
    if (dark)
        for (auto set : {&TVoButton::SetUpFontColor, &TVoButton::SetDownFontColor, &TVoButton::SetHoverFontColor})
            (button->*set)(clBlack);
    return button;
}

// Derived tabs call this from their constructors, once the panels exist. The order of the calls is
// the order on screen, and in the wide design without money parts the number of operations also
// decides how much width is left for the customer panel.
TVoButton *TfrmLaundryGarmentFrame::AddOperationButton(const QString &objectName, const QString &caption)
{
    TVoButton *button = m_moneyTab ? MakeButton(m_wide ? pSearch : pRight, objectName, caption, Hex(0xCCCCCC), true)
                                   : MakeButton(m_wide ? pTop : pSummary, objectName, caption, Hex(0xEE5F5B));
    m_operations.append(button);
    return button;
}

// Derived from the object name, so "frmLaundryCompleteFrame" is reported as
// "TfrmLaundryCompleteFrame". Changing the object name therefore changes the unit shown with
// errors and written to the log.
QString TfrmLaundryGarmentFrame::UnitName() const
{
    return u'T' + objectName();
}

// Counts exists only on tabs without money parts; the others keep the total in edTotalCount.
QString TfrmLaundryGarmentFrame::TotalText() const
{
    return (Counts ? Counts->Total : edTotalCount)->Caption();
}

QString TfrmLaundryGarmentFrame::ChoiceText() const
{
    return (Counts ? Counts->Choice : lblChoiceCount)->Caption();
}

qint64 TfrmLaundryGarmentFrame::CustomerId() const
{
    return frmCustomer01->CustomerId();
}

void TfrmLaundryGarmentFrame::SetFigure(TVoStaticText *label, qint64 value)
{
    showCount(label, value);
}

void TfrmLaundryGarmentFrame::updateCounts()
{
    if (m_moneyTab) {
        SumChoiceTotals();
        return;
    }
    Counts->Show(m_model->TotalCount(), m_model->ChoiceCount());
}

void TfrmLaundryGarmentFrame::FieldsClear()
{
    TLaundryTabFrame::FieldsClear();
    edSearchText->clear();
    // The release tab keeps the kind the clerk chose from one customer to the next.
    if (!m_moneyTab)
        cbSearchDiv->setCurrentIndex(TLaundryGarmentModel::skTagNo);
}

// Clears what stands at the top of the tab. The normal design without money parts has its counts
// in the strip under the grid instead, so it hands over to SummaryClear; the wide one also resets
// the search.
void TfrmLaundryGarmentFrame::TotalClear()
{
    if (m_moneyTab) {
        for (TVoStaticText *figure : m_figures)
            showCount(figure, 0);
    } else if (m_wide) {
        Counts->Show(0, 0);
        edSearchText->clear();
        cbSearchDiv->setCurrentIndex(TLaundryGarmentModel::skTagNo);
    } else {
        SummaryClear();
    }
}

// Does nothing in the wide design without money parts, whose counts stand in the tiles and are
// cleared by TotalClear.
void TfrmLaundryGarmentFrame::SummaryClear()
{
    if (m_moneyTab) {
        for (TVoStaticText *total : {edTotalCount, edTotalNCharge, edTotalRCharge, edTotalDCharge, edTotalVat,
                                     edTotalIAmt, edTotalInAmt})
            showCount(total, 0);
        return;
    }
    if (!m_wide)
        Counts->Show(0, 0);
}

void TfrmLaundryGarmentFrame::Table01Clear()
{
    m_model->Clear();
}

QWidget *TfrmLaundryGarmentFrame::FocusWidget()
{
    return edSearchText;
}

// Returns false after showing the error under the caller's routine name. The query finishes before
// Load is entered, so a query that throws leaves the rows as they were.
bool TfrmLaundryGarmentFrame::LoadList(const std::function<TDBHashMapList()> &query, const QString &routine)
{
    try {
        m_model->Load(query());
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, UnitName(), routine, 0, e);
        return false;
    }
    if (m_moneyTab) {
        // The figures describe the choice and are zeroed for the new rows; the totals below are
        // summed over all lines, chosen or not.
        TotalClear();
        const TTabSums all = SumTabLines(*m_model, false);
        // The tab decides through CountsGarments whether its quantity means garments or pieces.
        showCount(edTotalCount, CountsGarments() ? all.Garments : all.Pieces);
        showCount(edTotalNCharge, all.NCharge);
        showCount(edTotalRCharge, all.RCharge);
        showCount(edTotalDCharge, all.DCharge);
        showCount(edTotalVat, all.Vat);
        showCount(edTotalIAmt, all.IAmt);
        showCount(edTotalInAmt, all.Unpaid());
    }
    return true;
}

void TfrmLaundryGarmentFrame::gridCellClicked(int row, int column)
{
    if (ARun)
        return;
    m_model->ToggleGroupChoice(row, column, false);
}

void TfrmLaundryGarmentFrame::btnChoiceAllClick()
{
    m_model->SetAllChoice(true);
}

void TfrmLaundryGarmentFrame::btnCancelChoiceClick()
{
    m_model->SetAllChoice(false);
}

void TfrmLaundryGarmentFrame::btnSearchClick()
{
    if (ARun)
        return;
    const int kind = cbSearchDiv->currentIndex();
    // Only the receipt number search refuses empty input; an empty tag number goes on to
    // FindInGrid.
    if (kind == TLaundryGarmentModel::skLaundryIdx && edSearchText->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("접수번호 입력 오류입니다.\\n접수번호를 입력해 주시기 바랍니다."), 1);
        return;
    }
    const TGarmentFound found = m_model->FindInGrid(edSearchText->text(), kind);
    // Speech is limited to tag searches that matched something, on tabs that opt in through
    // AnnouncesMatches.
    if (kind == TLaundryGarmentModel::skTagNo && found.Count > 0 && AnnouncesMatches())
        TTSPlay(found.GoodName, found.Count, found.Duplicate);
    // Emptied whether or not anything matched, so that the next number does not get appended to
    // the old one.
    edSearchText->clear();
    // A negative row means there is nothing to scroll to, and the current row stays.
    if (found.FoundRow >= 0) {
        const QModelIndex index = m_model->index(found.FoundRow, 0);
        cxGrid01->setCurrentIndex(index);
        cxGrid01->scrollTo(index);
        edSearchText->setFocus();
    }
}

void TfrmLaundryGarmentFrame::editSearchOnKeypad()
{
    GarmentSearch::EditOnKeypad(edSearchText, [this] { btnSearchClick(); });
}

void TfrmLaundryGarmentFrame::btnExcelClick()
{
    if (ARun || m_model->RowCount() == 0)
        return;
    // The customer's name becomes part of a file name: no separator and no "..".
    QString name = frmCustomer01->lblCustomerName->Caption();
    // The order counts: ".." is removed last, so a name such as ".:.", which turns into ".." once
    // the colon is gone, is still caught.
    for (const QString &bad : {QStringLiteral("/"), QStringLiteral("\\"), QStringLiteral(":"), QStringLiteral("..")})
        name.remove(bad);
    // Name and time go in through one two-argument call, so a "%3" inside the name is not taken
    // for the placeholder of the time. Customer 12 gives "(12)", the name, "_" and fourteen digits
    // of date and time.
    const QString proposed = QStringLiteral("(%1)%2_%3.xls")
                                 .arg(frmCustomer01->CustomerId())
                                 .arg(name, ClockNow().toString(QStringLiteral("yyyyMMddhhmmss")));
    const QString fileName = AskExcelFileName(this, proposed);
    if (fileName.isEmpty())
        return;
    try {
        ExportGridToExcel(cxGrid01, fileName, frmCustomer01->lblCustomerName->Caption());
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, UnitName(), QStringLiteral("btnExcelClick"), 0, e);
        return;
    }
    ShowMessage(gCodes.GetCodeName(ErrorCode::Success) + QStringLiteral("\\n파일저장위치:\\n") + fileName, 0);
}

void TfrmLaundryGarmentFrame::ChangeGoodPhoto(int row)
{
    if (ARun || row < 0 || row >= m_model->RowCount())
        return;
    // Held as a copy, so the ids do not depend on the model's row while the dialog is open.
    const TLaundryGarmentRow garment = m_model->Row(row);
    if (!ChangeGarmentPhotos(int(frmCustomer01->CustomerId()), frmCustomer01->lblCustomerName->Caption(),
                             garment.LaundryImageIdx, garment.LaundryGoodIdx, ARun, UnitName()))
        return;
    // ARun has been released by the time ChangeGarmentPhotos returns, so the reload does not run
    // under its guard. After a cancelled dialog or a failed save the list is not reloaded.
    ReloadList();
    if (row < m_model->RowCount() - 1)
        cxGrid01->setCurrentIndex(m_model->index(row, 0));
}

bool TfrmLaundryGarmentFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (GarmentSearch::FindOnEnter(watched, event, edSearchText, [this] { btnSearchClick(); }))
        return true;
    return TLaundryTabFrame::eventFilter(watched, event);
}

void TfrmLaundryGarmentFrame::wheelEvent(QWheelEvent *event)
{
    // Over the grid while the focus is elsewhere: one row per notch.
    const QPoint at = cxGrid01->mapFrom(this, event->position().toPoint());
    // A wheel event without vertical movement, or one that comes while the grid has the focus,
    // goes to the base class. Turning the wheel away from the user gives a positive delta and
    // moves up one row, hence the -1.
    if (cxGrid01->rect().contains(at) && !cxGrid01->hasFocus() && event->angleDelta().y() != 0) {
        cxGrid01->ScrollSteps(event->angleDelta().y() > 0 ? -1 : 1);
        event->accept();
        return;
    }
    TLaundryTabFrame::wheelEvent(event);
}

// Fonts are set before LayoutFrame so that the geometry is computed for the new sizes. Money tabs
// have no Counts object and must leave by the first branch.
void TfrmLaundryGarmentFrame::FormRealign()
{
    TLaundryTabFrame::FormRealign();
    if (m_moneyTab) {
        setFont(TextFont(LaundryLook::FontPoints()));
        AFirstRealign = false;
        LayoutFrame();
        return;
    }
    GarmentSearch::Realign(this, cbSearchDiv, edSearchText, cxGrid01);
    Counts->Realign();
    AFirstRealign = false;
    LayoutFrame();
}

void TfrmLaundryGarmentFrame::resizeEvent(QResizeEvent *event)
{
    TLaundryTabFrame::resizeEvent(event);
    LayoutFrame();
}

// Works from the top down, then from the bottom up, and gives the grid whatever height is left.
// Tabs with money parts have a layout of their own.
void TfrmLaundryGarmentFrame::LayoutFrame()
{
    if (m_moneyTab) {
        layoutMoneyTab();
        return;
    }
    const int w = width();
    const int gap = ScaleWidth(4);
    const int pad = ScaleHeight(5);
    const int barHeight = ScaleHeight(39);
    int top = pad;

    if (m_wide) {
        // The customer panel's height depends on its width, so the width is needed before the band
        // can be sized. The arguments have to equal those given to LayoutTiles below, or panel and
        // tiles would overlap or leave a gap.
        const int panelWidth = GarmentCounts::TilesRoom(w, int(m_operations.size()), gap, gap);
        const int height = std::max(frmCustomer01->HeightAt(panelWidth), ScaleHeight(100));
        pTop->setGeometry(0, top, w, height);
        Counts->LayoutTiles(w, height, int(m_operations.size()), gap, gap, m_operations);
        frmCustomer01->setGeometry(0, 0, panelWidth, height);
        top += height + pad;
    } else {
        frmCustomer01->setGeometry(0, top, w, frmCustomer01->HeightAt(w));
        // QRect's bottom() is the last row inside the rectangle, so 1 is added to reach the first
        // free one.
        top = frmCustomer01->geometry().bottom() + 1 + pad;
    }

    pSearch->setGeometry(0, top, w, barHeight);
    // The normal design has a border round the search bar and keeps 4 pixels free above and below:
    // a bar of 39 leaves 31 for the controls.
    const int inner = barHeight - (m_wide ? 0 : 8);
    const int y = m_wide ? 0 : 4;
    const int searchEnd =
        GarmentSearch::LayoutSearchBox(cbSearchDiv, edSearchText, btnSearchKeyboard, btnSearch, m_wide ? 0 : 4, y, inner, gap);
    btnExcel->setGeometry(searchEnd + gap, y, ScaleWidth(100), inner);
    if (m_wide)
        PlaceButtonsRight({btnChoiceAll, btnCancelChoice}, w, y, inner, ScaleWidth(100), gap);
    top = pSearch->geometry().bottom() + 1 + pad;

    int bottom = height();
    // The strip's top becomes the lower limit of the grid. In the wide design there is no strip
    // and the grid reaches the bottom edge.
    if (!m_wide)
        bottom = Counts->LayoutStrip(w, bottom, pad, gap, QList<TVoButton *>{btnChoiceAll, btnCancelChoice} + m_operations);
    cxGrid01->setGeometry(0, top, w, std::max(bottom - top, 0));
    cxGrid01->FitColumns();
}

// Places the search controls from left to right and returns the right end of the last one, where
// the caller continues with the export button. The keyboard button is a square as high as the bar
// allows and touches the text field.
int TfrmLaundryGarmentFrame::LayoutSearchBar(int height)
{
    const int top = ScaleHeight(4);
    const int h = height - 2 * top;
    int x = ScaleWidth(4);
    cbSearchDiv->setGeometry(x, top, ScaleWidth(120), h);
    x += cbSearchDiv->width() + ScaleWidth(4);
    edSearchText->setGeometry(x, top, ScaleWidth(160), h);
    x += edSearchText->width();
    btnSearchKeyboard->setGeometry(x, top, h, h);
    x += h + ScaleWidth(4);
    btnSearch->setGeometry(x, top, ScaleWidth(70), h);
    return x + btnSearch->width();
}

// Stacks customer band, search bar, grid and totals strip. In the normal design a column at the
// right of the grid holds the figures and the buttons; in the wide design the figures and btnOK
// stand in the top band and the other buttons in the search bar.
void TfrmLaundryGarmentFrame::layoutMoneyTab()
{
    const int w = width();
    const int gap = ScaleHeight(5);
    const int barHeight = ScaleHeight(39);
    int y = gap;
    if (m_wide) {
        const int tile = TSize::GetSummWidth() > 0 ? TSize::GetSummWidth() : ScaleWidth(110);
        const bool big = gStyleConfig.AppWidth > 1899;
        const int margin = big ? 10 : 4;
        const int boxes = int(m_figureBoxes.size());
        // Leaves what btnOK, the boxes and their margins do not use. With width 1920, tiles of
        // 110, four boxes and an application width above 1899: 1920 - 110 - 480 - 25 = 1305. The
        // first box then starts at 1330, 25 to the right of the panel.
        const int panelWidth = std::max(w - tile - boxes * (tile + margin) - (big ? 25 : margin), 0);
        const int bandHeight = frmCustomer01->HeightAt(panelWidth);
        pTop->setGeometry(0, y, w, bandHeight);
        int x = w - tile;
        btnOK->setGeometry(x, 0, tile, bandHeight);
        // Placed from right to left, beginning beside btnOK, so that the first figure ends up
        // leftmost.
        for (int i = boxes - 1; i >= 0; --i) {
            x -= tile + margin;
            m_figureBoxes[i]->setGeometry(x, 0, tile, bandHeight);
        }
        frmCustomer01->setGeometry(0, 0, panelWidth, bandHeight);
        const int header = TSize::GetSummHeader() > 0 ? TSize::GetSummHeader() : ScaleHeight(30);
        for (int i = 0; i < m_figureBoxes.size(); ++i) {
            TVoShapePanel *box = m_figureBoxes[i];
            // Finds the caption, the shape panel created inside each box. Caption and figure stay
            // 1 pixel inside the box so that its border remains visible.
            box->findChild<TVoShapePanel *>()->setGeometry(1, 1, box->width() - 2, header);
            m_figures[i]->setGeometry(1, header + 1, box->width() - 2, box->height() - header - 2);
        }
        y += bandHeight + gap;
    } else {
        frmCustomer01->setGeometry(0, y, w, frmCustomer01->HeightAt(w));
        y += frmCustomer01->HeightAt(w) + gap;
    }

    pSearch->setGeometry(0, y, w, barHeight);
    QList<TVoButton *> choice{btnChoiceAll, btnCancelChoice};
    choice += m_operations;
    if (m_wide) {
        // The choice buttons and the tab's own at the right end of the search bar.
        int right = w - ScaleWidth(4);
        const int bw = ScaleWidth(80);
        // Runs backwards from the right edge, which keeps the reading order: choose all, cancel,
        // then the tab's own operations.
        for (int i = int(choice.size()) - 1; i >= 0; --i) {
            right -= bw;
            choice[i]->setGeometry(right, ScaleHeight(4), bw, barHeight - ScaleHeight(8));
            right -= ScaleWidth(4);
        }
    }
    const int searchEnd = LayoutSearchBar(barHeight);
    btnExcel->setGeometry(searchEnd + ScaleWidth(4), ScaleHeight(4), ScaleWidth(80), barHeight - ScaleHeight(8));
    y += barHeight + gap;

    const int summaryHeight = ScaleHeight(39);
    const int summaryTop = height() - summaryHeight;
    pSummary->setGeometry(0, summaryTop, w, summaryHeight);
    // Seven boxes have six gaps of 5 between them, hence the 30. A width of 1000 gives boxes of
    // 138 starting at 0, 143 and so on up to 858; the division's remainder leaves 4 pixels free at
    // the right.
    const int boxWidth = (w - 30) / 7;
    for (int i = 0; i < m_totalBoxes.size(); ++i) {
        TVoShapePanel *box = m_totalBoxes[i];
        box->setGeometry(i * (boxWidth + 5), 0, boxWidth, summaryHeight);
        // The caption takes 40 percent: of 138 pixels it gets 55, and the figure the 81 after it,
        // up to the border.
        const int label = boxWidth * 40 / 100;
        box->findChild<TVoShapePanel *>()->setGeometry(1, 1, label, summaryHeight - 2);
        box->findChild<TVoStaticText *>()->setGeometry(label + 1, 1, boxWidth - label - 2, summaryHeight - 2);
    }

    // Limited to 0 for a window too low to hold the other bands, since the difference could turn
    // negative.
    const int middleHeight = std::max(summaryTop - gap - y, 0);
    if (m_wide) {
        cxGrid01->setGeometry(0, y, w, middleHeight);
        cxGrid01->FitColumns();
        return;
    }
    // The figure column takes 14 percent: at a width of 1000 it is 140 wide, and the grid gets the
    // rest less one gap.
    const int column = w * 14 / 100;
    cxGrid01->setGeometry(0, y, w - column - gap, middleHeight);
    cxGrid01->FitColumns();
    pRight->setGeometry(w - column, y, column, middleHeight);
    const int header = ScaleHeight(33);
    pTotalHeader->setGeometry(0, 0, column, header);
    int ry = header;
    const int figureHeight = ScaleHeight(50);
    for (int i = 0; i < m_figureBoxes.size(); ++i) {
        TVoShapePanel *box = m_figureBoxes[i];
        box->setGeometry(0, ry, column, figureHeight);
        const int caption = figureHeight * 40 / 100;
        box->findChild<TVoShapePanel *>()->setGeometry(1, 1, column - 2, caption);
        m_figures[i]->setGeometry(1, caption + 1, column - 2, figureHeight - caption - 2);
        // Each box moves up by one pixel over the one before, so that neighbouring borders fall on
        // the same line instead of doubling.
        ry += figureHeight - 1;
    }
    ry += gap;
    btnOK->setGeometry(0, ry, column, ScaleHeight(48));
    ry += btnOK->height() + gap;
    const int half = (column - gap) / 2;
    // Buttons go two to a row, the second aligned to the right edge of the column. With an odd
    // number the last one stands alone in the left half, which is why the second index is checked.
    for (int i = 0; i < choice.size(); i += 2) {
        choice[i]->setGeometry(0, ry, half, barHeight);
        if (i + 1 < choice.size())
            choice[i + 1]->setGeometry(column - half, ry, half, barHeight);
        ry += barHeight + gap;
    }
}
