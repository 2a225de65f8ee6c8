/*
 * Supplies the messaging screens with widgets that share fonts and colours, and with two helpers
 * for their grids. The builders create a widget under the given parent, style it and return it for
 * the caller to place. KindButtons is built on ChoiceButton, and the text sizes come from
 * FontPoints and SmallPoints, so a change there reaches the widgets built from them. No state is
 * kept between calls.
 */
#include "uMsgLook.h"

#include "shell/uShellLook.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uFormStyle.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

namespace MsgLook {

int FontPoints()
{
    return GetFontSize(11, 12, 13);
}

int SmallPoints()
{
    return GetFontSize(9, 10, 11);
}

// The close button comes back through closeGlyph, while the band itself is the return value and
// also serves as the handle for dragging the window.
TVoShapePanel *TitleBand(QWidget *parent, const QString &caption, TColor face, TVoButton *&closeGlyph)
{
    TVoShapePanel *title = ScreenLook::TitleBand(parent, caption, face, closeGlyph);
    MakeDragHandle(title);
    return title;
}

TVoButton *Button(QWidget *parent, const QString &name, const QString &caption, TColor face)
{
    TVoButton *button = ShellButton(parent, name, caption, face, FontPoints());
    // Only a caption with a line break of its own is drawn on several lines.
    button->SetSingleLine(!caption.contains(u'\n'));
    return button;
}

TVoButton *ChoiceButton(QWidget *parent, const QString &name, const QString &caption, int group, bool allowUp)
{
    TVoButton *button = ScreenLook::OptionButton(parent, name, caption, allowUp);
    button->setFont(TextFont(FontPoints()));
    // The pressed and hover captions repeat the normal one, so the text stays the same in every
    // state.
    button->SetDownCaption(caption);
    button->SetHoverCaption(caption);
    button->SetGroupIndex(group);
    button->SetFocusEnable(false);
    return button;
}

std::array<TVoButton *, 3> KindButtons(QWidget *parent, std::function<void(TVoButton *pressed)> pressed)
{
    std::array<TVoButton *, 3> buttons{};
    const char *names[] = {"SMS", "LMS", "MMS"};
    for (size_t kind = 0; kind < 3; ++kind) {
        const QString name = QString::fromLatin1(names[kind]);
        // Object names are built from the caption: "SMS" becomes "btnSms".
        buttons[kind] = ChoiceButton(parent, QStringLiteral("btn") + name.left(1) + name.mid(1).toLower(), name, 1, false);
        // Each button holds its own copy of the callback, since the parameter is gone once this
        // function returns.
        buttons[kind]->OnChange = [pressed](TVoButton *sender) {
            // A change also covers a button coming up, so the test on Down keeps the callback to
            // the one that was pressed.
            if (sender->Down() && pressed)
                pressed(sender);
        };
    }
    return buttons;
}

TVoShapePanel *TilePanel(QWidget *parent)
{
    auto *panel = new TVoShapePanel(parent);
    panel->setObjectName(QStringLiteral("pBorder"));
    panel->SetColor(0xFFFFFF);
    panel->SetBorderType(btRgn);
    panel->SetRadius(2);
    panel->SetBorderColor(kBorderColor);
    return panel;
}

// Meant for an event filter: true means the event is used up, false lets the grid handle it as
// well.
bool GridViewportEvent(QWidget *screen, QTableView *grid, QEvent *event)
{
    // A grid without focus is scrolled here by one single step per wheel event, whatever the size
    // of the turn. A delta of -120 moves the bar forward, and Qt keeps the value within its range.
    if (event->type() == QEvent::Wheel && !grid->hasFocus()) {
        QScrollBar *bar = grid->verticalScrollBar();
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        bar->setValue(bar->value() + (delta < 0 ? bar->singleStep() : -bar->singleStep()));
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // After the grid has done its own click: the screen acts on the message.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        const QModelIndex index = grid->indexAt(at);
        if (index.isValid())
            PostWindowMessage(screen, UM_GRID_MOUSE_UP, (qintptr(index.column()) << 16) | (index.row() & 0xFFFF),
                              (qintptr(at.y()) << 16) | (at.x() & 0xFFFF));
    }
    return false;
}

TVoShapePanel *Caption(QWidget *parent, const QString &name, const QString &caption)
{
    TVoShapePanel *panel = ShellPanel(parent, name, kCaptionColor, kBorderColor, true);
    panel->SetCaption(caption);
    panel->SetFontColor(clWhite);
    panel->setFont(TextFont(FontPoints(), true));
    return panel;
}

TVoShapePanel *Label(QWidget *parent, const QString &name, const QString &caption, TAlignment alignment)
{
    TVoShapePanel *panel = ShellPanel(parent, name, clWhite);
    panel->SetCaption(caption);
    panel->SetFontColor(clBlack);
    panel->SetAlignment(alignment);
    panel->setFont(TextFont(FontPoints()));
    // Clicks pass through the label to its parent.
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    return panel;
}

QLineEdit *Edit(QWidget *parent, const QString &name, const QString &hint, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    edit->setFont(TextFont(FontPoints()));
    // Zero or less leaves Qt's own default limit in place.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

void PaintCellGround(QPainter *painter, const QRect &rect)
{
    painter->fillRect(rect, Qt::white);
    painter->setPen(QColor(0xE4, 0xE4, 0xE4));
    // Only the bottom and right edges are drawn, so adjoining cells share a single line instead of
    // a double one. The grey pen stays set on the painter, so text drawn afterwards needs its own.
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace MsgLook
