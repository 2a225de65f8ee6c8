#pragma once

#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

class TDBHashMap;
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

// The background-job thread. In the upload mode it sends the change journal, oldest row first
// and at most 5 rows a pass, each enciphered in its own request to the backup service, and
// deletes a row only when the service's answer accepts that very row. The first failing row
// ends the pass, so the journal leaves strictly in Idx order. Runs on its own connections.
class TScheduler : public QThread
{
    Q_OBJECT
public:
    TScheduler();           // not started yet
    ~TScheduler() override; // stops a loop still running

    void SetTiming(const TUploadTiming &timing); // before ExecuteDBBackup
    void ExecuteDBBackup();
    // Ends the upload loop after the pass under way (at once while it waits) and waits for the
    // thread to end. Main thread only; the owner frees the object afterwards.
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

    bool SelectSyncData();
    bool SendDBBackup(const TDBHashMap &row);
    bool RecvDBBackup(const THttpData &data, qint64 sentIdx);
    bool DeleteSyncData(qint64 idx);
    QString Encrypt(const QString &text) const;
    QString Decrypt(const QString &text) const;

    TSchedulerMode AScheduleMode = scmDBBackup;
    TEvent AExcuteEvent;
    TEvent AProcEvent;
    std::atomic<bool> AFinish{false};
    std::atomic<bool> ARun{false};
    TUploadTiming m_timing;
    std::atomic<int> m_passCount{0};
};
