#include "uSqlitePool.h"

#include "uStatementCache.h"
#include "uTolviaError.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kMaxIdlePerFile = 8;

// SQLite counts every allocation under one mutex of the whole process so that it can report its
// memory use, which nothing here asks for: reads side by side on worker threads (the reports,
// the restore, the conversion) then wait on each other at every allocation. The count is off
// from before the library's first use in the process.
[[maybe_unused]] const bool kAllocationsUncounted = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
}();

// The idle handles of one file. A shop has one file (two while a conversion reads the older
// one), so the files are looked through rather than hashed: a connection per counter operation
// asks for its file twice, and its path is mostly the very string registered, compared at once.
struct FileHandles {
    QString file;
    QList<sqlite3 *> idle;
    // The handle the last connection on the file gave back, for the next one to take without the
    // pool's guard: a thread at the counter runs one connection after another on the same file.
    std::atomic<sqlite3 *> spare{nullptr};
};

struct Pool {
    std::mutex guard;
    std::vector<std::shared_ptr<FileHandles>> files;
    QHash<sqlite3 *, QString> owner;
};

// Counts the times every idle handle was closed: a thread's memory of a file's handles is good
// only while it has not changed. Outside the pool, so that a connection taking its thread's spare
// handle and giving it back looks at no more than this.
std::atomic<quint64> gClosings{0};

Pool &pool()
{
    static Pool instance;
    return instance;
}

// Under the pool's guard.
const std::shared_ptr<FileHandles> &handlesOf(Pool &p, const QString &file)
{
    for (const std::shared_ptr<FileHandles> &handles : p.files) {
        if (handles->file.isSharedWith(file) || handles->file == file)
            return handles;
    }
    auto handles = std::make_shared<FileHandles>();
    handles->file = file;
    return p.files.emplace_back(std::move(handles));
}

QList<sqlite3 *> &idleOf(Pool &p, const QString &file)
{
    return handlesOf(p, file)->idle;
}

// What a thread knows of the file it last took a handle of, and the handle it took.
struct ThreadFile {
    QString file;
    std::shared_ptr<FileHandles> handles;
    quint64 closings = 0;
    sqlite3 *taken = nullptr;
};

ThreadFile &threadFile()
{
    thread_local ThreadFile known;
    return known;
}

// Under the pool's guard: the thread now holds `taken` of that file.
void noteTaken(Pool &p, const QString &file, sqlite3 *taken)
{
    ThreadFile &known = threadFile();
    if (!known.handles || !(known.file.isSharedWith(file) || known.file == file)
        || known.closings != gClosings.load()) {
        known.handles = handlesOf(p, file);
        known.file = file;
        known.closings = gClosings.load();
    }
    known.taken = taken;
}

void execOrRaise(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw TolviaError(message);
    }
}

// SQLite's temporary b-trees (an In list, Distinct, Union, a sort) take a few page-sized blocks
// and give them back within each statement. With the C library's default the free top of the
// heap then goes back to the system after nearly every such statement and is asked for again on
// the next: two system calls and a run of page faults, several times the statement's own work.
// The heap keeps that much free at its top instead; the row sets still give all free memory
// back when a large read ends (TDBRowSet::ReleaseFreeMemory).
void keepFreeHeapTop()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
    });
#endif
}

