// The corrections of the shop-wide modify screen on a fixture shop: each is started on a row of
// the shop-wide list (every customer's lines) and runs the laundry screen's own operation with the
// row's customer; the card reversals against the terminal simulator.
#include "ModifyFixture.h"
#include "PrinterFixture.h"
#include "VanFixture.h"

#include "devices/uVanControl.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uQueryRunner.h"
#include "integrated/orders/uIntrOrderData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace LaundryList;

namespace {

// Puts two customers' receptions in one shop-wide list, so a correction that reaches the wrong
// customer shows up. Tests queue terminal answers in sims, start a correction with click() and
// then compare the database and the journal.
class IntrModify : public ModifyShop
{
protected:
    void SetUp() override
    {
        ModifyShop::SetUp();
        PrinterFixture::StartLog();
        PrinterFixture::SetPrinter({{"Device_Kind", 0}, {"Column_Size", 48}});
        presenter.confirmAnswer = mrOk;
        // Another customer's reception of the same day stands in the list before the one under test.
        const qint64 ours = customerId;
        // customerId is switched to the new customer while the other reception is made, then set
        // back. Without the restore the tests would work for the wrong customer.
        customerId = addCustomer();
        other = receive({{3000}}, {});
        otherCustomer = customerId;
        customerId = ours;
    }
    void TearDown() override
    {
        CloseLogger();
        ModifyShop::TearDown();
    }

    // The modify screen's list ("전체" of the day), searched again.
    void search()
    {
        // Button 3 searches with Cancel_YN 0, so a cancelled line is not in this list and cannot
        // be clicked.
        list.Fill(IntrSearchRows(IntrSearchMap({3, "2024-06-14", "2024-06-14", "", "", ""}).Map), {},
                  IntrCounting(TIntrScreen::Modify));
    }
    // Fills the list anew on each call, so record numbers from an earlier call may no longer fit.
    // A missing line records a failure and gives -1, which the caller must check before using it
    // as an index.
    int recordOf(qint64 lineIdx)
    {
        search();
        for (int r = 0; r < list.RecordCount(); ++r)
            if (list.Row(r).Int(cxLaundryProcIdx) == lineIdx)
                return r;
        ADD_FAILURE() << "line " << lineIdx << " is not listed";
        return -1;
    }
    // The correction the click on the row's cell starts, as the screen runs it.
    TModifyOutcome click(qint64 lineIdx, TModifyAction action)
    {
        const int r = recordOf(lineIdx);
        if (r < 0)
            return {};
        return IntrRunModify(dialogs, list.Row(r), action, IntrModifyVoice(QStringLiteral("TfLaundryIntrModify")), [this](TLaundryModify &m) {
            // Each reversal takes the next simulator in the order terminalAnswers() queued them,
            // so the answers must be queued before the click. With none queued, 0 < 0 fails and
            // the unexpected reversal is reported.
            m.SetVanSetup([this](TVanControl &van) {
                ASSERT_LT(exchanges, int(sims.size())) << "no reversal was expected";
                VanFixture::UseTerminal(*sims[size_t(exchanges)]);
                // The control reads its ticks from the simulator's clock, so both sides of the
                // exchange share one time.
                van.SetTickSource(sims[size_t(exchanges)]->clock());
                ++exchanges;
            });
            // Replaces the message sender with one that does nothing, so a correction under test
            // sends no message.
            m.SetMessageSender([](const TLaundryMsgValues &) {});
        });
    }

