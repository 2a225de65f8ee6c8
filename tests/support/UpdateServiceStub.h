#pragma once

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

// The update service on 127.0.0.1 over https, with a certificate made for the test: POST
// /client_getfilelist answers the file list of the files it holds, GET /files/<path> serves
// them. A file's next downloads can be made to fail one way each before it is served whole.
class UpdateServiceStub
{
public:
    enum class Fault {
        WrongSize, // one byte more than listed
        WrongCrc,  // the listed size, one byte changed
        Dropped,   // half the body, then the connection is closed
        Stalled,   // half the body, then silence until ReleaseStalls or the stub ends; the rest follows
    };
    struct Entry {
        std::string path;     // filePath
        std::string content;
        long long time = 0;   // fileTime, seconds since 1970 UTC
        bool lowerCaseCrc = false;
    };

    // The certificate's files are written into certFolder.
    explicit UpdateServiceStub(const QString &certFolder);
    ~UpdateServiceStub();
    UpdateServiceStub(const UpdateServiceStub &) = delete;
    UpdateServiceStub &operator=(const UpdateServiceStub &) = delete;

    // "https://127.0.0.1:<port>": the address the updater is configured with.
    QString url() const;
    // The PEM file a client must trust to accept the stub's certificate.
    QString caFile() const;

    void AddFile(const Entry &entry);
    void FailNext(const std::string &path, std::vector<Fault> faults);
    // The list's baseUrl; by default url() + "/files/".
    void SetBaseUrl(const std::string &baseUrl);
    // Answers the list request with this text instead of the list of the files.
    void SetListAnswer(const std::string &raw);
    // The list request gets no answer until the stub ends.
    void StallList();
    void ReleaseStalls();

    // The list as the service answers it, and the CRC-64 text it lists for content.
    std::string ListJson() const;
    static std::string CrcText(const std::string &content);

    int ListRequests() const;
    int Downloads(const std::string &path) const;
    // Headers of the last list request (lower-case names).
    std::map<std::string, std::string> ListRequestHeaders() const;
    std::string ListRequestMethod() const;
    std::string ListRequestBody() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
