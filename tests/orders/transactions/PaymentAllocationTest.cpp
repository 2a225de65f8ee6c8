/*
 * Checks how one payment is split over order lines, and how the VAT and mileage that go with it
 * are rounded. A table of cases gives a pool of money, an amount due and the shop's settings; the
 * line-by-line test installs the settings, lets AllocatePayment change a pool and a share in
 * place, and compares both with the table. The other tests carry one pool through two lines, load
 * a pool from a map, and call the rounding functions directly. The mileage settings live in the
 * global gSystemConfig, so each table row runs under a SettingsGuard that puts the old
 * configuration back.
 */
#include "orders/transactions/uPaymentAllocation.h"

#include "foundation/uHashMap.h"
#include "foundation/uParams.h"

#include <gtest/gtest.h>

#include <limits>

#include <vector>

namespace {

// The shop's mileage settings for one case.
struct Settings
{
    // Both switches are on by default, so a row that passes {} lets new and earlier lines earn
    // alike. The rows for one-sided shops pass {0, 1, ...} or {1, 0, ...}.
    int saveAtReception = 1; // "선불"
    int saveLater = 1;       // "후불"
    // The rates are percentages, not fractions: 1.0 on 3,500 is 35 before rounding.
    double cashRate = 1.0;
    double cardRate = 1.5;
};

// One row of the table. Rows are filled by position, so the order of the members is part of the
// table: moving or inserting one shifts each value behind it, and a number could land in the wrong
// member and still compile.
struct Case
{
    const char *name;
    TPaymentPool pool;
    // Goes into the share as RCharge, before the discount. AllocatePayment lowers it there, so
    // 10,000 due with a discount of 2,000 comes back as 8,000.
    qint64 due;
    int paymentDiv = PaymentDiv::NewLine;
    // When true, the pool's In_Amt and Out_Amt stay as they were while the share still gets its
    // own amount: the release row pays 3,000 of 5,000 and the pool keeps In_Amt 9,000.
    bool keep = false;
    // Mileage needs this and the pool's Mileage_Div at 1, besides the shop's switch for the kind
    // of line; one zero among them and the line earns nothing.
    int goodMileageDiv = 1;
    Settings settings = {};
    TProcShare share;      // expected, RCharge after the discount
    TPaymentPool poolAfter;
};

TPaymentPool pool(qint64 cash, qint64 card = 0, qint64 mileage = 0, qint64 balance = 0, qint64 discount = 0,
                  qint64 vat = 0, int mileageDiv = 0, qint64 inAmt = 0, qint64 outAmt = 0)
{
    TPaymentPool p;
    p.Cash_Amt = cash;
    p.Card_Amt = card;
    p.Mileage_Use_Amt = mileage;
    p.Balance_Use_Amt = balance;
    p.DCharge = discount;
    p.Vat = vat;
    p.Mileage_Div = mileageDiv;
    // The money still to hand out, so it is the sum of the four kinds; discount and VAT stay out
    // of it. An expected pool(2000, 5000) therefore also demands a Rest_Amt of 7,000.
    p.Rest_Amt = cash + card + mileage + balance;
    p.In_Amt = inAmt;
    p.Out_Amt = outAmt;
    return p;
}

TProcShare share(qint64 rcharge, qint64 cash, qint64 card = 0, qint64 mileage = 0, qint64 balance = 0, qint64 discount = 0,
                 qint64 vat = 0)
{
    TProcShare s;
    // Given by hand and not summed from the money, because a line may stay partly unpaid: 5,000
    // due from an empty pool keeps RCharge 5,000 with IAmt 0.
    s.RCharge = rcharge;
    s.Cash_Amt = cash;
    s.Card_Amt = card;
    s.Mileage_Use_Amt = mileage;
    s.Balance_Use_Amt = balance;
    s.DCharge = discount;
    s.IAmt = cash + card + mileage + balance;
    s.Vat = vat;
    return s;
}

// Takes the share by value, so the change works on a copy and the result can sit inside a table
// row. It serves the fields share() has no parameter for, such as Payment_Div or Cash_Mileage.
template <typename F>
TProcShare with(TProcShare s, F change)
{
    change(s);
    return s;
}

template <typename F>
TPaymentPool with(TPaymentPool p, F change)
{
    change(p);
    return p;
}

// Holds the shop's configuration for one scope. AllocatePayment takes no settings argument, so
// they have to be put into gSystemConfig; the destructor copies the whole configuration back, also
// when an exception leaves the scope early.
class SettingsGuard
{
public:
    // m_saved is filled before the body runs, so it holds the values from before the change.
    explicit SettingsGuard(const Settings &s) : m_saved(gSystemConfig)
    {
        gSystemConfig.MileageSaveDiv01 = s.saveAtReception;
        gSystemConfig.MileageSaveDiv02 = s.saveLater;
        gSystemConfig.CashSaveRate = s.cashRate;
        gSystemConfig.CardSaveRate = s.cardRate;
    }
    ~SettingsGuard() { gSystemConfig = m_saved; }

private:
    TSystemConfig m_saved;
};

const std::vector<Case> &cases()
{
    // Built once, at the first call. Rows with a VAT pool of 99,999 hold more than the line can
    // use, so the rounded tenth decides; the row with 200 holds less than the 500 that 5,000 would
    // take, so the pool decides. Where the pool has no VAT the share gets none, whatever was paid.
    static const std::vector<Case> all = {
        {"money kinds in the order cash, card, mileage use, balance use",
         pool(3000, 4000, 2000, 5000), 10000, PaymentDiv::NewLine, false, 0, {},
         share(10000, 3000, 4000, 2000, 1000), pool(0, 0, 0, 4000)},
        {"a discount larger than the line leaves nothing to pay and keeps the money",
         pool(5000, 0, 0, 0, 30000), 25000, PaymentDiv::NewLine, false, 0, {},
         share(0, 0, 0, 0, 0, 25000), pool(5000, 0, 0, 0, 5000)},
        {"the discount comes before the money",
         pool(8000, 0, 0, 0, 2000), 10000, PaymentDiv::NewLine, false, 0, {},
         share(8000, 8000, 0, 0, 0, 2000), pool(0)},
        {"card stays with a line that cash covered",
         pool(12000, 5000), 10000, PaymentDiv::NewLine, false, 0, {},
         share(10000, 10000), pool(2000, 5000)},
        {"VAT of 15,000 paid is 1,500", pool(15000, 0, 0, 0, 0, 99999), 15000, PaymentDiv::NewLine, false, 0, {},
         share(15000, 15000, 0, 0, 0, 0, 1500), with(pool(0), [](TPaymentPool &p) { p.Vat = 99999 - 1500; })},
        {"VAT of 1,050 paid rounds up to 110", pool(1050, 0, 0, 0, 0, 99999), 1050, PaymentDiv::NewLine, false, 0, {},
         share(1050, 1050, 0, 0, 0, 0, 110), with(pool(0), [](TPaymentPool &p) { p.Vat = 99999 - 110; })},
        {"VAT of 1,049 paid rounds down to 100", pool(1049, 0, 0, 0, 0, 99999), 1049, PaymentDiv::NewLine, false, 0, {},
         share(1049, 1049, 0, 0, 0, 0, 100), with(pool(0), [](TPaymentPool &p) { p.Vat = 99999 - 100; })},
        {"the last of the VAT pool may be less than the tenth", pool(5000, 0, 0, 0, 0, 200), 5000, PaymentDiv::NewLine,
         false, 0, {}, share(5000, 5000, 0, 0, 0, 0, 200), pool(0)},
        {"card mileage at 1.5 % of 10,000 is 150",
         pool(0, 10000, 0, 0, 0, 0, 1), 10000, PaymentDiv::NewLine, false, 1, {},
         with(share(10000, 0, 10000), [](TProcShare &s) { s.Mileage_Div = 1; s.Card_Mileage = 150; }),
         pool(0, 0, 0, 0, 0, 0, 1)},
        {"cash mileage at 1 % of 3,500 rounds the half up to 40",
         pool(3500, 0, 0, 0, 0, 0, 1), 3500, PaymentDiv::NewLine, false, 1, {},
         with(share(3500, 3500), [](TProcShare &s) { s.Mileage_Div = 1; s.Cash_Mileage = 40; }),
         pool(0, 0, 0, 0, 0, 0, 1)},
        {"cash mileage at 1 % of 3,333 is 30",
         pool(3333, 0, 0, 0, 0, 0, 1), 3333, PaymentDiv::NewLine, false, 1, {},
         with(share(3333, 3333), [](TProcShare &s) { s.Mileage_Div = 1; s.Cash_Mileage = 30; }),
         pool(0, 0, 0, 0, 0, 0, 1)},
        {"balance use earns like cash, mileage use earns nothing",
         pool(0, 0, 2000, 3000, 0, 0, 1), 5000, PaymentDiv::NewLine, false, 1, {},
         with(share(5000, 0, 0, 2000, 3000), [](TProcShare &s) { s.Mileage_Div = 1; s.Cash_Mileage = 30; }),
         pool(0, 0, 0, 0, 0, 0, 1)},
        {"goods that earn no mileage earn none whatever the payment says",
         pool(3500, 0, 0, 0, 0, 0, 1), 3500, PaymentDiv::NewLine, false, 0, {},
         share(3500, 3500), pool(0, 0, 0, 0, 0, 0, 1)},
        {"a payment that earns no mileage earns none", pool(3500), 3500, PaymentDiv::NewLine, false, 1, {},
         share(3500, 3500), pool(0)},
        {"no mileage at reception when the shop earns only on later payments",
         pool(3500, 0, 0, 0, 0, 0, 1), 3500, PaymentDiv::NewLine, false, 1, {0, 1, 1.0, 1.5},
         share(3500, 3500), pool(0, 0, 0, 0, 0, 0, 1)},
        {"an earlier line earns when the shop earns on later payments",
         pool(3500, 0, 0, 0, 0, 0, 1, 9000), 3500, PaymentDiv::InShopLine, false, 1, {0, 1, 1.0, 1.5},
         with(share(3500, 3500), [](TProcShare &s) {
             // An earlier line also lowers the matching outstanding amount: 9,000 less the 3,500
             // paid leaves 5,500. In the released row further down the discount counts too, so
             // 1,000 and 3,000 together take Out_Amt from 9,000 to 5,000.
             s.Payment_Div = PaymentDiv::InShopLine; s.In_Amt = 3500; s.Mileage_Div = 1; s.Cash_Mileage = 40; }),
         pool(0, 0, 0, 0, 0, 0, 1, 5500)},
        {"an earlier line earns nothing when the shop earns only at reception",
         pool(3500, 0, 0, 0, 0, 0, 1, 9000), 3500, PaymentDiv::InShopLine, false, 1, {1, 0, 1.0, 1.5},
         with(share(3500, 3500), [](TProcShare &s) { s.Payment_Div = PaymentDiv::InShopLine; s.In_Amt = 3500; }),
         pool(0, 0, 0, 0, 0, 0, 1, 5500)},
        {"a released line books discount and money against the released amount",
         pool(3000, 0, 0, 0, 1000, 0, 0, 0, 9000), 5000, PaymentDiv::ReleasedLine, false, 0, {},
         with(share(4000, 3000, 0, 0, 0, 1000), [](TProcShare &s) { s.Payment_Div = PaymentDiv::ReleasedLine; s.Out_Amt = 4000; }),
         pool(0, 0, 0, 0, 0, 0, 0, 0, 5000)},
        {"at a release the pool's outstanding amounts stay as asked",
         pool(3000, 0, 0, 0, 0, 0, 0, 9000), 5000, PaymentDiv::InShopLine, true, 0, {},
         with(share(5000, 3000), [](TProcShare &s) { s.Payment_Div = PaymentDiv::InShopLine; s.In_Amt = 3000; }),
         pool(0, 0, 0, 0, 0, 0, 0, 9000)},
        {"an empty pool gives nothing", pool(0), 5000, PaymentDiv::NewLine, false, 0, {}, share(5000, 0), pool(0)},
    };
    return all;
}

// Uses EXPECT, so one wrong field does not hide the others of the same row. Payment_Div is left to
// the caller, because share() does not set it and the rows for new lines do not either.
void expectShare(const TProcShare &actual, const TProcShare &expected)
{
    EXPECT_EQ(actual.RCharge, expected.RCharge);
    EXPECT_EQ(actual.DCharge, expected.DCharge);
    EXPECT_EQ(actual.Cash_Amt, expected.Cash_Amt);
    EXPECT_EQ(actual.Card_Amt, expected.Card_Amt);
    EXPECT_EQ(actual.Mileage_Use_Amt, expected.Mileage_Use_Amt);
    EXPECT_EQ(actual.Balance_Use_Amt, expected.Balance_Use_Amt);
    EXPECT_EQ(actual.IAmt, expected.IAmt);
    EXPECT_EQ(actual.Vat, expected.Vat);
    EXPECT_EQ(actual.In_Amt, expected.In_Amt);
    EXPECT_EQ(actual.Out_Amt, expected.Out_Amt);
    EXPECT_EQ(actual.Mileage_Div, expected.Mileage_Div);
    EXPECT_EQ(actual.Cash_Mileage, expected.Cash_Mileage);
    EXPECT_EQ(actual.Card_Mileage, expected.Card_Mileage);
}

// What the line did not use must still be in the pool, so money taken from the wrong kind shows up
// here even when the share adds up.
void expectPool(const TPaymentPool &actual, const TPaymentPool &expected)
{
    EXPECT_EQ(actual.DCharge, expected.DCharge);
    EXPECT_EQ(actual.Cash_Amt, expected.Cash_Amt);
    EXPECT_EQ(actual.Card_Amt, expected.Card_Amt);
    EXPECT_EQ(actual.Mileage_Use_Amt, expected.Mileage_Use_Amt);
    EXPECT_EQ(actual.Balance_Use_Amt, expected.Balance_Use_Amt);
    EXPECT_EQ(actual.Vat, expected.Vat);
    EXPECT_EQ(actual.Rest_Amt, expected.Rest_Amt);
    EXPECT_EQ(actual.In_Amt, expected.In_Amt);
    EXPECT_EQ(actual.Out_Amt, expected.Out_Amt);
}

} // namespace

