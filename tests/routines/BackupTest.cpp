/*
 * Runs LocalDatabaseBackup on a temporary shop whose clock stands at 10 March 2024 and examines
 * what the backup folder holds afterwards. writeNote marks the live database, inspect opens a copy
 * through SQLite's own interface to find that mark, and touch plants files that the clean-up must
 * remove or leave alone. The tests cover the copy itself, the clean-up of old copies and
 * unfinished parts, and failures, after which the older copies must still be there.
 */
#include "QtPrinters.h"
#include "FixedClock.h"
#include "RecordingPresenter.h"
#include "TempShop.h"
#include "foundation/uDBConnection.h"
#include "foundation/uDataModule.h"
#include "routines/uFunctionBackup.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// The suffix is the date of the fixture's clock, so the two must change together.
const QString kCopyOfTheDay = QStringLiteral("tolvia.db3.20240310");

// Empties the table before inserting, so it holds one row and inspect, which reads the first row,
// finds the latest note.
void writeNote(const QString &text)
{
    TDBConnection connection;
    connection.DBOpen();
    QueryRunner::Exec(connection, "create table if not exists Tb_BackupNote (Note varchar(50))");
    QueryRunner::Exec(connection, "delete from Tb_BackupNote");
    QueryRunner::Exec(connection, "insert into Tb_BackupNote (Note) values (:Note)", TDBHashMap{{"Note", text}});
}

// What a copy holds: the integrity check's answer and the note written before the backup.
std::pair<QString, QString> inspect(const QString &path)
{
    sqlite3 *db = nullptr;
    std::pair<QString, QString> found;
    // Opened read-only and without the create flag: a missing copy fails to open and yields two
    // empty strings, where a default open would create an empty database in its place.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Returns the first column of the first row, or an empty string when the statement does
        // not compile or gives no row, as with a copy that lacks the note table.
        auto first = [db](const char *sql) {
            sqlite3_stmt *statement = nullptr;
            QString value;
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
                value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            // Must come after the text was copied into the QString, since SQLite's pointer dies
            // with the statement. Finalizing a null statement does nothing.
            sqlite3_finalize(statement);
            return value;
        };
        found = {first("pragma integrity_check"), first("select Note from Tb_BackupNote")};
    }
    // Outside the if because SQLite usually hands back a handle even when opening fails, and that
    // handle has to be closed too.
    sqlite3_close(db);
    return found;
}

// The content is fixed because a later test compares it to prove a file was not rewritten. A
// failed assertion here leaves this helper, not the test that called it.
void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old copy");
}

