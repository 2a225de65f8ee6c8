/*
 * Draws one button that works as a plain button, a radio button or a toggle, depending on its
 * group index and AllowUp. The apply methods copy the stored up, down or hover values into the
 * shown ones (m_color, m_borderColor, m_text, m_fontColor), and paintEvent draws from those. Taps
 * on the button, on its child labels and the Enter keys all end in Click, which fires OnClick
 * before SetDown changes m_down. Painting starts with ResizeWindow, which wires the child labels
 * and applies the automatic size, so a setter needs no more than update() to bring both up to
 * date.
 */
#include "uVoButton.h"

#include "uDisabledLook.h"

#include "uCaptionText.h"
#include "uColorConverter.h"
#include "uUiFonts.h"
#include "uVoStaticText.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

TVoButton::TVoButton(QWidget *parent, const QString &caption)
    : QWidget(parent),
      m_upColor(clBtnFace), m_downColor(clBtnFace), m_hoverColor(clBtnFace),
      m_upBorderColor(clBtnFace), m_downBorderColor(clBtnFace), m_hoverBorderColor(clBtnFace),
      m_upCaption(caption), m_downCaption(caption), m_hoverCaption(caption),
      m_text(caption), m_color(clBtnFace), m_borderColor(clBtnFace)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The timer is a child of the button, so it is freed with it. A release within the 500 ms
    // stops it before the handler can run.
    ATimer = new QTimer(this);
    ATimer->setInterval(500);
    ATimer->setSingleShot(true);
    connect(ATimer, &QTimer::timeout, this, [this] {
        ATimer->stop();
        if (OnLongPress)
            OnLongPress(this);
    });
    bindChildLabels();
}

TVoButton::~TVoButton() = default;

// The value is always stored, but it reaches the shown colour only while the button is not held
// down in a group. The other up setters follow the same rule, and the down setters follow its
// opposite.
void TVoButton::SetUpColor(TColor value)
{
    m_upColor = value;
    if (!downInGroup()) {
        m_color = value;
        update();
    }
}

void TVoButton::SetDownColor(TColor value)
{
    m_downColor = value;
    if (downInGroup()) {
        m_color = value;
        update();
    }
}

void TVoButton::SetUpBorderColor(TColor value)
{
    m_upBorderColor = value;
    if (!downInGroup()) {
        m_borderColor = value;
        update();
    }
}

void TVoButton::SetDownBorderColor(TColor value)
{
    m_downBorderColor = value;
    if (downInGroup()) {
        m_borderColor = value;
        update();
    }
}

void TVoButton::SetUpCaption(const QString &value)
{
    m_upCaption = value;
    // A held-down button without a down caption shows the up caption, so its text has to follow
    // this change too.
    if (!(downInGroup() && !m_downCaption.isEmpty()))
        m_text = value;
    update();
}

void TVoButton::SetDownCaption(const QString &value)
{
    m_downCaption = value;
    if (downInGroup() && !value.isEmpty()) {
        m_text = value;
        update();
    }
}

void TVoButton::SetUpFontColor(TColor value)
{
    m_upFontColor = value;
    if (!downInGroup()) {
        m_fontColor = value;
        update();
    }
}

void TVoButton::SetDownFontColor(TColor value)
{
    m_downFontColor = value;
    if (downInGroup()) {
        m_fontColor = value;
        update();
    }
}

void TVoButton::applyUpLook()
{
    m_color = m_upColor;
    m_borderColor = m_upBorderColor;
    m_text = m_upCaption;
    m_fontColor = m_upFontColor;
}

void TVoButton::applyDownLook()
{
    m_color = m_downColor;
    m_borderColor = m_downBorderColor;
    m_text = m_downCaption.isEmpty() ? m_upCaption : m_downCaption;
    m_fontColor = m_downFontColor;
}

// Used for plain buttons only. An empty hover caption falls back to the up caption, so callers
// need to set it only where the text should differ.
void TVoButton::applyHoverLook()
{
    m_color = m_hoverColor;
    m_borderColor = m_hoverBorderColor;
    m_text = m_hoverCaption.isEmpty() ? m_upCaption : m_hoverCaption;
    m_fontColor = m_hoverFontColor;
}

// Outside a group this does nothing, so m_down can become true only with a group index of 1 or
// more. Within a group OnChange fires on each call, even when the value stays the same.
void TVoButton::SetDown(bool value)
{
    if (m_groupIndex <= 0)
        return;
    // Radio behaviour: pressing one button releases its siblings with the same group index, while
    // a toggle leaves them alone. The siblings get false, which skips this block, so the calls do
    // not recurse. Buttons of one group need different object names to release each other. With A
    // down, pressing B fires OnChange for A and for an already released C, and then for B, whose
    // m_down is still false during the first two.
    if (value && !m_allowUp && parentWidget()) {
        for (QObject *child : parentWidget()->children()) {
            auto *sibling = qobject_cast<TVoButton *>(child);
            if (sibling && sibling != this && sibling->objectName() != objectName()
                && sibling->m_groupIndex == m_groupIndex)
                sibling->SetDown(false);
        }
    }
    if (value)
        applyDownLook();
    else
        applyUpLook();
    m_down = value;
    update();
    if (OnChange)
        OnChange(this);
}

