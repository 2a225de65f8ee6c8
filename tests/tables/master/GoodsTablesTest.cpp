/*
 * Checks the rows a first run puts into the goods, goods group, repair, technical and set tables,
 * and how their selects react when rows are withdrawn, paged, deleted or repriced. The fixture
 * inserts groups and goods before a test body runs; repair, technical and set rows are added by
 * the tests that read them. The expected keys, counts and charges are those of the first-run data,
 * so a change to that data has to be carried over here.
 */
#include "MasterTablesFixture.h"

#include "foundation/uSyncDataTable.h"
#include "tables/master/uGoodGroupTable.h"
#include "tables/master/uGoodTable.h"
#include "tables/master/uRepairChargeTable.h"
#include "tables/master/uTechnicalChargeTable.h"
#include "tables/master/uTieGroupTable.h"
#include "tables/master/uTieListTable.h"

class GoodsTables : public MasterTablesTest
{
protected:
    void SetUp() override
    {
        // The base opens the connection, so it has to run before db is dereferenced for the
        // inserts.
        MasterTablesTest::SetUp();
        TGoodGroupTable::InsertInitialData(*db);
        TGoodTable::InsertInitialData(*db);
    }
};

TEST_F(GoodsTables, FirstRunTreeAndPositions)
{
    EXPECT_EQ(TGoodGroupTable::Select(*db, {}).size(), 64);
    EXPECT_EQ(TGoodGroupTable::MaxSortSeq(*db, {}), 64);
    // Goods are numbered within their group, so the largest Sort_Seq stays at 57 although the
    // table holds hundreds of goods; good 536 below has Sort_Seq 5.
    EXPECT_EQ(TGoodTable::MaxSortSeq(*db, {}), 57);
    const TDBHashMapList tree = TGoodTable::SelectTree(*db, {});
    // The tree mixes group headings with their goods. The assertion stops the test on a wrong
    // size, since fixed positions are indexed next.
    ASSERT_EQ(tree.size(), 572);
    EXPECT_EQ(tree[0].GetInt("Level"), 1);
    EXPECT_EQ(tree[0].GetString("Group_Name"), "남성상의");
    EXPECT_EQ(tree[1].GetString("Name"), "남)정장상의");
    EXPECT_EQ(tree[1].GetInt("Charge11"), 5300);
    // Position 3 holds the coats (key 4), position 4 the T-shirts (key 3).
    EXPECT_EQ(tree[1 + 21 + 1 + 23].GetString("Group_Name"), "코트");

    const TDBHashMap tie = TGoodTable::Select(*db, {{"Idx", 119}}).value(0);
    EXPECT_EQ(tie.GetInt("Charge01"), 1000);
    EXPECT_EQ(tie.GetInt("Charge31"), 1000);
    EXPECT_EQ(tie.GetInt("Charge14"), 0);
    EXPECT_EQ(tie.GetString("Group_Name"), "넥타이,머플러");
    const TDBHashMap uniform = TGoodTable::Select(*db, {{"Idx", 536}}).value(0);
    EXPECT_EQ(uniform.GetInt("Mileage_Div"), 0);
    EXPECT_EQ(uniform.GetInt("Charge32"), 2100);
    EXPECT_EQ(uniform.GetInt("Sort_Seq"), 5);
    EXPECT_EQ(TGoodTable::Select(*db, {{"Group_Idx", 28}}).size(), 13);
}

TEST_F(GoodsTables, WithdrawnGoodsAndGroupsLeaveTheTree)
{
    // Without an Idx the update reaches the goods by their Group_Idx, here two rows.
    TDBHashMap map{{"Group_Idx", 32}, {"Status", 9}};
    TGoodTable::Update(*db, map); // both goods of the group, no Idx
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Good Where Status = 9"), 2);
    map = {{"Idx", 31}, {"Status", 9}};
    TGoodGroupTable::Update(*db, map);
    // The 3 are the two goods of group 32 and its heading, which goes once no good is left under
    // it; the 17 are the heading and goods of group 31.
    EXPECT_EQ(TGoodTable::SelectTree(*db, {}).size(), 572 - 3 - 17);
    // The second update named just the group, yet a select for goods with Status 0 no longer
    // returns the goods under it.
    EXPECT_TRUE(TGoodTable::Select(*db, {{"Group_Idx", 31}, {"Status", 0}}).isEmpty());
    // Name is matched as a pattern: the percent sign stands for whatever follows the opening
    // bracket.
    EXPECT_EQ(TGoodTable::Select(*db, {{"Name", "코트(%"}, {"Status", 0}}).size(), 14);
}

