// The strips that follow the header's columns: the footer of sums and the band header above the
// captions.
#include "uGridView.h"

#include "uGridSections.h"
#include "uCss.h"
#include "uGridStyles.h"
#include "uUiFonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

// ---- strips

TGridHeaderStrip::TGridHeaderStrip(QHeaderView *header, QWidget *parent)
    : QWidget(parent), m_header(header)
{
    // The strips keep no column positions: each paint asks the header again, so a change of size,
    // order, count or scroll position needs only a repaint.
    auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(header, &QHeaderView::sectionCountChanged, this, repaint);
    // Scrolling sends none of the header signals above, so the strip listens to the view's
    // horizontal scroll bar itself.
    if (auto *view = qobject_cast<QAbstractScrollArea *>(header->parentWidget()))
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    setFixedHeight(TGrid::GetHeaderHeight());
}

// The area in strip coordinates over the shown columns among `count` logical ones from `first`, or
// an invalid rect when none shows. It is one rect from the leftmost edge to the rightmost, so
// columns moved apart also enclose what stands between them.
QRect TGridHeaderStrip::ColumnsRect(int first, int count) const
{
    // With a frozen band scrolled aside, the band's columns stand where they are unscrolled and
    // the others show only right of the band.
    const auto *grid = qobject_cast<const TGridHeaderView *>(m_header);
    const bool banded = grid && grid->FrozenCount() > 0 && m_header->offset() != 0;
    const int bandWidth = banded ? grid->FrozenWidth() : 0;
    // These start crossed over, so left stays greater than right when no column adds its edges.
    int left = INT_MAX, right = INT_MIN;
    for (int logical = first; logical < first + count && logical < m_header->count(); ++logical) {
        if (m_header->isSectionHidden(logical))
            continue;
        const bool frozen = banded && grid->IsFrozen(logical);
        int x = frozen ? m_header->sectionPosition(logical) : m_header->sectionViewportPosition(logical);
        int end = x + m_header->sectionSize(logical);
        // Cuts off the part under the band. With a band 100 wide and a column from 50 to 130, x
        // becomes 100 and 30 pixels remain; a column ending at 90 has nothing left and is skipped
        // below.
        if (banded && !frozen)
            x = std::max(x, bandWidth);
        if (end <= x)
            continue;
        left = std::min(left, x);
        right = std::max(right, end);
    }
    if (left > right)
        return QRect();
    // Header positions count from the header's viewport, while the strip may start elsewhere, so
    // the viewport's origin is mapped into the strip: through the shared window, or through the
    // screen when the two are in different windows.
    QWidget *viewport = m_header->viewport();
    const QPoint origin = viewport->window() == window() ? mapFrom(window(), viewport->mapTo(window(), QPoint(0, 0)))
                                                         : mapFromGlobal(viewport->mapToGlobal(QPoint(0, 0)));
    return QRect(origin.x() + left, 0, right - left, height());
}

// Texts are kept by logical column, so they stay with their column when it is moved. A second call
// for the same column replaces both text and alignment.
void TGridFooter::SetFooterText(int column, const QString &text, Qt::Alignment alignment)
{
    m_texts.insert(column, text);
    m_alignments.insert(column, alignment);
    update();
}

void TGridFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TGridStyle &style = GridStyles().cxFooter;
    painter.fillRect(rect(), ToQColor(style.Color));
    for (int logical = 0; logical < m_header->count(); ++logical) {
        const QRect r = ColumnsRect(logical, 1);
        // A shown column without a text still gets its cell, drawn empty, so the footer's frames
        // run on under the columns. The alignment is right unless one was set.
        if (r.isValid())
            GridCustomDrawFooterCell(painter, r, m_texts.value(logical), m_alignments.value(logical, Qt::AlignRight), style);
    }
}

// The range is in logical columns: first 2 with count 3 covers columns 2, 3 and 4. Each call adds
// a band; none is replaced.
void TGridBandHeader::AddBand(const QString &caption, int firstColumn, int columnCount)
{
    m_bands.append({caption, firstColumn, columnCount});
    update();
}

void TGridBandHeader::SetTwoRows(bool twoRows)
{
    m_twoRows = twoRows;
    setFixedHeight((twoRows ? 2 : 1) * TGrid::GetHeaderHeight());
    update();
}

// Draws the columns without a band first, then the bands. In two rows a band over several columns
// takes the upper half and the column captions the lower; a band over one column and a column
// without a band fill the full height.
void TGridBandHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(gStyleConfig.GridHeaderColor));
    const int last = lastVisibleSection(m_header);
    // Column captions belong to the strip only in two-row mode; in one row the cells outside the
    // bands stay without text.
    const auto caption = [this](int logical) {
        return m_twoRows && m_header->model() ? m_header->model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString()
                                              : QString();
    };
    // A column under no band has an empty cell of its own, so that every band's frame stands over
    // exactly its own columns (never reaching over the columns before it).
    for (int logical = 0; logical < m_header->count(); ++logical) {
        const bool banded = std::any_of(m_bands.cbegin(), m_bands.cend(), [logical](const Band &band) {
            return logical >= band.first && logical < band.first + band.count;
        });
        TGridHeaderPaint empty;
        // A banded column gets an invalid rect, so the check below skips it along with hidden
        // columns.
        empty.Rect = banded ? QRect() : ColumnsRect(logical, 1);
        if (!empty.Rect.isValid())
            continue;
        empty.Caption = caption(logical);
        empty.LastAtEdge = logical == last && sectionAtEdge(m_header, last);
        GridCustomDrawBandHeader(painter, empty, GridStyles().cxHeader);
    }
    const int half = height() / 2;
    for (int i = 0; i < m_bands.size(); ++i) {
        const Band &band = m_bands.at(i);
        TGridHeaderPaint paint;
        paint.Rect = ColumnsRect(band.first, band.count);
        if (!paint.Rect.isValid())
            continue;
        paint.Caption = band.caption;
        paint.Pressed = m_pressed == i;
        // The band reaches the edge when the last shown column is one of its own, even if further
        // columns of the band are hidden.
        paint.LastAtEdge = last >= band.first && last < band.first + band.count && sectionAtEdge(m_header, last);
        // With a height of 60, half is 30: the band's caption takes 0 to 29, and setTop moves only
        // the upper edge of each column's cell, leaving it 30 to 59.
        if (m_twoRows && band.count > 1) {
            paint.Rect.setHeight(half);
            for (int logical = band.first; logical < band.first + band.count; ++logical) {
                TGridHeaderPaint under;
                under.Rect = ColumnsRect(logical, 1);
                if (!under.Rect.isValid())
                    continue;
                under.Rect.setTop(half);
                under.Caption = caption(logical);
                under.LastAtEdge = logical == last && sectionAtEdge(m_header, last);
                GridCustomDrawBandHeader(painter, under, GridStyles().cxHeader);
            }
        }
        GridCustomDrawBandHeader(painter, paint, GridStyles().cxHeader);
    }
}

// Keeps the index of the band under the pointer, which paintEvent compares to draw it pressed.
// Hidden bands have an invalid rect and contain no point.
void TGridBandHeader::mousePressEvent(QMouseEvent *event)
{
    for (int i = 0; i < m_bands.size(); ++i)
        if (ColumnsRect(m_bands.at(i).first, m_bands.at(i).count).contains(event->position().toPoint()))
            m_pressed = i;
    update();
}

// Any release ends the pressed look, wherever the pointer is by then; -1 matches no band index.
void TGridBandHeader::mouseReleaseEvent(QMouseEvent *)
{
    m_pressed = -1;
    update();
}
