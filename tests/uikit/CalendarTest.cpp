/*
 * Checks the calendar from the inside out: first the 42 cells worked out for a month, then the
 * frame that shows them with its year and month lists, then the dialogs for a date, a period and a
 * delivery time. Cells are numbered from 1, seven to a row, starting on Sunday. Where a dialog
 * would raise an alert, a recording presenter takes its place and keeps the text. That presenter
 * is a local object, so it is uninstalled before its test returns.
 */
#include "UikitTestSupport.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "uikit/uCalendar01.h"
#include "uikit/uCalendar02.h"
#include "uikit/uCalendar03.h"
#include "uikit/uCalendarDays.h"
#include "uikit/uCalendarFrame.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoEditPanel.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Records what the routines would show instead of opening the alert.
class RecordingPresenter : public TMessagePresenter
{
public:
    void ShowAlert(const QString &text, int style, int) override { alerts << text; styles << style; }
    // Every question is answered with cancel, so nothing waits for a user.
    int ShowConfirm(const QString &) override { return mrCancel; }
    void ShowBusy(const QString &) override {}
    void CloseBusy() override {}
    QStringList alerts;
    QList<int> styles;
};

// A run of neighbouring cells in one month whose days count up by one from firstDay.
struct Span { int firstCell, lastCell; int firstDay; TCalendarCellKind kind; int month; };

void expectLayout(int year, int month, const std::vector<Span> &spans)
{
    const TCalendarCells cells = CalendarCells(year, month);
    for (const Span &span : spans)
        for (int n = span.firstCell; n <= span.lastCell; ++n) {
            // Cells are numbered from 1 in the tests, but the container is indexed from 0.
            const TCalendarCell &cell = cells[n - 1];
            // In the span {7, 37, 1}, for example, cell 21 must hold day 1 + 21 - 7 = 15.
            EXPECT_EQ(cell.Date.day(), span.firstDay + n - span.firstCell) << year << "-" << month << " cell " << n;
            EXPECT_EQ(cell.Date.month(), span.month) << "cell " << n;
            EXPECT_EQ(cell.Kind, span.kind) << "cell " << n;
        }
}

} // namespace

TEST(CalendarDays, February2015StartsInTheFirstCell)
{
    // 1 February 2015 was a Sunday and the month has 28 days, so it fills four whole rows. No row
    // of January is put in front, and March takes the last 14 cells.
    expectLayout(2015, 2, {{1, 28, 1, TCalendarCellKind::ShownMonth, 2}, {29, 42, 1, TCalendarCellKind::NextMonth, 3}});
}

TEST(CalendarDays, August2020StartsOnSaturday)
{
    // Six cells of July, 26 to 31, come before Saturday 1 August; its 31 days end in cell 37,
    // which leaves five for September.
    expectLayout(2020, 8, {{1, 6, 26, TCalendarCellKind::PreviousMonth, 7},
                           {7, 37, 1, TCalendarCellKind::ShownMonth, 8},
                           {38, 42, 1, TCalendarCellKind::NextMonth, 9}});
}

TEST(CalendarFrame, ShowsTheChosenDayAndColoursTheWeekends)
{
    InitParams();
    TfrmCalendar frame;
    frame.FieldsClear();
    frame.SetData(QStringLiteral("2020-08-15"));
    EXPECT_EQ(frame.cbYear->currentText(), QStringLiteral("2020"));
    EXPECT_EQ(frame.cbMonth->currentText(), QStringLiteral("8"));
    EXPECT_EQ(frame.DayButton(1)->UpCaption(), QStringLiteral("26"));
    // Cell 1 is a Sunday and cell 42 a Saturday, yet both are grey: the weekend colours apply to
    // the shown month only.
    EXPECT_EQ(frame.DayButton(1)->UpFontColor(), TColor(0xA1A1A1));  // July, grey
    EXPECT_EQ(frame.DayButton(8)->UpFontColor(), TColor(0x5344DA));  // Sunday 2 August
    // Blue stands in the high byte of a TColor, so 0xFF0000 is blue, not red.
    EXPECT_EQ(frame.DayButton(21)->UpFontColor(), TColor(0xFF0000)); // Saturday 15 August
    EXPECT_EQ(frame.DayButton(42)->UpFontColor(), TColor(0x707070)); // September
    EXPECT_TRUE(frame.DayButton(21)->Down());
    EXPECT_FALSE(frame.DayButton(20)->Down());
    EXPECT_EQ(frame.GetDate(), QStringLiteral("2020-08-15"));
}

