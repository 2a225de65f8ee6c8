// The shop-wide search and modify screens without a display: the order list of every customer
// (columns, texts, hints, merging, choosing), the condition keys of every button and period
// button, the search over all customers, the fixed sort orders, the slips and lists of the
// prints, and the customers a message goes to.
#include "ListFixture.h"
#include "TempShop.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "integrated/orders/uIntrOrderData.h"
#include "tables/orders/uLaundryProcTable.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace LaundryList;
using ListFixture::G;
using ListFixture::Line;

namespace {

// Builds a list row with usable defaults; the three keys decide which rows belong to the same
// reception and garment.
TDBHashMap row(qint64 reception, qint64 garment, qint64 line, const TDBHashMap &more = {})
{
    TDBHashMap r{{"Idx", reception}, {"Idx_1", garment}, {"Idx_2", line}, {"Customer_Id", 7}, {"Name", "김고객"},
                 {"Good_Count", 1},  {"Service_Code", "00"}, {"Service_Name", "드라이"}, {"RCharge", 5000},
                 {"NCharge", 6000}, {"IAmt", 0}, {"Tag_No", "1234"}, {"Tag_Div", 0}};
    // Relies on Add replacing a key that is already there: a test's IAmt of 12,000 takes the place
    // of the default 0.
    for (const QString &key : more.Keys())
        r.Add(key, more.GetVariant(key));
    return r;
}

} // namespace

// ---- the order list -------------------------------------------------------------------------

