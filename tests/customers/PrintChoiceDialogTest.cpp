// The print choice of the pick-up and delivery list over the logged-in main window.
#include "gui/MainWindowSession.h"
#include "gui/Screenshot.h"

#include "customers/uChoicePrintType03.h"
#include "foundation/uMessageBoxes.h"
#include "uikit/uVoButton.h"

#include <gtest/gtest.h>

namespace {

// The pictures stay beside those of the device settings screens, where they have always been.
QString folder()
{
    return ScreenSizeFolder(QStringLiteral("devices"));
}

} // namespace

using PrintChoiceDialog = MainWindowSession;

TEST_F(PrintChoiceDialog, GivesTheKindAndTheCheckedRowsFlag)
{
    int kind = -1;
    bool checkedOnly = false;
    WhenModalShows([](QWidget *modal) {
        auto *dialog = qobject_cast<TfChoicePrintType03 *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->btnChoicePrint->Down());
        Click(dialog->btnChoicePrint);
        Screenshot(folder(), QStringLiteral("print_choice"));
        Click(dialog->btnChoice03);
    });
    EXPECT_EQ(ShowChoicePrintType03(kind, checkedOnly), mrOk);
    EXPECT_EQ(kind, 2);
    EXPECT_TRUE(checkedOnly);
    // A second print shows a fresh dialog with the toggle up; its glyph closes it with cancel.
    WhenModalShows([](QWidget *modal) {
        auto *dialog = static_cast<TfChoicePrintType03 *>(modal);
        EXPECT_FALSE(dialog->btnChoicePrint->Down());
        Click(dialog->btnSysClose);
    });
    kind = -1;
    EXPECT_EQ(ShowChoicePrintType03(kind, checkedOnly), mrCancel);
    EXPECT_EQ(kind, -1);
}
