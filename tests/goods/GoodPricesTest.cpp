// The price model of the goods editor: rounding, derived grades, the goods save with its journal
// rows and a save that fails half-way.
#include "GoodsFixture.h"

#include "goods/uGoodPrices.h"

#include <cmath>
#include <limits>

using namespace GoodPrices;

namespace {

// Checks price derivation as plain arithmetic first, then against a database through the save and
// the charge lookup. A price array holds three services per grade, so grade g and service s sit at
// 3 * g + s, and the rates are percents indexed by grade. DeriveCharges rounds the normal prices
// in place and fills the other grades from them. The save tests read rows with SelectGood, change
// them as the grid would, pass them to UpdataGood and then compare tables and journal counts.
// These first-run rates serve as the starting point for both halves.
const TRates kFirstRunRates{100, 150, 200, 70, 0, 0};

// One base price and the four grade prices expected from it under kFirstRunRates.
struct DerivedCase
{
    // Index of the rounding unit, not the unit itself: 0 is 10 won, 1 is 100, 2 is 1000, and
    // another value such as 3 rounds to whole won.
    int unitItem;
    qint64 base;
    qint64 normal, premium, luxury, child;
};

} // namespace

TEST(GoodPriceRules, RoundsAtTheUnitWithHalvesAwayFromZero)
{
    // The exponent is a power of ten: 1250 at 2 rounds to hundreds and gives 1300, while exponent
    // 0 leaves the value alone. Negative values mirror positive ones, so -1250 becomes -1300 and
    // not -1200.
    const struct { qint64 value; int exponent; qint64 rounded; } cases[] = {
        {1250, 2, 1300}, {1249, 2, 1200}, {-1250, 2, -1300}, {-1249, 2, -1200}, {0, 2, 0},
        {1255, 1, 1260}, {1254, 1, 1250}, {4500, 3, 5000}, {4499, 3, 4000}, {3850, 2, 3900},
        {1235, 0, 1235}, {-1235, 1, -1240},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RoundUnit(c.value, c.exponent), c.rounded) << c.value << " at 10^" << c.exponent;
    // The largest qint64 ends in 807. To hundreds it rounds down and still fits; to tens the final
    // 7 would round up to 810, past the range, so no value comes back.
    EXPECT_EQ(RoundUnit(std::numeric_limits<qint64>::max(), 2), 9'223'372'036'854'775'800);
    EXPECT_EQ(RoundUnit(std::numeric_limits<qint64>::max(), 1), std::nullopt) << "would round beyond the integer range";
    EXPECT_EQ(UnitExponent(0), 1);
    EXPECT_EQ(UnitExponent(1), 2);
    EXPECT_EQ(UnitExponent(2), 3);
    // An index outside 0 to 2 gives exponent 0, meaning whole won, instead of an error.
    EXPECT_EQ(UnitExponent(-1), 0);
    EXPECT_EQ(UnitExponent(7), 0);
}

TEST(GoodPriceRules, DerivesEachGradeFromTheNormalPrice)
{
    // The normal price is rounded first and the other grades start from the rounded value. With
    // 1250 at the 100 unit, normal becomes 1300 and premium is 1300 x 1.5 = 1950, so 2000; taken
    // from the raw 1250 it would be 1875, so 1900.
    const DerivedCase cases[] = {
        {1, 4500, 4500, 6800, 9000, 3200},  {1, 5500, 5500, 8300, 11000, 3900}, // 5500 x 0.7 is 3850, not 3849.99
        {1, 1250, 1300, 2000, 2600, 900},   {1, 1249, 1200, 1800, 2400, 800},
        {0, 4500, 4500, 6750, 9000, 3150},  {0, 1250, 1250, 1880, 2500, 880},
        {2, 4500, 5000, 8000, 10000, 4000}, {1, 0, 0, 0, 0, 0},
        {1, -1250, -1300, -2000, -2600, -900}, {3, 1234, 1234, 1851, 2468, 864},
    };
    for (const DerivedCase &c : cases) {
        TPrices prices{};
        // The three services share one base, so a mix-up between services would not show here; the
        // exhaustive test below gives them different bases.
        for (int service = 0; service < kServiceCount; ++service)
            prices[service] = c.base;
        ASSERT_TRUE(DeriveCharges(prices, kFirstRunRates, c.unitItem));
        for (int service = 0; service < kServiceCount; ++service) {
            SCOPED_TRACE(testing::Message() << "base " << c.base << " unit item " << c.unitItem << " service " << service);
            EXPECT_EQ(prices[service], c.normal);
            EXPECT_EQ(prices[3 + service], c.premium);
            EXPECT_EQ(prices[6 + service], c.luxury);
            EXPECT_EQ(prices[9 + service], c.child);
        }
    }
}

