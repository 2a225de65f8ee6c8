#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

#include <QString>

#include <memory>
#include <vector>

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

// A line a cancellation may cancel: its key and what it paid in cash, by card, from the prepaid
// balance and in mileage.
struct TPaymentCancelLine
{
    qint64 Idx = 0;
    qint64 Amounts[4] = {};
};

// The cancellations of the conversion, one after another inside TDBConnection::RunBatch, on
// statements prepared once on the batch's handle: the same lines as SelectCancelData gives and
// the same row and journal row as CancelUpdate writes. Its statements go with it.
class TPaymentCancelBatch
{
public:
    explicit TPaymentCancelBatch(TDBConnection &connection);
    ~TPaymentCancelBatch();
    TPaymentCancelBatch(const TPaymentCancelBatch &) = delete;
    TPaymentCancelBatch &operator=(const TPaymentCancelBatch &) = delete;

    // The service line's lines not cancelled, none of whose four amounts is above the one to
    // cancel, paid no later than `cancelTime`, in the order of their time; valid until the next call.
    const std::vector<TPaymentCancelLine> &SelectCancelData(qint64 laundryProcIdx, const QString &cancelTime,
                                                            const qint64 (&amounts)[4]);
    void CancelUpdate(qint64 idx, const QString &cancelTime, const QString &modifyTime, const QString &modifyId);

private:
    struct Prepared;
    std::unique_ptr<Prepared> m;
};
