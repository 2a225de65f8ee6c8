/*
 * Builds the JSON the message service takes for customer text messages and posts it. A customer's
 * row, a template row and the settings row become one message element, which is wrapped in an
 * envelope and handed to PostMsgService as a single body line. Single messages and shop-wide
 * batches share the element builder, so both get their text and fields the same way. Screens pass
 * a handle to receive the answer; the automatic messages pass none and leave failures to the log.
 * The state kept here between calls is the flag that holds back repeated notices about an unset
 * service address.
 */
#include "uFunctionMessage.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uCp949.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uFunctionText.h"
#include "foundation/uLog.h"
#include "foundation/uLogOnce.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "tables/master/uCustomerTable.h"
#include "tables/master/uMsgConfigTable.h"
#include "tables/master/uMsgTemplateTable.h"
#include "tables/orders/uLaundryGoodTable.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <functional>

namespace {

// Begins with CR LF, so it must be removed from a text before the line breaks are rewritten;
// afterwards it would no longer match.
const QString kEditorHint = QStringLiteral("\r\n발송하실 메세지를 입력해 주세요");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// The same moment as kDateFormat without separators: 2024-03-05 14:07:09 becomes 20240305140709.
const QString kCompactFormat = QStringLiteral("yyyyMMddhhmmss");
constexpr int kMaxMmsWidth = 1024;
constexpr int kMaxMmsHeight = 768;

} // namespace

