#pragma once

#include "uRestoreSteps.h"

#include <QList>

// The restore of every table of a shop: each restorable table class under its journal table
// code, in the order the restore asks the backup service for them (code groups first: their
// answer tells whether the service holds the shop at all; the version row and the journal are
// never asked for).
//
// Start-up calls RegisterRestoreTableSteps() once, before the first restore; the new-shop path
// then runs TDatabaseRestore(RestoreTableSteps()).Restore().
void RegisterRestoreTableSteps();

// The 44 steps in their order, each naming a table code that RegisterRestoreTableSteps registers.
QList<TRestoreStep> RestoreTableSteps();
