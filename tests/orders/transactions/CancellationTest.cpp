/*
 * Runs the cancellations of TLaundryProcess against a real database. A test saves a reception
 * through the process itself, cancels a line, a garment, the whole reception or a line's payments,
 * then reads back the rows, the customer's counters and the count of drawer openings. The
 * customer's In_Amt is a running counter, so several tests compare it with unpaidInShop(), which
 * adds it up afresh from the lines. Refusals, previews and failures are checked by comparing a
 * snapshot of the database from before and after. receive() must come first, as it also sets the
 * mark from which journal entries are read.
 */
#include "LaundryFixture.h"

#include "FixedClock.h"

#include "tables/orders/OrderFixture.h"

#include "foundation/uDataModule.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

#include <gtest/gtest.h>

namespace {

// Holds a backslash and the letter n as two characters, not a line break.
const QString kReleasedText = QStringLiteral("출고된 상품입니다.\\n출고된 상품은 취소처리할 수 없습니다.");

class Cancellation : public LaundryShop
{
protected:
    void SetUp() override
    {
        LaundryShop::SetUp();
        // Lets a cash refund open the drawer; the test of the switched-off setting sets it to 0
        // itself.
        gSafeBoxConfig.AutoOpen = 1;
    }

    // A reception of today, saved the way the counter saves it.
    Reception receive(std::initializer_list<std::initializer_list<qint64>> garments, const Money &money,
                      qint64 goodIdx = kPlainGood)
    {
        Reception r(customerId, today);
        int tag = 1;
        // Tags run 01001, 01002 and so on. In the tests garments are counted from 1 and their
        // lines from 0, so lineIdx(2, 0) is the first line of the second garment.
        for (const auto &charges : garments)
            r.garment(goodIdx, QStringLiteral("010%1").arg(tag++, 2, 10, QLatin1Char('0')), charges);
        THashMap payment = PaymentMap(customerId, money);
        // EXPECT instead of ASSERT, because the function returns a value.
        EXPECT_TRUE(r.save(process, payment));
        // Taken after the save, so the reception's own entries do not mix with those of the
        // cancellation.
        journalMark = journalCount();
        return r;
    }
    TDBHashMap line(qint64 idx) { return rows("Select * From Tb_Laundry_Proc Where Idx = :Idx", {{"Idx", idx}}).value(0); }
    QString status(qint64 garment)
    {
        return cell("Select Laundry_Status From Tb_Laundry_Good Where Idx = :G", {{"G", garment}}).toString();
    }
    // The customer's unpaid amount as the lines hold it: what the counter must agree with.
    qint64 unpaidInShop()
    {
        // Counts live lines of garments with status 00 to 03. Released and cancelled garments stay
        // out, and so do cancelled lines even where their amounts do not cancel out.
        return cell("Select Coalesce(Sum(p.RCharge - p.IAmt), 0) From Tb_Laundry_Proc p"
                    " Join Tb_Laundry_Good g On g.Idx = p.Laundry_Good_Idx"
                    " Where p.Cancel_YN = 0 And g.Laundry_Status In ('00', '01', '02', '03')").toLongLong();
    }
    // The inner query sorts by Idx, so the flags read from the oldest row on: "0,1" means that the
    // first row is live and the second cancelled.
    QString liveFlags(const QString &table)
    {
        return cell(QStringLiteral("Select Group_Concat(Cancel_Div) From (Select Cancel_Div From %1 Order by Idx)").arg(table)).toString();
    }

    const QString today = QStringLiteral("2024-06-14");
    // The same day as today above, which makes a default reception one taken today.
    FixedClock clock{QStringLiteral("2024-06-14 11:00:00")};
    int drawerOpened = 0;
    // The drawer opens only once the refund is committed: another connection already sees it.
    bool refundVisibleWhenDrawerOpened = false;
    // The callback stands in for the drawer. It opens a connection of its own, because the one
    // that writes the refund would see its rows even before the commit and prove nothing.
    TLaundryProcess process{[this] {
        ++drawerOpened;
        TDBConnection other;
        other.DBOpen();
        refundVisibleWhenDrawerOpened =
            QueryRunner::Scalar(other, "Select Count(*) From Tb_Payment_Detail Where Cancel_Div = 1").toInt() > 0;
    }};
    int journalMark = 0;
};

} // namespace

