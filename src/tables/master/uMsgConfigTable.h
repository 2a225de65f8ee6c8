#pragma once

#include "foundation/uDBHashMap.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Msg_Setting: the sender numbers registered with the message service; the one with Status 0 is in use.
class TMsgConfigTable
{
public:
    TMsgConfigTable() = delete;
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    static void Disable(TDBConnection &connection, TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map);
    static const TTableSpec &Spec();
};
