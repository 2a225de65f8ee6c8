#include "OrderFixture.h"
#include "StatementTrace.h"
#include "TempShop.h"

#include "tables/orders/uLaundryGoodTable.h"
#include "tables/orders/uLaundryImageTable.h"
#include "tables/orders/uLaundryProcTable.h"
#include "tables/orders/uOrderShape.h"
#include "tables/orders/uPaymentTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace OrderFixture;

namespace {

// Customer A has two receptions on 2024-05-01 (garments in every status, a cancelled line,
// a line whose IAmt is null, a line paid in two cash parts and one cancelled part) and one on
// 2024-05-10; B has one of 2024-04-30 and one completed at 23:59:59.500 on 2024-05-02; C has
// no garments but a stored In_Amt of 500.
struct OrderQueries : ::testing::Test {
    TempShop shop;
    TDBConnection c;
    qint64 a = 0, b = 0, cust = 0;
    qint64 g1 = 0, g2 = 0, g3 = 0, g6 = 0, g7 = 0, g8 = 0;
    qint64 l1 = 0, l3 = 0, l4 = 0, l7 = 0, l8 = 0, l9 = 0;
    qint64 image = 0, p1 = 0;

    void SetUp() override
    {
        c.DBOpen();
        a = addCustomer(c, "가나");
        b = addCustomer(c, "다라");
        cust = addCustomer(c, "마바", 500);
        const qint64 r1 = addReception(c, a, "2024-05-01");
        g1 = addGood(c, r1, "00", "101", "2024-05-01");
        l1 = addLine(c, g1, 5000, 3000);
        addLine(c, g1, 2000, 0, 1);
        g2 = addGood(c, r1, "03", "102", "2024-05-01",
                     {{"Good_Idx", 2}, {"Good_Count", 3}, {"Wardrobe_No", 5}, {"Completion_Time", "2024-05-02 23:59:59.500"}});
        l3 = addLine(c, g2, 5000, 5000);
        g3 = addGood(c, r1, "04", "103", "2024-05-01", {{"Out_Time", "2024-05-03 23:59:59.500"}});
        l4 = addLine(c, g3, 3000, 1000);
        const qint64 g4 = addGood(c, r1, "05", "104", "2024-05-01");
        addLine(c, g4, 1000, 0);
        const qint64 g5 = addGood(c, r1, "06", "105", "2024-05-01");
        addLine(c, g5, 1000, 0);
        g6 = addGood(c, r1, "01", "106", "2024-05-01");
        l7 = addLine(c, g6, 6000, QVariant());
        const qint64 r2 = addReception(c, a, "2024-05-01");
        g7 = addGood(c, r2, "00", "201", "2024-05-01");
        l8 = addLine(c, g7, 1500, 0);
        const qint64 r4 = addReception(c, a, "2024-05-10");
        addLine(c, addGood(c, r4, "00", "301", "2024-05-10"), 1000, 1000);
        const qint64 r3 = addReception(c, b, "2024-04-30");
        g8 = addGood(c, r3, "00", "101", "2024-04-30");
        l9 = addLine(c, g8, 1000, 0);
        const qint64 r5 = addReception(c, b, "2024-05-01");
        addLine(c, addGood(c, r5, "03", "401", "2024-05-01", {{"Completion_Time", "2024-05-02 23:59:59.500"}}), 2000, 2000);

        TDBHashMap photo{{"Laundry_Good_Idx", g1}, {"Image_Data01", "AA"}, {"Modify_Id", "kim"}};
        TLaundryImageTable::Insert(c, photo);
        image = photo.GetInt("Idx");

        p1 = addPayment(c, a, 3000);
        addDetail(c, p1, l1, 3000);
        addDetail(c, p1, l3, 3000);
        const qint64 p2 = addPayment(c, a, 2000, 700);
        addDetail(c, p2, l3, 2000);
        addDetail(c, p2, l3, 0, 1, 700);
    }

    static QList<qint64> column(const TDBHashMapList &rows, const QString &key)
    {
        QList<qint64> values;
        for (const TDBHashMap &row : rows)
            values.append(row.GetIntDef(key, -1));
        return values;
    }
};

} // namespace

