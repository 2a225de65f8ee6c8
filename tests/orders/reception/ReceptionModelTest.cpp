/*
 * Checks the reception's grid model without a screen: garments and goods sets become lines with
 * prices, tags and merge keys, and each change is followed through to the totals, the payment data
 * and the held copy in the database. The fixture fixes the clock, the shop settings and the tag
 * series of admin, so dates, keys and numbers can be written out literally. Settings, events and
 * the customer's rate are global or model state that the model reads when it adds or recomputes
 * lines, so a test sets them before the call that should use them. Most tests then compare a whole
 * grid column at once.
 */
#include "FixedClock.h"
#include "RecordingPresenter.h"
#include "RowAnnouncements.h"
#include "TempShop.h"
#include "QtPrinters.h"

#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uWriteTransaction.h"
#include "orders/reception/uReceptionModel.h"
#include "foundation/uTagNumber.h"
#include "tables/master/uTieListTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// 2024-05-17 is a Friday.
const QString kNow = QStringLiteral("2024-05-17 14:05:00");

// The charge key holds the grade and then the service's place: normal * (grade + 1) + (s - 1) *
// 100. With normal 5000, grade 1 and the second service, Charge12 is 10000 + 100 = 10100. The
// differing values show when a wrong grade or service was picked.
TDBHashMap goodRow(qint64 idx, const QString &name, qint64 normal, qint64 groupIdx = 3, const QString &service = "00",
                   const QString &groupType = "00")
{
    TDBHashMap good{{"Idx", idx}, {"Name", name}, {"Group_Idx", groupIdx}, {"Default_Service", service},
                    {"Group_Name", "세탁물"}, {"Group_Image_Name", "shirt.png"}, {"Image_Name", "good.png"},
                    {"Group_Type", groupType}};
    for (int grade = 0; grade < 4; ++grade)
        for (int s = 1; s <= 3; ++s)
            good.Add(QStringLiteral("Charge%1%2").arg(grade).arg(s), normal * (grade + 1) + (s - 1) * 100);
    return good;
}

// The event runs through May 2024 on all seven weekdays with no minimum amount, so on the fixed
// Friday the period and weekday never rule it out. Its name is built from its number: event 3 is
// "행사3", which the discount test looks for.
TDBHashMap rateEvent(int eventIdx, qint64 goodIdx, double rate, const QString &service = "00")
{
    return TDBHashMap{{"Event_Idx", eventIdx}, {"Good_Idx", goodIdx}, {"Name", QStringLiteral("행사%1").arg(eventIdx)},
                      {"Start_Date", "2024-05-01"}, {"End_Date", "2024-05-31"}, {"Minimun_Amount", 0},
                      {"Service_Code_1", service}, {"Monday", 1}, {"Tuesday", 1}, {"Wednesday", 1}, {"Thursday", 1},
                      {"Friday", 1}, {"Saturday", 1}, {"Sunday", 1}, {"Discount_Div_1", 0}, {"Discount_Rate", rate},
                      {"Round_Div01", 1}, {"Round_Div02", 2}, {"DCharge01", 0}, {"DCharge02", 0},
                      {"DCharge03", 0}, {"DCharge04", 0}};
}

} // namespace

// The fixture starts with an empty grid, customer 21 without a discount, and the series of admin
// at 00007. Tests that need another rate, series or setting change it themselves.
class ReceptionModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The model shows these names in cxProcName, so the service code "01" reads "물세탁" in the
        // expected columns.
        gCodeList[QStringLiteral("01")] = {{"00", "드라이"}, {"01", "물세탁"}, {"02", "다림질"}, {"03", "수선"}, {"04", "기술료"}};
        // The settings are globals that tests change, so the values they rely on are written again
        // before each test. With these, tags are of kind 0, come from the series of admin, and may
        // not repeat a number used today.
        gSystemConfig.TagDiv = 0;
        gSystemConfig.TagUseDiv = 0;
        gSystemConfig.TagDupDiv = 0;
        gSystemConfig.Brn = QString();
        gSystemConfig.ReleaseDay = 3;
        gSystemConfig.ReleaseDiv = 0;
        db.DBOpen();
        setSeries("admin", "00007", "FF00FF");
        model.SetCustomer(21, 0);
    }

    void exec(const QString &sql, const TDBHashMap &params = {}) { QueryRunner::Exec(db, sql, params); }
    // The old series is deleted first, so a test can call this again to move a series while
    // garments are already in the grid. The start and the current number are both set to `next`.
    void setSeries(const QString &user, const QString &next, const QString &colour)
    {
        exec("Delete From Tb_User_TagInfo Where User_Id = :User_Id", {{"User_Id", user}});
        exec("Insert Into Tb_User_TagInfo (User_Id, Tag_Color, Start_Tag_No, Current_Tag_No, Last_Tag_No)"
             " Values (:User_Id, :Tag_Color, :Tag_No, :Tag_No, '99999')",
             {{"User_Id", user}, {"Tag_Color", colour}, {"Tag_No", next}});
    }
    // A garment received today by the series, so that its number is taken.
    void takenToday(const QString &tagNo, const QString &status = "00", const QString &user = "admin")
    {
        // The date must be the day of kNow, or the number would not count as used today. The row
        // takes the current TagDiv, so a test that needs another kind sets it before calling this.
        exec("Insert Into Tb_Laundry_Good (Laundry_Idx, Laundry_Status, Recv_Date, Tag_UserId, Tag_No, Tag_Div, Tag_Brn)"
             " Values (1, :Status, '2024-05-17', :User, :Tag_No, :Tag_Div, '')",
             {{"Status", status}, {"User", user}, {"Tag_No", tagNo}, {"Tag_Div", gSystemConfig.TagDiv}});
    }
    // Adds an ordinary garment at grade 0 with service "00", so its list price is exactly
    // `normal`. The name carries the goods number: add(5) gives "셔츠5" at 5000.
    void add(qint64 idx = 5, qint64 normal = 5000) { model.AddGoodLine({goodRow(idx, QStringLiteral("셔츠%1").arg(idx), normal)}, 0); }
    // One text per grid line, top to bottom. A column without a value shows as an empty text here,
    // so tests that must tell Null apart ask IsNull instead.
    QStringList column(int c) const
    {
        QStringList values;
        for (const TReceptionRow &row : model.Rows())
            values << row.Text(c);
        return values;
    }

    // Members are built in this order and destroyed in reverse: the clock already stands still
    // when the shop is created, and the model and the connection go before the shop they work on.
    FixedClock clock{kNow};
    TempShop shop;
    TDBConnection db;
    RecordingPresenter presenter;
    TReceptionModel model{QStringLiteral("TfrmLaundryRegisterFrame")};
};

// --- adding garments ----------------------------------------------------------------------------

