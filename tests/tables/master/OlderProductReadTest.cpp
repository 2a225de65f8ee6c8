/*
 * Tests the readers that take master data from a database of the older product attached to the
 * shop's connection. SetUp builds that database with a few rows per table, mixing rows in use with
 * rows that are not, and leaves it detached. Brand, group, repair, settings and customer readers
 * attach and detach by themselves, whereas the goods readers need the caller to attach first. The
 * path travels through the global gSystemConfig, so it has to be set before an attach.
 */
#include "MasterTablesFixture.h"

#include "foundation/uOldTolviaConnection.h"
#include "foundation/uParams.h"
#include "tables/master/uBrandTable.h"
#include "tables/master/uCustomerTable.h"
#include "tables/master/uGoodGroupTable.h"
#include "tables/master/uGoodTable.h"
#include "tables/master/uRepairChargeTable.h"
#include "tables/master/uSystemConfigTable.h"
#include "tables/master/uTechnicalChargeTable.h"

// A small database of the older product beside the shop, attached by the readers.
class OlderProductRead : public MasterTablesTest
{
protected:
    void SetUp() override
    {
        MasterTablesTest::SetUp();
        // AttachDB is given no path, just the connection, so the setting must name the file before
        // a reader runs.
        gSystemConfig.TolviaDatabase = shop->path("old.db3");
        // Attached by hand: the file is made here, and the readers' own attach wants it there.
        QueryRunner::Exec(*db, "Attach Database :Path As OldDatabase", {{"Path", gSystemConfig.TolviaDatabase}});
        // The rows are chosen to show filtering and ordering: brand 3 is out of use but has order
        // number 0, so it would come first if the flag were ignored. Each statement is run on its
        // own, in this order, as the inserts need their tables.
        for (const char *sql : {
                 "Create Table OldDatabase.TB_GOOD_BRAND (GOOD_BRAND_NO integer, GOOD_BRAND_NAME text, GOOD_BRAND_USE_YN text, GOOD_BRAND_ORDER_NO integer)",
                 "Insert Into OldDatabase.TB_GOOD_BRAND Values (1, 'B', 'Y', 2), (2, 'A', 'Y', 1), (3, 'X', 'N', 0)",
                 "Create Table OldDatabase.TB_GOOD_GROUP (GOOD_GROUP_NO integer, GOOD_GROUP_USE_YN text, GOOD_GROUP_ORDER_NO integer)",
                 "Insert Into OldDatabase.TB_GOOD_GROUP Values (1, 'Y', 1), (2, 'N', 2)",
                 "Create Table OldDatabase.TB_REPAIR (REPAIR_NO integer, REPAIR_USE_YN text, GOOD_PROC_CD text, REPAIR_ORDER_NO integer)",
                 "Insert Into OldDatabase.TB_REPAIR Values (1, 'Y', 'S000300004', 1), (2, 'Y', 'S000300005', 2), (3, 'N', 'S000300004', 3)",
                 "Create Table OldDatabase.TB_GOOD (GOOD_NO integer, GOOD_USE_YN text, GOOD_ORDER_NO integer)",
                 "Insert Into OldDatabase.TB_GOOD Values (1, 'Y', 1), (2, 'Y', 2)",
                 "Create Table OldDatabase.TB_GOOD_PROC (GOOD_NO integer, GOOD_PROC_CD text, GOOD_PROC_USE_YN text, GOOD_PROC_MILEAGE_ADD_APPLY_YN text,"
                 " GOOD_PROC_AMT1 integer, GOOD_PROC_AMT2 integer, GOOD_PROC_AMT3 integer, GOOD_PROC_AMT4 integer,"
                 " GOOD_PROC_REG_DATE text, GOOD_PROC_CHG_DATE text, GOOD_PROC_CHG_ID text)",
                 "Insert Into OldDatabase.TB_GOOD_PROC Values (1, 'S000300001', 'Y', 'Y', 3000, 4500, 6000, 2100, 'r', 'c', 'u'),"
                 " (1, 'S000300002', 'Y', 'N', 3500, 0, 0, 0, 'r', 'c', 'u')",
                 "Create Table OldDatabase.TB_CHAIN_CONFIG (JOIN_NO text, CHAIN_CONFIG_TAG_USE_YN text, CHAIN_CONFIG_CHG_DATE text, CHAIN_CONFIG_TAG_KIND_CD text)",
                 "Insert Into OldDatabase.TB_CHAIN_CONFIG Values ('J', 'Y', '2023-01-01', 'old'), ('J', 'Y', '2024-01-01', 'new'), ('J', 'N', '2025-01-01', 'off')",
                 "Create Table OldDatabase.TB_CHAIN_SERVICE_ADDON (JOIN_NO text, CHAIN_SERVICE_ADDON_CD text, CHAIN_SERVICE_ADDON_VALUE text, CHAIN_SERVICE_ADDON_USE_YN text)",
                 "Insert Into OldDatabase.TB_CHAIN_SERVICE_ADDON Values ('J', 'KQ00300001', '1500', 'Y'), ('J', 'SCD1600900', 'S001600003', 'Y')",
                 "Create Table OldDatabase.TB_CUST (CUST_NO integer, CUST_NAME text, CUST_USE_YN text)",
                 "Insert Into OldDatabase.TB_CUST Values (1, '홍', 'Y'), (2, '김', 'N')",
                 "Create Table OldDatabase.TB_CUST_PHONE (CUST_NO integer, CUST_PHONE_NUMBER text, CUST_PHONE_ORDER_NO integer, CUST_PHONE_USE_YN text)",
                 "Insert Into OldDatabase.TB_CUST_PHONE Values (1, '010-1', 1, 'Y'), (1, '02-2', 2, 'Y')",
                 "Create Table OldDatabase.TB_CUST_AGREE (CUST_NO integer, CUST_AGREE_CD text, CUST_AGREE_YN text, CUST_AGREE_USE_YN text)",
                 "Insert Into OldDatabase.TB_CUST_AGREE Values (1, 'A000100001', 'Y', 'Y')",
                 "Create Table OldDatabase.TB_CUST_DETAIL (CUST_NO integer, CUST_DETAIL_USE_YN text, CUST_DETAIL_REMARK text)",
                 "Create Table OldDatabase.TB_CUST_MONEY (CUST_NO integer, CUST_MONEY_USE_YN text, CUST_MONEY_WALLET integer)",
                 "Create Table OldDatabase.TB_CUST_HIST (CUST_NO integer, CUST_HIST_USE_YN text)",
                 "Insert Into OldDatabase.TB_CUST_HIST Values (1, 'Y'), (1, 'Y')",
             })
            QueryRunner::Exec(*db, QString::fromUtf8(sql));
        // The file keeps its tables; just the name OldDatabase leaves the connection. The readers
        // can then attach under that name, and the tests start from a detached state.
        TOldTolviaConnection::DetachDB(*db);
    }
    bool Attached() const
    {
        for (const TDBHashMap &row : Rows("Select name From pragma_database_list"))
            if (row.GetString("name") == "OldDatabase")
                return true;
        return false;
    }
};

