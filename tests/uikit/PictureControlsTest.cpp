/*
 * Checks two picture controls by reading single pixels. The nine-patch tests stretch a picture
 * whose colours encode their own coordinates, so a pixel of the result tells which source pixel
 * was drawn there. The button tests give each state a picture of one solid colour and send press,
 * release, enter and leave events, then read the colour to learn the state. The handlers for
 * clicks, hovering and long presses are counted in locals.
 */
#include "UikitTestSupport.h"

#include "uikit/uVoNinePatchImagePanel.h"
#include "uikit/uVoPngButton.h"

#include <QPainter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// A 30 x 30 picture whose every pixel says where it came from: red = x * 8, green = y * 8.
QImage coordinatePicture()
{
    // The largest value is 29 * 8 = 232, within the 255 of a channel, so no two pixels share a
    // colour and an error of one pixel shows as a step of 8.
    QImage image(30, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            image.setPixelColor(x, y, QColor(x * 8, y * 8, 100));
    return image;
}

QImage filled(const QColor &color)
{
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The colour coordinatePicture gives to pixel (x, y); the two formulas must change together.
QColor source(int x, int y) { return QColor(x * 8, y * 8, 100); }

} // namespace

TEST(NinePatch, CornersKeepTheirSizeAndThePatchLinesFillTheRest)
{
    TNinePatchImagePanel panel;
    panel.SetPicture(coordinatePicture());
    // Lines at 10 cut the 30 x 30 picture into parts of 10 and 20. The panel is 70 wider and 20
    // taller than the picture, so the right part starts at 10 + 70 = 80 and the lower one at 10 +
    // 20 = 30. Panel pixel (85, 40) is therefore source (85 - 70, 40 - 20) = (15, 20).
    panel.SetPatchX(10);
    panel.SetPatchY(10);
    panel.resize(100, 50);
    panel.show();
    const QImage image = panel.grab().toImage();
    struct Case { int x, y; QColor expected; };
    const Case cases[] = {
        {0, 0, source(0, 0)},     {9, 9, source(9, 9)},        // top-left 10 x 10 unscaled
        {80, 30, source(10, 10)}, {99, 49, source(29, 29)},    // bottom-right 20 x 20 unscaled
        {85, 40, source(15, 20)},
        {80, 0, source(10, 0)},   {99, 9, source(29, 9)},      // top-right
        {0, 30, source(0, 10)},   {9, 49, source(9, 29)},      // bottom-left
        {10, 10, source(10, 10)}, {79, 29, source(10, 10)},    // the extra 70 x 20 is pixel (10, 10)
        {45, 3, source(10, 3)},   {45, 45, source(10, 25)},    // top and bottom bands: column 10
        {4, 20, source(4, 10)},   {90, 20, source(20, 10)},    // left and right bands: row 10
    };
    for (const Case &c : cases)
        EXPECT_EQ(image.pixelColor(c.x, c.y), c.expected) << c.x << "," << c.y;
    SaveWidgetPng(&panel, QStringLiteral("nine_patch"));
}

TEST(NinePatch, WithoutAPicturePaintsAPlainPanel)
{
    TNinePatchImagePanel panel;
    panel.resize(40, 20);
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(39, 19), QColor(Qt::white));
}

