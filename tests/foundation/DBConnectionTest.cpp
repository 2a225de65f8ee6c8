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

TEST(DBConnection, AFailingStatementRaisesTheDatabaseMessageAndTheNextRequestWorks)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    EXPECT_EQ(raisedMessage([&] { QueryRunner::Exec(connection, "Selec 1"); }), "near \"Selec\": syntax error");
    EXPECT_EQ(QueryRunner::Scalar(connection, "Select 41 + 1").toInt(), 42);
}

TEST(DBConnection, CommitWithoutATransactionRaisesInTheCaller)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    EXPECT_EQ(raisedMessage([&] { connection.Commit(); }), "cannot commit - no transaction is active");
}

TEST(DBConnection, ReleaseRightAfterCreateAndAfterAFailedOpenNeverRaises)
{
    {
        TDBConnection connection;
        EXPECT_NO_THROW(connection.Release());
        EXPECT_NO_THROW(connection.Release());
    }
    TfDataModule::RemoveDefinition();
    {
        TDBConnection connection;
        EXPECT_EQ(raisedMessage([&] { connection.DBOpen(); }), "Connection definition [TolviaDB] is not found");
        EXPECT_NO_THROW(connection.Release());
    }
    // A file that cannot be opened fails on the first statement; the next request still works.
    TConnectionDefinition broken;
    broken.Database = "/nonexistent-folder/for/sure/tolvia.db3";
    TfDataModule::RegisterDefinition(broken);
    TDBConnection connection;
    connection.DBOpen();
    EXPECT_EQ(raisedMessage([&] { QueryRunner::Scalar(connection, "Select 1"); }), "unable to open database file");
    EXPECT_EQ(raisedMessage([&] { QueryRunner::Scalar(connection, "Select 1"); }), "unable to open database file");
    EXPECT_NO_THROW(connection.Release());
}

TEST(DBConnection, AMissingParameterKeyOrValueIsRefusedBeforeAnythingIsWritten)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    QueryRunner::Exec(connection, "Create Table T (A text, B text)");
    EXPECT_EQ(raisedMessage([&] {
                  QueryRunner::Exec(connection, "Insert Into T(A, B) Values(:A, :B)",
                                    {{"A", "x"}, {"B", "y"}, {"Display_Only", 1}});
              }),
              "Parameter 'Display_Only' not found");
    EXPECT_EQ(raisedMessage([&] { QueryRunner::Exec(connection, "Insert Into T(A, B) Values(:A, :B)", {{"A", "x"}}); }),
              "Parameter 'B' has no value");
    EXPECT_EQ(QueryRunner::Scalar(connection, "Select Count(*) From T").toInt(), 0);
}

// A kept statement keeps the values of its last run bound: a later run of the same text that
// lacks one of them is refused, and never runs with the old value.
TEST(DBConnection, AValueOfAnEarlierRunNeverStandsInForOneNotGiven)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    QueryRunner::Exec(connection, "Create Table T (A text, B text)");
    const QString insert = "Insert Into T(A, B) Values(:A, :B)";
    QueryRunner::Exec(connection, insert, {{"A", QStringLiteral("가나다라마바사아자차카타파하").repeated(20)}, {"B", "y"}});
    EXPECT_EQ(raisedMessage([&] { QueryRunner::Exec(connection, insert, {{"A", "x"}}); }), "Parameter 'B' has no value");
    QueryRunner::Exec(connection, insert, {{"A", "z"}, {"B", QVariant()}});
    const TDBHashMapList rows = QueryRunner::Rows(connection, "Select A, B From T Order by rowid");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].GetString("A"), QStringLiteral("가나다라마바사아자차카타파하").repeated(20));
    EXPECT_EQ(rows[0].GetString("B"), "y");
    EXPECT_EQ(rows[1].GetString("A"), "z");
    EXPECT_FALSE(rows[1].HasValue("B"));
}

