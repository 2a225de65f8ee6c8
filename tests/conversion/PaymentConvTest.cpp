/*
 * Runs the two payment steps of the conversion against older rows made for the test and checks the
 * new rows, the journal in Tb_SyncData and the alerts. TTolviaConv::Payment turns the older
 * payment acts into Tb_Payment, and TTolviaConv::PaymentDetail then turns the payment lines into
 * Tb_Payment_Detail. The second step also works back on the first one's result: it deletes acts
 * left without a line and marks acts cancelled. It needs converted service lines to point at, so
 * the tests that convert lines call ConvertServiceLines first. A step that fails has to leave
 * tables and journal as they were, which the tests check by comparing with values read before it.
 */
#include "ConvFixture.h"

#include "conversion/uTolviaConv.h"
#include "foundation/uSyncDataTable.h"

#include <limits>

namespace {

// An hour apart and rising, so a higher number is a later time; whether a cancellation can reach a
// payment line depends on that order.
const QString t1 = QStringLiteral("2021-03-04 10:00:00.000"), t2 = QStringLiteral("2021-03-04 11:00:00.000"),
              t3 = QStringLiteral("2021-03-04 12:00:00.000"), t4 = QStringLiteral("2021-03-04 13:00:00.000");

// Holds the helpers that write older rows. Act and Line name only the columns a test is about, and
// OldTolviaDb::Insert fills the others with the table's example values, which is where expected
// values such as Reg_Id "kim" come from.
class PaymentConv : public ConvTest
{
protected:
    void SetUp() override
    {
        // The base comes first because the lines after it already use the older file and the new
        // database. MakeAll makes the older tables without rows, and the new tables are emptied
        // because the tests compare whole tables, not only rows they can name.
        ConvTest::SetUp();
        old.MakeAll();
        for (const char *table : {"Tb_Laundry", "Tb_Laundry_Good", "Tb_Laundry_Proc", "Tb_Payment", "Tb_Payment_Detail"})
            Exec(QStringLiteral("Delete From %1").arg(QLatin1String(table)));
    }
    // One reception, one garment and service lines 1 to 3, converted.
    void ConvertServiceLines()
    {
        old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 1}});
        old.Insert("TB_CUST_RECV_GOOD", {{"CUST_RECV_GOOD_SEQ", 1}});
        for (int seq = 1; seq <= 3; ++seq)
            old.Insert("TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_PROC_SEQ", seq}});
        // Parent before child: reception, garment, service line. A failing ASSERT here returns
        // from this helper only, so the calling test goes on and fails later at its own checks;
        // look at the first failure reported.
        ASSERT_TRUE(TTolviaConv::Laudry());
        ASSERT_TRUE(TTolviaConv::LaundryGood());
        ASSERT_TRUE(TTolviaConv::LaundryProc());
    }
    // An older payment act of 1000 in cash unless `values` says otherwise. QMap's insert of a
    // whole map replaces values under keys already present, so `values` can override the cash and
    // even TIE_PAY_NO.
    void Act(int no, const QVariantMap &values = {})
    {
        QVariantMap row{{"TIE_PAY_NO", no}, {"CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT", 1000}};
        row.insert(values);
        old.Insert("TB_CUST_RECV_TIE_PAY_HIST", row);
    }
    // A payment line (or, with negative amounts, a cancellation) of service line `proc`.
    void Line(int act, int seq, int proc, const QString &when, qint64 cash, qint64 wallet = 0, bool cancellation = false)
    {
        // The flag sets only the payment code and the changing user; it doesn't turn the amounts
        // round, so callers pass negative ones for a cancellation. `when` goes into both the pay
        // date and the change date, and "canceller" against "old" lets a test tell whose id ended
        // up on a converted line.
        old.Insert("TB_CUST_RECV_PAY_HIST", {{"TIE_PAY_NO", act}, {"CUST_RECV_PAY_HIST_SEQ", seq}, {"CUST_RECV_GOOD_PROC_SEQ", proc},
                                             {"CUST_RECV_PAY_HIST_PAYMENT_CD", cancellation ? "S001000002" : "S001000001"},
                                             {"CUST_RECV_PAY_HIST_CASH_PAY_AMT", cash}, {"CUST_RECV_PAY_HIST_WALLET_PAY_AMT", wallet},
                                             {"CUST_RECV_PAY_HIST_PAY_DATE", when}, {"CUST_RECV_PAY_HIST_CHG_DATE", when},
                                             {"CUST_RECV_PAY_HIST_CHG_ID", cancellation ? "canceller" : "old"}});
    }
    // The Idx of the service line at place `seq` in Idx order, counted from 1: seq 3 reads Offset
    // 2. Tests compare with this instead of taking for granted that Idx equals the older number.
    // It needs ConvertServiceLines to have run.
    static qint64 ProcOf(int seq)
    {
        return Scalar(QStringLiteral("Select Idx From Tb_Laundry_Proc Order by Idx Limit 1 Offset %1").arg(seq - 1)).toLongLong();
    }
};

} // namespace

