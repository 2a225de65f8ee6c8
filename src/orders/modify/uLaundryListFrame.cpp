/*
 * Runs the list tabs of the laundry screen for one customer, searching orders and correcting them.
 * The conditions on the screen go through SelectLaundry into a search map, the rows found go into
 * the shared model m_rows, and the grid and the totals show that model. Clicks come back from the
 * grid as posted messages, which event() passes on to the GridMouseUp of the tab in hand. ARun
 * marks a running action, and the searches, prints and corrections the user starts are held back
 * while it is set. After a committed correction the tab searches again with the same conditions.
 */
#include "uLaundryListFrame.h"

#include "devices/uPrinterControl.h"
#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "orders/modify/uLaundryListControls.h"
#include "orders/modify/uLaundryModify.h"
#include "orders/modify/uModifyDialogs.h"
#include "orders/reception/uCustomerFrame01.h"
#include "uikit/uChildForms.h"
#include "orders/reception/uLaundry01Look.h"
#include "foundation/uFunctionText.h"
#include "foundation/uTolviaError.h"
#include "uikit/uCalendar02.h"
#include "uikit/uCss.h"
#include "uikit/uColorConverter.h"
#include "uikit/uGridExport.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace LaundryList;
using namespace LaundryListControls;

namespace {

// The low byte is red, so the digits read backwards from the usual web order: 0xE9 is red 233,
// 0xEC green 236 and 0xF1 blue 241.
constexpr TColor kBoxFace = 0xF1ECE9;  // RGB(233, 236, 241)

} // namespace

// Builds the controls without placing them; layoutFrame gives them their geometry later. The
// pointers of the wide design (pTop, pTopBoxes, btnOK) stay null in the normal one, so code that
// uses them must test m_wide first.
TfrmLaundryListFrame::TfrmLaundryListFrame(Kind kind, bool wide) : m_kind(kind), m_wide(wide)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setFont(TextFont(Points()));

    frmCustomer01 = new TfrmCustomer01(this);
    if (m_wide) {
        pTop = new TVoShapePanel(this);
        pTop->setObjectName(QStringLiteral("pTop"));
        pTop->SetColor(clWhite);
        pTop->SetBorderWidth(0);
        // From here on the customer panel's geometry counts from pTop's corner, which is why
        // layoutFrame puts it at 0, 0 in the wide design.
        frmCustomer01->setParent(pTop);
        const char *boxes[] = {"pChoiceCountP", "pInAmtP", "pOutAmtP", "pTotalAmtP"};
        for (size_t i = 0; i < pTopBoxes.size(); ++i) {
            pTopBoxes[i] = new TVoShapePanel(pTop);
            pTopBoxes[i]->setObjectName(QString::fromLatin1(boxes[i]));
            pTopBoxes[i]->SetColor(kBoxFace);
            pTopBoxes[i]->SetBorderColor(LaundryLook::kBorderColor);
            pTopBoxes[i]->SetRadius(2);
        }
        btnOK = LaundryLook::FlatButton(pTop, QStringLiteral("btnOK"), QString(), kBoxFace, GetFontSize(15, 22, 25), true);
        // Hover and pressed colours equal the face, so the button keeps the look of the four boxes
        // beside it under the pointer.
        btnOK->SetHoverColor(kBoxFace);
        btnOK->SetDownColor(kBoxFace);
    }

    const bool search = m_kind == Kind::Search;
    MakeSearchBox(
        this, search, this,
        [](QWidget *parent, const QString &name) { return ReceptionLook::CheckButton(parent, name, 1, false); },
        [this] { layoutFrame(); },
        {[this] { btnSearchClick(); }, [this] { btnPrint01Click(); }, [this] { btnPrint02Click(); },
         [this] { btnExcelClick(); }});

    // The process row exists on the search tab alone. On the modify tab spCond03 and the process
    // checks stay null: layoutFrame tests spCond03, and procFilter tests the kind.
    if (search) {
        spCond03 = MakeSearchRow(QStringLiteral("spCond03"));
        pCond03L = LaundryLook::CaptionCell(spCond03, QStringLiteral("pCond03L"), QStringLiteral("조회(처리)"));
        MakeProcessRow(spCond03, [](QWidget *parent, const QString &name, int group) {
            return ReceptionLook::CheckButton(parent, name, group, true);
        });
        for (TVoButton *process : btnProc)
            process->SetDown(true);
    } else {
        btnSearchCond[2]->SetDown(true);
    }

    // The grid works on m_rows itself, not on a copy, so filling or clearing the model changes
    // what it paints. The second argument turns on the correction crosses, and the message target
    // brings its clicks back to event().
    cxGrid01 = new TLaundryListGrid(&m_rows, !search, this);
    cxGrid01->SetMessageTarget(this);
    cxGrid01->SetColumns(search ? SearchTabColumns(m_wide) : ModifyTabColumns(m_wide));

    pTotal = new TVoShapePanel(this);
    pTotal->setObjectName(search ? QStringLiteral("pSummery") : QStringLiteral("pTotal"));
    pTotal->SetColor(clWhite);
    pTotal->SetBorderWidth(0);
    // The captions pair with the totals by position, so their order must stay that of kTotalNames.
    // Only the first differs, on the wide modify tab.
    const QStringList captions = {m_wide && !search ? "조회건수" : "수량", "정상금액", "접수금액", "할인금액", "부가세",
                                  "입금액", "미입금액"};
    MakeTotals(pTotal, captions);
}

