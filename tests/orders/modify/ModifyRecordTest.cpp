/*
 * Checks how one row of the tab's search becomes a grid record: keys, dates, discount, paid
 * amounts and the name shown for the line. One garment with three lines is saved and its columns
 * are then altered directly, so that each line takes a different way to its name.
 */
#include "ModifyFixture.h"

#include "foundation/uQueryRunner.h"

#include <gtest/gtest.h>

using ModifyRecords = ModifyShop;

TEST_F(ModifyRecords, ARecordCarriesTheKeysValuesNamesAndPaidAmountsOfItsSearchRow)
{
    // The 6,000 paid is less than the first line's 10,000, so that line shows all of it and the
    // third line shows 0.
    Reception r = receive({{10000, 3000, 2000}}, {.cash = 6000});
    // Three different digits show that all three parts are summed: 100 + 20 + 3 = 123.
    setLine(r.lineIdx(1, 0), {{"DCharge", 100}, {"ECharge", 20}, {"SCharge", 3}});
    // A null service code here and an empty one on the next line: both must fall through to the
    // repair or technical name.
    setLine(r.lineIdx(1, 1), {{"Service_Code", QVariant()}, {"Repair_Name", "기장"}, {"Technical_Name", "발수"}});
    setLine(r.lineIdx(1, 2), {{"Service_Code", ""}, {"Technical_Name", "발수"}});
    QueryRunner::Exec(db(), "Insert Into Tb_Laundry_Image(Laundry_Good_Idx, Image_Data01, Modify_Id) Values(:G, 'AA', 'admin')",
                      {{"G", r.garmentIdx(1)}});
    const qint64 imageIdx = db().GetLastIncrementValue();

    const QList<TModifyRecord> records = grid();
    ASSERT_EQ(records.size(), 3);
    const TModifyRecord &first = records[0];
    EXPECT_EQ(first.GetInt("cxLaundryIdx"), r.laundry.GetInt("Idx"));
    EXPECT_EQ(first.GetInt("cxLaundryGoodIdx"), r.garmentIdx(1));
    EXPECT_EQ(first.GetInt("cxLaundryProcIdx"), r.lineIdx(1, 0));
    EXPECT_EQ(first.GetInt("cxGoodImageIdx"), imageIdx);
    EXPECT_EQ(first.GetString("cxRecvDate"), "2024-06-14 10:00:00.000");
    EXPECT_EQ(first.GetString("cxOutTime"), "");
    EXPECT_EQ(first.GetString("cxLaundryStatus"), "00");
    EXPECT_EQ(first.GetString("cxTagNo"), "01001");
    EXPECT_EQ(first.GetInt("cxDiscount"), 123);
    EXPECT_EQ(first.GetInt("cxIAmt"), 6000);
    EXPECT_EQ(first.GetInt("cxCashAmt"), 6000);
    EXPECT_EQ(first.GetInt("cxCardAmt"), 0);
    EXPECT_EQ(first.GetString("cxProcName"), "드라이");
    EXPECT_EQ(records[1].GetString("cxProcName"), "기장") << "a repair name before a technical one";
    EXPECT_EQ(records[2].GetString("cxProcName"), "발수");
    EXPECT_EQ(records[2].GetInt("cxIAmt"), 0);
}