TEST(PaymentAllocation, FollowsTheRulesLineByLine)
{
    for (const Case &c : cases()) {
        // The compare helpers report their own source lines, so the row's name is what tells which
        // case failed.
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so the configuration is restored before the next row installs
        // its own.
        const SettingsGuard settings(c.settings);
        // A copy, because AllocatePayment draws the pool down and the table is const.
        TPaymentPool p = c.pool;
        TProcShare s;
        // Amount and kind of line must be in the share before the call: the kind decides which
        // mileage switch applies and whether In_Amt or Out_Amt is booked.
        s.RCharge = c.due;
        s.Payment_Div = c.paymentDiv;
        AllocatePayment(p, s, c.keep, c.goodMileageDiv);
        expectShare(s, c.share);
        EXPECT_EQ(s.Payment_Div, c.paymentDiv);
        expectPool(p, c.poolAfter);
    }
}

TEST(PaymentAllocation, SpreadsTheVatPoolOverLinesInOrder)
{
    // 13,000 paid would carry 1,300 of VAT, but the pool holds 1,000. The first line takes its
    // full tenth, 800; the second would take 500 and gets the 200 that remain.
    TPaymentPool p = pool(13000, 0, 0, 0, 0, 1000);
    std::vector<qint64> vats;
    for (const qint64 due : {8000, 5000}) {
        // A fresh share per line but one pool for both, so the second call draws on what the first
        // has left.
        TProcShare s;
        s.RCharge = due;
        AllocatePayment(p, s, false, 0);
        vats.push_back(s.Vat);
    }
    EXPECT_EQ(vats, (std::vector<qint64>{800, 200}));
    EXPECT_EQ(p.Vat, 0);
}

