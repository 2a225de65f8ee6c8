/*
 * Provides the common part of a list tab: a period bar, a search and an export button, and a grid
 * below them. A derived frame calls SetUpGrid in its constructor to create the model, and supplies
 * Select to fill it, GridMouseUp for clicks and LayoutBars for bars of its own. Clicks in the grid
 * come in as a window message that event() unpacks. ARun is shared with the derived frame, so a
 * search does not start during another action.
 */
#include "uListFrame.h"

#include "uCustomersLook.h"
#include "uRowsGrid.h"

#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uShellMessages.h"
#include "uikit/uCalendar02.h"
#include "uikit/uColorConverter.h"
#include "uikit/uGridExport.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>

using namespace CustomersLook;
using namespace ScreenLook;

namespace {

QString dayText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// The object name with a "T" in front becomes AUnit, the unit name given in error messages. The
// model is not created here, so methods that can run before SetUpGrid test it for null.
TListFrame::TListFrame(QWidget *parent, const QString &name, const QStringList &periodCaptions, bool forward)
    : QWidget(parent), AUnit(QLatin1Char('T') + name), m_forward(forward)
{
    setObjectName(name);
    spCond01 = new TVoShapePanel(this);
    spCond01->setObjectName(QStringLiteral("spCond01"));
    spCond01->SetColor(clWhite);
    spCond01->SetBorderColor(kBorder);
    // FormRealign looks this panel and the "lblWave" label up by object name, so the names must
    // match there.
    CaptionPanel(spCond01, QStringLiteral("조회(기간)"), ScaleWidth(100), ScaleHeight(39))->setObjectName(QStringLiteral("lblPeriod"));
    epFrDate = new TEditBox(spCond01, QStringLiteral("edFrDate"), char16_t(0xF073));
    epToDate = new TEditBox(spCond01, QStringLiteral("edToDate"), char16_t(0xF073));
    edFrDate = epFrDate->edit;
    edToDate = epToDate->edit;
    TextLabel(spCond01, QStringLiteral("lblWave"), QStringLiteral("~"))->SetAlignment(taCenter);
    // The fields are read-only and take their text from the period buttons or the calendar. The
    // event filter makes a click on the text open that calendar.
    for (QLineEdit *date : {edFrDate, edToDate}) {
        date->setReadOnly(true);
        date->setAlignment(Qt::AlignCenter);
        date->installEventFilter(this);
    }
    for (int i = 0; i < periodCaptions.size(); ++i) {
        TVoButton *button = LightButton(spCond01, QStringLiteral("btnDate0%1").arg(i + 1), periodCaptions.at(i));
        // The index is captured by value, so btnDate01 keeps passing 0, btnDate02 passes 1 and so
        // on.
        button->OnClick = [this, i](TVoButton *) { btnDateClick(i); };
        btnDate.append(button);
    }
    btnSearch = ActionButton(spCond01, QStringLiteral("btnSearch"), QStringLiteral("조회"), kRed);
    btnExcel = ActionButton(spCond01, QStringLiteral("btnExcel"), QStringLiteral("엑셀저장"), kBlue);
    btnSearch->OnClick = [this](TVoButton *) { btnSearchClick(); };
    btnExcel->OnClick = [this](TVoButton *) { btnExcelClick(); };
    for (TEditBox *box : {epFrDate, epToDate})
        box->OnEditButtonClick = [this](TVoEditPanel *, QObject *) { ShowPeriodCalendar(); };
    cxTable01 = new TGridView(this);
    cxTable01->setObjectName(QStringLiteral("cxTable01"));
}

void TListFrame::SetUpGrid(const QList<TRowColumn> &columns, TButtonCellDelegate *delegate)
{
    Model = new TRowsModel(columns, this);
    Buttons = delegate;
    SetUpRowsGrid(cxTable01, Model, true, delegate);
    // Rows are chosen through check marks in the model, not through the view's selection.
    cxTable01->setSelectionMode(QAbstractItemView::NoSelection);
    cxTable01->horizontalHeader()->setStretchLastSection(false);
    WatchGridButtons(cxTable01, delegate, this);
    // Every column but the buttons sorts the list by its header.
    QList<int> sortable;
    // Besides the button column, this leaves out columns that are not plain text, such as a check
    // box.
    for (int c = 0; c < Model->columnCount(); ++c)
        if (Model->Column(c).Kind == gkText && (!delegate || c != delegate->ButtonColumn()))
            sortable << c;
    cxTable01->SetSortableColumns(sortable);
}

void TListFrame::FieldsClear()
{
    edFrDate->setText(dayText(ClockToday()));
    edToDate->setText(dayText(ClockToday()));
}

void TListFrame::Table01Clear()
{
    if (Model)
        Model->SetRows({});
}

// Puts today at one end of the period and the computed date at the other, without searching. Going
// forward from the 10th, 7 days gives the 10th to the 17th; going back, the 3rd to the 10th.
// Adding months stops at the month's end, so January 31 plus one month is the last day of
// February.
void TListFrame::btnDateClick(int index)
{
    const QDate today = ClockToday();
    QDate other;
    switch (index) {
    case 0: other = today.addDays(m_forward ? 7 : -7); break;
    case 1: other = today.addDays(m_forward ? 15 : -15); break;
    case 2: other = today.addMonths(m_forward ? 1 : -1); break;
    default: other = today.addMonths(m_forward ? 3 : -3); break;
    }
    edFrDate->setText(dayText(m_forward ? today : other));
    edToDate->setText(dayText(m_forward ? other : today));
}

void TListFrame::ShowPeriodCalendar()
{
    EditPeriodOnCalendar(edFrDate, edToDate);
}

// Select has to report its own errors, as the delivery list does, so that the progress box is
// closed after a failed search too. The guard releases ARun on return.
void TListFrame::btnSearchClick()
{
    if (ARun)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    Select();
    CloseIngBox();
}

void TListFrame::btnExcelClick()
{
    if (ARun || !Model || Model->rowCount() == 0)
        return;
    // The time down to the second keeps proposed names apart, as in "수거배달_" followed by 14 digits
    // and ".xls".
    const QString proposed = ExcelPrefix() + ClockNow().toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".xls");
    const QString fileName = AskExcelFileName(this, proposed);
    if (fileName.isEmpty())
        return;
    try {
        // The prefix goes in without its trailing underscore. The button column is passed along,
        // or -1 for a grid without buttons.
        ExportGridToExcel(cxTable01, fileName, ExcelPrefix().chopped(1), {Buttons ? Buttons->ButtonColumn() : -1});
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, AUnit, QStringLiteral("btnExcelClick"), 0, e);
        return;
    }
    ShowMessage(gCodes.GetCodeName(ErrorCode::Success) + QStringLiteral("\\n파일저장위치:\\n") + fileName, 0);
}