TEST_F(OrderQueries, TagNoDupCheckCountsEveryStateButCancelledOnTheSameDay)
{
    struct Case { const char *date, *tag, *brn; int div; const char *user; bool duplicate; };
    const Case cases[] = {
        {"2024-05-01", "101", "", 0, "admin", true},   // another customer's tag of the day
        {"2024-05-01", "103", "", 0, "admin", true},   // released today
        {"2024-05-01", "105", "", 0, "admin", true},   // claim
        {"2024-05-01", "104", "", 0, "admin", false},  // cancelled
        {"2024-05-02", "201", "", 0, "admin", false},  // received yesterday
        {"2024-05-01", "101", "A", 0, "admin", false},
        {"2024-05-01", "101", "", 1, "admin", false},
        {"2024-05-01", "101", "", 0, "lee", false},
    };
    for (const Case &k : cases) {
        const TDBHashMap map{{"Search_Date", k.date}, {"Tag_UserId", k.user}, {"Tag_No", k.tag}, {"Tag_Div", k.div},
                             {"Tag_Brn", k.brn}};
        EXPECT_EQ(TLaundryGoodTable::TagNoDupCheck(c, map), k.duplicate) << k.date << " " << k.tag;
    }
}

TEST_F(OrderQueries, SearchListKeysRepeatedNamesAndSumsTheValidPaymentsOfEachLine)
{
    const TDBHashMapList rows = TLaundryProcTable::SearchList(
        c, {{"Cancel_YN", 0}, {"Fr_Date", "2024-05-01"}, {"To_Date", "2024-05-01"}, {"Customer_Id", a},
            {"Laundry_Status", "\"00\", \"01\",\"02\" ,\"03\",\"04\",\"06\""}}, {});
    // No cancelled line, no cancelled garment; the claim (its line follows l4) is in the list.
    ASSERT_EQ(column(rows, "Idx_2"), (QList<qint64>{l1, l3, l4, l4 + 2, l7, l8}));
    EXPECT_EQ(rows[0].GetInt("Idx_1"), g1);
    EXPECT_EQ(rows[0].GetInt("Idx_3"), image);
    EXPECT_EQ(rows[0].GetInt("Id"), a);
    EXPECT_TRUE(rows[0].ContainsKey("Cancel_Time_1"));
    EXPECT_TRUE(rows[0].ContainsKey("Modify_Time_3"));
    EXPECT_TRUE(rows[0].ContainsKey("Comment_2"));
    EXPECT_EQ(rows[0].GetInt("Cash_Amt"), 3000);
    EXPECT_EQ(rows[1].GetInt("Cash_Amt"), 5000);               // 3000 + 2000, the cancelled card part left out
    EXPECT_EQ(rows[1].GetInt("Card_Amt"), 0);
    EXPECT_TRUE(rows[1].GetVariant("Idx_3").isNull());
    EXPECT_TRUE(rows[4].GetVariant("Cash_Amt").isNull());     // never paid

    const TDBHashMapList released = TLaundryProcTable::SearchList(
        c, {{"Cancel_YN", 0}, {"Fr_Out_Time", "2024-05-03 00:00:00.000"}, {"To_Out_Time", "2024-05-03 23:59:59.999"},
            {"Laundry_Status", "\"04\""}}, "Order by b.Tag_No Desc, c.Idx");
    EXPECT_EQ(column(released, "Idx_2"), QList<qint64>{l4});  // released at 23:59:59.500 belongs to its day

    const TDBHashMapList tags = TLaundryProcTable::SearchList(c, {{"Cancel_YN", 0}, {"Tag_No", "\"101\""}}, {});
    EXPECT_EQ(column(tags, "Idx_2"), (QList<qint64>{l1, l9}));
    EXPECT_EQ(column(tags, "Cash_Amt"), (QList<qint64>{3000, -1})); // a tag search keeps the lines' payments

    const TDBHashMapList anyActivity = TLaundryProcTable::SearchList(
        c, {{"Cancel_YN", 0}, {"Fr_Date", "2024-05-02"}, {"To_Date", "2024-05-02"}, {"Fr_Out_Time", "2024-05-02 00:00:00.000"},
            {"To_Out_Time", "2024-05-02 23:59:59.999"}, {"Fr_Completion_Time", "2024-05-02 00:00:00.000"},
            {"To_Completion_Time", "2024-05-02 23:59:59.999"}, {"Fr_Change_Time", "2024-05-02 00:00:00.000"},
            {"To_Change_Time", "2024-05-02 23:59:59.999"}}, {});
    EXPECT_EQ(anyActivity.size(), 2);                          // received before, completed inside the period

    for (const char *bad : {"\"00\") or (1=1", "00, 01", "\"0\"0\""})
        EXPECT_THROW(TLaundryProcTable::SearchList(c, {{"Laundry_Status", bad}}, {}), std::exception) << bad;
    for (const char *sort : {"Order by x.Idx", "Order by a.Nothing", "Order by a.Idx; Delete From Tb_Laundry", "b.Idx Sideways"})
        EXPECT_THROW(TLaundryProcTable::SearchList(c, {}, sort), std::exception) << sort;
}

