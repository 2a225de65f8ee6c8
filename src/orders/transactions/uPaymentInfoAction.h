#pragma once

#include "uLaundryProcess.h"
#include "uPaymentInfoAmount.h"

#include "foundation/uHashMap.h"
#include "routines/uFunctionMessage.h"

#include <QString>

#include <functional>
#include <optional>

class TPrinterControl;

// What the two action buttons of a payment dialog do, without any widget: the payment map,
// the card terminal, the one transaction, the slip, the cash drawer, the automatic message and
// the notice, in this order. Nothing leaves the counter before the commit: the drawer opens
// and the message goes only once the transaction returned true.

// The switches of the dialog that the action reads.
struct TPaymentSwitches
{
    bool SendMessage = false;
    bool MileageSave = false;
    int PrintCount = 1;
    bool GoodListPrint = true;
};

// The dialog's own operation: what it saves, what slip it prints, what message it sends.
class TPaymentTarget
{
public:
    virtual ~TPaymentTarget() = default;
    virtual qint64 CustomerId() const = 0;
    virtual int PaymentScreen() const = 0;
    // The one transaction; true when committed (a failure has been shown and rolled back).
    virtual bool Save(THashMap &APaymentData) = 0;
    // The slip of the main button on the printer control, which stays open for the drawer.
    virtual bool Print(TPrinterControl &printer, const THashMap &APaymentData, const TPaymentAmount &amount,
                       const TPaymentSwitches &switches) = 0;
    virtual TLaundryMsgValues Message(const TPaymentAmount &amount) const = 0;
};

// A reception with its payment (the reception payment dialog).
class TReceptionPaymentTarget : public TPaymentTarget
{
public:
    struct Reception
    {
        int Count = 0;
        qint64 NCharge = 0;
        qint64 RCharge = 0;
        qint64 DCharge = 0;     // the discount already in the charge lines
        bool StainRecv = false;
        bool ShoesRecv = false;
        THashMap *LaundryData = nullptr;
        TLaundryGoodData *LaundryGoodData = nullptr;
        TLaundryImageData *LaundryImageData = nullptr;
        TLaundryProcData *LaundryProcData = nullptr;
        int PaymentScreen = 0;
    };
    explicit TReceptionPaymentTarget(const Reception &reception) : m_r(reception) {}

    qint64 CustomerId() const override;
    int PaymentScreen() const override { return m_r.PaymentScreen; }
    bool Save(THashMap &APaymentData) override;
    bool Print(TPrinterControl &printer, const THashMap &APaymentData, const TPaymentAmount &amount,
               const TPaymentSwitches &switches) override;
    TLaundryMsgValues Message(const TPaymentAmount &amount) const override;

private:
    Reception m_r;
};

// The unpaid amounts of chosen garments (the outstanding-amount dialog) or the release of
// chosen garments with their payment (the release dialog).
class TChosenGoodsPaymentTarget : public TPaymentTarget
{
public:
    enum class Operation { Outstanding, Release };
    struct Goods
    {
        qint64 CustomerId = 0;
        qint64 RCharge = 0;     // release: the unpaid amount of the garments released
        qint64 InAmt = 0;
        qint64 OutAmt = 0;
        qint64 GoodCount = 0;
        const TLaundryGoodIdxList *LaundryGoodIdxList = nullptr;
        int PaymentScreen = 0;
    };
    TChosenGoodsPaymentTarget(Operation operation, const Goods &goods) : m_operation(operation), m_g(goods) {}

    qint64 CustomerId() const override { return m_g.CustomerId; }
    int PaymentScreen() const override { return m_g.PaymentScreen; }
    bool Save(THashMap &APaymentData) override;
    bool Print(TPrinterControl &printer, const THashMap &APaymentData, const TPaymentAmount &amount,
               const TPaymentSwitches &switches) override;
    TLaundryMsgValues Message(const TPaymentAmount &amount) const override;

private:
    Operation m_operation;
    Goods m_g;
};

class TPaymentAction
{
public:
    enum class Button { Main, Second };
    enum class Outcome {
        NoPrinter,       // nothing done
        NotApproved,     // the terminal refused or failed; nothing saved
        ApprovalStands,  // an approval of another amount or kind is still unsaved; nothing done
        BeyondAmounts,   // a figure of the payment beyond the amounts the shop stores; nothing done
        NotSaved,        // the transaction failed; an approval obtained stands
        SavedSlipFailed, // saved; the slip failed, so no drawer, no message
        Saved
    };

    // An approval or cash receipt this dialog obtained that no saved payment holds yet.
    struct TStandingApproval
    {
        TPayKind PayKind = TPayKind::Card;
        qint64 Amount = 0;
        qint64 VanLogIdx = 0;
    };

    TPaymentAction(const TPaymentInfoKind &kind, TPaymentTarget &target) : m_kind(kind), m_target(target) {}

    // One press of an action button. The caller guards against a second press while it runs
    // (the terminal wait and the database keep the event loop running) and closes the dialog
    // by the outcome.
    Outcome Run(Button button, const TPaymentAmount &amount, int terminalDiv, int printerKind,
                const TPaymentSwitches &switches);

    // Asked before a cash receipt: "02" consumer income deduction, "01" business.
    std::function<QString()> AskCashReceiptKind;

    const std::optional<TStandingApproval> &Standing() const { return m_standing; }
    // When the dialog closes without a saved payment: offers to cancel a standing card approval
    // at the terminal and marks it cancelled in the approval log; tells the clerk when the
    // cancel failed, and that a cash receipt issued must be cancelled at the terminal.
    void ReleaseStanding();

    // The map of the last press, with Idx of the payment row after a save.
    const THashMap &PaymentData() const { return m_paymentData; }

private:
    bool requestApproval(TPayKind payKind, qint64 amount, bool slip, qint64 &vanLogIdx);

    const TPaymentInfoKind &m_kind;
    TPaymentTarget &m_target;
    THashMap m_paymentData;
    std::optional<TStandingApproval> m_standing;
};

// Texts the clerk sees.
namespace PaymentTexts {
QString NoPrinter();
QString CardNotSaved();
QString CashReceiptNotSaved();
QString ApprovalStands(TPayKind payKind, qint64 amount);
QString CancelStandingApproval(qint64 amount);
QString StandingCancelFailed();
QString StandingCashReceipt(qint64 amount);
QString BeyondAmounts();
}
