/*
 * Checks event and customer pricing against rows in the shop's real tables. EventSelect loads the
 * running events into a dictionary by good, from which CalcEventDiscount prices a line with a rate
 * handed to it; SelectEventDiscount reads events and rate from the database by itself. The tests
 * run both routes over the same rows and also show how they differ when a table is missing. The
 * clock is fixed because events depend on the date.
 */
#include "FixedClock.h"
#include "ShopFixture.h"
#include "routines/uFunctionCharge.h"

namespace {

// 2024-03-12 is a Tuesday.
class ChargeStore : public ShopTest
{
protected:
    // The total equals the line's own price, as if it were the whole order. Ids are narrowed to
    // int, the type the charge holds.
    TLaundryCharge line(qint64 customerId, qint64 goodIdx, qint64 nCharge) const
    {
        TLaundryCharge charge;
        charge.Customer_Id = int(customerId);
        charge.Good_Idx = int(goodIdx);
        charge.Service_Code = QStringLiteral("00");
        charge.NCharge = nCharge;
        charge.Total_NCharge = nCharge;
        return charge;
    }
    // The line priced as reception does it (events loaded once, the rate given) and as
    // modification does it (everything read from the database).
    std::pair<TLaundryCharge, TLaundryCharge> priced(const TLaundryCharge &charge, double receptionRate) const
    {
        // Loaded anew for every line, so that rows changed between cases are seen.
        TEventDictionary events;
        EventSelect(events);
        TLaundryCharge atReception, atModification;
        CalcEventDiscount(charge, events, atReception, receptionRate);
        SelectEventDiscount(*db, charge, atModification);
        return {atReception, atModification};
    }
    FixedClock clock{QStringLiteral("2024-03-12 10:00:00")};
};

} // namespace

TEST_F(ChargeStore, RunningEventsAreLoadedByGoodsWithTheirLines)
{
    const qint64 spring = addEvent("봄맞이", "2024-03-01", "2024-03-31", 10);
    addEventLine(spring, 7, "00", 10);
    // The last argument makes this a fixed price instead of a rate; it comes back as
    // Discount_Div_1 = 1 with 4000 in DCharge01.
    addEventLine(spring, 8, "01", 20, 4000);
    const qint64 ended = addEvent("지난행사", "2024-01-01", "2024-01-31", 30, 9);
    addEventLine(ended, 7, "00", 30);

    TEventDictionary events;
    // A leftover from an earlier load. The size of 2 below counts goods 7 and 8, so this entry has
    // to be gone.
    events[99].append(TDBHashMap{{"Good_Idx", 99}});
    EventSelect(events);
    EXPECT_EQ(events.size(), 2);
    ASSERT_EQ(events.value(7).size(), 1); // the withdrawn event is not loaded
    const TDBHashMap row = events.value(7).first();
    EXPECT_EQ(row.GetInt("Event_Idx"), spring);
    EXPECT_EQ(row.GetString("Name"), "봄맞이");
    EXPECT_EQ(row.GetString("Service_Code_1"), "00");
    const TDBHashMap fixed = events.value(8).value(0);
    EXPECT_EQ(fixed.GetInt("Discount_Div_1"), 1);
    EXPECT_EQ(fixed.GetInt("DCharge01"), 4000);
}

TEST_F(ChargeStore, AFailingLoadIsLoggedAndLeavesNoEvents)
{
    // Makes the query fail. EventSelect does not throw: it logs the error and empties the
    // dictionary, so the old entry for good 7 cannot go on being applied.
    exec("Drop Table Tb_Event_Detail");
    TEventDictionary events;
    events[7].append(TDBHashMap{{"Good_Idx", 7}});
    EventSelect(events);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(logText().contains("uFunction.EventSelect")) << logText().toStdString();
}

