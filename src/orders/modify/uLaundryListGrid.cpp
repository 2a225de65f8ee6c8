/*
 * Paints the garment list and turns clicks on it into messages. The delegate draws the cells and,
 * while drawing, records where the clickable marks (crosses, picture, tag, colour) lie; the grid
 * later tests the pointer against those rectangles, so a mark exists only after its cell was
 * painted. Cells of one reception or garment are merged, but only around the rows in view, and
 * scrolling or resizing extends the merged stretch. Marks of a merged cell belong to its first
 * record, and PaintedRecord leads from any row of the cell to that one. Refresh must follow any
 * change of the rows.
 */
#include "uLaundryListGrid.h"

#include "uikit/uGarmentCellPaint.h"

#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "uikit/uCss.h"
#include "uikit/uGridStyles.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

using namespace LaundryList;
using namespace GarmentCellPaint;

namespace {

// Leaves 3 free at the left and right and 1 above and below: a cell of 100 by 40 keeps 94 by 38
// for its text.
QRect textAreaOf(const QRect &rect)
{
    return rect.adjusted(3, 1, -3, -1);
}

} // namespace

// ---- cells ----------------------------------------------------------------------------------

TLaundryListDelegate::TLaundryListDelegate(TLaundryListGrid *grid, TLaundryListModel *rows)
    : TGridCellDelegate(grid), m_grid(grid), m_rows(rows)
{
}

// Draws one cell. For a merged cell Qt passes the index of its first row, so the status and the
// marks come from the first record of the run.
void TLaundryListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int record = index.row();
    const int column = index.column();
    if (record >= m_rows->RecordCount())
        return;
    TGridCellPaint cell = CellPaint(option, index);
    // The list shows no focus frame; a chosen row is told by its colour alone.
    cell.Focused = false;
    // The reception's date and customer cells take the selection colour only when the whole
    // reception is chosen.
    cell.Selected = column == cxRecvDate || column == cxCustomerName ? m_rows->ReceptionChosen(record)
                                                                     : m_rows->Row(record).Check;
    cell.WordWrap = true;
    const bool modify = m_grid->IsModify();
    const bool crossColumn =
        modify && (column == cxRecvDate || column == cxOutTime || column == cxProcName || column == cxIAmt);
    // Names the cells drawn by the switch below: the four with a red cross on the modify list
    // alone, and goods, tag, colour and status on both lists.
    const bool custom = crossColumn || column == cxGoodName || column == cxTagNo || column == cxColor
                        || column == cxLaundryStatus;
    PaintCustomCell(painter, cell, option, custom, [&](const QRect &client) {
        painter->setPen(Qt::black);
        const QRect text = textAreaOf(client);
        const TLaundryListRow &row = m_rows->Row(record);
        const QString status = row.Text(cxLaundryStatus);
        const Qt::Alignment alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        // The status decides which crosses appear. At "04" the cxOutTime cell has one and the
        // cxProcName cell none; at "05" neither has, nor the cxRecvDate cell; at other codes the
        // cxProcName cell has one and cxOutTime none. The cxRecvDate cross also needs a reception
        // without a released garment, and that of cxIAmt an amount above 0.
        switch (column) {
        case cxRecvDate:
            drawCross(*painter, client, text, record, column,
                      status != QStringLiteral("05") && !m_rows->HasReleasedGood(row.Int(cxLaundryIdx)),
                      m_rows->DisplayText(record, column), alignment);
            break;
        case cxOutTime:
            drawCross(*painter, client, text, record, column, status == QStringLiteral("04"),
                      m_rows->DisplayText(record, column), alignment);
            break;
        case cxProcName:
            drawCross(*painter, client, text, record, column, status != QStringLiteral("04") && status != QStringLiteral("05"),
                      m_rows->DisplayText(record, column), alignment);
            break;
        case cxIAmt:
            drawCross(*painter, client, text, record, column, row.Int(cxIAmt) > 0, m_rows->DisplayText(record, column),
                      alignment);
            break;
        case cxGoodName: drawGoodImage(*painter, client, text, record); break;
        case cxTagNo: drawTagNo(*painter, client, text, record, alignment); break;
        case cxColor: drawColor(*painter, client, record); break;
        case cxLaundryStatus: drawStatus(*painter, text, record); break;
        default: break;
        }
    });
}

