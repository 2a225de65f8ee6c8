#pragma once

#include "uGridDraw.h"

#include <QHash>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <memory>
#include <utility>

class QAbstractItemView;
class QHelpEvent;
class QTreeView;

// The grid parts every list screen attaches to its QTableView or QTreeView: the header view,
// the cell delegate, and the footer and band strips that follow the header's columns. A list of
// rows is a TGridView (below), which puts them together.

// The column header. A header whose model answers Qt::CheckStateRole for a section draws a
// check button there instead of the caption.
class TGridHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit TGridHeaderView(QWidget *parent = nullptr);

    int PressedSection() const { return m_pressed; }
    // The last visible section whose right edge reaches the end of the viewport.
    bool IsLastAtEdge(int logicalIndex) const;
    TGridHeaderPaint HeaderPaint(int logicalIndex, const QRect &rect) const;

    // The first `count` shown sections (in display order) stay at the left edge however far the
    // header is scrolled: the frozen band of the grid. 0: none.
    void SetFrozenCount(int count);
    int FrozenCount() const { return m_frozen; }
    // The band's sections in display order and the width they take.
    QList<int> FrozenSections() const;
    int FrozenWidth() const;
    bool IsFrozen(int logicalIndex) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // A press, move or release over the band acts on the band's section under it.
    std::unique_ptr<QMouseEvent> overBand(QMouseEvent *event) const;

    int m_pressed = -1;
    int m_frozen = 0;
};

// Draws the cells, frames the one being edited in the focus colour and gives the row heights.
// The column kinds decide what a cell shows: text (with the column's alignment), a combo arrow
// or a check button.
class TGridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TGridCellDelegate(QAbstractItemView *view);

    void SetColumnKind(int column, TGridEditorKind kind) { m_kinds.insert(column, kind); }
    TGridEditorKind ColumnKind(int column) const { return m_kinds.value(column, gkText); }
    void SetColumnAlignment(int column, Qt::Alignment alignment) { m_alignments.insert(column, alignment); }
    // The column painted in the highlight colour on selected rows; -1 for none.
    void SetHighlightColumn(int column) { m_highlightColumn = column; }
    int HighlightColumn() const { return m_highlightColumn; }
    // The view's own selection colour instead of the data module's default.
    void SetSelectionColor(TColor color) { m_selectionColor = color; }
    // Rows shown in the selection colour by a mark of their own (a tick), not by the view's
    // selection; empty: the view's selection.
    void SetChosenRows(std::function<bool(int row)> chosen) { m_chosen = std::move(chosen); }
    void SetAutoHeight(bool value) { m_autoHeight = value; }
    bool AutoHeight() const { return m_autoHeight; }
    QModelIndex EditingIndex() const { return m_editing; }

    TGridCellPaint CellPaint(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // Paints the cell's fill and lines without its text and returns the text, for a delegate
    // that draws the content of a column itself.
    QString PaintWithoutText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // For a delegate that draws the content of some columns itself: paints the cell's fill and
    // lines (without its text when custom); for a custom cell it then hands the painter, readied
    // with antialiasing and the option's font and restored afterwards, to content together with
    // the cell's client rectangle.
    void PaintCustomCell(QPainter *painter, TGridCellPaint cell, const QStyleOptionViewItem &option, bool custom,
                         const std::function<void(const QRect &client)> &content) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QString cellText(const QModelIndex &index) const;

    QAbstractItemView *m_view;
    QHash<int, TGridEditorKind> m_kinds;
    QHash<int, Qt::Alignment> m_alignments;
    int m_highlightColumn = -1;
    TColor m_selectionColor = TGridCellPaint::kNoSelectionColor;
    std::function<bool(int row)> m_chosen;
    bool m_autoHeight = false;
    mutable QPersistentModelIndex m_editing;
};

// A strip that lines up with a header's sections: the footer below a grid, the bands above it.
class TGridHeaderStrip : public QWidget
{
    Q_OBJECT
public:
    explicit TGridHeaderStrip(QHeaderView *header, QWidget *parent = nullptr);
    // The span of logical columns first .. first + count - 1 in strip coordinates.
    QRect ColumnsRect(int first, int count) const;

protected:
    QHeaderView *m_header;
};

