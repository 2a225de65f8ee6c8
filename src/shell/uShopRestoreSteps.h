#pragma once

#include "uRestoreSteps.h"

#include <QList>

// The 44 tables of a shop in the order the restore asks the backup service for them: code
// groups first (any row of them means the service holds this shop), the journal's codes as
// keys into RestoreRegistry, where each table class registers its operations.
QList<TRestoreStep> ShopRestoreSteps();
