// The customer register's search conditions and bulk changes on a shop database.
#include "../routines/ShopFixture.h"
#include "FixedClock.h"

#include "customers/uCustomerData.h"
#include "foundation/uQueryRunner.h"

#include <algorithm>

using namespace CustomerRegister;

namespace {

// Checks the register's search and bulk changes directly on a shop database, without any screen.
// Search conditions pass through SearchParams into a parameter map, which SelectCustomers turns
// into rows. Withdrawal, restore and type change take ticked customers and are judged by the
// customer rows, the backup table and the change journal. The clock is fixed in April 2019, so
// last month is always 2019-03. Tests that read the journal empty Tb_SyncData after seeding, so
// that it lists only the changes under test.
TConditions cond(int div, const QString &text, int type = 0, int rank = 0, int visit = 0, const QString &from = {},
                 const QString &to = {})
{
    return TConditions{div, text, type, rank, visit, from, to};
}

// Wraps the shop database in short helpers that seed customers and ranks, run a search and read
// rows back.
class CustomerRegisterTest : public ShopTest
{
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        // This user is later expected as the one who modified and backed up the customers.
        gLoginInfo.User_Id = QStringLiteral("clerk");
    }

    // Inserts the customer first and then sets type and last visit by an update; an empty QVariant
    // leaves the customer without a visit.
    qint64 customer(const QString &name, int status, int type, const QVariant &lastVisit)
    {
        const qint64 id = addCustomer(name, QStringLiteral("01012345678"), status);
        TDBHashMap values{{"Id", id}, {"Customer_Type", type}, {"Last_VisitTime", lastVisit}};
        QueryRunner::Exec(*db, "Update Tb_Customer Set Customer_Type = :Customer_Type, Last_VisitTime = :Last_VisitTime Where Id = :Id",
                          values);
        return id;
    }
    // Only the month and the rate vary between calls, as the searches here select by these two.
    void rank(qint64 id, const QString &month, int rate)
    {
        QueryRunner::Exec(*db, "Insert Into Tb_Customer_Rank(Statistic_Ym, Customer_Id, Amt_Rank, Amt_Rank_Rate, Total_Amt) "
                               "Values(:Ym, :Id, 1, :Rate, 50000)",
                          TDBHashMap{{"Ym", month}, {"Id", id}, {"Rate", rate}});
    }
    // Returns the ids in the order the query gives them, so a comparison with an expected list
    // checks the order too.
    QList<qint64> found(const TConditions &conditions)
    {
        TDBHashMap map;
        EXPECT_TRUE(SearchParams(conditions, map));
        QList<qint64> ids;
        for (const TDBHashMap &row : SelectCustomers(map))
            ids.append(row.GetInt("Id"));
        return ids;
    }
    int count(const QString &sql) { return int(QueryRunner::Scalar(*db, sql).toLongLong()); }
    // The customer must exist, because first() needs at least one row.
    TDBHashMap row(qint64 id)
    {
        return QueryRunner::Rows(*db, "Select * From Tb_Customer Where Id = :Id", TDBHashMap{{"Id", id}}).first();
    }
    // Copies the customer's present values as a ticked row would carry them, so it has to be
    // called after the updates that a test relies on.
    TTickedRow ticked(qint64 id)
    {
        const TDBHashMap r = row(id);
        return TTickedRow{id, r.GetString("Name"), int(r.GetInt("Status")), r.GetInt("In_Amt"), r.GetInt("Out_Amt"),
                          int(r.GetInt("Sms_RecvAgree")), int(r.GetInt("Adv_RecvAgree")), r.GetString("Phone_No")};
    }

    // Fixes both the month used for ranks and the time stamped on a withdrawal.
    FixedClock clock{QStringLiteral("2019-04-10 09:00:00")};
};

} // namespace

