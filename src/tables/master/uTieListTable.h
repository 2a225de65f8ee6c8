#pragma once

#include "foundation/uDBHashMap.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Tie_List: the member goods of a set, each with its service, price grade and share of the set price; a member is the pair (Group_Idx, Good_Idx).
class TTieListTable
{
public:
    TTieListTable() = delete;
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    static int MaxSortSeq(TDBConnection &connection, const TDBHashMap &parameter);
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map);
    static void InsertInitialData(TDBConnection &connection);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static const TTableSpec &Spec();
};
