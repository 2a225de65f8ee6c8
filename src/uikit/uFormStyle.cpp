/*
 * Gives the program's own forms, buttons, keys and title bands their look, and lets a borderless
 * window be moved and resized with the mouse. The styling functions set properties once on the
 * widgets handed to them, from their arguments, the global style and font settings and fixed
 * values. Moving and resizing are done by event filters that belong to the widget they watch and
 * live as long as it does. On a press each filter first asks the window system to take over; where
 * that is refused, it keeps the press position itself and follows the pointer until the release.
 */
#include "uFormStyle.h"

#include "uColorConverter.h"
#include "uCss.h"
#include "uScreenMetrics.h"
#include "uUiFonts.h"
#include "uVoButton.h"
#include "uVoShapePanel.h"

#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// Moves the window of the title it watches. m_dragging is set just when the window system did not
// take the move, so in the other case the later moves and releases pass through untouched.
class TDragHandle : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *title = static_cast<QWidget *>(watched);
        QWidget *window = title->window();
        // The "tolviaMaximized" property counts as maximised beside Qt's own state. The test
        // stands before the event types, so a maximised window's title keeps its normal mouse
        // handling.
        if (window->isMaximized() || window->property("tolviaMaximized").toBool())
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton)
                return false;
            if (window->windowHandle() && window->windowHandle()->startSystemMove())
                return true;
            m_dragging = true;
            // The distance from the window's corner to the pointer, in screen coordinates. A press
            // at (500, 300) on a window at (420, 280) gives (80, 20); with the pointer at (510,
            // 300) the window then goes to (430, 280), so the grabbed point stays under the
            // pointer.
            m_offset = mouse->globalPosition().toPoint() - window->pos();
            return true;
        }
        if (event->type() == QEvent::MouseMove && m_dragging) {
            window->move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_offset);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
            m_dragging = false;
            return true;
        }
        return false;
    }

private:
    bool m_dragging = false;
    QPoint m_offset;
};

// The zones of a borderless window's right and lower edges that resize it.
class TResizeHandle : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        const bool maximised = window->isMaximized() || window->property("tolviaMaximized").toBool();
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (m_edges) {
                // The size is worked out from the press, not from the previous step. A pointer
                // that went past a limit and comes back therefore meets the edge again where it
                // left it.
                const QPoint delta = mouse->globalPosition().toPoint() - m_pressedAt;
                QSize size = m_startSize;
                if (m_edges & Qt::RightEdge)
                    size.setWidth(size.width() + delta.x());
                if (m_edges & Qt::BottomEdge)
                    size.setHeight(size.height() + delta.y());
                // Within the screen's available area, never below the minimum.
                QSize most = window->maximumSize();
                if (const QScreen *shown = window->screen()) {
                    const QRect area = shown->availableGeometry();
                    // right() and bottom() of a QRect name the last pixel inside it, hence the +
                    // 1: an area from 0 to 1919 and a window at x 100 allow a width of 1820.
                    most = most.boundedTo(QSize(area.right() - window->x() + 1, area.bottom() - window->y() + 1));
                }
                // The minimum is applied last, so it wins where the screen leaves less room than
                // the window needs.
                window->resize(size.boundedTo(most).expandedTo(window->minimumSize()));
                return true;
            }
            // No resize is running here, so the move just picks the cursor. A maximised window
            // counts as having no zones, which also takes away a resize cursor left from before.
            const Qt::Edges edges = maximised ? Qt::Edges() : edgesAt(window, mouse->position().toPoint());
            if (edges == (Qt::RightEdge | Qt::BottomEdge))
                window->setCursor(Qt::SizeFDiagCursor);
            else if (edges == Qt::RightEdge)
                window->setCursor(Qt::SizeHorCursor);
            else if (edges == Qt::BottomEdge)
                window->setCursor(Qt::SizeVerCursor);
            else
                window->unsetCursor();
            return false;
        }
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton || maximised)
                return false;
            const Qt::Edges edges = edgesAt(window, mouse->position().toPoint());
            if (!edges)
                return false;
            // Once the window system has taken the resize, m_edges stays empty and the MouseMove
            // branch does not size the window a second time.
            if (window->windowHandle() && window->windowHandle()->startSystemResize(edges))
                return true;
            m_edges = edges;
            m_pressedAt = mouse->globalPosition().toPoint();
            m_startSize = window->size();
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (m_edges && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                m_edges = {};
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    // Takes a point in the window's own coordinates. In a window 400 wide, x from 390 on is the
    // right zone; a point in both zones gives both edges, the corner.
    static Qt::Edges edgesAt(const QWidget *window, const QPoint &at)
    {
        constexpr int kMargin = 10;
        Qt::Edges edges;
        if (at.x() >= window->width() - kMargin)
            edges |= Qt::RightEdge;
        if (at.y() >= window->height() - kMargin)
            edges |= Qt::BottomEdge;
        return edges;
    }

    // Also the mark that a resize is running: set by a press the window system did not take,
    // emptied by the left button's release.
    Qt::Edges m_edges;
    QPoint m_pressedAt;
    QSize m_startSize;
};

} // namespace

