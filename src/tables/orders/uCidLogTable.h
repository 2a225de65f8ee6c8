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
    // The same link rows for the whole run of the call step (no journal: the links are work rows).
    static TBulkInsert TolviaLinkBulkInsert(TDBConnection &connection);
    // The calls in use laid out in their order with the digits of their numbers (tables of the
    // connection's own, until TolviaOrderDrop); answers how many of them are kept. Then
    // TolviaUnusualRows counts the calls whose values are not of the plain forms (a number where
    // a number is read, a number of digits and separators, a time "yyyy-mm-dd hh:mm:ss[.zzz]").
    // Without such calls, TolviaInsertSelect converts the kept calls from after `after` up to
    // `upTo` with their links as the call-by-call conversion does, numbered on from `lastIdx`
    // (OldReader::LastIdx).
    static int TolviaOrder(TDBConnection &connection);
    static int TolviaUnusualRows(TDBConnection &connection);
    static void TolviaInsertSelect(TBulkInsert &insert, TBulkInsert &link, qint64 after, qint64 upTo, qint64 lastIdx);
    static void TolviaOrderDrop(TDBConnection &connection);
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::SelectAfter;
    static TDBHashMapList SelectWithDelivery(TDBConnection &connection, const TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    using TTableClass::JsonToMap;

    static const TOrderTableSpec &Spec();
};