// Products that are exact halves at the unit go away from zero. Each of these came out one unit
// low when the rate was taken as a binary fraction (1500 x 1.3 is 1949.99... in binary).
TEST(GoodPriceRules, AnExactHalfOfADerivedPriceRoundsAwayFromZero)
{
    // Only grade 1 of service 0 is looked at. The trailing figures are the exact products before
    // rounding, and the bases are already multiples of their unit, so the rate alone decides the
    // result.
    const struct { qint64 base; double rate; int unitItem; qint64 derived; } cases[] = {
        {1500, 130, 1, 2000},  // 1950
        {700, 65, 0, 460},     // 455
        {100, 105, 0, 110},    // 105
        {100, 105, 1, 100},    // 105 at 100 is 1.05 hundreds
        {350, 130, 0, 460},    // 455
        {1100, 115, 0, 1270},  // 1265
        {2000, 12.25, 0, 250}, // 245: the rate to the hundredth
        {3000, 65, 2, 2000},   // 1950 at 1000
        {-1500, 130, 1, -2000},
    };
    for (const auto &c : cases) {
        TPrices prices{};
        prices[0] = c.base;
        TRates rates = kFirstRunRates;
        rates[1] = c.rate;
        ASSERT_TRUE(DeriveCharges(prices, rates, c.unitItem));
        EXPECT_EQ(prices[3], c.derived) << c.base << " at " << c.rate << " %, unit item " << c.unitItem;
    }
}

// Every price from 100 to 200,000 won by 100, every rate from 0.0 to 300.0 % by 0.1 as the rate
// pad gives it (a decimal text), and the three units: each derived price is the exact decimal
// product rounded half away from zero, worked out here in integers on its own.
TEST(GoodPriceRules, EveryDerivedPriceIsTheExactProductRoundedAtTheUnit)
{
    // Going through text yields the same double as parsing the typed rate: 1234 tenths become
    // "123.4" and then 123.4. Dividing in floating point could give a slightly different value.
    const auto rateOf = [](int tenths) { return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10).toDouble(); };
    // Differences are counted and only the first five are described, so a broken rule gives one
    // readable failure instead of millions.
    qint64 checked = 0, differing = 0;
    QStringList firstDifferences;
    for (int unitItem = 0; unitItem < 3; ++unitItem) {
        const qint64 unit = qint64(std::pow(10, unitItem + 1));
        for (int tenths = 0; tenths <= 1000; ++tenths) {
            // The three grades carry three rates at once: t, t + 100 % and t + 200 %.
            TRates rates = kFirstRunRates;
            for (int grade = 1; grade < kGradeCount; ++grade)
                rates[size_t(grade)] = rateOf(tenths + (grade - 1) * 1000);
            // The step is 300 because the three services take first, first + 100 and first + 200,
            // which together cover each hundred once. The last round starts at 199,900, where the
            // cap keeps the third service at 200,000.
            for (qint64 first = 100; first <= 200'000; first += 300) {
                TPrices prices{};
                for (int service = 0; service < kServiceCount; ++service)
                    prices[size_t(service)] = std::min<qint64>(first + 100 * service, 200'000);
                // The bases are whole hundreds: the unit 1000 rounds them first, as the screen does.
                TPrices bases = prices;
                // Integer rounding, valid because the bases are positive: at unit 1000, 1400 gives
                // 1900 / 1000 = 1, so 1000, and 1500 gives 2000.
                for (qint64 &base : bases)
                    base = (base + unit / 2) / unit * unit;
                ASSERT_TRUE(DeriveCharges(prices, rates, unitItem));
                for (int service = 0; service < kServiceCount; ++service)
                    for (int grade = 1; grade < kGradeCount; ++grade) {
                        // base x tenths / 1000, to the nearest unit, halves up: floor((2n + d) / 2d).
                        const qint64 n = bases[size_t(service)] * (tenths + (grade - 1) * 1000);
                        const qint64 d = 1000 * unit;
                        const qint64 exact = (2 * n + d) / (2 * d) * unit;
                        ++checked;
                        if (prices[size_t(grade * kServiceCount + service)] != exact) {
                            ++differing;
                            if (firstDifferences.size() < 5)
                                firstDifferences.append(QStringLiteral("%1 at %2 %, unit %3: %4, not %5")
                                                            .arg(bases[size_t(service)]).arg(rates[size_t(grade)]).arg(unit)
                                                            .arg(prices[size_t(grade * kServiceCount + service)]).arg(exact));
                        }
                    }
            }
        }
    }
    // Guards against loops that silently run short: 3 units x 1001 rates x 667 starts x 3 services
    // x 3 grades make 18,027,009 comparisons.
    EXPECT_GE(checked, 18'006'000);
    EXPECT_EQ(differing, 0) << firstDifferences.join(QStringLiteral("; ")).toStdString();
}

