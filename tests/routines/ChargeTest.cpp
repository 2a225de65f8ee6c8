/*
 * Prices lines from hand-made event rows instead of database tables. rateEvent and priceEvent
 * build the rows, line builds the garment line, and atReception and atModification send both
 * through CalcEventDiscount and DecideSelectEventDiscount, which many tests compare side by side.
 * The remaining tests take the parts by themselves: grouping of rows, choice of the price column,
 * rounding, the customer's discount, the search for events, the release date and the reading of
 * amounts. Where the date matters a FixedClock must be alive during the call.
 */
#include "QtPrinters.h"
#include "FixedClock.h"
#include "TempShop.h"
#include "routines/uFunctionCharge.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

// 2024-03-12 is a Tuesday.
const QString kTuesday = QStringLiteral("2024-03-12 10:00:00");

// Without changes the event applies to service "00" on every weekday of March 2024 with no
// minimum, and its price is rounded down to hundreds. Tests switch off one condition at a time by
// replacing a key.
TDBHashMap rateEvent(int idx, const QString &name, double rate, int roundDiv = 1, int roundMode = 2)
{
    return TDBHashMap{{"Event_Idx", idx}, {"Name", name}, {"Start_Date", "2024-03-01"}, {"End_Date", "2024-03-31"},
                      {"Minimun_Amount", 0}, {"Service_Code_1", "00"}, {"Monday", 1}, {"Tuesday", 1},
                      {"Wednesday", 1}, {"Thursday", 1}, {"Friday", 1}, {"Saturday", 1}, {"Sunday", 1},
                      {"Discount_Div_1", 0}, {"Discount_Rate", rate}, {"Discount_Rate_1", rate},
                      {"Round_Div01", roundDiv}, {"Round_Div02", roundMode}, {"DCharge01", 0}, {"DCharge02", 0},
                      {"DCharge03", 0}, {"DCharge04", 0}};
}

// Discount_Div_1 = 1 turns the rate event into a fixed price. DCharge01 is the price for Good_Div
// 0 and DCharge02 the one for Good_Div 1.
TDBHashMap priceEvent(int idx, const QString &name, qint64 grade0, qint64 grade1)
{
    TDBHashMap event = rateEvent(idx, name, 0);
    event.Add("Discount_Div_1", 1);
    event.Add("DCharge01", grade0);
    event.Add("DCharge02", grade1);
    return event;
}

TLaundryCharge line(qint64 nCharge, int goodIdx = 7)
{
    TLaundryCharge charge;
    charge.Customer_Id = 1;
    charge.Good_Idx = goodIdx;
    charge.Service_Code = QStringLiteral("00");
    charge.NCharge = nCharge;
    charge.Total_NCharge = nCharge;
    return charge;
}

// The events are filed under the line's own good, because CalcEventDiscount looks them up by
// Good_Idx.
TLaundryCharge atReception(const TLaundryCharge &charge, const TDBHashMapList &events, double rate)
{
    TEventDictionary dictionary;
    dictionary.insert(charge.Good_Idx, events);
    TLaundryCharge result;
    CalcEventDiscount(charge, dictionary, result, rate);
    return result;
}

// Hands the events over as a plain list, already chosen for this line, so Good_Idx plays no part
// in finding them.
TLaundryCharge atModification(const TLaundryCharge &charge, const TDBHashMapList &events, double rate)
{
    TLaundryCharge result;
    DecideSelectEventDiscount(charge, rate, events, result);
    return result;
}

} // namespace

TEST(Charges, EventRowsAreListedByGoodsInTheirOrder)
{
    TEventDictionary events;
    events[99].append(TDBHashMap{{"Good_Idx", 99}});
    // Good 7 comes before and after good 8, so grouping has to keep row 1 ahead of row 3. That
    // order matters later, since reception gives a tie to the earlier row.
    GroupEventRows(events, {TDBHashMap{{"Good_Idx", 7}, {"Event_Idx", 1}}, TDBHashMap{{"Good_Idx", 8}, {"Event_Idx", 2}},
                            TDBHashMap{{"Good_Idx", 7}, {"Event_Idx", 3}}});
    EXPECT_EQ(events.size(), 2);
    EXPECT_FALSE(events.contains(99)); // yesterday's list is gone
    ASSERT_EQ(events[7].size(), 2);
    EXPECT_EQ(events[7][0].GetInt("Event_Idx"), 1);
    EXPECT_EQ(events[7][1].GetInt("Event_Idx"), 3);
    EXPECT_EQ(events[8].size(), 1);
}

