// The conversion of the payments and their lines.

#include "uTolviaConv.h"

#include "uPaymentConvRows.h"
#include "uTolviaConvFrame.h"

#include "foundation/uDBConnection.h"
#include "tables/orders/uPaymentDetailTable.h"
#include "tables/orders/uPaymentTable.h"

#include <algorithm>
#include <functional>

using namespace ConvFrame;

namespace {

// An older cancellation line applied to the converted lines of its service line: the line paid
// exactly that much, else the earliest lines as long as their sum stays within it.
void applyCancellation(TPaymentCancelBatch &batch, const PaymentConvRows::Cancellation &cancel)
{
    const std::vector<TPaymentCancelLine> &candidates =
        batch.SelectCancelData(cancel.LaundryProcIdx, cancel.CancelTime, cancel.Amounts);
    const auto cancelLine = [&](const TPaymentCancelLine &line) {
        batch.CancelUpdate(line.Idx, cancel.CancelTime, cancel.ModifyTime, cancel.ModifyId);
    };
    for (const TPaymentCancelLine &line : candidates) {
        if (std::equal(std::begin(line.Amounts), std::end(line.Amounts), std::begin(cancel.Amounts))) {
            cancelLine(line);
            return;
        }
    }
    qint64 remainder[4] = {cancel.Amounts[0], cancel.Amounts[1], cancel.Amounts[2], cancel.Amounts[3]};
    for (const TPaymentCancelLine &line : candidates) {
        bool fits = true;
        for (int i = 0; i < 4; ++i)
            fits = fits && !__builtin_sub_overflow(remainder[i], line.Amounts[i], &remainder[i]) && remainder[i] >= 0;
        if (!fits)
            return;
        cancelLine(line);
    }
}

} // namespace

namespace {

// An older payment line or cancellation by its act and its place in the act.
QString payLineName(const TDBHashMap &old)
{
    return QStringLiteral("%1-%2").arg(old.GetIntDef(QStringLiteral("TIE_PAY_NO"), 0)).arg(old.GetIntDef(QStringLiteral("CUST_RECV_PAY_HIST_SEQ"), 0));
}

// The older rows page by page, each through `convert` (the reader of its act or line) into the
// insert. A row whose amounts cannot be read is named by `name`; once one is, no row is written
// any more, and at the end every named row is raised under `rows` and the step's `table`.
template <class Converter, class Namer>
void convertRowByRow(TDBConnection &c, const std::function<TDBHashMapList(const TDBHashMap &)> &readPage, TBulkInsert &insert,
                     TConvProgress &progress, Converter &convert, Namer name, const QString &rows, const QString &table)
{
    TUnreadableRows unreadable;
    forEachPage(c, readPage,
                [&](const TDBHashMap &old) {
                    TDBHashMap row;
                    try {
                        row = convert.row(old);
                    } catch (const PaymentConvRows::TOldAmountError &e) {
                        unreadable.Note(name(old), e);
                        return false;
                    }
                    if (unreadable.Any())
                        return false;
                    insert.Insert(row);
                    return true;
                }, &progress);
    unreadable.ThrowIfAny(rows, QStringLiteral("결제금액"), table);
}

} // namespace

bool TTolviaConv::Payment()
{
    return convertAttached(QStringLiteral("Payment"), [](TDBConnection &c) {
        TPaymentTable::Delete(c, TDBHashMap());
        const int total = TPaymentTable::TolviaOrder(c);
        TConvProgress progress(QStringLiteral("결제정보"), total);
        TBulkInsert insert = TPaymentTable::BulkInsert(c);
        // Acts of plain values go by statements over runs of acts, the same rows and journal rows
        // as act by act; any other history act by act, which reads every form.
        if (TPaymentTable::TolviaUnusualRows(c) == 0) {
            inRuns(c, total, progress,
                   [&insert](qint64 after, qint64 upTo) { TPaymentTable::TolviaInsertSelect(insert, after, upTo); });
        } else {
            PaymentConvRows::Acts acts;
            convertRowByRow(
                c, [&c](const TDBHashMap &request) { return TPaymentTable::TolviaSelect(c, request); }, insert, progress, acts,
                [](const TDBHashMap &old) { return QString::number(old.GetIntDef(QStringLiteral("TIE_PAY_NO"), 0)); },
                QStringLiteral("결제정보(결제번호)"), QStringLiteral("결제정보"));
        }
        TPaymentTable::TolviaOrderDrop(c);
    });
}

bool TTolviaConv::PaymentDetail()
{
    return convertAttached(QStringLiteral("PaymentDetail"), [](TDBConnection &c) {
        TPaymentDetailTable::Delete(c, TDBHashMap());
        const int total = TPaymentDetailTable::TolviaPaymentOrder(c);
        TConvProgress progress(QStringLiteral("결제상세정보"), total);
        TBulkInsert insert = TPaymentDetailTable::BulkInsert(c);
        // Lines of plain values go by statements over runs of lines, the same rows and journal
        // rows as line by line; any other history line by line, which reads every form.
        if (TPaymentDetailTable::TolviaPaymentUnusualRows(c) == 0) {
            const qint64 lastIdx = OldReader::LastIdx(c, TPaymentDetailTable::Spec().Shape.Table);
            inRuns(c, total, progress, [&](qint64 after, qint64 upTo) {
                TPaymentDetailTable::TolviaPaymentInsertSelect(insert, after, upTo, lastIdx);
            });
        } else {
            PaymentConvRows::Lines lines;
            convertRowByRow(
                c, [&c](const TDBHashMap &request) { return TPaymentDetailTable::TolviaPaymentSelect(c, request); }, insert, progress,
                lines, payLineName, QStringLiteral("결제상세정보(결제번호-순번)"), QStringLiteral("결제상세정보"));
        }
        TPaymentDetailTable::TolviaPaymentOrderDrop(c);
        // Payment acts none of whose lines came over go.
        TPaymentTable::TolviaDeleteNoMappingData(c);
        // The cancellations in their order, each seeing the lines the ones before it left.
        const TDBHashMapList cancellations = TPaymentDetailTable::TolviaPaymentCancelSelect(c);
        // A cancellation whose amounts cannot be cancelled is named; none is applied then.
        TUnreadableRows unreadable;
        c.RunBatch([&] {
            PaymentConvRows::Cancellations reader;
            TPaymentCancelBatch batch(c);
            for (const TDBHashMap &old : cancellations) {
                PaymentConvRows::Cancellation cancel;
                try {
                    cancel = reader.of(old);
                } catch (const PaymentConvRows::TOldAmountError &e) {
                    unreadable.Note(payLineName(old), e);
                    continue;
                }
                if (!unreadable.Any())
                    applyCancellation(batch, cancel);
            }
        });
        unreadable.ThrowIfAny(QStringLiteral("결제취소정보(결제번호-순번)"), QStringLiteral("취소금액"), QStringLiteral("결제상세정보"));
        // An act whose every line is cancelled is cancelled with its latest line; one that used the
        // prepaid balance is not among them.
        TPaymentTable::TolviaCancelAllCancel(c);
    });
}
