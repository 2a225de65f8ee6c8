// The rows of a step screen's grid: each row's cells kept as one run of bytes in large blocks,
// a cell's text made when the grid shows it.
#include "uConvSteps.h"

#include "foundation/uFunctionPhone.h"

#include <QLocale>

namespace {

using C = TConvCell;

QString cellText(const TDBHashMap &row, const TConvColumn &column)
{
    switch (column.Cell) {
    case C::Integer:
        return QString::number(row.GetInt(column.Key));
    case C::Text:
    case C::Color:
        return row.GetString(column.Key);
    case C::DateTime:
        return row.DateTimeToString(column.Key);
    case C::Masked:
        // Never the stored characters, nor how many there are.
        return row.GetStringDef(column.Key, QString()).isEmpty() ? QString() : QStringLiteral("********");
    case C::IntegerOrZero:
        return QString::number(row.GetIntDef(column.Key, 0));
    case C::IntegerOrOne:
        return QString::number(row.GetIntDef(column.Key, 1));
    case C::TextOrEmpty:
        return row.GetStringDef(column.Key, QString());
    case C::Amount: {
        if (!row.HasValue(column.Key))
            return QString();
        return QLocale(QLocale::English).toString(row.GetInt(column.Key));
    }
    case C::Phone:
        return FormatPhoneNo(row.GetStringDef(column.Key, QString()));
    case C::Rate:
        return row.HasValue(column.Key) ? QLocale(QLocale::English).toString(row.GetDouble(column.Key), 'f', 2) : QString();
    }
    return QString();
}

// A block of rows: large enough that a row rarely starts one, small enough that none is ever
// copied whole to grow.
constexpr qsizetype kBlockBytes = 1 << 20;

void putLength(QByteArray &to, quint32 length)
{
    while (length >= 0x80) {
        to.append(char(0x80 | (length & 0x7F)));
        length >>= 7;
    }
    to.append(char(length));
}

quint32 takeLength(const char *&at)
{
    quint32 length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(*at++);
        length |= quint32(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return length;
    }
}

} // namespace

TConvRowsModel::TConvRowsModel(QList<TConvColumn> columns, QObject *parent)
    : TListRowsModel(parent), m_columns(std::move(columns))
{
}

void TConvRowsModel::SetRows(const TDBHashMapList &rows)
{
    Clear();
    try {
        for (const TDBHashMap &row : rows)
            Append(row);
    } catch (...) {
        ShowAppended();
        throw;
    }
    ShowAppended();
}

void TConvRowsModel::Append(const TDBHashMap &row)
{
    // Every cell is read before the row is kept: a row that cannot be read leaves none behind.
    QByteArray cells;
    for (const TConvColumn &column : m_columns) {
        const QByteArray text = cellText(row, column).toUtf8();
        putLength(cells, quint32(text.size()));
        cells.append(text);
    }
    if (m_blocks.empty() || m_blocks.back().size() + cells.size() > m_blocks.back().capacity()) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(std::max(kBlockBytes, cells.size()));
    }
    QByteArray &block = m_blocks.back();
    m_rowStarts.push_back(quint64(m_blocks.size() - 1) << 32 | quint64(block.size()));
    block.append(cells);
}

int TConvRowsModel::Pending() const
{
    return int(m_rowStarts.size()) - m_shown;
}

void TConvRowsModel::ShowAppended()
{
    const int count = Pending();
    if (count > 0)
        InsertRows(m_shown, count, [this, count] { m_shown += count; });
}

void TConvRowsModel::Clear()
{
    ReplaceRows(0, [this] {
        m_blocks.clear();
        m_rowStarts.clear();
        m_shown = 0;
    });
}

qint64 TConvRowsModel::HeldBytes() const
{
    qint64 bytes = qint64(m_rowStarts.capacity() * sizeof(quint64));
    for (const QByteArray &block : m_blocks)
        bytes += block.capacity();
    return bytes;
}

QString TConvRowsModel::Cell(int row, int column) const
{
    if (row < 0 || row >= m_shown || column < 0 || column >= m_columns.size())
        return QString();
    const quint64 start = m_rowStarts[size_t(row)];
    const char *at = m_blocks[size_t(start >> 32)].constData() + (start & 0xFFFFFFFFu);
    for (int c = 0;; ++c) {
        const quint32 length = takeLength(at);
        if (c == column)
            return QString::fromUtf8(at, qsizetype(length));
        at += length;
    }
}

int TConvRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_shown; }

int TConvRowsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant TConvRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return Cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

QVariant TConvRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_columns.value(section).Caption;
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}
