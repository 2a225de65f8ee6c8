// The sender numbers and message templates converted from the older product's file.
#include "ConvFixture.h"

#include "conversion/uConvSteps.h"
#include "conversion/uTolviaConv.h"
#include "foundation/uSyncDataTable.h"

namespace {

// Both steps are checked against one older database that each test fills itself.
class MsgConv : public ConvTest
{
protected:
    // The base set-up runs first because the two lines after it use what the base fixture
    // provides: the older file and the new database. Emptying Tb_Msg_Setting lets a test compare
    // the whole table with its own rows. Tb_Msg_Template is not emptied here, so template tests
    // must allow for rows already in it.
    void SetUp() override
    {
        ConvTest::SetUp();
        old.MakeAll();
        Exec("Delete From Tb_Msg_Setting");
    }
};

} // namespace

// Covers three rules: a number is reduced to its digits, it is dropped when the digit count is
// unusable, and its status is 0 for exactly "Y" and 9 otherwise. Here 8 and 9 digits are kept
// ("1588 1234" gives 15881234), while 7 digits, 13 digits and null are skipped. A lower-case "y"
// or a null flag counts as inactive.
TEST_F(MsgConv, SenderNumbersKeepUsableNumbersWithTheirStatus)
{
    // Each older number: as stored, its active flag; the digits kept (nullptr: skipped) and status.
    const struct {
        QVariant phone, active;
        const char *digits;
        int status;
    } cases[] = {{"02-000-0000", "Y", "020000000", 0}, {"02-000-0001", "N", "020000001", 9},
                 {"02-000-0002", QVariant(), "020000002", 9}, {"02-000-0003", "y", "020000003", 9},
                 {"000-0000", "Y", nullptr, 0},             {QVariant(), "Y", nullptr, 0},
                 {"0101234567890", "Y", nullptr, 0},        {"1588 1234", "Y", "15881234", 0}};
    for (const auto &c : cases)
        old.Insert("TB_SEND_MSG_CONFIG", {{"SEND_MSG_CONFIG_PHONE_NUMBER", c.phone}, {"SEND_MSG_CONFIG_ACTIVE_YN", c.active}});
    // Switched off by its use flag, so 029999999 must not turn up although its digits would be
    // usable.
    old.Insert("TB_SEND_MSG_CONFIG", {{"SEND_MSG_CONFIG_PHONE_NUMBER", "02-999-9999"}, {"SEND_MSG_CONFIG_USE_YN", "N"}});
    // Repeats the first number without a certification date. No active flag is given, so the
    // status 0 expected below rests on the default the inserted row gets.
    old.Insert("TB_SEND_MSG_CONFIG", {{"SEND_MSG_CONFIG_PHONE_NUMBER", "02-000-0000"}, {"SEND_MSG_CONFIG_AUTH_DATE", QVariant()}});
    ASSERT_TRUE(TTolviaConv::MsgSetting());
    // Callback_No sorts as text, so the two 020000000 rows come first, and the descending time
    // puts the dated one ahead of the one without. The checks on rows[0] and rows[1] depend on
    // this order.
    const TDBHashMapList rows = Rows("Select * From Tb_Msg_Setting Order by Callback_No, Callback_Cert_Time Desc");
    QStringList expected;
    for (const auto &c : cases)
        if (c.digits)
            expected << QStringLiteral("%1:%2").arg(QLatin1String(c.digits)).arg(c.status);
    expected << "020000000:0"; // the same number twice is kept twice
    // Both lists are sorted as text before comparing, so the check covers content and duplicates
    // but not the order of conversion.
    expected.sort();
    QStringList got;
    for (const TDBHashMap &row : rows) {
        got << QStringLiteral("%1:%2").arg(row.GetString("Callback_No")).arg(row.GetInt("Status"));
        EXPECT_EQ(row.GetString("Modify_Id"), "old");
        EXPECT_EQ(row.GetString("Reg_Time"), "2021-03-04 09:10:11");
        EXPECT_EQ(row.GetString("Modify_Time"), "2021-03-04 09:10:11");
    }
    got.sort();
    EXPECT_EQ(got, expected);
    EXPECT_EQ(rows[0].GetString("Callback_Cert_Time"), "2021-03-04 09:10:11");
    EXPECT_FALSE(rows[1].HasValue("Callback_Cert_Time")); // no certification time
    // Clearing the table is journalled once as a whole, whereas inserts are journalled per row:
    // five usable cases plus the repeated number make 6.
    EXPECT_EQ(Journal(TableDiv::MsgSetting, JobCode::Delete), 1);
    EXPECT_EQ(Journal(TableDiv::MsgSetting, JobCode::Insert), int(expected.size()));
}

