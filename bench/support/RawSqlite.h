#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <utility>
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

// The anchor of a write: its statements as the layer ran them (StatementTrace::AllPairsOf, text and
// text with the values written in), each prepared once from its own text on a writable handle of
// the file with the connection's settings, the layer's values bound anew before each run, and
// stepped one after another, transaction statements included.
class Replay
{
public:
    Replay(const QString &path, const std::vector<std::pair<std::string, std::string>> &captured);
    ~Replay();
    Replay(const Replay &) = delete;
    Replay &operator=(const Replay &) = delete;
    // Runs every statement once; raises on the first that fails.
    void Run();
    size_t Size() const;

private:
    struct Statements;
    std::unique_ptr<Statements> m_statements;
};
}
