#include "ConvFixture.h"

#include "conversion/uConvSteps.h"
#include "conversion/uTolviaConv.h"
#include "foundation/uSyncDataTable.h"

namespace {

// Customers with stored counters, right, wrong and null, over a few garments.
class VerifyConv : public ConvTest
{
protected:
    void SetUp() override
    {
        ConvTest::SetUp();
        // 1: right; 2: a wrong outstanding amount and stay count; 3: null counters; 4: nothing at all.
        Exec("Insert Into Tb_Customer (Id, Name, In_Amt, Out_Amt, Stay_Count, Complete_Count) Values"
             " (1, 'right', 3000, 2000, 3, 2), (2, 'wrong', 1, 5000, 7, 0), (3, 'null', null, null, null, null),"
             " (4, 'none', 0, 0, 0, 0)");
        // Receptions 1, 2 and 3 of customers 1, 2 and 3 with the same garments each.
        for (int customer = 1; customer <= 3; ++customer) {
            Exec(QStringLiteral("Insert Into Tb_Laundry (Idx, Customer_Id) Values (%1, %1)").arg(customer));
            const int g = customer * 10;
            // A completed garment of 2 with one unpaid line of 3000 and a cancelled one.
            addGarment(g + 1, customer, "03", 2, {{3000, 0, 0}, {900, 0, 1}});
            // A garment in the shop with a paid line.
            addGarment(g + 2, customer, "01", 1, {{1500, 1500, 0}});
            // A released garment with 2000 unpaid.
            addGarment(g + 3, customer, "04", 1, {{2000, 0, 0}});
            // A garment whose every line is cancelled, a cancelled garment and a claim.
            addGarment(g + 4, customer, "01", 5, {{800, 0, 1}});
            addGarment(g + 5, customer, "05", 5, {{800, 0, 0}});
            addGarment(g + 6, customer, "06", 5, {{800, 0, 0}});
        }
    }
    struct Line
    {
        int charge, paid, cancel;
    };
    void addGarment(int idx, int reception, const char *status, int count, const QList<Line> &lines)
    {
        Exec(QStringLiteral("Insert Into Tb_Laundry_Good (Idx, Laundry_Idx, Laundry_Status, Good_Count) Values (%1, %2, '%3', %4)")
                 .arg(idx)
                 .arg(reception)
                 .arg(QLatin1String(status))
                 .arg(count));
        for (const Line &l : lines)
            Exec(QStringLiteral("Insert Into Tb_Laundry_Proc (Laundry_Good_Idx, RCharge, IAmt, Cancel_YN) Values (%1, %2, %3, %4)")
                     .arg(idx)
                     .arg(l.charge)
                     .arg(l.paid)
                     .arg(l.cancel));
    }
    TDBHashMap customer(int id) { return Rows(QStringLiteral("Select * From Tb_Customer Where Id = %1").arg(id)).value(0); }
};

} // namespace

TEST_F(VerifyConv, OutstandingAmountsOfWrongAndNullCustomersAreCorrected)
{
    ASSERT_TRUE(TTolviaConv::VerifyOutStandingAmt());
    for (int id : {1, 2, 3}) {
        const TDBHashMap row = customer(id);
        EXPECT_EQ(row.GetVariant("In_Amt").toLongLong(), 3000) << id;
        EXPECT_EQ(row.GetVariant("Out_Amt").toLongLong(), 2000) << id;
    }
    // Only the two that differed were written, each once, with who and when.
    EXPECT_EQ(Journal(TableDiv::Customer, JobCode::Update), 2);
    EXPECT_EQ(customer(2).GetString("Modify_Id"), "admin");
    EXPECT_TRUE(customer(1).GetStringDef("Modify_Id", "").isEmpty());
    // The counts are another button's.
    EXPECT_EQ(customer(2).GetInt("Stay_Count"), 7);
    // A second run finds nothing.
    ASSERT_TRUE(TTolviaConv::VerifyOutStandingAmt());
    EXPECT_EQ(Journal(TableDiv::Customer, JobCode::Update), 2);
}

TEST_F(VerifyConv, StayAndCompletedCountsOfWrongAndNullCustomersAreCorrected)
{
    ASSERT_TRUE(TTolviaConv::VerifyStayCount());
    for (int id : {1, 2, 3}) {
        const TDBHashMap row = customer(id);
        EXPECT_EQ(row.GetVariant("Stay_Count").toLongLong(), 3) << id;
        EXPECT_EQ(row.GetVariant("Complete_Count").toLongLong(), 2) << id;
    }
    EXPECT_EQ(customer(4).GetInt("Stay_Count"), 0);
    EXPECT_EQ(Journal(TableDiv::Customer, JobCode::Update), 2);
    EXPECT_EQ(customer(2).GetInt("In_Amt"), 1);
    ASSERT_TRUE(TTolviaConv::VerifyStayCount());
    EXPECT_EQ(Journal(TableDiv::Customer, JobCode::Update), 2);
}

