#pragma once

#include "uReceptionLook.h"

#include "foundation/uParams.h"
#include "uikit/uColorConverter.h"
#include "uikit/uScreenLook.h"

#include <QString>

class QWidget;
class TVoButton;
class TVoShapePanel;
class TVoStaticText;

// The look the laundry host form and its tabs share: the grey caption cells, the flat buttons
// with their hover and border shades, the label cells.
namespace LaundryLook {
inline constexpr TColor kBorderColor = ReceptionLook::kFrameColor; // RGB(201, 201, 201)
inline constexpr TColor kCaptionColor = ScreenLook::kCaptionColor;
inline constexpr TColor kTitleColor = ScreenLook::kScreenTitleColor;
inline constexpr TColor kHoverFontColor = 0x0080FF; // RGB(255, 128, 0)
inline constexpr TColor kOkColor = ReceptionLook::kOkFace;
inline constexpr TColor kPrintColor = 0x42B073;     // RGB(115, 176, 66)
inline constexpr TColor kNoPrintColor = ReceptionLook::kCloseFace;
inline constexpr TColor kAmountColor = 0x5C5CE6;    // RGB(230, 92, 92)

// The text size of the laundry screens: 13, 13 or 15 pixels by the window's width band.
using ReceptionLook::FontPoints;
// A caption cell: bold white on grey, framed.
TVoShapePanel *CaptionCell(QWidget *parent, const QString &name, const QString &caption);
// A value cell: black on white.
TVoStaticText *ValueCell(QWidget *parent, const QString &name, const QString &text = {});
// A filled button: white caption, hover face at 90 % and borders at 95 % of the face's
// luminance, border width 1, radius 2.
TVoButton *FlatButton(QWidget *parent, const QString &name, const QString &caption, TColor face, int points, bool bold);
void StyleFlatButton(TVoButton *button, TColor face, int points, bool bold);
// A check of a condition row: the check glyph white on grey, on `down` when pressed; in radio
// group `group` (allowUp: a second press releases it); it takes no focus.
TVoButton *CheckButton(QWidget *parent, const QString &name, int group, bool allowUp, TColor down);
// A text of a condition row: black on `color`, of the given size.
TVoStaticText *RowLabel(QWidget *parent, const QString &name, const QString &text, int points, TColor color = clWhite);

// The wide design's top band of a tab: the customer panel at the left keeps room for its four
// rows (its cross and its type buttons never meet), four summary boxes and a button follow it;
// on a small window the boxes give way.
struct WideTopBand
{
    int PanelWidth; // the customer panel's
    int BoxWidth;   // each of the five
    int Lead;       // between the panel and the first box
    int Gap;        // between two boxes
    // The left edge of box i (0 to 3 the summaries, 4 the button).
    int BoxLeft(int i) const { return PanelWidth + Lead + i * (BoxWidth + Gap); }
};
WideTopBand WideTopBandOf(int width);
}
