#pragma once

#include <QPoint>
#include <QPointer>

#include <cstdlib>
#include <functional>

class QEvent;
class QLabel;
class QWidget;

// A press and release that moved the pointer by this much or less either way is a click, not a
// drag.
inline constexpr int kSlotDragDistance = 10;

// Whether a pointer that went down at `start` and is now at `now` drags.
inline bool IsDragMove(const QPoint &start, const QPoint &now)
{
    return std::abs(now.x() - start.x()) > kSlotDragDistance || std::abs(now.y() - start.y()) > kSlotDragDistance;
}

// The drag of a board's slot onto another slot (the goods groups of the goods editor, the hot
// keys): a press of the left button arms it; a move that IsDragMove takes for a drag lifts a
// picture of the slot that follows the pointer; the release drops the slot where the pointer
// is, or, when nothing was lifted, is a click of the slot. The host passes the mouse events of
// its slots through Filter.
class TSlotDrag
{
public:
    // Where the lifted picture hangs from the pointer: by its centre, or by the point pressed.
    enum class TGrip { Centre, Pressed };

    TSlotDrag(QWidget *host, TGrip grip) : m_host(host), m_grip(grip) {}

    // The press, move and release of the mouse over `slot` (the widget the picture shows) or a
    // part of it: true for those three, which the host takes, false for any other event. A press
    // of the left button arms only while `armable`; the picture hangs by the point pressed in the
    // widget that got the press. `click` runs on a release that lifted nothing.
    bool Filter(QWidget *slot, QEvent *event, const std::function<void()> &click, bool armable = true);
    bool Dragging() const { return m_dragging; }
    // Disarmed and not dragging, as before any press.
    void Reset();

    // The drop of the lifted slot at the pointer's place, its picture gone and the drag reset.
    std::function<void(QWidget *slot, const QPoint &globalPos)> OnDrop;

private:
    void lift(QWidget *slot);

    QWidget *m_host;
    TGrip m_grip;
    bool m_down = false, m_dragging = false;
    QPoint m_startGlobal, m_pressed;
    QPointer<QWidget> m_slot;
    QPointer<QLabel> m_picture;
};
