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
#include "uikit/uNumberKeyboard.h"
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
#include <QScrollBar>
#include <QWheelEvent>

using namespace LaundryList;
using namespace LaundryListControls;

namespace {

constexpr int kAlertError = 1; // the error style of the alert box

constexpr TColor kTitleColor = 0x382B1B;   // RGB(27, 43, 56)
constexpr TColor kBorderColor = 0xC9C9C9;
constexpr TColor kSearchRed = 0x5B5FEE;    // RGB(238, 95, 91)
constexpr TColor kActionBlue = 0x9E5B09;   // RGB(9, 91, 158)


// Window drawing of the form stays off during a re-layout and comes back in every case.
class DrawingLock
{
public:
    explicit DrawingLock(QWidget *form) : m_form(form) { m_form->setUpdatesEnabled(false); }
    ~DrawingLock() { m_form->setUpdatesEnabled(true); }

private:
    QWidget *m_form;
};

} // namespace

TfLaundryIntrOrders::TfLaundryIntrOrders(QWidget *parent, TIntrScreen screen) : QWidget(parent), m_screen(screen)
{
    const bool search = screen == TIntrScreen::Search;
    const QString title = search ? QStringLiteral("통합조회") : QStringLiteral("통합수정");
    setObjectName(search ? QStringLiteral("fLaundryIntrSearch") : QStringLiteral("fLaundryIntrModify"));
    setWindowTitle(title);
    SetFormStyle(this);
    setFont(TextFont(Points()));

    pTitle = ShellPanel(this, QStringLiteral("pTitle"), kTitleColor, kBorderColor, true);
    pTitle->SetCaption(title);
    pTitle->SetAlignment(taLeftJustify);
    pTitle->SetFontColor(clWhite);
    btnSysClose = GlyphButton(pTitle, QStringLiteral("btnSysClose"), QString(QChar(kGlyphClose)), kTitleColor,
                              GetFontSize(19, 19, 21));
    btnSysClose->OnClick = [this](TVoButton *) { close(); };
    pClient = ShellPanel(this, QStringLiteral("pClient"), clWhite, kBorderColor, false);

    pSearchBox = new TVoShapePanel(pClient);
    pSearchBox->setObjectName(QStringLiteral("pSearchBox"));
    pSearchBox->SetColor(clWhite);
    pSearchBox->SetBorderWidth(0);
    spCond01 = MakeRow(QStringLiteral("spCond01"));
    spCond02 = MakeRow(QStringLiteral("spCond02"));
    pCond01L = LaundryLook::CaptionCell(spCond01, QStringLiteral("pCond01L"), search ? "조회(기간)" : "조회기간");
    pCond02L = LaundryLook::CaptionCell(spCond02, QStringLiteral("pCond02L"), search ? "조회(조건)" : "조회조건");

    MakePeriodRow(spCond01, this);
    btnSearch = LaundryLook::FlatButton(spCond01, QStringLiteral("btnSearch"), QStringLiteral("조회"), kSearchRed, Points(), true);
    btnPrint01 = LaundryLook::FlatButton(spCond01, QStringLiteral("btnPrint01"), QStringLiteral("선택인쇄"), kActionBlue, Points(), true);
    btnPrint02 = LaundryLook::FlatButton(spCond01, QStringLiteral("btnPrint02"), QStringLiteral("조회인쇄"), kActionBlue, Points(), true);
    btnExcel = LaundryLook::FlatButton(spCond01, QStringLiteral("btnExcel"), QStringLiteral("엑셀저장"), kActionBlue, Points(), true);
    btnSearch->OnClick = [this](TVoButton *) { btnSearchClick(); };
    btnPrint01->OnClick = [this](TVoButton *) { btnPrint01Click(); };
    btnPrint02->OnClick = [this](TVoButton *) { btnPrint02Click(); };
    btnExcel->OnClick = [this](TVoButton *) { btnExcelClick(); };

    MakeConditionRow(
        spCond02, this, [this](QWidget *parent, const QString &name) { return MakeCheck(parent, name, 1, false, kSearchRed); },
        [this] { FormRealign(); });

    cxGrid01 = new TLaundryListGrid(&m_rows, !search, pClient);
    cxGrid01->SetMessageTarget(this);
    cxGrid01->SetColumns(IntrColumns(screen));
    cxGrid01->installEventFilter(this);

    pSummery = new TVoShapePanel(pClient);
    pSummery->setObjectName(QStringLiteral("pSummery"));
    pSummery->SetColor(clWhite);
    pSummery->SetBorderWidth(0);
    const QStringList captions = {search ? "수량" : "조회건수", "정상금액", "접수금액", "할인금액", "부가세", "입금액",
                                  "미입금액"};
    MakeTotals(pSummery, captions);
}