TEST(PaymentAllocation, PoolLoadsFromThePaymentMapAndRefusesAMissingKey)
{
    THashMap map;
    const std::pair<const char *, qint64> values[] = {
        {"DCharge", 100}, {"Card_Amt", 2000}, {"Cash_Amt", 3000}, {"Balance_Use_Amt", 400}, {"Mileage_Use_Amt", 50},
        {"Vat", 60}, {"Mileage_Div", 1}, {"Balance_Add_Amt", 700}, {"In_Amt", 800}, {"Out_Amt", 900}};
    for (const auto &[key, value] : values)
        map.Add(key, value);
    const TPaymentPool p = LoadPaymentPool(map);
    // Rest_Amt has no key in the map; it is added up from the four kinds of money, 5,450 here. The
    // discount, the VAT and the 700 to be added to the balance are not part of it.
    EXPECT_EQ(p.Rest_Amt, 2000 + 3000 + 400 + 50);
    EXPECT_EQ(p.Balance_Add_Amt, 700);
    EXPECT_EQ(p.In_Amt, 800);
    EXPECT_EQ(p.Out_Amt, 900);
    EXPECT_EQ(p.Mileage_Div, 1);

    // A map that lacks keys has to throw; loading zeros instead would make a missing amount look
    // like money that was not paid.
    THashMap partial;
    partial.Add("Cash_Amt", 3000);
    EXPECT_THROW(LoadPaymentPool(partial), std::exception);
}

