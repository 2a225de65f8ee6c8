/*
 * Declares the claim table as a class of static functions, opening up selected operations of a
 * privately inherited base.
 */
#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

#include <QString>

class QJsonObject;
class TDBConnection;

// Claims (Tb_Laundry_Claim): an accident with one garment and the amount settled.
class TLaundryClaimTable : private TTableClass<TLaundryClaimTable, OrderShape>
{
    friend class TTableClass<TLaundryClaimTable, OrderShape>;

public:
    TLaundryClaimTable() = delete;
    using TTableClass::Select;
    // Needs the older file attached to the connection and the garment links already written.
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    using TTableClass::Delete;
    using TTableClass::Update;
    using TTableClass::JsonToMap;

    static const TOrderTableSpec &Spec();
};
