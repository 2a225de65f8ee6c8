/*
 * Builds and runs what the garment list tabs share: the grid over its model, the search strip, the
 * counters and the common buttons. Touches and the choose-all buttons change only the model, whose
 * signals then refresh the counters and repaint the grid. The derived tab supplies query,
 * operation buttons and bars through virtual methods and hands its work to LoadList, RunSearch or
 * RunChosenOperation, which show a failure as a message. ARun is the shared busy flag: touches,
 * photo changes, export and operations leave at once while it is set. Positions are set in
 * resizeEvent alone, which FormRealign also calls by hand.
 */
#include "uLaundryIntrGridFrame.h"

#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "orders/reception/uGoodPhoto.h"
#include "orders/release/uGarmentPhotoChange.h"
#include "orders/release/uLaundryGarmentGrid.h"
#include "orders/release/uLaundryTabData.h"
#include "orders/release/uWadrobeChoice.h"
#include "foundation/uFunctionText.h"
#include "routines/uFunctionCustomer.h"
#include "shell/uShellLook.h"
#include "uikit/uCellKeyboard.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uGridExport.h"
#include "uikit/uGridStyles.h"
#include "uikit/uGridView.h"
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
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>

namespace {

constexpr TColor kBorderColor = 0xC9C9C9;

TVoShapePanel *panel(QWidget *parent, const QString &name, TColor color, bool border)
{
    auto *p = ShellPanel(parent, name, color, kBorderColor, border);
    return p;
}

} // namespace

// ---------------------------------------------------------------- frame

