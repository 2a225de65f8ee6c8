#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uHashMap.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The amounts of the three payment dialogs (reception, outstanding amounts, release) and the
// rules that tie them together, without any widget: the dialogs show what this model holds and
// hand it every change the clerk makes. All amounts are won.

// How the customer pays.
enum class TPayKind { Cash, Card, CashReceipt };

// The card terminal's Device_Div as the dialogs keep it.
namespace TerminalDiv {
enum : int { Driven = 0, OtherVan = 1, Off = 2 };
}

// What the payment amount becomes after an action.
enum class TPaymentFollow {
    Due,                // the amount due
    ShopRule,           // the amount due when the in-shop outstanding amount is paid now, card or
                        // cash receipt is chosen, or the shop takes payment at reception
                        // (PayDiv 0); else 0, and the clerk types what the customer hands over
    ShopRuleOrBalance,  // as ShopRule; where that gives 0, the amount due while a balance use stands
    ShopRuleOrReleased  // as ShopRule; also the amount due while the released outstanding is paid now
};

// The message switch after loading: "전송" down, "안함" down, or neither (the template sends
// automatically but the customer has not agreed: nothing goes unless the clerk presses "전송").
enum class TMessageChoice { Send, DontSend, None };

// The values in which the three payment dialogs differ. One table per dialog.
struct TPaymentInfoKind
{
    QString FormName;
    QString Title;
    QString BaseName;      // object name of the first amount of the centre column
    QString BaseCaption;   // its row caption
    // The payment amount after: the opening, a discount, a mileage use, cancelling it, a
    // balance use, cancelling it, an outstanding toggle, a change of the payment kind.
    TPaymentFollow Opening, Discount, MileageUse, MileageCancel, BalanceUse, BalanceCancel, Toggle, PayKindChange;
    bool OutstandingRows;             // "전일미수금" and "출고미수금" with their toggles
    bool RowsLessChosen;              // those rows show the customer's amounts less the chosen garments'
    bool ChosenOutstandingInMap;      // In_Amt and Out_Amt of the map are the chosen garments' amounts
    bool MileageNeedsReleaseSetting;  // the "적립" preset also needs MileageSaveDiv02 = 1
    bool SecondNeedsPrinterOnlyWhenDriven; // else the second button needs a printer for card and cash receipt
    bool CustomerRequired;            // a missing customer closes the dialog (code 12)
    bool PrintFormBeforeCustomer;     // order of the opening lookups
    bool GoodListRow;                 // "상품목록" in the right column, else "배달요청"
    bool AutoRun;                     // the deferred payments press a button by themselves
    QString CashOkCaption;            // main button with cash
    QString OtherVanOkCaption;        // main button with card or cash receipt on another provider's terminal
    int TemplateDiv;                  // the automatic message
    QString PrintFailedText;          // saved, but the slip of the main button failed
};

extern const TPaymentInfoKind kReceptionPaymentKind;
extern const TPaymentInfoKind kOutstandingPaymentKind;
extern const TPaymentInfoKind kReleasePaymentKind;

// The captions of the two action buttons for the payment kind and the terminal.
struct TActionCaptions
{
    QString Ok;
    QString Close;
};
TActionCaptions ActionCaptions(const TPaymentInfoKind &kind, TPayKind payKind, int terminalDiv);
// Whether the button's action needs the receipt printer before it starts.
bool ActionNeedsPrinter(const TPaymentInfoKind &kind, bool mainButton, TPayKind payKind, int terminalDiv);
// A delivery request ("yyyy-mm-dd hh:nn") is accepted from the current minute on; both are
// compared as times, and a text that is no time is refused.
bool DeliveryRequestAccepted(const QString &ADate, const QDateTime &ANow);
// Whether "적립" is the preset of the mileage switch under the shop's settings.
bool MileagePreset(const TPaymentInfoKind &kind);

class TPaymentAmount
{
public:
    TPaymentAmount(const TPaymentInfoKind &kind, int payDiv);

    // Loading. The base amount (reception amount, unpaid amount chosen, or the unpaid amount of
    // the garments released) sets the amount due and the payment by the opening rule.
    void SetBase(qint64 base);
    // The garments' own unpaid amounts in the shop and released (outstanding and release dialogs).
    void SetChosen(qint64 inAmt, qint64 outAmt);
    // The customer row: mileage, balance and the outstanding amounts of the two toggles.
    void SetCustomer(const TDBHashMap &customer);

