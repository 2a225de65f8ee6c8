/*
 * Tests the chain of steps that converts receptions, their garments and the service lines of the
 * garments. Laudry, LaundryGood and LaundryProc must run in that order: the first two give new
 * keys and leave link tables in the older file that pair them with the old numbers, and the
 * following step joins its rows through them. The tests read the new tables and, through a
 * connection to both databases, the link tables. They check the mapping of codes, the order in
 * which keys are given, what a failure leaves behind, and that neither page size nor the form of
 * the source changes the result.
 */
#include "ConvFixture.h"

#include "conversion/uTolviaConv.h"
#include "foundation/uOldTolviaConnection.h"
#include "foundation/uSyncDataTable.h"
#include "tables/orders/uLaundryTable.h"

namespace {

// Starts with the three target tables empty, as several tests find rows by their place and not by
// key.
class LaundryConv : public ConvTest
{
protected:
    void SetUp() override
    {
        ConvTest::SetUp();
        old.MakeAll();
        for (const char *table : {"Tb_Laundry", "Tb_Laundry_Good", "Tb_Laundry_Proc"})
            Exec(QStringLiteral("Delete From %1").arg(QLatin1String(table)));
    }
    // The rows of a link table the steps leave in the older file.
    TDBHashMapList LinkRows(const QString &table)
    {
        TDBConnection c;
        c.DBOpen();
        // The older file is reached under the name OldDatabase. Sorting by the first three columns
        // makes the result independent of the order in which the links were written.
        return TOldTolviaConnection::SelectOld(c, QStringLiteral("Select * From OldDatabase.%1 Order by 1, 2, 3").arg(table));
    }
    // oldSeq is used as a place counted from 1, so it fits only while the converted garments are
    // numbered from 1 without a gap. value(0) gives an empty map when there is no such row.
    static TDBHashMap GoodOf(int oldSeq)
    {
        // the garments are inserted in the order of their old numbers
        return Rows(QStringLiteral("Select * From Tb_Laundry_Good Order by Idx Limit 1 Offset %1").arg(oldSeq - 1)).value(0);
    }
};

} // namespace

// Receptions do not keep their old numbers: they are numbered anew in ascending order of the old
// ones, and a link row keeps each pair of keys.
TEST_F(LaundryConv, ReceptionsGetNewKeysLinkedToTheOldOnes)
{
    // A row from before, which the step has to remove; it would make a third row below.
    Exec("Insert Into Tb_Laundry (Idx, Customer_Id, Recv_Date) Values (900, 9, '2020-01-01')");
    // Reception 7 is inserted before 5, so an order taken from the file instead of the number
    // would swap the two customers checked below.
    old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 7}, {"CUST_NO", 3}, {"CUST_RECV_DATE", "2021-05-06 07:08:09.000"}});
    old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 5}, {"CUST_NO", 4}, {"CUST_RECV_CHG_DATE", QVariant()}});
    old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 6}, {"CUST_RECV_USE_YN", "N"}});
    ASSERT_TRUE(TTolviaConv::Laudry());
    const TDBHashMapList rows = Rows("Select * From Tb_Laundry Order by Idx");
    ASSERT_EQ(rows.size(), 2);
    // in the order of the old numbers
    EXPECT_EQ(rows[0].GetInt("Customer_Id"), 4);
    // The time is cut off: a reception of 2021-05-06 07:08:09.000 is stored as 2021-05-06.
    EXPECT_EQ(rows[0].GetString("Recv_Date"), "2021-03-04");
    EXPECT_EQ(rows[0].GetVariant("Modify_Time").isNull(), true);
    EXPECT_EQ(rows[1].GetInt("Customer_Id"), 3);
    EXPECT_EQ(rows[1].GetString("Recv_Date"), "2021-05-06");
    EXPECT_EQ(rows[1].GetString("Delivery_ReqDate"), "");
    EXPECT_EQ(rows[1].GetString("Delivery_Comment"), "");
    EXPECT_EQ(rows[1].GetString("Reg_Id"), "kim");
    // Ends at the second, while the link row keeps the same moment with its milliseconds.
    EXPECT_EQ(rows[1].GetString("Reg_Time"), "2021-03-04 09:10:11");
    EXPECT_EQ(rows[1].GetString("Modify_Id"), "old");
    const TDBHashMapList links = LinkRows("Tb_Laundry_Link");
    ASSERT_EQ(links.size(), 2);
    // Links sort by the new key first, so they stand in the order of the receptions read above.
    EXPECT_EQ(links[0].GetInt("Laundry_Idx"), rows[0].GetInt("Idx"));
    EXPECT_EQ(links[0].GetInt("Old_Laundry_Idx"), 5);
    EXPECT_EQ(links[0].GetString("Old_Reg_Date"), "2021-03-04 09:10:11.000");
    EXPECT_EQ(links[1].GetInt("Old_Laundry_Idx"), 7);
    EXPECT_EQ(Journal(TableDiv::Laundry, JobCode::Delete), 1);
    EXPECT_EQ(Journal(TableDiv::Laundry, JobCode::Insert), 2);

    // No live reception: an empty table and an empty link table.
    old.Clear("TB_CUST_RECV");
    // The link table is rewritten together with the receptions; old links would point at keys that
    // are gone.
    ASSERT_TRUE(TTolviaConv::Laudry());
    EXPECT_EQ(Count("Tb_Laundry"), 0);
    EXPECT_TRUE(LinkRows("Tb_Laundry_Link").isEmpty());
}

