/*
 * Runs the cancellations of payments, lines, garments and whole receptions, above all those paid
 * by card. A test saves a reception whose payment points to an approval in Tb_Van_Log, queues the
 * dialog answers and the simulated terminals, and calls a Cancel method on the object flow()
 * returns. The cancellation checks for a refusal, asks for confirmation, has every approval
 * decided, reverses the cards one by one, and only then changes the order in a transaction. A card
 * reversal cannot be rolled back with that transaction, so several tests look at what is left,
 * alerted and logged when a later step fails.
 */
#include "ModifyFixture.h"
#include "PrinterFixture.h"
#include "VanFixture.h"

#include "devices/uVanControl.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uQueryRunner.h"
#include "routines/uFunctionMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The backslash and the n are two characters of the text, as in the alert it is compared with.
const QString kReleasedText = QStringLiteral("출고된 상품입니다.\\n출고된 상품은 취소처리할 수 없습니다.");

// The card terminal plays one exchange per simulator: each reversal meets the next one.
class CancellationFlow : public ModifyShop
{
protected:
    void SetUp() override
    {
        ModifyShop::SetUp();
        // The log is opened for each test because some of them read it back to find the approval
        // number of a reversed card.
        PrinterFixture::StartLog();
        PrinterFixture::SetPrinter({{"Device_Kind", 0}, {"Column_Size", 48}});
        PrinterFixture::SetLayout({{"Store_Name", "톨비아세탁"}});
        // Every confirmation is answered with OK unless a test sets something else, so the flow
        // gets past it to the card steps.
        presenter.confirmAnswer = mrOk;
    }
    void TearDown() override
    {
        // The logger opened in SetUp is closed before the base class takes its own setup down.
        CloseLogger();
        ModifyShop::TearDown();
    }

    // An approval of the amount in the log, as the terminal left it at the payment.
    qint64 approval(qint64 amount, const QString &appNo)
    {
        // Cancel_Div 0 marks the approval as not reversed, and App_Gnb D1 is the value
        // cancelDivs() selects by.
        QueryRunner::Exec(db(), "Insert Into Tb_Van_Log(Customer_Id, App_Gnb, Cancel_Div, Total_Amt, App_No, App_Date, Div_Month,"
                                " Card_Issuer_Name) Values(:C, 'D1', 0, :A, :N, '240614', '00', 'KB국민')",
                          {{"C", customerId}, {"A", amount}, {"N", appNo}});
        // Must follow the insert directly on the same connection, as another insert in between
        // would change the value.
        return db().GetLastIncrementValue();
    }
    // Today's reception paid by card under a new approval.
    Reception receiveByCard(std::initializer_list<std::initializer_list<qint64>> garments, qint64 card, const QString &appNo)
    {
        Reception r(customerId, QStringLiteral("2024-06-14"));
        int tag = 1;
        // Each garment gets a tag of its own, numbered with two digits: 01001, 01002 and so on.
        for (const auto &charges : garments)
            r.garment(kPlainGood, QStringLiteral("010%1").arg(tag++, 2, 10, QLatin1Char('0')), charges);
        THashMap payment = PaymentMap(customerId, {.card = card});
        // Ties the payment to its approval; through this key the cancellation finds which card to
        // reverse.
        payment.Add("Van_Log_Idx", approval(card, appNo));
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // method that returns one.
        EXPECT_TRUE(r.save(process, payment));
        return r;
    }
    // A later card payment of what the garment still owes.
    void payLaterByCard(qint64 garmentIdx, qint64 card, const QString &appNo)
    {
        THashMap payment = PaymentMap(customerId, {.card = card, .inAmt = card});
        payment.Add("Van_Log_Idx", approval(card, appNo));
        // A failure here leaves only this helper; the test itself runs on.
        ASSERT_TRUE(process.OutstandingPayment(customerId, Chosen({garmentIdx}), payment));
    }
    // The terminal answers the next reversal: approved under the number, or refused (empty).
    void terminalAnswers(const QString &cancelNo)
    {
        // Queues one simulator for one reversal, so the calls must be in the order in which the
        // cards are reversed. The acknowledgements are due at 10 and the reply at 40 on the
        // simulator's own clock, which flow() also gives to the control.
        auto sim = std::make_unique<CardTerminalSim>(CardTerminalSim::Link::Tcp);
        sim->at(10, CardTerminalSim::acks(5));
        sim->at(40, CardTerminalSim::reply(CardTerminalSim::approvalFields("D2", "0", cancelNo)));
        sims.push_back(std::move(sim));
    }
    // Dialog answers for the approvals, in the order they are shown.
    void cardKinds(QList<int> kinds)
    {
        // The lambda is mutable because each dialog takes the first answer off its own copy of the
        // list. Once the list is empty the dialog is closed, so a shorter list plays a clerk who
        // stops halfway. Kind 1 reverses the card at the terminal, kind 2 keeps the approval and
        // credits the amount to the balance.
        dialogs.cardCancel = [kinds](const TDBHashMap &, int &kind) mutable {
            if (kinds.isEmpty())
                return int(mrCancel);
            kind = kinds.takeFirst();
            return int(mrOk);
        };
    }
    TLaundryModify flow()
    {
        TLaundryModify m = modify();
        // Runs once per reversal and connects it to the next queued simulator. The assertion
        // returns from the lambda before the vector is read past its end, when more cards are
        // reversed than the test queued.
        m.SetVanSetup([this](TVanControl &van) {
            ASSERT_LT(exchanges, int(sims.size())) << "no reversal was expected";
            VanFixture::UseTerminal(*sims[size_t(exchanges)]);
            van.SetTickSource(sims[size_t(exchanges)]->clock());
            ++exchanges;
        });
        // Keeps the template kind of each message instead of sending it.
        m.SetMessageSender([this](const TLaundryMsgValues &v) { messages.append(v.Template_Div); });
        return m;
    }
    QString cancelDivs()
    {
        // One digit per approval in the order of approval: "1,0" means the first was reversed and
        // the second not. The inner select fixes the order before the values are joined.
        return cell("Select Group_Concat(Cancel_Div) From (Select Cancel_Div From Tb_Van_Log Where App_Gnb = 'D1' Order by Idx)").toString();
    }
    // The request frame each reversal sent, as text.
    QString request(int n) { return QString::fromLatin1(sims[size_t(n)]->request()); }

