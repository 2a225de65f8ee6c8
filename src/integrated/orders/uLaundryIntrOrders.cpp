/*
 * Forms the common body of the two shop-wide order screens: it builds the condition box, list and
 * totals, and connects them to searching, printing, Excel export and photo changes. The screen
 * kind given to the constructor selects the titles, columns and counting. A search reads the
 * conditions, fetches rows and shows them through m_rows, which the grid displays and the printing
 * of chosen rows reads. ARun is shared by the long operations: the print, Excel and photo handlers
 * return at once while it is set. A tag search moves the typed tag out of its box into
 * epTagNo->Value1, from where later searches and prints take it.
 */
#include "uLaundryIntrOrders.h"

#include "uChoicePrintType.h"
#include "uChoicePrintType02.h"

#include "devices/uPrinterControl.h"
#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uFunctionText.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWindowMessage.h"
#include "orders/modify/uLaundryListControls.h"
#include "orders/modify/uLaundryModify.h"
#include "orders/modify/uModifyDialogs.h"
#include "orders/reception/uLaundry01Look.h"
#include "shell/uShellLook.h"
#include "uikit/uCalendar02.h"
#include "uikit/uChildForms.h"
#include "uikit/uCss.h"
#include "uikit/uColorConverter.h"
#include "uikit/uFormStyle.h"
#include "uikit/uGridExport.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

using namespace LaundryList;
using namespace LaundryListControls;

namespace {

constexpr int kAlertError = 1; // the error style of the alert box

// The low byte is red and the high byte blue: 0x38, 0x2B, 0x1B read backwards are 27, 43, 56.
constexpr TColor kTitleColor = 0x382B1B;   // RGB(27, 43, 56)
constexpr TColor kBorderColor = 0xC9C9C9;
constexpr TColor kSearchRed = 0x5B5FEE;    // RGB(238, 95, 91)

} // namespace

TfLaundryIntrOrders::TfLaundryIntrOrders(QWidget *parent, TIntrScreen screen) : QWidget(parent), m_screen(screen)
{
    const bool search = screen == TIntrScreen::Search;
    const QString title = search ? QStringLiteral("통합조회") : QStringLiteral("통합수정");
    setObjectName(search ? QStringLiteral("fLaundryIntrSearch") : QStringLiteral("fLaundryIntrModify"));
    setWindowTitle(title);
    SetFormStyle(this);
    setFont(TextFont(Points()));

    // The frame comes first because pClient is the parent of the search box, list and totals built
    // below.
    ShellScreenFrame(this, title, kTitleColor, kBorderColor, pTitle, btnSysClose, pClient);

    // The four handlers at the end go by position: search, print chosen, print result, Excel.
    MakeSearchBox(
        pClient, search, this,
        [this](QWidget *parent, const QString &name) { return MakeCheck(parent, name, 1, false, kSearchRed); },
        [this] { FormRealign(); },
        {[this] { btnSearchClick(); }, [this] { btnPrint01Click(); }, [this] { btnPrint02Click(); },
         [this] { btnExcelClick(); }});

    // The grid works on the address of m_rows, so the rows have to stay in this member and be
    // changed in place.
    cxGrid01 = new TLaundryListGrid(&m_rows, !search, pClient);
    // Makes the grid's mouse messages arrive in event() of this screen, which passes them to
    // GridMessage.
    cxGrid01->SetMessageTarget(this);
    cxGrid01->SetColumns(IntrColumns(screen));
    cxGrid01->installEventFilter(this);

    pSummery = new TVoShapePanel(pClient);
    pSummery->setObjectName(QStringLiteral("pSummery"));
    pSummery->SetColor(clWhite);
    pSummery->SetBorderWidth(0);
    // Only the first caption depends on the screen. The order also gives the index for TotalText:
    // 0 is the count, 6 the unpaid amount.
    const QStringList captions = {search ? "수량" : "조회건수", "정상금액", "접수금액", "할인금액", "부가세", "입금액",
                                  "미입금액"};
    MakeTotals(pSummery, captions);
}

TfLaundryIntrOrders::~TfLaundryIntrOrders()
{
    PostWindowMessage(ScreenLook::DefaultMessageTarget(this), UM_CHILD_CLOSED);
}

TVoStaticText *TfLaundryIntrOrders::MakeLabel(QWidget *parent, const QString &name, const QString &text)
{
    return LaundryLook::RowLabel(parent, name, text, Points());
}

TVoButton *TfLaundryIntrOrders::MakeCheck(QWidget *parent, const QString &name, int group, bool allowUp, TColor down)
{
    return LaundryLook::CheckButton(parent, name, group, allowUp, down);
}

// ---- first show, conditions -----------------------------------------------------------------

void TfLaundryIntrOrders::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again; without this test, conditions and
    // rows would be reset every time the screen comes back.
    if (!AFirst)
        return;
    AFirst = false;
    InitSearchCondition();
    m_rows.Clear();
    cxGrid01->Refresh();
    ShowTotals();
    FirstShow();
}

