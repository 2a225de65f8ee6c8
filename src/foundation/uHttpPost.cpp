/*
 * Runs one HTTP exchange through the functions LinkFunctions supplies and writes the outcome into
 * the caller's record. The starting methods store the record, raise m_running and start the
 * thread; run calls exchange, announces the result and lowers the flag last. THttpSession calls
 * run directly on its own thread, so that one client handle serves its successive requests. An
 * object holds one record at a time, so a new request must wait until the previous one has ended.
 */
#include "uHttpPost.h"

#include "uLog.h"
#include "uTolviaError.h"
#include "uWindowMessage.h"
#include "uLinkModule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSaveFile>

void InitHttpData(THttpData &data)
{
    data = THttpData();
}

QString GetParamString(const QStringList &parameter)
{
    QString text;
    for (const QString &line : parameter) {
        // Tests the text joined so far, not the line: "", "a=1", "b=2" give "a=1&b=2", while a
        // blank line in the middle still adds its "&", giving "a=1&&b=2".
        if (text.trimmed().isEmpty())
            text = line;
        else
            text += u'&' + line;
    }
    return text;
}

// With 5000 and 30000 ms, a total of 0 becomes 35000, a positive total is taken as given, and
// kNoTotalTimeout is stored as 0.
THttpPost::THttpPost(TContentType contentType, int connectTimeout, int readTimeout, int totalTimeout)
    : m_contentType(contentType == TContentType::FormUrlEncoded ? QStringLiteral("application/x-www-form-urlencoded")
                                                                : QStringLiteral("application/json;charset=UTF-8")),
      m_connectTimeout(connectTimeout),
      m_readTimeout(readTimeout),
      m_totalTimeout(totalTimeout > 0 ? totalTimeout : totalTimeout == kNoTotalTimeout ? 0 : connectTimeout + readTimeout)
{
}

THttpPost::~THttpPost()
{
    // A QThread must not be destroyed while it runs; on one that never started, wait returns at
    // once.
    wait();
}

void THttpPost::Send(const PHttpData &data)
{
    m_data = data;
    m_running = 1;
    // Connected before start, so that even a very short exchange cannot finish unnoticed. The
    // object must come from new, and the caller may not touch it after Send.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    start();
}

void THttpPost::SendAndRecv(const PHttpData &data)
{
    m_data = data;
    // Raised before start: otherwise the waiting loop could read 0 before the thread has begun and
    // return without an answer.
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
    // Only the main thread handles events while it waits; any other thread just sleeps in slices
    // of 1 ms.
    const bool pumpEvents = app && QThread::currentThread() == app->thread();
    while (m_running.loadAcquire()) {
        if (pumpEvents)
            QCoreApplication::processEvents();
        if (sleepBetween || !pumpEvents)
            wait(QDeadlineTimer(1));
    }
    // The flag drops inside run, slightly before the thread itself ends; this last wait covers
    // that gap, so the caller may delete the object afterwards.
    wait();
}

void THttpPost::run()
{
    QElapsedTimer timer;
    timer.start();
    // Failure is assumed first; exchange clears it only on success, so each of its early returns
    // counts as an error.
    m_data->Error = true;
    exchange();
    WriteDebug(QStringLiteral("웹 처리시간 : %1").arg(double(timer.nsecsElapsed()) / 1e6, 0, 'f', 3));
    if (m_data->Error)
        WriteLog(m_data->ErrorMessage, QStringLiteral("THttpPost"), QStringLiteral("Execute"));
    // The output file was local to exchange and is closed by now, so a reader that sees Done finds
    // the file in its final state.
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
    // The record is let go before the flag drops, because a waiter that sees 0 may go on to use
    // this object.
    m_data.reset();
    m_running.storeRelease(0);
}

