#pragma once

#include <QByteArray>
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

// A kept statement and the columns of its last result (none before it has given rows).
struct TKeptStatement {
    sqlite3_stmt *statement = nullptr;
    std::shared_ptr<const TStatementColumns> columns;
};

// Prepared statements kept per physical connection, keyed by their text: the table classes run
// the same few statements again and again, and preparing a joined statement over the wide order
// tables costs more than running it. A statement is taken out while it runs, so two users
// never share one.
namespace StatementCache {
// The cached statement of this text on this connection, or none.
TKeptStatement take(sqlite3 *db, const QByteArray &sql);
// Resets the statement and keeps it with its columns for the next user of the text (finalized
// when the connection's cache is full).
void give(sqlite3 *db, const QByteArray &sql, TKeptStatement kept);
// Finalizes every statement of the connection; called before it closes.
void forget(sqlite3 *db);
}
