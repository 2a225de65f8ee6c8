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
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    using TTableClass::Insert;
    using TTableClass::Delete;
    using TTableClass::Update;
    static TDBHashMapList Count(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::JsonToMap;

    static const TOrderTableSpec &Spec();
};
