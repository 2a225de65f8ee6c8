#pragma once

#include "foundation/uParams.h"

#include <QColor>
#include <QFont>

// The grid styles every list screen shares: a background colour from the data module and the
// font and text colour that CalStyle sets for the window's width band.
struct TGridStyle
{
    TColor Color = 0xFFFFFF;
    QFont Font;
    QColor TextColor; // invalid: the view's own text colour
};

struct TGridStyleRepository
{
    TGridStyle cxHeader{0x9F6039, QFont(), QColor()};
    TGridStyle cxDefaultSelection{0xFFDB8E, QFont(), QColor()};
    TGridStyle cxContent{0xFFFFFF, QFont(), QColor()};
    TGridStyle cxContentOdd{0xFAFAFA, QFont(), QColor()};
    TGridStyle cxHighlight{0x4080FF, QFont(), QColor()};
    TGridStyle cxFooter{0xFFFFFF, QFont(), QColor()};
    TGridStyle cxFontAwesomeRedX{0xFFFFFF, QFont(), QColor()};
    TGridStyle cxButtonWhiteCaption{0xFFFFFF, QFont(), QColor()};
};

// The data module's style repository.
TGridStyleRepository &GridStyles();

// Sets the styles' fonts and text colours for the current window width. Run at start-up, after
// a login and after the shop configuration changed.
void CalStyle();

// Line colours of the grid drawing.
inline constexpr TColor kGridHeaderLineColor = 0xC9C9C9;
inline constexpr TColor kGridCellLineColor = 0xE4E4E4;
