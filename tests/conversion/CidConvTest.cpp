// The call history and the pick-up and delivery requests converted from the older product's
// file; each request finds its call again through the link the call step leaves in that file.
#include "ConvFixture.h"

#include "conversion/uConvSteps.h"
#include "conversion/uTolviaConv.h"
#include "foundation/uSyncDataTable.h"

#include <sqlite3.h>

namespace {

// Runs the conversion of calls and of requests against a small older SQLite file and checks the
// tables, journal entries and links they write. Each test fills the older tables first, then runs
// CidLog and after it DeliveryInfo. That order matters: CidLog leaves Tb_Cid_Link in the older
// file, and DeliveryInfo fails when that table is absent. SetUp gives each test fresh older tables
// and empties the two target tables, while Links reads the link table back for comparison.
class CidConv : public ConvTest
{
protected:
    void SetUp() override
    {
        ConvTest::SetUp();
        old.MakeAll();
        // Emptied here so that row counts and concatenated values in the tests come only from rows
        // a test or a step has written.
        Exec("Delete From Tb_CidLog");
        Exec("Delete From Tb_Delivery_Info");
    }
    // The link rows the call step left in the older file, as "old number/date>new number".
    QStringList Links() const
    {
        // A file that can't be opened, or one without the link table, also gives an empty list. An
        // empty result therefore doesn't prove that the table exists; a request step that succeeds
        // afterwards does.
        sqlite3 *db = nullptr;
        QStringList links;
        // A separate read-only connection, so the check itself can neither create the file nor
        // change what the step left in it.
        if (sqlite3_open_v2(old.path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt *statement = nullptr;
            if (sqlite3_prepare_v2(db, "Select Old_Idx, Old_Reg_Date, Idx From Tb_Cid_Link Order by Old_Idx", -1, &statement,
                                   nullptr) == SQLITE_OK)
                while (sqlite3_step(statement) == SQLITE_ROW)
                    links << QStringLiteral("%1/%2>%3")
                                 .arg(sqlite3_column_int(statement, 0))
                                 .arg(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1))))
                                 .arg(sqlite3_column_int(statement, 2));
            // Runs after a failed prepare too: the statement is then null, and finalizing null
            // does nothing.
            sqlite3_finalize(statement);
        }
        // Needed even when opening failed, because SQLite normally hands back a handle in that
        // case as well.
        sqlite3_close(db);
        return links;
    }
};

} // namespace

