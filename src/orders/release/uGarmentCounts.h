#pragma once

#include "foundation/uParams.h"

#include <QList>
#include <QMargins>

class QWidget;
class TVoButton;
class TVoShapePanel;
class TVoStaticText;

// How a garment list's counts are drawn; where they go is the same on every list.
struct GarmentCountsLook
{
    // Tiles with a rounded border that paints the coloured header itself (the shop-wide screens).
    bool RoundedTiles = false;
    // The distance of a tile's caption and figure from its border.
    int TileInset = 1;
    // Where a count box's figure stands in the room right of its caption.
    QMargins BoxFigureMargins{1, 1, 1, 1};
};

// The counts "수량" and "선택" of a garment list, with or without a customer panel beside them.
// Wide design: four tiles in the top bar, "수량", two empty ones and "선택", each a coloured header
// over its figure; the panel at their left (the customer's or the tab's conditions) takes what
// room they leave. Normal design: two count boxes, a grey caption left of the figure, at the left
// of the strip under the grid, the strip's buttons at its right.
class GarmentCounts
{
public:
    // bar: the top bar (wide design) or the strip under the grid (normal design).
    GarmentCounts(QWidget *bar, bool wide, const GarmentCountsLook &look = {});

    // The figures, "#,##0" (Value1 holds the number).
    void Show(qint64 total, qint64 chosen);
    void Realign();

    // Wide design: the tile width the screen's band sets.
    static int TileWidth();
    // Wide design: the tiles and then the buttons, a tile wide each and margin apart, at the right
    // of a top bar width wide and height high; spareSlots: how many tiles wide the room after the four
    // tiles is (one at least, the buttons' or left free). Returns the width of the room the left
    // panel takes, firstMargin before the first tile.
    int LayoutTiles(int width, int height, int spareSlots, int margin, int firstMargin,
                    const QList<TVoButton *> &buttons) const;
    // The width of that room, before the tiles are laid out.
    static int TilesRoom(int width, int spareSlots, int margin, int firstMargin);
    // Normal design: the strip width wide at the bottom of a frame whose bottom edge is bottom, its
    // count boxes at the left and the buttons at the right; returns the strip's top.
    int LayoutStrip(int width, int bottom, int pad, int gap, const QList<TVoButton *> &buttons) const;

    TVoShapePanel *pSearchCountP = nullptr, *pEmpty01P = nullptr, *pEmpty02P = nullptr, *pChoiceCountP = nullptr;
    TVoShapePanel *epTotalCount = nullptr, *epChoiceCount = nullptr;
    // lblSearchCount and lblChoiceCount in the tiles, edTotalCount and edChoiceCount in the boxes.
    TVoStaticText *Total = nullptr, *Choice = nullptr;

private:
    TVoShapePanel *makeTile(const QString &name, const QString &caption, TColor header, TVoStaticText **value);
    TVoShapePanel *makeBox(const QString &name, const QString &caption, TVoStaticText **value);
    QList<TVoShapePanel *> tiles() const;

    QWidget *m_bar;
    const bool m_wide;
    const GarmentCountsLook m_look;
};

// Lays the buttons out leftwards from right, buttonWidth wide and gap apart, keeping their order;
// returns the x left of the leftmost less the gap.
int PlaceButtonsRight(const QList<TVoButton *> &buttons, int right, int y, int height, int buttonWidth, int gap);
