#include "uGridView.h"

#include "foundation/uFunctionText.h"
#include "uCss.h"
#include "uGridStyles.h"
#include "uUiFonts.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

int lastVisibleSection(const QHeaderView *header)
{
    for (int visual = header->count() - 1; visual >= 0; --visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            return logical;
    }
    return -1;
}

bool sectionAtEdge(const QHeaderView *header, int logicalIndex)
{
    return logicalIndex == lastVisibleSection(header)
           && header->sectionViewportPosition(logicalIndex) + header->sectionSize(logicalIndex) >= header->viewport()->width();
}

QHeaderView *columnHeader(QAbstractItemView *view)
{
    if (auto *table = qobject_cast<QTableView *>(view))
        return table->horizontalHeader();
    if (auto *tree = qobject_cast<QTreeView *>(view))
        return tree->header();
    return nullptr;
}

// Passes clicks and double clicks on an in-place editor (or any part of it) to the screen.
class TGridEditorEvents : public QObject
{
public:
    TGridEditorEvents(QWidget *editor, TGridEditorEvent doubleClick, TGridEditorEvent click)
        : QObject(editor), m_editor(editor), m_doubleClick(std::move(doubleClick)), m_click(std::move(click))
    {
        editor->installEventFilter(this);
        for (QWidget *child : editor->findChildren<QWidget *>())
            child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick && m_doubleClick)
            m_doubleClick(m_editor);
        else if (event->type() == QEvent::MouseButtonRelease && m_click
                 && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_click(m_editor);
        return false;
    }

private:
    QWidget *m_editor;
    TGridEditorEvent m_doubleClick;
    TGridEditorEvent m_click;
};

} // namespace

// ---- header

TGridHeaderView::TGridHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    setMinimumSectionSize(1);
}

bool TGridHeaderView::IsLastAtEdge(int logicalIndex) const
{
    return sectionAtEdge(this, logicalIndex);
}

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

QSize TGridHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    size.setHeight(TGrid::GetHeaderHeight());
    return size;
}

void TGridHeaderView::SetFrozenCount(int count)
{
    m_frozen = std::max(count, 0);
    viewport()->update();
}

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
    if (m_frozen <= 0 || offset() == 0)
        return;
    // The band's sections are painted over the scrolled ones, where they stand unscrolled.
    QPainter painter(viewport());
    const QRect band(0, 0, FrozenWidth(), viewport()->height());
    painter.setClipRect(band & event->rect());
    painter.fillRect(band, ToQColor(gStyleConfig.GridHeaderColor));
    for (const int logical : FrozenSections())
        paintSection(&painter, QRect(sectionPosition(logical), 0, sectionSize(logical), viewport()->height()), logical);
}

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
    QMouseEvent *e = band ? band.get() : event;
    if (sectionsClickable() && e->button() == Qt::LeftButton) {
        m_pressed = logicalIndexAt(e->position().toPoint());
        viewport()->update();
    }
    QHeaderView::mousePressEvent(e);
}

void TGridHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = -1;
    viewport()->update();
    const std::unique_ptr<QMouseEvent> band = overBand(event);
    QHeaderView::mouseReleaseEvent(band ? band.get() : event);
}

void TGridHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    const std::unique_ptr<QMouseEvent> band = overBand(event);
    QHeaderView::mouseMoveEvent(band ? band.get() : event);
}

void TGridHeaderView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const std::unique_ptr<QMouseEvent> band = overBand(event);
    QHeaderView::mouseDoubleClickEvent(band ? band.get() : event);
}

// ---- cells

TGridCellDelegate::TGridCellDelegate(QAbstractItemView *view)
    : QStyledItemDelegate(view), m_view(view)
{
}

QString TGridCellDelegate::cellText(const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::DisplayRole);
    if (ColumnKind(index.column()) == gkCurrency && value.typeId() != QMetaType::QString && value.canConvert<qint64>()
        && !value.isNull())
        return FormatAmount(value.toLongLong());
    return value.isNull() ? QString() : displayText(value, QLocale());
}

