#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

struct xcb_connection_t;

// An X server of a test's own, for what must not happen on the run's shared servers: a window
// manager or a tray host of its own. The server and the program started on it end with the
// object, so the display is given back clean.
class OwnDisplay
{
public:
    explicit OwnDisplay(const QSize &screen = QSize(1366, 768));
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay &) = delete;
    OwnDisplay &operator=(const OwnDisplay &) = delete;

    // False with the reason (Reason()) when no server could be started.
    bool Started() const { return m_connection != nullptr; }
    QString Reason() const { return m_reason; }
    // ":N" of the server.
    QString Name() const { return m_name; }
    // The environment with DISPLAY on this server.
    QProcessEnvironment Environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;

    // Starts a program on the server (a window manager, a tray host) and waits until it owns the
    // selection it takes when it is ready ("WM_S0", "_NET_SYSTEM_TRAY_S0").
    bool StartOwner(const QString &program, const QStringList &arguments, const QByteArray &selection, int timeoutMs = 15000);
    bool SelectionOwned(const QByteArray &selection) const;
    // The window that owns the selection (0 when none).
    quint32 SelectionOwner(const QByteArray &selection) const;
    // The screen's root window.
    quint32 Root() const;
    // The parent of a window (0 when it is unknown).
    quint32 ParentOf(quint32 window) const;
    // What the server shows on the whole screen.
    QImage Grab() const;

private:
    QString m_name;
    QString m_reason;
    qint64 m_server = 0;
    std::unique_ptr<QProcess> m_owner;
    xcb_connection_t *m_connection = nullptr;
};

// DISPLAY of this process on another server for the scope (for the tools it starts, xdotool).
class DisplayScope
{
public:
    explicit DisplayScope(const QString &display);
    ~DisplayScope();

private:
    QByteArray m_before;
    bool m_had;
};

// xdotool's answer on the display of DISPLAY (a DisplayScope moves it), or an empty text when it
// failed.
QString Xdotool(const QStringList &arguments);
