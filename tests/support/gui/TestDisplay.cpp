/*
 * Picks the X display a test program draws on and passes it on through DISPLAY, so
 * ClaimTestDisplay has to run before Qt connects to the server. A program that needs a window
 * manager gets its own Xvfb with openbox; others take the offscreen platform, a slot of the shared
 * pool, the DISPLAY already set or, failing these, their own Xvfb. Programs share the pool through
 * file locks held until they exit. Servers and window managers started here are child processes
 * that exit handlers stop.
 */
#include "TestDisplay.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include <cstdio>
#include <cstdlib>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t gOwnServer = 0;
pid_t gWindowManager = 0;

void stopOwnServer()
{
    if (gOwnServer > 0) {
        kill(gOwnServer, SIGTERM);
        // Waits for the server to end and reaps it, so no zombie stays behind.
        waitpid(gOwnServer, nullptr, 0);
        gOwnServer = 0;
    }
}

QByteArray screenSuffix()
{
    // Picks the screen on the server: display 7 with the variable set to 1 becomes ":7.1", and
    // ":7.0" when it is unset.
    const QByteArray screen = qgetenv("TOLVIA_TEST_SCREEN");
    return "." + (screen.isEmpty() ? QByteArray("0") : screen);
}

// A free server of the run's pool; the lock stays held (its descriptor open) until the end.
bool claimFromPool(const QString &dir)
{
    QElapsedTimer waited;
    waited.start();
    const QStringList servers = QDir(dir).entryList({QStringLiteral("slot*.display")}, QDir::Files, QDir::Name);
    if (servers.isEmpty()) {
        std::fprintf(stderr, "test display: no Xvfb in %s (the xvfb fixture did not run)\n", qPrintable(dir));
        return false;
    }
    // Goes round all slots for up to ten minutes, pausing 20 ms after each round in which none was
    // free.
    while (waited.elapsed() < 600000) {
        for (const QString &server : servers) {
            const QString lockPath = dir + u'/' + QString(server).replace(QStringLiteral(".display"), QStringLiteral(".lock"));
            // Close-on-exec matters: a flock belongs to the open file, so a program started from
            // here would otherwise inherit it and could hold the slot after this one ends.
            const int fd = open(QFile::encodeName(lockPath).constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
            if (fd < 0)
                continue;
            // Non-blocking, so a busy slot is passed over and whichever comes free first is taken.
            if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
                close(fd);
                continue;
            }
            QFile file(dir + u'/' + server);
            if (!file.open(QIODevice::ReadOnly)) {
                close(fd);
                continue;
            }
            const QByteArray number = file.readAll().trimmed();
            qputenv("DISPLAY", ":" + number + screenSuffix());
            return true; // fd stays open: the slot is ours until the program ends
        }
        QThread::msleep(20);
    }
    std::fprintf(stderr, "test display: every Xvfb of the pool stayed busy\n");
    return false;
}

bool startOwnServer()
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        close(fds[0]);
        // Xvfb inherits the pipe's write end, chooses a free display number itself and writes it
        // there with a newline once it is ready.
        const QByteArray fd = QByteArray::number(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-nolisten", "tcp", "-screen", "0", "1366x768x24",
               "-screen", "1", "1920x1080x24", static_cast<char *>(nullptr));
        // _exit skips the exit handlers copied from the parent, which belong to the parent's
        // processes.
        _exit(127);
    }
    // Without this the parent would hold a write end itself, and the read below would never see
    // the end of the pipe if Xvfb failed to start.
    close(fds[1]);
    gOwnServer = pid;
    std::atexit(stopOwnServer);
    QByteArray number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.isEmpty()) {
        std::fprintf(stderr, "test display: Xvfb did not start (is it installed? scripts/install-deps)\n");
        return false;
    }
    qputenv("DISPLAY", ":" + number + screenSuffix());
    return true;
}

void stopWindowManager()
{
    if (gWindowManager > 0) {
        kill(gWindowManager, SIGTERM);
        waitpid(gWindowManager, nullptr, 0);
        gWindowManager = 0;
    }
}

// Whether some client holds the manager selection of the screen of DISPLAY.
bool screenManaged(xcb_connection_t *connection, int screen)
{
    // A window manager owns the selection WM_S0 for screen 0, WM_S1 for screen 1, so an owner
    // shows that one has taken charge.
    const QByteArray name = "WM_S" + QByteArray::number(screen);
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
    if (!atom)
        return false;
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    const bool owned = owner && owner->owner != XCB_NONE;
    free(owner);
    free(atom);
    return owned;
}

// openbox on the server of DISPLAY, ready once it manages the screen; it ends with the program.
bool startWindowManager()
{
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char *>(nullptr));
        _exit(127);
    }
    gWindowManager = pid;
    std::atexit(stopWindowManager); // before the server stops: registered after it
    int screen = 0;
    // Connects to the server named by DISPLAY, which also yields the screen number to ask about.
    xcb_connection_t *connection = xcb_connect(nullptr, &screen);
    QElapsedTimer waited;
    waited.start();
    bool managed = false;
    // Ends when the screen is managed, the connection breaks, 15 seconds pass or openbox has
    // already exited.
    while (!xcb_connection_has_error(connection) && !(managed = screenManaged(connection, screen)) && waited.elapsed() < 15000
           && waitpid(pid, nullptr, WNOHANG) == 0)
        QThread::msleep(20);
    xcb_disconnect(connection);
    if (!managed)
        std::fprintf(stderr, "test display: openbox did not take the screen (is it installed? scripts/install-deps)\n");
    return managed;
}

} // namespace

bool ClaimTestDisplay(bool withWindowManager)
{
    // A window manager never runs on the run's shared servers: such a program has one of its own.
    if (withWindowManager)
        return startOwnServer() && startWindowManager();
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        return true;
    const QString pool = qEnvironmentVariable("TOLVIA_XVFB_DIR");
    if (!pool.isEmpty())
        return claimFromPool(pool);
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return true;
    return startOwnServer();
}
