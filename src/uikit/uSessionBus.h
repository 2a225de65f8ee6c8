#pragma once

// Connects to the desktop session's message bus on a thread of its own while the program starts.
// Qt asks for that bus, waiting, when the first label is given its text (to learn whether a
// screen reader listens); where no bus runs it first tries to start one, which takes several
// milliseconds. Called once, after the application object; the label then finds the attempt
// made. A program that ends before it waits for the attempt to end: AwaitSessionBus, before the
// application object goes (the bus's own thread ends with it, and an attempt still under way
// would then wait for ever or find its locks gone).
void StartConnectingTheSessionBus();
void AwaitSessionBus();
