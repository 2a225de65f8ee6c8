/*
 * Runs an HTTPS server on a local port that hands out a file list and the files in it, and spoils
 * answers on request. The test's thread sets entries, faults and stalls and reads back what was
 * asked, while the server's threads answer; the state they share is in Impl under guard. Port and
 * certificate are settled before the server thread starts and are read without the lock. Waiting
 * answers sleep on released, which ReleaseStalls and the destructor wake.
 */
#include "UpdateServiceStub.h"

#include "TestCertificate.h"

#include "updater/DCP_crc64ecma.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

struct UpdateServiceStub::Impl {
    TestCertificate certificate;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;

    mutable std::mutex guard;
    std::condition_variable released;
    bool stopping = false;
    // Never set back to false: once released, later stalls pass straight through as well.
    bool stallsReleased = false;
    bool stallList = false;
    std::string baseUrl;
    std::string listAnswer;
    std::vector<Entry> entries;
    std::map<std::string, std::deque<Fault>> faults;  // by filePath
    std::map<std::string, int> downloads;             // by filePath
    int listRequests = 0;
    std::string listMethod;
    std::string listBody;
    std::map<std::string, std::string> listHeaders;

    // Blocks the answering thread until the stalls are released or the stub ends.
    void waitForRelease()
    {
        std::unique_lock lock(guard);
        // The wait gives up the lock while asleep, so the test can still call the other methods.
        // The condition is checked first, so a release that came earlier is not missed.
        released.wait(lock, [this] { return stopping || stallsReleased; });
    }

    static std::string encoded(const std::string &path)
    {
        // Slashes are left as they are, so "a b/c.txt" becomes "a%20b/c.txt" and keeps its
        // folders.
        return QUrl::toPercentEncoding(QString::fromStdString(path), "/").toStdString();
    }
};

UpdateServiceStub::UpdateServiceStub(const QString &certFolder)
    : m_impl(std::make_unique<Impl>())
{
    Impl &impl = *m_impl;
    impl.certificate = TestCertificate::Make(certFolder);
    impl.server = std::make_unique<httplib::SSLServer>(impl.certificate.CertFile.toLocal8Bit().constData(),
                                                       impl.certificate.KeyFile.toLocal8Bit().constData());
    httplib::SSLServer &server = *impl.server;

    server.Post("/client_getfilelist", [this](const httplib::Request &req, httplib::Response &res) {
        Impl &impl = *m_impl;
        bool stall = false;
        {
            std::lock_guard lock(impl.guard);
            ++impl.listRequests;
            impl.listMethod = req.method;
            impl.listBody = req.body;
            // Only the latest list request is kept; the request counter alone adds up.
            impl.listHeaders.clear();
            for (const auto &[name, value] : req.headers)
                impl.listHeaders[QString::fromStdString(name).toLower().toStdString()] = value;
            stall = impl.stallList;
        }
        // Done outside the block above: waitForRelease and ListJson both take guard, which a
        // thread cannot lock twice.
        if (stall)
            impl.waitForRelease();
        // The list is built after the stall, so files added while the request waited are in it.
        res.set_content(ListJson(), "application/json;charset=UTF-8");
    });

    server.Get("/files/(.*)", [this](const httplib::Request &req, httplib::Response &res) {
        Impl &impl = *m_impl;
        // httplib has already percent-decoded the path, so it compares with the plain entry path.
        const std::string wanted = req.path.substr(std::string("/files/").size());
        std::string content;
        bool found = false;
        std::optional<Fault> fault;
        {
            std::lock_guard lock(impl.guard);
            for (const Entry &entry : impl.entries) {
                if (entry.path == wanted) {
                    content = entry.content;
                    found = true;
                    // Counted before a fault is applied, so a spoiled or broken-off download
                    // counts too.
                    ++impl.downloads[entry.path];
                    break;
                }
            }
            auto pending = impl.faults.find(wanted);
            // Each request for a known file uses up one fault. With two queued, the first two
            // downloads are spoiled and the third is served whole; a 404 uses up none.
            if (found && pending != impl.faults.end() && !pending->second.empty()) {
                fault = pending->second.front();
                pending->second.pop_front();
            }
        }
        if (!found) {
            res.status = 404;
            return;
        }
        // One byte too many: a file listed with 10 bytes arrives with 11. Without a fault the
        // empty optional equals none of these values.
        if (fault == Fault::WrongSize)
            content += '!';
        // Changes the first byte but not the length, so only the checksum gives it away: 'A'
        // (0x41) becomes 0x1B.
        if (fault == Fault::WrongCrc)
            content[0] = char(content[0] ^ 0x5A);
        if (fault == Fault::Dropped || fault == Fault::Stalled) {
            const bool stall = fault == Fault::Stalled;
            // The full length is announced, then httplib calls the provider with the offset
            // reached so far. For 10 bytes, the first call sends 5; the second, at offset 5,
            // breaks off or waits and then sends the other 5. The content is captured by value
            // because the provider runs after this handler has returned.
            res.set_content_provider(content.size(), "application/octet-stream",
                                     [this, content, stall](size_t offset, size_t, httplib::DataSink &sink) {
                                         const size_t half = content.size() / 2;
                                         if (offset < half) {
                                             sink.write(content.data(), half);
                                             return true;
                                         }
                                         if (!stall)
                                             return false; // closes the connection mid-body
                                         m_impl->waitForRelease();
                                         sink.write(content.data() + offset, content.size() - offset);
                                         return true;
                                     });
            return;
        }
        res.set_content(content, "application/octet-stream");
    });

    // Binding first makes the port known, which url() needs for the base URL below. The thread
    // starts last, when routes and state are complete.
    impl.port = server.bind_to_any_port("127.0.0.1");
    impl.baseUrl = url().toStdString() + "/files/";
    impl.thread = std::thread([this] { m_impl->server->listen_after_bind(); });
}

