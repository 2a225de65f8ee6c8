#pragma once

#include "foundation/uDBConnection.h"

#include <functional>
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