// Draws a cross at the left of the cell, centred in height, and the text in the room that remains.
// The cross's rectangle is recorded as slot 0, so what can be clicked is what was drawn.
void TLaundryListDelegate::drawCross(QPainter &painter, const QRect &client, const QRect &textArea, int record,
                                     int column, bool shown, const QString &text, Qt::Alignment alignment) const
{
    const QFont font = painter.font();
    painter.setFont(RedCrossFont());
    const QFontMetrics metrics(painter.font());
    const QString glyph = QString(QChar(kGlyphClose));
    const int w = metrics.horizontalAdvance(glyph);
    const int h = metrics.height();
    const QRect mark(textArea.left(), textArea.top() + (textArea.height() - h) / 2, w, h);
    if (shown) {
        painter.setPen(RedCrossColor());
        painter.drawText(mark, Qt::AlignCenter, glyph);
        m_grid->RecordMark(record, column, 0, mark);
    } else {
        // A cell that had a cross before must lose its mark too, or the empty place would still
        // answer clicks.
        m_grid->ForgetMark(record, column, 0);
    }
    // The glyph font was needed for the cross only; the text is drawn in the cell's own font
    // again.
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The cross's room stays reserved whether or not it is drawn.
    const QRect rest(mark.right() + 3, textArea.top(), std::max(textArea.right() - mark.right() - 2, 0), textArea.height());
    painter.drawText(rest, int(alignment), text);
    (void)client;
}

// Fills the goods cell from left to right: picture, cross on the modify list, badges, then the
// name cut with an ellipsis to what is left. The picture is slot 0 and the cross slot 1, the
// numbers ClickAction and OverMark ask for.
void TLaundryListDelegate::drawGoodImage(QPainter &painter, const QRect &client, const QRect &textArea,
                                         int record) const
{
    const TLaundryListRow &row = m_rows->Row(record);
    const QString file = GroupPictureName(row.Text(cxGroupImageName), row.Int(cxGoodGroupIdx), row.Int(cxGoodImageIdx) > 0);
    const QRect picture =
        DrawGoodPicture(painter, client, file, m_grid->parent() ? m_grid->parent()->metaObject()->className() : QString());
    m_grid->RecordMark(record, cxGoodName, 0, picture);
    const int separator = picture.right() + 3;
    // The right edge of what stands so far; the badges and the name are placed from it.
    int previousRight = separator;

    if (m_grid->IsModify()) {
        const QString status = row.Text(cxLaundryStatus);
        const QFont font = painter.font();
        painter.setFont(RedCrossFont());
        const QFontMetrics crossMetrics(painter.font());
        const QString glyph = QString(QChar(kGlyphClose));
        const QRect mark(separator + 2, textArea.top() + (textArea.height() - crossMetrics.height()) / 2,
                         crossMetrics.horizontalAdvance(glyph), crossMetrics.height());
        if (status != QStringLiteral("04") && status != QStringLiteral("05")) {
            painter.setPen(RedCrossColor());
            painter.drawText(mark, Qt::AlignCenter, glyph);
            m_grid->RecordMark(record, cxGoodName, 1, mark);
        } else {
            m_grid->ForgetMark(record, cxGoodName, 1);
        }
        painter.setFont(font);
        // Moves on even when no cross was drawn, so that the cells of the column line up whatever
        // their status.
        previousRight = mark.right();
    }

    DrawGoodBadges(painter, textArea, previousRight, row.Int(cxGoodDiv), row.Int(cxHurryYn) != 0, row.Int(cxTieGroupIdx) > 0,
                   row.Int(cxReRecv) != 0);
    const QFontMetrics metrics(painter.font());
    painter.setPen(Qt::black);
    const QRect nameRect(previousRight + 3, textArea.top(), std::max(textArea.right() - previousRight - 2, 0),
                         textArea.height());
    painter.drawText(nameRect, int(Qt::AlignLeft | Qt::AlignVCenter),
                     metrics.elidedText(row.Text(cxGoodName), Qt::ElideRight, nameRect.width()));
}

