// The saves of the sets, service names, repair and technical charges, goods-group groupSlots and the
// attribute lists: rows, journal rows, keys written back after the commit, and a failure half-way
// that leaves every table as it was.
#include "GoodsFixture.h"

#include "goods/uAttributeLists.h"
#include "goods/uGoodChargeLists.h"
#include "goods/uGoodGroupSlots.h"
#include "goods/uGoodTieSets.h"

using namespace GoodChargeLists;
using namespace GoodTieSets;
using namespace GoodGroupSlots;
using namespace AttributeLists;

// Runs the load, check and save functions of the goods lists against the database and compares
// what they return with what SQL reads back. A typical test selects a list, edits it in memory,
// saves it and then selects again or counts rows. List order becomes Sort_Seq, so the swaps before
// a save are what the order checks rely on. Journal rows are measured as a difference around the
// save. The failure tests dump the tables, make the insert of one marked row fail, expect a throw
// and compare the dumps. GoodLists adds nothing of its own to GoodsShop.
class GoodLists : public GoodsShop
{
};

// ---- repair and technical charges, service names

TEST_F(GoodLists, ChargeItemsKeepTheirKeysAndNewOnesGetTheirsBack)
{
    // Both lists go through the same steps; they differ here only in their table and their journal
    // division.
    for (TChargeList list : {TChargeList::Repair, TChargeList::Technical}) {
        const QString table = list == TChargeList::Repair ? "Tb_Repair_Charge" : "Tb_Technical_Charge";
        const QString div = list == TChargeList::Repair ? TableDiv::RepairCharge : TableDiv::TechnicalCharge;
        SCOPED_TRACE(table.toStdString());
        QList<TChargeItem> items = SelectChargeItems(list);
        // The swap below needs two stored items.
        ASSERT_GE(items.size(), 2);
        // Key and registration time of the item that the swap moves to position 1. The save
        // deletes and inserts again, so these two values show that the row kept its identity.
        const qint64 firstKey = items[0].Idx;
        const QString firstTime = items[0].Reg_Time;
        items.swapItemsAt(0, 1);
        TChargeItem added;
        added.Name = "신규";
        added.Charge = 0; // a price of 0 passes
        items.append(added);
        EXPECT_FALSE(CheckChargeItems(list, items));
        // Counted just before the save, so the difference holds this save's rows only: two stored
        // items and the new one give 1 + 3 = 4.
        const qint64 journal = Journal(div);
        const QList<TChargeItem> stored = UpdateChargeItems(list, items);
        ASSERT_EQ(stored.size(), items.size());
        // The new item was appended last and the returned list keeps that order, so its key and
        // registration time are read from the last entry.
        EXPECT_GT(stored.last().Idx, 0);
        EXPECT_FALSE(stored.last().Reg_Time.isEmpty());
        EXPECT_EQ(stored[1].Idx, firstKey);
        // Sorted by Sort_Seq, so a row's index here is its position in the saved list.
        const TDBHashMapList rows = Rows(QStringLiteral("Select * From %1 Order by Sort_Seq").arg(table));
        ASSERT_EQ(rows.size(), items.size());
        EXPECT_EQ(rows[1].GetInt("Idx"), firstKey);
        EXPECT_EQ(rows[1].GetString("Reg_Time"), firstTime);
        EXPECT_EQ(rows.last().GetInt("Idx"), stored.last().Idx);
        EXPECT_EQ(rows.last().GetInt("Charge01"), 0);
        EXPECT_EQ(Journal(div) - journal, 1 + items.size()); // the delete and every insert
        // A second save of what came back updates instead of adding again.
        UpdateChargeItems(list, stored);
        EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From %1").arg(table)), items.size());
        // Exactly one row under the new item's key: the key handed back by the first save was used
        // again by the second.
        EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From %1 Where Idx = :i").arg(table), {{"i", stored.last().Idx}}), 1);
        // An empty list is a valid save and empties the table.
        UpdateChargeItems(list, {});
        EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From %1").arg(table)), 0);
    }
}

