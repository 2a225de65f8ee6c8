#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A local web service on 127.0.0.1 (a free port) that answers as the maker's services would:
// scripted answers per path, slow answers for time-outs, and a record of every request.
class HttpStub
{
public:
    struct Request {
        std::string method;
        std::string path;
        std::string query;  // raw query text, without '?'
        std::string body;
        std::multimap<std::string, std::string> headers;
        int remotePort = 0; // the client's end of the connection it came over
        std::string header(const std::string &name) const;
    };
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/json;charset=UTF-8";
        int delayMs = 0; // answer only after this long (a stalled service)
        int trickleMs = 0; // send the body one byte at a time, this long apart (a trickling service)
        // When set, the body instead, piece by piece as it is made (sent chunked): each call
        // puts the next piece into its argument and returns false once there is none.
        std::function<bool(std::string &piece)> pieces = nullptr;
    };
    using Handler = std::function<Answer(const Request &)>;

    // On the given port of 127.0.0.1, or a free one.
    explicit HttpStub(int port = 0);
    ~HttpStub();
    HttpStub(const HttpStub &) = delete;
    HttpStub &operator=(const HttpStub &) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by the path.
    QString url(const QString &path = QString()) const;

    void on(const std::string &path, Answer answer);
    void on(const std::string &path, Handler handler);

    // Whether a request's body is kept in requests() (by default); a service taking gigabytes
    // keeps only the rest.
    void recordBodies(bool record);
    std::vector<Request> requests() const;
    size_t requestCount() const;
    // Waits until at least n requests arrived.
    bool waitForRequests(size_t n, int timeoutMs = 10000) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_port = 0;
};
