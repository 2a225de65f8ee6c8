// The requests of the message service as they reach it, and what each answer comes to.
#include "FixedClock.h"
#include "AnswerWindow.h"
#include "MsgServiceStub.h"
#include "TempShop.h"
#include "WaitFor.h"

#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWindowMessage.h"
#include "messaging/uMsgReportData.h"
#include "messaging/uMsgSendData.h"
#include "messaging/uMsgServiceData.h"
#include "routines/uFunctionMessage.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Runs the real request path against a local stub, with the login, the service address and the
// clock set to known values for each test.
class MsgService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLoginInfo.Join_No = QStringLiteral("J-1001");
        gLoginInfo.User_Id = QStringLiteral("kim");
        // The address ends in a slash, yet the stub must still see paths such as
        // /v1/msg/postMessage. Setting it here for each test also undoes the closed port that one
        // case puts in its place.
        gInstallConfig.MessageServiceUrl = stub.url() + QStringLiteral("/");
    }
    // Posts to the service and waits for the answer the window gets.
    PHttpData exchange(const QString &path, TMethod method, int code, const QStringList &lines)
    {
        // The window has to outlive the wait, as the answer is delivered to it after
        // PostMsgService has returned.
        AnswerWindow window;
        PostMsgService(path, method, code, &window, lines);
        // An ASSERT cannot be used in a function that returns a value, so after a timeout this
        // goes on and returns a null answer; callers check for that before reading it.
        EXPECT_TRUE(WaitFor([&] { return window.answer != nullptr; }, 15000));
        EXPECT_EQ(window.code, code);
        return window.answer;
    }

    TempShop shop;
    MsgServiceStub stub;
    // Gives ClockNow() the time that the expected send and registration fields below spell out.
    FixedClock clock{QStringLiteral("2024-03-10 14:10:00")};
};

} // namespace

