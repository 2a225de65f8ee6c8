/*
 * Shows query rows in a table view through a fixed list of column descriptions. SetRows fills the
 * model, and data() then runs a column's functions for the cell being asked for, so nothing is
 * computed ahead. The choices live in a list parallel to the rows, and both must change together,
 * as they do in SetRows and sort. SetUpRowsGrid ties model, view and delegate together. While
 * painting, the button delegate records where each button lies; the mouse watch reads those
 * rectangles to pick the cursor and posts left-button releases to its target.
 */
#include "uRowsGrid.h"

#include "foundation/uGridValueRoles.h"
#include "foundation/uListRowsModel.h"

#include "foundation/uShellMessages.h"
#include "routines/uFunctionDate.h"
#include "foundation/uFunctionText.h"
#include "uikit/uColorConverter.h"
#include "uikit/uGridStyles.h"
#include "uikit/uUiFonts.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTableView>

// A text the normalising rejects with an exception comes back untrimmed and unchanged, so an odd
// stored value still shows in the cell instead of breaking the display.
QString TimeCellText(const QVariant &value)
{
    const QString text = value.isNull() ? QString() : value.toString();
    if (text.trimmed().isEmpty())
        return {};
    try {
        return DateTimeTextWithReturn(NormalizeDateTimeText(text, QVariant()).toString());
    } catch (const std::exception &) {
        return text;
    }
}

QString AmountText(const QVariant &value)
{
    return FormatAmount(value.toLongLong());
}

// The lambda holds its own copy of the key because it is called long after this function has
// returned. The braces fill TRowColumn in member order, with {} leaving Text empty, so a member
// inserted before Alignment would shift them.
TRowColumn KeyColumn(const QString &name, const QString &caption, const QString &key, int width, Qt::Alignment alignment)
{
    TRowColumn column{name, caption, [key](const TDBHashMap &row, int) { return row.GetVariant(key); }, {}, width, alignment};
    return column;
}

TRowColumn IntColumn(const QString &name, const QString &caption, const QString &key, int width)
{
    TRowColumn column{name, caption, [key](const TDBHashMap &row, int) { return QVariant(row.GetIntDef(key, 0)); },
                      {}, width, Qt::AlignRight};
    return column;
}

TRowColumn SeqColumn(const QString &name, const QString &caption, int width)
{
    // The number comes from the row's present position, not from its data, so after a sort the
    // list still counts 1, 2, 3 from the top.
    TRowColumn column{name, caption, [](const TDBHashMap &, int r) { return QVariant(r + 1); }, {}, width, Qt::AlignRight};
    return column;
}

TRowsModel::TRowsModel(QList<TRowColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

// Choices and the header check start cleared with each new list. ChoiceChanged comes after
// endResetModel, so a listener that calls CheckedRows already sees the new rows.
void TRowsModel::SetRows(const TDBHashMapList &rows)
{
    beginResetModel();
    m_rows = rows;
    m_checks = QVector<bool>(rows.size(), false);
    m_headerCheck = false;
    endResetModel();
    Q_EMIT ChoiceChanged();
}

int TRowsModel::ColumnOf(const QString &name) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns.at(c).Name == name)
            return c;
    return -1;
}

// Gives the raw value, not the shown text; for the choice column that is the row's check. An
// unknown name or a row outside the list gives an invalid QVariant.
QVariant TRowsModel::Value(int r, const QString &name) const
{
    const int c = ColumnOf(name);
    if (c < 0 || r < 0 || r >= m_rows.size())
        return {};
    if (m_columns.at(c).Kind == gkCheckBox)
        return Checked(r);
    return m_columns.at(c).Value ? m_columns.at(c).Value(m_rows.at(r), r) : QVariant();
}

QString TRowsModel::Text(int r, const QString &name) const
{
    const int c = ColumnOf(name);
    return c < 0 ? QString() : data(index(r, c), Qt::DisplayRole).toString();
}

