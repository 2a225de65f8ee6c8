// The cancellations of TLaundryProcess: a whole reception, one garment, one line, and the
// payments of one line. Cancelling a line gives back what was paid on it: a card payment behind
// it goes whole with all its shares, the other payments' shares on the line are refunded, the
// customer's balance, mileage and unpaid amounts are set back, and a garment whose last live
// line goes is cancelled too, its tag handed out again when it was taken today.
#include "uLaundryProcess.h"

#include "uLaundryWork.h"

#include "foundation/uTagNumber.h"
#include "tables/master/uUserTagInfoTable.h"
#include "tables/orders/uLaundryGoodTable.h"
#include "tables/orders/uLaundryProcTable.h"
#include "tables/orders/uLaundryTable.h"
#include "tables/orders/uPaymentDetailTable.h"
#include "tables/orders/uPaymentTable.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uWriteTransaction.h"

#include <algorithm>
#include <utility>

using namespace LaundryWork;
using namespace WriteTransaction;

namespace {

const QString kReleasedText = QStringLiteral("출고된 상품입니다.\\n출고된 상품은 취소처리할 수 없습니다.");
TDBHashMap readLine(TDBConnection &connection, const QVariant &idx)
{
    return FirstRow(TLaundryProcTable::Select(connection, {{"Idx", idx}}));
}

TDBHashMap readGarment(TDBConnection &connection, const QVariant &idx)
{
    return FirstRow(TLaundryGoodTable::Select(connection, {{"Idx", idx}}));
}

TDBHashMap readCustomerOrRaise(TDBConnection &connection, const QVariant &customerId)
{
    TDBHashMap customer = ReadCustomer(connection, customerId);
    if (customer.IsEmpty())
        throw TolviaError(QStringLiteral("customer %1 not found").arg(customerId.toString()));
    return customer;
}

qint64 moneyOf(const TDBHashMap &detail)
{
    return detail.GetIntDef("Cash_Amt", 0) + detail.GetIntDef("Balance_Use_Amt", 0) + detail.GetIntDef("Mileage_Use_Amt", 0);
}

qint64 nonCashMoneyOf(const TDBHashMap &detail)
{
    return detail.GetIntDef("Card_Amt", 0) + detail.GetIntDef("Balance_Use_Amt", 0) + detail.GetIntDef("Mileage_Use_Amt", 0);
}

void markCancelled(TDBConnection &connection, void (*update)(TDBConnection &, TDBHashMap &), const QVariant &idx)
{
    TDBHashMap row{{"Idx", idx}, {"Cancel_Div", 1}, {"Cancel_Time", NowText()}, {"Modify_Id", UserId()}, {"Modify_Time", NowText()}};
    update(connection, row);
}

// What stands in the way of cancelling one line, read before anything is written.
struct LineCheck
{
    enum Outcome { Go, AlreadyCancelled, NotFound, Released };
    Outcome outcome = NotFound;
    TDBHashMap line, garment, laundry;
};

LineCheck checkLine(TDBConnection &connection, const QVariant &lineIdx)
{
    LineCheck check;
    check.line = readLine(connection, lineIdx);
    if (check.line.IsEmpty())
        return check;
    if (check.line.GetIntDef("Cancel_YN", 0) == 1) {
        check.outcome = LineCheck::AlreadyCancelled;
        return check;
    }
    check.garment = readGarment(connection, check.line.GetVariant("Laundry_Good_Idx"));
    if (check.garment.IsEmpty())
        return check;
    if (check.garment.GetStringDef("Laundry_Status", QString()) == kReleased) {
        check.outcome = LineCheck::Released;
        return check;
    }
    check.laundry = FirstRow(TLaundryTable::Select(connection, {{"Idx", check.garment.GetVariant("Laundry_Idx")}}));
    check.outcome = check.laundry.IsEmpty() ? LineCheck::NotFound : LineCheck::Go;
    return check;
}

// The live card payments that have a share on the line, oldest first, each once.
TDBHashMapList liveCardPayments(TDBConnection &connection, const QVariant &lineIdx)
{
    TDBHashMapList live;
    QList<qint64> seen;
    for (const TDBHashMap &payment : TPaymentTable::SelectWithLaundryProc(connection, {{"Idx", lineIdx}})) {
        const qint64 idx = payment.GetInt("Idx");
        if (payment.GetIntDef("Cancel_Div", 0) == 1 || seen.contains(idx))
            continue;
        seen.append(idx);
        live.append(payment);
    }
    std::sort(live.begin(), live.end(),
              [](const TDBHashMap &a, const TDBHashMap &b) { return a.GetInt("Idx") < b.GetInt("Idx"); });
    return live;
}

// How each card payment behind a cancellation is undone: the kind chosen for its approval
// when the approvals were decided one by one, else the cancellation's one kind.
struct CardKinds
{
    int Default = 0;
    QMap<qint64, int> ByVanLogIdx;
    int of(const TDBHashMap &payment) const
    {
        return ByVanLogIdx.value(payment.GetIntDef("Van_Log_Idx", 0), Default);
    }
};

// A card approval is cancelled whole: every card payment behind the line goes with all its
// shares, on whatever lines they are. The shares' card, balance and mileage parts leave the
// lines they paid (their cash stays counted as paid); the customer gets back the balance and
// mileage used, loses the mileage earned, owes again what the card had paid, and with kind 2
// keeps the card amount as balance.
void CancelCardPayment(TDBConnection &connection, const QVariant &lineIdx, const CardKinds &kinds)
{
    for (const TDBHashMap &payment : liveCardPayments(connection, lineIdx)) {
        const int cardCancelDiv = kinds.of(payment);
        markCancelled(connection, &TPaymentTable::Update, payment.GetVariant("Idx"));
        for (const TDBHashMap &detail : TPaymentDetailTable::Select(connection, {{"Payment_Idx", payment.GetVariant("Idx")}})) {
            // A share refunded before has given its money and mileage back already.
            if (detail.GetIntDef("Cancel_Div", 0) == 1)
                continue;
            markCancelled(connection, &TPaymentDetailTable::Update, detail.GetVariant("Idx"));
            const TDBHashMap line = readLine(connection, detail.GetVariant("Laundry_Proc_Idx"));
            if (line.IsEmpty() || line.GetIntDef("Cancel_YN", 0) == 1)
                continue;
            const TDBHashMap garment = readGarment(connection, line.GetVariant("Laundry_Good_Idx"));
            const QString status = garment.GetStringDef("Laundry_Status", QString());
            if (status == kCancelled)
                continue;
            const qint64 given = nonCashMoneyOf(detail);
            TDBHashMap paid{{"Idx", line.GetVariant("Idx")},
                            {"IAmt", line.GetIntDef("IAmt", 0) - given},
                            {"Vat", line.GetIntDef("Vat", 0) - detail.GetIntDef("Vat", 0)},
                            {"Modify_Id", UserId()}, {"Modify_Time", NowText()}};
            TLaundryProcTable::Update(connection, paid);

            const QVariant customerId = payment.GetVariant("Customer_Id");
            const TDBHashMap customer = readCustomerOrRaise(connection, customerId);
            qint64 balance = customer.GetIntDef("Balance", 0) + detail.GetIntDef("Balance_Use_Amt", 0);
            if (cardCancelDiv == 2)
                balance += detail.GetIntDef("Card_Amt", 0);
            TDBHashMap changes{{"Balance", balance},
                               {"Mileage", customer.GetIntDef("Mileage", 0) + detail.GetIntDef("Mileage_Use_Amt", 0)
                                               - detail.GetIntDef("Card_Mileage", 0) - detail.GetIntDef("Cash_Mileage", 0)}};
            if (status != kReleased)
                changes.Add("In_Amt", customer.GetIntDef("In_Amt", 0) + given);
            else
                changes.Add("Out_Amt", customer.GetIntDef("Out_Amt", 0) + given);
            BackupAndUpdateCustomer(connection, customerId, changes);
        }
    }
}

// Refunds the cash, balance and mileage shares that other payments hold on the line; a share
// of only a discount stays. A payment whose last live share goes is cancelled too, unless it
// also topped up the balance. True when anything was handed back.
bool RefundLinePayments(TDBConnection &connection, const QVariant &lineIdx)
{
    bool refunded = false;
    const TDBHashMapList details =
        TPaymentDetailTable::Select(connection, {{"Laundry_Proc_Idx", lineIdx}, {"Cancel_Div", 0}});
    for (const TDBHashMap &detail : details) {
        const TDBHashMap line = readLine(connection, lineIdx);
        const TDBHashMap garment = readGarment(connection, line.GetVariant("Laundry_Good_Idx"));
        const qint64 money = moneyOf(detail);
        if (detail.GetIntDef("Card_Amt", 0) != 0 || money <= 0)
            continue;
        markCancelled(connection, &TPaymentDetailTable::Update, detail.GetVariant("Idx"));

        const TDBHashMap payment = FirstRow(TPaymentTable::Select(connection, {{"Idx", detail.GetVariant("Payment_Idx")}}));
        const int liveShares =
            TPaymentDetailTable::Count(connection, {{"Payment_Idx", detail.GetVariant("Payment_Idx")}, {"Cancel_Div", 0}});
        if (!payment.IsEmpty() && liveShares == 0 && payment.GetIntDef("Balance_Add_Amt", 0) == 0)
            markCancelled(connection, &TPaymentTable::Update, payment.GetVariant("Idx"));

        const QVariant customerId = payment.GetVariant("Customer_Id");
        const TDBHashMap customer = readCustomerOrRaise(connection, customerId);
        TDBHashMap changes{{"Mileage", customer.GetIntDef("Mileage", 0) + detail.GetIntDef("Mileage_Use_Amt", 0)
                                           - detail.GetIntDef("Cash_Mileage", 0) - detail.GetIntDef("Card_Mileage", 0)},
                           {"Balance", customer.GetIntDef("Balance", 0) + detail.GetIntDef("Balance_Use_Amt", 0)}};
        if (garment.GetStringDef("Laundry_Status", QString()) != kReleased)
            changes.Add("In_Amt", customer.GetIntDef("In_Amt", 0) + money);
        else
            changes.Add("Out_Amt", customer.GetIntDef("Out_Amt", 0) + money);
        BackupAndUpdateCustomer(connection, customerId, changes);

        TDBHashMap paid{{"Idx", lineIdx},
                        {"IAmt", line.GetIntDef("IAmt", 0) - money},
                        {"Vat", line.GetIntDef("Vat", 0) - detail.GetIntDef("Vat", 0)},
                        {"Modify_Id", UserId()}, {"Modify_Time", NowText()}};
        TLaundryProcTable::Update(connection, paid);
        refunded = true;
    }
    return refunded;
}

// A garment cancelled on the day it came in gives its tag number back when that number comes
// before the tag user's next one, so that the next garment gets it again.
void RewindTag(TDBConnection &connection, const TDBHashMap &garment)
{
    const QString tagNo = garment.GetStringDef("Tag_No", QString());
    const int tagDiv = int(garment.GetIntDef("Tag_Div", -1));
    if (garment.GetStringDef("Recv_Date", QString()) != ClockToday().toString(QStringLiteral("yyyy-MM-dd"))
        || tagDiv != gSystemConfig.TagDiv || tagNo.isEmpty())
        return;
    const TDBHashMap counter = FirstRow(TUserTagInfoTable::Select(connection, {{"User_Id", garment.GetVariant("Tag_UserId")}}));
    if (counter.IsEmpty() || CompareTagNo(tagNo, counter.GetStringDef("Current_Tag_No", QString()), tagDiv) >= 0)
        return;
    TDBHashMap row{{"User_Id", garment.GetVariant("Tag_UserId")},
                   {"Current_Tag_No", tagNo},
                   {"Tag_Color", garment.GetVariant("Tag_Color")},
                   {"Modify_Id", UserId()}, {"Modify_Time", NowText()},
                   {"Use_Time", NowText()}};
    TUserTagInfoTable::Update(connection, row);
}

// Cancels one line; false when it refuses. Its own failures are shown under its own name.
bool CancelLaunddryProc(TDBConnection &connection, TNotice &notice, const QVariant &lineIdx, const CardKinds &kinds,
                        bool &refunded)
{
    try {
        const LineCheck check = checkLine(connection, lineIdx);
        switch (check.outcome) {
        case LineCheck::NotFound: return false;
        case LineCheck::AlreadyCancelled: return true;
        case LineCheck::Released: notice.Refuse(kReleasedText); return false;
        case LineCheck::Go: break;
        }
        const TDBHashMap &garment = check.garment;
        if (check.line.GetIntDef("IAmt", 0) > 0) {
            CancelCardPayment(connection, lineIdx, kinds);
            refunded = RefundLinePayments(connection, lineIdx) || refunded;
        }
        // What the line still holds as paid after the refunds (the cash of a cancelled card
        // payment) was never part of the customer's unpaid amount.
        const qint64 stillPaid = readLine(connection, lineIdx).GetIntDef("IAmt", 0);
        TDBHashMap cancelled{{"Idx", lineIdx}, {"Cancel_YN", 1}, {"Cancel_Time", NowText()}, {"Modify_Id", UserId()}, {"Modify_Time", NowText()}};
        TLaundryProcTable::Update(connection, cancelled);

        const QVariant customerId = check.laundry.GetVariant("Customer_Id");
        const TDBHashMap customer = readCustomerOrRaise(connection, customerId);
        const qint64 inAmt = customer.GetIntDef("In_Amt", 0) - (check.line.GetIntDef("RCharge", 0) - stillPaid);
        qint64 completeCount = customer.GetIntDef("Complete_Count", 0);
        qint64 stayCount = customer.GetIntDef("Stay_Count", 0);

        if (TLaundryProcTable::Count(connection, {{"Laundry_Good_Idx", garment.GetVariant("Idx")}, {"Cancel_YN", 0}}) == 0) {
            const QString status = garment.GetStringDef("Laundry_Status", QString());
            const qint64 pieces = garment.GetIntDef("Good_Count", 0);
            if (status == kCompleted)
                completeCount = std::max<qint64>(completeCount - pieces, 0);
            if (status != kCancelled)
                stayCount = std::max<qint64>(stayCount - pieces, 0);
            TDBHashMap row{{"Idx", garment.GetVariant("Idx")}, {"Laundry_Status", kCancelled}, {"Cancel_Time", NowText()},
                           {"Modify_Id", UserId()}, {"Modify_Time", NowText()}};
            TLaundryGoodTable::Update(connection, row);
            RewindTag(connection, garment);
        }
        BackupAndUpdateCustomer(connection, customerId,
                                {{"In_Amt", inAmt},
                                 {"Out_Amt", customer.GetIntDef("Out_Amt", 0)},
                                 {"Complete_Count", completeCount},
                                 {"Stay_Count", stayCount}});
        return true;
    } catch (const std::exception &e) {
        notice.Fail(ErrorCode::Failed, QStringLiteral("CancelLaunddryProc"), e);
        return false;
    }
}

// The lines of a garment, oldest first.
TDBHashMapList linesOf(TDBConnection &connection, const QVariant &goodIdx)
{
    return TLaundryProcTable::Select(connection, {{"Laundry_Good_Idx", goodIdx}});
}

// The garments of a reception that a cancellation of the whole reception touches: released
// and cancelled garments are passed over.
TDBHashMapList cancellableGarments(TDBConnection &connection, qint64 laundryIdx)
{
    TDBHashMapList garments;
    for (const TDBHashMap &garment : TLaundryGoodTable::Select(connection, {{"Laundry_Idx", laundryIdx}})) {
        const QString status = garment.GetStringDef("Laundry_Status", QString());
        if (status != kReleased && status != kCancelled)
            garments.append(garment);
    }
    return garments;
}

} // namespace

