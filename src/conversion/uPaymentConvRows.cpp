/*
 * Turns older payment acts, payment lines and cancellation lines into the values the payment steps
 * write. OldColumns finds the places of a fixed list of names in the row given to of, and Acts,
 * Lines and Cancellations then read it by enum position. Amounts pass through amount and amountOr,
 * which raise TOldAmountError for a value that is there but is no amount, so that the step can
 * name the row; other failures keep their own type. Each reader keeps a pointer to the last row
 * given, so its values must be taken before that row goes.
 */
#include "uPaymentConvRows.h"

#include "foundation/uMoneyRound.h"

#include <limits>
#include <memory>

namespace PaymentConvRows {

namespace {

// Returns the number of the first code that is equal, capital and small letters kept apart, and
// otherwise for a code outside the list. An older code that the list does not know therefore lands
// in otherwise without a failure.
int codeOf(const QString &code, std::initializer_list<std::pair<const char *, int>> map, int otherwise)
{
    for (const auto &[from, to] : map)
        if (code == QLatin1String(from))
            return to;
    return otherwise;
}

int paymentScreen(const QString &code)
{
    // S001200003 gives 2; a code outside the four gives 4, which none of them uses.
    return codeOf(code, {{"S001200001", 0}, {"S001200002", 1}, {"S001200003", 2}, {"S001200004", 3}}, 4);
}

int paymentKind(const QString &code)
{
    // Two older codes share kind 0, and an unknown or empty code joins them, so 0 does not tell
    // which of these it was.
    return codeOf(code, {{"S001300001", 0}, {"S001300002", 0}, {"S001300003", 1}, {"S001300004", 2}}, 0);
}

QStringList prefixed(const char *prefix, std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list << QLatin1String(prefix) + QLatin1String(name);
    return list;
}

} // namespace

// The two pointers set here are what the getters read, so of must come first; its result is this
// same reader, moved on by the next call.
const OldColumns &OldColumns::of(const TDBHashMap &row)
{
    m_row = &row;
    m_at = &m_places.In(row);
    return *this;
}

qint64 OldColumns::integer(int column) const
{
    const int at = (*m_at)[column];
    // A missing column raises with its name, as a null value does in the conversion.
    return at < 0 ? m_row->GetInt(m_names[column]) : variantText::toInt(m_row->ValueAt(at));
}

qint64 OldColumns::integerOr(int column, qint64 def) const { return m_row->IntAtDef((*m_at)[column], def); }

qint64 OldColumns::amount(int column) const
{
    const int at = (*m_at)[column];
    if (at < 0 || variantText::isNull(m_row->ValueAt(at)))
        return integer(column); // raises as the getter by name does
    // The cell is known to hold a value here, so the 0 is not used; the call adds the checks that
    // plain integer lacks.
    return amountOr(column, 0);
}

qint64 OldColumns::amountOr(int column, qint64 def) const
{
    const int at = (*m_at)[column];
    if (at < 0 || variantText::isNull(m_row->ValueAt(at)))
        return def;
    qint64 value = 0;
    // The general conversion error is raised again as TOldAmountError with the column's name,
    // since the steps catch that type alone and would otherwise end at the first such row.
    try {
        value = variantText::toInt(m_row->ValueAt(at));
    } catch (const TolviaError &e) {
        throw TOldAmountError(QStringLiteral("%1: %2").arg(m_names[column], e.message()));
    }
    if (!MoneyRound::InAmountRange(value))
        throw TOldAmountError(QStringLiteral("%1: %2 is beyond the amounts the shop takes").arg(m_names[column]).arg(value));
    return value;
}

namespace {

// The sum of older amounts, when it stays an amount the shop takes.
qint64 sumOf(std::initializer_list<qint64> amounts)
{
    // The overflow test comes before the range test, which would otherwise judge a wrapped sum.
    // 10000 in cash and 5000 by card, the rest 0, give 15000.
    qint64 sum = 0;
    for (const qint64 amount : amounts)
        if (__builtin_add_overflow(sum, amount, &sum))
            throw TOldAmountError(QStringLiteral("the sum of the amounts is beyond the integer range"));
    if (!MoneyRound::InAmountRange(sum))
        throw TOldAmountError(QStringLiteral("the sum of the amounts %1 is beyond the amounts the shop takes").arg(sum));
    return sum;
}

} // namespace

QString OldColumns::text(int column) const
{
    const int at = (*m_at)[column];
    if (at < 0 || variantText::isNull(m_row->ValueAt(at)))
        return m_row->GetString(m_names[column]); // raises as the getter by name does
    return variantText::toText(m_row->ValueAt(at));
}

QString OldColumns::textOrEmpty(int column) const { return m_row->StringAtDef((*m_at)[column], QString()); }

// ---- payment acts

namespace {

// The positions follow the names of actColumns one for one: aNo is 5 because TIE_PAY_NO comes
// after the five prefixed amounts. A column added to one list must go to the same place in the
// other, or the getters read a neighbour without notice.
enum ActColumn {
    aCash, aCard, aWallet, aMileage, aTopUp, aNo, aVanLog, aCustomer, aPayDate, aNotIn, aNotOut, aDiscount, aVat,
    aScreen, aMileageYn, aRegDate, aRegId, aChgDate, aChgId
};

QStringList actColumns()
{
    return prefixed("CUST_RECV_TIE_PAY_HIST_", {"CASH_PAY_AMT", "CARD_PAY_AMT", "WALLET_PAY_AMT", "MILEAGE_PAY_AMT", "ADD_WALLET_AMT"})
           + QStringList{QStringLiteral("TIE_PAY_NO"), QStringLiteral("VAN_HIST_SEQ"), QStringLiteral("CUST_NO")}
           + prefixed("CUST_RECV_TIE_PAY_HIST_", {"PAY_DATE", "NOT_IN_PAY_AMT", "NOT_OUT_PAY_AMT", "DISC_PAY_AMT", "VAT_PAY_AMT",
                                                  "SCREEN_KIND_CD", "MILEAGE_YN", "REG_DATE", "REG_ID", "CHG_DATE", "CHG_ID"});
}

} // namespace

Acts::Acts() : m_old(actColumns()) {}

TDBHashMap Acts::row(const TDBHashMap &old)
{
    static const std::shared_ptr<const TDBHashMapKeys> keys = TDBHashMapKeys::Make(
        {QStringLiteral("Idx"),             QStringLiteral("Van_Log_Idx"),    QStringLiteral("Customer_Id"),
         QStringLiteral("Cancel_Div"),      QStringLiteral("Proc_Time"),      QStringLiteral("Total_Amt"),
         QStringLiteral("Cash_Amt"),        QStringLiteral("Card_Amt"),       QStringLiteral("Balance_Use_Amt"),
         QStringLiteral("Mileage_Use_Amt"), QStringLiteral("In_Amt"),         QStringLiteral("Out_Amt"),
         QStringLiteral("DCharge"),         QStringLiteral("Vat"),            QStringLiteral("Balance_Add_Amt"),
         QStringLiteral("Payment_Screen"),  QStringLiteral("Mileage_Div"),    QStringLiteral("Receipt_Issue"),
         QStringLiteral("Reg_Time"),        QStringLiteral("Reg_Id"),         QStringLiteral("Modify_Time"),
         QStringLiteral("Modify_Id")});
    const OldColumns &o = m_old.of(old);
    // The five amounts of the total must all be there.
    const qint64 cash = o.amount(aCash), card = o.amount(aCard), wallet = o.amount(aWallet),
                 mileage = o.amount(aMileage), topUp = o.amount(aTopUp);
    const qint64 total = sumOf({cash, card, wallet, mileage, topUp});
    // The values stand in the order of keys, and the row pairs the two by position alone.
    // Total_Amt counts the top-up too, which is written again under Balance_Add_Amt.
    return TDBHashMap(keys, {o.integer(aNo),
                             o.integerOr(aVanLog, 0),
                             o.integer(aCustomer),
                             0,
                             o.time(aPayDate),
                             total,
                             cash,
                             card,
                             wallet,
                             mileage,
                             o.amountOr(aNotIn, 0),
                             o.amountOr(aNotOut, 0),
                             o.amountOr(aDiscount, 0),
                             o.amountOr(aVat, 0),
                             topUp,
                             paymentScreen(o.text(aScreen)),
                             o.text(aMileageYn) == u"Y" ? 1 : 0,
                             0,
                             o.time(aRegDate),
                             o.textOrEmpty(aRegId),
                             o.time(aChgDate),
                             o.textOrEmpty(aChgId)});
}

// ---- payment lines

namespace {

// Matched by position with lineColumns, as the acts are with theirs: lPayDate is 2, the first of
// the prefixed names.
enum LineColumn {
    lNo, lProc, lPayDate, lCash, lCard, lWallet, lMileage, lVat, lDiscount, lCashMileage, lCardMileage, lKind, lRegDate,
    lRegId, lChgDate, lChgId
};

QStringList lineColumns()
{
    return QStringList{QStringLiteral("TIE_PAY_NO"), QStringLiteral("Laundry_Proc_Idx")}
           + prefixed("CUST_RECV_PAY_HIST_", {"PAY_DATE", "CASH_PAY_AMT", "CARD_PAY_AMT", "WALLET_PAY_AMT", "MILEAGE_PAY_AMT",
                                              "VAT_PAY_AMT", "DISC_AMT", "CASH_MILEAGE_ADD_AMT", "CARD_MILEAGE_ADD_AMT",
                                              "PAY_KIND_CD", "REG_DATE", "REG_ID", "CHG_DATE", "CHG_ID"});
}

} // namespace

Lines::Lines() : m_old(lineColumns()) {}

TDBHashMap Lines::row(const TDBHashMap &old)
{
    static const std::shared_ptr<const TDBHashMapKeys> keys = TDBHashMapKeys::Make(
        {QStringLiteral("Payment_Idx"),     QStringLiteral("Laundry_Proc_Idx"), QStringLiteral("Cancel_Div"),
         QStringLiteral("Proc_Time"),       QStringLiteral("Cash_Amt"),         QStringLiteral("Card_Amt"),
         QStringLiteral("Balance_Use_Amt"), QStringLiteral("Mileage_Use_Amt"),  QStringLiteral("Vat"),
         QStringLiteral("DCharge"),         QStringLiteral("Cash_Mileage"),     QStringLiteral("Card_Mileage"),
         QStringLiteral("Payment_Div"),     QStringLiteral("Reg_Time"),         QStringLiteral("Reg_Id"),
         QStringLiteral("Modify_Time"),     QStringLiteral("Modify_Id"),        QStringLiteral("Idx")});
    const OldColumns &o = m_old.of(old);
    // Unlike the five amounts of an act, an amount missing or null here counts as 0; the two keys
    // must be there. The closing null is the place of the new Idx.
    return TDBHashMap(keys, {o.integer(lNo),
                             o.integer(lProc),
                             0,
                             o.time(lPayDate),
                             o.amountOr(lCash, 0),
                             o.amountOr(lCard, 0),
                             o.amountOr(lWallet, 0),
                             o.amountOr(lMileage, 0),
                             o.amountOr(lVat, 0),
                             o.amountOr(lDiscount, 0),
                             o.amountOr(lCashMileage, 0),
                             o.amountOr(lCardMileage, 0),
                             paymentKind(o.textOrEmpty(lKind)),
                             o.time(lRegDate),
                             o.textOrEmpty(lRegId),
                             o.time(lChgDate),
                             o.textOrEmpty(lChgId),
                             QVariant()});
}

// ---- cancellation lines

namespace {

// The first four must stay 0 to 3 in this order, as Cancellations::of reaches them by cCash + i.
enum CancelColumn { cCash, cCard, cWallet, cMileage, cPayDate, cProc, cChgDate, cChgId };

QStringList cancelColumns()
{
    return prefixed("CUST_RECV_PAY_HIST_", {"CASH_PAY_AMT", "CARD_PAY_AMT", "WALLET_PAY_AMT", "MILEAGE_PAY_AMT", "PAY_DATE"})
           + QStringList{QStringLiteral("Laundry_Proc_Idx")} + prefixed("CUST_RECV_PAY_HIST_", {"CHG_DATE", "CHG_ID"});
}

} // namespace

Cancellations::Cancellations() : m_old(cancelColumns()) {}

Cancellation Cancellations::of(const TDBHashMap &old)
{
    const OldColumns &o = m_old.of(old);
    Cancellation c;
    // The older row gives the cancelled amounts as negative numbers.
    for (int i = 0; i < 4; ++i) {
        // An older cash amount of -3000 becomes 3000 in Amounts[0]. The lowest 64-bit integer is
        // refused first, since negating it would overflow.
        const qint64 amount = o.amount(cCash + i);
        if (amount == std::numeric_limits<qint64>::min())
            throw TOldAmountError(QStringLiteral("the cancelled amount %1 has no opposite within the integer range").arg(amount));
        c.Amounts[i] = -amount;
    }
    c.CancelTime = o.time(cPayDate);
    c.LaundryProcIdx = o.integer(cProc);
    c.ModifyTime = o.time(cChgDate);
    // ModifyId is read as a required text, where acts and lines take an empty one.
    c.ModifyId = o.text(cChgId);
    return c;
}

} // namespace PaymentConvRows