// Lists directories along with files and sorts by name, so the expected lists below have to be
// written in name order.
QStringList backupFolderEntries()
{
    return QDir(gSystemConfig.BackupFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

class LocalBackup : public ::testing::Test
{
protected:
    // These settings are global and one test switches the backup off, so both are set again before
    // each test.
    void SetUp() override
    {
        gSystemConfig.LocalBackup = true;
        gSystemConfig.LocalBackupFileKeepDay = 7;
    }
    TempShop shop;
    RecordingPresenter presenter;
    FixedClock clock{QStringLiteral("2024-03-10 21:30:00")};
};

} // namespace

TEST_F(LocalBackup, LeavesACompleteOpenableCopyOfTheDay)
{
    writeNote("오늘 마감");
    ASSERT_TRUE(LocalDatabaseBackup());
    const auto [integrity, note] = inspect(shop.path("backup/" + kCopyOfTheDay));
    EXPECT_EQ(integrity, "ok");
    EXPECT_EQ(note, "오늘 마감");
    // Comparing the whole folder also shows that no unfinished part was left beside the copy.
    EXPECT_EQ(backupFolderEntries(), QStringList({kCopyOfTheDay}));
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_EQ(presenter.busyText, "데이터 백업중입니다.\r\n잠시만 기다려 주시기 바랍니다.");
    // The text shown stays recorded after the notice is gone, so the notice was raised and then
    // taken down.
    EXPECT_FALSE(presenter.busyShown);
}

TEST_F(LocalBackup, ASecondBackupOfTheDayReplacesTheFirst)
{
    writeNote("first");
    ASSERT_TRUE(LocalDatabaseBackup());
    writeNote("second");
    ASSERT_TRUE(LocalDatabaseBackup());
    EXPECT_EQ(inspect(shop.path("backup/" + kCopyOfTheDay)).second, "second");
    EXPECT_EQ(backupFolderEntries(), QStringList({kCopyOfTheDay}));
}

TEST_F(LocalBackup, KeepsTheCopiesOfTheConfiguredDaysAndNothingElseIsTouched)
{
    // Seven days counted back from the 10th, with that day included, reach the 4th: 20240304
    // stays, while 20240303 and 20240228 go. The names with a seven-digit date, an extra suffix or
    // another stem do not match and stay.
    for (const char *name : {"tolvia.db3.20240228", "tolvia.db3.20240303", "tolvia.db3.20240304", "tolvia.db3.20240309",
                             "tolvia.db3.2024030", "tolvia.db3.20240301.bak", "other.db3.20240101", "notes.txt"})
        touch(shop.path(QStringLiteral("backup/") + name));
    // Its name matches and its date has long expired, but it is a directory and must survive.
    QDir().mkpath(shop.path("backup/tolvia.db3.20240102"));

    ASSERT_TRUE(LocalDatabaseBackup());
    EXPECT_EQ(backupFolderEntries(),
              QStringList({"notes.txt", "other.db3.20240101", "tolvia.db3.20240102", "tolvia.db3.2024030",
                           "tolvia.db3.20240301.bak", "tolvia.db3.20240304", "tolvia.db3.20240309", kCopyOfTheDay}));
}

TEST_F(LocalBackup, PartsOfStoppedCopiesAreRemovedAndOtherFilesStay)
{
    // A copy killed halfway leaves its part and SQLite's journal beside it, each as large as
    // the database.
    for (const char *name : {"tolvia.db3.20240310.part", "tolvia.db3.20240310.part-journal", "tolvia.db3.20240306.part",
                             "tolvia.db3.20240306.part-journal", "tolvia.db3.20240101.part", "tolvia.db3.part",
                             "tolvia.db3.2024030.part", "other.db3.20240306.part", "tolvia.db3.20240309"})
        touch(shop.path(QStringLiteral("backup/") + name));
    writeNote("다시 백업");
    ASSERT_TRUE(LocalDatabaseBackup());
    // Age plays no part here: the part of the 6th goes although a full copy of that day would be
    // kept. Parts with another stem, a short date or no date stay.
    EXPECT_EQ(backupFolderEntries(), QStringList({"other.db3.20240306.part", "tolvia.db3.2024030.part", "tolvia.db3.20240309",
                                                  kCopyOfTheDay, "tolvia.db3.part"}));
    const auto [integrity, note] = inspect(shop.path("backup/" + kCopyOfTheDay));
    EXPECT_EQ(integrity, "ok");
    EXPECT_EQ(note, "다시 백업");
}

TEST_F(LocalBackup, AFailingBackupFolderLeavesTheOlderCopies)
{
    // Older than seven days, so a successful backup would delete it. That it survives shows that
    // old copies are not removed when the new one fails.
    touch(shop.path("backup/tolvia.db3.20240301"));
    // Something that is no file stands where today's copy must go.
    ASSERT_TRUE(QDir().mkpath(shop.path("backup/" + kCopyOfTheDay + "/inside")));

    EXPECT_FALSE(LocalDatabaseBackup());
    EXPECT_EQ(presenter.alerts, QStringList({"데이터베이스 백업이 실패했습니다."}));
    EXPECT_FALSE(presenter.busyShown);
    EXPECT_EQ(backupFolderEntries(), QStringList({"tolvia.db3.20240301", kCopyOfTheDay}));
}

TEST_F(LocalBackup, ABrokenDatabaseLeavesTheOlderCopies)
{
    touch(shop.path("backup/tolvia.db3.20240301"));
    touch(shop.path("backup/" + kCopyOfTheDay));
    TfDataModule::CloseManager();
    {
        // The block closes the file, so the bytes are on disk before the backup reads them. A run
        // of 'x' lacks SQLite's file header, so SQLite rejects it as a database.
        QFile database(shop.databasePath());
        ASSERT_TRUE(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
        database.write(QByteArray(8192, 'x'));
    }

    EXPECT_FALSE(LocalDatabaseBackup());
    EXPECT_EQ(presenter.alerts, QStringList({"데이터베이스 백업이 실패했습니다."}));
    EXPECT_EQ(backupFolderEntries(), QStringList({"tolvia.db3.20240301", kCopyOfTheDay}));
    QFile earlier(shop.path("backup/" + kCopyOfTheDay));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "old copy"); // the day's earlier copy is not overwritten by a broken one
}

TEST_F(LocalBackup, AMissingBackupFolderIsMade)
{
    // Two folder levels are given, so the backup has to make the whole path.
    gSystemConfig.BackupFolder = shop.path("elsewhere/copies/");
    ASSERT_TRUE(LocalDatabaseBackup());
    EXPECT_EQ(inspect(shop.path("elsewhere/copies/" + kCopyOfTheDay)).first, "ok");
}

TEST_F(LocalBackup, NothingHappensWhenSwitchedOff)
{
    gSystemConfig.LocalBackup = false;
    touch(shop.path("backup/tolvia.db3.20240101"));
    // Switched off also returns false, just as a failure does. The expired copy stays and no busy
    // notice appears, so the clean-up is skipped along with the copying.
    EXPECT_FALSE(LocalDatabaseBackup());
    EXPECT_EQ(backupFolderEntries(), QStringList({"tolvia.db3.20240101"}));
    EXPECT_TRUE(presenter.busyText.isEmpty());
}
