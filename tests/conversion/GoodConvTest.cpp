/*
 * Tests the conversion steps that carry goods groups and goods from an older database into
 * Tb_Good_Group and Tb_Good. A test fills the older tables through old, runs a step of
 * TTolviaConv, and compares the new tables, the journal, the log and the alerts with its cases.
 * Inserts name just the columns under test; other expected values, such as the name 정장상의, come
 * from the default row the fixture supplies, so a change of those defaults changes results here.
 * The steps take source rows marked as in use, replace what the target held, and leave it
 * untouched when a value is refused.
 */
#include "ConvFixture.h"

#include "conversion/uConvSteps.h"
#include "conversion/uTolviaConv.h"
#include "routines/uFunctionConfig.h"
#include "foundation/uSyncDataTable.h"

namespace {

// Starts with both target tables empty, so rows found after a step are those it wrote or those the
// test put in as witnesses.
class GoodConv : public ConvTest
{
protected:
    void SetUp() override
    {
        ConvTest::SetUp();
        old.MakeAll();
        Exec("Delete From Tb_Good");
        Exec("Delete From Tb_Good_Group");
    }
    // Reads one converted good by Idx, which is the older GOOD_NO carried over unchanged. A key
    // that is not there gives an empty map, since first() may not be called on an empty list.
    static TDBHashMap GoodRow(int idx)
    {
        const TDBHashMapList rows = Rows(QStringLiteral("Select * From Tb_Good Where Idx = %1").arg(idx));
        return rows.isEmpty() ? TDBHashMap() : rows.first();
    }
};

} // namespace

// The older group number becomes the key, so the cases, numbered from 1 in their own order, come
// back in that order when sorted by Idx.
TEST_F(GoodConv, GroupsTakeTheActiveRowsWithTypeImageAndTimes)
{
    // Only the exact code G009000001 gives type 00; another code, the same code in lower case and
    // an empty one give 01. An image name gains .png, while an empty and a null name both read
    // back as empty.
    const struct {
        QVariant type, image;
        const char *groupType, *imageName;
    } cases[] = {{"G009000001", "suit", "00", "suit.png"}, {"G009000002", "", "01", ""},
                 {"g009000001", QVariant(), "01", ""},     {"", "shoes", "01", "shoes.png"}};
    int no = 0;
    for (const auto &c : cases) {
        ++no;
        // The order number falls while the key rises, from 9 for group 1 to 6 for group 4, so a
        // Sort_Seq filled from the wrong column cannot match. Group 1 alone has a null
        // registration time, which is expected to read back as empty.
        old.Insert("TB_GOOD_GROUP", {{"GOOD_GROUP_NO", no}, {"GOOD_GROUP_ORDER_NO", 10 - no}, {"GOOD_GROUP_TYPE_CD", c.type},
                                     {"GOOD_GROUP_IMAGE_NAME", c.image}, {"GOOD_GROUP_REG_DATE", no == 1 ? QVariant() : "2021-03-04 09:10:11.000"}});
    }
    // Not in use, so it must stay behind; a fifth row would break the size check below.
    old.Insert("TB_GOOD_GROUP", {{"GOOD_GROUP_NO", 9}, {"GOOD_GROUP_USE_YN", "N"}});
    ASSERT_TRUE(TTolviaConv::GoodGroup());
    const TDBHashMapList rows = Rows("Select * From Tb_Good_Group Order by Idx");
    ASSERT_EQ(rows.size(), std::size(cases));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].GetInt("Idx"), i + 1);
        EXPECT_EQ(rows[i].GetString("Name"), "신사복");
        EXPECT_EQ(rows[i].GetInt("Status"), 0);
        EXPECT_EQ(rows[i].GetString("Group_Type"), cases[i].groupType);
        EXPECT_EQ(rows[i].GetString("Default_Service"), "00");
        EXPECT_EQ(rows[i].GetString("Image_Name"), cases[i].imageName);
        EXPECT_EQ(rows[i].GetInt("Sort_Seq"), 9 - i);
        EXPECT_EQ(rows[i].GetString("Reg_Time"), i == 0 ? "" : "2021-03-04 09:10:11.000");
        EXPECT_EQ(rows[i].GetString("Modify_Id"), "old");
    }
    // One delete entry stands for emptying the whole table, followed by one insert entry for each
    // group.
    EXPECT_EQ(Journal(TableDiv::GoodGroup, JobCode::Delete), 1);
    EXPECT_EQ(Journal(TableDiv::GoodGroup, JobCode::Insert), int(std::size(cases)));
}