// The cases pin the fallbacks as well as the known codes. Send type S002500003 gives kind 3, but
// S002500009, empty, null and lower-case codes give 0. S002900002 is LMS with attachment flag "N"
// and MMS with "Y", empty or null; other message types give SMS even with an attachment. Delays
// 30, 60, 120 and 180 become 1 to 4, and others, such as 45 or 3600, become 0.
TEST_F(MsgConv, TemplatesTakeKindTypeDelayAndReplaceTheDefaults)
{
    // A template the shop had before, such as a first-run one.
    Exec("Insert Into Tb_Msg_Template (Template_Div, Msg_Div, Message, Modify_Id) Values (1, 'SMS', 'before', 'x')");
    // Each older template: send type, message type, attachment flag, delay, auto flag; then the
    // kind, message type, delay and auto-send expected.
    const struct {
        QVariant sendType, messageType, attach, delay, autoSend;
        int kind;
        const char *msgDiv;
        int reserved, autoExpected;
    } cases[] = {{"S002500001", "S002900001", "N", 0, "Y", 1, "SMS", 0, 1},
                 {"S002500003", "S002900002", "N", 30, "N", 3, "LMS", 1, 0},
                 {"S002500008", "S002900002", "Y", 60, QVariant(), 8, "MMS", 2, 0},
                 {"S002500009", "S002900002", QVariant(), 120, "y", 0, "MMS", 3, 0},
                 {"", "S002900002", "", 180, "Y", 0, "MMS", 4, 1},
                 {QVariant(), QVariant(), "N", 45, "Y", 0, "SMS", 0, 1},
                 {"s002500002", "s002900002", "N", QVariant(), "Y", 0, "SMS", 0, 1},
                 {"S002500005", "S002900003", "Y", 3600, "Y", 5, "SMS", 0, 1}};
    int no = 0;
    for (const auto &c : cases) {
        ++no;
        // Numbers run downwards from 19 to 12, opposite to the order of insertion, so the test can
        // tell whether the step sorts by number.
        old.Insert("TB_SMS_MESSAGE", {{"SMS_MESSAGE_NO", 20 - no}, {"SMS_MESSAGE_SEND_TYPE_CD", c.sendType},
                                      {"SMS_MESSAGE_SEND_MESSAGE_TYPE_CD", c.messageType}, {"SMS_MESSAGE_FILE_ATTACH_YN", c.attach},
                                      {"SMS_MESSAGE_RESERVE_SECOND", c.delay}, {"SMS_MESSAGE_AUTO_SEND_YN", c.autoSend},
                                      {"SMS_MESSAGE_TITLE", no == 2 ? QVariant() : QStringLiteral("제목%1").arg(no)}});
    }
    // Has the lowest number, so if the use flag were ignored it would become the first row and
    // shift the others.
    old.Insert("TB_SMS_MESSAGE", {{"SMS_MESSAGE_NO", 1}, {"SMS_MESSAGE_USE_YN", "N"}});
    ASSERT_TRUE(TTolviaConv::MsgTemplate());
    // In the older order: the last case first.
    const TDBHashMapList rows = Rows("Select * From Tb_Msg_Template Order by Idx");
    // Stops the test on a wrong count, since the loop indexes rows by case. The count also proves
    // that the 'before' template and the unused one are gone.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        // Row 0 pairs with cases[7], which is case 8 with older number 12; row 7 pairs with case
        // 1, number 19.
        const auto &c = cases[std::size(cases) - 1 - i];
        const int caseNo = int(std::size(cases)) - i;
        EXPECT_EQ(rows[i].GetInt("Template_Div"), c.kind);
        EXPECT_EQ(rows[i].GetString("Msg_Div"), c.msgDiv);
        EXPECT_EQ(rows[i].GetInt("Reserved_Div"), c.reserved);
        EXPECT_EQ(rows[i].GetInt("Auto_Send"), c.autoExpected);
        // Case 2 was stored with a null title, which must read back as empty text.
        EXPECT_EQ(rows[i].GetString("Subject"), caseNo == 2 ? QString() : QStringLiteral("제목%1").arg(caseNo));
        EXPECT_EQ(rows[i].GetString("Message"), "[#고객명]님 접수되었습니다.");
        // The attachment flag affects the message type alone; no files are carried over, even for
        // MMS.
        EXPECT_EQ(rows[i].GetInt("File_Count"), 0);
        for (const char *file : {"File_Name01", "File_Name02", "File_Name03"})
            EXPECT_EQ(rows[i].GetString(QLatin1String(file)), "") << file;
        EXPECT_EQ(rows[i].GetString("Reg_Time"), "2021-03-04 09:10:11.000");
        EXPECT_EQ(rows[i].GetString("Modify_Id"), "old");
    }
    EXPECT_EQ(Journal(TableDiv::MsgTemplate, JobCode::Delete), 1);
    EXPECT_EQ(Journal(TableDiv::MsgTemplate, JobCode::Insert), int(std::size(cases)));

    // Without live older templates the table is left empty, the first-run ones included.
    old.Clear("TB_SMS_MESSAGE");
    // An empty source counts as success, not as a reason to keep the old rows.
    ASSERT_TRUE(TTolviaConv::MsgTemplate());
    EXPECT_EQ(Count("Tb_Msg_Template"), 0);
}

