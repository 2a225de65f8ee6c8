#include "RawSqlite.h"

#include "StatementTrace.h"

#include "foundation/uDataModule.h"

#include <QFile>
#include <QHash>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <iostream>

namespace {

QHash<QString, sqlite3 *> &handles()
{
    static QHash<QString, sqlite3 *> open;
    return open;
}

qint64 stepAll(sqlite3_stmt *statement)
{
    qint64 cells = 0;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER: cells += sqlite3_column_int64(statement, c) != 0; break;
            case SQLITE_FLOAT: cells += sqlite3_column_double(statement, c) != 0; break;
            case SQLITE_TEXT: cells += sqlite3_column_bytes(statement, c) > 0; break;
            default: break;
            }
        }
    }
    sqlite3_reset(statement);
    return cells;
}

} // namespace

namespace RawSqlite {

sqlite3 *Handle(const QString &path)
{
    sqlite3 *&db = handles()[path];
    if (!db) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(db, "PRAGMA cache_size=-16384; PRAGMA mmap_size=1073741824;", nullptr, nullptr, nullptr);
    }
    return db;
}

void CloseHandles()
{
    for (sqlite3 *db : std::as_const(handles()))
        sqlite3_close(db);
    handles().clear();
}

void Anchor(benchmark::State &state, const std::function<void(TDBConnection &)> &work)
{
    AnchorEach(state, {work});
}

void AnchorEach(benchmark::State &state, const std::vector<std::function<void(TDBConnection &)>> &works)
{
    sqlite3 *db = Handle(TfDataModule::Definition().Database);
    std::vector<sqlite3_stmt *> statements;
    const auto finalizeAll = [&statements] {
        for (sqlite3_stmt *statement : statements)
            sqlite3_finalize(statement);
    };
    for (const auto &work : works) {
        const std::string sql = StatementTrace::LastOf(work);
        if (sql.empty()) {
            finalizeAll();
            state.SkipWithError("the statement could not be captured");
            return;
        }
        if (qEnvironmentVariableIsSet("TOLVIA_BENCH_PRINT_SQL"))
            std::cerr << sql << "\n\n";
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            finalizeAll();
            state.SkipWithError(sqlite3_errmsg(db));
            return;
        }
        statements.push_back(statement);
    }
    for (auto _ : state)
        for (sqlite3_stmt *statement : statements)
            benchmark::DoNotOptimize(stepAll(statement));
    finalizeAll();
}

} // namespace RawSqlite