TGridCellPaint TGridCellDelegate::CellPaint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    TGridCellPaint cell;
    cell.Rect = option.rect;
    cell.RecordIndex = index.row();
    cell.Column = index.column();
    cell.HighlightColumn = m_highlightColumn;
    cell.Focused = option.state & QStyle::State_HasFocus;
    cell.Selected = option.state & QStyle::State_Selected;
    cell.Editing = m_editing.isValid() && QModelIndex(m_editing) == index;
    cell.SelectionColor = m_selectionColor;
    if (QHeaderView *header = columnHeader(m_view))
        cell.LastColumnAtEdge = index.column() == lastVisibleSection(header)
                                && option.rect.right() + 1 >= m_view->viewport()->width();
    cell.BottomAtEdge = option.rect.bottom() + 1 >= m_view->viewport()->height();
    cell.Kind = ColumnKind(index.column());
    if (cell.Kind == gkCheckBox) {
        const QVariant value = index.data(Qt::EditRole);
        cell.Checked = !value.isNull() && value.toBool();
    } else {
        cell.Text = cellText(index);
    }
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    Qt::Alignment align = alignment.isValid()
                              ? Qt::Alignment(alignment.toInt())
                              : m_alignments.value(index.column(), cell.Kind == gkCurrency ? Qt::AlignRight : Qt::AlignLeft);
    if (!(align & Qt::AlignVertical_Mask))
        align |= Qt::AlignVCenter;
    if (!(align & Qt::AlignHorizontal_Mask))
        align |= Qt::AlignLeft;
    cell.Alignment = align;
    cell.WordWrap = m_autoHeight;
    return cell;
}

QString TGridCellDelegate::PaintWithoutText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    TGridCellPaint cell = CellPaint(option, index);
    const QString text = cell.Text;
    cell.Text.clear();
    GridCustomDrawCell(*painter, cell);
    return text;
}

void TGridCellDelegate::PaintCustomCell(QPainter *painter, TGridCellPaint cell, const QStyleOptionViewItem &option,
                                        bool custom, const std::function<void(const QRect &client)> &content) const
{
    if (custom)
        cell.Text.clear();
    painter->save();
    GridCustomDrawCell(*painter, cell);
    painter->restore();
    if (!custom)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(option.font);
    content(option.rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void TGridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    GridCustomDrawCell(*painter, CellPaint(option, index));
}

QSize TGridCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    int natural = size.height();
    if (m_autoHeight) {
        QHeaderView *header = columnHeader(m_view);
        const int width = header ? header->sectionSize(index.column()) : option.rect.width();
        const QFontMetrics metrics(GridStyles().cxContent.Font);
        natural = metrics.boundingRect(QRect(0, 0, std::max(width - 6, 1), 100000), Qt::TextWordWrap, cellText(index)).height() + 2;
    }
    size.setHeight(GridCellHeight(natural, m_autoHeight, TGrid::GetRowHeight()));
    return size;
}

QWidget *TGridCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (ColumnKind(index.column()) == gkCheckBox)
        return nullptr;
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor) {
        m_editing = index;
        m_view->viewport()->update();
    }
    return editor;
}

void TGridCellDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    m_editing = QPersistentModelIndex();
    QStyledItemDelegate::destroyEditor(editor, index);
    m_view->viewport()->update();
}

void TGridCellDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Inside the focus frame, which stays visible around the editor.
    editor->setGeometry(option.rect.adjusted(1, 1, -1, -1));
}

bool TGridCellDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    if (ColumnKind(index.column()) == gkCheckBox && (index.flags() & Qt::ItemIsEditable)) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint())) {
                const QVariant value = index.data(Qt::EditRole);
                model->setData(index, !(!value.isNull() && value.toBool()), Qt::EditRole);
                return true;
            }
        }
        if (event->type() == QEvent::MouseButtonDblClick)
            return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// ---- strips

TGridHeaderStrip::TGridHeaderStrip(QHeaderView *header, QWidget *parent)
    : QWidget(parent), m_header(header)
{
    auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(header, &QHeaderView::sectionCountChanged, this, repaint);
    if (auto *view = qobject_cast<QAbstractScrollArea *>(header->parentWidget()))
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    setFixedHeight(TGrid::GetHeaderHeight());
}

