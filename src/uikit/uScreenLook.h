#pragma once

#include "foundation/uParams.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QObject;
class QWidget;
class TVoButton;
class TVoShapePanel;

// The look the settings and customer screens share: caption panels, option and toggle buttons, the blue row
// buttons, the number fields and the title band.
namespace ScreenLook {
inline constexpr TColor kCaptionColor = 0x958E8B; // #8B8E95
inline constexpr TColor kRowButtonColor = 0xD69030; // #3090D6
inline constexpr TColor kSaveColor = 0x5B5FEE;    // #EE5F5B
inline constexpr TColor kCloseColor = 0x958E8A;   // #8A8E95
inline constexpr TColor kBorderColor = 0xC9C9C9;
inline constexpr TColor kScreenTitleColor = 0x382B1B; // #1B2B38
inline constexpr TColor kDialogTitleColor = 0x68574F; // #4F5768
// The least a finger hits surely on the counter's touch screen, in pixels: the height of a
// tappable row (drop-down, list and tree rows), the side of a check box's tap area in a list, the
// thickness of a list's scroll bar, each side of a button, where the screen's design sets no size.
inline constexpr int kFingerSize = 40;

int FontPoints();
TVoShapePanel *CaptionPanel(QWidget *parent, const QString &caption, int width, int height);
// An option (group 1, pressing it releases its partner) or, with allowUp, a toggle.
TVoButton *OptionButton(QWidget *parent, const QString &name, const QString &caption, bool allowUp);
// A filled button by the screens' convention (hover at 90 %, borders at 95 % luminance).
TVoButton *ActionButton(QWidget *parent, const QString &name, const QString &caption, TColor face);
QLineEdit *NumberField(QWidget *parent, const QString &name);
// The title band of a screen with its close glyph, which turns #FF8000 under the mouse.
TVoShapePanel *TitleBand(QWidget *parent, const QString &caption, TColor face, TVoButton *&closeGlyph);
// Makes the widget a white screen named `name` with its window title and a title band whose close
// glyph closes it; the band is returned.
TVoShapePanel *WhiteScreen(QWidget *screen, const QString &name, const QString &windowTitle, const QString &caption,
                           TVoButton *&closeGlyph);
// Opens the on-screen keyboard on the text, its box stopping at `maxLength` characters (as
// ::EditOnKeyboard); true with the typed text when accepted.
bool EditOnKeyboard(QString &text, int imeMode, bool masked, int maxLength);
// The width the drop-down takes to show each of the texts (by default its items) whole beside its
// arrow.
int ComboBoxWidth(QComboBox *box, const QStringList &texts = {});
// The main window, or the parent when the screen stands alone.
QObject *DefaultMessageTarget(QWidget *screen);
}
