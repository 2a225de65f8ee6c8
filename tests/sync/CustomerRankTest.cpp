/*
 * Tests the monthly customer ranking, first its calculations alone and then the whole job as
 * TScheduler runs it on its own thread. The job tests fix the clock, fill a temporary shop through
 * the connection c, run the job to its end and read Tb_Customer_Rank back through the same
 * connection. The clock decides which month is ranked, so it must be set before the job starts. A
 * month that already has its ranking is left alone, which is why a failed or stopped run must
 * leave no rows.
 */
#include "../tables/orders/OrderFixture.h"

#include "TempShop.h"
#include "WaitFor.h"

#include "sync/uCustomerRanking.h"
#include "sync/uScheduler.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uLog.h"
#include "foundation/uQueryRunner.h"

#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

#include <map>

using namespace OrderFixture;

TEST(CustomerRanking, RankRateIsThePercentRoundedToEvenThenUpToTen)
{
    // The percent is rounded to a whole number before it goes up to the next ten. Rank 1 of 3 is
    // 33.3, so 33, so 40. Rank 101 of 1000 is 10.1, which becomes 10 and stays there, while rank
    // 107 is 10.7, becomes 11 and ends at 20.
    const struct { qint64 count; QList<qint64> ranks; QList<int> rates; } cases[] = {
        {3, {1, 2, 3}, {40, 70, 100}},
        {7, {1, 2, 3, 4, 5, 6, 7}, {20, 30, 50, 60, 80, 90, 100}},
        {1000, {1, 5, 6, 100, 101, 107, 1000}, {0, 0, 10, 10, 10, 20, 100}}, // 0.5 % rounds to 0
        {1, {1}, {100}},
    };
    for (const auto &c : cases) {
        for (qsizetype i = 0; i < c.ranks.size(); ++i) {
            SCOPED_TRACE(QStringLiteral("rank %1 of %2").arg(c.ranks[i]).arg(c.count).toStdString());
            EXPECT_EQ(CustomerRanking::RankRate(c.ranks[i], c.count), c.rates[i]);
        }
    }
}

