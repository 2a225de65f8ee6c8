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

using namespace LaundryList;
using namespace LaundryListControls;

namespace {

constexpr TColor kRed = 0x5B5FEE;      // RGB(238, 95, 91)
constexpr TColor kBlue = 0x9E5B09;     // RGB(9, 91, 158)
constexpr TColor kBoxFace = 0xF1ECE9;  // RGB(233, 236, 241)

} // namespace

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
        btnOK->SetHoverColor(kBoxFace);
        btnOK->SetDownColor(kBoxFace);
    }

    pSearchBox = new TVoShapePanel(this);
    pSearchBox->setObjectName(QStringLiteral("pSearchBox"));
    pSearchBox->SetColor(clWhite);
    pSearchBox->SetBorderWidth(0);
    const auto row = [this](const QString &name) {
        auto *panel = new TVoShapePanel(pSearchBox);
        panel->setObjectName(name);
        panel->SetColor(clWhite);
        panel->SetBorderColor(LaundryLook::kBorderColor);
        return panel;
    };
    const bool search = m_kind == Kind::Search;
    spCond01 = row(QStringLiteral("spCond01"));
    spCond02 = row(QStringLiteral("spCond02"));
    pCond01L = LaundryLook::CaptionCell(spCond01, QStringLiteral("pCond01L"), search ? "조회(기간)" : "조회기간");
    pCond02L = LaundryLook::CaptionCell(spCond02, QStringLiteral("pCond02L"), search ? "조회(조건)" : "조회조건");

    MakePeriodRow(spCond01, this);
    btnSearch = LaundryLook::FlatButton(spCond01, QStringLiteral("btnSearch"), QStringLiteral("조회"), kRed, Points(), true);
    btnPrint01 = LaundryLook::FlatButton(spCond01, QStringLiteral("btnPrint01"), QStringLiteral("선택인쇄"), kBlue, Points(), true);
    btnPrint02 = LaundryLook::FlatButton(spCond01, QStringLiteral("btnPrint02"), QStringLiteral("조회인쇄"), kBlue, Points(), true);
    btnExcel = LaundryLook::FlatButton(spCond01, QStringLiteral("btnExcel"), QStringLiteral("엑셀저장"), kBlue, Points(), true);
    btnSearch->OnClick = [this](TVoButton *) { btnSearchClick(); };
    btnPrint01->OnClick = [this](TVoButton *) { btnPrint01Click(); };
    btnPrint02->OnClick = [this](TVoButton *) { btnPrint02Click(); };
    btnExcel->OnClick = [this](TVoButton *) { btnExcelClick(); };

    MakeConditionRow(
        spCond02, this, [](QWidget *parent, const QString &name) { return ReceptionLook::CheckButton(parent, name, 1, false); },
        [this] { layoutFrame(); });

    if (search) {
        spCond03 = row(QStringLiteral("spCond03"));
        pCond03L = LaundryLook::CaptionCell(spCond03, QStringLiteral("pCond03L"), QStringLiteral("조회(처리)"));
        MakeProcessRow(spCond03, [](QWidget *parent, const QString &name, int group) {
            return ReceptionLook::CheckButton(parent, name, group, true);
        });
        for (TVoButton *process : btnProc)
            process->SetDown(true);
    } else {
        btnSearchCond[2]->SetDown(true);
    }

    cxGrid01 = new TLaundryListGrid(&m_rows, !search, this);
    cxGrid01->SetMessageTarget(this);
    cxGrid01->SetColumns(search ? SearchTabColumns(m_wide) : ModifyTabColumns(m_wide));

    pTotal = new TVoShapePanel(this);
    pTotal->setObjectName(search ? QStringLiteral("pSummery") : QStringLiteral("pTotal"));
    pTotal->SetColor(clWhite);
    pTotal->SetBorderWidth(0);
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
    epTagNo->Value1 = QString();
}

void TfrmLaundryListFrame::SummaryClear()
{
    m_rows.Clear();
    writeTotals();
}

void TfrmLaundryListFrame::TotalClear()
{
    SummaryClear();
}

void TfrmLaundryListFrame::Table01Clear()
{
    m_rows.Clear();
    cxGrid01->Refresh();
}

void TfrmLaundryListFrame::writeTotals()
{
    WriteTotals(m_rows.Totals());
}

TLaundryProcFilter TfrmLaundryListFrame::procFilter() const
{
    TLaundryProcFilter filter;
    if (m_kind == Kind::Search)
        filter = ProcessFilter();
    return filter;
}