TEST_F(ReceptionModelTest, AGoodsItemBecomesOneGarmentWithItsPriceServiceDateAndTag)
{
    // Grade 1 with service "01" picks Charge12, which is 5000 * 2 + 100 = 10100. The expected
    // release date is 2024-05-21, four calendar days after the clock's Friday although ReleaseDay
    // is 3.
    model.AddGoodLine({goodRow(5, "셔츠", 5000, 3, "01")}, 1);
    ASSERT_EQ(model.RecordCount(), 1);
    const TReceptionRow &row = model.Row(0);
    const std::pair<int, QString> expected[] = {
        {cxIdx, "1"}, {cxGoodName, "셔츠"}, {cxProcName, "물세탁"}, {cxGoodDiv, "1"}, {cxReRecv, "0"},
        {cxNCharge, "10100"}, {cxRCharge, "10100"}, {cxCount, "1"}, {cxOutSceduleDay, "2024-05-21"},
        {cxServiceCode, "01"}, {cxGoodGroupIdx, "3"}, {cxGoodIdx, "5"}, {cxGoodGroupName, "세탁물"},
        {cxGroupImageName, "shirt.png"}, {cxGoodImageName, "good.png"}, {cxTagNo, "00007"}, {cxTagColor, "FF00FF"},
        {cxTagKind, "0"}, {cxTagBrn, ""}, {cxTagUserId, "admin"}, {cxCellMerge, "20240517140500000"},
        {cxGroupType, "00"}, {cxHurryYn, "0"}, {cxTieGroupIdx, ""}, {cxDCharge, "0"}, {cxECharge, "0"}, {cxSCharge, "0"}};
    for (const auto &[c, text] : expected)
        EXPECT_EQ(row.Text(c), text) << "column " << c;
    EXPECT_FALSE(row.Flag(cxNoDiscount));
    // Without an event the number is Null, not 0, so IsNull tells whether an event was applied.
    EXPECT_TRUE(row.IsNull(cxEventIdx));
    EXPECT_EQ(model.Totals().RCharge, 10100);
}

// The set's list price comes from the item's own service: item 41 with "01" takes Charge02 = 3000,
// item 42 with "00" takes Charge01 = 6000. The saving is the list price less the set price, 3000 -
// 2500 = 500 and 6000 - 5000 = 1000.
TEST_F(ReceptionModelTest, AGoodsSetAddsEachItemAtItsSetPriceUnderOneMergeKey)
{
    exec("Insert Into Tb_Good_Group (Idx, Name, Group_Type, Image_Name) Values (4, '와이셔츠', '00', 'ws.png')");
    exec("Insert Into Tb_Good (Idx, Group_Idx, Name, Status, Image_Name, Charge01, Charge02) Values (41, 4, '셔츠', 0, 's.png', 4000, 3000)");
    exec("Insert Into Tb_Good (Idx, Group_Idx, Name, Status, Charge01, Charge02) Values (42, 4, '바지', 0, 6000, 5000)");
    exec("Insert Into Tb_Tie_Group (Idx, Name) Values (9, '셔츠바지')");
    exec("Insert Into Tb_Tie_List (Group_Idx, Good_Idx, Service_Code, Good_Div, Tie_Charge, Sort_Seq) Values (9, 41, '01', 0, 2500, 1)");
    exec("Insert Into Tb_Tie_List (Group_Idx, Good_Idx, Service_Code, Good_Div, Tie_Charge, Sort_Seq) Values (9, 42, '00', 0, 5000, 2)");
    // A single garment goes in first, to show that the set continues its numbers and tags and does
    // not share its merge key.
    add(5);
    model.AddTieGoodLines(TTieListTable::Select(db, {{"Group_Idx", 9}}));

    ASSERT_EQ(model.RecordCount(), 3);
    EXPECT_EQ(column(cxIdx), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(cxTagNo), QStringList({"00007", "00008", "00009"}));
    EXPECT_EQ(column(cxGoodName), QStringList({"셔츠5", "셔츠", "바지"}));
    EXPECT_EQ(column(cxProcName), QStringList({"드라이", "물세탁", "드라이"}));
    EXPECT_EQ(column(cxNCharge), QStringList({"5000", "3000", "6000"}));
    EXPECT_EQ(column(cxRCharge), QStringList({"5000", "2500", "5000"}));
    EXPECT_EQ(column(cxSCharge), QStringList({"0", "500", "1000"}));
    EXPECT_EQ(column(cxTieGroupIdx), QStringList({"", "9", "9"}));
    EXPECT_EQ(column(cxTieGroupName), QStringList({"", "셔츠바지", "셔츠바지"}));
    EXPECT_EQ(column(cxGoodGroupIdx), QStringList({"3", "4", "4"}));
    EXPECT_EQ(column(cxGoodGroupName), QStringList({"세탁물", "와이셔츠", "와이셔츠"}));
    EXPECT_EQ(column(cxGroupImageName), QStringList({"shirt.png", "ws.png", "ws.png"}));
    // The shared key is what makes the two lines one set: deleting and repeating work on all lines
    // that carry it.
    EXPECT_EQ(model.Row(1).Text(cxCellMerge), model.Row(2).Text(cxCellMerge));
    EXPECT_NE(model.Row(0).Text(cxCellMerge), model.Row(1).Text(cxCellMerge));
    const TReceptionTotals totals = model.Totals();
    EXPECT_EQ(totals.Count, 3);
    // 5000 + 3000 + 6000 = 14000 at list price; less the set savings of 500 + 1000 this leaves
    // 12500.
    EXPECT_EQ(totals.NCharge, 14000);
    EXPECT_EQ(totals.Discount, 1500) << "the set saving counts as a discount";
    EXPECT_EQ(totals.RCharge, 12500);
}

TEST_F(ReceptionModelTest, MergeKeysStayUniqueWithinOneMillisecond)
{
    // The clock stands still: every addition happens in the same millisecond.
    add(5);
    add(6);
    model.AddTieGoodLines({TDBHashMap{{"Good_Idx", 7}, {"Good_Name", "a"}, {"Service_Code", "00"}, {"Tie_Charge", 0}, {"Group_Idx", 2}},
                           TDBHashMap{{"Good_Idx", 8}, {"Good_Name", "b"}, {"Service_Code", "00"}, {"Tie_Charge", 0}, {"Group_Idx", 2}}});
    ASSERT_TRUE(model.ChangeGoodCount(0, "2", 1));
    ASSERT_TRUE(model.ChangeGoodCount(2, "1", 1));
    std::set<QString> garmentKeys;
    QString previousPlain;
    for (int r = 0; r < model.RecordCount(); ++r) {
        const QString key = model.Row(r).Text(cxCellMerge);
        // Lines of one set stand next to each other, so a key equal to the line above is the same
        // set. A key that comes back anywhere later is a real duplicate and fails the insert
        // below.
        if (r > 0 && key == model.Row(r - 1).Text(cxCellMerge))
            continue; // the second item of one set
        EXPECT_TRUE(garmentKeys.insert(key).second) << "key " << key.toStdString() << " given twice";
    }
    EXPECT_EQ(garmentKeys.size(), 6u) << "two single garments, one set, two copies of the first, one copy of the set";
    EXPECT_EQ(model.Row(0).Text(cxCellMerge), "20240517140500000");
    EXPECT_EQ(model.Row(1).Text(cxCellMerge), "20240517140500001");
}

