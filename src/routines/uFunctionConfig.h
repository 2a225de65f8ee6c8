#pragma once

#include <QString>

// Start-up: the configuration file, the log folder's housekeeping and the code lookups.

// Reads conf/tolvia.conf into gSystemConfig and gInstallConfig. On a failure it shows error
// code 9901; what was read before the failure stays set, the rest keeps its defaults.
bool ReadConfigFile();
void CheckConfigFile();
// Deletes dated log files older than the history and gives yesterday's log its dated name.
void ClearLogFiles();
// Loads the cash-drawer settings (hot key, opening after a payment) into gSafeBoxConfig from
// the drawer row; false after logging when they cannot be read.
bool SelectSafeBox();
// Start-up loaders from the shop database, each on a connection of its own.
// The shop configuration row into gSystemConfig; a column missing or Null keeps its field.
bool SelectSystemConfig();
// The hot-key texts into the 32 slots of gHotKeyList by row position; a failure is logged.
void SelectHotKey();
// Every code into gCodeList by group; a code twice in one group is a failure.
bool SelectCode();
// The name of a code from gCodeList, empty when the group or the code is unknown.
QString FindCodeName(const QString &groupCode, const QString &code);
