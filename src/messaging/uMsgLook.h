#pragma once

#include "foundation/uParams.h"
#include "uikit/uScreenLook.h"
#include "uikit/uVoShape.h"

#include <QString>

class QPainter;
class QRect;

#include <array>
#include <functional>

class QEvent;
class QLineEdit;
class QTableView;
class QWidget;
class TVoButton;
class TVoShapePanel;

// What the messaging screens and dialogs have of their own beyond the screens' shared look
// (ScreenLook): the smaller text, the dragged title band, the choice buttons of a group, the
// template tiles, plain and read-only text fields.
namespace MsgLook {
inline constexpr TColor kTitleColor = ScreenLook::kScreenTitleColor;
inline constexpr TColor kDialogColor = ScreenLook::kDialogTitleColor;
inline constexpr TColor kCaptionColor = ScreenLook::kCaptionColor;
inline constexpr TColor kChoiceColor = ScreenLook::kRowButtonColor;
inline constexpr TColor kSendColor = ScreenLook::kSaveColor;
inline constexpr TColor kGreyColor = ScreenLook::kCloseColor;
inline constexpr TColor kBorderColor = ScreenLook::kBorderColor;
inline constexpr TColor kAreaColor = 0xF1ECE9;    // #E9ECF1

int FontPoints();
int SmallPoints();
// The screens' title band (ScreenLook::TitleBand) that also drags its window.
TVoShapePanel *TitleBand(QWidget *parent, const QString &caption, TColor face, TVoButton *&closeGlyph);
// A filled button with white text.
TVoButton *Button(QWidget *parent, const QString &name, const QString &caption, TColor face);
// The screens' option button (ScreenLook::OptionButton) in the messaging text size, in a group
// of its own choosing (pressing one releases the others of its parent's group) or, with allowUp,
// a toggle; it never takes the focus.
TVoButton *ChoiceButton(QWidget *parent, const QString &name, const QString &caption, int group, bool allowUp);
// The three kind buttons "SMS", "LMS", "MMS" of one group; `pressed` runs for the one pressed.
std::array<TVoButton *, 3> KindButtons(QWidget *parent, std::function<void(TVoButton *pressed)> pressed);
// The white rounded panel of a template tile.
TVoShapePanel *TilePanel(QWidget *parent);
// A caption on a grey panel with white bold text.
TVoShapePanel *Caption(QWidget *parent, const QString &name, const QString &caption);
// A plain text on the parent's colour.
TVoShapePanel *Label(QWidget *parent, const QString &name, const QString &caption, TAlignment alignment);
QLineEdit *Edit(QWidget *parent, const QString &name, const QString &hint, int maxLength);
// What a list of the screens does with an event of its viewport: the wheel scrolls it by its
// step while it has no focus, a release of the left button posts UM_GRID_MOUSE_UP to the screen
// (column and row in the first parameter, y and x in the second). True when the event is done.
bool GridViewportEvent(QWidget *screen, QTableView *grid, QEvent *event);
// The ground of a list cell that a delegate paints itself: white, with the light grid lines at
// its bottom and its right.
void PaintCellGround(QPainter *painter, const QRect &rect);
}
