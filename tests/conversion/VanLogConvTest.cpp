// The card-terminal history converted from the older product's file: every exchange kept under
// its older number, each approval marked cancelled when a cancellation names it.
#include "ConvFixture.h"

#include "conversion/uConvSteps.h"
#include "conversion/uTolviaConv.h"
#include "foundation/uSyncDataTable.h"

#include <limits>

namespace {

class VanLogConv : public ConvTest
{
protected:
    void SetUp() override
    {
        ConvTest::SetUp();
        old.MakeAll();
        // The log starts empty, so the counts and lists below hold only what a test inserts or
        // converts.
        Exec("Delete From Tb_Van_Log");
    }
    // Reads a converted row by its older number, which the step keeps as Idx. A number without a
    // row gives an empty map, so first() isn't called on an empty list.
    static TDBHashMap LogRow(int idx)
    {
        const TDBHashMapList rows = Rows(QStringLiteral("Select * From Tb_Van_Log Where Idx = %1").arg(idx));
        return rows.isEmpty() ? TDBHashMap() : rows.first();
    }
};

} // namespace

// A cancellation (D2 or CR) finds its approval (D1 or CC) by date and number together, and its
// registration time becomes the approval's Cancel_Time. Rows 1 and 2 share 210304 and 111, so row
// 1 is cancelled at 10:00 on 5 March; rows 7 and 8 share only the number 777 and stay unmatched. A
// cancellation is given its original's date and number even when no approval is found, as in row
// 8.
TEST_F(VanLogConv, ApprovalsAreMatchedWithTheirCancellations)
{
    // Each older row: number, kind, approval date and number, registration time; whether the
    // converted row is cancelled (and when) and whether it names an original approval.
    const struct {
        int seq;
        const char *kind;
        QVariant date, number;
        const char *regDate;
        int cancelled;
        const char *cancelTime; // nullptr: null
        bool original;
    } cases[] = {
        {1, "D1", "210304", "111", "2021-03-04 09:00:00.000", 1, "2021-03-05 10:00:00.000", false},
        {2, "D2", "210304", "111", "2021-03-05 10:00:00.000", 0, nullptr, true},  // cancels 1
        {3, "CC", "210306", "333", "2021-03-06 09:00:00.000", 1, "2021-03-07 11:00:00.000", false},
        {4, "CR", "210306", "333", "2021-03-07 11:00:00.000", 0, nullptr, true},  // cancels 3
        {5, "D1", "210308", "", "2021-03-08 09:00:00.000", 0, nullptr, false},    // empty number: never cancelled
        {6, "D2", "210308", "", "2021-03-08 10:00:00.000", 0, nullptr, true},
        {7, "D1", "210309", "777", "2021-03-09 09:00:00.000", 0, nullptr, false}, // its cancellation has another date
        {8, "D2", "210310", "777", "2021-03-10 09:00:00.000", 0, nullptr, true},
        {9, "D1", QVariant(), "999", "2021-03-11 09:00:00.000", 0, nullptr, false},
        {10, "D2", "210312", "121", "2021-03-12 09:00:00.000", 0, nullptr, true}, // an approval of that number is not in use
    };
    // The customer number is 40 plus the row's number, so a value taken from another row shows:
    // row 3 must hold 43.
    for (const auto &c : cases)
        old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", c.seq}, {"CUST_NO", 40 + c.seq}, {"VAN_HIST_APPROVAL_GBN", c.kind},
                                   {"VAN_HIST_APPROVAL_DT", c.date}, {"VAN_HIST_APPROVAL_NO", c.number},
                                   {"VAN_HIST_REG_DATE", c.regDate}});
    // This approval has the date and number that cancellation 10 names, but it is not in use. It
    // gets no log row, so the count below stays at ten.
    old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 11}, {"VAN_HIST_APPROVAL_DT", "210312"}, {"VAN_HIST_APPROVAL_NO", "121"},
                               {"VAN_HIST_USE_YN", "N"}});
    ASSERT_TRUE(TTolviaConv::VanLog());
    ASSERT_EQ(Count("Tb_Van_Log"), int(std::size(cases)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.seq);
        const TDBHashMap row = LogRow(c.seq);
        EXPECT_EQ(row.GetInt("Customer_Id"), 40 + c.seq);
        EXPECT_EQ(row.GetString("App_Gnb"), c.kind);
        EXPECT_EQ(row.GetInt("Cancel_Div"), c.cancelled);
        if (c.cancelTime)
            EXPECT_EQ(row.GetString("Cancel_Time"), c.cancelTime);
        else
            EXPECT_FALSE(row.HasValue("Cancel_Time"));
        // Row 9 has a null date. With an empty default, a null column and an empty one both meet
        // the empty text expected.
        EXPECT_EQ(row.GetStringDef("App_Date", QString()), c.date.toString());
        EXPECT_EQ(row.GetString("App_No"), c.number.toString());
        if (c.original) {
            EXPECT_EQ(row.GetString("Org_App_Date"), c.date.toString());
            EXPECT_EQ(row.GetString("Org_App_No"), c.number.toString());
        } else {
            EXPECT_FALSE(row.HasValue("Org_App_Date"));
            EXPECT_FALSE(row.HasValue("Org_App_No"));
        }
        EXPECT_EQ(row.GetString("Proc_Time").left(19), QString::fromLatin1(c.regDate).left(19));
    }
    // Emptying the log is journalled as one entry, even here where SetUp left no rows to delete;
    // the converted rows get one entry each.
    EXPECT_EQ(Journal(TableDiv::VanLog, JobCode::Delete), 1);
    EXPECT_EQ(Journal(TableDiv::VanLog, JobCode::Insert), int(std::size(cases)));
}