TEST(Charges, GoodChargeReadsTheColumnOfGradeAndService)
{
    // The column's tens digit is the grade and its units digit the service code plus one: grade 2
    // with service "01" reads Charge22, grade 3 with "02" reads Charge33. A combination without a
    // column in the row costs 0.
    const TDBHashMap good{{"Charge01", 5000}, {"Charge02", 3000}, {"Charge03", 2000}, {"Charge22", 9000}, {"Charge33", 4400}};
    EXPECT_EQ(GetGoodCharge(good, 0, "00"), 5000);
    EXPECT_EQ(GetGoodCharge(good, 0, "01"), 3000);
    EXPECT_EQ(GetGoodCharge(good, 2, "01"), 9000);
    EXPECT_EQ(GetGoodCharge(good, 3, "02"), 4400);
    EXPECT_EQ(GetGoodCharge(good, 0, "03"), 0);
    EXPECT_EQ(GetGoodCharge(good, 0, "04"), 0);
    EXPECT_EQ(GetGoodCharge(good, 4, "00"), 0);
    EXPECT_EQ(GetGoodCharge(good, 1, "00"), 0); // no such column in the row
}

TEST(Charges, RoundAmountByUnitAndMode)
{
    struct RoundCase
    {
        // 0 rounds to tens, 1 to hundreds and 2 to thousands; other values, such as 3 or -1, leave
        // the amount as it is, fractions included.
        int unit;
        // 0 is nearest with halves away from zero, 1 is up and 2 is down.
        int mode;
        double amount;
        double expected;
    };
    const RoundCase cases[] = {
        {0, 0, 245, 250},    // half away from zero, not to the even 240
        {0, 0, 244, 240},    {0, 0, -245, -250},  {1, 0, 8450, 8500},  {1, 0, 8449, 8400},
        {2, 0, 3460, 3000},  // one step: 3.46 thousands is 3, not 3.5 then 4
        {2, 0, 3500, 4000},  {2, 0, 2500, 3000},  {1, 1, 8401, 8500},  {1, 1, 8500, 8500},
        {1, 2, 8499, 8400},  {1, 2, 8491.5, 8400}, {0, 2, 1239, 1230}, {2, 1, 1001, 2000},
        {1, 7, 250, 200},    // any other mode: nearest, ties to even
        {1, 7, 350, 400},    {3, 0, 1234.5, 1234.5}, {-1, 1, 77, 77},
    };
    for (const RoundCase &c : cases)
        EXPECT_DOUBLE_EQ(RoundAmount(c.unit, c.mode, c.amount), c.expected)
            << "unit " << c.unit << " mode " << c.mode << " amount " << c.amount;
}

