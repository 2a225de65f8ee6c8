// The rates of the price grades, the goods sets with their members and the repair and technical
// charges, converted from the older product's file.
#include "ConvFixture.h"

#include "conversion/uConvSteps.h"
#include "conversion/uTolviaConv.h"
#include "foundation/uSyncDataTable.h"
#include "routines/uFunctionConfig.h"

namespace {

class ChargeConv : public ConvTest
{
protected:
    void SetUp() override
    {
        ConvTest::SetUp();
        old.MakeAll();
        // The tests compare whole tables, so rows that are already in these five would spoil the
        // counts.
        for (const char *table : {"Tb_Service_Rate", "Tb_Tie_Group", "Tb_Tie_List", "Tb_Repair_Charge", "Tb_Technical_Charge"})
            Exec(QStringLiteral("Delete From %1").arg(QLatin1String(table)));
    }
};

} // namespace

TEST_F(ChargeConv, RatesComeFromTheNewestSettingsRowWithTheFirstRunDefaultsForNulls)
{
    // A null takes the default of its place: 100, 150, 200, 70, 0 and 0. A 0 that is really stored
    // is a value and stays 0, as the second rate of the third case shows.
    const struct {
        QVariant rates[6];
        double expected[6];
    } cases[] = {{{100, 130, 180, 80, QVariant(), QVariant()}, {100, 130, 180, 80, 0, 0}},
                 {{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}, {100, 150, 200, 70, 0, 0}},
                 {{95.5, 0, 250, 60, 10, 20}, {95.5, 0, 250, 60, 10, 20}}};
    for (const auto &c : cases) {
        old.Clear("TB_CHAIN_CONFIG");
        // A null change id is accepted by this step and arrives as an empty text. In the sets and
        // their members the same null fails the step.
        QVariantMap values{{"CHAIN_CONFIG_CHG_DATE", "2021-05-01 10:00:00.000"}, {"CHAIN_CONFIG_CHG_ID", QVariant()}};
        for (int i = 0; i < 6; ++i)
            values.insert(QStringLiteral("CHAIN_CONFIG_GOOD_PROC_AMT%1_RATE").arg(i + 1), c.rates[i]);
        old.Insert("TB_CHAIN_CONFIG", values);
        // An older settings row changed before it, and one not in use, give nothing.
        old.Insert("TB_CHAIN_CONFIG", {{"CHAIN_CONFIG_CHG_DATE", "2021-04-01 10:00:00.000"}, {"CHAIN_CONFIG_GOOD_PROC_AMT1_RATE", 1}});
        // This row is the newest of the three, so choosing by date alone would take it and give a
        // first rate of 2.
        old.Insert("TB_CHAIN_CONFIG", {{"CHAIN_CONFIG_CHG_DATE", "2021-06-01 10:00:00.000"}, {"CHAIN_CONFIG_TAG_USE_YN", "N"},
                                       {"CHAIN_CONFIG_GOOD_PROC_AMT1_RATE", 2}});
        ASSERT_TRUE(TTolviaConv::ServiceRate());
        const TDBHashMapList rows = Rows("Select * From Tb_Service_Rate");
        ASSERT_EQ(rows.size(), 1);
        // The older columns count from 1 and the new ones from 00:
        // CHAIN_CONFIG_GOOD_PROC_AMT1_RATE lands in Rate00 and the sixth rate in Rate05.
        for (int i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(rows[0].GetDouble(QStringLiteral("Rate%1").arg(i, 2, 10, QLatin1Char('0'))), c.expected[i]) << i;
        EXPECT_EQ(rows[0].GetString("Reg_Time"), "2021-03-04 09:10:11.000");
        EXPECT_EQ(rows[0].GetString("Modify_Time"), "2021-05-01 10:00:00.000");
        EXPECT_EQ(rows[0].GetString("Modify_Id"), "");
    }
    // Each case ran the step once, so there are three deletes and three inserts. They are counted
    // before the further run below.
    EXPECT_EQ(Journal(TableDiv::ServiceRate, JobCode::Delete), int(std::size(cases)));
    EXPECT_EQ(Journal(TableDiv::ServiceRate, JobCode::Insert), int(std::size(cases)));

    // Without a settings row in use the table is emptied.
    old.Clear("TB_CHAIN_CONFIG");
    // Finding no settings row is not a failure: the step succeeds and leaves nothing in the table.
    ASSERT_TRUE(TTolviaConv::ServiceRate());
    EXPECT_EQ(Count("Tb_Service_Rate"), 0);
}

TEST_F(ChargeConv, SetsTakeTheActiveRowsAndTheirMembersOnlyOfActiveSets)
{
    // Set 5 has order 2 and set 6 has order 1, so reading by Sort_Seq must give 6 first. The null
    // registration date must arrive empty, not as the time of the run.
    old.Insert("TB_TIE_GOOD", {{"TIE_GOOD_NO", 5}, {"TIE_GOOD_NAME", QStringLiteral("셔츠세트")}, {"TIE_GOOD_ORDER_NO", 2},
                               {"TIE_GOOD_REG_DATE", QVariant()}});
    old.Insert("TB_TIE_GOOD", {{"TIE_GOOD_NO", 6}, {"TIE_GOOD_ORDER_NO", 1}});
    old.Insert("TB_TIE_GOOD", {{"TIE_GOOD_NO", 7}, {"TIE_GOOD_USE_YN", "N"}});
    // Each member: its set, good, process code, the grade amounts and its use flag; then the
    // service code expected (nullptr: null).
    const struct {
        int set, good;
        const char *process;
        // The two amounts differ in every member because only the first becomes Tie_Charge: for
        // good 11 that is 2500, and 9000 would mean the wrong column was read.
        int amount1, amount2;
        const char *use;
        // S000300001 to S000300003 become "00" to "02". An unknown code or one with a small "s"
        // gives null, and must not keep the service of the member before it.
        const char *service;
    } members[] = {{5, 11, "S000300002", 2500, 9000, "Y", "01"},
                   {5, 12, "S009999999", 3000, 1, "Y", nullptr}, // after a member with a service
                   {6, 13, "S000300001", 4000, 2, "Y", "00"},
                   {6, 14, "S000300003", 1000, 3, "Y", "02"},
                   {6, 15, "s000300001", 1500, 4, "Y", nullptr},
                   {6, 16, "S000300001", 1, 1, "N", nullptr},    // not in use
                   {7, 17, "S000300001", 1, 1, "Y", nullptr}};   // of a set not in use
    // The order number falls from 19 for the first member to 13 for the seventh while the good
    // numbers rise, so the two cannot be confused. The check further down expects 19 - i for the
    // same reason.
    int order = 0;
    for (const auto &m : members)
        old.Insert("TB_TIE_GOOD_PROC", {{"TIE_GOOD_NO", m.set}, {"GOOD_NO", m.good}, {"GOOD_PROC_CD", m.process},
                                        {"TIE_GOOD_PROC_AMT1", m.amount1}, {"TIE_GOOD_PROC_AMT2", m.amount2},
                                        {"TIE_GOOD_PROC_USE_YN", m.use}, {"TIE_GOOD_PROC_ORDER_NO", 20 - ++order}});
    ASSERT_TRUE(TTolviaConv::TieGroup());
    const TDBHashMapList sets = Rows("Select * From Tb_Tie_Group Order by Sort_Seq");
    ASSERT_EQ(sets.size(), 2);
    EXPECT_EQ(sets[0].GetInt("Idx"), 6);
    EXPECT_EQ(sets[1].GetInt("Idx"), 5);
    EXPECT_EQ(sets[1].GetString("Name"), "셔츠세트");
    EXPECT_EQ(sets[1].GetString("Reg_Time"), "");
    EXPECT_EQ(sets[1].GetString("Modify_Time"), "2021-03-04 09:10:11.000");
    EXPECT_EQ(sets[1].GetString("Modify_Id"), "old");

    ASSERT_TRUE(TTolviaConv::TielList());
    // Read by good number, the rows stand in the order of the members table, so row i belongs to
    // member i. This holds only while good numbers rise down the table and the members that are
    // left out stay at its end.
    const TDBHashMapList rows = Rows("Select * From Tb_Tie_List Order by Good_Idx");
    // Seven members less good 16, which is not in use, and good 17, whose set 7 is not in use.
    ASSERT_EQ(rows.size(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].GetInt("Group_Idx"), members[i].set);
        EXPECT_EQ(rows[i].GetInt("Good_Idx"), members[i].good);
        // A member without a service must hold a real null; an empty text would not do.
        if (members[i].service)
            EXPECT_EQ(rows[i].GetString("Service_Code"), members[i].service);
        else
            EXPECT_FALSE(rows[i].HasValue("Service_Code"));
        EXPECT_EQ(rows[i].GetInt("Good_Div"), 0);
        EXPECT_EQ(rows[i].GetInt("Tie_Charge"), members[i].amount1);
        EXPECT_EQ(rows[i].GetInt("Sort_Seq"), 19 - i);
        EXPECT_EQ(rows[i].GetString("Modify_Id"), "old");
    }
    // The log gives the number of rows brought over and how many of them have no service, here
    // goods 12 and 15.
    EXPECT_TRUE(Log().contains("묶음상품 목록 5건 이관, 서비스 없음 2건"));
    EXPECT_EQ(Journal(TableDiv::TieGroup, JobCode::Insert), 2);
    EXPECT_EQ(Journal(TableDiv::TieList, JobCode::Delete), 1);
    EXPECT_EQ(Journal(TableDiv::TieList, JobCode::Insert), 5);

    // A second run gives the same tables.
    ASSERT_TRUE(TTolviaConv::TieGroup());
    ASSERT_TRUE(TTolviaConv::TielList());
    EXPECT_EQ(Count("Tb_Tie_Group"), 2);
    EXPECT_EQ(Count("Tb_Tie_List"), 5);
}

