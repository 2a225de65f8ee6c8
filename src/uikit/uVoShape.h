#pragma once

#include "foundation/uParams.h"

#include <QMargins>
#include <QRect>

class QPainter;

// Shapes and border sides shared by the custom-drawn controls (the circle only for buttons).
enum TBorderType { btNone, btRect, btRgn, btCircle };
enum TBorderView { bvLeft = 1, bvTop = 2, bvRight = 4, bvBottom = 8 };
using TBorderViews = int;
inline constexpr TBorderViews kAllBorderViews = bvLeft | bvTop | bvRight | bvBottom;

enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

struct TShapeLook
{
    TBorderType Type = btRect;
    TBorderViews Views = kAllBorderViews;
    TColor Fill = 0xFFFFFF;
    TColor Border = 0;
    int BorderWidth = 1;
    int Radius = 10;
    int HeaderHeight = 0;
    TColor HeaderColor = 0xFFFFFF;
};

// Fills and outlines the shape in a client rectangle of the given size, antialiased. Sides
// missing from Views (all sides when the width is below 1) fall outside the picture.
void PaintShape(QPainter &painter, const QSize &size, const TShapeLook &look);
// The caption's rectangle flags: horizontal by the alignment, vertical by the layout.
int TextFlags(TAlignment alignment, TTextLayout layout, bool singleLine);
