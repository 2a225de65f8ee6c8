#pragma once

#include "foundation/uParams.h"

#include <QString>

class QWidget;
class TVoButton;
class TVoShapePanel;

// The colours of the shell's screens are written #RRGGBB in the design; the controls take
// $BBGGRR values.
constexpr TColor Hex(quint32 rgb)
{
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// A flat button of the shell: the face colour, white text, hover at 90 % luminance, radius 2.
TVoButton *ShellButton(QWidget *parent, const QString &objectName, const QString &caption, TColor face,
                       int fontPoints, bool bold = false);
// A glyph of the icon font as a flat button of the title bar.
TVoButton *GlyphButton(QWidget *parent, const QString &objectName, const QString &glyph, TColor face, int points);
// A plain panel of one colour with an optional border.
TVoShapePanel *ShellPanel(QWidget *parent, const QString &objectName, TColor color, TColor border = 0,
                          bool withBorder = false);
// Sets every caption of the button (up, down, hover) at once.
void SetButtonCaption(TVoButton *button, const QString &caption);
// The frame of a shop-wide screen: the title band (pTitle, the caption at its left in white on
// face) with its close glyph (btnSysClose, which closes the screen), then the white client panel
// (pClient); both framed in border. Placed by the screen.
void ShellScreenFrame(QWidget *screen, const QString &caption, TColor face, TColor border, TVoShapePanel *&title,
                      TVoButton *&close, TVoShapePanel *&client);
