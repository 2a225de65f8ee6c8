#include "UploadFixture.h"

#include "sync/uBackupCipher.h"

#include "foundation/uDBHashMap.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <random>

namespace {

// What one upload is expected to carry; idx is the number journal() gave the row, which the
// service must see as IDX.
struct Written { qint64 idx; QString tableDiv; QString jobCode; QString jobData; };

} // namespace

TEST_F(UploadTest, UploadsEveryJournalRowAndDeletesItOnceAccepted)
{
    QList<Written> written;
    for (int i = 0; i < 7; ++i) {
        // The quotes in the name and the null Memo make the JSON carry an escape and an empty
        // value, so the envelope check below covers more than plain text.
        const TDBHashMap map{{QStringLiteral("Idx"), i + 1},
                             {QStringLiteral("Brand_Name"), QStringLiteral("브랜드 \"%1\"").arg(i)},
                             {QStringLiteral("Status"), 0},
                             {QStringLiteral("Memo"), QVariant()}};
        // The job codes rotate by i % 3: rows 0, 3 and 6 insert, 1 and 4 update, 2 and 5 delete.
        const QString jobCode = i % 3 == 0 ? JobCode::Insert : i % 3 == 1 ? JobCode::Update : JobCode::Delete;
        const QString jobData = map.ToJsonString();
        written << Written{journal(TableDiv::Brand, jobCode, jobData), TableDiv::Brand, jobCode, jobData};
    }

    // The real idle wait: 7 rows leave in two passes only if the second starts at once.
    TScheduler scheduler;
    scheduler.ExecuteDBBackup();
    EXPECT_TRUE(scheduler.isRun());
    // Ten seconds is far less than the default wait of a minute between passes, so a second pass
    // that waited its turn would fail here.
    ASSERT_TRUE(WaitFor([&] { return journalIdx().isEmpty(); }, 10000));
    scheduler.Stop();
    EXPECT_FALSE(scheduler.isRun());

    const auto uploads = stub->uploads();
    // This must be an ASSERT: the loop below indexes uploads up to 6 and would read past the end
    // of a shorter list.
    ASSERT_EQ(uploads.size(), size_t(7));
    EXPECT_EQ(stub->badRequests(), 0);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(uploads[i].idx, written[i].idx);
        EXPECT_EQ(uploads[i].joinNo, QStringLiteral("J0001"));
        EXPECT_EQ(uploads[i].tableDiv, written[i].tableDiv);
        EXPECT_EQ(uploads[i].jobCode, written[i].jobCode);
        EXPECT_TRUE(uploads[i].contentTypeJson);
        // The envelope is compared as text, so BODY must be the journalled JSON character for
        // character and the HEADER members must keep this order. The job data is filled in last
        // because each arg() call searches the result of the one before, and a percent marker
        // inside the data would otherwise be taken for a placeholder.
        EXPECT_EQ(uploads[i].envelope,
                  QStringLiteral("{\"HEADER\":{\"JOIN_NO\":\"J0001\",\"TABLE_DIV\":\"012\",\"JOB_CODE\":\"%1\",\"IDX\":%2},"
                                 "\"BODY\":%3}")
                      .arg(written[i].jobCode)
                      .arg(written[i].idx)
                      .arg(written[i].jobData));
    }
}

