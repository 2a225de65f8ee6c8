#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

class QJsonObject;
class TDBConnection;

// Receptions (Tb_Laundry): one customer's handing-in of garments at one time.
class TLaundryTable : private TTableClass<TLaundryTable, OrderShape>
{
    friend class TTableClass<TLaundryTable, OrderShape>;

public:
    TLaundryTable() = delete;
    using TTableClass::Select;
    using TTableClass::SelectAfter;
    static int TolviaCount(TDBConnection &connection);
    // A page (Limit, Offset) of the older receptions in use, in the order of their numbers and
    // registration times, laid out on the first page (which also makes the link table anew)
    // until TolviaOrderDrop.
    static TDBHashMapList TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter);
    static void TolviaOrderDrop(TDBConnection &connection);
    // The receptions in use laid out in that order with the values the step converts (a table of
    // the connection's own, until TolviaOrderDrop), the link table made anew as the first page
    // makes it; answers how many there are. Then TolviaUnusualRows counts the receptions whose
    // values are not of the plain forms (a number where a number is read, a text or nothing where
    // a text or a time is read, a reception day of plain characters). Without such receptions,
    // TolviaInsertSelect converts those from after `after` up to `upTo` with their links as the
    // reception-by-reception conversion does, numbered on from `lastIdx` (OldReader::LastIdx).
    static int TolviaOrder(TDBConnection &connection);
    static int TolviaUnusualRows(TDBConnection &connection);
    static void TolviaInsertSelect(TBulkInsert &insert, TBulkInsert &link, qint64 after, qint64 upTo, qint64 lastIdx);
    static void TolviaLinkInsert(TDBConnection &connection, const TDBHashMap &parameter);
    // The same link rows for the whole run of the reception step (no journal: the links are work rows).
    static TBulkInsert TolviaLinkBulkInsert(TDBConnection &connection);
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    using TTableClass::Update;
    using TTableClass::Delete;
    using TTableClass::JsonToMap;
    using TTableClass::JsonTextToMap;

    static const TOrderTableSpec &Spec();
};
