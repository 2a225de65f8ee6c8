#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

#include <QString>

class QJsonObject;
class TDBConnection;

// Pick-up and delivery requests (Tb_Delivery_Info).
class TDeliveryInfoTable : private TTableClass<TDeliveryInfoTable, OrderShape>
{
    friend class TTableClass<TDeliveryInfoTable, OrderShape>;

public:
    TDeliveryInfoTable() = delete;
    using TTableClass::Select;
    static TDBHashMapList Search(TDBConnection &connection, const TDBHashMap &parameter);
    // The older file's requests in use, each with the converted call it came from (Cid_Idx, null
    // without one), on a connection with the older file attached; one page (Limit and Offset).
    static TDBHashMapList TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter);
    // The requests in use laid out in that order with their call's new number (a table of the
    // connection's own, until TolviaOrderDrop); answers how many there are. Then
    // TolviaUnusualRows counts the requests whose values are not of the plain forms (a number
    // where a number is read, a text where a code is read, a text or number where a text is read).
    // Without such requests, TolviaInsertSelect converts those from after `after` up to `upTo`
    // as the request-by-request conversion does, numbered on from `lastIdx` (OldReader::LastIdx).
    static int TolviaOrder(TDBConnection &connection);
    static int TolviaUnusualRows(TDBConnection &connection);
    static void TolviaInsertSelect(TBulkInsert &insert, qint64 after, qint64 upTo, qint64 lastIdx);
    static void TolviaOrderDrop(TDBConnection &connection);
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    using TTableClass::Delete;
    using TTableClass::Update;
    static TDBHashMapList Count(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::JsonToMap;

    static const TOrderTableSpec &Spec();
};
