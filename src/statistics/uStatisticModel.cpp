/*
 * Keeps a statistics grid's rows in memory and answers a Qt view from two lists: m_columns says
 * what each column is, m_rows holds the raw values by position. Columns come first, since
 * SetColumns empties the rows; SetRows then fills them, and SortBy and SetValue work on what it
 * stored. data() fetches the raw value through Value and lets the column's kind decide how it goes
 * out. Formatting happens only on that way out, so sorting and summing see the stored values.
 */
#include "uStatisticModel.h"

#include "foundation/uFunctionText.h"
#include "foundation/uGridValueRoles.h"

#include <algorithm>
#include <limits>

// The old rows go with the old columns, because values are matched to columns by position alone.
// Both change inside one reset, so a view never sees one without the other.
void TStatisticModel::SetColumns(const QList<TStatisticColumn> &columns)
{
    beginResetModel(); // a new set of columns (the goods report builds them per search)
    m_columns = columns;
    m_rows.clear();
    endResetModel();
}

// The first column of that name wins. The -1 for an unknown name can be passed on: Value,
// SetValue, Sum and SortBy treat it as out of range.
int TStatisticModel::ColumnOf(const QString &name) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].Name == name)
            return c;
    return -1;
}

void TStatisticModel::SetRows(const QList<QVariantList> &rows)
{
    ReplaceRows(int(rows.size()), [&] { m_rows = rows; });
    if (!m_rows.isEmpty())
        RowsChanged(0, int(m_rows.size()) - 1);
}

// A row may hold fewer values than there are columns, so the column is checked against the row's
// own length; a missing cell reads as an invalid QVariant.
QVariant TStatisticModel::Value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return {};
    return m_rows[row][column];
}

void TStatisticModel::SortBy(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columns.size() || m_rows.isEmpty())
        return;
    const TStatisticColumn &sorted = m_columns[column];
    const bool text = sorted.Type == TStatisticColumn::Text;
    // A copy is sorted and handed to SetRows, so views hear of the new order just as they hear of
    // new rows.
    QList<QVariantList> rows = m_rows;
    // The sort is stable and descending order swaps the comparison instead of reversing the
    // result, so equal rows keep their former order both ways. Numbers compare as numbers, 9
    // before 10, where text would put "10" first; a missing number counts as 0.
    std::stable_sort(rows.begin(), rows.end(), [&](const QVariantList &a, const QVariantList &b) {
        const QVariant x = FirstPart(sorted, a.value(column)), y = FirstPart(sorted, b.value(column));
        const bool less = text ? x.toString() < y.toString() : x.toLongLong() < y.toLongLong();
        const bool greater = text ? y.toString() < x.toString() : y.toLongLong() < x.toLongLong();
        return order == Qt::AscendingOrder ? less : greater;
    });
    SetRows(rows);
}

void TStatisticModel::SetHeaderCheck(int column, bool checked)
{
    m_checkColumn = column;
    m_checked = checked;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TStatisticModel::SetValue(int row, int column, const QVariant &value)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return;
    m_rows[row][column] = value;
    RowsChanged(row, row);
}

qint64 TStatisticModel::Sum(int column) const
{
    // In 128 bits, so that no stored amount, however large, overflows the footer's sum; one past
    // the integers is the integers' end on its side.
    __int128 sum = 0;
    for (const QVariantList &row : m_rows)
        if (column >= 0 && column < row.size())
            sum += row[column].toLongLong();
    if (sum > std::numeric_limits<qint64>::max())
        return std::numeric_limits<qint64>::max();
    if (sum < std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::min();
    return qint64(sum);
}

int TStatisticModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TStatisticModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// A cell is split only if its column has a SecondCaption and the value really is a list. A plain
// value in such a column is its own first part and has no second.
QVariant TStatisticModel::FirstPart(const TStatisticColumn &column, const QVariant &value)
{
    return column.SecondCaption.isEmpty() || value.typeId() != QMetaType::QVariantList ? value : value.toList().value(0);
}

QVariant TStatisticModel::SecondPart(const TStatisticColumn &column, const QVariant &value)
{
    return column.SecondCaption.isEmpty() || value.typeId() != QMetaType::QVariantList ? QVariant() : value.toList().value(1);
}

QString TStatisticModel::ShownText(const TStatisticColumn &column, const QVariant &value)
{
    // Tested before the kind, so a two-part cell shows as text whatever its Type is: the parts "A"
    // and "12" give "A", a line break and "(12)".
    if (!column.SecondCaption.isEmpty()) {
        const QVariant first = FirstPart(column, value);
        return (column.Display ? column.Display(first) : first.toString()) + QStringLiteral("\r\n(") +
               SecondPart(column, value).toString() + u')';
    }
    switch (column.Type) {
    case TStatisticColumn::Text: return column.Display ? column.Display(value) : value.toString();
    case TStatisticColumn::Amount: return FormatAmount(value.toLongLong());
    case TStatisticColumn::Rate: return FormatAmount(value.toLongLong()) + u'%';
    case TStatisticColumn::Check: return QString();
    }
    return QString();
}

QVariant TStatisticModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const TStatisticColumn &column = m_columns[index.column()];
    const QVariant value = Value(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole: return ShownText(column, value);
    case Qt::ToolTipRole:
        if (column.Type != TStatisticColumn::Text)
            return {};
        return column.SecondCaption.isEmpty() ? value : QVariant(ShownText(column, value));
    case Qt::EditRole: return FirstPart(column, value);
    case GridValueRole::WorkbookValue:
        // A rate of whole percents is the fraction its percent format shows.
        return column.Type == TStatisticColumn::Rate && !value.isNull() ? QVariant(value.toDouble() / 100.0) : QVariant();
    case GridValueRole::SecondPart: return SecondPart(column, value);
    case Qt::TextAlignmentRole: return int(column.Alignment);
    case Qt::ForegroundRole: return RowForeground ? RowForeground(index.row()) : QVariant();
    default: return {};
    }
}

QVariant TStatisticModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].Caption;
    if (role == GridValueRole::SecondPart && !m_columns[section].SecondCaption.isEmpty())
        return m_columns[section].SecondCaption;
    if (role == GridValueRole::NumberFormat && m_columns[section].Type == TStatisticColumn::Rate)
        return QString::fromLatin1(GridValueRole::kRateFormat);
    // m_checkColumn starts at -1, which no section that passed the range check can equal, so no
    // header has a check state until SetHeaderCheck names a column.
    if (role == Qt::CheckStateRole && section == m_checkColumn)
        return m_checked ? Qt::Checked : Qt::Unchecked;
    return {};
}