// The codes are matched exactly. Tag kind S001100002 gives 2 and S001100003 gives 1, but
// s001100002 falls back to 0. Grades S000700002 to S000700004 give 1 to 3. Remarks are joined by a
// line break and missing ones are left out, so A and C become "A\r\nC" and a lone D stays D.
TEST_F(LaundryConv, GarmentsMapTheirStatesGradesTagsRemarksAndTimes)
{
    old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 1}});
    // Not in use, so the garment given to it further down must not come over.
    old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 2}, {"CUST_RECV_USE_YN", "N"}});
    old.Insert("TB_GOOD_GROUP", {{"GOOD_GROUP_NO", 1}});
    // A garment of case two points at this group; as it is not in use, the garment gets an empty
    // group name and a null picture.
    old.Insert("TB_GOOD_GROUP", {{"GOOD_GROUP_NO", 9}, {"GOOD_GROUP_USE_YN", "N"}});
    const QString date = "2021-03-04 09:10:11.000";
    const struct {
        // Columns laid over the default garment; the empty first case therefore checks the
        // defaults themselves.
        QVariantMap old;
        // Lists only the columns that matter to the case; a column that is left out is not
        // checked.
        QVariantMap expected; // an invalid QVariant: stored as null
    } cases[] = {
        {{}, {{"Laundry_Status", "00"}, {"Good_Div", 0}, {"Tag_Div", 0}, {"Tag_Brn", "12"}, {"Comment", ""},
              {"Change_Time", QVariant()}, {"Color_Rgb", "0080FF"}, {"Tag_Color", "00FF00"}, {"Wardrobe_No", 0},
              {"Good_Group_Name", "신사복"}, {"Good_Group_Image", "suit.png"}, {"Recv_Date", "2021-03-04"},
              {"Recv_Time", date}, {"Out_Schedule_Date", "2021-03-07"}, {"Completion_Time", QVariant()},
              {"Re_Recv", 0}, {"Hurry_Yn", 0}, {"Group_Type", "00"}, {"Color_Idx", QVariant()}, {"Tie_Group_Name", ""}}},
        {{{"CUST_RECV_GOOD_CHAIN_IN_OUT_CD", "S000800201"}, {"CUST_RECV_GOOD_GOOD_GRADE_CD", "S000700002"},
          {"CUST_RECV_GOOD_TAG_KIND_CD", "S001100002"}, {"CUST_RECV_GOOD_TAG_STORE_DIGIT_NO", "UnDefined"},
          {"CUST_RECV_GOOD_INPUT_REMARK", "A"}, {"CUST_RECV_GOOD_COMPLETE_REMARK", "C"}, {"GOOD_GROUP_NO", 9},
          {"CUST_RECV_GOOD_CHG_DATE", "2021-03-05 10:00:00.000"}, {"CUST_RECV_GOOD_WARDROBE_NO", 17},
          {"CUST_RECV_GOOD_RE_RECV_YN", "Y"}, {"CUST_RECV_GOOD_HURRY_YN", "y"}},
         {{"Laundry_Status", "02"}, {"Good_Div", 1}, {"Tag_Div", 2}, {"Tag_Brn", ""}, {"Comment", "A\r\nC"},
          {"Change_Time", "2021-03-05 10:00:00.000"}, {"Wardrobe_No", 17}, {"Good_Group_Name", ""},
          {"Good_Group_Image", QVariant()}, {"Re_Recv", 1}, {"Hurry_Yn", 0}}},
        {{{"CUST_RECV_GOOD_CHAIN_IN_OUT_CD", "S000800002"}, {"CUST_RECV_GOOD_GOOD_GRADE_CD", "S000700003"},
          {"CUST_RECV_GOOD_TAG_KIND_CD", "S001100003"}, {"CUST_RECV_GOOD_TAG_STORE_DIGIT_NO", "undefined"},
          {"CUST_RECV_GOOD_UNPAID_REMARK", "D"}, {"CUST_RECV_GOOD_CUST_COMPLETE_DATE", "2021-03-06 11:00:00.000"}},
         {{"Laundry_Status", "03"}, {"Good_Div", 2}, {"Tag_Div", 1}, {"Tag_Brn", ""}, {"Comment", "D"},
          {"Completion_Time", "2021-03-06 11:00:00.000"}}},
        {{{"CUST_RECV_GOOD_CHAIN_IN_OUT_CD", "S000800003"}, {"CUST_RECV_GOOD_GOOD_GRADE_CD", "S000700004"},
          {"CUST_RECV_GOOD_TAG_KIND_CD", "s001100002"}, {"CUST_RECV_GOOD_CUST_OUT_DATE", "2021-03-08 12:00:00.000"}},
         {{"Laundry_Status", "04"}, {"Good_Div", 3}, {"Tag_Div", 0}, {"Out_Time", "2021-03-08 12:00:00.000"}}},
        {{{"CUST_RECV_GOOD_CHAIN_IN_OUT_CD", "S000800004"}, {"CUST_RECV_GOOD_CUST_CANCEL_DATE", "2021-03-09 13:00:00.000"}},
         {{"Laundry_Status", "05"}, {"Cancel_Time", "2021-03-09 13:00:00.000"}}},
        {{{"CUST_RECV_GOOD_CHAIN_IN_OUT_CD", "S000800101"}}, {{"Laundry_Status", "06"}}},
        // codes outside the maps are kept as null, not a failed step
        {{{"CUST_RECV_GOOD_CHAIN_IN_OUT_CD", "S000800009"}, {"CUST_RECV_GOOD_GOOD_GRADE_CD", "s000700001"}},
         {{"Laundry_Status", QVariant()}, {"Good_Div", QVariant()}}},
    };
    int seq = 0;
    for (const auto &c : cases) {
        QVariantMap values{{"CUST_RECV_GOOD_SEQ", ++seq}};
        // Inserted second so that a case can replace a value set before it.
        values.insert(c.old);
        old.Insert("TB_CUST_RECV_GOOD", values);
    }
    // Neither garment may come over: number 20 is itself not in use, and number 21 belongs to the
    // reception that is not.
    old.Insert("TB_CUST_RECV_GOOD", {{"CUST_RECV_GOOD_SEQ", 20}, {"CUST_RECV_GOOD_USE_YN", "N"}});
    old.Insert("TB_CUST_RECV_GOOD", {{"CUST_RECV_NO", 2}, {"CUST_RECV_GOOD_SEQ", 21}});
    ASSERT_TRUE(TTolviaConv::Laudry());
    ASSERT_TRUE(TTolviaConv::LaundryGood());
    ASSERT_EQ(Count("Tb_Laundry_Good"), int(std::size(cases)));
    // One reception was converted, so the first row is the right one.
    const qint64 reception = Scalar("Select Idx From Tb_Laundry").toLongLong();
    seq = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(++seq);
        const TDBHashMap row = GoodOf(seq);
        EXPECT_EQ(row.GetInt("Laundry_Idx"), reception);
        EXPECT_EQ(row.GetString("Good_Name"), "정장상의");
        EXPECT_EQ(row.GetString("Color_Name"), "빨강");
        EXPECT_EQ(row.GetString("Brand_Name"), "빈폴");
        EXPECT_EQ(row.GetString("Tag_No"), "1234");
        EXPECT_EQ(row.GetString("Tag_UserId"), "kim");
        EXPECT_EQ(row.GetInt("Good_Count"), 1);
        // A null is asked for with HasValue. Other values are read with the default <null>, so a
        // column without a value cannot pass as an expected empty text.
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it) {
            if (it.value().isNull())
                EXPECT_FALSE(row.HasValue(it.key())) << it.key().toStdString();
            else
                EXPECT_EQ(row.GetStringDef(it.key(), "<null>"), it.value().toString()) << it.key().toStdString();
        }
    }
    // Each link row carries four keys, the new and old ones of both reception and garment, so the
    // line step can go from old numbers to the new garment.
    const TDBHashMapList links = LinkRows("Tb_LaundryGood_Link");
    ASSERT_EQ(links.size(), std::size(cases));
    EXPECT_EQ(links[0].GetInt("Laundry_Idx"), reception);
    EXPECT_EQ(links[0].GetInt("Laundry_Good_Idx"), GoodOf(1).GetInt("Idx"));
    EXPECT_EQ(links[0].GetInt("Old_Laundry_Idx"), 1);
    EXPECT_EQ(links[0].GetInt("Old_Laundry_Good_Idx"), 1);
    EXPECT_EQ(Journal(TableDiv::LaundryGood, JobCode::Insert), int(std::size(cases)));
    // The last case alone has codes outside the maps, one for the state and one for the grade,
    // hence a count of 1 for each.
    EXPECT_TRUE(Log().contains("접수상품 7건 이관, 처리상태 없음 1건, 상품등급 없음 1건"));
}

