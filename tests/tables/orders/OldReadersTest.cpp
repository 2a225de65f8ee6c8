/*
 * Tests the paged readers that take receptions, garments and calls from the older product's
 * database, and the link tables that tie old keys to new ones. SetUp builds the older file over
 * one connection and attaches it to another, on which the tests run. Receptions are read and
 * linked first, since the garment reader takes its new reception keys from those links. The first
 * reception page fixes the order for later pages and clears the reception links, while for calls
 * the link table is started by a separate call.
 */
#include "TempShop.h"

#include "tables/orders/uCidLogTable.h"
#include "tables/orders/uLaundryGoodTable.h"
#include "tables/orders/uLaundryTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uOldTolviaConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

#include <gtest/gtest.h>

namespace {

// A small older-product database: three receipts (one not in use), their garments and calls.
struct OldReaders : ::testing::Test {
    // Declared before the connection, so it is created first and destroyed last.
    TempShop shop;
    TDBConnection c;

    void SetUp() override
    {
        gSystemConfig.TolviaDatabase = shop.path("data/old.db3");
        // A second connection builds the file under the name Old and detaches it, which leaves the
        // name OldDatabase to the readers' own attach on c.
        TDBConnection maker;
        maker.DBOpen();
        QueryRunner::Exec(maker, " Attach Database :Path As Old", {{"Path", gSystemConfig.TolviaDatabase}});
        // Rows are inserted out of order, so a reader that does not sort is noticed. Reception 2,
        // the garment of reception 3 and call 3 are not in use, and garment 2 of reception 1
        // points to group 8, which does not exist.
        QueryRunner::Exec(maker,
                          " Create Table Old.TB_CUST_RECV (CUST_RECV_NO integer, CUST_NO integer, CUST_RECV_DATE text,"
                          " CUST_RECV_USE_YN text, CUST_RECV_REG_DATE text);"
                          " Insert Into Old.TB_CUST_RECV Values (3, 1, '2020-01-03', 'Y', '2020-01-03 10:00:00'),"
                          " (1, 1, '2020-01-01', 'Y', '2020-01-01 10:00:00'), (2, 2, '2020-01-02', 'N', '2020-01-02 10:00:00');"
                          " Create Table Old.TB_CUST_RECV_GOOD (CUST_RECV_NO integer, CUST_RECV_GOOD_SEQ integer,"
                          " GOOD_GROUP_NO integer, CUST_RECV_GOOD_USE_YN text);"
                          " Insert Into Old.TB_CUST_RECV_GOOD Values (1, 1, 7, 'Y'), (1, 2, 8, 'Y'), (3, 1, 7, 'N');"
                          " Create Table Old.TB_GOOD_GROUP (GOOD_GROUP_NO integer, GOOD_GROUP_NAME text,"
                          " GOOD_GROUP_IMAGE_NAME text, GOOD_GROUP_USE_YN text);"
                          " Insert Into Old.TB_GOOD_GROUP Values (7, '셔츠', 'shirt.png', 'Y');"
                          " Create Table Old.TB_CID_HIST (CID_HIST_SEQ integer, PHONE_NUMBER text, CID_HIST_USE_YN text);"
                          " Insert Into Old.TB_CID_HIST Values (2, '010-1234-5678', 'Y'), (1, '02-123-4567', 'Y'), (3, '', 'N');"
                          " Detach Database Old");
        c.DBOpen();
        TOldTolviaConnection::AttachDB(c);
    }
    void TearDown() override { TOldTolviaConnection::DetachDB(c); }

    int links(const QString &table)
    {
        // A table name cannot be bound as a parameter, so it is joined into the text. The link
        // tables live in the attached older file, not in the shop's own database.
        return int(QueryRunner::Scalar(c, "Select Count(*) From OldDatabase." + table).toLongLong());
    }
};

} // namespace

TEST_F(OldReaders, ReceptionsPageInOrderAndTheFirstPageRecreatesTheLinkTable)
{
    EXPECT_EQ(TLaundryTable::TolviaCount(c), 2);
    const TDBHashMapList first = TLaundryTable::TolviaSelect(c, {{"Limit", 1}, {"Offset", 0}});
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].GetInt("CUST_RECV_NO"), 1);
    // Links each of the two pages' receptions to a new key 100 above the old one, so reception 1
    // becomes 101 and the two keys cannot be mixed up below.
    for (const TDBHashMap &row : first + TLaundryTable::TolviaSelect(c, {{"Limit", 1}, {"Offset", 1}}))
        TLaundryTable::TolviaLinkInsert(c, {{"Laundry_Idx", row.GetInt("CUST_RECV_NO") + 100},
                                            {"Old_Laundry_Idx", row.GetInt("CUST_RECV_NO")},
                                            {"Old_Reg_Date", row.GetString("CUST_RECV_REG_DATE")}});
    EXPECT_EQ(links("Tb_Laundry_Link"), 2);
    // An offset past the last row gives an empty page, which a paging loop can take as its end.
    EXPECT_TRUE(TLaundryTable::TolviaSelect(c, {{"Limit", 1}, {"Offset", 2}}).isEmpty());
    EXPECT_EQ(links("Tb_Laundry_Link"), 2);                    // a later page keeps the links

    const TDBHashMapList goods = TLaundryGoodTable::TolviaSelect(c, {{"Limit", 50000}, {"Offset", 0}});
    ASSERT_EQ(goods.size(), 2);
    // The key 101 comes from the link written above, so the receptions must be linked before their
    // garments are read.
    EXPECT_EQ(goods[0].GetInt("Laundry_Idx"), 101);
    EXPECT_EQ(goods[0].GetString("GOOD_GROUP_NAME"), "셔츠");
    // Group 8 is missing in the older file; the garment is still returned, with a null group name.
    EXPECT_TRUE(goods[1].GetVariant("GOOD_GROUP_NAME").isNull());
    EXPECT_EQ(TLaundryGoodTable::TolviaCount(c), 2);
    TLaundryGoodTable::TolviaLinkInsert(c, {{"Laundry_Idx", 101}, {"Laundry_Good_Idx", 1}, {"Old_Laundry_Idx", 1},
                                            {"Old_Laundry_Good_Idx", 1}, {"Old_Reg_Date", "x"}});
    EXPECT_EQ(links("Tb_LaundryGood_Link"), 1);

    // Offset 0 marks a new run, so reading the first page again throws away the links already
    // written.
    TLaundryTable::TolviaSelect(c, {{"Limit", 1}, {"Offset", 0}});
    EXPECT_EQ(links("Tb_Laundry_Link"), 0);                    // a new run starts from an empty link table
}

