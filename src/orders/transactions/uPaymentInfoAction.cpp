/*
 * Carries one press of a payment button from the printer check through the card terminal and the
 * save to the slip, drawer and message. TPaymentAction::Run holds that sequence and leaves the
 * dialog's own work to a TPaymentTarget, which saves, prints and fills the message for a reception
 * or for chosen garments. One press is linked to the next by m_standing: set when the terminal
 * approves, cleared once Save returns true, and so available to a retry. ReleaseStanding deals
 * with what is left of it when the dialog closes unsaved. The targets keep pointers to the
 * caller's data, which must outlive them.
 */
#include "uPaymentInfoAction.h"

#include "devices/uPrinterControl.h"
#include "devices/uVanControl.h"
#include "devices/uVanReversal.h"
#include "foundation/uFunctionText.h"

#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uNumberRanges.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"

namespace {

const QString kUnit = QStringLiteral("TPaymentAction");
constexpr int kAlertInfo = 0;
constexpr int kAlertError = 1;

// Closes the busy box on every way out of an action.
struct BusyBoxCloser
{
    ~BusyBoxCloser() { CloseIngBox(); }
};

// The terminal took the approval back: the approval-log row says so.
void markCancelled(qint64 vanLogIdx)
{
    // A failed log update is shown here and goes no further. If it escaped, the catch in
    // ReleaseStanding would tell the clerk that the cancellation failed, although the terminal has
    // already taken the approval back.
    try {
        MarkApprovalCancelled(vanLogIdx);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("ReleaseStanding"), 0, e);
    }
}

// Whether every figure the payment stores (its row, and the terminal's charge with its tax, which
// the card log keeps) lies within the amounts: a shop's backup gives no larger one back.
bool withinAmounts(const THashMap &payment, qint64 terminalCharge)
{
    // Total_Amt is a sum, so it can leave the range while its parts are still inside; both are
    // therefore tested.
    for (const char *key : {"Total_Amt", "Cash_Amt", "Card_Amt", "Vat", "Balance_Use_Amt", "Mileage_Use_Amt", "In_Amt", "Out_Amt",
                            "DCharge", "Balance_Add_Amt"})
        if (!NumberRanges::kAmount.Contains(payment.GetInt(QString::fromLatin1(key))))
            return false;
    // The terminal's charge is not an entry of the map, so it needs its own test.
    return NumberRanges::kAmount.Contains(terminalCharge);
}

} // namespace

namespace PaymentTexts {
QString NoPrinter()
{
    return QStringLiteral("프린터 설정 정보가 없습니다.\\n프린터 정보를 설정하시기 바랍니다.");
}
QString CardNotSaved()
{
    return QStringLiteral("카드결제는 정상처리 됐으나\\n접수상품 목록 저장이 실패 했습니다.\\n카드결제를 취소 하시거나 접수상품 목록만 저장하시기 바랍니다.");
}
QString CashReceiptNotSaved()
{
    return QStringLiteral("현금영수증 발급은 정상처리 됐으나\\n접수상품 목록 저장이 실패 했습니다.\\n카드결제를 취소 하시거나 접수상품 목록만 저장하시기 바랍니다.");
}
QString ApprovalStands(TPayKind payKind, qint64 amount)
{
    // The amount fills only the first sentence, which depends on the payment kind. The second
    // names the two ways out: press again with the same kind and amount, or close the dialog,
    // which leads to ReleaseStanding.
    return (payKind == TPayKind::Card ? QStringLiteral("저장되지 않은 카드결제 승인(%1원)이 있습니다.\\n")
                                      : QStringLiteral("저장되지 않은 현금영수증 발급(%1원)이 있습니다.\\n"))
               .arg(FormatAmount(amount))
           + QStringLiteral("같은 결제수단과 금액으로 다시 저장하시거나\\n창을 닫아 승인을 취소하시기 바랍니다.");
}
QString CancelStandingApproval(qint64 amount)
{
    return QStringLiteral("카드결제 승인(%1원)이 저장되지 않았습니다.\\n단말기에서 카드결제 승인을 취소하시겠습니까?").arg(FormatAmount(amount));
}
QString StandingCancelFailed()
{
    return QStringLiteral("카드결제 승인 취소가 실패 했습니다.\\n카드결제 승인이 그대로 남아 있으니\\n단말기에서 직접 취소하시기 바랍니다.");
}
QString StandingCashReceipt(qint64 amount)
{
    return QStringLiteral("현금영수증(%1원)이 발급됐으나 저장되지 않았습니다.\\n단말기에서 현금영수증 발급을 취소하시기 바랍니다.").arg(FormatAmount(amount));
}
QString BeyondAmounts()
{
    return QStringLiteral("결제 금액의 합계가 %1원을 넘게 되어 처리할 수 없습니다.\\n나누어 결제하시기 바랍니다.").arg(FormatAmount(NumberRanges::kAmount.Max));
}
} // namespace PaymentTexts

