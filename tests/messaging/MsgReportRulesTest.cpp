// The message history: how a row shows, which chosen rows are sent again or cancelled, and the
// bodies of both.
#include "TempShop.h"
#include "WorkbookPart.h"

#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"
#include "messaging/uMsgReportData.h"

#include <QFile>
#include <QRegularExpression>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Passed to the functions as the present moment, so no result depends on the clock; the row times
// in the cases are set against it.
const QDateTime kNow(QDate(2024, 3, 10), QTime(14, 10));

// A chosen row with defaults for what the rules do not ask about. Two fields are easy to mix up:
// sendType goes to SendType, the state the rules decide by, while SendTypeCd is fixed here and
// gives the 완성 or 일반 label. Times are yyyyMMddHHmmss text.
TMsgHistRow row(const char *sendType, std::optional<int> result, const QString &regDt, const QString &sendDt, bool chosen = true)
{
    TMsgHistRow r;
    r.MsgId = 77;
    r.Check = chosen;
    r.SendType = QString::fromLatin1(sendType);
    r.Result = result;
    r.RegDt = regDt;
    r.SendDt = sendDt;
    r.MessageTypeCd = QStringLiteral("S002900002");
    r.SendTypeCd = QStringLiteral("S002500003");
    r.CallbackNo = QStringLiteral("025551234");
    r.Phone = QStringLiteral("01012345678");
    r.Name = QStringLiteral("홍길동");
    r.CustomerNo = 42;
    r.Text = QStringLiteral("완성\r\n감사");
    return r;
}

struct RuleCase
{
    const char *name;
    TMsgHistRow row;
    bool resend;
    bool cancel;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in RuleCase's namespace;
// without it a failed case would be printed as raw bytes.
void PrintTo(const RuleCase &c, std::ostream *os)
{
    *os << c.name;
}

class ResendAndCancel : public ::testing::TestWithParam<RuleCase>
{
};

// Each rule is asked twice, by the yes-or-no function and by the builder given that one row, which
// must return one object or none, so the two cannot drift apart unnoticed.
TEST_P(ResendAndCancel, FollowTheStateResultAndTimes)
{
    const RuleCase c = GetParam();
    EXPECT_EQ(CanResend(c.row), c.resend);
    // With now at 14:10, a waiting message reserved for 14:11 is refused and one for 14:12
    // accepted, so the limit lies between one and two minutes ahead.
    EXPECT_EQ(CanCancel(c.row, kNow), c.cancel);
    EXPECT_EQ(MakeSendMsgData({c.row}, kNow).size(), c.resend ? 1 : 0);
    EXPECT_EQ(MakeSendMsgCancelData({c.row}, kNow).size(), c.cancel ? 1 : 0);
}

// Registered at 14:00; "now" is 14:10.
INSTANTIATE_TEST_SUITE_P(
    MsgReport, ResendAndCancel,
    ::testing::Values(
        RuleCase{"failed_is_resent", row("S005000004", 3, "20240310140000", "20240310140000"), true, false},
        RuleCase{"failed_without_result_is_resent", row("S005000004", std::nullopt, "20240310140000", "20240310140000"), true, false},
        RuleCase{"success_is_not_resent", row("S005000004", 0, "20240310140000", "20240310140000"), false, false},
        RuleCase{"cancelled_is_resent", row("S005000005", 1, "20240310140000", "20240310140000"), true, false},
        RuleCase{"not_chosen_nothing", row("S005000004", 3, "20240310140000", "20240310150000", false), false, false},
        RuleCase{"waiting_sent_at_once_is_not_cancelled", row("S005000001", std::nullopt, "20240310140000", "20240310140000"), false, false},
        RuleCase{"waiting_reserved_5_minutes_ahead_is_cancelled", row("S005000002", std::nullopt, "20240310140000", "20240310141500"), false, true},
        RuleCase{"waiting_reserved_1_minute_ahead_is_not", row("S005000003", std::nullopt, "20240310140000", "20240310141100"), false, false},
        RuleCase{"waiting_reserved_2_minutes_ahead_is", row("S005000003", std::nullopt, "20240310140000", "20240310141200"), false, true},
        RuleCase{"registered_in_the_future_is_cancelled", row("S005000001", std::nullopt, "20240310150000", "20240310150000"), false, true},
        RuleCase{"unreadable_times_are_skipped", row("S005000001", std::nullopt, "x", "y"), false, false}),
    [](const auto &info) { return std::string(info.param.name); });

class HistoryBodies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLoginInfo.Join_No = QStringLiteral("J-1001");
        gLoginInfo.User_Id = QStringLiteral("kim");
    }
    TempShop shop;
};

} // namespace

