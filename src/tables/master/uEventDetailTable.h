#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Event_Detail: the good and service lines of an event with its discount kind, rate and event prices per grade.
class TEventDetailTable : private TTableClass<TEventDetailTable>
{
    friend class TTableClass<TEventDetailTable>;

public:
    TEventDetailTable() = delete;
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    using TTableClass::Select;
    using TTableClass::Update;
    using TTableClass::Delete;
    using TTableClass::JsonToMap;
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static const TTableSpec &Spec();
};
