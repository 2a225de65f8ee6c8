#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Tag_Color: the colours a tag can have; the key stands last and is named only when given.
class TTagColorTable : private TTableClass<TTagColorTable>
{
    friend class TTableClass<TTagColorTable>;

public:
    TTagColorTable() = delete;
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static TDBHashMapList Select(TDBConnection &connection);
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    using TTableClass::Delete;
    using TTableClass::JsonToMap;
    static void InsertInitialData(TDBConnection &connection);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static const TTableSpec &Spec();
};
