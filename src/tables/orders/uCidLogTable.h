#pragma once

#include "foundation/uDBHashMap.h"

#include <QString>

class QJsonObject;
class TDBConnection;
struct TOrderTableSpec;

// The caller-ID log (Tb_CidLog): one row per incoming call the pop-up showed.
class TCidLogTable
{
public:
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static void TolviaLinkInsert(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectWithDelivery(TDBConnection &connection, const TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map);

    static const TOrderTableSpec &Spec();
};