TEST_F(Cancellation, ALineOfAReleasedGarmentIsRefusedAndTheWholeReceptionPassesItOver)
{
    Reception r = receive({{5000}, {3000}}, {.cash = 8000});
    // Set directly in the table, so the first garment is released while its line stays live and
    // paid.
    QueryRunner::Exec(db(), "Update Tb_Laundry_Good Set Laundry_Status = '04' Where Idx = :G", {{"G", r.garmentIdx(1)}});
    const QStringList before = DatabaseSnapshot(db());

    EXPECT_FALSE(process.CancelRecvLaundryProc(r.lineIdx(1, 0), 1));
    EXPECT_EQ(presenter.alerts, QStringList{kReleasedText});
    EXPECT_EQ(DatabaseSnapshot(db()), before);
    // Cancelling the garment as a whole is refused like cancelling its line, again without a
    // write.
    EXPECT_FALSE(process.CancelRecvLaundryGood(r.garmentIdx(1), 1));
    EXPECT_EQ(DatabaseSnapshot(db()), before);

    presenter.alerts.clear();
    // For the whole reception a released garment is no obstacle: the call succeeds without an
    // alert, the first garment stays 04 and the second becomes 05.
    EXPECT_TRUE(process.CancelRecvLaundry(r.laundry.GetInt("Idx"), 1));
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_EQ(status(r.garmentIdx(1)), "04");
    EXPECT_EQ(status(r.garmentIdx(2)), "05");
    EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("Cancel_YN"), 0);
}

TEST_F(Cancellation, AnAlreadyCancelledLineIsDoneWithoutAWrite)
{
    Reception r = receive({{5000}}, {});
    ASSERT_TRUE(process.CancelRecvLaundryProc(r.lineIdx(1, 0), 1));
    const QStringList before = DatabaseSnapshot(db());
    // Repeating a cancellation reports success, since the wanted state is already there.
    EXPECT_TRUE(process.CancelRecvLaundryProc(r.lineIdx(1, 0), 1));
    EXPECT_EQ(DatabaseSnapshot(db()), before);
    // An index without a line is a failure, but a silent one: no alert is raised.
    EXPECT_FALSE(process.CancelRecvLaundryProc(4242, 1));
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(Cancellation, TheGarmentGoesWithItsLastLiveLine)
{
    Reception r = receive({{8000, 2000}}, {});
    // Status 03 and Complete_Count are set together, so that the counter agrees with the garment
    // and can be seen to drop to 0 later.
    setCustomer(customerId, {{"Complete_Count", 1}});
    QueryRunner::Exec(db(), "Update Tb_Laundry_Good Set Laundry_Status = '03' Where Idx = :G", {{"G", r.garmentIdx(1)}});

    ASSERT_TRUE(process.CancelRecvLaundryProc(r.lineIdx(1, 0), 1));
    EXPECT_EQ(status(r.garmentIdx(1)), "03");
    // Of the unpaid 10,000 the cancelled line takes 8,000 away. The garment keeps its status and
    // its place in Stay_Count as long as one line is live.
    EXPECT_EQ(customer().GetInt("In_Amt"), 2000);
    EXPECT_EQ(customer().GetInt("Stay_Count"), 1);
    // Exactly three entries since the reception was saved, in this order.
    EXPECT_EQ(journal(journalMark), (QStringList{"044/01", "035/00", "034/01"}));

    ASSERT_TRUE(process.CancelRecvLaundryProc(r.lineIdx(1, 1), 1));
    // With the second line gone no live line is left, so the garment is cancelled too and both
    // counters go down by one.
    EXPECT_EQ(status(r.garmentIdx(1)), "05");
    const TDBHashMap c = customer();
    EXPECT_EQ(c.GetInt("In_Amt"), 0);
    EXPECT_EQ(c.GetInt("Stay_Count"), 0);
    EXPECT_EQ(c.GetInt("Complete_Count"), 0);
    // Nothing had been paid, so there is no cash to give back.
    EXPECT_EQ(drawerOpened, 0);
}

TEST_F(Cancellation, AnUnpaidLineLowersTheUnpaidAmountEvenBelowZero)
{
    Reception r = receive({{8000}}, {});
    // Set lower than the line's 8,000, so the subtraction has to pass zero: 3,000 - 8,000 =
    // -5,000. The counter is not held at 0.
    setCustomer(customerId, {{"In_Amt", 3000}});
    ASSERT_TRUE(process.CancelRecvLaundryProc(r.lineIdx(1, 0), 1));
    EXPECT_EQ(customer().GetInt("In_Amt"), -5000);
    EXPECT_EQ(cell("Select Count(*) From Tb_Payment").toInt(), 0);
}

TEST_F(Cancellation, ACashLineIsRefundedAndTheDrawerOpensAfterTheCommit)
{
    Reception r = receive({{8000}}, {.cash = 8000});
    ASSERT_TRUE(process.CancelRecvLaundryProc(r.lineIdx(1, 0), 1));
    EXPECT_EQ(liveFlags("Tb_Payment_Detail"), "1");
    EXPECT_EQ(liveFlags("Tb_Payment"), "1");
    EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("IAmt"), 0);
    // Neither the refund nor the removed line leaves anything owed: the 8,000 is unpaid again and
    // at once no longer due.
    EXPECT_EQ(customer().GetInt("In_Amt"), 0);
    EXPECT_EQ(drawerOpened, 1);
    EXPECT_TRUE(refundVisibleWhenDrawerOpened);

    // With automatic opening off, the second cash refund succeeds and the count stays at 1.
    gSafeBoxConfig.AutoOpen = 0;
    Reception other = receive({{3000}}, {.cash = 3000});
    ASSERT_TRUE(process.CancelRecvLaundryProc(other.lineIdx(1, 0), 1));
    EXPECT_EQ(drawerOpened, 1);
}