// The process code decides which group of columns a line fills. S000300001 to S000300003 are
// services 00 to 02, S000300004 fills the repair columns and S000300005 the technical ones, both
// taking their key from REPAIR_NO. Any other code leaves the service null without failing the
// step.
TEST_F(LaundryConv, ServiceLinesMapServicesRepairsChargesAndCancellations)
{
    old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 1}});
    old.Insert("TB_CUST_RECV_GOOD", {{"CUST_RECV_GOOD_SEQ", 1}});
    // Not in use, so its line must stay behind even though the line itself is in use.
    old.Insert("TB_CUST_RECV_GOOD", {{"CUST_RECV_GOOD_SEQ", 2}, {"CUST_RECV_GOOD_USE_YN", "N"}});
    const struct {
        QVariantMap old;
        // For a repair the sign of the length picks the word and is then dropped: -2 gives "2 줄임"
        // and 3 gives "3 늘림", while 0 and a text that is no number give null. A null paid amount
        // stays null and does not become 0. A cancel time without milliseconds gains .000.
        QVariantMap expected;
    } cases[] = {
        {{}, {{"Service_Code", "00"}, {"Service_Name", "드라이"}, {"Repair_Idx", QVariant()}, {"RCharge", 4500},
              {"DCharge", 300}, {"ECharge", 100}, {"SCharge", 100}, {"Cancel_YN", 0}, {"Event_Idx", 0},
              {"IAmt", 0}, {"Mileage_Div", 1}, {"Recv_Time", "2021-03-04 09:10:11.000"}, {"Cancel_Time", QVariant()},
              {"Comment", QVariant()}, {"Cell_MergeString", ""}, {"Event_Name", ""}}},
        {{{"GOOD_PROC_CD", "S000300002"}, {"CUST_RECV_GOOD_PROC_PAID_AMT", QVariant()}, {"CUST_RECV_GOOD_PROC_EVENT_NO", 4},
          {"CUST_RECV_GOOD_PROC_MILEAGE_ADD_APPLY_YN", "N"}},
         {{"Service_Code", "01"}, {"IAmt", QVariant()}, {"Event_Idx", 4}, {"Mileage_Div", 0}}},
        {{{"GOOD_PROC_CD", "S000300003"}}, {{"Service_Code", "02"}}},
        {{{"GOOD_PROC_CD", "S000300004"}, {"GOOD_PROC_NAME", "기장"}, {"REPAIR_NO", 8}, {"CUST_RECV_GOOD_PROC_DATA1", "-2"}},
         {{"Service_Code", QVariant()}, {"Service_Name", QVariant()}, {"Repair_Idx", 8}, {"Repair_Name", "기장"},
          {"Repair_Data01", "2 줄임"}, {"Technical_Idx", QVariant()}}},
        {{{"GOOD_PROC_CD", "S000300004"}, {"REPAIR_NO", 8}, {"CUST_RECV_GOOD_PROC_DATA1", "3"}}, {{"Repair_Data01", "3 늘림"}}},
        {{{"GOOD_PROC_CD", "S000300004"}, {"REPAIR_NO", 8}, {"CUST_RECV_GOOD_PROC_DATA1", "0"}}, {{"Repair_Data01", QVariant()}}},
        {{{"GOOD_PROC_CD", "S000300004"}, {"REPAIR_NO", 8}, {"CUST_RECV_GOOD_PROC_DATA1", "두치"}}, {{"Repair_Data01", QVariant()}}},
        {{{"GOOD_PROC_CD", "S000300005"}, {"GOOD_PROC_NAME", "염색"}, {"REPAIR_NO", 5}},
         {{"Service_Code", QVariant()}, {"Technical_Idx", 5}, {"Technical_Name", "염색"}, {"Repair_Idx", QVariant()}}},
        {{{"GOOD_PROC_CD", "S000399999"}}, {{"Service_Code", QVariant()}, {"Service_Name", QVariant()}}},
        // a cancelled line keeps its normal price only
        {{{"CUST_RECV_GOOD_PROC_CANCEL_YN", "Y"}, {"CUST_RECV_GOOD_PROC_CUST_CANCEL_DATE", "2021-03-05 10:00:00"}},
         {{"NCharge", 5000}, {"RCharge", 0}, {"DCharge", 0}, {"ECharge", 0}, {"SCharge", 0}, {"Cancel_YN", 1},
          {"Cancel_Time", "2021-03-05 10:00:00.000"}}},
    };
    int seq = 0;
    for (const auto &c : cases) {
        // all of one registration time: the old keys keep them in order
        QVariantMap values{{"CUST_RECV_GOOD_PROC_SEQ", ++seq}};
        // Inserted second so that a case can replace a value set before it.
        values.insert(c.old);
        old.Insert("TB_CUST_RECV_GOOD_PROC", values);
    }
    old.Insert("TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_PROC_SEQ", 30}, {"CUST_RECV_GOOD_PROC_USE_YN", "N"}});
    old.Insert("TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_SEQ", 2}, {"CUST_RECV_GOOD_PROC_SEQ", 31}});
    // The three steps in their needed order: each of the later two reads the links written by the
    // one before.
    ASSERT_TRUE(TTolviaConv::Laudry());
    ASSERT_TRUE(TTolviaConv::LaundryGood());
    ASSERT_TRUE(TTolviaConv::LaundryProc());
    const TDBHashMapList rows = Rows("Select * From Tb_Laundry_Proc Order by Idx");
    ASSERT_EQ(rows.size(), std::size(cases));
    const qint64 garment = Scalar("Select Idx From Tb_Laundry_Good").toLongLong();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(rows[i].GetInt("Laundry_Good_Idx"), garment);
        // The same for each case, the cancelled line included, although its other charges go to 0.
        EXPECT_EQ(rows[i].GetInt("Vat"), 409);
        EXPECT_EQ(rows[i].GetString("Reg_Id"), "kim");
        // Nulls and empty texts are told apart here in the same way as for the garments.
        for (auto it = cases[i].expected.cbegin(); it != cases[i].expected.cend(); ++it) {
            if (it.value().isNull())
                EXPECT_FALSE(rows[i].HasValue(it.key())) << it.key().toStdString();
            else
                EXPECT_EQ(rows[i].GetStringDef(it.key(), "<null>"), it.value().toString()) << it.key().toStdString();
        }
    }
    const TDBHashMapList links = LinkRows("Tb_LaundryProc_Link");
    ASSERT_EQ(links.size(), std::size(cases));
    EXPECT_EQ(links[0].GetInt("Laundry_Proc_Idx"), rows[0].GetInt("Idx"));
    // The line is linked to the new key of its garment, not to the old number.
    EXPECT_EQ(links[0].GetInt("Laundry_Good_Idx"), garment);
    EXPECT_EQ(links[0].GetInt("Old_Laundry_Proc_Idx"), 1);
    EXPECT_EQ(Journal(TableDiv::LaundryProc, JobCode::Insert), int(std::size(cases)));
}