// A rate event's price is the list price less the rate's share, exact to the hundredth of a
// percent, rounded at the event's unit by its mode; a price beyond the integer range raises.
TEST(Charges, ARateEventPriceIsExactAndNeverLeavesTheIntegerRange)
{
    // 12.5 % off 1000 is 875: 880 to the nearest ten or up, 870 down. 35 % off 3000 is 1950, which
    // gives 2000 in hundreds. Unit 9 rounds to no unit, so 7782.15 comes out as the whole 7782.
    // The largest integer at 0 % must come back unchanged, which a detour through double would not
    // allow.
    const struct { qint64 charge; double rate; int unit, mode; qint64 price; } cases[] = {
        {3000, 35, 1, 0, 2000},   {1000, 12.5, 0, 0, 880},  {1000, 12.5, 0, 1, 880}, {1000, 12.5, 0, 2, 870},
        {1000, 12.5, 0, 7, 880},  // 87.5 tens: ties to even
        {1100, 12.5, 0, 7, 960},  // 96.25 tens
        {10000, 15, 1, 2, 8500},  {9990, 15, 1, 2, 8400},   {8700, 10.55, 9, 0, 7782}, // 7782.15
        {std::numeric_limits<qint64>::max(), 0, 3, 0, std::numeric_limits<qint64>::max()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EventRateCharge(c.charge, c.rate, c.unit, c.mode), c.price) << c.charge << " at " << c.rate << " %, unit "
                                                                                << c.unit << " mode " << c.mode;
    EXPECT_THROW(EventRateCharge(5000, 3e20, 1, 0), TolviaError);
    EXPECT_THROW(EventRateCharge(5000, std::numeric_limits<double>::quiet_NaN(), 1, 0), TolviaError);
    // A negative rate raises the price, and -100 doubles it, which no longer fits the integer
    // type.
    EXPECT_THROW(EventRateCharge(std::numeric_limits<qint64>::max(), -100, 1, 0), TolviaError);
}

// A stored rate event whose rate gives no price lowers nothing, at reception as at modification;
// the other events still count.
TEST(Charges, AnEventWithARateBeyondUseIsPassedOver)
{
    FixedClock clock(kTuesday);
    // At 3e20 % EventRateCharge throws, as the test above shows. Both routes must get past that
    // row and still reach the second, whose 15 % gives 8500.
    const TDBHashMapList events{rateEvent(1, "망가진", 3e20), rateEvent(2, "화요일", 15)};
    const TLaundryCharge reception = atReception(line(10000), events, 0);
    EXPECT_EQ(reception.RCharge, 8500);
    EXPECT_EQ(reception.Event_Idx, 2);
    const TLaundryCharge modification = atModification(line(10000), events, 0);
    EXPECT_EQ(modification.RCharge, 8500);
    EXPECT_EQ(modification.Event_Idx, 2);
}

TEST(Charges, CustomerDiscountRoundsToHundredsHalfUp)
{
    EXPECT_EQ(CustomerDiscount(8800, 5), 400); // 440
    EXPECT_EQ(CustomerDiscount(7500, 3), 200); // 225
    EXPECT_EQ(CustomerDiscount(5000, 5), 300); // 250
    EXPECT_EQ(CustomerDiscount(10000, 0), 0);
    EXPECT_EQ(CustomerDiscount(10000, 100), 10000);
    EXPECT_EQ(CustomerDiscount(10000, 12.5), 1300); // 1250
    // Halves go away from zero on both sides: 250 becomes 300 and -250 becomes -300.
    EXPECT_EQ(CustomerDiscount(-5000, 5), -300);  // -250
}

// A rate already stored beyond any use (restored or converted before such rates were refused)
// gives no discount: the reception goes on at the line's price, nothing overflows.
TEST(Charges, ACustomerRateBeyondAnyUseGivesNoDiscount)
{
    // 1e7 is finite and its share of 15000 would fit an integer, so there is a limit on the rate
    // itself and not just on the result.
    for (const double rate : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300, 1e7})
        EXPECT_EQ(CustomerDiscount(15000, rate), 0) << rate;
    EXPECT_EQ(CustomerDiscount(std::numeric_limits<qint64>::max(), 99999), 0) << "a share past the integers";
    // The same 99999 % still counts where the share fits: 999.99 times 999,999,999 is
    // 999,989,999,000.01, rounded to hundreds.
    EXPECT_EQ(CustomerDiscount(999'999'999, 99999), 999'989'999'000);
    FixedClock clock(kTuesday);
    for (const double rate : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1e300}) {
        const TLaundryCharge result = atReception(line(15000), {rateEvent(1, "행사", 10)}, rate);
        // The useless rate counts as no discount and does not block the event, whose 10 % leaves
        // 13500.
        EXPECT_EQ(result.RCharge, 13500) << rate;
        EXPECT_EQ(result.DCharge, 0) << rate;
    }
}

TEST(Charges, ReceptionTakesTheLowestEventPrice)
{
    FixedClock clock(kTuesday);
    const TLaundryCharge result = atReception(line(10000), {rateEvent(1, "봄맞이", 10), rateEvent(2, "화요일", 15),
                                                            priceEvent(3, "정액", 8500, 9000)}, 0);
    // 15 % and the fixed 8,500 give the same price: the earlier row wins.
    EXPECT_EQ(result.RCharge, 8500);
    EXPECT_EQ(result.ECharge, 1500);
    EXPECT_EQ(result.Event_Idx, 2);
    EXPECT_EQ(result.Event_Name, "화요일");
    EXPECT_EQ(result.NCharge, 10000);
}

