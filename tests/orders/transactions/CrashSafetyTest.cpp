// A counter PC loses power or the program is killed in the middle of a reception: the next start
// finds the database sound, and every reception whole or not there at all. The driver program
// takes receptions in a loop on a real shop file and is killed with SIGKILL at random moments;
// after each kill the shop is checked from end to end.
#include "LaundryFixture.h"

#include "foundation/uTagNumber.h"

#include "foundation/uQueryRunner.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <sys/types.h>

namespace {

constexpr int kKills = 100;

// What one reception of the driver writes.
constexpr int kGarments = 3, kLines = 4, kDetails = 3, kPieces = 4;
constexpr qint64 kPaid = 9000, kUnpaid = 5000;

class CrashSafety : public LaundryShop
{
protected:
    qint64 count(const QString &sql)
    {
        return cell(sql, sql.contains(QStringLiteral(":C")) ? TDBHashMap{{"C", customerId}} : TDBHashMap()).toLongLong();
    }

    // The whole shop as a reception of the driver leaves it, for n receptions.
    ::testing::AssertionResult wholeOrAbsent(const QList<qint64> &reported)
    {
        const TDBHashMapList integrity = rows("Pragma integrity_check");
        if (integrity.size() != 1 || integrity.first().GetString("integrity_check") != "ok")
            return ::testing::AssertionFailure() << "integrity_check: " << integrity.value(0).ToJsonString().toStdString();

        const qint64 n = count("Select Count(*) From Tb_Laundry Where Customer_Id = :C");
        for (const qint64 idx : reported) {
            if (cell("Select Count(*) From Tb_Laundry Where Idx = :Idx", {{"Idx", idx}}).toInt() != 1)
                return ::testing::AssertionFailure() << "reception " << idx << " was reported committed and is gone";
        }

        // Each reception whole: its garments, lines, payment details and its one payment.
        const struct {
            const char *what;
            QString sql;
        } shapes[] = {
            {"receptions with another number of garments",
             QStringLiteral("Select Count(*) From Tb_Laundry l Where (Select Count(*) From Tb_Laundry_Good g"
                            " Where g.Laundry_Idx = l.Idx) <> %1").arg(kGarments)},
            {"receptions with another number of lines",
             QStringLiteral("Select Count(*) From Tb_Laundry l Where (Select Count(*) From Tb_Laundry_Good g"
                            " Join Tb_Laundry_Proc p On p.Laundry_Good_Idx = g.Idx Where g.Laundry_Idx = l.Idx) <> %1").arg(kLines)},
            {"receptions with another amount paid",
             QStringLiteral("Select Count(*) From Tb_Laundry l Where (Select Sum(p.IAmt) From Tb_Laundry_Good g"
                            " Join Tb_Laundry_Proc p On p.Laundry_Good_Idx = g.Idx Where g.Laundry_Idx = l.Idx) <> %1").arg(kPaid)},
            {"receptions with another number of payment details",
             QStringLiteral("Select Count(*) From Tb_Laundry l Where (Select Count(*) From Tb_Laundry_Good g"
                            " Join Tb_Laundry_Proc p On p.Laundry_Good_Idx = g.Idx Join Tb_Payment_Detail d"
                            " On d.Laundry_Proc_Idx = p.Idx Where g.Laundry_Idx = l.Idx) <> %1").arg(kDetails)},
            {"receptions not paid by exactly one payment",
             QStringLiteral("Select Count(*) From Tb_Laundry l Where (Select Count(Distinct d.Payment_Idx) From Tb_Laundry_Good g"
                            " Join Tb_Laundry_Proc p On p.Laundry_Good_Idx = g.Idx Join Tb_Payment_Detail d"
                            " On d.Laundry_Proc_Idx = p.Idx Where g.Laundry_Idx = l.Idx) <> 1")},
            {"payments without their settled totals or details",
             QStringLiteral("Select Count(*) From Tb_Payment y Where y.Cash_Amt <> %1 Or y.In_Amt <> 0 Or y.Balance_Add_Amt <> 0"
                            " Or (Select Count(*) From Tb_Payment_Detail d Where d.Payment_Idx = y.Idx) <> %2").arg(kPaid).arg(kDetails)},
            {"garments without their reception",
             QStringLiteral("Select Count(*) From Tb_Laundry_Good g Where Not Exists (Select 1 From Tb_Laundry l Where l.Idx = g.Laundry_Idx)")},
            {"lines without their garment",
             QStringLiteral("Select Count(*) From Tb_Laundry_Proc p Where Not Exists (Select 1 From Tb_Laundry_Good g Where g.Idx = p.Laundry_Good_Idx)")},
            {"details without their line",
             QStringLiteral("Select Count(*) From Tb_Payment_Detail d Where Not Exists (Select 1 From Tb_Laundry_Proc p Where p.Idx = d.Laundry_Proc_Idx)")},
        };
        for (const auto &shape : shapes) {
            if (const qint64 wrong = count(shape.sql))
                return ::testing::AssertionFailure() << wrong << " " << shape.what << " (of " << n << ")";
        }
        if (const qint64 payments = count("Select Count(*) From Tb_Payment"); payments != n)
            return ::testing::AssertionFailure() << payments << " payments for " << n << " receptions";

        // Every row with its journal row and no journal row without its row.
        const struct {
            const char *code;
            const char *table;
            const char *key;
            qint64 perReception;
        } journals[] = {
            {"042/00", "Tb_Laundry", "Idx", 1},        {"043/00", "Tb_Laundry_Good", "Idx", kGarments},
            {"044/00", "Tb_Laundry_Proc", "Idx", kLines}, {"051/00", "Tb_Payment_Detail", "Idx", kDetails},
            {"050/00", "Tb_Payment", "Idx", 1},        {"050/01", "Tb_Payment", "Idx", 1},
            {"035/00", "Tb_Customer_Backup", "Backup_Idx", 1}, {"034/01", "Tb_Customer", "Id", 1},
            {"008/01", "Tb_User_TagInfo", "User_Id", kGarments},
        };
        qint64 journalRows = 0;
        for (const auto &j : journals) {
            const QString code = QString::fromLatin1(j.code);
            const TDBHashMap params{{"Div", code.left(3)}, {"Job", code.mid(4)}};
            const qint64 rowsOfCode = cell("Select Count(*) From Tb_SyncData Where Table_Div = :Div And Job_Code = :Job", params).toLongLong();
            const qint64 dangling = cell(QStringLiteral("Select Count(*) From Tb_SyncData s Where Table_Div = :Div And Job_Code = :Job"
                                                        " And Not Exists (Select 1 From %1 t Where t.%2 = json_extract(s.Job_Data, '$.%2'))")
                                             .arg(QString::fromLatin1(j.table), QString::fromLatin1(j.key)),
                                         params).toLongLong();
            if (rowsOfCode != j.perReception * n || dangling != 0)
                return ::testing::AssertionFailure() << rowsOfCode << " journal rows " << j.code << " for " << n
                                                     << " receptions, " << dangling << " of them for rows not there";
            journalRows += rowsOfCode;
        }
        if (const qint64 all = count("Select Count(*) From Tb_SyncData"); all != journalRows)
            return ::testing::AssertionFailure() << all - journalRows << " journal rows of no reception";

        // The counters moved with the rows.
        const TDBHashMap c = customer();
        const qint64 backups = count("Select Count(*) From Tb_Customer_Backup Where Id = :C");
        if (c.GetInt("Visit_Count") != n || c.GetInt("Stay_Count") != kPieces * n || c.GetInt("In_Amt") != kUnpaid * n
            || c.GetInt("Balance") != 0 || backups != n)
            return ::testing::AssertionFailure() << "customer counters " << c.ToJsonString().toStdString() << " and "
                                                 << backups << " backups for " << n << " receptions";
        const QString lastTag = cell("Select Max(Tag_No) From Tb_Laundry_Good").toString();
        const QString expectedTag = n == 0 ? QStringLiteral("01001") : NextTagNo(lastTag, 2);
        const QString tag = cell("Select Current_Tag_No From Tb_User_TagInfo Where User_Id = 'admin'").toString();
        if (tag != expectedTag)
            return ::testing::AssertionFailure() << "tag counter " << tag.toStdString() << " after " << lastTag.toStdString();
        return ::testing::AssertionSuccess();
    }
};

// The driver's standard output, line by line: "ready", then the Idx of each committed reception.
class DriverLines
{
public:
    explicit DriverLines(QProcess &driver) : m_driver(driver) {}

