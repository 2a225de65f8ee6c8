#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QStringList>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;
struct TDBHashMapKeys;

// The columns of a statement's result and the keys its rows are stored under, kept with the
// statement so that a run of a kept statement need not read its hundred column names again.
struct TStatementColumns {
    QStringList names;
    std::shared_ptr<const TDBHashMapKeys> keys;
    // How often SQLite had prepared the statement again when they were read: a change of the
    // schema prepares it again and may change its columns.
    int reprepared = 0;
};

// A statement's text as SQLite reads it, with its hash made once: the text goes through a few
// look-ups on every run, and hashing it each time cost more than a short statement's own work.
struct TStatementText {
    QByteArray utf8;
    size_t hash = 0;

    TStatementText() = default;
    explicit TStatementText(QByteArray text) : utf8(std::move(text)), hash(qHash(utf8)) {}
    // A text kept and the text looked for are mostly copies of one made once: the same bytes.
    friend bool operator==(const TStatementText &a, const TStatementText &b)
    {
        return a.hash == b.hash && (a.utf8.isSharedWith(b.utf8) || a.utf8 == b.utf8);
    }
    friend size_t qHash(const TStatementText &text, size_t seed = 0) noexcept { return text.hash ^ seed; }
};

// A kept statement and the columns of its last result (none before it has given rows).
struct TKeptStatement {
    sqlite3_stmt *statement = nullptr;
    std::shared_ptr<const TStatementColumns> columns;
    // Where a taken statement is kept, so that giving it back looks for no place: the handle's
    // statements stay where they are while one of them runs.
    void *place = nullptr;
};

// Prepared statements kept per physical connection, keyed by their text: the table classes run
// the same few statements again and again, and preparing a joined statement over the wide order
// tables costs more than running it. A statement is marked taken while it runs, so two users
// never share one.
namespace StatementCache {
// The cached statement of this text on this connection, or none (also while another user has it).
TKeptStatement take(sqlite3 *db, const TStatementText &sql);
// Resets the statement and keeps it with its columns for the next user of the text (finalized
// when the text keeps another statement). A connection keeps a few dozen texts: a new one
// takes the place of the one unused the longest. Its values stay bound unless clearBindings:
// a user that binds every parameter before each run, as TDBQuery does, need not clear them, and
// a value left bound is never read before it is bound again.
void give(sqlite3 *db, const TStatementText &sql, TKeptStatement &&kept, bool clearBindings = true);
// Finalizes every statement of the connection; called before it closes.
void forget(sqlite3 *db);
}
