/*
 * Sends mouse events and setter calls to the button and checks its down state, its colours and the
 * order of its callbacks. A small fixture puts three buttons in one group and writes every change
 * down as text, so that order can be compared as a list. Further tests cover long presses, a
 * button freed by its own handler, disabled buttons and captions of two lines. The last one paints
 * the rounded controls on a coloured parent and reads single pixels.
 */
#include "UikitTestSupport.h"

#include "uikit/uColorConverter.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"

#include <QImage>
#include <QPointer>
#include <functional>

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// The buttons are children of the parent member, so they are freed with the group and need no
// delete of their own. Their handlers hold this group's address, so it must stay where it was
// built.
struct Group
{
    QWidget parent;
    TVoButton *buttons[3];
    QStringList events;

    explicit Group(bool allowUp = false)
    {
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new TVoButton(&parent, QString::number(i + 1));
            buttons[i]->setObjectName(QStringLiteral("btn%1").arg(i + 1));
            // The buttons start at 0, 60 and 120, leaving gaps of 10, and the last ends at 170,
            // inside the parent's width of 200.
            buttons[i]->setGeometry(i * 60, 0, 50, 40);
            buttons[i]->SetAllowUp(allowUp);
            buttons[i]->SetGroupIndex(1);
            // Attached after the group settings, so that nothing the setup does is written to the
            // list.
            buttons[i]->OnChange = [this](TVoButton *b) {
                events << QStringLiteral("%1:%2").arg(b->objectName(), b->Down() ? "down" : "up");
            };
        }
        parent.resize(200, 50);
        parent.show();
    }
};

} // namespace

TEST(Button, GroupReleasesItsSiblingsBeforeItsOwnChange)
{
    Group g;
    QTest::mouseClick(g.buttons[1], Qt::LeftButton);
    // Buttons 1 and 3 were not down, yet both report "up": siblings are told whatever their state
    // was, and the tapped button reports last.
    EXPECT_EQ(g.events, QStringList({"btn1:up", "btn3:up", "btn2:down"}));
    EXPECT_TRUE(g.buttons[1]->Down());
    EXPECT_FALSE(g.buttons[0]->Down());

    g.events.clear();
    // Without AllowUp a tap on the button that is already down changes nothing, so no handler
    // runs.
    QTest::mouseClick(g.buttons[1], Qt::LeftButton);
    EXPECT_TRUE(g.events.isEmpty());
    EXPECT_TRUE(g.buttons[1]->Down());

    QTest::mouseClick(g.buttons[2], Qt::LeftButton);
    EXPECT_FALSE(g.buttons[1]->Down());
    EXPECT_TRUE(g.buttons[2]->Down());
}

TEST(Button, AllowUpTogglesAndLeavesSiblingsAlone)
{
    Group g(true);
    // With AllowUp the group no longer excludes: the first button stays down while the second is
    // switched on and off.
    g.buttons[0]->SetDown(true);
    QTest::mouseClick(g.buttons[1], Qt::LeftButton);
    EXPECT_TRUE(g.buttons[0]->Down());
    EXPECT_TRUE(g.buttons[1]->Down());
    QTest::mouseClick(g.buttons[1], Qt::LeftButton);
    EXPECT_FALSE(g.buttons[1]->Down());
}