QRect TGridHeaderStrip::ColumnsRect(int first, int count) const
{
    // With a frozen band scrolled aside, the band's columns stand where they are unscrolled and
    // the others show only right of the band.
    const auto *grid = qobject_cast<const TGridHeaderView *>(m_header);
    const bool banded = grid && grid->FrozenCount() > 0 && m_header->offset() != 0;
    const int bandWidth = banded ? grid->FrozenWidth() : 0;
    int left = INT_MAX, right = INT_MIN;
    for (int logical = first; logical < first + count && logical < m_header->count(); ++logical) {
        if (m_header->isSectionHidden(logical))
            continue;
        const bool frozen = banded && grid->IsFrozen(logical);
        int x = frozen ? m_header->sectionPosition(logical) : m_header->sectionViewportPosition(logical);
        int end = x + m_header->sectionSize(logical);
        if (banded && !frozen)
            x = std::max(x, bandWidth);
        if (end <= x)
            continue;
        left = std::min(left, x);
        right = std::max(right, end);
    }
    if (left > right)
        return QRect();
    QWidget *viewport = m_header->viewport();
    const QPoint origin = viewport->window() == window() ? mapFrom(window(), viewport->mapTo(window(), QPoint(0, 0)))
                                                         : mapFromGlobal(viewport->mapToGlobal(QPoint(0, 0)));
    return QRect(origin.x() + left, 0, right - left, height());
}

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
        if (r.isValid())
            GridCustomDrawFooterCell(painter, r, m_texts.value(logical), m_alignments.value(logical, Qt::AlignRight), style);
    }
}

void TGridBandHeader::AddBand(const QString &caption, int firstColumn, int columnCount)
{
    m_bands.append({caption, firstColumn, columnCount});
    update();
}

void TGridBandHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(gStyleConfig.GridHeaderColor));
    const int last = lastVisibleSection(m_header);
    // A column under no band has an empty cell of its own above it, so that every band's frame
    // stands over exactly its own columns (never reaching over the columns before it).
    for (int logical = 0; logical < m_header->count(); ++logical) {
        const bool banded = std::any_of(m_bands.cbegin(), m_bands.cend(), [logical](const Band &band) {
            return logical >= band.first && logical < band.first + band.count;
        });
        TGridHeaderPaint empty;
        empty.Rect = banded ? QRect() : ColumnsRect(logical, 1);
        if (!empty.Rect.isValid())
            continue;
        empty.LastAtEdge = logical == last && sectionAtEdge(m_header, last);
        GridCustomDrawBandHeader(painter, empty, GridStyles().cxHeader);
    }
    for (int i = 0; i < m_bands.size(); ++i) {
        const Band &band = m_bands.at(i);
        TGridHeaderPaint paint;
        paint.Rect = ColumnsRect(band.first, band.count);
        if (!paint.Rect.isValid())
            continue;
        paint.Caption = band.caption;
        paint.Pressed = m_pressed == i;
        paint.LastAtEdge = last >= band.first && last < band.first + band.count && sectionAtEdge(m_header, last);
        GridCustomDrawBandHeader(painter, paint, GridStyles().cxHeader);
    }
}

void TGridBandHeader::mousePressEvent(QMouseEvent *event)
{
    for (int i = 0; i < m_bands.size(); ++i)
        if (ColumnsRect(m_bands.at(i).first, m_bands.at(i).count).contains(event->position().toPoint()))
            m_pressed = i;
    update();
}

void TGridBandHeader::mouseReleaseEvent(QMouseEvent *)
{
    m_pressed = -1;
    update();
}

// ---- attaching

TGridCellDelegate *AttachGridDrawing(QTableView *view, bool autoHeight)
{
    view->setHorizontalHeader(new TGridHeaderView(view));
    view->horizontalHeader()->setFixedHeight(TGrid::GetHeaderHeight());
    QHeaderView *rows = view->verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(TGrid::GetRowHeight());
    rows->setSectionResizeMode(autoHeight ? QHeaderView::ResizeToContents : QHeaderView::Fixed);
    view->setShowGrid(false);
    view->setWordWrap(autoHeight);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setFont(GridStyles().cxContent.Font);
    auto *delegate = new TGridCellDelegate(view);
    delegate->SetAutoHeight(autoHeight);
    view->setItemDelegate(delegate);
    return delegate;
}

TGridCellDelegate *AttachGridDrawing(QTreeView *view, bool autoHeight)
{
    view->setHeader(new TGridHeaderView(view));
    view->header()->setFixedHeight(TGrid::GetHeaderHeight());
    view->setUniformRowHeights(!autoHeight);
    view->setWordWrap(autoHeight);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setFont(GridStyles().cxContent.Font);
    auto *delegate = new TGridCellDelegate(view);
    delegate->SetAutoHeight(autoHeight);
    view->setItemDelegate(delegate);
    return delegate;
}