TEST_F(CidConv, CallsKeepUsableNumbersAsDigitsAndLeaveTheirLinks)
{
    // Each older call: its number as stored; the digits kept (nullptr: the call is skipped).
    const struct {
        // What decides is the count of digits once other characters are dropped: the 9 of
        // 02-000-0000 are enough, while the 7 of 000-0000 are too few and the 13 of 0101234567890
        // too many. A null number is skipped like an unusable one and doesn't fail the step.
        QVariant phone;
        const char *digits;
    } cases[] = {{"02-000-0000", "020000000"}, {"010 0000 0000", "01000000000"}, {"000-0000", nullptr},
                 {"0101234567890", nullptr},  {"(031)123.4567", "0311234567"},        {QVariant(), nullptr},
                 {"031)123-4567", "0311234567"}, {"0212345678901", nullptr},     {"01012345678", "01012345678"}};
    int seq = 0;
    for (const auto &c : cases) {
        ++seq;
        // The call number is ten times the customer number, so a link holding the wrong one of the
        // two would show. The fifth case, for example, is call 50 of customer 5 on 2021-03-05.
        old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 10 * seq}, {"CUST_NO", seq}, {"PHONE_NUMBER", c.phone},
                                   {"CID_HIST_RECV_DATE", QStringLiteral("2021-03-%1 08:09:10.000").arg(seq, 2, 10, QLatin1Char('0'))}});
    }
    // Not in use, so it must stay out although nothing else about it prevents conversion; the
    // final row count would reveal it.
    old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 999}, {"CID_HIST_USE_YN", "N"}});
    ASSERT_TRUE(TTolviaConv::CidLog());
    const TDBHashMapList rows = Rows("Select * From Tb_CidLog Order by Idx");
    QStringList expectedLinks;
    int row = 0;
    seq = 0;
    for (const auto &c : cases) {
        ++seq;
        // A skipped case advances seq but not row, so the two drift apart: the fifth case is the
        // third one kept and is compared with rows[2].
        if (!c.digits)
            continue;
        SCOPED_TRACE(seq);
        // Stops the test before the list is read past its end when too few calls were converted.
        ASSERT_LT(row, rows.size());
        const TDBHashMap &r = rows[row++];
        const QString date = QStringLiteral("2021-03-%1").arg(seq, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(r.GetInt("Customer_Id"), seq);
        EXPECT_EQ(r.GetString("Caller_No"), c.digits);
        EXPECT_EQ(r.GetString("Tel_No"), "");
        EXPECT_EQ(r.GetString("Recv_Date"), date);
        // The time keeps its seconds but loses the milliseconds: 08:09:10.000 becomes 08:09:10.
        EXPECT_EQ(r.GetString("Recv_Time"), date + " 08:09:10");
        for (const char *empty : {"Ci_Seqno", "Mi_SeqNo", "Call_State"})
            EXPECT_EQ(r.GetString(QLatin1String(empty)), "") << empty;
        EXPECT_EQ(r.GetInt("Proc_Link"), 0);
        expectedLinks << QStringLiteral("%1/%2>%3").arg(10 * seq).arg(date).arg(r.GetInt("Idx"));
    }
    // Catches surplus rows, which the loop alone would never look at.
    EXPECT_EQ(row, rows.size());
    EXPECT_EQ(Links(), expectedLinks);
    // Clearing the table is journalled once as a whole, even though it was already empty here;
    // inserts are journalled per call kept.
    EXPECT_EQ(Journal(TableDiv::CidLog, JobCode::Delete), 1);
    EXPECT_EQ(Journal(TableDiv::CidLog, JobCode::Insert), int(expectedLinks.size()));
}

