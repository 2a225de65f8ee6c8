/*
 * Draws the grid of garment lines and turns mouse releases on it into messages or callbacks.
 * Painting and hit testing share state: whatever paints a picture, cross or square records its
 * rectangle in the grid, and the mouse code later compares the pointer with it. After the rows
 * change, Refresh drops the old rectangles, rebuilds the merged cells and asks for the repaint
 * that records new ones. A release counts only in the cell where the press fell; it is posted to
 * the target window when HitTest knows the spot, and otherwise goes to OnCellClick.
 */
#include "uReceptionGrid.h"

#include "uikit/uGarmentCellPaint.h"

#include "foundation/uLog.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTagNumber.h"
#include "foundation/uFunctionText.h"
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
#include <QSet>
#include <QTimer>

using namespace GarmentCellPaint;

namespace {

const QString kUnit = QStringLiteral("TfrmLaundryRegisterFrame");

// Columns that show one cell over the lines of a garment.
const int kGarmentMerged[] = {cxIdx, cxTagNo, cxGoodName, cxCount, cxColor, cxPatternName, cxBrandName, cxRemarkName,
                              cxOutSceduleDay};

QRect textArea(const QRect &rect)
{
    // Three pixels free at the left and right, one above and below, so text keeps off the cell's
    // lines.
    return rect.adjusted(3, 1, -3, -1);
}

} // namespace

// ---- cells ------------------------------------------------------------------------------

TReceptionCellDelegate::TReceptionCellDelegate(TReceptionGrid *grid, TReceptionModel *rows)
    : TGridCellDelegate(grid), m_grid(grid), m_rows(rows)
{
}

int TReceptionCellDelegate::PictureSide()
{
    return GarmentCellPaint::PictureSide();
}

// The base class is handed the cell's style and calls back with the client rectangle for the
// columns drawn here. Drawing also records where the marks are, so a paint has an effect on later
// clicks.
void TReceptionCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int record = index.row();
    const int column = index.column();
    // A view row without a record behind it is left blank, as Row() below needs a valid record.
    if (record >= m_rows->RecordCount())
        return;
    TGridCellPaint cell = CellPaint(option, index);
    cell.Selected = false; // the grid hides its selection
    // Has to name the same columns as the switch below.
    const bool custom = column == cxGoodName || column == cxDelRegister || column == cxProcName || column == cxTagNo
                        || column == cxColor;
    PaintCustomCell(painter, cell, option, custom, [&](const QRect &client) {
        const TReceptionRow &row = m_rows->Row(record);
        switch (column) {
        case cxGoodName: drawGoodImage(*painter, client, textArea(client), row, record, row.Text(cxGoodName)); break;
        case cxDelRegister: drawDeleteCross(*painter, client, record); break;
        case cxProcName: drawServiceCell(*painter, client, textArea(client), row, record, cell.Alignment); break;
        case cxTagNo: drawTagCell(*painter, client, textArea(client), row, record, cell.Alignment); break;
        case cxColor: drawColorCell(*painter, client, row, record); break;
        default: break;
        }
    });
}

// Laid out from left to right: the picture, the badges, then the name in what room is left. The
// picture's rectangle is recorded because HitTest tells a press on it from one on the name.
void TReceptionCellDelegate::drawGoodImage(QPainter &painter, const QRect &rect, const QRect &textRect,
                                           const TReceptionRow &row, int record, const QString &name) const
{
    const QString file = GroupPictureName(row.Text(cxGroupImageName), row.Int(cxGoodGroupIdx), !row.Text(cxCapture01).isEmpty());
    const QRect picture = DrawGoodPicture(painter, rect, file, kUnit);
    m_grid->RecordButtonRect(record, cxGoodName, picture);
    int previousRight = picture.right() + 3;
    DrawGoodBadges(painter, textRect, previousRight, row.Int(cxGoodDiv), row.Int(cxHurryYn) != 0, row.Int(cxTieGroupIdx) > 0,
                   row.Int(cxReRecv) != 0);
    painter.setPen(Qt::black);
    const QRect nameRect(previousRight + 2, textRect.top(), textRect.right() - previousRight - 2, textRect.height());
    // In a narrow column the room left can be negative, so the width for shortening the name stops
    // at 0.
    painter.drawText(nameRect, int(Qt::AlignLeft | Qt::AlignVCenter),
                     painter.fontMetrics().elidedText(name, Qt::ElideRight, std::max(nameRect.width(), 0)));
}

