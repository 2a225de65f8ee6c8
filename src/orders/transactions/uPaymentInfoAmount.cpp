/*
 * Computes what a payment dialog charges and how the money is split, and loads the settings it
 * opens with. LoadPaymentInfoSetup reads the devices, print form, message template and customer.
 * TPaymentAmount starts from a base and changes with discounts, uses of mileage or balance,
 * toggles and the payment kind; follow() then picks the amount due or 0 by the rule in
 * TPaymentInfoKind, and SetPayment derives the change. PaymentMap turns the result into the
 * entries to be saved. SetChosen must run before SetCustomer where RowsLessChosen is set, because
 * the rows are reduced by the chosen amounts.
 */
#include "uPaymentInfoAmount.h"

#include "uPaymentAllocation.h"

#include "devices/uSingleRowTable.h"
#include "tables/master/uCustomerTable.h"
#include "tables/master/uMsgTemplateTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"

#include <algorithm>
#include <functional>

using F = TPaymentFollow;

// The F values say how the payment field reacts to an event: F::Due fills in the amount due, the
// others may set it to 0. Here a cash reception with a nonzero m_payDiv and no earlier amount
// toggled on opens at 0.
const TPaymentInfoKind kReceptionPaymentKind{
    QStringLiteral("fPaymentInfo01"), QStringLiteral("결제정보창"), QStringLiteral("lblRCharge"), QStringLiteral("접수금액"),
    /*Opening*/ F::ShopRule, /*Discount*/ F::ShopRule, /*MileageUse*/ F::ShopRuleOrBalance, /*MileageCancel*/ F::ShopRule,
    /*BalanceUse*/ F::Due, /*BalanceCancel*/ F::ShopRule, /*Toggle*/ F::ShopRuleOrReleased, /*PayKindChange*/ F::Due,
    /*OutstandingRows*/ true, /*RowsLessChosen*/ false, /*ChosenOutstandingInMap*/ false,
    /*MileageNeedsReleaseSetting*/ false, /*SecondNeedsPrinterOnlyWhenDriven*/ true, /*CustomerRequired*/ true,
    /*PrintFormBeforeCustomer*/ false, /*GoodListRow*/ false, /*AutoRun*/ true,
    QStringLiteral("접수증인쇄"), QStringLiteral("접수증 인쇄"), 1,
    QStringLiteral("접수는 정상 처리 됐으나\\n접수상품 목록 인쇄가 실패 했습니다.\\n프린터 설정 정보를 확인하시기 바랍니다.")};

// The payment follows the amount due after every event, as settling it is the dialog's purpose.
// There are no toggle rows, so the chosen amounts themselves go into the map as In_Amt and
// Out_Amt.
const TPaymentInfoKind kOutstandingPaymentKind{
    QStringLiteral("fPaymentInfo02"), QStringLiteral("미수금결제"), QStringLiteral("lblOCharge"), QStringLiteral("미입금액"),
    F::Due, F::Due, F::Due, F::Due, F::Due, F::Due, F::Due, F::Due,
    /*OutstandingRows*/ false, /*RowsLessChosen*/ false, /*ChosenOutstandingInMap*/ true,
    /*MileageNeedsReleaseSetting*/ false, /*SecondNeedsPrinterOnlyWhenDriven*/ false, /*CustomerRequired*/ false,
    /*PrintFormBeforeCustomer*/ true, /*GoodListRow*/ true, /*AutoRun*/ false,
    QStringLiteral("영수증인쇄"), QStringLiteral("영수증인쇄"), 7,
    QStringLiteral("미수금 결제는 정상 처리 됐으나\\n접수증 인쇄가 실패 했습니다.\\n프린터 설정 정보를 확인하시기 바랍니다.")};

