#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_Good_Group: the goods groups, the category buttons of the reception, each with its picture, goods type and default service.
class TGoodGroupTable : private TTableClass<TGoodGroupTable>
{
    friend class TTableClass<TGoodGroupTable>;

public:
    TGoodGroupTable() = delete;
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    using TTableClass::Select;
    using TTableClass::Update;
    using TTableClass::Delete;
    using TTableClass::MaxSortSeq;
    using TTableClass::JsonToMap;
    static void InsertInitialData(TDBConnection &connection);
    // The first-run groups as InsertInitialData writes them (the columns, then one row each);
    // the build draws the plain pictures a new shop starts with from them.
    static const QStringList &InitialColumns();
    static const QList<QStringList> &InitialRows();
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static const TTableSpec &Spec();
};
