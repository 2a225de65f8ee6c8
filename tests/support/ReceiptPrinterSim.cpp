/*
 * Plays a printer by leaving the line to DeviceLine and the reading of the bytes to DecodeEscPos.
 * Nothing is counted as bytes arrive: the waits for cuts and drawer kicks decode what was received
 * afresh at each check, until the count is reached or the time is up.
 */
#include "ReceiptPrinterSim.h"

#include "WaitFor.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

ReceiptPrinterSim::ReceiptPrinterSim(Link link)
    : m_line(link == Link::Tcp ? DeviceLine::Kind::Tcp : DeviceLine::Kind::Serial)
{
}

ReceiptPrinterSim::~ReceiptPrinterSim() = default;

QString ReceiptPrinterSim::serialPath() const
{
    return m_line.serialPath();
}

int ReceiptPrinterSim::port() const
{
    return m_line.port();
}

QByteArray ReceiptPrinterSim::received() const
{
    return m_line.received();
}

template <typename Condition>
bool ReceiptPrinterSim::waitUntil(Condition condition, int timeoutMs) const
{
    return WaitFor(condition, timeoutMs);
}

bool ReceiptPrinterSim::waitForBytes(int count, int timeoutMs) const
{
    return m_line.waitForBytes(count, timeoutMs);
}

bool ReceiptPrinterSim::waitForCuts(int cuts, int timeoutMs) const
{
    // The count runs over everything received, not from this call on: after two cuts, waiting for
    // 2 succeeds at once.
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
    // The zeroed port lets the system choose a free one on bind; getsockname then writes the
    // choice back into address.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("cannot find a free port");
    const int port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}
