// The real dialogs behind the modify tab's operations, on a real X display after a real login:
// what each is handed and what comes back to the operation.
#include "gui/MainWindowSession.h"
#include "RecordingPresenter.h"

#include "orders/modify/uCardCancelConfirm.h"
#include "orders/modify/uModifyDialogs.h"
#include "orders/reception/uTagSetting.h"
#include "uikit/uCalendar03.h"
#include "uikit/uNumberKeyboard.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include "foundation/uMessageBoxes.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Groups the pictures by screen size, for example "modify/1280x1024", so that runs on different
// displays do not overwrite each other.
QString folder()
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("modify/%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

using ModifyDialogs = MainWindowSession;

TEST_F(ModifyDialogs, TheNumberDialogCarriesTheCaptionAndGivesBackTheTypedCharge)
{
    TModifyScreenDialogs dialogs;
    QString caption;
    // Registered before EnterNumber(), which returns only when the dialog has been closed; the
    // buttons have to be pressed from in here.
    WhenModalShows(QStringLiteral("fNumberKeyboard"), [&](QWidget *modal) {
        auto *keyboard = qobject_cast<TfNumberKeyboard *>(modal);
        ASSERT_NE(keyboard, nullptr);
        caption = keyboard->pTitle->Caption();
        EXPECT_EQ(keyboard->edInput->text(), "10000");
        keyboard->edInput->setText(QStringLiteral("8500"));
        Screenshot(folder(), QStringLiteral("received_charge"));
        Click(keyboard->btnOk);
    });
    // The text goes both ways: it fills the dialog's box with 10000 and holds 8500 after OK.
    QString text = QStringLiteral("10000");
    EXPECT_EQ(dialogs.EnterNumber(QStringLiteral("접수금액변경"), text), mrOk);
    EXPECT_EQ(caption, "접수금액변경");
    EXPECT_EQ(text, "8500");
}

TEST_F(ModifyDialogs, TheDateDialogStartsOnTheCellAndGivesBackDateAndTime)
{
    TModifyScreenDialogs dialogs;
    WhenModalShows(QStringLiteral("fCalendar03"), [](QWidget *modal) {
        auto *calendar = qobject_cast<TfCalendar03 *>(modal);
        ASSERT_NE(calendar, nullptr);
        // The same calendar can offer a memo, which has no place in a plain change of date.
        EXPECT_FALSE(calendar->btnMemo->isVisible()) << "no memo for a date change";
        Click(calendar->btnOk);
    });
    QString date = QStringLiteral("2024-06-14 11:30:00.000");
    ASSERT_EQ(dialogs.ChooseDate(date), mrOk);
    // Confirmed without touching a day, so the date and time handed in come back, cut to the
    // minute.
    EXPECT_EQ(date, "2024-06-14 11:30");
    WhenModalShows(QStringLiteral("fCalendar03"), [](QWidget *modal) { Click(qobject_cast<TfCalendar03 *>(modal)->btnOk); });
    // A text without a time is accepted too and comes back with midnight, so a caller that wants
    // only the day has to take the first ten characters.
    date = QStringLiteral("2024-06-20"); // a scheduled release day
    ASSERT_EQ(dialogs.ChooseDate(date), mrOk);
    EXPECT_EQ(date, "2024-06-20 00:00");
}

TEST_F(ModifyDialogs, TheTagDialogOffersNoTagAndTheCardDialogGivesTheKindChosen)
{
    RecordingPresenter presenter; // the alerts of the dialogs, if any, are only kept
    TModifyScreenDialogs dialogs;
    WhenModalShows(QStringLiteral("fTagSetting"), [](QWidget *modal) {
        auto *tag = qobject_cast<TfTagSetting *>(modal);
        ASSERT_NE(tag, nullptr);
        EXPECT_TRUE(tag->btnNotUse->isVisible());
        Click(tag->btnNotUse);
    });
    QString no = QStringLiteral("01-001"), color = QStringLiteral("FFFFFF");
    // Declining a tag is an answer of its own, mrNo, and not a cancelled dialog.
    EXPECT_EQ(dialogs.ChooseTag(no, color), mrNo);

    // This form of the call names no dialog and takes the next one that shows, so it is set just
    // before the card dialog opens.
    WhenModalShows([](QWidget *modal) { Click(static_cast<TfCardCancelConfirm *>(modal)->btnCardCancel02); });
    int kind = 0;
    // One approval is handed over, with its date, amount and number. The kind comes back through
    // the second argument, here 2 for the second button.
    EXPECT_EQ(dialogs.ConfirmCardCancel({{{"App_Date", "240614"}, {"Total_Amt", 12000}, {"App_No", "30001111"}}}, kind), mrOk);
    EXPECT_EQ(kind, 2) << "kept, the amount credited to the balance";
}