// Opens with the full amount due, but a later discount or use of mileage follows the shop rule and
// may set the payment to 0. RowsLessChosen keeps the released garments from being counted in both
// the base and the toggle rows.
const TPaymentInfoKind kReleasePaymentKind{
    QStringLiteral("fPaymentInfo03"), QStringLiteral("상품출고"), QStringLiteral("lblRCharge"), QStringLiteral("미입금액"),
    /*Opening*/ F::Due, /*Discount*/ F::ShopRule, /*MileageUse*/ F::ShopRule, /*MileageCancel*/ F::ShopRule,
    /*BalanceUse*/ F::Due, /*BalanceCancel*/ F::ShopRule, /*Toggle*/ F::Due, /*PayKindChange*/ F::Due,
    /*OutstandingRows*/ true, /*RowsLessChosen*/ true, /*ChosenOutstandingInMap*/ false,
    /*MileageNeedsReleaseSetting*/ true, /*SecondNeedsPrinterOnlyWhenDriven*/ false, /*CustomerRequired*/ false,
    /*PrintFormBeforeCustomer*/ true, /*GoodListRow*/ true, /*AutoRun*/ false,
    QStringLiteral("출고증인쇄"), QStringLiteral("출고증 인쇄"), 2,
    QStringLiteral("출고는 정상 처리 됐으나\\n출고상품 목록 인쇄가 실패 했습니다.\\n프린터 설정 정보를 확인하시기 바랍니다.")};

TActionCaptions ActionCaptions(const TPaymentInfoKind &kind, TPayKind payKind, int terminalDiv)
{
    // Captions are given as main button, then second button. Cash is tested first because it never
    // involves the terminal, whatever terminalDiv says.
    if (payKind == TPayKind::Cash)
        return {kind.CashOkCaption, QStringLiteral("미인쇄")};
    if (terminalDiv == TerminalDiv::Driven)
        return {QStringLiteral("승인요청"), QStringLiteral("승인요청(전표만인쇄)")};
    return {kind.OtherVanOkCaption, QStringLiteral("미인쇄")};
}

bool ActionNeedsPrinter(const TPaymentInfoKind &kind, bool mainButton, TPayKind payKind, int terminalDiv)
{
    // The main button needs the printer even for cash, since it prints a slip for every payment
    // kind. For a card on a terminal not driven here, the second button needs it in the
    // outstanding and release dialogs but not at reception.
    if (mainButton)
        return true;
    if (payKind == TPayKind::Cash)
        return false;
    // The second button prints only the card slip, on the terminal's own printer; the reception
    // dialog asks for the receipt printer only when the terminal is driven here.
    return !kind.SecondNeedsPrinterOnlyWhenDriven || terminalDiv == TerminalDiv::Driven;
}

bool DeliveryRequestAccepted(const QString &ADate, const QDateTime &ANow)
{
    const QDateTime chosen = QDateTime::fromString(ADate.trimmed(), QStringLiteral("yyyy-MM-dd hh:mm"));
    if (!chosen.isValid())
        return false;
    // Seconds are dropped because the chosen time has none. At 14:05:40 a request for 14:05 still
    // passes and 14:04 is refused. Text that does not parse, including an empty one, was refused
    // above.
    const QDateTime minute(ANow.date(), QTime(ANow.time().hour(), ANow.time().minute()));
    return chosen >= minute;
}

bool MileagePreset(const TPaymentInfoKind &kind)
{
    // The release dialog also requires MileageSaveDiv02 to be 1; for the other two kinds
    // MileageDiv alone decides.
    return gSystemConfig.MileageDiv == 1 && (!kind.MileageNeedsReleaseSetting || gSystemConfig.MileageSaveDiv02 == 1);
}

// ---------------------------------------------------------------- the amounts

TPaymentAmount::TPaymentAmount(const TPaymentInfoKind &kind, int payDiv) : m_kind(kind), m_payDiv(payDiv) {}

void TPaymentAmount::SetBase(qint64 base)
{
    m_base = base;
    follow(m_kind.Opening);
}

void TPaymentAmount::SetChosen(qint64 inAmt, qint64 outAmt)
{
    m_chosenIn = inAmt;
    m_chosenOut = outAmt;
}