TEST_F(ChargeConv, RepairAndTechnicalItemsGoEachToTheirOwnTable)
{
    // Each older item: number, process, use flag; which table it lands in ("" none).
    const struct {
        // Number 1 occurs once for each process, so both tables get an Idx of 1 without disturbing
        // each other. Numbers 4, 5 and 6 land in neither table because of another process, the use
        // flag and the small "s".
        int no;
        const char *process, *use, *table;
    } cases[] = {{1, "S000300004", "Y", "Tb_Repair_Charge"}, {2, "S000300005", "Y", "Tb_Technical_Charge"},
                 {3, "S000300005", "Y", "Tb_Technical_Charge"}, {1, "S000300005", "Y", "Tb_Technical_Charge"},
                 {4, "S000300001", "Y", ""}, {5, "S000300004", "N", ""}, {6, "s000300004", "Y", ""}};
    // The order is 10 less the number, so that Sort_Seq can be worked out again from Idx below.
    // Number 2 alone has no change date, which must arrive as an empty text.
    for (const auto &c : cases)
        old.Insert("TB_REPAIR", {{"REPAIR_NO", c.no}, {"GOOD_PROC_CD", c.process}, {"REPAIR_USE_YN", c.use},
                                 {"REPAIR_ORDER_NO", 10 - c.no}, {"REPAIR_CHG_DATE", c.no == 2 ? QVariant() : "2021-03-04 09:10:11.000"}});
    ASSERT_TRUE(TTolviaConv::RepairCharge());
    ASSERT_TRUE(TTolviaConv::TechnicalCharge());
    for (const char *table : {"Tb_Repair_Charge", "Tb_Technical_Charge"}) {
        SCOPED_TRACE(table);
        QList<int> expected;
        for (const auto &c : cases)
            if (QLatin1String(c.table) == QLatin1String(table))
                expected << c.no;
        // The technical items stand as 2, 3, 1 in the cases but are read by Idx, so the expected
        // numbers are sorted to match.
        std::sort(expected.begin(), expected.end());
        const TDBHashMapList rows = Rows(QStringLiteral("Select * From %1 Order by Idx").arg(QLatin1String(table)));
        ASSERT_EQ(rows.size(), expected.size());
        for (int i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].GetInt("Idx"), expected[i]);
            EXPECT_EQ(rows[i].GetString("Name"), "단추달기");
            // No amounts are given above, so the first four are those an older row has by default.
            // Charge05 to Charge10 are filled with 0.
            const int charges[] = {3000, 4000, 5000, 2000, 0, 0, 0, 0, 0, 0};
            // These columns count from 01, unlike the rates, which count from 00.
            for (int n = 0; n < 10; ++n)
                EXPECT_EQ(rows[i].GetInt(QStringLiteral("Charge%1").arg(n + 1, 2, 10, QLatin1Char('0'))), charges[n]) << n;
            EXPECT_EQ(rows[i].GetInt("Sort_Seq"), 10 - expected[i]);
            EXPECT_EQ(rows[i].GetString("Modify_Time"), expected[i] == 2 ? "" : "2021-03-04 09:10:11.000");
        }
    }
    EXPECT_EQ(Journal(TableDiv::RepairCharge, JobCode::Insert), 1);
    EXPECT_EQ(Journal(TableDiv::TechnicalCharge, JobCode::Insert), 3);
}