void TRowsModel::SetChecked(int r, bool checked)
{
    // Stopping when nothing changes keeps a listener that sets the same check again from looping.
    if (r < 0 || r >= m_checks.size() || m_checks.at(r) == checked)
        return;
    m_checks[r] = checked;
    Q_EMIT dataChanged(index(r, 0), index(r, columnCount() - 1));
    Q_EMIT ChoiceChanged();
}

void TRowsModel::SetAllChecked(bool checked)
{
    m_checks.fill(checked);
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    Q_EMIT ChoiceChanged();
}

QList<int> TRowsModel::CheckedRows() const
{
    QList<int> rows;
    for (int r = 0; r < m_checks.size(); ++r)
        if (m_checks.at(r))
            rows.append(r);
    return rows;
}

void TRowsModel::SetHeaderCheck(bool checked)
{
    m_headerCheck = checked;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int TRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

void TRowsModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount() || m_columns.at(column).Kind == gkCheckBox)
        return;
    // Entry i is the old row that moves to position i. It is worked out first, while the model
    // still has its old order to read.
    const QList<int> rows = SortedRowOrder(*this, column, order);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    TDBHashMapList sorted;
    QVector<bool> checks;
    // The inverse map, old row to new: with rows = {2, 0, 1} it becomes {1, 2, 0}, so an index on
    // old row 2 moves to row 0.
    QList<int> newRow(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        sorted << m_rows.at(rows.at(i));
        checks << Checked(rows.at(i));
        newRow[rows.at(i)] = i;
    }
    m_rows = std::move(sorted);
    m_checks = std::move(checks);
    QModelIndexList after;
    for (const QModelIndex &index : before)
        after << (index.row() < newRow.size() ? this->index(newRow.at(index.row()), index.column()) : QModelIndex());
    // Selection and current cell are held as persistent indexes, so this remapping keeps them on
    // their records instead of their old positions.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QVariant TRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const TRowColumn &column = m_columns.at(index.column());
    const TDBHashMap &row = m_rows.at(index.row());
    if (column.Kind == gkCheckBox)
        return role == Qt::EditRole ? QVariant(Checked(index.row())) : QVariant();
    const QVariant value = column.Value ? column.Value(row, index.row()) : QVariant();
    switch (role) {
    case Qt::EditRole:
        return value;
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const QString text = column.Text ? column.Text(value, row) : (value.isNull() ? QString() : value.toString());
        return role == Qt::ToolTipRole && text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::TextAlignmentRole:
        return int(column.Alignment | Qt::AlignVCenter);
    case GridValueRole::WorkbookValue:
        return column.WorkbookValue && !value.isNull() ? column.WorkbookValue(value) : QVariant();
    case GridValueRole::SecondPart:
        return column.SecondPart ? column.SecondPart(row) : QVariant();
    default:
        return {};
    }
}

bool TRowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || m_columns.at(index.column()).Kind != gkCheckBox)
        return false;
    SetChecked(index.row(), value.toBool());
    return true;
}

Qt::ItemFlags TRowsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_columns.at(index.column()).Kind == gkCheckBox)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant TRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section).Caption;
    if (role == Qt::CheckStateRole && m_columns.at(section).Kind == gkCheckBox)
        return int(m_headerCheck ? Qt::Checked : Qt::Unchecked);
    if (role == GridValueRole::NumberFormat && !m_columns.at(section).NumberFormat.isEmpty())
        return m_columns.at(section).NumberFormat;
    if (role == GridValueRole::SecondPart && m_columns.at(section).SecondPart)
        return m_columns.at(section).SecondCaption;
    return {};
}

