#pragma once

#include "uBackupCipher.h"

#include "foundation/uDBHashMap.h"

#include <QByteArrayView>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QIODevice;
class QJsonObject;

// The rows of one table's answer, one enciphered JSON row a line, as maps in the order of the
// answer. Helper threads decipher and read the lines a block at a time ahead of the caller, so
// that the caller's thread only inserts: reading a row costs about as much as writing it.
class TRestoreRows
{
public:
    using TJsonToMap = std::function<void(const QJsonObject &row, TDBHashMap &map)>;
    // The next bytes of the answer, at most max of them; empty at its end. Raises when the
    // answer cannot be read.
    using TRead = std::function<QByteArray(qint64 max)>;

    // A row read straight from its JSON text: false for a text it leaves to jsonToMap.
    using TJsonTextToMap = std::function<bool(QByteArrayView json, TDBHashMap &map)>;

    TRestoreRows(TRead read, const TBackupCipher &cipher, TJsonToMap jsonToMap, TJsonTextToMap jsonTextToMap = {});
    // An answer file already whole.
    static TRead FromDevice(QIODevice &file);
    ~TRestoreRows();
    TRestoreRows(const TRestoreRows &) = delete;
    TRestoreRows &operator=(const TRestoreRows &) = delete;

    // The next row; false after the last. Raises for a line that cannot be read, once the rows
    // before it have been handed out.
    bool Next(TDBHashMap &map);
    // Whether the file held any line at all.
    bool AnyLine() const { return m_lineCount > 0; }

private:
    struct TBlock {
        int FirstLine = 0; // number of its first line in the file, from 1
        QByteArray Bytes;  // whole lines
        TDBHashMapList Maps;
        std::exception_ptr Error; // of the line after the last map
        bool Ready = false;
        // Handed out: a helper lets the rows go, so that the inserting thread frees none.
        bool Spent = false;
    };

    std::shared_ptr<TBlock> readBlock();
    void fillAhead();
    void readLines(TBlock &block) const;
    void help();

    const TRead m_read;
    const TBackupCipher m_cipher;
    const TJsonToMap m_jsonToMap;
    const TJsonTextToMap m_jsonTextToMap;
    int m_lineCount = 0;
    bool m_atEnd = false;
    QByteArray m_rest; // read beyond the last whole line

    std::deque<std::shared_ptr<TBlock>> m_ahead; // in the file's order
    std::shared_ptr<TBlock> m_current;
    qsizetype m_next = 0;

    std::mutex m_guard;
    std::condition_variable m_queued;
    std::condition_variable m_ready;
    std::deque<std::shared_ptr<TBlock>> m_queue; // waiting for a helper
    bool m_stop = false;
    std::vector<std::thread> m_helpers;
};
