#include "uDBConnection.h"

#include "uBoundedMemo.h"
#include "uDataModule.h"
#include "uLog.h"
#include "uParams.h"
#include "uSqlitePool.h"
#include "uTolviaError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QThread>

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

bool onMainThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void execSql(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw TolviaError(message);
    }
}

QString replaceFirst(QString text, const QString &from, const QString &to)
{
    const qsizetype at = text.indexOf(from);
    if (at >= 0)
        text.replace(at, from.size(), to);
    return text;
}

// Whether some "#And" opens a parenthesised group; most statements have none, and the pattern
// that removes an empty group costs more than the rest of the rewriting.
bool hasGroup(const QString &text)
{
    for (qsizetype at = text.indexOf(u"#And"); at >= 0; at = text.indexOf(u"#And", at + 4)) {
        qsizetype next = at + 4;
        while (next < text.size() && text[next] == u' ')
            ++next;
        if (next < text.size() && text[next] == u'(')
            return true;
    }
    return false;
}

// Both sides of a hand-over first poll for a short while before they sleep: most requests take
// tens of microseconds, and waking a sleeping thread costs as much again. The bounds keep a
// waiting thread from holding a core for long.
constexpr auto kCallerPoll = std::chrono::microseconds(50);
constexpr auto kWorkerPoll = std::chrono::microseconds(200);

constexpr auto kSpinBeforeYield = std::chrono::microseconds(10);

inline void cpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Spins at first (a system call to yield costs about as much as the wait it would save), then
// yields the processor to whatever else wants it.
template <typename Ready>
bool pollFor(std::chrono::microseconds bound, Ready ready)
{
    const auto start = std::chrono::steady_clock::now();
    while (!ready()) {
        const auto waited = std::chrono::steady_clock::now() - start;
        if (waited >= bound)
            return false;
        if (waited < kSpinBeforeYield)
            cpuRelax();
        else
            std::this_thread::yield();
    }
    return true;
}

// Most of the counter's reads take well under a millisecond; handing them to the worker would
// cost more than running them. The main thread runs a read itself for this long at most.
constexpr auto kBriefReadBudget = std::chrono::milliseconds(4);

// Holds a handle to a brief run for its lifetime: a lock held by another connection is not
// waited for, and the statement is interrupted when the budget is spent.
class BriefRun
{
public:
    BriefRun(sqlite3 *db, int busyTimeout)
        : m_db(db), m_busyTimeout(busyTimeout), m_until(std::chrono::steady_clock::now() + kBriefReadBudget)
    {
        sqlite3_busy_timeout(m_db, 0);
        // Every 10,000 steps of the statement's program: a tenth of a millisecond or so, against a
        // budget of four, and each look at the clock costs as much as a few hundred steps.
        sqlite3_progress_handler(m_db, 10000, &BriefRun::spent, this);
    }
    ~BriefRun()
    {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        sqlite3_busy_timeout(m_db, m_busyTimeout);
    }
    BriefRun(const BriefRun &) = delete;
    BriefRun &operator=(const BriefRun &) = delete;

private:
    static int spent(void *context)
    {
        return std::chrono::steady_clock::now() >= static_cast<BriefRun *>(context)->m_until ? 1 : 0;
    }

    sqlite3 *m_db;
    int m_busyTimeout;
    std::chrono::steady_clock::time_point m_until;
};

// A read that ran past the budget on the main thread was interrupted and its work is lost;
// the same statement text is almost always as slow the next time, so it then goes to the
// worker at once. Once it has run well within the budget on the worker a few times in a row
// the main thread tries it again. Only the main thread uses this record.
class SlowReads
{
public:
    bool Contains(const TStatementText &sql) const { return m_fastRuns.contains(sql); }
    void Add(const TStatementText &sql)
    {
        if (m_fastRuns.size() >= kCapacity)
            m_fastRuns.clear();
        m_fastRuns.insert(sql, 0);
    }
    // A run on the worker of a text recorded as slow.
    void Ran(const TStatementText &sql, std::chrono::steady_clock::duration took)
    {
        auto it = m_fastRuns.find(sql);
        if (it == m_fastRuns.end())
            return;
        if (took >= kBriefReadBudget / 2)
            *it = 0;
        else if (++*it >= kFastRunsToForget)
            m_fastRuns.erase(it);
    }

private:
    static constexpr qsizetype kCapacity = 256;
    static constexpr int kFastRunsToForget = 3;
    QHash<TStatementText, int> m_fastRuns;
};

SlowReads &slowReads()
{
    static SlowReads reads;
    return reads;
}

} // namespace

