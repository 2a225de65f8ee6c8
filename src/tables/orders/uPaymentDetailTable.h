#pragma once

#include "foundation/uDBHashMap.h"

#include <QString>

class QJsonObject;
class TDBConnection;
struct TOrderTableSpec;

// Shares of a payment act per service line (Tb_Payment_Detail); cancelled one by one.
class TPaymentDetailTable
{
public:
    static TDBHashMapList Select(TDBConnection &connection, const TDBHashMap &parameter);
    static int TolviaPaymentCount(TDBConnection &connection);
    static TDBHashMapList TolviaPaymentSelect(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList TolviaPaymentCancelSelect(TDBConnection &connection);
    static void CancelUpdate(TDBConnection &connection, const TDBHashMap &parameter);
    static void Insert(TDBConnection &connection, TDBHashMap &parameter);
    static TDBHashMapList SelectAllCancel(TDBConnection &connection, const TDBHashMap &parameter);
    static TDBHashMapList SelectCancelData(TDBConnection &connection, const TDBHashMap &parameter);
    static void Update(TDBConnection &connection, TDBHashMap &parameter);
    static void Delete(TDBConnection &connection, const TDBHashMap &parameter);
    static int Count(TDBConnection &connection, const TDBHashMap &parameter);
    static void JsonToMap(const QJsonObject &row, TDBHashMap &map);

    static const TOrderTableSpec &Spec();
};
