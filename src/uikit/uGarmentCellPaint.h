#pragma once

#include "foundation/uGroupPicture.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// What the garment grids draw alike (the reception's list and the search and modify tabs', and
// the shop-wide order lists after them):
// the goods group's picture square with its separator, the grade, hurry, set and re-laundry
// badges after it, the tag and colour squares and the red cross.
namespace GarmentCellPaint {

inline const QColor kFrameColor{228, 228, 228};
inline const QColor kRedColor{218, 68, 83};

// The side of the picture square.
int PictureSide();
// The pixels a goods cell draws before its name beyond the cell's text margin: the picture square
// (or the photo button of the same side) and its separator. A column that shows the name whole
// gives it these besides the name.
int GoodNameMark();
// "$" + BBGGRR read as a colour value; `none` when there is none.
QColor ColorOfHex(const QString &hex, const QColor &none = Qt::white);
QFont RedCrossFont();
QColor RedCrossColor();

// The group's picture file (uGroupPicture.h), the one rule of every garment grid.
using ::GroupPictureName;
// The picture square at the left of the cell with its separator line; returns the square.
// A picture file that cannot be read is logged once under `unit` and leaves the square empty.
QRect DrawGoodPicture(QPainter &painter, const QRect &cell, const QString &fileName, const QString &unit);
// The badges from `right` on, each a rounded box; `right` ends after the last one. The grade,
// "급", then "묶음" before "재", or after it with `tieLast`.
void DrawGoodBadges(QPainter &painter, const QRect &textArea, int &right, qint64 goodDiv, bool hurry, bool tie,
                    bool reRecv, bool tieLast = false);
// A framed colour square, at the left of the cell (a tag) or in its middle (a colour); returns it.
QRect DrawColorSquare(QPainter &painter, const QRect &cell, const QString &hex, bool centred, const QColor &frame = kFrameColor);
// A tag cell: the tag colour square and the display text 2 pixels right of it, in `alignment`;
// "사용안함" alone uses the whole text area, unless `untaggedSquare` keeps the square beside it
// (white when no colour is stored). Returns the square, empty without one.
QRect DrawTagCell(QPainter &painter, const QRect &cell, const QRect &textArea, const QString &displayText,
                  const QString &tagColorHex, Qt::Alignment alignment, const QColor &frame = kFrameColor,
                  bool untaggedSquare = false);
// The status text's colour: blue when released ("04"), red when completed ("03"), purple in a
// claim ("06"), `other` otherwise.
QColor StatusColor(const QString &status, const QColor &other);

} // namespace GarmentCellPaint
