// The event prices, the goods tree the events choose from, and the save, end, restart and delete
// of an event with their journal rows, on a shop with the first-run price list.
#include "GoodsFixture.h"

#include "events/uEventData.h"
#include "foundation/uClock.h"
#include "foundation/uParams.h"
#include "tables/master/uEventTable.h"

#include <limits>

using namespace EventData;

TEST(EventPrices, FollowTheKindRateUnitAndMode)
{
    struct PriceCase
    {
        qint64 charge;
        // Unit 0, 1 and 2 round to tens, hundreds and thousands; mode 0 goes to the nearest, 1 up,
        // 2 down. 12345 less 10 percent is 11110.5, which modes 0, 1 and 2 turn into 11100, 11200
        // and 11100 at unit 1, and into 11000, 12000 and 11000 at unit 2.
        int kind, rate, unit, mode;
        qint64 expected;
    };
    const PriceCase cases[] = {
        {15000, kKindRate, 30, 1, 0, 10500},
        {12345, kKindRate, 10, 1, 0, 11100}, // 11,110.5
        {12345, kKindRate, 10, 1, 1, 11200},
        {12345, kKindRate, 10, 1, 2, 11100},
        {12345, kKindRate, 10, 0, 0, 11110},
        {12345, kKindRate, 10, 0, 1, 11120},
        {12345, kKindRate, 10, 0, 2, 11110},
        {12345, kKindRate, 10, 2, 0, 11000},
        {12345, kKindRate, 10, 2, 1, 12000},
        {12345, kKindRate, 10, 2, 2, 11000},
        {5000, kKindRate, 25, 1, 0, 3800},   // 3,750: a tie goes away from zero
        {5000, kKindRate, 25, 0, 0, 3750},
        {7000, kKindRate, 50, 2, 0, 4000},   // 3,500
        {9000, kKindRate, 50, 2, 0, 5000},   // 4,500, not to the even 4,000
        {8000, kKindRate, 0, 1, 0, 8000},
        {8050, kKindRate, 0, 1, 0, 8100},    // rate 0: the rounded list price
        {8000, kKindRate, 100, 1, 0, 0},
        {2460, kKindPrice, 30, 2, 0, 2000},  // the price kind ignores the rate
        {3460, kKindPrice, 0, 2, 0, 3000},   // 3.46 thousands is 3, in one step
        {3500, kKindPrice, 0, 2, 0, 4000},
        {2500, kKindPrice, 0, 2, 0, 3000},
        {2460, kKindPrice, 0, 1, 1, 2500},
        {2460, kKindPrice, 0, 1, 2, 2400},
        {2465, kKindPrice, 0, 0, 0, 2470},
        {2465, kKindPrice, 0, 0, 1, 2470},
        {2465, kKindPrice, 0, 0, 2, 2460},
        {0, kKindPrice, 0, 1, 0, 0},
    };
    // A mismatch does not stop the loop, so one run reports all the failing rows, and the streamed
    // inputs tell which row each failure belongs to.
    for (const PriceCase &c : cases)
        EXPECT_EQ(CalcEventCharge(c.charge, c.kind, c.rate, c.unit, c.mode), c.expected)
            << c.charge << " kind " << c.kind << " rate " << c.rate << " unit " << c.unit << " mode " << c.mode;
}

TEST(EventPrices, ARateOutsideZeroToHundredIsHeldAtItsEnd)
{
    const struct { qint64 typed; int rate; } cases[] = {{-5, 0}, {0, 0}, {55, 55}, {100, 100}, {101, 100}, {100000, 100}};
    for (const auto &c : cases)
        EXPECT_EQ(ClampRate(c.typed), c.rate) << c.typed;
    // CalcEventCharge holds the rate by itself, without ClampRate being called first: -20 counts
    // as 0 and leaves 10000, 150 counts as 100 and leaves 0.
    EXPECT_EQ(CalcEventCharge(10000, kKindRate, -20, 1, 0), 10000) << "never above the list price";
    EXPECT_EQ(CalcEventCharge(10000, kKindRate, 150, 1, 0), 0) << "never below nothing";
}

