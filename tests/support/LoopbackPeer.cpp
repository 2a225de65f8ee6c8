/*
 * Plays a network device with plain sockets and one thread. serve() accepts a connection, reads
 * until the other end closes it, and passes what came to the responder, whose result goes back on
 * the same connection. The test's thread reads the record, changes the script or sends bytes of
 * its own under the shared mutex. A pipe watched in both polls lets the destructor end the thread.
 */
#include "LoopbackPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

LoopbackPeer::LoopbackPeer()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 4) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0
        || ::pipe(m_wakeup) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

LoopbackPeer::~LoopbackPeer()
{
    // The byte is never read, so the pipe stays readable and whichever poll comes next sees it.
    const char stop = 'x';
    (void)::write(m_wakeup[1], &stop, 1);
    // The thread must be gone before the descriptors it polls are closed.
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_listener);
    ::close(m_wakeup[0]);
    ::close(m_wakeup[1]);
}

void LoopbackPeer::setResponder(Responder responder)
{
    std::lock_guard lock(m_guard);
    m_responder = std::move(responder);
}

void LoopbackPeer::setDropOnAccept(bool drop)
{
    std::lock_guard lock(m_guard);
    // Looked at once per accepted connection; one already open stays open.
    m_drop = drop;
}

bool LoopbackPeer::send(const QByteArray &bytes)
{
    std::lock_guard lock(m_guard);
    if (m_client < 0)
        return false;
    // The lock is held through the send so that closeClient cannot close the descriptor meanwhile.
    // MSG_NOSIGNAL turns a closed connection into a false result instead of a SIGPIPE.
    return ::send(m_client, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

QByteArray LoopbackPeer::received() const
{
    std::lock_guard lock(m_guard);
    return m_received;
}

bool LoopbackPeer::waitForBytes(int count, int timeoutMs) const
{
    std::unique_lock lock(m_guard);
    // The count runs over all connections together, since m_received is not cleared between them.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_received.size() >= count; });
}

int LoopbackPeer::connectionCount() const
{
    std::lock_guard lock(m_guard);
    return m_connections;
}

void LoopbackPeer::serve()
{
    for (;;) {
        pollfd fds[2] = {{m_listener, POLLIN, 0}, {m_wakeup[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN))
            return;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        bool drop;
        {
            std::lock_guard lock(m_guard);
            // Counted before the drop is decided, so dropped connections count too.
            ++m_connections;
            drop = m_drop;
        }
        m_changed.notify_all();
        if (drop) {
            ::close(client);
            continue;
        }
        // Forgets and closes the descriptor under one lock, so send() cannot use a number the
        // system may already have given away again.
        const auto closeClient = [&] {
            std::lock_guard lock(m_guard);
            m_client = -1;
            ::close(client);
        };
        {
            std::lock_guard lock(m_guard);
            m_client = client;
        }
        QByteArray connectionBytes;
        for (;;) {
            pollfd io[2] = {{client, POLLIN, 0}, {m_wakeup[0], POLLIN, 0}};
            if (::poll(io, 2, -1) < 0 || (io[1].revents & POLLIN)) {
                closeClient();
                return;
            }
            char buffer[4096];
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            // Zero is an orderly close and a negative value an error; both lead back to accepting
            // the next connection.
            if (n <= 0)
                break;
            connectionBytes.append(buffer, n);
            Responder responder;
            {
                std::lock_guard lock(m_guard);
                m_received.append(buffer, n);
                responder = m_responder;
            }
            m_changed.notify_all();
            if (responder) {
                // The responder runs unlocked and gets everything since the connection began:
                // after "AB" and then "C" it sees "AB" and then "ABC". An empty result sends
                // nothing.
                const QByteArray reply = responder(connectionBytes);
                if (!reply.isEmpty())
                    (void)::send(client, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL);
            }
        }
        closeClient();
    }
}
