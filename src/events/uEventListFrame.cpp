/*
 * Shows the stored events in a grid, filtered by the three status buttons, and lets the user
 * search, export, delete or open one. The constructor builds the columns, the grid and the band
 * header over it; EventSelect then fills the model and the two counts from the database.
 * Searching, deleting and exporting check ARun, which is raised while a search or deletion runs,
 * so a second click has no effect. After a deletion the list is loaded again and
 * NotifyEventsChanged tells the other screens. Opening and closing are left to callbacks that may
 * be unset.
 */
#include "uEventListFrame.h"

#include "uEventNotify.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "goods/uEditListGrid.h"
#include "shell/uShellLook.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uGridDraw.h"
#include "uikit/uGridExport.h"
#include "uikit/uGridStyles.h"
#include "uikit/uGridView.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QLocale>

using namespace EventData;
using namespace ScreenLook;

namespace {

const QString kUnit = QStringLiteral("TfrmEventList");
// TColor keeps blue in the high byte and red in the low one, so 0x5B5FEE is red EE, green 5F, blue
// 5B, which a style sheet writes as #EE5F5B.
constexpr TColor kFilterUp = 0xBBBBBB;
constexpr TColor kFilterDown = 0x5B5FEE; // #EE5F5B
constexpr TColor kSummary = 0xF1ECE9;    // #E9ECF1
const char *const kWeekdayCaptions[7] = {"일", "월", "화", "수", "목", "금", "토"};

// EventSelect reads the status filter from the Down state of these buttons, so the up and down
// colours are what tells the user which filter will apply.
TVoButton *filterButton(QWidget *parent, const QString &name)
{
    TVoButton *button = OptionButton(parent, name, QString(QChar(0xF00C)), false);
    button->setFont(IconFont(FontPoints()));
    button->SetUpColor(kFilterUp);
    button->SetHoverColor(AdjustLuminance(kFilterUp, 95));
    button->SetDownColor(kFilterDown);
    button->SetUpBorderColor(AdjustLuminance(kFilterUp, 95));
    button->SetDownBorderColor(AdjustLuminance(kFilterDown, 95));
    button->SetUpFontColor(clWhite);
    button->SetHoverFontColor(clWhite);
    button->SetDownFontColor(clWhite);
    button->SetFocusEnable(false);
    return button;
}

QLabel *label(QWidget *parent, const QString &text, Qt::Alignment align = Qt::AlignCenter)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(align);
    return l;
}

} // namespace