    const TPaymentInfoKind &Kind() const { return m_kind; }
    qint64 Base() const { return m_base; }
    qint64 ChosenIn() const { return m_chosenIn; }
    qint64 ChosenOut() const { return m_chosenOut; }
    qint64 Discount() const { return m_discount; }
    qint64 Due() const;
    qint64 Payment() const { return m_payment; }
    qint64 Change() const { return m_change; }
    qint64 TopUp() const { return m_topUp; }
    qint64 Vat() const;
    qint64 Total() const;
    // What the card terminal is asked for: the payment, with a separate VAT added.
    qint64 TerminalAmount() const { return m_payment + Vat(); }
    qint64 MileageUse() const { return m_mileageUse; }
    qint64 BalanceUse() const { return m_balanceUse; }
    qint64 Mileage() const { return m_mileage; }
    qint64 Balance() const { return m_balance; }
    qint64 MileageLeft() const { return m_mileage - m_mileageUse; }
    qint64 BalanceLeft() const { return m_balance - m_balanceUse; }
    // The toggles' rows: the amount shown and the part paid now (0 or all of it).
    qint64 InAmt() const { return m_inAmt; }
    qint64 OutAmt() const { return m_outAmt; }
    qint64 InPaid() const { return m_inOn ? m_inAmt : 0; }
    qint64 OutPaid() const { return m_outOn ? m_outAmt : 0; }
    bool InOn() const { return m_inOn; }
    bool OutOn() const { return m_outOn; }
    // The toggles are offered when the customer owes anything of that kind at all.
    bool InEnabled() const { return m_inEnabled; }
    bool OutEnabled() const { return m_outEnabled; }
    TPayKind PayKind() const { return m_payKind; }
    bool ByCard() const { return m_payKind != TPayKind::Cash; }
    bool VatSeparate() const { return m_vatSeparate; }

    // The clerk's actions, each as the dialogs run it.
    void SetDiscount(qint64 discount);
    // The most that may be used now: what is still due without this use, at most what the
    // customer has.
    qint64 BalanceMaximum() const;
    qint64 MileageMaximum() const;
    // False (nothing changes) when the entered amount is above the maximum.
    bool UseBalance(qint64 entered);
    bool UseMileage(qint64 entered);
    void CancelBalanceUse();
    void CancelMileageUse();
    void ToggleIn();
    void ToggleOut();
    void SetPayKind(TPayKind payKind);
    void SetVatSeparate(bool separate);
    // Card and cash receipt take at most the amount due; cash beyond it is change until the
    // top-up takes part of it.
    void SetPayment(qint64 payment);
    void SetTopUp(qint64 topUp);

    // The payment map handed to the transaction (Van_Log_Idx 0; Receipt_Issue 1 for a cash
    // receipt until the action knows whether the terminal issued one).
    THashMap PaymentMap(qint64 customerId, int paymentScreen, bool mileageSave) const;

private:
    qint64 discountCap() const;
    bool shopRule() const;
    void follow(TPaymentFollow rule);
    // A use replaces the earlier use of its kind, within its maximum.
    bool use(qint64 &slot, qint64 maximum, qint64 entered, TPaymentFollow rule);
    void clearUses();

    const TPaymentInfoKind &m_kind;
    int m_payDiv;
    qint64 m_base = 0;
    qint64 m_chosenIn = 0, m_chosenOut = 0;
    qint64 m_discount = 0;
    qint64 m_payment = 0, m_change = 0, m_topUp = 0;
    qint64 m_mileage = 0, m_balance = 0;
    qint64 m_mileageUse = 0, m_balanceUse = 0;
    qint64 m_inAmt = 0, m_outAmt = 0;
    bool m_inOn = false, m_outOn = false;
    bool m_inEnabled = false, m_outEnabled = false;
    TPayKind m_payKind = TPayKind::Cash;
    bool m_vatSeparate = false;
};

// What a payment dialog finds when it opens. Each lookup runs on a connection of its own; a
// failure is shown with its error code and logged under the dialog's unit and the lookup's
// name, and loading goes on with the safe value (no terminal, no printer, defaults).
struct TPaymentInfoSetup
{
    int TerminalDiv = TerminalDiv::Off;
    int PrinterKind = 0;   // Device_Kind of the receipt printer, 0 none
    TMessageChoice Message = TMessageChoice::DontSend;
    bool MileageSave = false;
    int PrintCount = 1;
    bool GoodListPrint = true;
    std::optional<TDBHashMap> Customer;
};
TPaymentInfoSetup LoadPaymentInfoSetup(const TPaymentInfoKind &kind, qint64 customerId, const QString &unit);