TEST(IntrOrderList, ShowsEachColumnAndHintOfTheShopWideScreens)
{
    TLaundryListModel model;
    // Two lines of one garment followed by another customer's reception, so the same rows serve
    // for the texts and for merging inside and across receptions.
    model.Fill({row(1, 11, 101, {{"Tag_UserId", "lee"}, {"Reg_Id", "kim"}, {"Cash_Amt", 12000}, {"IAmt", 12000},
                                 {"Change_Time", "2024-03-05 14:07:00.000"}}),
                row(1, 11, 102, {{"Service_Code", QVariant()}, {"Repair_Name", "기장수선"}, {"Repair_Idx", 3},
                                 {"Repair_Data01", "3cm"}, {"Tag_UserId", ""}, {"Reg_Id", "kim"}, {"Tag_No", ""}}),
                row(2, 12, 103, {{"Customer_Id", 8}, {"Name", QVariant()}, {"Card_Amt", 3000}, {"Cash_Amt", 2000}})},
               {}, TLaundryCounting::Search);
    struct Case
    {
        int record, column;
        QString display, hint;
    };
    // A missing name still leaves the line break and the customer number. The paid amount's hint
    // names only the ways of payment that have an amount, cash before card, and is empty when
    // there are none. A line without a service shows its repair, with the repair's data in
    // brackets in the hint.
    const QList<Case> cases = {
        {0, cxCustomerName, "김고객\r\n(7)", "김고객\r\n(7)"},
        {2, cxCustomerName, "\r\n(8)", "\r\n(8)"},
        {0, cxRegId, "lee", ""},                 // the tag's user before the registering user
        {1, cxRegId, "kim", ""},
        {0, cxChangeTime, "24-03-05\r\n(14:07)", ""},
        {1, cxTagNo, "사용안함", ""},
        {0, cxIAmt, "12,000", "\n현금: 12,000\n"},
        {2, cxIAmt, "0", "\n현금: 2,000\n카드: 3,000\n"},
        {1, cxIAmt, "0", ""},
        {1, cxProcName, "기장수선", "기장수선(3cm)"},
        {0, cxProcName, "드라이", "드라이"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(model.DisplayText(c.record, c.column), c.display) << LaundryListCaption(c.column).toStdString() << c.record;
        EXPECT_EQ(model.Hint(c.record, c.column), c.hint) << LaundryListCaption(c.column).toStdString() << c.record;
    }
    EXPECT_EQ(LaundryListCaption(cxCustomerName), "고객명");
    EXPECT_EQ(LaundryListCaption(cxRegId), "담당자");
    // The customer merges over the reception, the change time over the garment.
    EXPECT_TRUE(model.SameMergedCell(cxCustomerName, 0, 1));
    EXPECT_FALSE(model.SameMergedCell(cxCustomerName, 1, 2));
    EXPECT_TRUE(model.SameMergedCell(cxChangeTime, 0, 1));
    // Records 0 and 1 are lines of the same garment, but the treatment belongs to the line, so its
    // cells stay apart.
    EXPECT_FALSE(model.SameMergedCell(cxProcName, 0, 1));
    // Record 1 lies inside the merged customer cell that begins at record 0.
    EXPECT_EQ(model.GetFirstRecordIndex(1, cxCustomerName), 0);
}

TEST(IntrOrderList, EachScreenShowsItsColumnsInItsOrder)
{
    // Joins the captions into one string, so a missing, extra or misplaced column fails the
    // comparison.
    auto captions = [](TIntrScreen screen) {
        QStringList names;
        for (const TLaundryListColumnSpec &c : IntrColumns(screen))
            names << LaundryListCaption(c.Column);
        return names.join(u',');
    };
    // Against the modify screen, the search adds the cancel date, the change date and the person
    // in charge, shows the closet right after the progress and puts the paid amount before the
    // discount.
    EXPECT_EQ(captions(TIntrScreen::Search), "순번,접수일자,출고일자,진행,옷장,고객명,택번호,상품명,처리내용,정상금액,접수금액,"
                                             "입금액,할인금액,부가세,수량,색상,무늬,브랜드,특이사항,출고예정,완성일자,취소일자,"
                                             "수정일자,담당자");
    EXPECT_EQ(captions(TIntrScreen::Modify), "순번,접수일자,출고일자,진행,고객명,택번호,상품명,처리내용,정상금액,접수금액,"
                                             "할인금액,부가세,입금액,수량,색상,무늬,브랜드,특이사항,출고예정,옷장,완성일자");
}

TEST(IntrOrderList, ATouchChoosesTheWholeReceptionOrGarmentAndASecondReleasesIt)
{
    // Reception 1: garment 11 with two lines, garment 12; reception 2: garment 13.
    TLaundryListModel model;
    model.Fill({row(1, 11, 101), row(1, 11, 102), row(1, 12, 103), row(2, 13, 104)}, {}, TLaundryCounting::Search);
    // One character for each record, x when chosen, so a whole selection can be compared at once.
    auto checks = [&] {
        QString text;
        for (int r = 0; r < model.RecordCount(); ++r)
            text += model.Row(r).Check ? u'x' : u'.';
        return text;
    };
    model.ToggleGroupChoice(1, cxProcName);
    EXPECT_EQ(checks(), "xx..") << "a line's cell chooses both lines of its garment";
    // Only two of the reception's three lines are chosen here. A partly chosen group is completed,
    // not inverted: inverting would have given "..x." instead of "xxx.".
    model.ToggleGroupChoice(2, cxRecvDate);
    EXPECT_EQ(checks(), "xxx.") << "a partly chosen reception is chosen whole";
    EXPECT_TRUE(model.ReceptionChosen(0));
    model.ToggleGroupChoice(0, cxCustomerName);
    EXPECT_EQ(checks(), "....") << "a wholly chosen reception is released";
    model.ToggleGroupChoice(3, cxGoodName);
    // The goods cell of record 3 chooses garment 13, then the tag cell of record 0 chooses both
    // lines of garment 11 and leaves record 3 alone.
    model.ToggleGroupChoice(0, cxTagNo);
    EXPECT_EQ(checks(), "xx.x") << "other groups keep their choice";
    // The modify screen's "순번": the reception's lines inverted, every other reception released.
    model.ChoiceRecord(2);
    EXPECT_EQ(checks(), "..x.");
}

TEST(IntrOrderList, TheSearchCountsPiecesAndTheModifyScreenGarments)
{
    TLaundryListModel model;
    // Good_Count is repeated on every line of a garment and must be counted once for each garment.
    const TDBHashMapList rows = {row(1, 11, 101, {{"Good_Count", 3}}), row(1, 11, 102, {{"Good_Count", 3}}),
                                 row(1, 12, 103, {{"Good_Count", 2}, {"IAmt", 1000}})};
    model.Fill(rows, {}, IntrCounting(TIntrScreen::Search));
    // 3 + 2 = 5 pieces; adding up the lines would give 3 + 3 + 2 = 8.
    EXPECT_EQ(model.Totals().Count, 5);
    // The second record still has number 1 because it continues the first garment; the number goes
    // up only with the next garment.
    EXPECT_EQ(model.Row(1).Seq, 1);
    EXPECT_EQ(model.Row(2).Seq, 2);
    model.Fill(rows, {}, IntrCounting(TIntrScreen::Modify));
    // The same rows now count as two garments, 11 and 12, whatever their pieces.
    EXPECT_EQ(model.Totals().Count, 2);
    EXPECT_EQ(model.Totals().RCharge, 15000);
    // Three lines of 5,000 make 15,000, less the 1,000 already paid on the last line.
    EXPECT_EQ(model.Totals().InAmt, 14000);
}

// ---- conditions -----------------------------------------------------------------------------

TEST(IntrConditions, EveryButtonSendsItsKeysAndNoCustomer)
{
    // Status 05 is missing from both lists: it is sent only by button 4, together with Cancel_YN
    // 1.
    const QStringList all = {"00", "01", "02", "03", "04", "06"}, inShop = {"00", "01", "02", "03"};
    // Date keys take the bare day, while time keys take the first and last millisecond of the
    // period, so that everything on the last day is still found.
    const QString f = "2024-03-01", t = "2024-03-08", ft = "2024-03-01 00:00:00.000", tt = "2024-03-08 23:59:59.999";
    struct Case
    {
        int button;
        int cancelYn;
        QStringList statuses;
        QList<QPair<QString, QString>> period;
    };
    const QList<Case> cases = {
        {0, 0, all, {{"Fr_Date", f}, {"To_Date", t}}},
        {1, 0, {"04"}, {{"Fr_Out_Time", ft}, {"To_Out_Time", tt}}},
        {2, 0, inShop, {{"Fr_Date", f}, {"To_Date", t}}},
        {3, 0, all, {{"Fr_Date", f}, {"To_Date", t}, {"Fr_Out_Time", ft}, {"To_Out_Time", tt}, {"Fr_Completion_Time", ft},
                     {"To_Completion_Time", tt}, {"Fr_Change_Time", ft}, {"To_Change_Time", tt}}},
        {4, 1, {"05"}, {{"Fr_Cancel_Time", ft}, {"To_Cancel_Time", tt}}},
        {5, 0, all, {{"Fr_Change_Time", ft}, {"To_Change_Time", tt}}},
        {6, 0, {"03"}, {{"Fr_Completion_Time", ft}, {"To_Completion_Time", tt}}},
        {7, 0, inShop, {{"Fr_Out_Schedule_Date", f}, {"To_Out_Schedule_Date", t}}},
        {8, 0, {"06"}, {{"Fr_Claim_Time", ft}, {"To_Claim_Time", tt}}},
    };
    for (const Case &c : cases) {
        // The values are the button, the from and to dates, the tag typed in, the tag remembered
        // from the last search and the staff member.
        const TIntrSearch search = IntrSearchMap({c.button, f, t, "", "", ""});
        const TDBHashMap &map = search.Map;
        EXPECT_FALSE(map.ContainsKey("Customer_Id")) << c.button;
        EXPECT_FALSE(map.ContainsKey("Tag_UserId")) << c.button;
        EXPECT_FALSE(search.TagSearch);
        EXPECT_EQ(map.GetInt("Cancel_YN"), c.cancelYn) << c.button;
        EXPECT_EQ(map.GetVariant("Laundry_Status").toStringList(), c.statuses) << c.button;
        QStringList periodKeys;
        // Counts the period keys as well as checking their values, because a period left over from
        // another button would narrow the search without failing the value checks. Button 3, for
        // example, must send exactly eight.
        for (const QString &key : map.Keys())
            if (key.startsWith("Fr_") || key.startsWith("To_"))
                periodKeys << key;
        EXPECT_EQ(periodKeys.size(), c.period.size()) << c.button;
        for (const auto &[key, value] : c.period)
            EXPECT_EQ(map.GetString(key), value) << c.button << key.toStdString();
    }
    // The staff key appears only when a staff member is given; the loop above checks that an empty
    // one sends no key.
    EXPECT_EQ(IntrSearchMap({0, f, t, "", "", "lee"}).Map.GetString("Tag_UserId"), "lee");
}

TEST(IntrConditions, ATagSearchRemembersItsTagAndTheReloadSearchesIt)
{
    TIntrSearch first = IntrSearchMap({kLaundrySearchTagCond, "", "", "12-345", "", ""});
    EXPECT_TRUE(first.TagSearch);
    // The remembered tag keeps its hyphen as typed, while the tag searched for is stripped to
    // 12345.
    EXPECT_EQ(first.SearchedTag, "12-345");
    EXPECT_EQ(first.Map.GetVariant("Tag_No").toStringList(), QStringList{"12345"});
    EXPECT_TRUE(first.Map.GetVariant("Tag_Brn").isNull());
    // A tag search sets no status, so the garment is looked for whatever its progress.
    EXPECT_TRUE(first.Map.GetVariant("Laundry_Status").isNull());
    // The box is empty after the search; the reload searches the remembered tag, not an empty one.
    const TIntrSearch reload = IntrSearchMap({kLaundrySearchTagCond, "", "", "  ", first.SearchedTag, ""});
    EXPECT_EQ(reload.Map.GetVariant("Tag_No").toStringList(), QStringList{"12345"});
    EXPECT_EQ(reload.SearchedTag, "12-345");
    // An eight-character tag: both readings under the two-character prefix.
    const TDBHashMap branch = IntrSearchMap({kLaundrySearchTagCond, "", "", "AB123456", "", ""}).Map;
    // After the prefix AB is cut off, 123456 is searched both whole and without its last digit.
    EXPECT_EQ(branch.GetVariant("Tag_No").toStringList(), (QStringList{"12345", "123456"}));
    EXPECT_EQ(branch.GetVariant("Tag_Brn").toStringList().value(0), "AB");
}

TEST(IntrConditions, ThePeriodButtonsCountHoursOrCalendarMonths)
{
    struct Case
    {
        TSearchPeriod period;
        const char *now, *from;
    };
    // Weeks and 15 days count back in days: 10 March less 15 days is 24 February in a leap year.
    // Months keep the day of the month, or take the month's last day where it is missing: 31 March
    // gives 29 February in 2024 and 28 February in 2023. The times soon after midnight make sure
    // the date does not slip by a day.
    const QList<Case> cases = {
        {spWeek, "2024-03-10 09:00:00", "2024-03-03"},     {sp15Days, "2024-03-10 09:00:00", "2024-02-24"},
        {spMonth, "2024-03-31 09:00:00", "2024-02-29"},    {spMonth, "2023-03-31 09:00:00", "2023-02-28"},
        {sp3Months, "2024-05-31 18:00:00", "2024-02-29"},  {sp6Months, "2024-08-31 18:00:00", "2024-02-29"},
        {sp12Months, "2024-02-29 18:00:00", "2023-02-28"}, {spMonth, "2024-01-15 00:10:00", "2023-12-15"},
        {spWeek, "2024-03-01 00:30:00", "2024-02-23"},
    };
    for (const Case &c : cases) {
        const QDateTime now = QDateTime::fromString(QString::fromLatin1(c.now), "yyyy-MM-dd hh:mm:ss");
        EXPECT_EQ(PeriodFromDate(c.period, now), QString::fromLatin1(c.from)) << c.now << " " << int(c.period);
        EXPECT_EQ(PeriodFromDate(c.period, now), PeriodFromDate(c.period, now)) << "a second press gives the same";
    }
    // The name is the full time down to the second, with the single-digit hour, minute and second
    // padded by zeros.
    EXPECT_EQ(IntrExcelFileName(QDateTime::fromString("2024-03-10 09:05:07", "yyyy-MM-dd hh:mm:ss")), "20240310090507.xls");
}

// ---- the shop -------------------------------------------------------------------------------

class IntrShop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.DBOpen();
        ListFixture::AddCustomer(db, 1, "박민수");
        ListFixture::AddCustomer(db, 2, "김영희");
        ListFixture::AddCustomer(db, 3, "이철수");
        // The shirt has two lines, so its tag 1001 appears twice in every listing of lines.
        first = ListFixture::AddReception(db, 1, "2024-03-04", {G("셔츠", "1001", {{"00", 5000}, {"", 2000, 0, 3}}),
                                                                  G("바지", "1002", {{"01", 4000, 4000}})});
        // The coat has status 04, which button 1 asks for and button 2 leaves out.
        second = ListFixture::AddReception(db, 2, "2024-03-05", {G("코트", "1003", {{"00", 15000}}, "04")});
        third = ListFixture::AddReception(db, 3, "2024-03-06", {G("점퍼", "1004", {{"00", 9000}}),
                                                                  G("조끼", "1005", {{"02", 3000}})});
        // Lies before the period search() uses, so only a search without a period can find tag
        // 1006.
        ListFixture::AddReception(db, 1, "2024-02-01", {G("넥타이", "1006", {{"00", 1000}})});
        // Gives one garment alone a staff member of its own, so the staff search has exactly one
        // match.
        QueryRunner::Exec(db, "Update Tb_Laundry_Good Set Tag_UserId = 'lee' Where Tag_No = '1004'");
    }
    // Builds the conditions and runs them with the same two functions the screens' searches use.
    // The period is fixed at 1 to 8 March, which covers the first three receptions.
    TDBHashMapList search(int button, const QString &staff = {}, const QString &tag = {})
    {
        return IntrSearchRows(IntrSearchMap({button, "2024-03-01", "2024-03-08", tag, "", staff}).Map);
    }
    static QStringList tags(const TDBHashMapList &rows)
    {
        QStringList list;
        for (const TDBHashMap &r : rows)
            list << r.GetString("Tag_No");
        return list;
    }

    // Declared before the connection, so it exists before db is constructed and is destroyed after
    // it.
    TempShop shop;
    TDBConnection db;
    qint64 first = 0, second = 0, third = 0;
};