TEST_F(Cancellation, EveryCashPaymentOfTheLineIsRefundedAndAPaymentThatToppedUpStays)
{
    // The line gets 6,000 now and 2,000 later, which makes its 8,000. The top-up of 1,000 goes to
    // the balance instead.
    Reception r = receive({{8000}}, {.cash = 6000, .topUp = 1000});
    THashMap later = PaymentMap(customerId, {.cash = 2000, .inAmt = 2000});
    ASSERT_TRUE(process.OutstandingPayment(customerId, Chosen({r.garmentIdx(1)}), later));
    ASSERT_EQ(line(r.lineIdx(1, 0)).GetInt("IAmt"), 8000);

    ASSERT_TRUE(process.CancelRecvLaundryProc(r.lineIdx(1, 0), 1));
    EXPECT_EQ(liveFlags("Tb_Payment_Detail"), "1,1");
    // The first payment stays live although its detail is cancelled, because it also holds the
    // top-up; the second paid for this line alone and goes.
    EXPECT_EQ(liveFlags("Tb_Payment"), "0,1"); // the reception's payment credited the balance
    EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("IAmt"), 0);
    EXPECT_EQ(customer().GetInt("In_Amt"), 0);
    // Cancelling the line does not touch the money that was put on the balance.
    EXPECT_EQ(customer().GetInt("Balance"), 1000);
}

TEST_F(Cancellation, ACardPaymentGoesWholeAndKindTwoKeepsItAsBalance)
{
    // The kinds differ here in the balance: kind 2 turns the 20,000 into credit, kinds 1 and 3
    // leave it at 0.
    const struct {
        int kind;
        qint64 balance;
    } cases[] = {{1, 0}, {2, 20000}, {3, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        // Reset for each case, since kind 2 leaves 20,000 behind.
        setCustomer(customerId, {{"Balance", 0}});
        Reception r = receive({{12000}, {8000}}, {.card = 20000});
        ASSERT_TRUE(process.CancelRecvLaundryProc(r.lineIdx(1, 0), c.kind));
        // The newest payment is the one of this round; earlier rounds left theirs in the table.
        EXPECT_EQ(cell("Select Cancel_Div From Tb_Payment Order by Idx Desc Limit 1").toInt(), 1);
        EXPECT_EQ(cell("Select Count(*) From Tb_Payment_Detail Where Cancel_Div = 0").toInt(), 0);
        // The card payment covered both lines, so cancelling the first takes the second's 8,000 as
        // well, and that line is owed again.
        EXPECT_EQ(line(r.lineIdx(2, 0)).GetInt("IAmt"), 0);
        EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("Cancel_YN"), 1);
        EXPECT_EQ(customer().GetInt("In_Amt"), 8000);
        EXPECT_EQ(customer().GetInt("In_Amt"), unpaidInShop());
        EXPECT_EQ(customer().GetInt("Balance"), c.balance);
        EXPECT_EQ(drawerOpened, 0);
        // The other line, unpaid again, goes too, so that the next case starts from nothing owed.
        ASSERT_TRUE(process.CancelRecvLaundryProc(r.lineIdx(2, 0), c.kind));
        EXPECT_EQ(customer().GetInt("In_Amt"), 0);
    }
}