// A step writes its target table, its link table and the journal together, so a failure has to
// undo all three. The first part runs the garment step too early; the second breaks each step in
// turn with one bad row.
TEST_F(LaundryConv, AFailedStepLeavesItsTableAndItsLinksAsBefore)
{
    old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 1}});
    old.Insert("TB_CUST_RECV_GOOD", {{"CUST_RECV_GOOD_SEQ", 1}});
    old.Insert("TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_PROC_SEQ", 1}});
    // Garments before any reception step: there is no link table to join.
    Exec("Insert Into Tb_Laundry_Good (Idx, Laundry_Idx, Good_Count) Values (900, 1, 1)");
    EXPECT_FALSE(TTolviaConv::LaundryGood());
    EXPECT_TRUE(FailedWithCode1());
    // The garment from before is still the only row.
    EXPECT_EQ(Scalar("Select Group_Concat(Idx) From Tb_Laundry_Good").toString(), "900");
    // The good run gives each target and each link table content that the failing steps below
    // could damage.
    ASSERT_TRUE(TTolviaConv::Laudry());
    ASSERT_TRUE(TTolviaConv::LaundryGood());
    ASSERT_TRUE(TTolviaConv::LaundryProc());

    // Each case: an older row that fails its step after a good row was written, and the older
    // rows the message names (none: the error box of code 1).
    const struct {
        const char *table;
        QVariantMap bad;
        // The step is kept as a function pointer, so one loop serves the three steps.
        bool (*step)();
        const char *target, *link;
        const char *named = nullptr;
    } cases[] = {
        {"TB_CUST_RECV", {{"CUST_RECV_NO", 2}, {"CUST_NO", QVariant()}}, &TTolviaConv::Laudry, "Tb_Laundry", "Tb_Laundry_Link"},
        // the same old number and time twice
        {"TB_CUST_RECV", {{"CUST_RECV_NO", 1}}, &TTolviaConv::Laudry, "Tb_Laundry", "Tb_Laundry_Link"},
        {"TB_CUST_RECV_GOOD", {{"CUST_RECV_GOOD_SEQ", 2}, {"GOOD_NO", QVariant()}}, &TTolviaConv::LaundryGood,
         "Tb_Laundry_Good", "Tb_LaundryGood_Link"},
        // a time that is none, and a day count beyond the years a time can have
        {"TB_CUST_RECV_GOOD", {{"CUST_RECV_GOOD_SEQ", 2}, {"CUST_RECV_GOOD_CUST_RECV_DATE", "어제"}}, &TTolviaConv::LaundryGood,
         "Tb_Laundry_Good", "Tb_LaundryGood_Link", "접수상품(접수번호-상품순번) 1-2 의 접수시간"},
        {"TB_CUST_RECV_GOOD", {{"CUST_RECV_GOOD_SEQ", 3}, {"CUST_RECV_GOOD_CUST_RECV_DATE", 2.0e11}}, &TTolviaConv::LaundryGood,
         "Tb_Laundry_Good", "Tb_LaundryGood_Link", "접수상품(접수번호-상품순번) 1-3 의 접수시간"},
        {"TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_PROC_SEQ", 2}, {"CUST_RECV_GOOD_PROC_NORMAL_AMT", QVariant()}},
         &TTolviaConv::LaundryProc, "Tb_Laundry_Proc", "Tb_LaundryProc_Link"},
        {"TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_PROC_SEQ", 2}, {"CUST_RECV_GOOD_PROC_CUST_RECV_DATE", "모름"}},
         &TTolviaConv::LaundryProc, "Tb_Laundry_Proc", "Tb_LaundryProc_Link", "처리정보(접수번호-상품순번-처리순번) 1-1-2 의 접수시간"},
        {"TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_PROC_SEQ", 3}, {"CUST_RECV_GOOD_PROC_CUST_CANCEL_DATE", -1.0e12}},
         &TTolviaConv::LaundryProc, "Tb_Laundry_Proc", "Tb_LaundryProc_Link", "처리정보(접수번호-상품순번-처리순번) 1-1-3 의 접수시간"},
    };
    // The indexes a step sets aside while it writes are the same after a step that went through
    // and after one that failed.
    const auto indexesOf = [this](const QString &table) {
        // Name and SQL text together show a changed definition as well as a lost index. Indexes
        // SQLite creates by itself have no SQL text, so their joined value is null and
        // Group_Concat skips them. The inner sort keeps the text comparable.
        return Scalar(QStringLiteral("Select Group_Concat(name || ':' || sql, ';') From (Select name, sql From sqlite_master"
                                     " Where type = 'index' And tbl_name = '%1' Order by name)").arg(table)).toString();
    };
    const QString garmentIndexes = indexesOf("Tb_Laundry_Good");
    // Nine separators mean ten indexes. Without this check two empty lists would compare as equal
    // and prove nothing.
    EXPECT_EQ(garmentIndexes.count(u';'), 9) << garmentIndexes.toStdString();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.bad.keys().join(' ').toStdString());
        const QString target = QLatin1String(c.target);
        // State is taken before the bad row goes in, so each case is compared with its own
        // starting point.
        const QString indexesBefore = indexesOf(target);
        const QString before = Scalar("Select Group_Concat(Idx) From " + target).toString();
        const TDBHashMapList links = LinkRows(QLatin1String(c.link));
        const int journal = Count("Tb_SyncData");
        old.Insert(c.table, c.bad);
        presenter.alerts.clear();
        EXPECT_FALSE(c.step());
        // A case with names wants them in the last alert; the joined alerts are printed when they
        // are missing.
        if (c.named)
            EXPECT_TRUE(!presenter.alerts.isEmpty() && presenter.alerts.last().contains(QString::fromUtf8(c.named)))
                << presenter.alerts.join(u'|').toStdString();
        else
            EXPECT_TRUE(FailedWithCode1());
        EXPECT_EQ(Scalar("Select Group_Concat(Idx) From " + target).toString(), before);
        // Catches a step that fails after dropping indexes and does not bring them back.
        EXPECT_EQ(indexesOf(target), indexesBefore);
        EXPECT_EQ(Count("Tb_SyncData"), journal);
        const TDBHashMapList after = LinkRows(QLatin1String(c.link));
        ASSERT_EQ(after.size(), links.size());
        // The first link still holds the same new reception key, so the old links were kept and
        // not written anew.
        EXPECT_EQ(after.value(0).GetInt("Laundry_Idx"), links.value(0).GetInt("Laundry_Idx"));
        // The row inserted last has the highest rowid, so this takes out the bad row only. Left in
        // place, it would make the following cases on the same table fail whatever they test.
        old.Exec(QStringLiteral("Delete From %1 Where rowid = (Select Max(rowid) From %1)").arg(QLatin1String(c.table)));
    }
    // After the failures a normal run still works, and it too ends with the same ten indexes.
    ASSERT_TRUE(TTolviaConv::LaundryGood());
    EXPECT_EQ(indexesOf("Tb_Laundry_Good"), garmentIndexes);
    const QString log = Log();
    for (const char *literal : {"TTolviaConv.Laudry", "TTolviaConv.LaundryGood", "TTolviaConv.LaundryProc"})
        EXPECT_TRUE(log.contains(literal)) << literal;
}