// Records the glyph's own box and not the cell, so a press beside the cross does not count as one
// on it. In a cell 40 wide a glyph 12 wide starts 14 from the left.
void TReceptionCellDelegate::drawDeleteCross(QPainter &painter, const QRect &rect, int record) const
{
    painter.setFont(RedCrossFont());
    painter.setPen(RedCrossColor());
    const QFontMetrics metrics(painter.font());
    const QString glyph = QString(QChar(kGlyphClose));
    const int w = metrics.horizontalAdvance(glyph);
    const int h = metrics.height();
    const QRect mark(rect.left() + (rect.width() - w) / 2, rect.top() + (rect.height() - h) / 2, w, h);
    painter.drawText(mark, Qt::AlignCenter, glyph);
    m_grid->RecordButtonRect(record, cxDelRegister, mark);
}

// The first line of a garment shows its service alone; a further line has a cross before the name,
// which HitTest reports as hpLineCross.
void TReceptionCellDelegate::drawServiceCell(QPainter &painter, const QRect &rect, const QRect &textRect,
                                             const TReceptionRow &row, int record, Qt::Alignment alignment) const
{
    int left = textRect.left() + 2;
    if (!m_rows->IsFirstGoodLine(record, row.Int(cxIdx))) {
        // Kept so that the service name is drawn in the cell's font again after the cross has
        // changed it.
        const QFont font = painter.font();
        painter.setFont(RedCrossFont());
        painter.setPen(RedCrossColor());
        const QFontMetrics metrics(painter.font());
        const QString glyph = QString(QChar(kGlyphClose));
        const QRect mark(textRect.left(), rect.top() + (rect.height() - metrics.height()) / 2,
                         metrics.horizontalAdvance(glyph), metrics.height());
        painter.drawText(mark, Qt::AlignCenter, glyph);
        m_grid->RecordButtonRect(record, cxProcName, mark);
        painter.setFont(font);
        left = mark.left() + mark.width() + 2;
    } else {
        // An empty rectangle contains no point, so a cross recorded when this record was a further
        // line cannot be hit any more.
        m_grid->RecordButtonRect(record, cxProcName, QRect());
    }
    painter.setPen(Qt::black);
    // The right edge of a QRect lies inside it, hence the 1: from 20 to 99 the width is 80.
    const QRect area(left, textRect.top(), textRect.right() - left + 1, textRect.height());
    painter.drawText(area, int(alignment), painter.fontMetrics().elidedText(row.Text(cxProcName), Qt::ElideRight, area.width()));
}

void TReceptionCellDelegate::drawTagCell(QPainter &painter, const QRect &rect, const QRect &textRect,
                                         const TReceptionRow &row, int record, Qt::Alignment alignment) const
{
    const QString tagNo = row.Text(cxTagNo);
    painter.setPen(Qt::black);
    // The marker for an unused tag is shown as it stands, without a colour square and without a
    // place to hit.
    if (tagNo == kTagNotUsed) {
        m_grid->RecordButtonRect(record, cxTagNo, QRect());
        painter.drawText(textRect, int(alignment), tagNo);
        return;
    }
    const QRect square = DrawColorSquare(painter, rect, row.Text(cxTagColor), false);
    const int side = square.width();
    m_grid->RecordButtonRect(record, cxTagNo, square);
    painter.setPen(Qt::black);
    // The text begins two pixels after the square, and the width is chosen so that it ends exactly
    // at the right edge of the text area.
    const QRect area(square.left() + side + 2, textRect.top(), textRect.right() - square.right() - 2, textRect.height());
    painter.drawText(area, int(alignment), DisplayTagNo(tagNo, int(row.Int(cxTagKind))));
}