TEST_F(Cancellation, CashPaidWithACardKeepsTheUnpaidAmountTrue)
{
    Reception r = receive({{10000}}, {.cash = 3000, .card = 7000});
    ASSERT_TRUE(process.CancelRecvLaundryProc(r.lineIdx(1, 0), 1));
    // The card's 7,000 is taken off and the 3,000 in cash stays recorded on the cancelled line.
    EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("IAmt"), 3000);
    EXPECT_EQ(customer().GetInt("In_Amt"), 0);
    // Cancelled lines do not count as unpaid, so the sum over the lines is 0 as well, whatever
    // IAmt this line still has.
    EXPECT_EQ(customer().GetInt("In_Amt"), unpaidInShop());
}

TEST_F(Cancellation, EveryLiveCardPaymentOfTheLineGoes)
{
    Reception r = receive({{10000}}, {.card = 4000});
    THashMap later = PaymentMap(customerId, {.card = 6000, .inAmt = 6000});
    ASSERT_TRUE(process.OutstandingPayment(customerId, Chosen({r.garmentIdx(1)}), later));

    // The preview must name both card payments, the one at the reception and the later one, before
    // anything is cancelled.
    const TCancelPreview preview = process.PreviewCancel(TCancelKind::LaundryProc, r.lineIdx(1, 0));
    EXPECT_EQ(preview.Check, TCancelPreview::Cancellable);
    ASSERT_EQ(preview.CardPayments.size(), 2);
    ASSERT_TRUE(process.CancelRecvLaundryProc(r.lineIdx(1, 0), 2));
    EXPECT_EQ(liveFlags("Tb_Payment"), "1,1");
    // Kind 2 credits both payments, 4,000 + 6,000.
    EXPECT_EQ(customer().GetInt("Balance"), 10000);
    EXPECT_EQ(customer().GetInt("In_Amt"), 0);
}

TEST_F(Cancellation, MileageEarnedIsTakenBackAndMileageUsedGivenBack)
{
    earnMileage(10.0);
    setCustomer(customerId, {{"Mileage", 1000}, {"Balance", 5000}});
    Reception r = receive({{10000}}, {.cash = 6000, .balance = 3000, .mileage = 1000, .mileageDiv = 1}, kMileageGood);
    ASSERT_EQ(customer().GetInt("Mileage"), 900); // 1,000 - 1,000 used + 900 earned on 9,000
    ASSERT_TRUE(process.CancelRecvLaundryProc(r.lineIdx(1, 0), 1));
    // The 900 earned is taken back and the 1,000 used is returned: 900 - 900 + 1,000.
    EXPECT_EQ(customer().GetInt("Mileage"), 1000);
    // The 3,000 paid from the balance is returned too, from 2,000 back to 5,000.
    EXPECT_EQ(customer().GetInt("Balance"), 5000);
    // The 6,000 in cash is the part that opens the drawer.
    EXPECT_EQ(drawerOpened, 1);
}

