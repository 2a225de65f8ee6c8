#pragma once

#include "uOrderShape.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uTableClass.h"

#include <QString>

#include <memory>
#include <vector>

class QJsonObject;
class TBulkInsert;
class TDBConnection;

// Shares of a payment act per service line (Tb_Payment_Detail); cancelled one by one.
class TPaymentDetailTable : private TTableClass<TPaymentDetailTable, OrderShape>
{
    friend class TTableClass<TPaymentDetailTable, OrderShape>;

public:
    TPaymentDetailTable() = delete;
    using TTableClass::Select;
    using TTableClass::SelectAfter;
    // The older file's payment lines of converted service lines, on a connection with the older
    // file attached: TolviaPaymentOrder lays out their order (a table of the connection's own,
    // until TolviaPaymentOrderDrop) and answers how many there are; TolviaPaymentSelect reads
    // one page of them (Limit and Offset) in that order, each with its new service line.
    static int TolviaPaymentOrder(TDBConnection &connection);
    static TDBHashMapList TolviaPaymentSelect(TDBConnection &connection, const TDBHashMap &parameter);
    static void TolviaPaymentOrderDrop(TDBConnection &connection);
    // How many lines of that order hold a value of another form than the plain one (a number
    // or nothing where an amount is read, a number where a key is read, a text, a number or
    // nothing where a text is read): without such lines, TolviaPaymentInsertSelect converts the
    // lines from after `after` up to `upTo` in the order as the row-by-row conversion maps
    // them, numbered on from `lastIdx`.
    static int TolviaPaymentUnusualRows(TDBConnection &connection);
    static qint64 TolviaPaymentInsertSelect(TBulkInsert &insert, qint64 after, qint64 upTo, qint64 lastIdx);
    static TDBHashMapList TolviaPaymentCancelSelect(TDBConnection &connection);
    static void CancelUpdate(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::Insert;
    using TTableClass::BulkInsert;
    static TDBHashMapList SelectAllCancel(TDBConnection &connection, const TDBHashMap &parameter);
    using TTableClass::Update;
    using TTableClass::Delete;
    using TTableClass::Count;
    using TTableClass::JsonToMap;
    using TTableClass::JsonTextToMap;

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
// statements prepared once on the batch's handle; CancelUpdate writes the row and journal row
// TPaymentDetailTable::CancelUpdate writes for the same values. Its statements go with it.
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