TEST_F(ChargeConv, ABadOlderValueFailsTheStepAndKeepsTheTable)
{
    // One row stands in each target table before the cases run. It has to survive every failing
    // step.
    Exec("Insert Into Tb_Tie_Group (Idx, Name) Values (90, 'before')");
    Exec("Insert Into Tb_Tie_List (Group_Idx, Good_Idx, Modify_Id) Values (90, 90, 'before')");
    Exec("Insert Into Tb_Repair_Charge (Idx, Name) Values (90, 'before')");
    Exec("Insert Into Tb_Technical_Charge (Idx, Name) Values (90, 'before')");
    // Counted after the four inserts, so a difference later can only come from a step.
    const int journal = Count("Tb_SyncData");
    // Each case: the older table, its bad row (read after a good one), the step and what it replaces.
    const struct {
        const char *table;
        QVariantMap bad;
        bool (*step)();
        // The column is the one that holds 'before' in that target: Modify_Id in Tb_Tie_List and
        // Name in the other three.
        const char *target, *column;
    } cases[] = {
        {"TB_TIE_GOOD", {{"TIE_GOOD_NO", QVariant()}}, &TTolviaConv::TieGroup, "Tb_Tie_Group", "Name"},
        {"TB_TIE_GOOD", {{"TIE_GOOD_NAME", QVariant()}}, &TTolviaConv::TieGroup, "Tb_Tie_Group", "Name"},
        {"TB_TIE_GOOD", {{"TIE_GOOD_ORDER_NO", QVariant()}}, &TTolviaConv::TieGroup, "Tb_Tie_Group", "Name"},
        {"TB_TIE_GOOD", {{"TIE_GOOD_CHG_ID", QVariant()}}, &TTolviaConv::TieGroup, "Tb_Tie_Group", "Name"},
        {"TB_TIE_GOOD_PROC", {{"GOOD_NO", QVariant()}}, &TTolviaConv::TielList, "Tb_Tie_List", "Modify_Id"},
        {"TB_TIE_GOOD_PROC", {{"GOOD_PROC_CD", QVariant()}}, &TTolviaConv::TielList, "Tb_Tie_List", "Modify_Id"},
        {"TB_TIE_GOOD_PROC", {{"TIE_GOOD_PROC_AMT1", QVariant()}}, &TTolviaConv::TielList, "Tb_Tie_List", "Modify_Id"},
        {"TB_TIE_GOOD_PROC", {{"TIE_GOOD_PROC_ORDER_NO", QVariant()}}, &TTolviaConv::TielList, "Tb_Tie_List", "Modify_Id"},
        {"TB_TIE_GOOD_PROC", {{"TIE_GOOD_PROC_CHG_ID", QVariant()}}, &TTolviaConv::TielList, "Tb_Tie_List", "Modify_Id"},
        {"TB_REPAIR", {{"REPAIR_NO", QVariant()}}, &TTolviaConv::RepairCharge, "Tb_Repair_Charge", "Name"},
        {"TB_REPAIR", {{"REPAIR_NAME", QVariant()}}, &TTolviaConv::RepairCharge, "Tb_Repair_Charge", "Name"},
        {"TB_REPAIR", {{"REPAIR_AMT3", QVariant()}}, &TTolviaConv::RepairCharge, "Tb_Repair_Charge", "Name"},
        {"TB_REPAIR", {{"REPAIR_ORDER_NO", QVariant()}}, &TTolviaConv::RepairCharge, "Tb_Repair_Charge", "Name"},
        {"TB_REPAIR", {{"REPAIR_CHG_ID", QVariant()}, {"GOOD_PROC_CD", "S000300005"}}, &TTolviaConv::TechnicalCharge,
         "Tb_Technical_Charge", "Name"},
        {"TB_REPAIR", {{"REPAIR_AMT1", QVariant()}, {"GOOD_PROC_CD", "S000300005"}}, &TTolviaConv::TechnicalCharge,
         "Tb_Technical_Charge", "Name"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.bad.keys().join(' ').toStdString());
        for (const char *table : {"TB_TIE_GOOD", "TB_TIE_GOOD_PROC", "TB_REPAIR"})
            old.Clear(table);
        // Each case starts with one good row in each older table, so that the bad row is not the
        // only one and the members have a set to belong to.
        old.Insert("TB_TIE_GOOD");
        old.Insert("TB_TIE_GOOD_PROC");
        // The good item takes the process code of the bad one, or S000300004 if the case names
        // none. Otherwise the technical step would skip the good row and meet nothing but the bad
        // one.
        old.Insert("TB_REPAIR", {{"GOOD_PROC_CD", c.bad.value("GOOD_PROC_CD", "S000300004")}});
        QVariantMap bad = c.bad;
        // The bad row has a key of its own, so only its bad value can fail the step.
        if (QLatin1String(c.table) == QLatin1String("TB_REPAIR"))
            bad.insert("REPAIR_NO", bad.value("REPAIR_NO", 2));
        // value() gives the 2 only where the case does not name the key. A case that tests a null
        // number finds its own null and keeps it.
        if (QLatin1String(c.table) == QLatin1String("TB_TIE_GOOD"))
            bad.insert("TIE_GOOD_NO", bad.value("TIE_GOOD_NO", 2));
        old.Insert(c.table, bad);
        presenter.alerts.clear();
        EXPECT_FALSE(c.step());
        EXPECT_TRUE(FailedWithCode1());
        // All values joined read "before" only if the old row is still there and no new one joined
        // it.
        EXPECT_EQ(Scalar(QStringLiteral("Select Group_Concat(%1) From %2").arg(QLatin1String(c.column), QLatin1String(c.target))).toString(),
                  "before");
        EXPECT_EQ(Count("Tb_SyncData"), journal);
    }
    const QString log = Log();
    // These are the names as they stand in the log: the method TielList is logged as TieList.
    for (const char *literal : {"TTolviaConv.TieGroup", "TTolviaConv.TieList", "TTolviaConv.RepairCharge", "TTolviaConv.TechnicalCharge"})
        EXPECT_TRUE(log.contains(QLatin1String(literal))) << literal;

    // A missing older table fails before anything is deleted.
    old.Exec("Drop Table TB_CHAIN_CONFIG");
    // 111 differs from the default first rate of 100, so reading it back shows that the old row
    // stayed and was not replaced by defaults.
    Exec("Insert Into Tb_Service_Rate (Rate00) Values (111)");
    EXPECT_FALSE(TTolviaConv::ServiceRate());
    EXPECT_EQ(Scalar("Select Rate00 From Tb_Service_Rate").toInt(), 111);
}

