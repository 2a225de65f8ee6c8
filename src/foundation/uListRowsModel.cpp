#include "uListRowsModel.h"

#include <algorithm>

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
    RowsChanged(0, std::min(oldCount, newCount) - 1);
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
}

void TListRowsModel::RemoveRows(int first, int count, const std::function<void()> &change)
{
    if (count <= 0) {
        change();
        return;
    }
    beginRemoveRows({}, first, first + count - 1);
    change();
    endRemoveRows();
}

void TListRowsModel::RowsChanged(int first, int last, const QList<int> &roles)
{
    const int columns = columnCount();
    if (first < 0 || last < first || columns <= 0)
        return;
    emit dataChanged(index(first, 0), index(last, columns - 1), roles);
}
