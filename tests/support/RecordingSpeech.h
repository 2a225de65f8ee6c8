#pragma once

#include <QStringList>

// The speech program's stand-in in the shop's library folder: it appends each text it is asked to
// speak as a line; SpokenLines reads them back in order (none before anything was spoken).
void InstallRecordingSpeech();
QStringList SpokenLines();
