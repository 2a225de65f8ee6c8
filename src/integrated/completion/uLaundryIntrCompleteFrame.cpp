/*
 * Provides the two tabs that list garments not yet completed, as one class switched by m_dueDate:
 * the due-date tab with a period to query, and the staying tab, which lists them all. The base
 * class TfrmLaundryIntrGridFrame supplies the grid, the search and the running of operations; this
 * class hands it the queries, the completion and the layout of the period strip. Loads and
 * searches started here first test ARun and then hold it with a RunGuard, so they don't overlap.
 */
#include "uLaundryIntrCompleteFrame.h"

#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "shell/uShellLook.h"
#include "uikit/uCalendar02.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace {

using M = TIntrGarmentModel;
constexpr char16_t kGlyphCalendar = 0xF073;

QList<TIntrGridColumn> columnsOf(bool wide, bool dueDate)
{
    // Design widths: {normal, wide} of the due-date tab, then of the staying tab.
    QList<TIntrGridColumn> columns = dueDate
        ? QList<TIntrGridColumn>{{M::cxSeq, 50, 50}, {M::cxRecvTime, 72, 85}, {M::cxOutScheduleDate, 0, 88},
                                 {M::cxCustomerName, 103, 111}, {M::cxTagNo, 83, 83}, {M::cxGoodName, 111, 147},
                                 {M::cxProcName, 77, 116}, {M::cxCount, 43, 55}, {M::cxColorRgb, 43, 51},
                                 {M::cxPatternName, 43, 85}, {M::cxBrandName, 51, 90}, {M::cxRemarkName, 130, 122},
                                 {M::cxLaundryIdx, 66, 66}}
        : QList<TIntrGridColumn>{{M::cxSeq, 50, 50}, {M::cxRecvTime, 72, 91}, {M::cxOutScheduleDate, 0, 79},
                                 {M::cxCustomerName, 123, 123}, {M::cxTagNo, 83, 94}, {M::cxGoodName, 135, 171},
                                 {M::cxProcName, 77, 131}, {M::cxCount, 43, 57}, {M::cxColorRgb, 43, 49},
                                 {M::cxPatternName, 43, 95}, {M::cxBrandName, 64, 109}, {M::cxRemarkName, 84, 125},
                                 {M::cxLaundryIdx, 66, 66}};
    // The swap goes by position, so both lists above must keep cxRecvTime at 1 and
    // cxOutScheduleDate at 2.
    if (wide)
        columns.swapItemsAt(1, 2); // "출고예정" before "접수일자"
    return columns;
}