TEST(EventCheck, NamesTheFirstMissingPartInOrder)
{
    // One header is filled a field at a time, so each call must name the next gap in the order
    // name, start date, end date, goods. The second argument is the number of goods chosen.
    TEventHeader header;
    EXPECT_EQ(DateCheck(header, 1), TEventCheck::NoName);
    // A name of blanks counts as no name.
    header.Name = QStringLiteral("  ");
    EXPECT_EQ(DateCheck(header, 1), TEventCheck::NoName);
    header.Name = QStringLiteral("봄맞이");
    EXPECT_EQ(DateCheck(header, 1), TEventCheck::NoStartDate);
    header.Start_Date = QStringLiteral("2026-03-01");
    EXPECT_EQ(DateCheck(header, 1), TEventCheck::NoEndDate);
    header.End_Date = QStringLiteral("2026-03-31");
    EXPECT_EQ(DateCheck(header, 0), TEventCheck::NoGoods);
    EXPECT_EQ(DateCheck(header, 1), TEventCheck::Ok);
    // The doubled backslash makes this a backslash and an n in the text, not a line break; the
    // message must keep these two characters.
    EXPECT_EQ(CheckMessage(TEventCheck::NoGoods), "선택된 상품이 없습니다.\\n이벤트에 적용하실 상품을 선택해 주시기 바랍니다.");
}

// Shares a goods tree, a logged-in clerk and helpers for building and counting events. The tests
// go through the real tables and read them back with SQL, so they check what was stored and not
// just what the functions return.
class Events : public GoodsShop
{
protected:
    void SetUp() override
    {
        // The shop has to exist before GoodTreeSelect can read its goods, so the base set-up runs
        // first.
        GoodsShop::SetUp();
        // Saves and status changes stamp this id into Modify_Id, which the tests compare with
        // "clerk".
        gLoginInfo.User_Id = QStringLiteral("clerk");
        tree = GoodTreeSelect();
        // The tests index two groups and the first two goods of the first one. A failed assertion
        // here keeps the test body from running on a tree too small for that.
        ASSERT_GE(tree.size(), 2);
        ASSERT_GE(tree[0].Goods.size(), 2);
    }
    // An event running today over the first two goods of the first group.
    TEventHeader Running(const QString &name) const
    {
        // Service_Code and Discount_Div stay unset, which is the placeholder choice. The period
        // runs from yesterday to ten days ahead, so today lies inside it and not on an edge.
        TEventHeader h;
        h.Name = name;
        h.Start_Date = ClockToday().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        h.End_Date = ClockToday().addDays(10).toString(QStringLiteral("yyyy-MM-dd"));
        h.Discount_Rate = 30;
        return h;
    }
    // The rows are priced from the header as it is at the call, so its rate, service and kind must
    // be set before.
    QList<TEventGoodRow> FirstGoods(const TEventHeader &h) const
    {
        return {NewGoodRow(tree[0].Goods[0], h, tree), NewGoodRow(tree[0].Goods[1], h, tree)};
    }
    // Counts events with today in their period, leaving out ended ones. Tests compare it with a
    // count taken before their first save.
    static qint64 RunningToday()
    {
        TDBConnection c;
        c.DBOpen();
        return TEventTable::Count(c, {{"Search_Date", ClockToday().toString(QStringLiteral("yyyy-MM-dd"))}});
    }
    // Counts over the whole journal, not for one event, so a test that writes several times has to
    // expect the sum or compare with an earlier count.
    static qint64 Journal(const QString &div, const QString &job)
    {
        return Scalar(QStringLiteral("Select Count(*) From Tb_SyncData Where Table_Div = :d And Job_Code = :j"), {{"d", div}, {"j", job}});
    }
    TGoodTree tree;
};