TEST(CustomerRanking, PreviousMonthClipsTheDayAndCrossesTheYear)
{
    // The range is the full month before, whatever the day of today. February ends on the 29th in
    // 2024 and on the 28th in 2023, and January leads back to December of the year before.
    const struct { QDate today; const char *ym; const char *from; const char *to; } cases[] = {
        {QDate(2024, 3, 31), "2024-02", "2024-02-01", "2024-02-29"},
        {QDate(2023, 3, 31), "2023-02", "2023-02-01", "2023-02-28"},
        {QDate(2025, 1, 15), "2024-12", "2024-12-01", "2024-12-31"},
        {QDate(2024, 7, 1), "2024-06", "2024-06-01", "2024-06-30"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        const CustomerRanking::TRankMonth month = CustomerRanking::PreviousMonth(c.today);
        EXPECT_EQ(month.Statistic_Ym, QLatin1String(c.ym));
        EXPECT_EQ(month.Fr_Date, QLatin1String(c.from));
        EXPECT_EQ(month.To_Date, QLatin1String(c.to));
    }
}

TEST(CustomerRanking, EqualAmountsShareADenseRankAndTheRecordsKeepTheirOrder)
{
    QList<CustomerRanking::TRankRecord> records(5);
    const qint64 amounts[] = {500, 900, 500, 0, 100};
    const qint64 visits[] = {2, 2, 1, 0, 3};
    for (int i = 0; i < 5; ++i) {
        records[i].Customer_Id = i + 1;
        records[i].Total_Amt = amounts[i];
        records[i].Total_Visit = visits[i];
    }
    // Works in place and needs only the totals. The amounts 900, 500, 100 and 0 get ranks 1 to 4,
    // and both records of 500 share rank 2 without leaving a gap after it.
    CustomerRanking::AssignRanks(records);
    QList<qint64> amtRanks, visitRanks, amtRates;
    for (const auto &r : records) {
        amtRanks << r.Amt_Rank;
        visitRanks << r.Visit_Rank;
        amtRates << r.Amt_Rank_Rate;
    }
    EXPECT_EQ(amtRanks, (QList<qint64>{2, 1, 2, 4, 3}));
    // The rate divides by the number of records, not of ranks: rank 4 of 5 gives 80, so with ties
    // the last one need not reach 100.
    EXPECT_EQ(amtRates, (QList<qint64>{40, 20, 40, 80, 60}));
    EXPECT_EQ(visitRanks, (QList<qint64>{2, 2, 3, 4, 1}));
    EXPECT_EQ(records[0].Customer_Id, 1);
}

// A shop on a fixed day, with the ranking run on its own thread as the main window runs it.
class CustomerRankJob : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConfigureLogger(shop.path(QStringLiteral("log/test.log")), false);
        // Makes February 2024 the ranked month for every test that does not set another day.
        setToday(QDate(2024, 3, 31));
        c.DBOpen();
    }
    void TearDown() override
    {
        c.Release();
        // The clock source is global and would otherwise keep the fixed day for later tests.
        SetClockSource({});
        CloseLogger();
    }
    static void setToday(const QDate &day)
    {
        const QDateTime moment(day, QTime(9, 30));
        // Captured by value, since the source is called long after this function has returned.
        SetClockSource([moment] { return moment; });
    }

    // One reception of one garment with one active line.
    void receive(qint64 customer, const QString &day, qint64 charge, int goodIdx = 1, int lines = 1)
    {
        const qint64 laundry = addReception(c, customer, day);
        // Good_Idx sets the kind of goods, which the job counts apart from the pieces.
        const qint64 good = addGood(c, laundry, QStringLiteral("01"), QStringLiteral("1-001"), day,
                                    TDBHashMap{{QStringLiteral("Good_Idx"), goodIdx}});
        // The charge is for each line, so two lines of 1000 add 2000 to the customer's amount.
        for (int i = 0; i < lines; ++i)
            addLine(c, good, charge, 0);
    }

    // Runs the job to its end and waits until the thread object has freed itself.
    void runRanking()
    {
        // Becomes null when the job is deleted, which makes the end of its life visible to the
        // wait below.
        QPointer<TScheduler> job = new TScheduler;
        job->ExecuteCustomerRank();
        ASSERT_TRUE(WaitFor([&] {
            // Deferred deletes are not carried out by ordinary event processing outside a running
            // event loop, so they are sent by hand; without this the wait could run into its time
            // limit.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return job.isNull();
        }, 15000));
    }

    // Filled by position in rankRows(), so the fields must keep the order of the values there. The
    // last one is the number of customers ranked, by which the rates are divided.
    struct Row { qint64 visit, amt, useCnt, goodCnt, amtRank, amtRate, visitRank, visitRate, customers; };
    std::map<qint64, Row> rankRows(const QString &ym)
    {
        // Keyed by customer, so a second row for the same one would replace the first unseen. The
        // tests count the table's rows separately to catch that.
        std::map<qint64, Row> rows;
        for (const TDBHashMap &r : QueryRunner::Rows(c, QStringLiteral("Select * From Tb_Customer_Rank Where Statistic_Ym = :Ym"),
                                                     {{QStringLiteral("Ym"), ym}})) {
            rows[r.GetInt("Customer_Id")] = Row{r.GetInt("Total_Visit"), r.GetInt("Total_Amt"), r.GetInt("Total_UseCnt"),
                                                r.GetInt("Total_UseGoodCnt"), r.GetInt("Amt_Rank"), r.GetInt("Amt_Rank_Rate"),
                                                r.GetInt("Visit_Rank"), r.GetInt("Visit_Rank_Rate"), r.GetInt("Total_CustomerCnt")};
        }
        return rows;
    }
    int count(const QString &sql) { return int(QueryRunner::Scalar(c, sql).toLongLong()); }

    // Declared before the connection, so that it is destroyed after it.
    TempShop shop;
    TDBConnection c;
};

