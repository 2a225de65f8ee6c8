#pragma once

#include "uDBHashMap.h"

#include <QString>

class TDBConnection;

// The older product's database, attached as "OldDatabase" for the length of one conversion query.
namespace TOldTolviaConnection {
// Attaches the file of the setting TolviaDatabase; the path is bound, never spliced. Raises.
void AttachDB(TDBConnection &connection);
// Logs a failure instead of raising.
void DetachDB(TDBConnection &connection);
// Attach, run the query on OldDatabase, close and detach again whatever happened.
TDBHashMapList SelectOld(TDBConnection &connection, const QString &sql, const TDBHashMap &params = {});
}
