#pragma once

// The header sections the grid parts measure against: the header view, the strips over and
// under the columns and the cell delegate ask the same questions of one header.

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

inline int lastVisibleSection(const QHeaderView *header)
{
    for (int visual = header->count() - 1; visual >= 0; --visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            return logical;
    }
    return -1;
}

inline bool sectionAtEdge(const QHeaderView *header, int logicalIndex)
{
    return logicalIndex == lastVisibleSection(header)
           && header->sectionViewportPosition(logicalIndex) + header->sectionSize(logicalIndex) >= header->viewport()->width();
}

inline QHeaderView *columnHeader(QAbstractItemView *view)
{
    if (auto *table = qobject_cast<QTableView *>(view))
        return table->horizontalHeader();
    if (auto *tree = qobject_cast<QTreeView *>(view))
        return tree->header();
    return nullptr;
}
