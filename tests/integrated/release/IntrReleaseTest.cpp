// The shop-wide release without its widgets: the tag and receipt-number keys, the search over every
// customer, the figures, the release list, and the release run on a fixture shop against the
// receipt-printer and card-terminal simulators and a stub of the message service.
#include "CardTerminalSim.h"
#include "FixedClock.h"
#include "HttpStub.h"
#include "PrinterFixture.h"
#include "ReceiptPrinterSim.h"
#include "ReleaseShop.h"
#include "VanFixture.h"
#include "WaitFor.h"

#include "devices/uVanControl.h"
#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "integrated/release/uIntrReleaseData.h"
#include "orders/transactions/uLaundryProcess.h"
#include "routines/uFunctionMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace IntrRelease;
using namespace ReleaseShop;

// ---------------------------------------------------------------- keys, without a shop

TEST(IntrReleaseKeys, ATypedTagGivesBothReadingsByItsLength)
{
    struct Case
    {
        const char *typed;
        // The pairs a/b and c/d are two readings of one tag, each a number with its prefix. They
        // differ in how many characters they take after a two-character prefix: AB123456 reads as
        // AB + 12345 or as AB + 123456.
        const char *a, *b, *c, *d;
    };
    // Length after the dashes are dropped picks the rule. Up to seven characters, and again at
    // ten, the whole text goes into A and the other keys stay empty. At nine the first three
    // characters are the prefix, the fourth is skipped and the next four are the number, so
    // ABCD12345 gives ABC + 1234 in both readings and the last 5 is not used. The prefix is cut by
    // position, not by looking for letters, which is why ABC-1234X gives AB and C1234X.
    const Case cases[] = {
        {"", "", "", "", ""},
        {"7", "7", "", "", ""},
        {"12345", "12345", "", "", ""},
        {"1234567", "1234567", "", "", ""},
        {"AB123456", "12345", "AB", "123456", "AB"},  // 8: prefix and five or six digits
        {"AB-12-3456", "12345", "AB", "123456", "AB"}, // dashes go before the length counts
        {"ABC-1234X", "C1234", "AB", "C1234X", "AB"},  // 8 once the dash went
        {"ABC-1234", "ABC1234", "", "", ""},            // 7 once the dash went: no prefix
        {"ABCD12345", "1234", "ABC", "1234", "ABC"},   // 9: the fourth character is the separator
        {"1234567890", "1234567890", "", "", ""},
        {"--", "", "", "", ""},
    };
    for (const Case &c : cases) {
        const TTagKeys keys = TagKeys(QString::fromUtf8(c.typed));
        EXPECT_EQ(keys.A, c.a) << c.typed;
        EXPECT_EQ(keys.B, c.b) << c.typed;
        EXPECT_EQ(keys.C, c.c) << c.typed;
        EXPECT_EQ(keys.D, c.d) << c.typed;
    }
}

TEST(IntrReleaseKeys, ATypedReceiptNumberDropsDashesAndOneLeadingLetter)
{
    // 0 stands for "no receipt number". One leading character that is no digit may go, a $ as well
    // as a letter, so A123 gives 123, but AB12 still has a B left and gives 0. Something trailing,
    // as in 12a, voids the number, while blanks around it do not.
    const std::pair<const char *, qint64> cases[] = {
        {"123", 123}, {"1-2-3", 123}, {"A123", 123}, {"$12-34", 1234}, {"AB12", 0},
        {"", 0},      {"-", 0},       {"X", 0},      {" 42 ", 42},     {"12a", 0},
    };
    for (const auto &[typed, idx] : cases)
        EXPECT_EQ(LaundryIdxOf(QString::fromUtf8(typed)), idx) << typed;
}

TEST(IntrReleaseKeys, EachConditionBindsItsOwnKeys)
{
    // The typed "x" must not turn up among the keys: a date condition binds its two period ends
    // and nothing else.
    EXPECT_EQ(SearchParams(rcRecvDate, "2024-06-01", "2024-06-30", "x").Keys(),
              (QStringList{"Fr_Recv_Time", "To_Recv_Time"}));
    const TDBHashMap due = SearchParams(rcOutScheduleDate, "2024-06-01", "2024-06-30", "");
    EXPECT_EQ(due.GetString("Fr_Out_Schedule_Date"), "2024-06-01");
    EXPECT_EQ(due.GetString("To_Out_Schedule_Date"), "2024-06-30");
    // Completion is bound as a time, so the two days are widened to the first and last
    // millisecond. A one-day period then still catches a garment finished at 15:00 on that day.
    const TDBHashMap done = SearchParams(rcCompletionTime, "2024-06-01", "2024-06-30", "");
    EXPECT_EQ(done.GetString("Fr_Completion_Time"), "2024-06-01 00:00:00.000");
    EXPECT_EQ(done.GetString("To_Completion_Time"), "2024-06-30 23:59:59.999");

    const TDBHashMap plain = SearchParams(rcTagNo, "", "", "1-1001");
    EXPECT_EQ(plain.GetVariant("Tag_No").toStringList(), QStringList{"11001"});
    EXPECT_FALSE(plain.ContainsKey("Tag_Brn")) << "no prefix: the prefix is no condition";
    // AB-033001 has eight characters without its dash, so both readings are bound. The two lists
    // run in parallel: entry 0 is AB + 03300, entry 1 is AB + 033001, and the prefix is repeated
    // to keep the lists the same length.
    const TDBHashMap prefixed = SearchParams(rcTagNo, "", "", "AB-033001");
    EXPECT_EQ(prefixed.GetVariant("Tag_No").toStringList(), (QStringList{"03300", "033001"}));
    EXPECT_EQ(prefixed.GetVariant("Tag_Brn").toStringList(), (QStringList{"AB", "AB"}));
    EXPECT_EQ(SearchParams(rcLaundryIdx, "", "", "R12").GetInt("Idx"), 12);
}

