#pragma once

#include "UpdateSettings.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>

class QIODevice;
class QNetworkReply;

// The updater's HTTPS exchanges with the update service, on the calling thread: the peer's
// certificate and host are verified (system authorities plus the configured CA file), redirects
// stay on the same origin, and a connection that does not stand within the connect time-out or
// an answer silent for the read time-out is aborted. The caller's events keep running meanwhile.
class UpdateClient
{
public:
    explicit UpdateClient(const UpdateSettings &settings);

    // POST of an empty form; the answer body in body.
    bool PostForm(const QUrl &url, QByteArray &body, QString &error);
    // GET written to sink; more than maxBytes aborts. progress gets (received, expected).
    bool Get(const QUrl &url, QIODevice &sink, qint64 maxBytes, QString &error,
             const std::function<void(qint64, qint64)> &progress = {});

private:
    bool exchange(QNetworkReply *reply, QIODevice *sink, QByteArray *body, qint64 maxBytes, QString &error,
                  const std::function<void(qint64, qint64)> &progress);
    QNetworkRequest request(const QUrl &url) const;

    UpdateSettings m_settings;
    QList<QSslCertificate> m_authorities;
    QNetworkAccessManager m_manager;
};