// 250 rows tell progress at 100 and 200; the end is not told, as 250 is no multiple of a hundred.
TEST_F(LaundryConv, LongStepsShowTheirProgressEveryHundredRows)
{
    // One transaction for the inserts, since SQLite would otherwise commit each row on its own.
    old.Exec("Begin");
    for (int no = 1; no <= 250; ++no)
        old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", no}});
    old.Exec("Commit");
    ASSERT_TRUE(TTolviaConv::Laudry());
    EXPECT_EQ(Count("Tb_Laundry"), 250);
    QStringList progress;
    // Only the texts of this step are kept, as busy may hold others.
    for (const QString &text : presenter.busy)
        if (text.startsWith("접수정보 이관중입니다."))
            progress << text;
    EXPECT_EQ(progress, QStringList({"접수정보 이관중입니다.\r\n잠시만 기다려주시기 바랍니다.[총건수:250, 처리건수:100]",
                                     "접수정보 이관중입니다.\r\n잠시만 기다려주시기 바랍니다.[총건수:250, 처리건수:200]"}));
}

TEST_F(LaundryConv, ProgressIsToldForEveryHundredRowsOfARunOnTheWorker)
{
    // More receptions than one run on the worker holds: every hundred is told once, in order,
    // across the runs, and every reception is converted once.
    constexpr int receptions = 4250;
    // One transaction here too, which matters more with thousands of rows.
    old.Exec("Begin");
    for (int no = 1; no <= receptions; ++no)
        old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", no}});
    old.Exec("Commit");
    ASSERT_TRUE(TTolviaConv::Laudry());
    EXPECT_EQ(Count("Tb_Laundry"), receptions);
    QStringList progress, expected;
    for (const QString &text : presenter.busy)
        if (text.startsWith("접수정보 이관중입니다."))
            progress << text;
    // Builds the texts for 100, 200 and so on up to 4200, which makes 42. Comparing the whole
    // lists also catches a count told twice or out of order.
    for (int done = 100; done <= receptions; done += 100)
        expected << QStringLiteral("접수정보 이관중입니다.\r\n잠시만 기다려주시기 바랍니다.[총건수:%1, 처리건수:%2]").arg(receptions).arg(done);
    EXPECT_EQ(progress, expected);
}

