#pragma once

#include "BackupServiceStub.h"
#include "BackupShop.h"
#include "HttpStub.h"
#include "TempShop.h"
#include "WaitFor.h"

#include "foundation/uDBConnection.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "sync/uScheduler.h"

#include <gtest/gtest.h>

#include <memory>

// A shop with its backup service on 127.0.0.1 and its log open.
class UploadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        stub = std::make_unique<BackupServiceStub>();
        ConnectBackupShop(*stub, shop.path(QStringLiteral("log/test.log")));
    }
    void TearDown() override { CloseLogger(); }

    static TUploadTiming fastTiming()
    {
        TUploadTiming timing;
        timing.IdleWaitMs = 20;
        timing.ConnectTimeoutMs = 2000;
        timing.ReadTimeoutMs = 1500; // room for a loaded machine; stalls outlast it
        return timing;
    }

    // Uploads against a service that gives every request this answer, until it has had
    // `requests` of them.
    void uploadAgainst(const HttpStub::Answer &answer, size_t requests)
    {
        HttpStub service;
        service.on("/api/kestrovan", answer);
        gInstallConfig.BackupServiceUrl = service.url();
        TScheduler scheduler;
        scheduler.SetTiming(fastTiming());
        scheduler.ExecuteDBBackup();
        ASSERT_TRUE(service.waitForRequests(requests, 10000));
        scheduler.Stop();
    }

    // Appends one journal row the way a table class does; returns its Idx.
    qint64 journal(const QString &tableDiv, const QString &jobCode, const QString &jobData)
    {
        TDBConnection connection;
        connection.DBOpen();
        TSyncDataTable::Insert(connection, tableDiv, jobCode, jobData);
        return QueryRunner::Scalar(connection, QStringLiteral("Select Max(Idx) From Tb_SyncData")).toLongLong();
    }

    QList<qint64> journalIdx()
    {
        TDBConnection connection;
        connection.DBOpen();
        QList<qint64> result;
        for (const TDBHashMap &row : QueryRunner::Rows(connection, QStringLiteral("Select Idx From Tb_SyncData Order by Idx")))
            result << row.GetInt(QStringLiteral("Idx"));
        return result;
    }

    TempShop shop;
    std::unique_ptr<BackupServiceStub> stub;
};
