/*
 * Attaches an older database beside the shop's own, reads it and detaches it, all on real SQLite
 * files in a temporary shop. The path goes into gSystemConfig.TolviaDatabase before the attach,
 * and the attached file then answers under the schema name OldDatabase. SelectOld attaches and
 * detaches around its one query, while AttachDB and DetachDB leave that pairing to the caller. The
 * later tests read SQLite's own settings to see how both files are accessed meanwhile.
 */
#include "TempShop.h"
#include "foundation/uDBConnection.h"
#include "foundation/uOldTolviaConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// Writes the file through the SQLite library itself, so no TDBConnection has it open beforehand.
// Of its three brands two are in use, and their order numbers run against the order of insertion.
// A failed ASSERT in here leaves only this helper, not the test that called it.
void makeOldDatabase(const QString &path)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "CREATE TABLE TB_GOOD_BRAND (GOOD_BRAND_NAME text, GOOD_BRAND_USE_YN text, GOOD_BRAND_ORDER_NO int);"
                 "INSERT INTO TB_GOOD_BRAND VALUES ('자라','Y',2),('폐기','N',1),('나이키','Y',1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace

TEST(OldDatabase, AttachesAPathWithAQuoteAndDetachesAfterAFailedQuery)
{
    TempShop shop;
    gSystemConfig.TolviaDatabase = shop.path("tmp/old \"shop\".db3");
    makeOldDatabase(gSystemConfig.TolviaDatabase);
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMapList rows = TOldTolviaConnection::SelectOld(
        connection, "Select * From OldDatabase.TB_GOOD_BRAND Where GOOD_BRAND_USE_YN = 'Y' Order by GOOD_BRAND_ORDER_NO");
    // 폐기 is filtered out by its N, and 나이키 with order number 1 comes before 자라 with 2, though it
    // was inserted last.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].GetString("GOOD_BRAND_NAME"), "나이키");

    EXPECT_THROW(TOldTolviaConnection::SelectOld(connection, "Select * From OldDatabase.TB_MISSING"), std::exception);
    // Detached again, so the next reader can attach.
    EXPECT_EQ(TOldTolviaConnection::SelectOld(connection, "Select Count(*) as Cnt From OldDatabase.TB_GOOD_BRAND")
                  .front().GetInt("Cnt"), 3);
}

TEST(OldDatabase, AttachingTwiceFailsWithTheDatabaseError)
{
    TempShop shop;
    gSystemConfig.TolviaDatabase = shop.path("tmp/old.db3");
    makeOldDatabase(gSystemConfig.TolviaDatabase);
    TDBConnection connection;
    connection.DBOpen();
    TOldTolviaConnection::AttachDB(connection);
    // The schema name is already taken, so SQLite refuses the second attach. The first one stays
    // in place and is what the next DetachDB ends.
    EXPECT_THROW(TOldTolviaConnection::AttachDB(connection), std::exception);
    TOldTolviaConnection::DetachDB(connection);
    EXPECT_NO_THROW(TOldTolviaConnection::DetachDB(connection)); // logs, never raises
}

// A conversion reads the older file forward through a page cache of its own, and neither file is
// mapped into the program's memory while it is attached; the shop's file is mapped again after.
TEST(OldDatabase, WhileAttachedNeitherFileIsMappedAndTheOlderOneHasABoundedCache)
{
    TempShop shop;
    gSystemConfig.TolviaDatabase = shop.path("tmp/old.db3");
    makeOldDatabase(gSystemConfig.TolviaDatabase);
    TDBConnection connection;
    connection.DBOpen();
    const auto pragma = [&](const char *text) { return QueryRunner::Scalar(connection, QLatin1String(text)).toLongLong(); };
    // The shop's file starts with a mapping of 1 GiB (1024 * 1024 * 1024); were it 0 from the
    // start, the zero expected while attached would prove nothing.
    ASSERT_EQ(pragma("PRAGMA main.mmap_size"), 1073741824LL);
    TOldTolviaConnection::AttachDB(connection);
    // SQLite reads a negative cache_size as KiB rather than pages, so -8192 bounds the cache at 8
    // MiB whatever the page size.
    const struct {
        const char *pragma;
        long long value;
    } attached[] = {{"PRAGMA OldDatabase.mmap_size", 0}, {"PRAGMA main.mmap_size", 0}, {"PRAGMA OldDatabase.cache_size", -8192}};
    for (const auto &c : attached)
        EXPECT_EQ(pragma(c.pragma), c.value) << c.pragma;
    TOldTolviaConnection::DetachDB(connection);
    EXPECT_EQ(pragma("PRAGMA main.mmap_size"), 1073741824LL);
}

// A read through a whole large table goes without the file's mapping for as long as it runs.
TEST(OldDatabase, UnmappedReadsLastAsLongAsTheirScope)
{
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    const auto mapped = [&] { return QueryRunner::Scalar(connection, QStringLiteral("PRAGMA main.mmap_size")).toLongLong(); };
    {
        // The object needs its name: an unnamed temporary would be destroyed at the end of its own
        // statement, before the read below. Its destructor at the closing brace brings the mapping
        // back.
        const TUnmappedReads unmapped(connection);
        EXPECT_EQ(mapped(), 0);
    }
    EXPECT_EQ(mapped(), 1073741824LL);
}
