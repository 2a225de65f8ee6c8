/*
 * Runs THttpPost against a stub server on this machine and checks both what the server received
 * and what ends up in the shared THttpData record. SendAndRecv works in the caller's thread and
 * has filled the record when it returns. Send and Start leave the work to run on: Send hands the
 * record to a window as a posted message, and Start reports through the record's Progress. The
 * record is reference counted, so the tests also watch who still holds it. Downloads go to the
 * file named in the record instead of its ResponseData.
 */
#include "HttpStub.h"
#include "LoopbackPeer.h"
#include "TempShop.h"
#include "WaitFor.h"
#include "foundation/uHttpPost.h"
#include "foundation/uWindowMessage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// The fields are set after InitHttpData, so nothing it puts into the record can replace them.
PHttpData request(const QString &url, TMethod method, const QStringList &parameter)
{
    auto data = std::make_shared<THttpData>();
    InitHttpData(*data);
    data->Url = url;
    data->Method = method;
    data->Parameter = parameter;
    return data;
}

// A window that keeps the messages posted to it.
class Receiver : public QObject
{
public:
    // Takes just the window message events and passes others on to QObject. The type check has to
    // come first, because the cast below is unchecked.
    bool event(QEvent *e) override
    {
        if (e->type() != TWindowMessageEvent::eventType())
            return QObject::event(e);
        auto *message = static_cast<TWindowMessageEvent *>(e);
        messages.append(message->Message);
        // The cast pointer shares ownership, so a record stays alive for as long as it is in this
        // list.
        records.append(std::static_pointer_cast<THttpData>(message->Record));
        return true;
    }
    // Grows in step with records: the same index in both lists belongs to one message.
    QList<int> messages;
    QList<PHttpData> records;
};

} // namespace

// A blank line at the front adds neither text nor an ampersand, so {"  ", "a=1", "b=2"} does not
// begin with "&". An empty list gives an empty string.
TEST(HttpPost, ParameterLinesJoinWithAmpersandAfterLeadingBlanks)
{
    EXPECT_EQ(GetParamString({"{\"a\":1}"}), "{\"a\":1}");
    EXPECT_EQ(GetParamString({"a=1", "b=2"}), "a=1&b=2");
    EXPECT_EQ(GetParamString({"  ", "a=1", "b=2"}), "a=1&b=2");
    EXPECT_EQ(GetParamString({}), "");
}

TEST(HttpPost, APostSendsTheJsonLineAsTheBodyWithTheClientsHeaders)
{
    HttpStub stub;
    stub.on("/v1/msg/postMessage", HttpStub::Answer{200, "{\"result\":\"ok\"}"});
    PHttpData data = request(stub.url("/v1/msg/postMessage"), TMethod::POST, {"{\"MSG\":\"안녕\"}"});
    // The session id is sent as the JSESSIONID cookie, checked at the end.
    data->SessonId = "abc123";
    THttpPost post(TContentType::Json, 2000, 2000);
    post.SendAndRecv(data);
    EXPECT_FALSE(data->Error) << data->ErrorMessage.toStdString();
    EXPECT_EQ(data->ResponseData, "{\"result\":\"ok\"}");
    // Asserted, because front() on an empty list below would be undefined.
    ASSERT_EQ(stub.requestCount(), 1u);
    const HttpStub::Request sent = stub.requests().front();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(QString::fromStdString(sent.body), "{\"MSG\":\"안녕\"}");
    EXPECT_EQ(sent.header("Content-Type"), "application/json;charset=UTF-8");
    EXPECT_EQ(sent.header("User-Agent"), "Mozilla/5.0(Vosku Quarvel)");
    EXPECT_EQ(sent.header("Cookie"), "JSESSIONID=abc123");
}

