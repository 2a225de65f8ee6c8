// Completion and claims as laundry operations on a small shop: what they write, the customer's
// counters, and nothing left after a failure.
#include "RecordingPresenter.h"
#include "TempShop.h"
#include "tables/orders/OrderFixture.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "orders/release/uLaundryGarmentModel.h"
#include "orders/release/uLaundryTabData.h"
#include "orders/transactions/uLaundryProcess.h"

#include <gtest/gtest.h>

using namespace OrderFixture;

namespace {

// Runs completion, claims and photo changes directly against a temporary shop database, with no
// window. Each test sets the customer's counters to known numbers, adds receptions and garments,
// calls one operation and reads the tables back through the fixture's own connection. For the
// failure cases a database trigger breaks the write of one chosen garment, which shows whether the
// earlier writes are undone with it. Alerts end up in the recording presenter, where the tests
// count them.
class LaundryTabShop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The operations stamp this user on the rows they change; the completion test finds it in
        // Modify_Id.
        gLoginInfo.User_Id = QStringLiteral("clerk");
        c.DBOpen();
    }
    void TearDown() override { c.Release(); }

    qint64 number(const QString &sql, const TDBHashMap &params = {}) { return cell(c, sql, params).toLongLong(); }
    QString text(const QString &sql, const TDBHashMap &params = {}) { return cell(c, sql, params).toString(); }
    // Writes all four counters at once, overriding whatever adding the customer left in them, so
    // expected values can be worked out from the arguments. Call it before the operation under
    // test.
    void setCounters(qint64 customer, qint64 stay, qint64 complete, qint64 inAmt, qint64 outAmt)
    {
        QueryRunner::Exec(c, "Update Tb_Customer Set Stay_Count = :S, Complete_Count = :C, In_Amt = :I, Out_Amt = :O Where Id = :Id",
                          {{"S", stay}, {"C", complete}, {"I", inAmt}, {"O", outAmt}, {"Id", customer}});
    }
    // Makes every later write of that garment fail inside the operation's transaction.
    void failWritesOf(qint64 garment)
    {
        // The garment number is put into the text because SQLite allows no bound parameters in a
        // trigger. Abort undoes only the failing statement and keeps the transaction open, so
        // earlier writes vanish only if the operation rolls back. The trigger name is fixed, so
        // this works once per shop.
        QueryRunner::Exec(c, QStringLiteral("Create Trigger Fail_Good Before Update On Tb_Laundry_Good When New.Idx = %1"
                                            " Begin Select Raise(Abort, 'disk full'); End").arg(garment));
    }

    // Members are destroyed in reverse order, so the connection declared last goes before the shop
    // it was opened on.
    TempShop shop;
    RecordingPresenter presenter;
    TDBConnection c;
};

} // namespace