TEST_F(MsgService, TheSendBodyHoldsEachValidNumberOnceWithItsPictureInTheServicesOrder)
{
    TMsgRecipientList list;
    // The second row is the first number again once its hyphens are gone, and the third is not a
    // valid number, so just one of these three is sent. Of its amounts, 24500 is the one the text
    // shows.
    list.AddSendList({TMsgSendList{42, QStringLiteral("홍길동"), QStringLiteral("01012345678"), 3, 1000, 2000, 3000, 24500, 20000},
                      TMsgSendList{43, QStringLiteral("홍길순"), QStringLiteral("010-1234-5678"), 1, 0, 0, 0, 0, 0},
                      TMsgSendList{44, QStringLiteral("이몽룡"), QStringLiteral("123-45"), 0, 0, 0, 0, 0, 0}});
    ASSERT_GE(list.AddInputPhone(QStringLiteral("02-555-1234")), 0);
    // The list counts all four rows; the repeated and the invalid one drop out when the rows are
    // made.
    ASSERT_EQ(list.Count(), 4);

    TMsgSendForm form;
    form.Kind = mkMms;
    form.Text = QStringLiteral("{#고객명}님\r\n{#건수}건 {#접수금액}원");
    // Brackets, blank and hyphen are stripped for the callback number, leaving 025550000.
    form.Sender = QStringLiteral("02) 555-0000");
    // These four bytes are /9j/4A== in base64, and the two padding signs arrive percent-encoded as
    // %3D%3D in the body.
    form.Images = {QByteArray("\xFF\xD8\xFF\xE0", 4)};
    const TSendMsgHistRows made = MakeSendMsgHist(form, list, ClockNow());
    // -1 says that no row is too long.
    ASSERT_EQ(made.TooLongRow, -1);
    ASSERT_EQ(made.Objects.size(), 2);

    const PHttpData answer = exchange(MsgPath::PostMessage, TMethod::POST, UM_MSG_SENT, {SendMsgHistBody(made.Objects)});
    ASSERT_TRUE(answer && !answer->Error) << (answer ? answer->ErrorMessage.toStdString() : "");
    const auto sent = stub.requestsTo("/v1/msg/postMessage");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json;charset=UTF-8");

    // Spells out one message as raw text instead of parsing the body: a parsed QJsonObject sorts
    // its keys and would hide a changed field order. custNo goes in without quotes because the
    // customer number is sent as a JSON number.
    const auto message = [](int seq, const char *custNo, const char *phone, const char *text, const char *name) {
        return std::string("{\"JOIN_NO\":\"J-1001\",\"SEND_MSG_HIST_SEQ\":") + std::to_string(seq)
               + ",\"SEND_MSG_HIST_SEND_STATE_CD\":\"S002800001\",\"SEND_MSG_HIST_SEND_TYPE_CD\":\"S002590001\""
                 ",\"SEND_MSG_HIST_SEND_MESSAGE_TYPE_CD\":\"S002900002\",\"CUST_NO\":"
               + custNo + ",\"CUST_PHONE_NUMBER\":\"" + phone + "\",\"CALLBACK_PHONE_NUMBER\":\"025550000\""
               + ",\"SEND_MSG_HIST_SEND_TEXT\":\"" + text + "\",\"SEND_MSG_HIST_FILE_ATTACH_YN\":\"Y\""
               + ",\"SEND_MSG_HIST_SEND_DATE\":\"2024-03-10 14:10:00\",\"SEND_MSG_HIST_SEND_DT\":\"20240310141000\""
               + ",\"SEND_MSG_HIST_ETC1\":\"" + name + "\",\"SEND_MSG_HIST_ETC2\":\"\",\"SEND_MSG_HIST_ETC3\":\"\""
               + ",\"SEND_MSG_HIST_ETC4\":\"\",\"SEND_MSG_HIST_ETC5\":\"\",\"SEND_MSG_HIST_USE_YN\":\"Y\""
               + ",\"SEND_MSG_HIST_UPLOAD_YN\":\"N\",\"SEND_MSG_HIST_REG_DATE\":\"2024-03-10 14:10:00\""
               + ",\"SEND_MSG_HIST_REG_DT\":\"20240310141000\",\"SEND_MSG_HIST_REG_ID\":\"kim\""
               + ",\"SEND_MSG_HIST_CHG_DATE\":\"2024-03-10 14:10:00\",\"SEND_MSG_HIST_CHG_DT\":\"20240310141000\""
               + ",\"SEND_MSG_HIST_CHG_ID\":\"kim\",\"SEND_MSG_FILE\":[{\"SEND_MSG_FILE_TYPE\":\"IMG\",\"JOIN_NO\":\"J-1001\""
               + ",\"SEND_MSG_FILE_RAW_DATA\":\"data:image/jpg;base64,/9j/4A%3D%3D\"}]}";
    };
    // The line break travels as backslash and n, which JSON writes once more escaped.
    const std::string expected = "{\"DATA\":[{\"SEND_MSG_HIST\":["
                                 + message(1, "42", "01012345678", "홍길동님\\\\n3건 24,500원", "홍길동") + ","
                                 + message(2, "0", "025551234", "님\\\\n0건 0원", "") + "]}]}";
    // The typed number is fourth in the list but second in the body, so the sequence counts the
    // messages sent and not the rows. Without a customer its name is empty and its count and
    // amount read 0.
    EXPECT_EQ(sent[0].body, expected);
}

