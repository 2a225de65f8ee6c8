#pragma once

#include "DeviceLine.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

// A card terminal at the end of a serial line (a pseudo-terminal) or a TCP port on 127.0.0.1,
// played by a script: each step sends its bytes (ACKs, EOTs, a NAK, a reply frame) when the
// terminal's clock reaches the step's time. The program under test reads that clock as its
// tick source, once per round of its wait: a round that finds a byte sent earlier takes no
// time, an idle round moves the clock on by the step length, and each reading sends the
// steps that are due. So waits of seconds take no real time and end at a known moment. Every
// byte the program sends (the request, the acknowledgement, the slips) is kept.
class CardTerminalSim
{
public:
    enum class Link { Serial, Tcp };
    explicit CardTerminalSim(Link link);
    ~CardTerminalSim();
    CardTerminalSim(const CardTerminalSim &) = delete;
    CardTerminalSim &operator=(const CardTerminalSim &) = delete;

    Link link() const { return m_line.kind() == DeviceLine::Kind::Tcp ? Link::Tcp : Link::Serial; }
    QString serialPath() const; // the device the program opens (Serial)
    int port() const;           // the TCP port (Tcp)
    // The speed the program set on the line, in baud (Serial; 0 when unknown).
    int lineSpeed() const;

    // The bytes go out when the terminal's clock reaches atMs; the clock starts at 0 with the
    // program's first reading, which waits until the whole request has come in.
    void at(qint64 atMs, const QByteArray &bytes);
    // The bytes go out as soon as the request has come in, without the terminal's clock.
    void replyOnRequest(const QByteArray &bytes);
    // How far an idle round moves the clock (1 ms unless set).
    void setStep(qint64 stepMs) { m_step = stepMs; }
    // The tick source to hand to the program.
    std::function<qint64()> clock();
    // The time of the program's last reading.
    qint64 lastReading() const { return m_lastReading; }
    int readings() const { return m_readings; }

    QByteArray received() const;
    // The first frame the program sent (STX to the byte after the ETX), empty until complete.
    QByteArray request() const;
    // Everything the program sent after its request.
    QByteArray afterRequest() const;
    bool waitForBytes(int count, int timeoutMs = 10000) const;
    bool waitForRequest(int timeoutMs = 10000) const;

    static QByteArray acks(int n) { return QByteArray(n, 0x06); }
    static QByteArray eots(int n) { return QByteArray(n, 0x04); }
    static QByteArray nak() { return QByteArray(1, 0x15); }
    // A reply frame: STX, two header bytes, the fields in code page 949 joined by FS, ETX and
    // the check byte (computed as the request's when check is 0).
    static QByteArray reply(const QStringList &fields, char check = 0);
    // The eighteen fields of an approval; with an empty appNo a refusal whose field 12 is the
    // terminal's message.
    static QStringList approvalFields(const QString &jobDiv, const QString &amount, const QString &appNo,
                                      const QString &stamp = QStringLiteral("240131153045"),
                                      const QString &message = QString());

private:
    struct Step
    {
        qint64 atMs;
        QByteArray bytes;
        bool sent = false;
    };
    qint64 tick();
    void deliver(const QByteArray &bytes);
    void onReceived(const QByteArray &all);

    mutable std::mutex m_guard;
    QByteArray m_onRequest;
    bool m_onRequestSent = false;
    QList<Step> m_steps;
    bool m_started = false;
    qint64 m_now = 0;
    int m_pending = 0; // bytes sent and not yet accounted to a round
    qint64 m_step = 1;
    qint64 m_lastReading = 0;
    int m_readings = 0;
    DeviceLine m_line; // last: its thread calls back into the members above
};
