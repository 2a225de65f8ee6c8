/*
 * Draws one menu row and turns mouse activity on it into callbacks. paintEvent lays out the parts
 * from the values given at construction and the current colour and count; the two setters store a
 * value and ask for a repaint. Callbacks may be left unset, as each is tested before it is called.
 */
#include "uMenuTile.h"

#include "uShellLook.h"

#include "uikit/uUiFonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

TMenuTile::TMenuTile(QWidget *parent, int tag, const QString &caption, char16_t glyph, bool plus, TColor badgeColor,
                     bool badge)
    : QWidget(parent), m_tag(tag), m_caption(caption), m_glyph(glyph), m_plus(plus), m_badgeColor(badgeColor),
      m_badge(badge)
{
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

void TMenuTile::SetColor(TColor color)
{
    m_color = color;
    update();
}

void TMenuTile::SetBadgeCount(int count)
{
    m_count = count;
    update();
}

void TMenuTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), ToQColor(m_color));
    painter.setPen(ToQColor(Hex(0xE4E6EA)));
    painter.drawLine(0, height() - 1, width(), height() - 1);
    const int imageWidth = 36;
    if (m_glyph) {
        painter.setFont(IconFont(14));
        painter.setPen(ToQColor(Hex(0x015FA9)));
        painter.drawText(QRect(8, 0, imageWidth, height()), Qt::AlignCenter, QString(QChar(m_glyph)));
    }
    // Capped at 12: a configured size of 14 is drawn as 12, and 10 stays 10.
    painter.setFont(TextFont(gFontConfig.MenuFontSize > 12 ? 12 : gFontConfig.MenuFontSize));
    painter.setPen(ToQColor(Hex(0x333333)));
    // Runs from 52 to 8 short of the right edge; the caption sits at its left and the plus at its
    // right.
    const QRect text(16 + imageWidth, 0, width() - imageWidth - 24, height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, m_caption);
    if (m_plus) {
        painter.setPen(ToQColor(Hex(0x8A8E95)));
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("+"));
    }
    if (m_badge) {
        const QString number = QString::number(m_count);
        const QFontMetrics metrics(painter.font());
        // Grows with the number but keeps a minimum: digits 8 wide give 25, digits 24 wide give
        // 30. The box ends 12 short of the right edge.
        const int badgeWidth = qMax(25, metrics.horizontalAdvance(number) + 6);
        const int badgeHeight = qMin(height() - 6, metrics.height() + 6);
        const QRect badge(width() - badgeWidth - 12, (height() - badgeHeight) / 2, badgeWidth, badgeHeight);
        QPainterPath path;
        path.addRoundedRect(badge, 3, 3);
        painter.fillPath(path, ToQColor(m_badgeColor));
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, number);
    }
}

void TMenuTile::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (OnEnter)
        OnEnter(this);
}

void TMenuTile::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (OnLeave)
        OnLeave(this);
}

void TMenuTile::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void TMenuTile::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // After a press the tile receives the release wherever the pointer is, so the position is
    // checked: sliding off before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnRelease)
        OnRelease(this);
}