void TPaymentAmount::SetCustomer(const TDBHashMap &customer)
{
    m_mileage = customer.GetIntDef(QStringLiteral("Mileage"), 0);
    m_balance = customer.GetIntDef(QStringLiteral("Balance"), 0);
    // Uses belong to the previous customer's mileage and balance, so they are dropped. The payment
    // is not recalculated here.
    m_mileageUse = m_balanceUse = 0;
    if (!m_kind.OutstandingRows)
        return;
    const qint64 inAmt = customer.GetIntDef(QStringLiteral("In_Amt"), 0);
    const qint64 outAmt = customer.GetIntDef(QStringLiteral("Out_Amt"), 0);
    // At release the garments being released are paid in the first row; the toggles offer
    // what the customer owes besides.
    m_inAmt = m_kind.RowsLessChosen ? std::max<qint64>(0, inAmt - m_chosenIn) : inAmt;
    // With 10,000 owed and 4,000 of it chosen for release, the row offers 6,000. The floor of 0
    // covers chosen amounts larger than the customer's stored figure.
    m_outAmt = m_kind.RowsLessChosen ? std::max<qint64>(0, outAmt - m_chosenOut) : outAmt;
    m_inOn = m_outOn = false;
    m_inEnabled = inAmt >= 1;
    m_outEnabled = outAmt >= 1;
}

qint64 TPaymentAmount::discountCap() const
{
    // The whole amount before any reduction, and so the upper limit for a discount. It must not be
    // negative, because SetDiscount passes it to std::clamp as the upper bound with 0 as the
    // lower.
    return m_base + InPaid() + OutPaid();
}

qint64 TPaymentAmount::Due() const
{
    // Base 10,000 with 3,000 toggled on, less a discount of 1,000, mileage of 500 and balance of
    // 2,000, leaves 9,500.
    return discountCap() - m_discount - m_mileageUse - m_balanceUse;
}

qint64 TPaymentAmount::Vat() const
{
    // Calculated on demand from the current payment, so SetVatSeparate has nothing to refresh.
    return ByCard() && m_vatSeparate ? VatOf(std::max<qint64>(0, m_payment)) : 0;
}

qint64 TPaymentAmount::Total() const
{
    return ByCard() ? m_payment + Vat() : 0;
}

bool TPaymentAmount::shopRule() const
{
    // True means the payment defaults to the full amount due: an earlier unpaid amount is being
    // settled, a card is used, or m_payDiv is 0.
    return InPaid() > 0 || ByCard() || m_payDiv == 0;
}

void TPaymentAmount::follow(TPaymentFollow rule)
{
    bool due = true;
    switch (rule) {
    case F::Due:
        break;
    case F::ShopRule:
        due = shopRule();
        break;
    case F::ShopRuleOrBalance:
        due = shopRule() || m_balanceUse > 0;
        break;
    case F::ShopRuleOrReleased:
        due = shopRule() || OutPaid() > 0;
        break;
    }
    // Going through SetPayment also resets the top-up and recalculates the change, so neither
    // survives from the former amount.
    SetPayment(due ? Due() : 0);
}

void TPaymentAmount::clearUses()
{
    m_mileageUse = m_balanceUse = 0;
    m_topUp = m_change = 0;
}

void TPaymentAmount::SetDiscount(qint64 discount)
{
    // The uses were checked against the amount left under the old discount, so they are cleared
    // before the new one is set. A discount above the cap is cut to it, not refused.
    clearUses();
    m_discount = std::clamp<qint64>(discount, 0, discountCap());
    follow(m_kind.Discount);
}

qint64 TPaymentAmount::BalanceMaximum() const
{
    // The current balance use is not subtracted, so a new entry replaces the old one. With a
    // balance of 5,000, a cap of 10,000, a discount of 1,000 and mileage of 6,000, at most 3,000
    // can be used.
    return std::min(m_balance, discountCap() - m_discount - m_mileageUse);
}

qint64 TPaymentAmount::MileageMaximum() const
{
    return std::min(m_mileage, discountCap() - m_discount - m_balanceUse);
}

bool TPaymentAmount::use(qint64 &slot, qint64 maximum, qint64 entered, TPaymentFollow rule)
{
    // Too large an entry is refused with nothing changed, so the caller can report it. A negative
    // entry counts as 0.
    if (entered > maximum)
        return false;
    slot = std::max<qint64>(0, entered);
    follow(rule);
    return true;
}

bool TPaymentAmount::UseBalance(qint64 entered)
{
    return use(m_balanceUse, BalanceMaximum(), entered, m_kind.BalanceUse);
}

bool TPaymentAmount::UseMileage(qint64 entered)
{
    return use(m_mileageUse, MileageMaximum(), entered, m_kind.MileageUse);
}

