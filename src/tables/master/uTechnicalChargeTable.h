/*
 * Declares the static access class for the technical charges, most of whose operations come from
 * the shared base.
 */
#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Technical_Charge: the priced technical-fee items of service "04"; the reception lists Charge01.
class TTechnicalChargeTable : private TTableClass<TTechnicalChargeTable>
{
    // Inheritance is private, so callers reach only the base operations named by a using line; the
    // base itself needs this friendship to reach back.
    friend class TTableClass<TTechnicalChargeTable>;

public:
    TTechnicalChargeTable() = delete;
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