// ---------------------------------------------------------------- the shop

class IntrReleaseShop : public PrinterTest
{
protected:
    void SetUp() override
    {
        PrinterTest::SetUp();
        gLoginInfo.User_Id = QStringLiteral("kim");
        gLoginInfo.Join_No = QStringLiteral("J-2024");
        db.DBOpen();
        ids = Fill(db);
    }

    // Tag and receipt searches append their rows and tick them, so a test can build a list with
    // several calls and hand it straight to MakeReleaseList. The date searches replace the list
    // and tick nothing here. Nothing in this helper looks for duplicates: searching the same tag
    // twice would append it twice.
    void search(int cond, const QString &fr, const QString &to, const QString &typed = {})
    {
        const TDBHashMapList rows = SelectNotOutList(SearchParams(cond, fr, to, typed));
        if (cond == rcTagNo || cond == rcLaundryIdx) {
            // Taken before the rows are added, so the loop ticks the new rows and leaves the
            // choices further up as they were.
            const int first = model.RowCount();
            model.Add(rows);
            for (int r = first; r < model.RowCount(); ++r)
                model.ToggleGroupChoice(r, 0, true);
        } else {
            model.Load(rows);
        }
    }
    // Gives prefix and number per garment in list order. Neighbouring rows with the same tag
    // collapse into one entry, so 11001 with its two lines appears once; this counts on the lines
    // of a garment standing next to each other.
    QStringList listedTags() const
    {
        QStringList tags;
        for (int r = 0; r < model.RowCount(); ++r)
            if (tags.isEmpty() || tags.last() != model.Row(r).TagBrn + model.Row(r).TagNo)
                tags.append(model.Row(r).TagBrn + model.Row(r).TagNo);
        return tags;
    }
    // A Null or empty cell reads as 0, so a check against 0 cannot tell a missing value from a
    // stored zero.
    qint64 number(const QString &sql, const TDBHashMap &params = {}) { return Cell(db, sql, params).toLongLong(); }
    // Looks up by the number without its prefix: the garment listed as AB33001 is "33001" here.
    QString statusOf(const QString &tag)
    {
        return Cell(db, "Select Laundry_Status From Tb_Laundry_Good Where Tag_No = :T", {{"T", tag}}).toString();
    }

    FixedClock clock{QStringLiteral("2024-06-14 11:30:00")};
    TDBConnection db;
    ReleaseShop::Ids ids;
    TIntrReleaseModel model{false};
};

TEST_F(IntrReleaseShop, EachConditionListsTheGarmentsStillInTheShop)
{
    struct Case
    {
        int cond;
        const char *fr, *to, *typed;
        QStringList tags;
    };
    // The expected tags follow from the fixture. Garments received on 06-10 are due two days
    // later, so the due date 06-12 finds 11001 and 11002. Status 03 garments carry a completion
    // time on 06-13. Tag 33001 typed without a prefix finds AB33001, whereas AB-033001 reads as
    // 03300 or 033001 and matches neither. An empty receipt number becomes 0 and finds nothing.
    const std::vector<Case> cases = {
        {rcRecvDate, "2024-06-10", "2024-06-12", "", {"11001", "11002", "22001", "AB33001", "44001"}},
        {rcRecvDate, "2024-06-11", "2024-06-11", "", {"22001"}},
        {rcOutScheduleDate, "2024-06-12", "2024-06-12", "", {"11001", "11002"}},
        {rcCompletionTime, "2024-06-13", "2024-06-13", "", {"11001", "AB33001"}},
        {rcCompletionTime, "2024-06-14", "2024-06-30", "", {}},
        // Tag and receipt number ignore the period.
        {rcTagNo, "2000-01-01", "2000-01-01", "1-1001", {"11001"}},
        {rcTagNo, "", "", "AB-033001", {}},
        {rcTagNo, "", "", "33001", {"AB33001"}},
        {rcTagNo, "", "", "440004", {}}, // released
        {rcLaundryIdx, "", "", "", {}},
    };
    for (const Case &c : cases) {
        model.Clear();
        search(c.cond, c.fr, c.to, c.typed);
        EXPECT_EQ(listedTags(), c.tags) << c.cond << " " << c.fr << " " << c.typed;
    }
    // The reception holds a coat with two lines and a shirt with one live and one cancelled line:
    // three rows, two garments.
    model.Clear();
    search(rcLaundryIdx, "", "", QStringLiteral("R%1").arg(ids.creditReception));
    EXPECT_EQ(listedTags(), (QStringList{"11001", "11002"}));
    EXPECT_EQ(model.RowCount(), 3) << "the cancelled line stays out";
    EXPECT_EQ(model.Row(0).ProcName, model.Row(1).ProcName);
}

