#pragma once

#include "foundation/uParams.h"

class QWidget;
class TVoButton;
class TVoShapePanel;

// The common look of the system's own forms: borderless, the form colour, the content font.
void SetFormStyle(QWidget *form);

// A dialog button by the convention of the screens: hover = AdjustLuminance(face, 90), up and
// down borders = AdjustLuminance(face, 95), hover border = AdjustLuminance(hover, 95); all
// captions the up caption, white text, border width 1, radius 2.
void StyleDialogButton(TVoButton *button, TColor face, int fontPoints, bool bold);
// A title band with its close glyph as the dialogs show them.
void StyleTitleBand(TVoShapePanel *title, TVoButton *closeGlyph, TColor face, int height);
// A pad key or mode key: black on white, $464646 borders, radius 2, hover $F7F7F7.
void StyleKey(TVoButton *key, int fontPoints, bool bold);

// Lets a press on the title drag its window (the window does not move while maximised).
void MakeDragHandle(QWidget *title);
// Lets a press within 10 pixels of the window's right or lower edge (where no child covers it)
// resize the window by that edge or the corner: through the window manager where there is one,
// by the window's own geometry otherwise; never below the window's minimum size, not while
// maximised. The pointer shows the resize cursor over the zones.
void MakeResizeHandle(QWidget *window);