// A search's text is kept for its shape (which keys it has, how many values each list holds):
// searches of one shape with other values, and of other shapes in between, each find their own
// lines, and the searches of one shape send SQLite one text, which it compiles once.
TEST_F(OrderQueries, SearchesOfOneShapeShareTheirTextAndEachFindsItsOwnValues)
{
    struct Case {
        TDBHashMap map;
        QString sort;
        QList<qint64> lines;
    };
    const QList<Case> cases{
        {{{"Cancel_YN", 0}, {"Tag_No", "\"101\""}}, {}, {l1, l9}},
        {{{"Cancel_YN", 0}, {"Tag_No", "\"201\""}}, {}, {l8}},
        {{{"Cancel_YN", 0}, {"Tag_No", "\"102\", \"201\""}}, {}, {l3, l8}},
        {{{"Cancel_YN", 0}, {"Tag_No", QStringList{"106", "101"}}}, "Order by c.Idx Desc", {l9, l7, l1}},
        {{{"Cancel_YN", 0}, {"Tag_No", "\"106\",\"101\""}}, {}, {l1, l7, l9}},
        {{{"Tag_No", "\"201\""}, {"Customer_Id", a}}, {}, {l8}},
        {{{"Tag_No", "\"201\""}, {"Customer_Id", b}}, {}, {}},
    };
    // The same searches in the order of the lines, each a shape of its own: more shapes in turn
    // than a thread remembers the texts of.
    QList<Case> all = cases;
    for (const Case &k : cases) {
        if (!k.sort.isEmpty())
            continue;
        QList<qint64> descending = k.lines;
        std::sort(descending.begin(), descending.end(), std::greater<>());
        all.append(Case{k.map, QStringLiteral("Order by c.Idx Desc"), descending});
    }
    for (int round = 0; round < 3; ++round) {
        for (const Case &k : all)
            EXPECT_EQ(column(TLaundryProcTable::SearchList(c, k.map, k.sort), "Idx_2"), k.lines)
                << k.map.GetString("Tag_No").toStdString() << " " << k.sort.toStdString();
    }
    // A row of a result searches as a map of its own does, a null key of it left out.
    const TDBHashMapList rows = QueryRunner::Rows(c, "Select 0 As Cancel_YN, '\"101\"' As Tag_No, Null As Customer_Id");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(column(TLaundryProcTable::SearchList(c, rows[0], QString()), "Idx_2"), cases[0].lines);
    const auto textOf = [](const TDBHashMap &map) {
        return StatementTrace::LastTextOf([&map](TDBConnection &k) { TLaundryProcTable::SearchList(k, map, {}); });
    };
    EXPECT_EQ(textOf(cases[0].map), textOf(cases[1].map));
    EXPECT_NE(textOf(cases[1].map), textOf(cases[2].map));
    EXPECT_NE(textOf(cases[1].map), textOf(cases[5].map));
    const int prepares = StatementTrace::PreparesOf([&](TDBConnection &k) {
        for (const char *tag : {"\"301\"", "\"302\"", "\"303\"", "\"304\""})
            TLaundryProcTable::SearchList(k, {{"Cancel_YN", 0}, {"Tag_No", tag}}, {});
    });
    EXPECT_LE(prepares, 1);
}