sqlite3 *openHandle(const TConnectionDefinition &definition)
{
    keepFreeHeapTop();
    sqlite3 *db = nullptr;
    const QByteArray path = definition.Database.toUtf8();
    const int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("unable to open database file");
        sqlite3_close(db);
        throw TolviaError(message);
    }
    try {
        sqlite3_busy_timeout(db, definition.BusyTimeout);
        const QByteArray settings =
            "PRAGMA page_size=" + QByteArray::number(definition.PageSize) + ";"
            "PRAGMA encoding='UTF-8';"
            "PRAGMA locking_mode=NORMAL;"
            "PRAGMA journal_mode=" + definition.JournalMode.toLatin1() + ";"
            "PRAGMA synchronous=" + definition.Synchronous.toLatin1() + ";"
            "PRAGMA foreign_keys=" + QByteArray(definition.ForeignKeys ? "ON" : "OFF") + ";"
            "PRAGMA automatic_index=ON;"
            // 16 MB of pages per connection: the counter screens read the same recent rows again and again.
            "PRAGMA cache_size=-16384;"
            // Reads go through a mapping of the file rather than a system call per page: a search
            // by tag touches pages all over a large shop's file. Writes still go through the
            // journal as before.
            "PRAGMA mmap_size=" + QByteArray::number(SqlitePool::kMappedBytes) + ";";
        execOrRaise(db, settings.constData());
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

bool attachedOthers(sqlite3 *db)
{
    // main and temp only: anything more is an attachment that a later user must not inherit.
    return sqlite3_db_name(db, 2) != nullptr;
}

} // namespace

namespace SqlitePool {

sqlite3 *acquireIdle(const QString &database)
{
    ThreadFile &known = threadFile();
    if (known.handles && known.closings == gClosings.load()
        && (known.file.isSharedWith(database) || known.file == database)) {
        if (sqlite3 *db = known.handles->spare.exchange(nullptr)) {
            known.taken = db;
            return db;
        }
    }
    Pool &p = pool();
    std::lock_guard lock(p.guard);
    FileHandles &handles = *handlesOf(p, database);
    sqlite3 *db = handles.spare.exchange(nullptr);
    if (!db && !handles.idle.isEmpty())
        db = handles.idle.takeLast();
    if (db)
        noteTaken(p, database, db);
    return db;
}

sqlite3 *acquire(const TConnectionDefinition &definition)
{
    if (sqlite3 *db = acquireIdle(definition.Database))
        return db;
    Pool &p = pool();
    sqlite3 *db = openHandle(definition);
    std::lock_guard lock(p.guard);
    p.owner.insert(db, definition.Database);
    noteTaken(p, definition.Database, db);
    return db;
}

void release(sqlite3 *handle)
{
    if (!handle)
        return;
    bool keep = sqlite3_get_autocommit(handle) != 0 && !attachedOthers(handle);
    // The handle this thread took last goes back as its file's spare when that is free.
    ThreadFile &known = threadFile();
    if (keep && handle == known.taken && known.handles && known.closings == gClosings.load()) {
        known.taken = nullptr;
        sqlite3 *none = nullptr;
        if (known.handles->spare.compare_exchange_strong(none, handle)) {
            // Closing every idle handle counts first and then takes the spares: when it has
            // counted meanwhile, the spare may have been taken already or may never be, so the
            // handle goes back as any other.
            if (known.closings == gClosings.load())
                return;
            handle = known.handles->spare.exchange(nullptr);
            if (!handle)
                return;
            keep = sqlite3_get_autocommit(handle) != 0 && !attachedOthers(handle);
        }
    }
    Pool &p = pool();
    std::unique_lock lock(p.guard);
    const auto owner = p.owner.constFind(handle);
    QList<sqlite3 *> &idle = idleOf(p, owner == p.owner.cend() ? QString() : owner.value());
    if (keep && idle.size() < kMaxIdlePerFile) {
        idle.append(handle);
        return;
    }
    p.owner.remove(handle);
    lock.unlock();
    StatementCache::forget(handle);
    sqlite3_close_v2(handle);
}

void closeAll()
{
    Pool &p = pool();
    QList<sqlite3 *> handles;
    {
        std::lock_guard lock(p.guard);
        gClosings.fetch_add(1);
        for (const std::shared_ptr<FileHandles> &file : p.files) {
            if (sqlite3 *spare = file->spare.exchange(nullptr))
                handles.append(spare);
            handles += file->idle;
        }
        for (sqlite3 *handle : handles)
            p.owner.remove(handle);
        p.files.clear();
    }
    for (sqlite3 *handle : handles) {
        StatementCache::forget(handle);
        sqlite3_close_v2(handle);
    }
}

} // namespace SqlitePool
