/*
 * Runs the charge and service changes of TLaundryModify against the shop's database, with scripted
 * answers in place of the dialogs. A test books a reception, adjusts the stored rows where it
 * needs to, sets the dialog answer and passes the record of a line to the operation. It then reads
 * back the lines, the garment and the customer's In_Amt, and in some tests the journal. Refusals
 * are checked by comparing a snapshot of the database taken before the call with one taken after
 * it.
 */
#include "ModifyFixture.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uQueryRunner.h"

#include <gtest/gtest.h>

namespace {

using Operation = TModifyOutcome (TLaundryModify::*)(const TModifyRecord &);

// Sets the grade, line charge and number dialogs together, so that one test body can run all three
// charge operations without knowing which dialog each of them opens.
class ChargeChanges : public ModifyShop
{
protected:
    // Every charge dialog answers the same new received charge (flags and grade unchanged).
    void answerCharge(qint64 charge)
    {
        // The charge is captured by value because the handler is stored in dialogs and runs after
        // answerCharge has returned.
        dialogs.grade = [charge](TGradeChange &v) {
            v.NCharge = charge;
            v.RCharge = charge;
            return int(mrOk);
        };
        dialogs.lineCharge = [charge](TLineChargeEntry &v) {
            v.NCharge = charge;
            return int(mrOk);
        };
        // This dialog hands over text, so the number is written as plain digits, without a
        // thousands separator.
        dialogs.number = [charge](QString &text) {
            text = QString::number(charge);
            return int(mrOk);
        };
    }
};

// Pairs an operation with the name that marks its failures in the trace. The three operations
// share one signature, which lets a loop call them through the member pointer.
struct ChargeOp
{
    const char *name;
    Operation op;
};

const ChargeOp kChargeOps[] = {
    {"grade", &TLaundryModify::ChangeNCharge},
    {"line_charge", &TLaundryModify::ChangeTechnicalAndRepairCharge},
    {"received", &TLaundryModify::ChangeRCharge},
};

} // namespace

TEST_F(ChargeChanges, EveryChargeChangeMovesTheUnpaidAmountByFinalMinusOld)
{
    struct Case
    {
        qint64 charge, paid, to;
        qint64 inAmtDelta;
    };
    // In_Amt starts as charge minus paid and moves by the new charge minus the old one. In the
    // second case it goes from 10000 - 5000 = 5000 to 3000, which is 8000 - 5000. In the third it
    // ends at 0, the lowest value that can be reached, since a charge below the paid amount is
    // refused.
    const Case cases[] = {
        {10000, 10000, 15000, 5000}, // raised above what was paid
        {10000, 5000, 8000, -2000},  // lowered, still above what was paid
        {10000, 5000, 5000, -5000},  // lowered to what was paid: nothing owed any more
        {10000, 0, 0, -10000},       // nothing paid: down to nothing
    };
    for (const ChargeOp &op : kChargeOps) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(op.name) + " " + std::to_string(c.to) + " paid " + std::to_string(c.paid));
            // A new customer for each round keeps the unpaid amounts of earlier rounds out of
            // In_Amt; the ASSERT below depends on it.
            customerId = addCustomer();
            Reception r = receive({{c.charge}}, {.cash = c.paid});
            const qint64 inAmt = customer().GetInt("In_Amt");
            ASSERT_EQ(inAmt, c.charge - c.paid);
            answerCharge(c.to);
            TLaundryModify m = modify();
            const TModifyOutcome outcome = (m.*op.op)(record(r.lineIdx(1, 0)));
            ASSERT_TRUE(outcome.Committed());
            EXPECT_TRUE(outcome.CustomerChanged);
            EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("RCharge"), c.to);
            EXPECT_EQ(customer().GetInt("In_Amt"), inAmt + c.inAmtDelta);
            EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("IAmt"), c.paid) << "what was paid stays";
        }
    }
}