void TPaymentAmount::CancelBalanceUse()
{
    m_balanceUse = 0;
    follow(m_kind.BalanceCancel);
}

void TPaymentAmount::CancelMileageUse()
{
    m_mileageUse = 0;
    follow(m_kind.MileageCancel);
}

void TPaymentAmount::ToggleIn()
{
    // Toggling moves the cap that limits both uses, so they must be entered again. With base
    // 5,000, a row of 3,000 and a discount of 7,000, switching the row off cuts the discount to
    // 5,000 and leaves 0 due.
    clearUses();
    m_inOn = !m_inOn;
    // A discount given while the amount was paid must not leave the amount due below 0.
    m_discount = std::min(m_discount, discountCap());
    follow(m_kind.Toggle);
}

void TPaymentAmount::ToggleOut()
{
    clearUses();
    m_outOn = !m_outOn;
    m_discount = std::min(m_discount, discountCap());
    follow(m_kind.Toggle);
}

void TPaymentAmount::SetPayKind(TPayKind payKind)
{
    // Set before follow(), because the shop rule and the card limit in SetPayment both depend on
    // the kind.
    m_payKind = payKind;
    m_change = m_topUp = 0;
    follow(m_kind.PayKindChange);
}

void TPaymentAmount::SetVatSeparate(bool separate)
{
    m_vatSeparate = separate;
}

void TPaymentAmount::SetPayment(qint64 payment)
{
    const qint64 due = Due();
    m_payment = std::max<qint64>(0, payment);
    // A card is never charged more than is due, while cash may exceed it. With 9,500 due, an entry
    // of 10,000 becomes 9,500 by card, but stays 10,000 in cash with 500 change.
    if (ByCard() && m_payment > due)
        m_payment = std::max<qint64>(0, due);
    m_topUp = 0;
    m_change = std::max<qint64>(0, m_payment - due);
}

void TPaymentAmount::SetTopUp(qint64 topUp)
{
    // Only money beyond the amount due can be added to the balance. With 9,500 due and 20,000 paid
    // the surplus is 10,500; a top-up of 5,000 leaves 5,500 change.
    const qint64 surplus = std::max<qint64>(0, m_payment - Due());
    m_topUp = std::clamp<qint64>(topUp, 0, surplus);
    m_change = std::max<qint64>(0, m_payment - Due() - m_topUp);
}

THashMap TPaymentAmount::PaymentMap(qint64 customerId, int paymentScreen, bool mileageSave) const
{
    const bool card = m_payKind == TPayKind::Card;
    // Cash is what settles the amount due, without change or top-up: 20,000 - 5,500 - 5,000 =
    // 9,500. The top-up has its own entry and is added once to Total_Amt, which does not include
    // Vat.
    const qint64 cash = card ? 0 : m_payment - m_change - m_topUp;
    const qint64 cardAmt = card ? m_payment : 0;
    THashMap map;
    map.Add(QStringLiteral("Customer_Id"), customerId);
    map.Add(QStringLiteral("Total_Amt"), cash + cardAmt + m_mileageUse + m_balanceUse + m_topUp);
    map.Add(QStringLiteral("Cash_Amt"), cash);
    map.Add(QStringLiteral("Card_Amt"), cardAmt);
    map.Add(QStringLiteral("Vat"), Vat());
    map.Add(QStringLiteral("Balance_Use_Amt"), m_balanceUse);
    map.Add(QStringLiteral("Mileage_Use_Amt"), m_mileageUse);
    map.Add(QStringLiteral("In_Amt"), m_kind.ChosenOutstandingInMap ? m_chosenIn : InPaid());
    map.Add(QStringLiteral("Out_Amt"), m_kind.ChosenOutstandingInMap ? m_chosenOut : OutPaid());
    map.Add(QStringLiteral("DCharge"), m_discount);
    map.Add(QStringLiteral("Balance_Add_Amt"), m_topUp);
    map.Add(QStringLiteral("Payment_Screen"), paymentScreen);
    map.Add(QStringLiteral("Van_Log_Idx"), 0);
    map.Add(QStringLiteral("Mileage_Div"), mileageSave ? 1 : 0);
    map.Add(QStringLiteral("Receipt_Issue"), m_payKind == TPayKind::CashReceipt ? 1 : 0);
    return map;
}

