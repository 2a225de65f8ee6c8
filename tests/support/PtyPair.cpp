/*
 * Opens a pseudo-terminal and holds a descriptor on each end, so a test on the master side and a
 * program on the slave path exchange bytes unaltered. A failed open in the constructor is raised,
 * so write and read can count on a master descriptor.
 */
#include "PtyPair.h"

#include <QDeadlineTimer>

#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        throw std::runtime_error("cannot open a pseudo-terminal");
    m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
    m_slaveKeeper = ::open(ptsname(m_master), O_RDWR | O_NOCTTY);
    termios raw{};
    if (m_slaveKeeper < 0 || tcgetattr(m_slaveKeeper, &raw) != 0)
        throw std::runtime_error("cannot open the pseudo-terminal's slave side");
    cfmakeraw(&raw);
    // Raw mode is set before a program opens the path; otherwise the terminal layer would echo
    // input and translate line ends.
    tcsetattr(m_slaveKeeper, TCSANOW, &raw);
}

PtyPair::~PtyPair()
{
    if (m_slaveKeeper >= 0)
        ::close(m_slaveKeeper);
    if (m_master >= 0)
        ::close(m_master);
}

void PtyPair::write(const QByteArray &bytes)
{
    qsizetype done = 0;
    // A write may take only part of the bytes; the next one goes on from done.
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            throw std::runtime_error("cannot write to the pseudo-terminal");
        done += n;
    }
}

// Can return more than minBytes: asked for 3 with 10 waiting, it gives 10.
QByteArray PtyPair::read(int minBytes, int timeoutMs)
{
    QByteArray result;
    QDeadlineTimer deadline(timeoutMs);
    while (result.size() < minBytes && !deadline.hasExpired()) {
        pollfd fd{m_master, POLLIN, 0};
        if (::poll(&fd, 1, int(qMax<qint64>(1, deadline.remainingTime()))) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0)
            result.append(buffer, n);
    }
    return result;
}
