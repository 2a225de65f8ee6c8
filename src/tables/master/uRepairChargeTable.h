/*
 * Static access to the repair prices. The using lines choose which inherited table operations
 * callers may use, bulk insert and the highest sort position among them; the remaining functions
 * are specific to this table.
 */
#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Repair_Charge: the priced repair items of service "03"; the reception lists Charge01.
class TRepairChargeTable : private TTableClass<TRepairChargeTable>
{
    friend class TTableClass<TRepairChargeTable>;

public:
    TRepairChargeTable() = delete;
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    using TTableClass::Select;
    using TTableClass::Update;
    using TTableClass::Delete;
    using TTableClass::MaxSortSeq;
    using TTableClass::JsonToMap;
    static void InsertInitialData(TDBConnection &connection);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static const TTableSpec &Spec();
};
