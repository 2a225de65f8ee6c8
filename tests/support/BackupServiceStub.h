#pragma once

#include "HttpStub.h"
#include "LoopbackPeer.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class BackupShopStore;
class TBackupCipher;

// The backup service on 127.0.0.1: it deciphers every request with the installation's cipher
// settings (read when the stub is made, so make it after the TempShop), keeps the uploaded
// journal rows and answers each with errorCode/IDX, and serves restore requests (job code
// "03") with an answer file of enciphered JSON lines. It can be told to fail, to stall, or to
// accept another row than the one sent; for dropped connections point the client at
// droppingUrl(). Told to keepShops(), it keeps each shop as the service does (BackupShopStore):
// every accepted row is applied to the shop's own database, a row it cannot apply is refused
// (errorCode 9, and noted in keepErrors()), and a restore of a table code not served otherwise
// is answered from that database.
class BackupServiceStub
{
public:
    // Fail: errorCode 9; Stall: the answer comes after setStallMs; WrongIdx: accepts IDX + 1.
    enum class Fault { None, Fail, Stall, WrongIdx };

    struct Upload {
        QString envelope;   // the deciphered request text
        bool hasJoinNo = false;
        QString joinNo;
        QString tableDiv;
        QString jobCode;
        qint64 idx = -1;
        bool hasBody = false;
        QString body;       // BODY as sent, compact text
        Fault fault = Fault::None; // how it was answered
        bool contentTypeJson = false;
    };
    struct RestoreRequest {
        QString envelope;
        QString joinNo;
        QString tableDiv;
        QString jobCode;
        qint64 idx = -1;
        bool hasBody = false;
    };

    // On a free port of 127.0.0.1, or the given one (the stand-alone server).
    explicit BackupServiceStub(int port = 0);
    ~BackupServiceStub();

    QString baseUrl() const;     // the service: set it as gInstallConfig.BackupServiceUrl
    QString droppingUrl() const; // a peer that closes every connection at once

    void setFault(Fault fault);
    // Decides the answer of each upload by its number (0 for the first); replaces setFault.
    void setFaultPlan(std::function<Fault(int uploadNo)> plan);
    void setStallMs(int ms);
    // Restore answers served by hand (serveRows, serveFile) come delayMs late, then trickleMs
    // between two bytes.
    void setRestorePace(int delayMs, int trickleMs);

    std::vector<Upload> uploads() const;
    bool waitForUploads(size_t n, int timeoutMs = 10000) const;
    // The uploads answered on time with errorCode 0 and their own IDX.
    std::vector<Upload> accepted() const;
    size_t acceptedCount() const; // the same, counted as they come
    std::vector<RestoreRequest> restoreRequests() const;
    int badRequests() const; // bodies that did not decipher into an envelope

    // Restore answers, by table code. Without one, a table answers with no lines.
    void serveRows(const QString &tableDiv, const QList<QJsonObject> &rows);
    void serveFile(const QString &tableDiv, const QByteArray &fileText);
    // Serves every table as the stored uploads left it (inserts, then updates and deletes by Idx).
    void serveUploadedTables();
    // The columns that name one row of the table in its uploads (default Idx; empty: the table
    // has no key, every insert is a row of its own). An update or delete whose map lacks them
    // applies to every row of the table.
    void setRowKey(const QString &tableDiv, const QStringList &columns);
    // Keeps each shop in a database of its own made from this template (the shop template of
    // the build by default); from then on, before any upload.
    void keepShops(const QString &templatePath = QString());
    BackupShopStore *keptShops() const { return m_store.get(); }
    // Whether uploads() holds each upload's texts (envelope, body; by default): a shop of
    // gigabytes of photos is kept only in its database, each upload listed without them.
    void keepUploadTexts(bool keep);
    QStringList keepErrors() const;
    // The answer file of these rows: one enciphered JSON object a line.
    QByteArray answerFile(const QList<QJsonObject> &rows) const;
    // One answer line of any text, enciphered, without its line break.
    QByteArray answerLine(const QString &text) const;
    // A table as the stored uploads left it, ordered by its key when that is one integer column,
    // else in the order of the inserts.
    QList<QJsonObject> uploadedTable(const QString &tableDiv) const;

private:
    HttpStub::Answer handle(const HttpStub::Request &request);
    HttpStub::Answer answer(int errorCode, const QString &message, qint64 idx) const;

    std::unique_ptr<TBackupCipher> m_cipher;
    HttpStub m_http;
    LoopbackPeer m_dropper;
    mutable std::mutex m_guard;
    std::function<Fault(int)> m_plan;
    int m_stallMs = 3000;
    int m_restoreDelayMs = 0;
    int m_restoreTrickleMs = 0;
    std::vector<Upload> m_uploads;
    size_t m_acceptedCount = 0; // of m_uploads, counted as they come: a round trip asks it often
    std::vector<RestoreRequest> m_restoreRequests;
    int m_badRequests = 0;
    QMap<QString, QByteArray> m_files;
    QMap<QString, QStringList> m_rowKeys;
    std::unique_ptr<BackupShopStore> m_store;
    QStringList m_keepErrors;
    bool m_keepTexts = true;
};