// A search sent again as the one before (the same keys, the same nulls, the same list texts) binds
// the values it has now: each search, run twice in a row, finds its own lines every time.
TEST_F(OrderQueries, ASearchSentAgainFindsWhatItsValuesFindNow)
{
    const QString tag101 = "\"101\"";
    struct Case {
        TDBHashMap map;
        QList<qint64> lines;
    };
    const QList<Case> cases{
        {{{"Cancel_YN", 0}, {"Tag_No", tag101}, {"Customer_Id", a}}, {l1}},
        {{{"Cancel_YN", 0}, {"Tag_No", tag101}, {"Customer_Id", b}}, {l9}},          // another value, the same list text
        {{{"Cancel_YN", 0}, {"Tag_No", QString(tag101)}, {"Customer_Id", b}}, {l9}}, // the list's text alike, not shared
        {{{"Cancel_YN", 0}, {"Tag_No", "\"201\""}, {"Customer_Id", b}}, {}},        // another list text
        {{{"Cancel_YN", 0}, {"Tag_No", "\"201\""}, {"Customer_Id", a}}, {l8}},
        {{{"Cancel_YN", 0}, {"Tag_No", "\"201\""}, {"Customer_Id", QVariant()}}, {l8}}, // the value null now
        {{{"Cancel_YN", 0}, {"Tag_No", "\"101\", \"201\""}, {"Customer_Id", QVariant()}}, {l1, l8, l9}},
        {{{"Cancel_YN", QVariant()}, {"Tag_No", "\"101\", \"201\""}, {"Customer_Id", QVariant()}}, {l1, l1 + 1, l8, l9}},
        {{{"Customer_Id", b}, {"Tag_No", "\"101\", \"201\""}, {"Cancel_YN", 0}}, {l9}}, // the keys in another order
        {{{"Customer_Id", b}, {"Tag_No", QStringList{"101"}}, {"Cancel_YN", 0}}, {l9}},   // a list given as a list
        {{{"Customer_Id", a}, {"Tag_No", QStringList{"101"}}, {"Cancel_YN", 0}}, {l1}},
    };
    for (const Case &k : cases) {
        for (int again = 0; again < 2; ++again)
            EXPECT_EQ(column(TLaundryProcTable::SearchList(c, k.map, {}), "Idx_2"), k.lines)
                << k.map.GetStringDef("Tag_No", "-").toStdString() << " " << k.map.GetIntDef("Customer_Id", -1) << " "
                << again;
    }
}

// A list is a text of double-quoted values between commas, blanks allowed around them; any
// other form raises before a statement runs, and each value is bound as it stands.
TEST_F(OrderQueries, AListTextIsReadInItsOneFormOnly)
{
    const struct {
        const char *text;
        QStringList values;
    } good[] = {{"\"00\"", {"00"}},
                {" \"00\" ,\t\"01\",\"\"\r\n", {"00", "01", ""}},
                {"\"a b\",\"'; Drop Table Tb_Laundry; --\"", {"a b", "'; Drop Table Tb_Laundry; --"}}};
    for (const auto &k : good)
        EXPECT_EQ(OrderSql::QuotedList("Tag_No", k.text), k.values) << k.text;
    for (const char *bad : {"", " ", "00", "\"00", "\"00\",", ",\"00\"", "\"00\" \"01\"", "\"00\"x", "\"0\"0\"", "\"00\";\"01\""})
        EXPECT_THROW(OrderSql::QuotedList("Tag_No", bad), std::exception) << bad;
}

