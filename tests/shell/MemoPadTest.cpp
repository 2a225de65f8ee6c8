/*
 * Drives the memo pad dialog (TfCalendar05) through real clicks and keys and checks what comes out
 * on a simulated receipt printer reached over TCP or a serial line. A test sets the printer, opens
 * the pad, changes its calendar, combos or memo, presses a button, then reads the simulated paper,
 * the recorded alerts or the log. The tests share the global pointer fCalendar05, which has to be
 * null again before a fresh pad can be opened. Deletion of a closed pad is deferred, so the code
 * flushes those deletions itself wherever it depends on the pad being gone.
 */
#include "gui/Screenshot.h"
#include "../devices/PrinterFixture.h"
#include "ReceiptPrinterSim.h"
#include "WaitFor.h"

#include "foundation/uClock.h"
#include "foundation/uMessageBoxes.h"
#include "shell/uCalendar05.h"
#include "uikit/uCalendarFrame.h"
#include "uikit/uKeyboard.h"
#include "uikit/uVoButton.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace PrinterFixture;

namespace {

// The doubled backslash puts a literal backslash and an "n" into the text, not a line break; the
// alerts are compared in that form.
const QString kNoDay = QStringLiteral("선택된 날짜가 없습니다.\\n날짜를 선택해주시기 바랍니다.");
const QString kNoPrinter = QStringLiteral("설정된 프린터 정보가 없습니다.\\n환경설정의 프린터 정보 설정을 확인해 주시기 바랍니다.");
const QString kConnectError = QStringLiteral("프린터 접속 오류입니다.\\n환경설정 메뉴의 프린터 설정을 확인하시기 바랍니다.");

class MemoPad : public PrinterTest
{
protected:
    void SetUp() override
    {
        PrinterTest::SetUp();
        // Fixes "now" at 2024-03-10 09:00, so the expected default day does not depend on when the
        // tests run. The hour differs from the pad's default of 12, which shows that the default
        // time is not taken from the clock.
        SetClockSource([] { return QDateTime(QDate(2024, 3, 10), QTime(9, 0)); });
    }
    void TearDown() override
    {
        // A test may end with its pad still open, for instance after a failed ASSERT; it is closed
        // and deleted while the fixed clock and the printer fixture are still in place.
        if (fCalendar05)
            fCalendar05->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetClockSource({});
        PrinterTest::TearDown();
    }

    // A fresh pad as its two callers open it, shown without blocking so the test can tap it.
    TfCalendar05 *open()
    {
        // A pad that still exists is shown again with its old contents, so a test that needs the
        // defaults must first have the previous one freed.
        if (!fCalendar05)
            fCalendar05 = new TfCalendar05;
        fCalendar05->show();
        return fCalendar05;
    }

    // Answers the on-screen keyboard once it shows modally.
    static void OnNextModalKeyboard(std::function<void(TfKeyboard *)> action)
    {
        // The timer lives on the heap because this function returns before the keyboard appears;
        // it then fires inside the event loop of the modal keyboard.
        auto *timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, action] {
            if (auto *keyboard = qobject_cast<TfKeyboard *>(QApplication::activeModalWidget()); keyboard && keyboard->isVisible()) {
                // Stopped before the action runs, so that events handled during the action cannot
                // start it a second time. The timer is deleted later because this code is running
                // from its own signal.
                timer->stop();
                timer->deleteLater();
                action(keyboard);
            }
        });
        timer->start();
    }

    // Selects by the item's stored number, not its text. A value that is not in the list gives
    // index -1, which leaves the combo with no selection.
    static void choose(QComboBox *combo, int value) { combo->setCurrentIndex(combo->findData(value)); }

    // Waits until the dialog has closed and freed itself.
    static bool closedAndFreed(QPointer<TfCalendar05> &pad)
    {
        // Both conditions count: the QPointer turns null when the object is destroyed, and the
        // global must be cleared too, or open() would use a stale pointer.
        return WaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return pad.isNull() && fCalendar05 == nullptr;
        }, 10000);
    }
};

} // namespace