TEST_F(VanLogConv, EveryColumnIsMapped)
{
    // Columns not named here take the values Insert fills in by itself, which are the ones
    // expected below.
    old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 7}, {"CUST_NO", 12}, {"VAN_HIST_DIVISION_MONTH", "03"}});
    old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 8}, {"VAN_HIST_APPROVAL_NO", "5"}, {"VAN_HIST_CARD_NO", QVariant()},
                               {"VAN_HIST_POS_MACHINE_NO", QVariant()}, {"VAN_HIST_REG_ID", QVariant()},
                               {"VAN_HIST_DIVISION_MONTH", QVariant()}});
    ASSERT_TRUE(TTolviaConv::VanLog());
    const TDBHashMap row = LogRow(7);
    const QList<QPair<const char *, QString>> texts{
        {"App_Gnb", "D1"}, {"Terminal_No", "T1001"}, {"Wcc", ""}, {"Card_No", "9410-12**-****-1234"},
        {"App_No", "30001234"}, {"App_Date", "210304"}, {"App_Time", "091011"}, {"Buyer_Cd", "01"},
        {"Buyer_Name", "국민카드"}, {"Card_Isuuer_Cd", "02"}, {"Card_Issuer_Name", "국민발급"}, {"Store_No", ""},
        {"Proc_Id", "kim"}};
    for (const auto &[column, value] : texts)
        EXPECT_EQ(row.GetString(QLatin1String(column)), value) << column;
    EXPECT_EQ(row.GetInt("Customer_Id"), 12);
    EXPECT_EQ(row.GetInt("Div_Month"), 3);
    EXPECT_EQ(row.GetInt("App_Amt"), 9091);
    EXPECT_EQ(row.GetInt("App_Vat"), 909);
    // The total is the amount and the VAT added together: 9091 + 909 = 10000.
    EXPECT_EQ(row.GetInt("Total_Amt"), 10000);
    EXPECT_EQ(row.GetInt("Cancel_Div"), 0);
    // These two columns stay null for a converted approval, which is not the same as holding an
    // empty text.
    EXPECT_FALSE(row.HasValue("Cancel_Id"));
    EXPECT_FALSE(row.HasValue("Van_Seq"));
    EXPECT_EQ(row.GetString("Proc_Time").left(19), "2021-03-04 09:10:11");
    // Null texts become empty ones.
    const TDBHashMap empty = LogRow(8);
    // The default "null" would come back for a null column, so the comparison with "" proves that
    // an empty text was stored.
    for (const char *column : {"Card_No", "Terminal_No", "Proc_Id"})
        EXPECT_EQ(empty.GetStringDef(QLatin1String(column), QStringLiteral("null")), "") << column;
}

