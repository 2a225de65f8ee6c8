/*
 * Static access to the remark list; because the base is private, an operation of TTableClass can
 * be called from outside only if it is named in a using line here.
 */
#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Remark: the defects (stains, holes) noted on a received garment.
class TRemarkTable : private TTableClass<TRemarkTable>
{
    friend class TTableClass<TRemarkTable>;

public:
    TRemarkTable() = delete;
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    using TTableClass::Select;
    using TTableClass::Update;
    using TTableClass::Delete;
    using TTableClass::MaxSortSeq;
    using TTableClass::JsonToMap;
    static void InsertInitialData(TDBConnection &connection);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static const TTableSpec &Spec();
};
