// The rows of a step screen's grid: each row's cells kept as one run of bytes in large blocks,
// a cell's text made when the grid shows it.
#include "uConvSteps.h"

#include "foundation/uDBConnection.h"
#include "foundation/uFunctionPhone.h"

#include <QLocale>
#include <QPointer>
#include <QTimer>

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

// The rows of a model that rereads: read again this many at a time, and this many blocks kept.
constexpr int kReadBlockRows = 256;
constexpr size_t kReadBlocksKept = 16;

QString keyName() { return QStringLiteral("Idx"); }

} // namespace

// The cells of a run of rows read again: each row's texts one after another, as a kept row's.
struct TConvRowsModel::ReadBlock
{
    int Block = 0;
    QByteArray Cells;
    std::vector<quint32> Starts; // a row each
};

TConvRowsModel::TConvRowsModel(QList<TConvColumn> columns, QObject *parent)
    : TListRowsModel(parent), m_columns(std::move(columns))
{
}

TConvRowsModel::~TConvRowsModel() = default;

void TConvRowsModel::SetRereads(TConvPageRead read)
{
    Clear();
    m_read = std::move(read);
}

const TConvRowsModel::ReadBlock *TConvRowsModel::blockOf(int row, bool wait) const
{
    const int block = row / kReadBlockRows;
    for (auto it = m_readBlocks.begin(); it != m_readBlocks.end(); ++it) {
        if ((*it)->Block != block)
            continue;
        if (it + 1 != m_readBlocks.end())
            std::rotate(it, it + 1, m_readBlocks.end());
        return m_readBlocks.back().get();
    }
    if (!wait) {
        if (!m_wanted.contains(block)) {
            m_wanted << block;
            if (m_wanted.size() == 1)
                QTimer::singleShot(0, const_cast<TConvRowsModel *>(this), [model = QPointer(const_cast<TConvRowsModel *>(this))] {
                    if (model)
                        model->readWanted();
                });
        }
        return nullptr;
    }
    const int first = block * kReadBlockRows;
    const int end = std::min<int>(first + kReadBlockRows, int(m_keys.size()));
    auto read = std::make_unique<ReadBlock>();
    read->Block = block;
    // The read may let events run, a clearing among them.
    const std::vector<qint64> keys(m_keys.begin() + first, m_keys.begin() + end);
    const quint64 generation = m_generation;
    TDBHashMapList rows;
    try {
        TDBConnection connection;
        connection.DBOpen();
        TDBHashMap after;
        after.Add(keyName(), keys.front() - 1);
        rows = m_read(connection, &after, first, end - first);
    } catch (const std::exception &) {
        // A row that cannot be read again shows empty; it was read whole when it came.
    }
    if (generation != m_generation)
        return nullptr;
    // The rows come in the order of their keys; one no longer there shows empty.
    qsizetype at = 0;
    for (const qint64 key : keys) {
        read->Starts.push_back(quint32(read->Cells.size()));
        while (at < rows.size() && rows.at(at).GetIntDef(keyName(), 0) < key)
            ++at;
        const bool found = at < rows.size() && rows.at(at).GetIntDef(keyName(), 0) == key;
        for (const TConvColumn &column : m_columns) {
            QByteArray text;
            if (found) {
                try {
                    text = cellText(rows.at(at), column).toUtf8();
                } catch (const std::exception &) {
                }
            }
            putLength(read->Cells, quint32(text.size()));
            read->Cells.append(text);
        }
    }
    if (m_readBlocks.size() >= kReadBlocksKept)
        m_readBlocks.erase(m_readBlocks.begin());
    m_readBlocks.push_back(std::move(read));
    return m_readBlocks.back().get();
}

void TConvRowsModel::readWanted()
{
    const quint64 generation = m_generation;
    const QPointer<TConvRowsModel> alive(this);
    while (!m_wanted.isEmpty()) {
        const int block = m_wanted.first();
        const int first = block * kReadBlockRows;
        if (first < m_shown) {
            blockOf(first, true);
            // The read may have let a clearing run.
            if (!alive || generation != m_generation)
                return;
            RowsChanged(first, std::min(first + kReadBlockRows, m_shown) - 1);
        }
        m_wanted.removeAll(block);
    }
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
    if (m_read) {
        // Read whole as it comes, then only its key kept.
        for (const TConvColumn &column : m_columns)
            cellText(row, column);
        m_keys.push_back(row.GetInt(keyName()));
        return;
    }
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
    return int(m_read ? m_keys.size() : m_rowStarts.size()) - m_shown;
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
        m_keys = std::vector<qint64>();
        m_readBlocks.clear();
        m_wanted.clear();
        ++m_generation;
        m_shown = 0;
    });
}

qint64 TConvRowsModel::HeldBytes() const
{
    qint64 bytes = qint64(m_rowStarts.capacity() * sizeof(quint64) + m_keys.capacity() * sizeof(qint64));
    for (const QByteArray &block : m_blocks)
        bytes += block.capacity();
    for (const auto &block : m_readBlocks)
        bytes += block->Cells.capacity() + qint64(block->Starts.capacity() * sizeof(quint32));
    return bytes;
}

namespace {

QString nthCell(const char *at, int column)
{
    for (int c = 0;; ++c) {
        const quint32 length = takeLength(at);
        if (c == column)
            return QString::fromUtf8(at, qsizetype(length));
        at += length;
    }
}

} // namespace

QString TConvRowsModel::Cell(int row, int column) const
{
    if (row < 0 || row >= m_shown || column < 0 || column >= m_columns.size())
        return QString();
    if (m_read) {
        const ReadBlock *block = blockOf(row, !m_painting);
        if (!block)
            return QString();
        return nthCell(block->Cells.constData() + block->Starts[size_t(row % kReadBlockRows)], column);
    }
    const quint64 start = m_rowStarts[size_t(row)];
    return nthCell(m_blocks[size_t(start >> 32)].constData() + (start & 0xFFFFFFFFu), column);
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
