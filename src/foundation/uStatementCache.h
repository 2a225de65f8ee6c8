#pragma once

#include <QByteArray>

struct sqlite3;
struct sqlite3_stmt;

// Prepared statements kept per physical connection, keyed by their text: the table classes run
// the same few statements again and again, and preparing a joined statement over the wide order
// tables costs more than running it. A statement is taken out while it runs, so two users
// never share one.
namespace StatementCache {
// The cached statement of this text on this connection, or nullptr.
sqlite3_stmt *take(sqlite3 *db, const QByteArray &sql);
// Resets the statement and keeps it for the next user of the text (finalized when the
// connection's cache is full).
void give(sqlite3 *db, const QByteArray &sql, sqlite3_stmt *statement);
// Finalizes every statement of the connection; called before it closes.
void forget(sqlite3 *db);
}