TEST_F(PaymentConv, ActsKeepTheirNumbersWithScreensAmountsAndFlags)
{
    // Each case gives the older values that differ from a plain act and what must come out. The
    // first total is the default cash and the five named amounts less the log number: 1000 + 2000
    // + 300 + 40 + 5 = 3345. Screen codes ending in 2, 3 and 4 give 1, 2 and 3, while an unknown
    // or empty code gives 4. A lower-case "y" counts as no for the mileage flag.
    const struct {
        QVariantMap old;
        int screen;
        qint64 total, vanLog;
        int mileage;
    } cases[] = {
        {{{"CUST_RECV_TIE_PAY_HIST_CARD_PAY_AMT", 2000}, {"CUST_RECV_TIE_PAY_HIST_WALLET_PAY_AMT", 300},
          {"CUST_RECV_TIE_PAY_HIST_MILEAGE_PAY_AMT", 40}, {"CUST_RECV_TIE_PAY_HIST_ADD_WALLET_AMT", 5},
          {"VAN_HIST_SEQ", 77}},
         0, 3345, 77, 1},
        {{{"CUST_RECV_TIE_PAY_HIST_SCREEN_KIND_CD", "S001200002"}, {"CUST_RECV_TIE_PAY_HIST_MILEAGE_YN", "N"}}, 1, 1000, 0, 0},
        {{{"CUST_RECV_TIE_PAY_HIST_SCREEN_KIND_CD", "S001200003"}, {"CUST_RECV_TIE_PAY_HIST_MILEAGE_YN", "y"}}, 2, 1000, 0, 0},
        {{{"CUST_RECV_TIE_PAY_HIST_SCREEN_KIND_CD", "S001200004"}}, 3, 1000, 0, 1},
        {{{"CUST_RECV_TIE_PAY_HIST_SCREEN_KIND_CD", "S001200009"}}, 4, 1000, 0, 1},
        {{{"CUST_RECV_TIE_PAY_HIST_SCREEN_KIND_CD", ""}}, 4, 1000, 0, 1},
        // a top-up of the prepaid balance alone is a payment act too
        {{{"CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT", 0}, {"CUST_RECV_TIE_PAY_HIST_ADD_WALLET_AMT", 10000}}, 0, 10000, 0, 1},
    };
    int no = 0;
    // Numbers the acts 1, 2, 3 and so on in case order, which is why the loop below can expect Idx
    // to be i + 1.
    for (const auto &c : cases)
        Act(++no, c.old);
    // None of acts 20 to 22 may come over; the size check after the step would show them as extra
    // rows.
    Act(20, {{"CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT", 0}});                      // nothing paid
    Act(21, {{"CUST_RECV_TIE_PAY_HIST_PAYMENT_CD", "S001000002"}});             // a cancellation
    Act(22, {{"CUST_RECV_TIE_PAY_HIST_USE_YN", "N"}});
    ASSERT_TRUE(TTolviaConv::Payment());
    const TDBHashMapList rows = Rows("Select * From Tb_Payment Order by Idx");
    ASSERT_EQ(rows.size(), std::size(cases));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i + 1);
        const TDBHashMap &row = rows[i];
        EXPECT_EQ(row.GetInt("Idx"), i + 1);
        EXPECT_EQ(row.GetInt("Customer_Id"), 1);
        EXPECT_EQ(row.GetInt("Van_Log_Idx"), cases[i].vanLog);
        EXPECT_EQ(row.GetInt("Payment_Screen"), cases[i].screen);
        EXPECT_EQ(row.GetInt("Total_Amt"), cases[i].total);
        EXPECT_EQ(row.GetInt("Mileage_Div"), cases[i].mileage);
        EXPECT_EQ(row.GetInt("Cancel_Div"), 0);
        EXPECT_FALSE(row.HasValue("Cancel_Time"));
        EXPECT_EQ(row.GetInt("Receipt_Issue"), 0);
        EXPECT_EQ(row.GetString("Reg_Id"), "kim");
        EXPECT_EQ(row.GetString("Modify_Id"), "old");
    }
    EXPECT_EQ(rows[0].GetInt("Card_Amt"), 2000);
    EXPECT_EQ(rows[0].GetInt("Balance_Use_Amt"), 300);
    EXPECT_EQ(rows[0].GetInt("Mileage_Use_Amt"), 40);
    EXPECT_EQ(rows[0].GetInt("Balance_Add_Amt"), 5);
    EXPECT_EQ(Journal(TableDiv::Payment, JobCode::Insert), int(std::size(cases)));

    // A required value missing mid-step leaves the acts of the run before.
    const int journal = Count("Tb_SyncData");
    // NULL is not treated like the empty code above, which converts to screen 4: it fails the
    // step. The journal is counted as well, since a failed step must not leave entries for rows
    // that were not kept.
    Act(30, {{"CUST_RECV_TIE_PAY_HIST_SCREEN_KIND_CD", QVariant()}});
    EXPECT_FALSE(TTolviaConv::Payment());
    EXPECT_TRUE(FailedWithCode1());
    EXPECT_EQ(Count("Tb_Payment"), int(std::size(cases)));
    EXPECT_EQ(Count("Tb_SyncData"), journal);

    // With no older acts the step still succeeds and empties Tb_Payment, so a run replaces the
    // whole table and does not add to it.
    old.Clear("TB_CUST_RECV_TIE_PAY_HIST");
    ASSERT_TRUE(TTolviaConv::Payment());
    EXPECT_EQ(Count("Tb_Payment"), 0);
}

