#include "uStatementCache.h"

#include <QHash>

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

namespace {

constexpr int kMaxStatementsPerConnection = 64;

// A kept statement stays in its place while it runs, so that handing it back finds its place
// without making one anew.
struct Slot {
    TKeptStatement kept;
    bool taken = false;
    // When it was last taken, on its handle's count of takes.
    quint64 lastUse = 0;
    // Its text, shared with the key: while the slot stays, no other text is made in its bytes.
    QByteArray text;
};

// The statements of one handle. A day at the counter runs far more texts than a handle keeps:
// a new one takes the place of the one unused the longest, so that the texts in use stay.
struct Kept {
    QHash<TStatementText, Slot> byText;
    quint64 uses = 0;
    // Counts the texts added and removed: the slots stay where they are while it is the same.
    quint64 changes = 0;
};

// The outer map is guarded; each handle's own map is used only by the one connection that holds
// the handle, which needs no lock for it: the map stays where it is until its handle is
// forgotten, and a handle is forgotten only by its holder or while it is idle in the pool.
struct Cache {
    std::mutex guard;
    QHash<sqlite3 *, std::shared_ptr<Kept>> statements;
};

// Counts the handles forgotten so far: a thread's memory of a handle's map is good while no
// handle has been forgotten since, so that a handle opened later at the same address is never
// taken for the old one. Outside the cache, so that a look at it needs no more.
std::atomic<quint64> gForgotten{0};

Cache &cache()
{
    static Cache instance;
    return instance;
}

// The map of a handle its caller holds. A counter operation takes a handle from the pool,
// mostly the same one its thread had before, and then asks for its map twice: the thread
// remembers the last map it used rather than looking it up under the lock each time.
// A thread's memory of the handle it used last: its map and the slots of the few texts it took
// from it last, so that taking one of them again looks nothing up.
struct LastUsed {
    sqlite3 *db = nullptr;
    Kept *kept = nullptr;
    quint64 forgotten = 0;
    struct Seen {
        const char *text = nullptr;
        Slot *slot = nullptr;
        quint64 changes = 0;
    };
    static constexpr int kSeen = 8;
    std::array<Seen, kSeen> seen{};
    int next = 0;
    // The one found last, looked at first: a connection per counter operation mostly runs the
    // text of the one before it.
    int last = 0;
};

LastUsed &lastUsed()
{
    thread_local LastUsed last;
    return last;
}

inline Kept &keptOf(sqlite3 *db, LastUsed &last = lastUsed())
{
    const quint64 forgotten = gForgotten.load(std::memory_order_acquire);
    if (last.db == db && last.kept && last.forgotten == forgotten)
        return *last.kept;
    Cache &c = cache();
    std::lock_guard lock(c.guard);
    std::shared_ptr<Kept> &kept = c.statements[db];
    if (!kept)
        kept = std::make_shared<Kept>();
    last = LastUsed{};
    last.db = db;
    last.kept = kept.get();
    last.forgotten = forgotten;
    return *kept;
}

// The slot of a text this thread took from the handle before, while the handle's map has not
// changed since: the slot holds the text's bytes, so bytes at the same place are that text.
Slot *seenSlot(LastUsed &last, const Kept &kept, const TStatementText &sql)
{
    const char *const text = sql.utf8.constData();
    const auto holds = [&](const LastUsed::Seen &seen) {
        return seen.text == text && seen.changes == kept.changes && seen.slot->text.constData() == text;
    };
    if (const LastUsed::Seen &latest = last.seen[size_t(last.last)]; holds(latest))
        return latest.slot;
    for (int at = 0; at < LastUsed::kSeen; ++at) {
        if (holds(last.seen[size_t(at)])) {
            last.last = at;
            return last.seen[size_t(at)].slot;
        }
    }
    return nullptr;
}

} // namespace

namespace StatementCache {

TKeptStatement take(sqlite3 *db, const TStatementText &sql)
{
    LastUsed &last = lastUsed();
    Kept &kept = keptOf(db, last);
    Slot *slot = seenSlot(last, kept, sql);
    if (!slot) {
        auto found = kept.byText.find(sql);
        if (found == kept.byText.end())
            return {};
        slot = &*found;
        last.seen[size_t(last.next)] = LastUsed::Seen{slot->text.constData(), slot, kept.changes};
        last.last = last.next;
        last.next = (last.next + 1) % LastUsed::kSeen;
    }
    if (slot->taken)
        return {};
    slot->taken = true;
    slot->lastUse = ++kept.uses;
    // The columns go with the statement while it runs and come back with it.
    TKeptStatement taken;
    taken.statement = slot->kept.statement;
    taken.columns = std::move(slot->kept.columns);
    taken.place = slot;
    return taken;
}

void give(sqlite3 *db, const TStatementText &sql, TKeptStatement &&statement, bool clearBindings)
{
    sqlite3_reset(statement.statement);
    if (clearBindings)
        sqlite3_clear_bindings(statement.statement);
    if (auto *own = static_cast<Slot *>(statement.place)) {
        if (own->taken && own->kept.statement == statement.statement) {
            statement.place = nullptr;
            own->kept = std::move(statement);
            own->taken = false;
            return;
        }
    }
    Kept &kept = keptOf(db);
    auto slot = kept.byText.find(sql);
    if (slot != kept.byText.end()) {
        // Its own place: free again, with the columns of this run.
        if (slot->taken && slot->kept.statement == statement.statement) {
            statement.place = nullptr;
            slot->kept = std::move(statement);
            slot->taken = false;
            return;
        }
        // Another statement of the same text, prepared while the kept one ran: it goes.
        sqlite3_finalize(statement.statement);
        return;
    }
    if (kept.byText.size() >= kMaxStatementsPerConnection) {
        // Looked for only when a new text comes to a full handle, which prepares it anyway.
        auto oldest = kept.byText.end();
        for (auto it = kept.byText.begin(); it != kept.byText.end(); ++it) {
            if (!it->taken && (oldest == kept.byText.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        }
        if (oldest == kept.byText.end()) {
            sqlite3_finalize(statement.statement);
            return;
        }
        sqlite3_finalize(oldest->kept.statement);
        kept.byText.erase(oldest);
        ++kept.changes;
    }
    statement.place = nullptr;
    kept.byText.insert(sql, Slot{std::move(statement), false, ++kept.uses, sql.utf8});
    ++kept.changes;
}

void forget(sqlite3 *db)
{
    std::shared_ptr<Kept> kept;
    {
        Cache &c = cache();
        std::lock_guard lock(c.guard);
        kept = c.statements.take(db);
        gForgotten.fetch_add(1, std::memory_order_release);
    }
    if (!kept)
        return;
    for (const Slot &slot : std::as_const(kept->byText))
        sqlite3_finalize(slot.kept.statement);
}

} // namespace StatementCache