QString today()
{
    return ClockToday().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

TfrmLaundryIntrCompleteFrame::TfrmLaundryIntrCompleteFrame(QWidget *parent, bool wide, bool dueDate)
    : TfrmLaundryIntrGridFrame(parent, wide, dueDate ? TIntrTab::DueDate : TIntrTab::Staying, columnsOf(wide, dueDate)),
      m_dueDate(dueDate)
{
    setObjectName(QStringLiteral("frmLaundryIntrCompleteFrame%1%2").arg(dueDate ? "01" : "02", wide ? "_Wide" : ""));
    btnOK = MakeButton(wide ? static_cast<QWidget *>(pTop) : pSummery, QStringLiteral("btnOK"), QStringLiteral("완성처리"),
                       Hex(0xEE5F5B), true);
    btnOK->OnClick = [this](TVoButton *) { btnOKClick(); };
    // The widgets made below exist on the due-date tab only. Code that uses them must test
    // m_dueDate first, as FieldsClear, SelectInComplete and LayoutTabBars do.
    if (!dueDate)
        return;

    // The period: the condition strip of the normal design, the condition box of the wide one.
    QWidget *strip = wide ? static_cast<QWidget *>(spCondBox) : nullptr;
    // In the normal design the box is created here and is itself the strip; in the wide one
    // spCondBox is there already and gets an inner panel. The period widgets become children of
    // the strip, and LayoutTabBars finds it again as the parent of pCond01L.
    if (!wide) {
        spCondBox = ShellPanel(this, QStringLiteral("spCondBox"), clWhite, Hex(0xC9C9C9), true);
        strip = spCondBox;
    } else {
        auto *inner = ShellPanel(spCondBox, QStringLiteral("spCond01"), clWhite, Hex(0xC9C9C9), true);
        strip = inner;
    }
    pCond01L = ShellPanel(strip, QStringLiteral("pCond01L"), Hex(0x8B8E95));
    pCond01L->SetCaption(QStringLiteral("조회조건"));
    pCond01L->SetFontColor(clWhite);
    edFrDate = new QLineEdit(strip);
    edFrDate->setObjectName(QStringLiteral("edFrDate"));
    edToDate = new QLineEdit(strip);
    edToDate->setObjectName(QStringLiteral("edToDate"));
    for (QLineEdit *edit : {edFrDate, edToDate}) {
        edit->setAlignment(Qt::AlignCenter);
        // The filter lets a click on the field open the calendar, see eventFilter.
        edit->installEventFilter(this);
    }
    btnFrDate = MakeButton(strip, QStringLiteral("btnFrDate"), QString(QChar(kGlyphCalendar)), Hex(0x8A8E95), false);
    btnToDate = MakeButton(strip, QStringLiteral("btnToDate"), QString(QChar(kGlyphCalendar)), Hex(0x8A8E95), false);
    btnFrDate->OnClick = btnToDate->OnClick = [this](TVoButton *) { ShowPeriodCalendar(); };
    lblTilt = ShellPanel(strip, QStringLiteral("lblTilt"), clWhite);
    lblTilt->SetCaption(QStringLiteral("~"));
    // The order must match the array of start dates in btnDateClick, which is indexed by the
    // button's place in this list.
    const char *spans[] = {"최근 7일", "15일", "1개월", "3개월", "6개월", "12개월"};
    for (int i = 0; i < 6; ++i) {
        // The number is padded to two digits, giving btnDate01 to btnDate06.
        TVoButton *button = MakeButton(strip, QStringLiteral("btnDate%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                       QString::fromUtf8(spans[i]), Hex(0xCCCCCC), false);
        for (auto set : {&TVoButton::SetUpFontColor, &TVoButton::SetDownFontColor, &TVoButton::SetHoverFontColor})
            (button->*set)(clBlack);
        button->SetDownColor(Hex(0x8B8E95));
        button->SetDownFontColor(clWhite);
        button->SetGroupIndex(1);
        // The index is captured by value, since the loop variable is gone by the time of a click.
        button->OnClick = [this, i](TVoButton *) { btnDateClick(i); };
        btnDate.append(button);
    }
    btnSearch = MakeButton(strip, QStringLiteral("btnSearch"), QStringLiteral("조회"), Hex(0xEE5F5B), true);
    btnSearch->OnClick = [this](TVoButton *) { btnSearchClick(); };
}

void TfrmLaundryIntrCompleteFrame::FieldsClear()
{
    TfrmLaundryIntrGridFrame::FieldsClear();
    if (!m_dueDate)
        return;
    // Both ends of the period go back to today, in the text form the query receives.
    edFrDate->setText(today());
    edToDate->setText(today());
    btnDate.first()->SetDown(true);
}

void TfrmLaundryIntrCompleteFrame::SetBasicData()
{
    // The due-date tab loads nothing by itself; its list waits for "조회" or a search.
    if (m_dueDate || ARun)
        return;
    RunGuard run(ARun);
    ShowIngBox(QString());
    SelectInComplete();
    // The focus goes to the search box, so the next scan or typed number lands there.
    edSearchText->setFocus();
    CloseIngBox();
}

// Fills in the period only; the list changes when "조회" is pressed. If today is the 15th, index 0
// gives the 8th to the 15th. Month steps land on the last valid day, so one month back from 31
// March is the end of February.
void TfrmLaundryIntrCompleteFrame::btnDateClick(int index)
{
    // Read once, so both ends are reckoned from the same day even around midnight.
    const QDate end = ClockToday();
    const QDate starts[] = {end.addDays(-7), end.addDays(-15), end.addMonths(-1), end.addMonths(-3), end.addMonths(-6),
                            end.addMonths(-12)};
    edFrDate->setText(starts[qBound(0, index, 5)].toString(QStringLiteral("yyyy-MM-dd")));
    edToDate->setText(end.toString(QStringLiteral("yyyy-MM-dd")));
}

void TfrmLaundryIntrCompleteFrame::ShowPeriodCalendar()
{
    EditPeriodOnCalendar(edFrDate, edToDate);
}

bool TfrmLaundryIntrCompleteFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Only the release of the left button counts, and it is consumed; the other events go to the
    // base class, which has a filter of its own.
    if ((watched == edFrDate || watched == edToDate) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        ShowPeriodCalendar();
        return true;
    }
    return TfrmLaundryIntrGridFrame::eventFilter(watched, event);
}

QString TfrmLaundryIntrCompleteFrame::ExcelName() const
{
    return m_dueDate ? QStringLiteral("출고예정일") : QStringLiteral("체류세탁물");
}

// Doesn't test ARun itself, because SetBasicData and btnSearchClick call it while their RunGuard
// holds the flag; a test here would make both do nothing.
void TfrmLaundryIntrCompleteFrame::SelectInComplete()
{
    if (m_dueDate) {
        const QString from = edFrDate->text(), to = edToDate->text();
        // The lambda refers to the local texts, so it must not be kept beyond this call.
        LoadList([&] { return IntrComplete::SelectInComplete(from, to); }, QStringLiteral("SelectInComplete"));
    } else {
        LoadList([] { return IntrComplete::SelectInComplete(); }, QStringLiteral("SelectInComplete"));
    }
}

void TfrmLaundryIntrCompleteFrame::btnSearchClick()
{
    if (ARun)
        return;
    RunGuard run(ARun);
    ShowIngBox(QString());
    SelectInComplete();
    CloseIngBox();
}

// The due-date tab lists one period only, so a garment with another release date may be missing
// from it; the named query fetches such garments before the find. The staying tab passes an empty
// name, as its list isn't limited by date.
void TfrmLaundryIntrCompleteFrame::btnFindClick()
{
    if (ARun || !SearchTextAccepted())
        return;
    if (!m_dueDate) {
        // Only the listed rows: no query, no busy box.
        RunSearch(QString());
        return;
    }
    RunGuard run(ARun);
    ShowIngBox(QString());
    RunSearch(QStringLiteral("SelectInCompleteAdd"));
    CloseIngBox();
}

void TfrmLaundryIntrCompleteFrame::btnOKClick()
{
    // Hands over the update, the customer message and the reload as separate steps. The message
    // reads the chosen receptions from the same model that the reload fills anew, so the two must
    // not change places.
    RunChosenOperation(
        QStringLiteral("선택된 항목이 없습니다.\\n완성처리할 항목을 선택해 주시기 바랍니다."), true,
        QStringLiteral("UpdateLaundryComplete"),
        [this](int wardrobeNo) { IntrComplete::UpdateLaundryComplete(*Model(), wardrobeNo); },
        // While the grid still holds the choice; a failure here never touches the completion.
        [this] { IntrComplete::SendLaunryMsg(*Model()); }, [this] { SelectInComplete(); });
}

// Places the period strip and returns the height it takes above the list: 0 for the staying tab
// and for the wide design, whose box stands beside the tiles. Unscaled, the normal design returns
// 39 + 5 = 44.
int TfrmLaundryIntrCompleteFrame::LayoutTabBars(int width)
{
    if (!m_dueDate)
        return 0;
    const int points = GetFontSize(13, 13, 15);
    const int rowHeight = ScaleHeight(39);
    // Taking 8 off the row leaves 4 above and below the controls, which matches the starting y of
    // 4.
    const int inner = rowHeight - 8, gap = ScaleWidth(4);
    QWidget *strip = pCond01L->parentWidget();
    // The wide design's condition box is as high as the tiles beside it: the dates with "조회" on
    // one line, the period buttons on the next.
    int y = 4;
    int secondLine = y;
    if (m_wide) {
        strip->setGeometry(0, 0, width, spCondBox->height());
        // Centres the two lines in the box. With a height of 80, inner 31 and gap 4, the first
        // line starts at (80 - 62 - 4) / 2 = 7 and the second at 42, which leaves 7 below.
        y = (strip->height() - 2 * inner - gap) / 2;
        secondLine = y + inner + gap;
    } else {
        spCondBox->setGeometry(0, ScaleHeight(5), width, rowHeight);
    }
    int x = 4;
    pCond01L->setFont(TextFont(points, true));
    pCond01L->setGeometry(x, y, ScaleHeight(80), inner);
    x += pCond01L->width() + gap;
    // Each field is followed directly by its square calendar button; the "~" goes in after the
    // first pair only.
    for (auto [edit, button] : {std::pair{edFrDate, btnFrDate}, std::pair{edToDate, btnToDate}}) {
        edit->setFont(TextFont(points));
        edit->setGeometry(x, y, ScaleWidth(95), inner);
        x += edit->width();
        button->setGeometry(x, y, inner, inner);
        x += inner;
        if (edit == edFrDate) {
            lblTilt->setFont(TextFont(points));
            lblTilt->setGeometry(x, y, ScaleWidth(16), inner);
            x += lblTilt->width();
        }
    }
    x += gap;
    const int searchWidth = ScaleWidth(70);
    // In the wide design "조회" closes the first line, and x returns to the left edge for the period
    // buttons below.
    if (m_wide) {
        btnSearch->setGeometry(x, y, searchWidth, inner);
        x = 4;
    }
    // The period buttons share what is left of their line.
    const int end = m_wide ? width - 4 : width - searchWidth - gap - 4;
    // Six buttons have five gaps between them. Unscaled at a width of 1000 in the normal design, x
    // is 360 and end is 922, so each gets (922 - 360 - 20) / 6 = 90. The lower bound of 1 keeps
    // the width positive when the strip is too narrow.
    const int buttonWidth = qMax(1, (end - x - 5 * gap) / 6);
    for (TVoButton *button : btnDate) {
        button->setFont(TextFont(points));
        button->setGeometry(x, secondLine, buttonWidth, inner);
        x += buttonWidth + gap;
    }
    // The space kept free when end was reckoned: with end at 922 the button runs from 926 to 996,
    // 4 short of the edge.
    if (!m_wide)
        btnSearch->setGeometry(end + gap, y, searchWidth, inner);
    return m_wide ? 0 : rowHeight + ScaleHeight(5);
}
