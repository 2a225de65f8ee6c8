// The release slip and the outstanding-payment slip, printed after the payment was saved.
#include "uPrinterControl.h"

#include "uSlipText.h"
#include "tables/orders/uLaundryGoodTable.h"
#include "foundation/uFunctionText.h"

#include "foundation/uClock.h"
#include "foundation/uCp949.h"
#include "foundation/uDBConnection.h"
#include "foundation/uHashMap.h"
#include "foundation/uTolviaError.h"

namespace {

const char LF = 0x0A;

// The payment map's amounts that the slips print; a missing key ends the job.
struct PaymentAmounts
{
    // All nine keys are read at once, so a payment map must hold them even where a slip does not
    // print them. The outstanding-payment slip, for one, passes zeros for the older amounts but
    // still needs In_Amt and Out_Amt in the map.
    explicit PaymentAmounts(const THashMap &payment)
        : DCharge(payment.GetInt(QStringLiteral("DCharge")))
        , InAmt(payment.GetInt(QStringLiteral("In_Amt")))
        , OutAmt(payment.GetInt(QStringLiteral("Out_Amt")))
        , MileageUseAmt(payment.GetInt(QStringLiteral("Mileage_Use_Amt")))
        , BalanceUseAmt(payment.GetInt(QStringLiteral("Balance_Use_Amt")))
        , CardAmt(payment.GetInt(QStringLiteral("Card_Amt")))
        , CashAmt(payment.GetInt(QStringLiteral("Cash_Amt")))
        , Vat(payment.GetInt(QStringLiteral("Vat")))
        , VanLogIdx(payment.GetInt(QStringLiteral("Van_Log_Idx")))
    {
    }
    qint64 DCharge, InAmt, OutAmt, MileageUseAmt, BalanceUseAmt, CardAmt, CashAmt, Vat, VanLogIdx;
};

} // namespace

// Opens the customer part of the release and outstanding-payment slips, which differ here only in
// the label. The time shown is the moment of printing, not one taken from the payment, so two
// copies may differ by a minute.
void TPrinterControl::ReleaseCustomerBlock(QByteArray &job, qint64 ACustomerId, const QString &dateLabel) const
{
    TDBHashMap customer;
    {
        TDBConnection connection;
        connection.DBOpen();
        customer = SlipText::CustomerRow(connection, ACustomerId);
    }
    job += AlignCmd(0) + TextBytes(dateLabel + SlipText::DateDayAndTime(ClockNow()), ColumnSize()) + LF;
    CustomerLines(job, customer);
}

// The list is a map keyed by position, and the keys must run from 0 to size - 1 without a gap.
// Garments print in that order, each read afresh from the table by its Idx.
void TPrinterControl::ReleaseGoodList(QByteArray &job, const TLaundryGoodIdxList &ALaundryGoodIdxList) const
{
    GoodHeader(job, false);
    TDBConnection connection;
    connection.DBOpen();
    for (int i = 0; i < ALaundryGoodIdxList.size(); ++i) {
        const auto chosen = ALaundryGoodIdxList.constFind(i);
        // With keys 0 and 2 the size is 2, so position 1 is looked up, not found, and the job ends
        // with an error. The copy has not been written at that point, so no partial slip comes
        // out.
        if (chosen == ALaundryGoodIdxList.constEnd())
            throw TolviaError(QStringLiteral("선택한 상품 목록에 %1번이 없습니다.").arg(i));
        const qint64 idx = chosen->GetInt(QStringLiteral("Idx"));
        // An Idx without a row gives an empty result and so no lines; that is not treated as an
        // error.
        for (const TDBHashMap &garment :
             SlipText::InIdxOrder(TLaundryGoodTable::Select(connection, TDBHashMap{{QStringLiteral("Idx"), idx}})))
            GarmentLines(job, connection, garment);
    }
    job += DashLine() + LF;
}

// The amount due joins this release with the older debts paid along with it, less the discount:
// 10000 + 3000 + 2000 - 1000 = 14000. AmountRows also shows the older 5000 in a cell of its own.
void TPrinterControl::ReleaseAmountBlock(QByteArray &job, qint64 AGoodCount, qint64 ARCharge,
                                         const THashMap &APaymentData) const
{
    const PaymentAmounts p(APaymentData);
    AmountRows(job, {AGoodCount, QStringLiteral("미입금액 : "), ARCharge, p.DCharge, p.InAmt, p.OutAmt,
                     ARCharge + p.InAmt + p.OutAmt - p.DCharge, p.MileageUseAmt, p.BalanceUseAmt, p.Vat, p.CashAmt,
                     p.CardAmt});
}