TEST_F(UploadTest, KeepsTheRowWhenTheAnswerDoesNotAcceptIt)
{
    // Each case pairs a fault of the service with the text it must leave in the log; the wrong-IDX
    // text stops before the row numbers, which are not fixed here.
    const struct { const char *name; BackupServiceStub::Fault fault; const char *logged; } cases[] = {
        {"error code", BackupServiceStub::Fault::Fail, "TScheduler.RecvDBBackup 데이터베이스 서버 백업 오류.\r\n저장 실패"},
        {"another row's IDX", BackupServiceStub::Fault::WrongIdx, "TScheduler.RecvDBBackup The backup service accepted row"},
        {"too late", BackupServiceStub::Fault::Stall, "TScheduler.RecvDBBackup 데이터베이스 서버 백업 오류.\r\nRead timed out."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Shop, service and log are new for each case, so neither rows nor log lines of one case
        // can satisfy the checks of the next.
        TempShop caseShop;
        BackupServiceStub service;
        const QString logName = caseShop.path(QStringLiteral("log/case.log"));
        ConnectBackupShop(service, logName);
        service.setFault(c.fault);
        const qint64 first = journal(TableDiv::Color, JobCode::Insert, QStringLiteral("{\"Idx\":1}"));
        const qint64 second = journal(TableDiv::Color, JobCode::Insert, QStringLiteral("{\"Idx\":2}"));

        TScheduler scheduler;
        scheduler.SetTiming(fastTiming());
        scheduler.ExecuteDBBackup();
        // Three uploads with two rows in the journal mean that at least one row was sent again, so
        // the checks below see the behaviour over repeated attempts and not just the first
        // refusal.
        ASSERT_TRUE(service.waitForUploads(3, 10000));
        scheduler.Stop();

        // The first row holds the pass; the other row named by a wrong IDX stays too.
        EXPECT_EQ(journalIdx(), (QList<qint64>{first, second}));
        // The second row must not be sent at all: going past a refused row would break the order
        // in which changes reach the service.
        for (const auto &upload : service.uploads())
            EXPECT_EQ(upload.idx, first);
        QFile log(logName);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.logged))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("] fatal - ")));
        // Even the first 32 characters of the cipher key must not appear in the log of a failed
        // upload.
        EXPECT_FALSE(text.contains(gInstallConfig.BackupCipherKey.left(32)));
        // The log lies in this case's own shop, so the logger is closed before that shop goes out
        // of scope and the next case connects its own.
        CloseLogger();
    }
}