// Names of every length up to a few words, alike but at one place: only the very same name is
// the same.
TEST(DBConnection, TwoNamesAreTheSameOnlyWhenWrittenAlikeToTheLastCharacter)
{
    const QString base = QStringLiteral("Out_Schedule_Date_Of");
    int compared = 0;
    for (qsizetype length = 0; length <= base.size(); ++length) {
        const QString name = base.left(length);
        EXPECT_TRUE(SameName(name, QString(name.constData(), name.size())));
        for (qsizetype at = 0; at < length; ++at) {
            QString other = name;
            other[at] = name[at] == u'x' ? u'y' : u'x';
            EXPECT_FALSE(SameName(name, other)) << name.toStdString() << " at " << at;
            other[at] = QChar(name[at].unicode() + 0x100);
            EXPECT_FALSE(SameName(name, other)) << name.toStdString() << " at " << at;
            ++compared;
        }
        EXPECT_FALSE(SameName(name, name + u'_'));
        EXPECT_FALSE(SameName(name + u'_', name));
    }
    EXPECT_EQ(compared, base.size() * (base.size() + 1) / 2);
}

// Parameters whose names differ only in their last character each take their own value, whatever
// the order of the keys.
TEST(DBConnection, ParametersAlikeButForTheirLastCharacterEachTakeTheirOwnValue)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    for (const QString &stem : {QStringLiteral("A"), QStringLiteral("Tag_No"), QStringLiteral("Tag_UserId_"),
                                QStringLiteral("Out_Schedule_Date")}) {
        const QString sql = QStringLiteral("Select :%1x || '-' || :%1y").arg(stem);
        EXPECT_EQ(QueryRunner::Scalar(connection, sql, {{stem + u'x', "1"}, {stem + u'y', "2"}}).toString(), "1-2");
        EXPECT_EQ(QueryRunner::Scalar(connection, sql, {{stem + u'y', "4"}, {stem + u'x', "3"}}).toString(), "3-4");
    }
}

// A map bound in place is gone once its helper has returned: a value given by name afterwards,
// or another map bound to the same query, stands for its own parameters only. (Off the main
// thread, as a background job runs them: there no run is handed over, which copies the values.)
TEST(DBConnection, AfterAHelperRanItsMapBindsNoValueAgain)
{
    TempShop shop;
    std::vector<std::string> seen;
    std::thread job([&] {
        TDBConnection connection;
        connection.DBOpen();
        const QString sql = "Select :A || :B";
        const auto open = [&] {
            try {
                connection.QueryOpen();
                seen.push_back(connection.GetQuery().Field(0).toString().toStdString());
            } catch (const std::exception &e) {
                seen.push_back(e.what());
            }
            connection.CloseQuery();
        };
        seen.push_back(QueryRunner::Scalar(connection, sql, {{"A", "x"}, {"B", "y"}}).toString().toStdString());
        connection.GetQuery().ParamByName("A", "z");
        open();
        QueryRunner::Scalar(connection, sql, {{"A", "x"}, {"B", "y"}});
        const TDBHashMap onlyA{{"A", "w"}};
        connection.GetQuery().BindMapInPlace(onlyA);
        open();
        QueryRunner::Scalar(connection, sql, {{"A", "x"}, {"B", "y"}});
        const TDBHashMap onlyB{{"B", "v"}};
        connection.GetQuery().ParamByName("A", "u");
        connection.GetQuery().BindMapInPlace(onlyB);
        open();
    });
    job.join();
    EXPECT_EQ(seen, (std::vector<std::string>{"xy", "Parameter 'B' has no value", "Parameter 'B' has no value", "uv"}));
}

TEST(DBConnection, TextThatLooksLikeAParameterInsideQuotesIsNotOne)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    EXPECT_EQ(QueryRunner::Scalar(connection, "Select '10:11' || :X", {{"X", "!"}}).toString(), "10:11!");
}

TEST(DBConnection, RepeatedColumnNamesAreKeyedWithSuffixesInSelectOrder)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMapList rows =
        QueryRunner::Rows(connection, "Select 1 as Idx, 2 as idx, 3 as Idx_1, 4 as Idx, 5 as Name");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Keys(), QStringList({"Idx", "idx_1", "Idx_1_1", "Idx_2", "Name"}));
    EXPECT_EQ(rows[0].GetInt("Idx_2"), 4);
}

