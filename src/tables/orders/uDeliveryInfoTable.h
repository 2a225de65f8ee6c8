#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

#include <QString>

class QJsonObject;
class TDBConnection;

// Pick-up and delivery requests (Tb_Delivery_Info).
class TDeliveryInfoTable : private TTableClass<TDeliveryInfoTable, OrderShape>
{
    friend class TTableClass<TDeliveryInfoTable, OrderShape>;

public:
    TDeliveryInfoTable() = delete;
    using TTableClass::Select;
    static TDBHashMapList Search(TDBConnection &connection, const TDBHashMap &parameter);
    // The older file's requests in use, each with the converted call it came from (Cid_Idx, null
    // without one), on a connection with the older file attached; one page (Limit and Offset).
    static TDBHashMapList TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    using TTableClass::Delete;
    using TTableClass::Update;
    static TDBHashMapList Count(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::JsonToMap;

    static const TOrderTableSpec &Spec();
};
