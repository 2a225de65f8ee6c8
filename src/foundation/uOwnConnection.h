#pragma once

#include "foundation/uDBConnection.h"

#include <functional>
#include <thread>
#include <vector>

// Runs a read on a connection of its own, opened for it and released after, and gives back what
// the read returns. The core's read functions that a screen calls are written on it, so that no
// screen opens a connection itself.
template <typename Read>
auto ReadOnOwnConnection(Read &&read)
{
    TDBConnection connection;
    connection.DBOpen();
    return read(connection);
}

// Runs independent reads side by side, each on a thread and a connection of its own, and comes
// back when every one has ended; on the main thread the events keep running meanwhile, as they
// do while a single read runs. The reads touch no widget and write only what they were given
// alone. What the first failing read raised is raised here, after all have ended.
void ReadSideBySide(const std::vector<std::function<void(TDBConnection &)>> &reads);

// Opens the registered shop file on a thread of its own and reads its schema, so that the first
// connection after takes that handle ready from the pool, while the caller goes on with other
// work. A file that does not exist is left alone (never made); a failure is left for the first
// connection to meet. The caller waits for it (Join, or the destructor) before it makes, moves or
// removes the file.
class TShopFileOpenedAhead
{
public:
    TShopFileOpenedAhead();
    ~TShopFileOpenedAhead() { Join(); }
    TShopFileOpenedAhead(const TShopFileOpenedAhead &) = delete;
    TShopFileOpenedAhead &operator=(const TShopFileOpenedAhead &) = delete;
    void Join();

private:
    std::thread m_thread;
};
