/*
 * Plays the backup service for a test: handle() deciphers each posted envelope, answers job code
 * 03 with a table's file and records anything else as an upload, whose answer follows from the
 * fault plan and, with a store set, from whether the store took the row. The accessors and setters
 * share that state with handle() through m_guard, which is not recursive, so a method that holds
 * it must not call another that locks it. Table contents for a restore come from a file served by
 * hand, or else from the kept shop's database. uploadedTable() instead replays the recorded
 * uploads in memory.
 */
#include "BackupServiceStub.h"

#include "BackupShopStore.h"
#include "TempShop.h"

#include "sync/uBackupCipher.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

#include <chrono>

// The handler is hooked up in the body, not in the initialiser list, because it uses m_guard,
// m_plan and other members that are constructed after m_http.
BackupServiceStub::BackupServiceStub(int port)
    : m_cipher(std::make_unique<TBackupCipher>(TBackupCipher::FromSettings())),
      m_http(port),
      m_plan([](int) { return Fault::None; })
{
    m_dropper.setDropOnAccept(true);
    m_http.on("/api/kestrovan", HttpStub::Handler([this](const HttpStub::Request &r) { return handle(r); }));
}

// Defined here because the header only forward-declares TBackupCipher and BackupShopStore, and
// unique_ptr needs the complete types to delete them.
BackupServiceStub::~BackupServiceStub() = default;

QString BackupServiceStub::baseUrl() const
{
    return m_http.url();
}

QString BackupServiceStub::droppingUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_dropper.port());
}

// A constant plan: the upload number is ignored, so the fault holds for every upload until the
// next setFault() or setFaultPlan().
void BackupServiceStub::setFault(Fault fault)
{
    setFaultPlan([fault](int) { return fault; });
}

void BackupServiceStub::setFaultPlan(std::function<Fault(int)> plan)
{
    std::lock_guard lock(m_guard);
    m_plan = std::move(plan);
}

void BackupServiceStub::setStallMs(int ms)
{
    std::lock_guard lock(m_guard);
    m_stallMs = ms;
}

void BackupServiceStub::setRestorePace(int delayMs, int trickleMs)
{
    std::lock_guard lock(m_guard);
    m_restoreDelayMs = delayMs;
    m_restoreTrickleMs = trickleMs;
}

std::vector<BackupServiceStub::Upload> BackupServiceStub::uploads() const
{
    std::lock_guard lock(m_guard);
    return m_uploads;
}

// True at once when n uploads are already recorded. The count is checked before the deadline, so
// an upload that came during the last wait still counts.
bool BackupServiceStub::waitForUploads(size_t n, int timeoutMs) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (uploads().size() < n) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Waits for any further request, then counts the uploads anew: a restore or a bad request
        // also ends the wait but adds no upload. The short limit lets the loop notice an upload
        // recorded between the count and the wait.
        m_http.waitForRequests(m_http.requestCount() + 1, 50);
    }
    return true;
}

// Goes by the fault finally recorded, so a row that the plan let through but the store refused is
// left out: handle() has changed it to Fail.
std::vector<BackupServiceStub::Upload> BackupServiceStub::accepted() const
{
    std::vector<Upload> result;
    for (const Upload &upload : uploads()) {
        if (upload.fault == Fault::None)
            result.push_back(upload);
    }
    return result;
}

size_t BackupServiceStub::acceptedCount() const
{
    std::lock_guard lock(m_guard);
    return m_acceptedCount;
}

std::vector<BackupServiceStub::RestoreRequest> BackupServiceStub::restoreRequests() const
{
    std::lock_guard lock(m_guard);
    return m_restoreRequests;
}

int BackupServiceStub::badRequests() const
{
    std::lock_guard lock(m_guard);
    return m_badRequests;
}

// Nothing recorded earlier is replayed into the new store, and a second call replaces the store
// with an empty one.
void BackupServiceStub::keepShops(const QString &templatePath)
{
    std::lock_guard lock(m_guard);
    m_store = std::make_unique<BackupShopStore>(templatePath.isEmpty() ? TempShop::templatePath() : templatePath);
}

// uploadedTable() and serveUploadedTables() read the stored BODY texts, so they need them kept.
// The store does not: handle() applies a row before it clears the texts.
void BackupServiceStub::keepUploadTexts(bool keep)
{
    m_http.recordBodies(keep);
    std::lock_guard lock(m_guard);
    m_keepTexts = keep;
}

QStringList BackupServiceStub::keepErrors() const
{
    std::lock_guard lock(m_guard);
    return m_keepErrors;
}

void BackupServiceStub::serveRows(const QString &tableDiv, const QList<QJsonObject> &rows)
{
    serveFile(tableDiv, answerFile(rows));
}

// Replaces an earlier file of the same code. A file set here goes before the kept shop's database
// in a restore, even when it is empty.
void BackupServiceStub::serveFile(const QString &tableDiv, const QByteArray &fileText)
{
    std::lock_guard lock(m_guard);
    m_files.insert(tableDiv, fileText);
}

