/*
 * Tests the database check, the first-run data and the filling of a new shop against a temporary
 * shop folder. Each test builds its shop first and then a presenter that records alerts,
 * confirmations and the busy box. It then calls the class under test and compares row counts and
 * recorded messages. The shop made with false starts without a database, so CheckDatabase has
 * something to create, while the other tests start with the tables in place. The code under test
 * takes its settings from globals, so those are set before the call.
 */
#include "LockProbingPresenter.h"
#include "RecordingPresenter.h"
#include "ShellDb.h"
#include "TempShop.h"
#include "shell/uInitDatabase.h"
#include "shell/uNewShop.h"

#include "foundation/uParams.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The table name goes into the SQL text itself, because a table cannot be a bound parameter. Pass
// table names from the code and no outside text.
qint64 rows(const char *table)
{
    return CountOf(QStringLiteral("Select Count(*) From %1").arg(QLatin1String(table)));
}

} // namespace

TEST(CheckDatabase, CopiesTheTemplateOnlyWhenTheDatabaseIsMissing)
{
    // With false the shop has its template but no database, which is the state CheckDatabase has
    // to repair.
    TempShop shop(false);
    RecordingPresenter presenter;
    TInitDatabase first;
    ASSERT_TRUE(first.CheckDatabase());
    EXPECT_TRUE(first.Created());
    EXPECT_TRUE(QFile::exists(shop.databasePath()));
    EXPECT_EQ(rows("Tb_User"), 0); // the template's content, nothing inserted

    // The 7 is a marker. Had the second check copied the template again, this row would be gone
    // and the Max below would no longer give 7.
    ExecSql(QStringLiteral("Insert Into Tb_Version (Database_Version) Values (7)"));
    // A new object is used because Created() tells about the check made by its own object. The
    // first one would still carry its true.
    TInitDatabase second;
    ASSERT_TRUE(second.CheckDatabase());
    EXPECT_FALSE(second.Created());
    EXPECT_EQ(CountOf(QStringLiteral("Select Max(Database_Version) From Tb_Version")), 7); // never overwritten
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST(CheckDatabase, WithoutATemplateItSaysSoAndFails)
{
    TempShop shop(false);
    RecordingPresenter presenter;
    // With the template gone the copy has no source, so the check must return false, leave
    // Created() false and raise exactly one alert.
    QFile::remove(shop.path(QStringLiteral("template/init.tolvia.db3")));
    TInitDatabase check;
    EXPECT_FALSE(check.CheckDatabase());
    EXPECT_FALSE(check.Created());
    ASSERT_EQ(presenter.alerts.size(), 1);
    // The doubled backslash leaves the two characters backslash and n in the text, not a line
    // break. The busy text of initDatabase is different and holds a real CR LF.
    EXPECT_EQ(presenter.alerts.first(), QStringLiteral("데이터베이스 초기화 오류입니다.\\n데이터베이스를 복사할 수 없습니다."));
}

TEST(InitDatabase, WritesEveryFirstRunTableInOneTransactionWithItsJournal)
{
    TempShop shop;
    RecordingPresenter presenter;
    TInitDatabase init;
    ASSERT_TRUE(init.initDatabase());
    // Exact row counts of the first-run data. A change to that data has to be repeated here. The
    // counts add up to 832, which is the least number of journal rows accepted below.
    const struct { const char *table; qint64 count; } expected[] = {
        {"Tb_Version", 1},       {"Tb_User", 4},         {"Tb_Code_Group", 4},  {"Tb_Code", 23},
        {"Tb_Tag_Color", 11},    {"Tb_HotKey", 18},      {"Tb_User_TagInfo", 4}, {"Tb_Color", 21},
        {"Tb_Brand", 64},        {"Tb_Pattern", 10},     {"Tb_Remark", 4},      {"Tb_Good_Group", 64},
        {"Tb_Good", 540},        {"Tb_Tie_Group", 3},    {"Tb_Tie_List", 7},    {"Tb_Repair_Charge", 21},
        {"Tb_Technical_Charge", 16}, {"Tb_Customer_Type", 5}, {"Tb_Msg_Template", 8},
        {"Tb_SystemConfig", 1},  {"Tb_CardDevice", 1},   {"Tb_PrinterDevice", 1}, {"Tb_SafeBox", 1},
    };
    qint64 total = 0;
    for (const auto &row : expected) {
        // The table name is added to the message because the loop would otherwise not tell which
        // of the rows failed.
        EXPECT_EQ(rows(row.table), row.count) << row.table;
        total += row.count;
    }
    // These two tables are checked for at least one row and are left out of total. The journal
    // check is therefore a lower bound and not an equality.
    EXPECT_GE(rows("Tb_PrintForm"), 1);
    EXPECT_GE(rows("Tb_Service_Rate"), 1);
    // Every row written is journalled for the upload.
    EXPECT_GE(rows("Tb_SyncData"), total);
    // The recorded text outlives the box, so the text proves that the box was shown and busyShown
    // being false proves that it was closed again.
    EXPECT_EQ(presenter.busyText, QStringLiteral("데이터베이스 초기화 중입니다.\r\n잠시만 기다려 주시기 바랍니다."));
    EXPECT_FALSE(presenter.busyShown);
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST(InitDatabase, ConversionModeWritesOnlyTheBasicTables)
{
    TempShop shop;
    RecordingPresenter presenter;
    // Must be set before initDatabase runs, since the flag decides which tables get written.
    gSystemConfig.DataConv = true;
    ASSERT_TRUE(TInitDatabase().initDatabase());
    EXPECT_EQ(rows("Tb_Version"), 1);
    EXPECT_EQ(rows("Tb_SystemConfig"), 1);
    EXPECT_EQ(rows("Tb_User"), 4);
    EXPECT_EQ(rows("Tb_Code_Group"), 4);
    EXPECT_EQ(rows("Tb_Code"), 23);
    // Tables that the normal run fills. A count above zero here means that a step slipped past the
    // conversion switch.
    for (const char *table : {"Tb_CardDevice", "Tb_PrinterDevice", "Tb_PrintForm", "Tb_SafeBox", "Tb_Tag_Color",
                              "Tb_HotKey", "Tb_User_TagInfo", "Tb_Color", "Tb_Good", "Tb_Msg_Template"})
        EXPECT_EQ(rows(table), 0) << table;
}

TEST(InitDatabase, AFailingTableLeavesNothingAndShowsCode2)
{
    TempShop shop;
    // This presenter also collects in shownWhileLocked what was shown at a bad moment. A message
    // waits for the operator, and a lock held during that wait would keep others out of the
    // database.
    LockProbingPresenter presenter;
    // A user row already there makes the users' first-run insert fail after the version row.
    ExecSql(QStringLiteral("Insert Into Tb_User (User_Id, User_Name) Values ('admin', 'x')"));
    ASSERT_FALSE(TInitDatabase().initDatabase());
    // The version row was written before the users failed, so a zero here shows that the
    // transaction was rolled back and not merely stopped. The journal must be empty as well, or
    // changes that never happened would be uploaded.
    EXPECT_EQ(rows("Tb_Version"), 0);
    EXPECT_EQ(rows("Tb_SystemConfig"), 0);
    EXPECT_EQ(rows("Tb_SyncData"), 0);
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_TRUE(presenter.alerts.first().startsWith(QStringLiteral("데이터베이스 초기화 실패입니다.")));
    EXPECT_TRUE(presenter.alerts.first().contains(QStringLiteral("[Code : 2]")));
    EXPECT_TRUE(presenter.shownWhileLocked.isEmpty()) << presenter.shownWhileLocked.join(u'|').toStdString();
    EXPECT_FALSE(presenter.busyShown);
}

// The first data of a new shop: restore offered only with a join number and a service address.
TEST(NewShop, RestoreOrFirstRunData)
{
    // Each case gives the inputs first and then the expected outcome. The offer needs both a join
    // number and a service address, so the first two cases leave out one of them and expect no
    // offer, even though the answer would have been mrOk.
    const struct {
        const char *name;
        QString joinNo;
        QString url;
        int answer;          // the operator's answer to the offer
        int restoreResult;   // -1: restore fails, 0: service holds nothing, 1: restored
        // False in a single case, the failed restore. Declining the offer or finding nothing at
        // the service still ends well, with first-run data.
        bool filled;         // Fill's result
        bool offered;
        bool restoreCalled;
        // Four means that the first-run data was written. Zero is expected after a successful
        // restore, because the callback here inserts nothing, and after a failed one, which must
        // not be covered up with fresh data.
        qint64 users;        // first-run users present afterwards
    } cases[] = {
        {"no join number", {}, QStringLiteral("http://127.0.0.1:1"), mrOk, 1, true, false, false, 4},
        {"no service", QStringLiteral("J100"), {}, mrOk, 1, true, false, false, 4},
        {"declined", QStringLiteral("J100"), QStringLiteral("http://127.0.0.1:1"), mrCancel, 1, true, true, false, 4},
        {"restored", QStringLiteral("J100"), QStringLiteral("http://127.0.0.1:1"), mrOk, 1, true, true, true, 0},
        {"service empty", QStringLiteral("J100"), QStringLiteral("http://127.0.0.1:1"), mrOk, 0, true, true, true, 4},
        {"restore failed", QStringLiteral("J100"), QStringLiteral("http://127.0.0.1:1"), mrOk, -1, false, true, true, 0},
    };
    for (const auto &c : cases) {
        // A new shop for each case, so that users written by one case are not counted in the next.
        TempShop shop;
        RecordingPresenter presenter;
        presenter.confirmAnswer = c.answer;
        gLoginInfo.Join_No = c.joinNo;
        gInstallConfig.BackupServiceUrl = c.url;
        bool called = false;
        // The callback answers in two ways: its return value says whether the restore went
        // through, and gLoginInfo.Restore says whether anything was restored. For -1 both are
        // false, for 0 it returns true with Restore false, and for 1 both are true.
        const bool filled = TNewShop::Fill([&] {
            called = true;
            gLoginInfo.Restore = c.restoreResult == 1;
            return c.restoreResult >= 0;
        });
        EXPECT_EQ(filled, c.filled) << c.name;
        EXPECT_EQ(!presenter.confirms.isEmpty(), c.offered) << c.name;
        EXPECT_EQ(called, c.restoreCalled) << c.name;
        EXPECT_EQ(rows("Tb_User"), c.users) << c.name;
    }
}