    // Writes a live approval (Cancel_Div 0) straight into the log for the current customerId and
    // returns its key. The key must be read right after the insert, before another insert changes
    // it.
    qint64 approval(qint64 amount, const QString &appNo)
    {
        QueryRunner::Exec(db(), "Insert Into Tb_Van_Log(Customer_Id, App_Gnb, Cancel_Div, Total_Amt, App_No, App_Date, Div_Month,"
                                " Card_Issuer_Name) Values(:C, 'D1', 0, :A, :N, '240614', '00', 'KB국민')",
                          {{"C", customerId}, {"A", amount}, {"N", appNo}});
        return db().GetLastIncrementValue();
    }
    // A reception of 10,000 paid 4,000 by card at the counter and 6,000 by card later: two live
    // approvals behind its one line.
    Reception receiveWithTwoApprovals()
    {
        Reception r(customerId, QStringLiteral("2024-06-14"));
        r.garment(kPlainGood, QStringLiteral("01001"), {10000});
        THashMap payment = PaymentMap(customerId, {.card = 4000});
        // The approval is inserted first because the payment carries its key; through Van_Log_Idx
        // the correction later finds which card approvals to reverse.
        payment.Add("Van_Log_Idx", approval(4000, "30001111"));
        EXPECT_TRUE(r.save(process, payment));
        THashMap later = PaymentMap(customerId, {.card = 6000, .inAmt = 6000});
        later.Add("Van_Log_Idx", approval(6000, "30002222"));
        EXPECT_TRUE(process.OutstandingPayment(customerId, Chosen({r.garmentIdx(1)}), later));
        // Moves the mark past the reception and both payments, so journal(mark) holds only what
        // the correction itself writes.
        mark = journalCount();
        return r;
    }
    // Queues one terminal exchange: an acknowledgement first, then the reply with the cancel
    // number. An empty number stands for a refusal.
    void terminalAnswers(const QString &cancelNo)
    {
        auto sim = std::make_unique<CardTerminalSim>(CardTerminalSim::Link::Tcp);
        sim->at(10, CardTerminalSim::acks(5));
        sim->at(40, CardTerminalSim::reply(CardTerminalSim::approvalFields("D2", "0", cancelNo)));
        sims.push_back(std::move(sim));
    }
    // Answers every card-cancel dialog with OK and kind 1, which in these tests leads to an
    // exchange with the terminal for each approval.
    void reverseEach()
    {
        dialogs.cardCancel = [](const TDBHashMap &, int &kind) {
            kind = 1;
            return int(mrOk);
        };
    }
    // Gives the Cancel_Div of each D1 row in order of insertion, so "1,0" means the first approval
    // is reversed and the second still live. The inner select sorts before the values are joined.
    QString cancelDivs()
    {
        return cell("Select Group_Concat(Cancel_Div) From (Select Cancel_Div From Tb_Van_Log Where App_Gnb = 'D1' Order by Idx)").toString();
    }

    TLaundryListModel list;
    Reception other{0, QString()};
    qint64 otherCustomer = 0;
    // Held by pointer, so a simulator keeps its address when the vector grows and its request can
    // still be read after the click.
    std::vector<std::unique_ptr<CardTerminalSim>> sims;
    // Both the index of the next simulator and the number of exchanges made so far.
    int exchanges = 0;
};

} // namespace

TEST_F(IntrModify, TheRowsCustomerIsTheOneTheCorrectionWorksFor)
{
    Reception r = receive({{8000}}, {});
    const int record = recordOf(r.lineIdx(1, 0));
    ASSERT_GE(record, 0);
    EXPECT_EQ(list.RecordCount(), 2) << "both customers' lines are listed";
    const TModifyCustomer customer = IntrRowCustomer(list.Row(record));
    EXPECT_EQ(customer.Id, customerId);
    // The list has exactly two rows, so the row that is not ours is the other customer's.
    EXPECT_EQ(IntrRowCustomer(list.Row(record == 0 ? 1 : 0)).Id, otherCustomer);
    // A touch that starts nothing writes nothing.
    for (TModifyAction action : {TModifyAction::None, TModifyAction::ChoiceRecord})
        EXPECT_EQ(IntrRunModify(dialogs, list.Row(record), action, IntrModifyVoice(QStringLiteral("TfLaundryIntrModify"))).Outcome,
                  TModifyOutcome::Unchanged);
    EXPECT_EQ(journalCount(), mark);
}

TEST_F(IntrModify, TwoLiveApprovalsAreEachShownAndReversedBeforeThePaymentsAreCancelled)
{
    Reception r = receiveWithTwoApprovals();
    terminalAnswers("40001111");
    terminalAnswers("40002222");
    reverseEach();
    const TModifyOutcome outcome = click(r.lineIdx(1, 0), TModifyAction::CancelIAmt);
    ASSERT_TRUE(outcome.Committed()) << presenter.alerts.join('|').toStdString();
    ASSERT_EQ(dialogs.shownApprovals.size(), 2);
    EXPECT_EQ(dialogs.shownApprovals[0].GetString("App_No"), "30001111");
    EXPECT_EQ(dialogs.shownApprovals[1].GetString("App_No"), "30002222");
    ASSERT_EQ(exchanges, 2);
    // Each simulator must have received its own approval number, which proves the order of the
    // reversals as well as their count.
    EXPECT_TRUE(QString::fromLatin1(sims[0]->request()).contains("30001111"));
    EXPECT_TRUE(QString::fromLatin1(sims[1]->request()).contains("30002222"));
    EXPECT_EQ(cancelDivs(), "1,1");
    EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("IAmt"), 0);
    // The 4,000 and 6,000 paid are both taken back, so the line's paid amount falls from 10,000 to
    // 0 and the customer's unpaid amount rises to 10,000.
    EXPECT_EQ(customer().GetInt("In_Amt"), 10000);
    const QStringList j = journal(mark);
    EXPECT_GE(countOf(j, "044/01"), 1) << j.join(u' ').toStdString();
    EXPECT_EQ(customer(otherCustomer).GetInt("In_Amt"), 3000) << "the other customer stays";
}

