#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Service_Rate: one row, the percent of the normal price for each price grade 0 to 5.
class TServiceRateTable : private TTableClass<TServiceRateTable>
{
    friend class TTableClass<TServiceRateTable>;

public:
    TServiceRateTable() = delete;
    using TTableClass::Insert;
    using TTableClass::Select;
    using TTableClass::Update;
    using TTableClass::Delete;
    using TTableClass::JsonToMap;
    static void InsertInitialData(TDBConnection &connection);
    static const TTableSpec &Spec();
};
