/*
 * Checks tag numbers against a real database: whether a number is already taken today, and which
 * user's counter row is read and advanced. TagUseDiv picks that row, the user's own with 1 or the
 * one of admin with 0, so the tests set it along with the sign-in before loading. A load fills a
 * TTagInfo, the test changes it, and the update writes it back. The last two tests cover the
 * parameter maps and defaults without a connection.
 */
#include "FixedClock.h"
#include "ShopFixture.h"
#include "foundation/uTagNumber.h"
#include "routines/uFunctionTag.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uSyncDataTable.h"
#include "foundation/uWriteTransaction.h"
#include "tables/master/uUserTagInfoTable.h"

namespace {

class TagStore : public ShopTest
{
protected:
    void SetUp() override
    {
        // The base opens the connection the next lines need. The journal is emptied last, so
        // journal() later shows just what the test itself wrote.
        ShopTest::SetUp();
        TUserTagInfoTable::InsertInitialData(*db);
        exec("Delete From Tb_SyncData");
    }
    TDBHashMap tagRow(const QString &userId) const
    {
        // A user without a row gives an empty map, not an access past the end.
        return TUserTagInfoTable::Select(*db, {{"User_Id", userId}}).value(0);
    }
    FixedClock clock{QStringLiteral("2024-03-12 10:00:00")};
};

} // namespace

TEST_F(TagStore, DuplicateIsATagGivenTodayToAGarmentNotCancelled)
{
    const qint64 customer = addCustomer("홍길동", "01012345678");
    const qint64 today = addReception(customer, "2024-03-12");
    const qint64 yesterday = addReception(customer, "2024-03-11");
    addGood(today, "01005", "2024-03-12");
    addGood(today, "01006", "2024-03-12", {{"Laundry_Status", "05"}});
    addGood(today, "01009", "2024-03-12", {{"Laundry_Status", "04"}});
    addGood(today, "01008", "2024-03-12", {{"Tag_UserId", "user1"}});
    addGood(today, "01010", "2024-03-12", {{"Tag_Brn", "A"}});
    addGood(yesterday, "01007", "2024-03-11");

    struct Case
    {
        const char *userId;
        const char *tagNo;
        int tagDiv;
        const char *tagBrn;
        bool duplicate;
    };
    // The refused cases each miss a stored garment in one respect: status, date, user, branch
    // prefix, kind or number. That way a condition dropped from the query turns one of them true.
    const Case cases[] = {
        {"admin", "01005", 2, "", true},
        {"admin", "01006", 2, "", false}, // cancelled: the tag is free again
        {"admin", "01009", 2, "", true},  // released today: still taken
        {"admin", "01007", 2, "", false}, // given yesterday
        {"admin", "01008", 2, "", false}, // another user's counter
        {"user1", "01008", 2, "", true},
        {"admin", "01010", 2, "", false}, // another branch prefix
        {"admin", "01010", 2, "A", true},
        {"admin", "01005", 0, "", false}, // another tag kind
        {"admin", "01011", 2, "", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CheckTagNoDuplicate(*db, c.userId, c.tagNo, c.tagDiv, c.tagBrn), c.duplicate) << c.tagNo << ' ' << c.userId;
        // The overload without a connection opens its own and must agree, as the garments above
        // are already committed.
        EXPECT_EQ(CheckTagNoDuplicate(c.userId, c.tagNo, c.tagDiv, c.tagBrn), c.duplicate) << c.tagNo << " own connection";
    }
}

TEST_F(TagStore, DuplicateCheckSeesTheCallersOpenTransaction)
{
    const qint64 reception = addReception(addCustomer("홍길동", "01012345678"), "2024-03-12");
    // The check has to use the caller's connection: another one would not see the garment before
    // the commit.
    WriteTransaction::Write(*db, [&] {
        addGood(reception, "02001", "2024-03-12");
        // The reception being saved gives tag after tag in one transaction: each one counts.
        EXPECT_TRUE(CheckTagNoDuplicate(*db, "admin", "02001", 2, ""));
        return false;
    });
}

TEST_F(TagStore, UsersKeepTheirOwnCounterWhenTheShopSaysSo)
{
    gSystemConfig.TagUseDiv = 1;
    gSystemConfig.TagDiv = 2;
    gSystemConfig.Brn = QStringLiteral("K");
    gLoginInfo.User_Id = QStringLiteral("user1");

    TTagInfo info;
    LoadUserTagInfo(*db, "user1", info);
    EXPECT_EQ(info.User_Id, "user1");
    EXPECT_EQ(info.Tag_No, "01001");
    EXPECT_EQ(info.Tag_Brn, "K");
    EXPECT_EQ(info.Tag_Div, 2);

    info.Tag_No = NextTagNo(info.Tag_No, info.Tag_Div);
    info.Tag_Color = QStringLiteral("00FFFF");
    // No connection is passed here, so reading the row back through *db also proves that the
    // update was committed.
    UpdateUserTagInfo(info);

    TTagInfo reread;
    LoadUserTagInfo(*db, "user1", reread);
    EXPECT_EQ(reread.Tag_No, "01002");
    EXPECT_EQ(reread.Tag_Color, "00FFFF");
    EXPECT_EQ(tagRow("user1").GetString("Modify_Id"), "user1");
    EXPECT_EQ(tagRow("admin").GetString("Current_Tag_No"), "01001");
    // One entry means that the update was journalled once and that loading wrote nothing.
    EXPECT_EQ(journal(), QStringList{TableDiv::UserTagInfo + "/01"});
}