TEST(Charges, RateEventRoundsItsPriceByUnitAndMode)
{
    FixedClock clock(kTuesday);
    EXPECT_EQ(atReception(line(10000), {rateEvent(1, "할인", 15, 1, 2)}, 0).RCharge, 8500);
    // 15 % off 9990 is 8491.5, and unit 1 with mode 2 takes that down to 8400.
    EXPECT_EQ(atReception(line(9990), {rateEvent(1, "할인", 15, 1, 2)}, 0).RCharge, 8400);
    // 10000 divides evenly, so the answer is the same although modification rounds the discount
    // and not the price.
    EXPECT_EQ(atModification(line(10000), {rateEvent(1, "할인", 15, 1, 2)}, 0).RCharge, 8500);
}

TEST(Charges, ReceptionSkipsEventsThatDoNotApply)
{
    FixedClock clock(kTuesday);
    TDBHashMap mondaysOnly = rateEvent(1, "월요일", 50);
    mondaysOnly.Add("Tuesday", 0);
    TDBHashMap ended = rateEvent(2, "어제끝", 50);
    ended.Add("End_Date", "2024-03-11");
    TDBHashMap notStarted = rateEvent(3, "내일부터", 50);
    notStarted.Add("Start_Date", "2024-03-13");
    TDBHashMap otherService = rateEvent(4, "물세탁", 50);
    otherService.Add("Service_Code_1", "01");
    TDBHashMap bigOrders = rateEvent(5, "큰주문", 50);
    bigOrders.Add("Minimun_Amount", 30000);
    TDBHashMap lastDay = rateEvent(6, "오늘까지", 20);
    lastDay.Add("End_Date", "2024-03-12");

    // Each of the first five would halve the price to 5000 and beat the 20 % of the last, so a
    // single condition left unchecked changes the result. The last one ends on the clock's own
    // day, which still counts.
    const TLaundryCharge result = atReception(line(10000), {mondaysOnly, ended, notStarted, otherService, bigOrders, lastDay}, 0);
    EXPECT_EQ(result.Event_Idx, 6);
    EXPECT_EQ(result.RCharge, 8000);

    TLaundryCharge bigOrder = line(10000);
    // The minimum is held against the order's total and not the line's price, which stays at
    // 10000. Reaching it exactly is enough.
    bigOrder.Total_NCharge = 30000;
    EXPECT_EQ(atReception(bigOrder, {bigOrders}, 0).RCharge, 5000);
}

