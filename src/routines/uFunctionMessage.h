#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uHttpPost.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>

#include <array>
#include <memory>

class QIODevice;
class TDBConnection;

// The automatic customer messages (after a reception, release, completion, outstanding
// payment or cancellation) and the converters the messaging screens share.

// The values of the operation that a message reports.
struct TLaundryMsgValues
{
    int Customer_Id = 0;
    int Template_Div = 0;             // gTemplateDivNames
    qint64 Count = 0;                 // {#건수}
    qint64 Recv_Amt = 0;              // {#접수금액}
    qint64 Pay_Amt = 0;               // {#결제금액}
    qint64 Prev_OutstandingAmt = 0;   // {#전일미수}
    qint64 Out_OutstandingAmt = 0;    // {#출고미수}
    qint64 Total_OutstandingAmt = 0;  // {#총미수}
    int ImageCount = 0;               // 0..3, the first ImageCount of Images go
    std::array<QByteArray, 3> Images; // JPEG data
    bool Check = true;                // only to customers who agreed, by templates marked automatic
};

// A JSON object whose members keep the order they are added in, as the message service lists them.
class TOrderedJson
{
public:
    TOrderedJson &text(const QString &key, const QString &value);
    TOrderedJson &number(const QString &key, qint64 value);
    TOrderedJson &boolean(const QString &key, bool value);
    // A member whose value is JSON text already (an array, an object).
    TOrderedJson &raw(const QString &key, const QString &json);
    QString json() const;

private:
    QStringList m_members;
};
// The text as a JSON string, quotes included.
QString JsonText(const QString &text);
QString JsonArrayText(const QStringList &items);

// One message object of the body of "/v1/msg/postMessage"; the join number and the user come
// from the login.
struct TSendMsgHist
{
    int Seq = 1;             // its place in the request, from 1
    QString SendTypeCd;      // SendTypeToCode
    QString MsgType;         // "SMS", "LMS" or "MMS"
    qint64 CustNo = 0;       // 0 for a number typed in by hand
    QString Phone;
    QString Callback;
    QString Text;            // prepared: hint removed, line breaks as backslash-n, placeholders filled
    QDateTime SendTime;
    QString Name;
    QDateTime RegTime;
    QList<QByteArray> Images; // JPEG data, at most 3 go
};
QString SendMsgHistJson(const TSendMsgHist &message);
// {"DATA":[{"SEND_MSG_HIST":[objects]}]}: the envelope of the send, resend and cancel bodies.
QString SendMsgHistBody(const QStringList &objects);
// "data:image/jpg;base64," and the picture's Base64 with "%", "&" and "=" escaped.
QString MsgImageRawData(const QByteArray &jpeg);

// The message service's base address (a setting) followed by the path; raises TolviaError when
// the address is not set.
QString MsgServiceUrl(const QString &path);
// Whether the installation names a message service ([service] message). Without one a screen's
// request shows the clerk one message that the service is not set up and sends nothing; the
// automatic messages write a warning to the log once and send nothing.
bool MsgServiceConfigured();
// One form parameter line, key and value percent-encoded each on its own.
QString MsgFormLine(const QString &key, const QString &value);
// Starts one request of the message service on its own thread (form content for GET, JSON for
// POST) and returns at once; the answer goes to `handle` as `eventCode` with the record, or
// nowhere when there is no handle; `subCode` travels back in the record. Raises TolviaError when
// the request cannot be built. A screen's request (with a handle) to an installation without the
// message service sends nothing and returns null (MsgServiceConfigured).
PHttpData PostMsgService(const QString &path, TMethod method, int eventCode, QObject *handle, const QStringList &lines,
                         int subCode = 0);

// Drops the template editor's hint line and makes every line break LF, or the two characters
// backslash and n when asked (as the service wants them inside the JSON text).
QString NormalizeSmsText(const QString &text, bool escapeLineBreaks);
// At most n bytes of the shop's code page, CR LF counting one, never splitting a character.
QString CutSmsText(const QString &text, int n);

