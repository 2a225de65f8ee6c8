#include "ReceiptPrinterSim.h"

#include "LoopbackPeer.h"
#include "PtyPair.h"
#include "WaitFor.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

ReceiptPrinterSim::ReceiptPrinterSim(Link link) : m_link(link)
{
    if (link == Link::Tcp) {
        m_peer = std::make_unique<LoopbackPeer>();
        return;
    }
    m_pty = std::make_unique<PtyPair>();
    // Drain the line all the time, so a long job never stalls on a full terminal buffer.
    m_reader = std::thread([this] {
        while (!m_stop) {
            const QByteArray bytes = m_pty->read(1, 20);
            if (!bytes.isEmpty()) {
                std::lock_guard lock(m_guard);
                m_serialBytes.append(bytes);
            }
        }
    });
}

ReceiptPrinterSim::~ReceiptPrinterSim()
{
    m_stop = true;
    if (m_reader.joinable())
        m_reader.join();
}

QString ReceiptPrinterSim::serialPath() const
{
    return m_pty ? m_pty->slavePath() : QString();
}

int ReceiptPrinterSim::port() const
{
    return m_peer ? m_peer->port() : 0;
}

QByteArray ReceiptPrinterSim::received() const
{
    if (m_peer)
        return m_peer->received();
    std::lock_guard lock(m_guard);
    return m_serialBytes;
}

template <typename Condition>
bool ReceiptPrinterSim::waitUntil(Condition condition, int timeoutMs) const
{
    return WaitFor(condition, timeoutMs);
}

bool ReceiptPrinterSim::waitForBytes(int count, int timeoutMs) const
{
    return waitUntil([&] { return received().size() >= count; }, timeoutMs);
}

bool ReceiptPrinterSim::waitForCuts(int cuts, int timeoutMs) const
{
    return waitUntil([&] { return paper().cuts >= cuts; }, timeoutMs);
}

bool ReceiptPrinterSim::waitForDrawerKicks(int kicks, int timeoutMs) const
{
    return waitUntil([&] { return paper().drawerKicks >= kicks; }, timeoutMs);
}

int ReceiptPrinterSim::closedPort()
{
    // Bind a free port and close it again: nobody listens there afterwards.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("cannot find a free port");
    const int port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}
