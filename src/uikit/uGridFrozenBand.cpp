// The list view's frozen band: the first columns that stay at the left edge while the rest
// scrolls under them, found, scrolled to and painted where they stand.
#include "uGridView.h"

#include <QPainter>
#include <QScrollBar>
#include <QSet>

#include <algorithm>

// Null when the view carries another kind of header; the frozen column methods here then answer 0
// or false, so such a view behaves like a plain table.
TGridHeaderView *TGridView::gridHeader() const
{
    return qobject_cast<TGridHeaderView *>(horizontalHeader());
}

void TGridView::SetFrozenColumns(int count)
{
    if (TGridHeaderView *header = gridHeader())
        header->SetFrozenCount(count);
    // scrollTo does its arithmetic in pixels on the scroll bar's value, which holds only in
    // per-pixel mode; in per-item mode the value counts columns. A later count of 0 leaves the
    // mode as it is.
    if (count > 0)
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->update();
}

int TGridView::FrozenColumns() const
{
    const TGridHeaderView *header = gridHeader();
    return header ? header->FrozenCount() : 0;
}

int TGridView::FrozenWidth() const
{
    const TGridHeaderView *header = gridHeader();
    return header && header->FrozenCount() > 0 ? header->FrozenWidth() : 0;
}

bool TGridView::inBand(int column) const
{
    const TGridHeaderView *header = gridHeader();
    return header && header->IsFrozen(column);
}

// The base columnAt adds the scroll offset to x, so a point over the band has it taken off first.
// Scrolled by 150 with a band 100 wide, x 40 is asked as -110 and finds the column at position 40;
// x 120 is asked unchanged.
int TGridView::ShownColumnAt(int x) const
{
    const int offset = horizontalOffset();
    return offset != 0 && x >= 0 && x < FrozenWidth() ? columnAt(x - offset) : columnAt(x);
}

QModelIndex TGridView::indexAt(const QPoint &point) const
{
    const int offset = horizontalOffset();
    if (offset != 0 && point.x() >= 0 && point.x() < FrozenWidth())
        return QTableView::indexAt(point - QPoint(offset, 0));
    return QTableView::indexAt(point);
}

// The base rect of a band column has moved left by the offset; adding the offset back gives the
// place where it is painted. This is the counterpart of the shift in indexAt, and the two must
// change together.
QRect TGridView::visualRect(const QModelIndex &index) const
{
    const QRect rect = QTableView::visualRect(index);
    return rect.isValid() && index.isValid() && inBand(index.column()) ? rect.translated(horizontalOffset(), 0) : rect;
}

void TGridView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (FrozenColumns() <= 0 || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // The base call may scroll sideways to reach a band column at its scrolled place, so the value
    // from before is kept to be put back.
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (inBand(index.column())) {
        // The band is always in view: only the rows move.
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    // The base class counts a column under the band as visible. With a band 100 wide and the
    // cell's left at 30, the bar goes back by 70 and the cell starts at the band's right edge.
    const QRect rect = QTableView::visualRect(index);
    if (rect.left() < FrozenWidth())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (FrozenWidth() - rect.left()));
}

void TGridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dy != 0)
        widenToShownRows();
    // The moved pixels carried the band along: it is painted again where it stays.
    if (dx != 0 && FrozenColumns() > 0) {
        viewport()->update();
        horizontalHeader()->viewport()->update();
    }
}

// Runs after the base paint, covering the scrolled cells at the left edge. With offset 0 the cells
// already stand in place. A view without the grid's header has a band of width 0, so it returns
// before gridHeader() is used.
void TGridView::paintBand(const QRect &exposed)
{
    const int offset = horizontalOffset();
    const QRect band(0, 0, FrozenWidth(), viewport()->height());
    const QRect area = band & exposed;
    if (offset == 0 || area.isEmpty() || !model())
        return;
    QPainter painter(viewport());
    painter.setClipRect(area);
    painter.fillRect(area, palette().brush(QPalette::Base));
    const int rows = model()->rowCount(rootIndex());
    if (rows == 0)
        return;
    int first = rowAt(area.top());
    int last = rowAt(area.bottom());
    if (first < 0)
        return;
    // rowAt gives -1 below the last row: when the rows end above the area's bottom, painting goes
    // to the last one.
    if (last < 0)
        last = rows - 1;
    const QList<int> columns = gridHeader()->FrozenSections();
    QSet<std::pair<int, int>> painted; // merged cells by their first row and column
    for (int row = first; row <= last; ++row) {
        if (isRowHidden(row))
            continue;
        for (const int column : columns) {
            // A merged cell shows its first row's content over its whole run.
            const QRect rect = QTableView::visualRect(model()->index(row, column, rootIndex()));
            if (!rect.isValid())
                continue;
            // The exposed area can begin in the middle of a merged run. If rows 3 to 5 are merged
            // and row 4 is the first exposed, its rect is the whole run's, whose top leads back to
            // row 3; row 5 then finds {3, column} already painted.
            const int top = rowSpan(row, column) > 1 ? std::max(rowAt(rect.top()), 0) : row;
            if (painted.contains({top, column}))
                continue;
            painted.insert({top, column});
            const QModelIndex index = model()->index(top, column, rootIndex());
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            // The rect comes from the base visualRect on purpose: this class's own has the offset
            // in it already, and the cell would be shifted twice.
            option.rect = rect.translated(offset, 0);
            if (selectionModel() && selectionModel()->isSelected(index))
                option.state |= QStyle::State_Selected;
            if (index == currentIndex() && hasFocus())
                option.state |= QStyle::State_HasFocus;
            itemDelegateForIndex(index)->paint(&painter, option, index);
        }
    }
}