// The thread that carries out a connection's requests. The caller hands it one task at a time
// and waits for it; between connections it waits in the pool.
class DBWorker
{
public:
    DBWorker() : m_thread([this] { loop(); }) {}
    ~DBWorker()
    {
        {
            std::lock_guard lock(m_guard);
            m_stop = true;
        }
        m_executeEvent.notify_one();
        m_thread.join();
    }

    // Runs the task on the worker. On the main thread the wait keeps events running, in slices
    // of at most 10 ms (a timer or a touch waits no longer than that for the screen to answer,
    // however long the statement runs); elsewhere it only waits.
    void run(std::function<void()> task)
    {
        {
            std::lock_guard lock(m_guard);
            m_task = std::move(task);
            m_done.store(false);
            m_ready.store(true);
        }
        m_executeEvent.notify_one();
        if (pollFor(kCallerPoll, [this] { return m_done.load(); }))
            return;
        const bool pumpEvents = onMainThread();
        std::unique_lock lock(m_guard);
        while (!m_done.load()) {
            if (pumpEvents) {
                lock.unlock();
                QCoreApplication::processEvents();
                lock.lock();
                if (m_done.load())
                    break;
            }
            m_procEvent.wait_for(lock, std::chrono::milliseconds(10), [this] { return m_done.load(); });
        }
    }

private:
    void loop()
    {
        for (;;) {
            pollFor(kWorkerPoll, [this] { return m_ready.load() || m_stop.load(); });
            std::function<void()> task;
            {
                std::unique_lock lock(m_guard);
                m_executeEvent.wait(lock, [this] { return m_ready.load() || m_stop.load(); });
                if (m_stop.load())
                    return;
                m_ready.store(false);
                task = std::move(m_task);
            }
            if (task)
                task();
            {
                std::lock_guard lock(m_guard);
                m_done.store(true);
            }
            m_procEvent.notify_all();
        }
    }

    std::mutex m_guard;
    std::condition_variable m_executeEvent;
    std::condition_variable m_procEvent;
    // Written under the guard, read without it while polling.
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_stop{false};
    std::function<void()> m_task;
    std::thread m_thread;
};

namespace {

constexpr size_t kMaxIdleWorkers = 8;

struct WorkerPool {
    std::mutex guard;
    std::vector<std::unique_ptr<DBWorker>> idle;
};

WorkerPool &workerPool()
{
    static WorkerPool pool;
    return pool;
}

std::unique_ptr<DBWorker> takeWorker()
{
    WorkerPool &pool = workerPool();
    {
        std::lock_guard lock(pool.guard);
        if (!pool.idle.empty()) {
            std::unique_ptr<DBWorker> worker = std::move(pool.idle.back());
            pool.idle.pop_back();
            return worker;
        }
    }
    return std::make_unique<DBWorker>();
}

void giveBack(std::unique_ptr<DBWorker> worker)
{
    WorkerPool &pool = workerPool();
    std::lock_guard lock(pool.guard);
    if (pool.idle.size() < kMaxIdleWorkers)
        pool.idle.push_back(std::move(worker));
    // else the worker ends here, stopping its thread
}

} // namespace

namespace {

// The query of the last connection that ended on this thread, readied for the next one.
std::unique_ptr<TDBQuery> &spareQuery()
{
    thread_local std::unique_ptr<TDBQuery> spare;
    return spare;
}

} // namespace

inline void TDBConnection::closeHandle() noexcept
{
    // Never raises: a release that fails (out of memory) leaves the handle as it was.
    try {
        m_query->Close();
        if (m_handle) {
            SqlitePool::release(m_handle);
            m_handle = nullptr;
        }
        m_connected = false;
    } catch (...) {
    }
}

// DBClose and the end of the connection in one, written where it is used: a counter operation
// ends a connection for each statement or two.
inline void TDBConnection::releaseOnce()
{
    if (m_released)
        return;
    closeHandle();
    m_released = true;
    if (m_worker)
        giveBack(std::move(m_worker));
}

TDBConnection::TDBConnection()
{
    std::unique_ptr<TDBQuery> &spare = spareQuery();
    m_query = spare ? std::move(spare) : std::make_unique<TDBQuery>();
}

TDBConnection::~TDBConnection()
{
    releaseOnce();
    // Its rows stay with the row maps handed out; the query itself keeps nothing of this
    // connection's runs.
    try {
        m_query->park();
        std::unique_ptr<TDBQuery> &spare = spareQuery();
        if (!spare)
            spare = std::move(m_query);
    } catch (...) {
    }
}

