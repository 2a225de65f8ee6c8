/*
 * Lets running copies of the program find, end, pause and wait for one another through signals,
 * /proc and one datagram socket per listening copy. A TMsgReceiver binds a socket named after its
 * process id in ControlFolder; PauseResumeOthers sends kMessage to the other sockets there, and
 * Dispatch turns each arrival into a tray click or a change of the Paused and ControlChanged
 * flags. OtherCopies recognises copies by user and executable name, and KillOtherCopies and
 * WaitForOtherCopies build on its list. StopRequested is set by the signal handler, so
 * InstallStopHandler has to run before a wait can be ended that way.
 */
#include "uCopyControl.h"

#include "uTray.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

volatile std::sig_atomic_t StopRequested = 0;
bool Paused = false;
bool NextRequested = false;
bool ControlChanged = false;
volatile std::sig_atomic_t StopAware = 0;

namespace {

const char kMessage[] = "MSG_VOCALINDA_MESSAGE";

void onStop(int)
{
    // _exit may be called in a signal handler, but it skips destructors, so a bound socket file
    // stays behind until PauseResumeOthers of another copy removes it.
    if (!StopAware)
        _exit(0);
    StopRequested = 1;
}

QString exeOf(pid_t pid)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
}

QString ownExe()
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

// ownName must already be in lower case, since only the other program's path is lowered here. A
// process that has ended, or whose exe link cannot be read, counts as no copy.
bool isCopy(pid_t pid, const QString &ownName)
{
    struct stat info{};
    if (::stat(QStringLiteral("/proc/%1").arg(pid).toLocal8Bit().constData(), &info) != 0 || info.st_uid != getuid())
        return false;
    const QString exe = exeOf(pid);
    if (exe.isEmpty())
        return false;
    const QString lower = exe.toLower();
    return QFileInfo(lower).fileName() == ownName || lower == ownName;
}

bool fillAddress(sockaddr_un &address, const QString &path)
{
    const QByteArray bytes = QFile::encodeName(path);
    // The test is >= because one byte must remain for the terminating zero, which the memset
    // supplies: with a sun_path of 108 bytes the longest path is 107.
    if (bytes.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
}

} // namespace

void InstallStopHandler()
{
    struct sigaction action{};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

QString ControlFolder()
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString folder = runtime.isEmpty() ? QStringLiteral("%1/parlun-%2").arg(QDir::tempPath()).arg(getuid())
                                       : runtime + QStringLiteral("/parlun");
    const QByteArray path = QFile::encodeName(folder);
    // EEXIST is the usual case after the first run; the checks below then decide whether the
    // existing folder will do.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    // lstat does not follow a symbolic link, so a link of this name fails the directory test. A
    // mode such as 0750 fails too, as 0750 & 077 leaves 050.
    struct stat info{};
    // Only a folder of this user that nobody else can enter carries the control messages.
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 077) != 0)
        return QString();
    return folder;
}

// Each early return leaves m_fd at -1: Listening() is then false and Dispatch serves only the
// tray.
TMsgReceiver::TMsgReceiver()
{
    const QString folder = ControlFolder();
    if (folder.isEmpty())
        return;
    m_path = QStringLiteral("%1/%2.sock").arg(folder).arg(getpid());
    sockaddr_un address{};
    if (!fillAddress(address, m_path))
        return;
    // Non-blocking, because Dispatch reads until recvfrom fails; a blocking socket would hang it
    // once the queue is empty.
    m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return;
    ::unlink(address.sun_path);
    // bind fails when the file exists, hence the unlink before it: an earlier process with the
    // same id may have left one.
    if (::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    ::chmod(address.sun_path, 0600);
}

TMsgReceiver::~TMsgReceiver()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(QFile::encodeName(m_path).constData());
    }
}

