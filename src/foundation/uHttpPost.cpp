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

THttpPost::THttpPost(int contentType, int connectTimeout, int readTimeout)
    : m_contentType(contentType == 1 ? QStringLiteral("application/x-www-form-urlencoded")
                                     : QStringLiteral("application/json;charset=UTF-8")),
      m_connectTimeout(connectTimeout),
      m_readTimeout(readTimeout)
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

    QNetworkReply *reply = data.Method == TMethod::GET ? manager.get(request)
                                                        : manager.post(request, params.toUtf8());
    QEventLoop loop;
    QTimer connectTimer;
    QTimer readTimer;
    QString timeoutText;
    connectTimer.setSingleShot(true);
    readTimer.setSingleShot(true);
    auto abortWith = [&](const QString &text) {
        timeoutText = text;
        reply->abort();
    };
    QObject::connect(&connectTimer, &QTimer::timeout, &loop, [&] { abortWith(QStringLiteral("Connect timed out.")); });
    QObject::connect(&readTimer, &QTimer::timeout, &loop, [&] { abortWith(QStringLiteral("Read timed out.")); });
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, [&] {
        connectTimer.stop();
        readTimer.start(m_readTimeout);
    });
    auto restartRead = [&] {
        connectTimer.stop();
        readTimer.start(m_readTimeout);
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, restartRead);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, restartRead);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connectTimer.start(m_connectTimeout);
    if (!reply->isFinished())
        loop.exec();
    connectTimer.stop();
    readTimer.stop();

    const QByteArray body = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!timeoutText.isEmpty()) {
        data.ErrorMessage = timeoutText;
    } else if (reply->error() != QNetworkReply::NoError || status >= 400) {
        data.ErrorMessage = status >= 400
            ? QStringLiteral("HTTP/1.1 %1 %2").arg(status).arg(
                  reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
            : reply->errorString();
    } else if (data.Method == TMethod::FILEDOWN) {
        QSaveFile file(data.FileName);
        if (file.open(QIODevice::WriteOnly) && file.write(body) == body.size() && file.commit())
            data.Error = false;
        else
            data.ErrorMessage = QStringLiteral("Cannot write %1: %2").arg(data.FileName, file.errorString());
    } else {
        data.ResponseData = QString::fromUtf8(body);
        data.Error = false;
    }
    delete reply;
}
