#pragma once

#include <QList>
#include <QString>

#include <csignal>
#include <sys/types.h>

// Running-copy control: several copies of parlun may run at once (the main program starts one
// per spoken notice). A copy that speaks aloud listens on a local socket of its own in the
// user's runtime folder (mode 0700); -pr sends the pause/resume message to every such socket;
// -k and -ka end other copies of the same user, -q waits for them.

// Running-control flags, read and cleared by the speaking loops.
extern volatile std::sig_atomic_t StopRequested;
extern bool Paused;
extern bool NextRequested;
extern bool ControlChanged;
// While set, an end request (SIGTERM) only sets StopRequested, so the run finishes its files.
extern volatile std::sig_atomic_t StopAware;

// SIGTERM and SIGINT: StopRequested while StopAware, else an immediate exit with code 0.
void InstallStopHandler();

// The folder of the control sockets, created with mode 0700; empty when it cannot be made safe.
QString ControlFolder();

// The receiver of the pause/resume message of a copy that speaks aloud.
class TMsgReceiver
{
public:
    TMsgReceiver();
    ~TMsgReceiver();
    bool Listening() const { return m_fd >= 0; }
    // Handles the messages that arrived: each one toggles Paused and sets ControlChanged.
    // Waits up to timeoutMs for the first one.
    void Dispatch(int timeoutMs = 0);

private:
    int m_fd = -1;
    QString m_path;
};

// Sends the pause/resume message to every other copy that speaks aloud.
void PauseResumeOthers();
// The process ids of the other running copies of this program of the same user, in /proc order.
QList<pid_t> OtherCopies();
// Ends every other copy (all) or the first one found; the number ended.
int KillOtherCopies(bool all);
// Waits until the copies running now have ended, or StopRequested; dispatches control messages
// on the way (receiver may be null).
void WaitForOtherCopies(TMsgReceiver *receiver);
