#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Customer_Rank: per month and active customer the month's figures and the ranks by amount and by visits.
class TCustomerRankTable : private TTableClass<TCustomerRankTable>
{
    friend class TTableClass<TCustomerRankTable>;

public:
    TCustomerRankTable() = delete;
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::Delete;
    using TTableClass::JsonToMap;
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static const TTableSpec &Spec();
};