TEST_F(VanLogConv, AnApprovalWithTwoCancellationsFailsNamingItAndKeepsTheLog)
{
    // This row would be lost if the step emptied the log before it found the second cancellation.
    Exec("Insert Into Tb_Van_Log (Idx, App_No) Values (900, 'before')");
    const int journal = Count("Tb_SyncData");
    old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 1}, {"VAN_HIST_APPROVAL_NO", "41"}});
    // The two cancellations are of different kinds, D2 and CR, and still count together, since
    // both name the date and number of approval 1.
    old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 2}, {"VAN_HIST_APPROVAL_NO", "41"}, {"VAN_HIST_APPROVAL_GBN", "D2"}});
    old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 3}, {"VAN_HIST_APPROVAL_NO", "41"}, {"VAN_HIST_APPROVAL_GBN", "CR"}});
    // A good approval beside the bad one: it must not reach the log either, because the step
    // converts the whole history or nothing.
    old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 4}, {"VAN_HIST_APPROVAL_NO", "42"}});
    EXPECT_FALSE(TTolviaConv::VanLog());
    ASSERT_FALSE(presenter.alerts.isEmpty());
    // The message names the approval by its older number, date and approval number, not the
    // cancellations 2 and 3 that clash over it.
    EXPECT_TRUE(presenter.alerts.last().contains("카드결제이력 1(승인일자 210304, 승인번호 41) 에 취소 이력이 둘 이상"))
        << presenter.alerts.last().toStdString();
    EXPECT_TRUE(Log().contains("승인번호 41"));
    // Joining all the numbers checks two things at once: the earlier row is still there, and no
    // converted row was added.
    EXPECT_EQ(Scalar("Select Group_Concat(App_No) From Tb_Van_Log").toString(), "before");
    EXPECT_EQ(Count("Tb_SyncData"), journal);
}

TEST_F(VanLogConv, ARequiredNullFailsTheStepAndAnEmptyHistoryEmptiesTheLog)
{
    Exec("Insert Into Tb_Van_Log (Idx, App_No) Values (900, 'before')");
    for (const char *column : {"VAN_HIST_SEQ", "CUST_NO", "VAN_HIST_APPROVAL_GBN", "VAN_HIST_APPROVAL_AMT", "VAN_HIST_APPROVAL_VAT"}) {
        SCOPED_TRACE(column);
        old.Clear("TB_VAN_HIST");
        old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 1}});
        // For VAN_HIST_SEQ the key is given twice; the map keeps the later value, so the null
        // replaces the 2. Row 1 is good, so it is the null alone that fails the step.
        old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 2}, {QLatin1String(column), QVariant()}});
        // Alerts pile up over the runs. They are cleared so that the failure of an earlier column
        // can't pass for this one.
        presenter.alerts.clear();
        EXPECT_FALSE(TTolviaConv::VanLog());
        EXPECT_TRUE(FailedWithCode1());
        EXPECT_EQ(Scalar("Select Group_Concat(App_No) From Tb_Van_Log").toString(), "before");
    }
    EXPECT_TRUE(Log().contains("TTolviaConv.VanLog"));
    old.Clear("TB_VAN_HIST");
    // A history without rows is no failure: the step succeeds and the row that outlived the five
    // failed runs is removed.
    EXPECT_TRUE(TTolviaConv::VanLog());
    EXPECT_EQ(Count("Tb_Van_Log"), 0);
}