void TfrmLaundryListFrame::btnSearchClick()
{
    if (ARun)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    SelectLaundry();
    CloseIngBox();
}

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
            input.TagText = edTagNo->text().trimmed().isEmpty() ? epTagNo->Value1.toString() : edTagNo->text();
        }
        const TDBHashMap map = LaundrySearchMap(input);
        if (tagSearch) {
            epTagNo->Value1 = input.TagText;
            edTagNo->clear();
            edTagNo->setFocus();
        }
        const TDBHashMapList rows = SearchLaundryList(map);
        const TLaundryCounting counting = m_kind == Kind::Search ? TLaundryCounting::Search
                                          : m_wide               ? TLaundryCounting::ModifyWide
                                                                 : TLaundryCounting::ModifyNormal;
        m_rows.Fill(rows, procFilter(), counting,
                    [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        cxGrid01->Refresh();
        writeTotals();
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, UnitName(), QStringLiteral("SelectLaundry"), 0, e);
    }
}


void TfrmLaundryListFrame::ChoiceRecord(int record)
{
    m_rows.ChoiceRecord(record);
}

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

void TfrmLaundryListFrame::btnExcelClick()
{
    if (ARun || m_rows.RecordCount() == 0)
        return;
    const qint64 id = frmCustomer01->CustomerId();
    const QString name = frmCustomer01->lblCustomerName->Caption();
    const QString proposed = m_kind == Kind::Search ? SearchExcelFileName(id, name, ClockNow())
                                                    : ModifyExcelFileName(id, name, edFrDate->text(), edToDate->text());
    const QString fileName = AskExcelFileName(this, proposed);
    if (fileName.isEmpty())
        return;
    try {
        ExportGridToExcel(cxGrid01, fileName, m_kind == Kind::Search ? QStringLiteral("조회") : QStringLiteral("수정취소"));
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, UnitName(), QStringLiteral("btnExcelClick"), 0, e);
        return;
    }
    ShowMessage(gCodes.GetCodeName(ErrorCode::Success) + QStringLiteral("\\n파일저장위치:\\n") + fileName, 0);
}

bool TfrmLaundryListFrame::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()) {
        auto *message = static_cast<TWindowMessageEvent *>(event);
        if (message->Message == UM_GRID_MOUSE_UP) {
            if (!ARun)
                HandleGridMouseUp(*message, m_rows.RecordCount(),
                                  [this](int record, int column, const QPoint &at) { GridMouseUp(record, column, at); },
                                  UnitName(), QStringLiteral("GridMouseUp"));
            return true;
        }
    }
    return TLaundryTabFrame::event(event);
}

bool TfrmLaundryListFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (PeriodClicked(watched, event))
        return true;
    if (EnterPressedIn(watched, event, {edTagNo})) {
        btnSearchClick();
        return true;
    }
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

void TfrmLaundryListFrame::layoutFrame()
{
    const int w = width();
    int top = ScaleHeight(5);
    if (m_wide) {
        const LaundryLook::WideTopBand band = LaundryLook::WideTopBandOf(w);
        const int bandHeight = frmCustomer01->GetHeight();
        frmCustomer01->setGeometry(0, 0, band.PanelWidth, bandHeight);
        for (size_t i = 0; i < pTopBoxes.size(); ++i)
            pTopBoxes[i]->setGeometry(band.BoxLeft(int(i)), 0, band.BoxWidth, bandHeight);
        btnOK->setGeometry(band.BoxLeft(4), 0, band.BoxWidth, bandHeight);
        pTop->setGeometry(0, top, w, bandHeight);
        top = pTop->geometry().bottom() + 1;
    } else {
        frmCustomer01->setGeometry(0, top, w, frmCustomer01->GetHeight());
        top = frmCustomer01->geometry().bottom() + 1;
    }

    const int rowHeight = ScaleHeight(39);
    const int caption = ScaleWidth(90);
    QList<TVoShapePanel *> rows{spCond01, spCond02};
    if (spCond03)
        rows.append(spCond03);
    int y = 0;
    for (TVoShapePanel *row : rows) {
        row->setGeometry(0, y, w, rowHeight);
        y += rowHeight - 1;
    }
    pSearchBox->setGeometry(0, top + ScaleHeight(5), w, y + 1);
    const int inner = rowHeight - 8;
    for (TVoShapePanel *cell : {pCond01L, pCond02L, pCond03L})
        if (cell)
            cell->setGeometry(0, 0, caption, rowHeight);

    // Period row: the action buttons at the right end, the period buttons giving way to them on a
    // narrow window.
    const int actions = PlaceButtonsLeftward({btnExcel, btnPrint02, btnPrint01, btnSearch}, w - 5, ScaleWidth(80), inner);
    PlacePeriodRow(caption + 6, inner, actions, ScaleWidth(m_wide ? 66 : 60));

    // Condition row.
    PlaceConditionRow(caption + 6, rowHeight);

    // Process row of the search tab.
    if (spCond03) {
        PlaceProcessRow(caption + 6, rowHeight);
    }

    // Totals at the bottom, the list between.
    const int totalHeight = TGrid::GetRowHeight() + 10;
    pTotal->setGeometry(0, height() - totalHeight, w, totalHeight);
    PlaceTotals(w);
    const int gridTop = pSearchBox->geometry().bottom() + 1 + (m_wide && m_kind == Kind::Modify ? 0 : 5);
    cxGrid01->setGeometry(0, gridTop, w, std::max(pTotal->y() - gridTop, 0));
}

