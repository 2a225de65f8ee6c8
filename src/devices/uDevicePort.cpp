/*
 * Turns the port names, addresses and rates stored as text into checked values, then opens, writes
 * and closes the links. OpenSerial and ConnectTcp first pass the stored name or address through
 * the checks and touch the device only when these accept it. Link-specific work goes through the
 * function table from LinkFunctions(), so the code here sees plain QIODevice objects. Failures to
 * open, connect or write come back as false, with a reason where the function has an error
 * argument.
 */
#include "uDevicePort.h"

#include "foundation/uLinkModule.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"

#include <QIODevice>
#include <QRegularExpression>

#include <array>

namespace {

// Accepts the prefix and a number without leading zeros, ignoring case and outer blanks. An entry
// in DevicePaths wins over the pattern: " com3 " gives the key COM3 and, without an entry,
// /dev/ttyS2; COM03 and COM21 give an empty path.
QString mappedPath(const QString &portName, const QString &prefix, int last, const QString &defaultPattern)
{
    static const QRegularExpression number(QStringLiteral("^([1-9][0-9]?)$"));
    const QString upper = portName.trimmed().toUpper();
    if (!upper.startsWith(prefix))
        return QString();
    const QRegularExpressionMatch match = number.match(upper.mid(prefix.size()));
    if (!match.hasMatch())
        return QString();
    const int n = match.captured(1).toInt();
    if (n < 1 || n > last)
        return QString();
    const QString key = prefix + QString::number(n);
    const auto found = gInstallConfig.DevicePaths.constFind(key);
    if (found != gInstallConfig.DevicePaths.constEnd())
        return *found;
    return defaultPattern.arg(n - 1);
}

} // namespace

namespace DevicePort {

QString SerialDevicePath(const QString &portName)
{
    return mappedPath(portName, QStringLiteral("COM"), 20, QStringLiteral("/dev/ttyS%1"));
}

QString ParallelDevicePath(const QString &portName)
{
    return mappedPath(portName, QStringLiteral("LPT"), 9, QStringLiteral("/dev/usb/lp%1"));
}

// The outputs are written only on success, so a refusal leaves the caller's values alone.
bool TcpAddress(const QString &ipAddress, const QString &port, QString *host, quint16 *portNumber)
{
    QString normalized;
    if (!LinkFunctions().ParseAddress(ipAddress.trimmed(), &normalized))
        return false;
    bool ok = false;
    const int value = port.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > 65535)
        return false;
    *host = normalized;
    *portNumber = quint16(value);
    return true;
}

int BaudRateOf(const QString &rateText)
{
    static const std::array<int, 15> rates = {110,   300,   600,    1200,   2400,   4800,   9600,  14400,
                                              19200, 38400, 56000, 57600, 115200, 128000, 256000};
    bool ok = false;
    const int value = rateText.toInt(&ok);
    // The text must be written just as the number prints: 019200 converts to 19200 but still ends
    // at 9600.
    if (ok && rateText == QString::number(value)) {
        for (int rate : rates) {
            if (rate == value)
                return rate;
        }
    }
    return 9600;
}

bool OpenSerial(QIODevice &port, const QString &portName, const QString &rateText, QString *error)
{
    const QString path = SerialDevicePath(portName);
    if (path.isEmpty()) {
        *error = QStringLiteral("허용되지 않는 시리얼 포트 이름입니다 : %1").arg(LogOutsideText(portName));
        return false;
    }
    const int baudRate = BaudRateOf(rateText);
    const TLinkFunctions &links = LinkFunctions();
    links.SetPortName(&port, path);
    if (!port.open(QIODevice::ReadWrite)) {
        *error = QStringLiteral("%1 : %2").arg(path, port.errorString());
        return false;
    }
    if (!links.ConfigureSerial(&port, baudRate)) {
        *error = QStringLiteral("%1 (%2) : %3").arg(path).arg(baudRate).arg(port.errorString());
        // The reason is read before the close, because closing a QIODevice clears its error text.
        port.close();
        return false;
    }
    return true;
}

bool ConnectTcp(QIODevice &socket, const QString &ipAddress, const QString &port, int timeoutMs, QString *error)
{
    QString host;
    quint16 portNumber = 0;
    if (!TcpAddress(ipAddress, port, &host, &portNumber)) {
        *error = QStringLiteral("허용되지 않는 주소입니다 : %1:%2").arg(LogOutsideText(ipAddress), LogOutsideText(port));
        return false;
    }
    const TLinkFunctions &links = LinkFunctions();
    if (!links.ConnectTcp(&socket, host, portNumber, timeoutMs)) {
        *error = QStringLiteral("%1:%2 : %3").arg(host).arg(portNumber).arg(socket.errorString());
        links.AbortTcp(&socket);
        return false;
    }
    return true;
}

bool WriteBytes(QIODevice &link, const char *data, qint64 length, qint64 piece, int timeoutMs)
{
    // With 10 bytes and a piece of 4 this writes 4, 4 and 2. A length of 0 skips the loop and
    // returns true.
    const qint64 step = piece > 0 ? piece : length;
    for (qint64 done = 0; done < length; done += step) {
        const qint64 n = qMin(step, length - done);
        if (link.write(data + done, n) != n)
            return false;
        while (link.bytesToWrite() > 0) {
            // Each wait gets the full timeoutMs, so a slow link that keeps moving is not cut off.
            if (!link.waitForBytesWritten(timeoutMs))
                return false;
        }
    }
    return true;
}

void CloseLinks(QIODevice *port, QIODevice *socket)
{
    // Each link has its own try block, so a failure to close the port still lets the socket be
    // dropped.
    try {
        if (port && port->isOpen())
            port->close();
    } catch (...) {
    }
    try {
        if (socket)
            LinkFunctions().AbortTcp(socket);
    } catch (...) {
    }
}

} // namespace DevicePort