void TDBConnection::request(TQueryMode mode, bool raise)
{
    if (m_released)
        throw TolviaError(QStringLiteral("Connection is released"));
    // The worker exists so that the main thread's events keep running while a statement does.
    // Any other caller would only wait for it, so it carries the request out itself and saves
    // the two thread switches of a hand-over; a failure is raised as the worker's would be.
    if (!onMainThread()) {
        try {
            carryOut(mode);
        } catch (const std::exception &e) {
            if (raise)
                throw TolviaError(exceptionMessage(e));
        }
        return;
    }
    bool ok = false;
    QString message;
    auto task = [&] {
        try {
            carryOut(mode);
            ok = true;
        } catch (const std::exception &e) {
            message = exceptionMessage(e);
        }
    };
    if (!((mode == TQueryMode::qmOpen || mode == TQueryMode::qmAny) && openBriefly(mode, ok, message))) {
        if (!m_worker)
            m_worker = takeWorker();
        // The caller's events run meanwhile: the worker reads no value of the caller's.
        m_query->keepValues();
        std::chrono::steady_clock::duration took{};
        m_worker->run([&] {
            const auto started = std::chrono::steady_clock::now();
            task();
            took = std::chrono::steady_clock::now() - started;
        });
        if (mode == TQueryMode::qmOpen || mode == TQueryMode::qmAny)
            slowReads().Ran(m_query->text().utf8, took);
    }
    if (raise && !ok)
        throw TolviaError(message);
}

void TDBConnection::RunBatch(const std::function<void()> &work)
{
    if (m_released)
        throw TolviaError(QStringLiteral("Connection is released"));
    if (!onMainThread()) {
        work();
        return;
    }
    std::exception_ptr raised;
    if (!m_worker)
        m_worker = takeWorker();
    m_worker->run([&] {
        try {
            work();
        } catch (...) {
            raised = std::current_exception();
        }
    });
    if (raised)
        std::rethrow_exception(raised);
}

bool TDBConnection::openBriefly(TQueryMode mode, bool &ok, QString &message)
{
    if (!m_connected)
        return false;
    if (slowReads().Contains(m_query->text().utf8))
        return false;
    if (!m_handle)
        m_handle = SqlitePool::acquireIdle(m_database);
    if (!m_handle)
        return false;
    BriefRun brief(m_handle, m_busyTimeout);
    try {
        m_query->run(m_handle, mode == TQueryMode::qmOpen, false, true, mode == TQueryMode::qmAny);
        ok = true;
    } catch (const TDBQuery::NotBrief &notBrief) {
        // Nothing was changed; the worker runs it from the start, and the next time at once
        // unless only a lock stood in the way.
        if (!notBrief.locked)
            slowReads().Add(m_query->text().utf8);
        return false;
    } catch (const std::exception &e) {
        message = exceptionMessage(e);
    }
    return true;
}

sqlite3 *TDBConnection::handle()
{
    if (!m_connected)
        throw TolviaError(QStringLiteral("Connection is not open"));
    if (!m_handle)
        m_handle = SqlitePool::acquireIdle(m_database);
    if (!m_handle) {
        TConnectionDefinition definition = TfDataModule::Definition();
        definition.Database = m_database;
        m_handle = SqlitePool::acquire(definition);
    }
    return m_handle;
}

void TDBConnection::carryOut(TQueryMode mode)
{
    switch (mode) {
    case TQueryMode::qmNone:
        break;
    case TQueryMode::qmDBConn:
        connect();
        break;
    case TQueryMode::qmDBClose:
        DBClose();
        break;
    case TQueryMode::qmOpen:
        m_query->run(handle(), true, false);
        break;
    case TQueryMode::qmAny:
        m_query->run(handle(), false, false, false, true);
        break;
    case TQueryMode::qmExecSql:
        m_query->run(handle(), false, m_trimToLength);
        break;
    case TQueryMode::qmBeginTran:
        // IMMEDIATE takes the write lock at once: two writers never deadlock upgrading a read.
        execSql(handle(), "BEGIN IMMEDIATE");
        break;
    case TQueryMode::qmRollback:
        execSql(handle(), "ROLLBACK");
        break;
    case TQueryMode::qmCommit:
        execSql(handle(), "COMMIT");
        break;
    }
}

void TDBConnection::connect()
{
    // One look at the registered definition: a counter operation opens a connection for each
    // statement or two.
    if (!TfDataModule::FindDatabase(m_database, m_busyTimeout))
        throw TolviaError(QStringLiteral("Connection definition [TolviaDB] is not found"));
    m_trimToLength = gSystemConfig.DataConv;
    m_connected = true;
}

void TDBConnection::DBOpen()
{
    // Connecting only takes the definition; the file is opened by the first statement on the
    // worker. Neither step here touches the database, so they run on the calling thread while
    // the worker is idle, saving a hand-over per operation.
    if (!DebugOutputEnabled()) {
        connect();
        return;
    }
    QElapsedTimer timer;
    timer.start();
    connect();
    WriteDebug(QStringLiteral("DB 접속시간 : %1").arg(double(timer.nsecsElapsed()) / 1e6, 0, 'f', 3));
}