// At 20 x 20 the bottom-right corner, itself 20 x 20, starts at 20 - 20 = 0 and covers the whole
// canvas. So (0, 0) shows source (10, 10), which holds only if that corner is drawn after the
// others.
TEST(NinePatch, ASmallerPanelStillDrawsItsCorners)
{
    QImage canvas(20, 20, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    DrawNinePatch(painter, coordinatePicture(), 10, 10, QSize(20, 20));
    painter.end();
    // The bottom-right corner comes last and lies over the others.
    EXPECT_EQ(canvas.pixelColor(0, 0), source(10, 10));
    EXPECT_EQ(canvas.pixelColor(19, 19), source(29, 29));
}

namespace {

// Blue is the resting picture, red the pressed one and green the one under the mouse, so a single
// pixel names the state. The button is a child of parent and is freed with it.
struct PngFixture
{
    QWidget parent;
    TPngButton *button;
    PngFixture()
    {
        button = new TPngButton(&parent);
        button->SetUpPicture(filled(Qt::blue));
        button->SetDownPicture(filled(Qt::red));
        button->SetHoverPicture(filled(Qt::green));
        button->setGeometry(10, 10, 40, 30);
        parent.resize(100, 60);
        parent.show();
    }
    QColor shown() const { return button->Picture().pixelColor(5, 5); }
    // Sent straight to the button, so the result does not depend on where the real pointer is. The
    // point (5, 5) in the button is (15, 15) in the parent, as the button sits at (10, 10).
    void enter() { QEnterEvent e(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15)); QApplication::sendEvent(button, &e); }
    void leave() { QEvent e(QEvent::Leave); QApplication::sendEvent(button, &e); }
};

} // namespace

TEST(PngButton, ShowsItsPicturesUnderTheFinger)
{
    PngFixture f;
    int clicks = 0;
    f.button->OnClick = [&](TPngButton *) { ++clicks; };
    EXPECT_EQ(f.button->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(f.shown(), QColor(Qt::blue));
    f.enter();
    EXPECT_EQ(f.shown(), QColor(Qt::green));
    QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f.shown(), QColor(Qt::red));
    QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f.shown(), QColor(Qt::green));
    EXPECT_EQ(clicks, 1);
    QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(5, 5));
    // Far outside the 40 x 30 button: no click is counted, and the picture goes back to blue
    // without waiting for a leave event.
    QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(f.shown(), QColor(Qt::blue)); // released outside
    EXPECT_EQ(clicks, 1);
    f.leave();
    EXPECT_EQ(f.shown(), QColor(Qt::blue));
}

TEST(PngButton, LatchingButtonAlternatesAndIgnoresHoverPicturesWhileDown)
{
    PngFixture f;
    // Makes the button latch: from here a click leaves it down until the next click.
    f.button->SetDown(true);
    QTest::mouseClick(f.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(f.button->IsDown());
    EXPECT_EQ(f.shown(), QColor(Qt::red));
    f.enter();
    f.leave();
    EXPECT_EQ(f.shown(), QColor(Qt::red));

    // A hover picture set while the button is down is not taken, so green is still there when it
    // comes up again.
    f.button->SetHoverPicture(filled(Qt::yellow));
    EXPECT_EQ(f.button->HoverPicture().pixelColor(0, 0), QColor(Qt::green));

    QTest::mouseClick(f.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(f.button->IsDown());
    EXPECT_EQ(f.shown(), QColor(Qt::green));

    f.button->SetIsDown(true);
    EXPECT_EQ(f.shown(), QColor(Qt::red));
    // Ending the latching also lets a button that is down come up.
    f.button->SetDown(false);
    EXPECT_EQ(f.shown(), QColor(Qt::blue));
}

TEST(PngButton, DisabledButtonKeepsItsPictureUnderTheMouse)
{
    PngFixture f;
    // Qt still delivers enter events to a disabled widget, so the button itself has to ignore
    // them.
    f.button->setEnabled(false);
    int entered = 0;
    f.button->OnMouseEnter = [&](TPngButton *) { ++entered; };
    f.enter();
    EXPECT_EQ(f.shown(), QColor(Qt::blue));
    EXPECT_EQ(entered, 0);
}

TEST(PngButton, LongPressFiresAfterHalfASecond)
{
    PngFixture f;
    int longPresses = 0;
    f.button->OnLongPress = [&](TPngButton *) { ++longPresses; };
    QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(WaitFor([&] { return longPresses == 1; }, 10000));
    QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(5, 5));

    // Releasing at once must cancel the pending long press. The wait of 700 ms outlasts the half
    // second, so a timer left running would be caught; when the test passes it takes that full
    // time.
    QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(WaitFor([&] { return longPresses == 2; }, 700));
}