// All widgets and the model get a Qt parent and are deleted with the frame. The model is set on
// the grid before its header is handed to bands, and FieldsClear comes last because it writes to
// labels and a button created above it.
TfrmEventList::TfrmEventList(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmEventList"));
    setAutoFillBackground(true);

    pTop = ShellPanel(this, QStringLiteral("pTop"), clWhite, kBorderColor, true);
    lblStatus = label(pTop, QStringLiteral("진행여부"));
    btnAll = filterButton(pTop, QStringLiteral("btnAll"));
    lblAll = label(pTop, QStringLiteral("전체"), Qt::AlignLeft | Qt::AlignVCenter);
    btnEnable = filterButton(pTop, QStringLiteral("btnEnable"));
    lblEnable = label(pTop, QStringLiteral("진행중"), Qt::AlignLeft | Qt::AlignVCenter);
    btnDisable = filterButton(pTop, QStringLiteral("btnDisable"));
    lblDisable = label(pTop, QStringLiteral("종료"), Qt::AlignLeft | Qt::AlignVCenter);
    btnSearch = ActionButton(pTop, QStringLiteral("btnSearch"), QStringLiteral("조회"), kSaveColor);
    btnExcel = ActionButton(pTop, QStringLiteral("btnExcel"), QStringLiteral("엑셀저장"), 0x9E5B09); // #095B9E
    btnSearch->OnClick = [this](TVoButton *) { btnSearchClick(); };
    btnExcel->OnClick = [this](TVoButton *) { btnExcelClick(); };

    // Each column is captioned as its band shows it (the weekdays by their own day), so that the
    // workbook heads every column as the screen does.
    const char *const captions[] = {"삭제", "순번", "이벤트명", "최소적용금액", "시작일자", "종료일자", "진행여부"};
    // The enumerators double as indexes here, so the texts have to stand in the order of cxDel to
    // cxStatus; cxMinimunAmount, for example, is 3 and picks the fourth text.
    const auto caption = [&captions](int c) { return QString::fromUtf8(captions[c]); };
    // The position of a column in this list is its number in the Column enum. A column added or
    // moved in one place has to be added or moved in the other, or the widths, bands and check
    // boxes land on the wrong column.
    QList<TEventListModel::Column> columns;
    columns.append({caption(cxDel), [](const TEventListRow &) { return QVariant(); }, {}, Qt::AlignCenter});
    columns.append({caption(cxIdx), [](const TEventListRow &r) { return QVariant(r.Idx); }, {}, Qt::AlignCenter});
    columns.append({caption(cxName), [](const TEventListRow &r) { return QVariant(r.Name); }});
    columns.append({caption(cxMinimunAmount), [](const TEventListRow &r) { return QVariant(r.Minimun_Amount); }, {},
                    Qt::AlignRight | Qt::AlignVCenter, true});
    columns.append({caption(cxStartDate), [](const TEventListRow &r) { return QVariant(r.Start_Date); }, {}, Qt::AlignCenter});
    columns.append({caption(cxEndDate), [](const TEventListRow &r) { return QVariant(r.End_Date); }, {}, Qt::AlignCenter});
    columns.append({caption(cxStatus), [](const TEventListRow &r) {
                        // Only status 0 reads as running; any other stored value shows as ended.
                        return QVariant(r.Status == kStatusRunning ? QStringLiteral("진행") : QStringLiteral("종료"));
                    }, {}, Qt::AlignCenter});
    for (int d = 0; d < 7; ++d)
        columns.append({QString::fromUtf8(kWeekdayCaptions[d]), [d](const TEventListRow &r) { return QVariant(r.Days[size_t(d)]); },
                        {}, Qt::AlignCenter});
    columns.append({QStringLiteral("수정"), [](const TEventListRow &) { return QVariant(QStringLiteral("설정")); }, {}, Qt::AlignCenter});
    model = new TEventListModel(columns, this);
    cxBand01 = new TEditListGrid(this, QStringLiteral("cxBand01"));
    cxBand01->SetDeleteColumn(cxDel);
    cxBand01->SetButtonColumn(cxModify, 0xD69030); // #3090D6
    cxBand01->setModel(model);
    cxBand01->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxBand01->SetNoRows(TGridNoRows::Centred);
    for (int c = cxSunday; c <= cxSaturday; ++c)
        cxBand01->CellDelegate()->SetColumnKind(c, gkCheckBox);
    cxBand01->IsBusy = [this] { return ARun; };
    // The grid passes a row number, while the deletion needs the event's key, so the number is
    // checked against the model before it is used.
    cxBand01->OnRemove = [this](int row) {
        if (row >= 0 && row < model->Count())
            DeleteEvent(model->At(row).Idx);
    };
    cxBand01->OnButton = [this](int row) {
        if (row >= 0 && row < model->Count() && OnShowEventDetail)
            OnShowEventDetail(model->At(row).Idx);
    };
    // The two header rows of the list: "적용요일" over the weekdays' own captions, every other
    // band across both rows. The grid shows no column header of its own.
    bands = new TGridBandHeader(cxBand01->horizontalHeader(), this);
    bands->SetTwoRows(true);
    bands->setObjectName(QStringLiteral("cxBand01Bands"));
    for (int c = cxDel; c <= cxStatus; ++c)
        bands->AddBand(caption(c), c, 1);
    bands->AddBand(QStringLiteral("적용요일"), cxSunday, 7);
    bands->AddBand(QStringLiteral("수정"), cxModify, 1);
    // bands was built on this header, so it stays in place, hidden, and FormRealign goes on
    // setting its height.
    cxBand01->horizontalHeader()->hide();

    pSummary = ShellPanel(this, QStringLiteral("pSummary"), kSummary, kSummary, false);
    lblEnableCount = label(pSummary, QStringLiteral("진행중 이벤트"));
    edEnableCount = label(pSummary, QStringLiteral("0"), Qt::AlignRight | Qt::AlignVCenter);
    edEnableCount->setObjectName(QStringLiteral("edEnableCount"));
    lblDisableCount = label(pSummary, QStringLiteral("종료된 이벤트"));
    edDisableCount = label(pSummary, QStringLiteral("0"), Qt::AlignRight | Qt::AlignVCenter);
    edDisableCount->setObjectName(QStringLiteral("edDisableCount"));
    for (QLabel *caption : {lblEnableCount, lblDisableCount})
        caption->setStyleSheet(QStringLiteral("background: #F5F5F5; border: 1px solid #C9C9C9; color: black;"));
    for (QLabel *count : {edEnableCount, edDisableCount})
        count->setStyleSheet(QStringLiteral("background: white; border: 1px solid #C9C9C9; color: black; padding-right: 6px;"));

    btnClose = ActionButton(this, QStringLiteral("btnClose"), QStringLiteral("종료"), kCloseColor);
    btnClose->OnClick = [this](TVoButton *) {
        if (OnClose)
            OnClose();
    };
    FieldsClear();
}

