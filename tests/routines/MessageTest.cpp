/*
 * Checks how a laundry's customer message is put together, sent and logged. Small row builders
 * supply a customer, a template, a sender configuration and the reception figures;
 * LaunryMsgRequest turns these into JSON text, and messageOf and expectKeysInOrder take that text
 * apart again for the assertions. The sending tests pass the same text on to a local HTTP stub, or
 * to a port nobody listens on, and wait for the background exchange to end before looking at
 * requests or the log. Service address, sign-in and clock are shared state, so they have to be set
 * before a request is built or posted.
 */
#include "QtPrinters.h"
#include "FixedClock.h"
#include "HttpStub.h"
#include "TempShop.h"
#include "WaitFor.h"
#include "routines/uFunctionMessage.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

// Order counts here: expectKeysInOrder walks this list from front to back through the raw text,
// and the request test also compares its length with the number of keys found. A key added to the
// request therefore needs its entry at the matching place.
const QStringList kMessageKeys = {
    "JOIN_NO", "SEND_MSG_HIST_SEQ", "SEND_MSG_HIST_SEND_STATE_CD", "SEND_MSG_HIST_SEND_TYPE_CD",
    "SEND_MSG_HIST_SEND_MESSAGE_TYPE_CD", "CUST_NO", "CUST_PHONE_NUMBER", "CALLBACK_PHONE_NUMBER",
    "SEND_MSG_HIST_SEND_TEXT", "SEND_MSG_HIST_FILE_ATTACH_YN", "SEND_MSG_HIST_SEND_DATE", "SEND_MSG_HIST_SEND_DT",
    "SEND_MSG_HIST_ETC1", "SEND_MSG_HIST_ETC2", "SEND_MSG_HIST_ETC3", "SEND_MSG_HIST_ETC4", "SEND_MSG_HIST_ETC5",
    "SEND_MSG_HIST_USE_YN", "SEND_MSG_HIST_UPLOAD_YN", "SEND_MSG_HIST_REG_DATE", "SEND_MSG_HIST_REG_DT",
    "SEND_MSG_HIST_REG_ID", "SEND_MSG_HIST_CHG_DATE", "SEND_MSG_HIST_CHG_DT", "SEND_MSG_HIST_CHG_ID", "SEND_MSG_FILE"};

TDBHashMap customerRow()
{
    return TDBHashMap{{"Id", 42}, {"Name", "홍길동"}, {"Phone_No", "010-1234-5678"}, {"Sms_RecvAgree", 1}};
}

// The default text holds four placeholders and a CRLF, so one request shows name, count, amount
// and line-break handling together. Reserved_Div 2 stands for a delay of 60 minutes, which the
// expected sending time relies on.
TDBHashMap templateRow(const QString &message = QStringLiteral("{#고객명}님 {#건수}건 {#접수금액}원\r\n총미수 {#총미수}원"))
{
    return TDBHashMap{{"Template_Div", 1}, {"Msg_Div", "LMS"}, {"Reserved_Div", 2}, {"Message", message}, {"Auto_Send", 1}};
}

TDBHashMap configRow()
{
    return TDBHashMap{{"Callback_No", "02-555-1234"}, {"Status", 0}};
}

// Both amounts are large enough to need thousands separators: 24500 must come out as 24,500 and
// 1234567 as 1,234,567. Check keeps its default, under which a missing agreement stops the
// message.
TLaundryMsgValues receptionValues()
{
    TLaundryMsgValues values;
    values.Customer_Id = 42;
    values.Template_Div = 1;
    values.Count = 3;
    values.Recv_Amt = 24500;
    values.Total_OutstandingAmt = 1234567;
    return values;
}

// Digs out the single message object two arrays down. Malformed text or an empty array gives an
// empty object instead of a crash, so a broken request shows up as failed comparisons in the
// caller.
QJsonObject messageOf(const QString &request)
{
    const QJsonObject root = QJsonDocument::fromJson(request.toUtf8()).object();
    return root["DATA"].toArray().at(0).toObject()["SEND_MSG_HIST"].toArray().at(0).toObject();
}