TEST_F(CustomerRankJob, RanksTheActiveCustomersOfThePreviousMonthOnce)
{
    const qint64 a = addCustomer(c, QStringLiteral("가"));
    const qint64 b = addCustomer(c, QStringLiteral("나"));
    const qint64 d = addCustomer(c, QStringLiteral("다"));
    const qint64 quiet = addCustomer(c, QStringLiteral("라"));
    const qint64 withdrawn = addCustomer(c, QStringLiteral("마"), 0, 0, 1);
    receive(a, "2024-02-01", 3000);
    receive(a, "2024-02-01", 2000, 2);      // same day: one visit, a second kind of goods
    receive(a, "2024-02-29", 1000, 1, 2);   // two lines: the piece counts twice
    receive(b, "2024-02-10", 6000);
    receive(d, "2024-02-11", 3000);
    receive(d, "2024-02-12", 3000);
    receive(d, "2024-01-31", 9000);         // outside the month
    receive(quiet, "2024-03-01", 9000);     // outside the month
    // Would take first place if it counted, and so shift every rank checked below.
    receive(withdrawn, "2024-02-15", 50000);
    // The goods carry state 05 instead of 01. Their 7000 and their separate day must both stay
    // out, leaving b at 6000 and one visit.
    const qint64 cancelled = addReception(c, b, "2024-02-20");
    addLine(c, addGood(c, cancelled, QStringLiteral("05"), QStringLiteral("1-002"), "2024-02-20"), 7000, 0);

    runRanking();

    const auto rows = rankRows(QStringLiteral("2024-02"));
    ASSERT_EQ(rows.size(), size_t(4)); // the withdrawn customer gets no row
    const Row ra = rows.at(a), rb = rows.at(b), rd = rows.at(d), rq = rows.at(quiet);
    // a: 2 visits, 7000 won, 4 pieces (one garment of two lines), 2 kinds of goods.
    EXPECT_EQ((std::array<qint64, 4>{ra.visit, ra.amt, ra.useCnt, ra.goodCnt}), (std::array<qint64, 4>{2, 7000, 4, 2}));
    EXPECT_EQ((std::array<qint64, 4>{rb.visit, rb.amt, rb.useCnt, rb.goodCnt}), (std::array<qint64, 4>{1, 6000, 1, 1}));
    EXPECT_EQ((std::array<qint64, 4>{rd.visit, rd.amt, rd.useCnt, rd.goodCnt}), (std::array<qint64, 4>{2, 6000, 2, 1}));
    EXPECT_EQ((std::array<qint64, 4>{rq.visit, rq.amt, rq.useCnt, rq.goodCnt}), (std::array<qint64, 4>{0, 0, 0, 0}));
    // Amounts 7000, 6000, 6000, 0: dense ranks 1, 2, 2, 3 of 4 customers.
    EXPECT_EQ((std::array<qint64, 4>{ra.amtRank, rb.amtRank, rd.amtRank, rq.amtRank}), (std::array<qint64, 4>{1, 2, 2, 3}));
    // Of 4 customers, rank 1 is 25 and goes up to 30, rank 2 is exactly 50 and stays, rank 3 is 75
    // and goes up to 80.
    EXPECT_EQ((std::array<qint64, 4>{ra.amtRate, rb.amtRate, rd.amtRate, rq.amtRate}), (std::array<qint64, 4>{30, 50, 50, 80}));
    // Visits 2, 1, 2, 0.
    EXPECT_EQ((std::array<qint64, 4>{ra.visitRank, rb.visitRank, rd.visitRank, rq.visitRank}), (std::array<qint64, 4>{1, 2, 1, 3}));
    EXPECT_EQ((std::array<qint64, 4>{ra.visitRate, rb.visitRate, rd.visitRate, rq.visitRate}), (std::array<qint64, 4>{30, 50, 30, 80}));
    EXPECT_EQ(ra.customers, 4);
    // Each ranking row is journalled for the backup as well, one entry per customer.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Tb_SyncData Where Table_Div = '036' And Job_Code = '00'")), 4);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Tb_Customer_Rank Where Statistic_Time is null")), 0);

    // A later start of the same month writes nothing more.
    receive(b, "2024-02-25", 90000);
    runRanking();
    // A second ranking would have raised b to 96000.
    EXPECT_EQ(rankRows(QStringLiteral("2024-02")).at(b).amt, 6000);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Tb_Customer_Rank")), 4);
}

