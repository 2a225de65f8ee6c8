#include "uLinkDrain.h"

#include "foundation/uTolviaError.h"

#include <QDeadlineTimer>
#include <QThread>

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace LinkDrain {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A printer answers nothing unless asked, so a readable end of stream or an error means the
// peer has gone; status bytes a printer sends of its own accord are left for others to read.
void checkPeerStillThere(int fd)
{
    char byte = 0;
    const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n == 0)
        throw TolviaError(QStringLiteral("프린터 연결이 끊어졌습니다."));
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        throw TolviaError(QStringLiteral("프린터 연결이 끊어졌습니다 : %1").arg(systemError(errno)));
}

} // namespace

void WaitUntilTaken(qintptr socket, int timeoutMs)
{
    const int fd = int(socket);
    if (fd < 0)
        throw TolviaError(QStringLiteral("프린터가 연결되어 있지 않습니다."));
    QDeadlineTimer deadline(timeoutMs);
    int lastUnsent = -1;
    for (;;) {
        int unsent = 0;
        if (::ioctl(fd, SIOCOUTQNSD, &unsent) != 0)
            throw TolviaError(QStringLiteral("프린터로 전송하지 못했습니다 : %1").arg(systemError(errno)));
        checkPeerStillThere(fd);
        if (unsent == 0)
            return;
        if (lastUnsent < 0 || unsent < lastUnsent) {
            lastUnsent = unsent;
            deadline.setRemainingTime(timeoutMs);
        } else if (deadline.hasExpired()) {
            throw TolviaError(QStringLiteral("프린터가 데이터를 받지 않습니다 (%1 바이트 남음).").arg(unsent));
        }
        QThread::msleep(1);
    }
}

} // namespace LinkDrain