    // Held by pointer, so a simulator stays at its address when the vector grows.
    std::vector<std::unique_ptr<CardTerminalSim>> sims;
    // Counts the reversals begun and is also the index of the next simulator; it runs on when a
    // test calls flow() more than once.
    int exchanges = 0;
    QList<int> messages;
};

} // namespace

TEST_F(CancellationFlow, OneApprovalIsShownReversedWithItsSlipMarkedAndThenTheLineCancelled)
{
    Reception r = receiveByCard({{12000}}, 12000, "30001111");
    terminalAnswers("40001111");
    cardKinds({1});
    const TModifyOutcome outcome = flow().CancelLaundryProc(record(r.lineIdx(1, 0)));
    ASSERT_TRUE(outcome.Committed()) << presenter.alerts.join('|').toStdString();
    EXPECT_TRUE(outcome.CustomerChanged);
    EXPECT_FALSE(outcome.Refocus);
    EXPECT_EQ(presenter.confirms, QStringList{"해당 처리내용을 취소하시겠습니까?\\n취소 후 복구가 불가능 합니다."});
    ASSERT_EQ(dialogs.shownApprovals.size(), 1);
    EXPECT_EQ(dialogs.shownApprovals[0].GetString("App_No"), "30001111");
    ASSERT_EQ(exchanges, 1);
    // The literal is split in two because the D of D2 would otherwise be read as a further hex
    // digit of \x20.
    EXPECT_TRUE(sims[0]->request().startsWith(QByteArrayLiteral("\x02\xCF\x20" "D2"))) << "a card cancel job";
    EXPECT_TRUE(request(0).contains("12000")) << request(0).toStdString();
    EXPECT_TRUE(request(0).contains("30001111"));
    // The cancel slip went to the terminal's printer after the acknowledgements.
    ASSERT_TRUE(sims[0]->waitForBytes(int(sims[0]->request().size()) + 6));
    // More than five bytes after the request means that something followed the acknowledgements,
    // namely the slip.
    EXPECT_GT(sims[0]->afterRequest().size(), 5);
    EXPECT_TRUE(presenter.busy.contains("카드결제 취소중입니다.\r\n잠시만 기다려 주시기 바랍니다."));
    const TDBHashMap marked = rows("Select * From Tb_Van_Log Where App_No = '30001111'").value(0);
    EXPECT_EQ(marked.GetInt("Cancel_Div"), 1);
    EXPECT_EQ(marked.GetString("Cancel_Id"), "clerk");
    EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("Cancel_YN"), 1);
    EXPECT_EQ(cell("Select Cancel_Div From Tb_Payment").toInt(), 1);
    // Charge and payment go together, so the customer neither owes nor is credited anything.
    EXPECT_EQ(customer().GetInt("In_Amt"), 0);
    EXPECT_TRUE(messages.isEmpty()) << "a line's cancellation sends no message";
}