TEST(CalendarFrame, MonthButtonsCrossTheYearWithinTheList)
{
    InitParams();
    TfrmCalendar frame;
    frame.FieldsClear();
    frame.SetData(QStringLiteral("2001-01-10"));
    frame.show();
    QTest::mouseClick(frame.btnPrevMonth, Qt::LeftButton);
    EXPECT_EQ(frame.cbYear->currentText(), QStringLiteral("2000"));
    EXPECT_EQ(frame.cbMonth->currentText(), QStringLiteral("12"));
    QTest::mouseClick(frame.btnNextMonth, Qt::LeftButton);
    EXPECT_EQ(frame.cbMonth->currentText(), QStringLiteral("1"));
    // January of the first year in the list: one step further back has nowhere to go, so the view
    // must stay.
    frame.SetData(QStringLiteral("2000-01-03"));
    QTest::mouseClick(frame.btnPrevMonth, Qt::LeftButton); // 1999 is not in the list
    EXPECT_EQ(frame.cbYear->currentText(), QStringLiteral("2000"));
    EXPECT_EQ(frame.cbMonth->currentText(), QStringLiteral("1"));
}

TEST(CalendarFrame, TouchingAGreyDayOfTheNextMonthShowsThatMonth)
{
    InitParams();
    TfrmCalendar frame;
    frame.FieldsClear();
    frame.SetData(QStringLiteral("2015-02-10"));
    frame.show();
    // March starts in cell 29, so cell 33 holds day 1 + 33 - 29 = 5.
    QTest::mouseClick(frame.DayButton(33), Qt::LeftButton); // 5 March
    EXPECT_EQ(frame.GetDate(), QStringLiteral("2015-03-05"));
    EXPECT_EQ(frame.cbMonth->currentText(), QStringLiteral("3"));
    // March 2015 starts on a Sunday too: the 5th is cell 5.
    EXPECT_TRUE(frame.DayButton(5)->Down());
}

TEST(CalendarFrame, TextThatIsNoDateKeepsTheView)
{
    InitParams();
    TfrmCalendar frame;
    frame.FieldsClear();
    frame.SetData(QStringLiteral("2024-03-05"));
    frame.SetData(QStringLiteral("내일"));
    EXPECT_EQ(frame.cbMonth->currentText(), QStringLiteral("3"));
    // The view stays in March, but GetDate hands back the text as it was given, so a caller cannot
    // take the result for a valid date.
    EXPECT_EQ(frame.GetDate(), QStringLiteral("내일"));
}

TEST(CalendarDialogs, PeriodRefusesAnEndBeforeTheStart)
{
    InitParams();
    RecordingPresenter presenter;
    InstallMessagePresenter(&presenter);
    QPointer<TfCalendar02> dialog = new TfCalendar02;
    // Stays -1 for as long as the dialog has not finished, which tells a refused OK from any real
    // result.
    int result = -1;
    QObject::connect(dialog.data(), &QDialog::finished, [&](int r) { result = r; });
    dialog->SetData(QStringLiteral("2024-03-05"), QStringLiteral("2024-03-04"));
    dialog->show();
    SaveWidgetPng(dialog, QStringLiteral("calendar_period"));
    QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first(),
              QStringLiteral("시작일이 종료일보다 큽니다.\\n시작일과 종료일을 정확하게 선택해주시기 바랍니다."));
    EXPECT_EQ(presenter.styles.first(), 1);
    EXPECT_EQ(result, -1);
    // The refused dialog is still open and is used again. Start and end on the same day is the
    // shortest period accepted.
    dialog->SetData(QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05"));
    QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    EXPECT_EQ(result, mrOk);
    InstallMessagePresenter(nullptr);
}