TEST_F(ChargeConv, TheSetMembersScreenNamesTheServiceAndShowsANullOneEmpty)
{
    // Group 01 is rebuilt with a single code before SelectCode runs, so the test knows exactly
    // which service name the screen can show.
    Exec("Delete From Tb_Code Where Group_Code = '01'");
    Exec("Delete From Tb_Code_Group Where Group_Code = '01'");
    Exec("Insert Into Tb_Code_Group (Group_Code, Group_Name) Values ('01', '서비스')");
    Exec("Insert Into Tb_Code (Group_Code, Code, Code_Name) Values ('01', '01', '물세탁')");
    ASSERT_TRUE(SelectCode());
    old.Insert("TB_GOOD_GROUP");
    old.Insert("TB_GOOD", {{"GOOD_NO", 1}});
    old.Insert("TB_GOOD", {{"GOOD_NO", 2}, {"GOOD_NAME", QStringLiteral("와이셔츠")}, {"GOOD_ORDER_NO", 2}});
    old.Insert("TB_TIE_GOOD");
    // The process code is unknown, so this member arrives with a null service. Its amount is left
    // to the default and appears as 6,000 below.
    old.Insert("TB_TIE_GOOD_PROC", {{"GOOD_NO", 1}, {"GOOD_PROC_CD", "S009999999"}, {"TIE_GOOD_PROC_ORDER_NO", 1}});
    old.Insert("TB_TIE_GOOD_PROC", {{"GOOD_NO", 2}, {"GOOD_PROC_CD", "S000300002"}, {"TIE_GOOD_PROC_AMT1", 12500},
                                    {"TIE_GOOD_PROC_ORDER_NO", 2}});
    // All four steps are needed, since the screen shows the names of the set and the good beside
    // the member's own values.
    for (auto step : {&TTolviaConv::GoodGroup, &TTolviaConv::Good, &TTolviaConv::TieGroup, &TTolviaConv::TielList})
        ASSERT_TRUE(step());
    std::unique_ptr<TConvRowsModel> rows;
    // A fatal failure inside LoadStepRows ends only that function. The macro ends the test as
    // well, before the pointer is used below.
    ASSERT_NO_FATAL_FAILURE(LoadStepRows(QStringLiteral("fTieListConv"), rows));
    TConvRowsModel &model = *rows;
    ASSERT_EQ(model.rowCount(), 2);
    // The empty third text is the null service. Amounts are shown with a comma between thousands.
    const QStringList first{"정장세트", "정장상의", "", "6,000", "1", "2021-03-04 09:10:11.000", "2021-03-04 09:10:11.000", "old"};
    // Only five columns are listed, because the times and the change id come from the same
    // defaults as in the first row. The loop runs over the list's own length and so stops there.
    const QStringList second{"정장세트", "와이셔츠", "물세탁", "12,500", "2"};
    for (int col = 0; col < first.size(); ++col)
        EXPECT_EQ(model.index(0, col).data().toString(), first[col]) << col;
    for (int col = 0; col < second.size(); ++col)
        EXPECT_EQ(model.index(1, col).data().toString(), second[col]) << col;
}
