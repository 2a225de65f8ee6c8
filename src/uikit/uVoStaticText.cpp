/*
 * Shows one line of text on a coloured background and keeps the widget as large as that text while
 * AutoSize is on. The constructor and changes of caption, AutoSize or font lead to fitToText,
 * which takes its size from sizeHint.
 */
#include "uVoStaticText.h"

#include "uCaptionText.h"
#include "uColorConverter.h"
#include "uUiFonts.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

TVoStaticText::TVoStaticText(QWidget *parent, const QString &text)
    : QWidget(parent), m_text(text), m_color(clBtnFace)
{
    fitToText();
}

void TVoStaticText::SetCaption(const QString &value)
{
    m_text = value;
    fitToText();
    update();
}

void TVoStaticText::SetAutoSize(bool value)
{
    // Switching this off keeps the present size; switching it on fits at once.
    m_autoSize = value;
    fitToText();
}

void TVoStaticText::fitToText()
{
    if (m_autoSize)
        resize(sizeHint());
}

QSize TVoStaticText::sizeHint() const
{
    // Measures the whole text as one line, the way paintEvent draws it, unlike TextWidth, which
    // takes the widest piece.
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(m_text) + m_padding.left() + m_padding.right(),
                 metrics.height() + m_padding.top() + m_padding.bottom());
}

int TVoStaticText::TextHeight(const QFontMetrics &metrics) const
{
    return int(CaptionPieces(m_text).size()) * metrics.height();
}

int TVoStaticText::TextWidth(const QFontMetrics &metrics) const
{
    int width = 0;
    for (const QString &piece : CaptionPieces(m_text))
        width = std::max(width, metrics.horizontalAdvance(piece));
    return width;
}

void TVoStaticText::paintEvent(QPaintEvent *)
{
    // The buffer is sized in device pixels: 100x20 at a ratio of 1.5 gives 150x30. Setting the
    // ratio on it keeps the drawing below in widget coordinates.
    QPixmap buffer(size() * devicePixelRatioF());
    buffer.setDevicePixelRatio(devicePixelRatioF());
    buffer.fill(ToQColor(m_color));
    {
        QPainter painter(&buffer);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font());
        painter.setPen(ToQColor(m_fontColor));
        painter.drawText(rect().marginsRemoved(m_padding), TextFlags(m_alignment, m_layout, true), m_text);
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}

void TVoStaticText::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToText();
}
