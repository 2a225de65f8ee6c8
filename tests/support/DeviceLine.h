#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class LoopbackPeer;
class PtyPair;

// The far end of a device's line: a pseudo-terminal whose master side is drained all the time,
// or a TCP port on 127.0.0.1. It keeps every byte the program sends and sends bytes back.
class DeviceLine
{
public:
    enum class Kind { Serial, Tcp };
    // onReceived, when given, runs on the line's own thread with everything received so far.
    explicit DeviceLine(Kind kind, std::function<void(const QByteArray &)> onReceived = {});
    ~DeviceLine();
    DeviceLine(const DeviceLine &) = delete;
    DeviceLine &operator=(const DeviceLine &) = delete;

    Kind kind() const { return m_kind; }
    QString serialPath() const; // the device the program opens (Serial)
    int port() const;           // the TCP port (Tcp)
    PtyPair *pty() const { return m_pty.get(); }

    QByteArray received() const;
    bool waitForBytes(int count, int timeoutMs = 10000) const;
    // False when there is no one to send to (no TCP connection).
    bool send(const QByteArray &bytes);

private:
    Kind m_kind;
    std::function<void(const QByteArray &)> m_onReceived;
    std::unique_ptr<PtyPair> m_pty;
    std::unique_ptr<LoopbackPeer> m_peer;
    std::thread m_reader;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_guard;
    QByteArray m_serialBytes;
};
