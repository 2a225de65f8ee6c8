/*
 * Checks the parameter map built for a customer search and the screen names that menu tags resolve
 * to. The search tests run with the clock held at a fixed date, because the map carries a month
 * derived from it. One test compares the complete key set for each kind and text, and the next
 * looks at the values and at the shop settings that narrow a search. The menu test needs no such
 * setup and calls static lookups directly.
 */
#include "routines/uFunctionCustomer.h"
#include "shell/uMenuScreens.h"

#include "foundation/uClock.h"
#include "foundation/uParams.h"

#include <gtest/gtest.h>

namespace {

class CustomerSearchMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitParams();
        SetClockSource([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); });
    }
    // Installs an empty source so the fixed date does not stay in force for tests that run later.
    void TearDown() override { SetClockSource({}); }
};

// Sorted because QStringList equality depends on order; the expected list is sorted the same way,
// so only the set of keys matters.
QStringList keysOf(const TDBHashMap &map)
{
    QStringList keys = map.Keys();
    keys.sort();
    return keys;
}

} // namespace

TEST_F(CustomerSearchMap, KeysByKindAndText)
{
    const QStringList phones{"Phone_No", "Tel_No01", "Tel_No02", "Tel_No03", "Tel_No04", "Tel_No05"};
    // Kind 0 searches several fields at once: "김철수" gives the name, id, address and phone keys,
    // while the all-digit "12345" adds the tag and receipt keys.
    const struct {
        int kind;
        QString text;
        QStringList keys; // besides Status and Statistic_Ym
    } cases[] = {
        {0, QString(), {}},
        {1, QStringLiteral("김"), {"Name"}},
        {2, QStringLiteral("17"), {"Id"}},
        {3, QStringLiteral("1234"), phones},
        {5, QStringLiteral("역삼"), {"Zip_Address", "Address"}},
        {4, QStringLiteral("12-345"), {"Tag_No", "Tag_Brn"}},
        {4, QStringLiteral("A12"), {}},     // a letter is never a tag number
        {6, QStringLiteral("R105"), {"Idx"}}, // a letter before the receipt number is dropped
        {0, QStringLiteral("김철수"), QStringList{"Name", "Id", "Zip_Address", "Address"} + phones},
        {0, QStringLiteral("12345"),
         QStringList{"Name", "Id", "Zip_Address", "Address", "Tag_No", "Tag_Brn", "Idx"} + phones},
    };
    for (const auto &c : cases) {
        const TDBHashMap map = CustomerSearchParams(c.kind, c.text, QStringLiteral("0"), QString());
        QStringList expected = c.keys;
        expected << QStringLiteral("Status") << QStringLiteral("Statistic_Ym");
        expected.sort();
        EXPECT_EQ(keysOf(map), expected) << c.kind << " " << c.text.toStdString();
        // The clock stands at 15 March 2024, so the expected month is the one before it.
        EXPECT_EQ(map.GetString(QStringLiteral("Statistic_Ym")), QStringLiteral("2024-02"));
        EXPECT_EQ(map.GetInt(QStringLiteral("Status")), 0);
    }
}

TEST_F(CustomerSearchMap, ValuesAndTheShopsSwitches)
{
    TDBHashMap map = CustomerSearchParams(0, QStringLiteral("12345"), QString(), QStringLiteral("3"));
    EXPECT_EQ(map.GetString(QStringLiteral("Name")), QStringLiteral("%12345%"));
    EXPECT_EQ(map.GetInt(QStringLiteral("Id")), 12345);
    EXPECT_EQ(map.GetString(QStringLiteral("Tag_No")), QStringLiteral("\"12345\""));
    // Without a dash the text has no second tag part: the key is still in the map, as the "12345"
    // case above shows, but its value is null.
    EXPECT_TRUE(map.GetVariant(QStringLiteral("Tag_Brn")).isNull());
    EXPECT_EQ(map.GetInt(QStringLiteral("Idx")), 12345);
    EXPECT_EQ(map.GetInt(QStringLiteral("Customer_Type")), 3);
    // An empty status argument leaves the key out, whereas "0" in the test above puts it in.
    EXPECT_FALSE(map.ContainsKey(QStringLiteral("Status")));

    // With both switches at 0, a kind 0 search drops the name and phone keys but keeps the
    // address.
    gSystemConfig.CustomerNameSearch = 0;
    gSystemConfig.PhoneNoSearch = 0;
    map = CustomerSearchParams(0, QStringLiteral("김"), QString(), QString());
    EXPECT_FALSE(map.ContainsKey(QStringLiteral("Name")));
    EXPECT_FALSE(map.ContainsKey(QStringLiteral("Phone_No")));
    EXPECT_TRUE(map.ContainsKey(QStringLiteral("Address")));
    // An explicit kind ignores the switches.
    EXPECT_TRUE(CustomerSearchParams(1, QStringLiteral("김"), QString(), QString()).ContainsKey(QStringLiteral("Name")));
}

TEST(MenuScreens, EachTileOpensItsScreen)
{
    EXPECT_EQ(TMenuScreens::MainMenu(1, 0), QStringLiteral("fLaundryIntrRelease"));
    EXPECT_EQ(TMenuScreens::MainMenu(1, 1), QStringLiteral("fLaundryIntrRelease_Wide"));
    EXPECT_EQ(TMenuScreens::MainMenu(4, 1), QStringLiteral("fLaundryIntrOutstandingAmt_Wide"));
    EXPECT_EQ(TMenuScreens::MainMenu(5, 0), QStringLiteral("fLaundryIntrComplete"));
    EXPECT_EQ(TMenuScreens::MainMenu(2, 1), QStringLiteral("fLaundryIntrSearch"));
    EXPECT_EQ(TMenuScreens::MainMenu(6, 0), QStringLiteral("fCustomer01"));
    EXPECT_EQ(TMenuScreens::MainMenu(9, 0), QStringLiteral("fDeliveryInfo"));
    // These tags yield an empty optional, which is distinct from an optional holding an empty
    // name.
    for (int tag : {7, 10, 11, 0, 12})
        EXPECT_FALSE(TMenuScreens::MainMenu(tag, 0).has_value()) << tag;
    EXPECT_EQ(TMenuScreens::SettingMenu(1), QStringLiteral("fSystemConfig"));
    EXPECT_EQ(TMenuScreens::SettingMenu(7), QStringLiteral("fCidSetting"));
    EXPECT_FALSE(TMenuScreens::SettingMenu(8).has_value());
    EXPECT_EQ(TMenuScreens::SalesStatisticMenu(7), QStringLiteral("fStatistic07"));
    EXPECT_EQ(TMenuScreens::MsgMenu(4), QString()); // closes the others, opens none
    EXPECT_TRUE(TMenuScreens::MsgMenu(4).has_value());
    EXPECT_FALSE(TMenuScreens::MsgMenu(5).has_value());
}