void SetGridEditorEvents(QWidget *editor, TGridEditorEvent doubleClick, TGridEditorEvent click)
{
    if (editor && (doubleClick || click))
        new TGridEditorEvents(editor, std::move(doubleClick), std::move(click));
}

namespace {

// A label over the viewport, shown while the model has no rows; clicks pass through it.
class GridEmptyText : public QObject
{
public:
    GridEmptyText(QAbstractItemView *view, const QString &text) : QObject(view), m_view(view)
    {
        m_label = new QLabel(text, view->viewport());
        m_label->setObjectName(QStringLiteral("lblEmptyText"));
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_label->setStyleSheet(QStringLiteral("color: #8A8E95; background: transparent"));
        view->viewport()->installEventFilter(this);
        watch(view->model());
    }

    void watch(QAbstractItemModel *model)
    {
        if (!model)
            return;
        connect(model, &QAbstractItemModel::modelReset, this, [this] { update(); });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { update(); });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { update(); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { update(); });
        update();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            update();
        return false;
    }

private:
    void update()
    {
        // The view takes its viewport, and the label in it, down before this object.
        if (!m_label || !m_view)
            return;
        m_label->setFont(m_view->font());
        m_label->setGeometry(m_view->viewport()->rect());
        m_label->setVisible(!m_view->model() || m_view->model()->rowCount() == 0);
    }

    QPointer<QAbstractItemView> m_view;
    QPointer<QLabel> m_label;
};

} // namespace

void SetGridEmptyText(QAbstractItemView *view, const QString &text)
{
    new GridEmptyText(view, text);
}

// ---- the list view

TGridView::TGridView(QWidget *parent, bool autoHeight) : QTableView(parent)
{
    m_delegate = AttachGridDrawing(this, autoHeight);
}

void TGridView::SetCellDelegate(TGridCellDelegate *delegate)
{
    if (delegate == m_delegate)
        return;
    setItemDelegate(delegate);
    delete m_delegate;
    m_delegate = delegate;
}

void TGridView::SetColumnWidths(QList<TGridColumnWidth> columns, TGridFit fit)
{
    m_widths = std::move(columns);
    m_fit = fit;
    m_textWidths.clear();
    FitColumns();
}

namespace {

// The pixels a cell keeps beside its text (the text area's inset and the cell's line), and a
// header beside its caption (and its sorting mark).
constexpr int kCellMargins = 8;
constexpr int kHeaderMargins = 12;
constexpr int kSortMarkWidth = 14;

int widestLine(const QString &text, const QFontMetricsF &a, const QFontMetricsF &b)
{
    qreal widest = 0;
    for (const QStringView line : QStringView(text).split(u'\n'))
        widest = std::max({widest, a.horizontalAdvance(line.toString()), b.horizontalAdvance(line.toString())});
    return int(std::ceil(widest));
}

} // namespace

int TGridView::MinimumColumnWidth(int column) const
{
    if (!model())
        return 0;
    int minimum = 0;
    const QVariant check = model()->headerData(column, Qt::Horizontal, Qt::CheckStateRole);
    if (!check.isValid()) {
        const QString caption = model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        const QFontMetricsF header(GridStyles().cxHeader.Font);
        minimum = widestLine(caption, header, header) + kHeaderMargins + (IsSortable(column) ? kSortMarkWidth : 0);
    }
    const auto spec = std::find_if(m_widths.cbegin(), m_widths.cend(), [column](const TGridColumnWidth &c) { return c.Column == column; });
    if (spec != m_widths.cend())
        minimum = std::max(minimum, spec->Least);
    if (spec == m_widths.cend() || !spec->Whole)
        return minimum;
    auto known = m_textWidths.constFind(column);
    if (known == m_textWidths.constEnd()) {
        const QFontMetricsF own(font()), content(GridStyles().cxContent.Font);
        int widest = 0;
        for (int row = 0; row < model()->rowCount(rootIndex()); ++row)
            widest = std::max(widest, widestLine(model()->index(row, column, rootIndex()).data().toString(), own, content));
        known = const_cast<TGridView *>(this)->m_textWidths.insert(column, widest);
    }
    return std::max(minimum, *known == 0 ? 0 : *known + kCellMargins + spec->Mark);
}