// Several price rows of a good become columns of its single row. The amount number picks the grade
// and the process code picks the position: S000300001 with 5000, 7000, 9000 and 4000 fills
// Charge01, Charge11, Charge21 and Charge31, while S000300003 fills the columns ending in 3.
TEST_F(GoodConv, PricesArePivotedPerGradeAndService)
{
    // Each case: the good's active price rows as (process, four amounts); the twelve prices expected
    // in the order Charge01..03, 11..13, 21..23, 31..33.
    struct Price
    {
        const char *process;
        int amounts[4];
        const char *use = "Y";
    };
    // In the second case the first amounts 1000 and 500 give Charge02 = 1500, and the second
    // amounts 1 and 1 give Charge12 = 2.
    const struct {
        QList<Price> prices;
        int expected[12];
    } cases[] = {
        {{{"S000300001", {5000, 7000, 9000, 4000}}, {"S000300003", {2000, 3000, 4000, 1500}}},
         {5000, 0, 2000, 7000, 0, 3000, 9000, 0, 4000, 4000, 0, 1500}},
        // two rows of one process add up
        {{{"S000300002", {1000, 1, 2, 3}}, {"S000300002", {500, 1, 2, 3}}}, {0, 1500, 0, 0, 2, 0, 0, 4, 0, 0, 6, 0}},
        // repair and technical fee stay out of the price list, as do inactive rows
        {{{"S000300004", {1000, 1000, 1000, 1000}}, {"S000300005", {1, 1, 1, 1}}, {"S000300001", {9, 9, 9, 9}, "N"}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // no price row at all
        {{}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    int no = 0;
    for (const auto &c : cases) {
        ++no;
        // The good is inserted even when its price list is empty; that is how a good without price
        // rows reaches the step and must still come over, with zeros.
        old.Insert("TB_GOOD", {{"GOOD_NO", no}, {"GOOD_ORDER_NO", no}});
        for (const Price &p : c.prices)
            old.Insert("TB_GOOD_PROC", {{"GOOD_NO", no}, {"GOOD_PROC_CD", p.process}, {"GOOD_PROC_AMT1", p.amounts[0]},
                                        {"GOOD_PROC_AMT2", p.amounts[1]}, {"GOOD_PROC_AMT3", p.amounts[2]},
                                        {"GOOD_PROC_AMT4", p.amounts[3]}, {"GOOD_PROC_USE_YN", p.use}});
    }
    ASSERT_TRUE(TTolviaConv::Good());
    ASSERT_EQ(Count("Tb_Good"), int(std::size(cases)));
    // Restarted so the second pass meets the cases under the same keys as the first.
    no = 0;
    for (const auto &c : cases) {
        ++no;
        SCOPED_TRACE(no);
        const TDBHashMap row = GoodRow(no);
        int k = 0;
        for (int grade = 0; grade <= 5; ++grade)
            for (int position = 1; position <= 5; ++position) {
                const QString column = QStringLiteral("Charge%1%2").arg(grade).arg(position);
                // k advances only where the condition holds, because the other branch does not
                // evaluate c.expected[k++]. Grades 0 to 3 by positions 1 to 3 use up the twelve
                // entries in order; the other columns, such as Charge04 or Charge51, must be 0.
                const int expected = grade <= 3 && position <= 3 ? c.expected[k++] : 0;
                EXPECT_EQ(row.GetInt(column), expected) << column.toStdString();
            }
    }
    EXPECT_EQ(Journal(TableDiv::Good, JobCode::Delete), 1);
    EXPECT_EQ(Journal(TableDiv::Good, JobCode::Insert), int(std::size(cases)));
}

// The default service is found by the exact process code: the codes ending in 1 to 5 give 00 to
// 04. A code in lower case, with a character too many, empty or unknown is stored as null and does
// not fail the step.
TEST_F(GoodConv, DefaultServiceMileageAndOtherColumns)
{
    const struct {
        const char *process;
        QVariant mileage; // null: the good has no active price row
        const char *service; // nullptr: stored as null
        // 1 only for an exact Y. The flags N, y, empty and null give 0, and so does a good without
        // a price row.
        int mileageDiv;
    } cases[] = {{"S000300001", "Y", "00", 1}, {"S000300002", "N", "01", 0},        {"S000300003", QVariant(), "02", 0},
                 {"S000300004", "y", "03", 0}, {"S000300005", "", "04", 0},         {"s000300002", "Y", nullptr, 1},
                 {"S0003000021", "Y", nullptr, 1}, {"", "Y", nullptr, 1},           {"S009999999", QVariant(), nullptr, 0}};
    int no = 0;
    for (const auto &c : cases) {
        ++no;
        // The order number runs against the key, 19 for good 1 down to 11 for good 9, to tell the
        // two apart.
        old.Insert("TB_GOOD", {{"GOOD_NO", no}, {"GOOD_GROUP_NO", 7}, {"GOOD_ORDER_NO", 20 - no},
                               {"GOOD_BASIC_GOOD_PROC_CD", c.process}, {"GOOD_CHG_DATE", no == 1 ? QVariant() : "2021-03-04 09:10:11.000"}});
        // Two cases carry a null flag in different ways: good 3 gets a price row whose flag is
        // null, good 9 gets no price row. Both must end with Mileage_Div 0.
        if (!c.mileage.isNull())
            old.Insert("TB_GOOD_PROC", {{"GOOD_NO", no}, {"GOOD_PROC_MILEAGE_ADD_APPLY_YN", c.mileage}});
        else if (no == 3)
            old.Insert("TB_GOOD_PROC", {{"GOOD_NO", no}, {"GOOD_PROC_MILEAGE_ADD_APPLY_YN", QVariant()}});
    }
    old.Insert("TB_GOOD", {{"GOOD_NO", 99}, {"GOOD_USE_YN", "N"}});
    ASSERT_TRUE(TTolviaConv::Good());
    ASSERT_EQ(Count("Tb_Good"), int(std::size(cases)));
    no = 0;
    for (const auto &c : cases) {
        ++no;
        SCOPED_TRACE(no);
        const TDBHashMap row = GoodRow(no);
        // Null is checked through HasValue, because a null column read as text can look like an
        // empty one. The last four cases take the null branch, which is the number the log text
        // below expects.
        if (c.service)
            EXPECT_EQ(row.GetString("Default_Service"), c.service);
        else
            EXPECT_FALSE(row.HasValue("Default_Service"));
        EXPECT_EQ(row.GetInt("Mileage_Div"), c.mileageDiv);
        EXPECT_EQ(row.GetInt("Group_Idx"), 7);
        EXPECT_EQ(row.GetString("Name"), "정장상의");
        EXPECT_EQ(row.GetInt("Status"), 0);
        EXPECT_EQ(row.GetString("Image_Name"), "");
        EXPECT_EQ(row.GetInt("Sort_Seq"), 20 - no);
        EXPECT_EQ(row.GetString("Reg_Time"), "2021-03-04 09:10:11.000");
        EXPECT_EQ(row.GetString("Modify_Time"), no == 1 ? "" : "2021-03-04 09:10:11.000");
        EXPECT_EQ(row.GetString("Modify_Id"), "old");
    }
    // The goods without a service are counted in the step's log line.
    EXPECT_TRUE(Log().contains("상품 9건 이관, 기본서비스 없음 4건"));
    // A second run gives the same table.
    ASSERT_TRUE(TTolviaConv::Good());
    // Nine rows again and not eighteen: the step replaces the content of the table and does not
    // add to it.
    EXPECT_EQ(Count("Tb_Good"), int(std::size(cases)));
}

// One value that cannot be converted stops the whole step, even after good rows were read: the
// rows from before stay and the journal gains nothing.
TEST_F(GoodConv, ABadOlderValueFailsTheStepAndKeepsTheTables)
{
    // These two rows are the witnesses; a step that empties its table and then fails without
    // undoing it would lose them.
    Exec("Insert Into Tb_Good_Group (Idx, Name, Status, Group_Type, Default_Service, Sort_Seq) Values (90, 'before', 0, '00', '00', 1)");
    Exec("Insert Into Tb_Good (Idx, Group_Idx, Name, Status, Sort_Seq) Values (90, 90, 'before', 0, 1)");
    // Counted after the witnesses are in, so a later difference can only come from a step.
    const int journal = Count("Tb_SyncData");
    // Each case: the older table and its bad row, read after a good row of each table.
    const struct {
        const char *table;
        QVariantMap bad;
    } cases[] = {{"TB_GOOD_GROUP", {{"GOOD_GROUP_NO", QVariant()}}},
                 {"TB_GOOD_GROUP", {{"GOOD_GROUP_NO", 2}, {"GOOD_GROUP_NAME", QVariant()}}},
                 {"TB_GOOD_GROUP", {{"GOOD_GROUP_NO", 2}, {"GOOD_GROUP_TYPE_CD", QVariant()}}},
                 {"TB_GOOD_GROUP", {{"GOOD_GROUP_NO", 2}, {"GOOD_GROUP_ORDER_NO", "첫째"}}},
                 {"TB_GOOD_GROUP", {{"GOOD_GROUP_NO", 2}, {"GOOD_GROUP_CHG_ID", QVariant()}}},
                 {"TB_GOOD", {{"GOOD_NO", QVariant()}}},
                 {"TB_GOOD", {{"GOOD_NO", "둘"}}},
                 {"TB_GOOD", {{"GOOD_NO", 2}, {"GOOD_GROUP_NO", QVariant()}}},
                 {"TB_GOOD", {{"GOOD_NO", 2}, {"GOOD_NAME", QVariant()}}},
                 {"TB_GOOD", {{"GOOD_NO", 2}, {"GOOD_BASIC_GOOD_PROC_CD", QVariant()}}},
                 {"TB_GOOD", {{"GOOD_NO", 2}, {"GOOD_ORDER_NO", "둘"}}},
                 {"TB_GOOD", {{"GOOD_NO", 2}, {"GOOD_CHG_ID", QVariant()}}},
                 // a price sum that is null: the good's only price row has no amount
                 {"TB_GOOD_PROC", {{"GOOD_NO", 2}, {"GOOD_PROC_AMT2", QVariant()}}}};
    // The table of the case also decides which step runs.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.bad.keys().join(' ').toStdString());
        // Refilled for each case so that one bad row is in play at a time; a leftover from the
        // case before would make the step fail for the wrong reason.
        for (const char *table : {"TB_GOOD_GROUP", "TB_GOOD", "TB_GOOD_PROC"})
            old.Clear(table);
        old.Insert("TB_GOOD_GROUP", {{"GOOD_GROUP_NO", 1}});
        old.Insert("TB_GOOD", {{"GOOD_NO", 1}});
        old.Insert("TB_GOOD_PROC", {{"GOOD_NO", 1}});
        // The price row belongs to good 2, so that good has to be there as well, or the null sum
        // would have no good to fail on.
        if (QLatin1String(c.table) == QLatin1String("TB_GOOD_PROC"))
            old.Insert("TB_GOOD", {{"GOOD_NO", 2}, {"GOOD_ORDER_NO", 2}});
        old.Insert(c.table, c.bad);
        // Cleared so that an alert seen after the step belongs to this case.
        presenter.alerts.clear();
        // Price rows are read by the Good step, so just the group table leads to GoodGroup.
        const bool groups = QLatin1String(c.table) == QLatin1String("TB_GOOD_GROUP");
        EXPECT_FALSE(groups ? TTolviaConv::GoodGroup() : TTolviaConv::Good());
        EXPECT_TRUE(FailedWithCode1());
        // The joined names equal "before" only when the witness is the single row: an added row
        // would lengthen the text and an emptied table would give null.
        EXPECT_EQ(Scalar(groups ? "Select Group_Concat(Name) From Tb_Good_Group" : "Select Group_Concat(Name) From Tb_Good").toString(),
                  "before");
        EXPECT_EQ(Count("Tb_SyncData"), journal);
    }
    const QString log = Log();
    EXPECT_TRUE(log.contains("TTolviaConv.GoodGroup"));
    // The blank at the end keeps this from matching inside TTolviaConv.GoodGroup.
    EXPECT_TRUE(log.contains("TTolviaConv.Good "));
}

// A good has one Mileage_Div but may have several price rows, so its rows must agree on the flag.
// Goods 4 and 6 carry both Y and N and are reported together; good 5 has two rows with one flag
// and must not be named.
TEST_F(GoodConv, AGoodWithPriceRowsOfDifferentMileageFlagsFailsNamingIt)
{
    Exec("Insert Into Tb_Good (Idx, Group_Idx, Name, Status, Sort_Seq) Values (90, 90, 'before', 0, 1)");
    for (int no : {4, 5, 6})
        old.Insert("TB_GOOD", {{"GOOD_NO", no}, {"GOOD_ORDER_NO", no}});
    for (int no : {4, 6}) {
        old.Insert("TB_GOOD_PROC", {{"GOOD_NO", no}, {"GOOD_PROC_MILEAGE_ADD_APPLY_YN", "Y"}});
        old.Insert("TB_GOOD_PROC", {{"GOOD_NO", no}, {"GOOD_PROC_CD", "S000300002"}, {"GOOD_PROC_MILEAGE_ADD_APPLY_YN", "N"}});
    }
    // the same flag twice is one row of the price list
    old.Insert("TB_GOOD_PROC", {{"GOOD_NO", 5}});
    old.Insert("TB_GOOD_PROC", {{"GOOD_NO", 5}, {"GOOD_PROC_CD", "S000300002"}});
    EXPECT_FALSE(TTolviaConv::Good());
    ASSERT_FALSE(presenter.alerts.isEmpty());
    // The blank after the last number closes the list: a text with 4, 5, 6 or with a number after
    // 6 would not match.
    EXPECT_TRUE(presenter.alerts.last().contains("상품번호 4, 6 ")) << presenter.alerts.last().toStdString();
    EXPECT_EQ(Scalar("Select Group_Concat(Name) From Tb_Good").toString(), "before");
    EXPECT_TRUE(Log().contains("상품번호 4, 6 "));

    // Goods 4 and 6 are left without price rows, which is allowed, so the same three goods now
    // convert.
    old.Clear("TB_GOOD_PROC");
    old.Insert("TB_GOOD_PROC", {{"GOOD_NO", 5}});
    old.Insert("TB_GOOD_PROC", {{"GOOD_NO", 5}, {"GOOD_PROC_CD", "S000300002"}});
    ASSERT_TRUE(TTolviaConv::Good());
    EXPECT_EQ(Count("Tb_Good"), 3);
    // Two rows that agree on the default flag count as one flag and give 1.
    EXPECT_EQ(GoodRow(5).GetInt("Mileage_Div"), 1);
}

// A price past what the money paths hold (an older price near 2^63) is refused as an unreadable
// value: every such good is named, nothing is kept, and a price at the edge comes over.
TEST_F(GoodConv, APricePastTheMoneyRangeFailsTheStepNamingEachGood)
{
    Exec("Insert Into Tb_Good (Idx, Group_Idx, Name, Status, Sort_Seq) Values (90, 90, 'before', 0, 1)");
    const int journal = Count("Tb_SyncData");
    // Goods 4, 6 and 7 each break the range and good 5 does not, so the message must skip a number
    // in the middle of the run.
    for (int no : {4, 5, 6, 7})
        old.Insert("TB_GOOD", {{"GOOD_NO", no}, {"GOOD_ORDER_NO", no}});
    // The amount still fits a signed 64-bit integer, whose top value is 9223372036854775807, so
    // the refusal has to come from the range rule and not from a number that cannot be stored.
    old.Insert("TB_GOOD_PROC", {{"GOOD_NO", 4}, {"GOOD_PROC_AMT1", Q_INT64_C(9223372036854775000)}});
    // Both edges are accepted: 999,999,999 and its negative. Goods 6 and 7 go one past them,
    // upwards and downwards.
    old.Insert("TB_GOOD_PROC", {{"GOOD_NO", 5}, {"GOOD_PROC_AMT3", 999'999'999}, {"GOOD_PROC_AMT4", -999'999'999}});
    old.Insert("TB_GOOD_PROC", {{"GOOD_NO", 6}, {"GOOD_PROC_CD", "S000300002"}, {"GOOD_PROC_AMT2", 1'000'000'000}});
    old.Insert("TB_GOOD_PROC", {{"GOOD_NO", 7}, {"GOOD_PROC_AMT4", -1'000'000'000}});
    EXPECT_FALSE(TTolviaConv::Good());
    ASSERT_FALSE(presenter.alerts.isEmpty());
    EXPECT_TRUE(presenter.alerts.last().contains("상품번호) 4, 6, 7 ")) << presenter.alerts.last().toStdString();
    EXPECT_EQ(Scalar("Select Group_Concat(Name) From Tb_Good").toString(), "before");
    EXPECT_EQ(Count("Tb_SyncData"), journal);

    // Only the good at the edge is left. The price rows of the removed goods stay in the older
    // file and must neither fail the step nor add goods.
    old.Exec("Delete From TB_GOOD Where GOOD_NO <> 5");
    ASSERT_TRUE(TTolviaConv::Good());
    // The third amount belongs to grade 2 and the fourth to grade 3, and the row keeps the default
    // process code, which fills position 1.
    EXPECT_EQ(GoodRow(5).GetInt("Charge21"), 999'999'999);
    EXPECT_EQ(GoodRow(5).GetInt("Charge31"), -999'999'999);
}

// A source without active goods and a source that cannot be read are different outcomes: the first
// succeeds and empties the table, the second fails and keeps it.
TEST_F(GoodConv, NoActiveGoodsEmptyTheTableAndAMissingOlderTableFailsBeforeDeleting)
{
    Exec("Insert Into Tb_Good (Idx, Group_Idx, Name, Status, Sort_Seq) Values (90, 90, 'before', 0, 1)");
    // With the price table gone the goods cannot be read, so the witness row must survive.
    old.Exec("Drop Table TB_GOOD_PROC");
    EXPECT_FALSE(TTolviaConv::Good());
    EXPECT_EQ(Count("Tb_Good"), 1);
    old.MakeGoodProc();
    // The only good is not in use, so the step has nothing to insert and still has to delete the
    // witness.
    old.Insert("TB_GOOD", {{"GOOD_USE_YN", "N"}});
    EXPECT_TRUE(TTolviaConv::Good());
    EXPECT_EQ(Count("Tb_Good"), 0);
}

// Runs both steps and then reads the result through the rows model of the goods screen, to show
// that a null service neither breaks its own cell nor stops the cells and rows after it.
TEST_F(GoodConv, TheGoodsScreenShowsANullServiceAsAnEmptyCellAndFillsOn)
{
    // The codes of group 01 are replaced so that the name behind service 00 is known to the test.
    Exec("Delete From Tb_Code Where Group_Code = '01'");
    Exec("Delete From Tb_Code_Group Where Group_Code = '01'");
    Exec("Insert Into Tb_Code_Group (Group_Code, Group_Name) Values ('01', '서비스')");
    Exec("Insert Into Tb_Code (Group_Code, Code, Code_Name) Values ('01', '00', '드라이')");
    // Has to follow the inserts above, as the service name expected in the grid comes from them.
    ASSERT_TRUE(SelectCode());
    old.Insert("TB_GOOD_GROUP", {{"GOOD_GROUP_NO", 1}});
    // The unknown process code makes the service of good 1 null, while good 2 keeps the default
    // code and gets service 00.
    old.Insert("TB_GOOD", {{"GOOD_NO", 1}, {"GOOD_ORDER_NO", 1}, {"GOOD_BASIC_GOOD_PROC_CD", "S009999999"}});
    old.Insert("TB_GOOD", {{"GOOD_NO", 2}, {"GOOD_ORDER_NO", 2}});
    old.Insert("TB_GOOD_PROC", {{"GOOD_NO", 2}, {"GOOD_PROC_AMT1", 12500}});
    ASSERT_TRUE(TTolviaConv::GoodGroup());
    ASSERT_TRUE(TTolviaConv::Good());
    std::unique_ptr<TConvRowsModel> rows;
    // A fatal assertion inside a helper only returns from that helper; without this wrapper the
    // test would go on and dereference an empty pointer.
    ASSERT_NO_FATAL_FAILURE(LoadStepRows(QStringLiteral("fGoodConv"), rows));
    TConvRowsModel &model = *rows;
    ASSERT_EQ(model.rowCount(), 2);
    // Service captions repeat under each grade, and this finds the leftmost one. A missing caption
    // gives -1, which the ASSERT_GE checks below stop before it is used as an index.
    const auto columnOf = [&](const QString &caption) {
        for (int i = 0; i < model.columnCount(); ++i)
            if (model.headerData(i, Qt::Horizontal, Qt::DisplayRole).toString() == caption)
                return i;
        return -1;
    };
    // The prices stand under their grade's band: "일반" first, "아동" last.
    const auto lastColumnOf = [&](const QString &caption) {
        // Searching from the right finds the same caption under the last grade.
        for (int i = model.columnCount() - 1; i >= 0; --i)
            if (model.headerData(i, Qt::Horizontal, Qt::DisplayRole).toString() == caption)
                return i;
        return -1;
    };
    const int service = columnOf("기본서비스"), dry = columnOf("드라이"), childIron = lastColumnOf("다림질");
    ASSERT_GE(service, 0);
    ASSERT_GE(dry, 0);
    ASSERT_GE(childIron, 0);
    EXPECT_EQ(model.index(0, service).data().toString(), "");
    // A cell that comes after the null service, so the row was filled to its end. A missing price
    // shows as 0, not as an empty cell.
    EXPECT_EQ(model.index(0, dry).data().toString(), "0");
    EXPECT_EQ(model.index(1, service).data().toString(), "드라이");
    // The first amount under the first grade, shown with a thousands separator.
    EXPECT_EQ(model.index(1, dry).data().toString(), "12,500");
    EXPECT_EQ(model.index(1, childIron).data().toString(), "0");
    EXPECT_EQ(model.index(1, columnOf("그룹")).data().toString(), "신사복");
}

// A picture name of the older file that names a path (up, down or across folders) keeps no
// picture, as the goods editor keeps none: the garments of such a group neither. The step's log
// line counts them.
TEST_F(GoodConv, PictureNamesWithAPathKeepNoPictureAndAreCounted)
{
    // A slash, a backslash or the name .. alone leaves the picture empty. A single dot inside a
    // name is allowed, so shoes.v2 becomes shoes.v2.png. Four of the six names are refused, which
    // is the count in the log.
    const struct {
        const char *image, *stored;
    } cases[] = {{"suit", "suit.png"}, {"../../x", ""}, {"a/b", ""}, {"a\\b", ""}, {"..", ""}, {"shoes.v2", "shoes.v2.png"}};
    int no = 0;
    for (const auto &c : cases)
        old.Insert("TB_GOOD_GROUP", {{"GOOD_GROUP_NO", ++no}, {"GOOD_GROUP_IMAGE_NAME", c.image}});
    ASSERT_TRUE(TTolviaConv::GoodGroup());
    no = 0;
    for (const auto &c : cases)
        EXPECT_EQ(Scalar(QStringLiteral("Select Image_Name From Tb_Good_Group Where Idx = %1").arg(++no)).toString(), c.stored) << c.image;
    EXPECT_TRUE(Log().contains("상품그룹 6건 이관, 경로가 든 그림 이름 4건은 그림 없이 이관"));

    // A garment of the group keeps the group's picture only when the name is bare.
    Exec("Delete From Tb_Laundry");
    // Emptied so that the joined picture names below come from the three garments of this test.
    Exec("Delete From Tb_Laundry_Good");
    old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 1}});
    // The garments belong to groups 1, 2 and 3, whose names are suit, ../../x and a/b.
    old.Insert("TB_CUST_RECV_GOOD", {{"CUST_RECV_GOOD_SEQ", 1}, {"GOOD_GROUP_NO", 1}});
    old.Insert("TB_CUST_RECV_GOOD", {{"CUST_RECV_GOOD_SEQ", 2}, {"GOOD_GROUP_NO", 2}});
    old.Insert("TB_CUST_RECV_GOOD", {{"CUST_RECV_GOOD_SEQ", 3}, {"GOOD_GROUP_NO", 3}});
    // Receptions go first: the garment step joins the link table that the reception step leaves
    // behind.
    ASSERT_TRUE(TTolviaConv::Laudry());
    ASSERT_TRUE(TTolviaConv::LaundryGood());
    // A refused picture is null on a garment, where the group table has an empty text.
    // Group_Concat skips nulls, so IfNull turns them into a visible word, and the inner query
    // fixes the order.
    EXPECT_EQ(Scalar("Select Group_Concat(IfNull(Good_Group_Image, 'none'), '|') From (Select Good_Group_Image From Tb_Laundry_Good"
                     " Order by Idx)").toString(), "suit.png|none|none");
    EXPECT_TRUE(Log().contains("접수상품 3건 이관, 처리상태 없음 0건, 상품등급 없음 0건, 경로가 든 그림 이름 2건은 그림 없이 이관"));
}