TEST_F(GoodLists, ChecksOfNamesAndPrices)
{
    // The fields are key, name, price and registration time. A missing price is nullopt, which is
    // refused, unlike a price of 0.
    TChargeItem good{-1, QStringLiteral("단추"), 1000, {}};
    TChargeItem noName{-1, QStringLiteral(""), 1000, {}};
    TChargeItem negative{-1, QStringLiteral("단추"), -1000, {}};
    TChargeItem noPrice{-1, QStringLiteral("단추"), std::nullopt, {}};
    // Each case gives the list, its items, the zero-based row expected to fail, whether the price
    // rather than the name is at fault, and the message. The messages hold a backslash followed by
    // n, not a line break.
    const struct { TChargeList list; QList<TChargeItem> items; int row; bool onCharge; const char *text; } cases[] = {
        {TChargeList::Repair, {good, noName}, 1, false, "수선명 입력 오류입니다.\\n수선명을 입력해 주시기 바랍니다."},
        {TChargeList::Repair, {negative}, 0, true, "수선요금 입력 오류입니다.\\n수선요금을 입력해 주시기 바랍니다."},
        {TChargeList::Technical, {good, good, noPrice}, 2, true, "기술요금 입력 오류입니다.\\n기술요금을 입력해 주시기 바랍니다."},
        {TChargeList::Technical, {negative}, 0, true, "기술요금 입력 오류입니다.\\n기술요금을 입력해 주시기 바랍니다."},
        {TChargeList::Technical, {noName}, 0, false, "기술명 입력 오류입니다.\\n기술명을 입력해 주시기 바랍니다."},
    };
    // The check reports the first bad row: with two good items before the one without a price, Row
    // is 2.
    for (const auto &c : cases) {
        const auto failure = CheckChargeItems(c.list, c.items);
        ASSERT_TRUE(failure) << c.text;
        EXPECT_EQ(failure->Row, c.row);
        EXPECT_EQ(failure->OnCharge, c.onCharge);
        EXPECT_EQ(failure->Text, QString::fromUtf8(c.text));
    }
    // The result is true when a name is missing and false when all is well, the same sense as the
    // failure returned by CheckChargeItems.
    EXPECT_TRUE(CheckServiceName({{"00", QString()}}));
    EXPECT_FALSE(CheckServiceName({{"00", QStringLiteral("드라이")}}));
}

TEST_F(GoodLists, ServiceNamesAreRenamedInTheCodeTable)
{
    QList<TServiceName> names = SelectServiceCode();
    // The journal check at the end counts on exactly these three names.
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names[0].Code, "00");
    // One name changes, yet the journal grows by three: the save writes the whole list, not just
    // the entry that differs.
    names[1].Code_Name = QStringLiteral("손세탁");
    const qint64 journal = Journal(TableDiv::Code);
    UpdateServiceCode(names);
    EXPECT_EQ(SelectServiceCode()[1].Code_Name, "손세탁");
    EXPECT_EQ(Journal(TableDiv::Code) - journal, 3);
}

TEST_F(GoodLists, AFailedChargeSaveLeavesTheItemsAsTheyWere)
{
    QList<TChargeItem> items = SelectChargeItems(TChargeList::Repair);
    // The marked item comes last, so the save has work behind it by the time its insert fails.
    items.append({-1, QStringLiteral("boom"), 10, {}});
    // The journal is dumped along with the items: a failed save may not leave journal rows for
    // changes that were undone.
    const QString before = Dump("Tb_Repair_Charge"), journal = Dump("Tb_SyncData");
    FailInsertWhen("Tb_Repair_Charge", "NEW.Name = 'boom'");
    EXPECT_ANY_THROW(UpdateChargeItems(TChargeList::Repair, items));
    EXPECT_EQ(Dump("Tb_Repair_Charge"), before);
    EXPECT_EQ(Dump("Tb_SyncData"), journal);
}

// ---- sets

