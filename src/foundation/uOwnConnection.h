#pragma once

#include "foundation/uDBConnection.h"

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
