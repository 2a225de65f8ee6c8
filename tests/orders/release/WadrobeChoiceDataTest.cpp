// The wardrobe slots as the slot choice lays them out, and the pieces it shows per slot.
#include "TempShop.h"
#include "tables/orders/OrderFixture.h"

#include "foundation/uDBConnection.h"
#include "orders/release/uWadrobeChoiceData.h"

#include <gtest/gtest.h>

using namespace WadrobeChoiceData;

TEST(WadrobeSlots, TenToARowWithTheLastRowsCellsPastTheCountBlank)
{
    // Slots run along the rows from 1, so a cell holds row * 10 + column + 1. With 2,005 slots,
    // row 200 column 4 is 2,005, while column 5 would be 2,006 and gives 0 for a blank cell.
    struct Case { int slotCount, rows, row, column, slot; };
    const Case cases[] = {
        {2000, 200, 0, 0, 1},       {2000, 200, 199, 9, 2000}, {2005, 201, 200, 4, 2005},
        {2005, 201, 200, 5, 0},     {2005, 201, 200, 9, 0},    {0, 0, 0, 0, 0},
        {7, 1, 0, 6, 7},            {7, 1, 0, 7, 0},           {20, 2, 1, 0, 11},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RowCount(c.slotCount), c.rows) << c.slotCount;
        EXPECT_EQ(SlotAt(c.row, c.column, c.slotCount), c.slot) << c.slotCount << " " << c.row << "/" << c.column;
    }
    // Without a check on the column, row 0 column 10 would compute to 11, which is already the
    // first slot of the next row.
    EXPECT_EQ(SlotAt(0, 10, 2000), 0) << "there is no eleventh column";
}

TEST(WadrobeSlots, ATypedNumberNamesASlotOfTheShopOnly)
{
    // Spaces around the number and leading zeros are accepted, and 0 is the answer for no slot. A
    // number past the count, such as 2008 of 2005, gives 0 just like text that is no number.
    struct Case { const char *text; int slotCount, slot; };
    const Case cases[] = {
        {"0012", 2005, 12}, {"12", 2005, 12}, {" 7 ", 20, 7}, {"2005", 2005, 2005}, {"2008", 2005, 0},
        {"0", 2005, 0},     {"", 2005, 0},    {"12a", 2005, 0}, {"열둘", 2005, 0},   {"-3", 2005, 0},
        {"5", 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SlotOfText(QString::fromUtf8(c.text), c.slotCount), c.slot) << c.text;
}

TEST(WadrobeSlots, PiecesPerSlotCountOnlyCompletedGarments)
{
    TempShop shop;
    TDBConnection c;
    c.DBOpen();
    const qint64 customer = OrderFixture::addCustomer(c, "홍길동");
    const qint64 laundry = OrderFixture::addReception(c, customer, "2024-06-01");
    OrderFixture::addGood(c, laundry, "03", "10001", "2024-06-01", {{"Wardrobe_No", 12}, {"Good_Count", 1}});
    OrderFixture::addGood(c, laundry, "03", "10002", "2024-06-01", {{"Wardrobe_No", 12}, {"Good_Count", 3}});
    // Slot 5 shows these 2 pieces and not 11, because the 9 pieces beside them have status 04.
    OrderFixture::addGood(c, laundry, "03", "10003", "2024-06-01", {{"Wardrobe_No", 5}, {"Good_Count", 2}});
    OrderFixture::addGood(c, laundry, "04", "10004", "2024-06-01", {{"Wardrobe_No", 5}, {"Good_Count", 9}});
    OrderFixture::addGood(c, laundry, "01", "10005", "2024-06-01", {{"Wardrobe_No", 8}, {"Good_Count", 1}});
    const QHash<int, qint64> counts = SumWadrobeCount();
    // Slot 12 adds 1 + 3. Slot 8 holds a garment of status 01 alone, so it has no entry at all
    // instead of a zero.
    EXPECT_EQ(counts, (QHash<int, qint64>{{12, 4}, {5, 2}}));
}
