#pragma once

#include "uDBHashMap.h"
#include "uTolviaError.h"

#include <QString>

class TDBConnection;

// The older product's database, attached as "OldDatabase" for the length of one conversion query.
// The older file is not set, missing, unreadable or no database: the message says which, in
// words the operator can act on.
class TOldDatabaseError : public TolviaError
{
public:
    using TolviaError::TolviaError;
};

namespace TOldTolviaConnection {
// Empty when the file of the setting TolviaDatabase can be attached, else what is wrong with it.
QString OldDatabaseProblem();
// Attaches the file of the setting TolviaDatabase; the path is bound, never spliced. Raises, a TOldDatabaseError when the file is not
// there to read.
void AttachDB(TDBConnection &connection);
// Logs a failure instead of raising.
void DetachDB(TDBConnection &connection);
// Attach, run the query on OldDatabase, close and detach again whatever happened.
TDBHashMapList SelectOld(TDBConnection &connection, const QString &sql, const TDBHashMap &params = {});
}
