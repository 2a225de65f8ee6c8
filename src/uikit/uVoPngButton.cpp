/*
 * Runs a picture button as a small state machine: mouse events and setters choose one of the up,
 * down and hover pictures, show() stores it as the current one, and paintEvent draws just that.
 * While the button is latched down, hover changes are ignored. A timer started on press and
 * stopped on release detects the long press.
 */
#include "uVoPngButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

TPngButton::TPngButton(QWidget *parent)
    : QWidget(parent), ATimer(new QTimer(this))
{
    ATimer->setInterval(500);
    connect(ATimer, &QTimer::timeout, this, [this] {
        // The timer repeats by default; stopping it first gives one long press per mouse press,
        // even if the handler runs an event loop.
        ATimer->stop();
        if (OnLongPress)
            OnLongPress(this);
    });
    setCursor(Qt::PointingHandCursor);
}

TPngButton::~TPngButton() = default;

void TPngButton::show(const QImage &picture)
{
    m_shown = picture;
    update();
}

void TPngButton::SetUpPicture(const QImage &value)
{
    m_up = value;
    show(m_up);
}

void TPngButton::SetHoverPicture(const QImage &value)
{
    if (!latched())
        m_hover = value;
}

void TPngButton::SetDown(bool value)
{
    m_latching = value;
    // Applies the kept pressed flag again, so switching the mode swaps the picture at once.
    SetIsDown(m_isDown);
}

void TPngButton::SetIsDown(bool value)
{
    m_isDown = value;
    show(m_latching && m_isDown ? m_down : m_up);
}

QSize TPngButton::sizeHint() const
{
    return m_up.isNull() ? QWidget::sizeHint() : m_up.size();
}

void TPngButton::paintEvent(QPaintEvent *)
{
    if (m_shown.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_shown);
}

void TPngButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (!isEnabled() || latched())
        return;
    show(m_hover.isNull() ? m_up : m_hover);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TPngButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (!isEnabled() || latched())
        return;
    show(m_up);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TPngButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    ATimer->start();
    if (m_latching)
        SetIsDown(!m_isDown);
    // Shown in both modes while the button is held, even when this press has just unlatched it.
    show(m_down.isNull() ? m_up : m_down);
}

void TPngButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    ATimer->stop();
    const bool inside = rect().contains(event->position().toPoint());
    // The click comes before the release handling, so a latched button still reports it.
    if (inside && OnClick)
        OnClick(this);
    // Checked after OnClick, so a change the handler makes to the latch counts. A press that
    // latched keeps its down picture and skips OnMouseUp; the press that unlatches passes on.
    if (latched())
        return;
    if (!m_hover.isNull())
        show(inside ? m_hover : m_up);
    else
        show(m_up);
    if (OnMouseUp)
        OnMouseUp(this);
}