QWidget *TfrmLaundryListFrame::FocusWidget()
{
    return cxGrid01;
}

void TfrmLaundryListFrame::FieldsClear()
{
    TLaundryTabFrame::FieldsClear();
    const QString today = ClockToday().toString(QStringLiteral("yyyy-MM-dd"));
    edFrDate->setText(today);
    edToDate->setText(today);
    if (m_kind == Kind::Search) {
        btnSearchCond[0]->SetDown(true);
        for (size_t i = 1; i < btnProc.size(); ++i)
            btnProc[i]->SetDown(true);
    } else {
        btnSearchCond[3]->SetDown(true);
    }
    edTagNo->clear();
    // The remembered tag goes together with the typed one. Otherwise a tag search with an empty
    // box would bring back the tag searched before the clearing.
    epTagNo->Value1 = QString();
}

void TfrmLaundryListFrame::SummaryClear()
{
    m_rows.Clear();
    ShowTotals();
}

void TfrmLaundryListFrame::TotalClear()
{
    SummaryClear();
}

// Empties the list but leaves the totals row as it stands, unlike SummaryClear.
void TfrmLaundryListFrame::Table01Clear()
{
    m_rows.Clear();
    cxGrid01->Refresh();
}

// The modify tab gets a default filter, because ProcessFilter would read checks that were not made
// there.
TLaundryProcFilter TfrmLaundryListFrame::procFilter() const
{
    TLaundryProcFilter filter;
    if (m_kind == Kind::Search)
        filter = ProcessFilter();
    return filter;
}

// The user's way into a search, with the busy box and held back while something runs. Corrections
// call SelectLaundry directly instead.
void TfrmLaundryListFrame::btnSearchClick()
{
    SearchUnderBusyBox();
}

// Reads the conditions, builds the search map, runs the query and shows the rows. A std::exception
// from any of these steps ends in an error box here, so callers need not catch it.
void TfrmLaundryListFrame::SelectLaundry()
{
    try {
        TLaundrySearchInput input;
        input.CustomerId = frmCustomer01->CustomerId();
        input.Button = DownCondition();
        input.FrDate = edFrDate->text();
        input.ToDate = edToDate->text();
        const bool tagSearch = input.Button == kLaundrySearchTagCond;
        if (tagSearch) {
            // The refresh after a correction finds the box empty: it searches the tag searched last.
            input.TagText = LaundrySearchTag(edTagNo->text(), epTagNo->Value1.toString());
        }
        const TDBHashMap map = LaundrySearchMap(input);
        // The box is emptied only after the map was built, so a failure there leaves the typed tag
        // in place. From here the tag lives in Value1: a second search with the box still empty
        // uses it again, while a newly typed tag replaces it.
        if (tagSearch) {
            epTagNo->Value1 = input.TagText;
            edTagNo->clear();
            edTagNo->setFocus();
        }
        const TLaundryCounting counting = m_kind == Kind::Search ? TLaundryCounting::Search
                                          : m_wide               ? TLaundryCounting::ModifyWide
                                                                 : TLaundryCounting::ModifyNormal;
        // The query runs while the arguments are being made. If it throws, ShowRows is not entered
        // and the list and totals keep their former rows.
        ShowRows(SearchLaundryList(map), procFilter(), counting);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, UnitName(), QStringLiteral("SelectLaundry"), 0, e);
    }
}


