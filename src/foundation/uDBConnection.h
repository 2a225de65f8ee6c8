#pragma once

#include "uDBQuery.h"

#include <QString>

#include <functional>
#include <memory>

struct sqlite3;
class DBWorker;

enum class TQueryMode { qmNone, qmDBConn, qmDBClose, qmOpen, qmAny, qmExecSql, qmBeginTran, qmRollback, qmCommit };

// Where the characters of a text lie and how many there are: a text seen again is known by them
// without a look at its characters.
struct TPlainTextSeen {
    const QChar *text = nullptr;
    qsizetype size = -1;
};

// One database operation's connection: one connection and one query. On the main thread a
// worker thread carries out each request while the caller waits with the event loop running,
// so screens guard their handlers against re-entry; a failure on the worker is raised again on
// the caller's thread. A read that ends within a few milliseconds without waiting for a lock is
// run by the main thread itself. Any other thread carries its requests out itself.
//
// Calling order: construct, DBOpen, any number of (set SQL and parameters on GetQuery, QueryOpen
// or QueryExec, read, CloseQuery). Writes that belong together run inside WriteTransaction
// (uWriteTransaction.h), which begins, commits and rolls back. The destructor releases the
// connection; a transaction still open then is rolled back.
class TDBConnection
{
public:
    TDBConnection();
    ~TDBConnection();
    TDBConnection(const TDBConnection &) = delete;
    TDBConnection &operator=(const TDBConnection &) = delete;

    void DBOpen();
    void DBClose();
    void QueryOpen();
    // Runs the query's read as QueryOpen does and answers whether it gives any row, keeping
    // none: the read stops at its first row.
    bool QueryAny();
    void QueryExec();
    void BeginTransaction();
    void Commit();
    void Rollback();

    TDBQuery &GetQuery() { return *m_query; }
    void CloseQuery() { m_query->Close(); }
    qint64 GetLastIncrementValue() const;
    bool InTransaction() const;

    // Rewrites the optional-fragment markers "#Set ,", "#Or" and "#And" of the table classes.
    // The answer is the text given itself, or one the thread keeps until it has rewritten eight
    // texts more: a caller keeping it copies it.
    static const QString &ReplaceQuery(const QString &sql)
    {
        // The characters of the plain text this thread sent last (kept alive meanwhile), as a
        // table class sends its statement each time: the text goes as it is.
        if (sql.constData() == tLastPlain.text && sql.size() == tLastPlain.size)
            return sql;
        return replaceQuery(sql);
    }

    // Disconnects and stops the worker; never raises. The destructor calls it.
    void Release();

    // Carries out work where the connection runs its requests, so that the many statements of
    // a bulk job inside it go without a hand-over each: on the main thread on the worker while
    // the events keep running (work touches no widget), elsewhere right here. What work raises
    // is raised here.
    void RunBatch(const std::function<void()> &work);
    // The SQLite handle, for a bulk job's own statements inside RunBatch (uBulkInsert.h).
    sqlite3 *BatchHandle() { return handle(); }
    // Whether the writes cut a text to its column's declared length (the conversion mode).
    bool TrimsToLength() const { return m_trimToLength; }

    // Whether the table classes journal what they write on this connection (by default they
    // do). A full restore turns it off: it empties the journal at its end anyway.
    void SetJournalled(bool journalled) { m_journalled = journalled; }
    bool Journalled() const { return m_journalled; }

private:
    static const QString &replaceQuery(const QString &sql);
    static inline thread_local TPlainTextSeen tLastPlain;
    static QString replaceMarkers(const QString &sql);
    void request(TQueryMode mode, bool raise = true);
    // Runs a statement of the query on the calling thread as request does off the main thread;
    // false, with nothing run, on the main thread or once released.
    template <typename Run>
    bool runHere(const Run &run);
    // Runs a short read on the calling thread; false when it has to go to the worker.
    bool openBriefly(TQueryMode mode, bool &ok, QString &message);
    void carryOut(TQueryMode mode);
    // Takes the registered file and lock wait; raises when none is registered.
    void connect();
    // Release, and DBClose's part of it; neither raises.
    void releaseOnce();
    void closeHandle() noexcept;
    sqlite3 *handle();

    // Used by the worker while a request runs, by the caller between requests.
    bool m_connected = false;
    bool m_trimToLength = false;
    QString m_database;
    int m_busyTimeout = 0;
    sqlite3 *m_handle = nullptr;
    // The query of the thread's connection before, when it had one: it comes back to the texts it
    // ran at once (a counter operation opens a connection for each statement or two).
    std::unique_ptr<TDBQuery> m_query;

    // Taken from a pool on the first request of the main thread; one serves one connection at
    // a time.
    std::unique_ptr<DBWorker> m_worker;
    bool m_released = false;
    bool m_journalled = true;
};

// One line of a statement as the table classes build them: the text, a blank and CR LF.
QString FormatSql(const QString &line);
