#pragma once

#include "foundation/uDBHashMap.h"

#include <QString>

class QJsonObject;
class TDBConnection;
struct TOrderTableSpec;

// The customer history (Tb_Customer_Job_Log): a job done for a customer on a day.
class TCustomerJobLogTable
{
public:
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map);

    static const TOrderTableSpec &Spec();
};
