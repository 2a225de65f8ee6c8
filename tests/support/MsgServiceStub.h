#pragma once

#include "HttpStub.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <map>
#include <mutex>
#include <string>
#include <vector>

// The message service on 127.0.0.1: every path of the messaging screens answered as the service
// does, each path in one of the outcomes a test asks for, and the requests kept.
class MsgServiceStub
{
public:
    enum class Outcome { Success, LowBalance, Refused, Malformed };

    MsgServiceStub();

    // The base address to put in the message service setting.
    QString url() const { return m_http.url(); }
    HttpStub &http() { return m_http; }
    // An address where nothing listens (a service that is down).
    static QString ClosedPortUrl();

    // The answer of a path from now on: success, the low-balance refusal (CODE -19), another
    // refusal (CODE -1) or a text that is no JSON.
    void setOutcome(const std::string &path, Outcome outcome);
    // Answers of the path come only after this long (a slow service); 0 again: at once.
    void setDelay(const std::string &path, int delayMs);
    // The point balance and prices (a price below 0 leaves its kind out of the answer).
    void setPointCost(qint64 balance, qint64 sms, qint64 lms, qint64 mms);
    // The day rows of the count answer and the rows and error table of the page answer.
    void setHistDays(const QJsonArray &days);
    void setHistPage(const QJsonArray &rows, const QJsonArray &errors = {});
    // The number the check answers as certified; empty: the number of the request.
    void setCertifiedNumber(const QString &number);

    // The requests of one path, in arrival order.
    std::vector<HttpStub::Request> requestsTo(const std::string &path) const;
    // The body of the last request to the path as JSON; empty when there was none.
    QJsonObject lastJson(const std::string &path) const;
    // The SEND_MSG_HIST array of the last request to the path.
    QJsonArray lastMessages(const std::string &path) const;
    // The query items of the last request to the path, decoded, in order.
    std::vector<std::pair<QString, QString>> lastQuery(const std::string &path) const;

private:
    HttpStub::Answer answer(const std::string &path, const HttpStub::Request &request);
    HttpStub::Answer compose(const std::string &path, const HttpStub::Request &request);

    HttpStub m_http;
    mutable std::mutex m_guard;
    std::vector<std::pair<std::string, Outcome>> m_outcomes;
    std::map<std::string, int> m_delays;
    qint64 m_balance = 3000;
    qint64 m_prices[3] = {15, 35, 85};
    QJsonArray m_days;
    QJsonArray m_rows;
    QJsonArray m_errors;
    QString m_certified;
};
