/*
 * Runs the customer and customer type steps of TTolviaConv on older-product tables and checks what
 * they leave in the shop's database. Each test writes older rows through `old`, where a column
 * left out comes up with a sample value, then calls the step and reads the Tb_ tables back with
 * SQL. A step that succeeds replaces its whole table and journals one delete and one insert per
 * row. A step that fails returns false, raises an alert and leaves table and journal as they were.
 * The older rows must therefore be in place before the step runs.
 */
#include "ConvFixture.h"

#include "conversion/uTolviaConv.h"
#include "foundation/uSyncDataTable.h"

namespace {

class CustomerConv : public ConvTest
{
protected:
    void SetUp() override
    {
        ConvTest::SetUp();
        old.MakeAll();
        // Emptied so that the counts and joined names in the tests cover just the rows they put
        // in. Tb_SyncData is not emptied here, so a test that looks for new journal entries takes
        // its count beforehand.
        Exec("Delete From Tb_Customer");
        Exec("Delete From Tb_Customer_Backup");
        Exec("Delete From Tb_Customer_Type");
    }
    // A live customer with its detail and money rows; the phones, agreements and visits a test adds.
    void AddCustomer(int no, const QVariantMap &values = {})
    {
        QVariantMap customer{{"CUST_NO", no}};
        // Given values win over those already in the map, so a test can replace a default or, with
        // QVariant(), turn a column into null.
        customer.insert(values);
        old.Insert("TB_CUST", customer);
        // The step fails for a live customer that lacks either of these two rows, so a test that
        // expects success has to add both.
        old.Insert("TB_CUST_DETAIL", {{"CUST_NO", no}});
        old.Insert("TB_CUST_MONEY", {{"CUST_NO", no}});
    }
    static TDBHashMap Customer(int id)
    {
        const TDBHashMapList rows = Rows(QStringLiteral("Select * From Tb_Customer Where Id = %1").arg(id));
        // An unknown id gives an empty map instead of reading past the end of an empty list; check
        // IsEmpty before trusting the values.
        return rows.isEmpty() ? TDBHashMap() : rows.first();
    }
};

} // namespace