TEST_F(MsgService, QueryValuesHoldingAmpersandAndEqualsStayOneValue)
{
    TMsgHistFilter filter;
    filter.StartDate = QStringLiteral("2024-03-01");
    filter.EndDate = QStringLiteral("2024-03-10");
    filter.SendState = 2;
    filter.MessageType = 3;
    // Holds the signs that divide a query string, along with a blank, a hash and a plus, each of
    // which would change the value if sent as it is.
    filter.CustomerName = QStringLiteral("김&이=박 #1+2");
    const PHttpData answer =
        exchange(MsgPath::HistCount, TMethod::GET, UM_MSG_HIST_COUNT_RECEIVED, HistCountParams(filter, QStringLiteral("J=1&2")));
    ASSERT_TRUE(answer && !answer->Error) << (answer ? answer->ErrorMessage.toStdString() : "");
    const auto sent = stub.requestsTo("/v1/msg/getMessageHistCount");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/x-www-form-urlencoded");
    // Checks the raw query, where the blank must be %20 and the plus %2B; the decoded comparison
    // further down could not tell which encoding was used.
    EXPECT_NE(sent[0].query.find("CUST_NAME=%EA%B9%80%26%EC%9D%B4%3D%EB%B0%95%20%231%2B2"), std::string::npos) << sent[0].query;
    // A vector of pairs and not a map, so the order of the parameters is checked too.
    const std::vector<std::pair<QString, QString>> expected{
        {"JOIN_NO", "J=1&2"}, {"START_DATE", "2024-03-01"}, {"END_DATE", "2024-03-10"},
        {"SEND_STATE_CD", "2"}, {"SEND_MESSAGE_TYPE_CD", "3"}, {"CUST_NAME", "김&이=박 #1+2"}};
    EXPECT_EQ(stub.lastQuery("/v1/msg/getMessageHistCount"), expected);

    // The day's messages: the same filters with the detail code of the type, the count and page 1.
    TMsgHistDay day{QStringLiteral("2024-03-09 00:00:00"), 3, 1, 0, 2};
    exchange(MsgPath::HistPage, TMethod::GET, UM_MSG_HIST_PAGE_RECEIVED,
             HistPageParams(filter, HistDayOf(day, ClockToday()), day.Total(), QStringLiteral("J-1001")));
    const std::vector<std::pair<QString, QString>> page{
        {"JOIN_NO", "J-1001"}, {"START_DATE", "2024-03-09"}, {"END_DATE", "2024-03-09"}, {"SEND_STATE_CD", "2"},
        {"SEND_MESSAGE_TYPE_CD", "S002900002"}, {"CUST_NAME", "김&이=박 #1+2"}, {"COUNT", "6"}, {"PAGE", "1"}};
    // The type 3, sent as plain "3" in the count request, is translated to the detail code here,
    // while the state stays "2" in both.
    EXPECT_EQ(stub.lastQuery("/v1/msg/getMessageHistPage"), page);
}

// One way the service can answer a send, or fail to, and what the user is told.
struct SendOutcomeCase
{
    const char *name;
    MsgServiceStub::Outcome outcome;
    // Wins over outcome: the request goes to a port where nobody listens, so the stub never gets
    // to answer.
    bool closedPort;
    bool success;
    QString text; // empty: the answer raises and is only logged
};

// Keeps failure output to the case's name; it must stay in the same namespace as the struct to be
// found.
void PrintTo(const SendOutcomeCase &c, std::ostream *os)
{
    *os << c.name;
}

// MsgService is already a Test, so the parameter comes in through WithParamInterface; deriving
// from TestWithParam as well would bring in a second Test base.
class PostMessageOutcomes : public MsgService, public ::testing::WithParamInterface<SendOutcomeCase>
{
};

TEST_P(PostMessageOutcomes, EachAnswerGivesItsMessage)
{
    const SendOutcomeCase c = GetParam();
    stub.setOutcome("/v1/msg/postMessage", c.outcome);
    // Has to come after SetUp, which points the address at the stub, and before the request is
    // built.
    if (c.closedPort)
        gInstallConfig.MessageServiceUrl = MsgServiceStub::ClosedPortUrl();
    const PHttpData answer = exchange(MsgPath::PostMessage, TMethod::POST, UM_MSG_SENT, {QStringLiteral("{}")});
    ASSERT_TRUE(answer);
    // When no connection is made, the answer itself carries the error. That is reported to the
    // user and does not raise, and since the wording comes from the network layer the test
    // compares with the answer's own text.
    if (c.closedPort) {
        ASSERT_TRUE(answer->Error);
        const TMsgOutcome outcome = PostMessageOutcome(*answer);
        EXPECT_FALSE(outcome.Success);
        EXPECT_EQ(outcome.Notice, TMsgNotice::Error);
        EXPECT_EQ(outcome.Text, MsgText::SendErrorPrefix + answer->ErrorMessage);
        EXPECT_FALSE(answer->ErrorMessage.isEmpty());
        return;
    }
    // A successful send has an empty text as well, so the success flag is needed to single out the
    // malformed answer.
    if (c.text.isEmpty() && !c.success) {
        EXPECT_THROW(PostMessageOutcome(*answer), TolviaError);
        return;
    }
    const TMsgOutcome outcome = PostMessageOutcome(*answer);
    EXPECT_EQ(outcome.Success, c.success);
    EXPECT_EQ(outcome.Text, c.text);
}