TfrmLaundryIntrGridFrame::TfrmLaundryIntrGridFrame(QWidget *parent, bool wide, TIntrTab tab,
                                                   const QList<TIntrGridColumn> &columns)
    : QWidget(parent), m_wide(wide), m_tab(tab), m_model(new TIntrGarmentModel(columns, wide, this))
{
    // Without auto fill a child widget shows its parent's background, and the white Window colour
    // below would have no effect.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    cxGrid01 = new TLaundryGarmentGrid(m_model, this);
    cxGrid01->setFrameShape(QFrame::Box);
    QList<TGarmentField> receptionFields{TGarmentField::RecvTime, TGarmentField::CustomerName};
    if (wide)
        receptionFields.append(TGarmentField::LaundryIdx);
    cxGrid01->SetReceptionFields(receptionFields);
    cxGrid01->installEventFilter(this);
    // A touch on a garment's photo box is the photo's, not the choice's: the grid tells it apart.
    connect(cxGrid01, &TLaundryGarmentGrid::CellClicked, this, &TfrmLaundryIntrGridFrame::UMGridMouseUp);
    connect(cxGrid01, &TLaundryGarmentGrid::PhotoButtonClicked, this, &TfrmLaundryIntrGridFrame::ChangeGoodPhoto);
    connect(m_model, &TIntrGarmentModel::ChoiceChanged, this, &TfrmLaundryIntrGridFrame::UpdateCounters);
    connect(m_model, &TIntrGarmentModel::TotalChanged, this, &TfrmLaundryIntrGridFrame::UpdateCounters);

    pSearchBox = panel(this, QStringLiteral("pSearchBox"), clWhite, !wide);
    cbSearchDiv = new QComboBox(pSearchBox);
    cbSearchDiv->setObjectName(QStringLiteral("cbSearchDiv"));
    // The order of the items is part of the search: RunSearch passes the index on and
    // SearchTextAccepted compares it with skLaundryIdx. Filling an empty combo box already changes
    // its index, so the signal is connected only afterwards, when no call can reach edSearchText
    // before it is created.
    cbSearchDiv->addItems({QStringLiteral("택번호 검색"), QStringLiteral("접수번호 검색")});
    connect(cbSearchDiv, &QComboBox::currentIndexChanged, this, [this] { edSearchText->setFocus(); });
    edSearchText = new QLineEdit(pSearchBox);
    edSearchText->setObjectName(QStringLiteral("edSearchText"));
    edSearchText->installEventFilter(this);
    btnSearchKeyboard = MakeButton(pSearchBox, QStringLiteral("btnSearchKeyboard"), QString(QChar(kGlyphKeyboard)), Hex(0x8A8E95), false);
    btnSearchKeyboard->OnClick = [this](TVoButton *) { EditSearchOnKeypad(); };
    btnFind = MakeButton(pSearchBox, QStringLiteral("btnFind"), QStringLiteral("찾기"), Hex(0xEE5F5B), true);
    btnFind->OnClick = [this](TVoButton *) { btnFindClick(); };
    btnExcel = MakeButton(pSearchBox, QStringLiteral("btnExcel"), QStringLiteral("엑셀저장"), Hex(0x095B9E), true);
    btnExcel->OnClick = [this](TVoButton *) { btnExcelClick(); };

    QWidget *choiceParent = this;
    // The shop-wide screens draw their tiles rounded and their figures further in.
    const GarmentCountsLook countsLook{true, 2, QMargins(4, 0, 6, 0)};
    // The parents chosen here must agree with resizeEvent, because geometry is relative to the
    // parent: the choosing buttons lie in the search strip of the wide design and in the summary
    // strip of the normal one.
    if (wide) {
        pTop = panel(this, QStringLiteral("pTop"), clWhite, false);
        spCondBox = panel(pTop, QStringLiteral("spCondBox"), clWhite, false);
        Counts = std::make_unique<GarmentCounts>(pTop, true, countsLook);
        choiceParent = pSearchBox;
    } else {
        pSummery = panel(this, QStringLiteral("pSummery"), clWhite, false);
        Counts = std::make_unique<GarmentCounts>(pSummery, false, countsLook);
        choiceParent = pSummery;
    }
    btnChoiceAll = MakeButton(choiceParent, QStringLiteral("btnChoiceAll"), QStringLiteral("전체선택"), Hex(0xCCCCCC), false);
    btnCancelChoice = MakeButton(choiceParent, QStringLiteral("btnCancelChoice"), QStringLiteral("선택취소"), Hex(0xCCCCCC), false);
    for (TVoButton *b : {btnChoiceAll, btnCancelChoice})
        for (auto set : {&TVoButton::SetUpFontColor, &TVoButton::SetDownFontColor, &TVoButton::SetHoverFontColor})
            (b->*set)(clBlack);
    btnChoiceAll->OnClick = [this](TVoButton *) { m_model->SetAllChoice(true); };
    btnCancelChoice->OnClick = [this](TVoButton *) { m_model->SetAllChoice(false); };
    // Has to come last, since it writes through Counts and repaints cxGrid01.
    UpdateCounters();
}

// A caption of a single character from 0xF000 up is taken for an icon glyph and gets the icon
// font; "찾기" has two characters and keeps the text font.
TVoButton *TfrmLaundryIntrGridFrame::MakeButton(QWidget *parent, const QString &name, const QString &caption, TColor face,
                                                bool bold)
{
    TVoButton *button = ShellButton(parent, name, caption, face, GetFontSize(13, 13, 15), bold);
    button->SetBorderWidth(1);
    if (caption.size() == 1 && caption.at(0).unicode() >= 0xF000)
        button->setFont(IconFont(GetFontSize(19, 19, 21)));
    return button;
}

QString TfrmLaundryIntrGridFrame::UnitName() const
{
    // The name is put together at each call because the derived constructor sets the object name
    // after this base is built; frmLaundryIntrWadrobeFrame gives TfrmLaundryIntrWadrobeFrame.
    return u'T' + objectName();
}

QString TfrmLaundryIntrGridFrame::TotalText() const
{
    return Counts->Total->Caption();
}

QString TfrmLaundryIntrGridFrame::ChoiceText() const
{
    return Counts->Choice->Caption();
}

