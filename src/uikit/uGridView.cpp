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
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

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

void TGridHeaderView::mousePressEvent(QMouseEvent *event)
{
    if (sectionsClickable() && event->button() == Qt::LeftButton) {
        m_pressed = logicalIndexAt(event->position().toPoint());
        viewport()->update();
    }
    QHeaderView::mousePressEvent(event);
}

void TGridHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = -1;
    viewport()->update();
    QHeaderView::mouseReleaseEvent(event);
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
    int left = INT_MAX, right = INT_MIN;
    for (int logical = first; logical < first + count && logical < m_header->count(); ++logical) {
        if (m_header->isSectionHidden(logical))
            continue;
        const int x = m_header->sectionViewportPosition(logical);
        left = std::min(left, x);
        right = std::max(right, x + m_header->sectionSize(logical));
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
    FitColumns();
}

void TGridView::FitColumns()
{
    if (m_widths.isEmpty())
        return;
    const int available = viewport()->width();
    int design = 0;
    for (const TGridColumnWidth &c : m_widths)
        design += c.Width;
    if (m_fit == TGridFit::Share && (available <= 0 || design <= 0))
        return;
    const bool wider = available > design;
    int used = 0;
    for (int i = 0; i < m_widths.size(); ++i) {
        const TGridColumnWidth &c = m_widths.at(i);
        const bool last = i == m_widths.size() - 1;
        int width = c.Width;
        switch (m_fit) {
        case TGridFit::Share: width = last ? available - used : c.Width * available / design; break;
        case TGridFit::Widen:
            if (wider && !c.Fixed)
                width = last ? std::max(available - used, c.Width) : c.Width * available / design;
            break;
        case TGridFit::WidenEach:
            if (wider && !c.Fixed)
                width = c.Width * available / design;
            break;
        }
        setColumnWidth(c.Column, width);
        used += width;
    }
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
