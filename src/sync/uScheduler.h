#pragma once

#include <QList>
#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

class TDBHashMap;
class THttpSession;
struct THttpData;

enum TSchedulerMode { scmCustomerRank = 0, scmDBBackup = 1 };

// Waits and time-outs of the journal upload. The defaults are the service's agreed values;
// tests shorten them.
struct TUploadTiming
{
    int IdleWaitMs = 60000;      // after a pass that sent nothing or failed
    int ConnectTimeoutMs = 5000;
    int ReadTimeoutMs = 30000;
};

// The background-job thread, one object per job. In the upload mode it sends the change
// journal, oldest row first and at most 5 rows a pass, each enciphered in its own request to
// the backup service, and deletes a row only when the service's answer accepts that very row:
// the rows accepted in a pass together, in one transaction, once the pass ends. Its requests go
// over the one connection the loop keeps open while the service keeps it alive. The first
// failing row ends the pass, so the journal leaves strictly in Idx order. In the
// ranking mode it ranks the active customers of the previous month once and frees itself.
// Runs on its own connections.
//
// The main window's use of the ranking job:
//   QPointer<TScheduler> rank = new TScheduler;   // no parent: the thread frees itself
//   rank->ExecuteCustomerRank();                  // not in conversion mode
//   ...
//   if (rank) rank->Stop();                       // before the stop sequence copies the database
// Stop ends the ranking before its commit (the month then stays unranked and the next start of
// the program ranks it) and returns once the thread has ended; rank->wait() instead lets the
// ranking finish. The object is deleted later on the main thread's event loop, which is what
// clears the QPointer; never delete it yourself.
class TScheduler : public QThread
{
    Q_OBJECT
public:
    TScheduler();           // not started yet
    ~TScheduler() override; // stops a loop still running

    void SetTiming(const TUploadTiming &timing); // before ExecuteDBBackup
    void ExecuteDBBackup();
    // Starts the monthly ranking; the object deletes itself (deleteLater) once the thread ends.
    void ExecuteCustomerRank();
    // Upload: ends the loop after the pass under way (at once while it waits); the owner frees
    // the object afterwards. Ranking: abandons the job before its commit (nothing of the month
    // is written). Either way returns once the thread has ended. Main thread only.
    void Stop();
    bool isRun() const { return ARun.load(); }
    int PassCount() const { return m_passCount.load(); } // passes finished

protected:
    void run() override; // Execute

private:
    // An auto-reset event: Set wakes one wait, which clears it again.
    class TEvent
    {
    public:
        void Set();
        void Reset();
        bool Wait(int timeoutMs); // negative: no limit; true when it was set
    private:
        std::mutex m_guard;
        std::condition_variable m_changed;
        bool m_set = false;
    };

    // The ranking job: true when the month's rows were written and committed.
    bool CustomerRank();

    bool SelectSyncData();
    bool SendDBBackup(const TDBHashMap &row);
    bool RecvDBBackup(const THttpData &data, qint64 sentIdx); // true: the service accepted the row
    bool DeleteSyncData(const QList<qint64> &idx);
    QString Encrypt(const QString &text) const;
    QString Decrypt(const QString &text) const;

    TSchedulerMode AScheduleMode = scmDBBackup;
    TEvent AExcuteEvent;
    TEvent AProcEvent;
    std::atomic<bool> AFinish{false};
    std::atomic<bool> ARun{false};
    TUploadTiming m_timing;
    THttpSession *m_session = nullptr; // the upload loop's, on its thread
    std::atomic<int> m_passCount{0};
};