void TfrmLaundryListFrame::ChoiceRecord(int record)
{
    m_rows.ChoiceRecord(record);
}

// Prints for one record, the first checked one, even when several are checked. With none checked
// the record is negative and nothing is printed.
void TfrmLaundryListFrame::btnPrint01Click()
{
    if (ARun)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    const int record = m_rows.FirstCheckedRecord();
    if (record >= 0) {
        const TLaundryListRow &row = m_rows.Row(record);
        TPrinterControl printer;
        printer.ChoicePrint(frmCustomer01->CustomerId(), row.Int(cxLaundryIdx), row.Text(cxRecvDate),
                            row.Text(cxOutScheduleDay));
    }
    CloseIngBox();
}

// Prints from the conditions as they stand now, not from the rows in the list. If the user changed
// the dates or checks after the last search, the print follows the new values. An empty tag box is
// backed by the remembered tag, as in SelectLaundry.
void TfrmLaundryListFrame::btnPrint02Click()
{
    if (ARun)
        return;
    TPrinterControl printer;
    RunGuard running(ARun);
    ShowIngBox(QString());
    const TLaundryProcFilter filter = procFilter();
    printer.AllRecvPrint(frmCustomer01->CustomerId(), edFrDate->text(), edToDate->text(),
                         LaundrySearchCode(DownCondition()),
                         LaundryPrintTagText(edTagNo->text(), epTagNo->Value1.toString()), filter.Dry,
                         filter.WaterWashing, filter.Iron, filter.Repair, filter.Technical, filter.Hurry, QString());
    CloseIngBox();
}

// Does nothing on an empty list, and an empty name from the file question ends it without an
// export. The proposed name carries the present time on the search tab and the period on the
// modify tab.
void TfrmLaundryListFrame::btnExcelClick()
{
    if (ARun || m_rows.RecordCount() == 0)
        return;
    const qint64 id = frmCustomer01->CustomerId();
    const QString name = frmCustomer01->lblCustomerName->Caption();
    const QString proposed = m_kind == Kind::Search ? SearchExcelFileName(id, name, ClockNow())
                                                    : ModifyExcelFileName(id, name, edFrDate->text(), edToDate->text());
    const QString fileName = AskExcelFileName(this, proposed);
    if (!fileName.isEmpty())
        ExportGridWithNotice(cxGrid01, fileName, m_kind == Kind::Search ? QStringLiteral("조회") : QStringLiteral("수정취소"),
                             UnitName(), QStringLiteral("btnExcelClick"));
}

bool TfrmLaundryListFrame::event(QEvent *event)
{
    // The type is tested before the cast, as the cast holds for that event type alone.
    if (event->type() == TWindowMessageEvent::eventType()
        && GridMessage(*static_cast<TWindowMessageEvent *>(event), UnitName(), QStringLiteral("GridMouseUp")))
        return true;
    return TLaundryTabFrame::event(event);
}

// Receives the events of the date and tag boxes, since the constructor named this frame as their
// filter. Returning true keeps the event from the box.
bool TfrmLaundryListFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (SearchBoxEvent(watched, event))
        return true;
    return TLaundryTabFrame::eventFilter(watched, event);
}

void TfrmLaundryListFrame::FormRealign()
{
    TLaundryTabFrame::FormRealign();
    layoutFrame();
    AFirstRealign = false;
}

void TfrmLaundryListFrame::resizeEvent(QResizeEvent *event)
{
    TLaundryTabFrame::resizeEvent(event);
    layoutFrame();
}