TEST_F(OlderProductRead, ReadersTakeActiveRowsInOlderOrderAndDetach)
{
    // Brand A has order number 1 and B has 2, so A comes first although B was inserted first.
    const TDBHashMapList brands = TBrandTable::TolviaSelect(*db);
    ASSERT_EQ(brands.size(), 2);
    EXPECT_EQ(brands[0].GetString("GOOD_BRAND_NAME"), "A");
    EXPECT_FALSE(Attached());
    EXPECT_EQ(TGoodGroupTable::TolviaSelect(*db).size(), 1);
    // Repairs and technical items share TB_REPAIR and are told apart by GOOD_PROC_CD. Row 1 goes
    // to the repair reader and row 2 to the technical one; row 3 has the repair code but is not in
    // use.
    const TDBHashMapList repairs = TRepairChargeTable::TolviaSelect(*db);
    ASSERT_EQ(repairs.size(), 1);
    EXPECT_EQ(repairs[0].GetInt("REPAIR_NO"), 1);
    EXPECT_EQ(TTechnicalChargeTable::TolviaSelect(*db).value(0).GetInt("REPAIR_NO"), 2);

    // Of three settings rows one is returned: the row of 2025 is not in use, so the one changed in
    // 2024 wins over that of 2023.
    const TDBHashMapList config = TSystemConfigTable::TolviaSelect(*db);
    ASSERT_EQ(config.size(), 1);
    EXPECT_EQ(config[0].GetString("CHAIN_CONFIG_TAG_KIND_CD"), "new");
    // Add-on rows are turned into columns of the settings row, picked by their code.
    // PhoneNo_Search has no add-on row here and so comes back as null.
    EXPECT_EQ(config[0].GetString("Wadrobe_Count"), "1500");
    EXPECT_EQ(config[0].GetString("Search_Div"), "S001600003");
    EXPECT_TRUE(variantText::isNull(config[0].GetVariant("PhoneNo_Search")));

    // Customer 1 stays a single row although it has two phone rows and two history rows: the
    // phones go to separate columns and the history is counted. The detail and money tables are
    // empty, which must not drop the customer.
    const TDBHashMapList customers = TCustomerTable::TolviaCustSelect(*db);
    ASSERT_EQ(customers.size(), 1);
    EXPECT_EQ(customers[0].GetString("Phone_No"), "010-1");
    EXPECT_EQ(customers[0].GetString("Tel_No01"), "02-2");
    EXPECT_EQ(customers[0].GetString("Sms_Yn"), "Y");
    EXPECT_EQ(customers[0].GetInt("Visit_Count"), 2);
    EXPECT_FALSE(Attached());
}

