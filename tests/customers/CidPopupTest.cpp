// Incoming calls as the counter meets them: through the telecom service's control and through
// the caller-ID device on its serial port, the pop-up over the main window, its quick actions.
#include "CidPopupSession.h"
#include "PtyPair.h"

#include "customers/uCalendar04.h"
#include "customers/uCustomer01.h"
#include "customers/uCustomer02.h"
#include "customers/uCustomersLook.h"
#include "foundation/uShellMessages.h"
#include "gui/Screenshot.h"
#include "shell/uCallerIdSources.h"
#include "shell/uCidPopup.h"
#include "shell/uMain.h"
#include "settings/uSystemConfig.h"
#include "uikit/uVoStaticText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include <xcb/xcb.h>

namespace {

// Builds one call as the device sends it: 0x02, the character 1, the number padded with spaces to
// 18 characters, and 0x03, 21 bytes in all. For 0212345678 that means 8 spaces. A number longer
// than 18 would not be cut and would lengthen the frame.
QByteArray deviceFrame(const QByteArray &number)
{
    // The first literal is in two pieces because a hex escape takes every hex digit after it:
    // written together, the 1 would become part of the escape.
    return QByteArray("\x02" "1") + number.leftJustified(18, ' ') + QByteArray("\x03");
}

// Adds nothing to the session; it gives these tests a suite name of their own.
class CidPopup : public CidPopupSession
{
};

} // namespace

TEST_F(CidPopup, ACallThroughTheTelecomServiceShowsTheCustomerTheirGarmentsAndIsLogged)
{
    // Each test starts its own source of calls, since the session's SetUp leaves caller ID
    // unconfigured.
    StartTelecom();
    FakeTelecom::current->Call("01012345678");
    ASSERT_TRUE(WaitFor([] { return fCidPopup->isVisible(); }, 10000));
    EXPECT_EQ(fCidPopup->lblCustomerName->Caption(), "김세탁");
    EXPECT_EQ(fCidPopup->CustomerId(), kim);
    EXPECT_EQ(fCidPopup->lblPhoneNo->Caption(), "010-1234-5678");
    EXPECT_EQ(fCidPopup->lblAddress->Caption(), "서울 강남구 1");
    // The rank and the amounts come from the rows written in SetUp: rate 10, rank 3 of 57
    // customers, 5000 and 1200 on the customer.
    EXPECT_EQ(fCidPopup->lblAmtRankRate->Caption(), "10%");
    EXPECT_EQ(fCidPopup->lblAmtRank->Caption(), "3 / 57");
    EXPECT_EQ(fCidPopup->lblInAmt->Caption(), "5,000");
    EXPECT_EQ(fCidPopup->lblOutAmt->Caption(), "1,200");
    EXPECT_FALSE(fCidPopup->btnCustomerAdd->isVisible());
    EXPECT_TRUE(fCidPopup->btnLaundrySearch->isEnabled());
    // One row for each garment of the reception; the garment added second is in row 1.
    ASSERT_EQ(fCidPopup->cxTable01->rowCount(), 2);
    EXPECT_EQ(fCidPopup->cxTable01->item(1, TfCidPopup::cxGoodName)->text(), "정장 상의");
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(fCidPopup->frameGeometry().bottomRight(), area.bottomRight()) << "in the corner of the screen";
    EXPECT_FALSE(PopupShot("call_known").isEmpty());

    const TDBHashMapList calls = Calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].GetInt("Customer_Id"), kim);
    EXPECT_EQ(calls[0].GetString("Caller_No"), "01012345678");
    EXPECT_EQ(calls[0].GetString("Tel_No"), "07012341234");
    EXPECT_EQ(calls[0].GetString("Ci_Seqno"), "CL1");
    EXPECT_EQ(calls[0].GetString("Call_State"), "201");
    EXPECT_EQ(calls[0].GetInt("Proc_Link"), 0);
    // The pop-up keeps the Idx of the call's log row, which is how a later quick action finds the
    // row to mark.
    EXPECT_EQ(fCidPopup->CidIdx(), calls[0].GetInt("Idx"));

    // Only received calls reach the pop-up.
    FakeTelecom::current->Call("0299998888", "07012341234", "202");
    // Lets anything the call may have queued run first; otherwise the count could still be 1
    // merely because nothing had been handled yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(Calls().size(), 1);

    // "조회" opens the customer's laundry screen on its search tab and records it.
    Click(fCidPopup->btnLaundrySearch);
    // Checked without waiting: the pop-up is gone as soon as the click returns, while the laundry
    // screen may take longer.
    EXPECT_FALSE(fCidPopup->isVisible());
    ASSERT_TRUE(WaitForLaundryOf(kim));
    EXPECT_EQ(ShownLaundry()->ActiveTab(), 2) << "the search tab";
    EXPECT_EQ(Calls()[0].GetInt("Proc_Link"), 3);
}

