/*
 * Gives both kinds of line one interface: a TCP line leaves receiving and storing to its
 * LoopbackPeer, a serial line runs a reader thread that collects the bytes in m_serialBytes under
 * m_guard. Either way the callback gets everything received so far, not just the newest bytes.
 */
#include "DeviceLine.h"

#include "LoopbackPeer.h"
#include "PtyPair.h"
#include "WaitFor.h"

DeviceLine::DeviceLine(Kind kind, std::function<void(const QByteArray &)> onReceived)
    : m_kind(kind), m_onReceived(std::move(onReceived))
{
    if (kind == Kind::Tcp) {
        m_peer = std::make_unique<LoopbackPeer>();
        if (m_onReceived)
            m_peer->setResponder([this](const QByteArray &all) {
                m_onReceived(all);
                // Nothing is answered from here; a callback that wants to reply calls send().
                return QByteArray();
            });
        return;
    }
    m_pty = std::make_unique<PtyPair>();
    // Drain the line all the time, so a long job never stalls on a full terminal buffer.
    m_reader = std::thread([this] {
        while (!m_stop) {
            const QByteArray bytes = m_pty->read(1, 20);
            if (bytes.isEmpty())
                continue;
            QByteArray all;
            {
                std::lock_guard lock(m_guard);
                m_serialBytes.append(bytes);
                if (m_onReceived)
                    all = m_serialBytes;
            }
            // Called with the lock released, because the callback may call received(), which takes
            // the same non-recursive mutex.
            if (m_onReceived)
                m_onReceived(all);
        }
    });
}

DeviceLine::~DeviceLine()
{
    // The reader uses m_pty, so it has to end before the members are destroyed.
    m_stop = true;
    if (m_reader.joinable())
        m_reader.join();
}

QString DeviceLine::serialPath() const
{
    return m_pty ? m_pty->slavePath() : QString();
}

int DeviceLine::port() const
{
    return m_peer ? m_peer->port() : 0;
}

QByteArray DeviceLine::received() const
{
    if (m_peer)
        return m_peer->received();
    std::lock_guard lock(m_guard);
    return m_serialBytes;
}

bool DeviceLine::waitForBytes(int count, int timeoutMs) const
{
    return WaitFor([&] { return received().size() >= count; }, timeoutMs);
}

bool DeviceLine::send(const QByteArray &bytes)
{
    if (m_peer)
        return m_peer->send(bytes);
    m_pty->write(bytes);
    return true;
}