void TMsgReceiver::Dispatch(int timeoutMs)
{
    // The tray's menu is served first; a wait is split between it and the socket.
    if (gTray)
        gTray->Dispatch(0);
    if (m_fd < 0) {
        if (gTray && timeoutMs > 0)
            gTray->Dispatch(timeoutMs);
        return;
    }
    // With a tray the poll lasts at most 50 ms, so Dispatch(860) can return long before 860 ms;
    // callers that wait longer have to loop.
    if (timeoutMs > 0) {
        pollfd descriptor{m_fd, POLLIN, 0};
        ::poll(&descriptor, 1, gTray ? qMin(timeoutMs, 50) : timeoutMs);
        if (gTray)
            gTray->Dispatch(0);
    }
    // A longer datagram is cut to 64 bytes, which still differs from the 21 of kMessage, so it is
    // ignored.
    char buffer[64];
    while (true) {
        sockaddr_un peer{};
        socklen_t peerLength = sizeof(peer);
        const ssize_t n = ::recvfrom(m_fd, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr *>(&peer), &peerLength);
        if (n < 0)
            break;
        if (size_t(n) == sizeof(kMessage) - 1 && std::memcmp(buffer, kMessage, size_t(n)) == 0) {
            // With the tray's Pause item offered, the message is a choice of that item.
            if (gTray && gTray->PauseOffered()) {
                gTray->PausePopupItemClick();
            } else {
                // Two queued messages cancel out in Paused, yet ControlChanged stays set.
                Paused = !Paused;
                ControlChanged = true;
            }
        }
    }
}

void PauseResumeOthers()
{
    const QString folder = ControlFolder();
    if (folder.isEmpty())
        return;
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    const QString own = QStringLiteral("%1.sock").arg(getpid());
    // QDir lists sockets only with the System filter.
    const QStringList sockets = QDir(folder).entryList({QStringLiteral("*.sock")}, QDir::System | QDir::Files);
    for (const QString &name : sockets) {
        if (name == own)
            continue;
        sockaddr_un address{};
        if (!fillAddress(address, folder + u'/' + name))
            continue;
        // MSG_DONTWAIT keeps a copy whose queue is full from blocking the sender; it just misses
        // this message.
        const ssize_t sent = ::sendto(fd, kMessage, sizeof(kMessage) - 1, MSG_DONTWAIT,
                                      reinterpret_cast<sockaddr *>(&address), sizeof(address));
        // A socket left behind by a copy that died.
        if (sent < 0 && errno == ECONNREFUSED) {
            // "1234.sock" gives 1234, and a name that is no number gives 0. Zero must not reach
            // kill, where it means the caller's own process group. Only ESRCH proves the process
            // gone; EPERM would mean it exists.
            const pid_t pid = pid_t(name.section(u'.', 0, 0).toInt());
            if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH)
                ::unlink(address.sun_path);
        }
    }
    ::close(fd);
}

QList<pid_t> OtherCopies()
{
    QList<pid_t> copies;
    const QString ownName = QFileInfo(ownExe().toLower()).fileName();
    if (ownName.isEmpty())
        return copies;
    const pid_t self = getpid();
    QList<pid_t> pids;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const pid_t pid = pid_t(entry.toInt(&ok));
        if (ok && pid != self)
            pids.append(pid);
    }
    // entryList sorts names as text, with "1000" before "999". Sorting by number makes
    // KillOtherCopies(false) try the lowest process id first.
    std::sort(pids.begin(), pids.end());
    for (pid_t pid : pids)
        if (isCopy(pid, ownName))
            copies.append(pid);
    return copies;
}

int KillOtherCopies(bool all)
{
    int ended = 0;
    for (pid_t pid : OtherCopies()) {
        // Counts signals sent, not processes gone: a copy with StopAware set goes on for a while.
        // When kill fails, the next copy is tried.
        if (::kill(pid, SIGTERM) == 0) {
            ++ended;
            if (!all)
                break;
        }
    }
    return ended;
}

void WaitForOtherCopies(TMsgReceiver *receiver)
{
    // Taken once, so copies started during the wait do not prolong it.
    const QList<pid_t> waitFor = OtherCopies();
    if (waitFor.isEmpty())
        return;
    const QString ownName = QFileInfo(ownExe().toLower()).fileName();
    while (!StopRequested) {
        bool running = false;
        // Checks the executable again, not just the process id, so an id reused by another program
        // counts as ended.
        for (pid_t pid : waitFor)
            running = running || isCopy(pid, ownName);
        if (!running)
            break;
        // Either branch keeps pause messages or the tray's menu working during the wait; 860 ms is
        // the longest pause between two checks of the processes.
        if (receiver && receiver->Listening()) {
            receiver->Dispatch(860);
        } else if (gTray) {
            gTray->Dispatch(860);
        } else {
            pollfd none{};
            ::poll(&none, 0, 860);
        }
    }
}