    // Waits for the next line; false when none came before the deadline or the driver ended.
    bool Next(int deadlineMs = 30000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!m_driver.canReadLine()) {
            const qint64 left = deadlineMs - waited.elapsed();
            if (left <= 0 || !m_driver.waitForReadyRead(int(left)))
                return false;
        }
        take(m_driver.readLine());
        return true;
    }

    // Whatever the driver wrote before it died.
    void Rest()
    {
        for (const QByteArray &line : m_driver.readAllStandardOutput().split('\n'))
            take(line);
    }

    const QList<qint64> &Receptions() const { return m_receptions; }

private:
    void take(const QByteArray &line)
    {
        bool number = false;
        const qint64 idx = line.trimmed().toLongLong(&number);
        if (number)
            m_receptions.append(idx);
    }

    QProcess &m_driver;
    QList<qint64> m_receptions;
};

} // namespace

TEST_F(CrashSafety, EveryReceptionIsWholeOrAbsentAfterAKillAtAnyMoment)
{
    const QString database = shop.databasePath();
    const QString hotJournal = database + QStringLiteral("-journal");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> receptionsBefore(0, 2);
    std::uniform_real_distribution<double> phase(0.0, 1.0);

    QList<qint64> reported;
    qint64 awaited = 0;
    int midWrite = 0;
    // How long one reception of the driver takes on this machine now, from the receptions seen.
    double receptionUs = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess driver;
        driver.start(QStringLiteral(TOLVIA_RECEPTION_DRIVER), {database, QString::number(customerId)});
        ASSERT_TRUE(driver.waitForStarted(5000));
        DriverLines lines(driver);
        ASSERT_TRUE(lines.Next()) << "no ready line: " << driver.readAllStandardError().toStdString();

        // The kill moment follows the driver's pace, not the clock: after 0 to 2 of its
        // receptions, at a random point of the next one, so that it lands inside a transaction
        // or between two on a fast machine and a slow one alike.
        const int before = receptionUs > 0 ? receptionsBefore(random) : 2;
        for (int seen = 0; seen < before; ++seen) {
            QElapsedTimer took;
            took.start();
            ASSERT_TRUE(lines.Next()) << "the driver took no reception: " << driver.readAllStandardError().toStdString();
            if (seen > 0) // the first one also waits for the driver's start
                receptionUs = receptionUs > 0 ? 0.8 * receptionUs + 0.2 * double(took.nsecsElapsed()) / 1000.0
                                              : double(took.nsecsElapsed()) / 1000.0;
        }
        awaited += before;
        std::this_thread::sleep_for(std::chrono::microseconds(qint64(phase(random) * receptionUs)));
        ::kill(pid_t(driver.processId()), SIGKILL);
        ASSERT_TRUE(driver.waitForFinished(5000));
        ASSERT_EQ(driver.exitStatus(), QProcess::CrashExit) << "the driver stopped by itself: "
                                                            << driver.readAllStandardError().toStdString();
        lines.Rest();
        reported += lines.Receptions();
        if (QFileInfo(hotJournal).size() > 0)
            ++midWrite;
        ASSERT_TRUE(wholeOrAbsent(reported)) << "after kill " << kill + 1;
    }
    RecordProperty("receptions", int(reported.size()));
    RecordProperty("kills_inside_a_write", midWrite);
    // Every reception waited for was reported and found whole, and kills landed inside writes.
    EXPECT_GE(reported.size(), awaited);
    EXPECT_GT(midWrite, 0);
}
