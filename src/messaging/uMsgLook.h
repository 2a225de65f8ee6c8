#pragma once

#include "foundation/uParams.h"
#include "uikit/uVoShape.h"

#include <QString>

#include <array>
#include <functional>

class QEvent;
class QLineEdit;
class QTableView;
class QWidget;
class TVoButton;
class TVoShapePanel;

// The look the messaging screens and dialogs share: title bands, the blue choice buttons, the
// grey caption panels, plain and read-only text fields.
namespace MsgLook {
inline constexpr TColor kTitleColor = 0x382B1B;   // #1B2B38
inline constexpr TColor kDialogColor = 0x68574F;  // #4F5768
inline constexpr TColor kCaptionColor = 0x958E8B; // #8B8E95
inline constexpr TColor kChoiceColor = 0xD69030;  // #3090D6
inline constexpr TColor kSendColor = 0x5B5FEE;    // #EE5F5B
inline constexpr TColor kGreyColor = 0x958E8A;    // #8A8E95
inline constexpr TColor kBorderColor = 0xC9C9C9;
inline constexpr TColor kAreaColor = 0xF1ECE9;    // #E9ECF1

int FontPoints();
int SmallPoints();
// The title band of a screen or dialog with its close glyph.
TVoShapePanel *TitleBand(QWidget *parent, const QString &caption, TColor face, TVoButton *&closeGlyph);
// A filled button with white text.
TVoButton *Button(QWidget *parent, const QString &name, const QString &caption, TColor face);
// A white button that turns blue while pressed: in a group (pressing one releases the others
// of its parent's group) or, with allowUp, a toggle.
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
// The number pad on the text; true with its number when accepted.
bool EditOnNumberPad(QString &text);
}
