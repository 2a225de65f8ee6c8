/*
 * Paints grid headers, cells, footer cells and check boxes through the caller's QPainter, from
 * plain structs that hold the state of one piece. Column and band headers share one routine, and a
 * cell goes through three layers in order: the fill picked by GridCellColor, then its lines or
 * edit frame, then arrow, text or check box. Colours and sizes come from the shared gStyleConfig
 * and GridStyles(). Each drawing routine that changes the painter's state saves and restores it,
 * so pens, fonts and brushes don't leak into the next piece.
 */
#include "uGridDraw.h"

#include "uCss.h"
#include "uGridStyles.h"
#include "uUiFonts.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// QRect's right() is left + width - 1, so the line falls on the rectangle's own last pixel column
// and the neighbour's fill can't cover it.
void drawRight(QPainter &painter, const QRect &r) { painter.drawLine(r.topRight(), r.bottomRight()); }
void drawBottom(QPainter &painter, const QRect &r) { painter.drawLine(r.bottomLeft(), r.bottomRight()); }

QPen linePen(TColor color)
{
    QPen pen(ToQColor(color));
    pen.setWidth(1);
    pen.setStyle(Qt::SolidLine);
    // A cosmetic pen stays one pixel wide even when the painter is scaled.
    pen.setCosmetic(true);
    return pen;
}

// The sorting mark at the right of a header: a small triangle, point up when ascending.
void drawSortMark(QPainter &painter, const QRect &rect, TGridSortMark sort, const QColor &color)
{
    if (sort == smNone)
        return;
    const int w = 8, h = 4;
    // The mark ends 6 pixels before the right edge: with right() at 99, x is 85 and the triangle
    // spans 85 to 93.
    const int x = rect.right() - 6 - w;
    const int y = rect.center().y() - h / 2;
    QPainterPath path;
    if (sort == smAscending) {
        path.moveTo(x, y + h);
        path.lineTo(x + w, y + h);
        path.lineTo(x + w / 2.0, y);
    } else {
        path.moveTo(x, y);
        path.lineTo(x + w, y);
        path.lineTo(x + w / 2.0, y + h);
    }
    path.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, color);
    painter.restore();
}

// Without content, as for bands, the caption is still drawn, but the check box and the sorting
// mark are left out.
void drawHeader(QPainter &painter, const TGridHeaderPaint &header, const TGridStyle &style, bool withContent)
{
    painter.save();
    const QRect r = header.Rect;
    painter.fillRect(r, ToQColor(header.Pressed ? gStyleConfig.GridHeaderDownColor : gStyleConfig.GridHeaderColor));
    painter.setPen(linePen(kGridHeaderLineColor));
    if (!header.LastAtEdge)
        drawRight(painter, r);
    drawBottom(painter, r);
    if (withContent && header.HasCheck) {
        DrawGridCheck(painter, r, header.Check);
    } else {
        painter.setFont(style.Font);
        // A style without a valid text colour falls back to white in headers, but to black in
        // cells and footers.
        painter.setPen(style.TextColor.isValid() ? style.TextColor : QColor(Qt::white));
        // A caption written with line breaks shows them.
        painter.drawText(r, Qt::AlignCenter | (header.Caption.contains(u'\n') ? 0 : Qt::TextSingleLine), header.Caption);
    }
    if (withContent)
        drawSortMark(painter, r, header.Sort, style.TextColor.isValid() ? style.TextColor : QColor(Qt::white));
    painter.restore();
}

// The drop-down arrow of combo cells: ComboArrowWidth wide, pointing down (or up by the setting).
void drawComboArrow(QPainter &painter, const QRect &area, const QColor &color)
{
    const int w = gStyleConfig.ComboArrowWidth;
    const int h = std::max(2, w / 2);
    const int y = area.center().y() - h / 2;
    QPainterPath path;
    if (gStyleConfig.ComboArrowDirection == 0) {
        path.moveTo(area.left(), y);
        path.lineTo(area.left() + w, y);
        path.lineTo(area.left() + w / 2.0, y + h);
    } else {
        path.moveTo(area.left(), y + h);
        path.lineTo(area.left() + w, y + h);
        path.lineTo(area.left() + w / 2.0, y);
    }
    path.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, color);
    painter.restore();
}

} // namespace

void GridCustomDrawColumnHeader(QPainter &painter, const TGridHeaderPaint &header, const TGridStyle &style)
{
    drawHeader(painter, header, style, true);
}

void GridCustomDrawBandHeader(QPainter &painter, const TGridHeaderPaint &band, const TGridStyle &style)
{
    drawHeader(painter, band, style, false);
}

// Later rules override earlier ones: row striping, then focus, then selection, then the
// highlighted column; editing beats them all by returning first. Focus changes the fill only when
// the view has its own selection colour.
TColor GridCellColor(const TGridCellPaint &cell)
{
    const TGridStyleRepository &styles = GridStyles();
    if (cell.Editing)
        return styles.cxContent.Color;
    const bool viewSelection = cell.SelectionColor != TGridCellPaint::kNoSelectionColor;
    TColor color = cell.RecordIndex % 2 == 0 ? styles.cxContent.Color : styles.cxContentOdd.Color;
    if (cell.Focused && viewSelection)
        color = cell.SelectionColor;
    if (cell.Selected) {
        color = viewSelection ? cell.SelectionColor : styles.cxDefaultSelection.Color;
        // Reached only for selected cells, so with HighlightColumn 2 a selected row shows
        // cxHighlight in column 2 and the selection colour elsewhere.
        if (cell.Column == cell.HighlightColumn)
            color = styles.cxHighlight.Color;
    }
    return color;
}