TEST_F(VanLogConv, TheProgressIsShownEveryHundredRows)
{
    // One recursive statement makes the 250 rows, numbered 1 to 250. All are approvals with
    // numbers of their own, A1 to A250, so no matching is involved.
    old.Exec("With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 250)"
             " Insert Into TB_VAN_HIST (CUST_NO, VAN_HIST_SEQ, VAN_HIST_APPROVAL_GBN, VAN_HIST_APPROVAL_DT, VAN_HIST_APPROVAL_NO,"
             " VAN_HIST_APPROVAL_AMT, VAN_HIST_APPROVAL_VAT, VAN_HIST_USE_YN, VAN_HIST_REG_DATE, VAN_HIST_REG_ID)"
             " Select 1, i, 'D1', '210304', 'A' || i, 1000, 100, 'Y', '2021-03-04 09:10:11.000', 'kim' From n");
    ASSERT_TRUE(TTolviaConv::VanLog());
    EXPECT_EQ(Count("Tb_Van_Log"), 250);
    const QString text = QStringLiteral("카드 결제이력 이관중입니다.\r\n잠시만 기다려주시기 바랍니다.[총건수:250, 처리건수:%1]");
    // The busy box shows the two characters "\\n" as a line break.
    EXPECT_EQ(presenter.busy, QStringList({text.arg(100), text.arg(200)}));
}

TEST_F(VanLogConv, TheHistoryIsReadInPagesAndEveryRowComesOnce)
{
    SetConvPageSize(3);
    // Eleven exchanges over four pages; each approval's cancellation comes on a later page.
    for (int seq = 1; seq <= 11; ++seq) {
        // Numbers 4 and 8 cancel 2 and 6. With pages of 1-3, 4-6, 7-9 and 10-11, each match has to
        // reach beyond the page being read.
        const bool cancels = seq % 4 == 0;
        old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", seq}, {"VAN_HIST_APPROVAL_GBN", cancels ? "D2" : "D1"},
                                   {"VAN_HIST_APPROVAL_NO", QStringLiteral("A%1").arg(cancels ? seq - 2 : seq)}});
    }
    ASSERT_TRUE(TTolviaConv::VanLog());
    // The inner select hands the rows on by Idx, so the joined text can be compared as a whole. A
    // row read twice or skipped at a page border would show in it, as would a lost match; only 2
    // and 6 are cancelled.
    EXPECT_EQ(Scalar("Select Group_Concat(Idx || ':' || Cancel_Div) From (Select * From Tb_Van_Log Order by Idx)").toString(),
              "1:0,2:1,3:0,4:0,5:0,6:1,7:0,8:0,9:0,10:0,11:0");
    EXPECT_EQ(Journal(TableDiv::VanLog, JobCode::Insert), 11);
}