TEST_F(PaymentConv, LinesFindTheirServiceLinesAndCancellationsAreMatched)
{
    ConvertServiceLines();
    for (int act : {10, 11, 12, 13, 14, 15, 16, 17})
        Act(act);
    // The map's TIE_PAY_NO replaces the 15, so this is act 18, with the default cash of 1000 and
    // 700 from the prepaid balance. Act 15 itself comes from the loop above and gets no line.
    Act(15, {{"TIE_PAY_NO", 18}, {"CUST_RECV_TIE_PAY_HIST_WALLET_PAY_AMT", 700}});
    // Line 1: 1000, 2000 and 500 in that order, then 3000 cancelled: the first two go.
    Line(10, 1, 1, t1, 1000);
    Line(10, 2, 1, t2, 2000);
    Line(11, 1, 1, t3, 500);
    Line(90, 1, 1, t4, -3000, 0, true);
    // Line 2: 1000 and 3000, then 3000 cancelled: the line of 3000 goes.
    Line(12, 1, 2, t1, 1000);
    Line(13, 1, 2, t2, 3000);
    // The line of exactly 3000 is taken although the 1000 is older; going from the oldest would
    // have cancelled act 12's line instead.
    Line(91, 1, 2, t4, -3000, 0, true);
    // Line 3: a cancellation dated before the payment changes nothing; the prepaid balance's line
    // is cancelled, but its act is not.
    Line(14, 1, 3, t2, 1000);
    Line(92, 1, 3, t1, -1000, 0, true);
    Line(18, 1, 3, t2, 0, 700);
    Line(93, 1, 3, t3, 0, -700, true);
    // A line of a service line never converted and a line of nothing: their acts go.
    Line(16, 1, 9, t1, 1000);
    Line(17, 1, 1, t1, 0);
    // Payment has to run first, because PaymentDetail deletes and cancels among the acts it wrote.
    ASSERT_TRUE(TTolviaConv::Payment());
    ASSERT_TRUE(TTolviaConv::PaymentDetail());

    const TDBHashMapList lines = Rows("Select * From Tb_Payment_Detail Order by Payment_Idx, Idx");
    // A null cancelTime stands for a line that must stay paid. Such a line keeps its own
    // Modify_Id, while a cancelled one takes the id of its cancellation. The lines of acts 16 and
    // 17 are absent here because they were not converted.
    const struct {
        int act, proc;
        qint64 cash;
        int cancelled;
        const char *cancelTime;
    } expected[] = {{10, 1, 1000, 1, "2021-03-04 13:00:00"}, {10, 1, 2000, 1, "2021-03-04 13:00:00"},
                    {11, 1, 500, 0, nullptr},                 {12, 2, 1000, 0, nullptr},
                    {13, 2, 3000, 1, "2021-03-04 13:00:00"}, {14, 3, 1000, 0, nullptr},
                    {18, 3, 0, 1, "2021-03-04 12:00:00"}};
    ASSERT_EQ(lines.size(), std::size(expected));
    for (int i = 0; i < int(std::size(expected)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].GetInt("Payment_Idx"), expected[i].act);
        EXPECT_EQ(lines[i].GetInt("Laundry_Proc_Idx"), ProcOf(expected[i].proc));
        EXPECT_EQ(lines[i].GetInt("Cash_Amt"), expected[i].cash);
        EXPECT_EQ(lines[i].GetInt("Cancel_Div"), expected[i].cancelled);
        if (expected[i].cancelTime) {
            EXPECT_EQ(lines[i].GetString("Cancel_Time"), expected[i].cancelTime);
            EXPECT_EQ(lines[i].GetString("Modify_Id"), "canceller");
        } else {
            EXPECT_FALSE(lines[i].HasValue("Cancel_Time"));
            EXPECT_EQ(lines[i].GetString("Modify_Id"), "old");
        }
        EXPECT_EQ(lines[i].GetInt("Payment_Div"), 0);
    }
    // Counts cancelled lines, not cancellations: 90 takes two lines, 91 and 93 one each, and 92
    // none because it is dated before the payment.
    EXPECT_EQ(Journal(TableDiv::PaymentDetail, JobCode::Cancel), 4);

    const TDBHashMapList acts = Rows("Select * From Tb_Payment Order by Idx");
    QStringList kept;
    for (const TDBHashMap &act : acts)
        kept << QStringLiteral("%1:%2").arg(act.GetInt("Idx")).arg(act.GetInt("Cancel_Div"));
    // Act 10 is cancelled because both its lines are, and act 11 keeps its paid 500. Act 18 stays
    // 0 although its only line is cancelled, so a cancelled line does not by itself mean a
    // cancelled act.
    EXPECT_EQ(kept.join(u' '), "10:1 11:0 12:0 13:1 14:0 18:0");
    EXPECT_EQ(acts[0].GetString("Cancel_Time"), "2021-03-04 13:00:00");
    EXPECT_EQ(acts[0].GetString("Modify_Time"), "2021-03-04 13:00:00");
    EXPECT_EQ(acts[0].GetString("Modify_Id"), "canceller");
    EXPECT_EQ(Journal(TableDiv::Payment, JobCode::Delete), 1 + 3); // the whole table, then acts 15, 16 and 17
}