// The keys of the message object in the order they stand in the text.
void expectKeysInOrder(const QString &request)
{
    // The closing quote belongs to the search text; without it the position could be that of a
    // longer key such as SEND_MSG_HIST_SEQ. The raw text is searched because a parsed QJsonObject
    // does not keep the order in which keys were written.
    qsizetype from = request.indexOf(QStringLiteral("\"SEND_MSG_HIST\""));
    ASSERT_GE(from, 0);
    for (const QString &key : kMessageKeys) {
        // Each search starts at the previous hit, so a key standing too early is not found again
        // and gives -1, which fails the next check. Quotes and colon keep a key from matching
        // inside a longer one.
        const qsizetype at = request.indexOf(u'"' + key + QStringLiteral("\":"), from);
        ASSERT_GT(at, from) << key.toStdString();
        from = at;
    }
}

// Gives every test its own shop and a clock stopped at 14:10. The members are built before SetUp
// runs, so the sign-in values are written once the shop exists.
class Messages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLoginInfo.Join_No = QStringLiteral("J-1001");
        gLoginInfo.User_Id = QStringLiteral("kim");
    }
    TempShop shop;
    FixedClock clock{QStringLiteral("2024-03-10 14:10:00")};
};

} // namespace

TEST(MessageTexts, NormalizeDropsTheHintAndUnifiesLineBreaks)
{
    // The line break in front of the hint has to go with it, otherwise the text would end in an
    // empty line.
    EXPECT_EQ(NormalizeSmsText("안녕\r\n발송하실 메세지를 입력해 주세요", false), "안녕");
    EXPECT_EQ(NormalizeSmsText("a\r\nb\rc\nd", false), "a\nb\nc\nd");
    // With the flag set, a break becomes two characters, a backslash and an n, instead of a real
    // line feed.
    EXPECT_EQ(NormalizeSmsText("a\r\nb\rc", true), "a\\nb\\nc");
}

TEST(MessageTexts, CutCountsALineBreakAsOneByte)
{
    // Hangul counts two bytes: two syllables make 4, and a third would make 6, over the limit of
    // 5. A syllable is never split.
    EXPECT_EQ(CutSmsText("가나다", 5), "가나");
    // 2 for the syllable, 1 for the CRLF and 2 for the next syllable make exactly 5. Counting the
    // CRLF as two bytes would lose the second syllable.
    EXPECT_EQ(CutSmsText("가\r\n나다", 5), "가\r\n나");
    EXPECT_EQ(CutSmsText("ab\r\ncd", 3), "ab\r\n");
    EXPECT_EQ(CutSmsText("ab", 90), "ab");
    // This syllable is absent from KS X 1001 but has a two-byte code in CP949. Were it counted as
    // a one-byte substitute, both would fit into 3.
    EXPECT_EQ(CutSmsText("똠똠", 3), "똠");
}

TEST(MessageTexts, KindAndSendingCodesBothWays)
{
    EXPECT_EQ(MsgTypeToCode("SMS"), "S002900001");
    EXPECT_EQ(MsgTypeToCode("LMS"), "S002900005");
    EXPECT_EQ(MsgTypeToCode("MMS"), "S002900002");
    EXPECT_EQ(MsgTypeToCode("FAX"), "");
    for (const QString type : {"SMS", "LMS", "MMS"})
        EXPECT_EQ(MsgCodeToType(MsgTypeToCode(type)), type);
    EXPECT_EQ(MsgCodeToType("S002900009"), "");
    // 0 and the out-of-range 9 share one code, so the way back can only give 0 for it. That is why
    // the round trip below covers 1 to 8 alone.
    EXPECT_EQ(SendTypeToCode(0), "S002590001");
    EXPECT_EQ(SendTypeToCode(1), "S002500001");
    EXPECT_EQ(SendTypeToCode(8), "S002500008");
    EXPECT_EQ(SendTypeToCode(9), "S002590001");
    for (int kind = 1; kind <= 8; ++kind)
        EXPECT_EQ(SendCodeToType(SendTypeToCode(kind)), kind);
    EXPECT_EQ(SendCodeToType("S002590001"), 0);
    // The percent sign of the input is escaped too, while those brought in by the escapes are not
    // escaped a second time: & gives %26, not %2526.
    EXPECT_EQ(EscapeUrlParam("a%b&c=d"), "a%25b%26c%3Dd");
    EXPECT_EQ(LaunryMsgKind("SMS", 0), "SMS");
    EXPECT_EQ(LaunryMsgKind("SMS", 1), "MMS");
}

