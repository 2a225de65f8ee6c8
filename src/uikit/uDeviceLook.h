#pragma once

#include "foundation/uParams.h"
#include "uikit/uScreenLook.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;
class TVoButton;
class TVoEditPanel;
class TVoShapePanel;

// What the card-terminal and printer screens and dialogs have of their own beyond the screens'
// shared look (ScreenLook): grey row captions, the square or round toggles with a check glyph,
// the bold action buttons and the framed fields with a keyboard glyph.
namespace DeviceLook {
inline constexpr TColor kCaptionColor = ScreenLook::kCaptionColor;
inline constexpr TColor kBorderColor = ScreenLook::kBorderColor;
inline constexpr TColor kToggleUpColor = 0xBBBBBB;
inline constexpr TColor kRedColor = ScreenLook::kSaveColor;
inline constexpr TColor kGreyColor = ScreenLook::kCloseColor;
inline constexpr TColor kBlueColor = ScreenLook::kRowButtonColor;
inline constexpr TColor kScreenTitleColor = ScreenLook::kScreenTitleColor;
inline constexpr TColor kDialogTitleColor = ScreenLook::kDialogTitleColor;
inline constexpr TColor kDialogBorderColor = 0x464646;

int TextPoints();    // 13/13/15
int TogglePoints();  // 15/15/16

// A row caption: grey, white bold text.
TVoShapePanel *RowCaption(QWidget *parent, const QString &name, const QString &caption);
// A cell of a row: white with the border colour, black text.
TVoShapePanel *Cell(QWidget *parent, const QString &name, const QString &caption, bool bold);
// A toggle: with allowUp the operator presses it down and raises it again, without it a press
// of another button of its group raises it. Its own group unless given one. With a caption it
// is a square button with text, without one a check glyph (round when asked).
TVoButton *Toggle(QWidget *parent, const QString &name, const QString &caption, TColor downColor, bool allowUp,
                  int group = 0, bool round = false);
// A filled button: white bold text, hover at 90 %, borders at 95 % of the face's luminance.
TVoButton *ActionButton(QWidget *parent, const QString &name, const QString &caption, TColor face);
// The screens' title band (ScreenLook::TitleBand) framed in the border colour.
TVoShapePanel *TitleBand(QWidget *parent, const QString &caption, TColor face, TVoButton *&closeGlyph);
// The title band and the framed content of a dialog without a button bar; the title's height.
int StyleDialogFrame(TVoShapePanel *title, TVoButton *closeGlyph, TVoShapePanel *client);
// A framed one-line field, with a keyboard glyph when asked; the panel carries the tag.
TVoEditPanel *EditPanel(QWidget *parent, const QString &name, QLineEdit *&edit, int tag, bool keyboard);
QComboBox *FixedCombo(QWidget *parent, const QString &name, const QStringList &items);
// Opens the on-screen keyboard on the field's text in its input mode; on OK the field takes
// the typed text, as much as it holds.
void EditFieldOnKeyboard(QLineEdit *field);
}