TEST_F(Events, TheTreeHoldsTheGroupsInUseWithTheirGoodsAndPrices)
{
    // Both statuses must be 0: a good in use under a group that is not in use stays out of the
    // tree.
    const qint64 goods = Scalar("Select Count(*) From Tb_Good a Inner Join Tb_Good_Group b On b.Idx = a.Group_Idx"
                                " Where a.Status = 0 And b.Status = 0");
    qint64 inTree = 0;
    for (const TTreeGroup &group : tree)
        inTree += group.Goods.size();
    EXPECT_EQ(inTree, goods);
    const GoodPrices::TGoodPriceRow &good = tree[0].Goods[0];
    const TDBHashMap stored = Rows("Select * From Tb_Good Where Idx = :i", {{"i", good.Idx}}).value(0);
    // The first digit of a column is the grade and the second is the service plus one: grade 1
    // with service 01 is Charge12, grade 2 with service 02 is Charge23.
    const struct { int grade; const char *service; const char *column; } prices[] = {
        {0, "00", "Charge01"}, {0, "02", "Charge03"}, {1, "01", "Charge12"}, {3, "00", "Charge31"}, {2, "02", "Charge23"},
    };
    for (const auto &p : prices)
        EXPECT_EQ(GetTreeCharge(tree, tree[0].Group_Idx, good.Idx, p.grade, p.service), stored.GetInt(p.column)) << p.column;
    EXPECT_EQ(GetTreeCharge(tree, tree[0].Group_Idx, good.Idx, 0, "03"), 0) << "a service the events do not price";
    // Grades run from 0 to 3, so 4 is one past the end and must give 0, not a read beyond the
    // prices.
    EXPECT_EQ(GetTreeCharge(tree, tree[0].Group_Idx, good.Idx, 4, "00"), 0);
    EXPECT_EQ(GetTreeCharge(tree, tree[1].Group_Idx, good.Idx, 0, "00"), 0) << "the good under another group";
    // Rows before the first group have no group to go under.
    TDBHashMap stray{{"Level", 2}, {"Idx", 7}, {"Name", "고아"}};
    TDBHashMap group{{"Level", 1}, {"Group_Idx", 3}, {"Group_Name", "셔츠"}};
    // Row order decides the parent. The first stray comes before a Level 1 row and is dropped, the
    // second comes after group 3 and goes under it, which leaves one group with one good.
    const TGoodTree built = SetTreeList({stray, group, stray});
    ASSERT_EQ(built.size(), 1);
    EXPECT_EQ(built[0].Goods.size(), 1);
}

TEST_F(Events, ANewRowTakesTheChosenServiceAndKindOrTheGoodsOwn)
{
    const GoodPrices::TGoodPriceRow &good = tree[0].Goods[0];
    TEventHeader h = Running("새상품");
    TEventGoodRow row = NewGoodRow(good, h, tree);
    EXPECT_EQ(row.Service_Code, good.Default_Service);
    EXPECT_EQ(row.Discount_Div, kKindRate);
    // Unit 1 and mode 0 stand for the rounding of the header, which Running leaves at its
    // defaults.
    EXPECT_EQ(row.DCharge[0], CalcEventCharge(row.Charge[0], kKindRate, 30, 1, 0));
    h.Service_Code = QStringLiteral("02");
    h.Discount_Div = kKindPrice;
    row = NewGoodRow(good, h, tree);
    EXPECT_EQ(row.Service_Code, "02");
    EXPECT_EQ(row.Charge[1], GetTreeCharge(tree, good.Group_Idx, good.Idx, 1, "02"));
    // The header still holds rate 30, yet 0 is passed here: the price kind ignores the rate, so
    // the event price starts as the rounded list price.
    EXPECT_EQ(row.DCharge[1], CalcEventCharge(row.Charge[1], kKindPrice, 0, 1, 0));
    row.Service_Code = QStringLiteral("05");
    // Recalculating replaces both price arrays from the row's present service, so the prices of
    // service 02 must not linger.
    CalcRecordCharges(row, tree, 1, 0);
    EXPECT_EQ(row.Charge, (std::array<qint64, 4>{})) << "a service outside the three has no prices";
    EXPECT_EQ(row.DCharge, (std::array<qint64, 4>{}));
}

