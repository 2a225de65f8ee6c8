// The completion tab's number keypads tapped as a finger taps them, over the real main window: the
// garment search's keypad choosing a garment by its tag, the slot dialog's keypad choosing the
// slot it completes into; and the release tab's delivery request with its note typed on the
// on-screen keyboard the date dialog opens.
#include "MsgServiceStub.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"
#include "integrated/completion/CompletionShop.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uLaundry01.h"
#include "orders/reception/uLaundryRegisterFrame.h"
#include "orders/release/uLaundryCompleteFrame.h"
#include "orders/release/uLaundryReleaseFrame.h"
#include "uikit/uCalendar03.h"
#include "orders/release/uWadrobeChoice.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <memory>

using namespace CompletionShop;

// The tests reach a tab through OpenTab and answer modal dialogs through handlers registered with
// WhenModalShows. Each handler is registered before the tap that opens its dialog, because the
// dialog appears as a result of that tap.
class ReleaseKeypadTouch : public PresenterTouchSession
{
protected:
    void SetUp() override
    {
        PresenterTouchSession::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the seeding would go on over a session that did not start.
        if (HasFatalFailure())
            return;
        // The message service address is pointed at the local stub before a screen is opened.
        gInstallConfig.MessageServiceUrl = stub.url();
        InstallRecordingSpeech();
        db.DBOpen();
        // Stay_Count 3 agrees with the garments seeded below: two in the first reception, one in
        // the second.
        CompletionShop::Exec(db, "Insert Into Tb_Customer (Id, Name, Phone_No, Status, Stay_Count, Complete_Count)"
                                 " Values (601, '홍길동', '01055556666', 0, 3, 0)");
        AddReception(db, 601, "2024-06-03", {"01", "02"}, {"30001", "30002"}, 1, 1);
        AddReception(db, 601, "2024-06-04", {"00"}, {"30003"}, 1, 1);
    }
    void TearDown() override
    {
        // The test's own connection is released first and the base session torn down after it, the
        // reverse of SetUp.
        db.Release();
        PresenterTouchSession::TearDown();
    }

    TfLaundry01 *Host() const
    {
        // Looked up anew on each call and null while the screen is not shown, so it can be polled
        // from a WaitFor condition before the screen exists.
        QMdiSubWindow *sub = ShownScreen(QStringLiteral("fLaundry01"));
        return sub ? qobject_cast<TfLaundry01 *>(sub->widget()) : nullptr;
    }
    // The customer typed into the main window's search box, then a touch on the tab.
    TfLaundry01 *OpenTab(int tab)
    {
        SearchCustomer(QStringLiteral("홍길동"));
        // Ready means that the screen exists, its frames are built, customer 601 is loaded and
        // Timer1 has stopped. The null checks come first, because the condition is polled from
        // before the screen opens.
        const bool opened = WaitFor([&] {
            TfLaundry01 *host = Host();
            return host && host->frmLaundryCompleteFrame && host->frmLaundryRegisterFrame->frmCustomer01->CustomerId() == 601
                   && !host->Timer1->isActive();
        }, 20000);
        if (!opened) {
            // ADD_FAILURE with a null return stands in for an ASSERT, which needs a function
            // returning void. Callers must check the pointer.
            ADD_FAILURE() << "the laundry screen did not open: " << presenter->alerts.join(u'|').toStdString();
            return nullptr;
        }
        TfLaundry01 *host = Host();
        QTabBar *bar = host->cxPageControl1->tabBar();
        // The ltComplete or ltRelease value is used directly as the tab bar's index, so these
        // constants must keep following the order of the tabs.
        Click(bar, bar->tabRect(tab).center());
        return host;
    }
    TfrmLaundryCompleteFrame *OpenCompletionTab()
    {
        TfLaundry01 *host = OpenTab(ltComplete);
        if (!host)
            return nullptr;
        auto *frame = qobject_cast<TfrmLaundryCompleteFrame *>(host->Frame(ltComplete));
        // Three rows are the three seeded garments with one row each. Waiting for the count as
        // well as the tab keeps a test from tapping on a list that is still empty.
        if (!frame || !WaitFor([&] { return host->ActiveTab() == ltComplete && frame->Model()->RowCount() == 3; }, 10000)) {
            ADD_FAILURE() << "the completion list did not load";
            return nullptr;
        }
        return frame;
    }
    // Taps the digits on the number keyboard and "입력".
    static void TapDigits(QWidget *modal, const QString &digits)
    {
        auto *keypad = qobject_cast<TfNumberKeyboard *>(modal);
        // A failed assertion here leaves TapDigits alone; the handler that called it carries on.
        ASSERT_NE(keypad, nullptr);
        // Each key is found by its label, the single digit, so "12" is a tap on "1" and then one
        // on "2".
        for (const QChar digit : digits)
            Tap(keypad->fNumPad, QString(digit));
        // Compared before btnOk is tapped, while the keypad is still open. EXPECT lets the OK tap
        // follow even on a mismatch, so the modal is not left waiting.
        EXPECT_EQ(keypad->Text(), digits);
        Click(keypad->btnOk);
    }
    QString tagOfRow(TfrmLaundryCompleteFrame *frame, int row) const
    {
        // The column is found by its field name, so a change in the grid's column order does not
        // disturb the tests.
        TLaundryGarmentModel *model = frame->Model();
        return model->data(model->index(row, model->ColumnOf(QStringLiteral("cxTagNo"))), Qt::EditRole).toString();
    }