void TReceptionCellDelegate::drawColorCell(QPainter &painter, const QRect &rect, const TReceptionRow &row, int record) const
{
    const QString colour = row.Text(cxColorRgb);
    // Without a colour there is no square, and the empty rectangle replaces one recorded for an
    // earlier colour.
    if (colour.isEmpty()) {
        m_grid->RecordButtonRect(record, cxColor, QRect());
        return;
    }
    const QRect square = DrawColorSquare(painter, rect, colour, true);
    m_grid->RecordButtonRect(record, cxColor, square);
}

// ---- header -----------------------------------------------------------------------------

TReceptionHeaderView::TReceptionHeaderView(TReceptionGrid *grid) : TGridHeaderView(grid), m_grid(grid)
{
    // Moves have to arrive with no button down too, or the pointing hand would not appear on
    // hovering.
    setMouseTracking(true);
    setSectionsClickable(true);
}

// The base class paints the section first, so the cross lies on top of it. The painter serves the
// other sections as well, so its font and pen are put back before it is handed on.
void TReceptionHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    TGridHeaderView::paintSection(painter, rect, logicalIndex);
    if (logicalIndex != cxDelRegister || !rect.isValid())
        return;
    painter->save();
    painter->setFont(RedCrossFont());
    painter->setPen(RedCrossColor());
    const QFontMetrics metrics(painter->font());
    const QString glyph = QString(QChar(kGlyphClose));
    const int w = metrics.horizontalAdvance(glyph);
    const QRect mark(rect.left() + (rect.width() - w) / 2, rect.top() + (rect.height() - metrics.height()) / 2, w,
                     metrics.height());
    painter->drawText(mark, Qt::AlignCenter, glyph);
    painter->restore();
    // In the header's own coordinates, the same ones its mouse events use.
    m_grid->RecordHeaderButtonRect(mark);
}

void TReceptionHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Decided before the base class handles the release; the callback runs after it, when the
    // header has finished with its own mouse state.
    const bool onCross = event->button() == Qt::LeftButton && logicalIndexAt(at) == cxDelRegister
                         && m_grid->HeaderButtonRect().contains(at);
    TGridHeaderView::mouseReleaseEvent(event);
    if (onCross && m_grid->OnDeleteAll)
        m_grid->OnDeleteAll();
}

void TReceptionHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const bool onCross = logicalIndexAt(at) == cxDelRegister && m_grid->HeaderButtonRect().contains(at);
    // Set on each move, so the arrow returns as soon as the pointer leaves the cross.
    setCursor(onCross ? Qt::PointingHandCursor : Qt::ArrowCursor);
    TGridHeaderView::mouseMoveEvent(event);
}

// ---- grid -------------------------------------------------------------------------------

TReceptionGrid::TReceptionGrid(TReceptionModel *rows, QWidget *parent) : TGridView(parent), m_rows(rows)
{
    setObjectName(QStringLiteral("cxGrid01"));
    setModel(rows);
    auto *header = new TReceptionHeaderView(this);
    setHorizontalHeader(header);
    header->setFixedHeight(TGrid::GetHeaderHeight());
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    header->setSectionsMovable(false);
    m_delegate = new TReceptionCellDelegate(this, rows);
    SetCellDelegate(m_delegate);
    SetNoRows(TGridNoRows::FirstRow);
    // The columns from kReceptionVisibleColumns on stay in the model and can be read through
    // Row(), but are not shown.
    for (int column = kReceptionVisibleColumns; column < kReceptionColumnCount; ++column)
        setColumnHidden(column, true);
    // Clicks are worked out in the mouse handlers from the position, so the view needs neither a
    // selection nor editors.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // By whole rows, so one step of the scroll bar in wheelEvent is one row.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setMouseTracking(true);
    setTabKeyNavigation(false);
}