// ---------------------------------------------------------------- the dialogs' operations

qint64 TReceptionPaymentTarget::CustomerId() const
{
    // Without reception data the customer is 0 rather than a crash; Save and Print need the
    // pointers set.
    return m_r.LaundryData ? m_r.LaundryData->GetInt(QStringLiteral("Customer_Id")) : 0;
}

bool TReceptionPaymentTarget::Save(THashMap &APaymentData)
{
    TLaundryProcess process;
    // The process works on the caller's containers, so all four pointers must be set before this
    // call.
    return process.PaymentProc(*m_r.LaundryData, *m_r.LaundryGoodData, *m_r.LaundryImageData, *m_r.LaundryProcData,
                               APaymentData);
}

bool TReceptionPaymentTarget::Print(TPrinterControl &printer, const THashMap &p, const TPaymentAmount &amount,
                                    const TPaymentSwitches &switches)
{
    // The reception time and the scheduled date on the receipt are taken from the garment under
    // key 1 and stand for the whole reception.
    const THashMap first = m_r.LaundryGoodData->value(1);
    const auto v = [&p](const char *key) { return p.GetInt(QString::fromLatin1(key)); };
    // The receipt shows one discount: what was entered in the dialog plus what the charge lines
    // already contain. With 500 entered and 1,000 in the lines it gets 1,500. The other figures
    // come from the saved map, so slip and database agree.
    return printer.LaundryRecvPrint(CustomerId(), m_r.LaundryData->GetInt(QStringLiteral("Idx")), v("Van_Log_Idx"),
                                    first.GetString(QStringLiteral("Recv_Time")),
                                    first.GetString(QStringLiteral("Out_Schedule_Date")), m_r.Count, m_r.NCharge,
                                    amount.Due(), amount.Discount() + m_r.DCharge, v("Out_Amt"), v("In_Amt"),
                                    v("Cash_Amt"), v("Card_Amt"), v("Vat"), v("Balance_Use_Amt"),
                                    v("Mileage_Use_Amt"), switches.PrintCount, m_r.StainRecv, m_r.ShoesRecv);
}

TLaundryMsgValues TReceptionPaymentTarget::Message(const TPaymentAmount &amount) const
{
    TLaundryMsgValues values;
    values.Customer_Id = int(CustomerId());
    values.Template_Div = kReceptionPaymentKind.TemplateDiv;
    values.Count = m_r.Count;
    values.Recv_Amt = m_r.RCharge;
    values.Pay_Amt = amount.Payment();
    values.Check = false; // the dialog's switch has decided
    return values;
}

bool TChosenGoodsPaymentTarget::Save(THashMap &APaymentData)
{
    TLaundryProcess process;
    return m_operation == Operation::Release
               ? process.ReleasePayment(m_g.CustomerId, *m_g.LaundryGoodIdxList, APaymentData)
               : process.OutstandingPayment(m_g.CustomerId, *m_g.LaundryGoodIdxList, APaymentData);
}

bool TChosenGoodsPaymentTarget::Print(TPrinterControl &printer, const THashMap &APaymentData, const TPaymentAmount &,
                                      const TPaymentSwitches &switches)
{
    // A release slip gets RCharge, the unpaid amount of the garments released. An outstanding slip
    // gets both chosen amounts together, for example 3,000 + 2,000 = 5,000.
    if (m_operation == Operation::Release)
        return printer.ReleasePrint(m_g.CustomerId, *m_g.LaundryGoodIdxList, m_g.GoodCount, m_g.RCharge, APaymentData,
                                    true, switches.PrintCount, switches.GoodListPrint, true, false);
    return printer.OutstandingPaymentPrint(m_g.CustomerId, *m_g.LaundryGoodIdxList, m_g.GoodCount,
                                           m_g.InAmt + m_g.OutAmt, APaymentData, switches.PrintCount,
                                           switches.GoodListPrint);
}

