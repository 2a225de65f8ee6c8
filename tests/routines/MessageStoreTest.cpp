/*
 * Follows a customer message from SendLaunryMsg to the HTTP request that reaches the message
 * service. The fixture stores templates and a sender number, points the service address at a local
 * stub and holds the clock still. A test builds its values with reception(), calls the routine
 * and, where it returns true, waits for the stub's request count before reading the JSON. Refusals
 * show as false and a count that does not grow.
 */
#include "FixedClock.h"
#include "HttpStub.h"
#include "ShopFixture.h"
#include "WaitFor.h"
#include "routines/uFunctionMessage.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "tables/master/uMsgConfigTable.h"
#include "tables/master/uMsgTemplateTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The shop's first-run templates (none marked for automatic sending), one active sender number
// and the message service on a local stub.
class MessageStore : public ShopTest
{
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        gLoginInfo.Join_No = QStringLiteral("J-1001");
        gLoginInfo.User_Id = QStringLiteral("kim");
        TMsgTemplateTable::InsertInitialData(*db);
        TDBHashMap sender{{"Status", 0}, {"Callback_No", "02-555-1234"}, {"Modify_Id", "admin"}};
        TMsgConfigTable::Insert(*db, sender);
        stub.on("/v1/msg/postMessage", HttpStub::Answer{200, "{\"result\":\"0000\"}"});
        gInstallConfig.MessageServiceUrl = stub.url();
    }
    // Values for a reception of two garments. With check true the message counts as automatic, so
    // the template's mark and the customer's agreement decide; with false neither is asked.
    TLaundryMsgValues reception(qint64 customerId, bool check) const
    {
        TLaundryMsgValues values;
        values.Customer_Id = int(customerId);
        values.Template_Div = 1;
        values.Count = 2;
        values.Recv_Amt = 15000;
        values.Check = check;
        return values;
    }
    // Changes the template kind that reception() asks for. The text is bound as a parameter, so
    // braces and quotes in it need no escaping.
    void markAutomatic(const QString &message) const
    {
        QueryRunner::Exec(*db, "Update Tb_Msg_Template Set Auto_Send = 1, Reserved_Div = 1, Message = :Message"
                               " Where Template_Div = 1",
                          {{"Message", message}});
    }
    // The message object of each request the service received.
    QList<QJsonObject> received() const
    {
        QList<QJsonObject> messages;
        for (const HttpStub::Request &request : stub.requests()) {
            const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
            // Takes the first message of each request only. Qt's JSON accessors answer undefined
            // for a missing level, so a body of another shape gives an empty object and fails the
            // comparisons instead of crashing.
            messages << root["DATA"].toArray().at(0).toObject()["SEND_MSG_HIST"].toArray().at(0).toObject();
        }
        return messages;
    }
    HttpStub stub;
    FixedClock clock{QStringLiteral("2024-03-12 14:10:00")};
};

} // namespace

TEST_F(MessageStore, TheTemplateOfTheKindGoesToTheCustomersPhone)
{
    const qint64 customer = addCustomer("홍길동", "010-1234-5678");
    markAutomatic("{#고객명}님 {#건수}벌 {#접수금액}원 접수");
    ASSERT_TRUE(SendLaunryMsg(reception(customer, true)));
    // The request arrives independently of the return value, so it is waited for. Going on without
    // it would call first() on an empty list.
    ASSERT_TRUE(WaitFor([&] { return stub.requestCount() == 1; }));
    const QJsonObject message = received().first();
    EXPECT_EQ(message["CUST_NO"].toInt(), customer);
    // Both phone numbers are stored with dashes and sent as digits only.
    EXPECT_EQ(message["CUST_PHONE_NUMBER"].toString(), "01012345678");
    EXPECT_EQ(message["CALLBACK_PHONE_NUMBER"].toString(), "025551234");
    // Each placeholder is filled from the customer row or the values, and the amount is grouped by
    // thousands: 15000 becomes 15,000.
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_TEXT"].toString(), "홍길동님 2벌 15,000원 접수");
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_TYPE_CD"].toString(), "S002500001");
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_MESSAGE_TYPE_CD"].toString(), "S002900001"); // the template's SMS
    // Half an hour after the fixture's clock, which stands at 14:10.
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_DATE"].toString(), "2024-03-12 14:40:00");
    EXPECT_EQ(message["SEND_MSG_HIST_ETC1"].toString(), "홍길동");
}

TEST_F(MessageStore, OnlyAgreedCustomersGetTemplatesMarkedAutomatic)
{
    const qint64 agreed = addCustomer("홍길동", "010-1234-5678");
    const qint64 refused = addCustomer("이몽룡", "010-9999-8888", 0, 0, 0);
    // The first-run templates are not sent on their own.
    EXPECT_FALSE(SendLaunryMsg(reception(agreed, true)));
    // Asked for by the operator, they are, even to a customer who did not agree.
    EXPECT_TRUE(SendLaunryMsg(reception(refused, false)));
    ASSERT_TRUE(WaitFor([&] { return stub.requestCount() == 1; }));
    // A single request, and it is the second caller's, so the refused automatic one sent nothing.
    EXPECT_EQ(received().first()["CUST_NO"].toInt(), refused);

    // From here the template is marked, which leaves the customer's agreement as the only
    // difference between the next two calls.
    markAutomatic("접수되었습니다");
    EXPECT_FALSE(SendLaunryMsg(reception(refused, true)));
    EXPECT_TRUE(SendLaunryMsg(reception(agreed, true)));
    // The stub keeps counting across the test, so the second message makes two.
    ASSERT_TRUE(WaitFor([&] { return stub.requestCount() == 2; }));
    EXPECT_EQ(received().last()["CUST_NO"].toInt(), agreed);
}

TEST_F(MessageStore, NoMessageWithoutCustomerPhoneTemplateOrSender)
{
    const qint64 customer = addCustomer("홍길동", "010-1234-5678");
    const qint64 noPhone = addCustomer("전화없음", "");
    // An id well past those just added, so no customer is found.
    EXPECT_FALSE(SendLaunryMsg(reception(customer + 100, false)));
    EXPECT_FALSE(SendLaunryMsg(reception(noPhone, false)));
    TLaundryMsgValues general = reception(customer, false);
    general.Template_Div = 0; // the first-run data has no template of the general message
    EXPECT_FALSE(SendLaunryMsg(general));
    // Turns off every sender number. This has to come last, because the cases above would
    // otherwise be refused for want of a sender and prove nothing about their own reason.
    QueryRunner::Exec(*db, "Update Tb_Msg_Setting Set Status = 9");
    EXPECT_FALSE(SendLaunryMsg(reception(customer, false)));
    EXPECT_EQ(stub.requestCount(), 0u);
}

TEST_F(MessageStore, AnUnreadableDatabaseIsLoggedAndSendsNothing)
{
    exec("Drop Table Tb_Msg_Template");
    // The customer is added while the argument is evaluated, so a valid phone is on file and the
    // dropped template table is what stops the message.
    EXPECT_FALSE(SendLaunryMsg(reception(addCustomer("홍길동", "010-1234-5678"), false)));
    EXPECT_TRUE(logText().contains("uFunction.SendLaunryMsg"));
    EXPECT_EQ(stub.requestCount(), 0u);
}
