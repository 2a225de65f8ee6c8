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
    ~TSessionBusConnector()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};

} // namespace

void StartConnectingTheSessionBus()
{
    static TSessionBusConnector connector;
    try {
        connector.Start();
    } catch (...) {
        // No thread: the first label connects, as it would without the call.
    }
}
