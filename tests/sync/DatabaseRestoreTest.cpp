#include "LockProbingPresenter.h"
#include "ProbeTables.h"
#include "RecordingPresenter.h"

#include "BackupServiceStub.h"
#include "BackupShop.h"
#include "TempShop.h"

#include "sync/uDatabaseRestore.h"

#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uSyncDataTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Values follow from idx: 2 gives the name 행 "2", the amount 2000 and the rate "2.5". The quotes
// in the name need escaping in JSON, the rate is text although its column is a real, and
// Not_A_Column matches no column of the probe tables, so a restore has to pass over it without
// failing.
QJsonObject probeRow(int idx)
{
    return QJsonObject{{QStringLiteral("Idx"), idx},
                       {QStringLiteral("Name"), QStringLiteral("행 \"%1\"").arg(idx)},
                       {QStringLiteral("Amount"), idx * 1000},
                       {QStringLiteral("Rate"), QStringLiteral("%1.5").arg(idx)},
                       {QStringLiteral("Reg_Time"), QStringLiteral("2016-03-02 10:11:12.345")},
                       {QStringLiteral("Modify_Time"), QStringLiteral("2016-03-03 10:11:12.345")},
                       {QStringLiteral("Not_A_Column"), QStringLiteral("ignored")}};
}

// The second argument is a count, not an end: probeRows(101, 250) gives Idx 101 to 350.
QList<QJsonObject> probeRows(int from, int count)
{
    QList<QJsonObject> rows;
    for (int i = from; i < from + count; ++i)
        rows << probeRow(i);
    return rows;
}

// Compares by position, so both lists must be in Idx order, as ProbeTables::Rows returns them. The
// size check leaves this helper before the loop can index past the shorter list, but the calling
// test carries on after it.
void expectSameRows(const TDBHashMapList &actual, const QList<QJsonObject> &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        const TDBHashMap &row = actual[i];
        const QJsonObject &want = expected[i];
        EXPECT_EQ(row.GetInt(QStringLiteral("Idx")), want.value(QStringLiteral("Idx")).toInteger());
        EXPECT_EQ(row.GetString(QStringLiteral("Name")), want.value(QStringLiteral("Name")).toString());
        EXPECT_EQ(row.GetInt(QStringLiteral("Amount")), want.value(QStringLiteral("Amount")).toInteger());
        EXPECT_DOUBLE_EQ(row.GetDouble(QStringLiteral("Rate")), want.value(QStringLiteral("Rate")).toString().toDouble());
        EXPECT_EQ(row.GetString(QStringLiteral("Reg_Time")), want.value(QStringLiteral("Reg_Time")).toString());
        EXPECT_EQ(row.GetString(QStringLiteral("Modify_Time")), want.value(QStringLiteral("Modify_Time")).toString());
    }
}

} // namespace

class RestoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        stub = std::make_unique<BackupServiceStub>();
        ConnectBackupShop(*stub, shop.path(QStringLiteral("log/test.log")));
        ProbeTables::Create();
        ProbeTables::Register();
    }
    void TearDown() override
    {
        // The time-outs are set through a static setter, so without this the short ones of one
        // test would apply to the next.
        TDatabaseRestore::SetTiming(TRestoreTiming());
        ProbeTables::Unregister();
        CloseLogger();
    }

    bool restore() { return TDatabaseRestore(ProbeTables::Steps()).Restore(); }
    int journalCount() { return ProbeTables::Count(QStringLiteral("Select Count(*) From Tb_SyncData")); }
    int versionCount() { return ProbeTables::Count(QStringLiteral("Select Count(*) From Tb_Probe_Version")); }
    // Lists plain files directly in the folder; subfolders do not show, and a folder that does not
    // exist also gives an empty list.
    QStringList tempFiles() const { return QDir(gSystemConfig.TempFolder).entryList(QDir::Files); }
    // An unreadable log gives an empty string, so a test looking for a message fails instead of
    // passing by accident.
    QString logText() const
    {
        QFile file(shop.path(QStringLiteral("log/test.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Members are destroyed in reverse order: the service goes first and the shop last.
    TempShop shop;
    RecordingPresenter presenter;
    std::unique_ptr<BackupServiceStub> stub;
};

TEST_F(RestoreTest, FillsEveryTableThenWritesTheVersionAndEmptiesTheJournal)
{
    stub->serveRows(ProbeTables::kFirstDiv, probeRows(1, 3));
    // 250 rows are enough to pass the progress report's step of 100 twice and end between two
    // reports.
    stub->serveRows(ProbeTables::kSecondDiv, probeRows(101, 250));

    ASSERT_TRUE(restore());
    EXPECT_TRUE(gLoginInfo.Restore);
    expectSameRows(ProbeTables::Rows(ProbeTables::first()), probeRows(1, 3));
    expectSameRows(ProbeTables::Rows(ProbeTables::second()), probeRows(101, 250));
    EXPECT_EQ(journalCount(), 0);
    EXPECT_EQ(versionCount(), 1);
    EXPECT_TRUE(presenter.alerts.isEmpty()) << presenter.alerts.join(u'|').toStdString();
    EXPECT_TRUE(tempFiles().isEmpty());

    const QString wait = QStringLiteral("\r\n잠시만 기다려 주시기 바랍니다.");
    const QString count = QStringLiteral("둘째 표 처리중입니다.\r\n잠시만 기다려주시기 바랍니다.[처리건수:%1]");
    // The whole sequence is compared, so an extra or missing message fails. The second table
    // reports at 100 and 200 but not at its final 250; the first has three rows and an empty
    // progress text, and reports nothing. The version comes before the journal is emptied.
    EXPECT_EQ(presenter.busy, (QStringList{QStringLiteral("첫째 표 복원중입니다.") + wait,
                                           QStringLiteral("둘째 표 복원중입니다.") + wait, count.arg(100), count.arg(200),
                                           QStringLiteral("버전정보 복원중입니다.") + wait,
                                           QStringLiteral("동기화 데이터 삭제중입니다.") + wait}));
    EXPECT_GE(presenter.closes, 1);

    const auto requests = stub->restoreRequests();
    ASSERT_EQ(requests.size(), size_t(2));
    // Compared as exact text: the order of the members, the missing spaces and IDX as a number
    // rather than a string all count.
    EXPECT_EQ(requests[0].envelope,
              QStringLiteral("{\"HEADER\":{\"JOIN_NO\":\"J0001\",\"TABLE_DIV\":\"930\",\"JOB_CODE\":\"03\",\"IDX\":0}}"));
    EXPECT_EQ(requests[1].tableDiv, ProbeTables::kSecondDiv);
    EXPECT_FALSE(requests[1].hasBody);
}

TEST_F(RestoreTest, AServiceWithoutTheShopEndsAfterTheFirstTable)
{
    TDBConnection connection;
    connection.DBOpen();
    // One journal row is put in beforehand, so that finding it afterwards proves the early end did
    // not empty the journal.
    TSyncDataTable::Insert(connection, TableDiv::Brand, JobCode::Insert, QStringLiteral("{}"));
    connection.Release();
    // Only the second table has rows to give. Had the restore gone on after the unanswered first
    // one, they would turn up in the database.
    stub->serveRows(ProbeTables::kSecondDiv, probeRows(1, 2));

    // Ending here counts as success; what tells it from a full restore is gLoginInfo.Restore
    // staying false.
    ASSERT_TRUE(restore());
    EXPECT_FALSE(gLoginInfo.Restore);
    EXPECT_EQ(stub->restoreRequests().size(), size_t(1));
    EXPECT_EQ(ProbeTables::Rows(ProbeTables::second()).size(), 0);
    EXPECT_EQ(versionCount(), 0);
    EXPECT_EQ(journalCount(), 1);
    EXPECT_GE(presenter.closes, 1);
}

TEST_F(RestoreTest, ConversionModeAsksTheServiceNothing)
{
    gSystemConfig.DataConv = true;
    EXPECT_TRUE(restore());
    EXPECT_EQ(stub->restoreRequests().size(), size_t(0));
    EXPECT_GE(presenter.closes, 1);
}

TEST_F(RestoreTest, ABadAnswerRollsBackItsTableReportsCode14AndStops)
{
    const QByteArray first = stub->answerFile(probeRows(1, 3));
    const QByteArray good = stub->answerFile(probeRows(11, 3));
    const QList<QByteArray> lines = good.split('\n');
    // Changes the last byte beneath the Base64 and encodes it again, so the line still decodes and
    // the damage has to be noticed in the bytes themselves.
    QByteArray altered = QByteArray::fromBase64(lines[1]);
    altered[altered.size() - 1] = char(altered.back() ^ 0x5A);
    // Every file starts with one good row and goes wrong after it, so an empty second table at the
    // end shows a rollback and not merely a refused first line. The cut keeps the first line, its
    // line break and half of the second line.
    const struct { const char *name; QByteArray file; } cases[] = {
        {"cut in a line", good.left(lines[0].size() + 1 + lines[1].size() / 2)},
        {"not Base64", lines[0] + "\n@@@@" + lines[1].mid(4) + "\n"},
        {"last block altered", lines[0] + "\n" + altered.toBase64() + "\n"},
        {"empty line", lines[0] + "\n\n" + lines[1] + "\n"},
        {"not a JSON object", lines[0] + "\n" + stub->answerLine(QStringLiteral("[1,2]")) + "\n"},
        {"Idx already present", lines[0] + "\n" + lines[0] + "\n"},
        {"column of the wrong kind",
         lines[0] + "\n" + stub->answerFile({QJsonObject{{QStringLiteral("Idx"), QStringLiteral("x")}}})},
    };
    // Each case gets its own shop, service and presenter, so the tables have to be created again.
    // The registrations made in SetUp go by table code and stay in force.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempShop caseShop;
        BackupServiceStub service;
        const QString logName = caseShop.path(QStringLiteral("log/case.log"));
        ConnectBackupShop(service, logName);
        ProbeTables::Create();
        LockProbingPresenter seen;
        service.serveFile(ProbeTables::kFirstDiv, first);
        service.serveFile(ProbeTables::kSecondDiv, c.file);

        EXPECT_FALSE(restore());
        // The first table stays restored; the second is rolled back whole. A restore journals
        // nothing of what it writes, so nothing restored is ever sent back.
        EXPECT_EQ(ProbeTables::Rows(ProbeTables::first()).size(), 3);
        EXPECT_EQ(ProbeTables::Rows(ProbeTables::second()).size(), 0);
        EXPECT_EQ(journalCount(), 0);
        EXPECT_EQ(versionCount(), 0);
        EXPECT_EQ(seen.alerts, QStringList{gCodes.GetCodeName(ErrorCode::Restore)});
        EXPECT_TRUE(seen.shownWhileLocked.isEmpty()) << seen.shownWhileLocked.join(u'|').toStdString();
        EXPECT_TRUE(tempFiles().isEmpty());
        EXPECT_GE(seen.closes, 1);
        QFile log(logName);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("] fatal - TDatabaseRestore.ProbeSecond ")));
        // Closes this case's log before its shop is destroyed at the end of the pass.
        CloseLogger();
    }
}