TEST_F(CustomerRegisterTest, ConditionsSelectTheCustomersOfEachSearchKindTypeRankAndVisitWindow)
{
    const qint64 a = customer("가나다", 0, 1, "2019-01-01 00:00:00.000");
    // The last millisecond of March, which a window ending in 2019.03 must still include.
    const qint64 b = customer("나비", 0, 2, "2019-03-31 23:59:59.999");
    const qint64 c = customer("박탈퇴", 9, 1, "2019-02-01 10:00:00.000");
    // One millisecond before 2019 begins, so just outside a window that starts in 2019.01.
    const qint64 d = customer("다람쥐", 0, 1, "2018-12-31 23:59:59.999");
    // Never visited, so neither the visited nor the not-visited search may list this customer.
    const qint64 e = customer("마을", 0, 1, QVariant());
    rank(a, "2019-03", 10);
    rank(b, "2019-03", 50);
    rank(d, "2019-02", 10); // not last month's: counts as 100
    const qint64 receiptA = addReception(a, "2019-03-01");
    addGood(addReception(b, "2019-03-02"), "12345", "2019-03-02");

    struct Case {
        const char *what;
        // In the cases below, types 0 and -2 both give the joined and -1 the withdrawn. Rank 9
        // keeps rates up to 10 and rank 5 up to 50. Visit 1 asks for a visit within the months and
        // visit 2 for a last visit before the first month, whatever the second one is.
        TConditions conditions;
        // A text search drops the other conditions: the trimmed name finds the withdrawn customer
        // although type, rank and visits would rule him out. A tag text without digits sets no
        // condition at all, so even the withdrawn one is listed.
        QList<qint64> expected;
    } cases[] = {
        {"all types list the joined", cond(0, "", 0), {a, b, d, e}},
        {"joined members", cond(0, "", -2), {a, b, d, e}},
        {"withdrawn members", cond(0, "", -1), {c}},
        {"one type", cond(0, "", 2), {b}},
        {"top 10 % of last month", cond(0, "", 0, 9), {a}},
        {"top 50 %", cond(0, "", 0, 5), {a, b}},
        {"visited in the window", cond(0, "", 0, 0, 1, "2019.01", "2019.03"), {a, b}},
        {"not visited since the window", cond(0, "", 0, 0, 2, "2019.01", "2000.01"), {d}},
        {"from after to visits nobody", cond(0, "", 0, 0, 1, "2019.03", "2019.01"), {}},
        {"a text lists every status", cond(1, " 박 ", -2, 9, 1, "2019.03", "2019.03"), {c}},
        {"tag number with a hyphen", cond(4, "12-345"), {b}},
        {"receipt number after a sign", cond(6, "#" + QString::number(receiptA)), {a}},
        {"tag kind with letters has no condition", cond(4, "abc"), {a, b, c, d, e}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(found(c.conditions), c.expected) << c.what;
}

TEST_F(CustomerRegisterTest, TheIntegratedSearchFindsTagsAndReceiptsWithEverySearchSettingOff)
{
    const qint64 a = customer("가", 0, 1, QVariant());
    const qint64 b = customer("나", 0, 1, QVariant());
    const qint64 receipt = addReception(a, "2019-03-01");
    addGood(addReception(b, "2019-03-02"), "54321", "2019-03-02");
    // With these four switched off, only tags and receipt numbers are left for the integrated
    // search to match.
    gSystemConfig.CustomerNameSearch = gSystemConfig.CustomerIdSearch = gSystemConfig.PhoneNoSearch = gSystemConfig.AddressSearch = 0;
    EXPECT_EQ(found(cond(0, "54321")), QList<qint64>{b});
    EXPECT_EQ(found(cond(0, QString::number(receipt))), QList<qint64>{a});
    EXPECT_EQ(found(cond(0, "가")), QList<qint64>({a, b})) << "a text that makes no condition lists everyone";
}

TEST_F(CustomerRegisterTest, TheMapCarriesLastMonthsRanksTheRateAndTheVisitTimes)
{
    TDBHashMap map;
    ASSERT_TRUE(SearchParams(cond(0, "", 3, 0, 1, "2019.01", "2019.02"), map));
    EXPECT_EQ(map.GetString("Statistic_Ym"), "2019-03");
    // Rank 0 sets no limit, which is carried as a rate of 100.
    EXPECT_EQ(map.GetInt("Amt_Rank_Rate"), 100);
    EXPECT_EQ(map.GetInt("Status"), 0);
    EXPECT_EQ(map.GetInt("Customer_Type"), 3);
    EXPECT_EQ(map.GetString("Fr_Visit_Date"), "2019-01-01 00:00:00.000");
    // The closing month runs to its last millisecond, so 2019.02 ends on the 28th.
    EXPECT_EQ(map.GetString("To_Visit_Date"), "2019-02-28 23:59:59.999");
    ASSERT_TRUE(SearchParams(cond(0, "", 0, 0, 2, "2019.01", "2019.02"), map));
    EXPECT_EQ(map.GetString("NoVisit_Date"), "2019-01-01 00:00:00.000");
    // The same map was filled with a closing date by the first call, so its absence shows that old
    // conditions do not linger.
    EXPECT_FALSE(map.ContainsKey("To_Visit_Date"));
}

TEST_F(CustomerRegisterTest, AnImpossibleMonthStopsOnlyASearchWithAVisitCondition)
{
    // The marker entry shows whether a refused search has changed the caller's map.
    TDBHashMap map{{"Untouched", 1}};
    QString why;
    // A month past 12, a half-filled mask, an empty mask and a year of two digits.
    for (const char *month : {"2019.13", "2019.0_", "____.__", "19.01"}) {
        EXPECT_FALSE(SearchParams(cond(0, "", 0, 0, 1, month, "2019.01"), map, &why)) << month;
        // The second month is checked for the not-visited search too, although that search selects
        // by the first. The reason is an optional argument and is left out here.
        EXPECT_FALSE(SearchParams(cond(0, "", 0, 0, 2, "2019.01", month), map)) << month;
        EXPECT_FALSE(why.isEmpty());
        EXPECT_TRUE(map.ContainsKey("Untouched"));
    }
    // Without a visit condition the months are not examined, so the same impossible month passes.
    EXPECT_TRUE(SearchParams(cond(0, "", 0, 0, 0, "2019.13", "2019.13"), map));
}

TEST_F(CustomerRegisterTest, WithdrawalSkipsCustomersWithUnpaidAmountsOrGarmentsAndWithdrawsTheRest)
{
    const qint64 a = customer("가", 0, 1, QVariant());
    const qint64 owing = customer("나", 0, 1, QVariant());
    const qint64 c = customer("다", 0, 1, QVariant());
    const qint64 goods = customer("라", 0, 1, QVariant());
    exec(QStringLiteral("Update Tb_Customer Set In_Amt = 3000 Where Id = %1").arg(owing));
    addGood(addReception(goods, "2019-04-01"), "11111", "2019-04-01");
    const qint64 released = customer("마", 0, 1, QVariant());
    // A garment with this status does not hold up the withdrawal, unlike the one added above
    // without it.
    addGood(addReception(released, "2019-03-01"), "22222", "2019-03-01", TDBHashMap{{"Laundry_Status", "04"}});
    exec("Delete From Tb_SyncData");

    QStringList refusals;
    const auto result = WithdrawCustomers({ticked(a), ticked(owing), ticked(c), ticked(goods), ticked(released)},
                                          [&](const QString &text) { refusals.append(text); });
    // Refused customers do not change the overall result; they are reported through the callback
    // while the others go ahead.
    EXPECT_EQ(result, TBulkResult::Done);
    ASSERT_EQ(refusals.size(), 2);
    // The line breaks are still a backslash and an n here, two characters each.
    EXPECT_EQ(refusals[0], QStringLiteral("미수금이 존재합니다.\\n미수금  처리 후 탈퇴처리 하시기 바랍니다.\\n\\n고객명 : [%1] 나").arg(owing));
    EXPECT_EQ(refusals[1], QStringLiteral("접수상품이 존재합니다.\\n접수상품 처리 후 탈퇴처리 하시기 바랍니다.\\n\\n고객명 : [%1] 라").arg(goods));
    for (const qint64 id : {a, c, released}) {
        EXPECT_EQ(row(id).GetInt("Status"), 9);
        // Only the beginning is compared, so a fraction of a second may follow.
        EXPECT_TRUE(row(id).GetString("Out_Time").startsWith("2019-04-10 09:00:00"));
        EXPECT_EQ(row(id).GetString("Modify_Id"), "clerk");
    }
    EXPECT_EQ(row(owing).GetInt("Status"), 0);
    EXPECT_EQ(row(goods).GetInt("Status"), 0);
    // The backups hold status 0, the state before the withdrawal, and there are three because the
    // refused customers get none.
    EXPECT_EQ(count("Select Count(*) From Tb_Customer_Backup Where Backup_Id = 'clerk' And Status = 0"), 3);
    // Each withdrawn customer adds the same pair of entries, in this order; the two refused ones
    // add nothing.
    EXPECT_EQ(journal(), QStringList({"035/00", "034/01", "035/00", "034/01", "035/00", "034/01"}));
}

TEST_F(CustomerRegisterTest, AWithdrawnRowAmongTheTickedAbandonsTheWholeWithdrawal)
{
    const qint64 a = customer("가", 0, 1, QVariant());
    const qint64 out = customer("나", 9, 1, QVariant());
    exec("Delete From Tb_SyncData");
    int refused = 0;
    // The joined customer comes first, so his withdrawal has to be undone when the second row
    // turns out to be withdrawn already.
    EXPECT_EQ(WithdrawCustomers({ticked(a), ticked(out)}, [&](const QString &) { ++refused; }), TBulkResult::WrongState);
    EXPECT_EQ(row(a).GetInt("Status"), 0) << "the row before it is rolled back";
    EXPECT_EQ(count("Select Count(*) From Tb_Customer_Backup"), 0);
    EXPECT_TRUE(journal().isEmpty());
    // A wrong state is told by the result alone, not through the refusal callback.
    EXPECT_EQ(refused, 0);

    // The mirror case: restoring needs withdrawn rows, and the joined one in second place undoes
    // the restore before it.
    EXPECT_EQ(RestoreCustomers({ticked(out), ticked(a)}), TBulkResult::WrongState);
    EXPECT_EQ(row(out).GetInt("Status"), 9);
    EXPECT_EQ(RestoreCustomers({ticked(out)}), TBulkResult::Done);
    EXPECT_EQ(row(out).GetInt("Status"), 0);
    EXPECT_TRUE(row(out).GetVariant("Out_Time").isNull());
    // Only the one successful restore leaves entries; both abandoned attempts leave none.
    EXPECT_EQ(journal(), QStringList({"035/00", "034/01"}));
}

TEST_F(CustomerRegisterTest, ATypeChangeBacksUpEveryCustomerAndResetsTheirRate)
{
    const qint64 a = customer("가", 0, 2, QVariant());
    const qint64 b = customer("나", 0, 1, QVariant());
    // A rate that differs from the new type's 7.5, so the reset can be seen.
    exec("Update Tb_Customer Set Discount_Rate = 33");
    exec("Insert Into Tb_Customer_Type(Name, Discount_Rate) Values('우수', 7.5)");
    const qint64 vip = QueryRunner::Scalar(*db, "Select Idx From Tb_Customer_Type Where Name = '우수'").toLongLong();
    exec("Delete From Tb_SyncData");
    ChangeCustomerType({a, b}, vip);
    for (const qint64 id : {a, b}) {
        EXPECT_EQ(row(id).GetInt("Customer_Type"), vip);
        EXPECT_DOUBLE_EQ(row(id).GetDouble("Discount_Rate"), 7.5);
    }
    EXPECT_EQ(journal(), QStringList({"035/00", "034/01", "035/00", "034/01"}));

    exec("Delete From Tb_SyncData");
    // No type has this key. The call must throw and leave customer, journal and backups as they
    // were.
    EXPECT_THROW(ChangeCustomerType({a}, 999), std::exception);
    EXPECT_EQ(row(a).GetInt("Customer_Type"), vip);
    EXPECT_TRUE(journal().isEmpty());
    // Both backups come from the first change; the failed one added none.
    EXPECT_EQ(count("Select Count(*) From Tb_Customer_Backup"), 2);
}

TEST_F(CustomerRegisterTest, MessagesGoOnlyToCustomersWhoAgreedToBothWithAMobileNumber)
{
    struct Case {
        // Only the value 1 counts as consent, so a 2 in either place excludes the customer just as
        // 0 does.
        int sms, adv;
        QString phone;
        bool recipient;
    } cases[] = {
        {1, 1, "010-1234-5678", true}, {1, 0, "01012345678", false}, {0, 1, "01012345678", false},
        {2, 1, "01012345678", false},  {1, 2, "01012345678", false}, {1, 1, "1234567", false},
        {1, 1, "", false},             {1, 1, "0212345678", true},
    };
    QList<TTickedRow> rows;
    // Raised before each row is built, so the ids and names run from 1 to 8 in the order of the
    // cases.
    int id = 0;
    for (const Case &c : cases)
        rows.append(TTickedRow{++id, QStringLiteral("고객%1").arg(id), 0, 1000, 2000, c.sms, c.adv, c.phone});
    const QList<TMsgSendList> recipients = MessageRecipients(rows);
    // Cases 1 and 8 remain; a number of seven digits and an empty one are left out in spite of
    // both consents.
    ASSERT_EQ(recipients.size(), 2);
    EXPECT_EQ(recipients[0].Customer_Id, 1);
    EXPECT_EQ(recipients[0].Customer_Name, "고객1");
    // The hyphens of 010-1234-5678 are removed.
    EXPECT_EQ(recipients[0].Phone_No, "01012345678");
    // The sum of the two unpaid amounts, 1000 + 2000.
    EXPECT_EQ(recipients[0].Total_OutstandingAmt, 3000);
    EXPECT_EQ(recipients[0].Count, 0);
    EXPECT_EQ(recipients[1].Customer_Id, 8);
}