void TfLaundryIntrOrders::InitSearchCondition()
{
    const QString today = ClockToday().toString(QStringLiteral("yyyy-MM-dd"));
    edFrDate->setText(today);
    edToDate->setText(today);
    // The condition button that starts pressed is the first on the search screen and the fourth on
    // the modify screen.
    btnSearchCond[m_screen == TIntrScreen::Search ? 0 : 3]->SetDown(true);
    edTagNo->clear();
    // The remembered tag is cleared along with the box; otherwise a tag search with an empty box
    // would fall back to an old one.
    epTagNo->Value1 = QString();
}

TIntrConditions TfLaundryIntrOrders::Conditions() const
{
    TIntrConditions conditions;
    conditions.Button = DownCondition();
    conditions.FrDate = edFrDate->text();
    conditions.ToDate = edToDate->text();
    conditions.TagText = edTagNo->text();
    conditions.RememberedTag = epTagNo->Value1.toString();
    conditions.StaffId = StaffId();
    return conditions;
}


// ---- search ---------------------------------------------------------------------------------

void TfLaundryIntrOrders::btnSearchClick()
{
    SearchUnderBusyBox();
}

void TfLaundryIntrOrders::SelectLaundry()
{
    try {
        const TIntrSearch search = IntrSearchMap(Conditions());
        // Done before the query, so the tag is remembered even when the query fails. A reload
        // after a correction then finds the box empty and searches the same tag again.
        if (search.TagSearch) {
            epTagNo->Value1 = search.SearchedTag;
            edTagNo->clear();
            edTagNo->setFocus();
        }
        // The query runs while the arguments are being evaluated. If it throws, ShowRows is never
        // entered and the rows shown before remain.
        ShowRows(IntrSearchRows(search.Map), ProcFilter(), IntrCounting(m_screen));
    } catch (const std::exception &e) {
        // The exception ends here, so callers that go on after SelectLaundry must expect the
        // former rows in m_rows.
        ShowErrorCode(ErrorCode::Failed, UnitName(), QStringLiteral("SelectLaundry"), 0, e);
    }
}

QString TfLaundryIntrOrders::TotalText(int index) const
{
    // The index has to be within 0 to 6, in the order of the captions given in the constructor.
    return edTotal[size_t(index)]->Caption();
}

// ---- printing and Excel ---------------------------------------------------------------------

TIntrPrintConditions TfLaundryIntrOrders::printConditions() const
{
    TIntrPrintConditions conditions;
    conditions.FrDate = edFrDate->text();
    conditions.ToDate = edToDate->text();
    conditions.SearchCond = LaundrySearchCode(DownCondition());
    // A tag search empties the box, so the remembered tag is passed along with the text for the
    // printed conditions.
    conditions.TagText = LaundryPrintTagText(edTagNo->text(), epTagNo->Value1.toString());
    conditions.Filter = ProcFilter();
    conditions.StaffId = StaffId();
    return conditions;
}

void TfLaundryIntrOrders::btnPrint01Click()
{
    if (ARun)
        return;
    // Tested before the dialog opens, so the clerk is not asked for a kind when there is nothing
    // to print.
    if (IntrChosenGarmentCount(m_rows) == 0) {
        ShowMessage(QStringLiteral("인쇄할 항목이 없습니다.\\n인쇄하실 항목을 선택해 주시기 바랍니다."), kAlertError, 0);
        return;
    }
    const int kind = ChooseChoicePrintType();
    // Capturing by reference is sound because printUnderBusyBox calls the function before it
    // returns.
    if (kind >= 0)
        printUnderBusyBox(QStringLiteral("btnPrint01Click"),
                          [&](TPrinterControl &printer) { IntrPrintChosen(printer, m_rows, kind, printConditions()); });
}

void TfLaundryIntrOrders::btnPrint02Click()
{
    if (ARun)
        return;
    // Needs no chosen rows: this print is given the conditions, not the list. They are read when
    // printing starts, so dates changed since the last search apply to the paper though not yet to
    // the list.
    const int kind = ChooseChoicePrintType02();
    if (kind >= 0)
        printUnderBusyBox(QStringLiteral("btnPrint02Click"),
                          [&](TPrinterControl &printer) { IntrPrintResult(printer, m_screen, kind, printConditions()); });
}

void TfLaundryIntrOrders::printUnderBusyBox(const QString &routine, const std::function<void(TPrinterControl &)> &print)
{
    // Holds ARun until the function ends, so a second click cannot start another job while the
    // busy box is open.
    RunGuard running(ARun);
    ShowIngBox(QString());
    // The printer lives inside the try block and is destroyed before the busy box closes, also
    // after an exception. Since the exception is caught, CloseIngBox is still reached.
    try {
        TPrinterControl printer;
        print(printer);
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), UnitName(), routine);
    }
    CloseIngBox();
}