TEST_F(CidConv, RequestsFindTheirCallByNumberAndDateAndMapTheirCodes)
{
    old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 1}, {"CID_HIST_RECV_DATE", "2021-03-04 08:00:00.000"}});
    old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 2}, {"PHONE_NUMBER", "000-0000"}}); // skipped
    old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 3}, {"CID_HIST_RECV_DATE", "2021-03-06 08:00:00.000"}});
    ASSERT_TRUE(TTolviaConv::CidLog());
    // The new key is given by the database, so it is looked up by the call's day and not assumed.
    const qint64 call1 = Scalar("Select Idx From Tb_CidLog Where Recv_Date = '2021-03-04'").toLongLong();
    const qint64 call3 = Scalar("Select Idx From Tb_CidLog Where Recv_Date = '2021-03-06'").toLongLong();
    ASSERT_GT(call1, 0);
    ASSERT_GT(call3, 0);
    // Each request: its call number and creation time, the three codes; the link and the values expected.
    const struct {
        QVariant call;
        const char *created, *type, *state, *place;
        qint64 cid;
        // A link needs both the call number and the same day; the time of day doesn't count. Call
        // 1 at 08:00 matches a request made at 17:00 that day, but not one made the next day.
        // Codes are compared with regard to case, so s003300001 gives 0 and not 1. Unknown or
        // empty codes fall back to 0 for the kind, 2 for the status and 3 for the place.
        int kind, status, where;
    } cases[] = {{1, "2021-03-04 17:00:00.000", "S003300001", "S003500001", "S003400001", call1, 1, 0, 0},
                 {3, "2021-03-06 09:00:00.000", "S003300002", "S003500002", "S003400002", call3, 0, 1, 1},
                 {1, "2021-03-05 09:00:00.000", "", "S003500003", "S003400003", 0, 0, 2, 2},  // another day
                 {2, "2021-03-04 09:00:00.000", "s003300001", "", "S003400004", 0, 0, 2, 3},  // a skipped call
                 {QVariant(), "2021-03-04 09:00:00.000", "X", "x", "", 0, 0, 2, 3}};          // no call
    int no = 0;
    for (const auto &c : cases) {
        ++no;
        // Customer numbers rise from 51 with the cases, so ordering the result by Customer_Id
        // lines rows[i] up with cases[i].
        old.Insert("TB_COLLECT_GOOD", {{"CID_HIST_SEQ", c.call}, {"COLLECT_GOOD_CREATE_DATE", c.created}, {"CUST_NO", 50 + no},
                                       {"COLLECT_GOOD_TYPE_CD", c.type}, {"COLLECT_GOOD_STATE_CD", c.state},
                                       {"COLLECT_GOOD_RECV_POSITION_CD", c.place}, {"COLLECT_GOOD_TEXT", QStringLiteral("내용%1").arg(no)}});
    }
    old.Insert("TB_COLLECT_GOOD", {{"COLLECT_GOOD_USE_YN", "N"}});
    ASSERT_TRUE(TTolviaConv::DeliveryInfo());
    const TDBHashMapList rows = Rows("Select * From Tb_Delivery_Info Order by Customer_Id");
    ASSERT_EQ(rows.size(), std::size(cases));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        const auto &c = cases[i];
        EXPECT_GT(rows[i].GetInt("Idx"), 0);
        EXPECT_EQ(rows[i].GetInt("Cid_Idx"), c.cid);
        EXPECT_EQ(rows[i].GetInt("Delivery_Div"), c.kind);
        EXPECT_EQ(rows[i].GetInt("Delivery_Status"), c.status);
        EXPECT_EQ(rows[i].GetInt("Reg_Place"), c.where);
        EXPECT_EQ(rows[i].GetString("Request_Time"), "2021-03-05 14:30");
        EXPECT_EQ(rows[i].GetString("Delivery_Content"), QStringLiteral("내용%1").arg(i + 1));
        EXPECT_EQ(rows[i].GetString("Comment"), "경비실");
        // The same for each request although their creation times differ: COLLECT_GOOD_CREATE_DATE
        // serves to find the call and isn't what ends up in Reg_Time.
        EXPECT_EQ(rows[i].GetString("Reg_Time"), "2021-03-04 09:10:11.000");
        EXPECT_EQ(rows[i].GetString("Reg_Id"), "kim");
        EXPECT_EQ(rows[i].GetString("Modify_Time"), "2021-03-04 09:10:11.000");
        EXPECT_EQ(rows[i].GetString("Modify_Id"), "kim");
    }
    EXPECT_EQ(Journal(TableDiv::DeliveryInfo, JobCode::Delete), 1);
    EXPECT_EQ(Journal(TableDiv::DeliveryInfo, JobCode::Insert), int(std::size(cases)));

    // Empty texts for null ones.
    old.Clear("TB_COLLECT_GOOD");
    old.Insert("TB_COLLECT_GOOD", {{"COLLECT_GOOD_RECV_DATE", QVariant()}, {"COLLECT_GOOD_TEXT", QVariant()},
                                   {"COLLECT_GOOD_REMARK", QVariant()}, {"COLLECT_GOOD_REG_ID", QVariant()},
                                   {"COLLECT_GOOD_CHG_ID", QVariant()}});
    ASSERT_TRUE(TTolviaConv::DeliveryInfo());
    const TDBHashMap empty = Rows("Select * From Tb_Delivery_Info").value(0);
    // The fallback text differs from the expected one, so a column that yields the fallback can't
    // pass as an empty text.
    for (const char *column : {"Request_Time", "Delivery_Content", "Comment", "Reg_Id", "Modify_Id"})
        EXPECT_EQ(empty.GetStringDef(QLatin1String(column), QStringLiteral("null")), "") << column;
}