TEST_F(LaundryTabShop, CompletionPutsTheGarmentsInTheSlotAtOneTimeAndCountsEachGarmentOnce)
{
    const qint64 customer = addCustomer(c, "홍길동");
    setCounters(customer, 5, 2, 0, 0);
    const qint64 first = addReception(c, customer, "2024-06-01");
    const qint64 second = addReception(c, customer, "2024-06-02");
    // Garment a has a Good_Count of 2 and also gets two lines below. Neither may make it count
    // more than once.
    const qint64 a = addGood(c, first, "01", "10001", "2024-06-01", {{"Good_Count", 2}});
    const qint64 b = addGood(c, first, "00", "10002", "2024-06-01");
    const qint64 d = addGood(c, second, "02", "10003", "2024-06-02");
    const qint64 left = addGood(c, second, "01", "10004", "2024-06-02");
    for (const qint64 g : {a, a, b, d, left})
        addLine(c, g, 5000, 0);

    // The list as the tab shows it: garment a has two lines, chosen with one click.
    TLaundryGarmentModel model(TLaundryGarmentModel::CompletionColumns(false));
    model.Load(LaundryTabData::SelectInComplete(customer));
    ASSERT_EQ(model.RowCount(), 5);
    // The rows are a, a, b, d, left. Choosing row 0 takes row 1 with it, rows 2 and 3 choose b and
    // d, and row 4 stays unchosen.
    model.ToggleGroupChoice(0, model.ColumnOf(QStringLiteral("cxGoodName")), false);
    model.ToggleGroupChoice(2, model.ColumnOf(QStringLiteral("cxTagNo")), false);
    model.ToggleGroupChoice(3, model.ColumnOf(QStringLiteral("cxGoodName")), false);
    // Four chosen rows give three garments, because a garment with several lines is listed once.
    ASSERT_EQ(model.ChosenGarments(), (QList<qint64>{a, b, d}));

    // Taken after the setup, whose own writes may be journalled too, so that the difference
    // belongs to the completion alone.
    const qsizetype journalBefore = journalCodes(c).size();
    ASSERT_TRUE(TLaundryProcess().CompleteLaundryGood(customer, model.ChosenGarments(), 12));
    EXPECT_EQ(number("Select Count(*) From Tb_Laundry_Good Where Laundry_Status = '03' And Wardrobe_No = 12"), 3);
    // One distinct time across the three garments means that they share a single stamp instead of
    // each getting its own.
    EXPECT_EQ(number("Select Count(Distinct Completion_Time) From Tb_Laundry_Good Where Laundry_Status = '03'"), 1);
    EXPECT_EQ(text("Select Laundry_Status From Tb_Laundry_Good Where Idx = :I", {{"I", left}}), QStringLiteral("01"));
    EXPECT_EQ(text("Select Modify_Id From Tb_Laundry_Good Where Idx = :I", {{"I", d}}), QStringLiteral("clerk"));
    // Starts at 2 and rises by one for each garment completed, so a adds 1 despite its Good_Count
    // of 2.
    EXPECT_EQ(number("Select Complete_Count From Tb_Customer Where Id = :I", {{"I", customer}}), 2 + 3);
    EXPECT_EQ(number("Select Stay_Count From Tb_Customer Where Id = :I", {{"I", customer}}), 5) << "completion leaves the stay count";
    // The customer is written once per garment, not once with the total, which makes 3 + 3
    // entries.
    EXPECT_EQ(journalCodes(c).size() - journalBefore, 6) << "three garments and three customer writes, each journalled";
    EXPECT_TRUE(presenter.alerts.isEmpty());

    // The list afterwards holds the one garment left.
    model.Load(LaundryTabData::SelectInComplete(customer));
    EXPECT_EQ(model.RowCount(), 1);
}

// One completion would take -4 to -3, and the count is raised to 0 instead. From -1 the addition
// reaches 0 by itself, so only lower values show the floor.
TEST_F(LaundryTabShop, ACompletedCountBelowMinusOneEndsAtZero)
{
    const qint64 customer = addCustomer(c, "김철수");
    setCounters(customer, 1, -4, 0, 0);
    const qint64 laundry = addReception(c, customer, "2024-06-01");
    const qint64 g = addGood(c, laundry, "01", "10001", "2024-06-01");
    ASSERT_TRUE(TLaundryProcess().CompleteLaundryGood(customer, {g}, 3));
    EXPECT_EQ(number("Select Complete_Count From Tb_Customer Where Id = :I", {{"I", customer}}), 0);
}

TEST_F(LaundryTabShop, AFailingCompletionLeavesNothingAndSaysSo)
{
    const qint64 customer = addCustomer(c, "이영희");
    setCounters(customer, 3, 0, 0, 0);
    const qint64 laundry = addReception(c, customer, "2024-06-01");
    const qint64 a = addGood(c, laundry, "01", "10001", "2024-06-01");
    const qint64 b = addGood(c, laundry, "01", "10002", "2024-06-01");
    // The failing garment is second in the list, so there is work on the first one to undo.
    failWritesOf(b);
    EXPECT_FALSE(TLaundryProcess().CompleteLaundryGood(customer, {a, b}, 7));
    EXPECT_EQ(number("Select Count(*) From Tb_Laundry_Good Where Laundry_Status = '03'"), 0);
    EXPECT_EQ(number("Select Complete_Count From Tb_Customer Where Id = :I", {{"I", customer}}), 0);
    EXPECT_EQ(presenter.alerts.size(), 1) << "the failure is shown once";
}