TEST_F(IntrShop, TheSearchListsEveryCustomersLinesInReceptionOrder)
{
    EXPECT_EQ(tags(search(0)), (QStringList{"1001", "1001", "1002", "1003", "1004", "1005"}));
    EXPECT_EQ(tags(search(2)), (QStringList{"1001", "1001", "1002", "1004", "1005"})) << "미출고 leaves the released coat";
    // The coat does have status 04, but button 1 also limits the release time, and no release
    // falls in the period.
    EXPECT_EQ(tags(search(1)), QStringList{}) << "nothing was released in the period";
    EXPECT_EQ(tags(search(0, "lee")), QStringList{"1004"}) << "the staff member's garments only";
    EXPECT_EQ(tags(search(kLaundrySearchTagCond, {}, "1006")), QStringList{"1006"}) << "a tag search has no period";
    // The coat follows the shirt's two lines and the trousers, hence index 3.
    const TDBHashMap coat = search(0).value(3);
    EXPECT_EQ(coat.GetString("Name"), "김영희");
    EXPECT_EQ(coat.GetInt("Customer_Id"), 2);
    EXPECT_EQ(coat.GetString("Phone_No"), "01012345678");
}

TEST_F(IntrShop, TheSortOrdersAreAFixedSetInsideTheTable)
{
    const TDBHashMap map = IntrSearchMap({0, "2024-03-01", "2024-03-08", "", "", ""}).Map;
    // Calls the table directly with each order on one set of conditions, so only the sorting can
    // differ.
    auto ordered = [&](TSearchListOrder order) { return tags(TLaundryProcTable::SearchList(db, map, order)); };
    EXPECT_EQ(ordered(TSearchListOrder::CustomerName), (QStringList{"1003", "1001", "1001", "1002", "1004", "1005"}))
        << "김영희, 박민수, 이철수";
    // Customer numbers and reception dates rise together in this shop, so this order gives the
    // same list as the order of reception.
    EXPECT_EQ(ordered(TSearchListOrder::CustomerDateTag), (QStringList{"1001", "1001", "1002", "1003", "1004", "1005"}));
    EXPECT_EQ(ordered(TSearchListOrder::CustomerReceptionTag), ordered(TSearchListOrder::Reception));
    EXPECT_EQ(IntrPrintOrder(TIntrScreen::Search, 0), TSearchListOrder::CustomerName);
    EXPECT_EQ(IntrPrintOrder(TIntrScreen::Modify, 0), TSearchListOrder::CustomerName);
    EXPECT_EQ(IntrPrintOrder(TIntrScreen::Search, 1), TSearchListOrder::CustomerDateTag);
    // The second choice sorts differently on the two screens; the first choice is the same on
    // both.
    EXPECT_EQ(IntrPrintOrder(TIntrScreen::Modify, 1), TSearchListOrder::CustomerReceptionTag);
}

