#include "uStatementCache.h"

#include <QHash>

#include <sqlite3.h>

#include <mutex>

namespace {

constexpr int kMaxStatementsPerConnection = 64;

struct Cache {
    std::mutex guard;
    QHash<sqlite3 *, QHash<QByteArray, TKeptStatement>> statements;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

} // namespace

namespace StatementCache {

TKeptStatement take(sqlite3 *db, const QByteArray &sql)
{
    Cache &c = cache();
    std::lock_guard lock(c.guard);
    auto connection = c.statements.find(db);
    if (connection == c.statements.end())
        return {};
    return connection->take(sql);
}

void give(sqlite3 *db, const QByteArray &sql, TKeptStatement statement)
{
    sqlite3_reset(statement.statement);
    sqlite3_clear_bindings(statement.statement);
    Cache &c = cache();
    {
        std::lock_guard lock(c.guard);
        QHash<QByteArray, TKeptStatement> &kept = c.statements[db];
        if (kept.size() < kMaxStatementsPerConnection) {
            // One look-up: a text kept already keeps its statement, this one goes.
            TKeptStatement &slot = kept[sql];
            if (!slot.statement) {
                slot = std::move(statement);
                return;
            }
        }
    }
    sqlite3_finalize(statement.statement);
}

void forget(sqlite3 *db)
{
    QHash<QByteArray, TKeptStatement> kept;
    {
        Cache &c = cache();
        std::lock_guard lock(c.guard);
        kept = c.statements.take(db);
    }
    for (const TKeptStatement &statement : std::as_const(kept))
        sqlite3_finalize(statement.statement);
}

} // namespace StatementCache
