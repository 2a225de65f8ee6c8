/*
 * Starts a separate Xvfb server, connects to it over xcb and lets a test look at its selections,
 * windows and pixels. The constructor forks the server, reads the display number it chose from a
 * pipe and only then connects; a failure leaves a text in m_reason and no connection, which the
 * queries answer with 0 or an empty image. StartOwner runs a program on that display until it owns
 * a selection. DisplayScope and Xdotool act through the DISPLAY variable of the test process
 * itself.
 */
#include "OwnDisplay.h"

#include "WaitFor.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

xcb_atom_t atomOf(xcb_connection_t *connection, const QByteArray &name)
{
    // The 0 makes the server create the atom if nobody has named it yet, so asking early works.
    // Replies from xcb belong to the caller and are freed here.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

} // namespace

OwnDisplay::OwnDisplay(const QSize &screen)
{
    int fds[2];
    if (pipe(fds) != 0) {
        m_reason = QStringLiteral("no pipe");
        return;
    }
    // For 800 by 600 this gives "800x600x24"; Grab() relies on the depth of 24.
    const QByteArray geometry = QByteArray::number(screen.width()) + 'x' + QByteArray::number(screen.height()) + "x24";
    const pid_t pid = fork();
    if (pid < 0) {
        m_reason = QStringLiteral("no fork");
        return;
    }
    if (pid == 0) {
        close(fds[0]);
        // The write end stays open across exec, and the server writes its display number to it.
        const QByteArray fd = QByteArray::number(fds[1]);
        // Its own process group: the server ends with the object, not with the run's others.
        setpgid(0, 0);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-nolisten", "tcp", "-screen", "0", geometry.constData(),
               static_cast<char *>(nullptr));
        // Reached only when exec fails. _exit skips the exit handlers copied from the parent.
        _exit(127);
    }
    // With the parent's write end closed, a server that dies early ends the read below instead of
    // leaving it waiting for ever.
    close(fds[1]);
    // Kept before the later returns, so the destructor ends and reaps the server even when the
    // connection fails.
    m_server = pid;
    QByteArray number;
    char c;
    // Waits until the server reports: "99" and a newline make the name ":99", and an end without
    // digits means it did not start.
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.isEmpty()) {
        m_reason = QStringLiteral("Xvfb did not start (scripts/install-deps)");
        return;
    }
    m_name = QStringLiteral(":") + QString::fromLatin1(number);
    xcb_connection_t *connection = xcb_connect(m_name.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        // xcb_connect returns an object even on failure, and that too has to be released.
        xcb_disconnect(connection);
        m_reason = QStringLiteral("cannot connect to %1").arg(m_name);
        return;
    }
    m_connection = connection;
}

OwnDisplay::~OwnDisplay()
{
    // The owner is a client of the server, so it goes first, with five seconds to end by itself
    // before it is killed; the connection and the server follow.
    if (m_owner && m_owner->state() != QProcess::NotRunning) {
        m_owner->terminate();
        if (!m_owner->waitForFinished(5000)) {
            m_owner->kill();
            m_owner->waitForFinished(5000);
        }
    }
    if (m_connection)
        xcb_disconnect(m_connection);
    if (m_server > 0) {
        kill(pid_t(m_server), SIGTERM);
        // Collects the ended child so that no zombie is left.
        waitpid(pid_t(m_server), nullptr, 0);
    }
}

QProcessEnvironment OwnDisplay::Environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("DISPLAY"), m_name);
    return base;
}

bool OwnDisplay::StartOwner(const QString &program, const QStringList &arguments, const QByteArray &selection, int timeoutMs)
{
    if (!m_connection)
        return false;
    m_owner = std::make_unique<QProcess>();
    m_owner->setProcessEnvironment(Environment());
    m_owner->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_owner->setStandardOutputFile(QProcess::nullDevice());
    m_owner->start(program, arguments);
    if (!m_owner->waitForStarted(10000)) {
        m_reason = QStringLiteral("%1 did not start (scripts/install-deps)").arg(program);
        return false;
    }
    // The wait also stops when the program exits, so ownership is asked once more to tell success
    // from an early end or a time-out.
    if (!WaitFor([&] { return SelectionOwned(selection) || m_owner->state() == QProcess::NotRunning; }, timeoutMs)
        || !SelectionOwned(selection)) {
        m_reason = QStringLiteral("%1 did not take %2").arg(program, QString::fromLatin1(selection));
        return false;
    }
    return true;
}

quint32 OwnDisplay::SelectionOwner(const QByteArray &selection) const
{
    if (!m_connection)
        return 0;
    const xcb_atom_t atom = atomOf(m_connection, selection);
    xcb_get_selection_owner_reply_t *reply =
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, atom), nullptr);
    // 0 means no owner, and also no reply.
    const quint32 owner = reply ? reply->owner : 0;
    free(reply);
    return owner;
}

bool OwnDisplay::SelectionOwned(const QByteArray &selection) const
{
    return SelectionOwner(selection) != 0;
}

quint32 OwnDisplay::Root() const
{
    return m_connection ? xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root : 0;
}

quint32 OwnDisplay::ParentOf(quint32 window) const
{
    if (!m_connection || !window)
        return 0;
    xcb_query_tree_reply_t *reply = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
    // The root window has no parent and gives 0, so a walk upwards ends there.
    const quint32 parent = reply ? reply->parent : 0;
    free(reply);
    return parent;
}

QImage OwnDisplay::Grab() const
{
    if (!m_connection)
        return QImage();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    xcb_get_image_reply_t *reply = xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0, screen->width_in_pixels,
                      screen->height_in_pixels, ~0u),
        nullptr);
    if (!reply)
        return QImage();
    // Depth 24 in 32-bit pixels, the server's byte order (little-endian here): Qt's RGB32.
    QImage image(xcb_get_image_data(reply), screen->width_in_pixels, screen->height_in_pixels, QImage::Format_RGB32);
    // The image only borrows the reply's memory, so a deep copy must be made before the reply is
    // freed.
    const QImage copy = image.copy();
    free(reply);
    return copy;
}

// m_had tells an unset variable from an empty one, which qgetenv alone cannot.
DisplayScope::DisplayScope(const QString &display) : m_before(qgetenv("DISPLAY")), m_had(qEnvironmentVariableIsSet("DISPLAY"))
{
    qputenv("DISPLAY", display.toLatin1());
}

DisplayScope::~DisplayScope()
{
    if (m_had)
        qputenv("DISPLAY", m_before);
    else
        qunsetenv("DISPLAY");
}

QString Xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    // An empty result stands for a failed start, a time-out or an error code, but also for a
    // success that printed nothing.
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
