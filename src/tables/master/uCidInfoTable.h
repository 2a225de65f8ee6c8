#pragma once

#include "foundation/uDBHashMap.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_CidInfo: the one row of caller-ID settings (source, serial port, login of the telecom service). The telecom password is never logged or shown.
class TCidInfoTable
{
public:
    TCidInfoTable() = delete;
    static void InsertInitialData(TDBConnection &connection);
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map);
    static const TTableSpec &Spec();
};