// Draws the colour square and the number, and makes the whole text area the mark, not just the
// square. Without a tag number there is no square and no mark, and the display text takes the full
// area.
void TLaundryListDelegate::drawTagNo(QPainter &painter, const QRect &client, const QRect &textArea, int record,
                                     Qt::Alignment alignment) const
{
    const TLaundryListRow &row = m_rows->Row(record);
    const QString text = m_rows->DisplayText(record, cxTagNo);
    if (row.Text(cxTagNo).isEmpty()) {
        m_grid->ForgetMark(record, cxTagNo, 0);
        painter.drawText(textArea, int(alignment), text);
        return;
    }
    const QRect square = DrawColorSquare(painter, client, row.Text(cxTagColor), false,
                                         m_grid->IsModify() ? kFrameColor : QColor(187, 187, 187));
    m_grid->RecordMark(record, cxTagNo, 0, textArea);
    painter.setPen(Qt::black);
    const QRect area(square.right() + 3, textArea.top(), std::max(textArea.right() - square.right() - 2, 0),
                     textArea.height());
    painter.drawText(area, int(alignment), text);
}

// The mark is the square alone. Without a colour the cell stays blank and a mark from an earlier
// painting is removed.
void TLaundryListDelegate::drawColor(QPainter &painter, const QRect &client, int record) const
{
    const QString colour = m_rows->Row(record).Text(cxColorRgb);
    if (colour.isEmpty()) {
        m_grid->ForgetMark(record, cxColor, 0);
        return;
    }
    const QRect square = DrawColorSquare(painter, client, colour, true);
    m_grid->RecordMark(record, cxColor, 0, square);
}

// The status has no mark. The coloured pen does not reach other cells, as each custom cell starts
// with a black one.
void TLaundryListDelegate::drawStatus(QPainter &painter, const QRect &textArea, int record) const
{
    const QString status = m_rows->Row(record).Text(cxLaundryStatus);
    painter.setPen(StatusColor(status, Qt::black));
    painter.drawText(textArea, Qt::AlignCenter, m_rows->DisplayText(record, cxLaundryStatus));
}

// ---- grid -----------------------------------------------------------------------------------

TLaundryListGrid::TLaundryListGrid(TLaundryListModel *rows, bool modify, QWidget *parent)
    : TGridView(parent), m_rows(rows), m_modify(modify)
{
    setObjectName(QStringLiteral("cxGrid01"));
    setModel(rows);
    m_delegate = new TLaundryListDelegate(this, rows);
    SetCellDelegate(m_delegate);
    SetNoRows(TGridNoRows::FirstRow);
    horizontalHeader()->setFixedHeight(TGrid::GetHeaderHeight());
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    // Stops the user from dragging columns; SetColumns can still move them from code.
    horizontalHeader()->setSectionsMovable(false);
    // Two text lines: the dates show the day and, below it, the time.
    verticalHeader()->setDefaultSectionSize(std::max(TGrid::GetRowHeight(), fontMetrics().height() * 2 + 8));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Qt's own selection is off: a row looks chosen through Check in the model, which the delegate
    // reads.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, Qt reports pointer moves only while a button is held.
    setMouseTracking(true);
    // Tab leaves the list for the next control instead of walking through the cells.
    setTabKeyNavigation(false);
    setWordWrap(true);
    // A sort moves the rows: the cells merge anew and the marks are painted again.
    connect(rows, &QAbstractItemModel::layoutChanged, this, &TLaundryListGrid::Refresh);
}

