// The modify tab's received-charge change tapped as a finger taps it, over the real main window:
// a touch on a line's received charge opens the number keyboard titled "접수금액변경" with that
// charge, the amount tapped on its keys is stored, and "닫기" stores nothing; the tag search's
// keypad finds the garment of the tag tapped on it.
#include "ListFixture.h"
#include "QtPrinters.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/GridChecks.h"
#include "gui/Screenshot.h"
#include "gui/TextFit.h"
#include "gui/TouchSession.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uFunctionText.h"
#include "foundation/uNumberRanges.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "orders/modify/uLaundryListFrame.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uLaundry01.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <memory>

using namespace LaundryList;
using ListFixture::G;
using ListFixture::Line;

// Holds one customer with one unpaid line and its own connection for reading back what the screen
// stored. The tests go through OpenModifyTab, then TouchReceivedCharge or the tag search, and
// compare the database with the list on screen.
class ModifyTouch : public TouchSession
{
protected:
    void SetUp() override
    {
        TouchSession::SetUp();
        // A fatal failure in the base SetUp leaves that function but not this one, so it has to be
        // asked for before going on.
        if (HasFatalFailure())
            return;
        gSystemConfig.ScreenDesign = 0;
        gSystemConfig.PayAlert01 = 0;
        gSystemConfig.PayAlert02 = 0;
        db.DBOpen();
        ListFixture::AddCustomer(db, 501, QStringLiteral("홍길동"));
        // An unpaid shirt of one dry-cleaning line at 5,000.
        ListFixture::AddReception(db, 501, ClockToday().toString(QStringLiteral("yyyy-MM-dd")),
                                  {G("와이셔츠", "01001", {Line{"00", 5000}})});
    }
    void TearDown() override
    {
        db.Release();
        TouchSession::TearDown();
    }

    // Null while the screen is not shown, so callers that poll must test it on every round.
    TfLaundry01 *Host() const
    {
        QMdiSubWindow *sub = ShownScreen(QStringLiteral("fLaundry01"));
        return sub ? qobject_cast<TfLaundry01 *>(sub->widget()) : nullptr;
    }
    // The customer typed into the main window's search box, then a touch on the modify tab.
    TfrmLaundryModifyFrame *OpenModifyTab(int rows = 1)
    {
        SearchCustomer(QStringLiteral("홍길동"));
        // The customer must be loaded, the modify frame must exist and the host's timer must have
        // stopped before the tab is touched. The host is looked up again on each round because it
        // may not be there yet.
        const bool opened = WaitFor([&] {
            TfLaundry01 *host = Host();
            return host && host->CustomerId() == 501 && host->frmLaundryModifyFrame && !host->Timer1->isActive();
        }, 20000);
        if (!opened) {
            ADD_FAILURE() << "the laundry screen did not open";
            return nullptr;
        }
        TfLaundry01 *host = Host();
        QTabBar *bar = host->cxPageControl1->tabBar();
        Click(bar, bar->tabRect(ltModify).center());
        auto *frame = dynamic_cast<TfrmLaundryModifyFrame *>(host->Frame(ltModify));
        // The expected row count alone is not enough: the frame must also have finished running. A
        // test that adds receptions passes its own number of rows.
        if (!frame || !WaitFor([&] { return frame->Rows().RecordCount() == rows && !frame->Running(); }, 10000)) {
            ADD_FAILURE() << "the modify list did not load";
            return nullptr;
        }
        return frame;
    }
    // A touch where the line's received charge starts its change.
    static void TouchReceivedCharge(TfrmLaundryModifyFrame *frame)
    {
        // The cell reacts differently by position, so the touch point is searched for instead of
        // assumed. The scan goes along the middle of the cell in steps of 2 pixels and stops at
        // the first point whose action is the charge change. If none is found, the cell's centre
        // stays as the point and the assertion below reports it.
        TLaundryListGrid *grid = frame->cxGrid01;
        const QModelIndex index = grid->model()->index(0, cxRCharge);
        // Scrolling comes first because visualRect depends on the scroll position; a rectangle
        // taken earlier could point at another place.
        grid->scrollTo(index);
        grid->viewport()->repaint();
        const QRect cell = grid->visualRect(index);
        QPoint at = cell.center();
        for (int x = cell.left() + 2; x < cell.right() - 1; x += 2)
            if (frame->ClickAction(0, cxRCharge, QPoint(x, cell.center().y())) == TModifyAction::ChangeRCharge) {
                at = QPoint(x, cell.center().y());
                break;
            }
        ASSERT_EQ(frame->ClickAction(0, cxRCharge, at), TModifyAction::ChangeRCharge);
        Click(grid->viewport(), at);
    }
    // Gives both charges as one text, "5000/4500" for a charge of 5,000 with 4,500 received, so
    // one comparison covers both columns. A line that does not exist gives an empty text.
    QString charges(qint64 line)
    {
        const TDBHashMapList rows = QueryRunner::Rows(db, QStringLiteral("Select NCharge, RCharge From Tb_Laundry_Proc Where Idx = :I"),
                                                      {{"I", line}});
        return rows.isEmpty() ? QString()
                              : QStringLiteral("%1/%2").arg(rows.first().GetInt(QStringLiteral("NCharge")))
                                    .arg(rows.first().GetInt(QStringLiteral("RCharge")));
    }

