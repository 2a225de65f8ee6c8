#include "shell/uRunningCopyLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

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