// A result of no rows still has its columns, under the same names and keys as one of rows; the
// next run of the same statement that finds rows reads them whole.
TEST(DBConnection, AResultOfNoRowsHasItsColumnsAndTheNextRunItsRows)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    const QString sql = "Select :N as Idx, 2 as idx, 'x' as Name Where :N > 0";
    for (const int n : {0, 5, 0, 7}) {
        TDBQuery &query = connection.GetQuery();
        query.SetSQL(sql);
        query.ParamByName("N", n);
        connection.QueryOpen();
        EXPECT_EQ(query.FieldNames(), QStringList({"Idx", "idx", "Name"})) << n;
        EXPECT_EQ(query.RecordCount(), n > 0 ? 1 : 0) << n;
        EXPECT_EQ(query.FieldByName("idx_1"), n > 0 ? QVariant(2) : QVariant()) << n;
        EXPECT_EQ(query.FieldByName("Idx"), n > 0 ? QVariant(n) : QVariant()) << n;
        EXPECT_THROW(query.FieldByName("Missing"), std::exception) << n;
        const TDBHashMapList rows = query.AllRows();
        ASSERT_EQ(rows.size(), n > 0 ? 1 : 0) << n;
        if (n > 0)
            EXPECT_EQ(rows[0].Keys(), QStringList({"Idx", "idx_1", "Name"}));
        connection.CloseQuery();
    }
}

TEST(DBConnection, ARolledBackTransactionLeavesNothing)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    QueryRunner::Exec(connection, "Create Table T (A text)");
    WriteTransaction::Write(connection, [&] {
        QueryRunner::Exec(connection, "Insert Into T Values('x')");
        return false;
    });
    EXPECT_EQ(QueryRunner::Scalar(connection, "Select Count(*) From T").toInt(), 0);
    EXPECT_FALSE(connection.InTransaction());
}

TEST(DBConnection, TheMainThreadKeepsHandlingEventsDuringALongQuery)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    // A statement that takes a noticeable while on any machine.
    const QVariant sum = QueryRunner::Scalar(
        connection, "With Recursive N(I) As (Select 1 Union All Select I + 1 From N Where I < 3000000) "
                    "Select Sum(I) From N");
    EXPECT_EQ(sum.toLongLong(), 3000000LL * 3000001LL / 2);
    EXPECT_GT(ticks, 0);
}

// Each read waits until all three have started and the main thread has handled an event that
// was posted before the call: read one after another, or without the events, they would wait in
// vain until their deadline.
TEST(ReadSideBySide, TheReadsRunTogetherOnConnectionsOfTheirOwnWhileTheEventsRun)
{
    TempShop shop;
    std::atomic<int> started{0};
    std::atomic<bool> eventHandled{false};
    QTimer::singleShot(0, [&] { eventHandled = true; });
    const std::thread::id mainThread = std::this_thread::get_id();
    struct Seen { bool metTheOthers = false; bool ownThread = false; const TDBConnection *connection = nullptr; int value = 0; };
    std::vector<Seen> seen(3);
    std::vector<std::function<void(TDBConnection &)>> reads;
    for (int k = 0; k < 3; ++k)
        reads.push_back([&, k](TDBConnection &connection) {
            ++started;
            QDeadlineTimer deadline(5000);
            while ((started.load() < 3 || !eventHandled.load()) && !deadline.hasExpired())
                std::this_thread::yield();
            seen[k].metTheOthers = started.load() == 3 && eventHandled.load();
            seen[k].ownThread = std::this_thread::get_id() != mainThread;
            seen[k].connection = &connection;
            seen[k].value = QueryRunner::Scalar(connection, QStringLiteral("Select %1 * 10").arg(k + 1)).toInt();
        });
    ReadSideBySide(reads);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(seen[k].metTheOthers) << k;
        EXPECT_TRUE(seen[k].ownThread) << k;
        EXPECT_EQ(seen[k].value, (k + 1) * 10) << k;
    }
    EXPECT_NE(seen[0].connection, seen[1].connection);
    EXPECT_NE(seen[1].connection, seen[2].connection);
    EXPECT_NO_THROW(ReadSideBySide({}));
}

// The call comes back only when the reads that outlast the failing one have ended, and raises
// what the failing one raised.
TEST(ReadSideBySide, AFailingReadIsRaisedOnceTheOthersHaveEnded)
{
    TempShop shop;
    std::atomic<bool> failed{false};
    std::atomic<int> ended{0};
    const auto later = [&](TDBConnection &connection) {
        QDeadlineTimer deadline(5000);
        while (!failed.load() && !deadline.hasExpired())
            std::this_thread::yield();
        QueryRunner::Scalar(connection, "Select 1");
        ++ended;
    };
    const auto failing = [&](TDBConnection &connection) {
        try {
            QueryRunner::Exec(connection, "Selec 1");
        } catch (...) {
            failed = true;
            throw;
        }
    };
    EXPECT_EQ(raisedMessage([&] { ReadSideBySide({later, failing, later}); }), "near \"Selec\": syntax error");
    EXPECT_TRUE(failed.load());
    EXPECT_EQ(ended.load(), 2);
}