void TGridView::FitColumns()
{
    if (m_widths.isEmpty())
        return;
    const int available = viewport()->width();
    QList<int> minimums;
    int design = 0, least = 0;
    for (const TGridColumnWidth &c : m_widths) {
        design += c.Width;
        minimums << MinimumColumnWidth(c.Column);
        least += minimums.last();
    }
    if (m_fit == TGridFit::Share && (available <= 0 || design <= 0))
        return;
    const bool wider = available > design;
    QList<int> widths;
    for (int i = 0; i < m_widths.size(); ++i) {
        const TGridColumnWidth &c = m_widths.at(i);
        const bool last = i == m_widths.size() - 1;
        int width = c.Width;
        switch (m_fit) {
        case TGridFit::Share: width = last ? available - std::accumulate(widths.cbegin(), widths.cend(), 0) : c.Width * available / design; break;
        case TGridFit::Widen:
            if (wider && !c.Fixed)
                width = last ? std::max(available - std::accumulate(widths.cbegin(), widths.cend(), 0), c.Width) : c.Width * available / design;
            break;
        case TGridFit::WidenEach:
            if (wider && !c.Fixed)
                width = c.Width * available / design;
            break;
        }
        widths << width;
    }
    // A column below its minimum takes its minimum; where the list is wide enough for every
    // minimum, the shared fit takes that width back from the columns above theirs, in proportion.
    int short_ = 0;
    for (int i = 0; i < widths.size(); ++i)
        short_ += std::max(minimums.at(i) - widths.at(i), 0);
    if (short_ > 0 && m_fit == TGridFit::Share && least <= available) {
        QList<bool> pinned(widths.size(), false);
        for (bool changed = true; changed;) {
            changed = false;
            int room = available, spare = 0;
            for (int i = 0; i < widths.size(); ++i) {
                if (pinned.at(i))
                    room -= minimums.at(i);
                else
                    spare += m_widths.at(i).Width;
            }
            int used = 0, lastFree = -1;
            for (int i = 0; i < widths.size(); ++i) {
                if (pinned.at(i)) {
                    widths[i] = minimums.at(i);
                    continue;
                }
                widths[i] = spare > 0 ? m_widths.at(i).Width * room / spare : 0;
                used += widths.at(i);
                lastFree = i;
                if (widths.at(i) < minimums.at(i)) {
                    pinned[i] = true;
                    changed = true;
                }
            }
            if (!changed && lastFree >= 0)
                widths[lastFree] += room - used;
        }
    } else {
        for (int i = 0; i < widths.size(); ++i)
            widths[i] = std::max(widths.at(i), minimums.at(i));
    }
    int total = 0;
    for (int i = 0; i < widths.size(); ++i) {
        setColumnWidth(m_widths.at(i).Column, widths.at(i));
        total += widths.at(i);
    }
    // Columns reaching beyond the list are scrolled to, never cut off.
    if (total > available && horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TGridView::setModel(QAbstractItemModel *model)
{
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
                                if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                                    rowsChanged();
                            });
}

void TGridView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_textWidths.clear();
        FitColumns();
    }
}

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

TGridHeaderView *TGridView::gridHeader() const
{
    return qobject_cast<TGridHeaderView *>(horizontalHeader());
}

void TGridView::SetFrozenColumns(int count)
{
    if (TGridHeaderView *header = gridHeader())
        header->SetFrozenCount(count);
    if (count > 0)
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->update();
}

int TGridView::FrozenColumns() const
{
    const TGridHeaderView *header = gridHeader();
    return header ? header->FrozenCount() : 0;
}

int TGridView::FrozenWidth() const
{
    const TGridHeaderView *header = gridHeader();
    return header && header->FrozenCount() > 0 ? header->FrozenWidth() : 0;
}

bool TGridView::inBand(int column) const
{
    const TGridHeaderView *header = gridHeader();
    return header && header->IsFrozen(column);
}

int TGridView::ShownColumnAt(int x) const
{
    const int offset = horizontalOffset();
    return offset != 0 && x >= 0 && x < FrozenWidth() ? columnAt(x - offset) : columnAt(x);
}

