// The cell delegate of the grids: each cell's paint, its height, its in-place editor and the
// check box cells.
#include "uGridView.h"

#include "foundation/uFunctionText.h"
#include "uGridSections.h"
#include "uCss.h"
#include "uGridStyles.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

// ---- cells

TGridCellDelegate::TGridCellDelegate(QAbstractItemView *view)
    : QStyledItemDelegate(view), m_view(view)
{
}

// The text both painted and measured for the row height, so the two agree. A currency column
// formats numbers as amounts, while a value that is already a string is shown as the model gives
// it; a null value is empty, not 0.
QString TGridCellDelegate::cellText(const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::DisplayRole);
    if (ColumnKind(index.column()) == gkCurrency && value.typeId() != QMetaType::QString && value.canConvert<qint64>()
        && !value.isNull())
        return FormatAmount(value.toLongLong());
    return value.isNull() ? QString() : displayText(value, QLocale());
}

// Gathers the state of one cell for GridCustomDrawCell. paint and PaintWithoutText both go through
// it, so a cell property added here reaches both.
TGridCellPaint TGridCellDelegate::CellPaint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    TGridCellPaint cell;
    cell.Rect = option.rect;
    cell.RecordIndex = index.row();
    cell.Column = index.column();
    cell.HighlightColumn = m_highlightColumn;
    cell.Focused = option.state & QStyle::State_HasFocus;
    // Where m_chosen is set, it alone decides which rows look selected, whatever the view's
    // selection says.
    cell.Selected = m_chosen ? m_chosen(index.row()) : bool(option.state & QStyle::State_Selected);
    cell.Editing = m_editing.isValid() && QModelIndex(m_editing) == index;
    cell.SelectionColor = m_selectionColor;
    if (QHeaderView *header = columnHeader(m_view))
        cell.LastColumnAtEdge = index.column() == lastVisibleSection(header)
                                && option.rect.right() + 1 >= m_view->viewport()->width();
    cell.BottomAtEdge = option.rect.bottom() + 1 >= m_view->viewport()->height();
    cell.Kind = ColumnKind(index.column());
    if (cell.Kind == gkCheckBox) {
        // A check box cell takes its state from the edit value and gets no text; a null value
        // counts as unchecked.
        const QVariant value = index.data(Qt::EditRole);
        cell.Checked = !value.isNull() && value.toBool();
    } else {
        cell.Text = cellText(index);
    }
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    // The model's alignment goes first, then the one set for the column, then right for currency
    // and left for the rest. A missing direction is filled in below: AlignRight alone becomes
    // right and vertically centred, AlignTop alone becomes top and left.
    Qt::Alignment align = alignment.isValid()
                              ? Qt::Alignment(alignment.toInt())
                              : m_alignments.value(index.column(), cell.Kind == gkCurrency ? Qt::AlignRight : Qt::AlignLeft);
    if (!(align & Qt::AlignVertical_Mask))
        align |= Qt::AlignVCenter;
    if (!(align & Qt::AlignHorizontal_Mask))
        align |= Qt::AlignLeft;
    cell.Alignment = align;
    // Wrapping goes with automatic row height, since sizeHint makes room for further lines only
    // then.
    cell.WordWrap = m_autoHeight;
    return cell;
}

// For callers that draw the text themselves: the cell is painted with its text emptied, and the
// text it would have shown is returned.
QString TGridCellDelegate::PaintWithoutText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    TGridCellPaint cell = CellPaint(option, index);
    const QString text = cell.Text;
    cell.Text.clear();
    GridCustomDrawCell(*painter, cell);
    return text;
}

// With `custom` the cell is painted without text and `content` draws on top of it; otherwise the
// cell is painted as given and `content` is not called.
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
    // A second save, so that content starts from the caller's painter state and its own font and
    // hints do not leak into the next cell.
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
        // The text is wrapped at the column's width less 6, at least 1, in a rectangle tall enough
        // not to limit it. A column of 106 wraps at 100, and three lines measuring 45 together
        // give 47.
        natural = metrics.boundingRect(QRect(0, 0, std::max(width - 6, 1), 100000), Qt::TextWordWrap, cellText(index)).height() + 2;
    }
    size.setHeight(GridCellHeight(natural, m_autoHeight, TGrid::GetRowHeight()));
    return size;
}

QWidget *TGridCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Check box cells open no editor; editorEvent switches them directly.
    if (ColumnKind(index.column()) == gkCheckBox)
        return nullptr;
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor) {
        // Remembered so that CellPaint can mark the cell as being edited; the repaint makes that
        // visible at once. The index is persistent, so it follows its cell when rows are inserted
        // or removed.
        m_editing = index;
        m_view->viewport()->update();
    }
    return editor;
}

void TGridCellDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // Cleared before the repaint below, which would otherwise still paint the cell as being
    // edited.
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
    // A check box cell that the model does not flag as editable falls through to the base class
    // and is not switched here.
    if (ColumnKind(index.column()) == gkCheckBox && (index.flags() & Qt::ItemIsEditable)) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // The release has to fall inside the cell, so dragging out of it before letting go
            // leaves the value alone.
            if (mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint())) {
                const QVariant value = index.data(Qt::EditRole);
                // Writes the opposite of what CellPaint shows: null counts as unchecked, so the
                // first click on an empty value stores true.
                model->setData(index, !(!value.isNull() && value.toBool()), Qt::EditRole);
                return true;
            }
        }
        // Reported as handled, so a double click on a check box goes no further to the base class.
        if (event->type() == QEvent::MouseButtonDblClick)
            return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