UpdateServiceStub::~UpdateServiceStub()
{
    {
        std::lock_guard lock(m_impl->guard);
        // The order matters: stalled answers are let go before the server is stopped and its
        // thread joined, or the join would wait for them.
        m_impl->stopping = true;
    }
    m_impl->released.notify_all();
    m_impl->server->stop();
    if (m_impl->thread.joinable())
        m_impl->thread.join();
}

QString UpdateServiceStub::url() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_impl->port);
}

QString UpdateServiceStub::caFile() const
{
    return m_impl->certificate.CaFile;
}

void UpdateServiceStub::AddFile(const Entry &entry)
{
    std::lock_guard lock(m_impl->guard);
    // Paths are not checked for duplicates: the list would show both entries, while a download
    // gets the first.
    m_impl->entries.push_back(entry);
}

void UpdateServiceStub::FailNext(const std::string &path, std::vector<Fault> faults)
{
    std::lock_guard lock(m_impl->guard);
    // Replaces the faults still pending for the path rather than adding to them; an empty vector
    // clears them.
    m_impl->faults[path] = std::deque<Fault>(faults.begin(), faults.end());
}

void UpdateServiceStub::SetBaseUrl(const std::string &baseUrl)
{
    std::lock_guard lock(m_impl->guard);
    m_impl->baseUrl = baseUrl;
}

void UpdateServiceStub::SetListAnswer(const std::string &raw)
{
    std::lock_guard lock(m_impl->guard);
    // Sent as it is in place of the built list; an empty text brings the built list back.
    m_impl->listAnswer = raw;
}

void UpdateServiceStub::StallList()
{
    std::lock_guard lock(m_impl->guard);
    m_impl->stallList = true;
}

void UpdateServiceStub::ReleaseStalls()
{
    {
        std::lock_guard lock(m_impl->guard);
        m_impl->stallsReleased = true;
    }
    m_impl->released.notify_all();
}

std::string UpdateServiceStub::CrcText(const std::string &content)
{
    TDCP_crc64ecma crc;
    crc.Init();
    crc.Update(content.data(), qint64(content.size()));
    std::array<std::uint8_t, 8> digest;
    crc.Final(digest);
    return Crc64Text(digest).toStdString();
}

std::string UpdateServiceStub::ListJson() const
{
    // Takes guard itself, so a caller must not hold it.
    std::lock_guard lock(m_impl->guard);
    if (!m_impl->listAnswer.empty())
        return m_impl->listAnswer;
    QJsonArray files;
    for (const Entry &entry : m_impl->entries) {
        // Size and checksum are taken from the unspoiled content, which is why a spoiled download
        // disagrees with the list.
        const QString crc = QString::fromStdString(CrcText(entry.content));
        files.append(QJsonObject{
            {QStringLiteral("filePath"), QString::fromStdString(entry.path)},
            {QStringLiteral("fileEncodePath"), QString::fromStdString(Impl::encoded(entry.path))},
            {QStringLiteral("fileSize"), qint64(entry.content.size())},
            {QStringLiteral("fileTime"), entry.time},
            {QStringLiteral("fileCRC"), entry.lowerCaseCrc ? crc.toLower() : crc},
        });
    }
    const QJsonObject answer{
        {QStringLiteral("result"), QStringLiteral("0")},
        {QStringLiteral("baseUrl"), QString::fromStdString(m_impl->baseUrl)},
        {QStringLiteral("fileCount"), files.size()},
        {QStringLiteral("fileArray"), files},
    };
    return QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString();
}

int UpdateServiceStub::ListRequests() const
{
    std::lock_guard lock(m_impl->guard);
    return m_impl->listRequests;
}

int UpdateServiceStub::Downloads(const std::string &path) const
{
    std::lock_guard lock(m_impl->guard);
    // Looked up with find, as a path that was never served has no entry and counts as 0.
    auto it = m_impl->downloads.find(path);
    return it == m_impl->downloads.end() ? 0 : it->second;
}

std::map<std::string, std::string> UpdateServiceStub::ListRequestHeaders() const
{
    std::lock_guard lock(m_impl->guard);
    return m_impl->listHeaders;
}

std::string UpdateServiceStub::ListRequestMethod() const
{
    std::lock_guard lock(m_impl->guard);
    return m_impl->listMethod;
}

std::string UpdateServiceStub::ListRequestBody() const
{
    std::lock_guard lock(m_impl->guard);
    return m_impl->listBody;
}