// In each older table a good row precedes the one with the null change id, so a step that kept its
// partial work would be noticed.
TEST_F(MsgConv, ANullChangeIdFailsTheStepAndKeepsTheTable)
{
    Exec("Insert Into Tb_Msg_Setting (Callback_No, Modify_Id) Values ('before', 'x')");
    // Both counts are taken before either step runs, as the baseline for the unchanged checks at
    // the end.
    const int templates = Count("Tb_Msg_Template");
    const int journal = Count("Tb_SyncData");
    old.Insert("TB_SEND_MSG_CONFIG");
    old.Insert("TB_SEND_MSG_CONFIG", {{"SEND_MSG_CONFIG_CHG_ID", QVariant()}});
    old.Insert("TB_SMS_MESSAGE", {{"SMS_MESSAGE_NO", 1}});
    old.Insert("TB_SMS_MESSAGE", {{"SMS_MESSAGE_NO", 2}, {"SMS_MESSAGE_CHG_ID", QVariant()}});
    EXPECT_FALSE(TTolviaConv::MsgSetting());
    EXPECT_TRUE(FailedWithCode1());
    // Drops the first step's alerts so that they can't mix with those of the second.
    presenter.alerts.clear();
    EXPECT_FALSE(TTolviaConv::MsgTemplate());
    EXPECT_TRUE(FailedWithCode1());
    // Joining all numbers into one text checks two things at once: the earlier row survived and
    // nothing was added beside it.
    EXPECT_EQ(Scalar("Select Group_Concat(Callback_No) From Tb_Msg_Setting").toString(), "before");
    EXPECT_EQ(Count("Tb_Msg_Template"), templates);
    EXPECT_EQ(Count("Tb_SyncData"), journal);
    const QString log = Log();
    EXPECT_TRUE(log.contains("TTolviaConv.MsgSetting"));
    EXPECT_TRUE(log.contains("TTolviaConv.MsgTemplate"));
}

// The unknown code S002500099 falls back to kind 0, which the screen must show under the general
// message name instead of a blank.
TEST_F(MsgConv, TheTemplateScreenNamesTheKind)
{
    old.Insert("TB_SMS_MESSAGE", {{"SMS_MESSAGE_NO", 1}, {"SMS_MESSAGE_SEND_TYPE_CD", "S002500006"}});
    old.Insert("TB_SMS_MESSAGE", {{"SMS_MESSAGE_NO", 2}, {"SMS_MESSAGE_SEND_TYPE_CD", "S002500099"}});
    ASSERT_TRUE(TTolviaConv::MsgTemplate());
    std::unique_ptr<TConvRowsModel> rows;
    // A fatal assertion inside the helper returns from the helper alone. This wrapper ends the
    // test too, before the pointer is dereferenced.
    ASSERT_NO_FATAL_FAILURE(LoadStepRows(QStringLiteral("fMsgTemplateConv"), rows));
    TConvRowsModel &model = *rows;
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 1).data().toString(), "오점촬영(메세지+사진전송)");
    EXPECT_EQ(model.index(1, 1).data().toString(), "일반 메시지");
    EXPECT_EQ(model.index(0, 2).data().toString(), "SMS");
}