TEST_F(TagStore, SharedCounterReadsAndWritesTheRowOfAdmin)
{
    gSystemConfig.TagUseDiv = 0;
    gLoginInfo.User_Id = QStringLiteral("user2");
    TTagInfo info;
    LoadUserTagInfo(*db, "user2", info);
    EXPECT_EQ(info.User_Id, "admin");
    info.Tag_No = QStringLiteral("03500");
    UpdateUserTagInfo(info);

    EXPECT_EQ(tagRow("admin").GetString("Current_Tag_No"), "03500");
    // The row belongs to admin, yet Modify_Id names the signed-in user, so it stays visible who
    // moved the shared counter.
    EXPECT_EQ(tagRow("admin").GetString("Modify_Id"), "user2");
    EXPECT_EQ(tagRow("user2").GetString("Current_Tag_No"), "01001");
    TTagInfo other;
    // A third user gets 03500 as well, since with a shared counter the name passed in does not
    // choose the row.
    LoadUserTagInfo(*db, "user3", other);
    EXPECT_EQ(other.Tag_No, "03500");
}

TEST_F(TagStore, UserWithoutARowStartsAtTheFirstNumberOfTheKind)
{
    gSystemConfig.TagUseDiv = 1;
    for (int kind : {0, 1, 2, 3}) {
        gSystemConfig.TagDiv = kind;
        TTagInfo info;
        // A stale number is put in first to prove that loading overwrites it even when no row is
        // found.
        info.Tag_No = QStringLiteral("left over");
        LoadUserTagInfo(*db, "newcomer", info);
        EXPECT_EQ(info.Tag_No, FirstTagNo(kind)) << kind;
        EXPECT_EQ(info.Tag_Color, "FFFFFF");
        EXPECT_EQ(info.Tag_Div, kind);
    }
}

TEST_F(TagStore, StorageErrorsReachTheScreen)
{
    exec("Drop Table Tb_User_TagInfo");
    TTagInfo info;
    EXPECT_THROW(LoadUserTagInfo(*db, "admin", info), std::exception);
    // The defaults are built without touching the table, so the exception comes from the update
    // itself.
    EXPECT_THROW(UpdateUserTagInfo(DefaultUserTagInfo("admin")), std::exception);
    exec("Drop Table Tb_Laundry_Good");
    EXPECT_THROW(CheckTagNoDuplicate("admin", "01001", 2, ""), std::exception);
}

TEST(TagNumbers, DuplicateCheckLooksAtTodaysGarments)
{
    FixedClock clock(QStringLiteral("2024-03-09 18:30:00"));
    const TDBHashMap map = TagNoDupCheckParams("kim", "01005", 2, "AB");
    EXPECT_EQ(map.Keys(), QStringList({"Tag_UserId", "Tag_No", "Tag_Div", "Tag_Brn", "Search_Date"}));
    EXPECT_EQ(map.GetString("Tag_UserId"), "kim");
    EXPECT_EQ(map.GetString("Tag_No"), "01005");
    EXPECT_EQ(map.GetInt("Tag_Div"), 2);
    EXPECT_EQ(map.GetString("Tag_Brn"), "AB");
    // Only the day of the stopped clock is used, 18:30 is dropped; the search compares dates.
    EXPECT_EQ(map.GetString("Search_Date"), "2024-03-09");
}

TEST(TagNumbers, SharedCounterWorksOnTheRowOfAdmin)
{
    TempShop shop(false);
    gSystemConfig.TagDiv = 1;
    gSystemConfig.Brn = QStringLiteral("AB");
    gLoginInfo.User_Id = QStringLiteral("kim");

    gSystemConfig.TagUseDiv = 0;
    // Asked for kim, but the shared counter turns the user into admin. Number, kind, prefix and
    // colour are starting values, as no row has been read.
    TTagInfo shared = DefaultUserTagInfo("kim");
    EXPECT_EQ(shared.User_Id, "admin");
    EXPECT_EQ(shared.Tag_No, "1001");
    EXPECT_EQ(shared.Tag_Div, 1);
    EXPECT_EQ(shared.Tag_Brn, "AB");
    EXPECT_EQ(shared.Tag_Color, "FFFFFF");

    gSystemConfig.TagUseDiv = 1;
    TTagInfo own = DefaultUserTagInfo("kim");
    EXPECT_EQ(own.User_Id, "kim");

    // Lays a stored row over the defaults: number and colour change to 2005 and 00FF00.
    ApplyUserTagInfoRow(own, TDBHashMap{{"User_Id", "kim"}, {"Current_Tag_No", "2005"}, {"Tag_Color", "00FF00"}});
    EXPECT_EQ(own.Tag_No, "2005");
    EXPECT_EQ(own.Tag_Color, "00FF00");
    const TDBHashMap update = UserTagInfoUpdateParams(own);
    // Prefix and kind are not among the written columns; they come from the shop's settings, so
    // the row keeps only number and colour.
    EXPECT_EQ(update.Keys(), QStringList({"User_Id", "Current_Tag_No", "Tag_Color", "Modify_Id"}));
    EXPECT_EQ(update.GetString("Current_Tag_No"), "2005");
    EXPECT_EQ(update.GetString("Modify_Id"), "kim");
}
