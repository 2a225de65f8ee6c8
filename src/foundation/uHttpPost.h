#pragma once

#include <QAtomicInteger>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>

enum class TMethod { POST, GET, FILEDOWN };

// The body's content type of every request of one THttpPost.
enum class TContentType { FormUrlEncoded, Json };

// How far a download has come, for a reader on another thread that takes the file while it
// grows: bytes written so far, and once the exchange is over whether it completed.
struct TDownloadProgress
{
    std::mutex Guard;
    std::condition_variable Changed;
    qint64 Written = 0;
    bool Done = false;
    bool Ok = false;
    QString Error;
    // Set by the reader that needs no more: the exchange ends soon after.
    std::atomic<bool> Stop{false};
};

// One HTTP exchange: what to send and, once done, what came back.
struct THttpData
{
    QString Url;
    TMethod Method = TMethod::POST;
    QStringList Parameter;       // joined with "&" into the body or the query
    int EventCode = 0;           // message posted to EventHandle when done
    int SubCode = 0;             // the caller's own sub-kind, carried back
    QPointer<QObject> EventHandle;
    QString SessonId;            // sent as the JSESSIONID cookie when not blank
    bool Error = false;          // true unless the exchange completed
    QString ErrorMessage;
    QString ResponseData;
    QString FileName;            // FILEDOWN: receives the answer body
    // FILEDOWN: when set, the body goes into FileName piece by piece as it arrives (the file is
    // not replaced whole at the end) and this tells a reader how far it is.
    std::shared_ptr<TDownloadProgress> Progress;
};

using PHttpData = std::shared_ptr<THttpData>;

void InitHttpData(THttpData &data);
// The parameter lines as one text: leading blank lines give way to the next, the rest join with "&".
QString GetParamString(const QStringList &parameter);

// The thread of one request. Send returns at once and the thread frees itself; the record then
// travels to EventHandle in a TWindowMessageEvent (WParam unused, Record the record).
// SendAndRecv waits, keeping the main thread's events running; the caller owns the object.
class THttpPost : public QThread
{
    Q_OBJECT
public:
    // JSON goes in UTF-8. Time-outs in ms: the connect, the longest pause between two pieces of
    // the answer, and the whole request (by default the other two together, kNoTotalTimeout:
    // none), so that a service that trickles its answer cannot hold the thread.
    static constexpr int kNoTotalTimeout = -1;
    THttpPost(TContentType contentType, int connectTimeout, int readTimeout, int totalTimeout = 0);
    ~THttpPost() override;

    // The largest answer body taken: kept in memory, or written to FileName for a FILEDOWN.
    // A longer answer is an error.
    static constexpr qint64 kMaxAnswerBytes = qint64(16) << 20;
    static constexpr qint64 kMaxDownloadBytes = qint64(4) << 30;
    // A download bounded only by the disk it goes to (the restore's tables).
    static constexpr qint64 kNoAnswerLimit = std::numeric_limits<qint64>::max();
    void SetMaxAnswerBytes(qint64 bytes) { m_maxAnswerBytes = bytes; }

    void Send(const PHttpData &data);
    void SendAndRecv(const PHttpData &data);
    void SendAndRecvProcess(const PHttpData &data);
    // Starts the exchange and returns at once; the caller owns the object, whose destructor
    // waits for the end.
    void Start(const PHttpData &data);

protected:
    void run() override;

private:
    friend class THttpSession;
    void exchange();
    void waitWhileRunning(bool sleepBetween);

    QString m_contentType;
    int m_connectTimeout;
    int m_readTimeout;
    int m_totalTimeout;
    qint64 m_maxAnswerBytes = 0; // 0: by the method
    PHttpData m_data;
    QAtomicInteger<int> m_running{0};
    void **m_client = nullptr; // a session's client, made on its first exchange
};

// The requests of one background thread one after another over the connections its client keeps
// open between them: no new connection (nor handshake) a request, where the service keeps them
// alive. Each exchange runs on the calling thread, blocking it; the session is made, used and
// ended on that one thread, never the main thread. The record is filled as THttpPost fills it.
class THttpSession
{
public:
    THttpSession(TContentType contentType, int connectTimeout, int readTimeout, int totalTimeout = 0);
    ~THttpSession();
    THttpSession(const THttpSession &) = delete;
    THttpSession &operator=(const THttpSession &) = delete;

    void SendAndRecv(const PHttpData &data);

private:
    THttpPost m_post; // its settings and its exchange, never started as a thread
    void *m_client = nullptr;
};
