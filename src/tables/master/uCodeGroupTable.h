#pragma once

#include "foundation/uDBHashMap.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Code_Group: the groups of the code lists ("01" services, "02" goods types, "03" garment
// states, "04" caller-ID call states). Times are stored in whole seconds.
class TCodeGroupTable
{
public:
    TCodeGroupTable() = delete;
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map);
    static void InsertInitialData(TDBConnection &connection);
    static const TTableSpec &Spec();
};