TEST_F(IntrModify, ASecondReversalTheTerminalRefusesAlertsLogsAndLeavesTheOrder)
{
    Reception r = receiveWithTwoApprovals();
    terminalAnswers("40001111");
    terminalAnswers(QString()); // refused
    reverseEach();
    const QStringList before = journal(0);
    EXPECT_EQ(click(r.lineIdx(1, 0), TModifyAction::CancelIAmt).Outcome, TModifyOutcome::Failed);
    EXPECT_EQ(exchanges, 2);
    // A reversal at the terminal cannot be rolled back with the database, so the first approval
    // stays marked as reversed although the correction as a whole failed.
    EXPECT_EQ(cancelDivs(), "1,0") << "the first card is reversed, the second kept";
    EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("IAmt"), 10000) << "the order transaction never ran";
    EXPECT_EQ(cell("Select Group_Concat(Cancel_Div) From Tb_Payment").toString(), "0,0");
    ASSERT_EQ(dialogs.alerts.size(), 1);
    // The message and the log name the approval that was already reversed, since its payment still
    // stands uncancelled in the order.
    EXPECT_TRUE(dialogs.alerts[0].contains("30001111"));
    EXPECT_TRUE(PrinterFixture::LogText().contains("30001111"));
}

TEST_F(IntrModify, AReceptionDateChangeReachesEveryGarmentAndLineByKey)
{
    Reception r = receive({{10000, 2000}, {5000}}, {});
    setLine(r.lineIdx(1, 1), {{"Cancel_YN", 1}}); // not listed, changed all the same
    dialogs.date = [](QString &date) {
        date = "2024-06-10 16:20";
        return int(mrOk);
    };
    // The click is on the second garment's line, yet the first garment and its cancelled line must
    // change too.
    ASSERT_TRUE(click(r.lineIdx(2, 0), TModifyAction::ChangeRecvDate).Committed());
    const QString time = "2024-06-10 16:20:00.000";
    EXPECT_EQ(cell("Select Recv_Date From Tb_Laundry Where Idx = :I", {{"I", r.laundry.GetInt("Idx")}}).toString(), "2024-06-10");
    for (int g = 1; g <= 2; ++g)
        EXPECT_EQ(garment(r.garmentIdx(g)).GetString("Recv_Time"), time) << g;
    EXPECT_EQ(line(r.lineIdx(1, 1)).GetString("Recv_Time"), time);
    EXPECT_EQ(garment(other.garmentIdx(1)).GetString("Recv_Date"), "2024-06-14") << "another customer's reception stays";
    const QStringList j = journal(mark);
    // The counts 1, 2 and 3 match one reception, two garments and three lines, the cancelled line
    // included.
    EXPECT_EQ(countOf(j, "042/01"), 1);
    EXPECT_EQ(countOf(j, "043/01"), 2);
    EXPECT_EQ(countOf(j, "044/01"), 3);
}

TEST_F(IntrModify, AReceivedChargeTypedDownMovesTheUnpaidAmountByFinalMinusOld)
{
    Reception r = receive({{10000}}, {});
    ASSERT_EQ(customer().GetInt("In_Amt"), 10000);
    const int backupsBefore = backups();
    dialogs.number = [](QString &text) {
        text = "0";
        return int(mrOk);
    };
    // Final minus old is 0 - 10,000 = -10,000, which takes the customer's unpaid amount from
    // 10,000 to 0.
    ASSERT_TRUE(click(r.lineIdx(1, 0), TModifyAction::ChangeRCharge).Committed());
    EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("RCharge"), 0);
    EXPECT_EQ(customer().GetInt("In_Amt"), 0) << "10,000 unpaid typed down to 0";
    EXPECT_EQ(backups(), backupsBefore + 1) << "the customer row saved before it changed";
    const QStringList j = journal(mark);
    EXPECT_EQ(countOf(j, "044/01"), 1) << j.join(u' ').toStdString();
    EXPECT_EQ(countOf(j, "035/00"), 1) << "the customer's backup";
    EXPECT_EQ(countOf(j, "034/01"), 1) << "the customer's amounts";
}