// The footer row of a grid: one text per column with its alignment (sums, counts).
class TGridFooter : public TGridHeaderStrip
{
    Q_OBJECT
public:
    using TGridHeaderStrip::TGridHeaderStrip;
    void SetFooterText(int column, const QString &text, Qt::Alignment alignment = Qt::AlignRight);
    QString FooterText(int column) const { return m_texts.value(column); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHash<int, QString> m_texts;
    QHash<int, Qt::Alignment> m_alignments;
};

// Band headers of a banded grid: captions over runs of columns; a column under no band has an
// empty cell of its own, so each caption's frame spans exactly its own columns.
//
// With two rows the strip stands in place of the grid's own header (which the owner hides): a band
// over several columns takes the upper row, its columns' own captions under it; a band over one
// column takes both rows, and so does a column under no band, with its own caption.
class TGridBandHeader : public TGridHeaderStrip
{
    Q_OBJECT
public:
    using TGridHeaderStrip::TGridHeaderStrip;
    void AddBand(const QString &caption, int firstColumn, int columnCount);
    // Two rows of the height of a header each; one row by default.
    void SetTwoRows(bool twoRows);
    bool TwoRows() const { return m_twoRows; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Band { QString caption; int first; int count; };
    QList<Band> m_bands;
    int m_pressed = -1;
    bool m_twoRows = false;
};

// Gives a view the shared header, cell drawing and row height; returns its delegate.
TGridCellDelegate *AttachGridDrawing(QTableView *view, bool autoHeight = false);
TGridCellDelegate *AttachGridDrawing(QTreeView *view, bool autoHeight = false);

// The pixels the view's vertical scroll bar takes from its rows' area when it is always shown (a
// finger's thickness), else 0.
int RowsAreaBar(const QAbstractScrollArea *view);

// Gives the grid's columns 0, 1, ... the widths; where its rows' area (its frame and an always
// shown vertical scroll bar taken out) is narrower than they are together, the column `giving`
// (a name) gives the difference, never narrower than its caption and its widest text shown.
void SetColumnsWithin(QTableView *grid, QList<int> widths, int giving);

// The text an empty grid shows in the middle of its rows' area.
void SetGridEmptyText(QAbstractItemView *view, const QString &text = QStringLiteral("<데이터가 없습니다>"));

// Attaches click and double-click handlers (either may be empty) to an in-place editor that the
// grid has just created.
using TGridEditorEvent = std::function<void(QWidget *editor)>;
void SetGridEditorEvents(QWidget *editor, TGridEditorEvent doubleClick, TGridEditorEvent click);

// ---- the list view

// A shown column of a list and its design width in pixels, already scaled to the screen.
struct TGridColumnWidth
{
    int Column = 0;
    int Width = 0;
    bool Fixed = false; // keeps its design width however wide the list is
    // Its texts show whole (tag numbers, dates): never narrower than the widest line of its
    // cells, plus the pixels of a mark the cell draws beside its text (a tag's colour square).
    bool Whole = false;
    int Mark = 0;
    // Never narrower than this many pixels (room for a box the column's header holds).
    int Least = 0;
    // Its Least gives way, down to its caption, where a shared list is too narrow for every
    // column's least: a column of free names (a brand, a remark) that a long one overflows anyway.
    bool Yields = false;
};

// How the columns take the width of the rows' area. Whatever the fit, no column is narrower than
// its header caption nor, where its texts show whole, than its widest text: when the list is too
// narrow for that, the columns reach beyond it and the list scrolls sideways.
enum class TGridFit {
    // The width shared in the proportions of the design widths, however narrow the list is (down
    // to the columns' minimums, each at its own where the list is narrower than them all, the
    // yielding ones giving what they hold beyond their captions); the last column takes what the
    // rounding leaves.
    Share,
    // Never narrower than designed; a wider list widens them in proportion, the last column
    // taking what the rounding leaves.
    Widen,
    // As Widen, each column widened alone: the rounding leaves a strip at the right.
    WidenEach,
};

// Where an empty list says "<데이터가 없습니다>": nowhere, centred over the rows' area, in the
// band of the first row, or 10 pixels under the header.
enum class TGridNoRows { Silent, Centred, FirstRow, UnderHeader };

// The one list view of the screens: the shared header and cell drawing, the columns fitted to
// the width on every resize, cells merged over runs of rows, the model's hints shown as tooltips,
// the empty list's text and the hand over clickable marks. A list derives from it (or uses it
// as it is), gives it a model and, where its cells draw more than text, a cell delegate derived
// from TGridCellDelegate.
class TGridView : public QTableView
{
    Q_OBJECT
public:
    explicit TGridView(QWidget *parent = nullptr, bool autoHeight = false);

    // Draws the cells from now on; the view owns it.
    void SetCellDelegate(TGridCellDelegate *delegate);
    TGridCellDelegate *CellDelegate() const { return m_delegate; }