TEST_F(Cancellation, TheCashShareOfACardPaymentGoesWithItAndIsNotTakenBackTwice)
{
    earnMileage(10.0, 10.0);
    // Cash 5,000 pays the first line, the card 10,000 the second: one payment, one approval.
    Reception r = receive({{5000}, {10000}}, {.cash = 5000, .card = 10000, .mileageDiv = 1}, kMileageGood);
    // Ten percent of both parts: 500 for the cash and 1,000 for the card.
    ASSERT_EQ(customer().GetInt("Mileage"), 1500);
    ASSERT_TRUE(process.CancelRecvProcPayment(r.lineIdx(1, 0), 1));
    EXPECT_EQ(liveFlags("Tb_Payment"), "1");
    // The call names the cash line, but its payment also holds the card amount, so both shares are
    // cancelled with it.
    EXPECT_EQ(liveFlags("Tb_Payment_Detail"), "1,1");
    EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("IAmt"), 5000);
    EXPECT_EQ(line(r.lineIdx(2, 0)).GetInt("IAmt"), 0);
    // The whole 1,500 goes at once, the cash share's 500 included.
    EXPECT_EQ(customer().GetInt("Mileage"), 0);
    // The second line's 10,000 is owed again, while the first keeps its IAmt of 5,000 and adds
    // nothing.
    EXPECT_EQ(customer().GetInt("In_Amt"), 10000);
    EXPECT_EQ(customer().GetInt("In_Amt"), unpaidInShop());

    // A share already cancelled elsewhere has settled its mileage there.
    Reception again = receive({{5000}, {10000}}, {.cash = 5000, .card = 10000, .mileageDiv = 1}, kMileageGood);
    // Marks the cash share as cancelled behind the process's back, without touching the mileage.
    QueryRunner::Exec(db(), "Update Tb_Payment_Detail Set Cancel_Div = 1 Where Laundry_Proc_Idx = :L",
                      {{"L", again.lineIdx(1, 0)}});
    const qint64 mileage = customer().GetInt("Mileage");
    ASSERT_TRUE(process.CancelRecvLaundryProc(again.lineIdx(2, 0), 1));
    // Just the card share's 1,000 is taken back. Taking the cash share's 500 again would lower the
    // mileage by 1,500.
    EXPECT_EQ(customer().GetInt("Mileage"), mileage - 1000);
}

TEST_F(Cancellation, TheTagOfAGarmentTakenTodayIsHandedOutAgain)
{
    // The shop's current tag stands at 01025 and the garment has 01023. It goes back to 01023 only
    // for a garment taken today under the tag kind still in force; the other two cases change one
    // of these conditions each.
    const struct {
        const char *name;
        QString recvDate;
        int tagKind;
        QString current;
    } cases[] = {
        {"taken today", "2024-06-14", 2, "01023"},
        {"taken yesterday", "2024-06-13", 2, "01025"},
        {"the shop's tag kind changed since", "2024-06-14", 1, "01025"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QueryRunner::Exec(db(), "Update Tb_User_TagInfo Set Current_Tag_No = '01025' Where User_Id = 'admin'");
        gSystemConfig.TagDiv = 2;
        Reception r(customerId, c.recvDate);
        r.garment(kPlainGood, "01023", {1000});
        THashMap payment = PaymentMap(customerId, {});
        ASSERT_TRUE(r.save(process, payment));
        // Set once more, because saving the reception may have moved the number and the
        // cancellation must start from 01025.
        QueryRunner::Exec(db(), "Update Tb_User_TagInfo Set Current_Tag_No = '01025' Where User_Id = 'admin'");
        // Changed after the save, so the garment was taken under kind 2 and is cancelled under the
        // kind of the case.
        gSystemConfig.TagDiv = c.tagKind;
        ASSERT_TRUE(process.CancelRecvLaundryGood(r.garmentIdx(1), 1));
        EXPECT_EQ(cell("Select Current_Tag_No From Tb_User_TagInfo Where User_Id = 'admin'").toString(), c.current);
    }
}

TEST_F(Cancellation, GivingBackALinesPaymentsLeavesTheLineToBePaidAgain)
{
    Reception r = receive({{8000}}, {.cash = 8000});
    ASSERT_TRUE(process.CancelRecvProcPayment(r.lineIdx(1, 0), 1));
    EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("Cancel_YN"), 0);
    EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("IAmt"), 0);
    // The line stays live, so its full charge is owed again; cancelling the line itself would have
    // left 0.
    EXPECT_EQ(customer().GetInt("In_Amt"), 8000);
    EXPECT_EQ(drawerOpened, 1);

    const QStringList before = DatabaseSnapshot(db());
    // No live payment is left, so the second call succeeds without a write and without opening the
    // drawer again.
    ASSERT_TRUE(process.CancelRecvProcPayment(r.lineIdx(1, 0), 1));
    EXPECT_EQ(DatabaseSnapshot(db()), before);
    EXPECT_EQ(drawerOpened, 1);
    EXPECT_FALSE(process.CancelRecvProcPayment(4242, 1));
}