TEST_F(OldReaders, ReceptionPagesFollowTheOrderTheFirstPageLaidOut)
{
    // Two receptions of one number and time, then one the older file gains after the first page
    // was read and that sorts first: the later pages still hold each row of the first order once.
    QueryRunner::Exec(c, "Insert Into OldDatabase.TB_CUST_RECV Values (3, 2, '2020-01-03', 'Y', '2020-01-03 10:00:00')");
    // Number and customer together identify a row here, because two receptions share the number 3.
    const auto numberAndCustomer = [](const TDBHashMapList &page) {
        QStringList rows;
        for (const TDBHashMap &row : page)
            rows << QStringLiteral("%1/%2").arg(row.GetInt("CUST_RECV_NO")).arg(row.GetInt("CUST_NO"));
        return rows;
    };
    // This first page lays down the order, so it has to be read before the early row is inserted.
    QStringList read = numberAndCustomer(TLaundryTable::TolviaSelect(c, {{"Limit", 1}, {"Offset", 0}}));
    QueryRunner::Exec(c, "Insert Into OldDatabase.TB_CUST_RECV Values (0, 9, '2019-12-31', 'Y', '2019-12-31 10:00:00')");
    // Offsets 1 and 2 give the remaining two rows and offset 3 nothing, so a row shifted by the
    // late insert would show up as a repeat or an extra.
    for (int offset = 1; offset < 4; ++offset)
        read << numberAndCustomer(TLaundryTable::TolviaSelect(c, {{"Limit", 1}, {"Offset", offset}}));
    // Reception 0 of customer 9 sorts first by time but came after the order was laid out, so it
    // is absent.
    EXPECT_EQ(read, (QStringList{"1/1", "3/1", "3/2"}));

    // The laid-out order is a temporary table of this connection and stays there until it is
    // dropped.
    TLaundryTable::TolviaOrderDrop(c);
    EXPECT_EQ(QueryRunner::Scalar(c, "Select Count(*) From temp.sqlite_master Where name = 'Conv_Laundry_Order'").toInt(), 0);
    // Without a page the whole order is read, laid out anew.
    EXPECT_EQ(numberAndCustomer(TLaundryTable::TolviaSelect(c, {})), (QStringList{"0/9", "1/1", "3/1", "3/2"}));
}

TEST_F(OldReaders, CallHistoryStartsAnEmptyLinkTableEveryRun)
{
    // Creates the link table before any link is inserted; reading calls does not do so.
    TCidLogTable::TolviaLinkTable(c);
    EXPECT_EQ(TCidLogTable::TolviaCount(c), 2);
    const TDBHashMapList calls = TCidLogTable::TolviaSelect(c, {{"Limit", 50000}, {"Offset", 0}});
    ASSERT_EQ(calls.size(), 2);
    // Call 2 was inserted first, so this shows the sorting by CID_HIST_SEQ.
    EXPECT_EQ(calls[0].GetInt("CID_HIST_SEQ"), 1);
    const TDBHashMapList second = TCidLogTable::TolviaSelect(c, {{"Limit", 1}, {"Offset", 1}});
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].GetInt("CID_HIST_SEQ"), 2);
    TCidLogTable::TolviaLinkInsert(c, {{"Idx", 1}, {"Old_Idx", 1}, {"Old_Reg_Date", "2020-01-01"}});
    EXPECT_EQ(links("Tb_Cid_Link"), 1);
    // Offset 0 has no special meaning here, unlike for receptions, so the first page can be read
    // again without losing links.
    TCidLogTable::TolviaSelect(c, {{"Limit", 50000}, {"Offset", 0}});
    EXPECT_EQ(links("Tb_Cid_Link"), 1); // reading keeps the links
    // Starting the table again is what empties it, so it belongs at the beginning of a run and not
    // between pages.
    TCidLogTable::TolviaLinkTable(c);
    EXPECT_EQ(links("Tb_Cid_Link"), 0);
}