TEST(CalendarDialogs, SingleDateNeedsAChoice)
{
    InitParams();
    RecordingPresenter presenter;
    InstallMessagePresenter(&presenter);
    QPointer<TfCalendar01> dialog = new TfCalendar01;
    // Only the beginning is compared, because more text may follow the date.
    EXPECT_TRUE(dialog->pTitle->Caption().startsWith(QStringLiteral("Today ") + QDate::currentDate().toString("yyyy.MM.dd")));
    dialog->show();
    SaveWidgetPng(dialog, QStringLiteral("calendar_date"));
    QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    EXPECT_EQ(presenter.alerts, QStringList({QStringLiteral("선택된 날짜가 없습니다.\\n날짜를 선택해주시기 바랍니다.")}));
    dialog->close();
    InstallMessagePresenter(nullptr);
}

TEST(CalendarDialogs, DeliveryRequestDefaultsToTodayAtNoonAndKeepsWholeTenMinutes)
{
    InitParams();
    QPointer<TfCalendar03> dialog = new TfCalendar03;
    // Read before any SetData call, so this is the dialog's own default.
    EXPECT_EQ(dialog->GetDate(), QDate::currentDate().toString("yyyy-MM-dd") + QStringLiteral(" 12:00"));
    // The hour 14 is shown as 2 in the afternoon. The 35 minutes are no whole ten and become 00,
    // not 30.
    dialog->SetData(QStringLiteral("2024-03-05 14:35"), QStringLiteral("문 앞에 놓아 주세요"), true);
    EXPECT_EQ(dialog->cbTime->currentText(), QStringLiteral("오후 2 시"));
    EXPECT_EQ(dialog->GetDate(), QStringLiteral("2024-03-05 14:00"));
    EXPECT_EQ(dialog->GetComment(), QStringLiteral("문 앞에 놓아 주세요"));
    dialog->show();
    EXPECT_TRUE(dialog->pEdit->isVisible());
    SaveWidgetPng(dialog, QStringLiteral("calendar_delivery"));
    const int withMemo = dialog->height();
    dialog->SetData(QString(), QString(), false);
    EXPECT_FALSE(dialog->pEdit->isVisible());
    // Hiding the memo must not shrink the dialog: its height is the one measured with the memo
    // showing.
    EXPECT_EQ(dialog->height(), withMemo);
    dialog->close();
}

TEST(CalendarDialogs, DateAndTimeOpensOnTheStoredValueInEachStoredForm)
{
    InitParams();
    const struct
    {
        const char *stored;
        const char *shown;
    } cases[] = {
        {"2026-12-17 07:50", "2026-12-17 07:50"},
        {"2026-12-17 07:50:06", "2026-12-17 07:50"},
        {"2026-12-17 07:50:06.003", "2026-12-17 07:50"},
        {"2026-12-21", "2026-12-21 00:00"},
    };
    // Seconds and milliseconds are dropped, and 50 minutes, a whole ten, are kept. A date alone
    // opens at midnight, not at the noon used when nothing was stored.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        QPointer<TfCalendar03> dialog = new TfCalendar03;
        dialog->SetData(QString::fromLatin1(c.stored), QString(), false);
        EXPECT_EQ(dialog->GetDate(), QString::fromLatin1(c.shown));
        dialog->close();
        // If closing has already freed the dialog, the QPointer is null and this delete does
        // nothing.
        delete dialog;
    }
}
