#pragma once

#include <QAbstractTableModel>

#include <functional>

// The base of the list models: rows a grid shows, whose changes reach the views row by row
// (changed, inserted, removed) and never as a reset, so that a view keeps its scroll position
// and its current cell over a change. A model changes its rows only inside `change`, which runs
// between the announcement and its end.
//
// A model that can put its rows in another order (ReorderRows) sorts by a column's values: the
// views see one layout change, their current cell and merged runs follow the rows, and the rows
// stay in that order over later refills and additions until it is sorted again.
class TListRowsModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    // Puts the rows in the new order: row i becomes the row that was at order[i]. Returns false
    // when the model keeps its own order (the default).
    virtual bool ReorderRows(const QList<int> &order);

    // `change` leaves newCount rows where rowCount() were: the rows beyond the shorter list are
    // inserted or removed at the end, the others changed.
    void ReplaceRows(int newCount, const std::function<void()> &change);
    // `change` inserts count rows before first, or removes the count rows from first on.
    void InsertRows(int first, int count, const std::function<void()> &change);
    void RemoveRows(int first, int count, const std::function<void()> &change);
    // Every column of the rows first .. last shows something new.
    void RowsChanged(int first, int last, const QList<int> &roles = {});
    // The rows are no longer kept sorted: a refill shows them in the order it gives.
    void ClearSortOrder() { m_sortColumn = -1; }

private:
    void keepSorted();

    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

// The rows of the model in the order of the column's values (EditRole) compared as values:
// numbers as numbers, texts (dates stored as "yyyy-mm-dd hh:nn:ss") as texts, an empty value
// before any other. Stable: rows of one value keep their order, so runs of rows that share the
// value (a reception's lines) stay together. Element i is the row that comes i-th.
QList<int> SortedRowOrder(const QAbstractItemModel &model, int column, Qt::SortOrder order);
