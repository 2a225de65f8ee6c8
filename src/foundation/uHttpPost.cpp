#include "uHttpPost.h"

#include "uLog.h"
#include "uWindowMessage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

void InitHttpData(THttpData &data)
{
    data = THttpData();
}

QString GetParamString(const QStringList &parameter)
{
    QString text;
    for (const QString &line : parameter) {
        if (text.trimmed().isEmpty())
            text = line;
        else
            text += u'&' + line;
    }
    return text;
}

THttpPost::THttpPost(int contentType, int connectTimeout, int readTimeout, int totalTimeout)
    : m_contentType(contentType == 1 ? QStringLiteral("application/x-www-form-urlencoded")
                                     : QStringLiteral("application/json;charset=UTF-8")),
      m_connectTimeout(connectTimeout),
      m_readTimeout(readTimeout),
      m_totalTimeout(totalTimeout > 0 ? totalTimeout : connectTimeout + readTimeout)
{
}

THttpPost::~THttpPost()
{
    wait();
}

void THttpPost::Send(const PHttpData &data)
{
    m_data = data;
    m_running = 1;
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    start();
}

void THttpPost::SendAndRecv(const PHttpData &data)
{
    m_data = data;
    m_running = 1;
    start();
    waitWhileRunning(true);
}

void THttpPost::SendAndRecvProcess(const PHttpData &data)
{
    m_data = data;
    m_running = 1;
    start();
    waitWhileRunning(false);
}

void THttpPost::waitWhileRunning(bool sleepBetween)
{
    QCoreApplication *app = QCoreApplication::instance();
    const bool pumpEvents = app && QThread::currentThread() == app->thread();
    while (m_running.loadAcquire()) {
        if (pumpEvents)
            QCoreApplication::processEvents();
        if (sleepBetween || !pumpEvents)
            wait(QDeadlineTimer(1));
    }
    wait();
}

void THttpPost::run()
{
    QElapsedTimer timer;
    timer.start();
    m_data->Error = true;
    exchange();
    WriteDebug(QStringLiteral("웹 처리시간 : %1").arg(double(timer.nsecsElapsed()) / 1e6, 0, 'f', 3));
    if (m_data->Error)
        WriteLog(m_data->ErrorMessage, QStringLiteral("THttpPost"), QStringLiteral("Execute"));
    if (m_data->EventHandle && !QCoreApplication::closingDown())
        PostWindowMessage(m_data->EventHandle, m_data->EventCode, 0, 0, m_data);
    m_data.reset();
    m_running.storeRelease(0);
}

void THttpPost::exchange()
{
    THttpData &data = *m_data;
    QNetworkAccessManager manager;
    const QString params = GetParamString(data.Parameter);
    QUrl url = data.Method == TMethod::GET ? QUrl(data.Url + u'?' + params, QUrl::TolerantMode) : QUrl(data.Url);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Mozilla/5.0(Vosku Quarvel)"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, m_contentType);
    request.setRawHeader("Connection", "keep-alive");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!data.SessonId.trimmed().isEmpty())
        request.setRawHeader("Cookie", "JSESSIONID=" + data.SessonId.trimmed().toUtf8());

    // A download goes to its file as it arrives; the file replaces the old one only when whole.
    const bool download = data.Method == TMethod::FILEDOWN;
    const qint64 maxBytes = m_maxAnswerBytes > 0 ? m_maxAnswerBytes : download ? kMaxDownloadBytes : kMaxAnswerBytes;
    QSaveFile file(download ? data.FileName : QString());
    if (download && !file.open(QIODevice::WriteOnly)) {
        data.ErrorMessage = QStringLiteral("Cannot write %1: %2").arg(data.FileName, file.errorString());
        return;
    }
    QByteArray body;
    qint64 received = 0;
    bool writeFailed = false;

    QNetworkReply *reply = data.Method == TMethod::GET ? manager.get(request)
                                                        : manager.post(request, params.toUtf8());
    QEventLoop loop;
    QTimer connectTimer;
    QTimer readTimer;
    QTimer totalTimer;
    QString timeoutText;
    connectTimer.setSingleShot(true);
    readTimer.setSingleShot(true);
    totalTimer.setSingleShot(true);
    auto abortWith = [&](const QString &text) {
        if (timeoutText.isEmpty())
            timeoutText = text;
        reply->abort();
    };
    QObject::connect(&connectTimer, &QTimer::timeout, &loop, [&] { abortWith(QStringLiteral("Connect timed out.")); });
    QObject::connect(&readTimer, &QTimer::timeout, &loop, [&] { abortWith(QStringLiteral("Read timed out.")); });
    QObject::connect(&totalTimer, &QTimer::timeout, &loop, [&] {
        abortWith(QStringLiteral("The request did not end within %1 ms.").arg(m_totalTimeout));
    });
    auto restartRead = [&] {
        connectTimer.stop();
        readTimer.start(m_readTimeout);
    };
    auto tooLarge = [&] { abortWith(QStringLiteral("The answer is larger than %1 bytes.").arg(maxBytes)); };
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, restartRead);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        restartRead();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes)
            tooLarge();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        restartRead();
        const QByteArray piece = reply->readAll();
        received += piece.size();
        if (received > maxBytes) {
            tooLarge();
        } else if (download) {
            writeFailed = writeFailed || file.write(piece) != piece.size();
        } else {
            body += piece;
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connectTimer.start(m_connectTimeout);
    totalTimer.start(m_totalTimeout);
    if (!reply->isFinished())
        loop.exec();
    connectTimer.stop();
    readTimer.stop();
    totalTimer.stop();

    // What arrived with the end of the answer.
    const QByteArray rest = reply->readAll();
    received += rest.size();
    if (download)
        writeFailed = writeFailed || file.write(rest) != rest.size();
    else
        body += rest;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!timeoutText.isEmpty()) {
        data.ErrorMessage = timeoutText;
    } else if (received > maxBytes) {
        data.ErrorMessage = QStringLiteral("The answer is larger than %1 bytes.").arg(maxBytes);
    } else if (reply->error() != QNetworkReply::NoError || status >= 400) {
        // The reason phrase and the error text come from the peer: kept to one log line.
        data.ErrorMessage = LogOutsideText(status >= 400
            ? QStringLiteral("HTTP/1.1 %1 %2").arg(status).arg(
                  reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
            : reply->errorString());
    } else if (download) {
        if (!writeFailed && file.commit())
            data.Error = false;
        else
            data.ErrorMessage = QStringLiteral("Cannot write %1: %2").arg(data.FileName, file.errorString());
    } else {
        data.ResponseData = QString::fromUtf8(body);
        data.Error = false;
    }
    delete reply;
}
