/*
 * Runs one HTTP exchange at a time and returns only when it is over, though the network code
 * underneath is asynchronous. PostForm and Get build their request through the same helper and
 * pass the reply to exchange, which waits in a local event loop while reply signals and two timers
 * drive it. The first failure text is kept, and an empty error means success.
 */
#include "UpdateClient.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

UpdateClient::UpdateClient(const UpdateSettings &settings)
    : m_settings(settings)
{
    m_authorities = QSslConfiguration::systemCaCertificates();
    if (!settings.CaFile.isEmpty())
        m_authorities += QSslCertificate::fromPath(settings.CaFile, QSsl::Pem);
    m_manager.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

QNetworkRequest UpdateClient::request(const QUrl &url) const
{
    QNetworkRequest request(url);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(m_authorities);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Mozilla/5.0(Vosku Quarvel)"));
    request.setRawHeader("Accept", "text/html, */*");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return request;
}

// The answer is appended to body, which is not cleared first. The -1 means no size limit.
bool UpdateClient::PostForm(const QUrl &url, QByteArray &body, QString &error)
{
    QNetworkRequest post = request(url);
    post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    return exchange(m_manager.post(post, QByteArray()), nullptr, &body, -1, error, {});
}

bool UpdateClient::Get(const QUrl &url, QIODevice &sink, qint64 maxBytes, QString &error,
                       const std::function<void(qint64, qint64)> &progress)
{
    return exchange(m_manager.get(request(url)), &sink, nullptr, maxBytes, error, progress);
}

// Takes over reply and deletes it before returning. The lambdas hold references to locals, so they
// are connected with the local loop as context and cannot outlive this call.
bool UpdateClient::exchange(QNetworkReply *reply, QIODevice *sink, QByteArray *body, qint64 maxBytes,
                            QString &error, const std::function<void(qint64, qint64)> &progress)
{
    QEventLoop loop;
    QTimer connectTimer;
    QTimer readTimer;
    connectTimer.setSingleShot(true);
    readTimer.setSingleShot(true);
    QString failure;
    qint64 received = 0;
    const auto fail = [&](const QString &text) {
        // The text is stored before abort, which makes the reply finish with an error of its own;
        // that later error must not replace the real reason.
        if (failure.isEmpty())
            failure = text;
        reply->abort();
    };
    // The connect time-out covers the TCP connection and the TLS handshake; from then on the
    // read time-out is restarted by every sign of life.
    const auto connected = [&] {
        connectTimer.stop();
        readTimer.start(m_settings.ReadTimeout);
    };
    QObject::connect(&connectTimer, &QTimer::timeout, &loop, [&] { fail(QStringLiteral("Connect timed out.")); });
    QObject::connect(&readTimer, &QTimer::timeout, &loop, [&] { fail(QStringLiteral("Read timed out.")); });
    QObject::connect(reply, &QNetworkReply::encrypted, &loop, connected);
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, connected);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, connected);
    const auto drain = [&] {
        if (!failure.isEmpty() || !reply->isOpen())
            return;
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty())
            return;
        received += chunk.size();
        // Tested before the write, so the sink never holds more than the limit. With 100 listed
        // and chunks of 60 and 41 bytes, the second makes 101 and is dropped.
        if (maxBytes >= 0 && received > maxBytes) {
            fail(QStringLiteral("More than the listed %1 bytes.").arg(maxBytes));
            return;
        }
        if (sink) {
            if (sink->write(chunk) != chunk.size())
                fail(QStringLiteral("Cannot write: %1").arg(sink->errorString()));
        } else if (body) {
            body->append(chunk);
        }
        // Reported per chunk: the reply's own progress signal is thinned out and can miss the
        // last bytes before a pause.
        if (progress && failure.isEmpty())
            progress(received, maxBytes);
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        connected();
        drain();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connectTimer.start(m_settings.ConnectTimeout);
    // A reply that has already finished will not emit finished again, and the loop would then
    // never quit.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    connectTimer.stop();
    readTimer.stop();
    // Picks up bytes that are still buffered when the reply finishes; after a failure it does
    // nothing.
    drain();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (failure.isEmpty() && reply->error() != QNetworkReply::NoError)
        failure = reply->errorString();
    // Without any HTTP answer the status is 0, but the reply's error has normally filled failure
    // by then.
    if (failure.isEmpty() && (status < 200 || status >= 300))
        failure = QStringLiteral("HTTP %1").arg(status);
    delete reply;
    error = failure;
    return failure.isEmpty();
}
