#pragma once

#include "uLaundryChange.h"

#include "foundation/uDBHashMap.h"
#include "foundation/uHashMap.h"

#include <QMap>

#include <functional>

class TDBConnection;
namespace WriteTransaction {
class TNotice;
}

// Garment number (1 to N, none missing) to the garment's Tb_Laundry_Good values; the photos of
// a garment (Image_Data01 to 03) under the same number, garments without photos absent.
using TLaundryGoodData = QMap<int, THashMap>;
using TLaundryImageData = QMap<int, THashMap>;
// Garment number (1 to N) to line number (0 to M-1) to the line's Tb_Laundry_Proc values.
using TLaundryProcData = QMap<int, QMap<int, THashMap>>;
// Entry number (0 to n-1) to a map holding a garment's Idx, in the order the screen chose them.
using TLaundryGoodIdxList = QMap<int, THashMap>;

// One garment of a claim as the claim dialog holds it: the claim's amount and reason, and the
// charged and paid amounts of the garment's chosen lines.
struct TLaundryClaimLine
{
    qint64 CustomerId = 0;
    qint64 LaundryGoodIdx = 0;
    QString Content;
    qint64 ClaimAmt = 0;
    qint64 RCharge = 0;
    qint64 IAmt = 0;
};

// The cancellations, by what they cancel.
enum class TCancelKind { Laundry, LaundryGood, LaundryProc, ProcPayment };

// What a cancellation would do, known before the card terminal is asked for anything.
struct TCancelPreview
{
    enum Outcome { Cancellable, NothingToCancel, Refused };
    Outcome Check = Refused;
    // The live card payments the cancellation cancels whole (Tb_Payment rows: Idx, Van_Log_Idx,
    // Card_Amt, ...): the approvals the screen reverses at the terminal before it calls.
    TDBHashMapList CardPayments;
};

// Where money moves: a reception with its payment, a release with its payment, a payment of
// outstanding amounts, and the cancellations. Each operation writes one business event whole
// in one transaction on one connection, every row journalled in it, or leaves nothing: on any
// failure the error is shown and logged and everything is rolled back. Make one object per
// operation; main thread, with the caller's handlers guarded against re-entry.
//
// Nothing leaves the counter before the commit: the cash drawer of a refund opens after it, and
// the customer messages and slips are the callers' own, sent once an operation returned true.
class TLaundryProcess
{
public:
    // Opens the cash drawer; called once after a committed cancellation that handed money back
    // while the drawer settings open it by themselves. By default the printer link's drawer kick.
    using TDrawerOpener = std::function<void()>;
    explicit TLaundryProcess(TDrawerOpener openDrawer = {});

    // Saves a reception with its payment: the payment row, the payment of the customer's earlier
    // unpaid lines (released garments first, then garments in the shop), the reception, its
    // delivery request, the garments with tags and photos, the new lines with their payment
    // details, the payment's settled totals and the customer's counters. On success the maps
    // hold the new rows' Idx (the payment map only when a payment row was written).
    bool PaymentProc(THashMap &ALaundryData, TLaundryGoodData &ALaundryGoodData, const TLaundryImageData &ALaundryImageData,
                     TLaundryProcData &ALaundryProcData, THashMap &APaymentData);
    // Hands the chosen garments back and takes the payment that goes with them.
    bool ReleasePayment(qint64 ACustomerId, const TLaundryGoodIdxList &ALaundryGoodIdxList, THashMap &APaymentData);
    // Pays the unpaid lines of the chosen garments, released ones first, without releasing them.
    bool OutstandingPayment(qint64 ACustomerId, const TLaundryGoodIdxList &ALaundryGoodIdxList, THashMap &APaymentData);

    // Marks the garments completed ("03") into the wardrobe slot, all at one completion time, and
    // adds one to the customer's completed count per garment (never below 0). Moves no money.
    bool CompleteLaundryGood(qint64 ACustomerId, const QList<qint64> &ALaundryGoodIdxList, int AWardrobeNo);
    // Records a claim for each garment and puts it in status "06". A garment still in the shop
    // leaves the customer's counters: one staying garment less and its unpaid amount out of the
    // amount in the shop; a completed one also one completed garment less. The counts never fall
    // below 0; a garment released, cancelled or claimed before leaves the customer as it is.
    bool InsertLaundryClaim(const QList<TLaundryClaimLine> &AClaims);

    // ACardCancelDiv as chosen in the card-cancel dialog: 1 approval and payment cancelled,
    // 2 payment cancelled and the card amount credited to the balance, 3 payment cancelled only.
    // The approval itself is the calling screen's to reverse, before it calls.
    bool CancelRecvLaundry(qint64 ALaundryIdx, int ACardCancelDiv);
    bool CancelRecvLaundryGood(qint64 ALaundryGoodIdx, int ACardCancelDiv);
    bool CancelRecvLaundryProc(qint64 ALaundryProcIdx, int ACardCancelDiv);
    // Gives back the payments of one line; the line stays, unpaid again by what was given back.
    bool CancelRecvProcPayment(qint64 ALaundryProcIdx, int ACardCancelDiv);
    // When the approvals behind a cancellation were decided one by one: the kind of each, by
    // its approval-log Idx (Tb_Payment.Van_Log_Idx), for the next cancellation of this object.
    // A card payment without an entry takes the call's ACardCancelDiv.
    void SetCardCancelDivs(const QMap<qint64, int> &AByVanLogIdx) { m_cardCancelDivs = AByVanLogIdx; }
    // The unit the corrections below log their failures under: the screen that runs them (the
    // modify tab's "TfrmLaundryModifyFrame" unless set).
    void SetModifyUnit(const QString &unit) { m_modifyUnit = unit; }

