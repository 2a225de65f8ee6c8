#pragma once

#include <QString>

// The remote-support program of the support desk, installed in the program's lib folder.
QString RemoteSupportProgram();
// Starts it on its own, with no arguments. When it is not installed or cannot start, the
// operator is told so; false then.
bool StartRemoteSupport();
