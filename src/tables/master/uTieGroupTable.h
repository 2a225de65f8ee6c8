#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Tie_Group: the goods sets received together at a set price; the price is the sum of the members' Tie_Charge.
class TTieGroupTable : private TTableClass<TTieGroupTable>
{
    friend class TTableClass<TTieGroupTable>;

public:
    TTieGroupTable() = delete;
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::Update;
    using TTableClass::Delete;
    using TTableClass::MaxSortSeq;
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map);
    static void InsertInitialData(TDBConnection &connection);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static const TTableSpec &Spec();
};
