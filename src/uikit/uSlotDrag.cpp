/*
 * Turns a slot's mouse events into either a click or a drag with a floating picture. A left press
 * sets m_down, a move past the drag distance makes lift set m_dragging, and the left release then
 * ends in OnDrop or in click, not both. Distance is measured in global coordinates, while the
 * picture is placed in the host's.
 */
#include "uSlotDrag.h"

#include <QLabel>
#include <QMouseEvent>

bool TSlotDrag::Filter(QWidget *slot, QEvent *event, const std::function<void()> &click, bool armable)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && armable) {
            m_down = true;
            m_startGlobal = mouse->globalPosition().toPoint();
            m_pressed = mouse->position().toPoint();
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint now = mouse->globalPosition().toPoint();
        if (m_dragging) {
            if (m_picture) {
                // With a 120 x 80 picture, Centre keeps the pointer at (60, 40) inside it.
                const QPoint grip = m_grip == TGrip::Centre ? QPoint(m_picture->width() / 2, m_picture->height() / 2) : m_pressed;
                m_picture->move(m_host->mapFromGlobal(now) - grip);
            }
        } else if (m_down && IsDragMove(m_startGlobal, now)) {
            lift(slot);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return true;
        if (m_dragging) {
            delete m_picture.data();
            // The slot is kept locally and the state cleared before OnDrop, so the handler finds
            // the drag already over. It receives null if the slot was destroyed meanwhile, since
            // m_slot is a QPointer.
            QWidget *lifted = m_slot;
            m_slot = nullptr;
            Reset();
            if (OnDrop)
                OnDrop(lifted, mouse->globalPosition().toPoint());
        } else if (m_down) {
            m_down = false;
            if (click)
                click();
        }
        return true;
    }
    default:
        return false;
    }
}

void TSlotDrag::Reset()
{
    m_down = m_dragging = false;
    m_startGlobal = m_pressed = QPoint();
}

void TSlotDrag::lift(QWidget *slot)
{
    m_dragging = true;
    m_slot = slot;
    m_picture = new QLabel(m_host);
    m_picture->setPixmap(slot->grab());
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->move(slot->mapTo(m_host, QPoint(0, 0)));
    m_picture->show();
    m_picture->raise();
}