TEST(DBConnection, ACorruptDatabaseFileFailsWithTheDatabaseMessage)
{
    TempShop shop;
    QFile file(shop.databasePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(8192, 'x'));
    file.close();
    TDBConnection connection;
    connection.DBOpen();
    EXPECT_EQ(raisedMessage([&] { QueryRunner::Scalar(connection, "Select Count(*) From Tb_SyncData"); }),
              "file is not a database");
}

TEST(DBConnection, AMissingDatabaseFileIsCreatedEmptyAndItsTablesAreMissing)
{
    TempShop shop(false);
    TDBConnection connection;
    connection.DBOpen();
    EXPECT_EQ(raisedMessage([&] { QueryRunner::Scalar(connection, "Select Count(*) From Tb_SyncData"); }),
              "no such table: Tb_SyncData");
}

TEST(DBConnection, SettingsOfEveryPhysicalConnection)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    EXPECT_EQ(QueryRunner::Scalar(connection, "PRAGMA synchronous").toInt(), 2); // FULL
    EXPECT_EQ(QueryRunner::Scalar(connection, "PRAGMA foreign_keys").toInt(), 1);
    EXPECT_EQ(QueryRunner::Scalar(connection, "PRAGMA journal_mode").toString(), "truncate");
    EXPECT_EQ(QueryRunner::Scalar(connection, "PRAGMA busy_timeout").toInt(), 10000);
    // However it is written: a short read on the main thread waits for no lock meanwhile.
    EXPECT_EQ(QueryRunner::Scalar(connection, " \r\n pragma Busy_Timeout").toInt(), 10000);
    EXPECT_EQ(QueryRunner::Scalar(connection, "PRAGMA mmap_size").toLongLong(), 1073741824LL);
}

TEST(DBConnection, ConversionModeCutsTextToTheDeclaredLength)
{
    TempShop shop;
    gSystemConfig.DataConv = true;
    TDBConnection connection;
    connection.DBOpen();
    QueryRunner::Exec(connection, "Create Table T (Name varchar(4), Memo text)");
    QueryRunner::Exec(connection, "Insert Into T(Name, Memo) Values(:Name, :Memo)",
                      {{"Name", "가나다라마바"}, {"Memo", "가나다라마바"}});
    const TDBHashMapList rows = QueryRunner::Rows(connection, "Select * From T");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].GetString("Name"), "가나다라");
    EXPECT_EQ(rows[0].GetString("Memo"), "가나다라마바");
}

TEST(DBConnection, AWorkerThreadWaitsWithoutAnEventLoop)
{
    TempShop shop;
    qint64 value = 0;
    std::thread worker([&] {
        TDBConnection connection;
        connection.DBOpen();
        value = QueryRunner::Scalar(connection, "Select 7 * 6").toLongLong();
    });
    worker.join();
    EXPECT_EQ(value, 42);
}

TEST(DBConnection, AStatementRunAgainSeesNewValuesAndAChangedTable)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    QueryRunner::Exec(connection, "Create Table T (A integer)");
    QueryRunner::Exec(connection, "Insert Into T Values(1)");
    const QString select = "Select * From T Where A >= :A";
    EXPECT_EQ(QueryRunner::Rows(connection, select, {{"A", 1}}).size(), 1);
    EXPECT_EQ(QueryRunner::Rows(connection, select, {{"A", 2}}).size(), 0);
    EXPECT_THROW(QueryRunner::Rows(connection, select), std::exception); // no value this time
    QueryRunner::Exec(connection, "Alter Table T Add Column B text Default 'x'");
    const TDBHashMapList rows = QueryRunner::Rows(connection, select, {{"A", 1}});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Keys(), QStringList({"A", "B"}));
    EXPECT_EQ(rows[0].GetString("B"), "x");
}