TEST_F(CancellationFlow, TwoApprovalsAreEachShownAndReversedBeforeThePaymentsAreCancelled)
{
    // 4,000 and a later 6,000 pay the 10,000 in full under two approvals, so one cancellation has
    // two cards to deal with.
    Reception r = receiveByCard({{10000}}, 4000, "30001111");
    payLaterByCard(r.garmentIdx(1), 6000, "30002222");
    terminalAnswers("40001111");
    terminalAnswers("40002222");
    cardKinds({1, 1});
    const TModifyOutcome outcome = flow().CancelIAmt(record(r.lineIdx(1, 0)));
    ASSERT_TRUE(outcome.Committed()) << presenter.alerts.join('|').toStdString();
    ASSERT_EQ(dialogs.shownApprovals.size(), 2);
    EXPECT_EQ(dialogs.shownApprovals[0].GetString("App_No"), "30001111");
    EXPECT_EQ(dialogs.shownApprovals[1].GetString("App_No"), "30002222");
    ASSERT_EQ(exchanges, 2);
    EXPECT_TRUE(request(0).contains("30001111"));
    EXPECT_TRUE(request(1).contains("30002222"));
    EXPECT_EQ(cancelDivs(), "1,1");
    EXPECT_EQ(cell("Select Group_Concat(Cancel_Div) From Tb_Payment").toString(), "1,1");
    EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("IAmt"), 0);
    EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("Cancel_YN"), 0) << "only the payments go";
    // The line stays and is unpaid again, so the full 10,000 is owed. The balance stays 0 because
    // both amounts went back to the cards.
    EXPECT_EQ(customer().GetInt("In_Amt"), 10000);
    EXPECT_EQ(customer().GetInt("Balance"), 0);
}

TEST_F(CancellationFlow, ApprovalsDecidedDifferentlyAreEachUndoneTheirOwnWay)
{
    // The first reversed at the terminal, the second kept and credited to the balance.
    Reception r = receiveByCard({{10000}}, 4000, "30001111");
    payLaterByCard(r.garmentIdx(1), 6000, "30002222");
    // Only one simulator is queued: a reversal of the second approval would fail the assertion in
    // flow().
    terminalAnswers("40001111");
    cardKinds({1, 2});
    ASSERT_TRUE(flow().CancelIAmt(record(r.lineIdx(1, 0))).Committed());
    EXPECT_EQ(exchanges, 1);
    // The kept approval is still valid at the card company, so its log row must not be marked.
    EXPECT_EQ(cancelDivs(), "1,0");
    EXPECT_EQ(customer().GetInt("Balance"), 6000) << "only the kept approval's amount is credited";
}

TEST_F(CancellationFlow, ClosingTheSecondDialogLeavesBothApprovalsAndTheOrderAsTheyWere)
{
    Reception r = receiveByCard({{10000}}, 4000, "30001111");
    payLaterByCard(r.garmentIdx(1), 6000, "30002222");
    const QStringList before = DatabaseSnapshot(db());
    // One answer for two approvals: the second dialog finds the list empty and is closed.
    cardKinds({1});
    EXPECT_EQ(flow().CancelIAmt(record(r.lineIdx(1, 0))).Outcome, TModifyOutcome::Unchanged);
    EXPECT_EQ(dialogs.shownApprovals.size(), 2);
    // The first approval was already marked for reversal, yet nothing was sent. Reversing right
    // after each dialog would have left one card reversed and the order unchanged.
    EXPECT_EQ(exchanges, 0) << "no card is reversed before every approval was decided";
    EXPECT_EQ(DatabaseSnapshot(db()), before);
}

TEST_F(CancellationFlow, ARefusedReversalLeavesTheOrderTheApprovalAndTheLogMarkAsTheyWere)
{
    Reception r = receiveByCard({{12000}}, 12000, "30001111");
    terminalAnswers(QString()); // the terminal refuses
    cardKinds({1});
    const TModifyOutcome outcome = flow().CancelLaundryGood(record(r.lineIdx(1, 0)));
    // Unchanged and not Failed, because the refused reversal was the first one and nothing has to
    // be put right by hand.
    EXPECT_EQ(outcome.Outcome, TModifyOutcome::Unchanged);
    EXPECT_FALSE(outcome.CustomerChanged);
    EXPECT_EQ(exchanges, 1);
    EXPECT_EQ(cancelDivs(), "0");
    EXPECT_EQ(garment(r.garmentIdx(1)).GetString("Laundry_Status"), "00");
    EXPECT_EQ(cell("Select Cancel_Div From Tb_Payment").toInt(), 0);
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << "nothing was reversed";
}

