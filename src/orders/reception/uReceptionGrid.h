#pragma once

#include "uReceptionModel.h"

#include "uikit/uGridView.h"

#include <QHash>
#include <QPointer>

#include <functional>

class TReceptionGrid;

// What a press on a grid cell hit, as the reception's deferred handler reads it (lParam of
// UM_GRID_MOUSE_UP): the whole cell, the delete cross of a further line, or the rest of it.
enum TReceptionHitPart { hpCell = 0, hpLineCross = 1, hpRest = 2 };

// Paints the reception's cells: the shared cell, then the goods picture with its badges, the
// delete crosses, the tag and colour squares. Every mark it paints is recorded with the grid so
// that a click acts on a mark only where the mark was drawn.
class TReceptionCellDelegate : public TGridCellDelegate
{
    Q_OBJECT
public:
    TReceptionCellDelegate(TReceptionGrid *grid, TReceptionModel *rows);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Side of the goods picture square.
    static int PictureSide();

private:
    void drawGoodImage(QPainter &painter, const QRect &rect, const QRect &textRect, const TReceptionRow &row,
                       int record, const QString &name) const;
    void drawDeleteCross(QPainter &painter, const QRect &rect, int record) const;
    void drawServiceCell(QPainter &painter, const QRect &rect, const QRect &textRect, const TReceptionRow &row,
                         int record, Qt::Alignment alignment) const;
    void drawTagCell(QPainter &painter, const QRect &rect, const QRect &textRect, const TReceptionRow &row, int record,
                     Qt::Alignment alignment) const;
    void drawColorCell(QPainter &painter, const QRect &rect, const TReceptionRow &row, int record) const;

    TReceptionGrid *m_grid;
    TReceptionModel *m_rows;
};

// The reception grid (cxGrid01 / cxTable01): one row per charge line, the garment's cells merged
// over its lines and the delete cross over a set, columns fitted to the width with the designed
// widths as minimums. Cell touches go to OnCellClick one step later; presses on the in-cell
// marks are posted to the frame as UM_GRID_MOUSE_UP (wParam column << 16 | record, lParam the
// hit part); the header's cross empties the grid at once through OnDeleteAll.
class TReceptionGrid : public TGridView
{
    Q_OBJECT
public:
    TReceptionGrid(TReceptionModel *rows, QWidget *parent);

    // The rows changed: merges the cells anew and forgets where the marks were.
    void Refresh();
    // The frame that receives the deferred presses.
    void SetMessageTarget(QObject *target) { m_target = target; }
    void SetMinimumWidths(const QList<int> &widths);
    void SetAutoHeight(bool value);
    void FocusLastRecord();

    // Where the mark of the cell was last painted (empty when it was not).
    QRect ButtonRect(int record, int column) const { return m_buttonRects.value(key(record, column)); }
    QRect HeaderButtonRect() const { return m_headerButtonRect; }
    void RecordButtonRect(int record, int column, const QRect &rect) const { m_buttonRects.insert(key(record, column), rect); }
    void RecordHeaderButtonRect(const QRect &rect) const { m_headerButtonRect = rect; }

    // What a left press at the point of the viewport does: false when nothing; otherwise the
    // column, record and part posted (column -1: the header's cross).
    bool HitTest(const QPoint &point, int &column, int &record, int &part) const;

    std::function<void(int record, int column)> OnCellClick;
    std::function<void()> OnDeleteAll;

    TReceptionCellDelegate *Delegate() const { return m_delegate; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool OverMark(const QPoint &point) const override;

private:
    static quint32 key(int record, int column) { return (quint32(record) << 8) | quint32(column & 0xFF); }
    void mergeCells();

    TReceptionModel *m_rows;
    TReceptionCellDelegate *m_delegate;
    QPointer<QObject> m_target;
    QPersistentModelIndex m_pressed;
    mutable QHash<quint32, QRect> m_buttonRects;
    mutable QRect m_headerButtonRect;
};

// The header of the reception grid: the delete-all cross over the first column.
class TReceptionHeaderView : public TGridHeaderView
{
    Q_OBJECT
public:
    explicit TReceptionHeaderView(TReceptionGrid *grid);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    TReceptionGrid *m_grid;
};