TEST_F(IntrReleaseShop, ATagOrReceiptAlreadyListedIsNotSearchedAgain)
{
    search(rcTagNo, "", "", "11001");
    search(rcTagNo, "", "", "33001");
    struct Case
    {
        int cond;
        QString typed;
        bool listed;
    };
    // The list holds 11001 and AB33001. A tag counts as listed when one of its readings matches,
    // so 33001 does and AB033001 does not. A receipt counts as soon as one of its garments is
    // listed, although 11002 of the same reception is still absent. A date condition never reports
    // a match here, even with a listed tag typed in.
    const std::vector<Case> cases = {
        {rcTagNo, "11001", true},   {rcTagNo, "1-1001", true},  {rcTagNo, "11002", false},
        {rcTagNo, "33001", true},   {rcTagNo, "AB033001", false},
        {rcLaundryIdx, QString::number(ids.creditReception), true},
        {rcLaundryIdx, QString::number(ids.cashReception), false},
        {rcRecvDate, "11001", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsAlreadyListed(model, c.cond, c.typed), c.listed) << c.cond << " " << c.typed.toStdString();
}

TEST_F(IntrReleaseShop, TheTotalsCoverEveryLineAndTheChoiceOnlyTheChosenWithPartPaidLines)
{
    search(rcRecvDate, "2024-06-10", "2024-06-12");
    // Count is garments here, so six lines give 5 and the quilt of three pieces adds one. The
    // figures are 33000 charged, 8000 paid and 25000 still to pay.
    const TReleaseTotals totals = Totals(model);
    EXPECT_EQ(totals.Count, 5) << "garments";
    EXPECT_EQ(totals.RCharge, 5000 + 3000 + 4000 + 8000 + 12000 + 1000);
    EXPECT_EQ(totals.IAmt, 2000 + 4000 + 2000);
    EXPECT_EQ(totals.InAmt, totals.RCharge - totals.IAmt);
    EXPECT_EQ(totals.NCharge, totals.RCharge);

    struct Case
    {
        QStringList chosen;
        // The values stand in the order Count, RCharge, IAmt, PCharge, with PCharge = RCharge -
        // IAmt. Unlike the totals, Count is pieces: 11001, 22001 and 33001 give 1 + 3 + 1 = 5, and
        // 8000 + 8000 + 12000 = 28000 less 4000 paid leaves 24000.
        TReleaseChoice expected;
    };
    const std::vector<Case> cases = {
        {{}, {0, 0, 0, 0}},
        {{"11001"}, {1, 8000, 2000, 6000}},            // two lines, one part paid, counted once
        {{"11001", "11002"}, {2, 12000, 6000, 6000}},  // a paid garment adds nothing to pay
        {{"22001"}, {3, 8000, 0, 8000}},               // three pieces
        {{"11001", "22001", "33001"}, {5, 28000, 4000, 24000}},
    };
    for (const Case &c : cases) {
        // Clears the choice of the previous case, since the cases share one loaded list. The loop
        // then ticks a garment from its first row alone; the 8000 expected for 11001 proves that
        // the choice reached its second line too.
        model.SetAllChoice(false);
        for (int r = 0; r < model.RowCount(); ++r)
            if (c.chosen.contains(model.Row(r).TagNo) && (r == 0 || model.Row(r - 1).LaundryGoodIdx != model.Row(r).LaundryGoodIdx))
                model.ToggleGroupChoice(r, model.ColumnOf(QStringLiteral("cxTagNo")), true);
        const TReleaseChoice choice = Choice(model);
        EXPECT_EQ(choice.Count, c.expected.Count) << c.chosen.join(',').toStdString();
        EXPECT_EQ(choice.RCharge, c.expected.RCharge) << c.chosen.join(',').toStdString();
        EXPECT_EQ(choice.IAmt, c.expected.IAmt) << c.chosen.join(',').toStdString();
        EXPECT_EQ(choice.PCharge, c.expected.PCharge) << c.chosen.join(',').toStdString();
    }
}

TEST_F(IntrReleaseShop, TheReleaseListGroupsTheChosenGarmentsPerCustomerInListOrder)
{
    // The order of the searches is the point. The credit customer's two garments are split by the
    // card customer's, and a customer's place in the release list comes from the first garment
    // met: cash, credit, card.
    search(rcTagNo, "", "", "22001");
    search(rcTagNo, "", "", "11001");
    search(rcTagNo, "", "", "33001");
    search(rcTagNo, "", "", "11002");
    const QList<TReleaseCustomer> list = MakeReleaseList(model);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].Id, ids.cash);
    EXPECT_EQ(list[1].Id, ids.credit);
    EXPECT_EQ(list[1].Name, "김외상");
    ASSERT_EQ(list[1].Goods.size(), 2) << "11002 was appended further down, still the same customer";
    const THashMap coat = list[1].Goods.value(0);
    EXPECT_EQ(coat.GetInt("RCharge"), 8000) << "both lines of the garment";
    EXPECT_EQ(coat.GetInt("IAmt"), 2000);
    EXPECT_EQ(coat.GetInt("Good_Count"), 1);
    EXPECT_EQ(coat.GetInt("Id"), ids.credit);
    // The coat leaves 8000 - 2000 = 6000 and the shirt, paid whole, adds 0. Count is pieces again,
    // hence 3 for the cash customer's single quilt below.
    EXPECT_EQ(list[1].PCharge, 6000);
    EXPECT_EQ(list[1].Count, 2);
    EXPECT_EQ(list[0].Count, 3);
    EXPECT_EQ(list[2].PCharge, 10000);
    model.SetAllChoice(false);
    EXPECT_TRUE(MakeReleaseList(model).isEmpty());
}

