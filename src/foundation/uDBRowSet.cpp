#include "uDBRowSet.h"

#include "uDBHashMap.h"

#include <QString>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Memory of finished results kept for the next ones: fresh memory costs a page fault per page
// on first use, which on a month's search is more than reading the rows.
constexpr size_t kMaxPooledBlocks = 512;

struct BlockPool {
    std::mutex guard;
    std::vector<void *> free;
    ~BlockPool()
    {
        for (void *block : free)
            std::free(block);
    }
};

BlockPool &blockPool()
{
    static BlockPool pool;
    return pool;
}

// A thread keeps the blocks its last results gave back for its next ones, without the pool's
// lock: the counter reads a few rows at a time, a block of cells and one of bytes each. Plain
// data, there for the whole life of its thread; what it holds when the thread ends goes back to
// the system, never to the pool (which may be gone by then, at the end of the program), and a
// block given back on the thread after that goes to the pool as before.
constexpr int kThreadBlocks = 2;

struct ThreadBlocks {
    void *blocks[kThreadBlocks];
    int count;
    bool ended;
};

thread_local ThreadBlocks tBlocks{};

struct ThreadBlocksEnd {
    ~ThreadBlocksEnd()
    {
        for (int i = 0; i < tBlocks.count; ++i)
            std::free(tBlocks.blocks[i]);
        tBlocks.count = 0;
        tBlocks.ended = true;
    }
};

void *takeBlock()
{
    if (tBlocks.count > 0)
        return tBlocks.blocks[--tBlocks.count];
    BlockPool &pool = blockPool();
    {
        std::lock_guard lock(pool.guard);
        if (!pool.free.empty()) {
            void *block = pool.free.back();
            pool.free.pop_back();
            return block;
        }
    }
    void *block = std::malloc(TDBRowSet::kBlockBytes);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void giveBlock(void *block)
{
    if (tBlocks.count < kThreadBlocks && !tBlocks.ended) {
        // The thread's end frees what it holds then.
        thread_local ThreadBlocksEnd end;
        (void)end;
        tBlocks.blocks[tBlocks.count++] = block;
        return;
    }
    BlockPool &pool = blockPool();
    {
        std::lock_guard lock(pool.guard);
        if (pool.free.size() < kMaxPooledBlocks) {
            pool.free.push_back(block);
            return;
        }
    }
    std::free(block);
}

} // namespace

void TDBRowSet::ReleaseFreeMemory()
{
    std::vector<void *> blocks;
    {
        BlockPool &pool = blockPool();
        std::lock_guard lock(pool.guard);
        blocks.swap(pool.free);
    }
    // This thread's own too.
    blocks.insert(blocks.end(), tBlocks.blocks, tBlocks.blocks + tBlocks.count);
    tBlocks.count = 0;
    for (void *block : blocks)
        std::free(block);
#if defined(__GLIBC__)
    // Freed memory stays with the process until the top of the heap is free; this returns the
    // free pages wherever they lie.
    malloc_trim(0);
#endif
}

TDBRowSet::TDBRowSet(std::shared_ptr<const TDBHashMapKeys> keys)
    : m_keys(std::move(keys)), m_columns(m_keys ? int(m_keys->Names.size()) : 0)
{
}

TDBRowSet::~TDBRowSet()
{
    for (Cell *block : m_cellBlocks)
        giveBlock(block);
    for (char *block : m_byteBlocks)
        giveBlock(block);
}

const TDBRowSet::Cell &TDBRowSet::cell(int row, int column) const
{
    const size_t index = size_t(row) * size_t(m_columns) + size_t(column);
    return m_cellBlocks[index / kCellsPerBlock][index % kCellsPerBlock];
}

void TDBRowSet::newCellBlock()
{
    m_cellBlocks.push_back(static_cast<Cell *>(takeBlock()));
    m_nextCell = m_cellBlocks.back();
    m_cellsLeft = kCellsPerBlock;
}

QVariant TDBRowSet::Value(int row, int column) const
{
    const Cell &value = cell(row, column);
    switch (value.kind) {
    case Kind::Null:
        return QVariant();
    case Kind::Integer:
        return QVariant(value.integer);
    case Kind::Real:
        return QVariant(value.real);
    case Kind::Text:
        return QVariant(QString::fromUtf8(value.bytes, qsizetype(value.size)));
    case Kind::Blob:
        return QVariant(QByteArray(value.bytes, qsizetype(value.size)));
    }
    return QVariant();
}

void TDBRowSet::appendBytesSlowly(Kind kind, const void *data, size_t length)
{
    char *target = nullptr;
    if (length > kBlockBytes / 4) {
        // A photo or a long text gets memory of its own rather than a block mostly left empty.
        m_largeValues.push_back(std::make_unique<char[]>(length));
        target = m_largeValues.back().get();
    } else if (length > 0) {
        if (m_byteBlocks.empty() || m_byteBlockUsed + length > kBlockBytes) {
            m_byteBlocks.push_back(static_cast<char *>(takeBlock()));
            m_byteBlockUsed = 0;
        }
        target = m_byteBlocks.back() + m_byteBlockUsed;
        m_byteBlockUsed += length;
    }
    if (length > 0)
        std::memcpy(target, data, length);
    Cell &added = append();
    added.kind = kind;
    added.size = quint32(length);
    added.bytes = target;
}