// Of the three rows the middle one has result 0, a success, and is left out. SEND_MSG_HIST_SEQ
// numbers the objects made, not the rows given: the third row becomes number 2.
TEST_F(HistoryBodies, AFailedMmsIsResentAsTextKeepingItsType)
{
    const QStringList objects = MakeSendMsgData({row("S005000004", 3, "20240309100000", "20240309100000"),
                                                 row("S005000004", 0, "20240309100000", "20240309100000"),
                                                 row("S005000005", 1, "20240309100000", "20240309100000")},
                                                kNow);
    ASSERT_EQ(objects.size(), 2);
    const QJsonObject message = QJsonDocument::fromJson(objects[0].toUtf8()).object();
    EXPECT_EQ(message["SEND_MSG_HIST_SEQ"].toInt(), 1);
    // The row came in as S002500003 but goes out again as S002590001, the code the list labels 일반;
    // the message type stays the row's own.
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_TYPE_CD"].toString(), "S002590001");
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_MESSAGE_TYPE_CD"].toString(), "S002900002");
    EXPECT_EQ(message["CUST_NO"].toInt(), 42);
    EXPECT_EQ(message["CALLBACK_PHONE_NUMBER"].toString(), "025551234");
    // The row's CR LF arrives as two characters, a backslash and an n, and not as a line break; in
    // the JSON text that backslash is itself escaped.
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_TEXT"].toString(), "완성\\n감사");
    EXPECT_EQ(message["SEND_MSG_HIST_FILE_ATTACH_YN"].toString(), "N");
    EXPECT_TRUE(message["SEND_MSG_FILE"].toArray().isEmpty());
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_DATE"].toString(), "2024-03-10 14:10:00");
    EXPECT_EQ(message["SEND_MSG_HIST_REG_DT"].toString(), "20240310141000");
    EXPECT_EQ(QJsonDocument::fromJson(objects[1].toUtf8()).object()["SEND_MSG_HIST_SEQ"].toInt(), 2);
}

TEST_F(HistoryBodies, TheCancelObjectNamesEveryKeyOfTheServiceInOrder)
{
    const QStringList objects = MakeSendMsgCancelData({row("S005000001", std::nullopt, "20240310140000", "20240310160000")}, kNow);
    ASSERT_EQ(objects.size(), 1);
    // The order can only be checked on the raw text, because QJsonObject does not keep the order
    // its keys were written in.
    const QString json = objects[0];
    const QStringList keys{
        "TB_SEND_MSG_HIST_SEQ", "JOIN_NO", "SEND_MSG_HIST_SEND_STATE_CD", "SEND_MSG_HIST_SEND_TYPE_CD",
        "SEND_MSG_HIST_SEND_MESSAGE_TYPE_CD", "CUST_NO", "CUST_NAME", "CUST_PHONE_NUMBER", "CALLBACK_PHONE_NUMBER",
        "SEND_MSG_HIST_SEND_TEXT", "SEND_MSG_HIST_FILE_ATTACH_YN", "SEND_MSG_HIST_SEND_DATE", "SEND_MSG_IST_SEND_DT",
        "SEND_MSG_HIST_ETC1", "SEND_MSG_HIST_ETC2", "SEND_MSG_HIST_ETC3", "SEND_MSG_HIST_ETC4", "SEND_MSG_HIST_ETC5",
        "SEND_MSG_HIST_REG_DATE", "SEND_MSG_HIST_REG_DT", "SEND_MSG_HIST_CHG_DATE", "SEND_MSG_HIST_CHG_DT", "SEND_TYPE",
        "SEQ", "SEND_MSG_HIST_SEQ_KEY", "SEND_MSG_HIST_LOG_UKEY", "SEND_STATE_CD", "SEND_MSG_HIST_RESULT_TEXT",
        "SEND_MSG_HIST_RESULT_REG_DATE", "SEND_MSG_HIST_RESULT_REG_DT", "SEND_MSG_HIST_RESULT_CHG_DATE",
        "SEND_MSG_HIST_RESULT_CHG_DT", "SEND_YN", "QUARVEL_RESULT_CODE", "QUARVEL_TELECOM", "QUARVEL_DELIVERY_TIME",
        "QUARVEL_RESULT_TIME", "USE_YN", "QUARVEL_RESULT_TEXT", "RESULT_CODE", "RESULT_TEXT", "RESULT_DETAIL_TEXT",
        "RESEND_ABLE", "CANCEL_ABLE", "CHECK"};
    // The search only moves forward: a key that is missing, or stands before the one listed ahead
    // of it, gives -1 and fails the ASSERT_GE. Quotes and colon are searched for too, so that SEQ
    // is not found inside TB_SEND_MSG_HIST_SEQ.
    qsizetype from = 0;
    for (const QString &key : keys) {
        const qsizetype at = json.indexOf(u'"' + key + QStringLiteral("\":"), from);
        ASSERT_GE(at, from) << key.toStdString();
        from = at + 1;
    }
    const QJsonObject cancel = QJsonDocument::fromJson(json.toUtf8()).object();
    // With each listed key already found, equal sizes mean that the object holds no key beyond the
    // list.
    EXPECT_EQ(cancel.size(), keys.size());
    EXPECT_EQ(cancel["TB_SEND_MSG_HIST_SEQ"].toString(), "77");
    EXPECT_EQ(cancel["SEND_MSG_HIST_SEND_TYPE_CD"].toString(), "S002500003");
    // Compared as a QJsonValue so that the type counts: toInt() would also give 0 for a missing
    // key or a text. The row's customer 42 is not passed on.
    EXPECT_EQ(cancel["CUST_NO"], QJsonValue(0));
    EXPECT_EQ(cancel["RESULT_CODE"], QJsonValue(0));
    EXPECT_EQ(cancel["CANCEL_ABLE"].toString(), "Y");
    EXPECT_EQ(cancel["CHECK"], QJsonValue(true));
}

