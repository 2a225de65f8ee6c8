#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

#include <QString>

class QJsonObject;
class TDBConnection;

// The held reception (Tb_Laundry_Tmp): grid lines set aside unpaid; not journalled.
class TLaundryTmpTable : private TTableClass<TLaundryTmpTable, OrderShape>
{
    friend class TTableClass<TLaundryTmpTable, OrderShape>;

public:
    TLaundryTmpTable() = delete;
    using TTableClass::Select;
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    using TTableClass::Delete;

    static const TOrderTableSpec &Spec();
};