TEST_F(IntrShop, SlipsCarryEveryChosenGarmentOfEachReceptionInTheOrderTheyShow)
{
    TLaundryListModel model;
    model.Fill(search(0), {}, TLaundryCounting::Search);
    ASSERT_EQ(model.RecordCount(), 6);
    EXPECT_TRUE(IntrChosenSlips(model).isEmpty());
    // The garments are chosen out of list order on purpose: the slips must follow the list, and
    // the two garments of the first reception must share a slip although another reception was
    // chosen between them.
    model.ToggleGroupChoice(5, cxGoodName); // 조끼 of the third reception
    model.ToggleGroupChoice(0, cxGoodName); // 셔츠 of the first
    model.ToggleGroupChoice(3, cxGoodName); // 코트 of the second
    model.ToggleGroupChoice(2, cxGoodName); // 바지 of the first, after its chosen 셔츠
    const QList<TIntrSlip> slips = IntrChosenSlips(model);
    ASSERT_EQ(slips.size(), 3);
    EXPECT_EQ(slips[0].LaundryIdx, first);
    EXPECT_EQ(slips[1].LaundryIdx, second);
    EXPECT_EQ(slips[2].LaundryIdx, third);
    EXPECT_EQ(slips[0].CustomerId, 1);
    EXPECT_EQ(slips[0].Garments.Count(), 2) << "both chosen garments of the first reception";
    EXPECT_EQ(slips[2].Garments.Count(), 1) << "only the chosen garment of the third";
    EXPECT_EQ(slips[0].RecvTime, "2024-03-04 10:15:00.000");
    // Five lines are chosen, two of them the shirt's, which makes four garments.
    EXPECT_EQ(IntrChosenGarmentCount(model), 4) << "a garment of two lines counts once";
    // A garment between two chosen ones of the same reception stays out.
    model.ToggleGroupChoice(2, cxGoodName);
    // Chosen and then released again, so the third reception is back to its one chosen garment.
    model.ToggleGroupChoice(4, cxGoodName); // 점퍼 before 조끼 in the third reception
    model.ToggleGroupChoice(4, cxGoodName);
    // With the trousers released just before, only the shirt is left on the first slip.
    EXPECT_EQ(IntrChosenSlips(model)[0].Garments.Count(), 1);
}