TEST_F(GoodLists, SetsKeepTheirOwnMembersOverReorderAndRemoval)
{
    QList<TTieSet> sets = SelectTieSets();
    // The two new sets will stand at the positions stored and stored + 1, behind those already
    // there.
    const int stored = int(sets.size());
    TTieSet first, second;
    first.Name = QStringLiteral("정장세트");
    second.Name = QStringLiteral("코트세트");
    // The second pick repeats good 1 with service 00 and is dropped; the third has the same good
    // with service 01 and counts as another member. The result is the number added, 2.
    EXPECT_EQ(AddPickedGoods(first, {{1, "남)정장상의", 0, "00", 3500}, {1, "남)정장상의", 0, "00", 3500},
                                     {1, "남)정장상의", 0, "01", 3500}}),
              2) << "the same good once per service";
    // The total follows each member's price within the set: 3000 + 3500 = 6500.
    first.Members[0].Tie_Charge = 3000;
    EXPECT_EQ(TieTotalCharge(first), 6500);
    AddPickedGoods(second, {{55, "코트", 2, "00", 16000}});
    sets << first << second << TTieSet{};
    // The appended order was first, second, empty; the swap makes it second, first, empty.
    sets.swapItemsAt(stored, stored + 1); // second before first
    sets.removeLast();                   // a set added and removed again
    const qint64 journal = Journal(TableDiv::TieList);
    // With these flags the members of a new set are stored too, as the member checks below show.
    const QList<TTieSet> saved = UpdateTieList(sets, true, false);
    ASSERT_EQ(saved.size(), sets.size());
    EXPECT_GT(saved[stored].Idx, 0);
    // Keys are handed out in list order, so the set moved to the front gets the smaller one.
    EXPECT_GT(saved[stored + 1].Idx, saved[stored].Idx);

    const QList<TTieSet> again = SelectTieSets();
    ASSERT_EQ(again.size(), stored + 2);
    EXPECT_EQ(again[stored].Name, "코트세트");
    // Each set must come back with its own members although the sets changed places before they
    // had keys.
    ASSERT_EQ(again[stored].Members.size(), 1);
    EXPECT_EQ(again[stored].Members[0].Good_Idx, 55);
    EXPECT_EQ(again[stored].Members[0].Charge, 16000);
    EXPECT_EQ(again[stored + 1].Name, "정장세트");
    ASSERT_EQ(again[stored + 1].Members.size(), 2);
    EXPECT_EQ(again[stored + 1].Total_Charge, 6500);
    // Member positions count from 0: the service 01 entry is the second member of its set, so its
    // Sort_Seq is 1.
    EXPECT_EQ(Rows("Select Sort_Seq From Tb_Tie_List Where Group_Idx = :g And Service_Code = '01'", {{"g", saved[stored + 1].Idx}})
                  .value(0).GetInt("Sort_Seq"), 1);
    // Set positions count from 0 as well and run on behind the sets already stored.
    EXPECT_EQ(Rows("Select Sort_Seq From Tb_Tie_Group Where Idx = :g", {{"g", saved[stored + 1].Idx}}).value(0).GetInt("Sort_Seq"),
              stored + 1);
    EXPECT_GT(Journal(TableDiv::TieList) - journal, 3);
    // Saved again with the keys that came back: nothing doubles.
    UpdateTieList(saved, true, false);
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Tie_Group"), stored + 2);
}

TEST_F(GoodLists, ARetiredMemberIsDroppedByTheNextMemberSave)
{
    QList<TTieSet> sets;
    TTieSet set;
    set.Name = QStringLiteral("세트");
    AddPickedGoods(set, {{1, "a", 0, "00", 3500}, {2, "b", 0, "00", 3500}});
    sets = UpdateTieList({set}, true, false);
    // Only the good's status changes. Its row in Tb_Tie_List stays until members are saved again.
    Exec("Update Tb_Good Set Status = 9 Where Idx = 2");
    sets = SelectTieSets();
    ASSERT_EQ(sets.last().Members.size(), 1);
    // Loading leaves the retired good out of Members but takes the total as stored: 2 x 3500 =
    // 7000.
    EXPECT_EQ(sets.last().Total_Charge, 7000) << "the stored total counts every stored member";
    // The last flag makes this a member save: the members are written from the loaded list, which
    // no longer has good 2, so its row goes.
    UpdateTieList(sets, false, true);
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Tie_List Where Good_Idx = 2"), 0);
}