QModelIndex TGridView::indexAt(const QPoint &point) const
{
    const int offset = horizontalOffset();
    if (offset != 0 && point.x() >= 0 && point.x() < FrozenWidth())
        return QTableView::indexAt(point - QPoint(offset, 0));
    return QTableView::indexAt(point);
}

QRect TGridView::visualRect(const QModelIndex &index) const
{
    const QRect rect = QTableView::visualRect(index);
    return rect.isValid() && index.isValid() && inBand(index.column()) ? rect.translated(horizontalOffset(), 0) : rect;
}

void TGridView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (FrozenColumns() <= 0 || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (inBand(index.column())) {
        // The band is always in view: only the rows move.
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    const QRect rect = QTableView::visualRect(index);
    if (rect.left() < FrozenWidth())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (FrozenWidth() - rect.left()));
}

void TGridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // The moved pixels carried the band along: it is painted again where it stays.
    if (dx != 0 && FrozenColumns() > 0) {
        viewport()->update();
        horizontalHeader()->viewport()->update();
    }
}

void TGridView::paintBand(const QRect &exposed)
{
    const int offset = horizontalOffset();
    const QRect band(0, 0, FrozenWidth(), viewport()->height());
    const QRect area = band & exposed;
    if (offset == 0 || area.isEmpty() || !model())
        return;
    QPainter painter(viewport());
    painter.setClipRect(area);
    painter.fillRect(area, palette().brush(QPalette::Base));
    const int rows = model()->rowCount(rootIndex());
    if (rows == 0)
        return;
    int first = rowAt(area.top());
    int last = rowAt(area.bottom());
    if (first < 0)
        return;
    if (last < 0)
        last = rows - 1;
    const QList<int> columns = gridHeader()->FrozenSections();
    QSet<std::pair<int, int>> painted; // merged cells by their first row and column
    for (int row = first; row <= last; ++row) {
        if (isRowHidden(row))
            continue;
        for (const int column : columns) {
            // A merged cell shows its first row's content over its whole run.
            const QRect rect = QTableView::visualRect(model()->index(row, column, rootIndex()));
            if (!rect.isValid())
                continue;
            const int top = rowSpan(row, column) > 1 ? std::max(rowAt(rect.top()), 0) : row;
            if (painted.contains({top, column}))
                continue;
            painted.insert({top, column});
            const QModelIndex index = model()->index(top, column, rootIndex());
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            option.rect = rect.translated(offset, 0);
            if (selectionModel() && selectionModel()->isSelected(index))
                option.state |= QStyle::State_Selected;
            if (index == currentIndex() && hasFocus())
                option.state |= QStyle::State_HasFocus;
            itemDelegateForIndex(index)->paint(&painter, option, index);
        }
    }
}

void TGridView::SetSortableColumns(QList<int> columns)
{
    m_sortable = std::move(columns);
    m_sortColumn = -1;
    QHeaderView *header = horizontalHeader();
    header->setSortIndicatorShown(false);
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
        if (m_sortColumn >= 0)
            header->setSortIndicator(m_sortColumn, m_sortOrder);
        else
            header->setSortIndicatorShown(false);
        return;
    }
    m_sortOrder = m_sortColumn == column && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = column;
    header->setSortIndicator(column, m_sortOrder);
    header->setSortIndicatorShown(true);
    model()->sort(column, m_sortOrder);
    viewport()->update();
}

void TGridView::MergeRuns(int column, const std::function<bool(int first, int row)> &sameCell)
{
    const int count = model() ? model()->rowCount() : 0;
    int start = 0;
    while (start < count) {
        int end = start + 1;
        while (end < count && sameCell(start, end))
            ++end;
        if (end - start > 1)
            setSpan(start, column, end - start, 1);
        start = end;
    }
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
    FitColumns();
}

void TGridView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (FrozenColumns() > 0)
        paintBand(event->rect());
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
    if (event->type() == QEvent::ToolTip) {
        ShowGridCellHint(this, static_cast<QHelpEvent *>(event));
        return true;
    }
    return QTableView::viewportEvent(event);
}

void ShowGridCellHint(QAbstractItemView *view, const QHelpEvent *help)
{
    const QString hint = view->indexAt(help->pos()).data(Qt::ToolTipRole).toString();
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), hint, view->viewport());
}
