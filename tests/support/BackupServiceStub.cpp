#include "BackupServiceStub.h"

#include "shell/uBackupCipher.h"

#include <QJsonDocument>

#include <chrono>

BackupServiceStub::BackupServiceStub()
    : m_cipher(std::make_unique<TBackupCipher>(TBackupCipher::FromSettings())),
      m_plan([](int) { return Fault::None; })
{
    m_dropper.setDropOnAccept(true);
    m_http.on("/api/kestrovan", HttpStub::Handler([this](const HttpStub::Request &r) { return handle(r); }));
}

BackupServiceStub::~BackupServiceStub() = default;

QString BackupServiceStub::baseUrl() const
{
    return m_http.url();
}

QString BackupServiceStub::droppingUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_dropper.port());
}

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

std::vector<BackupServiceStub::Upload> BackupServiceStub::uploads() const
{
    std::lock_guard lock(m_guard);
    return m_uploads;
}

bool BackupServiceStub::waitForUploads(size_t n, int timeoutMs) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (uploads().size() < n) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        m_http.waitForRequests(m_http.requestCount() + 1, 50);
    }
    return true;
}

std::vector<BackupServiceStub::Upload> BackupServiceStub::accepted() const
{
    std::vector<Upload> result;
    for (const Upload &upload : uploads()) {
        if (upload.fault == Fault::None)
            result.push_back(upload);
    }
    return result;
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

void BackupServiceStub::serveRows(const QString &tableDiv, const QList<QJsonObject> &rows)
{
    serveFile(tableDiv, answerFile(rows));
}

void BackupServiceStub::serveFile(const QString &tableDiv, const QByteArray &fileText)
{
    std::lock_guard lock(m_guard);
    m_files.insert(tableDiv, fileText);
}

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

QList<QJsonObject> BackupServiceStub::uploadedTable(const QString &tableDiv) const
{
    QMap<qint64, QJsonObject> rows;
    for (const Upload &upload : uploads()) {
        if (upload.tableDiv != tableDiv || !upload.hasBody)
            continue;
        const QJsonObject body = QJsonDocument::fromJson(upload.body.toUtf8()).object();
        const bool byIdx = body.contains(QStringLiteral("Idx"));
        const qint64 idx = body.value(QStringLiteral("Idx")).toInteger();
        if (upload.jobCode == QStringLiteral("00")) {
            rows.insert(idx, body);
        } else if (upload.jobCode == QStringLiteral("01")) {
            for (auto it = rows.begin(); it != rows.end(); ++it) {
                if (byIdx && it.key() != idx)
                    continue;
                for (auto column = body.begin(); column != body.end(); ++column)
                    it->insert(column.key(), column.value());
            }
        } else if (upload.jobCode == QStringLiteral("02")) {
            if (byIdx)
                rows.remove(idx);
            else
                rows.clear();
        }
    }
    return rows.values();
}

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

HttpStub::Answer BackupServiceStub::handle(const HttpStub::Request &request)
{
    QString envelope;
    QJsonObject object;
    try {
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
        file.contentType = "text/plain";
        file.body = m_files.value(restore.tableDiv).toStdString();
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
        std::lock_guard lock(m_guard);
        upload.fault = m_plan(int(m_uploads.size()));
        stallMs = m_stallMs;
        m_uploads.push_back(upload);
    }
    switch (upload.fault) {
    case Fault::Fail:
        return answer(9, QStringLiteral("저장 실패"), upload.idx);
    case Fault::WrongIdx:
        return answer(0, QString(), upload.idx + 1); // names the next row
    case Fault::Stall: {
        HttpStub::Answer late = answer(0, QString(), upload.idx);
        late.delayMs = stallMs;
        return late;
    }
    case Fault::None:
        break;
    }
    return answer(0, QString(), upload.idx);
}