TEST_F(VanLogConv, AFailureOnALaterPageKeepsTheLog)
{
    // With two rows to a page, rows 1 and 2 make a good page before the bad row is reached.
    // Anything stored page by page and not taken back would show in the log or the journal.
    SetConvPageSize(2);
    Exec("Insert Into Tb_Van_Log (Idx, App_No) Values (900, 'before')");
    const int journal = Count("Tb_SyncData");
    // Each case: the rows after three good ones, which fill the first page and start the second;
    // what the message says (empty: failure code 1).
    const struct {
        QList<QVariantMap> rows;
        const char *message;
    } cases[] = {
        {{{{"VAN_HIST_SEQ", 5}, {"VAN_HIST_APPROVAL_AMT", QVariant()}}}, ""},
        // The two cancellations of one approval fall on two pages.
        {{{{"VAN_HIST_SEQ", 5}, {"VAN_HIST_APPROVAL_NO", "77"}},
          {{"VAN_HIST_SEQ", 6}, {"VAN_HIST_APPROVAL_NO", "77"}, {"VAN_HIST_APPROVAL_GBN", "D2"}},
          {{"VAN_HIST_SEQ", 7}, {"VAN_HIST_APPROVAL_NO", "77"}, {"VAN_HIST_APPROVAL_GBN", "CR"}}},
         "카드결제이력 5(승인일자 210304, 승인번호 77) 에 취소 이력이 둘 이상"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        old.Clear("TB_VAN_HIST");
        // The numbers A1 to A3 differ from the 77 of the second case, so its cancellations can't
        // match these rows.
        for (int seq = 1; seq <= 3; ++seq)
            old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", seq}, {"VAN_HIST_APPROVAL_NO", QStringLiteral("A%1").arg(seq)}});
        for (const QVariantMap &row : c.rows)
            old.Insert("TB_VAN_HIST", row);
        presenter.alerts.clear();
        EXPECT_FALSE(TTolviaConv::VanLog());
        ASSERT_FALSE(presenter.alerts.isEmpty());
        if (*c.message)
            EXPECT_TRUE(presenter.alerts.last().contains(QString::fromUtf8(c.message))) << presenter.alerts.last().toStdString();
        else
            EXPECT_TRUE(FailedWithCode1());
        EXPECT_EQ(Scalar("Select Group_Concat(App_No) From Tb_Van_Log").toString(), "before");
        // The journal must be as untouched as the log: entries for rows that were never kept would
        // describe changes that did not happen.
        EXPECT_EQ(Count("Tb_SyncData"), journal);
    }
}

TEST_F(VanLogConv, EachJournalRowHoldsTheConvertedRowInItsColumnOrder)
{
    old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 1}});
    // Row 2 has the same date and number as row 1, both filled in by Insert, so it cancels row 1
    // and its registration time turns up as row 1's Cancel_Time.
    old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 2}, {"VAN_HIST_APPROVAL_GBN", "D2"}, {"VAN_HIST_REG_DATE", "2021-03-05 10:00:00.000"}});
    // The number 9 keeps this row out of that match, and the null card number must be journalled
    // as an empty text.
    old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 3}, {"VAN_HIST_APPROVAL_NO", "9"}, {"VAN_HIST_CARD_NO", QVariant()}});
    ASSERT_TRUE(TTolviaConv::VanLog());
    const QString common = QStringLiteral(
        "\"Terminal_No\":\"T1001\",\"Wcc\":\"\",\"Card_No\":\"%1\",\"Div_Month\":0,\"Total_Amt\":10000,"
        "\"App_Amt\":9091,\"App_Vat\":909,\"App_No\":\"%2\",\"App_Date\":\"210304\",\"App_Time\":\"091011\",");
    const QString tail = QStringLiteral("\"Buyer_Cd\":\"01\",\"Buyer_Name\":\"국민카드\",\"Card_Isuuer_Cd\":\"02\","
                                        "\"Card_Issuer_Name\":\"국민발급\",\"Store_No\":\"\",\"Proc_Time\":\"%1\",\"Proc_Id\":\"kim\"}");
    const QString card = QStringLiteral("9410-12**-****-1234");
    // Null columns are left out of the journal: Cancel_Time appears only in row 1, Org_App_Date
    // and Org_App_No only in row 2. Whole texts are compared, so a change in the order of the
    // keys, or a number written as a text, fails the test.
    const QStringList expected{
        "{\"Idx\":1,\"Customer_Id\":1,\"App_Gnb\":\"D1\",\"Cancel_Div\":1,\"Cancel_Time\":\"2021-03-05 10:00:00.000\","
            + common.arg(card, "30001234") + tail.arg("2021-03-04 09:10:11.000"),
        "{\"Idx\":2,\"Customer_Id\":1,\"App_Gnb\":\"D2\",\"Cancel_Div\":0," + common.arg(card, "30001234")
            + "\"Org_App_Date\":\"210304\",\"Org_App_No\":\"30001234\"," + tail.arg("2021-03-05 10:00:00.000"),
        "{\"Idx\":3,\"Customer_Id\":1,\"App_Gnb\":\"D1\",\"Cancel_Div\":0," + common.arg("", "9") + tail.arg("2021-03-04 09:10:11.000")};
    QStringList journal;
    for (const TDBHashMap &row : Rows(QStringLiteral("Select Job_Data From Tb_SyncData Where Table_Div = '%1' And Job_Code = '%2'"
                                                     " Order by Idx")
                                          .arg(TableDiv::VanLog, JobCode::Insert)))
        journal << row.GetString("Job_Data");
    EXPECT_EQ(journal, expected);
}

