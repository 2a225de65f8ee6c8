/*
 * Shows one month as 42 day buttons and keeps the chosen day as text in AChoiceDay. The arrows,
 * the combos, a tapped day of a neighbouring month and SetData all lead to CalCalendar, which
 * refills the buttons and stores each one's date in its Value fields, where DayButtonDown reads it
 * back. ARun is held while code sets the combos, so that their change signals don't draw a
 * half-changed year and month. FieldsClear fills the combos and has to run before the arrows can
 * move.
 */
#include "uCalendarFrame.h"

#include "foundation/uParams.h"
#include "uCalendarDays.h"
#include "uColorConverter.h"
#include "uCss.h"
#include "uFormStyle.h"
#include "uRunGuard.h"
#include "uScreenMetrics.h"
#include "uUiFonts.h"
#include "uVoButton.h"
#include "uVoEditPanel.h"
#include "uVoShapePanel.h"

#include <QComboBox>
#include <QLabel>

TfrmCalendar::TfrmCalendar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCalendar"));
    pTop = new TVoShapePanel(this);
    pTop->SetColor(clWhite);
    pTop->SetBorderType(btNone);
    btnPrevMonth = new TVoButton(pTop, QStringLiteral("◀ 지난달"));
    btnPrevMonth->setObjectName(QStringLiteral("btnPrevMonth"));
    btnNextMonth = new TVoButton(pTop, QStringLiteral("다음달 ▶"));
    btnNextMonth->setObjectName(QStringLiteral("btnNextMonth"));
    // Both arrows share one handler, because CalCalendar leaves the target year and month in the
    // button itself.
    for (TVoButton *b : {btnPrevMonth, btnNextMonth})
        b->OnClick = [this](TVoButton *sender) { btnMonthClick(sender); };
    pedYear = new TVoEditPanel(pTop);
    cbYear = new QComboBox(pedYear);
    cbYear->setObjectName(QStringLiteral("cbYear"));
    new QLabel(QStringLiteral("년"), pTop);
    pedMonth = new TVoEditPanel(pTop);
    cbMonth = new QComboBox(pedMonth);
    cbMonth->setObjectName(QStringLiteral("cbMonth"));
    new QLabel(QStringLiteral("월"), pTop);
    // These signals also come from changes made by code, not only by the user; comboChanged tells
    // them apart by ARun.
    connect(cbYear, &QComboBox::currentTextChanged, this, [this] { comboChanged(); });
    connect(cbMonth, &QComboBox::currentTextChanged, this, [this] { comboChanged(); });

    pClient = new TVoShapePanel(this);
    pClient->SetColor(clWhite);
    pClient->SetBorderType(btNone);
    const char *names[] = {"일", "월", "화", "수", "목", "금", "토"};
    for (const char *name : names) {
        auto *label = new TVoShapePanel(pClient);
        label->SetCaption(QString::fromUtf8(name));
        label->SetColor(0xEFEFEF);
        m_weekdays << label;
    }
    for (int n = 1; n <= 42; ++n) {
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        auto *cell = new TVoShapePanel(pClient);
        cell->setObjectName(QStringLiteral("pDay") + number);
        cell->SetColor(clWhite);
        auto *button = new TVoButton(cell);
        button->setObjectName(QStringLiteral("btnDay") + number);
        button->SetBorderType(btCircle);
        button->SetGroupIndex(1);
        button->SetFocusEnable(false);
        button->OnChange = [this](TVoButton *sender) { DayButtonDown(sender); };
        auto *bar = new TVoShapePanel(cell);
        bar->setObjectName(QStringLiteral("pToday") + number);
        bar->SetBorderType(btNone);
        m_cells << cell;
        m_dayButtons << button;
        m_todayBars << bar;
    }
    FormRealign();
}

