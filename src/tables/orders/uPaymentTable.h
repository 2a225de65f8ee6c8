#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

#include <QString>

class QJsonObject;
class TBulkInsert;
class TDBConnection;

// Payment acts (Tb_Payment), spread over the service lines they pay by detail rows.
class TPaymentTable : private TTableClass<TPaymentTable, OrderShape>
{
    friend class TTableClass<TPaymentTable, OrderShape>;

public:
    TPaymentTable() = delete;
    using TTableClass::Select;
    using TTableClass::SelectAfter;
    // The older file's payment acts, on a connection with the older file attached: TolviaOrder
    // lays out their order (a table of the connection's own, until TolviaOrderDrop) and answers
    // how many there are; TolviaSelect reads one page of them (Limit and Offset) in that order.
    static int TolviaOrder(TDBConnection &connection);
    static TDBHashMapList TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter);
    static void TolviaOrderDrop(TDBConnection &connection);
    // How many acts of that order hold a value of another form than the plain one (a number
    // where a key or a required amount is read, a number or nothing where another amount is
    // read, a text where a code is read, a text, a number or nothing where a text is read):
    // without such acts, TolviaInsertSelect converts the acts from after `after` up to `upTo`
    // in the order as the row-by-row conversion maps them.
    static int TolviaUnusualRows(TDBConnection &connection);
    static qint64 TolviaInsertSelect(TBulkInsert &insert, qint64 after, qint64 upTo);
    // The conversion's acts none of whose lines came over: deleted at once, each with the journal
    // row Delete by its Idx writes, in the order of their Idx.
    static void TolviaDeleteNoMappingData(TDBConnection &connection);
    // The conversion's acts whose every line is cancelled, those that used the prepaid balance
    // aside: cancelled at once with the latest cancel time and the greatest changer of their
    // lines, each with the journal row Update writes for that map, in the order of their Idx.
    static void TolviaCancelAllCancel(TDBConnection &connection);
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    using TTableClass::Update;
    using TTableClass::Delete;
    static TDBHashMapList SelectWithLaundryProc(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectWithCustomer(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::JsonToMap;
    using TTableClass::JsonTextToMap;

    static const TOrderTableSpec &Spec();
};