bool TLaundryProcess::runCancel(const QString &routine, const TCancelSteps &steps)
{
    bool refunded = false;
    const bool committed = Run(kUnit, routine, ErrorCode::Failed, [&](TDBConnection &connection, TNotice &notice) {
        refunded = false;
        return steps(connection, notice, refunded);
    });
    // The money goes back over the counter only once the refund is booked for good.
    if (committed && refunded && gSafeBoxConfig.AutoOpen == 1)
        m_openDrawer();
    return committed;
}

bool TLaundryProcess::CancelRecvLaundry(qint64 ALaundryIdx, int ACardCancelDiv)
{
    const CardKinds kinds{ACardCancelDiv, std::exchange(m_cardCancelDivs, {})};
    return runCancel(QStringLiteral("CancelLaundry"), [&](TDBConnection &connection, TNotice &notice, bool &refunded) {
        for (const TDBHashMap &garment : cancellableGarments(connection, ALaundryIdx)) {
            for (const TDBHashMap &line : linesOf(connection, garment.GetVariant("Idx"))) {
                if (line.GetIntDef("Cancel_YN", 0) == 1)
                    continue;
                if (!CancelLaunddryProc(connection, notice, line.GetVariant("Idx"), kinds, refunded))
                    return false;
            }
        }
        return true;
    });
}