QString JsonText(const QString &text)
{
    // QJsonDocument takes only an array or an object at the top, so the text travels in a
    // one-element array and the two bracket bytes are cut off again. All quoting and escaping is
    // thus left to Qt.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

TOrderedJson &TOrderedJson::text(const QString &key, const QString &value)
{
    return raw(key, JsonText(value));
}

// The digits are written straight from the integer, so a large value does not pass through a
// floating-point type.
TOrderedJson &TOrderedJson::number(const QString &key, qint64 value)
{
    return raw(key, QString::number(value));
}

TOrderedJson &TOrderedJson::boolean(const QString &key, bool value)
{
    return raw(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

// The other adders end here. The key is escaped but the value is taken as it is, so the caller
// must pass complete JSON text. Adding a key twice gives two members, as no earlier one is looked
// up.
TOrderedJson &TOrderedJson::raw(const QString &key, const QString &json)
{
    m_members.append(JsonText(key) + u':' + json);
    return *this;
}

QString TOrderedJson::json() const
{
    // The members are joined only here, so an object without members gives "{}".
    return u'{' + m_members.join(u',') + u'}';
}

QString JsonArrayText(const QStringList &items)
{
    return u'[' + items.join(u',') + u']';
}

QString MsgImageRawData(const QByteArray &jpeg)
{
    QBuffer image;
    image.setData(jpeg);
    image.open(QIODevice::ReadOnly);
    // A Base64 text that ends in "QQ==" leaves as "QQ%3D%3D"; the prefix holds none of the escaped
    // characters and is added afterwards.
    return QStringLiteral("data:image/jpg;base64,") + EscapeUrlParam(StreamToBase64(image));
}

QString SendMsgHistJson(const TSendMsgHist &message)
{
    QStringList files;
    // mid(0, 3) caps the list at three pictures and also accepts a shorter or empty list. Each
    // picture becomes an object of its own, joined to the message as SEND_MSG_FILE at the end.
    for (const QByteArray &jpeg : message.Images.mid(0, 3)) {
        files.append(TOrderedJson()
                         .text(QStringLiteral("SEND_MSG_FILE_TYPE"), QStringLiteral("IMG"))
                         .text(QStringLiteral("JOIN_NO"), gLoginInfo.Join_No)
                         .text(QStringLiteral("SEND_MSG_FILE_RAW_DATA"), MsgImageRawData(jpeg))
                         .json());
    }
    const QString user = gLoginInfo.User_Id;
    TOrderedJson object;
    // TOrderedJson keeps the order of the calls, so moving a call here moves the field in the
    // request. The send and registration moments each go out twice, once in each date format.
    object.text(QStringLiteral("JOIN_NO"), gLoginInfo.Join_No)
        .number(QStringLiteral("SEND_MSG_HIST_SEQ"), message.Seq)
        .text(QStringLiteral("SEND_MSG_HIST_SEND_STATE_CD"), QStringLiteral("S002800001"))
        .text(QStringLiteral("SEND_MSG_HIST_SEND_TYPE_CD"), message.SendTypeCd)
        .text(QStringLiteral("SEND_MSG_HIST_SEND_MESSAGE_TYPE_CD"), MsgTypeToCode(message.MsgType))
        .number(QStringLiteral("CUST_NO"), message.CustNo)
        .text(QStringLiteral("CUST_PHONE_NUMBER"), message.Phone)
        .text(QStringLiteral("CALLBACK_PHONE_NUMBER"), message.Callback)
        .text(QStringLiteral("SEND_MSG_HIST_SEND_TEXT"), message.Text)
        .text(QStringLiteral("SEND_MSG_HIST_FILE_ATTACH_YN"), files.isEmpty() ? QStringLiteral("N") : QStringLiteral("Y"))
        .text(QStringLiteral("SEND_MSG_HIST_SEND_DATE"), message.SendTime.toString(kDateFormat))
        .text(QStringLiteral("SEND_MSG_HIST_SEND_DT"), message.SendTime.toString(kCompactFormat))
        .text(QStringLiteral("SEND_MSG_HIST_ETC1"), message.Name);
    // Fills SEND_MSG_HIST_ETC2 to SEND_MSG_HIST_ETC5 with empty strings, so the fields are present
    // although only ETC1 carries a value, the customer's name.
    for (int etc = 2; etc <= 5; ++etc)
        object.text(QStringLiteral("SEND_MSG_HIST_ETC%1").arg(etc), QString());
    // The change fields repeat the registration moment and user, since the record is new when it
    // is sent.
    object.text(QStringLiteral("SEND_MSG_HIST_USE_YN"), QStringLiteral("Y"))
        .text(QStringLiteral("SEND_MSG_HIST_UPLOAD_YN"), QStringLiteral("N"))
        .text(QStringLiteral("SEND_MSG_HIST_REG_DATE"), message.RegTime.toString(kDateFormat))
        .text(QStringLiteral("SEND_MSG_HIST_REG_DT"), message.RegTime.toString(kCompactFormat))
        .text(QStringLiteral("SEND_MSG_HIST_REG_ID"), user)
        .text(QStringLiteral("SEND_MSG_HIST_CHG_DATE"), message.RegTime.toString(kDateFormat))
        .text(QStringLiteral("SEND_MSG_HIST_CHG_DT"), message.RegTime.toString(kCompactFormat))
        .text(QStringLiteral("SEND_MSG_HIST_CHG_ID"), user)
        .raw(QStringLiteral("SEND_MSG_FILE"), JsonArrayText(files));
    return object.json();
}

// The DATA list holds exactly one entry; several messages share its inner list instead of getting
// an entry each.
QString SendMsgHistBody(const QStringList &objects)
{
    const QString history = TOrderedJson().raw(QStringLiteral("SEND_MSG_HIST"), JsonArrayText(objects)).json();
    return TOrderedJson().raw(QStringLiteral("DATA"), JsonArrayText({history})).json();
}

namespace {

const QString kNotSetLog = QStringLiteral("The message service address is not set ([service] message)");
const QString kNotSetText = QStringLiteral("문자 서비스가 설정되지 않았습니다.\\n설정 파일(conf/tolvia.conf)의 [service] message에 문자 서비스 주소를 넣으신 후 다시 시도해 주시기 바랍니다.");

// A screen's first load asks the service several things at once: the clerk is told once.
bool gNotSetShown = false;

// The log line comes before the flag is tested, so it does not depend on whether the message is
// shown. The zero timer lowers the flag once control is back in the event loop, and a later action
// of the clerk shows the message again.
void noticeNotSet()
{
    WriteWarningOnce(kNotSetLog, QStringLiteral("uFunction"), QStringLiteral("PostMsgService"));
    if (gNotSetShown)
        return;
    // Raised before the message is shown, so a request arriving while it is still open returns
    // above instead of opening a second one.
    gNotSetShown = true;
    ShowMessage(kNotSetText, 1, 0);
    // The requests that follow in the same handler are covered by the message just shown.
    QTimer::singleShot(0, [] { gNotSetShown = false; });
}

} // namespace

bool MsgServiceConfigured()
{
    // Trimmed just as in MsgServiceUrl, so a setting of blanks counts as not set in both places.
    return !gInstallConfig.MessageServiceUrl.trimmed().isEmpty();
}

QString MsgServiceUrl(const QString &path)
{
    QString host = gInstallConfig.MessageServiceUrl.trimmed();
    if (host.isEmpty())
        throw TolviaError(QStringLiteral("The message service address is not set ([service] message)"));
    // The path brings its own leading slash, so those at the end of the setting are dropped to
    // leave one between them. The loop also ends for a setting made only of slashes, because an
    // empty string ends with nothing.
    while (host.endsWith(u'/'))
        host.chop(1);
    return host + path;
}

PHttpData PostMsgService(const QString &path, TMethod method, int eventCode, QObject *handle, const QStringList &lines,
                         int subCode)
{
    // Only a request with a handle gets the notice and the null result, which its caller must
    // expect. Without a handle an unset address goes on to MsgServiceUrl and raises the error
    // there.
    if (handle && !MsgServiceConfigured()) {
        noticeNotSet();
        return nullptr;
    }
    auto data = std::make_shared<THttpData>();
    // Runs before the assignments, so nothing it writes can replace the request's own values.
    InitHttpData(*data);
    data->Url = MsgServiceUrl(path);
    data->Method = method;
    data->EventCode = eventCode;
    data->EventHandle = handle;
    data->SubCode = subCode;
    data->Parameter = lines;
    // Form content for the queries, JSON for the posts; every request of the service waits
    // 10 s for the connection and 30 s for the answer.
    auto *post = new THttpPost(method == TMethod::GET ? TContentType::FormUrlEncoded : TContentType::Json, 10000, 30000);
    post->Send(data);
    return data;
}

QString MsgFormLine(const QString &key, const QString &value)
{
    // Encoding the two parts apart leaves the joining "=" as the only plain one: key "a" with
    // value "b=c&d" gives "a=b%3Dc%26d". Percent-encoded text is plain ASCII, so fromLatin1 loses
    // nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(key)) + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString NormalizeSmsText(const QString &text, bool escapeLineBreaks)
{
    QString normal = text;
    // Must come first, because the hint contains the CR LF that the next step rewrites.
    normal.remove(kEditorHint);
    // CR LF pairs go before single CRs; the other way round each pair would turn into two line
    // breaks.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    // Comes last, when every break is already LF, so one replacement covers them all. JsonText
    // later escapes the backslash itself, so the service decodes the two characters backslash and
    // n, not a line break.
    if (escapeLineBreaks)
        normal.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    return normal;
}

// Walks the CP949 bytes with two counters: `end` is the position in the bytes, `counted` the
// length charged against n. They drift apart at each CR LF, which takes two bytes but is charged
// one. With n = 5, "가\r\n나다" is charged 2 + 1 + 2 and is cut after six bytes, giving "가\r\n나".
QString CutSmsText(const QString &text, int n)
{
    const QByteArray ansi = ToCp949(text);
    qsizetype end = 0;
    int counted = 0;
    while (end < ansi.size()) {
        int bytes = 1;
        int weight = 1;
        // Tested before the lead-byte case and only with a following byte in range; a lone CR or
        // LF is charged one like any single byte.
        if (ansi[end] == '\r' && end + 1 < ansi.size() && ansi[end + 1] == '\n')
            bytes = 2; // a line break counts one byte with the service
        else if (quint8(ansi[end]) >= 0x81 && end + 1 < ansi.size())
            bytes = weight = 2;
        // Checked before either counter moves, so a two-byte character that would cross the limit
        // is left out whole: n = 3 keeps only the first character of "가나". An n of 0 or less gives
        // an empty text.
        if (counted + weight > n)
            break;
        counted += weight;
        end += bytes;
    }
    return FromCp949(ansi.left(end));
}

QString MsgTypeToCode(const QString &msgType)
{
    if (msgType == QStringLiteral("SMS"))
        return QStringLiteral("S002900001");
    if (msgType == QStringLiteral("LMS"))
        return QStringLiteral("S002900005");
    if (msgType == QStringLiteral("MMS"))
        return QStringLiteral("S002900002");
    // An unknown kind gives an empty code, not an error.
    return QString();
}

QString MsgCodeToType(const QString &code)
{
    // Searches by converting each kind forward, so the codes stand only in MsgTypeToCode. A new
    // kind must be added to this list as well. An unknown or empty code gives an empty text.
    for (const QString &type : {QStringLiteral("SMS"), QStringLiteral("LMS"), QStringLiteral("MMS")}) {
        if (MsgTypeToCode(type) == code)
            return type;
    }
    return QString();
}

QString SendTypeToCode(int templateDiv)
{
    // The pattern has room for one digit: kind 3 gives "S002500003". Anything outside 1 to 8, such
    // as 0 or 9, gets the shared code below.
    if (templateDiv >= 1 && templateDiv <= 8)
        return QStringLiteral("S00250000%1").arg(templateDiv);
    return QStringLiteral("S002590001");
}

// Tries the eight kinds through SendTypeToCode. The shared code for other kinds matches none of
// them and comes back as 0, so a kind outside 1 to 8 does not survive the round trip.
int SendCodeToType(const QString &code)
{
    for (int kind = 1; kind <= 8; ++kind) {
        if (SendTypeToCode(kind) == code)
            return kind;
    }
    return 0;
}

QString EscapeUrlParam(const QString &text)
{
    QString escaped = text;
    // "%" must be escaped first; otherwise the "%3D" made from "=" would be escaped again to
    // "%253D".
    escaped.replace(u'%', QStringLiteral("%25"));
    escaped.replace(u'&', QStringLiteral("%26"));
    escaped.replace(u'=', QStringLiteral("%3D"));
    return escaped;
}

QSize FitMmsImageSize(const QSize &size)
{
    // A picture already inside both limits keeps its size; nothing is ever enlarged.
    if (size.width() <= kMaxMmsWidth && size.height() <= kMaxMmsHeight)
        return size;
    const double byWidth = size.width() > kMaxMmsWidth ? double(kMaxMmsWidth) / size.width() : 1.0;
    const double byHeight = size.height() > kMaxMmsHeight ? double(kMaxMmsHeight) / size.height() : 1.0;
    // The stricter side decides for both, which keeps the proportions. 3000 x 4000 gives the
    // factors 0.341 and 0.192, and with 0.192 becomes 576 x 768.
    const double factor = qMin(byWidth, byHeight);
    return QSize(int(std::lround(size.width() * factor)), int(std::lround(size.height() * factor)));
}

bool ImageFileToJpegStream(const QString &fileName, QIODevice &stream)
{
    QImageReader reader(fileName);
    // Set before reading, so a photo is turned by its stored orientation first and the limits
    // apply to the picture as it is seen.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        WriteLog(QStringLiteral("Cannot read %1: %2").arg(fileName, reader.errorString()), QStringLiteral("uFunction"),
                 QStringLiteral("ImageFileToJpegStream"));
        return false;
    }
    const QSize fitted = FitMmsImageSize(image.size());
    // The fitted size already carries the proportions, so scaled() need not work them out again.
    if (fitted != image.size())
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A stream the caller has already opened is used as it stands; a closed one is opened here and
    // left open afterwards.
    if (!stream.isOpen() && !stream.open(QIODevice::WriteOnly))
        return false;
    return image.save(&stream, "JPG");
}

QDateTime ReservedSendTime(const QDateTime &now, int reservedDiv)
{
    // Any other value, 0 included, sends at once. The date moves along when needed: 3 at 22:30
    // gives 00:30 the next day.
    switch (reservedDiv) {
    case 1: return now.addSecs(30 * 60);
    case 2: return now.addSecs(60 * 60);
    case 3: return now.addSecs(120 * 60);
    case 4: return now.addSecs(180 * 60);
    default: return now;
    }
}

QString FillMsgPlaceholders(const QString &text, const QString &customerName, const TLaundryMsgValues &values)
{
    // The order must match gMsgPlaceholders from index 1 on, since index 0 is the customer's name.
    // Reordering only one of the two lists puts amounts under the wrong placeholders.
    const qint64 numbers[] = {values.Count, values.Recv_Amt, values.Pay_Amt, values.Prev_OutstandingAmt,
                              values.Out_OutstandingAmt, values.Total_OutstandingAmt};
    QString filled = text;
    filled.replace(gMsgPlaceholders[0], customerName);
    for (int i = 0; i < 6; ++i)
        filled.replace(gMsgPlaceholders[i + 1], FormatAmount(numbers[i]));
    return filled;
}

QString LaunryMsgKind(const QString &msgDiv, int imageCount)
{
    return imageCount > 0 ? QStringLiteral("MMS") : msgDiv;
}

namespace {

// One element of the message list of the service's request, the fields in the service's order.
QString messageElement(const TDBHashMap &customer, const TDBHashMap &msgTemplate, const QString &phone,
                       const QString &sender, const TLaundryMsgValues &values, const QDateTime &now)
{
    // A template without Reserved_Div reads as 0, which means no delay.
    const QDateTime sendTime = ReservedSendTime(now, int(msgTemplate.GetIntDef(QStringLiteral("Reserved_Div"), 0)));
    const QString name = customer.GetStringDef(QStringLiteral("Name"), QString());
    // The template is normalized before the placeholders are filled, so the customer's name goes
    // in as stored, untouched by the rewriting of line breaks.
    const QString text = FillMsgPlaceholders(
        NormalizeSmsText(msgTemplate.GetStringDef(QStringLiteral("Message"), QString()), true), name, values);
    // Held to the three slots of Images so that the loop below stays within the array: 5 becomes
    // 3, a negative count 0. The same number decides whether the kind turns into MMS.
    const int imageCount = qBound(0, values.ImageCount, 3);

    TSendMsgHist message;
    message.Seq = 1;
    message.SendTypeCd = SendTypeToCode(values.Template_Div);
    message.MsgType = LaunryMsgKind(msgTemplate.GetStringDef(QStringLiteral("Msg_Div"), QString()), imageCount);
    message.CustNo = values.Customer_Id;
    message.Phone = phone;
    message.Callback = sender;
    message.Text = text;
    message.SendTime = sendTime;
    message.Name = name;
    // The registration moment stays the present one even when SendTime is put off.
    message.RegTime = now;
    for (int i = 0; i < imageCount; ++i)
        message.Images.append(values.Images[size_t(i)]);
    return SendMsgHistJson(message);
}

// The service's envelope around the list of message elements.
QString requestBody(const QStringList &elements)
{
    return SendMsgHistBody(elements);
}

bool stillInWork(const QString &status)
{
    // Any other status counts as finished, an empty one included.
    return status == QLatin1String("00") || status == QLatin1String("01") || status == QLatin1String("02");
}

} // namespace

QString LaunryMsgRequest(const TDBHashMap &customer, const TDBHashMap &msgTemplate, const TDBHashMap &msgConfig,
                         const TLaundryMsgValues &values)
{
    if (customer.IsEmpty() || msgTemplate.IsEmpty() || msgConfig.IsEmpty())
        return QString();
    // With Check off, both the customer's agreement and the template's automatic switch are passed
    // over, but the phone and sender numbers below are still required. A missing column reads as 0
    // and so counts as a refusal.
    if (values.Check
        && (customer.GetIntDef(QStringLiteral("Sms_RecvAgree"), 0) != 1
            || msgTemplate.GetIntDef(QStringLiteral("Auto_Send"), 0) != 1))
        return QString();
    const QString phone = PhoneNoDigits(customer.GetStringDef(QStringLiteral("Phone_No"), QString()));
    const QString sender = PhoneNoDigits(msgConfig.GetStringDef(QStringLiteral("Callback_No"), QString()));
    if (phone.isEmpty() || sender.isEmpty())
        return QString();
    // The clock is read once, so the send and registration times of the message start from the
    // same moment.
    return requestBody({messageElement(customer, msgTemplate, phone, sender, values, ClockNow())});
}

namespace {

// The messages of one template kind that a shop-wide screen sends to many customers at once:
// the template, the shop's sender number and one moment for every message of the request.
class TMsgBatch
{
public:
    // messageCount, when given, takes the number of messages of the request (0 until it is made).
    explicit TMsgBatch(int *messageCount) : m_messageCount(messageCount)
    {
        // Cleared at once, so a caller whose request ends early, for instance when Open fails,
        // still reads 0.
        if (m_messageCount)
            *m_messageCount = 0;
    }

    // False when the template or the message settings are missing, the template is not
    // automatic where only an automatic one may go, or no usable sender number is in use.
    bool Open(TDBConnection &connection, int templateDiv, bool automaticOnly)
    {
        // Reads the template and settings once for the whole batch, and the first row of each is
        // the one used. Open must have returned true before Add, which relies on the template,
        // sender, kind and moment stored here.
        const TDBHashMapList templates = TMsgTemplateTable::Select(connection, {{QStringLiteral("Template_Div"), templateDiv}});
        const TDBHashMapList configs = TMsgConfigTable::Select(connection, {{QStringLiteral("Status"), 0}});
        if (templates.isEmpty() || configs.isEmpty())
            return false;
        m_template = templates.first();
        if (automaticOnly && m_template.GetIntDef(QStringLiteral("Auto_Send"), 0) != 1)
            return false;
        m_sender = PhoneNoDigits(configs.first().GetStringDef(QStringLiteral("Callback_No"), QString()));
        if (m_sender.isEmpty())
            return false;
        m_templateDiv = templateDiv;
        // One moment for the batch: a template that delays by 30 minutes gives each message the
        // same sending time, however long the customer lookups take.
        m_now = ClockNow();
        return true;
    }

    // The customer's message with its count, when the customer agreed to messages and has a
    // usable phone number; a customer no longer on record is left out and `missing` logged.
    void Add(TDBConnection &connection, qint64 customerId, qint64 count, const QString &missing)
    {
        // One query per call, so the batch reads each customer's current agreement and phone
        // number.
        const TDBHashMapList customers = TCustomerTable::Select(connection, {{QStringLiteral("Id"), customerId}});
        if (customers.isEmpty()) {
            WriteLog(missing, QStringLiteral("uFunction"), QStringLiteral("SendLaunryMsg"));
            return;
        }
        const TDBHashMap &customer = customers.first();
        const QString phone = PhoneNoDigits(customer.GetStringDef(QStringLiteral("Phone_No"), QString()));
        // Missing agreement or phone is an ordinary case and is passed over silently, unlike the
        // missing customer above, which is logged.
        if (customer.GetIntDef(QStringLiteral("Sms_RecvAgree"), 0) != 1 || phone.isEmpty())
            return;
        // Only the customer, kind and count are set; the amounts stay 0 and no pictures go, so an
        // amount placeholder in the template is filled with zero.
        TLaundryMsgValues values;
        values.Customer_Id = int(customerId);
        values.Template_Div = m_templateDiv;
        values.Count = count;
        m_elements.append(messageElement(customer, m_template, phone, m_sender, values, m_now));
    }

    // The request of the messages gathered, empty when there is none; their number goes to the
    // count given at the start.
    QString Request() const
    {
        // Written through the caller's pointer, which a const method may do. It counts the
        // elements made, so customers left out by Add are not in it.
        if (m_messageCount)
            *m_messageCount = int(m_elements.size());
        return m_elements.isEmpty() ? QString() : requestBody(m_elements);
    }

private:
    int *m_messageCount;
    TDBHashMap m_template;
    QString m_sender;
    int m_templateDiv = 0;
    QDateTime m_now;
    QStringList m_elements;
};

} // namespace

QString CompletionMsgRequest(TDBConnection &connection, const QList<TCompletedReception> &receptions, int *messageCount)
{
    TMsgBatch batch(messageCount);
    // Opened before any garments are read, so a missing or non-automatic template costs no further
    // queries.
    if (!batch.Open(connection, 3, true))
        return QString();
    for (const TCompletedReception &reception : receptions) {
        qint64 count = 0;
        bool whole = true;
        for (const TDBHashMap &good :
             TLaundryGoodTable::Select(connection, {{QStringLiteral("Laundry_Idx"), reception.Laundry_Idx}})) {
            // Adds up the pieces of every garment, finished or not, but the sum is used only when
            // the whole reception is done. Garments of 2, 1 and 3 pieces give a count of 6; if one
            // of them is still in status "01", the reception gets no message.
            count += good.GetIntDef(QStringLiteral("Good_Count"), 0);
            if (stillInWork(good.GetStringDef(QStringLiteral("Laundry_Status"), QString())))
                whole = false;
        }
        if (!whole)
            continue;
        // The customer was removed while the garments stayed: the others still hear of theirs.
        batch.Add(connection, reception.Customer_Id, count,
                  QStringLiteral("Reception %1: customer %2 is not on record; no message")
                      .arg(reception.Laundry_Idx)
                      .arg(reception.Customer_Id));
    }
    return batch.Request();
}

QString ReleaseMsgRequest(TDBConnection &connection, const QList<TReleasedCustomer> &customers, int *messageCount)
{
    // The clerk's choice sends it, whatever the template's automatic switch says.
    TMsgBatch batch(messageCount);
    if (!batch.Open(connection, 2, false))
        return QString();
    // The count comes ready from the caller, so unlike the completion message no garments are read
    // here.
    for (const TReleasedCustomer &released : customers)
        batch.Add(connection, released.Customer_Id, released.Count,
                  QStringLiteral("Customer %1 is not on record; no release message").arg(released.Customer_Id));
    return batch.Request();
}

std::weak_ptr<THttpData> PostLaunryMsg(const QString &request)
{
    // Unattended: no window is told; the thread frees itself and a failure shows only in the log.
    return PostMsgService(QStringLiteral("/v1/msg/postMessage"), TMethod::POST, UM_MSG_SENT, nullptr, {request});
}

namespace {

// Hands a request that was made to an unattended HTTP thread; false when none was made or the
// installation names no message service (a warning, logged once).
bool postUnattended(const QString &request)
{
    // Tested before the address, so a message that must not go anyway leaves no warning about the
    // service.
    if (request.isEmpty())
        return false;
    if (!MsgServiceConfigured()) {
        WriteWarningOnce(kNotSetLog, QStringLiteral("uFunction"), QStringLiteral("SendLaunryMsg"));
        return false;
    }
    PostLaunryMsg(request);
    // True means the request was handed over, not that the service accepted it.
    return true;
}

} // namespace

bool SendLaunryMsgRows(const TDBHashMap &customer, const TDBHashMap &msgTemplate, const TDBHashMap &msgConfig,
                       const TLaundryMsgValues &values)
{
    // Covers both building and posting, so a failure here does not interrupt the operation that
    // triggered the message.
    try {
        return postUnattended(LaunryMsgRequest(customer, msgTemplate, msgConfig, values));
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("uFunction"), QStringLiteral("SendLaunryMsg"));
        return false;
    }
}

bool SendLaunryMsg(const TLaundryMsgValues &values)
{
    // Declared outside the try block so that the rows outlive the connection, which is gone before
    // the request is built and posted.
    TDBHashMap customer;
    TDBHashMap msgTemplate;
    TDBHashMap msgConfig;
    try {
        TDBConnection connection;
        connection.DBOpen();
        // value(0) gives an empty row when nothing was found, here and for the two rows below;
        // LaunryMsgRequest answers that with an empty request, and the result is false.
        customer = TCustomerTable::Select(connection, {{QStringLiteral("Id"), values.Customer_Id}}).value(0);
        msgTemplate = TMsgTemplateTable::Select(connection, {{QStringLiteral("Template_Div"), values.Template_Div}}).value(0);
        msgConfig = TMsgConfigTable::Select(connection, {{QStringLiteral("Status"), 0}}).value(0);
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("uFunction"), QStringLiteral("SendLaunryMsg"));
        return false;
    }
    return SendLaunryMsgRows(customer, msgTemplate, msgConfig, values);
}

