#pragma once

#include <QVariant>

#include <memory>
#include <vector>

struct TDBHashMapKeys;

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

    // Filling, one cell after the other, row by row.
    void AppendNull() { append(); }
    void AppendInt(qint64 value);
    void AppendDouble(double value);
    void AppendText(const char *utf8, int size);
    void AppendBlob(const void *data, int size);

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
    Cell &append();
    void appendBytes(Kind kind, const void *data, int size);

    std::shared_ptr<const TDBHashMapKeys> m_keys;
    int m_columns = 0;
    // Cells and bytes live in fixed blocks that never move while the set grows, taken from a
    // pool that keeps the blocks of earlier results for the next ones.
    std::vector<Cell *> m_cellBlocks;
    size_t m_cellCount = 0;
    std::vector<char *> m_byteBlocks;
    size_t m_byteBlockUsed = 0;
    std::vector<std::unique_ptr<char[]>> m_largeValues;
};