TEST(HttpPost, AGetCarriesTheParametersInTheEncodedQuery)
{
    HttpStub stub;
    stub.on("/v1/msg/getSumChargeHist", HttpStub::Answer{200, "7"});
    PHttpData data = request(stub.url("/v1/msg/getSumChargeHist"), TMethod::GET, {"JOIN_NO=가1", "DIV=a b"});
    THttpPost post(TContentType::FormUrlEncoded, 2000, 2000);
    post.SendAndRecv(data);
    EXPECT_FALSE(data->Error);
    // Compares decoded values, so the exact percent encoding is left open. QUrlQuery does not turn
    // "+" into a blank, though, so a "+" in this text would fail the check on DIV.
    const QUrlQuery query(QString::fromStdString(stub.requests().front().query));
    EXPECT_EQ(query.queryItemValue("JOIN_NO", QUrl::FullyDecoded), "가1");
    EXPECT_EQ(query.queryItemValue("DIV", QUrl::FullyDecoded), "a b");
    EXPECT_EQ(stub.requests().front().header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST(HttpPost, AnErrorStatusATimeOutAndARefusedConnectionLeaveErrorSet)
{
    HttpStub stub;
    stub.on("/fail", HttpStub::Answer{500, "broken"});
    // This answer comes after 3000 ms, ten times the 300 ms given to the request below.
    stub.on("/slow", HttpStub::Answer{200, "late", "text/plain", 3000});
    LoopbackPeer dropping;
    dropping.setDropOnAccept(true);

    const QString urls[] = {stub.url("/fail"), stub.url("/slow"),
                            QString("http://127.0.0.1:%1/x").arg(dropping.port())};
    for (const QString &url : urls) {
        PHttpData data = request(url, TMethod::POST, {"x"});
        THttpPost post(TContentType::Json, 1000, 300);
        QElapsedTimer timer;
        timer.start();
        post.SendAndRecv(data);
        EXPECT_TRUE(data->Error) << url.toStdString();
        EXPECT_FALSE(data->ErrorMessage.isEmpty());
        // Holds for the status 500 as well: its body "broken" is not handed on as an answer.
        EXPECT_TRUE(data->ResponseData.isEmpty());
        // Below the 3000 ms of the slow answer, so a client that waited for it would fail here.
        EXPECT_LT(timer.elapsed(), 2500) << url.toStdString();
    }
}

TEST(HttpPost, ASentRequestPostsItsRecordToTheWindowAndFreesItselfOtherwise)
{
    HttpStub stub;
    stub.on("/n", HttpStub::Answer{200, "done"});
    Receiver window;
    PHttpData data = request(stub.url("/n"), TMethod::POST, {"a=1"});
    data->EventHandle = &window;
    data->EventCode = WM_USER + 28;
    data->SubCode = 4;
    // Watches the record without owning it, so the test can tell when the last holder has let go.
    std::weak_ptr<THttpData> watched = data;
    (new THttpPost(TContentType::FormUrlEncoded, 2000, 2000))->Send(data);
    // With the test's own reference gone, the record has to be kept alive by the request and then
    // by the posted message.
    data.reset();
    ASSERT_TRUE(WaitFor([&] { return !window.messages.isEmpty(); }));
    EXPECT_EQ(window.messages.front(), WM_USER + 28);
    EXPECT_EQ(window.records.front()->ResponseData, "done");
    EXPECT_EQ(window.records.front()->SubCode, 4);
    // The window now holds the last reference. If the sender still kept one, the record would
    // outlive this line and the next check would fail.
    window.records.clear();
    EXPECT_TRUE(watched.expired());

    // Nobody to notify: the record goes with the thread.
    PHttpData unattended = request(stub.url("/n"), TMethod::POST, {"b=2"});
    std::weak_ptr<THttpData> gone = unattended;
    (new THttpPost(TContentType::FormUrlEncoded, 2000, 2000))->Send(unattended);
    unattended.reset();
    EXPECT_TRUE(WaitFor([&] { return gone.expired(); }));
}

TEST(HttpPost, ADownloadReplacesALongerFileWhole)
{
    TempShop shop;
    HttpStub stub;
    stub.on("/api/kestrovan", HttpStub::Answer{200, "short\n"});
    const QString file = shop.path("tmp/answer.txt");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Far longer than the six bytes of the answer: writing over the start of the file without
        // shortening it would leave a tail of "o" behind.
        old.write(QByteArray(10000, 'o'));
    }
    PHttpData data = request(stub.url("/api/kestrovan"), TMethod::FILEDOWN, {"req"});
    data->FileName = file;
    THttpPost post(TContentType::Json, 2000, 2000);
    post.SendAndRecv(data);
    EXPECT_FALSE(data->Error);
    QFile answer(file);
    ASSERT_TRUE(answer.open(QIODevice::ReadOnly));
    EXPECT_EQ(answer.readAll(), "short\n");
}

// A read time-out starts afresh with every byte, so it alone would let this answer run its full
// ten seconds. The limit on the whole request is what ends it, at 1000 + 400 = 1400 ms.
TEST(HttpPost, AnAnswerThatTricklesInEndsAtTheRequestsDeadline)
{
    HttpStub stub;
    HttpStub::Answer answer{200, std::string(200, 'x'), "text/plain"};
    answer.trickleMs = 50; // ten seconds in all, every byte well within the read time-out
    stub.on("/trickle", answer);
    PHttpData data = request(stub.url("/trickle"), TMethod::POST, {"x"});
    THttpPost post(TContentType::Json, 1000, 400); // the whole request gets the two together
    QElapsedTimer timer;
    timer.start();
    post.SendAndRecv(data);
    EXPECT_TRUE(data->Error);
    EXPECT_EQ(data->ErrorMessage, "The request did not end within 1400 ms.");
    // The bytes that did arrive before the deadline are dropped, not passed on as a short answer.
    EXPECT_TRUE(data->ResponseData.isEmpty());
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST(HttpPost, AnAnswerPastItsBoundIsAnErrorAndADownloadGoesToItsFile)
{
    TempShop shop;
    HttpStub stub;
    // A type the stub sends as it is: compressed, the body's length would be read only inflated.
    const std::string big(size_t(THttpPost::kMaxAnswerBytes) + 1, 'b');
    stub.on("/big", HttpStub::Answer{200, big, "application/octet-stream"});
    PHttpData data = request(stub.url("/big"), TMethod::POST, {"x"});
    THttpPost post(TContentType::Json, 2000, 5000);
    post.SendAndRecv(data);
    EXPECT_TRUE(data->Error);
    EXPECT_EQ(data->ErrorMessage, QStringLiteral("The answer is larger than %1 bytes.").arg(THttpPost::kMaxAnswerBytes));
    EXPECT_TRUE(data->ResponseData.isEmpty());

    // A download has a bound of its own and never holds the answer in memory.
    const QString file = shop.path("tmp/big.txt");
    // The same body that was refused above is one byte over kMaxAnswerBytes, and as a download it
    // must succeed.
    PHttpData download = request(stub.url("/big"), TMethod::FILEDOWN, {"x"});
    download->FileName = file;
    THttpPost downloading(TContentType::Json, 2000, 10000);
    downloading.SendAndRecv(download);
    EXPECT_FALSE(download->Error) << download->ErrorMessage.toStdString();
    EXPECT_EQ(QFileInfo(file).size(), qint64(big.size()));

    // Past that bound the file stays as it was.
    PHttpData bounded = request(stub.url("/big"), TMethod::FILEDOWN, {"x"});
    bounded->FileName = file;
    THttpPost limited(TContentType::Json, 2000, 10000);
    // The bound set here applies to a download too, and replaces the one it would otherwise have.
    limited.SetMaxAnswerBytes(1000);
    limited.SendAndRecv(bounded);
    EXPECT_TRUE(bounded->Error);
    EXPECT_EQ(bounded->ErrorMessage, "The answer is larger than 1000 bytes.");
    // Still the size of the earlier download: the refused one must not have shortened or replaced
    // the file.
    EXPECT_EQ(QFileInfo(file).size(), qint64(big.size()));
    EXPECT_EQ(QDir(shop.path("tmp")).entryList(QDir::Files), QStringList{"big.txt"}) << "no partial file left";
}

TEST(HttpPost, AFollowedDownloadCanBeReadWhileItArrivesAndStopped)
{
    TempShop shop;
    HttpStub stub;
    HttpStub::Answer answer{200, std::string(400, 'r'), "application/octet-stream"};
    // 400 bytes at 20 ms each take eight seconds, which leaves time to read the file and stop the
    // download midway.
    answer.trickleMs = 20;
    stub.on("/follow", answer);
    PHttpData data = request(stub.url("/follow"), TMethod::FILEDOWN, {"x"});
    data->FileName = shop.path("tmp/follow.txt");
    // With Progress set, the bytes can be read under the final file name while they arrive, and
    // the counters tell how far it has come.
    data->Progress = std::make_shared<TDownloadProgress>();
    THttpPost post(TContentType::Json, 2000, 2000, 60000);
    post.Start(data);
    const auto written = [&] {
        // The download runs on while the test looks, so Written is read under Guard. The lock ends
        // with each call and is not held between two polls.
        std::lock_guard lock(data->Progress->Guard);
        return data->Progress->Written;
    };
    ASSERT_TRUE(WaitFor([&] { return written() >= 10; }));
    QFile file(data->FileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_GE(file.readAll().size(), 10) << "the bytes are in the file before the answer ends";
    data->Progress->Stop = true;
    // Ok and Error are read only once Done has been seen, since until then the outcome is not
    // settled.
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(data->Progress->Guard);
        return data->Progress->Done;
    }));
    EXPECT_FALSE(data->Progress->Ok);
    EXPECT_EQ(data->Progress->Error, "The download was stopped.");
    // Fewer bytes than the whole answer, so the stop took effect before the end.
    EXPECT_LT(written(), 400);
}