// A price the shop could not print (beyond 999,999,999 won) is never derived: the prices stay
// as they were.
TEST(GoodPriceRules, PricesBeyondThePrintedAmountsOrAnUnusableRateDeriveNothing)
{
    // The limit applies after rounding. 666,666,700 at 150 % is 1,000,000,050 and is refused,
    // while 666,666,600 gives 999,999,900 and passes. Infinity, NaN and a huge rate must be
    // refused too, and a negative price is bounded by its size.
    const struct { qint64 base; double rate; bool derived; } cases[] = {
        {499'999'900, 200, true}, {500'000'000, 200, false},
        {666'666'600, 100, true}, {666'666'700, 100, false}, // the premium grade at 150 %
        {999'999'999, 100, false},                    // the base itself rounds to 1,000,000,000
        {9'223'372'036'854'775'807, 100, false},      // beyond the integer range once rounded
        {5000, 3e20, false}, {5000, std::numeric_limits<double>::infinity(), false},
        {5000, std::numeric_limits<double>::quiet_NaN(), false}, {-499'999'900, 200, true},
    };
    for (const auto &c : cases) {
        TPrices prices{};
        prices[0] = c.base;
        // A marker in the premium place. With 500,000,000 at 200 % the premium price alone would
        // be allowed, so finding 77 afterwards shows that nothing is written unless all grades
        // fit.
        prices[3] = 77;
        TRates rates = kFirstRunRates;
        rates[2] = c.rate;
        EXPECT_EQ(DeriveCharges(prices, rates, 1), c.derived) << c.base << " at " << c.rate;
        if (!c.derived) {
            EXPECT_EQ(prices[0], c.base);
            EXPECT_EQ(prices[3], 77);
        }
    }
}

// An unknown grade or service code gives -1, which callers must test before indexing. ChargeColumn
// counts services from 1, so place 0 of a price array belongs to Charge01.
TEST(GoodPriceRules, PlacesOfGradesAndServices)
{
    EXPECT_EQ(PriceIndex(0, "00"), 0);
    EXPECT_EQ(PriceIndex(2, "01"), 7);
    EXPECT_EQ(PriceIndex(3, "02"), 11);
    EXPECT_EQ(PriceIndex(4, "00"), -1);
    EXPECT_EQ(PriceIndex(0, "03"), -1);
    EXPECT_EQ(ChargeColumn(2, 2), "Charge22");
}

class GoodsSave : public GoodsShop
{
};