TEST_F(IntrReleaseShop, ARunTakesOutOfTheListOnlyTheGarmentsOfTheCustomersItReleased)
{
    struct Case
    {
        const char *what;
        QList<qint64> released;
        QStringList left;
    };
    // The list is 22001 (cash), 11001 (credit), 33001 (card), 11002 (credit). Releasing the credit
    // customer therefore takes out two garments that are not neighbours, and `left` keeps the
    // order of what remains.
    const Case cases[] = {
        {"the first customer failed and the clerk stopped", {}, {"22001", "11001", "AB33001", "11002"}},
        {"the first failed, the run went on", {ids.credit, ids.card}, {"22001"}},
        {"the last failed", {ids.cash, ids.credit}, {"AB33001"}},
        {"every customer went through", {ids.cash, ids.credit, ids.card}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        model.Clear();
        for (const char *tag : {"22001", "11001", "33001", "11002"})
            search(rcTagNo, "", "", QString::fromLatin1(tag));
        const QList<TReleaseCustomer> list = MakeReleaseList(model);
        TReleaseOutcome outcome;
        outcome.Released = c.released;
        // The outcome names customers, not garments, so the release list made before the run is
        // needed to translate the ids back into the rows to remove.
        model.RemoveGarments(ReleasedGarments(list, outcome));
        EXPECT_EQ(listedTags(), c.left);
        for (int r = 0; r < model.RowCount(); ++r) {
            EXPECT_TRUE(model.Row(r).Check) << r;
            // Seq numbers garments, not rows, and closes up after a removal: both lines of 11001
            // share one number, and the garment left on top gets 1.
            EXPECT_EQ(model.Row(r).Seq, listedTags().indexOf(model.Row(r).TagBrn + model.Row(r).TagNo) + 1) << r;
        }
    }
}

// ---------------------------------------------------------------- the run

class IntrReleaseRun : public IntrReleaseShop
{
protected:
    void SetUp() override
    {
        IntrReleaseShop::SetUp();
        printer = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
        PrinterFixture::SetTcpPrinter(printer->port());
        PrinterFixture::SetSafeBox(QString(), 1);
        gSafeBoxConfig.AutoOpen = 1;
        messages.on("/v1/msg/postMessage", HttpStub::Answer{200, "{\"result\":\"0000\"}"});
        gInstallConfig.MessageServiceUrl = messages.url();
        AddSenderNumber(db, "02-555-1234");
        AddReleaseTemplate(db, "{#고객명}님 {#건수}점, {#결제금액}원 {#총미수}");
        // Runs once per terminal exchange and hands out the simulators in the order
        // terminalAnswers queued them. An exchange nobody queued fails the test here, which is how
        // the cash and credit tests notice an unwanted card payment. The control also takes its
        // ticks from that simulator's clock.
        hooks.VanSetup = [this](TVanControl &van) {
            ASSERT_LT(exchanges, int(terminals.size())) << "no terminal exchange was expected";
            VanFixture::UseTerminal(*terminals[size_t(exchanges)]);
            van.SetTickSource(terminals[size_t(exchanges)]->clock());
            ++exchanges;
        };
        // Stands in for the clerk: keeps the question for the test to check and answers with goOn,
        // which a test sets before the run.
        hooks.GoOn = [this](const QString &question) {
            questions.append(question);
            return goOn;
        };
    }
    // Queues one exchange, so a card payment that is later reversed needs two calls, D1 for the
    // approval and then D2. Call it before RunRelease. The simulators stay owned by `terminals`
    // until the fixture goes.
    void terminalAnswers(const QString &job, const QString &amount, const QString &appNo)
    {
        auto sim = std::make_unique<CardTerminalSim>(CardTerminalSim::Link::Tcp);
        sim->replyOnRequest(CardTerminalSim::acks(5) + CardTerminalSim::reply(CardTerminalSim::approvalFields(job, amount, appNo)));
        terminals.push_back(std::move(sim));
    }
    // Credit for 김외상, cash for 이현금, card for 박카드, in that order.
    QList<TReleaseLine> threeCustomers()
    {
        search(rcTagNo, "", "", "11001");
        search(rcTagNo, "", "", "11002");
        search(rcTagNo, "", "", "22001");
        search(rcTagNo, "", "", "33001");
        const QList<TReleaseCustomer> list = MakeReleaseList(model);
        // An EXPECT, as a gtest ASSERT cannot be used in a function that returns a value. With a
        // short list, value() below yields an empty customer instead of reading past the end.
        EXPECT_EQ(list.size(), 3);
        return {{list.value(0), TReleasePay::Credit}, {list.value(1), TReleasePay::Cash}, {list.value(2), TReleasePay::Card}};
    }
    TDBHashMapList paymentsOf(qint64 customer)
    {
        return Rows(db, "Select * From Tb_Payment Where Customer_Id = :C Order by Idx", {{"C", customer}});
    }
    // Waits for the request first, then unpacks the message list from the first entry of DATA in
    // the first request. Without a request the result is an empty array, so the size check of the
    // caller fails rather than the access.
    QJsonArray sentMessages()
    {
        EXPECT_TRUE(messages.waitForRequests(1));
        if (messages.requestCount() == 0)
            return {};
        return QJsonDocument::fromJson(QByteArray::fromStdString(messages.requests().at(0).body))
            .object()["DATA"].toArray().at(0).toObject()["SEND_MSG_HIST"].toArray();
    }
    // Reduces the printer's commands to their first word and drops the rest, so that the order of
    // cuts and drawer kicks can be compared as one list.
    static QStringList cutsAndKicks(const Paper &paper)
    {
        QStringList seen;
        for (const QString &command : paper.commands)
            if (command.startsWith("cut") || command.startsWith("drawer"))
                seen.append(command.section(u' ', 0, 0));
        return seen;
    }

    std::unique_ptr<ReceiptPrinterSim> printer;
    std::vector<std::unique_ptr<CardTerminalSim>> terminals;
    int exchanges = 0;
    HttpStub messages;
    TReleaseHooks hooks;
    bool goOn = true;
    QStringList questions;
    TReleaseOptions options;
};

TEST_F(IntrReleaseRun, ThreeCustomersOnCreditInCashAndByCardAreReleasedPrintedAndToldInOrder)
{
    // The amount must be what the card customer still owes: 12000 less the 2000 already paid.
    terminalAnswers("D1", "10000", "30001111");
    options.SendMessage = true;
    const TReleaseOutcome outcome = RunRelease(threeCustomers(), options, hooks);

    EXPECT_EQ(outcome.Released, (QList<qint64>{ids.credit, ids.cash, ids.card}));
    EXPECT_TRUE(outcome.Failed.isEmpty());
    EXPECT_EQ(exchanges, 1) << "only the card customer meets the terminal";
    for (const char *tag : {"11001", "11002", "22001", "33001"})
        EXPECT_EQ(statusOf(tag), "04") << tag;
    EXPECT_EQ(statusOf("44001"), "00") << "not chosen";

    // Credit: released without a payment row, the unpaid amount now outstanding on released garments.
    EXPECT_TRUE(paymentsOf(ids.credit).isEmpty());
    // The credit customer began with 6000 in In_Amt. The release moves it to Out_Amt, so the debt
    // stays and only its column changes; the 2000 already paid on the coat is left as it was.
    EXPECT_EQ(number("Select Out_Amt From Tb_Customer Where Id = :Id", {{"Id", ids.credit}}), 6000);
    EXPECT_EQ(number("Select In_Amt From Tb_Customer Where Id = :Id", {{"Id", ids.credit}}), 0);
    EXPECT_EQ(number("Select Sum(IAmt) From Tb_Laundry_Proc p Inner Join Tb_Laundry_Good g On g.Idx = p.Laundry_Good_Idx"
                     " Where g.Tag_No = '11001'"),
              2000);
    // Cash and card: one payment row each for the amount due, nothing left outstanding.
    const TDBHashMapList cash = paymentsOf(ids.cash);
    ASSERT_EQ(cash.size(), 1);
    EXPECT_EQ(cash[0].GetInt("Cash_Amt"), 8000);
    EXPECT_EQ(cash[0].GetInt("Card_Amt"), 0);
    EXPECT_EQ(cash[0].GetInt("Payment_Screen"), kPaymentScreen);
    const TDBHashMapList card = paymentsOf(ids.card);
    ASSERT_EQ(card.size(), 1);
    EXPECT_EQ(card[0].GetInt("Card_Amt"), 10000);
    EXPECT_EQ(card[0].GetInt("Cash_Amt"), 0);
    const TDBHashMapList approvals = VanFixture::VanLogRows();
    ASSERT_EQ(approvals.size(), 1);
    // The payment row points at the log row of its approval, which ties the money taken to the
    // terminal's record of it.
    EXPECT_EQ(card[0].GetInt("Van_Log_Idx"), approvals[0].GetInt("Idx"));
    for (const qint64 id : {ids.credit, ids.cash, ids.card})
        EXPECT_EQ(number("Select Stay_Count From Tb_Customer Where Id = :Id", {{"Id", id}}), 0) << id;
    EXPECT_EQ(number("Select In_Amt + Out_Amt From Tb_Customer Where Id = :Id", {{"Id", ids.cash}}), 0);
    EXPECT_EQ(number("Select In_Amt + Out_Amt From Tb_Customer Where Id = :Id", {{"Id", ids.card}}), 0);

    // Three slips in run order, each cut; the drawer opens after the cash customer's only.
    ASSERT_TRUE(printer->waitForCuts(3));
    ASSERT_TRUE(printer->waitForDrawerKicks(1));
    const Paper paper = printer->paper();
    const int credit = paper.find("1-1001"), cashSlip = paper.find("2-2001"), cardSlip = paper.find("3-3001");
    ASSERT_GE(credit, 0) << paper.texts().join(u'\n').toStdString();
    EXPECT_LT(credit, cashSlip);
    EXPECT_LT(cashSlip, cardSlip);
    // The second slip is the cash customer's, and its drawer kick follows the cut.
    EXPECT_EQ(cutsAndKicks(paper), (QStringList{"cut", "cut", "drawer", "cut"}));

    // One request with a message per customer, credit included, amounts 0.
    const QJsonArray sent = sentMessages();
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(outcome.Messages, 3);
    EXPECT_EQ(sent[0].toObject()["CUST_NO"].toInt(), ids.credit);
    // The counts are pieces: coat and shirt make 2 for this customer, the one quilt makes 3 for
    // the next.
    EXPECT_EQ(sent[0].toObject()["SEND_MSG_HIST_SEND_TEXT"].toString(), "김외상님 2점, 0원 0");
    EXPECT_EQ(sent[1].toObject()["SEND_MSG_HIST_SEND_TEXT"].toString(), "이현금님 3점, 0원 0");
    EXPECT_EQ(sent[2].toObject()["CUST_PHONE_NUMBER"].toString(), "01055556666");
    for (const QJsonValue &m : sent) {
        EXPECT_EQ(m.toObject()["SEND_MSG_HIST_SEQ"].toInt(), 1);
        EXPECT_EQ(m.toObject()["SEND_MSG_HIST_SEND_TYPE_CD"].toString(), "S002500002");
    }
    EXPECT_TRUE(std::any_of(presenter.alerts.begin(), presenter.alerts.end(),
                            [](const QString &a) { return a.startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다.")); }))
        << presenter.alerts.join('|').toStdString();
}

TEST_F(IntrReleaseRun, AFailedCustomerKeepsItsRowsAndTheRunGoesOnOnlyWhenTheClerkAgrees)
{
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree ? "goes on" : "stops");
        model.Clear();
        questions.clear();
        presenter.alerts.clear();
        // Both passes use one database, so the garments and payments of the first are put back.
        // This has to come before the trigger is created, which would refuse the update of 22001,
        // and the drop after the run clears the way for the next pass.
        Exec(db, "Update Tb_Laundry_Good Set Laundry_Status = '00', Out_Time = Null Where Tag_No in ('11001', '11002', '22001', '33001')");
        Exec(db, "Delete From Tb_Payment");
        goOn = agree;
        // The cash customer's garment cannot be written.
        Exec(db, "Create Trigger Test_Fail Before Update On Tb_Laundry_Good When Old.Tag_No = '22001'"
                 " Begin Select Raise(Abort, 'injected write failure'); End");
        const QList<TReleaseLine> lines = threeCustomers();
        // Customer figures are not put back between the passes, so they are compared with a
        // reading taken just before the run instead of with fixed numbers.
        const TDBHashMap cashBefore = Rows(db, "Select * From Tb_Customer Where Id = :Id", {{"Id", ids.cash}}).value(0);
        QList<TReleaseLine> noCard = lines;
        noCard[2].Pay = TReleasePay::Cash; // no terminal in this case
        const TReleaseOutcome outcome = RunRelease(noCard, options, hooks);
        Exec(db, "Drop Trigger Test_Fail");

        EXPECT_EQ(outcome.Failed, QList<qint64>{ids.cash});
        EXPECT_EQ(outcome.Stopped, !agree);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions[0].startsWith(ReleaseFailed())) << questions[0].toStdString();
        EXPECT_TRUE(questions[0].contains("이현금"));
        EXPECT_EQ(statusOf("11001"), "04");
        EXPECT_EQ(statusOf("22001"), "00");
        EXPECT_TRUE(paymentsOf(ids.cash).isEmpty());
        // The write fails on the garment, yet the payment row and the customer's figures must be
        // untouched as well: one customer's release is saved whole or not at all.
        const TDBHashMap cashAfter = Rows(db, "Select * From Tb_Customer Where Id = :Id", {{"Id", ids.cash}}).value(0);
        for (const char *column : {"In_Amt", "Out_Amt", "Stay_Count"})
            EXPECT_EQ(cashAfter.GetInt(column), cashBefore.GetInt(column)) << column;
        EXPECT_EQ(statusOf("33001"), agree ? "04" : "00");
        EXPECT_EQ(outcome.Released, agree ? (QList<qint64>{ids.credit, ids.card}) : QList<qint64>{ids.credit});
        EXPECT_FALSE(std::any_of(presenter.alerts.begin(), presenter.alerts.end(),
                                 [](const QString &a) { return a.startsWith(QStringLiteral("요청하신 작업이")); }))
            << "no success notice after a failure";
        EXPECT_TRUE(PrinterFixture::LogText().contains("injected write failure"));
    }
}

TEST_F(IntrReleaseRun, ACardApprovedForAReleaseThatFailsIsReversedAtTheTerminal)
{
    terminalAnswers("D1", "10000", "30001111");
    // The second exchange is the reversal. The card is approved before the garments are written,
    // so when the write fails the money has already been taken and a D2 for the same 10000 must
    // follow.
    terminalAnswers("D2", "10000", "30002222");
    Exec(db, "Create Trigger Test_Fail Before Update On Tb_Laundry_Good When Old.Tag_No = '33001'"
             " Begin Select Raise(Abort, 'injected write failure'); End");
    const TReleaseOutcome outcome = RunRelease(threeCustomers(), options, hooks);

    EXPECT_EQ(outcome.Failed, QList<qint64>{ids.card});
    EXPECT_TRUE(questions.isEmpty()) << "the last customer: nobody is left to go on with";
    EXPECT_TRUE(presenter.alerts.contains(ReleaseFailed())) << presenter.alerts.join('|').toStdString();
    EXPECT_EQ(exchanges, 2);
    const TDBHashMapList approvals = VanFixture::VanLogRows();
    ASSERT_EQ(approvals.size(), 2);
    EXPECT_EQ(approvals[0].GetInt("Cancel_Div"), 1) << "the approval is taken back";
    EXPECT_EQ(approvals[1].GetString("App_Gnb"), "D2");
    EXPECT_TRUE(paymentsOf(ids.card).isEmpty());
    // 03 is the status the garment had in the fixture; the failed release left it there.
    EXPECT_EQ(statusOf("33001"), "03");
    EXPECT_EQ(outcome.Released, (QList<qint64>{ids.credit, ids.cash}));
}

TEST_F(IntrReleaseRun, WithoutPrintingTheDrawerStillOpensForCashAndNoSlipGoes)
{
    options.Print = false;
    search(rcTagNo, "", "", "22001");
    search(rcTagNo, "", "", "44001");
    const QList<TReleaseCustomer> list = MakeReleaseList(model);
    ASSERT_EQ(list.size(), 2);
    const TReleaseOutcome outcome = RunRelease({{list[0], TReleasePay::Cash}, {list[1], TReleasePay::Credit}}, options, hooks);
    EXPECT_EQ(outcome.Released.size(), 2) << presenter.alerts.join(u'|').toStdString() << PrinterFixture::LogText().toStdString();
    // Waiting for the kick first means the run has reached the printer before the absence of cuts
    // and slip text is checked.
    ASSERT_TRUE(printer->waitForDrawerKicks(1));
    EXPECT_EQ(printer->paper().cuts, 0);
    EXPECT_EQ(printer->paper().find("2-2001"), -1);
    EXPECT_EQ(outcome.Messages, 0) << "the clerk chose no message";
    EXPECT_EQ(messages.requestCount(), 0u);
}

TEST_F(IntrReleaseRun, ASlipThatFailsLeavesItsCustomerReleasedAndAsksBeforeTheNext)
{
    // Nothing listens on this port, so the slip fails while the database work goes through. That
    // puts the cash customer in both Released and Failed: Failed alone does not mean that the
    // garments are still in the shop.
    PrinterFixture::SetTcpPrinter(ReceiptPrinterSim::closedPort());
    goOn = false;
    search(rcTagNo, "", "", "22001");
    search(rcTagNo, "", "", "44001");
    const QList<TReleaseCustomer> list = MakeReleaseList(model);
    ASSERT_EQ(list.size(), 2);
    const TReleaseOutcome outcome = RunRelease({{list[0], TReleasePay::Cash}, {list[1], TReleasePay::Credit}}, options, hooks);
    EXPECT_EQ(outcome.Released, QList<qint64>{ids.cash}) << "saved before its slip failed";
    EXPECT_EQ(outcome.Failed, QList<qint64>{ids.cash});
    EXPECT_TRUE(outcome.Stopped);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(PrintFailed())) << questions[0].toStdString();
    EXPECT_EQ(statusOf("22001"), "04");
    EXPECT_EQ(paymentsOf(ids.cash).size(), 1);
    EXPECT_EQ(statusOf("44001"), "00") << "the clerk stopped the run";
}