void TfrmLaundryIntrGridFrame::UpdateCounters()
{
    Counts->Show(m_model->TotalCount(), m_model->ChoiceCount());
    cxGrid01->viewport()->update();
}

void TfrmLaundryIntrGridFrame::FieldsClear()
{
    edSearchText->clear();
    // Coming back from the second kind fires currentIndexChanged, so clearing also moves the focus
    // to the search box; if the first kind is already set, nothing fires.
    cbSearchDiv->setCurrentIndex(0);
}

// In the wide design the tiles keep their figures here and go to zero only through TotalClear.
void TfrmLaundryIntrGridFrame::SummaryClear()
{
    if (!m_wide)
        TotalClear();
}

void TfrmLaundryIntrGridFrame::TotalClear()
{
    // Only the display is zeroed, the model keeps its rows; its next signal brings the real counts
    // back through UpdateCounters.
    Counts->Show(0, 0);
}

void TfrmLaundryIntrGridFrame::Table01Clear()
{
    m_model->Clear();
}

void TfrmLaundryIntrGridFrame::UMGridMouseUp(int row, int column)
{
    if (ARun || row < 0 || row >= m_model->RowCount())
        return;
    // The column goes along because the model decides from it which garments toggle together.
    m_model->ToggleChoiceGroup(row, column, false);
}

void TfrmLaundryIntrGridFrame::ChangeGoodPhoto(int row)
{
    if (ARun || row < 0 || row >= m_model->RowCount())
        return;
    // A copy, because ReloadList may replace the model's rows while the call below still uses the
    // garment's values.
    const TIntrGarmentRow garment = m_model->Row(row);
    // The garment's picture turns to its photographed look only through the reloaded list.
    if (!ChangeGarmentPhotos(int(garment.CustomerId), garment.CustomerName, garment.LaundryImageIdx,
                             garment.LaundryGoodIdx, ARun, UnitName(), [this] { ReloadList(); }))
        return;
    // The rows are counted again because the reload may have shortened the list. The position is
    // restored, not the garment: with 5 rows, rows 0 to 3 become current again, row 4 and beyond
    // are left alone.
    if (row < m_model->RowCount() - 1)
        cxGrid01->setCurrentIndex(m_model->index(row, 0));
}

void TfrmLaundryIntrGridFrame::btnExcelClick()
{
    if (ARun || m_model->RowCount() == 0)
        return;
    // The wardrobe tab, for example, proposes "옷장조회_", fourteen digits of date and time, and
    // ".xls".
    const QString proposed = QStringLiteral("%1_%2.xls").arg(ExcelName(), ClockNow().toString(QStringLiteral("yyyyMMddhhmmss")));
    const QString fileName = AskExcelFileName(this, proposed);
    if (fileName.isEmpty())
        return;
    try {
        ExportGridToExcel(cxGrid01, fileName, ExcelName());
    } catch (const std::exception &e) {
        ShowErrorFor(QStringLiteral("btnExcelClick"), e);
        return;
    }
    ShowMessage(gCodes.GetCodeName(ErrorCode::Success) + QStringLiteral("\\n파일저장위치:\\n") + fileName, 0);
}

bool TfrmLaundryIntrGridFrame::SearchTextAccepted()
{
    // Only the reception number is required; an empty tag number passes on to the search. Text
    // made of spaces counts as empty here, though RunSearch hands the text over untrimmed.
    if (cbSearchDiv->currentIndex() == TIntrGarmentModel::skLaundryIdx && edSearchText->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("접수번호 입력 오류입니다.\\n접수번호를 입력해 주시기 바랍니다."), 1);
        return false;
    }
    return true;
}