TEST_F(MemoPad, OpensOnTodayAtNoonAndPrintsAtOnce)
{
    ReceiptPrinterSim sim(ReceiptPrinterSim::Link::Tcp);
    SetTcpPrinter(sim.port());
    QPointer<TfCalendar05> pad = open();
    EXPECT_EQ(pad->frmCalendar->GetDate(), QStringLiteral("2024-03-10"));
    EXPECT_EQ(pad->cbTime->currentText(), QStringLiteral("오후 12 시"));
    EXPECT_EQ(pad->cbMinute->currentText(), QStringLiteral("00 분"));
    EXPECT_TRUE(pad->edMemo->toPlainText().isEmpty());
    EXPECT_EQ(pad->cbTime->count(), 24);
    // The item index is the hour of the day: 0 is midnight (오전 12 시), 12 is noon (오후 12 시) and 13
    // is 오후 1 시.
    EXPECT_EQ(pad->cbTime->itemText(0), QStringLiteral("오전 12 시"));
    EXPECT_EQ(pad->cbTime->itemText(13), QStringLiteral("오후 1 시"));
    EXPECT_EQ(pad->cbMinute->count(), 6);

    // Taken before the print button is pressed, because a successful print closes the pad.
    SaveWindowScreenshot(QStringLiteral("shell"), QStringLiteral("memo_pad"), pad);

    QTest::mouseClick(pad->btnOk, Qt::LeftButton);
    ASSERT_TRUE(sim.waitForCuts(1));
    const QStringList texts = sim.paper(48).trimmedTexts();
    ASSERT_GE(texts.size(), 6);
    // With an empty memo the caption "내용 :" is still printed, and the ruler is 48 dashes, the same
    // number the paper is read with.
    EXPECT_EQ(texts.mid(0, 6), QStringList({"메모장", "", "", "날짜 : 2024-03-10 12:00", QString(48, u'-'), "내용 :"}));
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_TRUE(closedAndFreed(pad));
}

