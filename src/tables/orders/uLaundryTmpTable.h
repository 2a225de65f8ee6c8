#pragma once

#include "foundation/uDBHashMap.h"

#include <QString>

class QJsonObject;
class TDBConnection;
struct TOrderTableSpec;

// The held reception (Tb_Laundry_Tmp): grid lines set aside unpaid; not journalled.
class TLaundryTmpTable
{
public:
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);

    static const TOrderTableSpec &Spec();
};