TEST_F(VanLogConv, AHistoryWithAValueOfAnotherFormConvertsAsAPlainOne)
{
    // A history of plain values converts by statements over runs of rows; one number kept as a
    // text sends the whole history row by row. Both give the same log and the same journal,
    // also when the conversion mode cuts the texts to their columns.
    const auto convert = [this](const QVariant &customer, bool cutting) {
        old.Clear("TB_VAN_HIST");
        Exec("Delete From Tb_Van_Log");
        // The journal is emptied along with the log, so that what is returned belongs to this run
        // alone and two runs can be compared line by line.
        Exec("Delete From Tb_SyncData");
        old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 1}, {"VAN_HIST_APPROVAL_NO", "41"}});
        old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 2}, {"VAN_HIST_APPROVAL_NO", "41"}, {"VAN_HIST_APPROVAL_GBN", "CR"},
                                   {"VAN_HIST_REG_DATE", "2021-03-05 10:00:00.000"}});
        // Row 3 holds what the two ways could easily treat differently: a date one character too
        // long, a null card number, and quotes and a tab that must be escaped in the journal.
        old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 3}, {"VAN_HIST_APPROVAL_DT", "2103041"}, {"VAN_HIST_CARD_NO", QVariant()},
                                   {"VAN_HIST_BUYER_NAME", "\"큰\" 카드\t사"}, {"VAN_HIST_DIVISION_MONTH", 3}});
        // The customer number is the only value that differs between the calls, so a difference in
        // the result comes from the way of converting.
        old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 4}, {"CUST_NO", customer}, {"VAN_HIST_REG_DATE", QVariant()}});
        gSystemConfig.DataConv = cutting;
        // EXPECT, not ASSERT: an ASSERT returns without a value, which a lambda returning a list
        // can't do.
        EXPECT_TRUE(TTolviaConv::VanLog());
        gSystemConfig.DataConv = false;
        return Written("Select * From Tb_Van_Log Order by Idx");
    };
    for (const bool cutting : {false, true}) {
        SCOPED_TRACE(cutting);
        const QStringList plain = convert(7, cutting);
        // Four log rows, then the journal's one deletion and four insertions. So plain[2] below is
        // the log row with Idx 3.
        ASSERT_EQ(plain.size(), 4 + 1 + 4);
        // The date 2103041 is cut to its first six characters only in the cutting mode. The
        // closing quote in the searched text keeps the uncut date from matching the shorter one.
        EXPECT_TRUE(plain[2].contains(cutting ? "\"App_Date\":\"210304\"" : "\"App_Date\":\"2103041\"")) << plain[2].toStdString();
        EXPECT_EQ(convert(QStringLiteral("7"), cutting), plain);
    }
}