void TVoButton::SetGroupIndex(int value)
{
    m_groupIndex = value;
    // Leaving the group drops the down state, which keeps the rule that a button outside a group
    // is never down. Moving to another positive index keeps it.
    if (value <= 0)
        m_down = false;
    if (downInGroup())
        applyDownLook();
    else
        applyUpLook();
    update();
}

int TVoButton::TextHeight() const
{
    const QString text = m_singleLine ? m_text : BackslashNToCrLf(m_text);
    const QFontMetrics metrics(font());
    // One font height for each piece of the caption: three pieces at a height of 20 give 60.
    return int(CaptionPieces(text).size()) * metrics.height();
}

QRect TVoButton::TextRect() const
{
    const int bw = m_borderWidth;
    if (m_singleLine)
        return QRect(QPoint(bw + m_padding.left(), bw + m_padding.top()),
                     QPoint(width() - 2 * bw - m_padding.right() - 1, height() - 2 * bw - m_padding.bottom() - 1));
    // Several lines are centred on the full height, without regard to the top and bottom padding.
    // At height 60, two lines of 20 start at 10 and end at 49; at height 30 they start at -5 and
    // run over both edges equally. QRect counts both corner points as inside, hence the -1.
    const int top = (height() - TextHeight()) / 2;
    return QRect(QPoint(bw + m_padding.left(), top), QPoint(width() - 2 * bw - m_padding.right() - 1, top + TextHeight() - 1));
}

int TVoButton::TextWidth() const
{
    const QString text = m_singleLine ? m_text : BackslashNToCrLf(m_text);
    const QFontMetrics metrics(font());
    int width = 0;
    for (const QString &piece : CaptionPieces(text))
        width = std::max(width, metrics.horizontalAdvance(piece));
    return width;
}

// Called at the start of each paint. A changed size leads to one more paint, which computes the
// same size again, and then it settles.
void TVoButton::ResizeWindow()
{
    bindChildLabels();
    if (!m_autoSize)
        return;
    // A text 60 wide with 5 of padding on each side and a border of 2 gives 60 + 10 + 4 + 1 = 75;
    // a minimum width of 80 would raise that to 80.
    int w = TextWidth() + m_padding.left() + m_padding.right() + 2 * m_borderWidth + 1;
    int h = TextHeight() + m_padding.top() + m_padding.bottom() + 2 * m_borderWidth;
    if (m_minWidth > 0 && w < m_minWidth)
        w = m_minWidth;
    if (m_minHeight > 0 && h < m_minHeight)
        h = m_minHeight;
    // An aligned side belongs to the parent's layout: alTop and alBottom keep the width, alLeft
    // and alRight keep the height, alClient keeps both.
    const bool applyHeight = !(m_align == alLeft || m_align == alRight || m_align == alClient);
    const bool applyWidth = !(m_align == alTop || m_align == alBottom || m_align == alClient);
    resize(applyWidth ? w : width(), applyHeight ? h : height());
}

// Gives child labels the button's shown font colour and cursor and routes their mouse events
// through eventFilter. It runs on each paint, which is how a label follows a change of look, so
// repeating it must have no further effect.
void TVoButton::bindChildLabels()
{
    for (QObject *child : children()) {
        auto *label = qobject_cast<QLabel *>(child);
        auto *staticText = qobject_cast<TVoStaticText *>(child);
        if (!label && !staticText)
            continue;
        auto *widget = static_cast<QWidget *>(child);
        if (staticText) {
            staticText->SetFontColor(m_fontColor);
        } else {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, ToQColor(m_fontColor));
            label->setPalette(palette);
        }
        widget->setCursor(cursor());
        // Removed first so that one filter stays in place however often this runs.
        widget->removeEventFilter(this);
        widget->installEventFilter(this);
    }
}

bool TVoButton::eventFilter(QObject *watched, QEvent *event)
{
    // A label that was moved to another parent still carries the filter, so the parent is checked
    // before its events count as the button's.
    if (watched != this && watched->parent() == this) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
                && static_cast<QWidget *>(watched)->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
                ATimer->stop();
                Click();
                return true;
            }
            break;
        case QEvent::Enter:
            mouseEntered();
            break;
        case QEvent::Leave:
            mouseLeft();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TVoButton::mouseEntered()
{
    if (IsPlain()) {
        applyHoverLook();
        update();
    }
    // Set after the look has changed, so the tip shows the caption as it now reads, including one
    // too long for the button.
    setToolTip(m_text);
}

