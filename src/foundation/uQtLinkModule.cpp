// The links module: serial ports over Qt Serial Port, TCP connections and HTTP exchanges over
// Qt Network. Built as libtolvia_links.so.
#include "uLinkModule.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <optional>

namespace {

// The cast is unchecked, so the device must come from newSerialPort; a socket passed here would be
// used as a serial port, which is undefined behaviour.
QSerialPort *serial(QIODevice *port)
{
    return static_cast<QSerialPort *>(port);
}

QAbstractSocket *socketOf(QIODevice *socket)
{
    return static_cast<QAbstractSocket *>(socket);
}

QIODevice *newSerialPort(QObject *parent)
{
    return new QSerialPort(parent);
}

void setPortName(QIODevice *port, const QString &devicePath)
{
    serial(port)->setPortName(devicePath);
}

bool configureSerial(QIODevice *port, int baudRate)
{
    QSerialPort *p = serial(port);
    // Eight data bits, no parity, one stop bit and no flow control. The chain stops at the first
    // setting the port refuses, so after false the later ones were not tried.
    return p->setBaudRate(baudRate) && p->setDataBits(QSerialPort::Data8) && p->setParity(QSerialPort::NoParity)
        && p->setStopBits(QSerialPort::OneStop) && p->setFlowControl(QSerialPort::NoFlowControl);
}

void setSerialLines(QIODevice *port, bool dataTerminalReady, bool requestToSend)
{
    // Qt sets these two lines only on an open device, so this call has to follow the opening of
    // the port.
    serial(port)->setDataTerminalReady(dataTerminalReady);
    serial(port)->setRequestToSend(requestToSend);
}

bool parseAddress(const QString &text, QString *normalized)
{
    QHostAddress address;
    // Only literal addresses pass; a host name is refused without a lookup, and *normalized then
    // keeps its old value. "0:0:0:0:0:0:0:1" comes back as "::1".
    if (!address.setAddress(text))
        return false;
    *normalized = address.toString();
    return true;
}

QIODevice *newTcpSocket(QObject *parent)
{
    return new QTcpSocket(parent);
}

bool connectTcp(QIODevice *socket, const QString &host, quint16 port, int timeoutMs)
{
    socketOf(socket)->connectToHost(host, port);
    // Blocks the calling thread, host lookup included, until the connection stands, fails or
    // timeoutMs has passed.
    return socketOf(socket)->waitForConnected(timeoutMs);
}

bool tcpConnected(const QIODevice *socket)
{
    return static_cast<const QAbstractSocket *>(socket)->state() == QAbstractSocket::ConnectedState;
}

void abortTcp(QIODevice *socket)
{
    socketOf(socket)->abort();
}

qintptr socketDescriptor(const QIODevice *socket)
{
    return static_cast<const QAbstractSocket *>(socket)->socketDescriptor();
}

void setLowDelay(QIODevice *socket)
{
    socketOf(socket)->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

void *newHttpClient()
{
    // Has no parent, so the caller owns it and returns it through freeHttpClient. Giving the same
    // client to several exchanges lets them reuse its open connections.
    return new QNetworkAccessManager;
}

void freeHttpClient(void *client)
{
    delete static_cast<QNetworkAccessManager *>(client);
}

void exchange(THttpExchange &x)
{
    // Filled only when the caller brought no client. It is declared ahead of the reply so that the
    // manager outlives it.
    std::optional<QNetworkAccessManager> own;
    QNetworkAccessManager &manager = x.Client ? *static_cast<QNetworkAccessManager *>(x.Client) : own.emplace();
    QNetworkRequest request{QUrl(x.Url)};
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Mozilla/5.0(Vosku Quarvel)"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, x.ContentType);
    request.setRawHeader("Connection", "keep-alive");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!x.SessionId.isEmpty())
        request.setRawHeader("Cookie", "JSESSIONID=" + x.SessionId);

    QNetworkReply *reply = x.Get ? manager.get(request) : manager.post(request, x.Body);
    const auto status = [reply] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };
    QEventLoop loop;
    QTimer connectTimer;
    QTimer readTimer;
    QTimer totalTimer;
    connectTimer.setSingleShot(true);
    readTimer.setSingleShot(true);
    totalTimer.setSingleShot(true);
    // The first reason stays, whatever else fires later. abort() makes the reply emit finished,
    // which ends the loop below.
    auto abortWith = [&](const QString &text) {
        if (x.AbortText.isEmpty())
            x.AbortText = text;
        reply->abort();
    };
    QObject::connect(&connectTimer, &QTimer::timeout, &loop, [&] { abortWith(QStringLiteral("Connect timed out.")); });
    QObject::connect(&readTimer, &QTimer::timeout, &loop, [&] { abortWith(QStringLiteral("Read timed out.")); });
    QObject::connect(&totalTimer, &QTimer::timeout, &loop, [&] {
        abortWith(QStringLiteral("The request did not end within %1 ms.").arg(x.TotalTimeout));
    });
    // Each sign of progress ends the connect phase and starts the read limit anew, so that limit
    // bounds a silence and not the whole answer: with 5000 ms, pieces arriving every 4 s may go on
    // until the total limit.
    auto restartRead = [&] {
        connectTimer.stop();
        readTimer.start(x.ReadTimeout);
    };
    auto tooLarge = [&] { abortWith(QStringLiteral("The answer is larger than %1 bytes.").arg(x.MaxBytes)); };
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, restartRead);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        restartRead();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A declared length over the limit ends the exchange before the body is taken in.
        if (length.isValid() && length.toLongLong() > x.MaxBytes)
            tooLarge();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        restartRead();
        const QByteArray piece = reply->readAll();
        x.ReceivedBytes += piece.size();
        // The count is raised before the piece is handed on, so the piece that crosses the limit
        // is never delivered: with MaxBytes 1000, pieces of 600 and 500 bytes give 1100, and only
        // the first reaches the caller.
        if (x.ReceivedBytes > x.MaxBytes)
            tooLarge();
        else if (x.Received)
            x.Received(piece, status());
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer stopTimer;
    if (x.Stopped) {
        QObject::connect(&stopTimer, &QTimer::timeout, &loop, [&] {
            if (x.Stopped())
                abortWith(QStringLiteral("The download was stopped."));
        });
        stopTimer.start(100);
    }
    connectTimer.start(x.ConnectTimeout);
    if (x.TotalTimeout > 0) // 0: no limit of the whole request
        totalTimer.start(x.TotalTimeout);
    // A reply that is already finished sends no further signal, and the loop would wait for one
    // that is gone.
    if (!reply->isFinished())
        loop.exec();
    connectTimer.stop();
    readTimer.stop();
    totalTimer.stop();
    stopTimer.stop();

    // What arrived with the end of the answer.
    const QByteArray rest = reply->readAll();
    x.ReceivedBytes += rest.size();
    // Runs even when nothing is left, so an answer without a body still reports its status to the
    // receiver once.
    if (x.ReceivedBytes <= x.MaxBytes && x.Received)
        x.Received(rest, status());
    x.Status = status();
    x.Reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    // Qt counts HTTP statuses from 400 up as errors too, so Failed may stand beside a filled
    // Status such as 404.
    x.Failed = reply->error() != QNetworkReply::NoError;
    x.ErrorText = reply->errorString();
    delete reply;
}

// Filled by position, so the order must match the fields of TLinkFunctions. newSerialPort and
// newTcpSocket have the same signature: swapping them would still compile.
const TLinkFunctions kFunctions{newSerialPort, setPortName, configureSerial, setSerialLines,
                                parseAddress, newTcpSocket, connectTcp, tcpConnected, abortTcp, socketDescriptor, setLowDelay,
                                exchange, newHttpClient, freeHttpClient};

} // namespace

extern "C" Q_DECL_EXPORT const TLinkFunctions *TolviaLinkFunctions()
{
    return &kFunctions;
}