bool TLaundryProcess::CancelRecvLaundryGood(qint64 ALaundryGoodIdx, int ACardCancelDiv)
{
    const CardKinds kinds{ACardCancelDiv, std::exchange(m_cardCancelDivs, {})};
    return runCancel(QStringLiteral("CancelRecvLaundryGood"), [&](TDBConnection &connection, TNotice &notice, bool &refunded) {
        for (const TDBHashMap &line : linesOf(connection, ALaundryGoodIdx)) {
            if (!CancelLaunddryProc(connection, notice, line.GetVariant("Idx"), kinds, refunded))
                return false;
        }
        return true;
    });
}

bool TLaundryProcess::CancelRecvLaundryProc(qint64 ALaundryProcIdx, int ACardCancelDiv)
{
    const CardKinds kinds{ACardCancelDiv, std::exchange(m_cardCancelDivs, {})};
    return runCancel(QStringLiteral("CancelRecvLaundryProc"), [&](TDBConnection &connection, TNotice &notice, bool &refunded) {
        return CancelLaunddryProc(connection, notice, ALaundryProcIdx, kinds, refunded);
    });
}

bool TLaundryProcess::CancelRecvProcPayment(qint64 ALaundryProcIdx, int ACardCancelDiv)
{
    const CardKinds kinds{ACardCancelDiv, std::exchange(m_cardCancelDivs, {})};
    return runCancel(QStringLiteral("CancelRecvProcPayment"), [&](TDBConnection &connection, TNotice &, bool &refunded) {
        if (readLine(connection, ALaundryProcIdx).IsEmpty())
            return false;
        CancelCardPayment(connection, ALaundryProcIdx, kinds);
        refunded = RefundLinePayments(connection, ALaundryProcIdx);
        return true;
    });
}