TEST_F(CidConv, AFailedCallStepLeavesEmptyLinksAndTheRequestsFindNoCall)
{
    // Before any call step the older file has no link table: the request step fails.
    Exec("Insert Into Tb_Delivery_Info (Customer_Id, Comment) Values (1, 'before')");
    // The rows marked 'before' show whether a failed step put the old content back: they must
    // still be there, alone, after each failure.
    Exec("Insert Into Tb_CidLog (Customer_Id, Caller_No) Values (1, 'before')");
    old.Insert("TB_COLLECT_GOOD");
    EXPECT_FALSE(TTolviaConv::DeliveryInfo());
    EXPECT_TRUE(FailedWithCode1());
    EXPECT_EQ(Scalar("Select Group_Concat(Comment) From Tb_Delivery_Info").toString(), "before");

    const int journal = Count("Tb_SyncData");
    old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 1}});
    // The call before this one is good, so the missing customer number fails a step that already
    // has something to convert. Neither that call nor its link may remain.
    old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 2}, {"CUST_NO", QVariant()}});
    presenter.alerts.clear();
    EXPECT_FALSE(TTolviaConv::CidLog());
    EXPECT_TRUE(FailedWithCode1());
    EXPECT_EQ(Scalar("Select Group_Concat(Caller_No) From Tb_CidLog").toString(), "before");
    EXPECT_EQ(Count("Tb_SyncData"), journal);
    EXPECT_EQ(Links(), QStringList());
    EXPECT_TRUE(Log().contains("TTolviaConv.StartConv"));

    // The same request that failed above now converts, because even a failed call step leaves the
    // link table behind, only empty. With no link to find, the call key is 0.
    ASSERT_TRUE(TTolviaConv::DeliveryInfo());
    EXPECT_EQ(Scalar("Select Group_Concat(Cid_Idx) From Tb_Delivery_Info").toString(), "0");

    // A required code that is null fails the request step.
    for (const char *column : {"CUST_NO", "COLLECT_GOOD_TYPE_CD", "COLLECT_GOOD_STATE_CD", "COLLECT_GOOD_RECV_POSITION_CD"}) {
        SCOPED_TRACE(column);
        old.Clear("TB_COLLECT_GOOD");
        old.Insert("TB_COLLECT_GOOD");
        old.Insert("TB_COLLECT_GOOD", {{QLatin1String(column), QVariant()}});
        EXPECT_FALSE(TTolviaConv::DeliveryInfo());
        // The single request converted above is still the only one; had both older requests been
        // written there would be two.
        EXPECT_EQ(Count("Tb_Delivery_Info"), 1);
    }
    // Empty older tables give empty tables.
    old.Clear("TB_CID_HIST");
    old.Clear("TB_COLLECT_GOOD");
    // Having nothing to convert counts as success, and the target is still cleared: the request
    // left from above disappears.
    EXPECT_TRUE(TTolviaConv::CidLog());
    EXPECT_TRUE(TTolviaConv::DeliveryInfo());
    EXPECT_EQ(Count("Tb_CidLog"), 0);
    EXPECT_EQ(Count("Tb_Delivery_Info"), 0);
}

TEST_F(CidConv, TheCallProgressCountsEveryCallReadAndEveryHundredthKept)
{
    // Skipped are the 22 multiples of ten up to 220 and the 8 calls from 223 to 230, leaving 200
    // of 230. The hundredth kept is call 111 and the two hundredth is call 222. The count then
    // stands at 200 while eight more calls are read, which must not repeat the message.
    old.Exec("With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 230)"
             " Insert Into TB_CID_HIST (CID_HIST_SEQ, CUST_NO, PHONE_NUMBER, CID_HIST_RECV_DATE, CID_HIST_USE_YN)"
             " Select i, 1, Case When i % 10 = 0 Or i > 222 Then '000-0000' Else '010-1234-' || (1000 + i) End,"
             " '2021-03-04 09:10:11.000', 'Y' From n");
    ASSERT_TRUE(TTolviaConv::CidLog());
    // 200 calls kept, the last ones all skipped: each hundredth is told once.
    EXPECT_EQ(Count("Tb_CidLog"), 200);
    // The total of 230 includes the skipped calls, while the second figure counts only those kept.
    const QString text = QStringLiteral("CID 수신이력 이관중입니다.\r\n잠시만 기다려주시기 바랍니다.[총건수:230, 처리건수:%1]");
    // The busy box shows the two characters "\\n" as a line break.
    EXPECT_EQ(presenter.busy, QStringList({text.arg(100), text.arg(200)}));
}

