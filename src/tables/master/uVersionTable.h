#pragma once

#include "foundation/uDBHashMap.h"

class TDBConnection;
struct TTableSpec;

// Tb_Version: the version of the database layout, one row without a key.
class TVersionTable
{
public:
    TVersionTable() = delete;
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    // Journalled as an insert: the backup service keeps the version as a new row.
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    static void InsertInitialData(TDBConnection &connection);
    static const TTableSpec &Spec();
};
