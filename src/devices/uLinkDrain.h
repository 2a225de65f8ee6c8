#pragma once

#include <QtGlobal>

// A TCP device that stops taking bytes (paper out, a jammed head, a switched-off printer whose
// connection is still up) closes its receive window; what we wrote then stays unsent in our own
// socket. These wait until the device has taken every byte.
namespace LinkDrain {
// Returns once every byte written on the connected socket has gone to the peer. Raises when the
// peer takes nothing for timeoutMs (the deadline starts again whenever bytes move) or when it
// has closed the connection.
void WaitUntilTaken(qintptr socket, int timeoutMs);
}
