#include "HttpStub.h"

#include <httplib.h>

#include <chrono>
#include <limits>
#include <condition_variable>
#include <thread>

struct HttpStub::Impl {
    httplib::Server server;
    std::thread thread;
    // Guards stopping, recordBodies, handlers and requests.
    mutable std::mutex guard;
    mutable std::condition_variable changed;
    bool stopping = false;
    bool recordBodies = true;
    std::map<std::string, Handler> handlers;
    std::vector<Request> requests;

    void serve(const httplib::Request &req, httplib::Response &res)
    {
        Request recorded;
        recorded.method = req.method;
        recorded.path = req.path;
        recorded.body = req.body;
        recorded.remotePort = req.remote_port;
        for (const auto &[name, value] : req.headers)
            recorded.headers.emplace(name, value);
        // Cuts the raw query out of the undecoded target: "/a?x=1" leaves "x=1", and a target
        // without '?' leaves the query empty.
        const auto target = req.target.find('?');
        if (target != std::string::npos)
            recorded.query = req.target.substr(target + 1);

        Handler handler;
        {
            std::lock_guard lock(guard);
            requests.push_back(recorded);
            // Empties only the kept copy; the handler below still gets the whole body.
            if (!recordBodies)
                requests.back().body.clear();
            // The handler is copied out so that it runs without the lock, and may itself call on()
            // or requests().
            auto it = handlers.find(req.path);
            if (it != handlers.end())
                handler = it->second;
        }
        changed.notify_all();
        // A path without a handler gets 404, yet it is already recorded and counted.
        if (!handler) {
            res.status = 404;
            return;
        }
        const Answer answer = handler(recorded);
        if (answer.delayMs > 0) {
            std::unique_lock lock(guard);
            // A delay is a wait on the condition, not a sleep, so the destructor can cut it short.
            changed.wait_for(lock, std::chrono::milliseconds(answer.delayMs), [this] { return stopping; });
        }
        res.status = answer.status;
        if (answer.pieces) {
            // The provider runs after serve() has returned, so it holds its own copy of the pieces
            // function.
            res.set_chunked_content_provider(answer.contentType, [this, pieces = answer.pieces](size_t, httplib::DataSink &sink) {
                {
                    std::lock_guard lock(guard);
                    if (stopping)
                        return false;
                }
                std::string piece;
                if (!pieces(piece)) {
                    sink.done();
                    return true;
                }
                // An empty piece is skipped and the next one asked for, since a zero-length chunk
                // would mean the end of the body.
                return piece.empty() || sink.write(piece.data(), piece.size());
            });
            return;
        }
        if (answer.trickleMs <= 0) {
            res.set_content(answer.body, answer.contentType.c_str());
            return;
        }
        const std::string body = answer.body;
        const int pause = answer.trickleMs;
        res.set_content_provider(body.size(), answer.contentType, [this, body, pause](size_t offset, size_t, httplib::DataSink &sink) {
            std::unique_lock lock(guard);
            // The pause comes before each byte, the first included: 10 bytes at 100 ms take about
            // a second.
            if (changed.wait_for(lock, std::chrono::milliseconds(pause), [this] { return stopping; }))
                return false;
            lock.unlock();
            return sink.write(body.data() + offset, 1);
        });
    }
};

std::string HttpStub::Request::header(const std::string &name) const
{
    // Header names compare without regard to case; the first match wins, and a missing header
    // gives an empty string.
    for (const auto &[key, value] : headers) {
        if (key.size() == name.size()
            && std::equal(key.begin(), key.end(), name.begin(),
                          [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return value;
    }
    return {};
}

HttpStub::HttpStub(int port)
    : m_impl(std::make_unique<Impl>())
{
    auto handle = [this](const httplib::Request &req, httplib::Response &res) { m_impl->serve(req, res); };
    m_impl->server.Get(".*", handle);
    m_impl->server.Post(".*", handle);
    m_impl->server.Put(".*", handle);
    // A client keeping its connection alive keeps it for as many requests as it sends, and each
    // answer leaves at once, as a service's does (not held back until the client acknowledges the
    // answer's first segment, which a client delays on a connection kept open).
    m_impl->server.set_keep_alive_max_count(std::numeric_limits<size_t>::max());
    m_impl->server.set_tcp_nodelay(true);
    m_port = port > 0 ? (m_impl->server.bind_to_port("127.0.0.1", port) ? port : -1) : m_impl->server.bind_to_any_port("127.0.0.1");
    m_impl->thread = std::thread([this] { m_impl->server.listen_after_bind(); });
    // bind_to_any_port already listens: requests queue in the backlog until the thread accepts.
}

HttpStub::~HttpStub()
{
    {
        // Set under the lock, so that no waiter can check the flag, miss the change and then sleep
        // through the notification.
        std::lock_guard lock(m_impl->guard);
        m_impl->stopping = true;
    }
    m_impl->changed.notify_all();
    m_impl->server.stop();
    if (m_impl->thread.joinable())
        m_impl->thread.join();
}

QString HttpStub::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

void HttpStub::on(const std::string &path, Answer answer)
{
    on(path, Handler([answer](const Request &) { return answer; }));
}

void HttpStub::on(const std::string &path, Handler handler)
{
    std::lock_guard lock(m_impl->guard);
    // Replaces the path's earlier handler; a request already being answered keeps the copy it
    // took.
    m_impl->handlers[path] = std::move(handler);
}

void HttpStub::recordBodies(bool record)
{
    std::lock_guard lock(m_impl->guard);
    m_impl->recordBodies = record;
}

std::vector<HttpStub::Request> HttpStub::requests() const
{
    std::lock_guard lock(m_impl->guard);
    return m_impl->requests;
}

size_t HttpStub::requestCount() const
{
    std::lock_guard lock(m_impl->guard);
    return m_impl->requests.size();
}

bool HttpStub::waitForRequests(size_t n, int timeoutMs) const
{
    std::unique_lock lock(m_impl->guard);
    // Counts all requests since construction, so it returns at once when n have already come, and
    // false on time-out.
    return m_impl->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                    [&] { return m_impl->requests.size() >= n; });
}
