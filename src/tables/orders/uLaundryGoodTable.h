#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;

// Received garments (Tb_Laundry_Good), with the questions the counter asks about them.
class TLaundryGoodTable : private TTableClass<TLaundryGoodTable, OrderShape>
{
    friend class TTableClass<TLaundryGoodTable, OrderShape>;

public:
    TLaundryGoodTable() = delete;
    using TTableClass::Select;
    using TTableClass::SelectAfter;
    static int TolviaCount(TDBConnection &connection);
    // A page (Limit, Offset) of the older garments in use of the converted receptions, in the
    // order of the older numbers, laid out on the first page (which also makes the link table
    // anew) until TolviaOrderDrop.
    static TDBHashMapList TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter);
    static void TolviaOrderDrop(TDBConnection &connection);
    static void TolviaLinkInsert(TDBConnection &connection, const TDBHashMap &parameter);
    // The same link rows for the whole run of the garment step (no journal: the links are work rows).
    static TBulkInsert TolviaLinkBulkInsert(TDBConnection &connection);
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    using TTableClass::Update;
    using TTableClass::Delete;
    using TTableClass::JsonToMap;
    using TTableClass::JsonTextToMap;

    // True when the tag was issued today to a garment that is not cancelled.
    static bool TagNoDupCheck(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectTodayRecvGood(TDBConnection &connection, const TDBHashMap &parameter);
    // The customer's garments still in the shop (claims included).
    static TDBHashMapList SelectNotOutList(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SumWardrobeCount(TDBConnection &connection, const TDBHashMap &parameter);
    static int OutScheduleCount(TDBConnection &connection, const TDBHashMap &parameter);
    // Different goods items per customer in a period.
    static TDBHashMapList CustomerRank01(TDBConnection &connection, const TDBHashMap &parameter);

    static const TOrderTableSpec &Spec();
};
