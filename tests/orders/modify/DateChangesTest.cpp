/*
 * Runs the date changes and the release cancel of TLaundryModify against the shop's database, with
 * a scripted date dialog. The tests put a garment into the status and times they need, take its
 * record and call the operation. They then read back garment, customer, lines and journal. The
 * status is set again between steps, since the operations depend on what is stored at that moment.
 * One test covers a reception date that has to reach rows the grid would not show.
 */
#include "ModifyFixture.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uQueryRunner.h"

#include <gtest/gtest.h>

namespace {

// Adds the scripted date dialog and a garment that is already released, the starting point of the
// release cancels.
class DateChanges : public ModifyShop
{
protected:
    // Answers the date dialog with text. If handed is given, it receives the date the dialog was
    // opened with; the pointer is kept in the handler, so its target must still exist when the
    // operation runs.
    void chooseDate(const QString &text, QString *handed = nullptr)
    {
        dialogs.date = [text, handed](QString &date) {
            // Read before the next statement overwrites the same string.
            if (handed)
                *handed = date;
            date = text;
            return int(mrOk);
        };
    }
    // A released garment of the reception with 10,000 charged and `paid` paid.
    Reception released(qint64 paid, const QVariant &completion)
    {
        Reception r = receive({{10000}}, {.cash = paid});
        setGarment(r.garmentIdx(1), {{"Laundry_Status", "04"}, {"Out_Time", "2024-06-14 12:00:00.000"},
                                     {"Completion_Time", completion}});
        // Puts the customer where a release leaves them: the unpaid part sits in Out_Amt instead
        // of In_Amt, and both counts are zero. With 4000 paid of 10000, Out_Amt is 6000.
        setCustomer(customerId, {{"In_Amt", 0}, {"Out_Amt", 10000 - paid}, {"Stay_Count", 0}, {"Complete_Count", 0}});
        // Taken again after the preparation, so that journal(mark) holds only what the tested
        // operation writes.
        mark = journalCount();
        return r;
    }
};

} // namespace