namespace {

// What a cancellation would do, read on the caller's connection; `released` tells a refusal
// for a released garment, which the caller shows.
TCancelPreview previewOf(TDBConnection &connection, TCancelKind kind, qint64 idx, bool &released)
{
    TCancelPreview preview;
    // The lines the cancellation would cancel, or whose payments it would give back.
    QList<QVariant> lines;
    switch (kind) {
    case TCancelKind::Laundry:
        for (const TDBHashMap &garment : cancellableGarments(connection, idx)) {
            for (const TDBHashMap &line : linesOf(connection, garment.GetVariant("Idx")))
                lines.append(line.GetVariant("Idx"));
        }
        break;
    case TCancelKind::LaundryGood:
        for (const TDBHashMap &line : linesOf(connection, idx))
            lines.append(line.GetVariant("Idx"));
        break;
    case TCancelKind::LaundryProc:
        lines.append(idx);
        break;
    case TCancelKind::ProcPayment: {
        if (readLine(connection, idx).IsEmpty())
            return preview;
        preview.CardPayments = liveCardPayments(connection, idx);
        const bool shares = !TPaymentDetailTable::Select(connection, {{"Laundry_Proc_Idx", idx}, {"Cancel_Div", 0}}).isEmpty();
        preview.Check = shares ? TCancelPreview::Cancellable : TCancelPreview::NothingToCancel;
        return preview;
    }
    }

    bool anything = false;
    for (const QVariant &lineIdx : lines) {
        const LineCheck check = checkLine(connection, lineIdx);
        switch (check.outcome) {
        case LineCheck::NotFound: return TCancelPreview();
        case LineCheck::Released: released = true; return TCancelPreview();
        case LineCheck::AlreadyCancelled: continue;
        case LineCheck::Go: break;
        }
        anything = true;
        if (check.line.GetIntDef("IAmt", 0) <= 0)
            continue;
        for (const TDBHashMap &payment : liveCardPayments(connection, lineIdx)) {
            const bool known = std::any_of(preview.CardPayments.cbegin(), preview.CardPayments.cend(),
                                           [&](const TDBHashMap &p) { return p.GetInt("Idx") == payment.GetInt("Idx"); });
            if (!known)
                preview.CardPayments.append(payment);
        }
    }
    preview.Check = anything ? TCancelPreview::Cancellable : TCancelPreview::NothingToCancel;
    return preview;
}

} // namespace

TCancelPreview TLaundryProcess::PreviewCancel(TCancelKind kind, qint64 idx)
{
    TCancelPreview preview;
    bool released = false;
    try {
        TDBConnection connection;
        connection.DBOpen();
        connection.RunBatch([&] { preview = previewOf(connection, kind, idx, released); });
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("PreviewCancel"), 0, e);
        return TCancelPreview();
    }
    if (released)
        ShowMessage(kReleasedText, 1, 0);
    return preview;
}