TEST_F(OlderProductRead, GoodsReadersUseTheCallersAttachment)
{
    // Nothing is attached yet and this reader does not do it itself, so its tables cannot be
    // found.
    EXPECT_THROW(TGoodTable::TolviaGoodSelect(*db), std::exception);
    TOldTolviaConnection::AttachDB(*db);
    const TDBHashMapList goods = TGoodTable::TolviaGoodSelect(*db);
    EXPECT_EQ(goods.size(), 3); // good 1 once per mileage flag, good 2 once with null
    // The price rows of a good are folded into one. The last digit of the column follows the
    // process row and the one before it the amount, counted from 0: AMT02 is GOOD_PROC_AMT1 of the
    // second process, 3500, and AMT31 is GOOD_PROC_AMT4 of the first, 2100.
    const TDBHashMap prices = TGoodTable::TolviaProcSelect(*db, {{"GOOD_NO", 1}}).value(0);
    EXPECT_EQ(prices.GetInt("AMT01"), 3000);
    EXPECT_EQ(prices.GetInt("AMT02"), 3500);
    EXPECT_EQ(prices.GetInt("AMT31"), 2100);
    // Good 2 has no process rows, and the result is then an empty list, not a row of zeros.
    EXPECT_TRUE(TGoodTable::TolviaProcSelect(*db, {{"GOOD_NO", 2}}).isEmpty());
    // The goods readers left the attachment in place between the calls above, so ending it is up
    // to the caller.
    TOldTolviaConnection::DetachDB(*db);
}

TEST_F(OlderProductRead, FailingReadStillDetaches)
{
    QueryRunner::Exec(*db, "Attach Database :Path As OldDatabase", {{"Path", gSystemConfig.TolviaDatabase}});
    // With its table gone, the brand reader can still attach the file but fails on the select,
    // which is the point where a detach could be missed.
    QueryRunner::Exec(*db, "Drop Table OldDatabase.TB_GOOD_BRAND");
    // The name must be free again, because the reader attaches the file under it.
    QueryRunner::Exec(*db, "Detach Database OldDatabase");
    EXPECT_THROW(TBrandTable::TolviaSelect(*db), std::exception);
    EXPECT_FALSE(Attached());
}
