#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

#include <QString>

class QJsonObject;
class TDBConnection;

// Photos of a received garment (Tb_Laundry_Image); an update replaces the whole set.
class TLaundryImageTable : private TTableClass<TLaundryImageTable, OrderShape>
{
    friend class TTableClass<TLaundryImageTable, OrderShape>;

public:
    TLaundryImageTable() = delete;
    using TTableClass::Select;
    static TDBHashMapList TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter);
    static int TolviaCount(TDBConnection &connection);
    using TTableClass::Insert;
    using TTableClass::Delete;
    using TTableClass::Update;
    using TTableClass::Count;
    using TTableClass::JsonToMap;

    static const TOrderTableSpec &Spec();
};
