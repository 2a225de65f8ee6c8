#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

#include <QString>

class QJsonObject;
class TDBConnection;

// Payment acts (Tb_Payment), spread over the service lines they pay by detail rows.
class TPaymentTable : private TTableClass<TPaymentTable, OrderShape>
{
    friend class TTableClass<TPaymentTable, OrderShape>;

public:
    TPaymentTable() = delete;
    using TTableClass::Select;
    static int TolviaCount(TDBConnection &connection);
    static TDBHashMapList TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectNoMappingData(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    using TTableClass::Update;
    using TTableClass::Delete;
    static TDBHashMapList SelectWithLaundryProc(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectWithCustomer(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::JsonToMap;

    static const TOrderTableSpec &Spec();
};