    TDBConnection db;
};

TEST_F(ModifyTouch, TheReceivedChargeTappedOnTheNumberKeyboardIsStored)
{
    TfrmLaundryModifyFrame *frame = OpenModifyTab();
    ASSERT_NE(frame, nullptr);
    const qint64 line = frame->Rows().Row(0).Int(cxLaundryProcIdx);
    ASSERT_EQ(charges(line), "5000/5000");
    struct Case
    {
        const char *name;
        QString typed;
        QString start;   // the keyboard's text as it opens
        QString stored;  // NCharge/RCharge afterwards
    };
    // The cases build on each other and their order matters: the second opens with the 4,500 that
    // the first stored. Going down to 4,500 leaves NCharge at 5,000, while 6,000 is above it and
    // lifts both columns to 6,000.
    const Case cases[] = {
        {"a lower amount", QStringLiteral("4500"), QStringLiteral("5000"), QStringLiteral("5000/4500")},
        {"a higher amount raises the charge", QStringLiteral("6000"), QStringLiteral("4500"), QStringLiteral("6000/6000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString caption;
        // The handler is set before the touch, since the keyboard opens as a result of it. It
        // captures locals by reference, so those must live until the keyboard has been dealt with.
        WhenModalShows(QStringLiteral("fNumberKeyboard"), [&](QWidget *modal) {
            caption = qobject_cast<TfNumberKeyboard *>(modal)->pTitle->Caption();
            Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("modify_received_charge"));
            TypeOnNumberKeyboard(modal, c.typed, c.start);
        });
        ASSERT_NO_FATAL_FAILURE(TouchReceivedCharge(frame));
        EXPECT_TRUE(WaitFor([&] { return charges(line) == c.stored; }, 10000)) << charges(line).toStdString();
        EXPECT_EQ(caption, "접수금액변경");
        // The part after the slash is the received charge: "5000/4500" gives 4500. The wait is
        // separate from the database's because the list reloads after the store.
        EXPECT_TRUE(WaitFor([&] { return frame->Rows().RecordCount() == 1 && frame->Rows().Row(0).Int(cxRCharge) == c.stored.section(u'/', 1).toLongLong()
                                         && !frame->Running(); }, 10000))
            << "the list shows the stored line";
    }

    // "닫기" after tapping leaves the line as stored.
    WhenModalShows(QStringLiteral("fNumberKeyboard"), [](QWidget *modal) {
        auto *keypad = qobject_cast<TfNumberKeyboard *>(modal);
        ASSERT_NE(keypad, nullptr);
        Tap(keypad->fNumPad, QStringLiteral("1"));
        Click(keypad->btnClose);
    });
    ASSERT_NO_FATAL_FAILURE(TouchReceivedCharge(frame));
    // The condition is the unwanted change, so running out of the 1.5 seconds without seeing it is
    // the pass. The 6,000 is what the last case above left.
    EXPECT_FALSE(WaitFor([&] { return charges(line) != "6000/6000"; }, 1500));
}

// The laundry screen closed (it is kept, hidden) while the charge's keyboard is open: the amount
// tapped afterwards is given to no line.
TEST_F(ModifyTouch, AChargeTypedAfterTheLaundryScreenClosedIsNotStored)
{
    TfrmLaundryModifyFrame *frame = OpenModifyTab();
    ASSERT_NE(frame, nullptr);
    const qint64 line = frame->Rows().Row(0).Int(cxLaundryProcIdx);
    bool closed = false;
    // The screen is closed from inside the keyboard's handler, so the amount is entered when the
    // frame that asked for it is already hidden.
    WhenModalShows(QStringLiteral("fNumberKeyboard"), [&](QWidget *modal) {
        Host()->close();
        closed = !frame->isVisible();
        TypeOnNumberKeyboard(modal, QStringLiteral("4500"), QStringLiteral("5000"));
    });
    ASSERT_NO_FATAL_FAILURE(TouchReceivedCharge(frame));
    // The charge is expected to stay as it was, so it could look right before the flow has even
    // ended. All three conditions make sure the keyboard has come and gone and the frame is idle
    // before the database is read.
    ASSERT_TRUE(WaitFor([&] { return closed && !QApplication::activeModalWidget() && !frame->Running(); }, 10000));
    EXPECT_EQ(charges(line), "5000/5000");
    EXPECT_EQ(ShownScreen(QStringLiteral("fLaundry01")), nullptr) << "the screen stays closed";
}

// The received charge at the largest amount is stored; one beyond is refused with its message and
// the line keeps what it had.
TEST_F(ModifyTouch, TheLargestReceivedChargeIsStoredAndOneBeyondIsRefused)
{
    using NumberRanges::kScreenAmount;
    // Collects the alerts, so the refusal's text can be compared.
    RecordingPresenter presenter;
    TfrmLaundryModifyFrame *frame = OpenModifyTab();
    ASSERT_NE(frame, nullptr);
    const qint64 line = frame->Rows().Row(0).Int(cxLaundryProcIdx);
    // Reads the customer's balance afresh on each call, once before the changes and once after
    // them.
    const auto owed = [this] { return QueryRunner::Scalar(db, QStringLiteral("Select In_Amt From Tb_Customer Where Id = 501"), {}).toLongLong(); };
    const qint64 owedBefore = owed();
    const QString largest = QString::number(kScreenAmount.Max);
    struct Case
    {
        QString typed, start, stored, alert;
    };
    // The refused amount goes first: it leaves the line at 5,000, which is why both cases open
    // with "5000". The limit comes from kScreenAmount, so the test follows a change of that range.
    const Case cases[] = {
        {QString::number(kScreenAmount.Max + 1), QStringLiteral("5000"), QStringLiteral("5000/5000"),
         kScreenAmount.Refusal(QStringLiteral("접수금액"))},
        {largest, QStringLiteral("5000"), largest + u'/' + largest, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Alerts are cleared for each case; otherwise the refusal of the first case would still be
        // there when the second checks for its absence.
        presenter.alerts.clear();
        bool typed = false;
        WhenModalShows(QStringLiteral("fNumberKeyboard"), [&](QWidget *modal) {
            TypeOnNumberKeyboard(modal, c.typed, c.start);
            typed = true;
        });
        ASSERT_NO_FATAL_FAILURE(TouchReceivedCharge(frame));
        // No modal widget is active before the keyboard opens either, so typed must be true as
        // well for this to mean that the keyboard has closed.
        ASSERT_TRUE(WaitFor([&] { return typed && !QApplication::activeModalWidget() && !frame->Running(); }, 10000));
        EXPECT_TRUE(WaitFor([&] { return charges(line) == c.stored; }, 10000)) << charges(line).toStdString();
        // The accepted amount only has to bring no refusal, and other alerts are allowed. The
        // refused one must bring exactly its single message.
        if (c.alert.isEmpty())
            EXPECT_FALSE(presenter.alerts.contains(kScreenAmount.Refusal(QStringLiteral("접수금액")))) << presenter.alerts.join(u'|').toStdString();
        else
            EXPECT_EQ(presenter.alerts, QStringList{c.alert});
    }
    // The line went from 5,000 to the maximum in total, since the refused case added nothing, so
    // the balance grows by the maximum less 5,000.
    EXPECT_EQ(owed(), owedBefore + kScreenAmount.Max - 5000) << "the customer owes the difference";
    // The largest amount shows whole in the list's amount columns.
    EXPECT_TRUE(WaitFor([&] { return bool(GridChecks::TextsShowWhole(frame->cxGrid01, {cxNCharge, cxRCharge})); }, 5000))
        << GridChecks::TextsShowWhole(frame->cxGrid01, {cxNCharge, cxRCharge}).message();
    // And in the totals below the list, each figure whole in its box.
    TextFit::TReport report;
    // The walk collects its findings in the report instead of failing at once, so the expectation
    // below can list them together.
    TextFit::Walk(frame->pTotal, QStringLiteral("totals"), report);
    EXPECT_EQ(frame->edTotal[2]->Caption(), FormatAmount(kScreenAmount.Max));
    EXPECT_TRUE(report.faults.isEmpty()) << report.faults.join(u'\n').toStdString();
    Screenshot(ScreenSizeFolder(QStringLiteral("ranges")), QStringLiteral("modify_largest_charge"));
}

// A second garment is added before the tab opens, so a list of one row can come from the search
// alone.
TEST_F(ModifyTouch, ATagTappedOnTheSearchKeypadListsThatGarmentOnly)
{
    ListFixture::AddReception(db, 501, ClockToday().toString(QStringLiteral("yyyy-MM-dd")),
                              {G("바지", "01002", {Line{"00", 4000}})});
    // Waits for both garments. Starting from two rows, the later wait for one row cannot be met by
    // the list as it first loaded.
    TfrmLaundryModifyFrame *frame = OpenModifyTab(2);
    ASSERT_NE(frame, nullptr);
    Click(frame->btnSearchCond[9]); // 택번호검색
    // The tag box appears as a result of choosing the tag condition, and its keypad button can be
    // touched only after that.
    ASSERT_TRUE(WaitFor([&] { return frame->epTagNo->isVisible(); }, 10000));
    WhenModalShows(QStringLiteral("fNumberKeyboard"), [](QWidget *modal) {
        TypeOnNumberKeyboard(modal, QStringLiteral("01002"), QString());
    });
    Click(frame->btnTagNo);
    // The box may show the tag with hyphens, so they are taken out before comparing. The wait
    // makes sure the keypad's value has arrived before the search starts.
    ASSERT_TRUE(WaitFor([&] { return frame->edTagNo->text().remove(u'-') == QStringLiteral("01002"); }, 10000))
        << frame->edTagNo->text().toStdString();
    Click(frame->btnSearch);
    ASSERT_TRUE(WaitFor([&] { return frame->Rows().RecordCount() == 1 && !frame->Running(); }, 10000))
        << frame->Rows().RecordCount();
    // One row could also be the wrong garment, so its name is checked: tag 01002 belongs to the
    // trousers, not the shirt.
    EXPECT_EQ(frame->Rows().Row(0).Text(cxGoodName), QStringLiteral("바지"));
    Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("modify_tag_keypad"));
}