// Without bars of its own a frame returns top unchanged, and the grid starts right below the
// period bar. An override returns the top left for the grid.
int TListFrame::LayoutBars(int top, int)
{
    return top;
}

void TListFrame::FormRealign()
{
    const int w = width(), row = ScaleHeight(39), gap = 5;
    spCond01->setGeometry(0, 0, w, row);
    QWidget *caption = spCond01->findChild<QWidget *>(QStringLiteral("lblPeriod"));
    caption->setGeometry(0, 0, ScaleWidth(100), row);
    int x = caption->width() + gap;
    // Places a widget at x and moves x past it. At scale 1 the first date starts at 105, the wave
    // at 235, the second date at 252 and the period buttons at 382.
    const auto put = [&](QWidget *widget, int width) {
        widget->setGeometry(x, 4, width, row - 8);
        x += width + gap;
    };
    put(epFrDate, ScaleWidth(125));
    put(spCond01->findChild<QWidget *>(QStringLiteral("lblWave")), ScaleWidth(12));
    put(epToDate, ScaleWidth(125));
    // Each period button as wide as its caption needs, never under its design width.
    for (TVoButton *button : btnDate)
        put(button, std::max(ScaleWidth(60), button->TextWidth() + button->Padding().left() + button->Padding().right() +
                                                 2 * button->BorderWidth() + ScaleWidth(8)));
    const int button = ScaleWidth(90);
    // Export and search must be placed before LayoutBars is called, since an override may measure
    // from them.
    btnExcel->setGeometry(w - gap - button, 4, button, row - 8);
    btnSearch->setGeometry(btnExcel->x() - gap - button, 4, button, row - 8);
    const int top = LayoutBars(row + gap, w);
    cxTable01->setGeometry(0, top, w, height() - top);
}

void TListFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}

bool TListFrame::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()) {
        auto *message = static_cast<TWindowMessageEvent *>(event);
        // WParam holds the column in its upper bits and the row in the lower 16, LParam y above x:
        // 0x90002 is column 9, row 2. Other window messages end here without action.
        if (message->Message == UM_GRID_MOUSE_UP)
            GridMouseUp(int(message->WParam >> 16), int(message->WParam & 0xFFFF),
                        QPoint(int(message->LParam & 0xFFFF), int(message->LParam >> 16)));
        return true;
    }
    return QWidget::event(event);
}

// A click on either date opens the period calendar.
bool TListFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts to the release of the left button only; returning true keeps that release from the
    // edit field.
    if ((watched == edFrDate || watched == edToDate) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        ShowPeriodCalendar();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