TEST(HistoryRows, ShowAsTheListShowsThem)
{
    struct Case
    {
        const char *sendType;
        std::optional<int> result;
        const char *text;
        THistOutcomeColor color;
        const char *hint;
    };
    // The state decides first: S005000005 is 취소 even with result 0, and a state the list does not
    // know becomes 기타 in red. Within S005000004 the result decides: 0 is 성공, 7 or none is 실패.
    const Case cases[] = {{"S005000001", std::nullopt, "대기", THistOutcomeColor::Blue, "대기"},
                          {"S005000004", 0, "성공", THistOutcomeColor::Normal, "성공"},
                          {"S005000004", 7, "실패", THistOutcomeColor::Red, "잘못된 번호"},
                          {"S005000004", std::nullopt, "실패", THistOutcomeColor::Red, "실패"},
                          {"S005000005", 0, "취소", THistOutcomeColor::Maroon, "취소"},
                          {"S009", 0, "기타", THistOutcomeColor::Red, "기타"}};
    for (const Case &c : cases) {
        TMsgHistRow r = row(c.sendType, c.result, "20240310140000", "20240310140000");
        // Set on every row to show where it is used: only the failure with a result gives it as
        // the hint, the others repeat their text.
        r.ErrorMessage = QStringLiteral("잘못된 번호");
        const THistOutcome outcome = HistOutcome(r);
        EXPECT_EQ(outcome.Text, c.text) << c.sendType;
        EXPECT_EQ(outcome.Color, c.color) << c.sendType;
        EXPECT_EQ(outcome.Hint, c.hint) << c.sendType;
    }
    // One row is changed step by step, so the order of these lines counts. With the send time
    // equal to the registration time it reads 즉시발송; moved to 15:30 it shows the reserved date and
    // time.
    TMsgHistRow typed = row("S005000004", 0, "20240310140000", "20240310140000");
    typed.Name.clear();
    EXPECT_EQ(HistNameText(typed), "직접입력");
    EXPECT_EQ(HistReservedText(typed), "즉시발송");
    typed.SendDt = QStringLiteral("20240310153000");
    EXPECT_EQ(HistReservedText(typed), "24-03-10\r\n(15:30)");
    EXPECT_EQ(HistTimeText(QStringLiteral("not a time")), "");
    EXPECT_EQ(HistMsgDivText(typed), "멀티");
    EXPECT_EQ(HistTemplateDivText(typed), "완성");
    typed.SendTypeCd = QStringLiteral("S002590001");
    EXPECT_EQ(HistTemplateDivText(typed), "일반");
    EXPECT_EQ(HistMessageLine(QStringLiteral("a\r\nb")), "a  b");
}

