#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

#include <QString>

class QJsonObject;
class TDBConnection;

// Shares of a payment act per service line (Tb_Payment_Detail); cancelled one by one.
class TPaymentDetailTable : private TTableClass<TPaymentDetailTable, OrderShape>
{
    friend class TTableClass<TPaymentDetailTable, OrderShape>;

public:
    TPaymentDetailTable() = delete;
    using TTableClass::Select;
    static int TolviaPaymentCount(TDBConnection &connection);
    static TDBHashMapList TolviaPaymentSelect(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList TolviaPaymentCancelSelect(TDBConnection &connection);
    static void CancelUpdate(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    static TDBHashMapList SelectAllCancel(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectCancelData(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::Update;
    using TTableClass::Delete;
    using TTableClass::Count;
    using TTableClass::JsonToMap;

    static const TOrderTableSpec &Spec();
};