void GridCustomDrawCell(QPainter &painter, const TGridCellPaint &cell)
{
    const TGridStyleRepository &styles = GridStyles();
    painter.save();
    const QRect r = cell.Rect;
    painter.fillRect(r, ToQColor(GridCellColor(cell)));

    // The edit frame replaces the separators; a check box being edited keeps its ordinary lines.
    const bool framed = cell.Editing && cell.Kind != gkCheckBox;
    painter.setPen(linePen(framed ? gStyleConfig.FocusBorderColor : kGridCellLineColor));
    if (framed) {
        // drawRect with a one-pixel pen covers one pixel more than the width and height, so the
        // rectangle is shrunk to keep the frame inside the cell.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        if (!cell.LastColumnAtEdge)
            drawRight(painter, r);
        if (!cell.BottomAtEdge)
            drawBottom(painter, r);
    }

    // Text style follows row parity alone; selection and focus change the fill, not the text
    // colour.
    const TGridStyle &textStyle = cell.RecordIndex % 2 == 0 ? styles.cxContent : styles.cxContentOdd;
    const QColor textColor = textStyle.TextColor.isValid() ? textStyle.TextColor : QColor(Qt::black);
    QRect textArea = r.adjusted(3, 1, -3, -1);
    switch (cell.Kind) {
    case gkCombo:
    case gkImageCombo: {
        // With right() at 99 and an arrow 8 wide, the arrow starts at 86 and the text area ends at
        // 81, so text can't run under the arrow.
        const QRect arrow(r.right() - 5 - gStyleConfig.ComboArrowWidth, r.top(), gStyleConfig.ComboArrowWidth, r.height());
        drawComboArrow(painter, arrow, textColor);
        textArea.setRight(arrow.left() - 5);
        [[fallthrough]];
    }
    case gkText:
    case gkButton:
    case gkCurrency: {
        painter.setFont(textStyle.Font);
        painter.setPen(textColor);
        const int flags = int(cell.Alignment) | (cell.WordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
        painter.drawText(textArea, flags, cell.Text);
        break;
    }
    case gkCheckBox:
        DrawGridCheck(painter, r, cell.Checked ? Qt::Checked : Qt::Unchecked);
        break;
    case gkOther:
        break;
    }
    painter.restore();
}

void GridCustomDrawFooterCell(QPainter &painter, const QRect &rect, const QString &text, Qt::Alignment alignment,
                              const TGridStyle &style)
{
    painter.save();
    painter.fillRect(rect, ToQColor(style.Color));
    painter.setPen(linePen(kGridCellLineColor));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setFont(style.Font);
    painter.setPen(style.TextColor.isValid() ? style.TextColor : QColor(Qt::black));
    // Only the horizontal part of the caller's alignment is kept; if there is none, the text goes
    // left.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    painter.drawText(rect.adjusted(3, 0, -3, 0), int(horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                     text);
    painter.restore();
}

void DrawGridCheck(QPainter &painter, const QRect &rect, Qt::CheckState state)
{
    // The box is at most 14 pixels and keeps 2 pixels of the cell free in each direction: a cell
    // 12 high gives 10. Below 4 nothing is drawn.
    const int side = std::min({14, rect.width() - 2, rect.height() - 2});
    if (side < 4)
        return;
    const QRect box(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(linePen(0x8A8E95));
    painter.setBrush(state == Qt::Unchecked ? QColor(Qt::white) : ToQColor(0xBE774B));
    // The half-pixel inset centres the outline on whole pixels, which keeps it sharp under
    // antialiasing.
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    if (state == Qt::Checked) {
        // The tick thickens with the box but not below 1.5: side 14 gives 2.0, side 10 gives 1.5.
        QPen tick(Qt::white, std::max(1.5, side / 7.0));
        painter.setPen(tick);
        QPainterPath path;
        path.moveTo(box.left() + side * 0.22, box.top() + side * 0.52);
        path.lineTo(box.left() + side * 0.42, box.top() + side * 0.72);
        path.lineTo(box.left() + side * 0.78, box.top() + side * 0.30);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    } else if (state == Qt::PartiallyChecked) {
        // For side 14 this leaves a centred bar 8 wide and 2 high.
        painter.fillRect(box.adjusted(side / 4, side / 2 - 1, -side / 4, -side / 2 + 1), Qt::white);
    }
    painter.restore();
}

int GridCellHeight(int height, bool autoHeight, int dataRowHeight)
{
    if (!autoHeight)
        return dataRowHeight;
    if (height < TGrid::GetRowHeight())
        return TGrid::GetRowHeight();
    if (height > TGrid::GetRowHeight())
        return TGrid::GetMaxRowHeight();
    return height;
}
