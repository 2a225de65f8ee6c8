#pragma once

#include <QString>

// A warning about the shop's set-up (a service address not set, a picture missing from the
// images folder): written at the warning level once for each distinct line while the same log
// is open, so that a screen repainting or a timer asking again does not fill the log with it.
// A log opened anew names each warning again. Never raises.
void WriteWarningOnce(const QString &message, const QString &unit, const QString &routine);
