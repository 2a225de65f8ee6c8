// The card-cancel question of the modify tab over the logged-in main window.
#include "FixedClock.h"
#include "gui/MainWindowSession.h"
#include "gui/Screenshot.h"

#include "orders/modify/uCardCancelConfirm.h"
#include "foundation/uMessageBoxes.h"
#include "shell/uMain.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The pictures stay beside those of the device settings screens, where they have always been.
QString folder()
{
    // The literal only names the folder; ScreenSizeFolder turns it into the path handed to
    // Screenshot.
    return ScreenSizeFolder(QStringLiteral("devices"));
}

} // namespace

using CardCancelDialog = MainWindowSession;

TEST_F(CardCancelDialog, OffersTheTerminalCancelOnlyForARecentApproval)
{
    // The fixed day decides both cases: 240131 is seven days back and can still be cancelled,
    // 240130 is eight days back and cannot.
    const FixedClock clock(QStringLiteral("2024-02-07 18:30:00"));
    struct Case
    {
        QString appDate;
        bool canCancel;
        const char *shot;
    };
    for (const Case &c : {Case{"240131", true, "card_cancel_recent"}, Case{"240130", false, "card_cancel_old"}}) {
        const TDBHashMapList approval{{{"App_Date", c.appDate}, {"Total_Amt", 15000}, {"App_No", "30001234"},
                                       {"Card_Issuer_Name", "신한"}, {"Cancel_Div", 0}}};
        // A failed ASSERT inside the handler only leaves the handler, so this flag, checked after
        // the call, proves that the right dialog really came up.
        bool shown = false;
        // Registered before the call below, because ShowCardCancelConfirm returns only once the
        // question has been answered, and the handler is what answers it.
        WhenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<TfCardCancelConfirm *>(modal);
            ASSERT_NE(dialog, nullptr);
            shown = true;
            EXPECT_TRUE(fMain->geometry().contains(dialog->geometry().center()));
            // App_Date is yyMMdd, so "240131" is cut into 24, 01 and 31 and must be shown as
            // 2024-01-31.
            EXPECT_EQ(dialog->spAppDate->Caption(), "20" + c.appDate.left(2) + u'-' + c.appDate.mid(2, 2) + u'-' + c.appDate.mid(4));
            EXPECT_EQ(dialog->spAppAmt->Caption(), "15,000");
            EXPECT_EQ(dialog->spCancelDiv->Caption(), c.canCancel ? "가능" : "불가능");
            EXPECT_EQ(dialog->btnCardCancel01->isEnabled(), c.canCancel);
            EXPECT_EQ(dialog->btnCardCancel01->UpColor() == 0x5B5FEE, c.canCancel) << "a disabled button looks so";
            EXPECT_TRUE(dialog->btnSaveBalance->Down());
            Screenshot(folder(), QString::fromLatin1(c.shot));
            // The toggle starts down, so one click releases it. That is why kind comes back as 3
            // here and as 2 in the last call below, where the toggle is left alone.
            Click(dialog->btnSaveBalance); // released: keep the approval, nothing to the balance
            Click(dialog->btnCardCancel02);
        });
        int kind = 0;
        EXPECT_EQ(ShowCardCancelConfirm(approval, kind), mrOk);
        EXPECT_TRUE(shown);
        EXPECT_EQ(kind, 3);
    }

    // Escape cancels and the kind stays 1; a fresh dialog has its toggle down again.
    int kind = 0;
    // kind goes in as 0 and comes out as 1, so it is written even when the answer is mrCancel;
    // callers have to look at the result first.
    WhenModalShows([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(ShowCardCancelConfirm({{{"App_Date", "240207"}}}, kind), mrCancel);
    EXPECT_EQ(kind, 1);
    WhenModalShows([](QWidget *modal) { Click(static_cast<TfCardCancelConfirm *>(modal)->btnCardCancel02); });
    EXPECT_EQ(ShowCardCancelConfirm({{{"App_Date", "240207"}}}, kind), mrOk);
    EXPECT_EQ(kind, 2);
}