TEST_F(GoodLists, AFailedSetSaveLeavesSetsAndMembersAsTheyWere)
{
    QList<TTieSet> sets = SelectTieSets();
    TTieSet set;
    set.Name = QStringLiteral("세트");
    // The price 4242 marks the second member, so the failure comes with the set and its first
    // member already under way.
    AddPickedGoods(set, {{1, "a", 0, "00", 3500}, {2, "b", 0, "00", 4242}});
    sets << set;
    // Sets, members and journal are all dumped, since one save writes to the three tables and must
    // undo all of them together.
    const QString groups = Dump("Tb_Tie_Group"), members = Dump("Tb_Tie_List"), journal = Dump("Tb_SyncData");
    FailInsertWhen("Tb_Tie_List", "NEW.Tie_Charge = 4242");
    EXPECT_ANY_THROW(UpdateTieList(sets, true, true));
    EXPECT_EQ(Dump("Tb_Tie_Group"), groups);
    EXPECT_EQ(Dump("Tb_Tie_List"), members);
    EXPECT_EQ(Dump("Tb_SyncData"), journal);
}

// ---- goods-group groupSlots

TEST(GoodGroupSlotRules, AMoveOfTenPixelsOrLessIsAClick)
{
    // The limit holds for each axis by itself, not for the distance: (-10, 10) is about 14 pixels
    // away and still a click, while 11 along one axis is a drag.
    const struct { QPoint now; bool drags; } cases[] = {
        {{10, 0}, false}, {{-10, 10}, false}, {{11, 0}, true}, {{0, -11}, true}, {{7, 7}, false}, {{0, 0}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsDragMove({100, 100}, QPoint(100, 100) + c.now), c.drags) << c.now.x() << "," << c.now.y();
}

TEST(GoodGroupSlotRules, PictureNamesAreBareFileNames)
{
    // The empty name stands for no picture and passes; a space inside a name is allowed.
    for (const char *name : {"", "c1.png", "s70.png", "my picture.png"})
        EXPECT_TRUE(IsBareImageName(QString::fromUtf8(name))) << name;
    // Both kinds of slash are refused, and so is "..", because a picture name is meant to name a
    // file directly in the picture folder.
    for (const char *name : {"../c1.png", "a/c1.png", "a\\c1.png", "..", "/etc/passwd"})
        EXPECT_FALSE(IsBareImageName(QString::fromUtf8(name))) << name;
}

TEST_F(GoodLists, AGroupDraggedToAnotherSlotTakesItsPosition)
{
    QList<TGoodGroupSlot> groupSlots = SelectGoodGroup();
    ASSERT_EQ(groupSlots.size(), 64);
    // The keys are noted before the moves, because MoveSlot changes the list itself.
    const qint64 third = groupSlots[2].Idx, tenth = groupSlots[9].Idx, fifth = groupSlots[4].Idx;
    // A move exchanges the two slots: the group from 2 lands on 9 and the one from 9 lands on 2. A
    // move onto the same slot, as with 5, is allowed.
    MoveSlot(groupSlots, 2, 9);
    MoveSlot(groupSlots, 4, 39);
    MoveSlot(groupSlots, 5, 5);
    groupSlots[0].Name = QStringLiteral("남성정장");
    groupSlots[0].Group_Type = QStringLiteral("01");
    groupSlots[0].Image_Name = QString();
    const qint64 journal = Journal(TableDiv::GoodGroup);
    UpdateGoodGroup(groupSlots);
    // All 64 slots are written and journaled, the untouched ones included.
    EXPECT_EQ(Journal(TableDiv::GoodGroup) - journal, 64);
    const QList<TGoodGroupSlot> again = SelectGoodGroup();
    EXPECT_EQ(again[9].Idx, third);
    EXPECT_EQ(again[2].Idx, tenth);
    EXPECT_EQ(again[39].Idx, fifth);
    EXPECT_EQ(Rows("Select * From Tb_Good_Group Where Idx = 1").value(0).GetString("Group_Type"), "01");
    EXPECT_EQ(again[0].Name, "남성정장");
    EXPECT_EQ(again[0].Image_Name, "");
}

TEST_F(GoodLists, AnUnsafePictureNameOrAnEmptySlotStoresNothing)
{
    const QString before = Dump("Tb_Good_Group");
    QList<TGoodGroupSlot> groupSlots = SelectGoodGroup();
    // The bad name sits at slot 40 while slot 0 gets a valid new name. The dump must still match,
    // so one refused slot keeps the whole list from being stored.
    groupSlots[40].Image_Name = QStringLiteral("../../conf/tolvia.conf");
    groupSlots[0].Name = QStringLiteral("바뀐이름");
    EXPECT_ANY_THROW(UpdateGoodGroup(groupSlots));
    EXPECT_EQ(Dump("Tb_Good_Group"), before);
    // Loaded afresh, so that the zero key below is the only reason for the second save to throw.
    groupSlots = SelectGoodGroup();
    groupSlots[63].Idx = 0;
    EXPECT_ANY_THROW(UpdateGoodGroup(groupSlots));
    EXPECT_EQ(Dump("Tb_Good_Group"), before);
}

// ---- colours

namespace {

// Loads the colours and checks that none was left out.
QList<TColorTile> storedColours()
{
    QList<TColorTile> tiles;
    // Starts at -1, so that the 0 expected below can only come from SelectColor having set it.
    qint64 unshown = -1;
    SelectColor(tiles, unshown);
    EXPECT_EQ(unshown, 0) << "every colour was read";
    return tiles;
}

} // namespace

TEST_F(GoodLists, ColoursRegisterOnInsertAndOnlyModifyOnUpdate)
{
    Exec("Delete From Tb_Color");
    // The new key is worked out from the tiles passed in, and starts at 1 when there are none.
    EXPECT_EQ(NewColorKey({}), 1);
    // The fields are key, colour, name and whether the tile is new. A colour without a name can be
    // saved.
    QList<TColorTile> tiles{{1, "0000FF", "빨강", true}, {2, "FFFFFF", "", true}};
    // The first argument lists the keys to delete, none here.
    SaveColor({}, tiles);
    const TDBHashMap red = Rows("Select * From Tb_Color Where Idx = 1").value(0);
    EXPECT_EQ(red.GetString("Color"), "0000FF");
    EXPECT_EQ(red.GetString("Reg_Time"), red.GetString("Modify_Time"));
    // Moves the registration into the past, so that a save that wrote it again would show.
    Exec("Update Tb_Color Set Reg_Time = '2020-01-01 00:00:00.000'");
    tiles = storedColours();
    ASSERT_EQ(tiles.size(), 2);
    // Tiles read from the table are not marked new, which makes the next save update them rather
    // than insert them.
    EXPECT_FALSE(tiles[0].New);
    tiles[0].Color = "00FF00";
    tiles.removeLast();
    // The removed largest key comes back for a new tile: the save deletes before it inserts.
    tiles.append({NewColorKey(tiles), "FF0000", "파랑", true});
    // Key 1 is the largest one left, so the next is 2, the key just removed.
    EXPECT_EQ(tiles.last().Idx, 2);
    const qint64 journal = Journal(TableDiv::Color);
    SaveColor({2}, tiles);
    // Three journal rows: the delete of key 2, the update of key 1 and the insert of the new key
    // 2.
    EXPECT_EQ(Journal(TableDiv::Color) - journal, 3);
    const TDBHashMapList rows = Rows("Select * From Tb_Color Order by Idx");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].GetString("Color"), "00FF00");
    EXPECT_EQ(rows[0].GetString("Reg_Time"), "2020-01-01 00:00:00.000") << "an update keeps the registration";
    EXPECT_NE(rows[0].GetString("Modify_Time"), "2020-01-01 00:00:00.000");
    EXPECT_EQ(rows[1].GetString("Color_Name"), "파랑");
    // The new tile took over only the key; its row was inserted again and has a registration time
    // of its own.
    EXPECT_NE(rows[1].GetString("Reg_Time"), "2020-01-01 00:00:00.000");
}