TEST_F(CustomerRankJob, ThreeAndSevenCustomersWithDifferentAmounts)
{
    for (const int n : {3, 7}) {
        SCOPED_TRACE(n);
        // Both tables are emptied for each round: leftover customers would be ranked too, and
        // leftover rows of February would make the job skip the month.
        QueryRunner::Exec(c, QStringLiteral("Delete From Tb_Customer"));
        QueryRunner::Exec(c, QStringLiteral("Delete From Tb_Customer_Rank"));
        QList<qint64> ids;
        for (int i = 0; i < n; ++i) {
            ids << addCustomer(c, QStringLiteral("고객%1").arg(i));
            // For n = 3 the amounts are 3000, 2000 and 1000, so the ranks follow the order of ids
            // and no two are equal.
            receive(ids.last(), "2024-02-05", (n - i) * 1000); // the first spends most
        }
        runRanking();
        const auto rows = rankRows(QStringLiteral("2024-02"));
        ASSERT_EQ(rows.size(), size_t(n));
        QList<qint64> ranks, rates;
        for (const qint64 id : ids) {
            ranks << rows.at(id).amtRank;
            rates << rows.at(id).amtRate;
        }
        EXPECT_EQ(ranks, n == 3 ? (QList<qint64>{1, 2, 3}) : (QList<qint64>{1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(rates, n == 3 ? (QList<qint64>{40, 70, 100}) : (QList<qint64>{20, 30, 50, 60, 80, 90, 100}));
    }
}

TEST_F(CustomerRankJob, ASingleCustomerWithoutReceptionsAndAShopWithoutCustomers)
{
    runRanking(); // no active customer: nothing written
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Tb_Customer_Rank")), 0);

    // Moves the ranked month to December 2024, across the turn of the year.
    setToday(QDate(2025, 1, 10));
    const qint64 only = addCustomer(c, QStringLiteral("혼자"));
    runRanking();
    const auto rows = rankRows(QStringLiteral("2024-12"));
    ASSERT_EQ(rows.size(), size_t(1));
    const Row r = rows.at(only);
    // A customer without receptions is still ranked: all totals are 0, yet rank 1 of 1 gives a
    // rate of 100.
    EXPECT_EQ((std::array<qint64, 5>{r.amtRank, r.amtRate, r.visitRank, r.visitRate, r.customers}),
              (std::array<qint64, 5>{1, 100, 1, 100, 1}));
}

TEST_F(CustomerRankJob, AFailingInsertLeavesNoRowOfTheMonthAndIsLogged)
{
    for (int i = 0; i < 3; ++i)
        addCustomer(c, QStringLiteral("고객%1").arg(i));
    // The last insert of the month fails: the rows before it must go too.
    QueryRunner::Exec(c, QStringLiteral("Create Trigger Refuse Before Insert On Tb_Customer_Rank"
                                        " When (Select Count(*) From Tb_Customer_Rank) >= 2"
                                        " Begin Select Raise(Abort, 'refused'); End"));
    runRanking();
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Tb_Customer_Rank")), 0);
    // The journal entries must be rolled back with the rows, or the backup would receive rankings
    // the shop does not have.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Tb_SyncData Where Table_Div = '036'")), 0);
    QFile log(shop.path(QStringLiteral("log/test.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("TScheduler.CustomerRank ")));

    QueryRunner::Exec(c, QStringLiteral("Drop Trigger Refuse"));
    // Works only because the failed run left nothing behind that marks the month as done.
    runRanking(); // the next start tries again
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Tb_Customer_Rank")), 3);
}

TEST_F(CustomerRankJob, StopBeforeTheCommitLeavesTheMonthUnranked)
{
    for (int i = 0; i < 3; ++i)
        addCustomer(c, QStringLiteral("고객%1").arg(i));
    // Stopped as soon as it starts, as the main window does when it closes at once.
    QPointer<TScheduler> job = new TScheduler;
    job->ExecuteCustomerRank();
    job->Stop();
    // Stop() has to wait for the thread, as both checks follow at once. The object can still be
    // asked here because its deferred delete is sent only in the wait below.
    EXPECT_FALSE(job->isRun());
    EXPECT_TRUE(job->isFinished());
    ASSERT_TRUE(WaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return job.isNull();
    }, 5000));
    // However far the thread came before it was stopped, nothing may have been committed.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Tb_Customer_Rank")), 0);

    runRanking(); // the next start ranks the month
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Tb_Customer_Rank")), 3);
}