TEST_F(DateChanges, CancellingAReleaseMovesTheUnpaidAmountBackInsideAndTheGarmentBackToItsState)
{
    struct Case
    {
        const char *name;
        QVariant completion;
        qint64 paid;
        qint64 outAmtBefore;
        const char *status;
        qint64 inAmt, outAmt, stay, complete;
    };
    // The unpaid part, 10000 - 4000 = 6000, moves from Out_Amt back to In_Amt. With only 2000 in
    // Out_Amt it stops at 0 instead of going negative, while In_Amt still gets the full 6000. A
    // fully paid garment moves nothing and leaves the 3000 alone. A stored completion time brings
    // status 03 and counts as complete; without one the garment returns to 00.
    const Case cases[] = {
        {"completed", "2024-06-14 11:30:00.000", 4000, 6000, "03", 6000, 0, 1, 1},
        {"never_completed", QVariant(), 4000, 6000, "00", 6000, 0, 1, 0},
        {"out_amt_too_small", QVariant(), 4000, 2000, "00", 6000, 0, 1, 0},
        {"all_paid", QVariant(), 10000, 3000, "00", 0, 3000, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Reception r = released(c.paid, c.completion);
        // Replaces the value set by released, so that Out_Amt may differ from what this garment
        // owes.
        setCustomer(customerId, {{"Out_Amt", c.outAmtBefore}});
        const int backupsBefore = backups();
        const TModifyOutcome outcome = modify().CancelOutTime(record(r.lineIdx(1, 0)));
        ASSERT_TRUE(outcome.Committed());
        EXPECT_TRUE(outcome.CustomerChanged);
        const TDBHashMap g = garment(r.garmentIdx(1));
        EXPECT_EQ(g.GetString("Laundry_Status"), c.status);
        EXPECT_TRUE(g.GetVariant("Out_Time").isNull());
        const TDBHashMap k = customer();
        EXPECT_EQ(k.GetInt("In_Amt"), c.inAmt);
        EXPECT_EQ(k.GetInt("Out_Amt"), c.outAmt);
        EXPECT_EQ(k.GetInt("Stay_Count"), c.stay);
        EXPECT_EQ(k.GetInt("Complete_Count"), c.complete);
        EXPECT_EQ(backups(), backupsBefore + 1);
        EXPECT_EQ(journal(mark), (QStringList{"035/00", "034/01", "043/01"}));
        // The next case starts from a shop of its own customer.
        customerId = addCustomer();
    }
}

TEST_F(DateChanges, AReleaseCancelIsRefusedByTheStoredStatusAndForAWithdrawnCustomer)
{
    Reception r = released(0, QVariant());
    // The record shows a released garment throughout; the loop changes only the stored rows, so
    // the refusals cannot come from the record.
    const TModifyRecord shown = record(r.lineIdx(1, 0));
    struct Case
    {
        const char *name;
        QVariant stored;
        int customerStatus;
        QString text;
    };
    const Case cases[] = {
        {"cancelled_meanwhile", "05", 0, "이미 취소된 상품입니다.\\n다시 취소할 수 없습니다."},
        {"taken_back_meanwhile", "03", 0, "출고 전 상품입니다.\\n출고된 상품만 출고 취소가 가능합니다."},
        {"withdrawn", "04", 9, "탈퇴한 고객입니다.\\n탈퇴한 고객은 상품을 취소할 수 없습니다."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Status and customer are both written in each round because the cases share one
        // reception. The last case puts the garment back to 04, which leaves the withdrawn
        // customer as the only reason to refuse.
        setGarment(r.garmentIdx(1), {{"Laundry_Status", c.stored}});
        setCustomer(customerId, {{"Status", c.customerStatus}});
        const QStringList before = DatabaseSnapshot(db());
        presenter.alerts.clear();
        const TModifyOutcome outcome = modify().CancelOutTime(shown);
        // Only the absence of a commit is checked, not which kind of refusal it was; the alert
        // text tells the cases apart.
        EXPECT_FALSE(outcome.Committed());
        EXPECT_FALSE(outcome.CustomerChanged);
        EXPECT_EQ(presenter.alerts, QStringList{c.text});
        EXPECT_EQ(DatabaseSnapshot(db()), before);
    }
}

TEST_F(DateChanges, CompletionScheduleAndReleaseTimesAreWrittenWithTheirStamps)
{
    Reception r = receive({{10000}}, {});
    setGarment(r.garmentIdx(1), {{"Laundry_Status", "04"}, {"Completion_Time", "2024-06-14 11:30:00.000"},
                                 {"Out_Time", "2024-06-14 12:00:00.000"}});

    QString handed;
    // The dialog is opened with the stored time in full but answers to the minute, and the stored
    // value gets ":00.000" appended.
    chooseDate("2024-06-15 09:05", &handed);
    TModifyOutcome outcome = modify().ChangeCompletionTime(record(r.lineIdx(1, 0)));
    ASSERT_TRUE(outcome.Committed());
    EXPECT_EQ(handed, "2024-06-14 11:30:00.000");
    EXPECT_EQ(garment(r.garmentIdx(1)).GetString("Completion_Time"), "2024-06-15 09:05:00.000");
    EXPECT_EQ(garment(r.garmentIdx(1)).GetString("Laundry_Status"), "04") << "the status stays";

    // The schedule keeps the day alone, so the 00:00 does not appear in the stored value.
    chooseDate("2024-06-20 00:00");
    // The garment goes to 03 for the schedule change and back to 04 before the release time is
    // changed.
    setGarment(r.garmentIdx(1), {{"Laundry_Status", "03"}});
    outcome = modify().ChangeOutScheduleDay(record(r.lineIdx(1, 0)));
    ASSERT_TRUE(outcome.Committed());
    EXPECT_TRUE(outcome.ReleaseCountChanged);
    EXPECT_FALSE(outcome.CustomerChanged);
    EXPECT_EQ(garment(r.garmentIdx(1)).GetString("Out_Schedule_Date"), "2024-06-20");

    setGarment(r.garmentIdx(1), {{"Laundry_Status", "04"}});
    chooseDate("2024-06-16 18:40");
    ASSERT_TRUE(modify().ChangeOutTime(record(r.lineIdx(1, 0))).Committed());
    const TDBHashMap g = garment(r.garmentIdx(1));
    EXPECT_EQ(g.GetString("Out_Time"), "2024-06-16 18:40:00.000");
    EXPECT_EQ(g.GetString("Modify_Id"), "clerk");
    // Three changes were committed but there is one entry, the one of the release time; the
    // completion and schedule changes add none.
    EXPECT_EQ(journal(mark), QStringList{"043/01"});
}

TEST_F(DateChanges, TheSameCompletionOrScheduleWritesNothingButTheSameReleaseTimeIsWritten)
{
    Reception r = receive({{10000}}, {});
    // Change_Time is emptied so that a later value proves a write, even when the release time
    // itself comes out the same.
    setGarment(r.garmentIdx(1), {{"Laundry_Status", "04"}, {"Completion_Time", "2024-06-14 11:30:00.000"},
                                 {"Out_Time", "2024-06-14 12:00:00.000"}, {"Change_Time", QVariant()}});
    chooseDate("2024-06-14 11:30");
    EXPECT_EQ(modify().ChangeCompletionTime(record(r.lineIdx(1, 0))).Outcome, TModifyOutcome::Unchanged);
    setGarment(r.garmentIdx(1), {{"Laundry_Status", "03"}});
    // Only the day is compared: 08:00 makes no difference, as the garment is already scheduled for
    // 2024-06-14.
    chooseDate("2024-06-14 08:00");
    EXPECT_EQ(modify().ChangeOutScheduleDay(record(r.lineIdx(1, 0))).Outcome, TModifyOutcome::Unchanged);
    EXPECT_EQ(journalCount(), mark);

    setGarment(r.garmentIdx(1), {{"Laundry_Status", "04"}});
    // The same minute as the stored release time. Unlike the two changes above, this is committed,
    // stamped and journalled.
    chooseDate("2024-06-14 12:00");
    EXPECT_TRUE(modify().ChangeOutTime(record(r.lineIdx(1, 0))).Committed());
    EXPECT_FALSE(garment(r.garmentIdx(1)).GetVariant("Change_Time").isNull());
    EXPECT_EQ(journal(mark), QStringList{"043/01"});
}

TEST_F(DateChanges, AReceptionDateChangeReachesEveryGarmentAndLineOfTheReceptionByKey)
{
    // Three garments; the third cancelled and one line of the second cancelled, so that a grid of
    // live lines does not show them: they change all the same.
    Reception r = receive({{10000, 2000}, {5000}, {3000}}, {});
    setLine(r.lineIdx(1, 1), {{"Cancel_YN", 1}});
    setGarment(r.garmentIdx(3), {{"Laundry_Status", "05"}});
    setGarment(r.garmentIdx(2), {{"Laundry_Status", "04"}});
    // A second reception that must keep its date, to show that the change stops at the key of the
    // first.
    Reception other = receive({{7000}}, {});

    chooseDate("2024-06-10 16:20");
    // The record is a line of the second garment, yet the first and third have to follow, so the
    // clicked row serves only to find the reception.
    ASSERT_TRUE(modify().ChangeRecvDate(record(r.lineIdx(2, 0))).Committed()) << "a released garment passes";
    const QString time = "2024-06-10 16:20:00.000";
    EXPECT_EQ(cell("Select Recv_Date From Tb_Laundry Where Idx = :I", {{"I", r.laundry.GetInt("Idx")}}).toString(), "2024-06-10");
    for (int g = 1; g <= 3; ++g) {
        EXPECT_EQ(garment(r.garmentIdx(g)).GetString("Recv_Date"), "2024-06-10") << g;
        EXPECT_EQ(garment(r.garmentIdx(g)).GetString("Recv_Time"), time) << g;
    }
    // The cancelled line of the first garment, then the line of the cancelled third garment.
    EXPECT_EQ(line(r.lineIdx(1, 1)).GetString("Recv_Time"), time);
    EXPECT_EQ(line(r.lineIdx(3, 0)).GetString("Recv_Time"), time);
    EXPECT_EQ(garment(other.garmentIdx(1)).GetString("Recv_Date"), "2024-06-14") << "another reception stays";
    const QStringList j = journal(mark);
    EXPECT_EQ(countOf(j, "042/01"), 1);
    EXPECT_EQ(countOf(j, "043/01"), 3);
    // Lines per garment are 2 + 1 + 1 = 4, with the cancelled one included; leaving it out would
    // give 3.
    EXPECT_EQ(countOf(j, "044/01"), 4);
}
