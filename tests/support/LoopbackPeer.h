#pragma once

#include <QByteArray>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// A TCP peer on 127.0.0.1 (a free port) for the devices that speak over the network: it keeps
// every byte received and answers through a scripted responder. It serves one connection at a
// time, each after the last has closed.
class LoopbackPeer
{
public:
    // Gets all bytes received so far on the connection; returns the bytes to send back.
    using Responder = std::function<QByteArray(const QByteArray &received)>;

    LoopbackPeer();
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer &) = delete;
    LoopbackPeer &operator=(const LoopbackPeer &) = delete;

    int port() const { return m_port; }
    void setResponder(Responder responder);
    // Closes every accepted connection at once, as a device that drops the line.
    void setDropOnAccept(bool drop);

    // Sends on the open connection, from any thread, outside the responder's turn; false when
    // no connection is open.
    bool send(const QByteArray &bytes);

    QByteArray received() const;
    bool waitForBytes(int count, int timeoutMs = 10000) const;
    int connectionCount() const;

private:
    void serve();

    int m_listener = -1;
    int m_port = 0;
    int m_wakeup[2] = {-1, -1};
    std::thread m_thread;
    mutable std::mutex m_guard;
    mutable std::condition_variable m_changed;
    Responder m_responder;
    bool m_drop = false;
    QByteArray m_received;
    int m_connections = 0;
    int m_client = -1;
};