TEST_F(Events, ANewEventIsStoredRunningWithItsGoodsInOneTransaction)
{
    const qint64 before = RunningToday();
    TEventHeader h = Running("봄맞이");
    // A fresh header has its days on, so switching all seven off shows that the choice is stored
    // and not a default.
    h.Days = {false, false, false, false, false, false, false};
    QList<TEventGoodRow> rows = FirstGoods(h);
    rows[1].DCharge[2] = 777; // typed over in the grid
    // Without an Idx in the header the save inserts an event and returns its new key.
    const qint64 key = SaveEvent(h, rows);
    ASSERT_GT(key, 0);
    const TDBHashMap event = Rows("Select * From Tb_Event Where Idx = :i", {{"i", key}}).value(0);
    EXPECT_EQ(event.GetString("Name"), "봄맞이");
    EXPECT_EQ(event.GetInt("Status"), kStatusRunning);
    EXPECT_TRUE(event.GetVariant("Service_Code").isNull()) << "the placeholder stores nothing";
    EXPECT_TRUE(event.GetVariant("Discount_Div").isNull());
    for (const QString &day : WeekdayColumns())
        EXPECT_EQ(event.GetInt(day), 0) << day.toStdString();
    EXPECT_EQ(event.GetInt("Round_Div01"), 1);
    EXPECT_EQ(event.GetString("Modify_Id"), "clerk");
    // The rowid order is the order of insertion, which lets details[0] and details[1] be matched
    // with rows[0] and rows[1].
    const TDBHashMapList details = Rows("Select * From Tb_Event_Detail Where Event_Idx = :i Order by rowid", {{"i", key}});
    ASSERT_EQ(details.size(), 2);
    EXPECT_EQ(details[0].GetInt("Good_Idx"), rows[0].Good_Idx);
    EXPECT_EQ(details[0].GetInt("DCharge01"), rows[0].DCharge[0]);
    // Columns count from 01 and the array from 0, so DCharge[2] is stored in DCharge03.
    EXPECT_EQ(details[1].GetInt("DCharge03"), 777);
    // A row carries four prices while the table has columns up to DCharge10; those from 05 on must
    // hold 0. The padding turns 5 into "05".
    for (int n = 5; n <= 10; ++n)
        EXPECT_EQ(details[1].GetInt(QStringLiteral("DCharge%1").arg(n, 2, 10, QLatin1Char('0'))), 0);
    EXPECT_EQ(Journal(TableDiv::Event, JobCode::Insert), 1);
    EXPECT_EQ(Journal(TableDiv::EventDetail, JobCode::Insert), 2);
    EXPECT_EQ(RunningToday(), before + 1) << "the main window's count";

    const TStoredEvent loaded = SelectEvent(key, tree);
    ASSERT_TRUE(loaded.Found);
    EXPECT_EQ(loaded.Header.Name, "봄맞이");
    EXPECT_FALSE(loaded.Header.Service_Code);
    ASSERT_EQ(loaded.Rows.size(), 2);
    EXPECT_EQ(loaded.Rows[1].DCharge[2], 777) << "shown as stored, not recalculated";
    EXPECT_EQ(loaded.Rows[1].Charge[0], rows[1].Charge[0]);
}

TEST_F(Events, AnUpdateRewritesTheGoodsAndKeepsWhatThePlaceholdersLeave)
{
    TEventHeader h = Running("여름");
    h.Service_Code = QStringLiteral("01");
    h.Discount_Div = kKindRate;
    const qint64 key = SaveEvent(h, FirstGoods(h));
    // Ended before the second save, so a save that set the status back to running would show.
    UpdateEventState(key, kStatusEnded);
    h.Idx = key;
    h.Name = QStringLiteral("여름 연장");
    // Back to the placeholders: an unset choice must leave the stored column alone, not clear it.
    h.Service_Code.reset();
    h.Discount_Div.reset();
    const qint64 journal = Journal(TableDiv::EventDetail, JobCode::Delete);
    // The same key coming back means the event was updated in place. One good of another group
    // replaces the two stored before.
    EXPECT_EQ(SaveEvent(h, {NewGoodRow(tree[1].Goods[0], h, tree)}), key);
    const TDBHashMap event = Rows("Select * From Tb_Event Where Idx = :i", {{"i", key}}).value(0);
    EXPECT_EQ(event.GetString("Name"), "여름 연장");
    EXPECT_EQ(event.GetString("Service_Code"), "01") << "the placeholder leaves the stored service";
    EXPECT_EQ(event.GetInt("Discount_Div"), kKindRate);
    EXPECT_EQ(event.GetInt("Status"), kStatusEnded) << "a save keeps the status";
    const TDBHashMapList details = Rows("Select * From Tb_Event_Detail Where Event_Idx = :i", {{"i", key}});
    ASSERT_EQ(details.size(), 1);
    EXPECT_EQ(details[0].GetInt("Good_Idx"), tree[1].Goods[0].Idx);
    // The two updates are the status change and the second save; the first save is journaled as an
    // insert.
    EXPECT_EQ(Journal(TableDiv::Event, JobCode::Update), 2);
    EXPECT_GT(Journal(TableDiv::EventDetail, JobCode::Delete), journal);
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Event"), 1);
}

