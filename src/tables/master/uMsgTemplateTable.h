#pragma once

#include "foundation/uDBHashMap.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Msg_Template: one message text per occasion (Template_Div 0 to 8) with its kind, delay and automatic-send switch.
class TMsgTemplateTable
{
public:
    TMsgTemplateTable() = delete;
    static void InsertInitialData(TDBConnection &connection);
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map);
    static const TTableSpec &Spec();
};