TEST_F(CidConv, CallsAndRequestsAreReadInPagesAndEachComesOnce)
{
    // Pages of two put the skipped call 3 first on its page and the skipped call 6 last on its
    // page, so a skip at either edge must neither lose nor repeat a neighbour.
    SetConvPageSize(2);
    // Seven calls over four pages, the third and the sixth without a usable number.
    for (int seq = 1; seq <= 7; ++seq)
        old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", seq}, {"CUST_NO", seq},
                                   {"PHONE_NUMBER", seq % 3 == 0 ? QStringLiteral("000-0000") : QStringLiteral("010-1234-000%1").arg(seq)}});
    ASSERT_TRUE(TTolviaConv::CidLog());
    EXPECT_EQ(Scalar("Select Group_Concat(Customer_Id) From (Select * From Tb_CidLog Order by Idx)").toString(), "1,2,4,5,7");
    QStringList links;
    // Customer and call numbers are equal here, so the expected link can be built from the
    // converted row alone.
    for (const TDBHashMap &call : Rows("Select * From Tb_CidLog Order by Idx"))
        links << QStringLiteral("%1/2021-03-04>%2").arg(call.GetInt("Customer_Id")).arg(call.GetInt("Idx"));
    EXPECT_EQ(Links(), links);
    EXPECT_EQ(Journal(TableDiv::CidLog, JobCode::Insert), 5);

    // Five requests over three pages, one per call; the skipped call's finds none.
    for (int seq = 1; seq <= 5; ++seq)
        old.Insert("TB_COLLECT_GOOD", {{"CID_HIST_SEQ", seq}, {"CUST_NO", seq}});
    ASSERT_TRUE(TTolviaConv::DeliveryInfo());
    // Each part reads customer, whether the key equals that customer's call, and whether a call
    // was found. Customer 3 has no converted call, so the left join gives null, IfNull turns it
    // into 0, and 0 = 0 yields 3:1:0.
    EXPECT_EQ(Scalar("Select Group_Concat(d.Customer_Id || ':' || (d.Cid_Idx = IfNull(c.Idx, 0)) || ':' || (d.Cid_Idx > 0))"
                     " From (Select * From Tb_Delivery_Info Order by Idx) d Left Join Tb_CidLog c On c.Customer_Id = d.Customer_Id")
                  .toString(),
              "1:1:1,2:1:1,3:1:0,4:1:1,5:1:1");
    EXPECT_EQ(Journal(TableDiv::DeliveryInfo, JobCode::Insert), 5);
}

TEST_F(CidConv, AFailureOnALaterPageKeepsTheLogsAndLeavesNoLinks)
{
    SetConvPageSize(2);
    Exec("Insert Into Tb_CidLog (Customer_Id, Caller_No) Values (1, 'before')");
    Exec("Insert Into Tb_Delivery_Info (Customer_Id, Comment) Values (1, 'before')");
    const int journal = Count("Tb_SyncData");
    // The fifth call, alone on the third page, lacks its customer number, so two full pages have
    // been read before the step fails. Their calls and links must vanish too.
    for (int seq = 1; seq <= 5; ++seq)
        old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", seq}, {"CUST_NO", seq == 5 ? QVariant() : QVariant(seq)}});
    EXPECT_FALSE(TTolviaConv::CidLog());
    EXPECT_TRUE(FailedWithCode1());
    EXPECT_EQ(Scalar("Select Group_Concat(Caller_No) From Tb_CidLog").toString(), "before");
    EXPECT_EQ(Links(), QStringList());

    // The failure comes from the null state code on the last page, not from the missing links,
    // which would merely give a call key of 0.
    for (int seq = 1; seq <= 5; ++seq)
        old.Insert("TB_COLLECT_GOOD", {{"CID_HIST_SEQ", seq}, {"COLLECT_GOOD_STATE_CD", seq == 5 ? QVariant() : QVariant("S003500001")}});
    presenter.alerts.clear();
    EXPECT_FALSE(TTolviaConv::DeliveryInfo());
    EXPECT_TRUE(FailedWithCode1());
    EXPECT_EQ(Scalar("Select Group_Concat(Comment) From Tb_Delivery_Info").toString(), "before");
    EXPECT_EQ(Count("Tb_SyncData"), journal);
}

