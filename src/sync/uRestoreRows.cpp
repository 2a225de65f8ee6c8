#include "uRestoreRows.h"

#include "foundation/uTableShape.h"
#include "foundation/uTolviaError.h"

#include <QFileDevice>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstring>

namespace {

// About two hundred rows of the widest table.
constexpr qint64 kBlockBytes = 256 * 1024;

// One core stays with the inserting thread; more than three helpers read faster than any
// insert goes.
int helperCount()
{
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 3);
}

} // namespace

TRestoreRows::TRead TRestoreRows::FromDevice(QIODevice &file)
{
    return [&file](qint64 max) {
        const QByteArray piece = file.read(max);
        auto *fileDevice = qobject_cast<QFileDevice *>(&file);
        if (piece.isEmpty() && fileDevice && fileDevice->error() != QFileDevice::NoError)
            throw TolviaError(QStringLiteral("Cannot read the answer file: %1").arg(file.errorString()));
        return piece;
    };
}

TRestoreRows::TRestoreRows(TRead read, const TBackupCipher &cipher, TJsonToMap jsonToMap, TJsonTextToMap jsonTextToMap)
    : m_read(std::move(read)), m_cipher(cipher), m_jsonToMap(std::move(jsonToMap)),
      m_jsonTextToMap(std::move(jsonTextToMap))
{
    const int helpers = helperCount();
    for (int i = 0; i < helpers; ++i)
        m_helpers.emplace_back([this] { help(); });
}

TRestoreRows::~TRestoreRows()
{
    {
        std::lock_guard lock(m_guard);
        m_stop = true;
        m_queue.clear();
    }
    m_queued.notify_all();
    for (std::thread &helper : m_helpers)
        helper.join();
}

bool TRestoreRows::Next(TDBHashMap &map)
{
    while (!m_current || m_next >= m_current->Maps.size()) {
        if (m_current && m_current->Error)
            std::rethrow_exception(m_current->Error);
        if (m_current) {
            // The block holds the rows handed out before (each swapped for the next): a helper
            // frees them.
            m_current->Spent = true;
            {
                std::lock_guard lock(m_guard);
                m_queue.push_front(std::move(m_current));
            }
            m_queued.notify_one();
        }
        fillAhead();
        if (m_ahead.empty())
            return false;
        m_current = m_ahead.front();
        m_ahead.pop_front();
        m_next = 0;
        std::unique_lock lock(m_guard);
        m_ready.wait(lock, [this] { return m_current->Ready; });
    }
    // The caller's last row goes into the block in exchange, freed later with it.
    std::swap(map, m_current->Maps[m_next++]);
    return true;
}

// Keeps every helper busy with a block and one more waiting.
void TRestoreRows::fillAhead()
{
    while (!m_atEnd && m_ahead.size() < 2 * m_helpers.size()) {
        std::shared_ptr<TBlock> block = readBlock();
        if (!block)
            break;
        m_ahead.push_back(block);
        {
            std::lock_guard lock(m_guard);
            m_queue.push_back(block);
        }
        m_queued.notify_one();
    }
}

std::shared_ptr<TRestoreRows::TBlock> TRestoreRows::readBlock()
{
    // A piece of the file that ends with a line; the helpers cut it into its lines.
    QByteArray bytes = m_rest;
    m_rest.clear();
    qsizetype end = -1;
    while (end < 0) {
        const QByteArray piece = m_read(kBlockBytes);
        if (piece.isEmpty())
            break;
        const qsizetype from = bytes.size();
        bytes += piece;
        const qsizetype lastBreak = bytes.lastIndexOf('\n');
        if (lastBreak >= from)
            end = lastBreak + 1;
    }
    if (end < 0)
        end = bytes.size(); // the last line has no line break
    else
        m_rest = bytes.mid(end);
    bytes.truncate(end);
    if (bytes.isEmpty()) {
        m_atEnd = true;
        return nullptr;
    }
    auto block = std::make_shared<TBlock>();
    block->FirstLine = m_lineCount + 1;
    block->Bytes = std::move(bytes);
    // Counted by whole memory scans: a byte at a time, the count cost the inserting thread a
    // tenth of its time.
    int lines = 0;
    for (const char *at = block->Bytes.constData(), *end = at + block->Bytes.size();
         (at = static_cast<const char *>(std::memchr(at, '\n', size_t(end - at)))) != nullptr; ++at)
        ++lines;
    m_lineCount += lines + (block->Bytes.endsWith('\n') ? 0 : 1);
    return block;
}

void TRestoreRows::readLines(TBlock &block) const
{
    try {
        const QByteArray &bytes = block.Bytes;
        qsizetype number = block.FirstLine;
        for (qsizetype start = 0; start < bytes.size(); ++number) {
            qsizetype end = bytes.indexOf('\n', start);
            if (end < 0)
                end = bytes.size();
            QByteArray line = bytes.mid(start, end - start);
            start = end + 1;
            while (line.endsWith('\r'))
                line.chop(1);
            if (line.isEmpty())
                throw TolviaError(QStringLiteral("Line %1 of the answer is empty.").arg(number));
            const QByteArray json = m_cipher.DecryptBase64(line);
            TDBHashMap map;
            // A row of plain members is read from its text; anything else through the document,
            // which would keep the last of two members of one name: such a row is refused on
            // both paths alike. A refused value names its line and column.
            const auto named = [number](const TolviaError &error) {
                return TolviaError(QStringLiteral("Line %1 of the answer: %2").arg(number).arg(error.message()));
            };
            bool read = false;
            try {
                read = m_jsonTextToMap && m_jsonTextToMap(json, map);
            } catch (const TolviaError &error) {
                throw named(error);
            }
            if (!read) {
                QJsonParseError parseError;
                const QJsonDocument row = QJsonDocument::fromJson(json, &parseError);
                if (parseError.error != QJsonParseError::NoError || !row.isObject())
                    throw TolviaError(QStringLiteral("Line %1 of the answer is not a JSON object.").arg(number));
                try {
                    TableShape::RefuseRepeatedMembers(json);
                    m_jsonToMap(row.object(), map);
                } catch (const TolviaError &error) {
                    throw named(error);
                }
            }
            block.Maps.append(std::move(map));
        }
    } catch (...) {
        block.Error = std::current_exception();
    }
    block.Bytes.clear();
}

void TRestoreRows::help()
{
    for (;;) {
        std::shared_ptr<TBlock> block;
        {
            std::unique_lock lock(m_guard);
            m_queued.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop)
                return;
            block = m_queue.front();
            m_queue.pop_front();
        }
        if (block->Spent) {
            block.reset();
            continue;
        }
        readLines(*block);
        {
            std::lock_guard lock(m_guard);
            block->Ready = true;
        }
        m_ready.notify_all();
    }
}
