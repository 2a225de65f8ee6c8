/*
 * Exercises three pieces of pointer feedback with real widgets. A drag object renders a refused
 * and an accepted picture once, in the font of the control it was given, and hands out one of them
 * as the cursor. TSlotDrag is fed mouse events through slotMouse and goes from a press to either a
 * click or a lift, a moving picture and a drop; it keeps its state between calls, so the events
 * must come in that order. The combo test opens a popup and reads its edge pixels.
 */
#include "UikitTestSupport.h"

#include "uikit/uCustomEditPopupWindowAccess.h"
#include "uikit/uSlotDrag.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoDragControlObject.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

TEST(DragObject, ImagesAreBuiltOnceInTheDraggedControlsFont)
{
    TVoButton button(nullptr, QStringLiteral("세탁"));
    button.setFont(TextFont(QStringLiteral("맑은 고딕"), 18, true));
    TMyDragControlObject drag(&button);
    const QList<QPixmap> &images = drag.GetDragImages();
    ASSERT_EQ(images.size(), 2);
    const QFontMetrics metrics(button.font());
    // Width is the advance of this sentence plus 20, height one line of the button's font. Both
    // pictures have that size, so the cursor keeps it when the answer changes.
    const QSize expected(metrics.horizontalAdvance(QStringLiteral("이동할 수 없습니다.")) + 20, metrics.height());
    EXPECT_EQ(images[0].size(), expected);
    EXPECT_EQ(images[1].size(), expected);
    EXPECT_NE(images[0].toImage(), images[1].toImage());
    drag.GetDragImages();
    drag.GetDragCursor(true);
    EXPECT_EQ(drag.ImagesBuilt(), 1);
    // The text starts 20 pixels in; the margin stays blank.
    const QImage refused = images[0].toImage();
    // Ends at x = 18, leaving out the pixel beside the text, where a smoothed glyph edge may spill
    // over.
    for (int x = 0; x < 19; ++x)
        EXPECT_EQ(refused.pixelColor(x, expected.height() / 2), QColor(Qt::white)) << x;
}

TEST(DragObject, TheImageFollowsWhetherTheDropIsAccepted)
{
    TVoButton button(nullptr, QStringLiteral("세탁"));
    TMyDragControlObject drag(&button);
    const QImage refused = drag.GetDragImages()[0].toImage();
    const QImage accepted = drag.GetDragImages()[1].toImage();
    // PrevAccepted holds the answer last given to GetDragCursor and starts out false; repeating an
    // answer returns the same picture.
    EXPECT_FALSE(drag.PrevAccepted());
    EXPECT_EQ(drag.GetDragCursor(false).toImage(), refused);
    EXPECT_EQ(drag.GetDragCursor(true).toImage(), accepted);
    EXPECT_TRUE(drag.PrevAccepted());
    EXPECT_EQ(drag.GetDragCursor(true).toImage(), accepted);
    EXPECT_EQ(drag.GetDragCursor(false).toImage(), refused);
    EXPECT_FALSE(drag.PrevAccepted());
}

namespace {

// A mouse event at `pos` inside the slot through the drag; true when the drag took it.
bool slotMouse(TSlotDrag &drag, QWidget *slot, QEvent::Type type, const QPoint &pos, const std::function<void()> &click,
               bool armable = true)
{
    // In a move Qt reports the held button through buttons() alone and button() is NoButton; a
    // release is the reverse, naming the left button while buttons() is already empty.
    QMouseEvent event(type, QPointF(pos), QPointF(slot->mapToGlobal(pos)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton), Qt::NoModifier);
    return drag.Filter(slot, &event, click, armable);
}

} // namespace