TEST_F(CidConv, TheDayOfACallIsReadFromEveryFormOfItsTime)
{
    // Each older time; the day of the call (nullptr: the step fails).
    const struct {
        QVariant time;
        // A fraction of a second needs exactly three digits after a point, and the day must exist:
        // 29 February passes in 2020 but not in 2021. Spaces around the time are ignored. A number
        // counts days from 1899-12-30, so 44265.75 is 18:00 on 2021-03-10.
        const char *day;
    } cases[] = {{"2021-03-04 08:09:10.123", "2021-03-04"}, {"2021-03-05 08:09:10", "2021-03-05"},
                 {"2021-03-06 08:09", "2021-03-06"},        {"2021-03-07", "2021-03-07"},
                 {"2021-03-08T08:09:10", "2021-03-08"},     {" 2021-03-09 23:59:59.999 ", "2021-03-09"},
                 {44265.75, "2021-03-10"},                  {"2020-02-29 10:00:00", "2020-02-29"},
                 {"2021-02-29 10:00:00", nullptr},          {"2021-03-11 24:00:00", nullptr},
                 {"2021-03-12 08:09:10.12", nullptr},       {"2021/03/13 08:09:10", nullptr},
                 {"2021-03-14 08:09:10.1a3", nullptr},      {"2021-03-15 08:09:10:123", nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time.toString().toStdString());
        old.Clear("TB_CID_HIST");
        old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 1}, {"CID_HIST_RECV_DATE", c.time}});
        ASSERT_EQ(TTolviaConv::CidLog(), c.day != nullptr);
        // Checked only on success: after a failure the log still holds the call of the last case
        // that converted.
        if (c.day) {
            EXPECT_EQ(Scalar("Select Recv_Date From Tb_CidLog").toString(), c.day);
            QStringList link;
            link << QStringLiteral("1/%1>%2").arg(QLatin1String(c.day)).arg(Scalar("Select Idx From Tb_CidLog").toLongLong());
            EXPECT_EQ(Links(), link);
        }
    }
}

TEST_F(CidConv, AHistoryWithAValueOfAnotherFormConvertsAsAPlainOne)
{
    // Calls of plain values convert by statements over runs of calls; a number written with
    // another separator sends the whole history call by call. Both give the same calls, journal
    // and links.
    const auto convert = [this](const QString &phone) {
        old.Clear("TB_CID_HIST");
        Exec("Delete From Tb_CidLog");
        Exec("Delete From Tb_SyncData");
        // Both runs number their calls on from the same last key.
        Exec("Delete From sqlite_sequence Where name = 'Tb_CidLog'");
        // With 40 as the last key, the first call of either run gets 41, so keys in rows, journal
        // and links can be compared as they are. The older entry is deleted first because
        // sqlite_sequence doesn't keep names unique.
        Exec("Insert Into sqlite_sequence (name, seq) Values ('Tb_CidLog', 40)");
        // Inserted out of order on purpose: calls get their keys in the order of their older
        // numbers. Call 2 gets 41, call 4 is skipped, and calls 5 and 6 get 42 and 43.
        old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 5}, {"CUST_NO", 3}, {"PHONE_NUMBER", "(02)123.4567"}});
        old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 4}, {"PHONE_NUMBER", "000-0000"}});
        old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 6}, {"CID_HIST_RECV_DATE", "2021-03-06 08:09:10"}, {"PHONE_NUMBER", phone}});
        old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 2}, {"PHONE_NUMBER", 1012345678}});
        EXPECT_TRUE(TTolviaConv::CidLog());
        return Written("Select * From Tb_CidLog Order by Idx") << Links();
    };
    const QStringList plain = convert(QStringLiteral("010-9876-5432"));
    // Three calls, one journalled delete, three journalled inserts and three links.
    ASSERT_EQ(plain.size(), 3 + 1 + 3 + 3);
    EXPECT_TRUE(plain[0].contains("\"Idx\":41,\"Customer_Id\":1,\"Tel_No\":\"\",\"Caller_No\":\"1012345678\"")) << plain[0].toStdString();
    // The slashes leave the same digits, 01098765432, so the whole list must match, keys included.
    EXPECT_EQ(convert(QStringLiteral("010/9876/5432")), plain);
}