TEST(DBConnection, StatementsSentInTurnEachBindTheirOwnValuesByName)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    QueryRunner::Exec(connection, "Create Table T (Kind text, A integer, B integer)");
    // More texts in turn than the query remembers, their names in different orders, one used
    // once without a value: each run binds every name to its own value.
    const QStringList texts{"Insert Into T Values('ab', :A, :B)", "Insert Into T Values('ba', :A, :B) -- B first",
                            "Insert Into T (Kind, B, A) Values('b1', :B, :A)", "Insert Into T Values('aa', :A, :A)",
                            "Insert Into T (B, A, Kind) Values(:B, :A, 'b2')", "Insert Into T Values('c', :A, 7)"};
    for (int round = 1; round <= 3; ++round) {
        for (int t = 0; t < texts.size(); ++t) {
            const int a = 100 * round + t;
            if (t == 3 || t == 5)
                QueryRunner::Exec(connection, texts[t], {{"A", a}});
            else if (t == 1)
                QueryRunner::Exec(connection, texts[t], {{"B", -a}, {"A", a}});
            else
                QueryRunner::Exec(connection, texts[t], {{"A", a}, {"B", -a}});
        }
        EXPECT_THROW(QueryRunner::Exec(connection, texts[2], {{"A", 1}}), std::exception) << round;
    }
    const TDBHashMapList rows = QueryRunner::Rows(connection, "Select * From T Order by A, Kind");
    ASSERT_EQ(rows.size(), 18);
    for (const TDBHashMap &row : rows) {
        const qint64 a = row.GetInt("A");
        const QString kind = row.GetString("Kind");
        SCOPED_TRACE(kind.toStdString());
        EXPECT_EQ(row.GetInt("B"), kind == "aa" ? a : kind == "c" ? 7 : -a);
    }
}

// An existence check binds as a read does (plain texts long and short, Hangul, numbers) and
// stops at its first row: a row after it that would fail is never reached.
TEST(DBConnection, AnExistenceCheckBindsAsAReadDoesAndStopsAtItsFirstRow)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    QueryRunner::Exec(connection, "Create Table T (Name text, Note text, N integer)");
    const QString longNote(700, u'x');
    QueryRunner::Exec(connection, "Insert Into T Values(:Name, :Note, :N)", {{"Name", "세탁"}, {"Note", longNote}, {"N", 3}});
    QueryRunner::Exec(connection, "Insert Into T Values(:Name, :Note, :N)", {{"Name", "tag"}, {"Note", "short"}, {"N", 4}});
    const QString check = "Select 1 From T Where Name = :Name And Note = :Note And N = :N";
    struct Case {
        QString name, note;
        int n;
        bool any;
    };
    const Case cases[] = {{"세탁", longNote, 3, true}, {"tag", "short", 4, true}, {"tag", "short", 3, false},
                          {"세탁", longNote.left(699), 3, false}, {"TAG", "short", 4, false}};
    for (const Case &c : cases) {
        TDBConnection own;
        own.DBOpen();
        EXPECT_EQ(QueryRunner::Any(own, check, {{"N", c.n}, {"Name", c.name}, {"Note", c.note}}), c.any) << c.name.toStdString() << c.n;
        EXPECT_EQ(QueryRunner::Rows(own, check, {{"Name", c.name}, {"Note", c.note}, {"N", c.n}}).size(), c.any ? 1 : 0);
    }
    EXPECT_TRUE(QueryRunner::Any(connection, "Select 1 Union All Select abs(-9223372036854775808)"));
    EXPECT_THROW(QueryRunner::Rows(connection, "Select 1 Union All Select abs(-9223372036854775808)"), std::exception);
    EXPECT_FALSE(QueryRunner::Any(connection, "Select 1 From T Where 0"));
    EXPECT_THROW(QueryRunner::Any(connection, check, {{"Name", "tag"}}), std::exception);
    EXPECT_EQ(QueryRunner::Scalar(connection, "Select Count(*) From T").toInt(), 2);
}