TEST(MessageTexts, ReservationPutsOffTheSendingTime)
{
    const QDateTime now(QDate(2024, 3, 10), QTime(14, 10));
    // Indexed by the reservation kind: 1 to 4 delay by 30, 60, 120 and 180 minutes, while 0, 5 and
    // 6 send at once.
    const int minutes[] = {0, 30, 60, 120, 180, 0, 0};
    for (int div = 0; div <= 6; ++div)
        EXPECT_EQ(ReservedSendTime(now, div), now.addSecs(minutes[div] * 60)) << div;
    // 23:00 plus 180 minutes crosses midnight, so the date has to move on with the time.
    EXPECT_EQ(ReservedSendTime(QDateTime(QDate(2024, 3, 10), QTime(23, 0)), 4), QDateTime(QDate(2024, 3, 11), QTime(2, 0)));
}

TEST(MessageTexts, PictureFitsWithinTheMessageBounds)
{
    // The width decides: 1024 / 2000 = 0.512, and 600 * 0.512 = 307.2 becomes 307.
    EXPECT_EQ(FitMmsImageSize(QSize(2000, 600)), QSize(1024, 307));
    EXPECT_EQ(FitMmsImageSize(QSize(800, 600)), QSize(800, 600));
    EXPECT_EQ(FitMmsImageSize(QSize(1024, 768)), QSize(1024, 768));
    // Here the height decides: 768 / 1536 = 0.5 halves the width to 500. The width alone was
    // already within 1024.
    EXPECT_EQ(FitMmsImageSize(QSize(1000, 1536)), QSize(500, 768));
    EXPECT_EQ(FitMmsImageSize(QSize(4096, 3072)), QSize(1024, 768));
}

TEST_F(Messages, PictureFileBecomesAFittedJpeg)
{
    const QString wide = shop.path("images/wide.png");
    QImage picture(2000, 600, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(wide));
    QBuffer stream;
    ASSERT_TRUE(ImageFileToJpegStream(wide, stream));
    QImage written;
    ASSERT_TRUE(written.loadFromData(stream.data(), "JPG"));
    EXPECT_EQ(written.size(), QSize(1024, 307));
    // FF D8 opens every JPEG stream, which shows that the PNG was converted and not just copied.
    EXPECT_TRUE(stream.data().startsWith("\xFF\xD8"));

    QBuffer missing;
    EXPECT_FALSE(ImageFileToJpegStream(shop.path("images/none.png"), missing));
}

TEST_F(Messages, RequestCarriesTheKeysOfTheServiceInOrder)
{
    const QString request = LaunryMsgRequest(customerRow(), templateRow(), configRow(), receptionValues());
    ASSERT_FALSE(request.isEmpty());
    expectKeysInOrder(request);
    const QJsonObject message = messageOf(request);
    // Together with the order check this rules out extra keys: the walk finds all the listed ones,
    // and the equal count leaves no room for others.
    EXPECT_EQ(message.keys().size(), kMessageKeys.size());
    EXPECT_EQ(message["JOIN_NO"].toString(), "J-1001");
    EXPECT_EQ(message["SEND_MSG_HIST_SEQ"].toInt(), 1);
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_STATE_CD"].toString(), "S002800001");
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_TYPE_CD"].toString(), "S002500001");
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_MESSAGE_TYPE_CD"].toString(), "S002900005");
    EXPECT_EQ(message["CUST_NO"].toInt(), 42);
    EXPECT_EQ(message["CUST_PHONE_NUMBER"].toString(), "01012345678");
    EXPECT_EQ(message["CALLBACK_PHONE_NUMBER"].toString(), "025551234");
    // The CRLF of the template arrives as a backslash and an n even after JSON decoding, so the
    // request text itself carries the backslash doubled.
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_TEXT"].toString(), "홍길동님 3건 24,500원\\n총미수 1,234,567원");
    EXPECT_EQ(message["SEND_MSG_HIST_FILE_ATTACH_YN"].toString(), "N");
    // Reserved_Div 2 at 14:10: an hour later the same day.
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_DATE"].toString(), "2024-03-10 15:10:00");
    // The same moment as the sending date above, in digits only. The registration and change times
    // below stay at the clock's 14:10, without the delay.
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_DT"].toString(), "20240310151000");
    EXPECT_EQ(message["SEND_MSG_HIST_REG_DATE"].toString(), "2024-03-10 14:10:00");
    EXPECT_EQ(message["SEND_MSG_HIST_CHG_DT"].toString(), "20240310141000");
    EXPECT_EQ(message["SEND_MSG_HIST_ETC1"].toString(), "홍길동");
    EXPECT_EQ(message["SEND_MSG_HIST_ETC5"].toString(), "");
    EXPECT_EQ(message["SEND_MSG_HIST_USE_YN"].toString(), "Y");
    EXPECT_EQ(message["SEND_MSG_HIST_UPLOAD_YN"].toString(), "N");
    EXPECT_EQ(message["SEND_MSG_HIST_REG_ID"].toString(), "kim");
    EXPECT_EQ(message["SEND_MSG_HIST_CHG_ID"].toString(), "kim");
    EXPECT_TRUE(message["SEND_MSG_FILE"].isArray());
    EXPECT_TRUE(message["SEND_MSG_FILE"].toArray().isEmpty());
}

