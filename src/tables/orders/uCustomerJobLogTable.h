#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

#include <QString>

class QJsonObject;
class TDBConnection;

// The customer history (Tb_Customer_Job_Log): a job done for a customer on a day.
class TCustomerJobLogTable : private TTableClass<TCustomerJobLogTable, OrderShape>
{
    friend class TTableClass<TCustomerJobLogTable, OrderShape>;

public:
    TCustomerJobLogTable() = delete;
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::Insert;
    using TTableClass::JsonToMap;

    static const TOrderTableSpec &Spec();
};
