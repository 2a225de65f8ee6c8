#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_User_TagInfo: per user the range of tag numbers handed out, the current number and the
// tag colour. With one shared counter only the row of "admin" is used.
class TUserTagInfoTable : private TTableClass<TUserTagInfoTable>
{
    friend class TTableClass<TUserTagInfoTable>;

public:
    TUserTagInfoTable() = delete;
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    using TTableClass::Select;
    // The map must hold User_Id; Use_Time becomes now unless the map gives it.
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    using TTableClass::Delete;
    using TTableClass::JsonToMap;
    static void InsertInitialData(TDBConnection &connection);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static const TTableSpec &Spec();
};
