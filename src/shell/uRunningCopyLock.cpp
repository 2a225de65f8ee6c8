#include "uRunningCopyLock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

TRunningCopyLock::TRunningCopyLock(QString path) : m_path(std::move(path)) {}

namespace {

// Whether the open file is still the one the path names: a holder removes the file as it ends,
// and a lock taken on a file already removed holds nothing.
bool stillNamedBy(int fd, const QByteArray &path)
{
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 && open.st_dev == named.st_dev
           && open.st_ino == named.st_ino;
}

// Who holds the lock, for a person looking at the file: the process, the program and the machine,
// a line each, as the older lock files had them. The lock holds whether they are written or not.
// Written only into the file the lock has just made, so never into another file the path may name.
void noteHolder(int fd)
{
    const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                              + QFile::encodeName(QCoreApplication::applicationFilePath().section(u'/', -1)) + '\n'
                              + QSysInfo::machineHostName().toUtf8() + '\n';
    const ssize_t written = ::write(fd, holder.constData(), size_t(holder.size()));
    Q_UNUSED(written);
}

bool isRegularFile(int fd)
{
    struct stat open {};
    return ::fstat(fd, &open) == 0 && S_ISREG(open.st_mode);
}

} // namespace

// The holder removes the file before it lets go, so that a copy that ended leaves the folder as
// it found it.
TRunningCopyLock::~TRunningCopyLock()
{
    if (m_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}

TRunningCopyLock::TResult TRunningCopyLock::TryLock()
{
    if (m_fd >= 0)
        return TResult::Taken;
    const QByteArray path = QFile::encodeName(m_path);
    // Again when the file was removed by a holder ending meanwhile: the lock is on the file the
    // path names now. The path's own entry is taken, never one a link leads to, and only a
    // regular file: a link or anything else there (a link to the shop's database) is left as it
    // is and the lock not taken. A file found there is only locked, never written: a copy that
    // takes its lock replaces it by a file of its own, so the note is always the holder's.
    for (int attempt = 0; attempt <= 10; ++attempt) {
        bool made = true;
        int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) {
            made = false;
            fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT)
                continue;
        }
        if (fd < 0)
            return TResult::CannotOpen;
        if (!made && !isRegularFile(fd)) {
            ::close(fd);
            return TResult::CannotOpen;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            return held ? TResult::HeldByAnother : TResult::CannotOpen;
        }
        if (!stillNamedBy(fd, path)) {
            ::close(fd);
            continue;
        }
        if (!made) {
            // Left by a copy that ended without removing it (or another file under the name):
            // its name goes while this copy holds its lock, and the next turn makes the file anew.
            const bool removed = ::unlink(path.constData()) == 0;
            ::close(fd);
            if (!removed)
                return TResult::CannotOpen;
            continue;
        }
        noteHolder(fd);
        m_fd = fd;
        return TResult::Taken;
    }
    return TResult::CannotOpen;
}