TEST_F(IntrReleaseRun, ACustomerPaidNowWithNothingDueIsReleasedWithoutAPaymentRowOrDrawer)
{
    search(rcTagNo, "", "", "11002"); // paid whole at the reception
    const QList<TReleaseCustomer> list = MakeReleaseList(model);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].PCharge, 0);
    // Cash is chosen, but 4000 charged less 4000 paid leaves a total of 0, and that zero is what
    // keeps the payment row and the drawer away below. The slip is still printed.
    const THashMap map = PaymentMap(list[0], TReleasePay::Cash, true);
    EXPECT_EQ(map.GetInt("Total_Amt"), 0);
    EXPECT_EQ(map.GetInt("Mileage_Div"), 1);
    EXPECT_EQ(map.GetInt("Payment_Screen"), kPaymentScreen);
    const TReleaseOutcome outcome = RunRelease({{list[0], TReleasePay::Cash}}, options, hooks);
    EXPECT_EQ(outcome.Released, QList<qint64>{ids.credit});
    EXPECT_EQ(statusOf("11002"), "04");
    EXPECT_EQ(statusOf("11001"), "03") << "the other garment of the reception stays";
    EXPECT_TRUE(paymentsOf(ids.credit).isEmpty());
    ASSERT_TRUE(printer->waitForCuts(1));
    EXPECT_EQ(printer->paper().drawerKicks, 0);
    EXPECT_EQ(exchanges, 0);
}