// ---------------------------------------------------------------- the opening lookups

namespace {

// Runs one lookup on a connection of its own; a failure is shown with the code and logged.
void lookup(int code, const QString &unit, const QString &routine, const std::function<void(TDBConnection &)> &body)
{
    // Each lookup catches its own failure, so one unreadable table leaves its setting as it was
    // and the remaining lookups still run.
    try {
        TDBConnection connection;
        connection.DBOpen();
        body(connection);
    } catch (const std::exception &e) {
        ShowErrorCode(code, unit, routine, 0, e);
    }
}

} // namespace

TPaymentInfoSetup LoadPaymentInfoSetup(const TPaymentInfoKind &kind, qint64 customerId, const QString &unit)
{
    TPaymentInfoSetup setup;
    setup.MileageSave = MileagePreset(kind);
    lookup(ErrorCode::CustomerSelect, unit, QStringLiteral("SetCardDeviceInfo"), [&](TDBConnection &c) {
        const TDBHashMapList rows = TCardDeviceTable::Select(c, TDBHashMap());
        const qint64 div = rows.isEmpty() ? qint64(TerminalDiv::Off)
                                          : rows.first().GetIntDef(QStringLiteral("Device_Div"), TerminalDiv::Off);
        // A value other than Driven or OtherVan is treated as Off, so the terminal is never driven
        // on an unknown setting.
        setup.TerminalDiv = div == TerminalDiv::Driven || div == TerminalDiv::OtherVan ? int(div) : int(TerminalDiv::Off);
    });
    lookup(ErrorCode::CustomerSelect, unit, QStringLiteral("SetPrintDeviceInfo"), [&](TDBConnection &c) {
        const TDBHashMapList rows = TPrinterDeviceTable::Select(c, TDBHashMap());
        setup.PrinterKind = rows.isEmpty() ? 0 : int(rows.first().GetIntDef(QStringLiteral("Device_Kind"), 0));
    });
    const auto printForm = [&] {
        lookup(ErrorCode::CustomerSelect, unit, QStringLiteral("SelectPrintForm"), [&](TDBConnection &c) {
            const TDBHashMapList rows = TPrintFormTable::Select(c, TDBHashMap());
            // Without a row both settings keep their defaults. With one, a Print_Count other than
            // 2 gives a single copy.
            if (rows.isEmpty())
                return;
            setup.PrintCount = rows.first().GetIntDef(QStringLiteral("Print_Count"), 1) == 2 ? 2 : 1;
            setup.GoodListPrint = rows.first().GetIntDef(QStringLiteral("Release_Good_List_Print"), 0) == 1;
        });
    };
    if (kind.PrintFormBeforeCustomer)
        printForm();
    lookup(ErrorCode::Failed, unit, QStringLiteral("SelectMsgTemplate"), [&](TDBConnection &c) {
        const TDBHashMapList rows = TMsgTemplateTable::Select(c, {{QStringLiteral("Template_Div"), kind.TemplateDiv}});
        // Must be read before the customer, because the customer lookup can only withdraw a Send
        // that has already been chosen.
        setup.Message = !rows.isEmpty() && rows.first().GetIntDef(QStringLiteral("Auto_Send"), 0) == 1
                            ? TMessageChoice::Send
                            : TMessageChoice::DontSend;
    });
    lookup(ErrorCode::CustomerSelect, unit, QStringLiteral("SelectCustomer"), [&](TDBConnection &c) {
        const TDBHashMapList rows = TCustomerTable::Select(c, {{QStringLiteral("Id"), customerId}});
        // Customer stays unset when no row matches, which the caller can test and which skips the
        // late print form lookup below.
        if (rows.isEmpty())
            return;
        setup.Customer = rows.first();
        // Without the customer's agreement no message goes unless the clerk presses "전송".
        if (setup.Message == TMessageChoice::Send && rows.first().GetIntDef(QStringLiteral("Sms_RecvAgree"), 0) != 1)
            setup.Message = TMessageChoice::None;
    });
    // Where the customer comes first, the print form is read only once one has been found.
    if (!kind.PrintFormBeforeCustomer && setup.Customer)
        printForm();
    return setup;
}
