// The certification of the sender number: the two requests as the service receives them and the
// one active number it leaves in Tb_Msg_Setting.
#include "AnswerWindow.h"
#include "MsgServiceStub.h"
#include "TempShop.h"
#include "WaitFor.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "messaging/uCallbackNoData.h"
#include "routines/uFunctionMessage.h"
#include "tables/master/uMsgConfigTable.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Drives the certification of a sender number from request body to stored row. SetUp points the
// configured service address at the stub, post() sends one body and returns the record that came
// back as a window message, and the tests feed that record to CertRequestOutcome or
// CertCheckOutcome. What InserCallbackNo leaves in the shop's database is read back by settings()
// and journalRows(), each over a connection of its own.
class CallbackNo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests expect this number as JOIN_NO in both request bodies.
        gLoginInfo.Join_No = QStringLiteral("J-1001");
        gLoginInfo.User_Id = QStringLiteral("kim");
        gInstallConfig.MessageServiceUrl = stub.url();
    }
    // The answer arrives as a window message, so the event loop has to run until the local window
    // has it. The shared pointer keeps the record alive after the window is gone. Without an
    // answer within 15 seconds the expectation fails and the result is null.
    PHttpData post(const QString &path, int code, const QString &body)
    {
        AnswerWindow window;
        PostMsgService(path, TMethod::POST, code, &window, {body});
        EXPECT_TRUE(WaitFor([&] { return window.answer != nullptr; }, 15000));
        return window.answer;
    }
    // The tests index these rows, so the order matters: 01012345678 sorts before 0255501111, and
    // that before 0255502222.
    TDBHashMapList settings()
    {
        TDBConnection connection;
        connection.DBOpen();
        return QueryRunner::Rows(connection, QStringLiteral("Select * From Tb_Msg_Setting Order by Callback_No"), {});
    }
    // The tests compare this count with an earlier one, never with a fixed number, so rows
    // journalled by the preparation do not matter.
    int journalRows()
    {
        TDBConnection connection;
        connection.DBOpen();
        return int(QueryRunner::Scalar(connection, QStringLiteral("Select Count(*) From Tb_SyncData Where Table_Div = '060'"), {}).toLongLong());
    }

    // Both members are constructed before SetUp runs, which is why the stub's address is already
    // known there.
    TempShop shop;
    MsgServiceStub stub;
};

} // namespace

TEST_F(CallbackNo, TheRequestAndTheCheckCarryTheirKeysInOrder)
{
    // The generated key is checked for its shape alone. The bodies below carry a fixed key so that
    // they can be compared as whole strings.
    const QString uid = NewCertUid();
    EXPECT_TRUE(QRegularExpression("^[A-Z0-9]{10}$").match(uid).hasMatch()) << uid.toStdString();

    // The flag after the number decides AUTH_TYPE: false gives "V" here, true gives "S" in the
    // check below.
    const PHttpData requested = post(MsgPath::CertRequest, UM_CALLBACK_CERT_REQUESTED,
                                     CertRequestBody(gLoginInfo.Join_No, QStringLiteral("021234567"), false, QStringLiteral("ABCDE12345")));
    // The body is compared as raw text, so the order of the keys and the absence of spaces count,
    // not just the values.
    EXPECT_EQ(stub.requestsTo("/v1/sendMessageConfig/requestSendMessageConfig").at(0).body,
              R"({"DATA":[{"JOIN_NO":"J-1001","PHONE_NUMBER":"021234567","AUTH_TYPE":"V","UID":"ABCDE12345"}]})");
    const TMsgOutcome sent = CertRequestOutcome(*requested);
    EXPECT_TRUE(sent.Success);
    EXPECT_EQ(sent.Text, MsgText::CertSent);

    const PHttpData checked = post(MsgPath::CertCheck, UM_CALLBACK_CERT_CHECKED,
                                   CertCheckBody(gLoginInfo.Join_No, QStringLiteral("01012345678"), true, QStringLiteral("ABCDE12345"),
                                                 QStringLiteral("778899"), QStringLiteral("admin"), QString()));
    // The same object is expected twice, under LOGIN_CHAIN_ADMIN and SELECT_CHAIN_ADMIN. Apart
    // from JOIN_NO and CHAIN_ADMIN_ID its values are empty, but the keys must still be there.
    const std::string admin =
        R"({"CHAIN_ADMIN_CHG_DATE":"","CHAIN_ADMIN_NAME":"","CHAIN_ADMIN_ID":"admin","CHAIN_ADMIN_CHG_ID":"",)"
        R"("CHAIN_ADMIN_REG_ID":"","CHAIN_ADMIN_LEVEL":"","JOIN_NO":"J-1001","CHAIN_ADMIN_PW":"","CHAIN_ADMIN_REG_DT":"",)"
        R"("CHAIN_ADMIN_USE_YN":"","CHAIN_ADMIN_UPLOAD_YN":"","CHAIN_ADMIN_REG_DATE":""})";
    EXPECT_EQ(stub.requestsTo("/v1/sendMessageConfig/checkSendMessageConfig").at(0).body,
              R"({"DATA":[{"JOIN_NO":"J-1001","PHONE_NUMBER":"01012345678","AUTH_TYPE":"S","UID":"ABCDE12345",)"
              R"("AUTH_ONETIME_KEY":"778899","LOGIN_CHAIN_ADMIN":[)" + admin + R"(],"SELECT_CHAIN_ADMIN":[)" + admin + "]}]}");
    QString certified;
    // The number that was asked for goes in as the second argument, and the certified one comes
    // back through the third.
    EXPECT_TRUE(CertCheckOutcome(*checked, QStringLiteral("01012345678"), certified).Success);
    EXPECT_EQ(certified, "01012345678");
}