TfLaundryIntrOrders::~TfLaundryIntrOrders()
{
    QObject *mainForm = MainForm();
    PostWindowMessage(mainForm ? mainForm : parentWidget(), UM_CHILD_CLOSED);
}

TVoStaticText *TfLaundryIntrOrders::MakeLabel(QWidget *parent, const QString &name, const QString &text)
{
    return LaundryLook::RowLabel(parent, name, text, Points());
}

TVoButton *TfLaundryIntrOrders::MakeCheck(QWidget *parent, const QString &name, int group, bool allowUp, TColor down)
{
    return LaundryLook::CheckButton(parent, name, group, allowUp, down);
}

TVoShapePanel *TfLaundryIntrOrders::MakeRow(const QString &name)
{
    auto *panel = new TVoShapePanel(pSearchBox);
    panel->setObjectName(name);
    panel->SetColor(clWhite);
    panel->SetBorderColor(kBorderColor);
    return panel;
}

// ---- first show, conditions -----------------------------------------------------------------

void TfLaundryIntrOrders::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!AFirst)
        return;
    AFirst = false;
    InitSearchCondition();
    m_rows.Clear();
    cxGrid01->Refresh();
    writeTotals();
    FirstShow();
}

void TfLaundryIntrOrders::InitSearchCondition()
{
    const QString today = ClockToday().toString(QStringLiteral("yyyy-MM-dd"));
    edFrDate->setText(today);
    edToDate->setText(today);
    btnSearchCond[m_screen == TIntrScreen::Search ? 0 : 3]->SetDown(true);
    edTagNo->clear();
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
    if (ARun)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    SelectLaundry();
    CloseIngBox();
}

void TfLaundryIntrOrders::SelectLaundry()
{
    try {
        const TIntrSearch search = IntrSearchMap(Conditions());
        if (search.TagSearch) {
            epTagNo->Value1 = search.SearchedTag;
            edTagNo->clear();
            edTagNo->setFocus();
        }
        const TDBHashMapList rows = IntrSearchRows(search.Map);
        m_rows.Fill(rows, ProcFilter(), IntrCounting(m_screen),
                    [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        cxGrid01->Refresh();
        writeTotals();
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, UnitName(), QStringLiteral("SelectLaundry"), 0, e);
    }
}

void TfLaundryIntrOrders::writeTotals()
{
    WriteTotals(m_rows.Totals());
}

QString TfLaundryIntrOrders::TotalText(int index) const
{
    return edTotal[size_t(index)]->Caption();
}

// ---- printing and Excel ---------------------------------------------------------------------

TIntrPrintConditions TfLaundryIntrOrders::printConditions() const
{
    TIntrPrintConditions conditions;
    conditions.FrDate = edFrDate->text();
    conditions.ToDate = edToDate->text();
    conditions.SearchCond = LaundrySearchCode(DownCondition());
    conditions.TagText = LaundryPrintTagText(edTagNo->text(), epTagNo->Value1.toString());
    conditions.Filter = ProcFilter();
    conditions.StaffId = StaffId();
    return conditions;
}

void TfLaundryIntrOrders::btnPrint01Click()
{
    if (ARun)
        return;
    if (IntrChosenGarmentCount(m_rows) == 0) {
        ShowMessage(QStringLiteral("인쇄할 항목이 없습니다.\\n인쇄하실 항목을 선택해 주시기 바랍니다."), kAlertError, 0);
        return;
    }
    const int kind = ChooseChoicePrintType();
    if (kind < 0)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    try {
        TPrinterControl printer;
        IntrPrintChosen(printer, m_rows, kind, printConditions());
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), UnitName(), QStringLiteral("btnPrint01Click"));
    }
    CloseIngBox();
}

void TfLaundryIntrOrders::btnPrint02Click()
{
    if (ARun)
        return;
    const int kind = ChooseChoicePrintType02();
    if (kind < 0)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    try {
        TPrinterControl printer;
        IntrPrintResult(printer, m_screen, kind, printConditions());
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), UnitName(), QStringLiteral("btnPrint02Click"));
    }
    CloseIngBox();
}

void TfLaundryIntrOrders::btnExcelClick()
{
    if (ARun || m_rows.RecordCount() == 0)
        return;
    const QString fileName = AskExcelFileName(this, IntrExcelFileName(ClockNow()));
    if (!fileName.isEmpty())
        ExportTo(fileName);
}

