#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

#include <QString>

class QJsonObject;
class TDBConnection;

// The caller-ID log (Tb_CidLog): one row per incoming call the pop-up showed.
class TCidLogTable : private TTableClass<TCidLogTable, OrderShape>
{
    friend class TTableClass<TCidLogTable, OrderShape>;

public:
    TCidLogTable() = delete;
    // The older file's calls, on a connection with it attached. The link table of converted calls
    // is dropped and made anew in the older file; the calls in use are counted and read a page at
    // a time (Limit and Offset).
    static void TolviaLinkTable(TDBConnection &connection);
    static int TolviaCount(TDBConnection &connection);
    static TDBHashMapList TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter);
    static void TolviaLinkInsert(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectWithDelivery(TDBConnection &connection, const TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::Insert;
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    using TTableClass::JsonToMap;

    static const TOrderTableSpec &Spec();
};