// --- quantity -----------------------------------------------------------------------------------

struct CountCase {
    // The line's amounts and quantity before the change; sCharge has to scale along with nCharge.
    qint64 nCharge, sCharge, oldCount;
    QString typed;
    qint64 nAfter, sAfter, countAfter;
};

TEST_F(ReceptionModelTest, AQuantityChangeScalesTheLinesRoundingHalvesToEven)
{
    // The new amount is amount * typed / old quantity. 1001 * 1 / 2 = 500.5 goes to the even 500
    // and 1003 * 1 / 2 = 501.5 to the even 502, where rounding half up would give 501 for the
    // first. "1,000" shows that thousands separators are accepted.
    const CountCase cases[] = {
        {5000, 0, 1, "3", 15000, 0, 3},  {1000, 0, 3, "1", 333, 0, 1},    {1001, 0, 2, "1", 500, 0, 1},
        {1003, 0, 2, "1", 502, 0, 1},    {4000, 1001, 2, "1", 2000, 500, 1}, {2500, 0, 2, "5", 6250, 0, 5},
        {5000, 0, 1, "1,000", 5000000, 0, 1000}};
    for (const CountCase &c : cases) {
        model.Clear();
        add(5, 1000);
        // Uneven amounts such as 1001 for two pieces cannot be had by adding goods, so the line is
        // taken out as a held row, edited under its database names and loaded again.
        TDBHashMapList held = model.TmpRows();
        held[0].Add("NCharge", c.nCharge);
        held[0].Add("SCharge", c.sCharge);
        held[0].Add("Good_Count", c.oldCount);
        held[0].Add("No_Discount", 1); // the amounts stand as they are
        model.SetTmpData(held);
        ASSERT_TRUE(model.ChangeGoodCount(0, c.typed, 0)) << c.typed.toStdString();
        EXPECT_EQ(model.Row(0).Int(cxNCharge), c.nAfter) << c.nCharge << " x " << c.typed.toStdString() << " / " << c.oldCount;
        EXPECT_EQ(model.Row(0).Int(cxSCharge), c.sAfter);
        EXPECT_EQ(model.Row(0).Int(cxCount), c.countAfter);
    }
}

// Both kinds refuse the same inputs: kind 0, which scales the line, and kind 1, which appends
// copies. The checks cover the number of lines as well, because a wrongly accepted kind 1 would
// leave the first line unchanged.
TEST_F(ReceptionModelTest, AQuantityBelowOneOrNotWholeChangesNothing)
{
    add(5, 5000);
    for (const QString &typed : {QString("0"), QString("-1"), QString("1.5"), QString("abc"), QString(), QString(" ")}) {
        for (int kind : {0, 1}) {
            EXPECT_FALSE(model.ChangeGoodCount(0, typed, kind)) << "\"" << typed.toStdString() << "\" kind " << kind;
            EXPECT_EQ(model.RecordCount(), 1);
            EXPECT_EQ(model.Row(0).Int(cxCount), 1);
            EXPECT_EQ(model.Row(0).Int(cxNCharge), 5000);
        }
    }
}

TEST_F(ReceptionModelTest, ATwoLineGarmentTriplesBothLinesAndCountsOnceInTheTotals)
{
    add(5, 5000);
    TServiceLinesChoice choice;
    choice.HasService = true;
    choice.ServiceCode = "00";
    // The work's number, name and unit charge, and no extra data. It becomes a second line of the
    // same garment.
    choice.Technical = {{11, "얼룩제거", 2000, {}}};
    model.SetServiceLines(0, choice);
    ASSERT_EQ(model.RecordCount(), 2);
    // The quantity is typed on the technical line, yet both lines are tripled: 5000 to 15000 and
    // 2000 to 6000. The totals count the garment's three pieces once, not once per line.
    ASSERT_TRUE(model.ChangeGoodCount(1, "3", 0));
    EXPECT_EQ(column(cxNCharge), QStringList({"15000", "6000"}));
    EXPECT_EQ(column(cxRCharge), QStringList({"15000", "6000"}));
    EXPECT_EQ(model.Totals().Count, 3);
    EXPECT_EQ(model.Totals().NCharge, 21000);
}