QString MsgTypeToCode(const QString &msgType);
QString MsgCodeToType(const QString &code);
QString SendTypeToCode(int templateDiv);
int SendCodeToType(const QString &code);
QString EscapeUrlParam(const QString &text);

// The size a picture gets for a multimedia message: within 1024 x 768, proportions kept.
QSize FitMmsImageSize(const QSize &size);
// Writes the picture file, fitted, into the stream as JPEG; false when it cannot be read.
bool ImageFileToJpegStream(const QString &fileName, QIODevice &stream);

// The sending time put off by the template's Reserved_Div (1: 30, 2: 60, 3: 120, 4: 180 minutes).
QDateTime ReservedSendTime(const QDateTime &now, int reservedDiv);
// The template text with the customer's name and the operation's count and amounts ("#,##0").
QString FillMsgPlaceholders(const QString &text, const QString &customerName, const TLaundryMsgValues &values);
// The template's kind, or "MMS" when pictures go with it.
QString LaunryMsgKind(const QString &msgDiv, int imageCount);

// The JSON request of one automatic message built from the customer's row, the template row of
// the kind and the active message settings' row; empty when the message must not go (a row
// missing, no agreement under the check, no phone or sender number).
QString LaunryMsgRequest(const TDBHashMap &customer, const TDBHashMap &msgTemplate, const TDBHashMap &msgConfig,
                         const TLaundryMsgValues &values);
// A reception the shop-wide completion has just completed, with the customer of its first
// listed garment.
struct TCompletedReception
{
    qint64 Laundry_Idx = 0;
    qint64 Customer_Id = 0;
};
// The completion message (template kind 3) of the shop-wide completion as one request: one
// message per reception that is now wholly completed (no garment left received, in process or at
// the factory), its count the Good_Count of all its garments, the amounts 0, no pictures. Empty
// when the template is missing or not automatic or no usable sender number is in use. A customer
// without agreement or phone is left out; one no longer on record is left out and logged.
// messageCount, when given, takes the number of messages. Database errors reach the caller.
QString CompletionMsgRequest(TDBConnection &connection, const QList<TCompletedReception> &receptions,
                             int *messageCount = nullptr);
// A customer of the shop-wide release with the pieces released to it.
struct TReleasedCustomer
{
    qint64 Customer_Id = 0;
    qint64 Count = 0;
};
// The release message (template kind 2) of the shop-wide release as one request: one message per
// customer who agreed to messages and has a usable phone number, its count the pieces released,
// the amounts 0, no pictures. The clerk's choice decides that it goes, not the template's
// automatic switch. Empty when the template is missing or no usable sender number is in use; a
// customer no longer on record is left out and logged. Database errors reach the caller.
QString ReleaseMsgRequest(TDBConnection &connection, const QList<TReleasedCustomer> &customers,
                          int *messageCount = nullptr);
// The release message on a connection of its own, posted without waiting; the number of
// messages in the request (0: none was made). Failures are logged, never shown.
int SendReleaseMsg(const QList<TReleasedCustomer> &customers);
// Hands a request to an unattended HTTP thread to the message service's "/v1/msg/postMessage".
// The thread owns the record; the handle only tells when it is done with it.
std::weak_ptr<THttpData> PostLaunryMsg(const QString &request);
// Builds the request and hands it to an unattended HTTP thread to the message service; the
// caller does not wait and hears nothing back. False when nothing was sent; failures are logged.
bool SendLaunryMsgRows(const TDBHashMap &customer, const TDBHashMap &msgTemplate, const TDBHashMap &msgConfig,
                       const TLaundryMsgValues &values);
// The automatic message of the operation: reads the customer, the template of the kind and
// the active sender number on a connection of its own, then sends as SendLaunryMsgRows does.
// False when a row is missing or the message must not go; failures are logged, never shown.
bool SendLaunryMsg(const TLaundryMsgValues &values);
// The completion message of the shop-wide completion on a connection of its own, posted without
// waiting. Returns the number of messages in the request (0: no request was made); failures are
// logged, never shown, and send nothing.
int SendLaunryMsg(const QList<TCompletedReception> &receptions);
