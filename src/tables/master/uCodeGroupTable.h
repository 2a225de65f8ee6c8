#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Code_Group: the groups of the code lists ("01" services, "02" goods types, "03" garment
// states, "04" caller-ID call states). Times are stored in whole seconds.
class TCodeGroupTable : private TTableClass<TCodeGroupTable>
{
    friend class TTableClass<TCodeGroupTable>;

public:
    TCodeGroupTable() = delete;
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    using TTableClass::Select;
    using TTableClass::Delete;
    using TTableClass::JsonToMap;
    static void InsertInitialData(TDBConnection &connection);
    static const TTableSpec &Spec();
};
