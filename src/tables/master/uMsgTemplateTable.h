#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Msg_Template: one message text per occasion (Template_Div 0 to 8) with its kind, delay and automatic-send switch.
class TMsgTemplateTable : private TTableClass<TMsgTemplateTable>
{
    friend class TTableClass<TMsgTemplateTable>;

public:
    TMsgTemplateTable() = delete;
    static void InsertInitialData(TDBConnection &connection);
    using TTableClass::Select;
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    using TTableClass::Delete;
    using TTableClass::JsonToMap;
    static const TTableSpec &Spec();
};