void TDBConnection::DBClose()
{
    if (!m_released)
        closeHandle();
}

template <typename Run>
bool TDBConnection::runHere(const Run &run)
{
    // Off the main thread a statement runs right here (see request), with what it raises raised
    // as a failure of the connection's.
    if (m_released || onMainThread())
        return false;
    try {
        run(handle());
    } catch (const std::exception &e) {
        throw TolviaError(exceptionMessage(e));
    }
    return true;
}

void TDBConnection::QueryOpen()
{
    if (!runHere([this](sqlite3 *db) { m_query->run(db, true, false); }))
        request(TQueryMode::qmOpen);
}

bool TDBConnection::QueryAny()
{
    if (!runHere([this](sqlite3 *db) { m_query->run(db, false, false, false, true); }))
        request(TQueryMode::qmAny);
    return m_query->m_anyRow;
}

void TDBConnection::QueryExec()
{
    if (!runHere([this](sqlite3 *db) { m_query->run(db, false, m_trimToLength); }))
        request(TQueryMode::qmExecSql);
}
void TDBConnection::BeginTransaction() { request(TQueryMode::qmBeginTran); }
void TDBConnection::Commit() { request(TQueryMode::qmCommit); }
void TDBConnection::Rollback() { request(TQueryMode::qmRollback); }

qint64 TDBConnection::GetLastIncrementValue() const
{
    return m_handle ? qint64(sqlite3_last_insert_rowid(m_handle)) : 0;
}

bool TDBConnection::InTransaction() const
{
    return m_handle && sqlite3_get_autocommit(m_handle) == 0;
}

void TDBConnection::Release() { releaseOnce(); }

const QString &TDBConnection::replaceQuery(const QString &sql)
{
    // Every marker starts with '#'; a text without one goes as it is, still shared. A bulk job
    // sends the same text row after row: it is looked at once. The characters of the last are
    // known without a look at this (ReplaceQuery), and forgotten with it at the thread's end.
    struct LastPlain {
        QString text;
        ~LastPlain() { tLastPlain = TPlainTextSeen{}; }
    };
    thread_local LastPlain last;
    QString &lastPlain = last.text;
    if (sql.isSharedWith(lastPlain))
        return sql;
    // The table classes build the same few texts again and again, and mostly send each as the
    // same string: the last few of this thread are known by their data alone, before the text
    // is hashed or read for a marker, those without one (kept as they are) among them. Each is
    // held here, so its data cannot be freed and reused for another meanwhile.
    struct Replaced {
        QString sql;
        QString text;
    };
    constexpr int kRecent = 8;
    thread_local std::array<Replaced, kRecent> recent;
    thread_local int nextRecent = 0;
    for (const Replaced &r : recent) {
        if (r.sql.isSharedWith(sql))
            return r.text;
    }
    Replaced &r = recent[size_t(nextRecent)];
    nextRecent = (nextRecent + 1) % kRecent;
    if (!sql.contains(u'#')) {
        lastPlain = sql;
        // Only characters of a block of its own, which it keeps alive (never a literal's or
        // another's raw data, which may change under it).
        tLastPlain = lastPlain.data_ptr().d_ptr() ? TPlainTextSeen{lastPlain.constData(), lastPlain.size()} : TPlainTextSeen{};
        r = Replaced{sql, sql};
        return sql;
    }
    static BoundedMemo<QString, QString> memo(512);
    r.text = memo.Get(sql, [&] { return replaceMarkers(sql); });
    r.sql = sql;
    return r.text;
}

QString TDBConnection::replaceMarkers(const QString &sql)
{
    QString text = replaceFirst(sql, QStringLiteral("#Set ,"), QStringLiteral("Set "));
    text.replace(QStringLiteral("#Set ,"), QStringLiteral(" ,"));
    text = replaceFirst(text, QStringLiteral("#Or"), QString());
    text.replace(QStringLiteral("#Or"), QStringLiteral("Or"));
    // An empty optional group: its parentheses stand on lines of their own (CR required, LF
    // repeatable), and the final line break goes with it.
    static const QRegularExpression emptyGroup(QStringLiteral("#And[ ]*\\([ ]*\\r\\n*[ ]*\\)[ ]*\\r\\n*"));
    if (hasGroup(text))
        text.remove(emptyGroup);
    text = replaceFirst(text, QStringLiteral("#And"), QStringLiteral("Where"));
    text.replace(QStringLiteral("#And"), QStringLiteral("And"));
    return text;
}

QString FormatSql(const QString &line)
{
    return line + QStringLiteral(" \r\n");
}