TEST(OrderSql, WithoutLeavesOutOnlyTheGivenKeysAndKeepsTheOthersInTheirOrder)
{
    const TDBHashMap map{{"A", 1}, {"B", "two"}, {"C", QVariant()}};
    const struct {
        QStringList without;
        QStringList keys;
    } cases[] = {{{}, {"A", "B", "C"}},         {{"X"}, {"A", "B", "C"}}, {{"A"}, {"B", "C"}},
                 {{"B"}, {"A", "C"}},           {{"C"}, {"A", "B"}},      {{"A", "C"}, {"B"}},
                 {{"C", "X", "A"}, {"B"}},      {{"A", "B", "C"}, {}},    {{"a"}, {"A", "B", "C"}}};
    for (const auto &k : cases) {
        const TDBHashMap rest = OrderSql::Without(map, k.without);
        EXPECT_EQ(rest.Keys(), k.keys) << k.without.join(',').toStdString();
        for (const QString &key : k.keys) {
            EXPECT_EQ(rest.HasValue(key), map.HasValue(key)) << key.toStdString();
            if (map.HasValue(key))
                EXPECT_EQ(rest.GetVariant(key), map.GetVariant(key)) << key.toStdString();
        }
    }
    // A row of a result as well.
    TempShop shop;
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMapList rows = QueryRunner::Rows(connection, "Select 7 As Tag_No, 'x' As Tag_Brn, 9 As Customer_Id");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(OrderSql::Without(rows[0], {"Tag_No", "Tag_Brn"}).Keys(), QStringList{"Customer_Id"});
    EXPECT_EQ(OrderSql::Without(rows[0], {"Tag_No", "Tag_Brn"}).GetInt("Customer_Id"), 9);
    EXPECT_EQ(OrderSql::Without(rows[0], {"Idx"}).GetString("Tag_Brn"), "x");
}

TEST_F(OrderQueries, SearchListOrdersAPeriodOfSeveralReceptionsByTheSortSpec)
{
    // The date index hands the garments over by day and tag; the receptions of the period were
    // made out of that order (B's reception of 2024-04-30 after A's of 2024-05-10).
    const TDBHashMap period{{"Cancel_YN", 0}, {"Fr_Date", "2024-04-30"}, {"To_Date", "2024-05-10"},
                            {"Laundry_Status", "\"00\",\"01\",\"02\",\"03\",\"04\",\"06\""}};
    const qint64 claim = l4 + 2, laterA = l8 + 1, laterB = l9 + 1;
    struct Case { const char *sort; QList<qint64> lines; };
    const Case cases[] = {
        {"", {l1, l3, l4, claim, l7, l8, laterA, l9, laterB}},
        {"Order by a.Idx Desc, b.Idx, c.Idx", {laterB, l9, laterA, l8, l1, l3, l4, claim, l7}},
        {"Order by b.Tag_No Desc, c.Idx", {laterB, laterA, l8, l7, claim, l4, l3, l1, l9}},
        {"b.Recv_Date, c.Idx Desc", {l9, laterB, l8, l7, claim, l4, l3, l1, laterA}},
        {"Order by e.Cash_Amt Desc, c.Idx", {l3, l1, l4, claim, l7, l8, laterA, l9, laterB}},
        {"Order by c.Idx desc", {laterB, l9, laterA, l8, l7, claim, l4, l3, l1}},
    };
    for (const Case &k : cases)
        EXPECT_EQ(column(TLaundryProcTable::SearchList(c, period, k.sort), "Idx_2"), k.lines) << k.sort;
    // The payment sums follow their lines whatever the order: 3000 on l1, 5000 on l3, none elsewhere.
    EXPECT_EQ(column(TLaundryProcTable::SearchList(c, period, "Order by b.Tag_No Desc, c.Idx"), "Cash_Amt"),
              (QList<qint64>{-1, -1, -1, -1, -1, -1, 5000, 3000, -1}));
}