// Ten pixels either way is a click, eleven lifts the slot's picture, which hangs from the
// pointer by the grip the board chose; the release drops the lifted slot where the pointer is.
TEST(SlotDrag, TenPixelsClickElevenLiftAndThePictureHangsByItsGrip)
{
    for (const TSlotDrag::TGrip grip : {TSlotDrag::TGrip::Centre, TSlotDrag::TGrip::Pressed}) {
        QWidget host;
        host.resize(400, 300);
        auto *slot = new QWidget(&host);
        slot->setGeometry(50, 40, 80, 60);
        host.show();
        TSlotDrag drag(&host, grip);
        QWidget *dropped = nullptr;
        QPoint droppedAt;
        drag.OnDrop = [&](QWidget *lifted, const QPoint &globalPos) {
            dropped = lifted;
            droppedAt = globalPos;
        };
        int clicks = 0;
        const auto click = [&clicks] { ++clicks; };
        const QPoint press(10, 20);

        EXPECT_TRUE(slotMouse(drag, slot, QEvent::MouseButtonPress, press, click));
        // Ten pixels on both axes at once still count as a click, so each axis is measured by
        // itself; a sum of the two would be 20 and past the limit.
        EXPECT_TRUE(slotMouse(drag, slot, QEvent::MouseMove, press + QPoint(10, -10), click));
        EXPECT_FALSE(drag.Dragging());
        EXPECT_TRUE(slotMouse(drag, slot, QEvent::MouseButtonRelease, press + QPoint(10, -10), click));
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(dropped, nullptr);

        // Not armable (the board runs): a press and release do nothing.
        slotMouse(drag, slot, QEvent::MouseButtonPress, press, click, false);
        slotMouse(drag, slot, QEvent::MouseButtonRelease, press, click, false);
        EXPECT_EQ(clicks, 1);

        slotMouse(drag, slot, QEvent::MouseButtonPress, press, click);
        slotMouse(drag, slot, QEvent::MouseMove, press + QPoint(0, 11), click);
        ASSERT_TRUE(drag.Dragging());
        auto *picture = host.findChild<QLabel *>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->geometry(), slot->geometry()) << "lifted where the slot stands";
        const QPoint pointer = press + QPoint(100, 50);
        slotMouse(drag, slot, QEvent::MouseMove, pointer, click);
        // With the slot at (50, 40), pointer (110, 70) is (160, 110) in the host. Centre takes off
        // half the slot, (40, 30), giving (120, 80); Pressed takes off the press point (10, 20),
        // giving (150, 90).
        const QPoint inHost = slot->mapTo(&host, pointer);
        if (grip == TSlotDrag::TGrip::Centre)
            EXPECT_EQ(picture->geometry().topLeft(), inHost - QPoint(slot->width() / 2, slot->height() / 2));
        else
            EXPECT_EQ(picture->geometry().topLeft(), inHost - press);
        slotMouse(drag, slot, QEvent::MouseButtonRelease, pointer, click);
        EXPECT_FALSE(drag.Dragging());
        EXPECT_EQ(dropped, slot);
        EXPECT_EQ(droppedAt, slot->mapToGlobal(pointer));
        // No event loop runs after the release, so the picture has to be gone before Filter
        // returns.
        EXPECT_EQ(host.findChild<QLabel *>(), nullptr) << "the picture goes with the drop";
        EXPECT_EQ(clicks, 1);
        // An event the drag has no use for returns false, which leaves it to the slot.
        QEvent other(QEvent::Enter);
        EXPECT_FALSE(drag.Filter(slot, &other, click));
    }
}

TEST(ComboPopup, TheDropDownIsFramedByOneGreyLine)
{
    QWidget window;
    auto *combo = new QComboBox(&window);
    for (int i = 0; i < 6; ++i)
        combo->addItem(QStringLiteral("%1 분").arg(i * 10, 2, 10, QLatin1Char('0')));
    combo->setGeometry(10, 10, 160, 30);
    window.resize(300, 300);
    window.show();
    TcxCustomEditPopupWindowAccess::OnComboboxPropertiesPopup(&window); // not a combo: nothing
    TcxCustomEditPopupWindowAccess::OnComboboxPropertiesPopup(combo);
    TcxCustomEditPopupWindowAccess::OnComboboxPropertiesPopup(combo); // once is enough
    combo->showPopup();
    // The list's parent is the container Qt opens as a window of its own, so it has to be grabbed
    // separately from window.
    QWidget *popup = combo->view()->parentWidget();
    ASSERT_TRUE(WaitFor([&] { return popup->isVisible(); }, 10000));
    EXPECT_EQ(popup->findChildren<QWidget *>(QStringLiteral("popupBorder")).size(), 1);
    const QImage image = popup->grab().toImage();
    const QColor grey(201, 201, 201);
    const int w = image.width(), h = image.height();
    EXPECT_EQ(image.pixelColor(0, h / 2), grey);
    EXPECT_EQ(image.pixelColor(w - 1, h / 2), grey);
    EXPECT_EQ(image.pixelColor(w / 2, 0), grey);
    EXPECT_EQ(image.pixelColor(w / 2, h - 1), grey);
    // One pixel further in the grey has ended, which makes the line exactly one pixel wide.
    EXPECT_NE(image.pixelColor(1, h / 2), grey);
    combo->hidePopup();
}