// A failing query arrives through the callback and not as an exception, so ShowFound still runs
// afterwards and empties the search box in that case too.
TIntrScan TfrmLaundryIntrGridFrame::RunSearch(const QString &queryOperation)
{
    const TIntrScan scan = IntrComplete::Search(*m_model, m_tab, edSearchText->text(), cbSearchDiv->currentIndex(),
                                                [&](const std::exception &e) { ShowErrorFor(queryOperation, e); });
    ShowFound(scan.Found);
    return scan;
}

bool TfrmLaundryIntrGridFrame::LoadList(const std::function<TDBHashMapList()> &query, const QString &operation)
{
    try {
        // The query finishes before Load is entered, so when it throws, the rows and the choice
        // are still the old ones.
        m_model->Load(query());
        return true;
    } catch (const std::exception &e) {
        ShowErrorFor(operation, e);
        return false;
    }
}

void TfrmLaundryIntrGridFrame::RunChosenOperation(const QString &emptyMessage, bool withSlot, const QString &operation,
                                                  const std::function<void(int)> &run,
                                                  const std::function<void()> &afterCommit,
                                                  const std::function<void()> &reload)
{
    if (ARun)
        return;
    // Checked before the slot is asked for, so nobody picks a wardrobe slot for nothing.
    if (m_model->ChoiceCount() <= 0) {
        ShowMessage(emptyMessage, 1);
        return;
    }
    // Holds ARun until the method is left, by whichever return, so that neither a touch nor a
    // second operation can change the choice while dialogs and the operation run.
    RunGuard guard(ARun);
    int wardrobeNo = 0;
    // Leaving the slot choice ends the operation without a message, before the busy box is up.
    // Without withSlot the number stays 0 and run is expected to ignore it.
    if (withSlot && !ChooseWardrobe(wardrobeNo))
        return;
    ShowIngBox(QString());
    try {
        run(wardrobeNo);
    } catch (const std::exception &e) {
        ShowErrorFor(operation, e);
        CloseIngBox();
        return;
    }
    // Tabs with nothing to add pass an empty function, and calling that would throw. This step
    // stands outside the try because the operation is already done, so a failure here must not be
    // reported as its failure.
    if (afterCommit)
        afterCommit();
    ShowCodeMessage(ErrorCode::Success, 0, 0);
    ShowIngBox(QString());
    // Reloads only after success; the error path above returns earlier and leaves the list and the
    // choice for another try.
    reload();
    CloseIngBox();
}

void TfrmLaundryIntrGridFrame::ShowFound(const TIntrFound &found)
{
    // Emptied before the row is tested, so the box is ready for the next number even when nothing
    // was found. A negative FoundRow means no row to focus.
    edSearchText->clear();
    if (found.FoundRow < 0 || m_model->columnCount() == 0)
        return;
    const QModelIndex index = m_model->index(found.FoundRow, 0);
    cxGrid01->setCurrentIndex(index);
    cxGrid01->scrollTo(index);
}

void TfrmLaundryIntrGridFrame::ShowErrorFor(const QString &operation, const std::exception &e)
{
    ShowErrorCode(ErrorCode::Failed, UnitName(), operation, 0, e);
}

void TfrmLaundryIntrGridFrame::EditSearchOnKeypad()
{
    // The pad opens with the search text; its input replaces it and searches, while the frame
    // is still there.
    if (EditFieldOnNumberKeyboard(edSearchText))
        btnFindClick();
}