TEST_F(CidConv, RequestsWithAValueOfAnotherFormConvertAsPlainOnes)
{
    // Requests of plain values convert by statements over runs of requests; a customer number
    // kept as a text sends them request by request. Both give the same requests and journal.
    old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 1}});
    ASSERT_TRUE(TTolviaConv::CidLog());
    const auto convert = [this](const QVariant &customer) {
        old.Clear("TB_COLLECT_GOOD");
        Exec("Delete From Tb_Delivery_Info");
        Exec("Delete From Tb_SyncData");
        Exec("Delete From sqlite_sequence Where name = 'Tb_Delivery_Info'");
        Exec("Insert Into sqlite_sequence (name, seq) Values ('Tb_Delivery_Info', 70)");
        old.Insert("TB_COLLECT_GOOD", {{"CID_HIST_SEQ", 1}, {"COLLECT_GOOD_STATE_CD", "S003500002"}, {"COLLECT_GOOD_TEXT", QVariant()}});
        // Call 9 was never converted and the place code is unknown, so both ways of converting
        // must agree on the fallbacks as well as on the null date.
        old.Insert("TB_COLLECT_GOOD", {{"CID_HIST_SEQ", 9}, {"COLLECT_GOOD_TYPE_CD", "S003300002"}, {"COLLECT_GOOD_RECV_POSITION_CD", "S003400009"},
                                       {"COLLECT_GOOD_RECV_DATE", QVariant()}});
        // Quotes, a line break and Korean text in the remark must come out alike in the journal
        // whichever way the request is converted.
        old.Insert("TB_COLLECT_GOOD", {{"CID_HIST_SEQ", 0}, {"CUST_NO", customer}, {"COLLECT_GOOD_REMARK", "\"문\" 앞\r\n"}});
        EXPECT_TRUE(TTolviaConv::DeliveryInfo());
        return Written("Select * From Tb_Delivery_Info Order by Idx");
    };
    const QStringList plain = convert(4);
    ASSERT_EQ(plain.size(), 3 + 1 + 3);
    // This request was inserted first but takes the second key, 72, as its call number 1 lies
    // between 0 and 9.
    EXPECT_TRUE(plain[1].contains("\"Idx\":72,\"Customer_Id\":1,\"Cid_Idx\":1,\"Delivery_Div\":1,\"Delivery_Status\":1"))
        << plain[1].toStdString();
    EXPECT_EQ(convert(QStringLiteral("4")), plain);
}

// A number in the call time is a day count; one beyond the years a time can have (it would leave
// the milliseconds' integer range) fails the step naming the calls, and the log stays as before.
TEST_F(CidConv, ADayCountBeyondAnyTimeFailsTheStepNamingTheCalls)
{
    Exec("Insert Into Tb_CidLog (Customer_Id, Caller_No) Values (1, 'before')");
    const int journal = Count("Tb_SyncData");
    old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 1}});
    // 2.0e11 days are about 1.7e19 milliseconds, beyond the 9.2e18 a signed 64-bit integer holds.
    // Day 2958466 would fit, but it is the day after 9999-12-31. One message names all three
    // calls, so the step doesn't stop at the first bad one.
    old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 7}, {"CID_HIST_RECV_DATE", 2.0e11}});
    old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 8}, {"CID_HIST_RECV_DATE", -1.0e300}});
    old.Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 9}, {"CID_HIST_RECV_DATE", 2958466}});
    EXPECT_FALSE(TTolviaConv::CidLog());
    ASSERT_FALSE(presenter.alerts.isEmpty());
    EXPECT_TRUE(presenter.alerts.last().contains(QStringLiteral("CID 수신이력(순번) 7, 8, 9 의 수신시간"))) << presenter.alerts.last().toStdString();
    EXPECT_EQ(Scalar("Select Group_Concat(Caller_No) From Tb_CidLog").toString(), "before");
    EXPECT_EQ(Count("Tb_SyncData"), journal);
    // The last day a time can have is one.
    old.Exec("Delete From TB_CID_HIST Where CID_HIST_SEQ In (7, 8)");
    // Half past the last whole day number is noon on 9999-12-31, so a limit that compared the
    // fraction too strictly would wrongly refuse it.
    old.Exec("Update TB_CID_HIST Set CID_HIST_RECV_DATE = 2958465.5 Where CID_HIST_SEQ = 9");
    ASSERT_TRUE(TTolviaConv::CidLog());
    EXPECT_EQ(Scalar("Select Max(Recv_Date) From Tb_CidLog").toString(), "9999-12-31");
}
