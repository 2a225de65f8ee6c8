#pragma once

#include "uLaundryListModel.h"

#include "uikit/uGridView.h"

#include <QPointer>

#include <utility>

class TLaundryListGrid;

// Paints the cells: the shared cell (the chosen reception in the selection colour), then the
// column's own mark: the garment picture, the tag and colour squares, the status in its colour
// and, in the modify grid, the red crosses. Each mark records where it was drawn and removes
// its record when the cell is painted without it.
class TLaundryListDelegate : public TGridCellDelegate
{
    Q_OBJECT
public:
    TLaundryListDelegate(TLaundryListGrid *grid, TLaundryListModel *rows);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void drawCross(QPainter &painter, const QRect &client, const QRect &textArea, int record, int column, bool shown,
                   const QString &text, Qt::Alignment alignment) const;
    void drawGoodImage(QPainter &painter, const QRect &client, const QRect &textArea, int record) const;
    void drawTagNo(QPainter &painter, const QRect &client, const QRect &textArea, int record, Qt::Alignment alignment) const;
    void drawColor(QPainter &painter, const QRect &client, int record) const;
    void drawStatus(QPainter &painter, const QRect &textArea, int record) const;

    TLaundryListGrid *m_grid;
    TLaundryListModel *m_rows;
};

// The list of a tab (cxGrid01): one row per service line, the reception's and the garment's
// cells merged over their lines, the tab's columns in its order fitted to the width with the
// designed widths as minimums. The cells are merged around the rows shown (kMergeMargin rows
// before and after them, stretched to whole receptions) and anew as the list scrolls beyond
// them, so a long list costs no more than a short one. A left release over a data cell is posted
// to the frame as UM_GRID_MOUSE_UP (wParam column << 32 | record, lParam y << 16 | x).
class TLaundryListGrid : public TGridView
{
    Q_OBJECT
public:
    TLaundryListGrid(TLaundryListModel *rows, bool modify, QWidget *parent);

    void SetColumns(const QList<TLaundryListColumnSpec> &columns);
    // The rows were read again: merges anew and forgets every mark.
    void Refresh();
    void SetMessageTarget(QObject *target) { m_target = target; }
    bool IsModify() const { return m_modify; }

    // The record whose cell of the column is painted for the clicked record: the first of its
    // merged block.
    int PaintedRecord(int record, int column) const;
    // Marks in grid content coordinates, so that scrolling never moves them off their cells.
    void RecordMark(int record, int column, int slot, const QRect &viewportRect) const;
    void ForgetMark(int record, int column, int slot) const;
    // Whether the viewport point lies in the mark of the clicked cell.
    bool InMark(int record, int column, int slot, const QPoint &viewportPoint) const;
    QRect MarkRect(int record, int column, int slot) const;

    static constexpr int kMergeMargin = 200;
    // The records whose cells are merged now, first and last (-1, -1 before any).
    std::pair<int, int> MergedRecords() const { return {m_mergedFirst, m_mergedLast}; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool OverMark(const QPoint &point) const override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Merges the cells around the rows shown; with `always` false only when rows shown lie
    // outside the merged ones.
    void mergeCells(bool always = true);
    QPoint contentOffset() const { return QPoint(horizontalOffset(), verticalOffset()); }

    TLaundryListModel *m_rows;
    TLaundryListDelegate *m_delegate;
    bool m_modify;
    QPointer<QObject> m_target;
    QList<TLaundryListColumnSpec> m_columns;
    mutable TButtonRects m_marks;
    int m_mergedFirst = -1, m_mergedLast = -1;
};