// Each row is enciphered by itself and ended by a line break, the last one too; no rows give an
// empty file.
QByteArray BackupServiceStub::answerFile(const QList<QJsonObject> &rows) const
{
    QByteArray text;
    for (const QJsonObject &row : rows)
        text += answerLine(QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact))) + '\n';
    return text;
}

QByteArray BackupServiceStub::answerLine(const QString &text) const
{
    return m_cipher->Encrypt(text).toLatin1();
}

void BackupServiceStub::setRowKey(const QString &tableDiv, const QStringList &columns)
{
    std::lock_guard lock(m_guard);
    m_rowKeys.insert(tableDiv, columns);
}

// Replays the recorded uploads of one table code in the order they came, whatever answer each one
// got. A row that was refused and sent again is therefore replayed twice, and its second insert
// replaces the first by key.
QList<QJsonObject> BackupServiceStub::uploadedTable(const QString &tableDiv) const
{
    QStringList keys{QStringLiteral("Idx")};
    {
        // The lock ends with this block because uploads() below takes the same mutex.
        std::lock_guard lock(m_guard);
        keys = m_rowKeys.value(tableDiv, keys);
    }
    // The row a map names, as the compact text of its key values; empty: it names none.
    const auto keyOf = [&keys](const QJsonObject &body) {
        // Written as a JSON array so that the kinds of value stay apart: the number 3 gives [3],
        // the text 3 gives ["3"], and two columns give for example [3,7].
        QJsonArray values;
        for (const QString &key : keys) {
            if (!body.contains(key))
                return QString();
            values.append(body.value(key));
        }
        return keys.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
    };
    QList<std::pair<QString, QJsonObject>> rows; // in the order of the inserts
    for (const Upload &upload : uploads()) {
        if (upload.tableDiv != tableDiv || !upload.hasBody)
            continue;
        const QJsonObject body = QJsonDocument::fromJson(upload.body.toUtf8()).object();
        const QString key = keyOf(body);
        // An empty key matches every row, like an SQL statement without a Where.
        const auto named = [&key](const std::pair<QString, QJsonObject> &row) { return key.isEmpty() || row.first == key; };
        if (upload.jobCode == QStringLiteral("00")) {
            // A repeated insert replaces the whole row but leaves it at its first place; a map
            // without a key is always appended.
            const auto same = std::find_if(rows.begin(), rows.end(), [&key](const auto &row) { return !key.isEmpty() && row.first == key; });
            if (same != rows.end())
                same->second = body;
            else
                rows.append({key, body});
        } else if (upload.jobCode == QStringLiteral("01")) {
            // An update merges: only the columns in its map change, the row's others stay as they
            // were.
            for (auto &row : rows) {
                if (!named(row))
                    continue;
                for (auto column = body.begin(); column != body.end(); ++column)
                    row.second.insert(column.key(), column.value());
            }
        } else if (upload.jobCode == QStringLiteral("02")) {
            rows.removeIf(named);
        }
    }
    // One row whose key is missing or is not a number is enough to keep the order of the inserts.
    const bool integerKey = keys.size() == 1 && std::all_of(rows.cbegin(), rows.cend(), [&keys](const auto &row) {
                                return row.second.value(keys.first()).isDouble();
                            });
    if (integerKey) {
        std::stable_sort(rows.begin(), rows.end(), [&keys](const auto &a, const auto &b) {
            return a.second.value(keys.first()).toInteger() < b.second.value(keys.first()).toInteger();
        });
    }
    QList<QJsonObject> result;
    for (const auto &row : std::as_const(rows))
        result << row.second;
    return result;
}

// A snapshot: uploads that come later are not served until this is called again.
void BackupServiceStub::serveUploadedTables()
{
    QStringList tables;
    for (const Upload &upload : uploads()) {
        if (!tables.contains(upload.tableDiv))
            tables << upload.tableDiv;
    }
    for (const QString &tableDiv : tables)
        serveRows(tableDiv, uploadedTable(tableDiv));
}

HttpStub::Answer BackupServiceStub::answer(int errorCode, const QString &message, qint64 idx) const
{
    QJsonObject header{{QStringLiteral("errorCode"), errorCode}, {QStringLiteral("IDX"), idx}};
    if (errorCode != 0)
        header.insert(QStringLiteral("errorMessage"), message);
    const QJsonObject object{{QStringLiteral("HEADER"), header}};
    HttpStub::Answer result;
    result.body = m_cipher->Encrypt(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact))).toStdString();
    return result;
}