TEST_F(ChargeChanges, AChargeBelowWhatWasPaidIsRefusedWithThePaidAmount)
{
    Reception r = receive({{15000}}, {.cash = 12000});
    for (const ChargeOp &op : kChargeOps) {
        SCOPED_TRACE(op.name);
        // One won below the 12000 paid; the cases above show that a charge equal to the paid
        // amount is still accepted.
        answerCharge(11999);
        // The three operations share one presenter and one reception, so the alert of the previous
        // round has to go before the list is compared as a whole.
        presenter.alerts.clear();
        const QStringList before = DatabaseSnapshot(db());
        TLaundryModify m = modify();
        EXPECT_EQ((m.*op.op)(record(r.lineIdx(1, 0))).Outcome, TModifyOutcome::Refused);
        // The doubled backslash puts a backslash and the letter n into the expected text, not a
        // line break.
        EXPECT_EQ(presenter.alerts, QStringList{"입금액보다 낮은 금액으로 변경할 수 없습니다.\\n\\n현재 입금액: 12,000원"});
        EXPECT_EQ(DatabaseSnapshot(db()), before);
    }
}

TEST_F(ChargeChanges, TheTransactionRefusesAChargeBelowWhatWasPaidSinceTheGridWasFilled)
{
    Reception r = receive({{15000}}, {});
    const TModifyRecord shown = record(r.lineIdx(1, 0)); // nothing paid on the screen
    // Changed after the record was taken: shown still says nothing is paid while the stored line
    // says 12000. A check on the record alone would let 5000 through, so the refusal has to come
    // from the stored row, and the outcome is Failed instead of Refused.
    setLine(r.lineIdx(1, 0), {{"IAmt", 12000}});
    const QStringList before = DatabaseSnapshot(db());
    answerCharge(5000);
    EXPECT_EQ(modify().ChangeRCharge(shown).Outcome, TModifyOutcome::Failed);
    EXPECT_EQ(presenter.alerts, QStringList{"입금액보다 낮은 금액으로 변경할 수 없습니다.\\n\\n현재 입금액: 12,000원"});
    EXPECT_EQ(DatabaseSnapshot(db()), before);
}

TEST_F(ChargeChanges, TheGradeChangeStoresGradeFlagsAndChargesAndClearsTheDiscounts)
{
    Reception r = receive({{10000}}, {});
    // Only the line is changed here. The customer's In_Amt stays at the 10000 from the reception,
    // although the line now carries 9000.
    setLine(r.lineIdx(1, 0), {{"DCharge", 1000}, {"RCharge", 9000}, {"Event_Idx", 3}, {"Event_Name", "봄"}});
    TGradeChange handed;
    dialogs.grade = [&](TGradeChange &v) {
        // Copied before the fields are overwritten, so that the values the dialog was opened with
        // can be checked afterwards.
        handed = v;
        v.GoodDiv = 2;
        v.NCharge = 20000;
        v.RCharge = 18000;
        v.HurryYn = 1;
        return int(mrOk);
    };
    ASSERT_TRUE(modify().ChangeNCharge(record(r.lineIdx(1, 0))).Committed());
    EXPECT_EQ(handed.NCharge, 10000);
    EXPECT_EQ(handed.ServiceCode, "00");
    const TDBHashMap l = line(r.lineIdx(1, 0));
    EXPECT_EQ(l.GetInt("NCharge"), 20000);
    EXPECT_EQ(l.GetInt("RCharge"), 18000);
    EXPECT_EQ(l.GetInt("DCharge"), 0);
    EXPECT_TRUE(l.GetVariant("Event_Name").isNull());
    const TDBHashMap g = garment(r.garmentIdx(1));
    EXPECT_EQ(g.GetInt("Good_Div"), 2);
    EXPECT_EQ(g.GetInt("Hurry_Yn"), 1);
    // The move is counted from the stored received charge, not from the normal charge: 18000 -
    // 9000 = 9000 on top of the 10000 already owed.
    EXPECT_EQ(customer().GetInt("In_Amt"), 10000 + 9000);
    // The order of the entries is part of the check; the received charge change further down
    // writes the first two the other way round.
    EXPECT_EQ(journal(mark), (QStringList{"043/01", "044/01", "035/00", "034/01"}));
}

TEST_F(ChargeChanges, AnUnchangedGradeAndChargeWritesNothingEvenWhenTheNormalChargeDiffers)
{
    Reception r = receive({{10000}}, {});
    setLine(r.lineIdx(1, 0), {{"DCharge", 1000}, {"RCharge", 9000}});
    // Only the normal charge differs, 12000 against the stored 10000. The received charge stays at
    // 9000 and the grade and flags are untouched, and that alone counts as no change.
    dialogs.grade = [](TGradeChange &v) {
        v.NCharge = 12000;
        v.RCharge = 9000;
        return int(mrOk);
    };
    EXPECT_EQ(modify().ChangeNCharge(record(r.lineIdx(1, 0))).Outcome, TModifyOutcome::Unchanged);
    // The same holds for the received charge dialog: 9000 equals the stored RCharge, though not
    // the NCharge of 10000.
    answerCharge(9000);
    EXPECT_EQ(modify().ChangeRCharge(record(r.lineIdx(1, 0))).Outcome, TModifyOutcome::Unchanged);
    EXPECT_EQ(journalCount(), mark);
}