TEST(PaymentAllocation, RoundsVatAndMileageHalfAwayFromZeroToTenWon)
{
    // Results go to the nearest ten, a half away from zero: 35 becomes 40, -35 becomes -40, 33.33
    // becomes 30 and 49.49 becomes 50. 999,999,999 at 100 % would round up to 1,000,000,000 and is
    // held at 999,999,999. A rate of 99,999 still counts and meets the same limit, while 1e300, a
    // negative rate and NaN give 0.
    const struct {
        qint64 amount;
        double rate;
        qint64 mileage;
    } mileage[] = {{10000, 1.5, 150}, {3500, 1.0, 40}, {3333, 1.0, 30}, {4999, 1.0, 50}, {4949, 1.0, 50},
                   {4940, 1.0, 50}, {4900, 1.1, 50}, {1000, 0.0, 0}, {-3500, 1.0, -40}, {12345, 2.5, 310},
                   // At the ends of the amounts and rates nothing overflows and the mileage stays an
                   // amount; a rate the shop keeps no such earns nothing.
                   {999999999, 100.0, 999999999}, {-999999999, 100.0, -999999999}, {999999999, 99999.0, 999999999},
                   {999999999, 0.001, 10000}, {1000, -5.0, 0}, {1000, 1e300, 0},
                   {1000, std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto &m : mileage)
        EXPECT_EQ(MileageOf(m.amount, m.rate), m.mileage) << m.amount << " at " << m.rate << " %";
    // The same rounding on a tenth of the amount: 1,050 gives 105 and so 110, 1,049 gives 104.9
    // and so 100, and negative amounts mirror the positive ones.
    const struct {
        qint64 amount;
        qint64 vat;
    } vat[] = {{15000, 1500}, {1050, 110}, {1049, 100}, {0, 0}, {-1050, -110}, {-1049, -100}};
    for (const auto &v : vat)
        EXPECT_EQ(VatOf(v.amount), v.vat) << v.amount;
}