TEST_F(LaundryConv, MoreLinesThanAPageAreEachConvertedOnce)
{
    // A page and one line, all registered at the same moment, stored in an order unlike their
    // keys: the second page holds the one line left, and no line comes twice or not at all.
    constexpr int lines = 50001;
    old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 1}});
    old.Insert("TB_CUST_RECV_GOOD", {{"CUST_RECV_GOOD_SEQ", 1}});
    // The garment has to be converted before the line step runs, as its link is what the lines are
    // joined to.
    ASSERT_TRUE(TTolviaConv::Laudry());
    ASSERT_TRUE(TTolviaConv::LaundryGood());
    old.Exec("Begin");
    // Gives each number from 1 to 50001 exactly once in scattered order, because 7919 and 50001
    // have no common factor: i = 0 gives 1, i = 1 gives 7920 and i = 7 gives 5433. The largest
    // product, 50000 * 7919, still fits a 32-bit int.
    for (int i = 0; i < lines; ++i)
        old.Insert("TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_PROC_SEQ", (i * 7919) % lines + 1}});
    old.Exec("Commit");
    ASSERT_TRUE(TTolviaConv::LaundryProc());
    EXPECT_EQ(Count("Tb_Laundry_Proc"), lines);
    TDBConnection c;
    c.DBOpen();
    // As many distinct old numbers as lines, with 1 the lowest and 50001 the highest, means that
    // no number is missing.
    const TDBHashMapList link = TOldTolviaConnection::SelectOld(
        c, "Select Count(Distinct Old_Laundry_Proc_Idx) as Lines, Min(Old_Laundry_Proc_Idx) as First,"
           " Max(Old_Laundry_Proc_Idx) as Last From OldDatabase.Tb_LaundryProc_Link");
    EXPECT_EQ(link.value(0).GetInt("Lines"), lines);
    EXPECT_EQ(link.value(0).GetInt("First"), 1);
    EXPECT_EQ(link.value(0).GetInt("Last"), lines);
}