TLaundryMsgValues TChosenGoodsPaymentTarget::Message(const TPaymentAmount &amount) const
{
    const bool release = m_operation == Operation::Release;
    TLaundryMsgValues values;
    values.Customer_Id = int(m_g.CustomerId);
    values.Template_Div = release ? kReleasePaymentKind.TemplateDiv : kOutstandingPaymentKind.TemplateDiv;
    // An outstanding payment hands no garments over, so its message carries 0 for the count and
    // the received amount and only the payment and outstanding figures are filled.
    values.Count = release ? m_g.GoodCount : 0;
    values.Recv_Amt = release ? m_g.RCharge : 0;
    values.Pay_Amt = amount.Payment();
    values.Prev_OutstandingAmt = m_g.InAmt;
    values.Out_OutstandingAmt = m_g.OutAmt;
    values.Total_OutstandingAmt = m_g.InAmt + m_g.OutAmt;
    values.Check = false;
    return values;
}

// ---------------------------------------------------------------- the action

bool TPaymentAction::requestApproval(TPayKind payKind, qint64 amount, bool slip, qint64 &vanLogIdx)
{
    // The receipt kind is asked before the busy box appears. It stays empty for a card and falls
    // back to "01" when no callback is set.
    const bool cashReceipt = payKind == TPayKind::CashReceipt;
    QString receiptKind;
    if (cashReceipt)
        receiptKind = AskCashReceiptKind ? AskCashReceiptKind() : QStringLiteral("01");
    ShowIngBox(cashReceipt ? QStringLiteral("현금영수증 발급이 진행중입니다.\\n잠시만 기다려 주시기 바랍니다.")
                           : QStringLiteral("결제가 진행중입니다.\\n잠시만 기다려 주시기 바랍니다."));
    TVanControl van;
    TPrinterControl printer;
    // CardPayment reports the approval's log row through vanLogIdx. The row is needed later to
    // link the saved payment, print the slip and reverse the approval, so the caller must keep it.
    if (van.CardPayment(m_target.CustomerId(), cashReceipt ? QStringLiteral("CC") : QStringLiteral("D1"),
                        QString::number(amount), QString(), QString(), receiptKind, QString(), QString(), vanLogIdx)
        != TVanControl::kResultOk)
        return false;
    if (slip) {
        // The approval counts whether or not its slip reaches the terminal's printer.
        QByteArray buffer;
        const int length = printer.CardPaymentPrint(buffer, vanLogIdx, ClockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
        // A length of 0 or less means there is no slip to send. A send error is only logged,
        // because returning false here would make Run treat a charged card as not approved.
        if (length > 0) {
            try {
                van.SendData(buffer.constData(), length);
            } catch (const std::exception &e) {
                WriteLog(exceptionMessage(e), kUnit, QStringLiteral("RequestCardApproval"));
            }
        }
    }
    return true;
}

TPaymentAction::Outcome TPaymentAction::Run(Button button, const TPaymentAmount &amount, int terminalDiv,
                                            int printerKind, const TPaymentSwitches &switches)
{
    BusyBoxCloser busy;
    const bool main = button == Button::Main;
    const TPayKind payKind = amount.PayKind();
    // A printer kind of 0 stands for no printer set up. The test comes first so that a missing
    // printer is found before the customer is charged.
    if (printerKind == 0 && ActionNeedsPrinter(m_kind, main, payKind, terminalDiv)) {
        ShowMessage(PaymentTexts::NoPrinter(), kAlertError);
        return Outcome::NoPrinter;
    }
    m_paymentData = amount.PaymentMap(m_target.CustomerId(), m_target.PaymentScreen(), switches.MileageSave);
    // Refused before the terminal is asked: nothing charged, nothing stored.
    if (!withinAmounts(m_paymentData, amount.TerminalAmount())) {
        ShowMessage(PaymentTexts::BeyondAmounts(), kAlertError);
        return Outcome::BeyondAmounts;
    }
    qint64 vanLogIdx = 0;
    // Both values stay 0 for cash, and also for a card or cash receipt when the terminal is not
    // driven from here.
    int receiptIssue = 0;
    // The card was charged by an earlier press whose save failed: that approval serves again,
    // and no other payment (cash included) is taken while it stands, so the customer is never
    // charged twice.
    if (m_standing && (m_standing->PayKind != payKind || m_standing->Amount != amount.TerminalAmount())) {
        ShowMessage(PaymentTexts::ApprovalStands(m_standing->PayKind, m_standing->Amount), kAlertError);
        return Outcome::ApprovalStands;
    }
    if (terminalDiv == TerminalDiv::Driven && payKind != TPayKind::Cash) {
        const qint64 charged = amount.TerminalAmount();
        // A standing approval that reaches this point has the same kind and amount, so its log row
        // is used again and the terminal is not asked.
        if (m_standing) {
            vanLogIdx = m_standing->VanLogIdx;
        } else {
            // Only the second button asks for the slip on the terminal's printer; the main button
            // prints its own slip after the save.
            if (!requestApproval(payKind, charged, !main, vanLogIdx))
                return Outcome::NotApproved;
            // Recorded before Save, so that a failed transaction leaves the approval on hand for
            // the next press or for ReleaseStanding.
            m_standing = TStandingApproval{payKind, charged, vanLogIdx};
        }
        receiptIssue = payKind == TPayKind::CashReceipt ? 1 : 0;
    }
    // PaymentMap entered these two before the terminal was asked. They must be set again before
    // Save, which stores the map. For a cash receipt the map said 1, but without a driven terminal
    // receiptIssue is 0.
    m_paymentData.Add(QStringLiteral("Van_Log_Idx"), vanLogIdx);
    m_paymentData.Add(QStringLiteral("Receipt_Issue"), receiptIssue);

    ShowIngBox(QStringLiteral("접수상품 목록 저장중입니다.\\n잠시만 기다려 주시기 바랍니다."));
    if (!m_target.Save(m_paymentData)) {
        // Plain cash gets no extra notice, since no approval is left over; the target has already
        // shown the failure.
        if (payKind == TPayKind::Card)
            ShowMessage(PaymentTexts::CardNotSaved(), kAlertError);
        else if (payKind == TPayKind::CashReceipt)
            ShowMessage(PaymentTexts::CashReceiptNotSaved(), kAlertError);
        return Outcome::NotSaved;
    }
    // Cleared only after the commit, because the saved payment now holds the approval. Clearing it
    // earlier would let a retry charge the card again.
    m_standing.reset();

    // Card payments store a Cash_Amt of 0, so they leave the drawer shut, as does cash when
    // nothing was actually kept.
    const bool drawer = gSafeBoxConfig.AutoOpen == 1 && m_paymentData.GetInt(QStringLiteral("Cash_Amt")) > 0;
    // The main button opens the drawer through the control that has just printed. The second
    // button has printed nothing on the receipt printer, so it makes its own control and passes
    // true instead.
    if (main) {
        TPrinterControl printer;
        if (!m_target.Print(printer, m_paymentData, amount, switches)) {
            ShowMessage(m_kind.PrintFailedText, kAlertError);
            return Outcome::SavedSlipFailed;
        }
        if (drawer)
            printer.SafeBoxOpen(false);
    } else if (drawer) {
        TPrinterControl printer;
        printer.SafeBoxOpen(true);
    }
    if (switches.SendMessage)
        SendLaunryMsg(m_target.Message(amount));
    ShowCodeMessage(ErrorCode::Success, kAlertInfo, 1000);
    return Outcome::Saved;
}

void TPaymentAction::ReleaseStanding()
{
    if (!m_standing)
        return;
    // Copied and cleared first, so the offer is made once: a second call does nothing, even if the
    // clerk declines or the reversal fails.
    const TStandingApproval standing = *m_standing;
    m_standing.reset();
    if (standing.PayKind == TPayKind::CashReceipt) {
        // The terminal has no job that takes a cash receipt back.
        ShowMessage(PaymentTexts::StandingCashReceipt(standing.Amount), kAlertError);
        return;
    }
    if (ShowMsgBox(PaymentTexts::CancelStandingApproval(standing.Amount)) != mrOk)
        return;
    const QString routine = QStringLiteral("ReleaseStanding");
    try {
        TVanControl van;
        const int result = ReverseLoggedApproval(van, m_target.CustomerId(), standing.VanLogIdx, standing.Amount);
        CloseIngBox();
        // The log row is marked only after the terminal confirms. Otherwise the log would show a
        // cancelled approval while the customer's card is still charged.
        if (result != TVanControl::kResultOk) {
            ShowMessage(PaymentTexts::StandingCancelFailed(), kAlertError);
            return;
        }
        markCancelled(standing.VanLogIdx);
    } catch (const std::exception &e) {
        // An exception skips the close above, so the busy box is closed here as well before the
        // error is shown.
        CloseIngBox();
        ShowErrorMessage(PaymentTexts::StandingCancelFailed(), kUnit, routine, 0, e);
    }
}
