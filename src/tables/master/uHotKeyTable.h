#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_HotKey: the texts of the on-screen keyboard's hot-key pad, by slot. A save of the
// settings empties the table and inserts every slot again.
class THotKeyTable : private TTableClass<THotKeyTable>
{
    friend class TTableClass<THotKeyTable>;

public:
    THotKeyTable() = delete;
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    using TTableClass::Select;
    using TTableClass::Delete;
    using TTableClass::JsonToMap;
    static void InsertInitialData(TDBConnection &connection);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static const TTableSpec &Spec();
};