TGridCellDelegate *SetUpRowsGrid(QTableView *view, TRowsModel *model, bool autoHeight, TGridCellDelegate *own)
{
    // The model goes in first: the header has no columns to size or hide before it.
    view->setModel(model);
    TGridCellDelegate *delegate = nullptr;
    if (auto *grid = qobject_cast<TGridView *>(view)) {
        // The list view brings the grid drawing along.
        grid->CellDelegate()->SetAutoHeight(autoHeight);
        if (own)
            grid->SetCellDelegate(own);
        delegate = grid->CellDelegate();
    } else {
        delegate = AttachGridDrawing(view, autoHeight);
        if (own) {
            // setItemDelegate neither takes ownership nor deletes the delegate it replaces, so the
            // plain one is deleted here, after the view has switched to the new one.
            view->setItemDelegate(own);
            delete delegate;
            delegate = own;
        }
    }
    // Repeated for the delegate finally in place, which may be the caller's own and has not had
    // the setting yet.
    delegate->SetAutoHeight(autoHeight);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < model->columnCount(); ++c) {
        const TRowColumn &column = model->Column(c);
        view->setColumnWidth(c, column.Width);
        view->setColumnHidden(c, column.Hidden);
        if (column.Kind != gkText)
            delegate->SetColumnKind(c, column.Kind);
    }
    view->horizontalHeader()->setStretchLastSection(true);
    SetGridEmptyText(view);
    return delegate;
}

TButtonCellDelegate::TButtonCellDelegate(QTableView *view, int column, TColor face, const QMargins &inset)
    : TGridCellDelegate(view), m_column(column), m_face(face), m_inset(inset)
{
}

void TButtonCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() != m_column) {
        TGridCellDelegate::paint(painter, option, index);
        return;
    }
    const QString text = PaintWithoutText(painter, option, index);
    // The list grows as rows are painted, to at least 100 entries: row 0 makes 100, row 150 makes
    // 151. A row not painted yet answers with an empty rectangle, which contains no point.
    if (index.row() >= m_rects.size())
        m_rects.resize(std::max<qsizetype>(index.row() + 1, 100));
    if (text.isEmpty()) {
        // Clears a rectangle left from an earlier paint, so a row that lost its text no longer
        // reacts to the pointer.
        m_rects[index.row()] = QRect();
        return;
    }
    const QRect face = option.rect.marginsRemoved(m_inset);
    m_rects[index.row()] = face;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(face).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter->fillPath(path, ToQColor(m_face));
    painter->setPen(ToQColor(AdjustLuminance(m_face, 90)));
    painter->drawPath(path);
    QFont font = option.font;
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(face, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter->restore();
}

bool TButtonCellDelegate::Hit(int row, const QPoint &point) const
{
    return ButtonRect(row).contains(point);
}

namespace {

// Filters the viewport, where Qt delivers the mouse events and whose coordinates the button
// rectangles use. It is a child of the view and goes with it; the delegate and the target are
// plain pointers and must last as long as events arrive.
class GridButtonWatch : public QObject
{
public:
    GridButtonWatch(QTableView *view, TButtonCellDelegate *buttons, QObject *target)
        : QObject(view), m_view(view), m_buttons(buttons), m_target(target)
    {
        // Without tracking, moves arrive only while a button is held, and the hand would not
        // appear on hovering.
        view->viewport()->setMouseTracking(true);
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = mouse->position().toPoint();
        const QModelIndex index = m_view->indexAt(pos);
        if (event->type() == QEvent::MouseMove) {
            const bool hand = index.isValid() && index.column() == m_buttons->ButtonColumn() && m_buttons->Hit(index.row(), pos);
            m_view->viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
        } else if (mouse->button() == Qt::LeftButton && index.isValid()) {
            // Any valid cell is reported, not just buttons, so whether a button was hit is left to
            // the receiver. Column 3, row 5 is sent as 3 * 65536 + 5 = 196613.
            PostWindowMessage(m_target, UM_GRID_MOUSE_UP, (qintptr(index.column()) << 16) | (index.row() & 0xFFFF),
                              (qintptr(pos.y()) << 16) | (pos.x() & 0xFFFF));
        }
        return false;
    }

private:
    QTableView *m_view;
    TButtonCellDelegate *m_buttons;
    QObject *m_target;
};

} // namespace

// Call once per view: a second watch would post each release twice.
void WatchGridButtons(QTableView *view, TButtonCellDelegate *buttons, QObject *target)
{
    new GridButtonWatch(view, buttons, target);
}