// DATA has three parts: the count, the rows and a table of error codes. Row 901 shows how they
// join: its result is the text "7", read as the number 7, which finds the message of ERROR_CODE 7.
TEST(HistoryRows, ThePageAnswerFillsEveryColumn)
{
    const QString answer = QStringLiteral(R"({"RESULT":"Success","DATA":[[{"CNT":2}],[)"
                                          R"({"TB_SEND_MSG_HIST_SEQ":901,"QUARVEL_RESULT_CODE":"7","SEND_TYPE":"S005000004","CUST_NO":42,)"
                                          R"("SEND_MSG_HIST_SEND_STATE_CD":"S002800001","SEND_MSG_HIST_SEND_MESSAGE_TYPE_CD":"S002900001",)"
                                          R"("SEND_MSG_HIST_SEND_TYPE_CD":"S002500001","CALLBACK_PHONE_NUMBER":"025551234",)"
                                          R"("CUST_PHONE_NUMBER":"01012345678","SEND_MSG_HIST_ETC1":"홍길동","SEND_MSG_HIST_REG_DT":"20240310140000",)"
                                          R"("SEND_MSG_HIST_SEND_DT":"20240310140000","SEND_MSG_HIST_SEND_TEXT":"안녕"},)"
                                          R"({"TB_SEND_MSG_HIST_SEQ":902,"QUARVEL_RESULT_CODE":null,"SEND_TYPE":"S005000001"},)"
                                          R"({"TB_SEND_MSG_HIST_SEQ":903,"QUARVEL_RESULT_CODE":"E1","SEND_TYPE":"S005000004"}],)"
                                          R"([{"ERROR_CODE":7,"ERROR_MSG":"잘못된 번호"}]]})");
    qint64 count = 0;
    QList<TMsgHistRow> rows;
    ASSERT_TRUE(ReadHistPageAnswer(answer, count, rows));
    EXPECT_EQ(count, 2);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].MsgId, 901);
    EXPECT_EQ(rows[0].Result, 7);
    EXPECT_EQ(rows[0].ErrorMessage, "잘못된 번호");
    EXPECT_EQ(rows[0].CustomerNo, 42);
    EXPECT_EQ(rows[0].Name, "홍길동");
    EXPECT_FALSE(rows[0].Check);
    // A null result is kept as no result and reads 대기, while one that is not a number, like E1,
    // becomes 999.
    EXPECT_FALSE(rows[1].Result.has_value());
    EXPECT_EQ(rows[1].ErrorMessage, "대기");
    EXPECT_EQ(rows[2].Result, 999);

    QList<TMsgHistRow> kept = rows;
    // A success without messages returns true yet does not clear the list, so a caller that wants
    // an empty one has to clear it first.
    EXPECT_TRUE(ReadHistPageAnswer(R"({"RESULT":"success","DATA":[[{"CNT":0}],[],[]]})", count, kept));
    EXPECT_EQ(kept.size(), 3) << "no messages leaves the list as it was";
    // A refusal by the service comes back as false; a success whose DATA lacks the expected parts
    // throws.
    EXPECT_FALSE(ReadHistPageAnswer(R"({"RESULT":"fail","DATA":[]})", count, kept));
    EXPECT_THROW(ReadHistPageAnswer(R"({"RESULT":"success","DATA":[[{}]]})", count, kept), TolviaError);

    QList<TMsgHistDay> days;
    ASSERT_TRUE(ReadHistCountAnswer(R"({"RESULT":"success","DATA":[{"REG_DATE":"2024-03-09","SUCCESS_CNT":3,"FAIL_CNT":1,"WAITING_CNT":0,"CANCEL_CNT":2}]})",
                                    days));
    ASSERT_EQ(days.size(), 1);
    EXPECT_EQ(days[0].Total(), 6);
    EXPECT_EQ(HistDayOf(days[0], QDate(2024, 3, 10)), "2024-03-09");
    // A day without a date of its own falls back on the date passed in.
    EXPECT_EQ(HistDayOf(TMsgHistDay{}, QDate(2024, 3, 10)), "2024-03-10");
}

TEST_F(HistoryBodies, TheListIsSavedAsAWorkbook)
{
    const QString asked = shop.path("보낸문자목록_20240310141000.xls");
    const QString written = ExportMsgHistory(asked, {row("S005000004", 7, "20240310140000", "20240310140000"),
                                                     row("S005000004", 7, "20240310140000", "20240311093000")});
    // The name asked for ends in .xls; the export writes an .xlsx beside it and returns the real
    // path, so the returned one is the one to open.
    EXPECT_EQ(written, asked + "x");
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(2) == "PK") << "an .xlsx is a zip archive";
    EXPECT_FALSE(QFile::exists(asked));
    // The send and reserved times are spreadsheet dates shown as the list shows them; a message
    // sent at once says so in words.
    const QString sheet = WorkbookPart(written, QStringLiteral("xl/worksheets/sheet1.xml"));
    // True for a styled cell holding a bare number, which is how a workbook stores dates. A cell
    // of shared text carries a t attribute, and the pattern allows none after the style.
    const auto isDate = [&](const char *ref) {
        return sheet.contains(QRegularExpression(QStringLiteral(R"(<c r="%1" s="\d+"><v>\d+(\.\d+)?</v>)").arg(QLatin1String(ref))));
    };
    EXPECT_TRUE(isDate("C2")) << sheet.toStdString();
    EXPECT_TRUE(isDate("C3"));
    EXPECT_TRUE(isDate("F3"));
    EXPECT_FALSE(isDate("F2"));
    EXPECT_TRUE(WorkbookPart(written, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("즉시발송")));
    EXPECT_TRUE(WorkbookPart(written, QStringLiteral("xl/styles.xml")).contains(QStringLiteral("formatCode=\"yy-mm-dd hh:mm\"")));
    // A folder that does not exist is reported by an exception, even with no rows to write.
    EXPECT_THROW(ExportMsgHistory(shop.path("no/such/folder/list.xlsx"), {}), TolviaError);
}
