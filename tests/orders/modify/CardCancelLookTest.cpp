// The card-cancel question over the logged-in main window for an approval too old to be cancelled
// at the terminal: its cancel button is refused and drawn so.
#include "FixedClock.h"
#include "gui/DisabledLook.h"
#include "gui/MainWindowSession.h"
#include "gui/Screenshot.h"

#include "foundation/uMessageBoxes.h"
#include "orders/modify/uCardCancelConfirm.h"
#include "uikit/uVoButton.h"

#include <QApplication>

#include <gtest/gtest.h>

using CardCancelLook = MainWindowSession;

TEST_F(CardCancelLook, TheTerminalCancelOfAnOldApprovalIsDrawnDisabled)
{
    const FixedClock clock(QStringLiteral("2024-02-07 18:30:00"));
    bool shown = false;
    WhenModalShows([&shown](QWidget *modal) {
        auto *dialog = qobject_cast<TfCardCancelConfirm *>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_TRUE(WaitUntilPainted(dialog));
        Screenshot(ScreenSizeFolder(QStringLiteral("disabled-look")), QStringLiteral("card_cancel_old_approval"));
        EXPECT_TRUE(DrawnDisabled(dialog->btnCardCancel01));
        EXPECT_FALSE(DrawnDisabled(dialog->btnCardCancel02)) << "the other choice stays as it is";
        Click(dialog->btnCardCancel01); // refused: the question stays
        EXPECT_EQ(QApplication::activeModalWidget(), dialog);
        Click(dialog->btnCardCancel02);
    });
    int kind = 0;
    EXPECT_EQ(ShowCardCancelConfirm({{{"App_Date", "240130"}, {"Total_Amt", 15000}, {"Cancel_Div", 0}}}, kind), mrOk);
    EXPECT_TRUE(shown);
    EXPECT_EQ(kind, 2) << "kept, put on the balance";
}