TEST_F(Cancellation, APreviewTellsWhatTheCancellationWouldDoWithoutWriting)
{
    Reception r = receive({{5000}, {3000}}, {.card = 8000});
    const QStringList before = DatabaseSnapshot(db());
    const TCancelPreview whole = process.PreviewCancel(TCancelKind::Laundry, r.laundry.GetInt("Idx"));
    EXPECT_EQ(whole.Check, TCancelPreview::Cancellable);
    ASSERT_EQ(whole.CardPayments.size(), 1);
    // One payment covers both garments, so the preview shows the full 8,000.
    EXPECT_EQ(whole.CardPayments.first().GetInt("Card_Amt"), 8000);
    // An index without a line is refused without an alert, as the single alert checked below
    // confirms.
    EXPECT_EQ(process.PreviewCancel(TCancelKind::LaundryProc, 4242).Check, TCancelPreview::Refused);

    QueryRunner::Exec(db(), "Update Tb_Laundry_Good Set Laundry_Status = '04' Where Idx = :G", {{"G", r.garmentIdx(1)}});
    EXPECT_EQ(process.PreviewCancel(TCancelKind::LaundryGood, r.garmentIdx(1)).Check, TCancelPreview::Refused);
    EXPECT_EQ(presenter.alerts, QStringList{kReleasedText});
    // Puts the status back, so the snapshot can show that the previews themselves wrote nothing.
    QueryRunner::Exec(db(), "Update Tb_Laundry_Good Set Laundry_Status = '00' Where Idx = :G", {{"G", r.garmentIdx(1)}});
    EXPECT_EQ(DatabaseSnapshot(db()), before);

    // Cancels the card payment as a whole, the first garment's share included.
    ASSERT_TRUE(process.CancelRecvLaundryGood(r.garmentIdx(2), 1));
    EXPECT_EQ(process.PreviewCancel(TCancelKind::LaundryGood, r.garmentIdx(2)).Check, TCancelPreview::NothingToCancel);
    // The first line is still live but no longer has a payment to give back.
    EXPECT_EQ(process.PreviewCancel(TCancelKind::ProcPayment, r.lineIdx(1, 0)).Check, TCancelPreview::NothingToCancel);
}

TEST_F(Cancellation, AFailedCommitIsAFailureAndLeavesNothing)
{
    // A deferred foreign key (the connections enforce them) that any line update breaks: SQLite
    // refuses the commit itself, after every statement went through.
    ASSERT_TRUE(TfDataModule::Definition().ForeignKeys);
    Reception r = receive({{5000}}, {.cash = 3000});
    // Stays empty, so the value 1 that the trigger inserts below has no parent row and the
    // violation comes up at the commit.
    QueryRunner::Exec(db(), "Create Table Test_Parent(Id integer Primary Key)");
    QueryRunner::Exec(db(), "Create Table Test_Child(Parent integer References Test_Parent(Id) Deferrable Initially Deferred)");
    QueryRunner::Exec(db(), "Create Trigger Test_Orphan After Update On Tb_Laundry_Proc Begin"
                            " Insert Into Test_Child Values(1); End");
    // Taken after the test tables and the trigger exist, so the comparisons also cover them.
    const QStringList before = DatabaseSnapshot(db());

    EXPECT_FALSE(process.CancelRecvLaundryProc(r.lineIdx(1, 0), 1));
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_TRUE(presenter.alerts.first().contains("[Code : 1]"));
    EXPECT_EQ(DatabaseSnapshot(db()), before);
    // The refund of 3,000 was rolled back, so the drawer must stay shut.
    EXPECT_EQ(drawerOpened, 0);

    presenter.alerts.clear();
    // Pays the remaining 2,000 of the 5,000. This updates the line as well, so the same trigger
    // makes its commit fail, reported under a different code from the cancellation's.
    THashMap payment = PaymentMap(customerId, {.cash = 2000, .inAmt = 2000});
    EXPECT_FALSE(process.OutstandingPayment(customerId, Chosen({r.garmentIdx(1)}), payment));
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_TRUE(presenter.alerts.first().contains("[Code : 13]"));
    EXPECT_EQ(DatabaseSnapshot(db()), before);
}