TEST_F(ReceptionModelTest, RepeatingASetAppendsNumberedCopiesWithNewTagsAndOwnKeys)
{
    model.AddTieGoodLines({TDBHashMap{{"Good_Idx", 7}, {"Good_Name", "a"}, {"Service_Code", "00"}, {"Tie_Charge", 0}, {"Group_Idx", 2}},
                           TDBHashMap{{"Good_Idx", 8}, {"Good_Name", "b"}, {"Service_Code", "00"}, {"Tie_Charge", 0}, {"Group_Idx", 2}}});
    ASSERT_TRUE(model.ChangeGoodCount(1, "2", 1));
    EXPECT_EQ(column(cxIdx), QStringList({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(column(cxTagNo), QStringList({"00007", "00008", "00009", "00010", "00011", "00012"}));
    EXPECT_EQ(column(cxGoodName), QStringList({"a", "b", "a", "b", "a", "b"}));
    const QString base = model.Row(0).Text(cxCellMerge);
    EXPECT_EQ(model.Row(2).Text(cxCellMerge), model.Row(3).Text(cxCellMerge));
    // The copies share one new key, 20240517140500001, and end in the copy's number, 0 and 1. Both
    // lines of a copy carry the same key, so each copy stays a set of its own.
    EXPECT_EQ(model.Row(2).Text(cxCellMerge), "202405171405000010");
    EXPECT_EQ(model.Row(4).Text(cxCellMerge), "202405171405000011");
    EXPECT_EQ(base, "20240517140500000");
}

// --- received amount and discounts ----------------------------------------------------------

struct AmountCase {
    // The list price the garment is added at, followed by the text typed as the received amount
    // and the list price, received amount and adjustment expected afterwards.
    qint64 list;
    QString typed;
    qint64 nAfter, rAfter, sAfter;
};

TEST_F(ReceptionModelTest, AReceivedAmountAboveTheListPriceRaisesItBelowItIsAnAdjustment)
{
    model.SetCustomer(21, 10); // the line gets no customer discount once the amount is typed
    // 7000 on a list price of 5000 lifts the list price itself to 7000, so no negative adjustment
    // arises. 3,500 leaves the list price and books 5000 - 3500 = 1500. Zero is a valid amount and
    // makes the whole price an adjustment.
    const AmountCase cases[] = {{5000, "7000", 7000, 7000, 0}, {5000, "3,500", 5000, 3500, 1500},
                                {5000, "5000", 5000, 5000, 0},  {5000, "0", 5000, 0, 5000}};
    for (const AmountCase &c : cases) {
        model.Clear();
        add(5, c.list);
        ASSERT_TRUE(model.ChangeRecvAmount(0, c.typed));
        const TReceptionRow &row = model.Row(0);
        EXPECT_EQ(row.Int(cxNCharge), c.nAfter) << c.typed.toStdString();
        EXPECT_EQ(row.Int(cxRCharge), c.rAfter);
        EXPECT_EQ(row.Int(cxSCharge), c.sAfter);
        EXPECT_EQ(row.Int(cxDCharge), 0);
        EXPECT_TRUE(row.Flag(cxNoDiscount));
        // With the customer's 10 % a recomputation would take 500 off a line of 5000; the
        // cxNoDiscount flag holds the typed amount.
        model.CalcChargeAndTotal();
        EXPECT_EQ(row.Int(cxRCharge), c.rAfter) << "kept on every later computation";
        EXPECT_EQ(model.Totals().Discount, c.sAfter);
    }
    // The line still has the 0 typed in the last case above, so a received amount other than 0
    // would mean that a refused text had been taken in part.
    for (const QString &typed : {QString("12.5"), QString("-100"), QString(), QString("만원")}) {
        EXPECT_FALSE(model.ChangeRecvAmount(0, typed)) << typed.toStdString();
        EXPECT_EQ(model.Row(0).Int(cxRCharge), 0) << "unchanged";
    }
}

struct DiscountCase {
    // Shown with a failing check, since seven cases run through the same lines.
    const char *name;
    double customerRate;
    double eventRate; // 0: no event
    bool fromSet;     // a goods-set line with a saving of 1000 on 10000
    qint64 rCharge, dCharge, eCharge, sCharge;
    bool withEvent;
};

TEST_F(ReceptionModelTest, TheBetterOfEventAndCustomerTypeDiscountIsTaken)
{
    // The list price is 10000 in all cases, and one reduction wins; they are never added up. With
    // 10 % for the customer and 20 % for the event, 2000 is booked as the event's and nothing as
    // the customer's. In "set saving better" the event's 50 % would be worth 5000, but a set line
    // takes no event, so the saving of 1000 beats the customer's 500.
    const DiscountCase cases[] = {
        {"no discount", 0, 0, false, 10000, 0, 0, 0, false},
        {"customer type only", 15, 0, false, 8500, 1500, 0, 0, false},
        {"event better", 10, 20, false, 8000, 0, 2000, 0, true},
        {"customer better", 30, 20, false, 7000, 3000, 0, 0, false},
        {"equal: the event", 20, 20, false, 8000, 0, 2000, 0, true},
        {"set saving better", 5, 50, true, 9000, 0, 0, 1000, false},
        {"customer beats the set", 25, 0, true, 7500, 2500, 0, 0, false},
    };
    for (const DiscountCase &c : cases) {
        model.Clear();
        // Events belong to the model and are kept per goods number, so the last case's event is
        // removed here. The new one is appended before the line is added, because the price is
        // worked out at that moment.
        model.Events().clear();
        if (c.eventRate > 0)
            model.Events()[5].append(rateEvent(3, 5, c.eventRate));
        model.SetCustomer(21, c.customerRate);
        if (c.fromSet)
            model.AddTieGoodLines({TDBHashMap{{"Good_Idx", 5}, {"Good_Name", "셔츠"}, {"Service_Code", "00"},
                                              {"Good_Div", 0}, {"Charge01", 10000}, {"Tie_Charge", 9000}, {"Group_Idx", 2}}});
        else
            add(5, 10000);
        const TReceptionRow &row = model.Row(0);
        EXPECT_EQ(row.Int(cxRCharge), c.rCharge) << c.name;
        EXPECT_EQ(row.Int(cxDCharge), c.dCharge) << c.name;
        EXPECT_EQ(row.Int(cxECharge), c.eCharge) << c.name;
        EXPECT_EQ(row.Int(cxSCharge), c.sCharge) << c.name;
        // An event that loses to the customer's rate must leave no trace: the line names an event
        // only when its discount was taken.
        EXPECT_EQ(!row.IsNull(cxEventIdx), c.withEvent) << c.name;
        EXPECT_EQ(row.Text(cxEventName), c.withEvent ? "행사3" : "") << c.name;
        EXPECT_EQ(model.Totals().Discount, c.dCharge + c.eCharge + c.sCharge) << c.name;
        // Whichever reduction wins, received amount and discount together give the list price
        // again.
        EXPECT_EQ(model.Totals().RCharge + model.Totals().Discount, 10000) << c.name;
    }
}

TEST_F(ReceptionModelTest, AGradeOrChargeDialogAnswerClearsTheHandFixedAmount)
{
    model.SetCustomer(21, 10);
    add(5, 10000);
    ASSERT_TRUE(model.ChangeRecvAmount(0, "6000"));
    // The answer brings a new list price of 20000 and drops the hand-fixed 6000. The customer's 10
    // % is then taken from the new price: 20000 - 2000 = 18000.
    model.ChangeGrade(0, 20000, 20000, 1, 1, 1);
    const TReceptionRow &row = model.Row(0);
    EXPECT_FALSE(row.Flag(cxNoDiscount));
    EXPECT_EQ(row.Int(cxNCharge), 20000);
    EXPECT_EQ(row.Int(cxDCharge), 2000) << "the customer discount applies again";
    EXPECT_EQ(row.Int(cxRCharge), 18000);
    EXPECT_EQ(row.Int(cxGoodDiv), 1);
    EXPECT_EQ(row.Int(cxReRecv), 1);
    EXPECT_EQ(row.Int(cxHurryYn), 1);
}

// --- tags ---------------------------------------------------------------------------------------

struct KindCase {
    // `kind` is the TagDiv setting, `stored` the series' next number, and `first` and `second` the
    // tags that two garments added one after the other must get.
    int kind;
    QString stored, first, second;
};

TEST_F(ReceptionModelTest, TagsOfEachKindAreIssuedFromTheSeriesNextNumber)
{
    // Kinds 0 and 3 count on in five and six digits. In kinds 1 and 2 the last three digits go
    // from 999 back to 000 and the leading part stays: 1999 is followed by 1000, 01999 by 01000.
    const KindCase cases[] = {{0, "00007", "00007", "00008"}, {1, "1999", "1999", "1000"},
                              {2, "01999", "01999", "01000"}, {3, "000007", "000007", "000008"}};
    for (const KindCase &c : cases) {
        gSystemConfig.TagDiv = c.kind;
        setSeries("admin", c.stored, "00FFFF");
        model.Clear();
        // Asking for the next number does not use it up; the first garment added afterwards still
        // gets the same one.
        EXPECT_EQ(model.GetNextTagNo(nullptr).Tag_No, c.first) << "the panel, kind " << c.kind;
        add(5);
        add(6);
        EXPECT_EQ(column(cxTagNo), QStringList({c.first, c.second})) << "kind " << c.kind;
        EXPECT_EQ(column(cxTagKind), QStringList({QString::number(c.kind), QString::number(c.kind)}));
        EXPECT_EQ(column(cxTagColor), QStringList({"00FFFF", "00FFFF"}));
    }
}

TEST_F(ReceptionModelTest, ANumberTakenTodayIsSkippedUnlessDuplicatesAreAllowed)
{
    takenToday("00007");
    takenToday("00008", "05"); // cancelled: free again
    add(5);
    add(6);
    EXPECT_EQ(column(cxTagNo), QStringList({"00008", "00009"}));
    model.Clear();
    // The rows in Tb_Laundry_Good are unchanged, so the setting alone brings 00007 back.
    gSystemConfig.TagDupDiv = 1;
    add(5);
    EXPECT_EQ(column(cxTagNo), QStringList({"00007"}));
}

TEST_F(ReceptionModelTest, EachStaffMemberHasASeriesOrTheShopSharesTheOneOfAdmin)
{
    setSeries("user1", "00100", "0000FF");
    QString current = "user1";
    // The model asks this function for the staff member when it needs one, so changing `current`
    // later takes effect on the next garment.
    model.SetCurrentUserSource([&] { return current; });
    // user1 is already chosen here, but with TagUseDiv at 0 the tag still comes from the series of
    // admin.
    add(5);
    EXPECT_EQ(model.Row(0).Text(cxTagUserId), "admin");
    EXPECT_EQ(model.Row(0).Text(cxTagNo), "00007");
    gSystemConfig.TagUseDiv = 1;
    add(6);
    EXPECT_EQ(model.Row(1).Text(cxTagUserId), "user1");
    EXPECT_EQ(model.Row(1).Text(cxTagNo), "00100");
    EXPECT_EQ(model.Row(1).Text(cxTagColor), "0000FF");
    current = QString(); // nobody chosen: the logged-in user
    gLoginInfo.User_Id = "admin";
    add(7);
    EXPECT_EQ(model.Row(2).Text(cxTagUserId), "admin");
    // The stored number of admin is still 00007. The next one is found from the last garment of
    // that series in the grid, and the garment of user1 between them, 00100, does not disturb it.
    EXPECT_EQ(model.Row(2).Text(cxTagNo), "00008") << "after the series' last garment in the grid";
}

TEST_F(ReceptionModelTest, AWholeSeriesTakenGivesNoNumber)
{
    gSystemConfig.TagDiv = 1;
    setSeries("admin", "1001", "FFFFFF");
    // kind 1 runs over 10 prefixes of 1000 numbers; take them all in the grid is too many, so
    // take them today instead
    WriteTransaction::Write(db, [&] {
        // The 10000 rows go in within one transaction, which spares a commit for each row.
        QString number = "1001";
        for (int i = 0; i < 10000; ++i) {
            takenToday(number);
            number = NextTagNo(number, 1);
        }
        return true;
    });
    // An empty number is how the model reports a used-up series. It raises no alert of its own, so
    // a caller has to check for the empty text.
    EXPECT_EQ(model.GetNextTagNo(nullptr).Tag_No, QString());
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(ReceptionModelTest, DeletingTheFirstOfThreeRenumbersTheOthersWithTheFreedTags)
{
    add(5);
    add(6);
    add(7);
    int panelRefreshes = 0;
    model.OnTagPanelRefresh = [&] { ++panelRefreshes; };
    // The garment is named by its merge key, not by its line, so a set would go with all its
    // items. The garments behind it move up: goods 6 and 7 take the numbers 1 and 2 and the tags
    // 00007 and 00008.
    model.DeleteGoodSet(model.Row(0).Text(cxCellMerge));
    EXPECT_EQ(column(cxIdx), QStringList({"1", "2"}));
    EXPECT_EQ(column(cxTagNo), QStringList({"00007", "00008"}));
    EXPECT_EQ(column(cxGoodIdx), QStringList({"6", "7"}));
    EXPECT_EQ(panelRefreshes, 1);
    model.DeleteGoodSet(model.Row(1).Text(cxCellMerge));
    EXPECT_EQ(column(cxTagNo), QStringList({"00007"})) << "the last set changes no other garment";
}

TEST_F(ReceptionModelTest, MarkingTheSecondOfThreeUnusedGivesItsNumberToTheThird)
{
    add(5);
    add(6);
    add(7);
    // mrNo stands for "no tag on this garment". The third garment had 00009 and moves up to the
    // freed 00008, so the series keeps no gap.
    EXPECT_EQ(model.SetGoodTagNo(1, mrNo, QString(), QString()), 0);
    EXPECT_EQ(column(cxTagNo), QStringList({"00007", kTagNotUsed, "00008"}));
    const TReceptionPaymentData data = model.MakePaymentData();
    EXPECT_EQ(data.Goods[2].GetString("Tag_No"), QString()) << "handed over as no number";
    EXPECT_EQ(data.Goods[3].GetString("Tag_No"), "00008");
    model.RenumberGoods(0);
    EXPECT_EQ(column(cxTagNo), QStringList({"00007", kTagNotUsed, "00008"})) << "an unused tag stays unused";
}

TEST_F(ReceptionModelTest, ATagSetByHandIsRefusedWhenTakenInTheReceptionOrToday)
{
    add(5);
    add(6);
    takenToday("00050");
    // The typed number is filled up to the kind's length before it is compared: "7" becomes 00007,
    // which the first garment has, and "50" becomes 00050, which was used today. The two refusals
    // have different codes.
    EXPECT_EQ(model.SetGoodTagNo(1, mrOk, "7", "00FF00"), ErrorCode::TagNoDupCurrent);
    EXPECT_EQ(model.SetGoodTagNo(1, mrOk, "50", "00FF00"), ErrorCode::TagNoDupToday);
    // A cancelled dialog gives -1, which is neither success nor a duplicate code, and the free
    // number 60 is not taken over.
    EXPECT_EQ(model.SetGoodTagNo(1, mrCancel, "60", "00FF00"), -1);
    EXPECT_EQ(column(cxTagNo), QStringList({"00007", "00008"}));
    EXPECT_EQ(model.SetGoodTagNo(1, mrOk, "60", "00FF00"), 0);
    EXPECT_EQ(column(cxTagNo), QStringList({"00007", "00060"}));
    EXPECT_EQ(model.Row(1).Text(cxTagColor), "00FF00");
    gSystemConfig.TagDupDiv = 1;
    EXPECT_EQ(model.SetGoodTagNo(1, mrOk, "7", "00FF00"), 0) << "duplicates allowed";
    EXPECT_EQ(model.Row(1).Text(cxTagNo), "00007");
}

TEST_F(ReceptionModelTest, ASeriesSetByHandTakesTheNextFreeNumber)
{
    add(5); // 00007 in the grid
    takenToday("00008");
    // 00007 is in the grid and 00008 was used today, so both sources are searched before 00009 is
    // given. A number that is free, such as 00020 below, comes back as it is.
    EXPECT_EQ(model.FreeSeriesTagNo("00007", "admin"), "00009");
    EXPECT_EQ(model.FreeSeriesTagNo("00020", "admin"), "00020");
    gSystemConfig.TagDupDiv = 1;
    EXPECT_EQ(model.FreeSeriesTagNo("00007", "admin"), "00007");
}

// --- service, technical and repair lines ------------------------------------------------------

TEST_F(ReceptionModelTest, ServiceLinesAreRebuiltServiceFirstThenTechnicalThenRepair)
{
    // The garment under test stands between two others at 1000, so a line inserted or removed at
    // the wrong place shows up in the columns.
    add(4, 1000);
    add(5, 5000);
    add(6, 1000);
    TServiceLinesChoice choice;
    choice.HasService = true;
    choice.ServiceCode = "00"; // the same service: the line stays as it was
    choice.Repair = {{31, "단추", 1500, QVariant("대")}};
    // Within the technical works the order chosen is kept, 12 before 11, and they come before the
    // repair although the repair was filled in first.
    choice.Technical = {{12, "얼룩", 3000, {}}, {11, "발수", 2000, {}}};
    model.SetServiceLines(1, choice);
    EXPECT_EQ(column(cxIdx), QStringList({"1", "2", "2", "2", "2", "3"}));
    EXPECT_EQ(column(cxProcName), QStringList({"드라이", "드라이", "얼룩", "발수", "단추", "드라이"}));
    EXPECT_EQ(column(cxNCharge), QStringList({"1000", "5000", "3000", "2000", "1500", "1000"}));
    EXPECT_EQ(column(cxRepairData01), QStringList({"", "", "", "", "대", ""}));
    EXPECT_EQ(column(cxTechnicalIdx), QStringList({"", "", "12", "11", "", ""}));
    EXPECT_EQ(column(cxServiceCode), QStringList({"00", "00", "", "", "", "00"}));
    EXPECT_EQ(model.Row(4).Text(cxTagNo), model.Row(1).Text(cxTagNo)) << "a new line keeps the garment's values";

    // Another service at unit charge x quantity; a kept repair keeps its name and charge; the
    // technical line not chosen again goes.
    ASSERT_TRUE(model.ChangeGoodCount(1, "2", 0));
    choice.ServiceCode = "01";
    choice.ServiceName = "물세탁";
    choice.ServiceUnitCharge = 4000;
    choice.Technical = {{11, "발수", 2500, {}}};
    choice.Repair = {{31, "단추 다른이름", 9999, QVariant("소")}};
    model.SetServiceLines(4, choice);
    EXPECT_EQ(column(cxProcName), QStringList({"드라이", "물세탁", "발수", "단추", "드라이"}));
    EXPECT_EQ(column(cxNCharge), QStringList({"1000", "8000", "5000", "3000", "1000"}));
    EXPECT_EQ(column(cxRepairData01), QStringList({"", "", "", "소", ""}));

    // No service at all: the technical line comes first; then a service goes in before it.
    choice.HasService = false;
    choice.Repair.clear();
    // The service line goes and the technical line, still at 5000, becomes the garment's first.
    // From here on it alone carries the garment's quantity and tag.
    model.SetServiceLines(1, choice);
    EXPECT_EQ(column(cxProcName), QStringList({"드라이", "발수", "드라이"}));
    choice.HasService = true;
    choice.ServiceCode = "02";
    choice.ServiceName = "다림질";
    choice.ServiceUnitCharge = 1500;
    // The quantity of 2 is taken from the remaining technical line, so the new service costs 1500
    // * 2 = 3000.
    model.SetServiceLines(1, choice);
    EXPECT_EQ(column(cxProcName), QStringList({"드라이", "다림질", "발수", "드라이"}));
    EXPECT_EQ(column(cxNCharge), QStringList({"1000", "3000", "5000", "1000"}));

    // Nothing chosen: the garment goes and nobody is renumbered.
    model.SetServiceLines(1, {});
    // The gap stays: the last garment keeps number 3 and tag 00009. DeleteGoodSet, in contrast,
    // closes the gap.
    EXPECT_EQ(column(cxIdx), QStringList({"1", "3"}));
    EXPECT_EQ(column(cxTagNo), QStringList({"00007", "00009"}));
}

TEST_F(ReceptionModelTest, ANewLineFromAHandPricedLineGetsNoDiscount)
{
    model.SetCustomer(21, 10);
    add(5, 5000);
    ASSERT_TRUE(model.ChangeRecvAmount(0, "4000"));
    TServiceLinesChoice choice;
    choice.HasService = true;
    choice.ServiceCode = "00";
    choice.Technical = {{11, "발수", 2000, {}}};
    model.SetServiceLines(0, choice);
    // The new line takes over the flag of the line it was made from. Without it the customer's 10
    // % would bring the 2000 down to 1800.
    EXPECT_TRUE(model.Row(1).Flag(cxNoDiscount));
    EXPECT_EQ(model.Row(1).Int(cxRCharge), 2000);
    EXPECT_EQ(model.Row(1).Int(cxDCharge), 0);
}

TEST_F(ReceptionModelTest, DeletingOneLineKeepsTheGarment)
{
    add(5, 5000);
    TServiceLinesChoice choice;
    choice.HasService = true;
    choice.ServiceCode = "00";
    choice.Technical = {{11, "발수", 2000, {}}};
    model.SetServiceLines(0, choice);
    // Both lines belong to garment 1, and the service line is where it starts.
    EXPECT_TRUE(model.IsFirstGoodLine(0, 1));
    EXPECT_FALSE(model.IsFirstGoodLine(1, 1));
    // Removes the technical line by its row and leaves the garment's service line, so the received
    // total falls from 7000 to 5000.
    model.DeleteProcLine(1);
    EXPECT_EQ(model.RecordCount(), 1);
    EXPECT_EQ(model.Totals().RCharge, 5000);
}

// --- hand-over and held reception -------------------------------------------------------------

TEST_F(ReceptionModelTest, ThePaymentDataHoldsOneGoodsEntryPerGarmentAndOneLinePerRow)
{
    model.SetCustomer(21, 10);
    add(5, 5000);
    // The group type "01" is what sets the Shoes flag in the payment data checked below.
    model.AddGoodLine({goodRow(8, "운동화", 7000, 6, "00", "01")}, 0);
    TServiceLinesChoice choice;
    choice.HasService = true;
    choice.ServiceCode = "00";
    choice.Technical = {{11, "발수", 2000, {}}};
    choice.Repair = {{31, "단추", 1500, QVariant("대")}};
    model.SetServiceLines(0, choice);
    ASSERT_TRUE(model.ChangeRecvAmount(3, "6000"));
    model.SetPhotos(3, {"FFD8FF01", "FFD8FF02"});

    const TReceptionPaymentData data = model.MakePaymentData();
    EXPECT_EQ(data.Laundry.GetInt("Idx"), 0);
    EXPECT_EQ(data.Laundry.GetInt("Customer_Id"), 21);
    EXPECT_EQ(data.Laundry.GetString("Recv_Date"), "2024-05-17");
    ASSERT_EQ(data.Goods.keys(), QList<int>({1, 2}));
    // Goods are keyed by garment number from 1, the lines within a garment from 0. The first
    // garment has its service, technical and repair lines, the second just its service.
    ASSERT_EQ(data.Procs.value(1).keys(), QList<int>({0, 1, 2}));
    ASSERT_EQ(data.Procs.value(2).keys(), QList<int>({0}));
    EXPECT_EQ(data.Count, 2);
    EXPECT_EQ(data.NCharge, 5000 + 2000 + 1500 + 7000);
    // Discounts are rounded to whole hundreds with halves going up: 10 % of 1500 is 150, which
    // becomes 200 and leaves 1300. The other lines give exactly 500 and 200.
    EXPECT_EQ(data.RCharge, 4500 + 1800 + 1300 + 6000) << "customer discounts of 10 % in hundreds, half up";
    EXPECT_EQ(data.DCharge, 500 + 200 + 200 + 1000) << "the hand-fixed adjustment counts";
    EXPECT_TRUE(data.Technical);
    EXPECT_TRUE(data.Shoes);

    const THashMap good = data.Goods.value(1);
    EXPECT_EQ(good.GetString("Good_Name"), "셔츠5");
    EXPECT_EQ(good.GetString("Tag_No"), "00007");
    EXPECT_EQ(good.GetString("Recv_Time"), "2024-05-17 14:05:00.000");
    EXPECT_EQ(good.GetString("Out_Schedule_Date"), "2024-05-21");
    EXPECT_EQ(good.GetInt("Good_Count"), 1);
    EXPECT_TRUE(good.GetVariant("Tie_Group_Idx").isNull());
    EXPECT_EQ(data.Images[2].GetString("Image_Data02"), "FFD8FF02");
    // The first garment has no photo; it still has an entry, with Null in place of the picture.
    EXPECT_TRUE(data.Images[1].GetVariant("Image_Data01").isNull());

    // A line fills the name of its own kind and leaves the others Null, so the kind can be told
    // from the name that is set.
    const THashMap service = data.Procs.value(1).value(0);
    const THashMap technical = data.Procs.value(1).value(1);
    const THashMap repair = data.Procs.value(1).value(2);
    EXPECT_EQ(service.GetString("Service_Name"), "드라이");
    EXPECT_TRUE(service.GetVariant("Technical_Name").isNull());
    EXPECT_TRUE(technical.GetVariant("Service_Name").isNull());
    EXPECT_EQ(technical.GetString("Technical_Name"), "발수");
    EXPECT_TRUE(technical.GetVariant("Repair_Name").isNull());
    EXPECT_EQ(repair.GetString("Repair_Name"), "단추");
    EXPECT_EQ(repair.GetString("Repair_Data01"), "대");
    EXPECT_EQ(repair.GetString("Cell_MergeString"), model.Row(0).Text(cxCellMerge));
    EXPECT_EQ(data.Procs.value(2).value(0).GetInt("SCharge"), 1000);
}

TEST_F(ReceptionModelTest, AHeldReceptionComesBackRenumberedRetaggedAndRecharged)
{
    add(5, 5000);
    model.AddTieGoodLines({TDBHashMap{{"Good_Idx", 7}, {"Good_Name", "바지"}, {"Service_Code", "00"}, {"Charge01", 6000},
                                      {"Tie_Charge", 5000}, {"Group_Idx", 2}, {"Group_Name", "세트"}}});
    ASSERT_TRUE(model.ChangeRecvAmount(0, "4000"));
    model.SetPhotos(0, {"FFD8AA"});
    HeldReception::Insert(model.TmpRows());

    // Another customer's held reception replaces it.
    TReceptionModel other{QStringLiteral("TfrmLaundryRegisterFrame")};
    other.SetCustomer(22, 0);
    other.AddGoodLine({goodRow(9, "코트", 9000)}, 0);
    // One held reception exists at a time, whoever the customer is: holding customer 22's removes
    // that of customer 21.
    HeldReception::Insert(other.TmpRows());
    EXPECT_TRUE(HeldReception::Select(21).isEmpty());
    ASSERT_EQ(HeldReception::Select(22).size(), 1);

    HeldReception::Insert(model.TmpRows());
    const TDBHashMapList held = HeldReception::Select(21);
    ASSERT_EQ(held.size(), 2);
    EXPECT_TRUE(HeldReception::Select(22).isEmpty());

    // The series is moved after the reception was held, so tags from the new start prove that the
    // stored ones are not used again.
    setSeries("admin", "00100", "0000FF");
    // An event of 50 % on the set's item, which would be worth 3000 on its list price of 6000. It
    // is there to show that a reloaded set line still takes none.
    model.Events()[7].append(rateEvent(4, 7, 50));
    TReceptionModel reloaded{QStringLiteral("TfrmLaundryRegisterFrame")};
    reloaded.SetCustomer(21, 0);
    reloaded.Events() = model.Events();
    // The customer and the events are set before this call, since loading the rows works out tags
    // and charges at once.
    reloaded.SetTmpData(held);
    // The rows were read into `held` beforehand, so deleting the stored copy does not touch the
    // reloaded model.
    HeldReception::Delete(21);
    EXPECT_TRUE(HeldReception::Select(21).isEmpty());

    ASSERT_EQ(reloaded.RecordCount(), 2);
    EXPECT_EQ(reloaded.Row(0).Text(cxTagNo), "00100") << "new tags from the series' current number";
    EXPECT_EQ(reloaded.Row(1).Text(cxTagNo), "00101");
    EXPECT_TRUE(reloaded.Row(0).Flag(cxNoDiscount));
    EXPECT_EQ(reloaded.Row(0).Int(cxRCharge), 4000);
    EXPECT_EQ(reloaded.Row(0).Text(cxCapture01), "FFD8AA");
    EXPECT_TRUE(reloaded.Row(1).IsNull(cxTieGroupName)) << "the set's name is not kept";
    // The number of the set is stored, so the line is still known as a set line although its name
    // is Null.
    EXPECT_EQ(reloaded.Row(1).Int(cxTieGroupIdx), 2);
    EXPECT_EQ(reloaded.Row(1).Int(cxRCharge), 5000) << "a set line takes no event";
    EXPECT_EQ(reloaded.Row(1).Text(cxCellMerge), model.Row(1).Text(cxCellMerge));
    EXPECT_EQ(reloaded.Totals().RCharge, 9000);
}

TEST_F(ReceptionModelTest, PaymentModesFollowTheButtons)
{
    // An unknown value such as 7, and Null, give the same mode as 0: Visible true and AutoExec 0.
    const std::pair<QVariant, TPaymentMode> cases[] = {
        {0, {true, 0}}, {1, {false, 1}}, {2, {false, 2}}, {7, {true, 0}}, {QVariant(), {true, 0}}};
    for (const auto &[value, mode] : cases) {
        const TPaymentMode got = PaymentModeOf(value);
        EXPECT_EQ(got.Visible, mode.Visible) << value.toString().toStdString();
        EXPECT_EQ(got.AutoExec, mode.AutoExec);
    }
}

// --- what the grid is told ------------------------------------------------------------------------

TEST_F(ReceptionModelTest, EachOperationTellsTheGridTheRowsItChangedInsertedOrRemoved)
{
    add(5);
    add(6);
    // Attached after the first two garments, so their insertions are not among the announcements
    // compared below.
    RowAnnouncements announced(&model);
    TColorBrandChoice colour;
    colour.ColorIdx = 3;
    colour.ColorRgb = "0000FF";
    TServiceLinesChoice twoLines;
    twoLines.HasService = true;
    twoLines.ServiceCode = "00";
    twoLines.Technical = {{11, "발수", 2000, {}}};
    TDBHashMapList held;
    struct Step
    {
        const char *what;
        std::function<void()> run;
        QStringList told;
    };
    // The steps build on one another and must keep their order; the grid goes through 3, 3, 4, 3,
    // 2, 0 and 2 lines. The ranges are first to last row. A colour changes its own row only, while
    // steps that affect charges announce all remaining rows as changed. Rebuilding the service
    // lines removes the garment's row and inserts its two new ones.
    const Step steps[] = {
        {"a third garment", [&] { add(7); }, {"insert 2-2", "change 0-2"}},
        {"the second garment's colour", [&] { model.SetColorBrand(1, colour); }, {"change 1-1"}},
        {"a technical work for the second", [&] { model.SetServiceLines(1, twoLines); },
         {"remove 1-1", "insert 1-2", "change 0-3"}},
        {"the work line deleted", [&] { model.DeleteProcLine(2); }, {"remove 2-2", "change 0-2"}},
        {"the first garment deleted", [&] { model.DeleteGoodSet(model.Row(0).Text(cxCellMerge)); },
         {"remove 0-0", "change 0-1"}},
        {"held and emptied", [&] { held = model.TmpRows(); model.Clear(); }, {"remove 0-1"}},
        {"the held rows back", [&] { model.SetTmpData(held); }, {"insert 0-1", "change 0-1"}},
    };
    for (const Step &step : steps) {
        step.run();
        // Take() is called after each step, so a list holds what was announced since the step
        // before, in order. A missing, additional or swapped announcement fails.
        EXPECT_EQ(announced.Take(), step.told) << step.what;
    }
    EXPECT_EQ(model.RecordCount(), 2);
}

// --- the row's fields ---------------------------------------------------------------------------

TEST_F(ReceptionModelTest, EveryHeldColumnKeepsNullApartFromAValue)
{
    // The tag and the garment's number are always given; every other column may be Null.
    const std::set<int> alwaysValue = {cxIdx, cxTagNo, cxTagColor, cxTagKind, cxTagBrn, cxTagUserId, cxNoDiscount};
    // Runs over the table of held columns itself, so a column added there is tested without a
    // change here. It fails if the column's field cannot hold Null and is not listed above.
    for (const TTmpColumn &held : kTmpColumns) {
        const int c = held.Column;
        TReceptionRow row;
        row.Set(c, QVariant());
        EXPECT_EQ(row.IsNull(c), !alwaysValue.count(c)) << held.Name;
        // The column holds a flag, so "12" would not come back as a number or text.
        if (c == cxNoDiscount)
            continue;
        // "12" is readable both as a number and as text, so one value serves columns of either
        // kind.
        row.Set(c, QStringLiteral("12"));
        EXPECT_FALSE(row.IsNull(c)) << held.Name;
        EXPECT_EQ(row.Text(c), "12") << held.Name;
        EXPECT_EQ(row.Int(c), 12) << held.Name;
    }
}

TEST_F(ReceptionModelTest, AHeldReceptionStoresAnEmptyChoiceAsEmptyAndNoChoiceAsNull)
{
    add(5);
    add(6);
    TColorBrandChoice none; // "no brand" as the dialog answers it: number 0, empty name
    none.ColorIdx = 0;
    none.BrandIdx = 0;
    none.BrandName = QString("");
    model.SetColorBrand(0, none);
    EXPECT_EQ(model.Row(0).BrandIdx, std::optional<qint64>(0));
    EXPECT_EQ(model.Row(0).BrandName, std::optional<QString>(QString("")));
    // The second garment was never given a choice; it must stay without a value all the way
    // through the database.
    EXPECT_FALSE(model.Row(1).BrandIdx.has_value());
    HeldReception::Insert(model.TmpRows());

    // Null is tested by the database itself, so the result does not depend on how the row map
    // hands a Null back.
    const TDBHashMapList stored = QueryRunner::Rows(
        db, "Select Brand_Idx Is Null As IdxNull, Brand_Name Is Null As NameNull, Brand_Name"
            " From Tb_Laundry_Tmp Order By Idx", {});
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].GetInt("IdxNull"), 0);
    EXPECT_EQ(stored[0].GetInt("NameNull"), 0);
    EXPECT_EQ(stored[0].GetString("Brand_Name"), "");
    EXPECT_EQ(stored[1].GetInt("IdxNull"), 1);
    EXPECT_EQ(stored[1].GetInt("NameNull"), 1);

    TReceptionModel reloaded{QStringLiteral("TfrmLaundryRegisterFrame")};
    // The way back counts as well: the difference must survive loading, or a garment with "no
    // brand" chosen would look like one that was never asked about.
    reloaded.SetTmpData(HeldReception::Select(21));
    ASSERT_EQ(reloaded.RecordCount(), 2);
    EXPECT_EQ(reloaded.Row(0).BrandName, std::optional<QString>(QString("")));
    EXPECT_FALSE(reloaded.Row(1).BrandName.has_value());
}