// The reception order is put together from the rows as they come, never by SQLite's sorter: row
// for row and column for column the statement's own "Order by" of the same keys, ties included
// (the line of a garment of two photos comes once with each).
TEST_F(OrderQueries, TheReceptionOrderIsTheStatementsOwnOrderOfItsKeysTiesIncluded)
{
    TDBHashMap second{{"Laundry_Good_Idx", g1}, {"Image_Data01", "BB"}, {"Modify_Id", "kim"}};
    TLaundryImageTable::Insert(c, second);
    const TDBHashMap searches[] = {
        {{"Cancel_YN", 0}, {"Fr_Date", "2024-04-30"}, {"To_Date", "2024-05-10"},
         {"Laundry_Status", "\"00\",\"01\",\"02\",\"03\",\"04\",\"06\""}},
        {{"Cancel_YN", 0}, {"Fr_Date", "2024-04-30"}, {"To_Date", "2024-05-10"}, {"Customer_Id", a}},
        {{"Cancel_YN", 0}, {"Tag_No", "\"101\""}},
        {{"Cancel_YN", 1}},
        {},
    };
    for (const TDBHashMap &search : searches) {
        const std::string what = search.ToJsonString().toStdString();
        const TDBHashMapList rows = TLaundryProcTable::SearchList(c, search, TSearchListOrder::Reception);
        const TDBHashMapList bySqlite = TLaundryProcTable::SearchList(c, search, "Order by a.Idx, b.Idx, c.Idx");
        ASSERT_EQ(rows.size(), bySqlite.size()) << what;
        for (qsizetype i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i], bySqlite[i]) << what << ", row " << i << ": " << rows[i].ToJsonString().toStdString()
                                            << " against " << bySqlite[i].ToJsonString().toStdString();
        EXPECT_EQ(StatementTrace::LastTextOf([&search](TDBConnection &k) {
                      TLaundryProcTable::SearchList(k, search, TSearchListOrder::Reception);
                  }).find("Order by"),
                  std::string::npos)
            << what << ": SQLite sorts nothing";
    }
    // The ties are there, and out of the order of the receptions' days the sort put them in.
    const TDBHashMapList all = TLaundryProcTable::SearchList(c, {}, TSearchListOrder::Reception);
    QList<qint64> photos;
    for (const TDBHashMap &row : all)
        if (row.GetInt("Idx_2") == l1)
            photos.append(row.GetInt("Idx_3"));
    EXPECT_EQ(photos, (QList<qint64>{image, second.GetInt("Idx")}));
}

TEST_F(OrderQueries, SearchTotalAddsUpTheLinesOfTheFilter)
{
    const TDBHashMap total = TLaundryProcTable::SearchTotal(c, {{"Cancel_YN", 0}, {"Customer_Id", a},
                                                               {"Laundry_Status", "\"00\""}}).value(0);
    EXPECT_EQ(total.GetInt("Total_Count"), 3);                 // l1, l8 and the line of 2024-05-10
    EXPECT_EQ(total.GetInt("Total_RCharge"), 7500);
    EXPECT_EQ(total.GetInt("Total_InAmt"), 3500);
}

TEST_F(OrderQueries, CompletionAndReleaseListsTakeTheirStatuses)
{
    EXPECT_EQ(column(TLaundryProcTable::SelectInComplate(c, {}), "Idx_2"), (QList<qint64>{l1, l7, l8, l8 + 1, l9}));
    const TDBHashMapList slot = TLaundryProcTable::SelectComplate(c, {{"Wardrobe_No", 5}});
    EXPECT_EQ(column(slot, "Idx_2"), QList<qint64>{l3});
    EXPECT_TRUE(slot[0].ContainsKey("Comment_1"));             // customer plain, garment _1
    EXPECT_TRUE(slot[0].ContainsKey("Out_Time_1"));
    EXPECT_TRUE(slot[0].ContainsKey("Modify_Time_3"));
    const TDBHashMapList notOut = TLaundryProcTable::SelectNotOutList(c, {{"Customer_Id", a}, {"Tag_No", "\"101\",\"102\",\"103\""}});
    EXPECT_EQ(column(notOut, "Idx_2"), (QList<qint64>{l1, l3}));
    EXPECT_EQ(notOut[0].GetInt("Idx_3"), image);
    const TDBHashMapList stay = TLaundryProcTable::SelectStayLaundry(c, {{"Customer_Id", a}, {"Recv_Date", "2024-05-01"}});
    EXPECT_EQ(column(stay, "Idx"), (QList<qint64>{g1, g2, g6, g7}));
    EXPECT_EQ(stay[0].GetInt("RCharge"), 5000);                // the cancelled 2000 left out

    EXPECT_EQ(column(TLaundryGoodTable::SelectNotOutList(c, {{"Customer_Id", a}}), "Idx").mid(0, 4),
              (QList<qint64>{g1, g2, g3 + 2, g6}));           // a claim stays in the shop
    const TDBHashMapList wardrobe = TLaundryGoodTable::SumWardrobeCount(c, {});
    ASSERT_EQ(wardrobe.size(), 2);
    EXPECT_EQ(wardrobe[1].GetInt("Wardrobe_No"), 5);
    EXPECT_EQ(wardrobe[1].GetInt("Good_Count"), 3);
    EXPECT_EQ(TLaundryGoodTable::OutScheduleCount(c, {{"Out_Schedule_Date", "2024-05-01"}}), 7);
    EXPECT_EQ(TLaundryGoodTable::OutScheduleCount(c, {{"Out_Schedule_Date", "2030-01-01"}}), 0);
    EXPECT_EQ(TLaundryGoodTable::OutScheduleCount(c, {}), 9);  // every piece in the shop, claims aside
}