void TVoButton::mouseLeft()
{
    if (IsPlain()) {
        applyUpLook();
        update();
    }
}

void TVoButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    mouseEntered();
}

void TVoButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    mouseLeft();
}

// Presses and releases end at the button; they never reach the panel beneath.
void TVoButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    ATimer->start();
    // Group buttons and toggles get no pressed look here, because their look follows m_down and
    // changes only in SetDown.
    if (IsPlain() && event->button() == Qt::LeftButton) {
        applyDownLook();
        update();
    }
}

void TVoButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    ATimer->stop();
    const bool inside = rect().contains(event->position().toPoint());
    // The look is settled before Click, since the OnClick handler may free the button. A release
    // outside the button restores the up look and does not click.
    if (IsPlain() && event->button() == Qt::LeftButton) {
        if (inside)
            applyHoverLook();
        else
            applyUpLook();
        update();
    }
    if (event->button() == Qt::LeftButton && inside)
        Click();
}

void TVoButton::Click()
{
    // An exception from OnClick skips the press or toggle below, so the button keeps its state.
    try {
        // Stopped before OnClick runs, because a handler that opens a modal loop would let the
        // timer fire inside it.
        ATimer->stop();
        if (m_focusEnable && focusPolicy() != Qt::NoFocus && isEnabled())
            setFocus(Qt::MouseFocusReason);
        // The handler may close the screen the button is on: a modal keyboard's loop frees it.
        const QPointer<TVoButton> self(this);
        if (OnClick)
            OnClick(this);
        if (!self)
            return;
        // A radio button that is already down stays down, while a toggle flips each time. For a
        // plain button SetDown returns at once.
        if (!m_down || m_allowUp)
            SetDown(!m_down);
    } catch (...) {
        // A failing handler must not leave the event loop.
    }
}

void TVoButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {

// The greyed look of a disabled button ($BBGGRR).
constexpr TColor kDisabledFace = 0xDEDBD9; // #D9DBDE
constexpr TColor kDisabledBorder = 0xC9C6C4; // #C4C6C9
constexpr TColor kDisabledText = 0xA39D9A; // #9A9DA3
constexpr const char *kDisabledLook = "tolviaDisabledLook";

} // namespace

// Opts a single button into the grey look through a dynamic property that paintEvent reads. The
// stored colours are not touched, so enabling the button brings them back.
void GreyWhenDisabled(TVoButton *button)
{
    button->setProperty(kDisabledLook, true);
    button->update();
}

void TVoButton::paintEvent(QPaintEvent *)
{
    // Runs before the painter is opened, so that the shape and the text are laid out in the final
    // size.
    ResizeWindow();
    {
        // Straight into the window's backing store, as the shape panel; without a background
        // colour the parent shows through around the shape.
        QPainter painter(this);
        if (m_backGroundColor != 0)
            painter.fillRect(rect(), ToQColor(m_backGroundColor));
        TShapeLook look;
        look.Type = m_borderType;
        look.Views = m_borderView;
        // A refused button with the disabled look is drawn greyed, whatever its colours.
        const bool enabled = isEnabled() || !property(kDisabledLook).toBool();
        look.Fill = enabled ? m_color : kDisabledFace;
        look.Border = enabled ? m_borderColor : kDisabledBorder;
        look.BorderWidth = m_borderWidth;
        look.Radius = m_radius;
        PaintShape(painter, size(), look);

        const QString text = CrLfToLineFeed(BackslashNToCrLf(m_text));
        if (!text.isEmpty()) {
            painter.setFont(font());
            painter.setPen(ToQColor(enabled ? m_fontColor : kDisabledText));
            const QRect textRect = TextRect();
            int flags = TextFlags(m_alignment, tlCenter, m_singleLine);
            QString shown = text;
            // Only a single line is shortened with an ellipsis; several lines are drawn in full.
            if (m_singleLine)
                shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
            painter.drawText(textRect, flags, shown);
        }
    }
}

void TVoButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}

bool TVoButton::event(QEvent *event)
{
    // This event comes once a child is fully constructed, so the casts in bindChildLabels can
    // recognise its class.
    if (event->type() == QEvent::ChildPolished)
        bindChildLabels();
    // A button that does not take the focus when pressed is left out of the Tab order too, so
    // that Tab goes from box to box and typed text never lands on a button.
    if (event->type() == QEvent::Polish && !m_focusEnable)
        setFocusPolicy(Qt::NoFocus);
    return QWidget::event(event);
}