TEST_F(IntrShop, AMessageGoesToEachAgreeingCustomerOnceWithAUsableNumber)
{
    // Each update sets up one case: customer 2 has no consent, customer 3 has a number too short
    // to use, and customer 1 alone remains.
    QueryRunner::Exec(db, "Update Tb_Customer Set Adv_RecvAgree = 0 Where Id = 2");
    QueryRunner::Exec(db, "Update Tb_Customer Set Phone_No = '010-1234' , In_Amt = 0 Where Id = 3");
    QueryRunner::Exec(db, "Update Tb_Customer Set In_Amt = 7000, Out_Amt = 500 Where Id = 1");
    TLaundryListModel model;
    model.Fill(search(0), {}, TLaundryCounting::Search);
    // No row is chosen here: the recipients come from all listed rows. Customer 1 has three of
    // them and must still appear once.
    const QList<TMsgSendList> recipients = IntrMsgRecipients(model);
    ASSERT_EQ(recipients.size(), 1) << "no advertising consent; a number too short";
    EXPECT_EQ(recipients[0].Customer_Id, 1);
    EXPECT_EQ(recipients[0].Phone_No, "01012345678");
    EXPECT_EQ(recipients[0].In_Amt, 7000);
    // The total adds both amounts set above: 7,000 + 500 = 7,500.
    EXPECT_EQ(recipients[0].Total_OutstandingAmt, 7500);
}
