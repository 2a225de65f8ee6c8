#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Tie_List: the member goods of a set, each with its service, price grade and share of the set price; a member is the pair (Group_Idx, Good_Idx).
class TTieListTable : private TTableClass<TTieListTable>
{
    friend class TTableClass<TTieListTable>;

public:
    TTieListTable() = delete;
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