TEST_F(CancellationFlow, ALaterRefusedReversalAlertsThatTheFirstCardWasReversedAndTheOrderKept)
{
    Reception r = receiveByCard({{10000}}, 4000, "30001111");
    payLaterByCard(r.garmentIdx(1), 6000, "30002222");
    // The first card is reversed and the second refused, which leaves the two out of step.
    terminalAnswers("40001111");
    terminalAnswers(QString());
    cardKinds({1, 1});
    // Failed this time: one card has its money back while the order still counts it as paid.
    EXPECT_EQ(flow().CancelLaundryProc(record(r.lineIdx(1, 0))).Outcome, TModifyOutcome::Failed);
    EXPECT_EQ(cancelDivs(), "1,0");
    EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("Cancel_YN"), 0);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    // The number is needed in the alert and in the log, since it identifies the card payment that
    // no longer matches the order.
    EXPECT_TRUE(dialogs.alerts[0].contains("30001111"));
    EXPECT_TRUE(PrinterFixture::LogText().contains("30001111"));
}

TEST_F(CancellationFlow, AFailedTransactionAfterAReversalAlertsAndLogsAndLeavesTheOrder)
{
    Reception r = receiveByCard({{12000}}, 12000, "30001111");
    terminalAnswers("40001111");
    cardKinds({1});
    // The line's write fails: a trigger stands for a full disk or a broken row.
    QueryRunner::Exec(db(), "Create Trigger Fail_Line Before Update On Tb_Laundry_Proc Begin Select Raise(Abort, 'disk full'); End");
    const TModifyOutcome outcome = flow().CancelLaundryProc(record(r.lineIdx(1, 0)));
    EXPECT_EQ(outcome.Outcome, TModifyOutcome::Failed);
    EXPECT_FALSE(outcome.CustomerChanged);
    // The mark outlives the order's rollback, so it has to be stored apart from that transaction.
    // Rolled back with it, the next attempt would reverse the same card again.
    EXPECT_EQ(cancelDivs(), "1") << "the approval stays marked as reversed";
    EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("Cancel_YN"), 0);
    EXPECT_EQ(cell("Select Cancel_Div From Tb_Payment").toInt(), 0);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith("카드 승인은 취소되었으나 주문 취소는 처리되지 않았습니다."));
    EXPECT_TRUE(PrinterFixture::LogText().contains("reversed, order left unchanged")) << PrinterFixture::LogText().toStdString();

    // Tried again once the fault is gone: the reversed approval is neither shown nor reversed again.
    QueryRunner::Exec(db(), "Drop Trigger Fail_Line");
    // Cleared so that the check below sees only the second attempt.
    dialogs.shownApprovals.clear();
    // No dialog answer or simulator is added for this attempt; it has to get through on the mark
    // alone, and the count of reversals stays at 1.
    ASSERT_TRUE(flow().CancelLaundryProc(record(r.lineIdx(1, 0))).Committed());
    EXPECT_TRUE(dialogs.shownApprovals.isEmpty());
    EXPECT_EQ(exchanges, 1);
    EXPECT_EQ(line(r.lineIdx(1, 0)).GetInt("Cancel_YN"), 1);
    EXPECT_EQ(customer().GetInt("Balance"), 0) << "a reversed card is not credited as well";
}

TEST_F(CancellationFlow, ARefusalComesBeforeTheTerminalIsAsked)
{
    Reception r = receiveByCard({{12000}}, 12000, "30001111");
    setGarment(r.garmentIdx(1), {{"Laundry_Status", "04"}});
    // An answer is ready all the same, so if the dialog did open, the flow would go on to a
    // reversal and the checks below would notice.
    cardKinds({1});
    EXPECT_EQ(flow().CancelLaundryProc(record(r.lineIdx(1, 0))).Outcome, TModifyOutcome::Refused);
    EXPECT_EQ(presenter.alerts, QStringList{kReleasedText});
    EXPECT_TRUE(dialogs.shownApprovals.isEmpty());
    EXPECT_EQ(exchanges, 0);
    EXPECT_EQ(cancelDivs(), "0");
}

