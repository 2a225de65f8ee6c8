#include "uDevicePort.h"

#include "foundation/uParams.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <array>

namespace {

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

bool TcpAddress(const QString &ipAddress, const QString &port, QString *host, quint16 *portNumber)
{
    QHostAddress address;
    if (!address.setAddress(ipAddress.trimmed()))
        return false;
    bool ok = false;
    const int value = port.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > 65535)
        return false;
    *host = address.toString();
    *portNumber = quint16(value);
    return true;
}

int BaudRateOf(const QString &rateText)
{
    static const std::array<int, 15> rates = {110,   300,   600,    1200,   2400,   4800,   9600,  14400,
                                              19200, 38400, 56000, 57600, 115200, 128000, 256000};
    bool ok = false;
    const int value = rateText.toInt(&ok);
    if (ok && rateText == QString::number(value)) {
        for (int rate : rates) {
            if (rate == value)
                return rate;
        }
    }
    return 9600;
}

} // namespace DevicePort
