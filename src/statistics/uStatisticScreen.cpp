/*
 * Runs the common part of a period report: search fields, chosen period, export and layout, while
 * subclasses supply the search, the rows and the workbook. FirstShow fills the fields and puts the
 * day condition down, which leads through btnSearchCondChange to the visible panel,
 * ApplySearchCond and FormRealign. The condition button that is down is the shared state: Period
 * and the proposed file name read it afresh instead of keeping a copy. Captions and labels are
 * found again by object name, so the names given in the constructor must match those in
 * FormRealign and eventFilter.
 */
#include "uStatisticScreen.h"

#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWindowMessage.h"
#include "uikit/uCalendar02.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCustomEditPopupWindowAccess.h"
#include "uikit/uFormStyle.h"
#include "uikit/uGridExport.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

constexpr char16_t kGlyphCircle = 0xF111;
// A TColor keeps blue in the high byte and red in the low one, so the byte pairs run opposite to
// the web notation: 0x5B5FEE is red EE, green 5F, blue 5B.
constexpr TColor kSearchColor = 0x5B5FEE;   // #EE5F5B
constexpr TColor kQuickColor = 0xCCCCCC;
constexpr TColor kCondUpColor = 0xBBBBBB;
constexpr TColor kGlyphColor = 0xFFAE48;    // #48AEFF

using namespace StatisticLook;

} // namespace

