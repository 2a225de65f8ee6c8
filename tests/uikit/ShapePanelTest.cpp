/*
 * Tests the measuring, painting and fitting of TVoShapePanel and the size of TVoStaticText.
 * Expected text sizes come from QFontMetrics of the widget's own font, so they hold for whichever
 * font is loaded. Painting is judged by single pixels of an image that render() makes without
 * showing a window.
 */
#include "uikit/uColorConverter.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

QImage render(QWidget &widget)
{
    // A widget that was never shown has not been polished yet, so its style and font are settled
    // here before drawing.
    widget.ensurePolished();
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so pixels the widget does not paint
    // stay transparent; the rounded corner check depends on this.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

TEST(ShapePanel, AngleIsClampedTo1Through89)
{
    TVoShapePanel panel;
    EXPECT_EQ(panel.Angle(), 15);
    panel.SetAngle(0);
    EXPECT_EQ(panel.Angle(), 1);
    panel.SetAngle(120);
    EXPECT_EQ(panel.Angle(), 89);
}

TEST(ShapePanel, TextHeightCountsLinesAndEmptyLines)
{
    TVoShapePanel panel;
    const int line = QFontMetrics(panel.font()).height();
    EXPECT_EQ(panel.TextHeight(), 0);
    panel.SetCaption(QStringLiteral("하나\r\n둘\r\n셋"));
    EXPECT_EQ(panel.TextHeight(), 3 * line);
    // The blank line between the two breaks counts as well: three texts and one empty line make
    // four.
    panel.SetCaption(QStringLiteral("하나\r\n\r\n둘\r\n셋"));
    EXPECT_EQ(panel.TextHeight(), 4 * line);
}

TEST(ShapePanel, TextWidthIsTheWidestPiece)
{
    TVoShapePanel panel;
    const QFontMetrics metrics(panel.font());
    panel.SetCaption(QStringLiteral("12,500|1,234,567"));
    EXPECT_EQ(panel.TextWidth(), metrics.horizontalAdvance(QStringLiteral("1,234,567")));
}

TEST(ShapePanel, OnlyTheChosenSidesShowALine)
{
    TVoShapePanel panel;
    panel.resize(40, 30);
    panel.SetColor(clWhite);
    panel.SetBorderColor(clBlack);
    panel.SetBorderType(btRect);
    panel.SetBorderView(bvLeft | bvRight);
    const QImage image = render(panel);
    // Points lie mid-side, away from the corners; column 39 and row 29 are the last of a 40x30
    // panel.
    EXPECT_EQ(image.pixelColor(0, 15), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(39, 15), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(20, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(20, 29), QColor(Qt::white));
}

TEST(ShapePanel, RoundedShapeWithoutBorderIsOnlyFilled)
{
    TVoShapePanel panel;
    panel.resize(60, 40);
    panel.SetColor(0x00FF00);
    // The border colour differs from the fill, so a line drawn despite width 0 would show at the
    // edge points.
    panel.SetBorderColor(0x0000FF);
    panel.SetBorderType(btRgn);
    panel.SetBorderWidth(0);
    const QImage image = render(panel);
    EXPECT_EQ(image.pixelColor(30, 0), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(0, 20), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0); // the corner outside the rounding
}

TEST(ShapePanel, FitOnATopAlignedPanelChangesOnlyItsHeight)
{
    TVoShapePanel panel;
    panel.resize(300, 10);
    panel.SetAlign(alTop);
    panel.SetCaption(QStringLiteral("한 줄\r\n두 줄"));
    panel.SetPadding(QMargins(4, 5, 4, 5));
    panel.SetFit(true);
    panel.ResizeWindow();
    EXPECT_EQ(panel.width(), 300);
    // The 10 is the top and bottom padding, 5 + 5; the border is counted once above and once
    // below.
    EXPECT_EQ(panel.height(), panel.TextHeight() + 10 + 2 * panel.BorderWidth());
}

TEST(StaticText, BarSeparatesMeasuredPiecesButIsDrawnOnOneLine)
{
    TVoStaticText text(nullptr, QStringLiteral("12,500|3,000"));
    const QFontMetrics metrics(text.font());
    // The same caption counts as two lines when measured, yet the widget takes one line's height
    // and its width includes the bar.
    EXPECT_EQ(text.TextHeight(metrics), 2 * metrics.height());
    EXPECT_EQ(text.height(), metrics.height());
    EXPECT_EQ(text.width(), metrics.horizontalAdvance(QStringLiteral("12,500|3,000")));
}