TEST_F(GoodLists, AFailedColourSaveLeavesTheColoursAsTheyWere)
{
    QList<TColorTile> tiles = storedColours();
    ASSERT_FALSE(tiles.isEmpty());
    // The failing save combines a changed name, a removed key and a new tile, so there is more
    // than the insert to undo.
    tiles[0].Color_Name = QStringLiteral("바뀐색");
    tiles.append({NewColorKey(tiles), "123456", "boom", true});
    const QString before = Dump("Tb_Color"), journal = Dump("Tb_SyncData");
    FailInsertWhen("Tb_Color", "NEW.Color_Name = 'boom'");
    EXPECT_ANY_THROW(SaveColor({tiles[1].Idx}, tiles));
    EXPECT_EQ(Dump("Tb_Color"), before);
    EXPECT_EQ(Dump("Tb_SyncData"), journal);
    // A colour is six hexadecimal digits in either case: five are too few, and G is not one of
    // them.
    EXPECT_FALSE(IsColorHex("12345"));
    EXPECT_FALSE(IsColorHex("GG0000"));
    EXPECT_TRUE(IsColorHex("00ff00"));
}

// ---- patterns, brands, remarks

TEST_F(GoodLists, AttributeListsRetireRemovedRowsAndSkipEmptyOnes)
{
    // The three lists share one set of rules and differ in table and journal division.
    const struct { TAttributeList list; const char *table; QString div; } lists[] = {
        {TAttributeList::Pattern, "Tb_Pattern", TableDiv::Pattern},
        {TAttributeList::Brand, "Tb_Brand", TableDiv::Brand},
        {TAttributeList::Remark, "Tb_Remark", TableDiv::Remark},
    };
    for (const auto &l : lists) {
        const QString table = QString::fromLatin1(l.table);
        SCOPED_TRACE(table.toStdString());
        QList<TAttributeRow> rows = SelectAttributes(l.list);
        ASSERT_GE(rows.size(), 3);
        // The key is optional in a row, since an added row has none yet; a loaded row must have
        // one.
        const qint64 removed = *rows[0].Idx;
        rows.removeFirst();
        rows.swapItemsAt(0, 1);
        // A name of nullopt and an empty name differ: the first row is skipped by the save, the
        // second is stored with an empty name.
        rows.append({std::nullopt, std::nullopt});                    // added and left empty
        rows.append({0, QString(QLatin1String(""))});                 // a name typed and cleared again
        rows.append({std::nullopt, QStringLiteral("새항목")});
        const qint64 journal = Journal(l.div);
        const QList<TAttributeRow> stored = SaveAttributes(l.list, rows);
        // One row for the retired entry and one for each row saved. With three stored at the
        // start, the list has 2 + 3 = 5 rows, one of them skipped: 1 + 5 - 1 = 5.
        EXPECT_EQ(Journal(l.div) - journal, 1 + rows.size() - 1);
        // A removed entry stays in the table with status 9, and the list no longer shows it.
        EXPECT_EQ(Scalar(QStringLiteral("Select Status From %1 Where Idx = :i").arg(table), {{"i", removed}}), 9);
        ASSERT_TRUE(stored.last().Idx);
        EXPECT_GT(*stored.last().Idx, 0);
        const QList<TAttributeRow> again = SelectAttributes(l.list);
        ASSERT_EQ(again.size(), rows.size() - 1);
        EXPECT_EQ(again[0].Idx, rows[0].Idx);
        EXPECT_EQ(again.last().Name, "새항목");
        // The cleared name comes back as an empty entry, just before the new one.
        EXPECT_EQ(again[again.size() - 2].Name, "");
        // Positions count from 0 in the list as passed in: of five rows the last gets 4, although
        // only four are stored.
        EXPECT_EQ(Scalar(QStringLiteral("Select Sort_Seq From %1 Where Idx = :i").arg(table), {{"i", *stored.last().Idx}}),
                  rows.size() - 1) << "the skipped row's position is not reused";
        // Saved again with the keys that came back: nothing doubles.
        SaveAttributes(l.list, stored);
        EXPECT_EQ(SelectAttributes(l.list).size(), again.size());
    }
}

TEST_F(GoodLists, AFailedAttributeSaveLeavesTheListAsItWas)
{
    QList<TAttributeRow> rows = SelectAttributes(TAttributeList::Brand);
    // The marked brand goes in behind the stored ones, which the save handles as well and has to
    // restore.
    rows.append({std::nullopt, QStringLiteral("boom")});
    const QString before = Dump("Tb_Brand"), journal = Dump("Tb_SyncData");
    FailInsertWhen("Tb_Brand", "NEW.Brand_Name = 'boom'");
    EXPECT_ANY_THROW(SaveAttributes(TAttributeList::Brand, rows));
    EXPECT_EQ(Dump("Tb_Brand"), before);
    EXPECT_EQ(Dump("Tb_SyncData"), journal);
}
