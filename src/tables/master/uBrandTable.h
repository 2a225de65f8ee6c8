/*
 * Offers the brand table as a set of static functions: the generic operations are inherited
 * privately and made public one at a time by using-declarations, three functions are added, and
 * the deleted constructor rules out objects.
 */
#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Brand: the garment brands of the reception's choice dialog; Status 0 in use, 9 withdrawn.
class TBrandTable : private TTableClass<TBrandTable>
{
    friend class TTableClass<TBrandTable>;

public:
    TBrandTable() = delete;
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
