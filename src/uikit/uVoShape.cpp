/*
 * Draws the background shapes of the custom controls and translates caption alignment into Qt
 * flags. PaintShape paints from back to front: the fill, then the header band where the shape has
 * one, then the border, so later steps cover the edges of earlier ones. It keeps no state between
 * calls, but leaves its pen, brush and antialiasing hint set on the painter.
 */
#include "uVoShape.h"

#include "uUiFonts.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Builds the outline clockwise from the left side; Qt measures angles counterclockwise, hence the
// -90 sweeps, and arcTo adds the straight edges between the arcs. The radius is not limited here,
// so it should be at most half the shorter side. Without bottomCorners the lower edge is square,
// which lets a header meet the body in a straight line.
QPainterPath roundedPath(const QRectF &r, int radius, bool bottomCorners)
{
    const qreal d = 2.0 * radius;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.arcMoveTo(r.left(), r.top(), d, d, 180);
    path.arcTo(r.left(), r.top(), d, d, 180, -90);
    path.arcTo(r.right() - d, r.top(), d, d, 90, -90);
    if (bottomCorners) {
        path.arcTo(r.right() - d, r.bottom() - d, d, d, 0, -90);
        path.arcTo(r.left(), r.bottom() - d, d, d, 270, -90);
    } else {
        path.lineTo(r.right(), r.bottom());
        path.lineTo(r.left(), r.bottom());
    }
    path.closeSubpath();
    return path;
}

} // namespace

void PaintShape(QPainter &painter, const QSize &size, const TShapeLook &look)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int w = size.width(), h = size.height();
    // The pen is drawn inside the rectangle, as an inset pen.
    const qreal half = look.BorderWidth / 2.0;
    QPen pen(ToQColor(look.Border), look.BorderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    const QColor fill = ToQColor(look.Fill);

    switch (look.Type) {
    case btNone:
    case btRect: {
        painter.fillRect(QRect(0, 0, w, h), fill);
        if (look.HeaderHeight > 0)
            painter.fillRect(QRect(0, 0, w, look.HeaderHeight), ToQColor(look.HeaderColor));
        if (look.Type == btNone)
            break;
        // The line under the header does not depend on Views, so it is drawn even when every side
        // is switched off.
        if (look.HeaderHeight > 0 && look.BorderWidth > 0) {
            painter.setPen(pen);
            painter.drawLine(QPointF(0, look.HeaderHeight), QPointF(w, look.HeaderHeight));
        }
        // Qt draws a pen of width 0 as a one pixel hairline, so no border means leaving before the
        // outline.
        if (look.BorderWidth < 1)
            break;
        QRectF r(0, 0, w - 1, h - 1);
        // A hidden side is pushed out by more than the pen width. With width 2 the left edge moves
        // to -3, the inset brings it to -2, and the stroke covers -3 to -1, outside the widget.
        const qreal out = look.BorderWidth + 1;
        if (!(look.Views & bvLeft))
            r.setLeft(r.left() - out);
        if (!(look.Views & bvTop))
            r.setTop(r.top() - out);
        if (!(look.Views & bvRight))
            r.setRight(r.right() + out);
        if (!(look.Views & bvBottom))
            r.setBottom(r.bottom() + out);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // With width 2 on a 100 wide panel the edges lie at 1 and 99, so the strokes cover 0 to 2
        // and 98 to 100.
        painter.drawRect(r.adjusted(half, half, -half + 1, -half + 1));
        break;
    }
    case btRgn: {
        const QRectF r(0, 0, w, h);
        // The outline is inset by half the pen while the fill takes the full size, so the stroke
        // stays inside the bounds. Views is not consulted for this shape.
        const QRectF outline(half, half, w - 2 * half, h - 2 * half);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(roundedPath(r, look.Radius, true));
        if (look.HeaderHeight > 0) {
            painter.setBrush(ToQColor(look.HeaderColor));
            painter.drawPath(roundedPath(QRectF(0, 0, w, look.HeaderHeight), look.Radius, false));
            if (look.BorderWidth > 0) {
                painter.setPen(pen);
                painter.drawLine(QPointF(0, look.HeaderHeight), QPointF(w, look.HeaderHeight));
            }
        }
        if (look.BorderWidth > 0) {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(roundedPath(outline, look.Radius, true));
        }
        break;
    }
    // The header settings and Views have no effect here, and a size that is not square gives an
    // ellipse.
    case btCircle: {
        const QRectF r(0, 0, w, h);
        const QRectF outline(half, half, w - 2 * half, h - 2 * half);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(r);
        if (look.BorderWidth > 0) {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(outline);
        }
        break;
    }
    }
}

int TextFlags(TAlignment alignment, TTextLayout layout, bool singleLine)
{
    int flags = alignment == taLeftJustify ? Qt::AlignLeft : alignment == taRightJustify ? Qt::AlignRight : Qt::AlignHCenter;
    flags |= layout == tlTop ? Qt::AlignTop : layout == tlBottom ? Qt::AlignBottom : Qt::AlignVCenter;
    if (singleLine)
        flags |= Qt::TextSingleLine;
    return flags;
}
