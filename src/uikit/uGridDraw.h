#pragma once

#include "foundation/uParams.h"

#include <QRect>
#include <QString>

class QPainter;
struct TGridStyle;

// The one flat look of every grid, drawn cell by cell. The grid classes of uGridView call
// these from their header views and delegates; the rules live here once.

enum TGridSortMark { smNone, smAscending, smDescending };

struct TGridHeaderPaint
{
    QRect Rect;
    QString Caption;
    bool Pressed = false;
    // The last column whose right edge meets the vertical scroll bar or the grid's edge: the
    // frame is already there, so no separator.
    bool LastAtEdge = false;
    bool HasCheck = false;
    Qt::CheckState Check = Qt::Unchecked;
    TGridSortMark Sort = smNone;
};

// Column and band headers: fill by the pressed state, $C9C9C9 separator and bottom line, then
// a check button or the centred caption, then the sorting mark.
void GridCustomDrawColumnHeader(QPainter &painter, const TGridHeaderPaint &header, const TGridStyle &style);
void GridCustomDrawBandHeader(QPainter &painter, const TGridHeaderPaint &band, const TGridStyle &style);

// How a column shows and edits its value.
enum TGridEditorKind { gkText, gkButton, gkCurrency, gkCombo, gkImageCombo, gkCheckBox, gkOther };

struct TGridCellPaint
{
    QRect Rect;
    int RecordIndex = 0;
    int Column = 0;
    int HighlightColumn = -1;
    bool Focused = false;
    bool Selected = false;
    bool Editing = false;
    // The view's own selection colour; 0xFFFFFFFF: none, the data module's default is used.
    TColor SelectionColor = kNoSelectionColor;
    bool LastColumnAtEdge = false;
    bool BottomAtEdge = false;
    TGridEditorKind Kind = gkText;
    QString Text;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool WordWrap = false;
    bool Checked = false;

    static constexpr TColor kNoSelectionColor = 0xFFFFFFFF;
};

// The fill colour a cell gets by its record, focus, selection and edit state.
TColor GridCellColor(const TGridCellPaint &cell);
void GridCustomDrawCell(QPainter &painter, const TGridCellPaint &cell);

// A footer cell: fill and font of the footer style, a $E4E4E4 frame, the text vertically centred.
void GridCustomDrawFooterCell(QPainter &painter, const QRect &rect, const QString &text, Qt::Alignment alignment,
                              const TGridStyle &style);

// The check button of check-box cells and headers, centred in the rectangle.
void DrawGridCheck(QPainter &painter, const QRect &rect, Qt::CheckState state);

// Row heights: without automatic height every row is the view's data row height; with it, a
// height below the row metric is raised to it and one above it is set to the largest metric.
int GridCellHeight(int height, bool autoHeight, int dataRowHeight);