// Puts the counts back to zero and presses btnAll, as before a search. The rows are left alone;
// Table01Clear empties them.
void TfrmEventList::FieldsClear()
{
    edEnableCount->setText(QStringLiteral("0"));
    edDisableCount->setText(QStringLiteral("0"));
    btnAll->SetDown(true);
}

void TfrmEventList::Table01Clear()
{
    model->SetRows({});
}

// Does not test ARun itself, so btnSearchClick and DeleteEvent can call it while they hold the
// guard.
void TfrmEventList::EventSelect()
{
    // Left without a value when neither button below is down, which asks for the events of every
    // status.
    std::optional<int> status;
    if (btnEnable->Down())
        status = kStatusRunning;
    else if (btnDisable->Down())
        status = kStatusEnded;
    try {
        model->SetRows(EventData::EventSelect(status));
        const TEventSummary summary = SelectSummary();
        // The Korean locale groups thousands, so 1234 is shown as 1,234.
        const QLocale korean(QLocale::Korean);
        edEnableCount->setText(korean.toString(summary.Enable_Count));
        edDisableCount->setText(korean.toString(summary.Disable_Count));
    } catch (const std::exception &e) {
        // The wait box goes before the error message appears; the callers close it once more on
        // their way out.
        CloseIngBox();
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("EventSelect"), 0, e);
    }
}

void TfrmEventList::btnSearchClick()
{
    if (ARun)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    EventSelect();
    CloseIngBox();
}

void TfrmEventList::btnExcelClick()
{
    if (ARun || model->Count() == 0)
        return;
    const QString fileName = AskExcelFileName(this, QString());
    if (fileName.isEmpty())
        return;
    try {
        // "적용요일" over the seven days, as the list's upper header row shows it.
        QStringList bands(model->columnCount());
        for (int c = cxSunday; c <= cxSaturday; ++c)
            bands[c] = QStringLiteral("적용요일");
        ExportGridToExcel(cxBand01, fileName, QStringLiteral("이벤트목록"), {cxDel, cxModify}, bands);
        ShowMessage(QStringLiteral("%1\\n파일저장위치: %2").arg(gCodes.GetCodeName(ErrorCode::Success), fileName), 0);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("btnExcelClick"), 0, e);
    }
}

// Runs in three stages: ask and delete under the guard, reload the list while the guard is still
// held, and notify other screens after the block has closed. A refused question returns before the
// wait box is opened.
void TfrmEventList::DeleteEvent(qint64 eventIdx)
{
    if (ARun)
        return;
    bool deleted = false;
    {
        RunGuard running(ARun);
        if (ShowMsgBox(QStringLiteral("선택된 이벤트를 삭제 하시겠습니까?\\n이벤트를 삭제하시면 복구가 불가능 합니다.")) != mrOk)
            return;
        ShowIngBox(QString());
        try {
            EventData::DeleteEvent(eventIdx);
            deleted = true;
        } catch (const std::exception &e) {
            CloseIngBox();
            ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("Delete"), 0, e);
        }
        // EventSelect is called directly because btnSearchClick would return at once while ARun is
        // set.
        if (deleted)
            EventSelect();
        CloseIngBox();
    }
    if (deleted)
        NotifyEventsChanged();
}

