#pragma once

#include "foundation/uDBHashMap.h"

#include <QString>

class QJsonObject;
class TDBConnection;
struct TOrderTableSpec;

// The approval log (Tb_Van_Log): every reply of the card terminal, approved or refused.
class TVanLogTable
{
public:
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectCancelLog(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectWidhCustomer(TDBConnection &connection, const TDBHashMap &parameter, int ASucc);
    static TDBHashMapList SelectWithLaundry(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectWithLaundryGood(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectWithLaundryProc(TDBConnection &connection, const TDBHashMap &parameter);
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);

    static const TOrderTableSpec &Spec();
};
