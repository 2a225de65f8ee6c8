/*
 * Draws a bordered panel around an editor and changes the border while the focus is on the panel
 * or on anything inside it. The application's focus signal drives that state through focusMoved,
 * and SetFocus sets it directly before passing the focus to the first editor. Clicks on child
 * buttons, labels and panels are gathered in childClicked, which fires OnEditButtonClick or
 * OnClick. The children are wired in ResizeWindow, on painting and when a child is polished.
 */
#include "uVoEditPanel.h"

#include "uColorConverter.h"
#include "uVoButton.h"
#include "uVoShapePanel.h"
#include "uVoStaticText.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

TVoEditPanel::TVoEditPanel(QWidget *parent)
    : QWidget(parent), m_lineColor(clActiveBorder), m_normalBorderColor(clActiveBorder),
      m_focusBorderColor(clActiveBorder), ABorderColor(clActiveBorder)
{
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this,
                                [this](QWidget *, QWidget *now) { focusMoved(now); });
}

TVoEditPanel::~TVoEditPanel()
{
    // Cut here rather than left to the base class: focus can move while QWidget tears down its
    // children, and the lambda would then reach members that are already gone.
    disconnect(m_focusConnection);
}

void TVoEditPanel::SetNormalBorderColor(TColor value)
{
    m_normalBorderColor = value;
    if (!AFocus)
        ABorderColor = value;
    update();
}

void TVoEditPanel::SetNormalBorderWidth(int value)
{
    m_normalBorderWidth = value;
    ABorderWidth = value;
    update();
}

void TVoEditPanel::focusMoved(QWidget *now)
{
    // A move between two children keeps inside true, so the border does not flicker. A null
    // widget, as when the application loses the focus, counts as outside.
    const bool inside = now && (now == this || isAncestorOf(now));
    if (inside == AFocus)
        return;
    AFocus = inside;
    ABorderColor = inside ? m_focusBorderColor : m_normalBorderColor;
    ABorderWidth = inside ? m_focusBorderWidth : m_normalBorderWidth;
    update();
}

// Looks at direct children only, in child order, and returns null when there is no editor among
// them.
QWidget *TVoEditPanel::firstEditor() const
{
    for (QObject *child : children())
        if (qobject_cast<QLineEdit *>(child) || qobject_cast<QAbstractSpinBox *>(child))
            return static_cast<QWidget *>(child);
    return nullptr;
}

void TVoEditPanel::SetFocus()
{
    if (focusPolicy() == Qt::NoFocus)
        setFocusPolicy(Qt::ClickFocus);
    setFocus(Qt::OtherFocusReason);
    AFocus = true;
    ABorderColor = m_focusBorderColor;
    ABorderWidth = m_focusBorderWidth;
    if (QWidget *editor = firstEditor()) {
        // If the first editor is disabled the focus stays on the panel; no second editor is tried.
        if (editor->isEnabled()) {
            editor->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    update();
}

int TVoEditPanel::TextHeight() const
{
    return QFontMetrics(font()).height();
}

int TVoEditPanel::TextWidth() const
{
    // The sample text stands in for an empty one, so that the width does not drop to 0.
    return QFontMetrics(font()).horizontalAdvance(m_text.isEmpty() ? QStringLiteral("테스트") : m_text);
}

void TVoEditPanel::ResizeWindow()
{
    for (QObject *child : children()) {
        if (auto *button = qobject_cast<TVoButton *>(child)) {
            // A button with a handler of its own keeps it, and its clicks then do not reach
            // OnEditButtonClick.
            if (!button->OnClick)
                button->OnClick = [this](TVoButton *sender) { childClicked(sender); };
        } else if (qobject_cast<QLabel *>(child) || qobject_cast<TVoShapePanel *>(child)
                   || qobject_cast<TVoStaticText *>(child)) {
            child->removeEventFilter(this);
            child->installEventFilter(this);
        }
    }
}

bool TVoEditPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->parent() == this && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        childClicked(watched);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TVoEditPanel::childClicked(QObject *child)
{
    SetFocus();
    if (qobject_cast<TVoButton *>(child)) {
        if (OnEditButtonClick)
            OnEditButtonClick(this, child);
        return;
    }
    if (OnClick)
        OnClick(this);
    // Taken a second time because the handler may have moved the focus elsewhere.
    SetFocus();
}

void TVoEditPanel::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        if (OnClick)
            OnClick(this);
        SetFocus();
    }
}

void TVoEditPanel::paintEvent(QPaintEvent *)
{
    ResizeWindow();
    {
        // Straight into the window's backing store, as the shape panel.
        QPainter painter(this);
        TShapeLook look;
        // A circle is drawn as btRgn; the stored type stays as it was set.
        look.Type = m_type == btCircle ? btRgn : m_type;
        look.Views = m_views;
        look.Fill = m_color;
        look.Border = ABorderColor;
        look.BorderWidth = ABorderWidth;
        look.Radius = m_radius;
        PaintShape(painter, size(), look);
    }
}

bool TVoEditPanel::event(QEvent *event)
{
    if (event->type() == QEvent::ChildPolished)
        ResizeWindow();
    return QWidget::event(event);
}