TEST_F(VerifyConv, JournalClearingEmptiesTheJournalWithoutARowOfItsOwn)
{
    ASSERT_TRUE(TTolviaConv::VerifyStayCount());
    ASSERT_GT(Count("Tb_SyncData"), 0);
    ASSERT_TRUE(TTolviaConv::SynDataDelete());
    EXPECT_EQ(Count("Tb_SyncData"), 0);
    ASSERT_TRUE(TTolviaConv::SynDataDelete());
}

TEST_F(VerifyConv, TheBatchRunsItsStepsInOrderAndStopsAtTheFirstFailure)
{
    old.FillShop();
    old.Exec("Update TB_CHAIN_EXTEND_CAT Set CHAIN_EXTEND_CAT_IP = null"); // the third step fails
    EXPECT_FALSE(ConvertAll());
    EXPECT_EQ(Count("Tb_Brand"), 2);
    EXPECT_EQ(Rows("Select Store_Name From Tb_SystemConfig").value(0).GetString("Store_Name"), "톨비아세탁");
    EXPECT_EQ(Count("Tb_HotKey"), 0);
    EXPECT_EQ(customer(2).GetInt("In_Amt"), 1);
    ASSERT_GE(presenter.busy.size(), 3);
    EXPECT_TRUE(presenter.busy[0].startsWith("브랜드코드 이관중입니다."));
    EXPECT_TRUE(presenter.busy[2].startsWith("카드단말기 설정 이관중입니다."));
    EXPECT_FALSE(presenter.busy.join('|').contains("프린터 설정"));
    EXPECT_TRUE(FailedWithCode1());

    old.Exec("Update TB_CHAIN_EXTEND_CAT Set CHAIN_EXTEND_CAT_IP = '10.0.0.2'");
    presenter.busy.clear();
    EXPECT_TRUE(ConvertAll());
    EXPECT_EQ(presenter.busy.size(), ConvertAllSteps().size());
    EXPECT_EQ(Count("Tb_HotKey"), 2);
    EXPECT_EQ(Count("Tb_User"), 2);
    EXPECT_EQ(Count("Tb_User_TagInfo"), 1);
    EXPECT_EQ(Rows("Select Ip_Address From Tb_CardDevice").value(0).GetString("Ip_Address"), "10.0.0.2");
    EXPECT_EQ(Count("Tb_Remark"), 1);
    // The customers and receptions are the older shop's now, and the verifications ran last: the
    // older file's 3000 and 4 are recomputed from the converted garments (one received with 4500
    // unpaid, one completed and paid).
    EXPECT_EQ(Count("Tb_Customer"), 2);
    EXPECT_EQ(customer(1).GetVariant("In_Amt").toLongLong(), 4500);
    EXPECT_EQ(customer(1).GetVariant("Stay_Count").toLongLong(), 2);
    EXPECT_EQ(customer(1).GetVariant("Complete_Count").toLongLong(), 1);
}

TEST_F(VerifyConv, EveryStepScreenListsWhatItsStepConverted)
{
    old.FillShop();
    ASSERT_TRUE(ConvertAll());
    ASSERT_TRUE(SafeBoxStartConv());
    TDBConnection c;
    c.DBOpen();
    QStringList forms;
    for (const TConvStep &step : ConvSteps()) {
        SCOPED_TRACE(step.FormName.toStdString());
        forms << step.FormName;
        ASSERT_TRUE(step.Run);
        if (!step.Load) {
            // The photos are too large to list.
            EXPECT_EQ(step.FormName, "fLaundryImageConv");
            continue;
        }
        TConvRowsModel model(step.Columns);
        ASSERT_NO_THROW(model.SetRows(step.Load(c)));
        EXPECT_GT(model.rowCount(), 0);
        EXPECT_EQ(model.columnCount(), step.Columns.size());
        for (int column = 0; column < step.Columns.size(); ++column)
            if (step.Columns[column].Cell == TConvCell::Masked) {
                EXPECT_EQ(model.index(0, column).data().toString(), "********");
            }
    }
    EXPECT_EQ(forms.removeDuplicates(), 0);
    // A row that cannot be read stops the fill there and is raised; the rows before it stay.
    TConvRowsModel model({{"순번", "Idx", TConvCell::Integer}});
    EXPECT_THROW(model.SetRows({TDBHashMap{{"Idx", 1}}, TDBHashMap{{"Idx", QVariant()}}, TDBHashMap{{"Idx", 3}}}),
                 std::exception);
    EXPECT_EQ(model.rowCount(), 1);
}
