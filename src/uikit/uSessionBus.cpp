/*
 * Makes the blocking first call to QDBusConnection::sessionBus() on a worker thread, held by one
 * function-local static so that starting and awaiting act on the same thread object.
 */
#include "uSessionBus.h"

#include <QDBusConnection>

#include <thread>

namespace {

class TSessionBusConnector
{
public:
    void Start()
    {
        if (!m_thread.joinable())
            m_thread = std::thread([] { QDBusConnection::sessionBus(); });
    }
    void Await()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    // Destroying a std::thread that is still joinable terminates the program, so the destructor
    // joins too.
    ~TSessionBusConnector() { Await(); }

private:
    std::thread m_thread;
};

TSessionBusConnector &connector()
{
    static TSessionBusConnector connector;
    return connector;
}

} // namespace

void StartConnectingTheSessionBus()
{
    try {
        connector().Start();
    } catch (...) {
        // No thread: the first label connects, as it would without the call.
    }
}

void AwaitSessionBus()
{
    connector().Await();
}