TEST_F(ChargeChanges, TheReceivedChargeKeepsALoweringAsSurchargeColumnAndRaisesTheNormalCharge)
{
    struct Case
    {
        const char *typed;
        qint64 nCharge, rCharge, sCharge;
    };
    // SCharge is what the received charge lacks to the normal one: 8000 typed against 10000 leaves
    // 2000. Typing 12000 lifts the normal charge along with it, so nothing is left over. Text that
    // is no number counts as 0 and puts the whole 10000 into SCharge.
    const Case cases[] = {{"8000", 10000, 8000, 2000}, {"12000", 12000, 12000, 0}, {"abc", 10000, 0, 10000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        customerId = addCustomer();
        Reception r = receive({{10000}}, {});
        QString handed;
        dialogs.number = [&](QString &text) {
            handed = text;
            text = QString::fromLatin1(c.typed);
            return int(mrOk);
        };
        ASSERT_TRUE(modify().ChangeRCharge(record(r.lineIdx(1, 0))).Committed());
        EXPECT_EQ(handed, "10000");
        const TDBHashMap l = line(r.lineIdx(1, 0));
        EXPECT_EQ(l.GetInt("NCharge"), c.nCharge);
        EXPECT_EQ(l.GetInt("RCharge"), c.rCharge);
        EXPECT_EQ(l.GetInt("SCharge"), c.sCharge);
        EXPECT_EQ(journal(mark), (QStringList{"044/01", "043/01", "035/00", "034/01"}));
    }
}

TEST_F(ChargeChanges, TheServiceChoiceAddsNewItemsChangesTheServiceAndRepairSizesAndRemovesNothing)
{
    // One garment with three lines; the first stays the service line and the next two are turned
    // into a technical and a repair line below.
    Reception r = receive({{10000, 3000, 2000}}, {});
    // Line 2 is technical item 7, line 3 repair 5 of size "S".
    setLine(r.lineIdx(1, 1), {{"Service_Code", QVariant()}, {"Technical_Idx", 7}, {"Technical_Name", "발수"}});
    setLine(r.lineIdx(1, 2), {{"Service_Code", QVariant()}, {"Repair_Idx", 5}, {"Repair_Name", "기장"}, {"Repair_Data01", "S"},
                              {"Cell_MergeString", "M1"}});
    const qint64 inAmt = customer().GetInt("In_Amt");
    const int backupsBefore = backups();
    TServiceChoiceInput handed;
    dialogs.service = [&](const TServiceChoiceInput &in, TServiceChoice &out) {
        // The input is gathered from all lines of the garment: the record belongs to the repair
        // line, yet the service code and the technical item of the other two arrive as well.
        handed = in;
        out.HasService = true;
        out.ServiceCode = "01";
        out.ServiceName = "물세탁";
        // A charge that must not turn up anywhere: the garment already has a service line, which
        // takes the new code and name but keeps its 10000.
        out.ServiceCharge = 99999;
        // Item 7 is already on the garment and gets no second line; item 8 is new and does.
        out.Technical.insert(7, {7, "발수", 3000, {}});
        out.Technical.insert(8, {8, "항균", 1500, {}});
        // Repair 5 exists, so only its size moves from "S" to "M". Repair 6 is new and free, which
        // separates adding a line from moving the customer's amount.
        out.Repair.insert(5, {5, "기장", 2000, "M"});
        out.Repair.insert(6, {6, "단추", 0, {}});
        return int(mrOk);
    };
    const TModifyOutcome outcome = modify().ChangeService(record(r.lineIdx(1, 2)));
    ASSERT_TRUE(outcome.Committed());
    EXPECT_TRUE(outcome.CustomerChanged);
    EXPECT_EQ(handed.ServiceCode, "00");
    EXPECT_EQ(handed.Technical.keys(), QList<qint64>{7});
    EXPECT_EQ(handed.Repair.value(5).toString(), "S");

    const TDBHashMap service = line(r.lineIdx(1, 0));
    EXPECT_EQ(service.GetString("Service_Code"), "01");
    EXPECT_EQ(service.GetString("Service_Name"), "물세탁");
    EXPECT_EQ(service.GetInt("RCharge"), 10000) << "a changed service keeps its charges";
    EXPECT_EQ(line(r.lineIdx(1, 2)).GetString("Repair_Data01"), "M");
    const TDBHashMapList added =
        rows("Select * From Tb_Laundry_Proc Where Laundry_Good_Idx = :G And Idx > :L Order by Idx",
             {{"G", r.garmentIdx(1)}, {"L", r.lineIdx(1, 2)}});
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added[0].GetInt("Technical_Idx"), 8);
    EXPECT_EQ(added[0].GetString("Technical_Name"), "항균");
    EXPECT_EQ(added[0].GetInt("RCharge"), 1500);
    EXPECT_EQ(added[0].GetString("Service_Name"), "");
    EXPECT_EQ(added[0].GetString("Cell_MergeString"), "M1") << "the clicked line's merge string";
    EXPECT_EQ(added[0].GetString("Recv_Time"), "2024-06-14 11:00:00.000");
    EXPECT_EQ(added[1].GetInt("Repair_Idx"), 6);
    EXPECT_EQ(added[1].GetInt("RCharge"), 0);
    // Three booked lines plus the two added ones, none of them cancelled.
    EXPECT_EQ(cell("Select Count(*) From Tb_Laundry_Proc Where Laundry_Good_Idx = :G And Cancel_YN = 0", {{"G", r.garmentIdx(1)}}).toInt(), 5);
    EXPECT_EQ(customer().GetInt("In_Amt"), inAmt + 1500);
    EXPECT_EQ(backups(), backupsBefore + 1) << "only the line with a charge moves the customer";
}