// The two zeros make AmountRows leave its cell for older debts blank. An outstanding amount of
// 20000 with a discount of 2000 is due at 18000.
void TPrinterControl::OutstandingPaymentAmountBlock(QByteArray &job, qint64 AGoodCount, qint64 AOutstandingAmt,
                                                    const THashMap &APaymentData) const
{
    // No older amounts here: the outstanding amount is the whole of what is paid for.
    const PaymentAmounts p(APaymentData);
    AmountRows(job, {AGoodCount, QStringLiteral("미입금액 : "), AOutstandingAmt, p.DCharge, 0, 0, AOutstandingAmt - p.DCharge,
                     p.MileageUseAmt, p.BalanceUseAmt, p.Vat, p.CashAmt, p.CardAmt});
}

// Stands in for the amount blocks on the combined slip: the number of goods and, if the layout
// wants it, the customer's Out_Amt as the row holds it now. The line feed comes last and outside
// the switch, so the line ends properly in both cases.
void TPrinterControl::ReleaseCountLine(QByteArray &job, qint64 AGoodCount, qint64 ACustomerId) const
{
    TDBHashMap customer;
    {
        TDBConnection connection;
        connection.DBOpen();
        customer = SlipText::CustomerRow(connection, ACustomerId);
    }
    const int k = SlipText::AmountWidth(ColumnSize());
    job += SlipText::AmountCell(QStringLiteral("수    량 : "), AGoodCount, k) + "  ";
    if (formSwitch(QStringLiteral("Out_Amt_Print"))) {
        if (formSwitch(QStringLiteral("Out_Amt_Bold")))
            job += PrintModeCmd(0, true);
        job += SlipText::AmountCell(QStringLiteral("출고미수 : "), customer.GetIntDef(QStringLiteral("Out_Amt"), 0), k)
               + PrintModeCmd(0);
    }
    job += LF;
}

// The text between the dashes takes 7 columns and the rest is halved: 42 columns give 17 dashes on
// each side, 41 columns in all. A side has at most 39 dashes, and none on paper narrower than the
// text. The line feeds around the mark leave room to tear.
void TPrinterControl::CutMarkLine(QByteArray &job) const
{
    // A tear-off mark where the paper is not cut: "---- C U T ----" across the paper.
    const QByteArray run = QByteArray(39, '-').left(qMax(0, (ColumnSize() - 7) / 2));
    job += QByteArray(4, LF) + run + " C U T " + run + QByteArray(3, LF);
}

// Builds and writes each copy on its own, for ReleasePrint and ReleasePrintIntr alike. AIndividual
// selects the full slip with amounts, approval and guide text; otherwise a short combined slip is
// made that does not read APaymentData at all. As copies are written one by one, a first copy
// stays printed if the second fails.
void TPrinterControl::ReleaseCopies(qint64 ACustomerId, const TLaundryGoodIdxList &ALaundryGoodIdxList, qint64 AGoodCount,
                                    qint64 ARCharge, const THashMap &APaymentData, bool AIndividual, int APrintCount,
                                    bool AGoodListPrint, bool ACutting, bool ALast)
{
    // Any count above 1 means two copies, one for the customer and one for the shop, so 5 also
    // prints two.
    const int copies = APrintCount > 1 ? 2 : 1;
    for (int copy = 1; copy <= copies; ++copy) {
        const bool customerCopy = copy == 1;
        QByteArray job;
        // The combined slip has no customer or shop mark in its title, so its copies carry the
        // same title.
        if (AIndividual)
            CopyTitle(job, QStringLiteral("출고증"), copy, APrintCount);
        else
            job += PrintModeCmd(0) + AlignCmd(1) + ToCp949(QStringLiteral("통합출고증")) + LF + LF;
        if (AIndividual && customerCopy)
            StoreBlock(job);
        ReleaseCustomerBlock(job, ACustomerId, QStringLiteral("출고일자 : "));
        if (AGoodListPrint)
            ReleaseGoodList(job, ALaundryGoodIdxList);
        else
            job += DashLine() + LF;
        if (AIndividual) {
            ReleaseAmountBlock(job, AGoodCount, ARCharge, APaymentData);
            CustomerAmountBlock(job, ACustomerId);
            VanApprovalBlock(job, APaymentData.GetInt(QStringLiteral("Van_Log_Idx")));
            if (customerCopy) {
                bool printed = false;
                BottomGuideBlock(job, printed);
            }
        } else {
            ReleaseCountLine(job, AGoodCount, ACustomerId);
        }
        // A run printed without cutting ends every slip with the tear-off mark; its last slip is cut.
        const bool lastCopy = copy == copies;
        // With ACutting each copy is cut. Without it, three slips of two copies give five tear-off
        // marks and one cut, after the last copy of the slip passed with ALast. A caller that
        // never sets ALast leaves the whole run uncut.
        if (ACutting || (lastCopy && ALast))
            job += PaperCutCmd(81);
        else
            CutMarkLine(job);
        PrinterWrite(job);
    }
}

