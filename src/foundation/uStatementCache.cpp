#include "uStatementCache.h"

#include <QHash>

#include <sqlite3.h>

#include <mutex>

namespace {

constexpr int kMaxStatementsPerConnection = 64;

struct Cache {
    std::mutex guard;
    QHash<sqlite3 *, QHash<QByteArray, sqlite3_stmt *>> statements;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

} // namespace

namespace StatementCache {

sqlite3_stmt *take(sqlite3 *db, const QByteArray &sql)
{
    Cache &c = cache();
    std::lock_guard lock(c.guard);
    auto connection = c.statements.find(db);
    if (connection == c.statements.end())
        return nullptr;
    return connection->take(sql);
}

void give(sqlite3 *db, const QByteArray &sql, sqlite3_stmt *statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    Cache &c = cache();
    {
        std::lock_guard lock(c.guard);
        QHash<QByteArray, sqlite3_stmt *> &kept = c.statements[db];
        if (kept.size() < kMaxStatementsPerConnection) {
            // One look-up: a text kept already keeps its statement, this one goes.
            sqlite3_stmt *&slot = kept[sql];
            if (!slot) {
                slot = statement;
                return;
            }
        }
    }
    sqlite3_finalize(statement);
}

void forget(sqlite3 *db)
{
    QHash<QByteArray, sqlite3_stmt *> kept;
    {
        Cache &c = cache();
        std::lock_guard lock(c.guard);
        kept = c.statements.take(db);
    }
    for (sqlite3_stmt *statement : std::as_const(kept))
        sqlite3_finalize(statement);
}

} // namespace StatementCache