    MsgServiceStub stub;
    TDBConnection db;
};

TEST_F(ReleaseKeypadTouch, TheSearchKeypadChoosesTheTaggedGarmentAndTheSlotKeypadCompletesIntoTheSlot)
{
    TfrmLaundryCompleteFrame *frame = OpenCompletionTab();
    ASSERT_NE(frame, nullptr);
    WhenModalShows(QStringLiteral("fNumberKeyboard"), [](QWidget *modal) { TapDigits(modal, QStringLiteral("30003")); });
    Click(frame->btnSearchKeyboard);
    TLaundryGarmentModel *model = frame->Model();
    ASSERT_TRUE(WaitFor([&] { return model->ChosenGarments().size() == 1; }, 10000)) << "the typed tag chooses its garment";
    // Stays -1 when no row is checked, which the assertion after the loop catches. Each seeded
    // garment has one row, so with one chosen garment the loop finds one row.
    int chosen = -1;
    for (int row = 0; row < model->RowCount(); ++row)
        if (model->Row(row).Check)
            chosen = row;
    ASSERT_GE(chosen, 0);
    // The stored tag may carry hyphens and a prefix, so they are stripped and the end compared
    // with the five typed digits.
    EXPECT_TRUE(tagOfRow(frame, chosen).remove(u'-').endsWith(QStringLiteral("30003"))) << tagOfRow(frame, chosen).toStdString();
    Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("complete_search_keypad"));

    // Two modals are nested here: this handler runs inside the slot dialog and registers the
    // keypad's handler before it taps btnKeyboard. Nothing else is tapped in the slot dialog, so
    // the number from the keypad has to complete the choice by itself.
    WhenModalShows(QStringLiteral("fWadrobeChoice"), [](QWidget *modal) {
        auto *choice = qobject_cast<TfWadrobeChoice *>(modal);
        ASSERT_NE(choice, nullptr);
        WhenModalShows(QStringLiteral("fNumberKeyboard"), [](QWidget *keypad) {
            Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("wardrobe_keypad"));
            TapDigits(keypad, QStringLiteral("12"));
        });
        Click(choice->btnKeyboard);
    });
    Click(frame->btnOK);
    // Status and slot are joined into one text, so a single poll checks both: "03/12" is status 03
    // in slot 12. A null slot makes the whole SQL expression null, which reads as an empty text
    // and does not match.
    const auto slotOf = [&](const char *tag) {
        return Cell(db, "Select Laundry_Status || '/' || Wardrobe_No From Tb_Laundry_Good Where Tag_No = :T", {{"T", tag}}).toString();
    };
    ASSERT_TRUE(WaitFor([&] { return slotOf("30003") == "03/12"; }, 10000))
        << slotOf("30003").toStdString() << " " << presenter->alerts.join(u'|').toStdString();
    // Garment 30001 was seeded with status 01 and was not chosen, so it must still hold it.
    EXPECT_EQ(Cell(db, "Select Laundry_Status From Tb_Laundry_Good Where Tag_No = '30001'").toString(), "01")
        << "only the chosen garment is completed";
    // Of the three rows the completed garment drops out, which leaves two.
    EXPECT_TRUE(WaitFor([&] { return model->RowCount() == 2; }, 10000)) << "the list is loaded again";
}

TEST_F(ReleaseKeypadTouch, TheDeliveryRequestsNoteTypedOnTheKeyboardIsRecorded)
{
    TfLaundry01 *host = OpenTab(ltRelease);
    ASSERT_NE(host, nullptr);
    // Declared outside the condition because the poll assigns it and the tap on btnDeliveryInfo
    // needs it afterwards.
    TfrmLaundryReleaseFrame *tab = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        tab = qobject_cast<TfrmLaundryReleaseFrame *>(host->Frame(ltRelease));
        return tab && host->ActiveTab() == ltRelease && tab->isVisible();
    }, 10000));
    WhenModalShows(QStringLiteral("fCalendar03"), [](QWidget *modal) {
        auto *calendar = qobject_cast<TfCalendar03 *>(modal);
        ASSERT_NE(calendar, nullptr);
        ASSERT_TRUE(calendar->btnMemo->isVisible());
        WhenModalShows(QStringLiteral("fKeyboard"), [](QWidget *keyboard) {
            // Eight single letters have to compose into the three syllables 경, 비 and 실. The ㅅ is
            // the telling one: it must begin the third syllable once a vowel follows, not stay as
            // the final of the second.
            TypeNameOnKeyboard(keyboard, QStringLiteral("ㄱㅕㅇㅂㅣㅅㅣㄹ"));
        });
        Click(calendar->btnMemo);
        // There is no wait here, so the check relies on the tap on btnMemo returning after the
        // keyboard has closed and handed over its text.
        EXPECT_EQ(calendar->edMemo->toPlainText(), QStringLiteral("경비실"));
        Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("delivery_note_typed"));
        Click(calendar->btnOk);
    });
    Click(tab->btnDeliveryInfo);
    // The row is written after the dialog's OK, so the test polls for it before reading its
    // content.
    ASSERT_TRUE(WaitFor([&] { return Cell(db, "Select Count(*) From Tb_Delivery_Info").toLongLong() == 1; }, 10000));
    EXPECT_EQ(Cell(db, "Select Delivery_Content From Tb_Delivery_Info Where Customer_Id = 601").toString(), QStringLiteral("경비실"));
}