TEST_F(GoodsTables, PagingKeysOfTheGoodsSelect)
{
    EXPECT_EQ(TGoodTable::Select(*db, {{"Limit", 3}}).size(), 3);
    // SQLite takes an Offset only together with a Limit, so the lone key ends in an exception
    // instead of being dropped.
    EXPECT_THROW(TGoodTable::Select(*db, {{"Offset", 3}}), std::exception);
}

TEST_F(GoodsTables, RepairAndTechnicalItems)
{
    TRepairChargeTable::InsertInitialData(*db);
    TTechnicalChargeTable::InsertInitialData(*db);
    EXPECT_EQ(TRepairChargeTable::Select(*db, {}).size(), 21);
    const TDBHashMapList technical = TTechnicalChargeTable::Select(*db, {});
    ASSERT_EQ(technical.size(), 16);
    EXPECT_EQ(technical.last().GetString("Name"), "토사물");
    EXPECT_EQ(TTechnicalChargeTable::Select(*db, {{"Idx", 38}})[0].GetInt("Charge04"), 3000);
    // An empty map sets no condition, so the whole technical table is emptied and the journal
    // notes it under that table.
    TTechnicalChargeTable::Delete(*db, {});
    EXPECT_EQ(LastJournal().tableDiv, TableDiv::TechnicalCharge);
    EXPECT_TRUE(TTechnicalChargeTable::Select(*db, {}).isEmpty());
    // The largest Sort_Seq is 23 with 21 rows, so it cannot be used as a row count. The repair
    // rows also outlive the deletion of the technical ones.
    EXPECT_EQ(TRepairChargeTable::MaxSortSeq(*db, {}), 23);
}

TEST_F(GoodsTables, SetTotalsAndMemberColumns)
{
    TTieGroupTable::InsertInitialData(*db);
    TTieListTable::InsertInitialData(*db);
    const TDBHashMapList sets = TTieGroupTable::Select(*db, {});
    ASSERT_EQ(sets.size(), 3);
    EXPECT_EQ(sets[0].GetInt("Total_Charge"), 6000);
    EXPECT_EQ(sets[1].GetInt("Total_Charge"), 7500);
    EXPECT_EQ(sets[2].GetInt("Total_Charge"), 5000);

    const TDBHashMapList members = TTieListTable::Select(*db, {{"Group_Idx", 2}});
    ASSERT_EQ(members.size(), 3);
    const int goods[] = {1, 136, 429};
    const int groups[] = {1, 9, 25};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(members[i].GetInt("Good_Idx"), goods[i]);
        EXPECT_EQ(members[i].GetString("Group_Name"), "남)정장 상/하/조끼");
        // Columns with the suffix _1 belong to the goods group of the member, while Group_Name is
        // the name of the set. Good 136 thus shows group 9, not set 2.
        EXPECT_EQ(members[i].GetInt("Group_Idx_1"), groups[i]);
        EXPECT_EQ(members[i].GetInt("Idx_1"), groups[i]);
    }
    EXPECT_EQ(members[2].GetString("Good_Name"), "조끼(정장)");
    EXPECT_EQ(members[2].GetString("Name_1"), "조끼");

    TDBHashMap map{{"Name", "빈세트"}, {"Sort_Seq", 4}, {"Modify_Id", "admin"}};
    TTieGroupTable::Insert(*db, map);
    // Insert leaves the new key in the map. A set without members has a null total, not 0, so
    // readers must allow for null.
    EXPECT_TRUE(variantText::isNull(TTieGroupTable::Select(*db, {{"Idx", map.GetInt("Idx")}})[0].GetVariant("Total_Charge")));

    // The three members of set 2 are changed at once through Group_Idx, so the total becomes 3 *
    // 100 = 300.
    map = {{"Group_Idx", 2}, {"Tie_Charge", 100}};
    TTieListTable::Update(*db, map);
    EXPECT_EQ(TTieGroupTable::Select(*db, {{"Idx", 2}})[0].GetInt("Total_Charge"), 300);
    EXPECT_TRUE(LastJournal().data.contains("Modify_Time"));
    // Withdrawing a good also takes its set member out of the Status 0 list, though the member row
    // itself is not written.
    map = {{"Idx", 136}, {"Status", 9}};
    TGoodTable::Update(*db, map);
    EXPECT_EQ(TTieListTable::Select(*db, {{"Status", 0}}).size(), 5);
}