TEST(Charges, EventOfTuesdaysAppliesOnTuesdaysOnly)
{
    TDBHashMap tuesdays = rateEvent(1, "화요일", 20);
    for (const char *day : {"Monday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
        tuesdays.Add(day, 0);
    {
        FixedClock clock(kTuesday);
        EXPECT_EQ(atReception(line(10000), {tuesdays}, 0).RCharge, 8000);
    }
    {
        // The next day, a Wednesday. The earlier block has ended by now, so its clock is gone
        // before this one starts.
        FixedClock clock(QStringLiteral("2024-03-13 10:00:00"));
        EXPECT_EQ(atReception(line(10000), {tuesdays}, 0).RCharge, 10000);
    }
}

TEST(Charges, ReceptionAndModificationPriceByTheGoodsRowsOwnRate)
{
    FixedClock clock(kTuesday);
    TDBHashMap event = rateEvent(1, "행사", 10);
    event.Add("Discount_Rate_1", 40); // the rate typed for this good in the event's grid
    // Discount_Rate still says 10, so a price of 9000 would mean that the event's general rate was
    // read in place of the row's.
    for (const TLaundryCharge &result : {atReception(line(10000), {event}, 0), atModification(line(10000), {event}, 0)}) {
        EXPECT_EQ(result.RCharge, 6000);
        EXPECT_EQ(result.ECharge, 4000);
    }
}

TEST(Charges, TheLargerOfEventAndCustomerDiscountWins)
{
    FixedClock clock(kTuesday);
    struct Case
    {
        double eventRate;
        double customerRate;
        // The discounts are alternatives and never add up: 10 % and 10 % leave 9000, not 8000.
        qint64 rCharge, dCharge, eCharge;
        int eventIdx;
    };
    const Case cases[] = {
        {10, 5, 9000, 0, 1000, 1},  // event larger
        {5, 10, 9000, 1000, 0, 0},  // customer larger
        {10, 10, 9000, 0, 1000, 1}, // equal: the event wins and is named
        {0, 0, 10000, 0, 0, 0},     // neither
    };
    for (const Case &c : cases) {
        // A rate of 0 stands for having no event at all, so both routes are also run with an empty
        // list.
        const TDBHashMapList events = c.eventRate > 0 ? TDBHashMapList{rateEvent(1, "행사", c.eventRate)} : TDBHashMapList{};
        for (const TLaundryCharge &result : {atReception(line(10000), events, c.customerRate),
                                             atModification(line(10000), events, c.customerRate)}) {
            EXPECT_EQ(result.RCharge, c.rCharge) << c.eventRate << " / " << c.customerRate;
            EXPECT_EQ(result.DCharge, c.dCharge) << c.eventRate << " / " << c.customerRate;
            EXPECT_EQ(result.ECharge, c.eCharge) << c.eventRate << " / " << c.customerRate;
            EXPECT_EQ(result.Event_Idx, c.eventIdx) << c.eventRate << " / " << c.customerRate;
            EXPECT_EQ(result.Event_Name, c.eventIdx ? "행사" : "");
        }
    }
}

TEST(Charges, FullCustomerDiscountWithAFreeEventChargesNothing)
{
    FixedClock clock(kTuesday);
    // Event and customer would each take off the full 10000.
    const TDBHashMapList free = {priceEvent(1, "무료", 0, 0)};
    for (const TLaundryCharge &result : {atReception(line(10000), free, 100), atModification(line(10000), free, 100)}) {
        EXPECT_EQ(result.RCharge, 0);
        // Checked as a sum because either may carry it; counting both would give 20000.
        EXPECT_EQ(result.DCharge + result.ECharge, 10000);
    }
    // A line without a price stays without one and carries no discount.
    for (const TLaundryCharge &result : {atReception(line(0), free, 100), atModification(line(0), free, 100)}) {
        EXPECT_EQ(result.RCharge, 0);
        EXPECT_EQ(result.DCharge, 0);
        EXPECT_EQ(result.ECharge, 0);
        EXPECT_EQ(result.Event_Idx, 0);
    }
}

TEST(Charges, GoodsSetGetsNoEventButTheBetterCustomerDiscount)
{
    FixedClock clock(kTuesday);
    TLaundryCharge setLine = line(10000);
    // The group number makes this a set line. The 50 % event offered with it would bring the price
    // to 5000 if it were considered.
    setLine.Tie_Group_Idx = 4;
    setLine.SCharge = 500;
    TLaundryCharge result = atReception(setLine, {rateEvent(1, "행사", 50)}, 10);
    // The customer's 10 % is 1000 and beats the set discount of 500, which is then reset to 0.
    EXPECT_EQ(result.RCharge, 9000);
    EXPECT_EQ(result.DCharge, 1000);
    EXPECT_EQ(result.SCharge, 0);
    EXPECT_EQ(result.Event_Idx, 0);

    // Now the set discount is larger than the customer's 1000, so it stays and the customer's is
    // dropped.
    setLine.SCharge = 2000;
    result = atReception(setLine, {rateEvent(1, "행사", 50)}, 10);
    EXPECT_EQ(result.RCharge, 8000);
    EXPECT_EQ(result.SCharge, 2000);
    EXPECT_EQ(result.DCharge, 0);
    EXPECT_EQ(result.ECharge, 0);

    // Without a set discount a set line is charged in full: events never reach it.
    setLine.SCharge = 0;
    result = atReception(setLine, {rateEvent(1, "행사", 50)}, 0);
    EXPECT_EQ(result.RCharge, 10000);
    EXPECT_EQ(result.Event_Idx, 0);
}

TEST(Charges, ModificationSearchesTodaysRunningEventsOfTheLine)
{
    FixedClock clock(kTuesday);
    TLaundryCharge charge = line(10000, 12);
    charge.Service_Code = QStringLiteral("01");
    charge.Total_NCharge = 25000;
    const TDBHashMap map = FindEventParams(charge);
    // The last key is named after the clock's weekday, so the search asks for events running on
    // that day and no other weekday is mentioned.
    EXPECT_EQ(map.Keys(), QStringList({"Good_Idx", "Service_Code", "Status", "Minimun_Amount", "Search_Date", "Tuesday"}));
    EXPECT_EQ(map.GetInt("Good_Idx"), 12);
    EXPECT_EQ(map.GetString("Service_Code"), "01");
    EXPECT_EQ(map.GetInt("Status"), 0);
    // The order's total, not the line's 10000, is what the minimum is compared with.
    EXPECT_EQ(map.GetInt("Minimun_Amount"), 25000);
    EXPECT_EQ(map.GetString("Search_Date"), "2024-03-12");
    EXPECT_EQ(map.GetInt("Tuesday"), 1);
}

TEST(Charges, ModificationTakesTheLargestDiscountAndKeepsTheSetDiscount)
{
    // No clock is fixed here although the rows are dated March 2024: the decision takes them as
    // already filtered by the search and does not look at dates again.
    TLaundryCharge charge = line(10000);
    charge.Good_Div = 1;
    // Grade 1 reads the fixed 7000 from DCharge02. Its discount of 3000 beats the 1000 of the rate
    // event; the 9500 for grade 0 would have lost to it.
    TLaundryCharge result = atModification(charge, {rateEvent(1, "10%", 10), priceEvent(2, "정액", 9500, 7000)}, 0);
    EXPECT_EQ(result.RCharge, 7000);
    EXPECT_EQ(result.ECharge, 3000);
    EXPECT_EQ(result.Event_Idx, 2);

    charge.SCharge = 1500;
    result = atModification(charge, {rateEvent(1, "10%", 10)}, 20);
    // A set discount already on the line settles the price as 10000 - 1500, although the
    // customer's 20 % would be 2000. Reception instead takes the larger of the two for a set line.
    EXPECT_EQ(result.RCharge, 8500);
    EXPECT_EQ(result.DCharge, 0);
    EXPECT_EQ(result.ECharge, 0);
}

TEST(Charges, ReleaseDateCountsOrSkipsSundays)
{
    TempShop shop(false);
    const QDate saturday(2024, 3, 9);
    gSystemConfig.ReleaseDay = 3;
    // 0 leaves Sundays out, so three days from Saturday are Monday, Tuesday and Wednesday. With 1
    // Sunday is counted and the third day is Tuesday.
    gSystemConfig.ReleaseDiv = 0;
    EXPECT_EQ(CalcReleaseDate(saturday), "2024-03-13"); // Wednesday
    gSystemConfig.ReleaseDiv = 1;
    EXPECT_EQ(CalcReleaseDate(saturday), "2024-03-12"); // Tuesday
    gSystemConfig.ReleaseDiv = 0;
    gSystemConfig.ReleaseDay = 1;
    EXPECT_EQ(CalcReleaseDate(saturday), "2024-03-11"); // never a Sunday
    // A count of zero or below gives the starting day itself.
    gSystemConfig.ReleaseDay = 0;
    EXPECT_EQ(CalcReleaseDate(saturday), "2024-03-09");
    gSystemConfig.ReleaseDay = -2;
    EXPECT_EQ(CalcReleaseDate(saturday), "2024-03-09");
    // The largest count the shop keeps, and a larger one stored before the screens held it to
    // the range, which counts as the largest rather than walking for seconds into year 321449.
    for (const int div : {0, 1}) {
        gSystemConfig.ReleaseDiv = div;
        gSystemConfig.ReleaseDay = 999;
        const QString largest = CalcReleaseDate(saturday);
        // Without Sundays, 999 days are 166 weeks of six and three more, or 1166 calendar days.
        // With Sundays counted it is 999 calendar days.
        EXPECT_EQ(largest, div == 0 ? "2027-05-19" : "2026-12-03");
        for (const int beyond : {1000, 100000000}) {
            gSystemConfig.ReleaseDay = beyond;
            EXPECT_EQ(CalcReleaseDate(saturday), largest) << beyond;
        }
    }
}

TEST(Charges, AmountToIntReadsShownAmounts)
{
    // The second argument is what comes back when the text is no whole number; it differs from the
    // expected amount, so a failed reading cannot pass unnoticed.
    EXPECT_EQ(AmountToInt("12,500", -1), 12500);
    EXPECT_EQ(AmountToInt("1,234,567", -1), 1234567);
    EXPECT_EQ(AmountToInt("-3,000", 0), -3000);
    EXPECT_EQ(AmountToInt("", 77), 77);
    // A decimal is refused as a whole and not cut to 12.
    EXPECT_EQ(AmountToInt("12.5", 77), 77);
    EXPECT_EQ(AmountToInt("원", 77), 77);
}