// Runs the same claim on a garment in each status from 00 to 06 and compares every counter with a
// table of expected results.
TEST_F(LaundryTabShop, AClaimLowersTheCountersOfAGarmentStillInTheShopByItsStatus)
{
    // Stay 3, completed 2, in the shop 20,000 unpaid, released unpaid 9,000; each garment charged
    // 10,000 with 4,000 paid.
    struct Case { const char *status; qint64 stay, complete, inAmt, outAmt; bool backup; };
    // The unpaid part is 10,000 - 4,000 = 6,000, so In_Amt falls from 20,000 to 14,000 for
    // statuses 00 to 03, and the stay count from 3 to 2. Status 03 also lowers the completed count
    // from 2 to 1. From 04 on, the counters stay as they were.
    const Case cases[] = {
        {"00", 2, 2, 14000, 9000, true}, {"01", 2, 2, 14000, 9000, true}, {"02", 2, 2, 14000, 9000, true},
        {"03", 2, 1, 14000, 9000, true}, {"04", 3, 2, 20000, 9000, false}, {"05", 3, 2, 20000, 9000, false},
        {"06", 3, 2, 20000, 9000, false},
    };
    for (const Case &k : cases) {
        // A new customer for each status keeps one case's counters out of the next.
        const qint64 customer = addCustomer(c, QStringLiteral("고객%1").arg(QString::fromLatin1(k.status)));
        setCounters(customer, 3, 2, 20000, 9000);
        const qint64 laundry = addReception(c, customer, "2024-06-01");
        const qint64 g = addGood(c, laundry, QString::fromLatin1(k.status), "10001", "2024-06-01");
        // Counted after setCounters, since preparing the customer may leave backups of its own;
        // only the difference is compared.
        const qint64 backupsBefore = number("Select Count(*) From Tb_Customer_Backup Where Id = :I", {{"I", customer}});
        // The fields are customer, garment, reason, claim amount, charge and paid amount. The
        // claim amount of 3,000 has no part in the customer's counters.
        ASSERT_TRUE(TLaundryProcess().InsertLaundryClaim({{customer, g, QStringLiteral("단추 분실"), 3000, 10000, 4000}})) << k.status;
        const TDBHashMap params{{"I", customer}};
        EXPECT_EQ(number("Select Stay_Count From Tb_Customer Where Id = :I", params), k.stay) << k.status;
        EXPECT_EQ(number("Select Complete_Count From Tb_Customer Where Id = :I", params), k.complete) << k.status;
        EXPECT_EQ(number("Select In_Amt From Tb_Customer Where Id = :I", params), k.inAmt) << k.status;
        EXPECT_EQ(number("Select Out_Amt From Tb_Customer Where Id = :I", params), k.outAmt) << k.status;
        // One backup row appears exactly when the claim changes the customer, and none for
        // statuses 04 to 06.
        EXPECT_EQ(number("Select Count(*) From Tb_Customer_Backup Where Id = :I", params) - backupsBefore, k.backup ? 1 : 0) << k.status;
        EXPECT_EQ(text("Select Laundry_Status From Tb_Laundry_Good Where Idx = :I", {{"I", g}}), QStringLiteral("06")) << k.status;
        EXPECT_EQ(number("Select Claim_Amt From Tb_Laundry_Claim Where Laundry_Good_Idx = :I", {{"I", g}}), 3000) << k.status;
        EXPECT_EQ(text("Select Content From Tb_Laundry_Claim Where Laundry_Good_Idx = :I", {{"I", g}}), QStringLiteral("단추 분실"));
    }
}

// The counters start at 0, so both claims would push the counts negative if there were no floor.
// The paid garment has 5,000 - 5,000 = 0 outstanding, so only the unpaid one moves In_Amt.
TEST_F(LaundryTabShop, AClaimKeepsTheCountsAtZeroAndLowersOnlyTheCountForAPaidGarment)
{
    const qint64 customer = addCustomer(c, "박민수");
    setCounters(customer, 0, 0, 3000, 0);
    const qint64 laundry = addReception(c, customer, "2024-06-01");
    const qint64 unpaid = addGood(c, laundry, "01", "10001", "2024-06-01");
    const qint64 paid = addGood(c, laundry, "03", "10002", "2024-06-01");
    // Saved as the dialog leaves them untouched: no amount, no reason.
    ASSERT_TRUE(TLaundryProcess().InsertLaundryClaim({{customer, unpaid, QString(), 0, 8000, 0}, {customer, paid, QString(), 0, 5000, 5000}}));
    const TDBHashMap params{{"I", customer}};
    EXPECT_EQ(number("Select Stay_Count From Tb_Customer Where Id = :I", params), 0);
    EXPECT_EQ(number("Select Complete_Count From Tb_Customer Where Id = :I", params), 0);
    EXPECT_EQ(number("Select In_Amt From Tb_Customer Where Id = :I", params), 3000 - 8000) << "the amount has no floor";
    // Ifnull accepts a reason stored either as Null or as an empty text.
    EXPECT_EQ(number("Select Count(*) From Tb_Laundry_Claim Where Claim_Amt = 0 And Ifnull(Content, '') = ''"), 2);
    EXPECT_EQ(number("Select Count(*) From Tb_Laundry_Good Where Laundry_Status = '06'"), 2);
}