TEST_F(CallbackNo, OnlyTheNumberThatWasCertifiedIsTaken)
{
    // One answer of the service and what must come of it: peer is the number the stub reports as
    // certified, outcome its verdict on the request.
    struct Case
    {
        QString peer;
        MsgServiceStub::Outcome outcome;
        bool success;
    };
    // The service's own success is not enough. 010-1234-5678 counts as 01012345678 because the
    // dashes do not matter, while 01099998888 is turned down although the stub answers Success.
    const Case cases[] = {{QString(), MsgServiceStub::Outcome::Success, true},
                          {QStringLiteral("010-1234-5678"), MsgServiceStub::Outcome::Success, true},
                          {QStringLiteral("01099998888"), MsgServiceStub::Outcome::Success, false},
                          {QString(), MsgServiceStub::Outcome::Refused, false}};
    for (const Case &c : cases) {
        stub.setCertifiedNumber(c.peer);
        stub.setOutcome("/v1/sendMessageConfig/checkSendMessageConfig", c.outcome);
        const PHttpData checked = post(MsgPath::CertCheck, UM_CALLBACK_CERT_CHECKED,
                                       CertCheckBody(gLoginInfo.Join_No, QStringLiteral("01012345678"), true, QString(),
                                                     QStringLiteral("1"), QStringLiteral("admin"), QString()));
        // Declared anew in each round, so a number left from a successful case cannot hide that a
        // failed one must give none.
        QString certified;
        const TMsgOutcome outcome = CertCheckOutcome(*checked, QStringLiteral("01012345678"), certified);
        EXPECT_EQ(outcome.Success, c.success) << c.peer.toStdString();
        EXPECT_EQ(outcome.Text, c.success ? QString() : MsgText::CertCheckFailed) << c.peer.toStdString();
        EXPECT_EQ(certified, c.success ? QStringLiteral("01012345678") : QString());
    }
    // A low balance gets the same general text as other failures of the code request.
    stub.setOutcome("/v1/sendMessageConfig/requestSendMessageConfig", MsgServiceStub::Outcome::LowBalance);
    const PHttpData refused = post(MsgPath::CertRequest, UM_CALLBACK_CERT_REQUESTED,
                                   CertRequestBody(gLoginInfo.Join_No, QStringLiteral("021234567"), false, NewCertUid()));
    EXPECT_EQ(CertRequestOutcome(*refused).Text, MsgText::CertSendFailed);
}

TEST_F(CallbackNo, TheCertifiedNumberBecomesTheOneActiveRow)
{
    {
        TDBConnection connection;
        connection.DBOpen();
        // Both rows start with Status 0, so the first call below has an active row to switch off.
        for (const char *number : {"0255501111", "0255502222"}) {
            TDBHashMap row{{"Status", 0}, {"Callback_No", number}, {"Modify_Id", "admin"}, {"Callback_Cert_Time", "2020-01-01 09:00:00"}};
            TMsgConfigTable::Insert(connection, row);
        }
    }
    // Counted after the two inserts, so that whatever they journal stays out of the differences
    // below.
    const int journalBefore = journalRows();

    // The number already has a row, so no third one appears: 0255501111 stays at 0 with a new
    // Modify_Id and 0255502222 goes to 9. Two rows touched make two journal rows.
    InserCallbackNo(QStringLiteral("0255501111"), QStringLiteral("kim"));
    TDBHashMapList rows = settings();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].GetIntDef("Status", -1), 0);
    EXPECT_EQ(rows[0].GetStringDef("Callback_Cert_Time", ""), "2020-01-01 09:00:00") << "the first certification's time stays";
    EXPECT_EQ(rows[0].GetStringDef("Modify_Id", ""), "kim");
    EXPECT_EQ(rows[1].GetIntDef("Status", -1), 9);
    EXPECT_EQ(journalRows(), journalBefore + 2);

    // A number without a row is added and the active one switched off. The journal grows by two
    // again, to four in total, which leaves no entry for 0255502222, already at 9.
    InserCallbackNo(QStringLiteral("01012345678"), QStringLiteral("kim"));
    rows = settings();
    ASSERT_EQ(rows.size(), 3);
    QStringList active;
    // Collects the active numbers instead of checking fixed positions, so a second active row
    // would show up in the failure.
    for (const TDBHashMap &row : rows)
        if (row.GetIntDef("Status", -1) == 0)
            active << row.GetStringDef("Callback_No", "");
    EXPECT_EQ(active, QStringList{"01012345678"});
    // The new number sorts first, so rows[0] is the row just added, and it must have received a
    // certification time.
    EXPECT_FALSE(rows[0].GetStringDef("Callback_Cert_Time", "").isEmpty());
    EXPECT_EQ(journalRows(), journalBefore + 4);
}

TEST_F(CallbackNo, TheNumberInUseIsTheOneReadBack)
{
    // With no row in the table the answer is an empty string.
    EXPECT_EQ(SelectCallbackNo(), QString());
    InserCallbackNo(QStringLiteral("0255501111"), QStringLiteral("kim"));
    InserCallbackNo(QStringLiteral("01012345678"), QStringLiteral("kim"));
    EXPECT_EQ(SelectCallbackNo(), QStringLiteral("01012345678")) << "a former number is no longer in use";
}