TEST_F(IntrReleaseRun, TheReleaseMessageGoesOnlyToCustomersWhoAgreedWithAUsableNumber)
{
    // A number this short drops the card customer although he agreed, and the fixture's customer
    // who refuses drops out too, so two of the four are left.
    Exec(db, "Update Tb_Customer Set Phone_No = '010-12' Where Id = :Id", {{"Id", ids.card}});
    AddReleaseTemplate(db, "{#고객명}님\r\n{#건수}점 {#접수금액}/{#결제금액}/{#전일미수}/{#출고미수}/{#총미수}", 0, "LMS", 1);
    const QList<TReleasedCustomer> customers{{ids.credit, 1234}, {ids.refuses, 1}, {ids.card, 1}, {ids.cash, 3}};
    int count = -1;
    const QString request = ReleaseMsgRequest(db, customers, &count);
    EXPECT_EQ(count, 2);
    const QJsonArray sent = QJsonDocument::fromJson(request.toUtf8()).object()["DATA"].toArray().at(0).toObject()["SEND_MSG_HIST"].toArray();
    ASSERT_EQ(sent.size(), 2);
    const QJsonObject first = sent[0].toObject();
    EXPECT_EQ(first["CUST_NO"].toInt(), ids.credit);
    // The count gets a thousands separator, and the line break of the template arrives as a
    // backslash followed by n, two characters inside the decoded text.
    EXPECT_EQ(first["SEND_MSG_HIST_SEND_TEXT"].toString(), "김외상님\\n1,234점 0/0/0/0/0");
    EXPECT_EQ(first["SEND_MSG_HIST_SEND_DATE"].toString(), "2024-06-14 12:00:00") << "Reserved_Div 1: half an hour on";
    EXPECT_EQ(first["SEND_MSG_HIST_REG_DATE"].toString(), "2024-06-14 11:30:00");
    EXPECT_EQ(first["CALLBACK_PHONE_NUMBER"].toString(), "025551234");
    EXPECT_EQ(first["JOIN_NO"].toString(), "J-2024");
    EXPECT_EQ(first["SEND_MSG_HIST_REG_ID"].toString(), "kim");
    EXPECT_EQ(sent[1].toObject()["CUST_NO"].toInt(), ids.cash);
    EXPECT_EQ(SendReleaseMsg({{ids.refuses, 1}}), 0) << "nobody who agreed: no request";

    // From here one requirement at a time is taken away. ReleaseMsgRequest answers with an empty
    // string in each case, and as it builds the request without sending it, the stub has seen
    // nothing by the end.
    Exec(db, "Delete From Tb_Msg_Setting");
    EXPECT_TRUE(ReleaseMsgRequest(db, customers).isEmpty()) << "no sender number";
    AddSenderNumber(db, "1234");
    EXPECT_TRUE(ReleaseMsgRequest(db, customers).isEmpty()) << "a sender number too short";
    AddSenderNumber(db, "02-555-1234");
    Exec(db, "Delete From Tb_Msg_Template Where Template_Div = 2");
    EXPECT_TRUE(ReleaseMsgRequest(db, customers).isEmpty()) << "no template";
    EXPECT_EQ(messages.requestCount(), 0u);
}