// Creates the widgets without positions or dates; the year combos stay empty until
// InitSearchFields and the geometry comes from FormRealign.
TStatisticScreen::TStatisticScreen(const QString &formName, const QString &caption, const QString &pattern)
    : TStatisticForm(formName, caption), m_pattern(pattern)
{

    pSearchBox = new QWidget(this);
    pSearchBox->setObjectName(QStringLiteral("pSearchBox"));
    spCond01 = Row(pSearchBox, QStringLiteral("spCond01"));
    spCond02 = Row(pSearchBox, QStringLiteral("spCond02"));
    spCond03 = Row(pSearchBox, QStringLiteral("spCond03"));
    spCond04 = Row(pSearchBox, QStringLiteral("spCond04"));
    const std::array<TVoShapePanel *, 3> periods{spCond01, spCond02, spCond03};
    for (int i = 0; i < 3; ++i) {
        // The number is padded to two digits, so i = 0 gives "pCond01L". FormRealign looks the
        // caption up under the same name and uses the result without a null check, so a rename has
        // to be made in both places.
        Caption(periods[i], QStringLiteral("pCond%1L").arg(i + 1, 2, 10, QLatin1Char('0')), QStringLiteral("조회(기간)"));
        Text(periods[i], QStringLiteral("lblTilt%1").arg(i + 1, 2, 10, QLatin1Char('0')), QStringLiteral("~"));
        btnSearch[i] = SearchButton(periods[i], QStringLiteral("btnSearch%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        // The three search buttons can share one handler because Period() finds out by itself
        // which condition is down.
        btnSearch[i]->OnClick = [this](TVoButton *) { btnSearchClick(); };
        btnExcel[i] = ExcelButton(periods[i], QStringLiteral("btnExcel%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        btnExcel[i]->OnClick = [this](TVoButton *) { btnExcelClick(); };
    }
    edFrDate = DateEdit(spCond01, QStringLiteral("edFrDate"));
    edToDate = DateEdit(spCond01, QStringLiteral("edToDate"));
    // The filter turns a mouse release on either date field into the period calendar, as the two
    // calendar buttons do.
    for (QLineEdit *edit : {edFrDate, edToDate})
        edit->installEventFilter(this);
    btnFrDate = GlyphButton(spCond01, QStringLiteral("btnFrDate"), kGlyphCalendar, kGlyphColor);
    btnToDate = GlyphButton(spCond01, QStringLiteral("btnToDate"), kGlyphCalendar, kGlyphColor);
    btnFrDate->OnClick = btnToDate->OnClick = [this](TVoButton *) { ShowPeriodCalendar(); };
    const QStringList quick{QStringLiteral("최근 7일"), QStringLiteral("15일"), QStringLiteral("1개월"),
                            QStringLiteral("3개월"), QStringLiteral("6개월"), QStringLiteral("12개월")};
    for (int i = 0; i < 6; ++i) {
        btnDate[i] = new TVoButton(spCond01, quick[i]);
        btnDate[i]->setObjectName(QStringLiteral("btnDate%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        StyleDialogButton(btnDate[i], kQuickColor, ScreenLook::FontPoints(), false);
        btnDate[i]->SetUpFontColor(clBlack);
        btnDate[i]->SetDownFontColor(clBlack);
        btnDate[i]->SetHoverFontColor(clBlack);
        btnDate[i]->SetRadius(2);
        btnDate[i]->SetBorderWidth(1);
        // i is captured by value, since the loop variable is gone when the click comes;
        // btnDateClick counts from 1.
        btnDate[i]->OnClick = [this, i](TVoButton *) { btnDateClick(i + 1); };
    }
    // InitSearchFields selects months by index, so this list has to start with January and run in
    // calendar order.
    const QStringList months = StatisticMonthItems();
    cbFrYear01 = Combo(spCond02, QStringLiteral("cbFrYear01"), {});
    cbFrMonth01 = Combo(spCond02, QStringLiteral("cbFrMonth01"), months);
    cbToYear01 = Combo(spCond02, QStringLiteral("cbToYear01"), {});
    cbToMonth01 = Combo(spCond02, QStringLiteral("cbToMonth01"), months);
    cbFrYear02 = Combo(spCond03, QStringLiteral("cbFrYear02"), {});
    cbToYear02 = Combo(spCond03, QStringLiteral("cbToYear02"), {});

    Caption(spCond04, QStringLiteral("pCond04L"), QStringLiteral("조회(조건)"));
    const QStringList words{QStringLiteral("일별"), QStringLiteral("월별"), QStringLiteral("년도별")};
    for (int i = 0; i < 3; ++i) {
        TVoButton *button = GlyphButton(spCond04, QStringLiteral("btnSearchCond%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                        kGlyphCircle, kCondUpColor);
        button->setFont(IconFont(ScreenLook::FontPoints() + 2));
        button->SetDownFontColor(kSearchColor);
        button->SetHoverFontColor(kSearchColor);
        button->SetGroupIndex(1);
        // A button reports its coming up as well as its going down; the handler sorts out the
        // former.
        button->OnChange = [this](TVoButton *sender) { btnSearchCondChange(sender); };
        btnSearchCond[i] = button;
        // The words have no click of their own: the filter passes a release on one to the dot of
        // the same number.
        Text(spCond04, QStringLiteral("lblSearchCond%1").arg(i + 1, 2, 10, QLatin1Char('0')), words[i])->installEventFilter(this);
    }

    resize(ScaleWidth(1024), ScaleHeight(700));
}

// Takes the first button that is down and falls back to 0, by day, when none is, so callers need
// no case for "nothing chosen".
int TStatisticScreen::DownCondition() const
{
    for (int i = 0; i < 3; ++i)
        if (btnSearchCond[i]->Down())
            return i;
    return 0;
}

// Reads just the fields of the condition that is down; what stands in the two hidden panels has no
// influence.
TStatisticPeriod TStatisticScreen::Period() const
{
    switch (DownCondition()) {
    case 1:
        return MonthPeriod(StatisticYearOf(cbFrYear01->currentText()), StatisticMonthOf(cbFrMonth01->currentText()),
                           StatisticYearOf(cbToYear01->currentText()), StatisticMonthOf(cbToMonth01->currentText()));
    case 2:
        return YearPeriod(StatisticYearOf(cbFrYear02->currentText()), StatisticYearOf(cbToYear02->currentText()));
    default: {
        const QDate from = QDate::fromString(edFrDate->text(), QStringLiteral("yyyy-MM-dd"));
        const QDate to = QDate::fromString(edToDate->text(), QStringLiteral("yyyy-MM-dd"));
        // Each end falls back to today on its own, so an empty or unreadable start date leaves a
        // valid end date in force.
        return DayPeriod(from.isValid() ? from : ClockToday(), to.isValid() ? to : ClockToday());
    }
    }
}

QString TStatisticScreen::ProposedExcelName(const QDateTime &now) const
{
    // The two-argument arg() replaces both places in one pass, so a percent sign in the condition
    // word is not taken for a place marker. A moment of 7 March 2025, 14:05:09 becomes
    // 20250307140509.
    return m_pattern.arg(StatisticConditionWord(DownCondition()), now.toString(QStringLiteral("yyyyMMddhhmmss")));
}

void TStatisticScreen::FirstShow()
{
    // The fields come first because ReportFirstShow may already ask for Period(). Pending
    // arguments are cleared here without being read.
    InitSearchFields();
    if (gArgs.Apply)
        ClearArgs(gArgs);
    ReportFirstShow();
}

void TStatisticScreen::InitSearchFields()
{
    const QDate today = ClockToday();
    edFrDate->setText(today.toString(QStringLiteral("yyyy-MM-dd")));
    edToDate->setText(edFrDate->text());
    // The indexes below take entry 0 as the current year and entry 1 as the year before it.
    const QStringList years = StatisticYearItems(today.year());
    for (QComboBox *box : {cbFrYear01, cbToYear01, cbFrYear02, cbToYear02}) {
        box->clear();
        box->addItems(years);
    }
    // The twelve months that end with this one; in December they start in January.
    if (today.month() == 12) {
        cbFrYear01->setCurrentIndex(0);
        cbFrMonth01->setCurrentIndex(0);
    } else {
        // The minimum keeps the index valid when the list holds a single year; an empty list gives
        // -1, which a combo box takes as no selection.
        cbFrYear01->setCurrentIndex(std::min(1, int(years.size()) - 1));
        // Month indexes start at 0, so the month number itself points one month further on. In
        // March 2025 index 3 is April, of 2024, and the end is index 2, March 2025: twelve months.
        cbFrMonth01->setCurrentIndex(today.month());
    }
    cbToYear01->setCurrentIndex(0);
    cbToMonth01->setCurrentIndex(today.month() - 1);
    cbFrYear02->setCurrentIndex(std::min(1, int(years.size()) - 1));
    cbToYear02->setCurrentIndex(0);
    // Stays last, so that ApplySearchCond and the layout find the dates and combos already filled.
    btnSearchCond[0]->SetDown(true); // its change shows the day panel
}

void TStatisticScreen::btnDateClick(int which)
{
    // The clock is read once, so both dates come from the same moment even when midnight passes
    // during the click.
    const QDateTime now = ClockNow();
    QDate from = now.date();
    switch (which) {
    // Counted in elapsed hours: 168 are 7 days and 360 are 15, so on 20 March the fields run from
    // 13 March or from 5 March.
    case 1: from = now.addSecs(-168 * 3600).date(); break;
    case 2: from = now.addSecs(-360 * 3600).date(); break;
    // addMonths clips to the last day of a shorter month: one month before 31 March is 28
    // February, or 29 in a leap year.
    case 3: from = now.date().addMonths(-1); break;
    case 4: from = now.date().addMonths(-3); break;
    case 5: from = now.date().addMonths(-6); break;
    case 6: from = now.date().addMonths(-12); break;
    default: break;
    }
    edFrDate->setText(from.toString(QStringLiteral("yyyy-MM-dd")));
    edToDate->setText(now.date().toString(QStringLiteral("yyyy-MM-dd")));
}

void TStatisticScreen::ShowPeriodCalendar()
{
    EditPeriodOnCalendar(edFrDate, edToDate);
}

void TStatisticScreen::btnSearchCondChange(TVoButton *sender)
{
    // A switch can report two changes, the old button coming up and the new one going down. Acting
    // on the second alone avoids handling one switch twice.
    if (!sender->Down())
        return;
    const std::array<TVoShapePanel *, 3> periods{spCond01, spCond02, spCond03};
    for (int i = 0; i < 3; ++i)
        periods[i]->setVisible(btnSearchCond[i] == sender);
    // The report adapts to the new condition before the layout runs, because FormRealign calls
    // back into LayoutConditionExtras and LayoutClient, which may depend on it.
    ApplySearchCond();
    FormRealign();
}

void TStatisticScreen::btnSearchClick()
{
    // Period() is evaluated inside the guarded call, so the fields are read when the search really
    // runs.
    RunGuarded(SearchRoutine(), [this] { Search(Period()); });
}

void TStatisticScreen::btnExcelClick()
{
    // While a search runs the rows may be incomplete, so the click is dropped without a message.
    if (ARun)
        return;
    // Comes before the row test so that HasRows judges the view to be exported. The view may
    // therefore have changed even when there is nothing to export.
    PrepareExport();
    if (!HasRows())
        return;
    // The writer takes its file name from ExportWorkbook rather than reusing the proposal.
    ExportWorkbook(ProposedExcelName(ClockNow()), QStringLiteral("btnExcelClick"),
                   [this](const QString &fileName) { WriteWorkbook(fileName); });
}

// Returning true ends the event here, so the watched widget does not see that release; its press
// has already reached it. Other events go on to the base class.
bool TStatisticScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == edFrDate || watched == edToDate) {
            ShowPeriodCalendar();
            return true;
        }
        for (int i = 0; i < 3; ++i)
            if (watched->objectName() == QStringLiteral("lblSearchCond%1").arg(i + 1, 2, 10, QLatin1Char('0'))) {
                // Click() sends the word down the same path as its dot, so the change handler does
                // the switching in both cases.
                btnSearchCond[i]->Click();
                return true;
            }
    }
    return TStatisticForm::eventFilter(watched, event);
}

// Recomputes each position from the current form size and keeps nothing between calls, so it can
// run at any time once the widgets exist. In the examples below the scaling factor is taken as 1
// and the form as 1024 wide.
void TStatisticScreen::FormRealign()
{
    const int w = width();
    const int titleHeight = PlaceTitle();
    const int left = ScaleWidth(10), top = ScaleHeight(5), bottom = ScaleHeight(10);
    const int rowHeight = ScaleHeight(39);
    const int inner = ScaleHeight(5);
    const int field = rowHeight - 2 * inner;
    const int boxWidth = w - 2 * left;
    // The two rows share one pixel line, so their borders do not double: with rows of 39 the box
    // is 77 high.
    pSearchBox->setGeometry(left, titleHeight + top, boxWidth, 2 * rowHeight - 1);
    const int captionWidth = ScaleWidth(100);
    const int buttonWidth = ScaleWidth(80);
    const std::array<TVoShapePanel *, 3> periods{spCond01, spCond02, spCond03};
    for (int i = 0; i < 3; ++i) {
        TVoShapePanel *panel = periods[i];
        // The three period panels lie on the same rectangle, so btnSearchCondChange must keep one
        // of them visible at a time.
        panel->setGeometry(0, 0, boxWidth, rowHeight);
        panel->findChild<QWidget *>(QStringLiteral("pCond%1L").arg(i + 1, 2, 10, QLatin1Char('0')))
            ->setGeometry(0, 0, captionWidth, rowHeight);
        // Placed from the right edge inwards, Excel outermost: in a box of 1004 the Excel button
        // starts at 919 and the search button at 834.
        int right = boxWidth - inner;
        for (TVoButton *button : {btnExcel[i], btnSearch[i]}) {
            right -= buttonWidth;
            button->setGeometry(right, inner, buttonWidth, field);
            right -= inner;
        }
    }
    QWidget *tilde = nullptr;
    // Day panel: from, its calendar, "~", to, its calendar, the quick periods.
    int x = captionWidth + inner;
    const int dateWidth = ScaleWidth(100);
    edFrDate->setGeometry(x, inner, dateWidth, field);
    x += dateWidth;
    btnFrDate->setGeometry(x, inner, field, field);
    x += field;
    tilde = spCond01->findChild<QWidget *>(QStringLiteral("lblTilt01"));
    tilde->setGeometry(x, inner, ScaleWidth(16), field);
    x += ScaleWidth(16);
    edToDate->setGeometry(x, inner, dateWidth, field);
    x += dateWidth;
    btnToDate->setGeometry(x, inner, field, field);
    x += field + inner;
    // The quick buttons run from 384 to 754 and so end before the search button at 834. Wider
    // buttons or a seventh one use up that gap.
    for (TVoButton *button : btnDate) {
        const int width = ScaleWidth(button == btnDate[0] ? 70 : 55);
        button->setGeometry(x, inner, width, field);
        x += width + inner;
    }
    // Month and year panels: the combos.
    const int yearWidth = ScaleWidth(90), monthWidth = ScaleWidth(70);
    x = captionWidth + inner;
    for (QWidget *box : {static_cast<QWidget *>(cbFrYear01), static_cast<QWidget *>(cbFrMonth01)}) {
        box->setGeometry(x, inner, box == cbFrYear01 ? yearWidth : monthWidth, field);
        // The width is read back from the widget because setGeometry keeps to its minimum and
        // maximum size, which may differ from the width asked for.
        x += box->width() + inner;
    }
    spCond02->findChild<QWidget *>(QStringLiteral("lblTilt02"))->setGeometry(x, inner, ScaleWidth(16), field);
    x += ScaleWidth(16) + inner;
    for (QWidget *box : {static_cast<QWidget *>(cbToYear01), static_cast<QWidget *>(cbToMonth01)}) {
        box->setGeometry(x, inner, box == cbToYear01 ? yearWidth : monthWidth, field);
        x += box->width() + inner;
    }
    x = captionWidth + inner;
    cbFrYear02->setGeometry(x, inner, yearWidth, field);
    x += yearWidth + inner;
    spCond03->findChild<QWidget *>(QStringLiteral("lblTilt03"))->setGeometry(x, inner, ScaleWidth(16), field);
    x += ScaleWidth(16) + inner;
    cbToYear02->setGeometry(x, inner, yearWidth, field);

    // Condition panel under the period panel.
    spCond04->setGeometry(0, rowHeight - 1, boxWidth, rowHeight);
    spCond04->findChild<QWidget *>(QStringLiteral("pCond04L"))->setGeometry(0, 0, captionWidth, rowHeight);
    x = captionWidth + inner;
    // Each dot is tapped in a finger's width and the panel's whole height, its caption beside it.
    const int dot = std::max(field, ScreenLook::kFingerSize);
    for (int i = 0; i < 3; ++i) {
        btnSearchCond[i]->setGeometry(x, 0, dot, rowHeight);
        x += dot;
        QWidget *caption = spCond04->findChild<QWidget *>(QStringLiteral("lblSearchCond%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        caption->setGeometry(x, inner, ScaleWidth(56), field);
        x += ScaleWidth(56) + inner;
    }
    // x now stands behind the last caption and its margin, so a report can go on placing its own
    // widgets from there.
    LayoutConditionExtras(x, inner, field);

    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the added 1.
    const int clientTop = pSearchBox->geometry().bottom() + 1 + top;
    // A form lower than the search box would give a negative height; the panel then gets 0.
    pClient->setGeometry(left, clientTop, boxWidth, std::max(0, height() - clientTop - bottom));
    // The area is in the coordinates of pClient, so it starts at 0, 0 and not at the panel's place
    // on the form.
    LayoutClient(QRect(QPoint(0, 0), pClient->size()));
}