// The instalment months are kept as a number: none or blanks are a lump sum (0), digits their
// number, the same by statements (plain rows) as row by row (a history with one row of another
// form). A text that is no number of months, or an amount and VAT whose total leaves the integer
// range, fails the step naming the approvals; the log stays as before.
TEST_F(VanLogConv, InstalmentMonthsAreStoredAsNumbersAndUnreadableOnesNameTheirApprovals)
{
    const struct {
        QVariant months;
        qint64 stored;
    } months[] = {{"00", 0}, {"", 0}, {QVariant(), 0}, {"  ", 0}, {"03", 3}, {" 12 ", 12}, {6, 6}};
    for (const bool rowByRow : {false, true}) {
        SCOPED_TRACE(rowByRow);
        old.Clear("TB_VAN_HIST");
        int seq = 0;
        for (const auto &m : months)
            old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", ++seq}, {"VAN_HIST_APPROVAL_NO", QStringLiteral("A%1").arg(seq)},
                                       {"VAN_HIST_DIVISION_MONTH", m.months}});
        // A customer number kept as a text sends the whole history row by row.
        old.Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 99}, {"CUST_NO", rowByRow ? QVariant("1") : QVariant(1)}});
        ASSERT_TRUE(TTolviaConv::VanLog()) << presenter.alerts.join(u'|').toStdString();
        // Counting starts again so that each expected value is looked up under the number its row
        // was inserted with.
        seq = 0;
        for (const auto &m : months) {
            SCOPED_TRACE(m.months.toString().toStdString());
            // The type is joined to the value because a stored text "3" would read the same as the
            // number 3 once turned into a string.
            EXPECT_EQ(Scalar(QStringLiteral("Select typeof(Div_Month) || ':' || Div_Month From Tb_Van_Log Where Idx = %1").arg(++seq)).toString(),
                      QStringLiteral("integer:%1").arg(m.stored));
        }
        // A quote right after the colon would mean that a month was journalled as a text. The
        // search covers the entries of both rounds.
        EXPECT_EQ(Scalar("Select Count(*) From Tb_SyncData Where Job_Data Like '%\"Div_Month\":\"%'").toInt(), 0);
    }
    // The state after the last good run, which each failing case must leave as it is. The older
    // table still holds row 99 with its customer number as a text, so the cases below are
    // converted row by row.
    const QString log = Scalar("Select Group_Concat(Idx) From Tb_Van_Log").toString();
    const int journal = Count("Tb_SyncData");
    // The largest 64-bit integer, about 9.22e18: a VAT of 909 on top leaves the range, while the
    // amount 1.0e19 is beyond it by itself.
    const qint64 max = std::numeric_limits<qint64>::max();
    // Digits followed by a word, a negative number and ten digits are refused just as a plain word
    // is. 1234567890 would fit a 64-bit integer, so the limit is on the months themselves.
    const struct {
        QVariantMap bad;
        const char *named;
    } cases[] = {
        {{{"VAN_HIST_DIVISION_MONTH", QStringLiteral("일시불")}}, "카드결제이력 50(승인일자 210304, 승인번호 30001234) 의 할부개월 또는 승인금액"},
        {{{"VAN_HIST_DIVISION_MONTH", "3개월"}}, "카드결제이력 50(승인일자 210304, 승인번호 30001234) 의 할부개월"},
        {{{"VAN_HIST_DIVISION_MONTH", -3}}, "카드결제이력 50(승인일자 210304, 승인번호 30001234) 의 할부개월"},
        {{{"VAN_HIST_DIVISION_MONTH", "1234567890"}}, "카드결제이력 50(승인일자 210304, 승인번호 30001234) 의 할부개월"},
        {{{"VAN_HIST_APPROVAL_AMT", max}, {"VAN_HIST_APPROVAL_VAT", 909}}, "카드결제이력 50(승인일자 210304, 승인번호 30001234) 의"},
        {{{"VAN_HIST_APPROVAL_AMT", 1.0e19}}, "카드결제이력 50(승인일자 210304, 승인번호 30001234) 의"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.named);
        QVariantMap row = c.bad;
        row.insert("VAN_HIST_SEQ", 50);
        old.Insert("TB_VAN_HIST", row);
        presenter.alerts.clear();
        EXPECT_FALSE(TTolviaConv::VanLog());
        ASSERT_FALSE(presenter.alerts.isEmpty());
        EXPECT_TRUE(presenter.alerts.last().contains(QString::fromUtf8(c.named))) << presenter.alerts.last().toStdString();
        EXPECT_EQ(Scalar("Select Group_Concat(Idx) From Tb_Van_Log").toString(), log);
        EXPECT_EQ(Count("Tb_SyncData"), journal);
        // The bad row is taken out again, so the next case can use number 50 and fails for its own
        // value only.
        old.Exec("Delete From TB_VAN_HIST Where VAN_HIST_SEQ = 50");
    }
}
