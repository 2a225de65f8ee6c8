/*
 * Offers the pattern list purely through static calls: the common operations are inherited
 * privately and made public one by one, and they sit beside the seeding, old-data reading and
 * table description written for this class.
 */
#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Pattern: the garment patterns of the reception's choice dialog.
class TPatternTable : private TTableClass<TPatternTable>
{
    friend class TTableClass<TPatternTable>;

public:
    TPatternTable() = delete;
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