TEST_F(ChargeChanges, AGarmentWithoutAServiceLineGetsOneAtTheChosenServicesCharge)
{
    Reception r = receive({{3000}}, {});
    // Taking the service code off the only line leaves the garment with a technical item and no
    // service.
    setLine(r.lineIdx(1, 0), {{"Service_Code", QVariant()}, {"Technical_Idx", 7}, {"Technical_Name", "발수"}});
    const qint64 inAmt = customer().GetInt("In_Amt");
    dialogs.service = [](const TServiceChoiceInput &in, TServiceChoice &out) {
        EXPECT_EQ(in.ServiceCode, "");
        out.HasService = true;
        out.ServiceCode = "02";
        out.ServiceName = "다림질";
        // Here the chosen charge does count, because a line is added instead of changed; In_Amt
        // grows by the same 4000.
        out.ServiceCharge = 4000;
        return int(mrOk);
    };
    ASSERT_TRUE(modify().ChangeService(record(r.lineIdx(1, 0))).Committed());
    const TDBHashMap added = rows("Select * From Tb_Laundry_Proc Where Service_Code = '02'").value(0);
    EXPECT_EQ(added.GetString("Service_Name"), "다림질");
    EXPECT_EQ(added.GetInt("RCharge"), 4000);
    EXPECT_TRUE(added.GetVariant("Technical_Idx").isNull());
    EXPECT_EQ(customer().GetInt("In_Amt"), inAmt + 4000);
}

TEST_F(ChargeChanges, ACancelledLineOfALiveGarmentIsRefusedAsACancelledGarmentIs)
{
    // The customer no longer owes a cancelled line: recharging it would move In_Amt for nothing.
    Reception r = receive({{10000, 4000}}, {});
    // Taken while the line is still live, so only the stored Cancel_YN can stop the change. The
    // 10000 line stays live, and with it the garment.
    const TModifyRecord shown = record(r.lineIdx(1, 1));
    setLine(r.lineIdx(1, 1), {{"Cancel_YN", 1}});
    const QStringList before = DatabaseSnapshot(db());
    answerCharge(6000);
    EXPECT_EQ(modify().ChangeRCharge(shown).Outcome, TModifyOutcome::Failed);
    EXPECT_EQ(presenter.alerts, QStringList{"취소된 상품입니다.\\n취소 상품은 접수금액을 변경할 수 없습니다."});
    EXPECT_EQ(DatabaseSnapshot(db()), before);
}