void TfLaundryIntrOrders::btnExcelClick()
{
    if (ARun || m_rows.RecordCount() == 0)
        return;
    const QString fileName = AskExcelFileName(this, IntrExcelFileName(ClockNow()));
    // An empty name means no file was chosen, and nothing is exported.
    if (!fileName.isEmpty())
        ExportTo(fileName);
}

bool TfLaundryIntrOrders::ExportTo(const QString &fileName)
{
    return ExportGridWithNotice(cxGrid01, fileName, windowTitle(), UnitName(), QStringLiteral("btnExcelClick"));
}

// ---- photos ---------------------------------------------------------------------------------

void TfLaundryIntrOrders::ChangeGoodPhoto(int record)
{
    // The record number comes from outside and may be out of date, so it is checked against the
    // present rows before Row() is used.
    if (ARun || record < 0 || record >= m_rows.RecordCount())
        return;
    TModifyScreenDialogs dialogs(this);
    TModifyOutcome outcome;
    {
        // The screen may be closed, and freed, while the photo dialog is open.
        RunGuard running(ARun, this);
        outcome = IntrRunModify(dialogs, m_rows.Row(record), TModifyAction::ChangeGoodPhoto, IntrModifyVoice(UnitName()));
        // After the screen is freed neither m_rows nor cxGrid01 may be touched, so the function
        // leaves at once.
        if (running.OwnerGone())
            return;
    }
    if (!outcome.Committed())
        return;
    SelectLaundry();
    // Selects the same position, which need not hold the same garment after the new search. The
    // last row is left out: with 10 rows, 8 is selected and 9 is not.
    if (record < m_rows.RecordCount() - 1)
        cxGrid01->setCurrentIndex(cxGrid01->model()->index(record, cxSeq));
}

// ---- events ---------------------------------------------------------------------------------

bool TfLaundryIntrOrders::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()
        && GridMessage(*static_cast<TWindowMessageEvent *>(event), UnitName(), QStringLiteral("UMGridMouseUp")))
        return true;
    // The base class sees the event only when RealignOnSizeMove has not handled it.
    return RealignOnSizeMove(this, event, [this] { FormRealign(); }, UnitName()) || QWidget::event(event);
}

bool TfLaundryIntrOrders::eventFilter(QObject *watched, QEvent *event)
{
    if (SearchBoxEvent(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TfLaundryIntrOrders::wheelEvent(QWheelEvent *event)
{
    // Over the list while it has not the focus, the wheel scrolls it a row per step.
    const QPoint at = cxGrid01->mapFrom(this, event->position().toPoint());
    // With the focus in the list, the event goes on to the base class instead.
    if (cxGrid01->rect().contains(at) && !cxGrid01->hasFocus()) {
        const int step = cxGrid01->verticalHeader()->defaultSectionSize();
        QScrollBar *bar = cxGrid01->verticalScrollBar();
        // A positive delta means the wheel was turned away from the user, which moves towards the
        // top. With rows 30 high, a bar at 90 goes to 60; the scroll bar itself keeps the value
        // within its range.
        bar->setValue(bar->value() + (event->angleDelta().y() > 0 ? -step : step));
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

void TfLaundryIntrOrders::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (AFirstResize) {
        AFirstResize = false;
    }
    FormRealign();
}

// ---- layout ---------------------------------------------------------------------------------

void TfLaundryIntrOrders::FormRealign()
{
    // The title is placed first because the width and height of pClient are used for everything
    // below.
    PlaceScreenTitle(this, pTitle, btnSysClose, pClient);
    const QMargins pad(ScaleWidth(10), ScaleHeight(5), ScaleWidth(10), ScaleHeight(10));
    // A window narrower than its two margins would give a negative width; it becomes 0.
    const int w = std::max(pClient->width() - pad.left() - pad.right(), 0);

    // The period and condition rows, then the screen's own.
    const int belowRows = PlaceSearchRows(w, ScaleHeight(39), ScaleWidth(90), ScaleWidth(60));
    // The height follows from the rows just laid out, so it is known only here, and the list can
    // be placed only after the box.
    const int boxHeight = LayoutOwnRows(belowRows + 1, w) + 1;
    pSearchBox->setGeometry(pad.left(), pad.top(), w, boxHeight);

    // The totals at the bottom, the list between.
    for (TVoShapePanel *totalCaption : pTotalCaption)
        totalCaption->setFont(TextFont(Points()));
    // In Qt bottom() is top plus height minus 1, hence the 1 added: a box at 5 with height 100 has
    // bottom() 104, ends at 105, and a gap of 5 puts the list at 110.
    const int gridTop = pSearchBox->geometry().bottom() + 1 + ScaleHeight(5);
    PlaceTotalsAndList(pSummery, cxGrid01, pad.left(), gridTop, pClient->height() - pad.bottom(), w);
    AFirstRealign = false;
}