// Shows the given columns in the given order and hides the rest. The column constants are the
// model's logical indexes; the order on the screen is made by moving header sections, so the model
// stays as it is.
void TLaundryListGrid::SetColumns(const QList<TLaundryListColumnSpec> &columns)
{
    m_columns = columns;
    QHeaderView *header = horizontalHeader();
    for (int c = 0; c < kLaundryListColumnCount; ++c)
        setColumnHidden(c, true);
    QList<TGridColumnWidth> widths;
    for (int visual = 0; visual < columns.size(); ++visual) {
        const int logical = columns[visual].Column;
        setColumnHidden(logical, false);
        // Filling the places from left to right leaves those already filled alone. For the columns
        // 2, 0 out of 0 1 2 3, the first move gives 2 0 1 3 and the second finds 0 already in
        // place 1.
        header->moveSection(header->visualIndex(logical), visual);
        if (columns[visual].Fixed)
            header->setSectionResizeMode(logical, QHeaderView::Fixed);
        TGridColumnWidth width{logical, ScaleWidth(columns[visual].Width), columns[visual].Fixed};
        // Tag numbers, dates, amounts (up to 999,999,999) and the names a shop types (a good's,
        // a service's, a customer's) show whole; the tag cell draws its colour square before the
        // number, the goods cell its picture before the name and, where the list corrects, the
        // cross of the goods and the service cells keeps its room.
        static const QList<int> amounts = {cxNCharge, cxRCharge, cxIAmt, cxDiscount, cxVat};
        static const QList<int> names = {cxGoodName, cxProcName, cxCustomerName};
        width.Whole = logical == cxTagNo || IsDateColumn(logical) || amounts.contains(logical) || names.contains(logical);
        // The room of the cross and its gap: a glyph 12 wide asks for 15, while drawCross starts
        // its text 14 after the left edge. The search list draws no crosses and reserves nothing.
        const int cross = IsModify() ? QFontMetrics(RedCrossFont()).horizontalAdvance(QChar(kGlyphClose)) + 3 : 0;
        if (logical == cxTagNo)
            width.Mark = fontMetrics().height() + 4 + 5;
        else if (logical == cxGoodName)
            width.Mark = GoodNameMark() + cross;
        else if (logical == cxProcName)
            width.Mark = cross;
        widths << width;
    }
    SetColumnWidths(widths, TGridFit::Widen);
    // The columns up to the goods name stay in place while the rest scrolls sideways; the list
    // sorts by its reception date alone.
    for (int visual = 0; visual < columns.size(); ++visual)
        if (columns[visual].Column == cxGoodName)
            SetFrozenColumns(visual + 1);
    SetSortableColumns({cxRecvDate});
}

// Marks are kept by record number, so after the rows change they would point at other garments.
// They are dropped first, the spans are made anew, and the repaint records the marks again.
void TLaundryListGrid::Refresh()
{
    m_marks.Clear();
    mergeCells();
    viewport()->update();
}

// The record under which a cell's marks are kept. If records 3 to 5 are one reception, a click on
// its date at row 5 must look under 3, where the merged cell was painted. A column without a merge
// key keeps its own record.
int TLaundryListGrid::PaintedRecord(int record, int column) const
{
    if (MergeKeyColumn(column) < 0)
        return record;
    return m_rows->GetFirstRecordIndex(record, MergeKeyColumn(column) == cxLaundryIdx ? cxRecvDate : cxGoodName);
}

// Stored relative to the content, not the viewport, so scrolling leaves the marks valid: one drawn
// at y 20 with the list scrolled by 300 is kept at 320, and after scrolling to 310 a click at y 10
// still finds it.
void TLaundryListGrid::RecordMark(int record, int column, int slot, const QRect &viewportRect) const
{
    m_marks.Set(record, column, slot, viewportRect.translated(contentOffset()));
}

void TLaundryListGrid::ForgetMark(int record, int column, int slot) const
{
    m_marks.Remove(record, column, slot);
}

bool TLaundryListGrid::InMark(int record, int column, int slot, const QPoint &viewportPoint) const
{
    return m_marks.Contains(PaintedRecord(record, column), column, slot, viewportPoint + contentOffset());
}

// The reverse of RecordMark: the mark's place in the viewport at the present scroll position. A
// null rectangle is handed back as it is.
QRect TLaundryListGrid::MarkRect(int record, int column, int slot) const
{
    const QRect rect = m_marks.Rect(PaintedRecord(record, column), column, slot);
    return rect.isNull() ? rect : rect.translated(-contentOffset());
}