void TReceptionGrid::SetMinimumWidths(const QList<int> &widths)
{
    // Without a width for every shown column the columns keep theirs.
    QList<TGridColumnWidth> columns;
    if (widths.size() >= kReceptionVisibleColumns)
        for (int column = 0; column < kReceptionVisibleColumns; ++column)
            columns << TGridColumnWidth{column, widths[column], false, false, 0, widths[column],
                                        column == cxPatternName || column == cxBrandName || column == cxRemarkName};
    // Never narrower than designed; a service's name shows whole, whatever the shop renamed it
    // to, beside the cross a second service of a garment carries: the columns wider than
    // designed give it the room, as the grid never scrolls sideways; where none is, the pattern,
    // brand and remark columns give what they hold beyond their captions.
    if (kReceptionVisibleColumns > cxProcName && columns.size() > cxProcName) {
        columns[cxProcName].Whole = true;
        // Measured with the glyph and font drawServiceCell uses, so the reserved room follows
        // them; the 4 leaves a gap around the cross.
        columns[cxProcName].Mark = QFontMetrics(RedCrossFont()).horizontalAdvance(QChar(kGlyphClose)) + 4;
        // So does a good's name, of the longest a shop may type, beside its picture.
        columns[cxGoodName].Whole = true;
        columns[cxGoodName].Mark = GoodNameMark();
    }
    // And the day a garment is due out.
    if (columns.size() > cxOutSceduleDay)
        columns[cxOutSceduleDay].Whole = true;
    SetColumnWidths(columns, TGridFit::Share);
}

// The delegate learns the mode first, because rows sized to their contents ask it for their
// height. The row and header heights are read anew on each call, so calling it again takes up
// changed measures.
void TReceptionGrid::SetAutoHeight(bool value)
{
    m_delegate->SetAutoHeight(value);
    verticalHeader()->setDefaultSectionSize(TGrid::GetRowHeight());
    verticalHeader()->setSectionResizeMode(value ? QHeaderView::ResizeToContents : QHeaderView::Fixed);
    horizontalHeader()->setFixedHeight(TGrid::GetHeaderHeight());
}

// The order matters: rectangles of the old rows go first, then the spans are rebuilt, then the
// heights are taken from the rows as they are now. The final update only schedules the paint, so
// the marks are recorded again a little later.
void TReceptionGrid::Refresh()
{
    m_buttonRects.clear();
    mergeCells();
    // Rows of their contents' height take the height of what they show now.
    if (m_delegate->AutoHeight())
        resizeRowsToContents();
    viewport()->update();
}

void TReceptionGrid::FocusLastRecord()
{
    // With no records there is no last row to go to, and the current cell stays as it is.
    if (m_rows->RecordCount() > 0) {
        const QModelIndex last = m_rows->index(m_rows->RecordCount() - 1, cxIdx);
        setCurrentIndex(last);
        scrollTo(last);
    }
}

// Joins the cells of lines that belong together. Garment columns compare cxIdx, so lines with 1,
// 1, 2 give one cell over the first two and one for the third; the delete column compares
// cxCellMerge and can therefore span differently.
void TReceptionGrid::mergeCells()
{
    // Spans of the earlier rows would otherwise remain where the new rows no longer match.
    clearSpans();
    const auto mergeRuns = [this](int column, int keyColumn) {
        MergeRuns(column, [this, keyColumn](int first, int row) {
            // Each line is compared with the first of its run, not with its neighbour.
            return m_rows->Row(row).Text(keyColumn) == m_rows->Row(first).Text(keyColumn);
        });
    };
    mergeRuns(cxDelRegister, cxCellMerge);
    for (int column : kGarmentMerged)
        mergeRuns(column, cxIdx);
}

