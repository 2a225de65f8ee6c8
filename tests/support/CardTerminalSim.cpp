/*
 * Plays a card terminal from a script, with a clock that moves only when the program under test
 * reads it. The script is laid out first with at() and replyOnRequest(); each call of the function
 * from clock() then runs tick(), which holds the first reading until the request is complete and
 * sends the due steps through deliver(). The steps and the clock belong to the reading thread and
 * have no lock, whereas onReceived() runs on the line's thread, so m_guard covers the reply it
 * shares with replyOnRequest().
 */
#include "CardTerminalSim.h"

#include "PtyPair.h"

#include "foundation/uCp949.h"

#include <QDeadlineTimer>

#include <stdexcept>
#include <sys/ioctl.h>
#include <termios.h>

namespace {

// The first frame of the bytes: STX .. ETX and the byte after it.
QByteArray firstFrame(const QByteArray &bytes)
{
    const qsizetype start = bytes.indexOf('\x02');
    if (start < 0)
        return QByteArray();
    const qsizetype end = bytes.indexOf('\x03', start);
    // The byte after the ETX must be there too: with STX at 0 and ETX at 5, six bytes give nothing
    // and seven give the whole frame.
    if (end < 0 || end + 1 >= bytes.size())
        return QByteArray();
    return bytes.mid(start, end + 2 - start);
}

int baudOf(speed_t speed)
{
    // The termios speed constants are codes that need not equal the baud rate, so they are mapped
    // one by one.
    switch (speed) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
    }
}

} // namespace

CardTerminalSim::CardTerminalSim(Link link)
    : m_line(link == Link::Tcp ? DeviceLine::Kind::Tcp : DeviceLine::Kind::Serial,
             [this](const QByteArray &all) { onReceived(all); })
{
}

CardTerminalSim::~CardTerminalSim() = default;

QString CardTerminalSim::serialPath() const
{
    return m_line.serialPath();
}

int CardTerminalSim::port() const
{
    return m_line.port();
}

int CardTerminalSim::lineSpeed() const
{
    termios settings{};
    if (!m_line.pty() || tcgetattr(m_line.pty()->slaveKeeperFd(), &settings) != 0)
        return 0;
    return baudOf(cfgetospeed(&settings));
}

void CardTerminalSim::at(qint64 atMs, const QByteArray &bytes)
{
    m_steps.append({atMs, bytes});
}

void CardTerminalSim::replyOnRequest(const QByteArray &bytes)
{
    // Arms the reply for one sending. It is looked at only when bytes come in, so it must be set
    // before the request arrives.
    std::lock_guard lock(m_guard);
    m_onRequest = bytes;
    m_onRequestSent = false;
}

void CardTerminalSim::onReceived(const QByteArray &all)
{
    QByteArray answer;
    {
        std::lock_guard lock(m_guard);
        if (m_onRequest.isEmpty() || m_onRequestSent || firstFrame(all).isEmpty())
            return;
        // Marked while the lock is held, so bytes that follow the request do not send the reply a
        // second time.
        m_onRequestSent = true;
        answer = m_onRequest;
    }
    m_line.send(answer);
}

std::function<qint64()> CardTerminalSim::clock()
{
    return [this] { return tick(); };
}

qint64 CardTerminalSim::tick()
{
    if (!m_started) {
        m_started = true;
        if (!waitForRequest())
            throw std::runtime_error("the card terminal got no complete request");
    } else if (m_pending > 0) {
        // The program reads one byte a round and reads the clock once a round: while bytes it
        // was sent are still waiting, the round took no time on the line.
        --m_pending;
    } else {
        // With a step of 3 bytes at time 0 and the default step length, the first reading sends
        // them, the next three still return 0 and the fifth returns 1.
        m_now += m_step;
    }
    for (Step &step : m_steps) {
        // A long step length can jump past atMs, hence <= and the sent mark; steps due in one
        // reading go out in the order they were added.
        if (!step.sent && step.atMs <= m_now) {
            step.sent = true;
            deliver(step.bytes);
            m_pending += int(step.bytes.size());
        }
    }
    m_lastReading = m_now;
    ++m_readings;
    return m_now;
}

void CardTerminalSim::deliver(const QByteArray &bytes)
{
    PtyPair *pty = m_line.pty();
    if (!pty) {
        if (!m_line.send(bytes))
            throw std::runtime_error("the card terminal has no connection to send on");
        return;
    }
    // The program reads on this thread, so whatever waits on the line now is ours: wait until
    // the new bytes are readable there, then the program's next poll sees them.
    int before = 0;
    ioctl(pty->slaveKeeperFd(), FIONREAD, &before);
    pty->write(bytes);
    QDeadlineTimer deadline(2000);
    int queued = 0;
    while (!deadline.hasExpired()) {
        if (ioctl(pty->slaveKeeperFd(), FIONREAD, &queued) == 0 && queued >= before + bytes.size())
            return;
        std::this_thread::yield();
    }
    throw std::runtime_error("the card terminal's bytes did not reach the line");
}

QByteArray CardTerminalSim::received() const
{
    return m_line.received();
}

QByteArray CardTerminalSim::request() const
{
    return firstFrame(received());
}

QByteArray CardTerminalSim::afterRequest() const
{
    const QByteArray all = received();
    const QByteArray frame = firstFrame(all);
    if (frame.isEmpty())
        return QByteArray();
    return all.mid(all.indexOf(frame) + frame.size());
}

bool CardTerminalSim::waitForBytes(int count, int timeoutMs) const
{
    return m_line.waitForBytes(count, timeoutMs);
}

bool CardTerminalSim::waitForRequest(int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (request().isEmpty()) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::yield();
    }
    return true;
}

QByteArray CardTerminalSim::reply(const QStringList &fields, char check)
{
    QByteArray frame("\x02\xCF\x20", 3);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            frame.append('\x1C');
        frame.append(ToCp949(fields[i]));
    }
    frame.append('\x03');
    if (check == 0) {
        quint8 sum = 0;
        // XOR of everything after the STX up to and including the ETX, with bit 0x20 then forced
        // on: the single field "a" gives CF^20^61^03 = 8D, sent as AD.
        for (qsizetype i = 1; i < frame.size(); ++i)
            sum ^= quint8(frame[i]);
        check = char(sum | 0x20);
    }
    frame.append(check);
    return frame;
}

QStringList CardTerminalSim::approvalFields(const QString &jobDiv, const QString &amount, const QString &appNo,
                                            const QString &stamp, const QString &message)
{
    const qint64 total = amount.toLongLong();
    // The tax is the eleventh part of the total, rounded down, and the rest takes the remainder:
    // 10000 gives 909 and 9091, which always add up to the total.
    const qint64 vat = total / 11;
    return {jobDiv,
            QStringLiteral("T1234567"),
            QStringLiteral("A"),
            QStringLiteral("94312345"),
            QStringLiteral("00"),
            amount,
            QString::number(vat),
            QString::number(total - vat),
            appNo,
            stamp,
            QString(),
            QString(),
            appNo.isEmpty() ? message : QStringLiteral("0401"),
            QStringLiteral("신한카드"),
            QStringLiteral("04"),
            QStringLiteral("신한"),
            QStringLiteral("0012345678"),
            QStringLiteral("000123")};
}