bool TfLaundryIntrOrders::ExportTo(const QString &fileName)
{
    try {
        ExportGridToExcel(cxGrid01, fileName, windowTitle());
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, UnitName(), QStringLiteral("btnExcelClick"), 0, e);
        return false;
    }
    ShowMessage(gCodes.GetCodeName(ErrorCode::Success) + QStringLiteral("\\n파일저장위치:\\n") + fileName, 0);
    return true;
}

// ---- photos ---------------------------------------------------------------------------------

void TfLaundryIntrOrders::ChangeGoodPhoto(int record)
{
    if (ARun || record < 0 || record >= m_rows.RecordCount())
        return;
    TModifyScreenDialogs dialogs;
    TModifyOutcome outcome;
    {
        RunGuard running(ARun);
        outcome = IntrRunModify(dialogs, m_rows.Row(record), TModifyAction::ChangeGoodPhoto, IntrModifyVoice(UnitName()));
    }
    if (!outcome.Committed())
        return;
    SelectLaundry();
    if (record < m_rows.RecordCount() - 1)
        cxGrid01->setCurrentIndex(cxGrid01->model()->index(record, cxSeq));
}

// ---- events ---------------------------------------------------------------------------------

bool TfLaundryIntrOrders::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()) {
        auto *message = static_cast<TWindowMessageEvent *>(event);
        if (message->Message == UM_GRID_MOUSE_UP) {
            if (!ARun)
                HandleGridMouseUp(*message, m_rows.RecordCount(),
                                  [this](int record, int column, const QPoint &at) { GridMouseUp(record, column, at); },
                                  UnitName(), QStringLiteral("UMGridMouseUp"));
            return true;
        }
        if (message->Message == WM_EXITSIZEMOVE) {
            try {
                DrawingLock lock(this);
                FormRealign();
            } catch (const std::exception &e) {
                WriteLog(exceptionMessage(e), UnitName(), QStringLiteral("WMExitSizeMove"));
            }
            return true;
        }
    }
    return QWidget::event(event);
}

bool TfLaundryIntrOrders::eventFilter(QObject *watched, QEvent *event)
{
    if (PeriodClicked(watched, event))
        return true;
    if (EnterPressedIn(watched, event, {edTagNo})) {
        btnSearchClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfLaundryIntrOrders::wheelEvent(QWheelEvent *event)
{
    // Over the list while it has not the focus, the wheel scrolls it a row per step.
    const QPoint at = cxGrid01->mapFrom(this, event->position().toPoint());
    if (cxGrid01->rect().contains(at) && !cxGrid01->hasFocus()) {
        const int step = cxGrid01->verticalHeader()->defaultSectionSize();
        QScrollBar *bar = cxGrid01->verticalScrollBar();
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
    PlaceScreenTitle(this, pTitle, btnSysClose, pClient);
    const QMargins pad(ScaleWidth(10), ScaleHeight(5), ScaleWidth(10), ScaleHeight(10));
    const int w = std::max(pClient->width() - pad.left() - pad.right(), 0);

    const int rowHeight = ScaleHeight(39);
    const int caption = ScaleWidth(90);
    const int inner = rowHeight - 8;
    spCond01->setGeometry(0, 0, w, rowHeight);
    spCond02->setGeometry(0, rowHeight - 1, w, rowHeight);
    for (TVoShapePanel *cell : {pCond01L, pCond02L})
        cell->setGeometry(0, 0, caption, rowHeight);

    // Period row: dates, the period buttons, then the actions at the right end.
    const int actions = PlaceButtonsLeftward({btnExcel, btnPrint02, btnPrint01, btnSearch}, w - 5, ScaleWidth(80), inner);
    PlacePeriodRow(caption + 6, inner, actions, ScaleWidth(60));

    // Condition row.
    PlaceConditionRow(caption + 6, rowHeight);

    const int boxHeight = LayoutOwnRows(2 * rowHeight - 1, w) + 1;
    pSearchBox->setGeometry(pad.left(), pad.top(), w, boxHeight);

    // The totals at the bottom, the list between.
    const int totalHeight = TGrid::GetRowHeight() + 10;
    pSummery->setGeometry(pad.left(), pClient->height() - pad.bottom() - totalHeight, w, totalHeight);
    for (TVoShapePanel *totalCaption : pTotalCaption)
        totalCaption->setFont(TextFont(Points()));
    PlaceTotals(w);
    const int gridTop = pSearchBox->geometry().bottom() + 1 + ScaleHeight(5);
    cxGrid01->setGeometry(pad.left(), gridTop, w, std::max(pSummery->y() - gridTop, 0));
    AFirstRealign = false;
}
