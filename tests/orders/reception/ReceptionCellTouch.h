#pragma once

// A finger on a cell of the reception's garment line, as the reception's touch tests and the
// number pads' test under a window manager tap it.
#include "gui/MainWindowSession.h"

#include "orders/reception/uReceptionGrid.h"

#include <QAbstractItemModel>

// A tap on the first line's cell, away from its in-cell picture square.
class ReceptionCellTouch : public MainWindowSession
{
public:
    static void TouchCell(TReceptionGrid *grid, int column)
    {
        const QModelIndex index = grid->model()->index(0, column);
        grid->scrollTo(index);
        grid->viewport()->repaint();
        const QRect cell = grid->visualRect(index);
        const QRect square = grid->ButtonRect(0, column);
        QPoint at = cell.center();
        for (int x = cell.right() - 3; x > cell.left() && square.contains(at); x -= 2)
            at = QPoint(x, cell.center().y());
        Click(grid->viewport(), at);
    }
};