TEST_F(Messages, EveryPlaceholderIsFilledEverywhere)
{
    TLaundryMsgValues values = receptionValues();
    values.Pay_Amt = 1000;
    values.Prev_OutstandingAmt = 2000;
    values.Out_OutstandingAmt = 3000;
    // The name stands twice in the text, so replacing just the first occurrence would fail here.
    const QString filled = FillMsgPlaceholders("{#고객명}{#고객명}/{#건수}/{#접수금액}/{#결제금액}/{#전일미수}/{#출고미수}/{#총미수}",
                                               "이몽룡", values);
    EXPECT_EQ(filled, "이몽룡이몽룡/3/24,500/1,000/2,000/3,000/1,234,567");
}

TEST_F(Messages, TwoImagesGoAsMmsWithTheFirstTwoPictures)
{
    TLaundryMsgValues values = receptionValues();
    values.ImageCount = 2;
    // Three pictures against an ImageCount of 2: the third must not be attached. The LMS template
    // still goes out under the MMS code, because pictures are present.
    values.Images = {QByteArray("\xFF\xD8one"), QByteArray("\xFF\xD8two"), QByteArray("\xFF\xD8three")};
    const QJsonObject message = messageOf(LaunryMsgRequest(customerRow(), templateRow(), configRow(), values));
    EXPECT_EQ(message["SEND_MSG_HIST_SEND_MESSAGE_TYPE_CD"].toString(), "S002900002");
    EXPECT_EQ(message["SEND_MSG_HIST_FILE_ATTACH_YN"].toString(), "Y");
    const QJsonArray files = message["SEND_MSG_FILE"].toArray();
    ASSERT_EQ(files.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QJsonObject file = files[i].toObject();
        EXPECT_EQ(file.keys().size(), 3);
        EXPECT_EQ(file["SEND_MSG_FILE_TYPE"].toString(), "IMG");
        EXPECT_EQ(file["JOIN_NO"].toString(), "J-1001");
        QString raw = file["SEND_MSG_FILE_RAW_DATA"].toString();
        ASSERT_TRUE(raw.startsWith("data:image/jpg;base64,"));
        // 22 is the length of the data prefix. The escapes are undone with %25 last, so a percent
        // sign it restores cannot form a new escape. Each picture has 5 bytes and thus ends in one
        // = sign, which must be restored before decoding.
        raw = raw.mid(22).replace("%3D", "=").replace("%26", "&").replace("%25", "%");
        EXPECT_EQ(QByteArray::fromBase64(raw.toLatin1()), values.Images[i]);
    }
}

TEST_F(Messages, NoMessageWithoutRowsPhoneSenderOrAgreement)
{
    const TLaundryMsgValues values = receptionValues();
    EXPECT_TRUE(LaunryMsgRequest({}, templateRow(), configRow(), values).isEmpty());
    EXPECT_TRUE(LaunryMsgRequest(customerRow(), {}, configRow(), values).isEmpty());
    EXPECT_TRUE(LaunryMsgRequest(customerRow(), templateRow(), {}, values).isEmpty());

    TDBHashMap noPhone = customerRow();
    // Add replaces the value already stored under the key. What remains is six digits, too few for
    // a phone number.
    noPhone.Add("Phone_No", "123-456");
    EXPECT_TRUE(LaunryMsgRequest(noPhone, templateRow(), configRow(), values).isEmpty());
    TDBHashMap noSender = configRow();
    noSender.Add("Callback_No", QVariant());
    EXPECT_TRUE(LaunryMsgRequest(customerRow(), templateRow(), noSender, values).isEmpty());
    // The sending function reports false when no request could be built, so callers learn that
    // nothing went out.
    EXPECT_FALSE(SendLaunryMsgRows(noPhone, templateRow(), configRow(), values));

    TDBHashMap refused = customerRow();
    refused.Add("Sms_RecvAgree", 0);
    TDBHashMap manual = templateRow();
    manual.Add("Auto_Send", 0);
    EXPECT_TRUE(LaunryMsgRequest(refused, templateRow(), configRow(), values).isEmpty());
    EXPECT_TRUE(LaunryMsgRequest(customerRow(), manual, configRow(), values).isEmpty());
    // Asked for by the operator: the check is off and the message goes.
    TLaundryMsgValues asked = values;
    // One flag lifts both conditions, the customer's agreement and the template's Auto_Send, hence
    // the two blocked rows are passed together.
    asked.Check = false;
    EXPECT_FALSE(LaunryMsgRequest(refused, manual, configRow(), asked).isEmpty());
}