TEST_F(CustomerConv, TakesTheLiveCustomersWithPhonesAgreementsDetailMoneyAndVisits)
{
    // 1: withdrawn, agrees to text messages, two visits. 2: phones of order 1 and 3 only, written
    // with separators, no agreement and no visit row. 3: agrees to advertising only.
    AddCustomer(1, {{"CUST_DELETE_DATE", "2022-01-02 03:04:05.000"}});
    // Code A000100001 feeds Sms_RecvAgree and A000100002 feeds Adv_RecvAgree.
    old.Insert("TB_CUST_AGREE", {{"CUST_NO", 1}, {"CUST_AGREE_CD", "A000100001"}, {"CUST_AGREE_YN", "Y"}});
    old.Insert("TB_CUST_HIST", {{"CUST_NO", 1}});
    old.Insert("TB_CUST_HIST", {{"CUST_NO", 1}});
    // A visit marked as not in use is left out: three history rows go in and Visit_Count comes out
    // as 2.
    old.Insert("TB_CUST_HIST", {{"CUST_NO", 1}, {"CUST_HIST_USE_YN", "N"}});
    // The null registration date is accepted and arrives as an empty Reg_Time; it does not fail
    // the step.
    AddCustomer(2, {{"CUST_NAME", QStringLiteral("김영희")}, {"CUST_REG_DATE", QVariant()}});
    // Order 1 goes to Phone_No. Hyphens and dots are dropped, so 010-1234.5678 becomes
    // 01012345678.
    old.Insert("TB_CUST_PHONE", {{"CUST_NO", 2}, {"CUST_PHONE_ORDER_NO", 1}, {"CUST_PHONE_NUMBER", "010-1234.5678"}});
    // Order 3 goes to Tel_No02. The space, the hyphen and the closing brackets go but the opening
    // bracket stays, which turns this into (025551234.
    old.Insert("TB_CUST_PHONE", {{"CUST_NO", 2}, {"CUST_PHONE_ORDER_NO", 3}, {"CUST_PHONE_NUMBER", "(02) 555-1234)"}});
    // Not in use, so Tel_No01 stays empty and the phone of order 3 does not move up into the gap.
    old.Insert("TB_CUST_PHONE", {{"CUST_NO", 2}, {"CUST_PHONE_ORDER_NO", 2}, {"CUST_PHONE_NUMBER", "999"}, {"CUST_PHONE_USE_YN", "N"}});
    AddCustomer(3);
    // An agreement row alone is not consent: with N the flag stays 0.
    old.Insert("TB_CUST_AGREE", {{"CUST_NO", 3}, {"CUST_AGREE_CD", "A000100001"}, {"CUST_AGREE_YN", "N"}});
    old.Insert("TB_CUST_AGREE", {{"CUST_NO", 3}, {"CUST_AGREE_CD", "A000100002"}, {"CUST_AGREE_YN", "Y"}});
    // Has no detail or money row, yet the step succeeds, because a customer not in use is passed
    // over before that matters.
    old.Insert("TB_CUST", {{"CUST_NO", 4}, {"CUST_USE_YN", "N"}});

    ASSERT_TRUE(TTolviaConv::Customer());
    ASSERT_EQ(Count("Tb_Customer"), 3);
    // A delete date makes customer 1 status 9 and fills Out_Time without its milliseconds, while
    // Reg_Time keeps them. An empty regTime stands for the null date of customer 2.
    const struct {
        int id;
        const char *name;
        int status;
        QVariant outTime;
        const char *phones[6];
        int sms, adv, visits;
        const char *regTime;
    } cases[] = {
        {1, "홍길동", 9, "2022-01-02 03:04:05", {"", "", "", "", "", ""}, 1, 0, 2, "2021-03-04 09:10:11.000"},
        {2, "김영희", 0, QVariant(), {"01012345678", "", "(025551234", "", "", ""}, 0, 0, 0, ""},
        {3, "홍길동", 0, QVariant(), {"", "", "", "", "", ""}, 0, 1, 0, "2021-03-04 09:10:11.000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        const TDBHashMap row = Customer(c.id);
        ASSERT_FALSE(row.IsEmpty());
        EXPECT_EQ(row.GetString("Name"), QString::fromUtf8(c.name));
        EXPECT_EQ(row.GetInt("Status"), c.status);
        // Both sides are compared as text, so a null and an empty Out_Time count as equal here.
        EXPECT_EQ(row.GetVariant("Out_Time").toString(), c.outTime.toString());
        // Listed by the older phone order number: order 1 is Phone_No, order 2 is Tel_No01, and so
        // on, matching the positions in phones.
        const char *phoneKeys[] = {"Phone_No", "Tel_No01", "Tel_No02", "Tel_No03", "Tel_No04", "Tel_No05"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(row.GetString(phoneKeys[i]), c.phones[i]) << phoneKeys[i];
        EXPECT_EQ(row.GetInt("Sms_RecvAgree"), c.sms);
        EXPECT_EQ(row.GetInt("Adv_RecvAgree"), c.adv);
        EXPECT_EQ(row.GetInt("Visit_Count"), c.visits);
        EXPECT_EQ(row.GetString("Reg_Time"), c.regTime);
        // the detail and money rows
        EXPECT_EQ(row.GetString("Zip_Code"), "06236");
        EXPECT_EQ(row.GetString("Zip_Address"), "서울시 강남구");
        EXPECT_EQ(row.GetString("Address"), "101동 202호");
        EXPECT_EQ(row.GetString("Comment"), "단골");
        EXPECT_EQ(row.GetInt("Customer_Type"), 1);
        EXPECT_DOUBLE_EQ(row.GetDouble("Discount_Rate"), 5.5);
        EXPECT_EQ(row.GetInt("Customer_Prop"), 3);
        EXPECT_EQ(row.GetString("Birth_Date"), "0315");
        EXPECT_EQ(row.GetInt("Balance"), 10000);
        EXPECT_EQ(row.GetInt("Mileage"), 500);
        EXPECT_EQ(row.GetInt("In_Amt"), 3000);
        EXPECT_EQ(row.GetInt("Out_Amt"), 2000);
        EXPECT_EQ(row.GetInt("Complete_Count"), 2);
        EXPECT_EQ(row.GetInt("Stay_Count"), 4);
        // Checked with HasValue because these two columns have to stay without a value, which a
        // comparison with empty text would not show.
        EXPECT_FALSE(row.HasValue("Last_VisitTime"));
        EXPECT_FALSE(row.HasValue("Phone_No_Comment"));
        EXPECT_EQ(row.GetString("Modify_Id"), "old");
    }
    // The old register goes as one journal entry however many rows it had, and each of the three
    // live customers adds an insert.
    EXPECT_EQ(Journal(TableDiv::Customer, JobCode::Delete), 1);
    EXPECT_EQ(Journal(TableDiv::Customer, JobCode::Insert), 3);
}

// Follows two runs in a row: the first backs up customer 90 and writes 1 and 2, the second backs
// up 1 and 2 and writes them again. The register ends with two rows and the backup with three.
TEST_F(CustomerConv, EachRunBacksUpTheCustomersItReplaces)
{
    Exec("Insert Into Tb_Customer (Id, Name, Status, Balance) Values (90, 'before', 0, 7000)");
    AddCustomer(1);
    AddCustomer(2);
    ASSERT_TRUE(TTolviaConv::Customer());
    ASSERT_TRUE(TTolviaConv::Customer());
    // The inner select fixes the order in which the ids are joined, so the text can be compared
    // exactly.
    EXPECT_EQ(Scalar("Select Group_Concat(Id) From (Select Id From Tb_Customer Order by Id)").toString(), "1,2");
    // the shop's own customer from before the first run, then the first run's two
    EXPECT_EQ(Scalar("Select Group_Concat(Id) From (Select Id From Tb_Customer_Backup Order by Backup_Idx)").toString(), "90,1,2");
    // The backup carries the balance along, not just the id and the name.
    EXPECT_EQ(Scalar("Select Balance From Tb_Customer_Backup Where Id = 90").toInt(), 7000);
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Customer_Backup Where Backup_Id = 'admin'").toInt(), 3);
}

TEST_F(CustomerConv, ACustomerWithoutItsDetailOrMoneyFailsNamingItAndKeepsTheRegister)
{
    Exec("Insert Into Tb_Customer (Id, Name, Status) Values (90, 'before', 0)");
    // A backup row from earlier. The count must still be 1 after each failure, which shows that a
    // failed step neither clears the backup nor leaves new rows in it.
    Exec("Insert Into Tb_Customer_Backup (Backup_Id, Id, Name) Values ('x', 80, 'old backup')");
    const int journal = Count("Tb_SyncData");
    // Each case spoils one row of customer 7: the row is not in use, a number is null, or the
    // number is a word. A row not in use counts as missing.
    const struct {
        const char *table;
        QVariantMap bad;
    } cases[] = {{"TB_CUST_DETAIL", {{"CUST_DETAIL_USE_YN", "N"}}},
                 {"TB_CUST_DETAIL", {{"CUST_DETAIL_CUST_TYPE_NO", QVariant()}}},
                 {"TB_CUST_DETAIL", {{"CUST_DETAIL_STAR_CNT", "셋"}}},
                 {"TB_CUST_MONEY", {{"CUST_MONEY_USE_YN", "N"}}},
                 {"TB_CUST_MONEY", {{"CUST_MONEY_NOT_OUT_CNT", QVariant()}}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.bad.keys().join(' ').toStdString());
        for (const char *table : {"TB_CUST", "TB_CUST_DETAIL", "TB_CUST_MONEY"})
            old.Clear(table);
        // Customer 1 is complete, so the failure can come from customer 7 alone, and one bad
        // customer is enough to hold back the good one.
        AddCustomer(1);
        old.Insert("TB_CUST", {{"CUST_NO", 7}});
        // Gives customer 7 a good row in the other table, leaving the table under test as the sole
        // cause. For a TB_CUST_DETAIL case the good row goes into TB_CUST_MONEY.
        old.Insert(QLatin1String(c.table) == QLatin1String("TB_CUST_DETAIL") ? "TB_CUST_MONEY" : "TB_CUST_DETAIL", {{"CUST_NO", 7}});
        QVariantMap bad{{"CUST_NO", 7}};
        bad.insert(c.bad);
        old.Insert(c.table, bad);
        // Without this an alert from the previous case could satisfy the checks below.
        presenter.alerts.clear();
        EXPECT_FALSE(TTolviaConv::Customer());
        ASSERT_FALSE(presenter.alerts.isEmpty());
        // The number follows the label directly and ends with a space, so neither 70 nor a list
        // that also names customer 1 would match.
        EXPECT_TRUE(presenter.alerts.last().contains("고객번호 7 ")) << presenter.alerts.last().toStdString();
        EXPECT_EQ(Scalar("Select Group_Concat(Name) From Tb_Customer").toString(), "before");
        EXPECT_EQ(Count("Tb_Customer_Backup"), 1);
        EXPECT_EQ(Count("Tb_SyncData"), journal);
    }
    // The space after the name keeps an entry of TTolviaConv.CustomerType from matching.
    EXPECT_TRUE(Log().contains("TTolviaConv.Customer "));
}

// A discount rate the customer card would not take (not finite, negative, past its five digits)
// and an amount past what the money paths hold fail the step as unreadable values do, naming
// every such customer; the edges come over.
TEST_F(CustomerConv, ARateTheCardWouldNotTakeOrAnAmountPastTheMoneyRangeFailsNamingTheCustomer)
{
    Exec("Insert Into Tb_Customer (Id, Name, Status) Values (90, 'before', 0)");
    const int journal = Count("Tb_SyncData");
    // 100'000 is one past the highest rate, 99'999, and 1'000'000'000 is one past the highest
    // amount, 999'999'999, with the same bound below zero. The wallet value fits a 64-bit integer,
    // so it is the range that refuses it.
    const struct {
        const char *table;
        const char *column;
        QVariant bad;
    } cases[] = {{"TB_CUST_DETAIL", "CUST_DETAIL_CUST_TYPE_DISC_RATE", "inf"},
                 {"TB_CUST_DETAIL", "CUST_DETAIL_CUST_TYPE_DISC_RATE", "nan"},
                 {"TB_CUST_DETAIL", "CUST_DETAIL_CUST_TYPE_DISC_RATE", 1e300},
                 {"TB_CUST_DETAIL", "CUST_DETAIL_CUST_TYPE_DISC_RATE", 100'000},
                 {"TB_CUST_DETAIL", "CUST_DETAIL_CUST_TYPE_DISC_RATE", -0.5},
                 {"TB_CUST_MONEY", "CUST_MONEY_WALLET", Q_INT64_C(92233720368547758)},
                 {"TB_CUST_MONEY", "CUST_MONEY_MILEAGE", 1'000'000'000},
                 {"TB_CUST_MONEY", "CUST_MONEY_NOT_IN_AMT", -1'000'000'000},
                 {"TB_CUST_MONEY", "CUST_MONEY_NOT_OUT_AMT", 1e10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.bad.toString().toStdString());
        for (const char *table : {"TB_CUST", "TB_CUST_DETAIL", "TB_CUST_MONEY"})
            old.Clear(table);
        AddCustomer(1);
        // Two bad customers show that the step collects all of them before it fails; stopping at
        // the first would name 7 alone.
        for (int no : {7, 8}) {
            // Inserted by hand because AddCustomer would also put a good row into the table under
            // test.
            old.Insert("TB_CUST", {{"CUST_NO", no}});
            old.Insert(QLatin1String(c.table) == QLatin1String("TB_CUST_DETAIL") ? "TB_CUST_MONEY" : "TB_CUST_DETAIL", {{"CUST_NO", no}});
            old.Insert(c.table, {{"CUST_NO", no}, {QLatin1String(c.column), c.bad}});
        }
        presenter.alerts.clear();
        EXPECT_FALSE(TTolviaConv::Customer());
        ASSERT_FALSE(presenter.alerts.isEmpty());
        EXPECT_TRUE(presenter.alerts.last().contains("고객번호 7, 8 ")) << presenter.alerts.last().toStdString();
        EXPECT_EQ(Scalar("Select Group_Concat(Name) From Tb_Customer").toString(), "before");
        EXPECT_EQ(Count("Tb_SyncData"), journal);
    }
    // The bad rows of the last case have to go first, or they would fail the run meant to succeed.
    for (const char *table : {"TB_CUST", "TB_CUST_DETAIL", "TB_CUST_MONEY"})
        old.Clear(table);
    old.Insert("TB_CUST", {{"CUST_NO", 3}});
    old.Insert("TB_CUST_DETAIL", {{"CUST_NO", 3}, {"CUST_DETAIL_CUST_TYPE_DISC_RATE", 99'999}});
    // The upper bound is tried on the wallet, which becomes Balance, and the lower one on the
    // amount that becomes Out_Amt.
    old.Insert("TB_CUST_MONEY", {{"CUST_NO", 3}, {"CUST_MONEY_WALLET", 999'999'999}, {"CUST_MONEY_NOT_OUT_AMT", -999'999'999}});
    ASSERT_TRUE(TTolviaConv::Customer());
    EXPECT_DOUBLE_EQ(Customer(3).GetDouble("Discount_Rate"), 99'999);
    EXPECT_EQ(Customer(3).GetInt("Balance"), 999'999'999);
    EXPECT_EQ(Customer(3).GetInt("Out_Amt"), -999'999'999);
}

// A type's rate becomes its customers' rate: one the customer card would not take fails the
// step naming the type, and the types the shop had stay.
TEST_F(CustomerConv, ATypesRateTheCardWouldNotTakeFailsNamingTheType)
{
    for (const QVariant &bad : {QVariant("inf"), QVariant(1e300), QVariant(-1), QVariant(100'000)}) {
        SCOPED_TRACE(bad.toString().toStdString());
        Exec("Delete From Tb_Customer_Type");
        // Put back for each case, so every pass starts from the same single type that must
        // survive.
        Exec("Insert Into Tb_Customer_Type (Idx, Name, Discount_Rate) Values (90, 'before', 0)");
        old.Clear("TB_CUST_TYPE");
        // Type 3 has a good rate and must not be named; the alert has to carry 4 straight after
        // the label.
        old.Insert("TB_CUST_TYPE", {{"CUST_TYPE_NO", 3}, {"CUST_TYPE_DISC_RATE", 12.5}});
        old.Insert("TB_CUST_TYPE", {{"CUST_TYPE_NO", 4}, {"CUST_TYPE_DISC_RATE", bad}});
        presenter.alerts.clear();
        EXPECT_FALSE(TTolviaConv::CustomerType());
        ASSERT_FALSE(presenter.alerts.isEmpty());
        EXPECT_TRUE(presenter.alerts.last().contains("고객구분 4 ")) << presenter.alerts.last().toStdString();
        EXPECT_EQ(Scalar("Select Group_Concat(Name) From Tb_Customer_Type").toString(), "before");
    }
}

TEST_F(CustomerConv, ALongRegisterShowsItsProgressEveryHundredCustomers)
{
    // One transaction around the 750 inserts, which would otherwise each be committed on their own
    // and slow the test down.
    old.Exec("Begin");
    for (int no = 1; no <= 250; ++no)
        AddCustomer(no);
    old.Exec("Commit");
    ASSERT_TRUE(TTolviaConv::Customer());
    EXPECT_EQ(Count("Tb_Customer"), 250);
    // Other busy texts may be shown during the step, so those that start with the customer message
    // are picked out before comparing.
    QStringList progress;
    for (const QString &text : presenter.busy)
        if (text.startsWith("고객 이관중입니다."))
            progress << text;
    // With 250 customers there is a message at 100 and at 200. The remaining 50 do not fill a
    // hundred and bring none.
    EXPECT_EQ(progress, QStringList({"고객 이관중입니다.\r\n잠시만 기다려주시기 바랍니다.[총건수:250, 처리건수:100]",
                                     "고객 이관중입니다.\r\n잠시만 기다려주시기 바랍니다.[총건수:250, 처리건수:200]"}));
}

TEST_F(CustomerConv, TheRegisterIsReadInPagesAndEveryCustomerComesOnce)
{
    // Five customers, written out of order, over pages of two: the same register and journal
    // as in one page; the third with phones, an agreement and visits.
    for (int no : {5, 3, 1, 4, 2})
        AddCustomer(no, {{"CUST_NAME", QStringLiteral("고객%1").arg(no)}});
    old.Insert("TB_CUST_PHONE", {{"CUST_NO", 3}, {"CUST_PHONE_ORDER_NO", 2}, {"CUST_PHONE_NUMBER", "02-345-6789"}});
    old.Insert("TB_CUST_PHONE", {{"CUST_NO", 3}});
    old.Insert("TB_CUST_AGREE", {{"CUST_NO", 3}, {"CUST_AGREE_CD", "A000100002"}});
    old.Insert("TB_CUST_HIST", {{"CUST_NO", 3}});
    old.Insert("TB_CUST_HIST", {{"CUST_NO", 3}});
    // Empties the register and the journal before each run, so both results start from nothing and
    // can be compared entry by entry. The page size has to be set before the step reads.
    const auto convert = [this](int pageSize) {
        SetConvPageSize(pageSize);
        Exec("Delete From Tb_Customer");
        Exec("Delete From Tb_SyncData");
        // EXPECT and not ASSERT, since ASSERT returns without a value and would not compile in a
        // lambda that returns a list.
        EXPECT_TRUE(TTolviaConv::Customer());
        return Written("Select * From Tb_Customer Order by Id", TableDiv::Customer);
    };
    const QStringList whole = convert(50000);
    // Five register rows, one delete entry and five insert entries. The rows come first in order
    // of Id, so whole[2] is customer 3.
    ASSERT_EQ(whole.size(), 5 + 1 + 5);
    EXPECT_TRUE(whole[2].contains("\"Id\":3,\"Name\":\"고객3\"")) << whole[2].toStdString();
    EXPECT_TRUE(whole[2].contains("\"Tel_No01\":\"023456789\"")) << whole[2].toStdString();
    // Two to a page makes three pages, the last holding one customer. A customer lost or repeated
    // at a page edge, or a delete journaled per page, would change the list.
    EXPECT_EQ(convert(2), whole);
}

TEST_F(CustomerConv, TypesTakeTheLiveRowsAndAnOlderFileWithoutThemEmptiesTheTable)
{
    Exec("Insert Into Tb_Customer_Type (Idx, Name, Discount_Rate) Values (90, 'before', 0)");
    old.Insert("TB_CUST_TYPE", {{"CUST_TYPE_NO", 3}, {"CUST_TYPE_NAME", "VIP"}, {"CUST_TYPE_DISC_RATE", 12.5}});
    // A null change date is allowed and becomes an empty Modify_Time.
    old.Insert("TB_CUST_TYPE", {{"CUST_TYPE_NO", 4}, {"CUST_TYPE_CHG_DATE", QVariant()}});
    old.Insert("TB_CUST_TYPE", {{"CUST_TYPE_NO", 5}, {"CUST_TYPE_USE_YN", "N"}});
    ASSERT_TRUE(TTolviaConv::CustomerType());
    const TDBHashMapList rows = Rows("Select * From Tb_Customer_Type Order by Idx");
    // Type 90 has been replaced and type 5, not in use, is left out.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].GetInt("Idx"), 3);
    EXPECT_EQ(rows[0].GetString("Name"), "VIP");
    EXPECT_DOUBLE_EQ(rows[0].GetDouble("Discount_Rate"), 12.5);
    EXPECT_EQ(rows[0].GetString("Comment"), "");
    EXPECT_EQ(rows[0].GetString("Modify_Time"), "2021-03-04 09:10:11.000");
    EXPECT_EQ(rows[1].GetString("Name"), "일반");
    EXPECT_EQ(rows[1].GetString("Modify_Time"), "");
    EXPECT_EQ(rows[1].GetString("Modify_Id"), "old");
    EXPECT_EQ(Journal(TableDiv::CustomerType, JobCode::Insert), 2);

    // An older table that exists but holds no rows is a valid source: the step succeeds and leaves
    // the shop without types.
    old.Clear("TB_CUST_TYPE");
    ASSERT_TRUE(TTolviaConv::CustomerType());
    EXPECT_EQ(Count("Tb_Customer_Type"), 0);
    // A missing table is different from an empty one: the step fails and the shop's types stay.
    old.Exec("Drop Table TB_CUST_TYPE");
    // The run before emptied the table, so it needs a row again to show that the failure deletes
    // nothing.
    Exec("Insert Into Tb_Customer_Type (Idx, Name, Discount_Rate) Values (90, 'before', 0)");
    EXPECT_FALSE(TTolviaConv::CustomerType());
    EXPECT_EQ(Count("Tb_Customer_Type"), 1);
}