TEST_F(GoodsSave, WritesTheGroupInGridOrderWithEveryPriceColumn)
{
    QList<TGoodPriceRow> rows = SelectGood(32); // 유모차 (534), 카시트 (535)
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Name, "유모차");
    EXPECT_EQ(SelectServiceRate(), kFirstRunRates);
    // Fills two price columns outside the four grades and three services, and an image name, so
    // that the checks below can tell a full rewrite of the row from a partial update.
    Exec("Update Tb_Good Set Charge14 = 77, Charge55 = 99, Image_Name = 'x.png' Where Idx = 535");
    const qint64 goodsJournal = Journal(TableDiv::Good);

    rows.swapItemsAt(0, 1);                // 카시트 first
    rows[0].Charge[0] = 5500;
    ASSERT_TRUE(DeriveCharges(rows[0].Charge, kFirstRunRates, 1));
    rows.removeLast();                     // 유모차 deleted on screen
    // A row without a key of its own; the save inserts it and returns the new key at the row's
    // place in the list.
    TGoodPriceRow added;
    added.Group_Idx = 32;
    added.Name = "보행기";
    added.Charge[1] = 3000;
    rows.append(added);
    TRates rates = kFirstRunRates;
    rates[1] = 120;
    const QList<qint64> keys = UpdataGood(rates, 32, rows);

    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys[0], 535);
    EXPECT_GT(keys[1], 540);
    // Ordered by key, so the retired 534 comes first, then 535, then the inserted good, whatever
    // their order in the grid.
    const TDBHashMapList stored = Rows("Select * From Tb_Good Where Group_Idx = 32 Order by Idx");
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[0].GetInt("Status"), 9) << "the deleted good is retired, not removed";
    EXPECT_EQ(stored[1].GetInt("Idx"), 535);
    EXPECT_EQ(stored[1].GetInt("Sort_Seq"), 0);
    EXPECT_EQ(stored[1].GetInt("Charge01"), 5500);
    EXPECT_EQ(stored[1].GetInt("Charge31"), 3900);
    EXPECT_EQ(stored[1].GetString("Image_Name"), "");
    // Walks the 6 x 5 price columns and skips the 12 in use; the other 18, among them Charge14 and
    // Charge55 set above, must be 0 in both written rows.
    for (int grade = 0; grade <= 5; ++grade)
        for (int service = 1; service <= 5; ++service)
            if (grade > 3 || service > 3) {
                EXPECT_EQ(stored[1].GetInt(ChargeColumn(grade, service)), 0) << ChargeColumn(grade, service).toStdString();
                EXPECT_EQ(stored[2].GetInt(ChargeColumn(grade, service)), 0) << ChargeColumn(grade, service).toStdString();
            }
    EXPECT_EQ(stored[2].GetString("Name"), "보행기");
    EXPECT_EQ(stored[2].GetInt("Sort_Seq"), 1);
    EXPECT_EQ(stored[2].GetInt("Status"), 0);
    EXPECT_EQ(stored[2].GetInt("Charge02"), 3000);
    EXPECT_EQ(stored[2].GetInt("Idx"), keys[1]);
    EXPECT_EQ(Scalar("Select Rate01 From Tb_Service_Rate"), 120);
    // The retirement of the group, the two rows written, and the rates.
    EXPECT_EQ(Journal(TableDiv::Good) - goodsJournal, 3);
    EXPECT_EQ(Journal(TableDiv::ServiceRate), 1);
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Good Where Group_Idx <> 32 And Status = 9"), 0) << "other groups untouched";
}

TEST_F(GoodsSave, WithoutAGroupWritesOnlyTheRates)
{
    const QString goods = Dump("Tb_Good");
    TRates rates = kFirstRunRates;
    rates[3] = 12.5;
    // No group means no goods are touched and no keys come back, yet the rates are still stored,
    // fractions included.
    EXPECT_TRUE(UpdataGood(rates, std::nullopt, {}).isEmpty());
    EXPECT_EQ(Dump("Tb_Good"), goods);
    EXPECT_EQ(Rows("Select Rate03 From Tb_Service_Rate").value(0).GetDouble("Rate03"), 12.5);
    EXPECT_EQ(Rows("Select Rate04 From Tb_Service_Rate").value(0).GetDouble("Rate04"), 0);
}

TEST_F(GoodsSave, AFailureHalfWayLeavesEveryTableAsItWas)
{
    QList<TGoodPriceRow> rows = SelectGood(32);
    TGoodPriceRow first, second;
    first.Name = "새상품1";
    second.Name = "boom";
    // The failing good goes last, behind rows that do not meet the trigger condition, so there is
    // earlier work to undo.
    rows << first << second;
    const QString goods = Dump("Tb_Good"), rates = Dump("Tb_Service_Rate"), journal = Dump("Tb_SyncData");
    FailInsertWhen("Tb_Good", "NEW.Name = 'boom'");
    TRates changed = kFirstRunRates;
    // Differs from the stored 200, so a rate left behind by the failed save would show in the
    // dump.
    changed[2] = 250;
    EXPECT_ANY_THROW(UpdataGood(changed, 32, rows));
    EXPECT_EQ(Dump("Tb_Good"), goods);
    EXPECT_EQ(Dump("Tb_Service_Rate"), rates);
    EXPECT_EQ(Dump("Tb_SyncData"), journal);
}

// An unknown service code or an unknown good yields 0 rather than an error, so a caller cannot
// tell it from a price of 0.
TEST_F(GoodsSave, TheServiceChargeOfAGood)
{
    EXPECT_EQ(GetServiceCharge(534, 0, "00"), 20000);
    EXPECT_EQ(GetServiceCharge(534, 3, "02"), 14000);
    EXPECT_EQ(GetServiceCharge(534, 1, "03"), 0);
    EXPECT_EQ(GetServiceCharge(999999, 0, "00"), 0);
}