void TfrmCalendar::FieldsClear()
{
    // Without the guard, clearing and filling the lists would call CalCalendar while they are
    // incomplete.
    RunGuard guard(ARun);
    const QDate today = QDate::currentDate();
    cbYear->clear();
    // Newest first: in a current year of 2024 the list runs from 2027 down to 2000. It also limits
    // how far the arrows go.
    for (int year = today.year() + 3; year >= 2000; --year)
        cbYear->addItem(QString::number(year));
    cbMonth->clear();
    for (int month = 1; month <= 12; ++month)
        cbMonth->addItem(QString::number(month));
    cbYear->setCurrentText(QString::number(today.year()));
    cbMonth->setCurrentText(QString::number(today.month()));
    // AChoiceDay is left as it was, so a day chosen earlier is still marked if it lies in this
    // month.
    CalCalendar(today.year(), today.month());
}

void TfrmCalendar::SetData(const QString &AValue)
{
    AChoiceDay = AValue;
    // An empty value removes the choice but keeps the month the combos show; the redraw then
    // leaves no day marked.
    if (AValue.isEmpty()) {
        CalCalendar(comboNumber(cbYear, QDate::currentDate().year()), comboNumber(cbMonth, QDate::currentDate().month()));
        return;
    }
    // Callers pass "yyyy-mm-dd"; it is read so under every locale.
    const QDate date = QDate::fromString(AValue.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return;
    // Keeps the year's change from drawing the new year with the old month; the call below draws
    // once with both.
    RunGuard guard(ARun);
    cbYear->setCurrentText(QString::number(date.year()));
    cbMonth->setCurrentText(QString::number(date.month()));
    CalCalendar(date.year(), date.month());
}

int TfrmCalendar::comboNumber(QComboBox *combo, int fallback) const
{
    bool ok = false;
    // An empty combo, as before FieldsClear, fails the conversion and yields the fallback.
    const int value = combo->currentText().toInt(&ok);
    return ok ? value : fallback;
}

// Draws the given month without setting the combos; callers keep the two in step.
void TfrmCalendar::CalCalendar(int AYear, int AMonth)
{
    // January steps back to December of the year before, and December forward to January of the
    // next: 2024-12 gives 2024-11 and 2025-1.
    const int py = AMonth >= 2 ? AYear : AYear - 1, pm = AMonth >= 2 ? AMonth - 1 : 12;
    const int ny = AMonth + 1 <= 12 ? AYear : AYear + 1, nm = AMonth + 1 <= 12 ? AMonth + 1 : 1;
    btnPrevMonth->Value1 = py;
    btnPrevMonth->Value2 = pm;
    btnNextMonth->Value1 = ny;
    btnNextMonth->Value2 = nm;
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const TCalendarCells cells = CalendarCells(AYear, AMonth);
    // A copy, so that all cells are compared with the same choice even if a button's change
    // handler writes AChoiceDay during the loop.
    const QString choice = AChoiceDay;
    for (int n = 1; n <= 42; ++n) {
        const TCalendarCell &cell = cells[n - 1];
        TVoButton *button = m_dayButtons.at(n - 1);
        const QString day = QString::number(cell.Date.day());
        button->SetUpCaption(day);
        button->SetDownCaption(day);
        button->SetHoverCaption(day);
        // The order is day, year, month, and DayButtonDown relies on it. The arrows differ: they
        // hold the year in Value1 and the month in Value2.
        button->Value1 = cell.Date.day();
        button->Value2 = cell.Date.year();
        button->Value3 = cell.Date.month();
        TColor color = gFontConfig.ContentFontColor;
        // Neighbouring months are tested first, so weekend colours reach only days of the shown
        // month. Weeks start on Sunday, so n % 7 is 1 for Sundays (1, 8, 15) and 0 for Saturdays
        // (7, 14, 21).
        if (cell.Kind == TCalendarCellKind::PreviousMonth)
            color = 0xA1A1A1;
        else if (cell.Kind == TCalendarCellKind::NextMonth)
            color = 0x707070;
        else if (n % 7 == 1)
            color = 0x5344DA;
        else if (n % 7 == 0)
            color = 0xFF0000;
        button->SetUpFontColor(color);
        button->SetHoverFontColor(color);
        // A neighbouring month's cell is not marked even when it holds the chosen date; the choice
        // appears only in its own month.
        const bool chosen = cell.Kind == TCalendarCellKind::ShownMonth
                            && CalendarDayText(AYear, AMonth, cell.Date.day()) == choice;
        button->SetDown(chosen);
        // Unlike the choice, today is marked in a neighbouring month's cell too. On other days the
        // bar is white like the cell.
        m_todayBars.at(n - 1)->SetColor(cell.Date.toString(QStringLiteral("yyyyMMdd")) == today ? 0x5344DA : 0xFFFFFF);
    }
}

void TfrmCalendar::DayButtonDown(TVoButton *AButton)
{
    // A button that is up chooses nothing, so releasing the others below can't change AChoiceDay.
    if (!AButton->Down())
        return;
    const int day = AButton->Value1.toInt(), year = AButton->Value2.toInt(), month = AButton->Value3.toInt();
    AChoiceDay = CalendarDayText(year, month, day);
    for (TVoButton *other : m_dayButtons)
        if (other != AButton && other->Down())
            other->SetDown(false);
    // A day of the shown month needs no redraw, since its button is already down.
    if (QString::number(year) == cbYear->currentText() && QString::number(month) == cbMonth->currentText())
        return;
    // A month the combos don't offer is still chosen, but the view stays. The grid of January 2000
    // starts with days of December 1999: tapping the 31st sets 1999-12-31 and January remains
    // shown.
    if (cbYear->findText(QString::number(year)) < 0 || cbMonth->findText(QString::number(month)) < 0)
        return;
    RunGuard guard(ARun);
    cbYear->setCurrentText(QString::number(year));
    cbMonth->setCurrentText(QString::number(month));
    // The tapped date now sits in another cell of the new grid, and the redraw marks that one
    // through AChoiceDay.
    CalCalendar(year, month);
}

void TfrmCalendar::btnMonthClick(TVoButton *sender)
{
    const QString year = sender->Value1.toString(), month = sender->Value2.toString();
    // Stops the arrows at the ends of the year list: from January 2000 the target is 1999-12,
    // which isn't offered.
    if (cbYear->findText(year) < 0 || cbMonth->findText(month) < 0)
        return;
    {
        // Going from December 2024 to January 2025 would otherwise draw December 2025 in between,
        // as the year is set first.
        RunGuard guard(ARun);
        cbYear->setCurrentText(year);
        cbMonth->setCurrentText(month);
    }
    CalCalendar(comboNumber(cbYear, QDate::currentDate().year()), comboNumber(cbMonth, QDate::currentDate().month()));
}

void TfrmCalendar::comboChanged()
{
    // Code that holds ARun redraws by itself once both combos are set.
    if (ARun)
        return;
    CalCalendar(comboNumber(cbYear, QDate::currentDate().year()), comboNumber(cbMonth, QDate::currentDate().month()));
}

void TfrmCalendar::FormRealign()
{
    const int font = GetFontSize(13, 13, 15);
    setFont(TextFont(QStringLiteral("맑은 고딕"), font));
    const int topPad = ScaleHeight(5);
    const int lineHeight = ScaleHeight(39);
    pTop->SetPadding(QMargins(0, topPad, 0, 0));
    pTop->SetBorderColor(0xC9C9C9);
    const int cellSide = ScaleWidth(60);
    const int gridWidth = 7 * cellSide;

    for (TVoButton *b : {btnPrevMonth, btnNextMonth}) {
        StyleKey(b, GetFontSize(15, 18, 20), true);
        b->SetHoverColor(AdjustLuminance(clWhite, 90));
        b->SetUpBorderColor(0xC9C9C9);
        b->SetDownBorderColor(0xC9C9C9);
        b->SetHoverBorderColor(0xC9C9C9);
        b->SetDownCaption(b->UpCaption());
    }
    btnPrevMonth->setGeometry(0, topPad, ScaleWidth(80), lineHeight);
    btnNextMonth->setGeometry(gridWidth - ScaleWidth(80), topPad, ScaleWidth(80), lineHeight);
    const int yearWidth = ScaleWidth(70), monthWidth = ScaleWidth(57);
    // The two labels have no fields of their own and are found in the order the constructor made
    // them, year before month. Another label made directly in pTop ahead of them would shift the
    // pairing below.
    const QList<QLabel *> labels = pTop->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    const int labelWidth = 24;
    // Centres the group; the 8 is its inner gaps of 2, 4 and 2. With unscaled sizes it is 70 + 57
    // + 48 + 8 = 183 wide, so in 420 it starts at 118.
    int x = (gridWidth - (yearWidth + monthWidth + 2 * labelWidth + 8)) / 2;
    for (auto [panel, combo, width, label] :
         {std::tuple{pedYear, cbYear, yearWidth, labels.value(0)}, std::tuple{pedMonth, cbMonth, monthWidth, labels.value(1)}}) {
        panel->SetNormalBorderColor(0xC9C9C9);
        panel->SetFocusBorderColor(0x5A5AFF);
        panel->SetBorderType(btRgn);
        panel->SetRadius(2);
        panel->setGeometry(x, topPad, width, lineHeight);
        combo->setFont(TextFont(QStringLiteral("맑은 고딕"), font));
        // The inset of 2 on each side leaves the panel's border visible around the combo.
        combo->setGeometry(2, 2, width - 4, lineHeight - 4);
        x += width + 2;
        if (label) {
            label->setFont(TextFont(QStringLiteral("맑은 고딕"), font, true));
            label->setGeometry(x, topPad, labelWidth, lineHeight);
        }
        x += labelWidth + 4;
    }
    const int topHeight = lineHeight + topPad;
    pTop->setGeometry(0, 0, gridWidth, topHeight);

    // Names and cells are placed as one list of 49 in rows of seven: indexes 0 to 6 are the
    // weekday names, and index 7 is cell 1, at the left of the second row.
    QList<TVoShapePanel *> panels = m_weekdays;
    panels += m_cells;
    for (int i = 0; i < panels.size(); ++i) {
        TVoShapePanel *panel = panels.at(i);
        panel->setFont(TextFont(QStringLiteral("맑은 고딕"), font, true));
        panel->SetFontColor(clBlack);
        panel->SetBorderColor(0xC9C9C9);
        panel->setGeometry((i % 7) * cellSide, (i / 7) * cellSide, cellSide, cellSide);
    }
    for (int n = 0; n < 42; ++n) {
        TVoButton *button = m_dayButtons.at(n);
        button->setFont(TextFont(QStringLiteral("맑은 고딕"), font, true));
        button->SetDownFontColor(clWhite);
        button->SetUpColor(clWhite);
        button->SetHoverColor(clWhite);
        button->SetDownColor(0x9E9B10);
        button->SetUpBorderColor(clWhite);
        button->SetDownBorderColor(clWhite);
        button->SetHoverBorderColor(clWhite);
        // Inner padding 10, 10, 10 and 1; the bar 4 high sits 5 below the button.
        button->setGeometry(10, 10, cellSide - 20, cellSide - 20);
        // With a cell side of 60 the button ends at 50 and the bar covers 55 to 59, which leaves
        // the 1 at the bottom.
        m_todayBars.at(n)->setGeometry(10, cellSide - 20 + 10 + 5, cellSide - 20, 4);
    }
    const int margin = 10;
    // Seven rows: the weekday names and six weeks.
    pClient->setGeometry(0, topHeight + margin, gridWidth, 7 * cellSide);
    AFrameWidth = gridWidth;
    // With unscaled sizes the frame is 420 wide and 420 + 44 + 10 = 474 high. Both values must
    // follow any change of the layout above, as GetFrameWidth and GetFrameHeight report them.
    AFrameHeight = 7 * cellSide + topHeight + margin;
    resize(AFrameWidth, AFrameHeight);
    AFirstRealign = false;
}
