#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;

// Receptions (Tb_Laundry): one customer's handing-in of garments at one time.
class TLaundryTable : private TTableClass<TLaundryTable, OrderShape>
{
    friend class TTableClass<TLaundryTable, OrderShape>;

public:
    TLaundryTable() = delete;
    using TTableClass::Select;
    static int TolviaCount(TDBConnection &connection);
    // A page (Limit, Offset) of the older receptions in use, in the order of their numbers and
    // registration times, laid out on the first page (which also makes the link table anew)
    // until TolviaOrderDrop.
    static TDBHashMapList TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter);
    static void TolviaOrderDrop(TDBConnection &connection);
    static void TolviaLinkInsert(TDBConnection &connection, const TDBHashMap &parameter);
    // The same link rows for the whole run of the reception step (no journal: the links are work rows).
    static TBulkInsert TolviaLinkBulkInsert(TDBConnection &connection);
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    using TTableClass::Update;
    using TTableClass::Delete;
    using TTableClass::JsonToMap;
    using TTableClass::JsonTextToMap;

    static const TOrderTableSpec &Spec();
};
