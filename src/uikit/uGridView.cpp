// The list view: its model watch, the empty list's text, the sorting by the header, the merged
// runs and the hints. Its parts stand beside it: the header (uGridHeaderView.cpp), the band and
// footer strips (uGridStrips.cpp), the cell delegate (uGridCellDelegate.cpp), the attaching to a
// view (uGridAttach.cpp), the column fit (uGridColumnFit.cpp) and the frozen band
// (uGridFrozenBand.cpp).
#include "uGridView.h"

#include "uCss.h"
#include "uGridStyles.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

// ---- the list view

TGridView::TGridView(QWidget *parent, bool autoHeight) : QTableView(parent)
{
    m_delegate = AttachGridDrawing(this, autoHeight);
}

// The view deletes the delegate it gives up, as setItemDelegate takes no ownership. The new one is
// set first, so the view never points to a deleted delegate; handing in the present one must do
// nothing, or it would be deleted while in use.
void TGridView::SetCellDelegate(TGridCellDelegate *delegate)
{
    if (delegate == m_delegate)
        return;
    setItemDelegate(delegate);
    delete m_delegate;
    m_delegate = delegate;
}

void TGridView::setModel(QAbstractItemModel *model)
{
    // QTableView drops only its own connections to the old model. Left connected, that model would
    // go on triggering refits of a view that no longer shows it.
    for (const QMetaObject::Connection &watch : std::as_const(m_modelWatch))
        disconnect(watch);
    m_modelWatch.clear();
    QTableView::setModel(model);
    m_textWidths.clear();
    if (!model)
        return;
    m_modelWatch << connect(model, &QAbstractItemModel::modelReset, this, &TGridView::rowsChanged)
                 << connect(model, &QAbstractItemModel::rowsInserted, this, &TGridView::rowsChanged)
                 << connect(model, &QAbstractItemModel::rowsRemoved, this, &TGridView::rowsChanged)
                 << connect(model, &QAbstractItemModel::headerDataChanged, this, &TGridView::rowsChanged)
                 << connect(model, &QAbstractItemModel::dataChanged, this,
                            [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                                // An empty role list means that anything may have changed. Changes
                                // to other roles, such as a colour or a check mark, leave the text
                                // widths valid.
                                if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                                    rowsChanged();
                            });
}

void TGridView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Measured text widths hold for one font only.
        m_textWidths.clear();
        FitColumns();
    }
}

// The widths are dropped at once, but the fitting waits for the event loop: 500 rows inserted one
// by one in a loop cause one FitColumns. The flag is cleared before fitting, so a change made
// during it can queue the next.
void TGridView::rowsChanged()
{
    m_textWidths.clear();
    // One fitting after a burst of changes, once the model has finished them.
    if (m_refitQueued || m_widths.isEmpty())
        return;
    m_refitQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_refitQueued = false;
        FitColumns();
    });
}

void TGridView::SetSortableColumns(QList<int> columns)
{
    m_sortable = std::move(columns);
    m_sortColumn = -1;
    QHeaderView *header = horizontalHeader();
    header->setSortIndicatorShown(false);
    // Taking the connection off first keeps it single when this is called again; two would sort
    // twice per click and turn the order back.
    disconnect(header, &QHeaderView::sectionClicked, this, &TGridView::headerClicked);
    if (!m_sortable.isEmpty())
        connect(header, &QHeaderView::sectionClicked, this, &TGridView::headerClicked);
    m_textWidths.clear();
    FitColumns();
}

void TGridView::headerClicked(int column)
{
    // The header has already moved its indicator by itself: it shows this view's order instead.
    QHeaderView *header = horizontalHeader();
    if (!model() || !m_sortable.contains(column)) {
        // A click on a column that cannot be sorted puts the indicator back on the sorted column,
        // or hides it when there is none yet.
        if (m_sortColumn >= 0)
            header->setSortIndicator(m_sortColumn, m_sortOrder);
        else
            header->setSortIndicatorShown(false);
        return;
    }
    // Clicks on one column go ascending, descending, ascending; another column starts ascending
    // again.
    m_sortOrder = m_sortColumn == column && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = column;
    header->setSortIndicator(column, m_sortOrder);
    header->setSortIndicatorShown(true);
    model()->sort(column, m_sortOrder);
    viewport()->update();
}

