#pragma once

#include "uWindowMessage.h"

class QObject;

// The main window as the core's routines reach it: they post their window messages here and
// the main window hands them on to its screens. The main window registers itself when it is
// created; until then (and in tests that register nothing) the messages go nowhere.
void SetMainWindowTarget(QObject *mainWindow);
QObject *MainWindowTarget();

// A customer job-log row was written (or a customer withdrawn); the home screen reloads the
// day's customer history.
inline constexpr int UM_JOB_LOG_CHANGED = WM_USER + 0x10;
