/*
 * Answers the messaging paths on top of HttpStub with JSON built from values the test has set.
 * Each request goes through answer(), which lets compose() build the text from the path's outcome
 * and the stored data, then adds the path's delay. Setters and answers meet on one mutex, so a
 * change holds from the next answer composed. The reading functions at the end work from
 * HttpStub's record and take apart the latest request to a path.
 */
#include "MsgServiceStub.h"

#include <QJsonDocument>
#include <QTcpServer>
#include <QUrlQuery>

namespace {

// Only these paths get a handler; HttpStub answers others with 404.
const std::vector<std::string> kPaths{
    "/v1/msg/postMessage",          "/v1/msg/getSumChargeHist",
    "/v1/msg/getMessageHistCount",  "/v1/msg/getMessageHistPage",
    "/v1/msg/postSendMsgHistCancel", "/v1/sendMessageConfig/requestSendMessageConfig",
    "/v1/sendMessageConfig/checkSendMessageConfig"};

std::string jsonText(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

MsgServiceStub::MsgServiceStub()
{
    // The lambda keeps its own copy of the path, because one function serves them all.
    for (const std::string &path : kPaths)
        m_http.on(path, [this, path](const HttpStub::Request &request) { return answer(path, request); });
}

QString MsgServiceStub::ClosedPortUrl()
{
    // Listening for a moment gets a free port from the system; once closed, a connection to it is
    // refused.
    QTcpServer closed;
    if (!closed.listen(QHostAddress::LocalHost))
        return QStringLiteral("http://127.0.0.1:9");
    const quint16 port = closed.serverPort();
    closed.close(); // nothing listens there any more
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void MsgServiceStub::setOutcome(const std::string &path, Outcome outcome)
{
    std::lock_guard lock(m_guard);
    // An existing entry is overwritten, so a path has at most one outcome.
    for (auto &[known, value] : m_outcomes)
        if (known == path) {
            value = outcome;
            return;
        }
    m_outcomes.emplace_back(path, outcome);
}

void MsgServiceStub::setDelay(const std::string &path, int delayMs)
{
    std::lock_guard lock(m_guard);
    m_delays[path] = delayMs;
}

void MsgServiceStub::setPointCost(qint64 balance, qint64 sms, qint64 lms, qint64 mms)
{
    std::lock_guard lock(m_guard);
    m_balance = balance;
    // The order must match the codes array in compose(): 0 is sms, 1 lms, 2 mms.
    m_prices[0] = sms;
    m_prices[1] = lms;
    m_prices[2] = mms;
}

void MsgServiceStub::setHistDays(const QJsonArray &days)
{
    std::lock_guard lock(m_guard);
    m_days = days;
}

void MsgServiceStub::setHistPage(const QJsonArray &rows, const QJsonArray &errors)
{
    std::lock_guard lock(m_guard);
    m_rows = rows;
    m_errors = errors;
}

void MsgServiceStub::setCertifiedNumber(const QString &number)
{
    std::lock_guard lock(m_guard);
    m_certified = number;
}

HttpStub::Answer MsgServiceStub::answer(const std::string &path, const HttpStub::Request &request)
{
    // compose() takes and releases the mutex itself. It is not recursive, so it may be locked here
    // only afterwards.
    HttpStub::Answer answer = compose(path, request);
    std::lock_guard lock(m_guard);
    const auto delay = m_delays.find(path);
    answer.delayMs = delay == m_delays.end() ? 0 : delay->second;
    return answer;
}

HttpStub::Answer MsgServiceStub::compose(const std::string &path, const HttpStub::Request &request)
{
    std::lock_guard lock(m_guard);
    // A path with no outcome set succeeds.
    Outcome outcome = Outcome::Success;
    for (const auto &[known, value] : m_outcomes)
        if (known == path)
            outcome = value;
    switch (outcome) {
    case Outcome::Malformed:
        // The text breaks off in the middle of the object, so parsing fails although the HTTP
        // status is 200.
        return {200, "{\"RESULT\":\"success\", DATA"};
    case Outcome::LowBalance:
        // Refusals also come with HTTP status 200; only RESULT and CODE tell them from a success.
        return {200, jsonText({{"RESULT", "fail"}, {"CODE", -19}, {"DATA", QJsonArray()}, {"RETURN_DATA", QJsonArray()}})};
    case Outcome::Refused:
        return {200, jsonText({{"RESULT", "fail"}, {"CODE", -1}, {"DATA", QJsonArray()}, {"RETURN_DATA", QJsonArray()}})};
    case Outcome::Success:
        break;
    }

    QJsonObject ok{{"RESULT", "success"}, {"CODE", 0}};
    if (path == "/v1/msg/getSumChargeHist") {
        static const char *codes[] = {"P001000051", "P001000052", "P001000053"};
        QJsonArray prices;
        // With prices 15, -1 and 85 the list holds two rows, P001000051 with 15 and P001000053
        // with 85.
        for (int kind = 0; kind < 3; ++kind)
            if (m_prices[kind] >= 0)
                prices.append(QJsonObject{{"USER_PAYMENT_TYPE_CD", codes[kind]}, {"USER_PAYMENT_AMT1", double(m_prices[kind])}});
        // DATA holds two tables: the balance in a single row, then the prices.
        ok.insert("DATA", QJsonArray{QJsonArray{QJsonObject{{"SUM_AMT", double(m_balance)}}}, prices});
    } else if (path == "/v1/msg/getMessageHistCount") {
        ok.insert("DATA", m_days);
    } else if (path == "/v1/msg/getMessageHistPage") {
        // DATA holds three tables: the count, the rows and the errors. CNT is taken from the rows,
        // so the two agree.
        ok.insert("DATA", QJsonArray{QJsonArray{QJsonObject{{"CNT", m_rows.size()}}}, m_rows, m_errors});
    } else if (path == "/v1/sendMessageConfig/requestSendMessageConfig") {
        ok.insert("RETURN_DATA", QJsonArray{QJsonObject{{"RESULT_CODE", "0000"}}});
    } else if (path == "/v1/sendMessageConfig/checkSendMessageConfig") {
        // Each step of the chain yields an empty value when its part is missing, so a body of
        // another shape ends in an empty number, not a failure.
        const QJsonObject sent = QJsonDocument::fromJson(QByteArray::fromStdString(request.body))
                                     .object()
                                     .value("DATA")
                                     .toArray()
                                     .at(0)
                                     .toObject();
        // Without a set number the request's own comes back, so the check agrees with whatever was
        // sent.
        const QString number = m_certified.isEmpty() ? sent.value("PHONE_NUMBER").toString() : m_certified;
        ok.insert("RETURN_DATA", QJsonArray{QJsonObject{{"PHONE_NUMBER", number}}});
    } else {
        // The paths left over, posting and cancelling, succeed with an empty DATA.
        ok.insert("DATA", QJsonArray());
    }
    return {200, jsonText(ok)};
}

std::vector<HttpStub::Request> MsgServiceStub::requestsTo(const std::string &path) const
{
    std::vector<HttpStub::Request> found;
    // requests() returns a copy, so requests arriving during the loop do not disturb it.
    for (const HttpStub::Request &request : m_http.requests())
        if (request.path == path)
            found.push_back(request);
    return found;
}

QJsonObject MsgServiceStub::lastJson(const std::string &path) const
{
    const auto found = requestsTo(path);
    if (found.empty())
        return {};
    // A body that is not a JSON object also gives an empty result, the same as no request.
    return QJsonDocument::fromJson(QByteArray::fromStdString(found.back().body)).object();
}

QJsonArray MsgServiceStub::lastMessages(const std::string &path) const
{
    return lastJson(path).value("DATA").toArray().at(0).toObject().value("SEND_MSG_HIST").toArray();
}

std::vector<std::pair<QString, QString>> MsgServiceStub::lastQuery(const std::string &path) const
{
    const auto found = requestsTo(path);
    std::vector<std::pair<QString, QString>> items;
    if (found.empty())
        return items;
    const QUrlQuery query(QString::fromStdString(found.back().query));
    // Pairs in a list, not a map, keep repeated keys and their order. Percent codes are decoded,
    // so "%20" becomes a space, while a plus sign stays as it is.
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded))
        items.emplace_back(key, value);
    return items;
}
