#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

class TDBConnection;
struct sqlite3;
namespace benchmark { class State; }

// The anchor of a layer benchmark: the very statement the layer ran, prepared once with its
// parameters and the layer's values bound to them anew before each run (numbers as numbers,
// texts left in place for SQLite to read), stepped directly through SQLite on the same file with
// the connection's page cache, file mapping and threading mode, every column of every row read.
namespace RawSqlite {
// One read-only handle per file, kept open like the layer's pooled handles.
sqlite3 *Handle(const QString &path);
void CloseHandles();
// Captures the last statement that work runs on the registered database and measures it raw.
// TOLVIA_BENCH_PRINT_SQL=1 prints it.
void Anchor(benchmark::State &state, const std::function<void(TDBConnection &)> &work);
// The same for several works: each one's last statement, stepped one after another.
void AnchorEach(benchmark::State &state, const std::vector<std::function<void(TDBConnection &)>> &works);
// Every statement work runs, stepped one after another: the anchor of a read of several statements.
void AnchorAll(benchmark::State &state, const std::function<void(TDBConnection &)> &work);
}
