#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_TagInfo: a tag number and colour per tag kind; kept for the backup and restore only. It has no key: every statement covers the whole table.
class TTagInfoTable : private TTableClass<TTagInfoTable>
{
    friend class TTableClass<TTagInfoTable>;

public:
    TTagInfoTable() = delete;
    using TTableClass::Insert;
    using TTableClass::Select;
    using TTableClass::Update;
    using TTableClass::Delete;
    using TTableClass::JsonToMap;
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static const TTableSpec &Spec();
};
