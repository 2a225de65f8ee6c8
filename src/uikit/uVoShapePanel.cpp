/*
 * Measures, sizes and paints a captioned panel. Setters change the look or caption state and
 * request a repaint; paintEvent first fits the panel to its caption if asked, then lets PaintShape
 * draw the background and puts the text on top, clipped to TextRect. TextHeight and TextWidth
 * supply the measurements for fitting, and TextHeight also centres a caption of several lines.
 */
#include "uVoShapePanel.h"

#include "uCaptionText.h"
#include "uColorConverter.h"
#include "uUiFonts.h"

#include <QPainter>

TVoShapePanel::TVoShapePanel(QWidget *parent)
    : QWidget(parent), m_lineColor(clActiveBorder)
{
    m_look.Type = btRect;
    m_look.Border = clActiveBorder;
    m_look.Fill = clBtnFace;
    // The header starts in the fill colour, so it does not stand out until SetHeaderColor is
    // called; SetColor later leaves it unchanged.
    m_look.HeaderColor = m_look.Fill;
    m_look.BorderWidth = 1;
}

void TVoShapePanel::SetGap(int value) { m_gap = value; update(); }
void TVoShapePanel::SetAngle(int value) { m_angle = std::clamp(value, 1, 89); update(); }
void TVoShapePanel::SetLineWidth(int value) { m_lineWidth = value; update(); }
void TVoShapePanel::SetLineColor(TColor value) { m_lineColor = value; update(); }
void TVoShapePanel::SetBorderView(TBorderViews value) { m_look.Views = value; update(); }
void TVoShapePanel::SetBorderColor(TColor value) { m_look.Border = value; update(); }
// A circle is stored as a rounded rectangle, so BorderType() then returns btRgn.
void TVoShapePanel::SetBorderType(TBorderType value) { m_look.Type = value == btCircle ? btRgn : value; update(); }
void TVoShapePanel::SetRadius(int value) { m_look.Radius = value; update(); }
void TVoShapePanel::SetAutoSize(bool value) { m_autoSize = value; update(); }
// The new size is not applied here but by the paint that follows, or by an earlier call of
// ResizeWindow.
void TVoShapePanel::SetFit(bool value) { m_fit = value; update(); }
void TVoShapePanel::SetMinWidth(int value) { m_minWidth = value; update(); }
void TVoShapePanel::SetMinHeight(int value) { m_minHeight = value; update(); }
void TVoShapePanel::SetBorderWidth(int value) { m_look.BorderWidth = value; update(); }
void TVoShapePanel::SetSingleLine(bool value) { m_singleLine = value; update(); }
void TVoShapePanel::SetLayout(TTextLayout value) { m_layout = value; update(); }
void TVoShapePanel::SetHeaderHeight(int value) { m_look.HeaderHeight = value; update(); }
void TVoShapePanel::SetHeaderColor(TColor value) { m_look.HeaderColor = value; update(); }
void TVoShapePanel::SetColor(TColor value) { m_look.Fill = value; update(); }
void TVoShapePanel::SetFontColor(TColor value) { m_fontColor = value; update(); }
void TVoShapePanel::SetAlignment(TAlignment value) { m_alignment = value; update(); }
void TVoShapePanel::SetPadding(const QMargins &value) { m_padding = value; update(); }

void TVoShapePanel::SetCaption(const QString &value)
{
    m_caption = value;
    setWindowTitle(value);
    update();
}

int TVoShapePanel::TextHeight() const
{
    const QFontMetrics metrics(font());
    int height = 0;
    for (const QString &line : CaptionLines(m_caption)) {
        Q_UNUSED(line);
        height += metrics.height();
    }
    return height;
}

int TVoShapePanel::TextWidth() const
{
    const QFontMetrics metrics(font());
    int width = 0;
    for (const QString &piece : CaptionPieces(m_caption))
        width = std::max(width, metrics.horizontalAdvance(piece));
    return width;
}

// Adds padding and the visible borders to the measured text, then applies the minimums. Text 80
// wide with padding 5 and 5 and borders of 1 gives 92; hiding the right border gives 91, and a
// minimum of 120 raises either to 120.
void TVoShapePanel::ResizeWindow()
{
    if (!m_fit)
        return;
    const bool framed = m_look.Type == btRect || m_look.Type == btRgn;
    int w = TextWidth() + m_padding.left() + m_padding.right();
    int h = TextHeight() + m_padding.top() + m_padding.bottom();
    if (framed) {
        w += ((m_look.Views & bvLeft) ? m_look.BorderWidth : 0) + ((m_look.Views & bvRight) ? m_look.BorderWidth : 0);
        h += ((m_look.Views & bvTop) ? m_look.BorderWidth : 0) + ((m_look.Views & bvBottom) ? m_look.BorderWidth : 0);
    }
    // A minimum of 0 or less means there is none.
    if (m_minWidth > 0 && w < m_minWidth)
        w = m_minWidth;
    if (m_minHeight > 0 && h < m_minHeight)
        h = m_minHeight;
    // An aligned panel changes only its free dimension: alTop and alBottom keep the width, alLeft
    // and alRight the height, and alClient keeps both.
    const bool applyWidth = m_align == alNone || m_align == alLeft || m_align == alRight;
    const bool applyHeight = m_align == alNone || m_align == alTop || m_align == alBottom;
    resize(applyWidth ? w : width(), applyHeight ? h : height());
}

void TVoShapePanel::paintEvent(QPaintEvent *)
{
    // Must come before the painter is opened and size() is read. The resize can request another
    // paint, but the target does not depend on the current size, so the next pass finds nothing to
    // change.
    if (m_fit)
        ResizeWindow();
    // Drawn straight into the window's backing store, which already keeps the panel from
    // flickering: a picture of its own would only be filled, drawn and copied once more.
    {
        QPainter painter(this);
        PaintShape(painter, size(), m_look);
        if (!m_caption.isEmpty()) {
            painter.setFont(font());
            painter.setPen(ToQColor(m_fontColor));
            const QRect textRect = TextRect();
            painter.setClipRect(textRect);
            painter.drawText(textRect, TextFlags(m_alignment, m_layout, m_singleLine), CrLfToLineFeed(m_caption));
        }
    }
}

QRect TVoShapePanel::TextRect() const
{
    if (m_singleLine)
        return rect().marginsRemoved(m_padding);
    // Several lines are centred as a block over the full height, whatever the layout and the
    // vertical padding. A height of 100 with 45 of text gives top 27 and bottom 71; text of 130
    // gives top -15 and is cut at both ends.
    const int top = (height() - TextHeight()) / 2;
    return QRect(QPoint(m_padding.left(), top), QPoint(width() - m_padding.right() - 1, top + TextHeight() - 1));
}

void TVoShapePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The far borders and a centred caption move with the size, so the old picture cannot be kept.
    update();
}