TEST_F(CidPopup, AnUnknownNumberFromTheDeviceOffersTheNewCustomerScreenWhichLinksTheCall)
{
    // A pseudo-terminal stands in for the serial port: the test writes at one end and the program
    // opens the other as COM3.
    PtyPair pty;
    // The mapping must precede the restart message, which is when the port gets opened.
    gInstallConfig.DevicePaths.insert("COM3", pty.slavePath());
    Exec("Delete From Tb_CidInfo");
    Exec("Insert Into Tb_CidInfo(Use_Yn, Cid_Type, Com_Port) Values(1, 0, 'COM3')");
    PostWindowMessage(fMain, UM_CALLER_ID_RESTART);
    // Nothing is written until the program has the port open, so the frame meets a reader.
    ASSERT_TRUE(WaitFor([] { return fMain->CallerIdSources()->DialventOpen(); }, 10000));
    pty.write(deviceFrame("0212345678"));
    ASSERT_TRUE(WaitFor([] { return fCidPopup->isVisible(); }, 10000)) << "the device's call";
    EXPECT_TRUE(fCidPopup->lblUnRegister->isVisible());
    EXPECT_FALSE(fCidPopup->lblCustomerName->isVisible());
    EXPECT_TRUE(fCidPopup->btnCustomerAdd->isVisible());
    for (TVoButton *action : {fCidPopup->btnLaundryRegister, fCidPopup->btnLaundryRelease, fCidPopup->btnLaundrySearch,
                              fCidPopup->btnDeliveryRegister})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_EQ(fCidPopup->cxTable01->rowCount(), 0);
    EXPECT_EQ(fCidPopup->lblPhoneNo->Caption(), "02-1234-5678");
    EXPECT_FALSE(PopupShot("call_unknown").isEmpty());
    TDBHashMapList calls = Calls();
    ASSERT_EQ(calls.size(), 1);
    // An unknown caller is logged at once with customer 0. The row is completed only when the new
    // customer is saved.
    EXPECT_EQ(calls[0].GetInt("Customer_Id"), 0);
    // The device's frame carries the caller's number alone, so there is no called number to log,
    // unlike a call from the telecom service.
    EXPECT_EQ(calls[0].GetString("Tel_No"), "");

    Click(fCidPopup->btnCustomerAdd);
    ExpectScreenFillsTheArea(QStringLiteral("fCustomer02"));
    auto *screen = Screen<TfCustomer02>(QStringLiteral("fCustomer02"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->edTelNo[0]->text(), "02-1234-5678") << "not a mobile number: the first telephone number";
    EXPECT_TRUE(screen->edPhoneNo->text().isEmpty());
    // The screen takes over the log row's Idx from the pop-up, and the save uses it to link the
    // call to the customer it creates.
    EXPECT_EQ(screen->CidIdx(), calls[0].GetInt("Idx"));
    screen->edName->setText(QStringLiteral("새고객"));
    // The answer is set up before the click, because the message it answers comes up during the
    // save.
    AnswerInTurn({Read});
    Click(screen->btnOK);
    ASSERT_TRUE(WaitFor([] { return Scalar("Select Count(*) From Tb_Customer Where Name = '새고객'") == 1; }, 10000));
    const qint64 created = Scalar("Select Id From Tb_Customer Where Name = '새고객'");
    ASSERT_TRUE(WaitForLaundryOf(created)) << "reception for the new customer";
    EXPECT_EQ(Calls()[0].GetInt("Customer_Id"), created) << "the call now points to the new customer";
    // Scalar gives a number, so the stored 0212345678 loses its leading zero in the comparison.
    EXPECT_EQ(Scalar(QStringLiteral("Select Tel_No01 From Tb_Customer Where Id = %1").arg(created)), 212345678);
}

// The log row's Idx travels from the pop-up to the request dialog and from there into the saved
// request, while the call itself is marked with 4.
TEST_F(CidPopup, APickUpRequestFromTheCallIsLinkedToItsLogRow)
{
    StartTelecom();
    FakeTelecom::current->Call("010-1234-5678");
    ASSERT_TRUE(WaitFor([] { return fCidPopup->isVisible(); }, 10000));
    const qint64 call = fCidPopup->CidIdx();
    // The starting count, so that the 1 at the end can only come from this request.
    ASSERT_EQ(fMain->btnCollection->UpCaption(), "수거 0");
    bool seen = false;
    // Set before the click that opens the dialog, because a modal dialog runs its own event loop
    // and the checks have to happen inside it.
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfCalendar04 *>(modal);
        // A failed assertion here leaves only this function. seen then stays false and the wait
        // after the click fails the test.
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_TRUE(dialog->btnDeliveryDiv01->Down());
        EXPECT_EQ(dialog->edCustomerName->text(), "김세탁");
        EXPECT_EQ(dialog->CidIdx(), call);
        // The preselected hour, saved below as 12:00 of today.
        EXPECT_EQ(dialog->cbTime->currentText(), "오후 12 시");
        Shot("call_request");
        AnswerInTurn({Read});
        Click(dialog->btnOk);
    });
    Click(fCidPopup->btnDeliveryRegister);
    // Waits for both: the handler has run, and the dialog it confirmed has closed.
    ASSERT_TRUE(WaitFor([&] { return seen && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_EQ(Calls()[0].GetInt("Proc_Link"), 4);
    const TDBHashMapList requests = Rows("Select * From Tb_Delivery_Info");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].GetInt("Cid_Idx"), call);
    EXPECT_EQ(requests[0].GetInt("Customer_Id"), kim);
    EXPECT_EQ(requests[0].GetInt("Delivery_Div"), 0);
    EXPECT_EQ(requests[0].GetInt("Delivery_Status"), 0);
    EXPECT_EQ(requests[0].GetString("Request_Time"), QDate::currentDate().toString("yyyy-MM-dd") + " 12:00");
    // Today's pick-up counts at once in the title bar.
    EXPECT_TRUE(WaitFor([] { return fMain->btnCollection->UpCaption() == QStringLiteral("수거 1"); }, 3000))
        << fMain->btnCollection->UpCaption().toStdString();
    EXPECT_FALSE(Shot("call_request_counted").isEmpty());
}