// Sorts a request into one of three ways: status 400 for what is no envelope, an answer file for a
// restore, an enciphered errorCode/IDX answer for an upload.
HttpStub::Answer BackupServiceStub::handle(const HttpStub::Request &request)
{
    QString envelope;
    QJsonObject object;
    try {
        // A text that cannot be deciphered throws and leaves the object empty, so it fails the
        // HEADER check below like any other malformed body.
        envelope = m_cipher->Decrypt(QString::fromStdString(request.body));
        object = QJsonDocument::fromJson(envelope.toUtf8()).object();
    } catch (const std::exception &) {
    }
    const QJsonValue headerValue = object.value(QStringLiteral("HEADER"));
    if (!headerValue.isObject() || request.method != "POST") {
        std::lock_guard lock(m_guard);
        ++m_badRequests;
        HttpStub::Answer bad;
        bad.status = 400;
        return bad;
    }
    const QJsonObject header = headerValue.toObject();
    const QString jobCode = header.value(QStringLiteral("JOB_CODE")).toString();

    if (jobCode == QStringLiteral("03")) {
        RestoreRequest restore{envelope,
                               header.value(QStringLiteral("JOIN_NO")).toString(),
                               header.value(QStringLiteral("TABLE_DIV")).toString(),
                               jobCode,
                               header.value(QStringLiteral("IDX")).toInteger(-1),
                               object.contains(QStringLiteral("BODY"))};
        std::lock_guard lock(m_guard);
        m_restoreRequests.push_back(restore);
        HttpStub::Answer file;
        // Not text: the stand-in would compress its answer (brotli, slower than any restore).
        file.contentType = "application/octet-stream";
        // A file served by hand goes first; without one and without a store the body stays empty.
        // The pace set by setRestorePace() applies in this branch alone. A shop or table code
        // unknown to the store gives no cursor, and so an empty answer too.
        if (m_files.contains(restore.tableDiv) || !m_store) {
            file.body = m_files.value(restore.tableDiv).toStdString();
            file.delayMs = m_restoreDelayMs;
            file.trickleMs = m_restoreTrickleMs;
        } else if (std::shared_ptr<BackupShopStore::TRowCursor> cursor = m_store->Cursor(restore.joinNo, restore.tableDiv)) {
            // Enciphered a line at a time as the answer goes out: a table of photos is never
            // held whole.
            file.pieces = [cursor, cipher = m_cipher.get()](std::string &piece) {
                QByteArray line;
                // Fills a piece up to 1 MiB (1 << 20 bytes) but never splits a line, so a large
                // row may exceed that. The end is told by a piece left empty, so the caller has to
                // hand in an empty one.
                while (piece.size() < (size_t(1) << 20) && cursor->Next(line)) {
                    const QByteArray enciphered = cipher->EncryptBytes(line).toBase64();
                    piece.append(enciphered.constData(), size_t(enciphered.size()));
                    piece += '\n';
                }
                return !piece.empty();
            };
        }
        return file;
    }

    Upload upload;
    upload.envelope = envelope;
    upload.hasJoinNo = header.contains(QStringLiteral("JOIN_NO"));
    upload.joinNo = header.value(QStringLiteral("JOIN_NO")).toString();
    upload.tableDiv = header.value(QStringLiteral("TABLE_DIV")).toString();
    upload.jobCode = jobCode;
    upload.idx = header.value(QStringLiteral("IDX")).toInteger(-1);
    upload.hasBody = object.value(QStringLiteral("BODY")).isObject();
    upload.contentTypeJson = request.header("Content-Type") == "application/json;charset=UTF-8";
    if (upload.hasBody) {
        // The BODY text as it came, so that key order and number forms can be compared.
        const qsizetype at = envelope.indexOf(QStringLiteral(",\"BODY\":"));
        upload.body = at < 0 ? QString() : envelope.mid(at + 8, envelope.size() - at - 9);
    }
    int stallMs;
    {
        // Held from the plan to the push, so that the number given to the plan is the upload's
        // index in m_uploads. The plan runs under the lock and must not call back into this
        // object.
        std::lock_guard lock(m_guard);
        upload.fault = m_plan(int(m_uploads.size()));
        stallMs = m_stallMs;
        // A row the service cannot keep is refused, so that the shop sends it again.
        if (m_store && upload.fault != Fault::Fail && upload.fault != Fault::WrongIdx) {
            // A stalled row is applied as well, only its answer is late; rows answered with Fail
            // or WrongIdx never reach the store.
            const QString error = upload.hasBody ? m_store->Apply(upload.joinNo, upload.tableDiv, upload.jobCode, upload.body.toUtf8())
                                                 : QStringLiteral("no BODY");
            if (!error.isEmpty()) {
                m_keepErrors << QStringLiteral("%1/%2 %3: %4").arg(upload.tableDiv, upload.jobCode, upload.body.left(200), error);
                upload.fault = Fault::Fail;
            }
        }
        // Only now, since Apply() and the error note above need the BODY text.
        if (!m_keepTexts) {
            upload.envelope.clear();
            upload.body.clear();
        }
        if (upload.fault == Fault::None)
            ++m_acceptedCount;
        m_uploads.push_back(upload);
    }
    switch (upload.fault) {
    case Fault::Fail:
        return answer(9, QStringLiteral("저장 실패"), upload.idx);
    case Fault::WrongIdx:
        return answer(0, QString(), upload.idx + 1); // names the next row
    case Fault::Stall: {
        HttpStub::Answer late = answer(0, QString(), upload.idx);
        // The delay is handed to the HTTP stub with the answer; nothing sleeps here, and m_guard
        // is already released.
        late.delayMs = stallMs;
        return late;
    }
    case Fault::None:
        break;
    }
    return answer(0, QString(), upload.idx);
}
