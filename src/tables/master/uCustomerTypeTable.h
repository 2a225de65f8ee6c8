/*
 * Gives static access to one table through a private base: select, delete and JSON mapping are the
 * shared ones from TTableClass, while insert and update are this class's own.
 */
#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Customer_Type: the shop's customer types, each with a discount rate in percent.
class TCustomerTypeTable : private TTableClass<TCustomerTypeTable>
{
    friend class TTableClass<TCustomerTypeTable>;

public:
    TCustomerTypeTable() = delete;
    // Replaces the shared insert, as Update below does the shared update; neither has a using
    // line.
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    using TTableClass::Select;
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    using TTableClass::Delete;
    using TTableClass::JsonToMap;
    static void InsertInitialData(TDBConnection &connection);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static const TTableSpec &Spec();
};
