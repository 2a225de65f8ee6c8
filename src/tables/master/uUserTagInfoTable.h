#pragma once

#include "foundation/uDBHashMap.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_User_TagInfo: per user the range of tag numbers handed out, the current number and the
// tag colour. With one shared counter only the row of "admin" is used.
class TUserTagInfoTable
{
public:
    TUserTagInfoTable() = delete;
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    // The map must hold User_Id; Use_Time becomes now unless the map gives it.
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map);
    static void InsertInitialData(TDBConnection &connection);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static const TTableSpec &Spec();
};