TEST_F(OrderQueries, OpenEndedDueDatesStillBoundTheInShopLists)
{
    EXPECT_EQ(column(TLaundryProcTable::SelectInComplate(c, {{"Out_Schedule_Date", "2024-05-01"}}), "Idx_2"),
              (QList<qint64>{l1, l7, l8, l9}));               // the garment due on 2024-05-10 waits
    EXPECT_EQ(column(TLaundryProcTable::SelectNotOutList(c, {{"Out_Schedule_Date", "2024-04-30"}}), "Idx_2"),
              QList<qint64>{l9});
    EXPECT_EQ(column(TLaundryProcTable::SelectStayLaundry(c, {{"Recv_Date", "2024-04-30"}}), "Idx"), QList<qint64>{g8});
}

// The in-shop lists and the whole-shop checks read the indexes of the few garments in the shop
// and the few lines not exactly paid; on a large shop the other indexes cost them seconds.
TEST_F(OrderQueries, InShopListsAndChecksReadTheSmallIndexes)
{
    struct Case {
        const char *name;
        std::function<void(TDBConnection &)> run;
        const char *uses;
        const char *avoids;
    };
    const Case cases[] = {
        {"VerifyOutStandingAmt", [](TDBConnection &k) { TLaundryProcTable::VerifyOutStandingAmt(k); },
         "Ix_Laundry_Proc_Unpaid", "Ix_Laundry_Proc_Good"},
        {"VerifyStayCount", [](TDBConnection &k) { TLaundryProcTable::VerifyStayCount(k); }, "Ix_Laundry_Good_InShop",
         "SCAN b\n"},
        {"SelectNotOutList", [](TDBConnection &k) { TLaundryProcTable::SelectNotOutList(k, {{"Out_Schedule_Date", "2024-05-01"}}); },
         "Ix_Laundry_Good_InShop", "Ix_Laundry_Good_OutSchedule"},
        {"SelectInComplate", [](TDBConnection &k) { TLaundryProcTable::SelectInComplate(k, {{"Out_Schedule_Date", "2024-05-01"}}); },
         "Ix_Laundry_Good_Status", "Ix_Laundry_Good_OutSchedule"},
        {"SelectStayLaundry", [](TDBConnection &k) { TLaundryProcTable::SelectStayLaundry(k, {{"Recv_Date", "2024-05-01"}}); },
         "Ix_Laundry_Good_InShop", "Ix_Laundry_Good_Tag"},
        {"OutScheduleCount", [](TDBConnection &k) { TLaundryGoodTable::OutScheduleCount(k, {}); }, "Ix_Laundry_Good_InShop",
         "SCAN Tb_Laundry_Good\n"},
    };
    for (const Case &k : cases) {
        const QString plan = StatementTrace::PlanOf(StatementTrace::LastOf(k.run)) + u'\n';
        EXPECT_TRUE(plan.contains(QLatin1String(k.uses))) << k.name << "\n" << plan.toStdString();
        EXPECT_FALSE(plan.contains(QLatin1String(k.avoids))) << k.name << "\n" << plan.toStdString();
    }
}

