// The statements a connection keeps: with their handle, while many texts come and go, across the
// thread's connections, and given back whatever a run's outcome.
#include "RaisedMessage.h"
#include "StatementTrace.h"
#include "TempShop.h"
#include "WaitFor.h"
#include "foundation/uDBConnection.h"
#include "foundation/uDataModule.h"
#include "foundation/uOwnConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uWriteTransaction.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <sqlite3.h>

#include <malloc.h>

#include <atomic>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// A statement is kept with the handle it was prepared on. When the handles are closed (a restore
// does so) and opened again, often at the address of the one before, none finds a statement of
// the closed one, nor its columns.
TEST(DBConnection, AKeptStatementGoesWithItsHandle)
{
    // Freed memory is overwritten, so that anything still read from a closed handle's
    // statements shows at once rather than by chance.
    mallopt(M_PERTURB, 0x5a);
    struct Restore {
        ~Restore() { mallopt(M_PERTURB, 0); }
    } restore;
    TempShop shop;
    {
        TDBConnection connection;
        connection.DBOpen();
        QueryRunner::Exec(connection, "Create Table T (C0 integer Default 0)");
        QueryRunner::Exec(connection, "Insert Into T Default Values");
    }
    // On a thread of its own every statement runs on that thread, as a background job's do.
    std::thread job([] {
        for (int columns = 1; columns <= 12; ++columns) {
            {
                TDBConnection connection;
                connection.DBOpen();
                const TDBHashMapList rows = QueryRunner::Rows(connection, "Select * From T");
                ASSERT_EQ(rows.size(), 1) << columns;
                EXPECT_EQ(rows[0].Keys().size(), columns);
                EXPECT_EQ(rows[0].GetInt(QStringLiteral("C%1").arg(columns - 1)), columns - 1);
            }
            TfDataModule::CloseManager();
            TDBConnection connection;
            connection.DBOpen();
            QueryRunner::Exec(connection, QStringLiteral("Alter Table T Add Column C%1 integer Default %1").arg(columns));
        }
    });
    job.join();
}

// A handle keeps a few dozen texts prepared. Once it has kept as many as it can, a text in use
// still comes to stay: it takes the place of the one unused the longest, and is not prepared
// again while the texts of once come and go.
TEST(DBConnection, ATextInUseStaysPreparedWhileManyOthersComeAndGo)
{
    TempShop shop;
    const QString inUse = "Select :N * 2";
    int answers = 0;
    const int prepares = StatementTrace::PreparesOf([&](TDBConnection &connection) {
        const auto once = [&](int i) {
            answers += QueryRunner::Scalar(connection, QStringLiteral("Select %1 + :N").arg(i), {{"N", 1}}).toInt() == i + 1;
        };
        for (int i = 0; i < 70; ++i)
            once(i);
        for (int i = 70; i < 170; ++i) {
            once(i);
            if (i % 10 == 0)
                answers += QueryRunner::Scalar(connection, inUse, {{"N", i}}).toInt() == 2 * i;
        }
    });
    EXPECT_EQ(answers, 170 + 10);
    EXPECT_EQ(prepares, 170 + 1);
}

// A connection remembers where the texts it ran last are kept: more texts in turn than it
// remembers, and more than a handle keeps, each run by a connection of its own, every one gives
// its own answer and a text kept is not prepared again.
TEST(DBConnection, EachTextRunsItsOwnKeptStatementWhileTextsComeAndGo)
{
    TempShop shop;
    int answers = 0;
    int runs = 0;
    const auto runTexts = [&](int from, int to, int rounds) {
        for (int round = 0; round < rounds; ++round) {
            for (int i = from; i < to; ++i) {
                TDBConnection connection;
                connection.DBOpen();
                const QString sql = QStringLiteral("Select %1 * 1000 + :N").arg(i);
                answers += QueryRunner::Scalar(connection, sql, {{"N", round}}).toInt() == i * 1000 + round;
                ++runs;
            }
        }
    };
    // Ten texts in turn, two more than are remembered.
    const int fewPrepares = StatementTrace::PreparesOf([&](TDBConnection &) { runTexts(0, 10, 4); });
    EXPECT_EQ(fewPrepares, 10);
    // Eighty, more than a handle keeps: the oldest go and are prepared again.
    runTexts(10, 90, 2);
    runTexts(0, 10, 2);
    EXPECT_EQ(answers, runs);
}