TEST_F(CidPopup, NumbersTheCounterCannotUseShowNothingAndACallDuringALookUpIsDropped)
{
    StartTelecom();
    // Seven digits, thirteen digits and a withheld number, each refused before the pop-up or the
    // log is reached.
    for (const char *number : {"1234567", "0101234567890", ""})
        FakeTelecom::current->Call(QString::fromLatin1(number));
    QCoreApplication::processEvents();
    EXPECT_FALSE(fCidPopup->isVisible());
    EXPECT_TRUE(Calls().isEmpty());

    // A writer holds the database while the first call is logged: the second call arrives
    // during that wait and is neither shown nor logged.
    auto blocker = std::make_unique<TDBConnection>();
    // It has to be a connection of its own: a transaction does not lock out writes made on the
    // same connection.
    blocker->DBOpen();
    // Takes SQLite's write lock at once, without waiting for a first write, so the insert of the
    // log row has to wait until the commit.
    QueryRunner::Exec(*blocker, "Begin Immediate");
    bool arrivedDuringTheWait = false;
    // Armed before the first call, since that call is what gets held up. The timer can fire during
    // the wait because events are still handled there.
    QTimer::singleShot(50, [&] {
        // If the pop-up were already up, the second call would be an ordinary later one. The flag
        // makes the test fail then instead of passing for the wrong reason.
        arrivedDuringTheWait = !fCidPopup->isVisible();
        FakeTelecom::current->Call("0299998888");
        // Released only after the second call was delivered, so that call falls wholly within the
        // wait.
        QueryRunner::Exec(*blocker, "Commit");
    });
    FakeTelecom::current->Call("01012345678");
    ASSERT_TRUE(WaitFor([] { return fCidPopup->isVisible(); }, 10000));
    ASSERT_TRUE(arrivedDuringTheWait) << "the second call came while the first was being logged";
    const TDBHashMapList calls = Calls();
    // One row, and the first caller's: the second call was dropped, not put off until the lock was
    // free.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].GetString("Caller_No"), "01012345678");
    EXPECT_EQ(fCidPopup->lblCustomerName->Caption(), "김세탁");
}

TEST_F(CidPopup, ReceptionFromThePopUpOpensTheWideLaundryScreenInTheWideDesign)
{
    StartTelecom();
    // Set before the click, as the design decides which laundry screen the pop-up's reception
    // opens.
    gSystemConfig.ScreenDesign = 1;
    FakeTelecom::current->Call("01012345678");
    ASSERT_TRUE(WaitFor([] { return fCidPopup->isVisible(); }, 10000));
    Click(fCidPopup->btnLaundryRegister);
    ASSERT_TRUE(WaitForLaundryOf(kim));
    EXPECT_TRUE(ShownLaundry()->IsWide());
    EXPECT_EQ(ShownLaundry()->ActiveTab(), 0) << "the reception tab";
    EXPECT_EQ(Calls()[0].GetInt("Proc_Link"), 1);
    // The settings object is global, so the usual design is put back for the tests that follow.
    gSystemConfig.ScreenDesign = 0;
}