TEST_F(RestoreTest, ALaterTableIsNotAskedForAfterAFailure)
{
    QList<TRestoreStep> steps = ProbeTables::Steps();
    // Goes between the two probe tables under a code nobody registered. The single request counted
    // below is the first table's: the unregistered step fails before it asks for anything.
    steps.insert(1, TRestoreStep{QStringLiteral("Unregistered"), QStringLiteral("없는 표 복원중입니다."),
                                 QStringLiteral("999"), QString(), false});
    stub->serveRows(ProbeTables::kFirstDiv, probeRows(1, 1));
    stub->serveRows(ProbeTables::kSecondDiv, probeRows(1, 1));
    EXPECT_FALSE(TDatabaseRestore(steps).Restore());
    EXPECT_EQ(stub->restoreRequests().size(), size_t(1));
    EXPECT_EQ(ProbeTables::Rows(ProbeTables::second()).size(), 0);
    EXPECT_EQ(presenter.alerts.size(), 1);
}

TEST_F(RestoreTest, ATransportFailureFailsTheStepWithTheServersError)
{
    gInstallConfig.BackupServiceUrl = stub->droppingUrl();
    EXPECT_FALSE(restore());
    EXPECT_FALSE(gLoginInfo.Restore);
    EXPECT_EQ(presenter.alerts, QStringList{gCodes.GetCodeName(ErrorCode::Restore)});
    // The logged line joins the name of the failing step with the server's own error text.
    EXPECT_TRUE(logText().contains(QStringLiteral("TDatabaseRestore.ProbeFirst 데이터베이스 서버 복원 오류.\r\n")))
        << logText().toStdString();
    EXPECT_TRUE(tempFiles().isEmpty());
}

