#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

#include <QString>

class QJsonObject;
class TDBConnection;

// The approval log (Tb_Van_Log): every reply of the card terminal, approved or refused.
class TVanLogTable : private TTableClass<TVanLogTable, OrderShape>
{
    friend class TTableClass<TVanLogTable, OrderShape>;

public:
    TVanLogTable() = delete;
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    using TTableClass::Update;
    using TTableClass::Delete;
    using TTableClass::Select;
    using TTableClass::SelectAfter;
    static TDBHashMapList SelectCancelLog(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectWidhCustomer(TDBConnection &connection, const TDBHashMap &parameter, int ASucc);
    static TDBHashMapList SelectWithLaundry(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectWithLaundryGood(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectWithLaundryProc(TDBConnection &connection, const TDBHashMap &parameter);
    // A restored row's instalment months as the number the column holds (older backups carry text).
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map);
    // The older file's card history, each approval beside the cancellation that names it, on a
    // connection with the older file attached: TolviaOrder lays out the order of the rows (a
    // table of the connection's own, until TolviaOrderDrop) and answers how many there are;
    // TolviaSelect reads one page of them (Limit and Offset) in that order.
    static int TolviaOrder(TDBConnection &connection);
    static TDBHashMapList TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter);
    static void TolviaOrderDrop(TDBConnection &connection);
    // How many rows of that order hold a value of another form than the plain one (a number
    // where a number is read, a text or number where a text is read) or share their older
    // number with another row: without such rows, TolviaInsertSelect converts the rows from
    // after `after` up to `upTo` in the order as the row-by-row conversion maps them.
    static int TolviaUnusualRows(TDBConnection &connection);
    static qint64 TolviaInsertSelect(TBulkInsert &insert, qint64 after, qint64 upTo);

    static const TOrderTableSpec &Spec();
};
