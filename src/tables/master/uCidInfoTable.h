#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;
struct TTableSpec;

// Tb_CidInfo: the one row of caller-ID settings (source, serial port, login of the telecom service). The telecom password is never logged or shown.
class TCidInfoTable : private TTableClass<TCidInfoTable>
{
    friend class TTableClass<TCidInfoTable>;

public:
    TCidInfoTable() = delete;
    static void InsertInitialData(TDBConnection &connection);
    using TTableClass::Select;
    static TDBHashMapList TolviaSelect(TDBConnection &connection);
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::JsonToMap;
    static const TTableSpec &Spec();
};
