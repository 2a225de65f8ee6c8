#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TSystemConfig;
struct TTableSpec;

// Tb_SystemConfig: the one row of shop settings. It has no key; a save replaces the row whole
// (Delete, then Insert).
class TSystemConfigTable : private TTableClass<TSystemConfigTable>
{
    friend class TTableClass<TSystemConfigTable>;

public:
    TSystemConfigTable() = delete;
    static TDBHashMapList Select(TDBConnection &connection);
    using TTableClass::Insert;
    // Always empties the table; the map only goes to the journal.
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::JsonToMap;
    static void InsertInitialData(TDBConnection &connection);
    // The older product's most recently changed active settings, with its optional settings pivoted.
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    // The 25 setting columns of a configuration record.
    static TDBHashMap ToMap(const TSystemConfig &config);
    // Copies a row into the record; a column that is missing or Null keeps the field's value.
    static void FromMap(const TDBHashMap &row, TSystemConfig &config);
    static const TTableSpec &Spec();
};