namespace {

// Whether the X server stacks the top-level window `upper` above `lower`.
bool StackedAbove(const QWidget *upper, const QWidget *lower)
{
    // A separate connection, independent of Qt's; xcb_connect also reports the number of the
    // default screen here.
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screen);
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // The setup lists the screens in order and has no access by index, so the iterator is moved on
    // screen times; for screen 0 it stays on the first.
    for (int i = 0; i < screen; ++i)
        xcb_screen_next(&roots);
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, roots.data->root), nullptr);
    // -1 means not found. Only direct children of the root are listed, so a window that a window
    // manager has put inside a frame of its own would not match.
    int upperAt = -1, lowerAt = -1;
    if (tree) {
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            if (children[i] == upper->winId())
                upperAt = i;
            if (children[i] == lower->winId())
                lowerAt = i;
        }
    }
    // The reply belongs to the caller and is released with free, which accepts null as well.
    free(tree);
    xcb_disconnect(connection);
    // With the children 10, 20 and 30, an upper window 30 is at 2 and a lower window 10 at 0, so
    // the result is true; swapped, it is false.
    return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt; // bottom to top
}

} // namespace

// A call that comes while a dialog is modal (the number keyboard, 담당자 설정): the pop-up over it
// takes taps while the dialog stays above it, nothing of the dialog hidden; its close glyph leaves
// the dialog open and working, and "조회" closes the dialog first, then opens the customer's search.
TEST_F(CidPopup, ACallWhileADialogIsModalHasAPopUpThatWorksAndHidesNothingOfTheDialog)
{
    // Started once for both dialogs, as the telecom login outlasts each of them.
    StartTelecom();
    for (const TModalCase &c : ModalCases()) {
        SCOPED_TRACE(c.form);
        const QString form = QString::fromLatin1(c.form);
        // The opener first brings up the screen that holds the control, then returns the control;
        // the dialog itself opens only with the click further down.
        QWidget *opener = c.opener();
        ASSERT_NE(opener, nullptr);
        bool answered = false;
        // Runs inside the dialog's own event loop, so it is registered before the opener is
        // clicked. It makes two calls, one closed and one answered.
        WhenModalShows(form, [&](QWidget *modal) {
            FakeTelecom::current->Call("01012345678");
            ASSERT_TRUE(WaitFor([] { return fCidPopup->isVisible(); }, 10000));
            // Stacking is changed by requests the X server handles in its own time, so the order
            // is polled instead of read once.
            EXPECT_TRUE(WaitFor([modal] { return StackedAbove(modal, fCidPopup); }, 5000)) << "the dialog is above the pop-up";
            EXPECT_FALSE(PopupShot(form + QStringLiteral("_call")).isEmpty());
            // Its close glyph takes the tap; the dialog stays, above everything again.
            Click(fCidPopup->btnSysClose);
            EXPECT_FALSE(fCidPopup->isVisible());
            // Closing the pop-up must not end the dialog: the same one is still modal when the
            // second call comes.
            EXPECT_EQ(QApplication::activeModalWidget(), modal);
            // The next call's "조회" closes the dialog first.
            FakeTelecom::current->Call("01012345678");
            ASSERT_TRUE(WaitFor([] { return fCidPopup->isVisible(); }, 10000));
            EXPECT_TRUE(WaitFor([modal] { return StackedAbove(modal, fCidPopup); }, 5000));
            Click(fCidPopup->btnLaundrySearch);
            EXPECT_FALSE(fCidPopup->isVisible());
            // Set last, so an assertion that leaves the handler early keeps it false and the wait
            // below fails.
            answered = true;
        });
        Click(opener);
        // Waits for the dialog to be gone too, since the customer's search opens only after it.
        ASSERT_TRUE(WaitFor([&] { return answered && !QApplication::activeModalWidget(); }, 15000)) << "the dialog was not closed";
        // A fatal failure in the helper ends only the helper; this wrapper ends the test as well.
        // The helper also empties the log, so in the next round the first and last rows are that
        // round's own two calls.
        ASSERT_NO_FATAL_FAILURE(ExpectTheSearchOfTheSecondCall());
    }
}