    // Asks, without writing, whether the cancellation would go through: the screens call it
    // before any card reversal, so that a cancellation refused later never leaves an approval
    // reversed. A refusal of a released garment is shown as the cancellation shows it.
    TCancelPreview PreviewCancel(TCancelKind kind, qint64 idx);

    // ---- Corrections of a received order (the modify tab)
    // Each re-reads what it changes inside its transaction and refuses by the stored status
    // with ModifyRefusalText, so that a list shown earlier never decides. The customer whose
    // counters move is the reception's; every change of In_Amt, Out_Amt, Stay_Count or
    // Complete_Count writes a Tb_Customer_Backup copy first and never goes below 0. Every row
    // is journalled in the transaction; Change_Time and Modify_Id are stamped on the garment.
    // A refusal or a failure is shown; true only when committed.

    // New goods and grade for the garment: its regular lines (services "00", "01", "02") take
    // the goods' price of that grade, never less than was paid on them, and lose discounts and
    // event; the customer's unpaid amount moves by (final charge - old charge) of each line.
    // Goods that are missing or not active commit nothing but the transaction (true).
    bool ChangeGoodName(qint64 ALaundryGoodIdx, qint64 AGoodIdx, int AGoodDiv);
    // Colour, pattern, brand and remarks; none chosen stores Null. Any status.
    bool ChangeGoodColorAndBrand(qint64 ALaundryGoodIdx, const TColorBrandChange &AValues);
    // The photos in slot order (at most three, as hex texts); the slots after them are
    // cleared, and no photo at all deletes the garment's photo row. Any status.
    bool ChangeGoodPhoto(qint64 ALaundryGoodIdx, const QStringList &APhotos);
    // The tag number as stored (already padded; empty: no tag) and colour, with the shop's
    // current tag kind. Other garments' numbers and the tag counters are not looked at.
    bool ChangeTagNo(qint64 ALaundryGoodIdx, const QString &ATagNo, const QString &ATagColor);

    // Takes back a release: the garment is "03" again when it was completed, else "00"; its
    // unpaid amount moves from Out_Amt back to In_Amt, its pieces back to Stay_Count (and to
    // Complete_Count when completed).
    bool CancelOutTime(qint64 ALaundryGoodIdx);
    // Time texts "yyyy-MM-dd hh:mm:ss.zzz", the date "yyyy-MM-dd".
    bool ChangeCompletionTime(qint64 ALaundryGoodIdx, const QString &ACompletionTime);
    bool ChangeOutScheduleDay(qint64 ALaundryGoodIdx, const QString &AOutScheduleDate);
    bool ChangeOutTime(qint64 ALaundryGoodIdx, const QString &AOutTime);
    // The reception, every one of its garments and every one of their lines, by key.
    bool ChangeRecvDate(qint64 ALaundryIdx, const QString &ARecvTime);

    // Charge changes of one line; the received charge is refused below what was paid
    // (BelowPaidText), so the customer's unpaid amount moves by (new - old received charge):
    // lowering 10,000 to 5,000 with 5,000 paid takes 5,000 off In_Amt. A cancelled line is
    // refused as a cancelled garment is.
    // The service line's grade and flags (on the garment) with its normal and received charge.
    bool ChangeNCharge(qint64 ALaundryProcIdx, int AGoodDiv, int AReRecv, int AHurryYn, qint64 ANCharge, qint64 ARCharge);
    // A technical or repair line's charge (normal and received) with the garment's flags.
    bool ChangeTechnicalAndRepairCharge(qint64 ALaundryProcIdx, int AReRecv, int AHurryYn, qint64 ACharge);
    // The received charge; the normal charge rises to it, a lowering is kept as SCharge.
    bool ChangeRCharge(qint64 ALaundryProcIdx, qint64 ARCharge);
    // The garment of the line gets the chosen service (a new service line, or its service
    // line's code and name changed, charges kept), a line for each newly ticked technical item
    // and repair (priced through the customer's discount and today's events, each raising
    // In_Amt), and a new size on each repair whose size changed. Nothing is ever removed.
    bool ChangeService(qint64 ALaundryProcIdx, const TServiceChoice &AChoice);

private:
    // Runs a cancellation's steps in their transaction, then opens the drawer when the committed
    // steps handed money back.
    using TCancelSteps = std::function<bool(TDBConnection &, WriteTransaction::TNotice &, bool &refunded)>;
    bool runCancel(const QString &routine, const TCancelSteps &steps);

    TDrawerOpener m_openDrawer;
    QMap<qint64, int> m_cardCancelDivs;
    QString m_modifyUnit = QStringLiteral("TfrmLaundryModifyFrame");
};