TEST_F(CancellationFlow, EachCancellationRefusesAWithdrawnCustomerAndAsksItsOwnConfirmation)
{
    // Nothing is paid, so no approval gets in the way of the refusal and the confirmation.
    Reception r = receive({{5000}}, {});
    using Op = TModifyOutcome (TLaundryModify::*)(const TModifyRecord &);
    // Each operation with its two texts; a whole reception and a single garment share theirs.
    const struct
    {
        Op op;
        QString withdrawn, confirm;
    } cases[] = {
        {&TLaundryModify::CancelIAmt, "탈퇴한 고객입니다.\\n탈퇴한 고객은 입금취소할 수 없습니다.",
         "해당 입금내역을 취소하시겠습니까?\\n취소 후 복구가 불가능 합니다."},
        {&TLaundryModify::CancelLaundry, "탈퇴한 고객입니다.\\n탈퇴한 고객은 상품을 취소할 수 없습니다.",
         "해당 상품을 취소하시겠습니까?\\n취소 후 복구가 불가능 합니다."},
        {&TLaundryModify::CancelLaundryGood, "탈퇴한 고객입니다.\\n탈퇴한 고객은 상품을 취소할 수 없습니다.",
         "해당 상품을 취소하시겠습니까?\\n취소 후 복구가 불가능 합니다."},
        {&TLaundryModify::CancelLaundryProc, "탈퇴한 고객입니다.\\n탈퇴한 고객은 처리내용을 취소할 수 없습니다.",
         "해당 처리내용을 취소하시겠습니까?\\n취소 후 복구가 불가능 합니다."},
    };
    // The customer's status is set back and forth; everything else stays as it was.
    const QStringList before = DatabaseSnapshot(db(), {"Tb_Customer", "Tb_SyncData"});
    for (const auto &c : cases) {
        // Status 9 is a withdrawn customer, who must be refused before the confirmation is asked.
        setCustomer(customerId, {{"Status", 9}});
        presenter.alerts.clear();
        presenter.confirms.clear();
        TLaundryModify m = flow();
        EXPECT_EQ((m.*c.op)(record(r.lineIdx(1, 0))).Outcome, TModifyOutcome::Refused);
        EXPECT_EQ(presenter.alerts, QStringList{c.withdrawn});
        EXPECT_TRUE(presenter.confirms.isEmpty());

        setCustomer(customerId, {{"Status", 0}});
        // Declining shows the confirmation text without cancelling anything, so the same reception
        // serves all the cases.
        presenter.confirmAnswer = mrCancel;
        EXPECT_EQ((m.*c.op)(record(r.lineIdx(1, 0))).Outcome, TModifyOutcome::Unchanged);
        EXPECT_EQ(presenter.confirms, QStringList{c.confirm});
        presenter.confirmAnswer = mrOk;
    }
    EXPECT_EQ(DatabaseSnapshot(db(), {"Tb_Customer", "Tb_SyncData"}), before);
}

TEST_F(CancellationFlow, ACashReceptionIsCancelledWithoutTheTerminalAndTheAgreedCustomerIsMessaged)
{
    struct Case
    {
        bool agreed;
        QList<int> messages;
    };
    for (const Case &c : {Case{true, {8}}, Case{false, {}}}) {
        // Each case gets its own customer, so the stay count checked below covers this case's
        // garments alone.
        customerId = addCustomer();
        smsAgree = c.agreed;
        messages.clear();
        // Paid in full in cash, so there is no approval to show and no terminal to ask.
        Reception r = receive({{5000}, {3000}}, {.cash = 8000});
        // The record is the second garment's, yet the first is cancelled too: this operation takes
        // the whole reception.
        const TModifyOutcome outcome = flow().CancelLaundry(record(r.lineIdx(2, 0)));
        ASSERT_TRUE(outcome.Committed());
        EXPECT_TRUE(dialogs.shownApprovals.isEmpty());
        EXPECT_EQ(exchanges, 0);
        EXPECT_EQ(garment(r.garmentIdx(1)).GetString("Laundry_Status"), "05");
        EXPECT_EQ(garment(r.garmentIdx(2)).GetString("Laundry_Status"), "05");
        EXPECT_EQ(customer().GetInt("Stay_Count"), 0);
        // As vectors: QList's own comparison of two empty lists hands memcmp a null pointer.
        EXPECT_EQ(std::vector<int>(messages.begin(), messages.end()), std::vector<int>(c.messages.begin(), c.messages.end()));
        EXPECT_TRUE(presenter.busy.contains("상품접수 취소처리중 입니다.\r\n잠시만 기다려 주시기 바랍니다"));
    }
}