TEST_F(MemoPad, HourAndMinuteItemsGiveTheTwentyFourHourTime)
{
    struct Case { int hour, minute; const char *expected; };
    for (const Case c : {Case{0, 50, "2024-03-10 00:50"}, Case{23, 0, "2024-03-10 23:00"}, Case{9, 30, "2024-03-10 09:30"},
                         Case{12, 10, "2024-03-10 12:10"}}) {
        TfCalendar05 *pad = open();
        choose(pad->cbTime, c.hour);
        choose(pad->cbMinute, c.minute);
        EXPECT_EQ(pad->MemoDateText(), QString::fromLatin1(c.expected));
        pad->close();
        // Without this the old pad could still be waiting for deletion when the next round calls
        // open().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MemoPad, PrintsTheTypedMemoOverASerialPrinter)
{
    ReceiptPrinterSim sim(ReceiptPrinterSim::Link::Serial);
    SetSerialPrinter(sim.serialPath(), QStringLiteral("19200"));
    TfCalendar05 *pad = open();
    // A day other than the fixed clock's, so the printed date can only come from the calendar.
    pad->frmCalendar->SetData(QStringLiteral("2019-01-01"));
    choose(pad->cbTime, 0);
    choose(pad->cbMinute, 50);
    pad->edMemo->setPlainText(QStringLiteral("세탁물 수거 요청\n오후 3시 방문"));
    QTest::mouseClick(pad->btnOk, Qt::LeftButton);
    ASSERT_TRUE(sim.waitForCuts(1));
    const QStringList texts = sim.paper(48).trimmedTexts();
    // value() gives an empty string past the end, so a short receipt fails the comparison instead
    // of reading out of range. Index 4 is the ruler; the memo's second line follows at 6 without a
    // caption.
    EXPECT_EQ(texts.value(3), QStringLiteral("날짜 : 2019-01-01 00:50"));
    EXPECT_EQ(texts.value(5), QStringLiteral("내용 : 세탁물 수거 요청"));
    EXPECT_EQ(texts.value(6), QStringLiteral("오후 3시 방문"));
}

TEST_F(MemoPad, WithoutADayItRefusesAndStaysOpen)
{
    ReceiptPrinterSim sim(ReceiptPrinterSim::Link::Tcp);
    SetTcpPrinter(sim.port());
    TfCalendar05 *pad = open();
    pad->edMemo->setPlainText(QStringLiteral("오후 방문"));
    pad->frmCalendar->SetData(QString());
    QTest::mouseClick(pad->btnOk, Qt::LeftButton);
    EXPECT_EQ(presenter.alerts, QStringList{kNoDay});
    EXPECT_TRUE(pad->isVisible());
    EXPECT_EQ(pad->edMemo->toPlainText(), QStringLiteral("오후 방문"));
    EXPECT_FALSE(pad->Running());
    // Has to wait out its time to show that nothing was sent.
    EXPECT_FALSE(sim.waitForBytes(1, 300));
}

TEST_F(MemoPad, EscapeClosesWithoutPrinting)
{
    ReceiptPrinterSim sim(ReceiptPrinterSim::Link::Tcp);
    SetTcpPrinter(sim.port());
    QPointer<TfCalendar05> pad = open();
    pad->edMemo->setFocus();
    QTest::keyClick(pad->edMemo, Qt::Key_Escape);
    // The key press may already have destroyed the pad, so its result is read only if it still
    // exists.
    EXPECT_EQ(pad ? pad->result() : int(mrCancel), int(mrCancel));
    EXPECT_TRUE(closedAndFreed(pad));
    EXPECT_FALSE(sim.waitForBytes(1, 300));
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(MemoPad, AnAbsentOrRefusingPrinterIsReportedAndThePadCloses)
{
    // The setup is held as a function so that each printer setting is applied only when its own
    // round starts.
    struct Case { const char *name; std::function<void()> configure; QString message; };
    const Case cases[] = {
        {"no printer", [] { SetPrinter({{"Device_Kind", 0}}); }, kNoPrinter},
        {"switched off", [] { SetTcpPrinter(ReceiptPrinterSim::closedPort()); }, kConnectError},
    };
    for (const Case &c : cases) {
        // The presenter keeps its alerts from one round to the next, and each round expects
        // exactly one.
        presenter.alerts.clear();
        c.configure();
        QPointer<TfCalendar05> pad = open();
        QElapsedTimer elapsed;
        elapsed.start();
        QTest::mouseClick(pad->btnOk, Qt::LeftButton);
        EXPECT_LT(elapsed.elapsed(), 10000) << c.name;
        EXPECT_EQ(presenter.alerts, QStringList{c.message}) << c.name;
        EXPECT_TRUE(closedAndFreed(pad)) << c.name;
    }
    EXPECT_TRUE(LogText().contains(QStringLiteral("설정된 프린터 정보가 없습니다.")));
}

namespace {

// Taps "인쇄" again while the printer's message of the first tap is up.
class TappingPresenter : public RecordingPresenter
{
public:
    void ShowAlert(const QString &text, int style, int closeTime) override
    {
        // Records the alert first, then taps the button from inside it. If that tap started
        // another print, its alert would be added to the list and the test's count of one would
        // fail.
        RecordingPresenter::ShowAlert(text, style, closeTime);
        if (fCalendar05) {
            runningDuringAlert = fCalendar05->Running();
            QTest::mouseClick(fCalendar05->btnOk, Qt::LeftButton);
        }
    }
    // Starts false, so the test also fails if no alert was ever shown.
    bool runningDuringAlert = false;
};

} // namespace

TEST_F(MemoPad, ASecondTapWhilePrintingDoesNothing)
{
    // Alerts are read from this object rather than the fixture's presenter, as it receives them
    // while it exists.
    TappingPresenter tapping;
    SetTcpPrinter(ReceiptPrinterSim::closedPort());
    QPointer<TfCalendar05> pad = open();
    QTest::mouseClick(pad->btnOk, Qt::LeftButton);
    EXPECT_TRUE(tapping.runningDuringAlert);
    EXPECT_EQ(tapping.alerts, QStringList{kConnectError});
    EXPECT_TRUE(closedAndFreed(pad));
}

TEST_F(MemoPad, ReopeningStartsFromTheDefaults)
{
    QPointer<TfCalendar05> pad = open();
    pad->edMemo->setPlainText(QStringLiteral("지난 메모"));
    choose(pad->cbTime, 7);
    pad->frmCalendar->SetData(QStringLiteral("2024-02-01"));
    QTest::mouseClick(pad->btnClose, Qt::LeftButton);
    // An ASSERT, because with the old pad still alive open() would return it and the checks below
    // would examine the wrong object.
    ASSERT_TRUE(closedAndFreed(pad));

    TfCalendar05 *again = open();
    EXPECT_TRUE(again->edMemo->toPlainText().isEmpty());
    EXPECT_EQ(again->cbTime->currentData().toInt(), 12);
    EXPECT_EQ(again->frmCalendar->GetDate(), QStringLiteral("2024-03-10"));
}

TEST_F(MemoPad, TheKeyboardGlyphEditsTheMemoOnTheOnScreenKeyboard)
{
    TfCalendar05 *pad = open();
    pad->edMemo->setPlainText(QStringLiteral("수거"));
    struct Case { bool accept; const char *expected; };
    // Cancel comes first: it leaves the memo at "수거", so both rounds expect the same offered text.
    // The other way round, the second keyboard would be offered "수거 오후 3시".
    for (const Case c : {Case{false, "수거"}, Case{true, "수거 오후 3시"}}) {
        QString offered;
        // Armed before the click, since the click does not return until the modal keyboard has
        // closed. That is also why "offered" can be captured by reference and read right after it.
        OnNextModalKeyboard([&, c](TfKeyboard *keyboard) {
            offered = keyboard->edInputText->text();
            keyboard->edInputText->setText(QStringLiteral("수거 오후 3시"));
            QTest::mouseClick(c.accept ? keyboard->btnOk : keyboard->btnCancel, Qt::LeftButton);
        });
        QTest::mouseClick(pad->btnMemo, Qt::LeftButton);
        EXPECT_EQ(offered, QStringLiteral("수거"));
        EXPECT_EQ(pad->edMemo->toPlainText(), QString::fromUtf8(c.expected));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
