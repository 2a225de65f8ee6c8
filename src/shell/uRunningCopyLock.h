#pragma once

#include <QString>

// One running copy of the program per shop: an advisory lock on a file of the shop folder,
// held while the program runs and let go by the system when the program ends, however it ends
// (a copy that ends in order also removes the file). Taking it flushes nothing to the disk, so
// the start never waits for one. A copy holding the lock the older way (a lock file with its own
// lock on it) is seen as running as well. The lock is only ever a regular file at the path
// itself: a link there, or a folder, a pipe or a device, is left alone and the lock not taken.
class TRunningCopyLock
{
public:
    enum class TResult { Taken, HeldByAnother, CannotOpen };

    explicit TRunningCopyLock(QString path);
    ~TRunningCopyLock();
    TRunningCopyLock(const TRunningCopyLock &) = delete;
    TRunningCopyLock &operator=(const TRunningCopyLock &) = delete;

    // Taken when this copy holds the lock now (also when it already did).
    TResult TryLock();
    bool IsLocked() const { return m_fd >= 0; }

private:
    QString m_path;
    int m_fd = -1;
};