// The page size may change how rows are fetched but not what is written. Each run is turned into a
// list of texts, and the lists are compared whole, keys and order included.
TEST_F(LaundryConv, GarmentsAndLinesReadInPagesAreWrittenAsInOnePage)
{
    // Garments and lines written out of the order they are read in, lines of two registration
    // times: the same rows, links and journal over pages of one and two as in one page.
    old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 2}, {"CUST_NO", 4}});
    old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 1}});
    old.Insert("TB_GOOD_GROUP", {{"GOOD_GROUP_NO", 1}});
    // The tag number is built from the two old numbers, so garment 2 of reception 2 carries 22 and
    // a row tells where it came from.
    for (const auto &[no, seq] : {std::pair{2, 1}, {1, 3}, {1, 1}, {2, 2}, {1, 2}})
        old.Insert("TB_CUST_RECV_GOOD", {{"CUST_RECV_NO", no}, {"CUST_RECV_GOOD_SEQ", seq},
                                         {"CUST_RECV_GOOD_TAG_NO", QString::number(no * 10 + seq)}});
    for (const auto &[seq, line, date] : {std::tuple{3, 1, "2021-03-06 08:00:00.000"}, {1, 2, "2021-03-04 09:10:11.000"},
                                          {1, 1, "2021-03-06 08:00:00.000"}, {2, 1, "2021-03-04 09:10:11.000"},
                                          {1, 3, "2021-03-04 09:10:11.000"}, {3, 2, "2021-03-04 09:10:11.000"}})
        old.Insert("TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_SEQ", seq}, {"CUST_RECV_GOOD_PROC_SEQ", line},
                                              {"CUST_RECV_GOOD_PROC_REG_DATE", date}, {"CUST_RECV_GOOD_PROC_NORMAL_AMT", seq * 1000 + line}});
    // Converts the same source from a fresh start with the given page size and returns what was
    // written, in a fixed order.
    const auto convert = [this](int pageSize) {
        SetConvPageSize(pageSize);
        // sqlite_sequence holds the last keys given out. If it were kept, each run would number on
        // from the one before and the texts would differ in their keys alone.
        for (const char *table : {"Tb_Laundry", "Tb_Laundry_Good", "Tb_Laundry_Proc", "Tb_SyncData", "sqlite_sequence"})
            Exec(QStringLiteral("Delete From %1").arg(QLatin1String(table)));
        EXPECT_TRUE(TTolviaConv::Laudry());
        EXPECT_TRUE(TTolviaConv::LaundryGood());
        EXPECT_TRUE(TTolviaConv::LaundryProc());
        // Garment rows come first, then their journal entries, then lines with theirs, then the
        // links: 5 + 6 + 6 + 7 + 5 + 6 = 35. The first line therefore stands at index 11.
        QStringList written = Written("Select * From Tb_Laundry_Good Order by Idx", TableDiv::LaundryGood)
                              + Written("Select * From Tb_Laundry_Proc Order by Idx", TableDiv::LaundryProc);
        for (const char *link : {"Tb_LaundryGood_Link", "Tb_LaundryProc_Link"})
            for (const TDBHashMap &row : LinkRows(QLatin1String(link)))
                written << row.ToJsonString();
        return written;
    };
    // A page far larger than the source, which gives the result the small pages have to match.
    const QStringList whole = convert(50000);
    // 5 garments and 6 lines, each with its journal row and link, and the two emptying journal rows
    ASSERT_EQ(whole.size(), 35);
    // Reception 1, garment 1 comes first and reception 2, garment 2 last, though they were
    // inserted third and fourth.
    EXPECT_TRUE(whole[0].contains("\"Tag_No\":\"11\"")) << whole[0].toStdString();
    EXPECT_TRUE(whole[4].contains("\"Tag_No\":\"22\"")) << whole[4].toStdString();
    // the first line: the earliest registered, then the lowest garment and line numbers
    EXPECT_TRUE(whole[11].contains("\"NCharge\":1002")) << whole[11].toStdString();
    // A page of one breaks after each row. A page of two leaves one garment over from five, while
    // the six lines end exactly at a page edge.
    for (int pageSize : {1, 2})
        EXPECT_EQ(convert(pageSize), whole) << pageSize;
}

