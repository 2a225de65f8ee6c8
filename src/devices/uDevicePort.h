#pragma once

#include <QString>

class QIODevice;

// The port names a device row may hold, in the forms the settings screens offer, and the device
// files behind them. Anything else is refused: a name from a restore or a conversion never
// reaches the file system unchecked.
namespace DevicePort {
// "COM1".."COM20" in any case: the serial device path (setting [devices] comN, else
// /dev/ttyS<N-1>); empty when the name is refused.
QString SerialDevicePath(const QString &portName);
// "LPT1".."LPT9" in any case: the parallel device path (setting [devices] lptN, else
// /dev/usb/lp<N-1>); empty when refused.
QString ParallelDevicePath(const QString &portName);
// An IP address and a port 1..65535 as the settings hold them; false when refused.
bool TcpAddress(const QString &ipAddress, const QString &port, QString *host, quint16 *portNumber);
// The serial speed of a stored rate text: one of the fixed rates the settings have always
// offered, any other text 9600.
int BaudRateOf(const QString &rateText);

// Opens the port of the stored name at the stored rate, 8 data bits, no parity, one stop bit,
// no flow control. False with the reason (for the log) when the name is refused or the port
// cannot be opened.
// The port is one the links module made (LinkFunctions().NewSerialPort).
bool OpenSerial(QIODevice &port, const QString &portName, const QString &rateText, QString *error);
// Connects to the stored address and port within the time. False with the reason when the
// address is refused or the peer does not answer.
// The socket is one the links module made (LinkFunctions().NewTcpSocket).
bool ConnectTcp(QIODevice &socket, const QString &ipAddress, const QString &port, int timeoutMs, QString *error);
// Writes the bytes in pieces of `piece` bytes (all at once when 0), each written out before the
// next. False when a write fails or does not end within the time (per piece).
bool WriteBytes(QIODevice &link, const char *data, qint64 length, qint64 piece, int timeoutMs);
// Closes the serial port and drops the TCP connection, whatever state they are in.
// Either may be null: a link never made.
void CloseLinks(QIODevice *port, QIODevice *socket);
}