TEST_F(Events, EndingAndRestartingChangeOnlyTheStatus)
{
    const qint64 before = RunningToday();
    TEventHeader h = Running("가을");
    const qint64 key = SaveEvent(h, FirstGoods(h));
    // Puts in an id and a time that the status change must overwrite, so the checks below can tell
    // that it stamps both.
    Exec("Update Tb_Event Set Modify_Id = 'other', Modify_Time = '2020-01-01 00:00:00.000'");
    const TDBHashMap stored = Rows("Select * From Tb_Event Where Idx = :i", {{"i", key}}).value(0);
    const QString details = Dump("Tb_Event_Detail");
    // The saved event already runs, so ending it takes the count back to the one before the save,
    // and restarting it adds one again.
    const struct { int status; qint64 running; } steps[] = {{kStatusEnded, before}, {kStatusRunning, before + 1}};
    for (const auto &step : steps) {
        const qint64 journal = Journal(TableDiv::Event, JobCode::Update);
        UpdateEventState(key, step.status);
        const TDBHashMap now = Rows("Select * From Tb_Event Where Idx = :i", {{"i", key}}).value(0);
        EXPECT_EQ(now.GetInt("Status"), step.status);
        EXPECT_EQ(now.GetString("Modify_Id"), "clerk");
        EXPECT_NE(now.GetString("Modify_Time"), "2020-01-01 00:00:00.000");
        // Reg_Time is among these: a status change must not alter when the event was registered.
        for (const char *column : {"Name", "Start_Date", "End_Date", "Discount_Rate", "Reg_Time", "Monday"})
            EXPECT_EQ(now.GetVariant(column), stored.GetVariant(column)) << column;
        EXPECT_EQ(Dump("Tb_Event_Detail"), details) << "the goods rows stay";
        EXPECT_EQ(Journal(TableDiv::Event, JobCode::Update), journal + 1);
        EXPECT_EQ(RunningToday(), step.running);
    }
}

TEST_F(Events, ADeleteTakesTheEventWithAllItsGoods)
{
    const qint64 before = RunningToday();
    TEventHeader h = Running("겨울");
    const qint64 gone = SaveEvent(h, FirstGoods(h));
    // Both events hold the same two goods, so a delete that matched by good instead of by event
    // would also take rows of the kept one.
    const qint64 kept = SaveEvent(Running("유지"), FirstGoods(h));
    DeleteEvent(gone);
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Event Where Idx = :i", {{"i", gone}}), 0);
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Event_Detail Where Event_Idx = :i", {{"i", gone}}), 0);
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Event_Detail Where Event_Idx = :i", {{"i", kept}}), 2);
    EXPECT_EQ(Journal(TableDiv::Event, JobCode::Delete), 1);
    // At least one, so the test holds whether the goods are journaled one by one or together.
    EXPECT_GE(Journal(TableDiv::EventDetail, JobCode::Delete), 1);
    EXPECT_EQ(RunningToday(), before + 1);
    const TEventSummary summary = SelectSummary();
    EXPECT_EQ(summary.Enable_Count, 1);
    EXPECT_EQ(summary.Disable_Count, 0);
}

TEST_F(Events, AFailedSaveLeavesTheEventAndItsGoodsAsTheyWere)
{
    TEventHeader h = Running("실패");
    const qint64 key = SaveEvent(h, FirstGoods(h));
    const QString events = Dump("Tb_Event"), details = Dump("Tb_Event_Detail"), journal = Dump("Tb_SyncData");
    // Makes the insert fail for one good alone, the first of the second group; other goods can
    // still be stored.
    FailInsertWhen("Tb_Event_Detail", QStringLiteral("NEW.Good_Idx = %1").arg(tree[1].Goods[0].Idx));
    h.Idx = key;
    h.Name = QStringLiteral("바뀐이름");
    // The good that fails is second in the list, so the save breaks off partway and has earlier
    // changes to undo.
    EXPECT_ANY_THROW(SaveEvent(h, {NewGoodRow(tree[0].Goods[0], h, tree), NewGoodRow(tree[1].Goods[0], h, tree)}));
    // Without the key the same failure hits a new event, which must leave no header row behind.
    h.Idx.reset();
    EXPECT_ANY_THROW(SaveEvent(h, {NewGoodRow(tree[1].Goods[0], h, tree)}));
    EXPECT_EQ(Dump("Tb_Event"), events);
    EXPECT_EQ(Dump("Tb_Event_Detail"), details);
    // The journal is rolled back along with the tables; otherwise it would report changes that
    // never took place.
    EXPECT_EQ(Dump("Tb_SyncData"), journal);
}

