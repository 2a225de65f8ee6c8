#pragma once

#include "foundation/uDBHashMap.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Event_Detail: the good and service lines of an event with its discount kind, rate and event prices per grade.
class TEventDetailTable
{
public:
    TEventDetailTable() = delete;
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static const TTableSpec &Spec();
};
