#pragma once

#include "foundation/uDBHashMap.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Customer_Rank: per month and active customer the month's figures and the ranks by amount and by visits.
class TCustomerRankTable
{
public:
    TCustomerRankTable() = delete;
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static const TTableSpec &Spec();
};
