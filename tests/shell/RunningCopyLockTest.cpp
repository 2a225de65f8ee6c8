#include "shell/uRunningCopyLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using TResult = TRunningCopyLock::TResult;

// A second holder is turned away while the first holds the lock, however the first took it (this
// way, or as a lock file the older way); a holder that ends removes its file, and the next one
// takes the lock, also where the file was left behind. A folder that is not there cannot hold it.
TEST(RunningCopyLock, OneHolderAtATimeAndTheLockGoesWithItsHolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TolviaLaunch-5B7E.lock"));
    {
        TRunningCopyLock first(path);
        EXPECT_EQ(first.TryLock(), TResult::Taken);
        EXPECT_TRUE(first.IsLocked());
        EXPECT_EQ(first.TryLock(), TResult::Taken); // again: still its own
        TRunningCopyLock second(path);
        EXPECT_EQ(second.TryLock(), TResult::HeldByAnother);
        EXPECT_FALSE(second.IsLocked());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[0].toLongLong(), QCoreApplication::applicationPid());
    }
    EXPECT_FALSE(QFile::exists(path));
    {
        QFile left(path); // as a copy that was killed leaves it
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write("4242\ntolviaM\nelsewhere\n");
    }
    TRunningCopyLock next(path);
    EXPECT_EQ(next.TryLock(), TResult::Taken);

    const QString older = dir.filePath(QStringLiteral("older.lock"));
    QLockFile olderWay(older);
    olderWay.setStaleLockTime(0);
    ASSERT_TRUE(olderWay.tryLock(0));
    TRunningCopyLock beside(older);
    EXPECT_EQ(beside.TryLock(), TResult::HeldByAnother);
    olderWay.unlock();
    EXPECT_EQ(beside.TryLock(), TResult::Taken);

    TRunningCopyLock nowhere(dir.filePath(QStringLiteral("missing/folder/x.lock")));
    EXPECT_EQ(nowhere.TryLock(), TResult::CannotOpen);
    EXPECT_FALSE(nowhere.IsLocked());
}

// Copies starting and ending at once on one shop: never two hold the lock together, although
// each that ends removes the file another may just have opened.
TEST(RunningCopyLock, CopiesStartingAndEndingAtOnceNeverHoldItTogether)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TolviaLaunch-5B7E.lock"));
    std::atomic<int> holders{0}, together{0}, taken{0};
    std::vector<std::thread> copies;
    for (int t = 0; t < 6; ++t)
        copies.emplace_back([&] {
            for (int i = 0; i < 400; ++i) {
                TRunningCopyLock lock(path);
                if (lock.TryLock() != TResult::Taken)
                    continue;
                ++taken;
                if (++holders > 1)
                    ++together;
                std::this_thread::yield();
                --holders;
            }
        });
    for (std::thread &copy : copies)
        copy.join();
    EXPECT_EQ(together, 0);
    EXPECT_GT(taken, 0);
}

// Whatever lies at the lock's path, no other file is opened through it or written: a link (to
// the shop's database, or to nothing) and anything not a regular file turn the lock away and
// stay as they are; a second name of another file (a hard link) is replaced by a lock file of
// the holder's own, the other file untouched.
TEST(RunningCopyLock, NoFileOtherThanItsOwnIsOpenedThroughThePathOrWritten)
{
    const QByteArray database = "SQLite format 3, the shop rows";
    enum Plant { SymbolicLink, DanglingLink, HardLink, Fifo, Folder };
    const struct {
        Plant plant;
        TResult expected;
    } cases[] = {
        {SymbolicLink, TResult::CannotOpen}, {DanglingLink, TResult::CannotOpen}, {HardLink, TResult::Taken},
        {Fifo, TResult::CannotOpen},         {Folder, TResult::CannotOpen},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.plant));
        QTemporaryDir dir;
        const QString shopDb = dir.filePath(QStringLiteral("Tolvia.db3"));
        {
            QFile file(shopDb);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(database);
        }
        const QString path = dir.filePath(QStringLiteral("TolviaLaunch-5B7E.lock"));
        const QByteArray where = QFile::encodeName(path);
        switch (c.plant) {
        case SymbolicLink: ASSERT_EQ(::symlink(QFile::encodeName(shopDb).constData(), where.constData()), 0); break;
        case DanglingLink: ASSERT_EQ(::symlink(QFile::encodeName(dir.filePath("made.db3")).constData(), where.constData()), 0); break;
        case HardLink: ASSERT_EQ(::link(QFile::encodeName(shopDb).constData(), where.constData()), 0); break;
        case Fifo: ASSERT_EQ(::mkfifo(where.constData(), 0644), 0); break;
        case Folder: ASSERT_TRUE(QDir().mkdir(path)); break;
        }
        TRunningCopyLock lock(path);
        EXPECT_EQ(lock.TryLock(), c.expected);
        EXPECT_EQ(lock.IsLocked(), c.expected == TResult::Taken);
        QFile file(shopDb);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), database) << "the database is untouched";
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("made.db3"))) << "nothing made where a link leads";
        struct stat planted {};
        ASSERT_EQ(::lstat(where.constData(), &planted), 0);
        if (c.plant == SymbolicLink || c.plant == DanglingLink)
            EXPECT_TRUE(S_ISLNK(planted.st_mode)) << "the link stays";
        if (c.plant == HardLink) {
            QFile note(path);
            ASSERT_TRUE(note.open(QIODevice::ReadOnly));
            EXPECT_EQ(note.readAll().split('\n').value(0).toLongLong(), QCoreApplication::applicationPid());
            struct stat db {};
            ASSERT_EQ(::stat(QFile::encodeName(shopDb).constData(), &db), 0);
            EXPECT_NE(db.st_ino, planted.st_ino) << "the lock is a file of its own";
        }
    }
}
