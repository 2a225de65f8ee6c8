/*
 * Announces row insertions, removals and changes to the views, and orders the rows by a column's
 * values. The helpers run the caller's change between Qt's begin and end calls; refills and
 * non-empty insertions then pass through keepSorted, which repeats the last sort that ReorderRows
 * accepted. A sort gets a permutation from SortedRowOrder, lets the derived model apply it, and
 * then moves the persistent indexes to the new rows.
 */
#include "uListRowsModel.h"

#include <algorithm>
#include <numeric>

void TListRowsModel::ReplaceRows(int newCount, const std::function<void()> &change)
{
    const int oldCount = rowCount();
    if (newCount > oldCount) {
        beginInsertRows({}, oldCount, newCount - 1);
        change();
        endInsertRows();
    } else if (newCount < oldCount) {
        beginRemoveRows({}, newCount, oldCount - 1);
        change();
        endRemoveRows();
    } else {
        change();
    }
    // Covers only the rows present both before and after: growing from 3 rows to 5 reports 0 to 2.
    // If either count is 0, last is -1 and nothing is emitted.
    RowsChanged(0, std::min(oldCount, newCount) - 1);
    keepSorted();
}

void TListRowsModel::InsertRows(int first, int count, const std::function<void()> &change)
{
    if (count <= 0) {
        change();
        return;
    }
    beginInsertRows({}, first, first + count - 1);
    change();
    endInsertRows();
    keepSorted();
}

void TListRowsModel::RemoveRows(int first, int count, const std::function<void()> &change)
{
    if (count <= 0) {
        change();
        return;
    }
    beginRemoveRows({}, first, first + count - 1);
    change();
    // Removing rows leaves the others in their order, so no new sort follows.
    endRemoveRows();
}

void TListRowsModel::RowsChanged(int first, int last, const QList<int> &roles)
{
    const int columns = columnCount();
    if (first < 0 || last < first || columns <= 0)
        return;
    emit dataChanged(index(first, 0), index(last, columns - 1), roles);
}

namespace {

bool valueBefore(const QVariant &a, const QVariant &b)
{
    const bool noA = !a.isValid() || a.isNull() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool noB = !b.isValid() || b.isNull() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    if (noA || noB)
        return noA && !noB;
    const QPartialOrdering order = QVariant::compare(a, b);
    // Values that QVariant cannot order against each other are compared by their text.
    if (order == QPartialOrdering::Unordered)
        return a.toString() < b.toString();
    return order == QPartialOrdering::Less;
}

} // namespace

QList<int> SortedRowOrder(const QAbstractItemModel &model, int column, Qt::SortOrder order)
{
    const int count = model.rowCount();
    QList<QVariant> keys;
    keys.reserve(count);
    for (int row = 0; row < count; ++row)
        keys << model.data(model.index(row, column), Qt::EditRole);
    QList<int> rows(count);
    std::iota(rows.begin(), rows.end(), 0);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        // Descending order swaps the arguments instead of negating the result, so equal values
        // still count as neither before the other and the stable sort keeps their order.
        return order == Qt::AscendingOrder ? valueBefore(keys.at(a), keys.at(b)) : valueBefore(keys.at(b), keys.at(a));
    });
    return rows;
}

bool TListRowsModel::ReorderRows(const QList<int> &)
{
    return false;
}

void TListRowsModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    const QList<int> rows = SortedRowOrder(*this, column, order);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read after the announcement, because a view may create persistent indexes in answer to it.
    const QModelIndexList before = persistentIndexList();
    if (!ReorderRows(rows)) {
        // The announced layout change must be closed even when the model refuses the order; the
        // remembered sort column stays as it was.
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        return;
    }
    m_sortColumn = column;
    m_sortOrder = order;
    // The inverse of rows, from old row to new: rows {2, 0, 1} gives newRow {1, 2, 0}, so an index
    // on old row 2 moves to row 0.
    QList<int> newRow(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        newRow[rows.at(i)] = i;
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after << (index.row() < newRow.size() ? this->index(newRow.at(index.row()), index.column()) : QModelIndex());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TListRowsModel::keepSorted()
{
    if (m_sortColumn >= 0 && m_sortColumn < columnCount())
        sort(m_sortColumn, m_sortOrder);
}
