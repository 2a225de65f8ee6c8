#pragma once

#include "BackupServiceStub.h"
#include "BackupShopStore.h"
#include "BackupShop.h"
#include "FixedClock.h"
#include "RecordingPresenter.h"
#include "ShopWrites.h"
#include "TempShop.h"
#include "WaitFor.h"

#include "sync/uDatabaseRestore.h"
#include "sync/uRestoreTableSteps.h"
#include "sync/uScheduler.h"

#include "foundation/uDBConnection.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

// A shop's way to the backup service and back: the program's upload thread sends the journal
// of the shop the globals point at to a service stand-in that keeps it; the program's restore
// then fills a new shop folder from it, and the two databases are compared table by table.
class ShopRoundTrip
{
public:
    ShopRoundTrip() = default;
    ~ShopRoundTrip() { CloseLogger(); }

    // A first shop of its own, written by `write` (on the fixed day the ranking ranks June of).
    void WriteFirstShop(const std::function<void()> &write)
    {
        m_first = std::make_unique<TempShop>();
        m_firstDb = m_first->databasePath();
        RecordingPresenter presenter;
        FixedClock day(QStringLiteral("2024-07-02 09:30:00"));
        write();
        EXPECT_TRUE(presenter.alerts.isEmpty()) << presenter.alerts.join(u'\n').toStdString();
    }
    // The shop the globals point at now (a screen test's), as the first shop.
    void UseCurrentShop(const QString &databasePath) { m_firstDb = databasePath; }

    // The program's upload thread, until the journal is empty.
    void Upload(int timeoutMs = 120000)
    {
        m_service = std::make_unique<BackupServiceStub>();
        m_service->keepShops();
        m_service->keepUploadTexts(keepUploadTexts);
        ConnectBackupShop(*m_service, QFileInfo(m_firstDb).absolutePath() + QStringLiteral("/../log/upload.log"));
        m_journalled = journalCount();
        m_journalBytes = journalScalar(QStringLiteral("Select Coalesce(Sum(Length(Cast(Job_Data As Blob))), 0) From Tb_SyncData"));
        TScheduler scheduler;
        TUploadTiming timing;
        timing.IdleWaitMs = 20;
        scheduler.SetTiming(timing);
        QElapsedTimer clock;
        clock.start();
        scheduler.ExecuteDBBackup();
        // Watched at the service, so that the watching takes no lock of the shop's database
        // from the upload; the journal is then looked at once it should be empty.
        const bool sent = WaitFor([this] { return qint64(m_service->acceptedCount()) >= m_journalled || !m_service->keepErrors().isEmpty(); },
                                  timeoutMs);
        const bool emptied = sent && WaitFor([this] { return journalCount() == 0 || !m_service->keepErrors().isEmpty(); }, 10000);
        scheduler.Stop();
        uploadMs = clock.elapsed();
        ASSERT_TRUE(m_service->keepErrors().isEmpty()) << m_service->keepErrors().join(u'\n').toStdString();
        ASSERT_TRUE(emptied) << journalCount() << " journal rows were left";
        CloseLogger();
    }

    // The program's restore of every table into a new shop folder.
    void RestoreIntoNewShop()
    {
        m_second = std::make_unique<TempShop>();
        ConnectBackupShop(*m_service, m_second->path(QStringLiteral("log/restore.log")));
        RegisterRestoreTableSteps();
        RecordingPresenter presenter;
        QElapsedTimer clock;
        clock.start();
        bool restored = true;
        if (qEnvironmentVariableIsSet("TOLVIA_RT_STEP_TIMES")) {
            // Each table's step on its own, timed (the version row and the journal's emptying
            // after each): where a slow restore spends its time.
            for (const TRestoreStep &step : RestoreTableSteps()) {
                QElapsedTimer stepClock;
                stepClock.start();
                restored = restored && TDatabaseRestore({step}).Restore();
                std::printf("  %s %s: %lld ms\n", qPrintable(step.TableDiv), qPrintable(step.Name),
                            static_cast<long long>(stepClock.elapsed()));
            }
            gLoginInfo.Restore = true;
        } else {
            restored = TDatabaseRestore(RestoreTableSteps()).Restore();
        }
        restoreMs = clock.elapsed();
        alerts = presenter.alerts;
        ASSERT_TRUE(restored) << presenter.alerts.join(u'\n').toStdString() << "\n" << logTail(m_second->path(QStringLiteral("log/restore.log")));
        ASSERT_TRUE(gLoginInfo.Restore);
        ASSERT_TRUE(presenter.alerts.isEmpty()) << presenter.alerts.join(u'\n').toStdString();
        CloseLogger();
    }

    QStringList Differences(QMap<QString, int> *rows = nullptr, bool everyTable = true) const
    {
        return ShopWrites::Differences(m_firstDb, m_second->databasePath(), rows, everyTable);
    }

    BackupServiceStub &service() { return *m_service; }
    QString firstDatabase() const { return m_firstDb; }
    qint64 journalled() const { return m_journalled; }
    qint64 journalBytes() const { return m_journalBytes; } // of the rows' maps, as UTF-8
    QString restoredDatabase() const { return m_second->databasePath(); }
    bool keepUploadTexts = true; // false: the service keeps only the shop (a shop of gigabytes)
    qint64 uploadMs = 0;
    qint64 restoreMs = 0;
    QStringList alerts;

private:
    static std::string logTail(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(2000)).toStdString() : std::string();
    }
    static qint64 journalCount() { return journalScalar(QStringLiteral("Select Count(*) From Tb_SyncData")); }
    static qint64 journalScalar(const QString &sql)
    {
        TDBConnection connection;
        connection.DBOpen();
        const qint64 value = QueryRunner::Scalar(connection, sql).toLongLong();
        connection.Release();
        return value;
    }

    std::unique_ptr<TempShop> m_first;
    std::unique_ptr<TempShop> m_second;
    QString m_firstDb;
    std::unique_ptr<BackupServiceStub> m_service;
    qint64 m_journalled = 0;
    qint64 m_journalBytes = 0;
};
