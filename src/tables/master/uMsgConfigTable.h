#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Msg_Setting: the sender numbers registered with the message service; the one with Status 0 is in use.
class TMsgConfigTable : private TTableClass<TMsgConfigTable>
{
    friend class TTableClass<TMsgConfigTable>;

public:
    TMsgConfigTable() = delete;
    using TTableClass::Select;
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    static void Disable(TDBConnection &connection, TDBHashMap &parameter);
    using TTableClass::Delete;
    using TTableClass::JsonToMap;
    static const TTableSpec &Spec();
};
