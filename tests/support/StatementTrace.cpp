#include "StatementTrace.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDataModule.h"
#include "foundation/uSqlitePool.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include <sqlite3.h>

#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace {

struct Kept {
    std::vector<std::string> statements;
    bool valuesWrittenIn = true;
    // With both, each statement's text as prepared comes in texts, beside statements.
    bool both = false;
    std::vector<std::string> texts;
    // The compilations counted so far, and each statement's count of compilations again as last
    // seen (seeded from the statements kept prepared before the work began).
    int prepares = 0;
    std::unordered_map<sqlite3_stmt *, int> reprepares;
};

void countPrepares(Kept &kept, sqlite3_stmt *prepared)
{
    // The trace comes before a run is counted: a statement on its first run is a new one, even
    // where SQLite gave it the address of one finalized before.
    const int runs = sqlite3_stmt_status(prepared, SQLITE_STMTSTATUS_RUN, 0);
    const int again = sqlite3_stmt_status(prepared, SQLITE_STMTSTATUS_REPREPARE, 0);
    const auto seen = kept.reprepares.find(prepared);
    if (runs == 0 || seen == kept.reprepares.end())
        kept.prepares += 1 + again;
    else
        kept.prepares += again - seen->second;
    kept.reprepares[prepared] = again;
}

int keepStatement(unsigned, void *context, void *statement, void *text)
{
    Kept &kept = *static_cast<Kept *>(context);
    auto *prepared = static_cast<sqlite3_stmt *>(statement);
    // A trigger's program reports itself as a comment; it is compiled with its statement.
    if (!std::string_view(static_cast<const char *>(text)).starts_with("--"))
        countPrepares(kept, prepared);
    if (!kept.valuesWrittenIn) {
        kept.statements.push_back(sqlite3_sql(prepared));
        return 0;
    }
    if (kept.both)
        kept.texts.push_back(sqlite3_sql(prepared));
    char *sql = sqlite3_expanded_sql(prepared);
    if (sql)
        kept.statements.push_back(sql);
    sqlite3_free(sql);
    return 0;
}

// Sets the trace on every idle pooled handle, opening one when none is idle, so that whichever
// the next connection takes reports to context (nullptr takes the trace off again).
void traceIdleHandles(Kept *context)
{
    const TConnectionDefinition definition = TfDataModule::Definition();
    QList<sqlite3 *> handles;
    while (sqlite3 *handle = SqlitePool::acquireIdle(definition.Database))
        handles.append(handle);
    if (handles.isEmpty())
        handles.append(SqlitePool::acquire(definition));
    for (sqlite3 *handle : handles) {
        for (sqlite3_stmt *kept = context ? sqlite3_next_stmt(handle, nullptr) : nullptr; kept;
             kept = sqlite3_next_stmt(handle, kept))
            context->reprepares[kept] = sqlite3_stmt_status(kept, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (context)
            sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, keepStatement, context);
        else
            sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        SqlitePool::release(handle);
    }
}

} // namespace

namespace StatementTrace {

namespace {

Kept traced(const std::function<void(TDBConnection &)> &work, bool valuesWrittenIn, bool both = false)
{
    Kept kept;
    kept.valuesWrittenIn = valuesWrittenIn;
    kept.both = both;
    traceIdleHandles(&kept);
    struct Untrace {
        ~Untrace() { traceIdleHandles(nullptr); }
    } untrace;
    {
        TDBConnection connection;
        connection.DBOpen();
        work(connection);
    }
    return kept;
}

} // namespace

std::string LastOf(const std::function<void(TDBConnection &)> &work)
{
    const std::vector<std::string> all = AllOf(work);
    return all.empty() ? std::string() : all.back();
}

std::string LastTextOf(const std::function<void(TDBConnection &)> &work)
{
    const std::vector<std::string> all = traced(work, false).statements;
    return all.empty() ? std::string() : all.back();
}

std::vector<std::string> AllOf(const std::function<void(TDBConnection &)> &work)
{
    return traced(work, true).statements;
}

std::vector<std::string> AllTextsOf(const std::function<void(TDBConnection &)> &work)
{
    return traced(work, false).statements;
}

std::vector<std::pair<std::string, std::string>> AllPairsOf(const std::function<void(TDBConnection &)> &work)
{
    Kept kept = traced(work, true, true);
    std::vector<std::pair<std::string, std::string>> pairs;
    // A statement SQLite could not write out with its values is left out of both.
    if (kept.texts.size() != kept.statements.size())
        return pairs;
    for (size_t i = 0; i < kept.texts.size(); ++i)
        pairs.emplace_back(std::move(kept.texts[i]), std::move(kept.statements[i]));
    return pairs;
}

int PreparesOf(const std::function<void(TDBConnection &)> &work)
{
    return traced(work, false).prepares;
}

QString PlanOf(const std::string &sql)
{
    sqlite3 *db = nullptr;
    const QByteArray path = QFile::encodeName(TfDataModule::Definition().Database);
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open the database for its query plan");
    }
    sqlite3_stmt *statement = nullptr;
    const std::string explain = "Explain Query Plan " + sql;
    if (sqlite3_prepare_v2(db, explain.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(message);
    }
    QStringList steps;
    while (sqlite3_step(statement) == SQLITE_ROW)
        steps.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 3))));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return steps.join(u'\n');
}

} // namespace StatementTrace
