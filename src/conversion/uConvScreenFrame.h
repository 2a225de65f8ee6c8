#pragma once

#include <QString>

class QWidget;
class TVoButton;
class TVoShapePanel;

// The frame the conversion's screens share, the menu and the step screens alike: the bottom bar
// with its two buttons, and where the title band, the bar and the client between them stand.

// The white bottom bar "pBottom" of the screen with the action button "btnOk" under `okCaption`
// and "닫기" ("btnClose"); that button and the title band's close glyph close the screen.
TVoShapePanel *ConvBottomBar(QWidget *screen, const QString &okCaption, TVoButton *&ok, TVoButton *&close,
                             TVoButton *sysClose);

// Lays the title band and its close glyph along the top, the bottom bar along the bottom with its
// two buttons at its right (btnOk left of btnClose, both in the bold text font, `margin` apart and
// from the bar's edges), and the client between them.
void LayOutConvFrame(QWidget *screen, int margin, TVoShapePanel *title, TVoButton *sysClose, TVoShapePanel *client,
                     TVoShapePanel *bottom, TVoButton *ok, TVoButton *close);