// Receives the events of both the grid and the search box, as the constructor installs it on both.
// Returning true swallows the key, so it is not handled a second time by the widget.
bool TfrmLaundryIntrGridFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (GarmentSearch::FindOnEnter(watched, event, edSearchText, [this] { btnFindClick(); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TfrmLaundryIntrGridFrame::FormRealign()
{
    GarmentSearch::Realign(this, cbSearchDiv, edSearchText, cxGrid01);
    Counts->Realign();
    AFirstRealign = false;
    // Lays everything out again although the size is unchanged; the null event tells resizeEvent
    // to skip the base class.
    resizeEvent(nullptr);
}

// Calls pure virtual methods of the tab, so it must not be run from this class's constructor,
// where the derived part does not exist yet.
void TfrmLaundryIntrGridFrame::resizeEvent(QResizeEvent *event)
{
    if (event)
        QWidget::resizeEvent(event);
    const int w = width();
    const int gap = ScaleWidth(4);
    const int topPadding = ScaleHeight(5);
    const int rowHeight = ScaleHeight(39);
    int top = topPadding;
    // An application width of 1920 gets the larger tile spacing of 10 and 25, one of 1280 gets 4
    // and 4.
    const bool manyColumns = gStyleConfig.AppWidth > 1899;

    if (m_wide) {
        const int barHeight = TSize::GetSummHeight() > 0 ? TSize::GetSummHeight() : ScaleHeight(100);
        pTop->setGeometry(0, top, w, barHeight);
        const QList<TVoButton *> topButtons = OperationsOnTopBar() ? OperationButtons() : QList<TVoButton *>();
        // After the four tiles the completion button or a free space, one tile wide.
        const int condWidth = Counts->LayoutTiles(w, barHeight, 1, manyColumns ? 10 : 4, manyColumns ? 25 : 4, topButtons);
        // The condition box needs its size before LayoutTabBars, because a tab reads its height to
        // centre its buttons. The returned height is not used in the wide design, where the bar
        // has a fixed height.
        spCondBox->setGeometry(0, 0, condWidth, barHeight);
        LayoutTabBars(spCondBox->width());
        top += barHeight + topPadding;
        pSearchBox->setGeometry(0, top, w, rowHeight);
    } else {
        top += LayoutTabBars(w);
        pSearchBox->setGeometry(0, top, w, rowHeight);
    }

    // The search strip: kind, box with its keypad button and "찾기" at the left, the Excel button
    // (and in the wide design the choosing and operation buttons) at the right.
    const int inner = pSearchBox->height() - (m_wide ? 0 : 8);
    // The normal strip keeps 4 pixels free at its edges: a height of 39 leaves 31 for the
    // controls. The wide strip is filled completely.
    const int y = m_wide ? 0 : 4;
    int x = m_wide ? 0 : 4;
    if (!m_wide)
        for (TVoButton *lead : SearchStripLeadButtons()) {
            // Unscaled, two lead buttons start at 4 and 118, and the search kind follows at 232.
            lead->setGeometry(x, y, ScaleWidth(110), inner);
            x += lead->width() + gap;
        }
    GarmentSearch::LayoutSearchBox(cbSearchDiv, edSearchText, btnSearchKeyboard, btnFind, x, y, inner, gap);
    int right = pSearchBox->width() - (m_wide ? 0 : 4);
    // The returned edge is where the next group ends, which keeps the wide design's strip buttons
    // left of the Excel button.
    right = PlaceButtonsRight({btnExcel}, right, y, inner, ScaleWidth(100), gap);
    if (m_wide) {
        QList<TVoButton *> strip{btnChoiceAll, btnCancelChoice};
        if (!OperationsOnTopBar())
            strip += OperationButtons();
        PlaceButtonsRight(strip, right, y, inner, ScaleWidth(100), gap);
    }
    // QRect::bottom() is the last row inside the rectangle, hence the 1: a strip at 5 with height
    // 39 has bottom 43, so with a padding of 5 the grid starts at 49.
    top = pSearchBox->geometry().bottom() + 1 + topPadding;

    int bottom = height();
    if (!m_wide)
        bottom = Counts->LayoutStrip(w, bottom, topPadding, gap,
                                     QList<TVoButton *>{btnChoiceAll, btnCancelChoice} + OperationButtons());
    // A window too low for the bars would give a negative height, so it is held at 0. The columns
    // are fitted afterwards, against the new width.
    cxGrid01->setGeometry(0, top, w, qMax(0, bottom - top));
    cxGrid01->FitColumns();
}