void THttpPost::exchange()
{
    THttpData &data = *m_data;
    const QString params = GetParamString(data.Parameter);

    // A download goes to its file as it arrives.
    const bool download = data.Method == TMethod::FILEDOWN;
    QByteArray body;
    bool writeFailed = false;
    // A limit set by the caller wins; otherwise a download may take 4 GiB and an answer kept in
    // memory 16 MiB.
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
    // Unbuffered, so that the bytes counted in Written have already left this process's buffer and
    // a second handle on the file can read them.
    if (progress)
        mode |= QIODevice::Truncate | QIODevice::Unbuffered;
    // Opened before anything is sent, so a path that cannot be written costs no request.
    if (output && !output->open(mode)) {
        data.ErrorMessage = QStringLiteral("Cannot write %1: %2").arg(data.FileName, output->errorString());
        return;
    }
    const TLinkFunctions *links = nullptr;
    try {
        // Caught here because an exception leaving run would end the whole program.
        links = &LinkFunctions();
    } catch (const TolviaError &error) {
        data.ErrorMessage = error.message();
        return;
    }

    THttpExchange x;
    if (m_client) {
        // The session's first exchange makes the client and stores it in the session; later ones
        // find it there.
        if (!*m_client)
            *m_client = links->NewHttpClient();
        x.Client = *m_client;
    }
    x.Get = data.Method == TMethod::GET;
    // Only GET carries the parameters in the address; POST and FILEDOWN send them as the body.
    x.Url = x.Get ? data.Url + u'?' + params : data.Url;
    x.ContentType = m_contentType;
    x.SessionId = data.SessonId.trimmed().toUtf8();
    if (!x.Get)
        x.Body = params.toUtf8();
    x.ConnectTimeout = m_connectTimeout;
    x.ReadTimeout = m_readTimeout;
    x.TotalTimeout = m_totalTimeout;
    x.MaxBytes = maxBytes;
    // Holds this method's locals by reference, so it may be called only while Exchange runs.
    x.Received = [&](const QByteArray &piece, int status) {
        if (!download) {
            body += piece;
            return;
        }
        // The body of an error answer is no part of the file.
        if (writeFailed || piece.isEmpty() || status >= 400)
            return;
        // A short write counts as failed; the mark stays set, later pieces are dropped and the
        // error is reported after the exchange.
        writeFailed = output->write(piece) != piece.size();
        if (progress && !writeFailed) {
            {
                // Raised only after the write, so Written never promises more than the file holds.
                std::lock_guard lock(progress->Guard);
                progress->Written += piece.size();
            }
            progress->Changed.notify_all();
        }
    };
    if (progress)
        x.Stopped = [progress] { return progress->Stop.load(); };
    links->Exchange(x);

    const int status = x.Status;
    if (!x.AbortText.isEmpty()) {
        data.ErrorMessage = x.AbortText;
    } else if (x.ReceivedBytes > maxBytes) {
        // An answer of exactly maxBytes still passes.
        data.ErrorMessage = QStringLiteral("The answer is larger than %1 bytes.").arg(maxBytes);
    } else if (x.Failed || status >= 400) {
        // The reason phrase and the error text come from the peer: kept to one log line.
        data.ErrorMessage = LogOutsideText(status >= 400 ? QStringLiteral("HTTP/1.1 %1 %2").arg(status).arg(x.Reason)
                                                         : x.ErrorText);
    } else if (download) {
        // Null for a followed download, which has nothing to commit. A QSaveFile replaces its
        // target only on commit, so the failing branches above leave the old file untouched.
        auto *whole = dynamic_cast<QSaveFile *>(output.get());
        if (!writeFailed && (!whole || whole->commit()))
            data.Error = false;
        else
            data.ErrorMessage = QStringLiteral("Cannot write %1: %2").arg(data.FileName, output->errorString());
    } else {
        data.ResponseData = QString::fromUtf8(body);
        data.Error = false;
    }
}

THttpSession::THttpSession(TContentType contentType, int connectTimeout, int readTimeout, int totalTimeout)
    : m_post(contentType, connectTimeout, readTimeout, totalTimeout)
{
    // Passes the address of the handle, not its value, since the client does not exist yet; this
    // is also why a session must not be copied.
    m_post.m_client = &m_client;
}

THttpSession::~THttpSession()
{
    if (m_client)
        LinkFunctions().FreeHttpClient(m_client); // loaded: it made the client
}

void THttpSession::SendAndRecv(const PHttpData &data)
{
    m_post.m_data = data;
    m_post.m_running = 1;
    // A plain call, not start: the record is complete when it returns.
    m_post.run();
}