// Tells which cell and which part of it lie under a point. The three results are written only as
// far as the search gets, so they count only when it returns true. The record is the line under
// the point, even in a merged cell, and not the top line.
bool TReceptionGrid::HitTest(const QPoint &point, int &column, int &record, int &part) const
{
    const int hitRow = rowAt(point.y());
    const int hitColumn = columnAt(point.x());
    if (hitRow < 0 || hitColumn < 0 || hitRow >= m_rows->RecordCount())
        return false;
    switch (hitColumn) {
    case cxDelRegister: {
        // A merged cell is painted once, at its top line, and its mark is recorded under that
        // line, so the lookup has to start from there.
        const int top = m_rows->FindMergedTopRow(hitRow, true);
        if (!ButtonRect(top, cxDelRegister).contains(point))
            return false;
        part = hpCell;
        break;
    }
    case cxProcName:
        // On a garment's first line the whole service cell counts as one part; on a further line
        // the cross is told from the rest.
        if (m_rows->IsFirstGoodLine(hitRow, m_rows->Row(hitRow).Int(cxIdx)))
            part = hpCell;
        else
            part = ButtonRect(hitRow, cxProcName).contains(point) ? hpLineCross : hpRest;
        break;
    case cxGoodName: {
        const int top = m_rows->FindMergedTopRow(hitRow, false);
        // The picture is hpCell and everything beside it, the name included, is hpLineCross.
        part = ButtonRect(top, cxGoodName).contains(point) ? hpCell : hpLineCross;
        break;
    }
    default:
        return false;
    }
    column = hitColumn;
    record = hitRow;
    return true;
}

// The same part means different things by column: hpCell is the picture in the good's column, but
// in the service column it is a first line, which has no mark. The delete column needs no test,
// since HitTest succeeds there only on the cross.
bool TReceptionGrid::OverMark(const QPoint &point) const
{
    int column = 0, record = 0, part = 0;
    if (!HitTest(point, column, record, part))
        return false;
    switch (column) {
    case cxDelRegister: return true;
    case cxProcName: return part == hpLineCross;
    case cxGoodName: return part == hpCell;
    default: return false;
    }
}

void TReceptionGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at.y());
    const int column = columnAt(at.x());
    // A persistent index follows its cell if rows are inserted or removed before the release, and
    // turns invalid if the row goes. A press outside the cells leaves it invalid, so the release
    // does nothing.
    m_pressed = row >= 0 && column >= 0 ? QPersistentModelIndex(m_rows->index(row, column)) : QPersistentModelIndex();
    TGridView::mousePressEvent(event);
}

// Qt sends this event in place of the second press. Without passing it on, m_pressed would still
// be empty at the second release and that click would be lost.
void TReceptionGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A second touch is a touch of its own.
    mousePressEvent(event);
}

void TReceptionGrid::mouseReleaseEvent(QMouseEvent *event)
{
    TGridView::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at.y());
    const int column = columnAt(at.x());
    // Compared by line, so a press and a release on two lines of one merged cell do not make a
    // click.
    const bool sameCell = m_pressed.isValid() && m_pressed.row() == row && m_pressed.column() == column;
    // Cleared before any way out, so that one press serves one release at most.
    m_pressed = QPersistentModelIndex();
    if (!sameCell || row < 0 || row >= m_rows->RecordCount())
        return;
    if (event->button() == Qt::LeftButton) {
        int hitColumn = 0, record = 0, part = 0;
        // Without a target window a hit falls through to OnCellClick, as do other buttons and
        // spots HitTest does not know.
        if (HitTest(at, hitColumn, record, part) && m_target) {
            // The column sits above the low 16 bits and the record within them: column 3 and
            // record 5 give 3 * 65536 + 5 = 196613. The receiver has to split it the same way.
            PostWindowMessage(m_target, UM_GRID_MOUSE_UP, (qintptr(hitColumn) << 16) | qintptr(record & 0xFFFF), part);
            return;
        }
    }
    if (OnCellClick) {
        // After the grid has finished with the press: the operation may open a dialog.
        AfterEvent([this, row, column] {
            // Asked again because the callback may have been taken away between the release and
            // this later call.
            if (OnCellClick)
                OnCellClick(row, column);
        });
    }
}

// With the focus the base class scrolls as usual. Without it each event moves the bar one step,
// however large its delta, and a delta of 0 moves nothing.
void TReceptionGrid::wheelEvent(QWheelEvent *event)
{
    if (hasFocus()) {
        TGridView::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    QScrollBar *bar = verticalScrollBar();
    if (delta > 0)
        bar->setValue(bar->value() - bar->singleStep());
    else if (delta < 0)
        bar->setValue(bar->value() + bar->singleStep());
    // Keeps the event from going on to the parent, which could scroll as well.
    event->accept();
}