// The failure falls in the middle: the first garment has to be undone and the third must not be
// claimed either. All three belong to one call, so they succeed or fail together.
TEST_F(LaundryTabShop, AClaimFailingOnTheSecondOfThreeGarmentsLeavesNoneOfThem)
{
    const qint64 customer = addCustomer(c, "최지우");
    setCounters(customer, 3, 0, 30000, 0);
    const qint64 laundry = addReception(c, customer, "2024-06-01");
    const qint64 a = addGood(c, laundry, "01", "10001", "2024-06-01");
    const qint64 b = addGood(c, laundry, "01", "10002", "2024-06-01");
    const qint64 d = addGood(c, laundry, "01", "10003", "2024-06-01");
    failWritesOf(b);
    EXPECT_FALSE(TLaundryProcess().InsertLaundryClaim(
        {{customer, a, QString(), 1000, 10000, 0}, {customer, b, QString(), 1000, 10000, 0}, {customer, d, QString(), 1000, 10000, 0}}));
    EXPECT_EQ(number("Select Count(*) From Tb_Laundry_Claim"), 0);
    EXPECT_EQ(number("Select Count(*) From Tb_Laundry_Good Where Laundry_Status = '06'"), 0);
    EXPECT_EQ(number("Select Stay_Count From Tb_Customer Where Id = :I", {{"I", customer}}), 3);
    EXPECT_EQ(number("Select In_Amt From Tb_Customer Where Id = :I", {{"I", customer}}), 30000);
    // One alert for the whole call, not one per garment.
    EXPECT_EQ(presenter.alerts.size(), 1);
}

// No garment has been added, so 9999 matches nothing. The call must report failure and leave no
// claim row pointing at a missing garment.
TEST_F(LaundryTabShop, AClaimOnAGarmentNoLongerOnRecordFails)
{
    const qint64 customer = addCustomer(c, "정수빈");
    EXPECT_FALSE(TLaundryProcess().InsertLaundryClaim({{customer, 9999, QString(), 0, 0, 0}}));
    EXPECT_EQ(number("Select Count(*) From Tb_Laundry_Claim"), 0);
}

TEST_F(LaundryTabShop, APhotoChangeReplacesTheGarmentsPhotosAndAnEmptyListDeletesTheRow)
{
    const qint64 customer = addCustomer(c, "한가람");
    const qint64 laundry = addReception(c, customer, "2024-06-01");
    const qint64 g = addGood(c, laundry, "01", "10001", "2024-06-01");
    // An image number of 0 means that the garment has no photo row yet, so one is created; its Idx
    // is looked up next for the later calls.
    LaundryTabData::SaveGoodPhotos(0, g, {QStringLiteral("AA"), QStringLiteral("BB")});
    const qint64 image = number("Select Idx From Tb_Laundry_Image Where Laundry_Good_Idx = :G", {{"G", g}});
    ASSERT_GT(image, 0);
    LaundryTabData::SaveGoodPhotos(image, g, {QStringLiteral("CC")});
    EXPECT_EQ(text("Select Image_Data01 From Tb_Laundry_Image Where Idx = :I", {{"I", image}}), QStringLiteral("CC"));
    // Going from two photos to one must clear the second column. If only the given photos were
    // written, BB would remain beside CC.
    EXPECT_TRUE(cell(c, "Select Image_Data02 From Tb_Laundry_Image Where Idx = :I", {{"I", image}}).isNull());
    // An empty list removes the row itself instead of leaving one without photos.
    LaundryTabData::SaveGoodPhotos(image, g, {});
    EXPECT_EQ(number("Select Count(*) From Tb_Laundry_Image"), 0);
}