    void SetColumnWidths(QList<TGridColumnWidth> columns, TGridFit fit);
    // Fits the columns to the rows' area now (a resize and a change of the rows do it by
    // themselves).
    void FitColumns();
    // The narrowest the column is fitted: its header caption with the header's margins and, for a
    // column whose texts show whole, the widest line of its cells with the cell's margins and mark:
    // the cells of the rows shown and the kFitLookAhead after them, however long the list. Rows
    // scrolled into view are measured as they come, and widen the column where they need it.
    int MinimumColumnWidth(int column) const;
    static constexpr int kFitLookAhead = 100;
    // The width the grid takes to show every fitted column at its narrowest: their minimums, the
    // frame and the vertical scroll bar when it is always shown.
    int LeastWidth() const;

    // The first `count` shown columns (in display order) form a band that stays at the left edge
    // while the rest scrolls sideways under it; 0 ends it. The band's cells keep the one model,
    // selection and current row, and clicks, hints and cell rectangles (indexAt, visualRect)
    // answer where the band shows them.
    void SetFrozenColumns(int count);
    int FrozenColumns() const;
    // The width the band takes at the left of the rows' area (0 without a band).
    int FrozenWidth() const;
    // The column shown at x of the rows' area: columnAt, but the band's column where the band
    // covers x.
    int ShownColumnAt(int x) const;

    // A click on the header of one of these columns sorts the rows by the column's values
    // (EditRole: dates, amounts and numbers compared as values, never as shown), ascending first,
    // then the other way on each click; the header shows the order. The model sorts its own rows
    // (sort()), so merged runs and delegates reading rows stay right. Other headers do not sort.
    void SetSortableColumns(QList<int> columns);
    bool IsSortable(int column) const { return m_sortable.contains(column); }

    QModelIndex indexAt(const QPoint &point) const override;
    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void setModel(QAbstractItemModel *model) override;

    // Spans the cells of the column over each run of rows where sameCell(first, row) holds for
    // the run's first row and every row after it; over the rows from .. to (the last row when -1)
    // only, to begins a run.
    void MergeRuns(int column, const std::function<bool(int first, int row)> &sameCell, int from = 0, int to = -1);
    // The rows the merged run of the column starting at `row` takes, by the rule MergeRuns was
    // last given for the column, whether or not the run is spanned now (a long list spans the
    // rows around those shown only): 1 for a row of its own or a column that merges none.
    int MergedRunLength(int column, int row) const;
    // Ends every span and the columns' merge rules (QTableView::clearSpans alone keeps the rules).
    void clearSpans();

    void SetNoRows(TGridNoRows place);

protected:
    // A point of the viewport where a click acts on a mark (a button, a cross): the pointer
    // shows a hand there.
    virtual bool OverMark(const QPoint &point) const;
    // Runs `action` once the grid has finished its own handling of the current event (a click
    // that may open a dialog).
    void AfterEvent(std::function<void()> action);

    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent *event) override;

private:
    TGridHeaderView *gridHeader() const;
    bool inBand(int column) const;
    void paintBand(const QRect &exposed);
    void rowsChanged();
    // The rows shown, first and last (-1, -1 without rows).
    std::pair<int, int> shownRows() const;
    // Measures the whole-text columns over rows scrolled into view that were not measured, and
    // fits the columns again where one of them needs more room.
    void widenToShownRows();
    // The widest line of the column's cells of the rows first .. last.
    int widestText(int column, int first, int last) const;
    // The width of the column's caption with its margins (and sorting mark), 0 for a check box.
    int captionWidth(int column) const;
    void headerClicked(int column);

    TGridCellDelegate *m_delegate;
    QList<TGridColumnWidth> m_widths;
    TGridFit m_fit = TGridFit::Share;
    TGridNoRows m_noRows = TGridNoRows::Silent;
    QList<int> m_sortable;
    int m_sortColumn = -1; // the column the rows were last sorted by from the header
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    // The widest cell text of the whole-text columns over the rows measured (m_measuredFirst ..
    // m_measuredLast, the last stretch looked at), while the rows stay.
    QHash<int, int> m_textWidths;
    int m_measuredFirst = -1, m_measuredLast = -1;
    bool m_refitQueued = false;
    QList<QMetaObject::Connection> m_modelWatch;
    QHash<int, std::function<bool(int first, int row)>> m_mergeRules;
};

// The model's hint of the cell under the pointer as a tooltip, or none.
void ShowGridCellHint(QAbstractItemView *view, const QHelpEvent *help);