// The helpers read a statement's values from the caller's map as it runs, without copying
// them: a row of a result binds as well as a map of its own; a long read handed to the worker
// binds the values the map had when it was called, whatever the events change meanwhile; and
// once the helper has returned, the query holds no value of the map.
TEST(DBConnection, TheValuesOfTheCallersMapAreTheOnesItHadWhenItWasCalled)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    QueryRunner::Exec(connection, "Create Table T (A integer, B text)");
    const TDBHashMapList rows = QueryRunner::Rows(connection, "Select 7 As A, '세탁' As B");
    ASSERT_EQ(rows.size(), 1);
    QueryRunner::Exec(connection, "Insert Into T Values(:A, :B)", rows[0]);
    EXPECT_EQ(QueryRunner::Scalar(connection, "Select B || A From T").toString(), "세탁7");

    TDBHashMap map{{"N", 3000000}, {"K", "kept"}};
    QTimer::singleShot(1, [&] { map = TDBHashMap{{"N", 1}, {"K", "changed"}}; });
    const TDBHashMapList sums = QueryRunner::Rows(
        connection, "With Recursive N(I) As (Select 1 Union All Select I + 1 From N Where I < :N) "
                    "Select Sum(I) As S, :K As K From N", map);
    ASSERT_EQ(sums.size(), 1);
    EXPECT_EQ(sums[0].GetInt("S"), 3000000LL * 3000001LL / 2);
    EXPECT_EQ(sums[0].GetString("K"), "kept");
    EXPECT_EQ(map.GetString("K"), "changed"); // the event did run during the read

    {
        const TDBHashMap gone{{"A", 1}};
        QueryRunner::Rows(connection, "Select * From T Where A >= :A", gone);
    }
    EXPECT_THROW(connection.QueryOpen(), std::exception);
    connection.CloseQuery();
}

// The thread's next connection takes the query of the one before: it has no text, no value and
// no rows of the runs before, and each text it is given runs as its own statement, whichever
// texts the connections before ran in whatever order.
TEST(DBConnection, TheNextConnectionsQueryKeepsNothingOfTheRunsBefore)
{
    TempShop shop;
    {
        TDBConnection connection;
        connection.DBOpen();
        QueryRunner::Exec(connection, "Create Table T (A integer, B text)");
        for (int a = 1; a <= 4; ++a)
            QueryRunner::Exec(connection, "Insert Into T Values(:A, :B)", {{"A", a}, {"B", QString(a, u'b')}});
    }
    const QString byA = "Select B From T Where A = :A";
    const QString fromA = "Select A From T Where A >= :A Order by A";
    {
        TDBConnection connection;
        connection.DBOpen();
        TDBQuery &query = connection.GetQuery();
        query.SetSQL(byA);
        query.ParamByName("A", 2);
        connection.QueryOpen();
        ASSERT_EQ(query.RecordCount(), 1);
    }
    {
        TDBConnection connection;
        connection.DBOpen();
        TDBQuery &query = connection.GetQuery();
        EXPECT_TRUE(query.SQL().isEmpty());
        EXPECT_TRUE(query.ParamNames().isEmpty());
        EXPECT_EQ(query.RecordCount(), 0);
        EXPECT_TRUE(query.FieldNames().isEmpty());
        EXPECT_EQ(raisedMessage([&] { query.ParamByName("A", 3); }), "Parameter 'A' not found");
        // The text of the connection before again: its value is not there any more.
        query.SetSQL(byA);
        EXPECT_EQ(raisedMessage([&] { connection.QueryOpen(); }), "Parameter 'A' has no value");
    }
    // Texts coming and going across connections: each run gives its own text's rows.
    const struct {
        QString sql;
        int a;
        QStringList rows;
    } cases[] = {{byA, 3, {"bbb"}},   {fromA, 3, {"3", "4"}}, {byA, 1, {"b"}},
                 {byA, 4, {"bbbb"}}, {fromA, 2, {"2", "3", "4"}}, {byA, 9, {}}};
    for (int round = 0; round < 2; ++round) {
        for (const auto &c : cases) {
            TDBConnection connection;
            connection.DBOpen();
            QStringList rows;
            for (const TDBHashMap &row : QueryRunner::Rows(connection, c.sql, {{"A", c.a}}))
                rows << row.GetVariant(row.Keys().first()).toString();
            EXPECT_EQ(rows, c.rows) << c.sql.toStdString() << " " << c.a;
        }
    }
}

// A kept statement whose run fails at its step, or before it at a value it does not have, is
// given back reset: no read stays open on the file, the handle goes back with its connection,
// and the same text runs again on the next connection.
TEST(DBConnection, AKeptStatementThatFailsIsGivenBackResetAndRunsAgain)
{
    TempShop shop;
    {
        TDBConnection connection;
        connection.DBOpen();
        QueryRunner::Exec(connection, "Create Table T (A integer)");
        QueryRunner::Exec(connection, "Insert Into T Values(1)");
    }
    // Overflows at its step for the lowest integer only.
    const QString sql = "Select abs(:A) as V From T";
    const auto run = [&](const TDBHashMap &params) {
        TDBConnection connection;
        connection.DBOpen();
        return QueryRunner::Rows(connection, sql, params);
    };
    ASSERT_EQ(run({{"A", -5}}).size(), 1);
    ASSERT_EQ(run({{"A", -5}}).size(), 1); // kept, its parameters known in order
    EXPECT_EQ(raisedMessage([&] { run({{"A", std::numeric_limits<qint64>::min()}}); }), "integer overflow");
    EXPECT_EQ(raisedMessage([&] { run({}); }), "Parameter 'A' has no value");
    // Nothing holds the file: another connection writes at once.
    {
        const bool written = WriteTransaction::Write([](TDBConnection &writer) {
            QueryRunner::Exec(writer, "Insert Into T Values(2)");
            return true;
        });
        EXPECT_TRUE(written);
    }
    const TDBHashMapList rows = run({{"A", -7}});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].GetInt("V"), 7);
}