// Each kind of value is bound as itself; a variant that is null for its type binds Null, while a
// null text is a text like any other, as QVariant tells them apart.
TEST(DBConnection, EveryKindOfValueIsBoundAsItsOwn)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    struct Case {
        const char *label;
        QVariant value;
        QString quoted;
    };
    const Case cases[] = {
        {"invalid", QVariant(), "NULL"},
        {"null int", QVariant(QMetaType::fromType<int>()), "NULL"},
        {"null text", QVariant(QMetaType::fromType<QString>()), "NULL"},
        {"null double", QVariant(QMetaType::fromType<double>()), "NULL"},
        {"text without data", QString(), "''"},
        {"empty text", QString(""), "''"},
        {"int", 42, "42"},
        {"negative int", -7, "-7"},
        {"long", qint64(9007199254740993), "9007199254740993"},
        {"bool", true, "1"},
        {"unsigned", 5u, "5"},
        {"double", 1.5, "1.5"},
        {"plain text", QString("2024-06-14"), "'2024-06-14'"},
        {"Hangul", QString("세탁 완료"), "'세탁 완료'"},
        {"quote inside", QString("it's"), "'it''s'"},
        {"date", QDate(2024, 6, 14), "'2024-06-14'"},
        {"bytes", QByteArray("ab"), "X'6162'"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QueryRunner::Scalar(connection, "Select quote(:V)", {{"V", c.value}}).toString(), c.quoted) << c.label;
        // The same values once more on the kept statement, together, in another order.
        EXPECT_EQ(QueryRunner::Scalar(connection, "Select quote(:W) || '|' || quote(:V)", {{"V", c.value}, {"W", 1}}).toString(),
                  "1|" + c.quoted)
            << c.label;
    }
}

// A connection's handle is handed back to the pool when it ends and taken by the next one,
// mostly on the same thread; while the idle handles are closed now and then (as the monthly
// ranking does), no handle ever serves two connections at once, none is closed under a
// connection, and every statement still reads its own value.
TEST(DBConnection, HandlesGoFromConnectionToConnectionAcrossThreadsWhileTheIdleOnesAreClosed)
{
    TempShop shop;
    std::mutex guard;
    std::map<sqlite3 *, int> users;
    std::atomic<int> shared{0};
    std::atomic<int> wrong{0};
    std::atomic<bool> running{true};
    const auto use = [&](sqlite3 *handle, int change) {
        std::lock_guard lock(guard);
        if ((users[handle] += change) > 1)
            ++shared;
    };
    std::vector<std::thread> jobs;
    for (int t = 0; t < 6; ++t) {
        jobs.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                TDBConnection connection;
                connection.DBOpen();
                const int value = t * 1000 + i;
                connection.RunBatch([&] {
                    sqlite3 *handle = connection.BatchHandle();
                    use(handle, +1);
                    if (QueryRunner::Scalar(connection, "Select :N + 1", {{"N", value}}).toInt() != value + 1)
                        ++wrong;
                    use(handle, -1);
                });
            }
        });
    }
    std::thread closer([&] {
        while (running)
            TfDataModule::CloseManager();
    });
    for (std::thread &job : jobs)
        job.join();
    running = false;
    closer.join();
    EXPECT_EQ(shared, 0);
    EXPECT_EQ(wrong, 0);
    // The handles given back are all in the pool again and open: the next connection reads.
    TDBConnection connection;
    connection.DBOpen();
    EXPECT_EQ(QueryRunner::Scalar(connection, "Select 2").toInt(), 2);
}

// SQLite's count of the memory it holds is off, so that connections on several threads never
// wait on one mutex for it at each allocation: after reads and a write it still shows nothing.
TEST(DBConnection, SqliteKeepsNoProcessWideCountOfItsAllocations)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    QueryRunner::Exec(connection, "Create Temp Table Big (V Text)");
    QueryRunner::Exec(connection, "With Recursive N(I) As (Select 1 Union All Select I + 1 From N Where I < 2000) Insert Into Big Select printf('%0500d', I) From N");
    EXPECT_EQ(QueryRunner::Scalar(connection, "Select Count(Distinct V) From Big").toInt(), 2000);
    EXPECT_EQ(sqlite3_memory_used(), 0);
    EXPECT_EQ(sqlite3_memory_highwater(0), 0);
}