// ---- the search tab -------------------------------------------------------------------------

TfrmLaundrySearchFrame::TfrmLaundrySearchFrame(bool wide) : TfrmLaundryListFrame(Kind::Search, wide)
{
    setObjectName(wide ? QStringLiteral("frmLaundrySearchFrame_Wide") : QStringLiteral("frmLaundrySearchFrame"));
}

void TfrmLaundrySearchFrame::GridMouseUp(int record, int column, const QPoint &at)
{
    if (column == cxGoodName && cxGrid01->InMark(record, cxGoodName, 0, at)) {
        // The garment's photos: the correction of the modify tab, refreshed with this tab's list.
        TModifyScreenDialogs dialogs;
        TModifyCustomer customer{frmCustomer01->CustomerId(), frmCustomer01->lblCustomerName->Caption(),
                                 frmCustomer01->lblSmsAgree->Value1.toInt() == 1};
        TLaundryModify modify(dialogs, customer);
        TModifyOutcome outcome;
        {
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


void TfrmLaundryModifyFrame::RunAction(TModifyAction action, int record, int column)
{
    (void)column;
    if (ARun || record < 0 || record >= m_rows.RecordCount())
        return;
    TModifyRecord data = LaundryModifyRecord(m_rows.Row(record).Data());
    data.Add(QStringLiteral("cxSeq"), m_rows.Row(record).Seq);
    data.Add(QStringLiteral("cxCheck"), m_rows.Row(record).Check);
    TModifyCustomer customer;
    customer.Id = frmCustomer01->CustomerId();
    customer.Name = frmCustomer01->lblCustomerName->Caption();
    customer.SmsAgree = frmCustomer01->lblSmsAgree->Value1.toInt() == 1;
    TModifyScreenDialogs dialogs;
    TLaundryModify modify(dialogs, customer);
    if (action == TModifyAction::None || action == TModifyAction::ChoiceRecord)
        return;
    TModifyOutcome outcome;
    {
        RunGuard running(ARun);
        outcome = modify.Run(action, data);
    }
    if (!outcome.Committed())
        return;
    if (outcome.CustomerChanged && AParentForm)
        PostWindowMessage(AParentForm, UM_CUSTOMER_CHANGED, 0, 0);
    if (outcome.ReleaseCountChanged)
        PostWindowMessage(MainForm(), UM_RELEASE_COUNT_REFRESH, 0, 0);
    SelectLaundry();
    if (outcome.Refocus && record < m_rows.RecordCount() - 1)
        cxGrid01->setCurrentIndex(cxGrid01->model()->index(record, cxSeq));
}

// ---- registration ---------------------------------------------------------------------------

namespace {

const bool kRegistered = [] {
    RegisterLaundryTabFrame(ltSearch, false, [] { return static_cast<TLaundryTabFrame *>(new TfrmLaundrySearchFrame); });
    RegisterLaundryTabFrame(ltSearch, true, [] { return static_cast<TLaundryTabFrame *>(new TfrmLaundrySearchFrame_Wide); });
    RegisterLaundryTabFrame(ltModify, false, [] { return static_cast<TLaundryTabFrame *>(new TfrmLaundryModifyFrame); });
    RegisterLaundryTabFrame(ltModify, true, [] { return static_cast<TLaundryTabFrame *>(new TfrmLaundryModifyFrame_Wide); });
    return true;
}();

} // namespace