TEST_F(UploadTest, KeepsTheRowWhenTheAnswerCannotBeRead)
{
    // The bodies below are enciphered with the settings' own cipher, so apart from the case that
    // is not enciphered each one decrypts and fails only for the reason its name gives.
    const TBackupCipher cipher = TBackupCipher::FromSettings();
    const qint64 idx = journal(TableDiv::Color, JobCode::Insert, QStringLiteral("{\"Idx\":1}"));
    // The fraction case sends the row's number with .9 added: for row 1 that is 1.9, which an
    // integer cast would turn into 1, a match. 9223372036854775808 is one more than a qint64 can
    // hold. The case without HEADER has its members at the top level, where they must not be
    // looked for.
    const struct { const char *name; int status; std::string body; } cases[] = {
        {"HTTP failure", 500, ""},
        {"not enciphered", 200, "plain text"},
        {"not JSON", 200, cipher.Encrypt(QStringLiteral("stored")).toStdString()},
        {"no HEADER", 200, cipher.Encrypt(QStringLiteral("{\"errorCode\":0,\"IDX\":1}")).toStdString()},
        {"IDX as text", 200,
         cipher.Encrypt(QStringLiteral("{\"HEADER\":{\"errorCode\":0,\"IDX\":\"%1\"}}").arg(idx)).toStdString()},
        // Numbers that a cut to an integer would take for the row sent.
        {"IDX with a fraction", 200,
         cipher.Encrypt(QStringLiteral("{\"HEADER\":{\"errorCode\":0,\"IDX\":%1.9}}").arg(idx)).toStdString()},
        {"IDX beyond any integer", 200, cipher.Encrypt(QStringLiteral("{\"HEADER\":{\"errorCode\":0,\"IDX\":1e300}}")).toStdString()},
        {"IDX one past the largest integer", 200,
         cipher.Encrypt(QStringLiteral("{\"HEADER\":{\"errorCode\":0,\"IDX\":9223372036854775808}}")).toStdString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HttpStub::Answer answer;
        answer.status = c.status;
        answer.body = c.body;
        uploadAgainst(answer, 2);
        // All cases share this one row, so each check also guards the next case: had an answer
        // removed the row, nothing would be left to upload.
        EXPECT_EQ(journalIdx(), QList<qint64>{idx});
    }
    // The same row goes once the service reads and answers properly.
    gInstallConfig.BackupServiceUrl = stub->baseUrl();
    TScheduler scheduler;
    scheduler.SetTiming(fastTiming());
    scheduler.ExecuteDBBackup();
    ASSERT_TRUE(WaitFor([&] { return journalIdx().isEmpty(); }, 10000));
    scheduler.Stop();
    // Exactly one acceptance shows that the row went out once more and was not repeated after the
    // good answer.
    EXPECT_EQ(stub->accepted().size(), size_t(1));
}

TEST_F(UploadTest, TheServicesErrorMessageCannotForgeLogLines)
{
    const TBackupCipher cipher = TBackupCipher::FromSettings();
    journal(TableDiv::Color, JobCode::Insert, QStringLiteral("{\"Idx\":1}"));
    // Both a line break and a backslash-n pair, each followed by what a real line looks like.
    const QString forged = QStringLiteral("거부\n[2024-03-10 09:00:00.000] info - TScheduler.Forged a\\n"
                                          "[2024-03-10 09:00:01.000] info - TScheduler.Forged b\u001B[2J");
    // A nonzero errorCode makes the program log the message. Writing it through QJsonDocument
    // escapes the control characters for transport, so the program gets the raw line break and
    // escape character back when it parses the answer.
    QJsonObject header{{"errorCode", 9}, {"errorMessage", forged}};
    HttpStub::Answer answer;
    answer.body = cipher.Encrypt(QString::fromUtf8(QJsonDocument(QJsonObject{{"HEADER", header}}).toJson(QJsonDocument::Compact)))
                      .toStdString();
    uploadAgainst(answer, 1);
    // The logger is closed first so that everything it wrote is in the file before it is read.
    CloseLogger();

    QFile log(shop.path(QStringLiteral("log/test.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_FALSE(text.contains(QStringLiteral("\n[2024-03-10"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QChar(0x1B)));
    // The CR LF after the first sentence is the program's own. Within the service's text the line
    // break becomes \x0A, the backslash \x5C with its n left behind it, and the escape character
    // \x1B, so the whole message stays on one line.
    EXPECT_TRUE(text.contains(QStringLiteral("데이터베이스 서버 백업 오류.\r\n거부\\x0A[2024-03-10 09:00:00.000] info - "
                                             "TScheduler.Forged a\\x5Cn[2024-03-10 09:00:01.000] info - TScheduler.Forged b\\x1B[2J")))
        << text.toStdString();
}

TEST_F(UploadTest, LosesNoRowAndResendsNoneAfterAcceptanceThroughFaults)
{
    // A QMap keeps its keys in ascending order, so written.keys() can be compared directly with
    // the journal's list, and the value gives the body expected for each row.
    QMap<qint64, QString> written;
    for (int i = 0; i < 12; ++i) {
        // One arg() call fills both %1 markers, so the customer's name carries the same number as
        // Idx.
        const QString data = QStringLiteral("{\"Idx\":%1,\"Customer_Name\":\"고객%1\"}").arg(i + 1);
        written.insert(journal(TableDiv::Customer, JobCode::Insert, data), data);
    }

    // A run of passes against a service that drops every connection.
    gInstallConfig.BackupServiceUrl = stub->droppingUrl();
    {
        TScheduler scheduler;
        scheduler.SetTiming(fastTiming());
        scheduler.ExecuteDBBackup();
        // Four passes show that the thread goes on trying after dropped connections, and the check
        // after Stop() that none of them cost a row.
        ASSERT_TRUE(WaitFor([&] { return scheduler.PassCount() >= 4; }, 10000));
        scheduler.Stop();
    }
    EXPECT_EQ(journalIdx(), written.keys());

    // Then a service that fails, stalls past the time-out or accepts the wrong row at random,
    // and is healthy again after 30 uploads.
    gInstallConfig.BackupServiceUrl = stub->baseUrl();
    stub->setStallMs(3000);
    // The fixed seed repeats the same engine sequence on each run. The generator is held by a
    // shared_ptr so that copies of the plan draw from one sequence and it outlives this scope.
    auto random = std::make_shared<std::mt19937>(20160302);
    stub->setFaultPlan([random](int n) {
        // n counts uploads from 0, so the first 30 may fail and the rest succeed, which guarantees
        // that the journal can empty.
        if (n >= 30)
            return BackupServiceStub::Fault::None;
        switch (std::uniform_int_distribution<int>(0, 4)(*random)) {
        case 0: return BackupServiceStub::Fault::Fail;
        case 1: return BackupServiceStub::Fault::Stall;
        case 2: return BackupServiceStub::Fault::WrongIdx;
        // Draws 3 and 4 both land here, so on average two uploads in five are healthy and three
        // meet a fault.
        default: return BackupServiceStub::Fault::None;
        }
    });
    TScheduler scheduler;
    scheduler.SetTiming(fastTiming());
    scheduler.ExecuteDBBackup();
    ASSERT_TRUE(WaitFor([&] { return journalIdx().isEmpty(); }, 60000));
    scheduler.Stop();

    const auto uploads = stub->uploads();
    // More uploads than rows shows that the plan really forced some resends; without them the
    // checks below would prove little.
    EXPECT_GT(uploads.size(), written.size());
    std::map<qint64, int> acceptedCount;
    qint64 previous = 0;
    for (const auto &upload : uploads) {
        // Equal numbers are allowed because a refused row is sent again; a smaller one would mean
        // a row was overtaken.
        EXPECT_GE(upload.idx, previous) << "sent out of Idx order";
        previous = upload.idx;
        // This is checked before the count goes up, so the accepted upload itself passes and a
        // later one of the same row fails. Stalled and wrong-IDX uploads are not counted as
        // accepted, since the program must send those rows again.
        EXPECT_EQ(acceptedCount[upload.idx], 0) << "row " << upload.idx << " sent again after it was accepted";
        if (upload.fault == BackupServiceStub::Fault::None)
            ++acceptedCount[upload.idx];
        EXPECT_EQ(upload.body, written.value(upload.idx));
    }
    // Exactly one each: 0 would be a lost row, 2 a duplicate.
    for (const qint64 idx : written.keys())
        EXPECT_EQ(acceptedCount[idx], 1) << idx;
}

// The rows a pass sends leave the journal together once the pass has ended, each only after the
// service accepted it: while an answer is still awaited the rows accepted before it are all
// there, and a row the service refuses ends the pass, stays, and is sent again with those after it.
TEST_F(UploadTest, APassDeletesTheRowsAcceptedInItTogetherOnceItEnds)
{
    QList<qint64> written;
    for (int i = 0; i < 5; ++i)
        written << journal(TableDiv::Color, JobCode::Insert, QStringLiteral("{\"Idx\":%1}").arg(i + 1));
    stub->setStallMs(1000); // within the read time-out below: accepted, late
    // n counts from 0: the third upload is answered late but accepted, and the fourth is refused,
    // which ends the pass.
    stub->setFaultPlan([](int n) {
        return n == 2 ? BackupServiceStub::Fault::Stall : n == 3 ? BackupServiceStub::Fault::Fail : BackupServiceStub::Fault::None;
    });
    TScheduler scheduler;
    TUploadTiming timing = fastTiming();
    timing.ReadTimeoutMs = 5000;
    scheduler.SetTiming(timing);
    scheduler.ExecuteDBBackup();
    // This returns when the third upload has arrived, while its answer is still held back; that
    // one-second stall is the window in which the journal is looked at.
    ASSERT_TRUE(stub->waitForUploads(3));
    EXPECT_EQ(journalIdx(), written) << "rows accepted while the pass goes on are still in the journal";
    ASSERT_TRUE(WaitFor([&] { return journalIdx().isEmpty(); }));
    scheduler.Stop();

    // The first pass sends rows 0 to 3 and may delete 0 to 2; the refused row 3 then opens the
    // next pass, followed by row 4.
    QList<qint64> sent;
    for (const auto &upload : stub->uploads())
        sent << upload.idx;
    // The refused row again, then the one behind it; nothing accepted is sent twice.
    EXPECT_EQ(sent, (QList<qint64>{written[0], written[1], written[2], written[3], written[3], written[4]}));
}

// The upload keeps its connection to the service from one request to the next, across passes.
TEST_F(UploadTest, EveryRequestGoesOverTheOneConnectionTheUploadKeeps)
{
    HttpStub service;
    TBackupCipher cipher = TBackupCipher::FromSettings();
    service.on("/api/kestrovan", HttpStub::Handler([&](const HttpStub::Request &request) {
        const QJsonObject header =
            QJsonDocument::fromJson(cipher.Decrypt(QString::fromStdString(request.body)).toUtf8()).object().value("HEADER").toObject();
        // The answer takes its IDX from the deciphered request, so each row is accepted and no
        // retry disturbs the count of requests.
        const QJsonObject answer{{"HEADER", QJsonObject{{"errorCode", 0}, {"IDX", header.value("IDX")}}}};
        return HttpStub::Answer{200, cipher.Encrypt(QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact))).toStdString()};
    }));
    gInstallConfig.BackupServiceUrl = service.url();
    for (int i = 0; i < 8; ++i) // two passes
        journal(TableDiv::Color, JobCode::Insert, QStringLiteral("{\"Idx\":%1}").arg(i + 1));
    TScheduler scheduler;
    scheduler.SetTiming(fastTiming());
    scheduler.ExecuteDBBackup();
    ASSERT_TRUE(WaitFor([&] { return journalIdx().isEmpty(); }));
    scheduler.Stop();
    const std::vector<HttpStub::Request> requests = service.requests();
    // The size is asserted first because front() below needs at least one request.
    ASSERT_EQ(requests.size(), size_t(8));
    // The client's port stays the same as long as its TCP connection does, so equal ports mean
    // that no request opened a new one.
    for (const HttpStub::Request &request : requests)
        EXPECT_EQ(request.remotePort, requests.front().remotePort) << "a new connection for a request";
}

TEST_F(UploadTest, StopWhileWaitingReturnsAtOnce)
{
    TScheduler scheduler; // the real 60-second wait
    scheduler.ExecuteDBBackup();
    // The first pass finds an empty journal; once it is counted, the thread has only its long wait
    // before it.
    ASSERT_TRUE(WaitFor([&] { return scheduler.PassCount() >= 1; }));
    // A row written now waits for the next pass, a minute away.
    journal(TableDiv::Color, JobCode::Insert, QStringLiteral("{\"Idx\":1}"));
    QElapsedTimer timer;
    timer.start();
    scheduler.Stop();
    // The limit is loose for slow machines yet far below the minute's wait, so it fails if Stop()
    // sits the wait out.
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_FALSE(scheduler.isRun());
    // Still one pass: being woken by Stop() must not start another, so the new row stays unsent.
    EXPECT_EQ(scheduler.PassCount(), 1);
    EXPECT_EQ(stub->uploads().size(), size_t(0));
}

TEST_F(UploadTest, StopDuringAPassFinishesThatPass)
{
    for (int i = 0; i < 3; ++i)
        journal(TableDiv::Color, JobCode::Insert, QStringLiteral("{\"Idx\":%1}").arg(i + 1));
    stub->setFault(BackupServiceStub::Fault::Stall);
    stub->setStallMs(200); // slow but within the read time-out
    TScheduler scheduler;
    TUploadTiming timing = fastTiming();
    timing.ReadTimeoutMs = 5000;
    scheduler.SetTiming(timing);
    scheduler.ExecuteDBBackup();
    // With the first upload at the service and its answer delayed, Stop() is certain to arrive in
    // the middle of the pass.
    ASSERT_TRUE(stub->waitForUploads(1));
    scheduler.Stop();
    EXPECT_FALSE(scheduler.isRun());
    // The journal and the uploads are checked without waiting, so Stop() must not return before
    // the pass has sent all three rows and deleted them.
    EXPECT_EQ(stub->uploads().size(), size_t(3));
    EXPECT_TRUE(journalIdx().isEmpty());
}