TEST_F(ChargeStore, ReceptionAndModificationPriceTheLineFromTheSameRows)
{
    struct Priced
    {
        // The price charged, the customer's discount and the event's discount; in every case below
        // the three add up to nCharge, and at most one discount is above zero.
        qint64 rCharge, dCharge, eCharge;
    };
    // For 15 % of 9,990, reception takes the price 8491.5 down to 8400, leaving a discount of
    // 1590. Modification takes the discount 1498.5 down to 1400, leaving a price of 8590. A
    // customer's 20 % is 1998, which becomes 2000 on both routes.
    struct Case
    {
        const char *what;
        const char *from;
        const char *to;
        int eventRate;
        double customerRate;
        qint64 nCharge;
        Priced reception, modification;
        bool eventNamed;
    };
    // Reception rounds the event's price, modification the event's discount (down to hundreds
    // here), so only an amount that divides evenly prices alike.
    const Case cases[] = {
        {"15 % of 10,000", "2024-03-01", "2024-03-31", 15, 0, 10000, {8500, 0, 1500}, {8500, 0, 1500}, true},
        {"15 % of 9,990", "2024-03-01", "2024-03-31", 15, 0, 9990, {8400, 0, 1590}, {8590, 0, 1400}, true},
        {"ended yesterday", "2024-03-01", "2024-03-11", 15, 0, 10000, {10000, 0, 0}, {10000, 0, 0}, false},
        {"starts tomorrow", "2024-03-13", "2024-03-31", 15, 0, 10000, {10000, 0, 0}, {10000, 0, 0}, false},
        {"last day", "2024-03-12", "2024-03-12", 15, 0, 10000, {8500, 0, 1500}, {8500, 0, 1500}, true},
        {"customer's rate larger", "2024-03-01", "2024-03-31", 5, 20, 9990, {7990, 2000, 0}, {7990, 2000, 0}, false},
        {"equal discounts: the event", "2024-03-01", "2024-03-31", 10, 10, 10000, {9000, 0, 1000}, {9000, 0, 1000}, true},
    };
    for (const Case &c : cases) {
        // One event at a time: a row left from the case before could win over the one being
        // tested.
        exec("Delete From Tb_Event");
        exec("Delete From Tb_Event_Detail");
        const qint64 customer = addCustomer("김민수", "01011112222", 0, c.customerRate);
        addEventLine(addEvent("행사", c.from, c.to, c.eventRate), 7, "00", c.eventRate);
        // The rate passed for reception is the one just stored with the customer, so both routes
        // work from the same figure.
        const auto [atReception, atModification] = priced(line(customer, 7, c.nCharge), c.customerRate);
        const auto expect = [&](const TLaundryCharge &result, const Priced &expected, const char *where) {
            EXPECT_EQ(result.RCharge, expected.rCharge) << c.what << where;
            EXPECT_EQ(result.DCharge, expected.dCharge) << c.what << where;
            EXPECT_EQ(result.ECharge, expected.eCharge) << c.what << where;
            // The name is filled when the event gave the discount and stays empty when the
            // customer's rate won.
            EXPECT_EQ(result.Event_Name, c.eventNamed ? "행사" : "") << c.what << where;
        };
        expect(atReception, c.reception, " at reception");
        expect(atModification, c.modification, " at modification");
    }
}

TEST_F(ChargeStore, ModificationReadsTheCustomersOwnRate)
{
    const qint64 regular = addCustomer("단골", "01011112222", 0, 10);
    TLaundryCharge result;
    SelectEventDiscount(*db, line(regular, 7, 8800), result);
    EXPECT_EQ(result.DCharge, 900); // 880 rounded to hundreds
    EXPECT_EQ(result.RCharge, 7900);

    // A line of a customer that is not (or no longer) on file has no customer discount.
    SelectEventDiscount(*db, line(regular + 1, 7, 8800), result);
    // The result object still held the first call's discount of 900, so these checks also prove
    // that it is overwritten.
    EXPECT_EQ(result.RCharge, 8800);
    EXPECT_EQ(result.DCharge, 0);
}

TEST_F(ChargeStore, ModificationErrorsReachTheScreen)
{
    exec("Drop Table Tb_Event");
    TLaundryCharge result;
    // Unlike EventSelect, which swallows its error, this route passes it on to the caller.
    EXPECT_THROW(SelectEventDiscount(*db, line(1, 7, 8800), result), std::exception);
}
