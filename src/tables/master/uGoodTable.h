#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Good: the price list, one good of a goods group per row with thirty prices named
// Charge<grade><service>, grade 0 to 5 and service digit 1 to 5 (service code + 1).
class TGoodTable : private TTableClass<TGoodTable>
{
    friend class TTableClass<TGoodTable>;

public:
    TGoodTable() = delete;
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    // The goods with Group_Name, Group_Image_Name and Group_Type of their group; Status filters
    // the group and the good alike.
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    // Groups in use that have goods in use (Level 1), each followed by those goods (Level 2).
    static TDBHashMapList SelectTree(TDBConnection &connection, const TDBHashMap &parameter);
    // On the rows of Idx and Group_Idx, each used when present; Group_Idx is never changed.
    using TTableClass::Update;
    using TTableClass::Delete;
    using TTableClass::MaxSortSeq;
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map);
    static void InsertInitialData(TDBConnection &connection);
    // The older product's goods and their pivoted prices, one good's (GOOD_NO) or every good's
    // (an empty map), a row per good; the caller attaches OldDatabase.
    static TDBHashMapList TolviaGoodSelect(TDBConnection &connection);
    static TDBHashMapList TolviaProcSelect(TDBConnection &connection, const TDBHashMap &parameter);
    static const TTableSpec &Spec();
};
