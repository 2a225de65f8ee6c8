#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

#include <QString>

class QJsonObject;
class TDBConnection;

// Payment acts (Tb_Payment), spread over the service lines they pay by detail rows.
class TPaymentTable : private TTableClass<TPaymentTable, OrderShape>
{
    friend class TTableClass<TPaymentTable, OrderShape>;

public:
    TPaymentTable() = delete;
    using TTableClass::Select;
    static int TolviaCount(TDBConnection &connection);
    static TDBHashMapList TolviaSelect(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectNoMappingData(TDBConnection &connection, const TDBHashMap &parameter);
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

    static const TOrderTableSpec &Spec();
};
