// The column header of the grids: its sections' paint, the press it shows, and its frozen band's
// sections painted and clicked where they stand unscrolled.
#include "uGridView.h"

#include "uGridSections.h"
#include "uCss.h"
#include "uGridStyles.h"
#include "uUiFonts.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

// ---- header

TGridHeaderView::TGridHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // Without clickable sections QHeaderView sends no sectionClicked, which the view's sorting
    // listens to.
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    setMinimumSectionSize(1);
}

bool TGridHeaderView::IsLastAtEdge(int logicalIndex) const
{
    return sectionAtEdge(this, logicalIndex);
}

// Collects what one section's drawing needs from the model and the header's state. A model that
// gives no CheckStateRole value gets no check box, which differs from an unticked one. The sort
// mark appears only on the indicator's section and only while the indicator is shown.
TGridHeaderPaint TGridHeaderView::HeaderPaint(int logicalIndex, const QRect &rect) const
{
    TGridHeaderPaint header;
    header.Rect = rect;
    header.Pressed = m_pressed == logicalIndex;
    header.LastAtEdge = IsLastAtEdge(logicalIndex);
    if (model()) {
        header.Caption = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        const QVariant check = model()->headerData(logicalIndex, orientation(), Qt::CheckStateRole);
        if (check.isValid()) {
            header.HasCheck = true;
            header.Check = Qt::CheckState(check.toInt());
        }
    }
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        header.Sort = sortIndicatorOrder() == Qt::AscendingOrder ? smAscending : smDescending;
    return header;
}

void TGridHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (rect.isValid())
        GridCustomDrawColumnHeader(*painter, HeaderPaint(logicalIndex, rect), GridStyles().cxHeader);
}

// The width stays the one Qt measures from the contents; only the height is replaced, by the
// grid's common header height, which the strips use too.
QSize TGridHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    size.setHeight(TGrid::GetHeaderHeight());
    return size;
}

// A negative count is taken as 0. Only the header is repainted here; TGridView::SetFrozenColumns
// repaints the cells.
void TGridHeaderView::SetFrozenCount(int count)
{
    m_frozen = std::max(count, 0);
    viewport()->update();
}

// Walks in visual order and counts shown sections only, so the band follows moved and hidden
// columns. With a count of 2 and the first column hidden, the second and third are frozen. The
// list is worked out anew at each call, so there is nothing to keep up to date.
QList<int> TGridHeaderView::FrozenSections() const
{
    QList<int> band;
    for (int visual = 0; visual < count() && band.size() < m_frozen; ++visual) {
        const int logical = logicalIndex(visual);
        if (!isSectionHidden(logical))
            band.append(logical);
    }
    return band;
}

int TGridHeaderView::FrozenWidth() const
{
    int width = 0;
    for (const int logical : FrozenSections())
        width += sectionSize(logical);
    return width;
}

bool TGridHeaderView::IsFrozen(int logicalIndex) const
{
    return m_frozen > 0 && FrozenSections().contains(logicalIndex);
}

void TGridHeaderView::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    // Unscrolled, the base class has already painted the band's sections where they belong.
    if (m_frozen <= 0 || offset() == 0)
        return;
    // The band's sections are painted over the scrolled ones, where they stand unscrolled.
    QPainter painter(viewport());
    const QRect band(0, 0, FrozenWidth(), viewport()->height());
    painter.setClipRect(band & event->rect());
    // The fill hides the scrolled sections under the band before its own are drawn. Those use
    // sectionPosition, which leaves out the scroll offset, unlike sectionViewportPosition.
    painter.fillRect(band, ToQColor(gStyleConfig.GridHeaderColor));
    for (const int logical : FrozenSections())
        paintSection(&painter, QRect(sectionPosition(logical), 0, sectionSize(logical), viewport()->height()), logical);
}

// Gives a copy of the event moved left by the offset, or null when the original can be used as it
// is. Scrolled by 150, a press at x 40 in the band becomes -110; QHeaderView adds 150 and finds
// the section at 40. The caller owns the copy and must hold it until the base handler returns.
std::unique_ptr<QMouseEvent> TGridHeaderView::overBand(QMouseEvent *event) const
{
    const QPointF at = event->position();
    if (m_frozen <= 0 || offset() == 0 || at.x() < 0 || at.x() >= FrozenWidth())
        return nullptr;
    // QHeaderView finds a section at position + offset; a band section stands at its position.
    return std::make_unique<QMouseEvent>(event->type(), at - QPointF(offset(), 0), event->scenePosition(),
                                         event->globalPosition(), event->button(), event->buttons(),
                                         event->modifiers(), event->pointingDevice());
}

void TGridHeaderView::mousePressEvent(QMouseEvent *event)
{
    const std::unique_ptr<QMouseEvent> band = overBand(event);
    // The pressed section is looked up with the moved event as well, so the section drawn as
    // pressed is the one the base class handles.
    QMouseEvent *e = band ? band.get() : event;
    if (sectionsClickable() && e->button() == Qt::LeftButton) {
        m_pressed = logicalIndexAt(e->position().toPoint());
        viewport()->update();
    }
    QHeaderView::mousePressEvent(e);
}

void TGridHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    // The press is cleared before the base handler, which sends sectionClicked: slots such as the
    // sorting then run with no section marked as pressed.
    m_pressed = -1;
    viewport()->update();
    const std::unique_ptr<QMouseEvent> band = overBand(event);
    QHeaderView::mouseReleaseEvent(band ? band.get() : event);
}

void TGridHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    // The base class looks for section edges and follows drags by position, so moves over the band
    // need the same shift as presses.
    const std::unique_ptr<QMouseEvent> band = overBand(event);
    QHeaderView::mouseMoveEvent(band ? band.get() : event);
}

void TGridHeaderView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click is shifted too, or it would reach the section scrolled under the band.
    const std::unique_ptr<QMouseEvent> band = overBand(event);
    QHeaderView::mouseDoubleClickEvent(band ? band.get() : event);
}
