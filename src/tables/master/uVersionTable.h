#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class TDBConnection;
struct TTableSpec;

// Tb_Version: the version of the database layout, one row without a key.
class TVersionTable : private TTableClass<TVersionTable>
{
    friend class TTableClass<TVersionTable>;

public:
    TVersionTable() = delete;
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    using TTableClass::Select;
    // Journalled as an insert: the backup service keeps the version as a new row.
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    static void InsertInitialData(TDBConnection &connection);
    static const TTableSpec &Spec();
};