// Places everything from top to bottom: customer panel, search box, list, totals. It also runs
// when the tag entry appears, so it must work from the present sizes alone and give the same
// result when repeated.
void TfrmLaundryListFrame::layoutFrame()
{
    const int w = width();
    int top = ScaleHeight(5);
    if (m_wide) {
        const LaundryLook::WideTopBand band = LaundryLook::WideTopBandOf(w);
        const int bandHeight = frmCustomer01->HeightAt(band.PanelWidth);
        frmCustomer01->setGeometry(0, 0, band.PanelWidth, bandHeight);
        for (size_t i = 0; i < pTopBoxes.size(); ++i)
            pTopBoxes[i]->setGeometry(band.BoxLeft(int(i)), 0, band.BoxWidth, bandHeight);
        // The boxes take places 0 to 3 of the band, the button the fifth.
        btnOK->setGeometry(band.BoxLeft(4), 0, band.BoxWidth, bandHeight);
        pTop->setGeometry(0, top, w, bandHeight);
        // QRect's bottom() is the last row inside, so 1 is added: a band at top 5 and 100 high
        // ends at 104, and the next control starts at 105.
        top = pTop->geometry().bottom() + 1;
    } else {
        frmCustomer01->setGeometry(0, top, w, frmCustomer01->HeightAt(w));
        top = frmCustomer01->geometry().bottom() + 1;
    }

    // The period and condition rows, the period buttons giving way to the actions on a narrow
    // window; then the process row of the search tab.
    const int rowHeight = ScaleHeight(39);
    const int caption = ScaleWidth(90);
    // y counts inside the search box, not on the frame. Neighbouring rows share a border line,
    // hence the steps of rowHeight - 1: with rowHeight 39 and y 76 the process row covers 76 to
    // 114, y becomes 114 and the box is 115 high.
    int y = PlaceSearchRows(w, rowHeight, caption, ScaleWidth(m_wide ? 66 : 60));
    if (spCond03) {
        spCond03->setGeometry(0, y, w, rowHeight);
        pCond03L->setGeometry(0, 0, caption, rowHeight);
        PlaceProcessRow(caption + 6, rowHeight);
        y += rowHeight - 1;
    }
    pSearchBox->setGeometry(0, top + ScaleHeight(5), w, y + 1);

    // Totals at the bottom, the list between.
    const int gridTop = pSearchBox->geometry().bottom() + 1 + (m_wide && m_kind == Kind::Modify ? 0 : 5);
    PlaceTotalsAndList(pTotal, cxGrid01, 0, gridTop, height(), w);
}

// ---- the search tab -------------------------------------------------------------------------

TfrmLaundrySearchFrame::TfrmLaundrySearchFrame(bool wide) : TfrmLaundryListFrame(Kind::Search, wide)
{
    setObjectName(wide ? QStringLiteral("frmLaundrySearchFrame_Wide") : QStringLiteral("frmLaundrySearchFrame"));
}

void TfrmLaundrySearchFrame::GridMouseUp(int record, int column, const QPoint &at)
{
    // Slot 0 of the goods cell is the garment's picture; a click elsewhere falls through to
    // choosing the record.
    if (column == cxGoodName && cxGrid01->InMark(record, cxGoodName, 0, at)) {
        // The garment's photos: the correction of the modify tab, refreshed with this tab's list.
        TModifyScreenDialogs dialogs;
        TModifyCustomer customer{frmCustomer01->CustomerId(), frmCustomer01->lblCustomerName->Caption(),
                                 frmCustomer01->lblSmsAgree->Value1.toInt() == 1};
        TLaundryModify modify(dialogs, customer);
        TModifyOutcome outcome;
        {
            // ARun stays set while the photo dialog is open, so another click or search does not
            // start under it. The block ends the guard before the list is filled again.
            RunGuard running(ARun);
            outcome = modify.ChangeGoodPhoto(LaundryModifyRecord(m_rows.Row(record).Data()));
        }
        if (outcome.Committed())
            SelectLaundry();
        return;
    }
    ChoiceRecord(record);
}

// ---- the modify tab -------------------------------------------------------------------------

TfrmLaundryModifyFrame::TfrmLaundryModifyFrame(bool wide) : TfrmLaundryListFrame(Kind::Modify, wide)
{
    setObjectName(wide ? QStringLiteral("frmLaundryModifyFrame_Wide") : QStringLiteral("frmLaundryModifyFrame"));
}

