#pragma once

#include "uDataModule.h"

struct sqlite3;

// Physical SQLite connections behind "TolviaDB", kept open between TDBConnection objects so
// that a connection per operation stays cheap. A handle serves one connection at a time (the
// pool hands it over under its lock), so it is opened without its own mutex.
namespace SqlitePool {
// The bytes of its file a handle reads through a mapping (PRAGMA mmap_size).
inline constexpr long long kMappedBytes = 1073741824;
// Opens or reuses a handle on the definition's file, with its settings applied. Raises on failure.
sqlite3 *acquire(const TConnectionDefinition &definition);
// An open handle on the file when one is idle, else nullptr; never opens one (opening applies
// settings that can wait for another connection's lock).
sqlite3 *acquireIdle(const QString &database);
// Gives a handle back. One left inside a transaction or with a database attached is closed.
void release(sqlite3 *handle);
void closeAll();
}