// The no_service case looks like malformed in its last two values, but the closed port branch of
// the test handles it and returns first.
INSTANTIATE_TEST_SUITE_P(
    MsgService, PostMessageOutcomes,
    ::testing::Values(SendOutcomeCase{"success", MsgServiceStub::Outcome::Success, false, true, QString()},
                      SendOutcomeCase{"low_balance", MsgServiceStub::Outcome::LowBalance, false, false, MsgText::LowBalance},
                      SendOutcomeCase{"refused", MsgServiceStub::Outcome::Refused, false, false, MsgText::SendFailed},
                      SendOutcomeCase{"malformed", MsgServiceStub::Outcome::Malformed, false, false, QString()},
                      SendOutcomeCase{"no_service", MsgServiceStub::Outcome::Success, true, false, QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MsgService, ThePointSumGivesTheBalanceAndWhatItPaysForOfEachKindNamed)
{
    // Balance 3000, then the prices of SMS, LMS and MMS; the -1 leaves LMS out of the answer,
    // while 0 is sent as a real price.
    stub.setPointCost(3000, 15, -1, 0);
    const PHttpData answer = exchange(MsgPath::SumChargeHist, TMethod::GET, UM_MSG_POINT_COST_RECEIVED,
                                      {MsgFormLine(QStringLiteral("JOIN_NO"), gLoginInfo.Join_No)});
    ASSERT_TRUE(answer && !answer->Error);
    EXPECT_EQ(stub.requestsTo("/v1/msg/getSumChargeHist").at(0).query, "JOIN_NO=J-1001");

    // Starts with LMS figures that the answer does not bring, so it shows whether Apply overwrites
    // more than it was given.
    TMsgBalance strip;
    strip.Known[mkLms] = true;
    strip.Price[mkLms] = 35;
    strip.Count[mkLms] = 7;
    TMsgPointCost cost;
    const TMsgOutcome outcome = PointCostOutcome(*answer, cost);
    ASSERT_TRUE(outcome.Success);
    strip.Apply(cost);
    EXPECT_EQ(strip.Balance, 3000);
    EXPECT_EQ(BalanceText(strip.Balance), "3,000 원");
    EXPECT_EQ(PriceText(strip, mkSms), "15원");
    // 3000 / 15 = 200 messages.
    EXPECT_EQ(CountText(strip, mkSms), "200건");
    // A kind the answer leaves out keeps its figures; a price of 0 pays for nothing.
    EXPECT_EQ(strip.Price[mkLms], 35);
    EXPECT_EQ(strip.Count[mkLms], 7);
    EXPECT_EQ(PriceText(strip, mkMms), "0원");
    EXPECT_EQ(CountText(strip, mkMms), "0건");

    // Before any answer the strip shows preset texts, written with a blank before the unit, unlike
    // the figures worked out from an answer.
    TMsgBalance fresh;
    EXPECT_EQ(PriceText(fresh, mkLms), "35 원");
    EXPECT_EQ(CountText(fresh, mkLms), "0 건");

    // A refusal from here on, to see that the outcome carries the fixed failure text.
    stub.setOutcome("/v1/msg/getSumChargeHist", MsgServiceStub::Outcome::Refused);
    const PHttpData refused = exchange(MsgPath::SumChargeHist, TMethod::GET, UM_MSG_POINT_COST_RECEIVED, {});
    EXPECT_EQ(PointCostOutcome(*refused, cost).Text, MsgText::PointCostFailed);
}

TEST(MsgAnswers, TheEnvelopeIsReadAsTheServiceWritesIt)
{
    TMsgPointCost cost;
    // DATA holds two lists, the balance first and the prices per payment type second. The
    // upper-case SUCCESS is accepted, and the entry with the unknown type X is passed over without
    // an error.
    EXPECT_TRUE(ReadPointCostAnswer(R"({"RESULT":"SUCCESS","DATA":[[{"SUM_AMT":100}],[{"USER_PAYMENT_TYPE_CD":"P001000051","USER_PAYMENT_AMT1":15},{"USER_PAYMENT_TYPE_CD":"X","USER_PAYMENT_AMT1":1}]]})",
                                    cost));
    EXPECT_EQ(cost.Balance, 100);
    // Whole messages only: 100 / 15 is 6 with 10 left over.
    EXPECT_EQ(TMsgBalance::CountFor(cost.Balance, *cost.Price[mkSms]), 6);
    // A kind without a price in the answer stays unset instead of becoming 0, which is what lets
    // the balance strip keep its old figures.
    EXPECT_FALSE(cost.Price[mkLms].has_value());
    // False is for an answer that can be read but gives no figures, such as an empty DATA or a
    // refusal. An answer of the wrong shape raises instead: an array at the top, no RESULT, or a
    // balance entry without its sum.
    EXPECT_FALSE(ReadPointCostAnswer(R"({"RESULT":"success","DATA":[]})", cost));
    EXPECT_FALSE(ReadPointCostAnswer(R"({"RESULT":"fail"})", cost));
    EXPECT_THROW(ReadPointCostAnswer(R"([1,2])", cost), TolviaError);
    EXPECT_THROW(ReadPointCostAnswer(R"({"DATA":[]})", cost), TolviaError);
    EXPECT_THROW(ReadPointCostAnswer(R"({"RESULT":"success","DATA":[[{}],[]]})", cost), TolviaError);
}

TEST(MsgAnswers, AnUnsetServiceAddressRefusesToBuildTheRequest)
{
    TempShop shop;
    gInstallConfig.MessageServiceUrl.clear();
    // The error is raised by the call itself and not sent as an answer, so no window is needed to
    // receive it.
    EXPECT_THROW(PostMsgService(MsgPath::SumChargeHist, TMethod::GET, UM_MSG_POINT_COST_RECEIVED, nullptr, {}), TolviaError);
}

TEST(MsgAnswers, TheChargePageCarriesAFreshOrderIdentifier)
{
    // The 7 milliseconds check the padding: they must appear as 007 to keep the time part at 17
    // digits.
    const QDateTime now(QDate(2024, 3, 10), QTime(14, 10, 5, 7));
    const QString uid = PointChargeUid(now);
    // 17 digits of date and time down to the millisecond, then 7 letters or digits.
    ASSERT_EQ(uid.size(), 24);
    EXPECT_TRUE(uid.startsWith("20240310141005007"));
    EXPECT_TRUE(QRegularExpression("^[0-9]{17}[A-Za-z0-9]{7}$").match(uid).hasMatch()) << uid.toStdString();
    // The same moment gives another identifier, so the difference has to come from the last 7
    // characters and not from the time.
    EXPECT_NE(PointChargeUid(now), uid);
    const QString url = PointChargeUrl(QStringLiteral("https://pay.example/"), QStringLiteral("J 1&2"), now);
    // The slash at the end of the base address is not doubled. The comparison stops after the time
    // part because the rest of the identifier differs with each call.
    EXPECT_TRUE(url.startsWith("https://pay.example/pg/pay/order.php?uid=20240310141005007")) << url.toStdString();
    // The blank and the ampersand in the join number are encoded; a bare ampersand would end the
    // value at "J 1".
    EXPECT_TRUE(url.endsWith("&join_no=J%201%262&service_type_cd=P001200001")) << url.toStdString();
}
