#include "uHttpPost.h"

#include "uLog.h"
#include "uWindowMessage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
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

THttpPost::THttpPost(TContentType contentType, int connectTimeout, int readTimeout, int totalTimeout)
    : m_contentType(contentType == TContentType::FormUrlEncoded ? QStringLiteral("application/x-www-form-urlencoded")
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

void THttpPost::Start(const PHttpData &data)
{
    m_data = data;
    m_running = 1;
    start();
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
    if (const std::shared_ptr<TDownloadProgress> progress = m_data->Progress) {
        {
            std::lock_guard lock(progress->Guard);
            progress->Done = true;
            progress->Ok = !m_data->Error;
            progress->Error = m_data->ErrorMessage;
        }
        progress->Changed.notify_all();
    }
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

    // A download goes to its file as it arrives.
    const bool download = data.Method == TMethod::FILEDOWN;
    QByteArray body;
    qint64 received = 0;
    bool writeFailed = false;
    const qint64 maxBytes = m_maxAnswerBytes > 0 ? m_maxAnswerBytes : download ? kMaxDownloadBytes : kMaxAnswerBytes;
    // A followed download is written as it comes, for its reader; any other replaces its file
    // only when whole.
    const std::shared_ptr<TDownloadProgress> progress = download ? data.Progress : nullptr;
    std::unique_ptr<QFileDevice> output;
    if (progress)
        output = std::make_unique<QFile>(data.FileName);
    else if (download)
        output = std::make_unique<QSaveFile>(data.FileName);
    QIODevice::OpenMode mode = QIODevice::WriteOnly;
    if (progress)
        mode |= QIODevice::Truncate | QIODevice::Unbuffered;
    if (output && !output->open(mode)) {
        data.ErrorMessage = QStringLiteral("Cannot write %1: %2").arg(data.FileName, output->errorString());
        return;
    }

    QNetworkReply *reply = data.Method == TMethod::GET ? manager.get(request)
                                                        : manager.post(request, params.toUtf8());
    auto write = [&](const QByteArray &piece) {
        // The body of an error answer is no part of the file.
        if (writeFailed || piece.isEmpty() || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400)
            return;
        writeFailed = output->write(piece) != piece.size();
        if (progress && !writeFailed) {
            {
                std::lock_guard lock(progress->Guard);
                progress->Written += piece.size();
            }
            progress->Changed.notify_all();
        }
    };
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
            write(piece);
        } else {
            body += piece;
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer stopTimer;
    if (progress) {
        QObject::connect(&stopTimer, &QTimer::timeout, &loop, [&] {
            if (progress->Stop.load())
                abortWith(QStringLiteral("The download was stopped."));
        });
        stopTimer.start(100);
    }
    connectTimer.start(m_connectTimeout);
    totalTimer.start(m_totalTimeout);
    if (!reply->isFinished())
        loop.exec();
    connectTimer.stop();
    readTimer.stop();
    totalTimer.stop();
    stopTimer.stop();

    // What arrived with the end of the answer.
    const QByteArray rest = reply->readAll();
    received += rest.size();
    if (download && received <= maxBytes)
        write(rest);
    else if (!download)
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
        auto *whole = dynamic_cast<QSaveFile *>(output.get());
        if (!writeFailed && (!whole || whole->commit()))
            data.Error = false;
        else
            data.ErrorMessage = QStringLiteral("Cannot write %1: %2").arg(data.FileName, output->errorString());
    } else {
        data.ResponseData = QString::fromUtf8(body);
        data.Error = false;
    }
    delete reply;
}
