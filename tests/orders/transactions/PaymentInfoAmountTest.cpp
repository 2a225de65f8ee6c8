// The amounts of the payment dialogs, walked through the clerk's actions as tables: each case
// is a dialog, a shop setting, what the customer has, the actions in order and the amounts the
// dialog then shows.
#include "RecordingPresenter.h"
#include "TempShop.h"

#include "orders/transactions/uPaymentInfoAmount.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <vector>

namespace {

// Rows fill these by position, as {mileage, balance, inAmt, outAmt}, so a short list such as
// {10000, 8000} is a customer with mileage and balance and nothing outstanding. Reordering the
// fields would silently change the meaning of the rows.
struct Customer
{
    qint64 mileage = 0, balance = 0, inAmt = 0, outAmt = 0;
};

// One action of the clerk.
struct Step
{
    enum Op { Discount, Payment, TopUp, Balance, Mileage, CancelBalance, CancelMileage, ToggleIn, ToggleOut, Cash, Card,
              CashReceipt, VatSeparate, VatIncluded };
    Op op;
    // Read by the Discount, Payment, TopUp, Balance and Mileage steps. apply ignores it for the
    // others, which is why a row can write just {S::Card}.
    qint64 value = 0;
};

struct Shown
{
    // Rows give these by position. The total is the payment plus the separate VAT for card and
    // cash receipt, as in 37,500 + 3,750 = 41,250, while the cash rows expect 0 there.
    qint64 due, payment, change, topUp, vat, total;
};

struct Case
{
    const char *name;
    const TPaymentInfoKind *kind;
    // 0 in the prepaid rows and 1 in the postpaid ones. With 1 an action can put the payment back
    // to 0: a release of 20,000 opens with the payment at 20,000, and a mileage use of 2,000 then
    // leaves 18,000 due with a payment of 0.
    int payDiv;
    qint64 base;
    Customer customer;
    std::vector<Step> steps;
    Shown shown;
    // -1 can't be a real discount, so it marks rows that don't check it and leaves 0 free as an
    // expected value.
    qint64 discount = -1; // checked when set
    // The rows of kCases leave both at 0. MapCase has the same pair and does use it.
    qint64 chosenIn = 0, chosenOut = 0;
};

// A case's name as a test name: its words joined by underscores.
template <typename C>
std::string caseName(const ::testing::TestParamInfo<C> &info)
{
    // GoogleTest accepts only letters, digits and underscores in a parameterized test name, and
    // the names must be unique within a suite. "VAT separate on 37,500" becomes
    // VAT_separate_on_37_500, so two row names that differ only in punctuation would clash.
    std::string name;
    for (const char *p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

// The results of UseBalance and UseMileage are dropped here, so a refused use shows only through
// amounts that stay as they were. A new Op needs its own case, because without one the step would
// do nothing.
void apply(TPaymentAmount &a, const Step &s)
{
    switch (s.op) {
    case Step::Discount: a.SetDiscount(s.value); break;
    case Step::Payment: a.SetPayment(s.value); break;
    case Step::TopUp: a.SetTopUp(s.value); break;
    case Step::Balance: a.UseBalance(s.value); break;
    case Step::Mileage: a.UseMileage(s.value); break;
    case Step::CancelBalance: a.CancelBalanceUse(); break;
    case Step::CancelMileage: a.CancelMileageUse(); break;
    case Step::ToggleIn: a.ToggleIn(); break;
    case Step::ToggleOut: a.ToggleOut(); break;
    case Step::Cash: a.SetPayKind(TPayKind::Cash); break;
    case Step::Card: a.SetPayKind(TPayKind::Card); break;
    case Step::CashReceipt: a.SetPayKind(TPayKind::CashReceipt); break;
    case Step::VatSeparate: a.SetVatSeparate(true); break;
    case Step::VatIncluded: a.SetVatSeparate(false); break;
    }
}

// Builds the customer's row in memory, so the amounts are tested without a database. The keys have
// to match the column names under which TPaymentAmount looks the values up.
TDBHashMap customerRow(const Customer &c)
{
    return TDBHashMap{{"Id", 7}, {"Mileage", c.mileage}, {"Balance", c.balance}, {"In_Amt", c.inAmt}, {"Out_Amt", c.outAmt}};
}

// The dialog as it stands after opening: the garments' amounts, the base, the customer row.
TPaymentAmount opened(const Case &c)
{
    // The chosen amounts go in before the base and the customer row. PaymentMapCase repeats this
    // order by hand, so a change to the opening has to be made in both places.
    TPaymentAmount a(*c.kind, c.payDiv);
    a.SetChosen(c.chosenIn, c.chosenOut);
    a.SetBase(c.base);
    a.SetCustomer(customerRow(c.customer));
    return a;
}

// The tables hold pointers, so building them only takes the addresses of the kinds. A kind's
// contents are first read when a test runs, and the tables therefore don't depend on the kinds
// being initialized before them.
const TPaymentInfoKind *const recv = &kReceptionPaymentKind;
const TPaymentInfoKind *const outst = &kOutstandingPaymentKind;
const TPaymentInfoKind *const rel = &kReleasePaymentKind;
using S = Step;

// The last braces of a row are the Shown values, sometimes followed by the discount. In the row
// that takes an outstanding amount out again, 30,000 + 5,000 allows a discount of 35,000, and the
// second toggle removes the 5,000 and cuts the discount to 30,000. VAT is a tenth rounded to ten
// won: 37,550 gives 3,755 and so 3,760, total 41,310, while 12,340 gives 1,234 and so 1,230, total
// 13,570.
const Case kCases[] = {
    // The opening.
    {"prepaid reception opens with the whole amount", recv, 0, 37000, {}, {}, {37000, 37000, 0, 0, 0, 0}},
    {"postpaid reception opens at 0", recv, 1, 37000, {}, {}, {37000, 0, 0, 0, 0, 0}},
    {"postpaid reception: the in-shop toggle sets the payment", recv, 1, 37000, {0, 0, 5000, 0}, {{S::ToggleIn}},
     {42000, 42000, 0, 0, 0, 0}},
    {"postpaid reception: the released toggle sets the payment too", recv, 1, 37000, {0, 0, 0, 4000}, {{S::ToggleOut}},
     {41000, 41000, 0, 0, 0, 0}},
    {"a second press of the toggle takes the amount out again", recv, 0, 37000, {0, 0, 5000, 0},
     {{S::ToggleIn}, {S::ToggleIn}}, {37000, 37000, 0, 0, 0, 0}},
    {"release opens with the whole amount whatever the shop takes", rel, 1, 20000, {}, {}, {20000, 20000, 0, 0, 0, 0}},
    {"outstanding opens with the whole amount", outst, 1, 42000, {}, {}, {42000, 42000, 0, 0, 0, 0}},

    // Mileage and balance uses under the shop's payment setting.
    {"postpaid reception: a mileage use alone leaves the payment at 0", recv, 1, 30000, {10000, 0}, {{S::Mileage, 5000}},
     {25000, 0, 0, 0, 0, 0}},
    {"postpaid reception: a mileage use after a balance use sets the payment", recv, 1, 30000, {10000, 8000},
     {{S::Balance, 8000}, {S::Mileage, 5000}}, {17000, 17000, 0, 0, 0, 0}},
    {"postpaid reception: a balance use always sets the payment", recv, 1, 30000, {0, 8000}, {{S::Balance, 8000}},
     {22000, 22000, 0, 0, 0, 0}},
    {"postpaid reception: cancelling the balance use goes back to 0", recv, 1, 30000, {0, 8000},
     {{S::Balance, 8000}, {S::CancelBalance}}, {30000, 0, 0, 0, 0, 0}},
    {"a new balance use replaces the earlier one", recv, 0, 30000, {0, 50000}, {{S::Balance, 10000}, {S::Balance, 4000}},
     {26000, 26000, 0, 0, 0, 0}},
    {"a use above its maximum changes nothing", recv, 0, 30000, {0, 50000}, {{S::Balance, 30001}},
     {30000, 30000, 0, 0, 0, 0}},
    {"postpaid release: a mileage use leaves the payment at 0", rel, 1, 20000, {5000, 0}, {{S::Mileage, 2000}},
     {18000, 0, 0, 0, 0, 0}},
    {"postpaid release: a discount leaves the payment at 0", rel, 1, 20000, {}, {{S::Discount, 1000}},
     {19000, 0, 0, 0, 0, 0}},
    {"postpaid release: a balance use sets the payment", rel, 1, 20000, {0, 5000}, {{S::Balance, 3000}},
     {17000, 17000, 0, 0, 0, 0}},
    {"postpaid release: cancelling the balance use goes back to 0", rel, 1, 20000, {0, 5000},
     {{S::Balance, 3000}, {S::CancelBalance}}, {20000, 0, 0, 0, 0, 0}},
    {"postpaid release: card keeps following the amount due", rel, 1, 20000, {5000, 0}, {{S::Card}, {S::Mileage, 2000}},
     {18000, 18000, 0, 0, 0, 18000}},
    {"postpaid release: with the in-shop amount paid the payment follows", rel, 1, 20000, {5000, 0, 3000, 0},
     {{S::ToggleIn}, {S::Mileage, 2000}}, {21000, 21000, 0, 0, 0, 0}},
    {"postpaid release: only the released amount included, a mileage use gives 0", rel, 1, 20000, {5000, 0, 0, 3000},
     {{S::ToggleOut}, {S::Mileage, 2000}}, {21000, 0, 0, 0, 0, 0}},
    {"prepaid release follows the amount due", rel, 0, 20000, {5000, 0}, {{S::Mileage, 2000}, {S::Discount, 500}},
     {19500, 19500, 0, 0, 0, 0}},
    {"outstanding: the payment always follows the amount due", outst, 1, 42000, {5000, 4000},
     {{S::Mileage, 2000}, {S::Balance, 3000}, {S::CancelMileage}}, {39000, 39000, 0, 0, 0, 0}},

    // Discount.
    {"a discount above everything due is cut to it", recv, 0, 30000, {0, 0, 5000, 0},
     {{S::ToggleIn}, {S::Discount, 40000}}, {0, 0, 0, 0, 0, 0}, 35000},
    {"a discount cancels both uses", recv, 0, 30000, {5000, 5000}, {{S::Mileage, 2000}, {S::Balance, 3000}, {S::Discount, 1000}},
     {29000, 29000, 0, 0, 0, 0}, 1000},
    {"taking an outstanding amount out again cuts the discount with it", recv, 0, 30000, {0, 0, 5000, 0},
     {{S::ToggleIn}, {S::Discount, 35000}, {S::ToggleIn}}, {0, 0, 0, 0, 0, 0}, 30000},
    {"outstanding: a discount above the unpaid amount is cut to it", outst, 0, 42000, {}, {{S::Discount, 50000}},
     {0, 0, 0, 0, 0, 0}, 42000},

    // Cash: change and top-up.
    {"cash beyond the amount due is change", recv, 0, 37000, {}, {{S::Payment, 50000}}, {37000, 50000, 13000, 0, 0, 0}},
    {"a top-up takes part of the change", recv, 0, 37000, {}, {{S::Payment, 50000}, {S::TopUp, 5000}},
     {37000, 50000, 8000, 5000, 0, 0}},
    {"a top-up is cut to the change", recv, 0, 37000, {}, {{S::Payment, 50000}, {S::TopUp, 20000}},
     {37000, 50000, 0, 13000, 0, 0}},
    {"editing the payment again clears the top-up", recv, 0, 37000, {}, {{S::Payment, 50000}, {S::TopUp, 5000}, {S::Payment, 50000}},
     {37000, 50000, 13000, 0, 0, 0}},
    {"no top-up without change", recv, 0, 37000, {}, {{S::Payment, 30000}, {S::TopUp, 1000}}, {37000, 30000, 0, 0, 0, 0}},
    {"outstanding: deposit 9,000 of 8,000 over", outst, 0, 42000, {}, {{S::Payment, 50000}, {S::TopUp, 9000}},
     {42000, 50000, 0, 8000, 0, 0}},

    // Card and cash receipt: the payment is capped, VAT.
    {"card takes at most the amount due", recv, 0, 37000, {}, {{S::Card}, {S::Payment, 50000}}, {37000, 37000, 0, 0, 0, 37000}},
    {"card below the amount due leaves the rest outstanding", recv, 0, 40000, {}, {{S::Card}, {S::Payment, 37500}},
     {40000, 37500, 0, 0, 0, 37500}},
    {"VAT separate on 37,500", recv, 0, 40000, {}, {{S::Card}, {S::VatSeparate}, {S::Payment, 37500}},
     {40000, 37500, 0, 0, 3750, 41250}},
    {"VAT separate on 37,550 rounds half up to ten won", recv, 0, 40000, {}, {{S::Card}, {S::VatSeparate}, {S::Payment, 37550}},
     {40000, 37550, 0, 0, 3760, 41310}},
    {"VAT separate on 12,340 rounds down", outst, 0, 20000, {}, {{S::CashReceipt}, {S::VatSeparate}, {S::Payment, 12340}},
     {20000, 12340, 0, 0, 1230, 13570}},
    {"VAT included again gives 0", recv, 0, 40000, {}, {{S::Card}, {S::VatSeparate}, {S::Payment, 37550}, {S::VatIncluded}},
     {40000, 37550, 0, 0, 0, 37550}},
    {"back to cash: the amount due, no change, no VAT", recv, 0, 37000, {}, {{S::Card}, {S::VatSeparate}, {S::Cash}},
     {37000, 37000, 0, 0, 0, 0}},
    {"a change of the payment kind clears the top-up", recv, 0, 37000, {}, {{S::Payment, 50000}, {S::TopUp, 5000}, {S::CashReceipt}},
     {37000, 37000, 0, 0, 0, 37000}},
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Case. Without it a failing test would print the struct as raw bytes.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// Empty because each test builds its own TPaymentAmount from the row, so nothing carries over from
// one case to the next.
class PaymentAmountCase : public ::testing::TestWithParam<Case>
{
};

} // namespace

TEST_P(PaymentAmountCase, ShowsTheAmountsAfterTheActions)
{
    const Case &c = GetParam();
    TPaymentAmount a = opened(c);
    // The steps run in the order of the row and only the final state is compared. An intermediate
    // amount needs a row of its own that stops earlier.
    for (const Step &step : c.steps)
        apply(a, step);
    // These are EXPECT rather than ASSERT, so one run reports every amount of the row that
    // differs.
    EXPECT_EQ(a.Due(), c.shown.due) << "due";
    EXPECT_EQ(a.Payment(), c.shown.payment) << "payment";
    EXPECT_EQ(a.Change(), c.shown.change) << "change";
    EXPECT_EQ(a.TopUp(), c.shown.topUp) << "top-up";
    EXPECT_EQ(a.Vat(), c.shown.vat) << "VAT";
    EXPECT_EQ(a.Total(), c.shown.total) << "total";
    if (c.discount >= 0) {
        EXPECT_EQ(a.Discount(), c.discount) << "discount";
    }
    // Checked for every row, independent of the expected values, so a new row is held to this rule
    // as well.
    EXPECT_GE(a.Due(), 0) << "the amount due never goes below 0";
}

// caseName supplies the last part of each test name, so a single row can be picked with a filter
// on its words.
INSTANTIATE_TEST_SUITE_P(PaymentDialogs, PaymentAmountCase, ::testing::ValuesIn(kCases), caseName<Case>);

// Follows one reception dialog through a series of uses, then a short outstanding one. Each
// expectation depends on the calls before it, so inserting a call changes the numbers further
// down.
TEST(PaymentAmount, UseMaximaAreWhatIsStillDueAtMostWhatTheCustomerHas)
{
    TPaymentAmount a(kReceptionPaymentKind, 0);
    a.SetBase(30000);
    a.SetCustomer(customerRow({20000, 50000, 5000, 0}));
    // The customer has 50,000, but only 30,000 is due, so the amount due is the bound.
    EXPECT_EQ(a.BalanceMaximum(), 30000);
    // One won above the maximum is refused whole instead of being cut to it, unlike a discount or
    // a top-up. The use therefore stays at 0.
    EXPECT_FALSE(a.UseBalance(30001));
    EXPECT_EQ(a.BalanceUse(), 0);
    EXPECT_TRUE(a.UseMileage(10000));
    // The mileage use of 10,000 leaves 20,000 of the 30,000 for the balance.
    EXPECT_EQ(a.BalanceMaximum(), 20000);
    EXPECT_EQ(a.MileageMaximum(), 20000) << "the customer's mileage bounds it";
    a.ToggleIn();
    EXPECT_EQ(a.MileageUse(), 0) << "a toggle cancels the uses";
    // With the uses cancelled and the in-shop 5,000 included, 30,000 + 5,000 is due again in full.
    EXPECT_EQ(a.BalanceMaximum(), 35000);
    EXPECT_TRUE(a.UseBalance(3000));
    EXPECT_EQ(a.BalanceLeft(), 47000);
    // After the balance use 32,000 is still due, so the customer's 20,000 of mileage remains the
    // tighter bound.
    EXPECT_EQ(a.MileageMaximum(), 20000);

    TPaymentAmount o(kOutstandingPaymentKind, 1);
    o.SetBase(10000);
    o.SetCustomer(customerRow({0, 3000}));
    // Here the bound comes from the other side: 10,000 is due but the customer has only 3,000, so
    // 4,000 is refused and 3,000 accepted.
    EXPECT_EQ(o.BalanceMaximum(), 3000);
    EXPECT_FALSE(o.UseBalance(4000));
    EXPECT_TRUE(o.UseBalance(3000));
    EXPECT_EQ(o.Due(), 7000);
}

// The customer's outstanding amount can already contain the garments being released, so the
// release dialog shows only the remainder: 8,000 - 5,000 = 3,000. Counting the full amount would
// charge the released garments twice, once in the base and once through the toggle.
TEST(PaymentAmount, ReleaseRowsShowWhatTheCustomerOwesBesidesTheGarmentsReleased)
{
    struct Row
    {
        qint64 customerIn, chosenIn, shown;
        bool enabled;
    };
    // In the second row 4,000 - 5,000 is held at 0 and the toggle is still enabled, so being
    // enabled doesn't follow from the shown amount. The last customer owes nothing and gets a
    // disabled toggle.
    for (const Row &row : {Row{8000, 5000, 3000, true}, Row{4000, 5000, 0, true}, Row{0, 0, 0, false}}) {
        TPaymentAmount a(kReleasePaymentKind, 0);
        a.SetChosen(row.chosenIn, 0);
        a.SetBase(row.chosenIn);
        a.SetCustomer(customerRow({0, 0, row.customerIn, 0}));
        EXPECT_EQ(a.InAmt(), row.shown) << row.customerIn;
        EXPECT_EQ(a.InEnabled(), row.enabled) << row.customerIn;
        a.ToggleIn();
        // The toggle adds the remainder to the base: 5,000 + 3,000 = 8,000 in the first row, and
        // 5,000 + 0 in the second.
        EXPECT_EQ(a.Due(), row.chosenIn + row.shown);
        // The transaction is also given the remainder, not the customer's whole in-shop amount.
        EXPECT_EQ(a.PaymentMap(7, 1, false).GetInt("In_Amt"), row.shown);
    }
    // The reception dialog shows the whole amounts.
    TPaymentAmount r(kReceptionPaymentKind, 0);
    r.SetCustomer(customerRow({0, 0, 8000, 0}));
    EXPECT_EQ(r.InAmt(), 8000);
    EXPECT_FALSE(r.OutEnabled());
}

namespace {

struct MapCase
{
    const char *name;
    const TPaymentInfoKind *kind;
    qint64 base;
    Customer customer;
    std::vector<Step> steps;
    // Passed to PaymentMap, which is expected to turn it into Mileage_Div 1 or 0.
    bool mileageSave;
    // Total, Cash, Card, Vat, Balance use, Mileage use, In, Out, DCharge, Balance_Add, Receipt_Issue
    std::vector<qint64> map;
    // Kept apart from the map because it can differ from the booked total: separate VAT is added
    // to it, and for cash it is the money handed over, change included.
    qint64 terminal;
    // In the outstanding rows these are the amounts being settled and come back as In_Amt and
    // Out_Amt, for example 5,000 + 37,000 for a base of 42,000.
    qint64 chosenIn = 0, chosenOut = 0;
};

// The map values of each row are matched to these keys by index. Adding or moving a key means
// changing every row of kMaps in the same way.
const char *const kMapKeys[] = {"Total_Amt", "Cash_Amt", "Card_Amt", "Vat", "Balance_Use_Amt", "Mileage_Use_Amt",
                                "In_Amt", "Out_Amt", "DCharge", "Balance_Add_Amt", "Receipt_Issue"};

// In the first row 50,000 is handed over for 37,000 with a top-up of 5,000: cash is booked as
// 37,000, the total as 42,000, and the 8,000 of change appears nowhere. In the row with both uses,
// 30,000 + 5,000 + 2,000 - 1,000 gives a total of 36,000, of which 10,000 is balance and mileage
// and 26,000 cash. Its discount comes before the uses because a discount cancels them. Separate
// VAT stays out of Total_Amt.
const MapCase kMaps[] = {
    {"cash with change and a top-up", recv, 37000, {}, {{S::Payment, 50000}, {S::TopUp, 5000}}, true,
     {42000, 37000, 0, 0, 0, 0, 0, 0, 0, 5000, 0}, 50000},
    {"card with VAT separate", recv, 40000, {}, {{S::Card}, {S::VatSeparate}, {S::Payment, 37500}}, false,
     {37500, 0, 37500, 3750, 0, 0, 0, 0, 0, 0, 0}, 41250},
    {"cash receipt is booked as cash", recv, 40000, {}, {{S::CashReceipt}, {S::Payment, 40000}}, false,
     {40000, 40000, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 40000},
    {"balance, mileage, discount and both outstanding amounts", recv, 30000, {4000, 6000, 5000, 2000},
     {{S::ToggleIn}, {S::ToggleOut}, {S::Discount, 1000}, {S::Mileage, 4000}, {S::Balance, 6000}}, true,
     {36000, 26000, 0, 0, 6000, 4000, 5000, 2000, 1000, 0, 0}, 26000},
    {"cash below the amount due leaves the rest outstanding", outst, 42000, {}, {{S::Payment, 30000}}, false,
     {30000, 30000, 0, 0, 0, 0, 5000, 37000, 0, 0, 0}, 30000, 5000, 37000},
    {"outstanding cash with a deposit", outst, 42000, {}, {{S::Payment, 50000}, {S::TopUp, 5000}}, false,
     {47000, 42000, 0, 0, 0, 0, 5000, 37000, 0, 5000, 0}, 50000, 5000, 37000},
    {"outstanding card with VAT separate", outst, 20000, {}, {{S::Card}, {S::VatSeparate}, {S::Payment, 12350}}, false,
     {12350, 0, 12350, 1240, 0, 0, 20000, 0, 0, 0, 0}, 13590, 20000, 0},
    {"release books only the toggled amounts", rel, 20000, {0, 0, 8000, 3000}, {{S::ToggleOut}}, false,
     {23000, 23000, 0, 0, 0, 0, 0, 3000, 0, 0, 0}, 23000, 5000, 0},
};

// The counterpart of the overload for Case, needed because GoogleTest chooses the printer by
// parameter type.
void PrintTo(const MapCase &c, std::ostream *os)
{
    *os << c.name;
}

class PaymentMapCase : public ::testing::TestWithParam<MapCase>
{
};

} // namespace

TEST_P(PaymentMapCase, HandsTheTransactionWhatWasTaken)
{
    const MapCase &c = GetParam();
    // The payment setting is fixed at prepaid, so each dialog opens with the whole amount and a
    // row needs a Payment step only to differ from it.
    TPaymentAmount a(*c.kind, 0);
    a.SetChosen(c.chosenIn, c.chosenOut);
    a.SetBase(c.base);
    a.SetCustomer(customerRow(c.customer));
    for (const Step &step : c.steps)
        apply(a, step);
    const THashMap map = a.PaymentMap(7, 4, c.mileageSave);
    // The loop runs over the keys, and at() throws if a row has fewer values than keys, where
    // plain indexing would read past the end.
    for (size_t i = 0; i < std::size(kMapKeys); ++i)
        EXPECT_EQ(map.GetInt(kMapKeys[i]), c.map.at(i)) << kMapKeys[i];
    EXPECT_EQ(map.GetInt("Customer_Id"), 7);
    EXPECT_EQ(map.GetInt("Payment_Screen"), 4);
    // Expected to be 0 in every row, card rows included.
    EXPECT_EQ(map.GetInt("Van_Log_Idx"), 0);
    EXPECT_EQ(map.GetInt("Mileage_Div"), c.mileageSave ? 1 : 0);
    EXPECT_EQ(a.TerminalAmount(), c.terminal) << "what the terminal is asked for";
}

INSTANTIATE_TEST_SUITE_P(PaymentDialogs, PaymentMapCase, ::testing::ValuesIn(kMaps), caseName<MapCase>);

// Card and cash receipt turn both buttons into approval requests when the terminal is Driven,
// while cash keeps the print captions even then. The captions are compared exactly, so the space
// in "접수증 인쇄" as against "접수증인쇄" is part of the expectation.
TEST(PaymentDialogKinds, ActionButtonsPerDialogPaymentKindAndTerminal)
{
    struct Row
    {
        const TPaymentInfoKind *kind;
        TPayKind pay;
        int terminal;
        const char *ok, *close;
        // True for card with either terminal setting, and for cash receipt only when the terminal
        // is Driven. Where the second button requests approval, its caption says that the slip is
        // still printed.
        bool secondNeedsPrinter;
    };
    const Row rows[] = {
        {recv, TPayKind::Cash, TerminalDiv::Driven, "접수증인쇄", "미인쇄", false},
        {recv, TPayKind::Card, TerminalDiv::Driven, "승인요청", "승인요청(전표만인쇄)", true},
        {recv, TPayKind::CashReceipt, TerminalDiv::OtherVan, "접수증 인쇄", "미인쇄", false},
        {outst, TPayKind::Cash, TerminalDiv::OtherVan, "영수증인쇄", "미인쇄", false},
        {outst, TPayKind::Card, TerminalDiv::OtherVan, "영수증인쇄", "미인쇄", true},
        {outst, TPayKind::CashReceipt, TerminalDiv::Driven, "승인요청", "승인요청(전표만인쇄)", true},
        {rel, TPayKind::Cash, TerminalDiv::Driven, "출고증인쇄", "미인쇄", false},
        {rel, TPayKind::Card, TerminalDiv::OtherVan, "출고증 인쇄", "미인쇄", true},
    };
    for (const Row &row : rows) {
        const TActionCaptions captions = ActionCaptions(*row.kind, row.pay, row.terminal);
        EXPECT_EQ(captions.Ok, QString::fromUtf8(row.ok)) << row.kind->FormName.toStdString();
        EXPECT_EQ(captions.Close, QString::fromUtf8(row.close)) << row.kind->FormName.toStdString();
        EXPECT_EQ(ActionNeedsPrinter(*row.kind, false, row.pay, row.terminal), row.secondNeedsPrinter)
            << row.kind->FormName.toStdString() << " " << row.ok;
        // The first button needs the printer in every row, so it has no column in the table.
        EXPECT_TRUE(ActionNeedsPrinter(*row.kind, true, row.pay, row.terminal));
    }
}

// MileageDiv 0 switches the preset off for all three dialogs. MileageSaveDiv02 matters to the
// release dialog alone: with it at 0, reception and outstanding stay preset and release doesn't.
TEST(PaymentDialogKinds, MileagePresetFollowsTheShopSettings)
{
    struct Row
    {
        int mileageDiv, saveDiv02;
        bool reception, outstanding, release;
    };
    for (const Row &row : {Row{1, 1, true, true, true}, Row{1, 0, true, true, false}, Row{0, 1, false, false, false}}) {
        gSystemConfig.MileageDiv = row.mileageDiv;
        gSystemConfig.MileageSaveDiv02 = row.saveDiv02;
        EXPECT_EQ(MileagePreset(kReceptionPaymentKind), row.reception);
        EXPECT_EQ(MileagePreset(kOutstandingPaymentKind), row.outstanding);
        EXPECT_EQ(MileagePreset(kReleasePaymentKind), row.release);
    }
    // gSystemConfig is global, so it is put back to its defaults for the tests that follow. The
    // expectations above don't end the test when they fail, so this line is still reached.
    gSystemConfig = TSystemConfig();
}

TEST(PaymentDialogKinds, DeliveryRequestFromTheCurrentMinuteOn)
{
    // The 45 seconds matter: a request for 11:30 is accepted although 11:30:00 has already passed,
    // so the comparison is by minute.
    const QDateTime now = QDateTime::fromString("2024-06-14 11:30:45", "yyyy-MM-dd hh:mm:ss");
    struct Row
    {
        const char *date;
        bool accepted;
    };
    // "9:40" without its leading zero would sort after "11:30" as plain text, yet it is refused.
    // The empty text and the Korean word for tomorrow stand for input that is no date at all.
    const Row rows[] = {{"2024-06-14 11:30", true}, {"2024-06-14 11:29", false}, {"2024-06-15 09:00", true},
                        {"2023-12-31 23:59", false}, {"2024-06-14 9:40", false}, {"", false}, {"내일", false},
                        {"2025-01-01 00:00", true}};
    for (const Row &row : rows)
        EXPECT_EQ(DeliveryRequestAccepted(QString::fromUtf8(row.date), now), row.accepted) << row.date;
}

// ---------------------------------------------------------------- the opening lookups

namespace {

// Tests here write settings rows into the shop's database, call LoadPaymentInfoSetup and compare
// what it read. The presenter records the alerts, which lets a test tell a missing row from a
// failed lookup.
class PaymentSetup : public ::testing::Test
{
protected:
    // Opens a connection of its own for each statement, so a test can change rows between two
    // loads without holding one open.
    void exec(const QString &sql, const TDBHashMap &params = {})
    {
        TDBConnection connection;
        connection.DBOpen();
        QueryRunner::Exec(connection, sql, params);
    }
    // Clears the table first, so customer 7 is the only one and a lookup of any other id finds
    // nothing.
    void customer(int agree)
    {
        exec("Delete From Tb_Customer");
        exec("Insert Into Tb_Customer(Id, Name, Sms_RecvAgree, Mileage, Balance) Values(7, '김고객', :A, 100, 200)", {{"A", agree}});
    }
    // A div of 0 leaves the table empty, which is the case of a shop without a template.
    void messageTemplate(int div, int autoSend)
    {
        exec("Delete From Tb_Msg_Template");
        if (div > 0)
            exec("Insert Into Tb_Msg_Template(Template_Div, Auto_Send) Values(:D, :S)", {{"D", div}, {"S", autoSend}});
    }

    // Members are built in this order and destroyed in reverse, so the shop exists for the whole
    // life of the presenter.
    TempShop shop;
    RecordingPresenter presenter;
};

} // namespace

TEST_F(PaymentSetup, TerminalAndPrinterFromTheirSettingsRows)
{
    struct Row
    {
        // -1 leaves the table empty. That gives 2, the same result as the unknown value 5.
        int rowDiv; // -1 no row
        int expected;
    };
    customer(1);
    for (const Row &row : {Row{-1, 2}, Row{0, 0}, Row{1, 1}, Row{2, 2}, Row{5, 2}}) {
        // Emptied on each pass so that the row of the previous pass can't answer for this one.
        exec("Delete From Tb_CardDevice");
        if (row.rowDiv >= 0)
            exec("Insert Into Tb_CardDevice(Device_Div) Values(:D)", {{"D", row.rowDiv}});
        EXPECT_EQ(LoadPaymentInfoSetup(kReceptionPaymentKind, 7, "TfPaymentInfo01").TerminalDiv, row.expected) << row.rowDiv;
    }
    exec("Delete From Tb_PrinterDevice");
    EXPECT_EQ(LoadPaymentInfoSetup(kReceptionPaymentKind, 7, "TfPaymentInfo01").PrinterKind, 0);
    exec("Insert Into Tb_PrinterDevice(Device_Kind) Values(3)");
    EXPECT_EQ(LoadPaymentInfoSetup(kReceptionPaymentKind, 7, "TfPaymentInfo01").PrinterKind, 3);
    // Missing rows and the unknown device value are ordinary cases: the defaults are used and the
    // clerk is shown nothing.
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(PaymentSetup, MessageChoiceFromTheTemplateAndTheCustomersAgreement)
{
    struct Row
    {
        int templateDiv, autoSend, agree;
        TMessageChoice choice;
    };
    // Without the customer's agreement the choice is None even with automatic sending on. With it,
    // Send needs a template of the dialog's own div with Auto_Send 1; the last row has one of
    // another div and gives DontSend.
    const Row rows[] = {{1, 1, 1, TMessageChoice::Send}, {1, 1, 0, TMessageChoice::None}, {1, 0, 1, TMessageChoice::DontSend},
                        {0, 0, 1, TMessageChoice::DontSend}, {2, 1, 1, TMessageChoice::DontSend}};
    for (const Row &row : rows) {
        messageTemplate(row.templateDiv, row.autoSend);
        customer(row.agree);
        EXPECT_EQ(LoadPaymentInfoSetup(kReceptionPaymentKind, 7, "TfPaymentInfo01").Message, row.choice)
            << row.templateDiv << row.autoSend << row.agree;
    }
    // Outstanding looks for template 7 and release for template 2. Both checks rely on the last
    // row of the loop having left a customer who agrees, so a row added at the end must keep agree
    // at 1.
    messageTemplate(7, 1);
    EXPECT_EQ(LoadPaymentInfoSetup(kOutstandingPaymentKind, 7, "TfPaymentInfo02").Message, TMessageChoice::Send);
    messageTemplate(2, 1);
    EXPECT_EQ(LoadPaymentInfoSetup(kReleasePaymentKind, 7, "TfPaymentInfo03").Message, TMessageChoice::Send);
}

// A Print_Count of 2 is taken over, while 3 comes back as 1. The goods list flag follows its
// column in both loads.
TEST_F(PaymentSetup, CopiesAndGoodsListFromTheLayoutAndAMissingCustomer)
{
    customer(1);
    exec("Delete From Tb_PrintForm");
    exec("Insert Into Tb_PrintForm(Print_Count, Release_Good_List_Print) Values(2, 0)");
    TPaymentInfoSetup setup = LoadPaymentInfoSetup(kReleasePaymentKind, 7, "TfPaymentInfo03");
    EXPECT_EQ(setup.PrintCount, 2);
    EXPECT_FALSE(setup.GoodListPrint);
    ASSERT_TRUE(setup.Customer.has_value());
    EXPECT_EQ(setup.Customer->GetInt("Balance"), 200);
    exec("Update Tb_PrintForm Set Print_Count = 3, Release_Good_List_Print = 1");
    setup = LoadPaymentInfoSetup(kReleasePaymentKind, 7, "TfPaymentInfo03");
    EXPECT_EQ(setup.PrintCount, 1);
    EXPECT_TRUE(setup.GoodListPrint);
    // The reception dialog reads the layout only for a customer it found.
    exec("Update Tb_PrintForm Set Print_Count = 2");
    // Customer 8 doesn't exist. The table now holds 2, so a PrintCount of 1 shows that the layout
    // wasn't read.
    setup = LoadPaymentInfoSetup(kReceptionPaymentKind, 8, "TfPaymentInfo01");
    EXPECT_FALSE(setup.Customer.has_value());
    EXPECT_EQ(setup.PrintCount, 1);
}

TEST_F(PaymentSetup, AFailedLookupIsShownAndLoadingGoesOnWithTheSafeValue)
{
    customer(1);
    exec("Insert Into Tb_CardDevice(Device_Div) Values(0)");
    // Dropping the table makes the query itself fail, unlike the empty tables of the other tests,
    // which only yield no row.
    exec("Drop Table Tb_CardDevice");
    exec("Drop Table Tb_Msg_Template");
    const TPaymentInfoSetup setup = LoadPaymentInfoSetup(kOutstandingPaymentKind, 7, "TfPaymentInfo02");
    EXPECT_EQ(setup.TerminalDiv, TerminalDiv::Off);
    EXPECT_EQ(setup.Message, TMessageChoice::DontSend);
    EXPECT_TRUE(setup.Customer.has_value()) << "the lookups after the failures still ran";
    // An ASSERT, because the next lines index the list and would run past its end if fewer alerts
    // had been recorded.
    ASSERT_EQ(presenter.alerts.size(), 2);
    // The codes are checked by position, so this also fixes the order in which the two failures
    // are reported. The closing bracket keeps "[Code : 1]" from matching code 11.
    EXPECT_TRUE(presenter.alerts[0].contains("[Code : 11]")) << presenter.alerts[0].toStdString();
    EXPECT_TRUE(presenter.alerts[1].contains("[Code : 1]")) << presenter.alerts[1].toStdString();
}