TEST_F(RestoreTest, AMissingVersionWriterFailsWithCode1)
{
    // Both tables pass and the version step then fails, with its own code instead of the
    // restore's. Nothing is served for the second table, which does not end the restore as it
    // would on the first.
    RestoreRegistry::SetVersionWriter({});
    stub->serveRows(ProbeTables::kFirstDiv, probeRows(1, 1));
    EXPECT_FALSE(restore());
    EXPECT_EQ(presenter.alerts, QStringList{gCodes.GetCodeName(ErrorCode::Failed)});
    EXPECT_EQ(journalCount(), 0);
}

// A table's answer is bounded by no deadline of the whole request: one that keeps coming, byte by
// byte, for longer than the connect and read time-outs together comes in whole.
TEST_F(RestoreTest, ATableTakesAsLongAsItsAnswerKeepsComing)
{
    TDatabaseRestore::SetTiming({500, 1000});
    stub->serveRows(ProbeTables::kFirstDiv, probeRows(1, 1));
    stub->serveRows(ProbeTables::kSecondDiv, probeRows(101, 1));
    stub->setRestorePace(0, 8); // some 300 bytes a line: about 2.4 s a table
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(restore()) << presenter.alerts.join(u'|').toStdString() << logText().toStdString();
    // 1500 is 500 + 1000 ms. Two answers of about 2.4 s come to some 4.8 s, well over the 3000
    // asked for, while the 8 ms between bytes stay far below the read time-out.
    EXPECT_GT(clock.elapsed(), 2 * 1500) << "each answer outlasted the two time-outs together";
    expectSameRows(ProbeTables::Rows(ProbeTables::first()), probeRows(1, 1));
    expectSameRows(ProbeTables::Rows(ProbeTables::second()), probeRows(101, 1));
}

// An answer that stalls for longer than the read time-out ends the step: nothing of the table is
// stored and the owner is told the restore failed.
TEST_F(RestoreTest, AnAnswerStalledPastTheReadTimeOutFailsTheStep)
{
    // Connecting may take 2000 ms but a read only 400, so the pause of 2000 ms set below trips the
    // read time-out.
    TDatabaseRestore::SetTiming({2000, 400});
    stub->serveRows(ProbeTables::kFirstDiv, probeRows(1, 2));
    stub->setRestorePace(2000, 0);
    EXPECT_FALSE(restore());
    EXPECT_EQ(presenter.alerts, QStringList{gCodes.GetCodeName(ErrorCode::Restore)});
    EXPECT_TRUE(logText().contains(QStringLiteral("Read timed out."))) << logText().toStdString();
    EXPECT_EQ(ProbeTables::Rows(ProbeTables::first()).size(), 0);
    EXPECT_TRUE(tempFiles().isEmpty());
}