namespace {

// Builds a request of many messages on a connection of its own and hands it to an unattended
// HTTP thread; the number of messages in it (0: none was made, or the service is not set).
// Failures are logged, never shown.
int postBuiltRequest(const std::function<QString(TDBConnection &, int *)> &build)
{
    try {
        TDBConnection connection;
        connection.DBOpen();
        int count = 0;
        // The count is reported only when the request was handed over. Of 12 receptions with 9
        // wholly done and 2 of those customers without agreement, 7 is returned, or 0 when the
        // service is not set.
        return postUnattended(build(connection, &count)) ? count : 0;
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("uFunction"), QStringLiteral("SendLaunryMsg"));
        return 0;
    }
}

} // namespace

int SendLaunryMsg(const QList<TCompletedReception> &receptions)
{
    // Capturing by reference is enough, because postBuiltRequest runs the builder before it
    // returns; only the finished text reaches the HTTP thread.
    return postBuiltRequest([&receptions](TDBConnection &connection, int *count) {
        return CompletionMsgRequest(connection, receptions, count);
    });
}

int SendReleaseMsg(const QList<TReleasedCustomer> &customers)
{
    return postBuiltRequest([&customers](TDBConnection &connection, int *count) {
        return ReleaseMsgRequest(connection, customers, count);
    });
}