// The shop's file opened ahead on a thread of its own: a file that is not there is never made
// (the start makes it from the template itself), a file that is not a database is left as it is
// for the first connection to meet, and a whole one serves the next connection.
TEST(DBConnection, TheShopFileOpenedAheadIsNeverMadeNorChangedAndServesTheNextConnection)
{
    {
        TempShop shop(false);
        TShopFileOpenedAhead opening;
        opening.Join();
        EXPECT_FALSE(QFile::exists(shop.databasePath()));
    }
    {
        TempShop shop(false);
        QDir().mkpath(QFileInfo(shop.databasePath()).path());
        QFile damaged(shop.databasePath());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        const QByteArray bytes = QByteArray("SQLite format 3") + QByteArray(1, '\0') + QByteArray(4096, '\x5a');
        damaged.write(bytes);
        damaged.close();
        { TShopFileOpenedAhead opening; }
        ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
        EXPECT_EQ(damaged.readAll(), bytes);
        damaged.close();
        TDBConnection connection;
        connection.DBOpen();
        EXPECT_NE(raisedMessage([&] { QueryRunner::Scalar(connection, "Select Count(*) From Tb_User"); }), "<nothing raised>");
        TfDataModule::CloseManager();
    }
    TempShop shop;
    { TShopFileOpenedAhead opening; }
    TDBConnection connection;
    connection.DBOpen();
    EXPECT_GT(QueryRunner::Scalar(connection, "Select Count(*) From sqlite_master Where Name = 'Tb_User'").toInt(), 0);
}

TEST(DBConnection, ResultRowsKeepEveryKindOfValueAndBecomeTheirOwnWhenChanged)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    QueryRunner::Exec(connection, "Create Table T (I integer, R real, S text, E text, B blob, N text)");
    const QByteArray photo(40000, '\x7f'); // larger than a block of short values
    QueryRunner::Exec(connection, "Insert Into T Values(:I, :R, :S, :E, :B, :N)",
                      {{"I", qint64(1) << 40}, {"R", 2.5}, {"S", "세탁 \"완료\""}, {"E", ""},
                       {"B", photo}, {"N", QVariant()}});
    QueryRunner::Exec(connection, "Insert Into T (I, B) Values(2, :B)", {{"B", QByteArray("\x00\x01", 2)}});
    TDBHashMapList rows = QueryRunner::Rows(connection, "Select * From T Order by I Desc");
    connection.Release();

    ASSERT_EQ(rows.size(), 2);
    const TDBHashMap &first = rows[0];
    EXPECT_EQ(first.GetVariant("I").typeId(), QMetaType::LongLong);
    EXPECT_EQ(first.GetInt("I"), qint64(1) << 40);
    EXPECT_EQ(first.GetVariant("R").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(first.GetDouble("R"), 2.5);
    EXPECT_EQ(first.GetString("S"), "세탁 \"완료\"");
    EXPECT_EQ(first.GetVariant("E").typeId(), QMetaType::QString);
    EXPECT_EQ(first.GetString("E"), "");
    EXPECT_EQ(first.GetVariant("B").toByteArray(), photo);
    EXPECT_FALSE(first.GetVariant("N").isValid());
    EXPECT_EQ(first.GetStringDef("N", "-"), "-");
    EXPECT_THROW(first.GetString("N"), std::exception);
    EXPECT_EQ(rows[1].GetVariant("B").toByteArray(), QByteArray("\x00\x01", 2));

    // A row read from a result equals the same row built by hand, and writes the same journal text.
    TDBHashMap byHand{{"I", 2}, {"R", QVariant()}, {"S", QVariant()}, {"E", QVariant()},
                      {"B", QByteArray("\x00\x01", 2)}, {"N", QVariant()}};
    EXPECT_TRUE(rows[1] == byHand);
    TDBHashMap textOnly = rows[0];
    textOnly.Remove("B");
    EXPECT_EQ(textOnly.ToJsonString(),
              "{\"I\":1099511627776,\"R\":\"2.5\",\"S\":\"세탁 \\\"완료\\\"\",\"E\":\"\",\"N\":null}");

    // Changing a copy leaves the other rows of the result as they were.
    TDBHashMap changed = rows[0];
    changed.Add("S", "접수");
    changed.Add("Extra", 5);
    EXPECT_EQ(changed.GetString("S"), "접수");
    EXPECT_EQ(changed.GetInt("Extra"), 5);
    EXPECT_EQ(changed.Count(), 7);
    EXPECT_EQ(rows[0].GetString("S"), "세탁 \"완료\"");
    EXPECT_FALSE(rows[0].ContainsKey("Extra"));
    EXPECT_EQ(rows[0].Count(), 6);
    rows[1].Clear();
    EXPECT_TRUE(rows[1].IsEmpty());
    EXPECT_EQ(rows[0].GetInt("I"), qint64(1) << 40);
}

