// The delivery request dialog typed by touch, over the real main window: the customer found by a
// number tapped on the search keyboard and the note typed on the on-screen keyboard, then saved.
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"

#include "customers/uCalendar04.h"
#include "customers/uDeliveryInfo.h"
#include "customers/uDeliveryInfoFrame.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

#include <functional>
#include <memory>

// Enters a delivery request by touch in the running main window and then looks for it through a
// database connection of its own. SetUp adds the customer by SQL, with a fixed id and the number
// that is tapped later. InRequestDialog opens the screen, presses its add button and runs the
// given steps while the dialog is open. The steps register handlers for the keyboards they open in
// turn, before the click that shows them.
class DeliveryTouch : public PresenterTouchSession
{
protected:
    void SetUp() override
    {
        PresenterTouchSession::SetUp();
        // A fatal failure in the base only leaves the base's SetUp, so it has to be asked for here
        // before going on.
        if (HasFatalFailure())
            return;
        db.DBOpen();
        QueryRunner::Exec(db, QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Status, Stay_Count, Complete_Count)"
                                             " Values (701, '김세탁', '01012345678', 0, 0, 0)"));
    }
    void TearDown() override
    {
        // The connection is given back before the base takes its session down.
        db.Release();
        PresenterTouchSession::TearDown();
    }

    // Opens 발신자표시/수거배달 and runs `inside` within the loop of the request dialog that its
    // "수거 / 배달요청 등록" opens.
    void InRequestDialog(std::function<void(TfCalendar04 *)> inside)
    {
        OpenFromMenu({QStringLiteral("발신자표시/수거배달")});
        QMdiSubWindow *sub = ShownScreen(QStringLiteral("fDeliveryInfo"));
        // Without an open screen sub is null; the test then ends at the assertion instead of
        // reading through it.
        auto *screen = sub ? qobject_cast<TfDeliveryInfo *>(sub->widget()) : nullptr;
        ASSERT_NE(screen, nullptr);
        bool seen = false;
        // The handler writes to the local seen by reference. That holds because the click below
        // does not return before the dialog has closed.
        WhenModalShows(QStringLiteral("fCalendar04"), [&seen, inside](QWidget *modal) {
            auto *dialog = qobject_cast<TfCalendar04 *>(modal);
            ASSERT_NE(dialog, nullptr);
            seen = true;
            inside(dialog);
        });
        Click(screen->frmDeliveryInfoFrame->btnAdd);
        ASSERT_TRUE(seen);
    }

    TDBConnection db;
};

TEST_F(DeliveryTouch, ARequestWithTheCustomerAndTheNoteTypedOnTheKeyboardsIsSaved)
{
    InRequestDialog([](TfCalendar04 *dialog) {
        WhenModalShows(QStringLiteral("fKeyboard"), [](QWidget *modal) {
            auto *keyboard = qobject_cast<TfKeyboard *>(modal);
            ASSERT_NE(keyboard, nullptr);
            // The full number matches the single customer, so the name is filled in without a
            // choice between several.
            TapLetters(keyboard, QStringLiteral("01012345678"));
            Click(keyboard->btnOk);
        });
        Click(dialog->btnCustomerFind);
        ASSERT_EQ(dialog->edCustomerName->text(), QStringLiteral("김세탁"));
        WhenModalShows(QStringLiteral("fKeyboard"), [](QWidget *modal) {
            // The letters are typed one by one and the keyboard joins them into syllables: ㄱㅕㅇ
            // gives 경, ㅂㅣ gives 비 and ㅅㅣㄹ gives 실.
            TypeNameOnKeyboard(modal, QStringLiteral("ㄱㅕㅇㅂㅣㅅㅣㄹ"));
        });
        Click(dialog->btnMemoKeyboard);
        EXPECT_EQ(dialog->edMemo->toPlainText(), QStringLiteral("경비실"));
        Click(dialog->btnDeliveryDiv01);
        Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("delivery_request_typed"));
        Click(dialog->btnOk);
    });
    // A fatal failure inside the dialog's steps ends only those steps, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    // Polls for the row for up to ten seconds; if it does not come, the alerts shown meanwhile are
    // printed.
    ASSERT_TRUE(WaitFor([&] {
        return QueryRunner::Scalar(db, QStringLiteral("Select Count(*) From Tb_Delivery_Info"), {}).toLongLong() == 1;
    }, 10000)) << presenter->alerts.join(u'|').toStdString();
    const TDBHashMap row = QueryRunner::Rows(db, QStringLiteral("Select * From Tb_Delivery_Info"), {}).value(0);
    EXPECT_EQ(row.GetInt("Customer_Id"), 701);
    EXPECT_EQ(row.GetInt("Delivery_Div"), 0);
    EXPECT_EQ(row.GetString("Delivery_Content"), QStringLiteral("경비실"));
}

// The hour list of the request: its open list shows a scroll bar, dragged by a finger down to the
// last hour, which a tap then chooses.
TEST_F(DeliveryTouch, EveryHourOfTheRequestIsReachedOnItsListsScrollBar)
{
    InRequestDialog([](TfCalendar04 *dialog) {
        ASSERT_EQ(dialog->cbTime->count(), 24);
        // From the last hour to the first and then into the middle, so the list has to move down,
        // up and part of the way.
        for (const int hour : {23, 0, 17}) {
            TapComboRow(dialog->cbTime, hour);
            EXPECT_EQ(dialog->cbTime->currentData().toInt(), hour);
        }
        Click(dialog->cbTime);
        QAbstractItemView *list = dialog->cbTime->view();
        ASSERT_TRUE(WaitFor([list] { return list->isVisible(); }, 3000));
        Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("delivery_request_hours"));
        // Taps the row already current, hour 17, which closes the list without changing the
        // choice.
        Click(list->viewport(), list->visualRect(list->currentIndex()).center());
        // The open list would take the next click for itself, so it must be gone before the dialog
        // is closed.
        ASSERT_TRUE(WaitFor([list] { return !list->isVisible(); }, 3000));
        Click(dialog->btnClose);
    });
}
