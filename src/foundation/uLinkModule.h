#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;
class QObject;

// The serial ports, the TCP connections and the HTTP exchanges live in a module of their own
// (libtolvia_links.so, over Qt Serial Port and Qt Network), loaded the first time a device is
// opened or a web service asked, so that the program starts to its login without those
// libraries and the ones they bring. Only this header is shared between the program and the
// module. A port or socket the module makes is a plain QIODevice to the program (read, write,
// readyRead, errorString, close); what only a port or a socket has goes through the functions.

// One HTTP exchange as the module carries it out.
struct THttpExchange {
    QString Url;                 // with the query for a GET
    bool Get = false;            // else POST with Body
    QString ContentType;
    QByteArray SessionId;        // sent as the JSESSIONID cookie when not empty
    QByteArray Body;
    int ConnectTimeout = 0, ReadTimeout = 0, TotalTimeout = 0; // ms; a TotalTimeout of 0: none
    qint64 MaxBytes = 0;
    // Each piece of the answer's body as it arrives, while the whole stays within MaxBytes, with
    // the HTTP status known so far.
    std::function<void(const QByteArray &piece, int status)> Received;
    // Polled every 100 ms when set: true ends the exchange.
    std::function<bool()> Stopped;
    // A client made by NewHttpClient on this thread, which keeps its connections for the next
    // exchange; null: the exchange makes a client of its own and ends it.
    void *Client = nullptr;

    // What came back: the reason the exchange was cut short (a time limit, the size, a stop),
    // the bytes of the body, the status and its reason phrase, and whether the transfer itself
    // failed with the library's text for it.
    QString AbortText;
    qint64 ReceivedBytes = 0;
    int Status = 0;
    QString Reason;
    bool Failed = false;
    QString ErrorText;
};

struct TLinkFunctions {
    QIODevice *(*NewSerialPort)(QObject *parent);
    void (*SetPortName)(QIODevice *port, const QString &devicePath);
    // The rate, 8 data bits, no parity, one stop bit, no flow control; false when the port
    // refuses one of them.
    bool (*ConfigureSerial)(QIODevice *port, int baudRate);
    void (*SetSerialLines)(QIODevice *port, bool dataTerminalReady, bool requestToSend);

    // An IPv4 or IPv6 address as the library reads it, in its own written form; false when the
    // text is no address.
    bool (*ParseAddress)(const QString &text, QString *normalized);
    QIODevice *(*NewTcpSocket)(QObject *parent);
    // Connects and waits up to the time; false when the peer does not answer.
    bool (*ConnectTcp)(QIODevice *socket, const QString &host, quint16 port, int timeoutMs);
    bool (*TcpConnected)(const QIODevice *socket);
    void (*AbortTcp)(QIODevice *socket);
    qintptr (*SocketDescriptor)(const QIODevice *socket);
    void (*SetLowDelay)(QIODevice *socket);

    // Carries out the exchange on the calling thread, with an event loop of its own.
    void (*Exchange)(THttpExchange &exchange);
    // A client whose connections stay open between exchanges of the calling thread, and its end
    // (on the same thread).
    void *(*NewHttpClient)();
    void (*FreeHttpClient)(void *client);
};

// The one symbol the module exports: its functions, alive as long as the module is loaded.
#define TOLVIA_LINKS_ENTRY "TolviaLinkFunctions"
using TLinksEntry = const TLinkFunctions *(*)();

// The program's side: the module's functions, loaded on the first call; raises TolviaError
// when the module is not installed (the reason in the log).
const TLinkFunctions &LinkFunctions();