// Laudry has two ways of converting, chosen by the form of the source rows. The test runs both
// over the same receptions and demands identical rows, journal entries and links.
TEST_F(LaundryConv, ReceptionsOfAnotherFormConvertAsPlainOnes)
{
    // Receptions of plain values convert by statements over runs of receptions; a customer number
    // kept as a text sends the whole register reception by reception. Both give the same
    // receptions, journal rows and links, over texts that are empty, missing, quoted, broken over
    // lines or longer than a day, and numbered on from the same last key.
    const auto convert = [this](const QVariant &customer) {
        // Source, target, journal and key counter are reset so that the two runs start alike.
        old.Clear("TB_CUST_RECV");
        Exec("Delete From Tb_Laundry");
        Exec("Delete From Tb_SyncData");
        // sqlite_sequence does not keep names unique, so the old entry has to go before the new
        // one is added. With 60 as the last key the first reception gets 61.
        Exec("Delete From sqlite_sequence Where name = 'Tb_Laundry'");
        Exec("Insert Into sqlite_sequence (name, seq) Values ('Tb_Laundry', 60)");
        old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 7}, {"CUST_NO", 3}, {"CUST_RECV_REG_ID", QVariant()},
                                    {"CUST_RECV_CHG_ID", "\"이\" 씨\r\n"}, {"CUST_RECV_CHG_DATE", QVariant()}});
        // Shares number 5 with the next reception, but one registration date is null and the other
        // is the default, so they are not the same number and time and both come over. Its
        // reception date has no day and is kept as 2021-05.
        old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 5}, {"CUST_NO", 4}, {"CUST_RECV_DATE", "2021-05"}, {"CUST_RECV_REG_ID", ""},
                                    {"CUST_RECV_REG_DATE", QVariant()}, {"CUST_RECV_CHG_DATE", "2021-05-06 07:08"}});
        old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 5}, {"CUST_NO", customer}, {"CUST_RECV_DATE", QVariant()},
                                    {"CUST_RECV_REG_ID", "박"}});
        old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 6}, {"CUST_RECV_USE_YN", "N"}});
        EXPECT_TRUE(TTolviaConv::Laudry());
        QStringList written = Written("Select * From Tb_Laundry Order by Idx");
        for (const TDBHashMap &row : LinkRows(QStringLiteral("Tb_Laundry_Link")))
            written << row.ToJsonString();
        return written;
    };
    // Counts the receptions that lack the plain form, over the order table that TolviaOrder sets
    // up. The older file is attached before that and detached after the drop, so nothing is left
    // behind on the connection.
    const auto unusual = [] {
        TDBConnection c;
        c.DBOpen();
        TOldTolviaConnection::AttachDB(c);
        TLaundryTable::TolviaOrder(c);
        const int rows = TLaundryTable::TolviaUnusualRows(c);
        TLaundryTable::TolviaOrderDrop(c);
        TOldTolviaConnection::DetachDB(c);
        return rows;
    };
    // With a number as customer no row is unusual, which the check that follows confirms.
    const QStringList plain = convert(8);
    EXPECT_EQ(unusual(), 0);
    // 3 receptions, their emptying and insert journal rows, 3 links
    ASSERT_EQ(plain.size(), 3 + 1 + 3 + 3);
    EXPECT_TRUE(plain[0].contains("\"Idx\":61,\"Customer_Id\":4,\"Recv_Date\":\"2021-05\"")) << plain[0].toStdString();
    // Reception 7 comes last; its quotes and line break must survive into the JSON text in escaped
    // form.
    EXPECT_TRUE(plain[2].contains("\"Modify_Id\":\"\\\"이\\\" 씨\\r\\n\"")) << plain[2].toStdString();
    // The same customer number as a text: only the way of converting may differ, so the result has
    // to equal the first list.
    EXPECT_EQ(convert(QStringLiteral("8")), plain);
    // Exactly one reception has the other form, which shows that a single row is enough to send
    // the run the other way.
    EXPECT_EQ(unusual(), 1);
}