TEST_F(OrderQueries, OutstandingIsRChargeLessIAmtOverActiveLinesByKind)
{
    struct Case { int kind; QList<qint64> lines; };
    const Case cases[] = {{0, {l1, l4, l8}}, {1, {l1, l8}}, {2, {l4}}};
    for (const Case &k : cases)
        EXPECT_EQ(column(TLaundryProcTable::SelectOutStandingAmtList(c, {{"Customer_Id", a}}, k.kind), "Idx_2"), k.lines)
            << k.kind;
    const TDBHashMapList sums = TLaundryProcTable::SumOutStandingAmtList(c, {{"Customer_Id", a}}, 0);
    ASSERT_EQ(sums.size(), 3);
    EXPECT_EQ(sums[0].GetInt("Idx_1"), g1);
    EXPECT_EQ(sums[0].GetInt("IAmt"), 2000);
    EXPECT_EQ(sums[0].GetString("Tag_No"), "101");
    EXPECT_EQ(column(TLaundryProcTable::SelectInAmtList(c, {{"Customer_Id", a}}), "Idx"), (QList<qint64>{l1, l8}));
    EXPECT_EQ(column(TLaundryProcTable::SelectOutAmtList(c, {{"Customer_Id", a}}), "Idx"), QList<qint64>{l4});
    const TDBHashMapList paid = TLaundryProcTable::SelectPaymentInfo(c, {{"Payment_Idx", p1}});
    ASSERT_EQ(paid.size(), 2);
    EXPECT_EQ(paid[1].GetInt("IAmt"), 5000);
    // Only the card payment, once per detail row it has on the line.
    EXPECT_EQ(column(TPaymentTable::SelectWithLaundryProc(c, {{"Idx", l3}}), "Idx"), (QList<qint64>{p1 + 1, p1 + 1}));
}

TEST_F(OrderQueries, CustomerTotalsAndTheVerificationOfStoredCounters)
{
    const TDBHashMapList verify = TLaundryProcTable::VerifyOutStandingAmt(c);
    ASSERT_EQ(column(verify, "Id"), (QList<qint64>{a, b, cust}));
    EXPECT_EQ(verify[0].GetInt("Cal_In_Amt"), 3500);           // the null IAmt line adds nothing
    EXPECT_EQ(verify[0].GetInt("Cal_Out_Amt"), 2000);
    EXPECT_EQ(verify[2].GetInt("In_Amt"), 500);
    EXPECT_EQ(verify[2].GetInt("Cal_In_Amt"), 0);
    addLine(c, g8, 1000, 1500);                                // paid 500 over: B's garments in the shop owe 500
    EXPECT_EQ(TLaundryProcTable::VerifyOutStandingAmt(c).value(1).GetInt("Cal_In_Amt"), 500);
    const TDBHashMapList stay = TLaundryProcTable::VerifyStayCount(c);
    ASSERT_EQ(column(stay, "Id"), (QList<qint64>{a, b}));
    EXPECT_EQ(stay[0].GetInt("Cal_Stay_Count"), 7);
    EXPECT_EQ(stay[0].GetInt("Cal_Complete_Count"), 3);

    const TDBHashMapList rank = TLaundryProcTable::CustomerRank01(c, {{"Fr_Date", "2024-05-01"}, {"To_Date", "2024-05-31"}});
    ASSERT_EQ(column(rank, "Customer_Id"), (QList<qint64>{a, b}));
    EXPECT_EQ(rank[0].GetInt("Total_Visit"), 2);               // two receptions of one day are one visit
    EXPECT_EQ(rank[1].GetInt("Total_Visit"), 1);
    const TDBHashMapList goods = TLaundryGoodTable::CustomerRank01(c, {{"Fr_Date", "2024-05-01"}, {"To_Date", "2024-05-31"}});
    EXPECT_EQ(goods.value(0).GetInt("Total_UseGoodCnt"), 2);

    EXPECT_EQ(column(TLaundryProcTable::SelectMsgSendList(c, {}), "Id"), (QList<qint64>{a, b}));
    const TDBHashMapList completed = TLaundryProcTable::SelectMsgSendList(c, {{"Fr_Date", "2024-05-02"}, {"To_Date", "2024-05-02"}});
    EXPECT_EQ(column(completed, "Id"), QList<qint64>{b});      // A's reception still has garments in work
}
