#include "uStatementCache.h"

#include <QHash>

#include <sqlite3.h>

#include <mutex>

namespace {

constexpr int kMaxStatementsPerConnection = 64;

// A kept statement stays in its place while it runs, so that handing it back finds its place
// without making one anew.
struct Slot {
    TKeptStatement kept;
    bool taken = false;
};

struct Cache {
    std::mutex guard;
    QHash<sqlite3 *, QHash<TStatementText, Slot>> statements;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

} // namespace

namespace StatementCache {

TKeptStatement take(sqlite3 *db, const TStatementText &sql)
{
    Cache &c = cache();
    std::lock_guard lock(c.guard);
    auto connection = c.statements.find(db);
    if (connection == c.statements.end())
        return {};
    auto slot = connection->find(sql);
    if (slot == connection->end() || slot->taken)
        return {};
    slot->taken = true;
    return slot->kept;
}

void give(sqlite3 *db, const TStatementText &sql, TKeptStatement statement)
{
    sqlite3_reset(statement.statement);
    sqlite3_clear_bindings(statement.statement);
    Cache &c = cache();
    {
        std::lock_guard lock(c.guard);
        QHash<TStatementText, Slot> &kept = c.statements[db];
        auto slot = kept.find(sql);
        if (slot != kept.end()) {
            // Its own place: free again, with the columns of this run.
            if (slot->taken && slot->kept.statement == statement.statement) {
                slot->kept = std::move(statement);
                slot->taken = false;
                return;
            }
        } else if (kept.size() < kMaxStatementsPerConnection) {
            kept.insert(sql, Slot{std::move(statement), false});
            return;
        }
    }
    sqlite3_finalize(statement.statement);
}

void forget(sqlite3 *db)
{
    QHash<TStatementText, Slot> kept;
    {
        Cache &c = cache();
        std::lock_guard lock(c.guard);
        kept = c.statements.take(db);
    }
    for (const Slot &slot : std::as_const(kept))
        sqlite3_finalize(slot.kept.statement);
}

} // namespace StatementCache