TEST_F(Messages, TheServiceReceivesTheMessage)
{
    HttpStub stub;
    stub.on("/v1/msg/postMessage", HttpStub::Answer{200, "{\"result\":\"0000\"}"});
    // The address ends in a slash on purpose; the path checked below must still have no doubled
    // one.
    gInstallConfig.MessageServiceUrl = stub.url() + QStringLiteral("/");
    // A weak pointer does not keep the exchange alive, so its expiry tells that the exchange has
    // ended. Reading the stub's requests before that could find none.
    const std::weak_ptr<THttpData> inFlight =
        PostLaunryMsg(LaunryMsgRequest(customerRow(), templateRow(), configRow(), receptionValues()));
    ASSERT_TRUE(WaitFor([&] { return inFlight.expired(); }));
    ASSERT_EQ(stub.requestCount(), 1u);
    const HttpStub::Request sent = stub.requests().front();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/v1/msg/postMessage");
    EXPECT_EQ(sent.header("Content-Type"), "application/json;charset=UTF-8");
    const QString body = QString::fromStdString(sent.body);
    expectKeysInOrder(body);
    EXPECT_EQ(messageOf(body)["CUST_PHONE_NUMBER"].toString(), "01012345678");
}

TEST_F(Messages, AStalledServiceDoesNotHoldTheCounterAndItsFailureIsLogged)
{
    // These three are declared ahead of the stub because its handler refers to them; being
    // destroyed in reverse order, they outlive it.
    std::mutex guard;
    std::condition_variable released;
    bool release = false;
    HttpStub stub;
    stub.on("/v1/msg/postMessage", [&](const HttpStub::Request &) {
        std::unique_lock lock(guard);
        // The predicate covers a release that comes before the wait begins, and the limit of 20
        // seconds ends the wait if no release ever comes.
        released.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
        return HttpStub::Answer{500, "{}"};
    });
    gInstallConfig.MessageServiceUrl = stub.url();
    const QString logFile = shop.path("log/messages.log");
    ConfigureLogger(logFile, true);
    auto logHas = [&](const QByteArray &text) {
        QFile file(logFile);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
    };

    // True means the message was handed over, not delivered, as the stub has not answered yet. The
    // checks from here on are EXPECT, since leaving early would skip the release and CloseLogger.
    EXPECT_TRUE(SendLaunryMsgRows(customerRow(), templateRow(), configRow(), receptionValues()));
    // Back at the counter while the service still holds the request unanswered.
    EXPECT_TRUE(WaitFor([&] { return stub.requestCount() == 1; }));
    EXPECT_FALSE(logHas("THttpPost.Execute"));
    {
        // The inner block gives the lock back before the wait below; the handler needs it to wake
        // up and answer.
        std::lock_guard lock(guard);
        release = true;
    }
    released.notify_all();
    EXPECT_TRUE(WaitFor([&] { return logHas("THttpPost.Execute HTTP/1.1 500"); }, 10000));
    CloseLogger();
}

TEST_F(Messages, AServiceThatIsDownIsLogged)
{
    QTcpServer closed;
    // Listening without a port number lets the system pick a free one. Closing the server then
    // leaves a port that refuses connections.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close(); // nothing listens there any more
    gInstallConfig.MessageServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const QString logFile = shop.path("log/messages.log");
    ConfigureLogger(logFile, true);
    const std::weak_ptr<THttpData> inFlight =
        PostLaunryMsg(LaunryMsgRequest(customerRow(), templateRow(), configRow(), receptionValues()));
    // The exchange has to end on failure as well, and only then is its log entry sure to be
    // written.
    EXPECT_TRUE(WaitFor([&] { return inFlight.expired(); }, 15000));
    CloseLogger();
    QFile file(logFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("THttpPost.Execute"));
}
