/*
 * Checks that rows and their journal lines are committed together or not at all, through the two
 * ways into a write transaction. Write answers the result of the steps or raises their failure
 * again; Run catches the failure, logs it and shows a message once the transaction has ended. A
 * shared list of failures is driven through both, and a presenter records the alerts. Further
 * tests cover the moment that a run's rows carry and a transaction begun inside another on the
 * same thread.
 */
#include "LockProbingPresenter.h"
#include "TempShop.h"
#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uDataModule.h"
#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uWriteTransaction.h"

#include <QFile>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

// A row and its journal line, and a row of a second table that points at the first: the
// reference is checked only at the commit, so a row without its parent makes the commit fail.
void insertBrand(TDBConnection &connection, const QString &name)
{
    QueryRunner::Exec(connection, "Insert Into Tb_Test_Brand(Brand_Name) Values(:Name)", {{"Name", name}});
    // The journal line goes through the same connection as the row, so both belong to one
    // transaction and a rollback takes both away.
    TSyncDataTable::Insert(connection, "012", "00", QStringLiteral("{\"Brand_Name\":\"%1\"}").arg(name));
}

void insertOrphan(TDBConnection &connection)
{
    // No brand has the number 4242. The insert itself succeeds, because the reference is deferred.
    QueryRunner::Exec(connection, "Insert Into Tb_Test_Child(Brand_Idx) Values(4242)");
}

QString logText()
{
    // The logger is closed before its file is read. A file that cannot be opened reads as empty,
    // so the checks on its text fail with a message.
    CloseLogger();
    QFile file(LogFileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class WriteTransactionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        connection.DBOpen();
        QueryRunner::Exec(connection, "Create Table Tb_Test_Brand (Idx integer primary key, Brand_Name varchar(50))");
        // Deferring the check moves the failure from the insert to the commit, the one point that
        // steps cannot reach by raising something themselves.
        QueryRunner::Exec(connection, "Create Table Tb_Test_Child (Brand_Idx integer references Tb_Test_Brand(Idx) "
                                      "deferrable initially deferred)");
        ConfigureLogger(LogFileName(), false);
    }
    // Runs before the fixture's members are destroyed, so the log is closed while the shop still
    // exists.
    void TearDown() override { CloseLogger(); }

    int brands() { return QueryRunner::Scalar(connection, "Select Count(*) From Tb_Test_Brand").toInt(); }
    int children() { return QueryRunner::Scalar(connection, "Select Count(*) From Tb_Test_Child").toInt(); }
    int journalRows() { return int(TSyncDataTable::Count(connection, {})); }

    // Declared first and so destroyed last: the connection and the presenter live within the
    // shop's lifetime.
    TempShop shop;
    TDBConnection connection;
    LockProbingPresenter presenter;
};

// One way for a transaction to fail. The steps take the connection as an argument, so the same
// entry serves Write on the fixture's connection and Run on the one it hands out.
struct Failure
{
    const char *name;
    std::function<bool(TDBConnection &)> steps;
    const char *raised; // empty: the steps answer false and nothing is raised
};

// The steps insert a brand before they fail, so there is a row and a journal line to roll back.
const Failure kFailures[] = {
    {"the steps answer false", [](TDBConnection &c) { insertBrand(c, "A"); return false; }, ""},
    {"a step raises",
     [](TDBConnection &c) {
         insertBrand(c, "A");
         // The return after the throw gives the lambda its bool result; without it the type would
         // be void and would not fit the std::function.
         throw TolviaError("the step failed");
         return true;
     },
     "the step failed"},
    {"the commit fails",
     [](TDBConnection &c) {
         insertBrand(c, "A");
         insertOrphan(c);
         return true;
     },
     "FOREIGN KEY constraint failed"},
};

} // namespace

TEST_F(WriteTransactionTest, WriteCommitsTheRowsWithTheirJournalRows)
{
    EXPECT_TRUE(WriteTransaction::Write(connection, [&] {
        insertBrand(connection, "A");
        insertBrand(connection, "B");
        return true;
    }));
    EXPECT_FALSE(connection.InTransaction());
    // A second connection sees only what has been committed, while the writing connection would
    // also see its own open rows.
    TDBConnection other;
    other.DBOpen();
    EXPECT_EQ(QueryRunner::Scalar(other, "Select Count(*) From Tb_Test_Brand").toInt(), 2);
    EXPECT_EQ(TSyncDataTable::Count(other, {}), 2);

    // This overload takes no connection and hands one to the steps, which must use that one for
    // their rows to be part of the transaction.
    EXPECT_TRUE(WriteTransaction::Write([](TDBConnection &own) {
        insertBrand(own, "C");
        return true;
    }));
    EXPECT_EQ(brands(), 3);
    EXPECT_EQ(journalRows(), 3);
}

