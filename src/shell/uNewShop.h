#pragma once

#include <functional>

// A database just made from the template gets the shop's data once, before the login needs
// users: the restore from the backup service when the shop has a join number and the service
// an address and the operator accepts the offer, else (or when the service holds nothing for
// the shop) the first-run data.
namespace TNewShop {
using TRestoreRunner = std::function<bool()>;

// The restore of every shop table (TDatabaseRestore over RestoreTableSteps).
bool RunShopRestore();

// False when the database could not be filled: the user saw why, and the caller deletes the
// database file so that the next start begins again from the template.
bool Fill(const TRestoreRunner &restore = RunShopRestore);

// Whether the restore is offered at all.
bool RestoreAvailable();
}