TEST_F(PaymentConv, LineKindsAndAFailureLeaveTheLinesAsBefore)
{
    ConvertServiceLines();
    Act(10);
    // Only the kinds ending in 3 and 4 give a division of their own, 1 and 2. Unknown kinds and
    // NULL fall back to 0 and do not fail the step.
    const struct {
        QVariant kind;
        int div;
    } kinds[] = {{"S001300001", 0}, {"S001300002", 0}, {"S001300003", 1}, {"S001300004", 2}, {"S001300009", 0}, {QVariant(), 0}};
    int seq = 0;
    for (const auto &k : kinds) {
        ++seq;
        Line(10, seq, 1, t1, 100 * seq);
        // The kind, tax and mileage are not parameters of Line, so they are set afterwards. The
        // sequence number alone picks the row because act 10 is the only one with lines at this
        // point, and NULL has to be written without quotes or it would be a text.
        old.Exec(QStringLiteral("Update TB_CUST_RECV_PAY_HIST Set CUST_RECV_PAY_HIST_PAY_KIND_CD = %1, CUST_RECV_PAY_HIST_VAT_PAY_AMT = 9,"
                                " CUST_RECV_PAY_HIST_CASH_MILEAGE_ADD_AMT = 3 Where CUST_RECV_PAY_HIST_SEQ = %2")
                     .arg(k.kind.isNull() ? QStringLiteral("null") : "'" + k.kind.toString() + "'")
                     .arg(seq));
    }
    ASSERT_TRUE(TTolviaConv::Payment());
    ASSERT_TRUE(TTolviaConv::PaymentDetail());
    const TDBHashMapList lines = Rows("Select * From Tb_Payment_Detail Order by Idx");
    ASSERT_EQ(lines.size(), std::size(kinds));
    for (int i = 0; i < int(std::size(kinds)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].GetInt("Payment_Div"), kinds[i].div);
        EXPECT_EQ(lines[i].GetInt("Vat"), 9);
        EXPECT_EQ(lines[i].GetInt("Cash_Mileage"), 3);
        EXPECT_EQ(lines[i].GetString("Proc_Time"), t1);
    }

    // A cancellation without who made it fails the step after the lines were written.
    const int journal = Count("Tb_SyncData");
    // The amount equals the first line's 100, so this cancellation does find a line, and the
    // missing id is needed when that line is to be marked.
    Line(90, 1, 1, t2, -100, 0, true);
    old.Exec("Update TB_CUST_RECV_PAY_HIST Set CUST_RECV_PAY_HIST_CHG_ID = null Where TIE_PAY_NO = 90");
    EXPECT_FALSE(TTolviaConv::PaymentDetail());
    EXPECT_TRUE(FailedWithCode1());
    // The six lines are those of the successful run above, none of them cancelled: the failed
    // run's rewriting of the table must be undone as a whole.
    EXPECT_EQ(Count("Tb_Payment_Detail"), int(std::size(kinds)));
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Payment_Detail Where Cancel_Div = 1").toInt(), 0);
    EXPECT_EQ(Count("Tb_SyncData"), journal);
    EXPECT_TRUE(Log().contains("TTolviaConv.PaymentDetail"));
}

TEST_F(PaymentConv, LinesBeforeAnyServiceLineStepFail)
{
    Act(10);
    Line(10, 1, 1, t1, 1000);
    // Row 900 is put in directly to show that the failed step keeps what was there. With no
    // service line converted at all the step fails, unlike a single line whose service line is
    // missing, which is merely left out.
    Exec("Insert Into Tb_Payment_Detail (Idx, Payment_Idx, Laundry_Proc_Idx) Values (900, 1, 1)");
    EXPECT_FALSE(TTolviaConv::PaymentDetail());
    EXPECT_TRUE(FailedWithCode1());
    EXPECT_EQ(Scalar("Select Group_Concat(Idx) From Tb_Payment_Detail").toString(), "900");
}