// For a single release: opens the printer first and returns false without building anything if
// that fails.
bool TPrinterControl::ReleasePrint(qint64 ACustomerId, const TLaundryGoodIdxList &ALaundryGoodIdxList, qint64 AGoodCount,
                                   qint64 ARCharge, const THashMap &APaymentData, bool AIndividual, int APrintCount,
                                   bool AGoodListPrint, bool ACutting, bool ALast)
{
    return SlipOpen() && SlipText::GuardedJob(QStringLiteral("ReleasePrint"), false, [&] {
               ReleaseCopies(ACustomerId, ALaundryGoodIdxList, AGoodCount, ARCharge, APaymentData, AIndividual, APrintCount,
                             AGoodListPrint, ACutting, ALast);
           });
}

// The shop-wide release prints on the link its screen opened once for the whole run.
bool TPrinterControl::ReleasePrintIntr(qint64 ACustomerId, const TLaundryGoodIdxList &ALaundryGoodIdxList,
                                       qint64 AGoodCount, qint64 ARCharge, const THashMap &APaymentData, bool AIndividual,
                                       int APrintCount, bool AGoodListPrint, bool ACutting, bool ALast)
{
    // Opens nothing itself, so the link must be up before the first slip of the run; otherwise the
    // same job as ReleasePrint.
    return SlipText::GuardedJob(QStringLiteral("ReleasePrintIntr"), false, [&] {
        ReleaseCopies(ACustomerId, ALaundryGoodIdxList, AGoodCount, ARCharge, APaymentData, AIndividual, APrintCount,
                      AGoodListPrint, ACutting, ALast);
    });
}

// Follows the individual release slip block by block, but with its own title, date label and
// amounts, and with a paper cut after every copy. There is no run of slips here, so no tear-off
// mark is needed.
bool TPrinterControl::OutstandingPaymentPrint(qint64 ACustomerId, const TLaundryGoodIdxList &ALaundryGoodIdxList,
                                              qint64 AGoodCount, qint64 AOutstandingAmt, const THashMap &APaymentData,
                                              int APrintCount, bool AGoodListPrint)
{
    return SlipOpen() && SlipText::GuardedJob(QStringLiteral("OutstandingPaymentPrint"), false, [&] {
        const int copies = APrintCount > 1 ? 2 : 1;
        for (int copy = 1; copy <= copies; ++copy) {
            const bool customerCopy = copy == 1;
            QByteArray job;
            CopyTitle(job, QStringLiteral("미수금결제증"), copy, APrintCount);
            // The shop's own copy does without the store details and, further down, without the
            // guide text.
            if (customerCopy)
                StoreBlock(job);
            ReleaseCustomerBlock(job, ACustomerId, QStringLiteral("미수결제일자 : "));
            if (AGoodListPrint)
                ReleaseGoodList(job, ALaundryGoodIdxList);
            else
                job += DashLine() + LF;
            // Throws when the payment map lacks a key. The copy is written only at the end of the
            // loop body, so such a copy does not reach the printer.
            OutstandingPaymentAmountBlock(job, AGoodCount, AOutstandingAmt, APaymentData);
            CustomerAmountBlock(job, ACustomerId);
            VanApprovalBlock(job, APaymentData.GetInt(QStringLiteral("Van_Log_Idx")));
            if (customerCopy) {
                bool printed = false;
                BottomGuideBlock(job, printed);
            }
            job += PaperCutCmd(81);
            PrinterWrite(job);
        }
    });
}
