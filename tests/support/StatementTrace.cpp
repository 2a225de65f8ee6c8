#include "StatementTrace.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDataModule.h"
#include "foundation/uSqlitePool.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include <sqlite3.h>

#include <stdexcept>

namespace {

int keepStatement(unsigned, void *context, void *statement, void *)
{
    char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
    if (sql)
        static_cast<std::vector<std::string> *>(context)->push_back(sql);
    sqlite3_free(sql);
    return 0;
}

// Sets the trace on every idle pooled handle, opening one when none is idle, so that whichever
// the next connection takes reports to context (nullptr takes the trace off again).
void traceIdleHandles(std::vector<std::string> *context)
{
    const TConnectionDefinition definition = TfDataModule::Definition();
    QList<sqlite3 *> handles;
    while (sqlite3 *handle = SqlitePool::acquireIdle(definition.Database))
        handles.append(handle);
    if (handles.isEmpty())
        handles.append(SqlitePool::acquire(definition));
    for (sqlite3 *handle : handles) {
        if (context)
            sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, keepStatement, context);
        else
            sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        SqlitePool::release(handle);
    }
}

} // namespace

namespace StatementTrace {

std::string LastOf(const std::function<void(TDBConnection &)> &work)
{
    const std::vector<std::string> all = AllOf(work);
    return all.empty() ? std::string() : all.back();
}

std::vector<std::string> AllOf(const std::function<void(TDBConnection &)> &work)
{
    std::vector<std::string> all;
    traceIdleHandles(&all);
    struct Untrace {
        ~Untrace() { traceIdleHandles(nullptr); }
    } untrace;
    {
        TDBConnection connection;
        connection.DBOpen();
        work(connection);
    }
    return all;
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