// Each row is compared with the first row of its run, not with its neighbour. Values A A B B B
// give a span of 2 at row 0 and one of 3 at row 2. `to` is inclusive, and a negative one means
// through the last row. Spans already set are not removed here, so clearSpans comes first when the
// rows have changed.
void TGridView::MergeRuns(int column, const std::function<bool(int first, int row)> &sameCell, int from, int to)
{
    m_mergeRules.insert(column, sameCell);
    const int rows = model() ? model()->rowCount() : 0;
    const int count = to < 0 ? rows : std::min(to + 1, rows);
    int start = std::max(from, 0);
    while (start < count) {
        int end = start + 1;
        while (end < count && sameCell(start, end))
            ++end;
        if (end - start > 1)
            setSpan(start, column, end - start, 1);
        start = end;
    }
}

// Counts from `row` downwards by the rule MergeRuns stored, not from the spans, and without its
// from and to limits. Asked in the middle of a run it gives only the rest of it, so callers pass
// the first row. A column without a rule gives 1.
int TGridView::MergedRunLength(int column, int row) const
{
    const auto rule = m_mergeRules.constFind(column);
    if (rule == m_mergeRules.cend() || !model())
        return 1;
    const int rows = model()->rowCount();
    int end = row + 1;
    while (end < rows && rule.value()(row, end))
        ++end;
    return end - row;
}

// The rules go with the spans, so MergedRunLength stops reporting runs. The base method is not
// virtual: called through a QTableView pointer, it would leave the rules standing.
void TGridView::clearSpans()
{
    m_mergeRules.clear();
    QTableView::clearSpans();
}

void TGridView::SetNoRows(TGridNoRows place)
{
    // The centred text is a label over the viewport that follows the model by itself.
    if (place == TGridNoRows::Centred && m_noRows != TGridNoRows::Centred)
        SetGridEmptyText(this);
    m_noRows = place;
    viewport()->update();
}

bool TGridView::OverMark(const QPoint &) const
{
    return false;
}

void TGridView::AfterEvent(std::function<void()> action)
{
    // Runs once control is back in the event loop, so the action may change what the current
    // handler still uses. With the view as context, it is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, std::move(action));
}

void TGridView::mouseMoveEvent(QMouseEvent *event)
{
    QTableView::mouseMoveEvent(event);
    if (OverMark(event->position().toPoint()))
        viewport()->setCursor(Qt::PointingHandCursor);
    else if (viewport()->cursor().shape() == Qt::PointingHandCursor)
        viewport()->setCursor(Qt::ArrowCursor);
}

void TGridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    widenToShownRows();
    FitColumns();
}

void TGridView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    // The band goes over the cells the base class has just painted, so it has to come after them.
    if (FrozenColumns() > 0)
        paintBand(event->rect());
    // The other places need no text from here: the centred one has its own label. A view without a
    // model counts as empty below.
    if (m_noRows != TGridNoRows::FirstRow && m_noRows != TGridNoRows::UnderHeader)
        return;
    if (model() && model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(QColor(128, 128, 128));
    painter.setFont(font());
    const QString text = QStringLiteral("<데이터가 없습니다>");
    if (m_noRows == TGridNoRows::FirstRow)
        painter.drawText(QRect(0, 0, viewport()->width(), TGrid::GetRowHeight()), Qt::AlignCenter, text);
    else
        painter.drawText(viewport()->rect().adjusted(0, 10, 0, 0), Qt::AlignHCenter | Qt::AlignTop, text);
}

bool TGridView::viewportEvent(QEvent *event)
{
    // Reporting the event as handled keeps the base class from showing a tip of its own.
    if (event->type() == QEvent::ToolTip) {
        ShowGridCellHint(this, static_cast<QHelpEvent *>(event));
        return true;
    }
    return QTableView::viewportEvent(event);
}

void ShowGridCellHint(QAbstractItemView *view, const QHelpEvent *help)
{
    // Over empty space the index is invalid and its data empty, so a hint still on screen is
    // hidden. A TGridView finds the cell by its own indexAt, which gives the right hint over the
    // frozen band too.
    const QString hint = view->indexAt(help->pos()).data(Qt::ToolTipRole).toString();
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), hint, view->viewport());
}
