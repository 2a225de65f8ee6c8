// The calling number as the caller-ID pop-up searches and logs it, and the call's log row.
#include "../routines/ShopFixture.h"
#include "FixedClock.h"

#include "foundation/uQueryRunner.h"
#include "shell/uCidCall.h"

// The length is checked after the 015 rule: of the two 13-digit rows, the one beginning with 015
// drops its 0 and passes with 12, while the one beginning with 010 keeps 13 and is refused.
// Hyphens are dropped as well, and a refused number comes back empty.
TEST(CidCall, TheCallingNumberLosesTheTelecomPrefixAndMustHave8To12Digits)
{
    struct Case {
        const char *delivered, *searched;
    } cases[] = {
        {"0151012345678", "151012345678"}, // 13 delivered, 12 after the prefix rule
        {"0158123456", "158123456"},       // 10 digits beginning with 015: searched without its 0
        {"0212345678", "0212345678"},      // Seoul, 10 digits, unchanged
        {"010-1234-5678", "01012345678"},
        {"1234567", ""},                   // 7 digits
        {"0101234567890", ""},             // 13 digits
        {"P", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CidCall::CallerNumber(QString::fromLatin1(c.delivered)), QString::fromLatin1(c.searched)) << c.delivered;
}

class CidCallLog : public ShopTest
{
protected:
    // Being a member, it is set before SetUp runs, so the dates and times expected below are this
    // one.
    FixedClock clock{QStringLiteral("2024-05-03 14:20:07")};
};

TEST_F(CidCallLog, ACallIsLoggedWithItsNumbersAndTheActionTakenLater)
{
    // Clears what the fixture's set-up journaled, so the last check sees the writes of this test
    // alone.
    exec("Delete From Tb_SyncData");
    const qint64 idx = CidCall::InsertCidLog({"01012345678", "070-1234-1234", 7, "201", "CL9", "MI9"});
    const TDBHashMap row = QueryRunner::Rows(*db, QStringLiteral("Select * From Tb_CidLog Where Idx = %1").arg(idx)).first();
    EXPECT_EQ(row.GetInt("Customer_Id"), 7);
    EXPECT_EQ(row.GetString("Caller_No"), "01012345678");
    EXPECT_EQ(row.GetString("Tel_No"), "07012341234");
    EXPECT_EQ(row.GetString("Recv_Date"), "2024-05-03");
    EXPECT_TRUE(row.GetString("Recv_Time").startsWith("2024-05-03 14:20:07"));
    EXPECT_EQ(row.GetString("Ci_Seqno"), "CL9");
    EXPECT_EQ(row.GetString("Mi_SeqNo"), "MI9");
    EXPECT_EQ(row.GetString("Call_State"), "201");
    EXPECT_EQ(row.GetInt("Proc_Link"), 0);
    CidCall::UpdateCidLog(idx, CidCall::plSearch);
    // The second update names row 0 and must leave no journal entry either: three calls in all,
    // two entries below.
    CidCall::UpdateCidLog(0, CidCall::plRelease); // no row: nothing
    const TDBHashMap after = QueryRunner::Rows(*db, QStringLiteral("Select * From Tb_CidLog Where Idx = %1").arg(idx)).first();
    EXPECT_EQ(after.GetInt("Proc_Link"), 3);
    EXPECT_EQ(after.GetInt("Customer_Id"), 7);
    EXPECT_EQ(journal(), QStringList({"057/00", "057/01"}));
}

TEST_F(CidCallLog, TheSearchFindsActiveCustomersByAnyOfTheirNumbersFirstByName)
{
    // Added in the reverse of name order, so a result sorted by Id would put b first and fail.
    const qint64 b = addCustomer("나중", "01011112222");
    const qint64 a = addCustomer("가장", "0299998888");
    // The shared number sits in another telephone column here, so the search has to look beyond
    // the first one.
    exec(QStringLiteral("Update Tb_Customer Set Tel_No03 = '01011112222' Where Id = %1").arg(a));
    addCustomer("탈퇴", "0233334444", 9);
    const TDBHashMapList shared = CidCall::SearchCaller("01011112222");
    ASSERT_EQ(shared.size(), 2);
    EXPECT_EQ(shared[0].GetInt("Id"), a);
    EXPECT_EQ(shared[1].GetInt("Id"), b);
    EXPECT_TRUE(CidCall::SearchCaller("0233334444").isEmpty()) << "a withdrawn customer's number is unregistered";
    EXPECT_TRUE(CidCall::SearchCaller("011112222").isEmpty()) << "numbers match whole";
    // The month before the fixed clock's 2024-05, the one whose ranking is shown.
    EXPECT_EQ(CidCall::CallerSearchParams("1").GetString("Statistic_Ym"), "2024-04");
}