TEST(DBConnection, ALargeResultReadsBackWholeOnAnotherThreadAfterItsConnectionIsGone)
{
    TempShop shop;
    constexpr int kRows = 30000; // many blocks of cells and of text
    TDBHashMapList rows;
    {
        TDBConnection connection;
        connection.DBOpen();
        rows = QueryRunner::Rows(
            connection, "With Recursive N(I) As (Select 1 Union All Select I + 1 From N Where I < :Last) "
                        "Select I, printf('%0*d', I % 97, 0) || '가' as T, I * 0.5 as H, Null as Z From N",
            {{"Last", kRows}});
    }
    ASSERT_EQ(rows.size(), kRows);
    int wrong = 0;
    std::thread reader([&] {
        for (int i = 0; i < kRows; ++i) {
            const TDBHashMap &row = rows[i];
            const qint64 n = i + 1;
            const QString text = QString(int(qMax<qint64>(n % 97, 1)), u'0') + u'가';
            if (row.GetInt("I") != n || row.GetString("T") != text
                || row.GetDouble("H") != n * 0.5 || row.GetVariant("Z").isValid())
                ++wrong;
        }
    });
    reader.join();
    EXPECT_EQ(wrong, 0);
}

TEST(DBConnection, AMainThreadReadWaitsForAnotherWritersLockWithEventsRunning)
{
    TempShop shop;
    {
        TDBConnection setup;
        setup.DBOpen();
        QueryRunner::Exec(setup, "Create Table T (A integer)");
        QueryRunner::Exec(setup, "Insert Into T Values(1)");
    }
    // Another program's writer holds the file until the main thread, between its waits, says so.
    std::atomic<bool> locked{false}, release{false}, failed{false};
    std::thread writer([&] {
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(shop.databasePath()).constData(), &db);
        failed = sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT INTO T VALUES(2);", nullptr, nullptr, nullptr) != SQLITE_OK;
        locked = true;
        QDeadlineTimer deadline(5000);
        while (!release && !deadline.hasExpired())
            std::this_thread::yield();
        failed = failed || sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK;
        sqlite3_close(db);
    });
    while (!locked)
        std::this_thread::yield();
    QTimer::singleShot(50, [&] { release = true; });

    TDBConnection connection;
    connection.DBOpen();
    const QVariant count = QueryRunner::Scalar(connection, "Select Count(*) From T");
    writer.join();
    EXPECT_FALSE(failed);
    EXPECT_TRUE(release); // the timer ran while the read waited
    EXPECT_EQ(count.toInt(), 2);
}

TEST(DBConnection, AStatementThatWritesOrATextOfSeveralRunsOnceOnTheMainThread)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    QueryRunner::Exec(connection, "Create Table T (A integer)");
    const TDBHashMapList inserted = QueryRunner::Rows(connection, "Insert Into T Values(:A) Returning A", {{"A", 7}});
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0].GetInt("A"), 7);
    const TDBHashMapList several =
        QueryRunner::Rows(connection, "Insert Into T Values(8); Select Count(*) as N From T", {});
    ASSERT_EQ(several.size(), 1);
    EXPECT_EQ(several[0].GetInt("N"), 2);
    EXPECT_EQ(QueryRunner::Scalar(connection, "Select Sum(A) From T").toInt(), 15);
}

// The stamp of a row is the local time of the zone the program runs in, written as the tables
// store it, whatever the zone's offset (half hours and summer time included). Each zone is read
// on a thread of its own, which has not yet seen the time.
TEST(QueryRunner, NowTextIsTheLocalTimeOfTheZone)
{
    const QByteArray zone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    for (const char *name : {"UTC", "Asia/Seoul", "America/St_Johns", "Australia/Lord_Howe", "Pacific/Kiritimati"}) {
        qputenv("TZ", name);
        tzset();
        QString before, now, after;
        std::thread([&] {
            const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");
            before = QDateTime::currentDateTime().toString(format);
            now = QueryRunner::NowText();
            after = QDateTime::currentDateTime().toString(format);
        }).join();
        EXPECT_EQ(now.size(), 23) << name << " " << now.toStdString();
        EXPECT_LE(before, now) << name;
        EXPECT_LE(now, after) << name;
    }
    if (hadZone)
        qputenv("TZ", zone);
    else
        qunsetenv("TZ");
    tzset();
}