TEST_F(PaymentConv, EachCancellationSeesTheLinesTheOnesBeforeItLeft)
{
    ConvertServiceLines();
    // `when` is a reference, and copies of Paid in the lists keep referring to the same string.
    // That holds for t1 to t4, which live as long as the program; a temporary string here would be
    // gone before the loop reads it.
    struct Paid {
        const QString &when;
        qint64 cash, wallet;
    };
    // Amounts are written positive here and negated when inserted. In the case where the walk
    // stops, 3000 cancels the first 2000 and the 1000 left over does not cover the second line;
    // the later cancellation of 1000 is not added to that rest, so the result is "1 0". In the
    // case beyond its line, 1500 cancels the 1000 and the 500 left over is dropped without an
    // error.
    const struct {
        const char *what;
        QList<Paid> lines, cancellations; // on service line 1, in this order
        const char *cancelled;            // Cancel_Div of the lines in their order
    } cases[] = {
        {"the same line cancelled twice", {{t1, 1000, 0}}, {{t2, 1000, 0}, {t3, 1000, 0}}, "1"},
        {"two equal lines, one per cancellation", {{t1, 1000, 0}, {t2, 1000, 0}}, {{t3, 1000, 0}, {t4, 1000, 0}}, "1 1"},
        {"a cancellation beyond its line", {{t1, 1000, 0}}, {{t2, 1500, 0}}, "1"},
        {"a cancellation beyond every line", {{t1, 1000, 0}, {t2, 2000, 0}}, {{t3, 5000, 0}}, "1 1"},
        {"the walk stops at the line that no longer fits", {{t1, 2000, 0}, {t2, 2000, 0}}, {{t3, 3000, 0}, {t4, 1000, 0}}, "1 0"},
        {"an exact line after the cancellation's time stays", {{t1, 500, 0}, {t3, 1000, 0}}, {{t2, 1000, 0}}, "1 0"},
        {"a line of the cancellation's very time is cancelled", {{t2, 1000, 0}}, {{t2, 1000, 0}}, "1"},
        {"cash and prepaid balance walked together", {{t1, 1000, 0}, {t2, 0, 500}}, {{t3, 1000, 500}}, "1 1"},
        {"a line of more than the cancellation is no candidate", {{t1, 1000, 0}, {t2, 3000, 0}}, {{t3, 2000, 0}}, "1 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Only the older tables need clearing between cases, since both steps replace what they
        // wrote for the case before.
        old.Clear("TB_CUST_RECV_TIE_PAY_HIST");
        old.Clear("TB_CUST_RECV_PAY_HIST");
        int act = 10;
        for (const Paid &line : c.lines) {
            // Each paid line gets an act of its own, from 10 up, so that it has a converted act to
            // belong to. The cancellations share number 90 and differ in their sequence, which
            // follows the order of the list.
            Act(act, {{"CUST_RECV_TIE_PAY_HIST_WALLET_PAY_AMT", line.wallet}});
            Line(act, 1, 1, line.when, line.cash, line.wallet);
            ++act;
        }
        int seq = 0;
        for (const Paid &cancel : c.cancellations)
            Line(90, ++seq, 1, cancel.when, -cancel.cash, -cancel.wallet, true);
        ASSERT_TRUE(TTolviaConv::Payment());
        ASSERT_TRUE(TTolviaConv::PaymentDetail());
        QStringList cancelled;
        for (const TDBHashMap &line : Rows("Select Cancel_Div From Tb_Payment_Detail Order by Idx"))
            cancelled << QString::number(line.GetInt("Cancel_Div"));
        EXPECT_EQ(cancelled.join(u' '), c.cancelled);
    }
}

TEST_F(PaymentConv, CancelsDeletionsAndCancelledActsJournalTheMapsTheirTablesWrite)
{
    ConvertServiceLines();
    Act(10);
    // "lee" is there to be overwritten: once both lines of act 11 are cancelled, the act must
    // carry the canceller's id.
    Act(11, {{"CUST_RECV_TIE_PAY_HIST_CHG_ID", "lee"}});
    Act(12);
    Act(13);
    Line(10, 1, 1, t1, 1000);
    Line(11, 1, 2, t1, 1000);
    Line(11, 2, 3, t2, 500);
    Line(12, 1, 9, t1, 1000); // a service line never converted: act 12 has no line
    Line(90, 1, 2, t3, -1000, 0, true);
    Line(91, 1, 3, t4, -500, 0, true);
    // Gives the second cancellation another user than the first, so the end of the test can tell
    // which of the two the act took over.
    old.Exec("Update TB_CUST_RECV_PAY_HIST Set CUST_RECV_PAY_HIST_CHG_ID = 'park' Where TIE_PAY_NO = 91");
    ASSERT_TRUE(TTolviaConv::Payment());
    // Drops the entries of Payment, so what is read below was written by PaymentDetail alone.
    Exec("Delete From Tb_SyncData");
    ASSERT_TRUE(TTolviaConv::PaymentDetail());
    QStringList journal;
    for (const TDBHashMap &row : Rows("Select Table_Div, Job_Code, Job_Data From Tb_SyncData"
                                      " Where Not (Table_Div = '051' And Job_Code = '00') Order by Idx"))
        journal << row.GetString("Table_Div") + u' ' + row.GetString("Job_Code") + u' ' + row.GetString("Job_Data");
    // The Idx is read back and not fixed. Act 11's two lines are written one after the other, so
    // the second is line2 + 1.
    const qint64 line2 = Scalar("Select Idx From Tb_Payment_Detail Where Payment_Idx = 11 Order by Idx Limit 1").toLongLong();
    // The entries are compared as text and in order, so the order of the keys counts too: first
    // the clearing of the line table, then the acts without a line, the cancelled lines, and last
    // the act. Each line takes its own cancellation's time, with milliseconds; act 11 takes the
    // later one, t4 and "park", written without them.
    EXPECT_EQ(journal, (QStringList{
                           QStringLiteral("051 02 {}"),
                           QStringLiteral(R"(050 02 {"Idx":12})"),
                           QStringLiteral(R"(050 02 {"Idx":13})"),
                           QStringLiteral(R"(051 05 {"Cancel_Div":1,"Cancel_Time":"%1","Modify_Time":"%1","Modify_Id":"canceller","Idx":%2})")
                               .arg(t3).arg(line2),
                           QStringLiteral(R"(051 05 {"Cancel_Div":1,"Cancel_Time":"%1","Modify_Time":"%1","Modify_Id":"park","Idx":%2})")
                               .arg(t4).arg(line2 + 1),
                           QStringLiteral(R"(050 01 {"Idx":11,"Cancel_Div":1,"Cancel_Time":"2021-03-04 13:00:00","Modify_Time":"2021-03-04 13:00:00","Modify_Id":"park"})"),
                       }));
    const TDBHashMap act = Rows("Select * From Tb_Payment Where Idx = 11").value(0);
    EXPECT_EQ(act.GetInt("Cancel_Div"), 1);
    EXPECT_EQ(act.GetString("Cancel_Time"), "2021-03-04 13:00:00");
    EXPECT_EQ(act.GetString("Modify_Id"), "park");
    EXPECT_EQ(Scalar("Select Group_Concat(Idx) From Tb_Payment").toString(), "10,11");
}

TEST_F(PaymentConv, LinesWithAValueOfAnotherFormConvertAsPlainOnes)
{
    // Lines of plain values convert by statements over runs of lines; one amount kept as a text
    // sends every line through the row-by-row way, a page of two at a time. Both give the same
    // lines and the same journal.
    ConvertServiceLines();
    Act(10);
    Act(11);
    // Payment runs once for both conversions below. That works because the older lines give acts
    // 10 and 11 two lines each, so PaymentDetail deletes neither and the second conversion finds
    // the same acts.
    ASSERT_TRUE(TTolviaConv::Payment());
    const auto convert = [this](const QVariant &vat) {
        old.Clear("TB_CUST_RECV_PAY_HIST");
        for (const char *table : {"Tb_Payment_Detail", "Tb_SyncData"}) {
            Exec(QStringLiteral("Delete From %1").arg(QLatin1String(table)));
            // Restarts SQLite's automatic numbers. Without it the second conversion would number
            // its lines from 5 and could not equal the first.
            Exec(QStringLiteral("Delete From sqlite_sequence Where name = '%1'").arg(QLatin1String(table)));
        }
        // Inserted out of order on purpose; the result must come out as 10-1, 10-2, 11-1, 11-2.
        Line(11, 2, 2, t2, 700);
        Line(10, 1, 1, t1, 1000);
        Line(11, 1, 3, t1, 0, 300);
        Line(10, 2, 2, t3, 200);
        old.Exec(QStringLiteral("Update TB_CUST_RECV_PAY_HIST Set CUST_RECV_PAY_HIST_PAY_KIND_CD = 'S001300003',"
                                " CUST_RECV_PAY_HIST_REG_ID = '\"박\"\tkim', CUST_RECV_PAY_HIST_DISC_AMT = null,"
                                " CUST_RECV_PAY_HIST_REG_DATE = null Where TIE_PAY_NO = 11 And CUST_RECV_PAY_HIST_SEQ = 1"));
        old.Exec("Update TB_CUST_RECV_PAY_HIST Set CUST_RECV_PAY_HIST_PAY_KIND_CD = null, CUST_RECV_PAY_HIST_CHG_ID = 42"
                 " Where TIE_PAY_NO = 10 And CUST_RECV_PAY_HIST_SEQ = 2");
        // The type of `vat` decides the form stored: an integer goes in bare, a string in quotes,
        // and the quoted one forces the row-by-row way.
        old.Exec(QStringLiteral("Update TB_CUST_RECV_PAY_HIST Set CUST_RECV_PAY_HIST_VAT_PAY_AMT = %1"
                                " Where TIE_PAY_NO = 11 And CUST_RECV_PAY_HIST_SEQ = 2")
                     .arg(vat.typeId() == QMetaType::QString ? "'" + vat.toString() + "'" : vat.toString()));
        SetConvPageSize(2);
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a lambda
        // returning a list can't do, and the page size must be set back in either case.
        EXPECT_TRUE(TTolviaConv::PaymentDetail());
        SetConvPageSize(50000);
        return Written("Select * From Tb_Payment_Detail Order by Idx", TableDiv::PaymentDetail);
    };
    const QStringList plain = convert(9);
    ASSERT_EQ(plain.size(), 4 + 1 + 4);
    // the lines in the order of their acts and places
    EXPECT_TRUE(plain[0].contains(R"("Payment_Idx":10,"Laundry_Proc_Idx":1,)")) << plain[0].toStdString();
    EXPECT_TRUE(plain[2].contains(R"("Payment_Div":1)") && plain[2].contains(R"("DCharge":0)")
                && plain[2].contains(R"("Reg_Time":"")") && plain[2].contains(R"("Reg_Id":"\"박\"\tkim")"))
        << plain[2].toStdString();
    EXPECT_TRUE(plain[8].contains(R"(\"Vat\":9,)") && plain[8].contains(R"(\"Idx\":4})")) << plain[8].toStdString();
    EXPECT_EQ(convert(QStringLiteral("9")), plain);
}

TEST_F(PaymentConv, ActsWithAValueOfAnotherFormConvertAsPlainOnes)
{
    // Acts of plain values convert by statements over runs of acts; one amount kept as a text
    // sends every act through the row-by-row way, a page of two at a time. Both give the same
    // acts and the same journal.
    const auto convert = [this](const QVariant &outstanding) {
        // No numbering has to be restarted for the acts, because they keep their older numbers as
        // Idx.
        old.Clear("TB_CUST_RECV_TIE_PAY_HIST");
        Exec("Delete From Tb_Payment");
        Exec("Delete From Tb_SyncData");
        Act(12, {{"CUST_RECV_TIE_PAY_HIST_NOT_IN_PAY_AMT", outstanding}});
        Act(10, {{"VAN_HIST_SEQ", QVariant()}, {"CUST_RECV_TIE_PAY_HIST_VAT_PAY_AMT", QVariant()},
                 {"CUST_RECV_TIE_PAY_HIST_SCREEN_KIND_CD", "S001200003"}, {"CUST_RECV_TIE_PAY_HIST_MILEAGE_YN", "N"}});
        Act(11, {{"CUST_RECV_TIE_PAY_HIST_REG_ID", "\"이\"\n"}, {"CUST_RECV_TIE_PAY_HIST_CHG_ID", 7},
                 {"CUST_RECV_TIE_PAY_HIST_CHG_DATE", QVariant()}, {"CUST_RECV_TIE_PAY_HIST_SCREEN_KIND_CD", ""},
                 {"CUST_RECV_TIE_PAY_HIST_CARD_PAY_AMT", 20}, {"CUST_RECV_TIE_PAY_HIST_ADD_WALLET_AMT", 3}});
        SetConvPageSize(2);
        EXPECT_TRUE(TTolviaConv::Payment());
        SetConvPageSize(50000);
        return Written("Select * From Tb_Payment Order by Idx", TableDiv::Payment);
    };
    const QStringList plain = convert(30);
    ASSERT_EQ(plain.size(), 3 + 1 + 3);
    // After three acts and the clearing entry, plain[4] to plain[6] are the journal entries of
    // acts 10, 11 and 12, although 12 was inserted first. NULL numbers become 0.
    EXPECT_TRUE(plain[4].contains(R"(\"Idx\":10,\"Van_Log_Idx\":0,)") && plain[4].contains(R"(\"Vat\":0,)")
                && plain[4].contains(R"(\"Payment_Screen\":2,\"Mileage_Div\":0,)"))
        << plain[4].toStdString();
    // The total is 1000 + 20 + 3 = 1023. The quotes and the line feed in the name are escaped
    // twice, once for the entry's data and once for the text around it.
    EXPECT_TRUE(plain[5].contains(R"(\"Total_Amt\":1023,)") && plain[5].contains(R"(\"Payment_Screen\":4,)")
                && plain[5].contains(R"(\"Reg_Id\":\"\\\"이\\\"\\n\",\"Modify_Time\":\"\",\"Modify_Id\":\"7\"})"))
        << plain[5].toStdString();
    EXPECT_TRUE(plain[6].contains(R"(\"In_Amt\":30,)")) << plain[6].toStdString();
    EXPECT_EQ(convert(QStringLiteral("30")), plain);
}

// Older amounts that cannot be amounts of won: acts whose sum leaves the integer range (by
// statements it would become the real 1.0e+19), an amount kept as a real beyond the range, and a
// cancellation of the smallest integer, whose opposite has no integer. Each fails its step with
// the older rows named, and the tables stay as before the step.
TEST_F(PaymentConv, AmountsBeyondTheIntegerRangeFailTheirStepNamingTheRows)
{
    const qint64 max = std::numeric_limits<qint64>::max(), min = std::numeric_limits<qint64>::min();
    ConvertServiceLines();
    Act(1);
    Line(1, 1, 1, t1, 1000);
    ASSERT_TRUE(TTolviaConv::Payment());
    ASSERT_TRUE(TTolviaConv::PaymentDetail());
    // State after a good run, kept as text; the failing steps below must leave exactly this.
    const QString acts = Scalar("Select Group_Concat(Idx || ':' || Total_Amt) From Tb_Payment").toString();
    const QString lines = Scalar("Select Group_Concat(Idx || ':' || Cash_Amt || ':' || Cancel_Div) From Tb_Payment_Detail").toString();
    const int journal = Count("Tb_SyncData");

    const struct {
        QVariantMap act;
        const char *named;
    } oversized[] = {
        {{{"CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT", max}, {"CUST_RECV_TIE_PAY_HIST_CARD_PAY_AMT", 1}}, "결제정보(결제번호) 7, 8 의 결제금액"},
        {{{"CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT", 5000000000000000000LL}, {"CUST_RECV_TIE_PAY_HIST_CARD_PAY_AMT", 5000000000000000000LL}},
         "결제정보(결제번호) 7, 8 의 결제금액"},
        {{{"CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT", min}, {"CUST_RECV_TIE_PAY_HIST_WALLET_PAY_AMT", -1}}, "결제정보(결제번호) 7, 8 의 결제금액"},
        {{{"CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT", 1.0e19}}, "결제정보(결제번호) 7, 8 의 결제금액"},
    };
    for (const auto &c : oversized) {
        SCOPED_TRACE(c.act.values().value(0).toString().toStdString());
        // Two acts with the same fault, because the message has to name all of them and not stop
        // at the first. The valid act 1 stays in the older table and must not be named.
        Act(7, c.act);
        Act(8, c.act);
        presenter.alerts.clear();
        EXPECT_FALSE(TTolviaConv::Payment());
        ASSERT_FALSE(presenter.alerts.isEmpty());
        EXPECT_TRUE(presenter.alerts.last().contains(QString::fromUtf8(c.named))) << presenter.alerts.last().toStdString();
        EXPECT_EQ(Scalar("Select Group_Concat(Idx || ':' || Total_Amt) From Tb_Payment").toString(), acts);
        // SQLite can store a real in an integer column, so the type is checked as well as the
        // value.
        EXPECT_EQ(Scalar("Select Count(*) From Tb_Payment Where typeof(Total_Amt) <> 'integer'").toInt(), 0);
        EXPECT_EQ(Count("Tb_SyncData"), journal);
        // Takes the pair out again, so the next case is judged on its own acts.
        old.Exec("Delete From TB_CUST_RECV_TIE_PAY_HIST Where TIE_PAY_NO In (7, 8)");
    }

    // A cancellation of the smallest integer, and a payment line kept as a real beyond the range.
    Line(1, 2, 1, t2, min, 0, true);
    presenter.alerts.clear();
    EXPECT_FALSE(TTolviaConv::PaymentDetail());
    ASSERT_FALSE(presenter.alerts.isEmpty());
    EXPECT_TRUE(presenter.alerts.last().contains(QStringLiteral("결제취소정보(결제번호-순번) 1-2 의 취소금액"))) << presenter.alerts.last().toStdString();
    old.Exec("Delete From TB_CUST_RECV_PAY_HIST Where CUST_RECV_PAY_HIST_SEQ = 2");
    // Line takes whole amounts only, so the real 1.0e19 has to be put in by SQL.
    Line(1, 3, 2, t2, 0);
    old.Exec("Update TB_CUST_RECV_PAY_HIST Set CUST_RECV_PAY_HIST_CASH_PAY_AMT = 1.0e19 Where CUST_RECV_PAY_HIST_SEQ = 3");
    presenter.alerts.clear();
    EXPECT_FALSE(TTolviaConv::PaymentDetail());
    ASSERT_FALSE(presenter.alerts.isEmpty());
    EXPECT_TRUE(presenter.alerts.last().contains(QStringLiteral("결제상세정보(결제번호-순번) 1-3 의 결제금액"))) << presenter.alerts.last().toStdString();
    EXPECT_EQ(Scalar("Select Group_Concat(Idx || ':' || Cash_Amt || ':' || Cancel_Div) From Tb_Payment_Detail").toString(), lines);
    // The acts are compared too, because PaymentDetail also deletes and cancels acts.
    EXPECT_EQ(Scalar("Select Group_Concat(Idx || ':' || Total_Amt) From Tb_Payment").toString(), acts);
    EXPECT_EQ(Count("Tb_SyncData"), journal);
}

// An amount or a total past what the shop takes (a paid total of 9.2e16 would overflow the
// reports) is refused as one beyond the integers is, on both ways of converting: every such act
// or line is named and nothing is kept; amounts at the edge come over.
TEST_F(PaymentConv, AmountsPastTheMoneyRangeFailTheirStepNamingTheRows)
{
    ConvertServiceLines();
    Act(1, {{"CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT", 999'999'999}});
    // A negative total is converted, unlike a total of zero, which is passed over.
    Act(2, {{"CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT", -999'999'999}});
    Line(1, 1, 1, t1, 999'999'999);
    ASSERT_TRUE(TTolviaConv::Payment());
    EXPECT_EQ(Scalar("Select Group_Concat(Idx || ':' || Total_Amt) From Tb_Payment").toString(), "1:999999999,2:-999999999");
    ASSERT_TRUE(TTolviaConv::PaymentDetail());
    // Read again after PaymentDetail: act 2 has no line, so that step has deleted it and the text
    // from the check above no longer holds.
    const QString acts = Scalar("Select Group_Concat(Idx || ':' || Total_Amt) From Tb_Payment").toString();
    const QString lines = Scalar("Select Group_Concat(Idx || ':' || Cash_Amt) From Tb_Payment_Detail").toString();
    const int journal = Count("Tb_SyncData");

    // Amounts are judged singly as well as in total. The prepaid -1,000,000,000 with the default
    // cash of 1000 makes a total within the range and is still refused, while 600,000,000 +
    // 400,000,000 are fine singly and fail only as a sum.
    const QVariantMap oversized[] = {
        {{"CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT", Q_INT64_C(92233720368547758)}},
        {{"CUST_RECV_TIE_PAY_HIST_CARD_PAY_AMT", 1'000'000'000}},
        {{"CUST_RECV_TIE_PAY_HIST_WALLET_PAY_AMT", -1'000'000'000}},
        {{"CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT", 600'000'000}, {"CUST_RECV_TIE_PAY_HIST_CARD_PAY_AMT", 400'000'000}},
        {{"CUST_RECV_TIE_PAY_HIST_VAT_PAY_AMT", 1'000'000'000}},
        {{"CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT", 1.0e12}},
    };
    for (const QVariantMap &act : oversized) {
        SCOPED_TRACE(act.keys().join(' ').toStdString() + " " + act.values().value(0).toString().toStdString());
        Act(7, act);
        Act(8, act);
        presenter.alerts.clear();
        EXPECT_FALSE(TTolviaConv::Payment());
        ASSERT_FALSE(presenter.alerts.isEmpty());
        EXPECT_TRUE(presenter.alerts.last().contains("결제정보(결제번호) 7, 8 의 결제금액")) << presenter.alerts.last().toStdString();
        EXPECT_EQ(Scalar("Select Group_Concat(Idx || ':' || Total_Amt) From Tb_Payment").toString(), acts);
        EXPECT_EQ(Count("Tb_SyncData"), journal);
        old.Exec("Delete From TB_CUST_RECV_TIE_PAY_HIST Where TIE_PAY_NO In (7, 8)");
    }

    // A line of a billion, then a cancellation of one.
    Line(1, 2, 2, t2, 1'000'000'000);
    presenter.alerts.clear();
    EXPECT_FALSE(TTolviaConv::PaymentDetail());
    ASSERT_FALSE(presenter.alerts.isEmpty());
    EXPECT_TRUE(presenter.alerts.last().contains("결제상세정보(결제번호-순번) 1-2 의 결제금액")) << presenter.alerts.last().toStdString();
    // The oversized line has to go before the cancellation is tried, so that the next message can
    // only be about the cancellation.
    old.Exec("Delete From TB_CUST_RECV_PAY_HIST Where CUST_RECV_PAY_HIST_SEQ = 2");
    Line(1, 3, 1, t2, -1'000'000'000, 0, true);
    presenter.alerts.clear();
    EXPECT_FALSE(TTolviaConv::PaymentDetail());
    ASSERT_FALSE(presenter.alerts.isEmpty());
    EXPECT_TRUE(presenter.alerts.last().contains("결제취소정보(결제번호-순번) 1-3 의 취소금액")) << presenter.alerts.last().toStdString();
    EXPECT_EQ(Scalar("Select Group_Concat(Idx || ':' || Cash_Amt) From Tb_Payment_Detail").toString(), lines);
    EXPECT_EQ(Count("Tb_SyncData"), journal);
}
