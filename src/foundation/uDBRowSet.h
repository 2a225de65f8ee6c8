#pragma once

#include "uDBHashMap.h"

#include <QVarLengthArray>
#include <QVariant>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

// The rows of one result as the database gave them: numbers as they are, texts and blobs as
// bytes. A search returns tens of thousands of rows of a hundred columns; kept this way they
// cost a few blocks of memory instead of an allocation per text, and a value becomes a QVariant
// only when a caller reads it. Built once on one thread, then only read, from any thread.
class TDBRowSet
{
public:
    // The size of the blocks that hold cells and short values.
    static constexpr size_t kBlockBytes = 64 * 1024;

    explicit TDBRowSet(std::shared_ptr<const TDBHashMapKeys> keys);
    ~TDBRowSet();
    TDBRowSet(const TDBRowSet &) = delete;
    TDBRowSet &operator=(const TDBRowSet &) = delete;

    // Gives the memory kept for later results, and whatever the heap holds free, back to the
    // system: a job that read far more rows than the screens ever do calls it when it ends, so
    // that the program does not stay at its size for the rest of the day.
    static void ReleaseFreeMemory();

    const std::shared_ptr<const TDBHashMapKeys> &Keys() const { return m_keys; }
    int ColumnCount() const { return m_columns; }
    int RowCount() const { return m_columns ? int(m_cellCount / size_t(m_columns)) : 0; }

    // Null as an invalid QVariant, integers as qint64, reals as double, texts as QString
    // (from UTF-8), blobs as QByteArray.
    QVariant Value(int row, int column) const;
    bool IsNull(int row, int column) const { return cell(row, column).kind == Kind::Null; }
    // The cell read straight, without a QVariant between: true when it holds an integer (a
    // text), false for any other kind, which the caller then reads through Value.
    bool IntegerAt(int row, int column, qint64 &value) const
    {
        const Cell &at = cell(row, column);
        if (at.kind != Kind::Integer)
            return false;
        value = at.integer;
        return true;
    }
    bool TextAt(int row, int column, QString &text, TRecentText *recent = nullptr) const
    {
        const Cell &at = cell(row, column);
        if (at.kind != Kind::Text)
            return false;
        if (!recent) {
            text = QString::fromUtf8(at.bytes, qsizetype(at.size));
        } else {
            // An empty text is kept without bytes (a null pointer), which memcmp must not see.
            const bool same = recent->utf8.size() == at.size
                              && (at.size == 0 || std::memcmp(recent->utf8.data(), at.bytes, at.size) == 0);
            if (!same) {
                recent->utf8.assign(at.bytes, at.size);
                recent->text = QString::fromUtf8(at.bytes, qsizetype(at.size));
            }
            text = recent->text;
        }
        return true;
    }

    // Filling, one cell after the other, row by row. A search fills a few million cells: the
    // common ones are written here, without a call each.
    void AppendNull() { append(); }
    void AppendInt(qint64 value)
    {
        Cell &added = append();
        added.kind = Kind::Integer;
        added.integer = value;
    }
    void AppendDouble(double value)
    {
        Cell &added = append();
        added.kind = Kind::Real;
        added.real = value;
    }
    void AppendText(const char *utf8, int size) { appendBytes(Kind::Text, utf8, size); }
    void AppendBlob(const void *data, int size) { appendBytes(Kind::Blob, data, size); }

private:
    enum class Kind : quint8 { Null, Integer, Real, Text, Blob };
    struct Cell {
        Kind kind = Kind::Null;
        quint32 size = 0;
        union {
            qint64 integer;
            double real;
            const char *bytes;
        };
    };
    static constexpr size_t kCellsPerBlock = kBlockBytes / sizeof(Cell);

    const Cell &cell(int row, int column) const;
    Cell &append()
    {
        if (m_cellsLeft == 0)
            newCellBlock();
        --m_cellsLeft;
        ++m_cellCount;
        return *new (m_nextCell++) Cell;
    }
    void newCellBlock();
    void appendBytes(Kind kind, const void *data, int size)
    {
        const size_t length = size_t(size > 0 ? size : 0);
        if (length == 0 || length > kBlockBytes / 4 || m_byteBlocks.empty() || m_byteBlockUsed + length > kBlockBytes) {
            appendBytesSlowly(kind, data, length);
            return;
        }
        char *target = m_byteBlocks.back() + m_byteBlockUsed;
        m_byteBlockUsed += length;
        std::memcpy(target, data, length);
        Cell &added = append();
        added.kind = kind;
        added.size = quint32(length);
        added.bytes = target;
    }
    // An empty or a large value, or one that needs a new block.
    void appendBytesSlowly(Kind kind, const void *data, size_t length);

    std::shared_ptr<const TDBHashMapKeys> m_keys;
    int m_columns = 0;
    // Cells and bytes live in fixed blocks that never move while the set grows, taken from a
    // pool that keeps the blocks of earlier results for the next ones. The few of most results
    // are listed in the set itself.
    QVarLengthArray<Cell *, 2> m_cellBlocks;
    size_t m_cellCount = 0;
    // The free cells of the last cell block.
    Cell *m_nextCell = nullptr;
    size_t m_cellsLeft = 0;
    QVarLengthArray<char *, 2> m_byteBlocks;
    size_t m_byteBlockUsed = 0;
    std::vector<std::unique_ptr<char[]>> m_largeValues;
};
