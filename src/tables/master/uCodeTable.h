#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Code: the codes of each group with the names the screens show for them. Times are stored
// in whole seconds.
class TCodeTable : private TTableClass<TCodeTable>
{
    friend class TTableClass<TCodeTable>;

public:
    TCodeTable() = delete;
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    // Every code with its group's name; a code whose group is missing is left out.
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    // On the code of Group_Code and Code, each used when present: without both every code.
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::JsonToMap;
    static void InsertInitialData(TDBConnection &connection);
    static const TTableSpec &Spec();
};
