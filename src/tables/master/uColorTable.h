/*
 * Gives access to the colour table through static calls alone. The base is private, so callers
 * reach just the shared operations re-exported here by using; Update is the class's own and may
 * add to the caller's map.
 */
#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Color: the garment colours, six hex digits blue first (BBGGRR) with a name.
class TColorTable : private TTableClass<TColorTable>
{
    friend class TTableClass<TColorTable>;

public:
    TColorTable() = delete;
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    using TTableClass::Select;
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    using TTableClass::Delete;
    using TTableClass::JsonToMap;
    static void InsertInitialData(TDBConnection &connection);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static const TTableSpec &Spec();
};