TEST(Button, DownNeedsAGroupAndLeavingTheGroupClearsItQuietly)
{
    TVoButton button(nullptr, QStringLiteral("확인"));
    button.SetUpColor(0x111111);
    button.SetDownColor(0x222222);
    // Ignored, because the button still has group index 0.
    button.SetDown(true);
    EXPECT_FALSE(button.Down());

    int changes = 0;
    button.OnChange = [&](TVoButton *) { ++changes; };
    button.SetGroupIndex(3);
    button.SetDown(true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(button.CurrentColor(), TColor(0x222222));
    button.SetGroupIndex(0);
    EXPECT_FALSE(button.Down());
    EXPECT_EQ(button.CurrentColor(), TColor(0x111111));
    // Still 1 from SetDown: leaving the group cleared the down state without calling OnChange.
    EXPECT_EQ(changes, 1);
}

TEST(Button, LongPressFiresAfterHalfASecondAndThenTheClick)
{
    QWidget parent;
    auto *button = new TVoButton(&parent, QStringLiteral("길게"));
    button->resize(80, 40);
    parent.show();
    QStringList events;
    QElapsedTimer held;
    qint64 heldMs = 0;
    button->OnLongPress = [&](TVoButton *) { events << "long"; heldMs = held.elapsed(); };
    button->OnClick = [&](TVoButton *) { events << "click"; };
    // Started before the press, so the measured time can only be longer than the real hold. The
    // limit of 450 ms leaves room for a timer that fires slightly early.
    held.start();
    QTest::mousePress(button, Qt::LeftButton);
    // The press is held until the handler has run; releasing at once would be an ordinary click.
    ASSERT_TRUE(WaitFor([&] { return !events.isEmpty(); }, 10000));
    EXPECT_GE(heldMs, 450);
    QTest::mouseRelease(button, Qt::LeftButton);
    // The release after a long press still counts as a click, so a handler for one must expect the
    // other.
    EXPECT_EQ(events, QStringList({"long", "click"}));
}

// A handler that ends the screen under its own button (a keyboard's loop deleting it) leaves the
// press with nothing of the button touched.
TEST(Button, AClickWhoseHandlerFreesTheButtonEndsThere)
{
    for (const bool allowUp : {false, true}) {
        QWidget parent;
        // The button sits on a widget of its own, so deleting that frees the button while the
        // parent lives on. The deleted screen leaves the parent's child list and is not freed
        // twice.
        auto *screen = new QWidget(&parent);
        auto *button = new TVoButton(screen, QStringLiteral("닫기"));
        button->setGeometry(0, 0, 50, 40);
        button->SetAllowUp(allowUp);
        bool handled = false;
        button->OnClick = [&](TVoButton *) {
            // Set before the delete, because this handler is stored in the button and its captures
            // may go with it.
            handled = true;
            delete screen;
        };
        // A QPointer turns null when its object is destroyed, which the raw pointer could not
        // show.
        QPointer<TVoButton> watched(button);
        parent.show();
        button->Click(); // what a tap's release ends with
        EXPECT_TRUE(handled);
        EXPECT_TRUE(watched.isNull());
    }
}

TEST(Button, DisabledButtonIgnoresPresses)
{
    QWidget parent;
    auto *button = new TVoButton(&parent, QStringLiteral("확인"));
    button->resize(80, 40);
    parent.show();
    int clicks = 0;
    button->OnClick = [&](TVoButton *) { ++clicks; };
    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    // The second tap proves that the handler works, so the zero above comes from the disabled
    // state.
    button->setEnabled(true);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(Button, ReleaseInsideShowsHoverAndOutsideTheUpLook)
{
    QWidget parent;
    auto *button = new TVoButton(&parent, QStringLiteral("확인"));
    button->resize(80, 40);
    button->SetUpColor(0x010101);
    button->SetHoverColor(0x020202);
    button->SetDownColor(0x030303);
    parent.resize(200, 100);
    parent.show();
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(button->CurrentColor(), TColor(0x030303));
    QTest::mouseRelease(button, Qt::LeftButton);
    // The pointer is still over the button after this release, so it takes the hover colour and
    // not the up colour.
    EXPECT_EQ(button->CurrentColor(), TColor(0x020202));
    QTest::mousePress(button, Qt::LeftButton);
    // The point is in the button's own coordinates; at 80 by 40, (150, 80) lies outside it.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(150, 80));
    EXPECT_EQ(button->CurrentColor(), TColor(0x010101));
}

TEST(Button, BackslashNBreaksTheCaptionOnlyWhenNotSingleLine)
{
    // The caption holds a backslash followed by the letter n, not a line feed. It is measured as
    // one line until single-line mode is switched off.
    TVoButton button(nullptr, QStringLiteral("세탁물완성\\n웃장관리"));
    const int line = QFontMetrics(button.font()).height();
    EXPECT_EQ(button.TextHeight(), line);
    button.SetSingleLine(false);
    EXPECT_EQ(button.TextHeight(), 2 * line);
}

// The rounded controls are drawn straight onto their parent: around the rounded shape the
// parent shows through, unless the button has a background colour of its own. Colours are $BBGGRR.
TEST(Button, AroundTheRoundedShapeTheParentShowsThroughOrTheBackgroundColour)
{
    // QColor takes red first and TColor has blue in the high byte: the face (0, 0, 200) is
    // 0xC80000 below, and the background (0, 150, 0) is 0x009600.
    const QColor parentColour(200, 0, 0), face(0, 0, 200), background(0, 150, 0);
    const struct {
        const char *name;
        std::function<QWidget *(QWidget *)> make;
        QColor corner;
    } cases[] = {
        {"button", [](QWidget *p) {
             auto *b = new TVoButton(p, QString());
             b->SetBorderType(btRgn);
             b->SetRadius(12);
             b->SetUpColor(TColor(0xC80000));
             return b;
         }, parentColour},
        {"button with a background colour", [](QWidget *p) {
             auto *b = new TVoButton(p, QString());
             b->SetBorderType(btRgn);
             b->SetRadius(12);
             b->SetUpColor(TColor(0xC80000));
             b->SetBackGroundColor(TColor(0x009600));
             return b;
         }, background},
        {"shape panel", [](QWidget *p) {
             auto *s = new TVoShapePanel(p);
             s->SetBorderType(btRgn);
             s->SetRadius(12);
             s->SetColor(TColor(0xC80000));
             return s;
         }, parentColour},
        {"edit panel", [](QWidget *p) {
             auto *e = new TVoEditPanel(p);
             e->SetBorderType(btRgn);
             e->SetRadius(12);
             e->SetColor(TColor(0xC80000));
             return e;
         }, parentColour},
    };
    for (const auto &c : cases) {
        QWidget parent;
        // Makes the parent paint its palette colour itself, so that there is something to show
        // through.
        parent.setAutoFillBackground(true);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, parentColour);
        parent.setPalette(palette);
        QWidget *control = c.make(&parent);
        control->setGeometry(10, 10, 80, 40);
        parent.resize(100, 60);
        // grab() draws the parent with its children. The control covers x 10 to 89 and y 10 to 49,
        // so (10, 10) is its corner outside the curve, (50, 30) lies in its face and (5, 5) is
        // bare parent.
        const QImage image = parent.grab().toImage();
        EXPECT_EQ(image.pixelColor(10, 10), c.corner) << c.name;
        EXPECT_EQ(image.pixelColor(50, 30), face) << c.name;
        EXPECT_EQ(image.pixelColor(5, 5), parentColour) << c.name;
    }
}