TEST_F(Events, TheListFiltersByStatusAndTheSummaryCountsTheWholeTable)
{
    EXPECT_TRUE(EventSelect(std::nullopt).isEmpty());
    EXPECT_EQ(SelectSummary().Enable_Count, 0);
    TEventHeader h = Running("하나");
    const qint64 one = SaveEvent(h, FirstGoods(h));
    const qint64 two = SaveEvent(Running("둘"), FirstGoods(h));
    const qint64 three = SaveEvent(Running("셋"), FirstGoods(h));
    UpdateEventState(two, kStatusEnded);
    // Status 5 is neither running nor ended: the event shows in the unfiltered list but under
    // neither filter, and the summary counts it on neither side.
    Exec("Update Tb_Event Set Status = 5 Where Idx = :i", {{"i", three}});
    const struct { std::optional<int> status; QList<qint64> keys; } cases[] = {
        {std::nullopt, {one, two, three}}, {kStatusRunning, {one}}, {kStatusEnded, {two}}};
    for (const auto &c : cases) {
        QList<qint64> keys;
        for (const TEventListRow &row : EventSelect(c.status))
            keys << row.Idx;
        // The lists are compared in order, so the unfiltered one has to give the events as they
        // were saved. A -1 in a failure message stands for no filter.
        EXPECT_EQ(keys, c.keys) << c.status.value_or(-1);
    }
    const TEventListRow first = EventSelect(kStatusRunning).value(0);
    EXPECT_EQ(first.Name, "하나");
    EXPECT_TRUE(first.Days[0] && first.Days[6]);
    const TEventSummary summary = SelectSummary();
    EXPECT_EQ(summary.Enable_Count, 1);
    EXPECT_EQ(summary.Disable_Count, 1);
}

// A list price stored beyond what the goods editor takes (restored or converted near 2^63) never
// raises out of the pricing every editor slot calls: a price that rounds past the integers keeps
// the list price, any other is priced as always.
TEST(EventPrices, AListPriceNearTheIntegersEndNeverRaises)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    TGoodTree tree{{3, QStringLiteral("셔츠"), {}}};
    GoodPrices::TGoodPriceRow good;
    good.Idx = 7;
    good.Group_Idx = 3;
    good.Name = QStringLiteral("셔츠");
    // The largest integer ends in 5807, so this price ends in 5797. Rounded down to thousands it
    // ends in 5000, which is max - 807; rounded up or to the nearest it would end in 6000, past
    // the end.
    good.Charge.fill(max - 10);
    // Prices are looked up in the tree by group and good, so the good must be in it before
    // NewGoodRow is called.
    tree[0].Goods.append(good);
    TEventHeader header;
    header.Discount_Rate = 0;
    header.Round_Div01 = 2; // thousands
    for (int mode = 0; mode < 4; ++mode) {
        header.Round_Div02 = mode;
        TEventGoodRow row;
        ASSERT_NO_THROW(row = NewGoodRow(good, header, tree)) << mode;
        EXPECT_EQ(row.Charge[0], max - 10);
        // Up (1) and to the nearest (0, 3) pass the end and keep the list price; down stays within.
        EXPECT_EQ(row.DCharge[0], mode == 2 ? max - 807 : max - 10) << mode;
        // Runs both kinds with no, partial and full discount. Just the absence of an exception is
        // checked here, not the prices.
        for (const int kind : {kKindRate, kKindPrice})
            for (const int rate : {0, 30, 100}) {
                row.Discount_Div = kind;
                row.Discount_Rate = rate;
                EXPECT_NO_THROW(CalcRecordCharges(row, tree, 2, mode)) << kind << " " << rate << " " << mode;
            }
    }
    // A full discount leaves 0, already a multiple of the unit, so rounding up changes nothing.
    EXPECT_EQ(CalcEventCharge(max, kKindRate, 100, 1, 1), 0);
    // Rounding up to hundreds would take an ending of 5807 to 5900, past the integers, so the list
    // price stays.
    EXPECT_EQ(CalcEventCharge(max, kKindPrice, 0, 1, 1), max);
}