// Changes nothing and only names the action. Slot 0 is the cell's first mark; the goods cell has a
// second, slot 1, for its cross beside the picture.
TModifyAction TfrmLaundryModifyFrame::ClickAction(int record, int column, const QPoint &at) const
{
    const bool slot0 = cxGrid01->InMark(record, column, 0, at);
    const bool slot1 = column == cxGoodName && cxGrid01->InMark(record, column, 1, at);
    return ModifyClickAction(column, slot0, slot1, m_rows.Row(record).Text(cxServiceCode));
}

void TfrmLaundryModifyFrame::GridMouseUp(int record, int column, const QPoint &at)
{
    const TModifyAction action = ClickAction(record, column, at);
    m_lastAction = action;
    if (action == TModifyAction::ChoiceRecord)
        ChoiceRecord(record);
    else if (action != TModifyAction::None)
        RunAction(action, record, column);
}


// Runs one correction from start to end: the row's data and the customer go to TLaundryModify, and
// the outcome decides which messages are posted and whether the list is searched again. The record
// is checked against the list first, because Row needs a valid one.
void TfrmLaundryModifyFrame::RunAction(TModifyAction action, int record, int column)
{
    (void)column;
    if (ARun || record < 0 || record >= m_rows.RecordCount())
        return;
    TModifyRecord data = LaundryModifyRecord(m_rows.Row(record).Data());
    // Seq and Check are fields of the row beside its Data, so they are added under their column
    // names.
    data.Add(QStringLiteral("cxSeq"), m_rows.Row(record).Seq);
    data.Add(QStringLiteral("cxCheck"), m_rows.Row(record).Check);
    TModifyCustomer customer;
    customer.Id = frmCustomer01->CustomerId();
    customer.Name = frmCustomer01->lblCustomerName->Caption();
    customer.SmsAgree = frmCustomer01->lblSmsAgree->Value1.toInt() == 1;
    TModifyScreenDialogs dialogs(this);
    TLaundryModify modify(dialogs, customer);
    if (action == TModifyAction::None || action == TModifyAction::ChoiceRecord)
        return;
    TModifyOutcome outcome;
    {
        // The laundry screen may be closed while a dialog of the correction is open.
        RunGuard running(ARun, this);
        outcome = modify.Run(action, data);
        // Once the frame is gone no member may be touched, so this leaves before the messages and
        // the refresh. It has to be asked while the guard still lives.
        if (running.OwnerGone())
            return;
    }
    // Without a commit the rows on the screen still hold, so there is no new search.
    if (!outcome.Committed())
        return;
    if (outcome.CustomerChanged && AParentForm)
        PostWindowMessage(AParentForm, UM_CUSTOMER_CHANGED, 0, 0);
    if (outcome.ReleaseCountChanged)
        PostWindowMessage(MainForm(), UM_RELEASE_COUNT_REFRESH, 0, 0);
    SelectLaundry();
    // The list may have become shorter, so the record is tested against the new count. The place
    // is kept by row number, not by garment: another garment may stand there now.
    if (outcome.Refocus && record < m_rows.RecordCount() - 1)
        cxGrid01->setCurrentIndex(cxGrid01->model()->index(record, cxSeq));
}

// ---- registration ---------------------------------------------------------------------------

namespace {

// The initializer runs when the program loads, so the four tabs register without a call from
// elsewhere. The flag picks the wide design, and the casts give the lambdas the base type as their
// result.
const bool kRegistered = [] {
    RegisterLaundryTabFrame(ltSearch, false, [] { return static_cast<TLaundryTabFrame *>(new TfrmLaundrySearchFrame); });
    RegisterLaundryTabFrame(ltSearch, true, [] { return static_cast<TLaundryTabFrame *>(new TfrmLaundrySearchFrame_Wide); });
    RegisterLaundryTabFrame(ltModify, false, [] { return static_cast<TLaundryTabFrame *>(new TfrmLaundryModifyFrame); });
    RegisterLaundryTabFrame(ltModify, true, [] { return static_cast<TLaundryTabFrame *>(new TfrmLaundryModifyFrame_Wide); });
    return true;
}();

} // namespace