void MakeResizeHandle(QWidget *window)
{
    // Without tracking, Qt reports moves only while a button is held, and the cursor would not
    // change on hovering.
    window->setMouseTracking(true);
    window->installEventFilter(new TResizeHandle(window));
}

void SetFormStyle(QWidget *form)
{
    EnsureUiFonts();
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, ToQColor(gStyleConfig.FormColor));
    palette.setColor(QPalette::WindowText, ToQColor(gFontConfig.ContentFontColor));
    form->setPalette(palette);
    // A form embedded in another widget fills its background with the palette's colour only when
    // this is set.
    form->setAutoFillBackground(true);
    form->setFont(TextFont(ScaleFontSize(gFontConfig.ContentFontSize)));
    // A form inside an MDI subwindow is left as it is, since the frame there belongs to the
    // subwindow. Changing the flag of a window hides it, so style a form before showing it.
    if (!qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        form->setWindowFlag(Qt::FramelessWindowHint, true);
}

void StyleDialogButton(TVoButton *button, TColor face, int fontPoints, bool bold)
{
    const TColor hover = AdjustLuminance(ColorToRGBValue(face), 90);
    button->setFont(TextFont(fontPoints, bold));
    button->SetUpColor(face);
    button->SetDownColor(face);
    button->SetHoverColor(hover);
    button->SetUpBorderColor(AdjustLuminance(ColorToRGBValue(face), 95));
    button->SetDownBorderColor(AdjustLuminance(ColorToRGBValue(face), 95));
    button->SetHoverBorderColor(AdjustLuminance(ColorToRGBValue(hover), 95));
    button->SetUpFontColor(clWhite);
    button->SetDownFontColor(clWhite);
    button->SetHoverFontColor(clWhite);
    // The captions are copied as they stand at this call, so set the up caption first.
    button->SetDownCaption(button->UpCaption());
    button->SetHoverCaption(button->UpCaption());
    button->SetBorderWidth(1);
    button->SetRadius(2);
}

void StyleTitleBand(TVoShapePanel *title, TVoButton *closeGlyph, TColor face, int height)
{
    title->SetSingleLine(true);
    title->SetAlignment(taLeftJustify);
    title->SetBorderType(btRect);
    title->SetBorderView(bvLeft | bvTop | bvRight);
    title->SetPadding(QMargins(ScaleWidth(10), 5, ScaleWidth(10), 6));
    title->setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(15, 15, 16)));
    title->SetFontColor(clWhite);
    title->SetColor(face);
    title->SetBorderColor(0x464646);
    title->setFixedHeight(height);

    closeGlyph->setFont(IconFont(GetFontSize(19, 19, 21)));
    closeGlyph->SetUpCaption(QString(QChar(kGlyphClose)));
    closeGlyph->SetHoverCaption(closeGlyph->UpCaption());
    closeGlyph->SetDownCaption(closeGlyph->UpCaption());
    closeGlyph->SetUpColor(face);
    closeGlyph->SetHoverColor(face);
    closeGlyph->SetDownColor(face);
    closeGlyph->SetUpFontColor(clWhite);
    closeGlyph->SetDownFontColor(clWhite);
    // A TColor holds blue, green and red from the high byte down: this is red 255, green 128, blue
    // 0, an orange.
    closeGlyph->SetHoverFontColor(0x0080FF);
    closeGlyph->SetUpBorderColor(0xC9C9C9);
    closeGlyph->SetDownBorderColor(0xC9C9C9);
    closeGlyph->SetHoverBorderColor(0xC9C9C9);
    closeGlyph->SetBorderType(btNone);
    closeGlyph->SetFocusEnable(false);
    closeGlyph->setFocusPolicy(Qt::NoFocus);
    // The band's height less its top and bottom padding, 5 and 6: a band of 40 gives a glyph of
    // 29. The height has to be above 11 for the glyph to have any size.
    const int side = height - 5 - 6;
    closeGlyph->setFixedSize(side, side);
}

void StyleKey(TVoButton *key, int fontPoints, bool bold)
{
    key->setFont(TextFont(QStringLiteral("맑은 고딕"), fontPoints, bold));
    key->SetUpColor(clWhite);
    key->SetDownColor(clWhite);
    key->SetHoverColor(0xF7F7F7);
    key->SetUpFontColor(clBlack);
    key->SetDownFontColor(clBlack);
    key->SetHoverFontColor(clBlack);
    key->SetUpBorderColor(0x464646);
    key->SetDownBorderColor(0x464646);
    key->SetHoverBorderColor(0x464646);
    // Copied at this call, so the key needs its up caption beforehand.
    key->SetHoverCaption(key->UpCaption());
    key->SetBorderWidth(1);
    key->SetRadius(2);
}

void MakeDragHandle(QWidget *title)
{
    title->installEventFilter(new TDragHandle(title));
}