// Merges equal neighbours in the stretch of rows around the view, not in the whole list. Unless
// always is set, nothing happens while the view still lies inside the stretch merged last: with 40
// to 160 merged, a view of 60 to 90 changes nothing, one of 150 to 180 merges anew.
void TLaundryListGrid::mergeCells(bool always)
{
    const int count = m_rows->RecordCount();
    int top = count > 0 ? rowAt(0) : -1;
    int bottom = count > 0 ? rowAt(viewport()->height() - 1) : -1;
    if (count > 0) {
        // rowAt gives -1 where no row lies. At the top that counts as the first record, at the
        // bottom as the last, as when the list ends above the viewport's lower edge.
        top = top < 0 ? 0 : top;
        bottom = bottom < 0 ? count - 1 : bottom;
    }
    if (!always && (count == 0 || (top >= m_mergedFirst && bottom <= m_mergedLast)))
        return;
    clearSpans();
    // Reset before the empty list returns, so that no old stretch makes a later call believe its
    // rows are merged already.
    m_mergedFirst = m_mergedLast = -1;
    if (count == 0)
        return;
    // Whole receptions: a garment's run lies inside its reception's, so every run of the stretch
    // begins and ends inside it.
    int first = std::max(top - kMergeMargin, 0);
    int last = std::min(bottom + kMergeMargin, count - 1);
    // A stretch of 38 to 100 whose ends fall into receptions 36 to 40 and 98 to 103 becomes 36 to
    // 103. A span starting at 38 would be painted, and its marks kept, under 38, while
    // PaintedRecord looks under 36.
    first = m_rows->GetFirstRecordIndex(first, cxRecvDate);
    while (last + 1 < count && m_rows->SameMergedCell(cxRecvDate, last, last + 1))
        ++last;
    // Columns from cxLaundryIdx on are not tried for merging. The comparison takes the run's first
    // row and the row in question, so a run ends at the first row that differs from its start.
    for (int column = 0; column < cxLaundryIdx; ++column) {
        if (MergeKeyColumn(column) < 0 || isColumnHidden(column))
            continue;
        MergeRuns(column, [this, column](int first, int row) { return m_rows->SameMergedCell(column, first, row); },
                  first, last);
    }
    m_mergedFirst = first;
    m_mergedLast = last;
}

// The base class scrolls first, because mergeCells asks rowAt for the rows now in view. A sideways
// move brings no new rows and needs no merging.
void TLaundryListGrid::scrollContentsBy(int dx, int dy)
{
    TGridView::scrollContentsBy(dx, dy);
    // The rows coming into view are painted later, with their spans.
    if (dy != 0)
        mergeCells(false);
}

void TLaundryListGrid::resizeEvent(QResizeEvent *event)
{
    TGridView::resizeEvent(event);
    // A taller viewport can show rows beyond the merged stretch.
    mergeCells(false);
}

// Tells whether the point lies on something clickable. The goods cell counts on both lists because
// of its picture; the search list records tag and colour marks too, but they count on the modify
// list alone.
bool TLaundryListGrid::OverMark(const QPoint &point) const
{
    const int record = rowAt(point.y());
    const int column = ShownColumnAt(point.x());
    if (record < 0 || column < 0)
        return false;
    switch (column) {
    case cxGoodName: return InMark(record, column, 0, point) || InMark(record, column, 1, point);
    case cxRecvDate:
    case cxOutTime:
    case cxProcName:
    case cxIAmt: return m_modify && InMark(record, column, 0, point);
    case cxTagNo:
    case cxColor: return m_modify && InMark(record, column, 0, point);
    default: return false;
    }
}

// Posts the click instead of calling the target, so this handler is finished before a dialog opens
// or the list is filled again. Other buttons, a missing target and places without a record or
// column post nothing.
void TLaundryListGrid::mouseReleaseEvent(QMouseEvent *event)
{
    TGridView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_target)
        return;
    const QPoint at = event->position().toPoint();
    const int record = rowAt(at.y());
    const int column = ShownColumnAt(at.x());
    if (record < 0 || column < 0 || record >= m_rows->RecordCount())
        return;
    // The record takes the low 32 bits: a long list's records go past 65,535.
    static_assert(sizeof(qintptr) == 8);
    // Column 2 and record 70,000 travel as 2 in the high half and 70,000 in the low; 16 bits would
    // have cut the record to 4,464. The point goes with y above x: x 300 and y 45 give 45 * 65,536
    // + 300 = 2,949,420. The masks keep a negative coordinate from spilling into its neighbour's
    // bits.
    PostWindowMessage(m_target, UM_GRID_MOUSE_UP, (qintptr(column) << 32) | qintptr(quint32(record)),
                      (qintptr(at.y() & 0xFFFF) << 16) | (at.x() & 0xFFFF));
}