TEST_F(WriteTransactionTest, WriteRollsBackEverythingAndRaisesTheFailureAgain)
{
    for (const Failure &failure : kFailures) {
        SCOPED_TRACE(failure.name);
        std::string raised;
        // Stays empty when Write raises and holds the answer when it returns, which tells a false
        // answer from a failure.
        std::optional<bool> committed;
        try {
            committed = WriteTransaction::Write(connection, [&] { return failure.steps(connection); });
        } catch (const std::exception &e) {
            raised = e.what();
        }
        EXPECT_EQ(raised, failure.raised);
        // Either false or raised, never both.
        EXPECT_EQ(committed, *failure.raised ? std::nullopt : std::optional<bool>(false));
        // The next failure in the list reuses this connection, so no transaction may be left open
        // on it.
        EXPECT_FALSE(connection.InTransaction());
        EXPECT_EQ(brands(), 0);
        EXPECT_EQ(children(), 0);
        EXPECT_EQ(journalRows(), 0);
    }
    // Write leaves the telling to its caller: no alert for any of the failures.
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(WriteTransactionTest, RunCommitsAndShowsNothing)
{
    EXPECT_TRUE(WriteTransaction::Run("TTestUnit", "Save", ErrorCode::LaundrySave, [](TDBConnection &c, auto &) {
        insertBrand(c, "A");
        return true;
    }));
    EXPECT_EQ(brands(), 1);
    EXPECT_EQ(journalRows(), 1);
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(WriteTransactionTest, RunRollsBackAndShowsTheErrorCodeOnceAfterTheEnd)
{
    RecordingPresenter expected;
    // Records the alert that this error code produces, so the test need not spell out its text.
    // The fixture's presenter is installed afterwards to receive the alerts of the runs.
    ShowCodeMessage(ErrorCode::LaundrySave, 1, 0);
    InstallMessagePresenter(&presenter);
    for (const Failure &failure : kFailures) {
        SCOPED_TRACE(failure.name);
        // Cleared for each failure, so that comparing whole lists also catches an alert shown
        // twice.
        presenter.alerts.clear();
        EXPECT_FALSE(WriteTransaction::Run("TTestUnit", "Save", ErrorCode::LaundrySave,
                                           [&](TDBConnection &c, auto &) { return failure.steps(c); }));
        EXPECT_EQ(brands(), 0);
        EXPECT_EQ(children(), 0);
        EXPECT_EQ(journalRows(), 0);
        // Answering false tells nothing unless the steps put a refusal in the notice.
        EXPECT_EQ(presenter.alerts, *failure.raised ? expected.alerts : QStringList());
    }
    // The alerts must come after the transaction has ended, so none may be recorded as shown under
    // the lock.
    EXPECT_TRUE(presenter.shownWhileLocked.isEmpty()) << presenter.shownWhileLocked.join(", ").toStdString();
    // Read once after the loop, because logText closes the logger. A log entry joins the unit and
    // method names given to Run with the text of the failure.
    const QString log = logText();
    EXPECT_TRUE(log.contains("TTestUnit.Save the step failed")) << log.toStdString();
    EXPECT_TRUE(log.contains("TTestUnit.Save FOREIGN KEY constraint failed")) << log.toStdString();
}

TEST_F(WriteTransactionTest, RunShowsTheRefusalOrTheStepsOwnFailureInsteadOfTheErrorCode)
{
    RecordingPresenter expected;
    ShowCodeMessage(ErrorCode::Failed, 1, 0);
    InstallMessagePresenter(&presenter);
    EXPECT_FALSE(WriteTransaction::Run("TTestUnit", "Save", ErrorCode::LaundrySave, [](TDBConnection &c, auto &notice) {
        insertBrand(c, "A");
        // A refusal is shown word for word in place of the error code, although the steps also
        // answer false and the row is rolled back.
        notice.Refuse("출고된 세탁물입니다.");
        return false;
    }));
    EXPECT_FALSE(WriteTransaction::Run("TTestUnit", "Save", ErrorCode::LaundrySave, [](TDBConnection &c, auto &notice) {
        insertBrand(c, "A");
        const TolviaError failure("the card was refused");
        // The steps report the failure with a code and method name of their own before raising it.
        // Run then adds no second alert for its own code, and the log names CancelCard instead of
        // Save.
        notice.Fail(ErrorCode::Failed, "CancelCard", failure);
        throw failure;
        return true;
    }));
    EXPECT_EQ(brands(), 0);
    EXPECT_EQ(presenter.alerts, QStringList({"출고된 세탁물입니다.", expected.alerts.first()}));
    EXPECT_TRUE(presenter.shownWhileLocked.isEmpty());
    EXPECT_TRUE(logText().contains("TTestUnit.CancelCard the card was refused"));
}

TEST_F(WriteTransactionTest, RunShowsTheErrorCodeWhenTheConnectionCannotOpen)
{
    RecordingPresenter expected;
    ShowCodeMessage(ErrorCode::LaundrySave, 1, 0);
    InstallMessagePresenter(&presenter);
    // Without the definition the connection cannot open, so the failure comes before the steps and
    // they must not run at all.
    TfDataModule::RemoveDefinition();
    bool ran = false;
    EXPECT_FALSE(WriteTransaction::Run("TTestUnit", "Save", ErrorCode::LaundrySave, [&](TDBConnection &, auto &) {
        ran = true;
        return true;
    }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(presenter.alerts, expected.alerts);
    EXPECT_TRUE(logText().contains("TTestUnit.Save Connection definition [TolviaDB] is not found"));
}

TEST_F(WriteTransactionTest, EveryRowOfARunCarriesTheMomentItBegan)
{
    int ticks = 0;
    // Each reading of the clock moves it on by one second, so the texts reveal how often it was
    // read. Both calls inside the run give 09:00:01 and the first one after it gives 09:00:02, so
    // the run read the clock once.
    SetClockSource([&] { return QDateTime(QDate(2026, 3, 1), QTime(9, 0)).addSecs(++ticks); });
    QStringList inside;
    WriteTransaction::Run("TTestUnit", "Save", ErrorCode::Failed, [&](TDBConnection &, auto &) {
        inside << WriteTransaction::NowText() << WriteTransaction::NowText();
        return true;
    });
    const QString outside = WriteTransaction::NowText();
    // The clock source refers to a local counter, so it is removed before ASSERT_EQ, which leaves
    // the test at once when it fails.
    SetClockSource({});
    ASSERT_EQ(inside.size(), 2);
    EXPECT_EQ(inside[0], "2026-03-01 09:00:01.000");
    EXPECT_EQ(inside[1], inside[0]);
    EXPECT_EQ(outside, "2026-03-01 09:00:02.000");
}

TEST_F(WriteTransactionTest, TheMomentIsWrittenAsTheDateTimeFormatterWritesIt)
{
    // The years 999, 9999 and -44 try the padding and the sign of the year, and the small
    // milliseconds their leading zeros.
    const QDateTime moments[] = {
        QDateTime(QDate(2024, 6, 14), QTime(11, 22, 33, 456)), QDateTime(QDate(999, 1, 2), QTime(3, 4, 5, 6)),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)), QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
        QDateTime(QDate(-44, 3, 15), QTime(12, 0, 0, 7)),
    };
    for (const QDateTime &moment : moments) {
        SetClockSource([&] { return moment; });
        QString inside;
        WriteTransaction::Run("TTestUnit", "Save", ErrorCode::Failed, [&](TDBConnection &, auto &) {
            inside = WriteTransaction::NowText();
            return true;
        });
        EXPECT_EQ(inside, moment.toString("yyyy-MM-dd hh:mm:ss.zzz"));
        EXPECT_EQ(WriteTransaction::NowText(), inside);
    }
    // The source refers to an element of the local array and must not outlive it.
    SetClockSource({});
}

TEST_F(WriteTransactionTest, AFrameBegunInsideAnotherFailsAtOnceAndLeavesTheOuterOneWhole)
{
    RecordingPresenter expected;
    ShowCodeMessage(ErrorCode::Failed, 1, 0);
    InstallMessagePresenter(&presenter);
    std::string nested;
    // Starts as true, so only an answer of false from the inner Run can make the later check pass.
    bool innerRun = true;
    EXPECT_TRUE(WriteTransaction::Write(connection, [&] {
        insertBrand(connection, "outer");
        // Caught inside the outer steps, so the outer transaction goes on and can still commit.
        try {
            WriteTransaction::Write([](TDBConnection &own) {
                insertBrand(own, "inner");
                return true;
            });
        } catch (const std::exception &e) {
            nested = e.what();
        }
        innerRun = WriteTransaction::Run("TTestUnit", "Save", ErrorCode::Failed, [](TDBConnection &own, auto &) {
            insertBrand(own, "inner");
            return true;
        });
        return true;
    }));
    EXPECT_EQ(nested, "A write transaction is already open on this thread.");
    EXPECT_FALSE(innerRun);
    // Of the two inner attempts only Run shows an alert; Write raises its failure instead.
    EXPECT_EQ(presenter.alerts, expected.alerts);
    // Joining the names shows which rows survived as well as how many: "outer" alone, with neither
    // inner row.
    EXPECT_EQ(QueryRunner::Scalar(connection, "Select Group_Concat(Brand_Name) From Tb_Test_Brand").toString(), "outer");
    EXPECT_EQ(journalRows(), 1);
}
