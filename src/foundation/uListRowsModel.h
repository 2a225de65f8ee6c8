#pragma once

#include <QAbstractTableModel>

#include <functional>

// The base of the list models: rows a grid shows, whose changes reach the views row by row
// (changed, inserted, removed) and never as a reset, so that a view keeps its scroll position
// and its current cell over a change. A model changes its rows only inside `change`, which runs
// between the announcement and its end.
class TListRowsModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

protected:
    // `change` leaves newCount rows where rowCount() were: the rows beyond the shorter list are
    // inserted or removed at the end, the others changed.
    void ReplaceRows(int newCount, const std::function<void()> &change);
    // `change` inserts count rows before first, or removes the count rows from first on.
    void InsertRows(int first, int count, const std::function<void()> &change);
    void RemoveRows(int first, int count, const std::function<void()> &change);
    // Every column of the rows first .. last shows something new.
    void RowsChanged(int first, int last, const QList<int> &roles = {});
};