void TfrmEventList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}

// Lays the page out from the outer edges inward: top bar at the top, close button and summary
// measured up from the bottom, and the grid takes the height between. With h 700, barHeight 40 and
// rowHeight 30, the summary is 40 high and starts at 700 - 40 - 5 - 40 = 615.
void TfrmEventList::FormRealign()
{
    const int w = width(), h = height();
    // Without a real size nothing is placed, and AFirstRealign stays set for the first layout that
    // has one.
    if (w <= 0 || h <= 0)
        return;
    const QFont font = TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15));
    for (QLabel *l : findChildren<QLabel *>())
        l->setFont(font);
    const int top = ScaleHeight(10), barHeight = ScaleHeight(40), topBar = ScaleHeight(39);
    const int rowHeight = TGrid::GetRowHeight(), headerHeight = TGrid::GetHeaderHeight();
    pTop->setGeometry(0, top, w, topBar);
    const int field = topBar - 8, pad = ScaleWidth(10), bw = ScaleWidth(125);
    int x = pad;
    const auto put = [&](QWidget *widget, int width) {
        widget->setGeometry(x, 4, width, field);
        x += width + 4;
    };
    put(lblStatus, ScaleWidth(70));
    put(btnAll, field);
    put(lblAll, ScaleWidth(40));
    put(btnEnable, field);
    put(lblEnable, ScaleWidth(50));
    put(btnDisable, field);
    put(lblDisable, ScaleWidth(40));
    put(btnSearch, ScaleWidth(95));
    btnExcel->setGeometry(w - pad - ScaleWidth(95), 4, ScaleWidth(95), field);

    btnClose->setGeometry(w - bw, h - barHeight, bw, barHeight);
    const int summaryHeight = rowHeight + 2 * 5;
    const int gridTop = top + topBar + 5;
    const int summaryTop = h - barHeight - 5 - summaryHeight;
    bands->setFixedHeight(2 * headerHeight);
    bands->setGeometry(0, gridTop, w, 2 * headerHeight);
    cxBand01->horizontalHeader()->setFixedHeight(headerHeight);
    cxBand01->verticalHeader()->setDefaultSectionSize(rowHeight);
    cxBand01->setGeometry(0, gridTop + 2 * headerHeight, w, summaryTop - gridTop - 2 * headerHeight);
    // Column widths are handed over a single time, so a later resize does not put back widths
    // changed in between.
    if (AFirstRealign) {
        AFirstRealign = false;
        QList<TGridColumnWidth> widths{{cxDel, ScaleWidth(40), true}, {cxIdx, ScaleWidth(53)}, {cxName, ScaleWidth(195)},
                                       {cxMinimunAmount, ScaleWidth(99)}, {cxStartDate, ScaleWidth(86), false, true},
                                       {cxEndDate, ScaleWidth(85), false, true}, {cxStatus, ScaleWidth(70)}};
        for (int c = cxSunday; c <= cxSaturday; ++c)
            widths.append({c, ScaleWidth(35)});
        widths.append({cxModify, ScaleWidth(77)});
        cxBand01->SetColumnWidths(widths, TGridFit::Widen);
    }
    pSummary->setGeometry(0, summaryTop, w, summaryHeight);
    // With sw 110 the captions start at 10 and 250 and the figures at 120 and 360: each figure
    // touches its caption, and the two pairs are 20 pixels apart.
    const int sy = 5, sh = rowHeight, sw = ScaleWidth(110);
    lblEnableCount->setGeometry(10, sy, sw, sh);
    edEnableCount->setGeometry(10 + sw, sy, sw, sh);
    lblDisableCount->setGeometry(30 + 2 * sw, sy, sw, sh);
    edDisableCount->setGeometry(30 + 3 * sw, sy, sw, sh);
}
