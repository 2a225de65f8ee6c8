#pragma once

#include "foundation/uDBHashMap.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_TagInfo: a tag number and colour per tag kind; kept for the backup and restore only. It has no key: every statement covers the whole table.
class TTagInfoTable
{
public:
    TTagInfoTable() = delete;
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static const TTableSpec &Spec();
};
