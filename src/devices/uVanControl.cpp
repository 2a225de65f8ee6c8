/*
 * Runs a card or cash-receipt request against the payment terminal over a serial port or TCP.
 * CardPayment drives it all: it loads the device settings, opens the link, sends the frame from
 * RequestFrame, waits in ReceiveReply, splits the answer, stores it and acknowledges it. m_link
 * tells readByte and SendData which device is in use, so OpenDevice must succeed before either is
 * called. Failures inside the exchange surface as exceptions or result codes, which CardPayment
 * turns into a message and kResultFail.
 */
#include "uVanControl.h"

#include "uDevicePort.h"
#include "uSingleRowTable.h"
#include "tables/orders/uVanLogTable.h"

#include "foundation/uCp949.h"
#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uTolviaError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include "foundation/uLinkModule.h"

#include <QIODevice>

namespace {

const QString kUnit = QStringLiteral("TVanControl");
const int kAlertError = 1;

// STX and ETX enclose a frame and FS ends each field; ACK, NAK and EOT are single-byte signals
// that ReceiveReply handles apart from the frame.
constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char EOT = 0x04;
constexpr char ACK = 0x06;
constexpr char NAK = 0x15;
constexpr char FS = 0x1C;

// Until the terminal has acknowledged five times the customer has not started; after five EOTs
// the customer has pressed the terminal's escape, and a second of silence ends the wait.
constexpr qint64 kStartLimitMs = 5000;
constexpr qint64 kEscapeLimitMs = 1000;
constexpr int kLiftCount = 5;
constexpr int kEscapeCount = 5;
// A serial write may take 100 ms per byte plus a second; a connect is given three seconds.
constexpr int kSerialByteWriteMs = 1100;
// Serves as the limit for TCP writes as well as for the connect.
constexpr int kTcpTimeoutMs = 3000;

const QString kNoDevice = QStringLiteral(
    "카드 단말기 정보가 없습니다.\\n카드 단말기 정보를 설정하신 후 처리하시기 바랍니다.");
const QString kOpenError = QStringLiteral(
    "VAN 결제시 오류가 발생했습니다.\\n환경설정 메뉴의 카드 설정 정보를 확인하시기 바랍니다.");
const QString kVanError = QStringLiteral("VAN 결제시 오류가 발생했습니다.\\nVAN 설정 정보를 확인하시기 바랍니다.");
const QString kEscape = QStringLiteral("VAN 결제시 오류가 발생했습니다.\\n** 오류메시지: KIS - ESC");
const QString kRefused = QStringLiteral("VAN 결제시 오류가 발생했습니다.\\n** 오류메시지: %1");
// Takes the approval number and the amount with thousands separators.
const QString kLogFailed = QStringLiteral(
    "카드 승인은 완료되었으나 승인 내역을 저장하지 못했습니다.\\n승인번호 : %1, 승인금액 : %2원\\n"
    "승인번호와 금액을 따로 적어 두시기 바랍니다.");
const QString kCardBusy = QStringLiteral("신용카드를 IC카드 단말기에 삽입해 주시기 바랍니다.");
const QString kCashBusy = QStringLiteral("현금영수증 정보를 입력해 주시기 바랍니다.");

// Milliseconds from a monotonic clock that starts on the first call. Only differences between two
// readings mean anything, and setting the system clock does not disturb a running wait.
qint64 steadyTicks()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

// A request field as the terminal gets it: code page 949 without control bytes, so a text can
// never carry a separator, the end of the frame or a command of the terminal.
QByteArray fieldBytes(const QString &text)
{
    // Filtering happens on the characters before conversion: "A", 0x1C, "B" becomes "AB", so the
    // field count of the frame stays fixed.
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            clean.append(c);
    }
    return ToCp949(clean);
}

// "000050000" gives 50000; an empty field, or one with separators such as "50,000", gives 0 rather
// than an error.
qint64 numberOr0(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

TVanControl::TVanControl()
    : m_ticks(steadyTicks)
{
}

TVanControl::~TVanControl()
{
    closeLink();
}

void TVanControl::SetTickSource(TTickSource source)
{
    // An empty source restores the real clock, so m_ticks can be called at any time.
    m_ticks = source ? std::move(source) : TTickSource(steadyTicks);
}

// Resetting m_link makes a later SendData raise and readByte report nothing, instead of using a
// closed device. The device objects are kept for the next OpenDevice, and a pointer is still null
// if its kind of link was never used.
void TVanControl::closeLink()
{
    DevicePort::CloseLinks(AComport.get(), ATcpClient.get());
    m_link = Link::None;
}

// ---------------------------------------------------------------- frames

QByteArray TVanControl::RequestFrame(const QString &JobDiv, const QString &TotalAmt, const QString &AppAmt,
                                     const QString &AppVat, const QString &ADivMonth, const QString &OrgAppDate,
                                     const QString &OrgAppNo)
{
    // The position of a field is its meaning to the terminal, so fields without a value are still
    // sent, as a bare FS. Note that the total goes before the VAT and the approved amount after
    // it, unlike the parameter order.
    QStringList fields(19);
    fields[0] = JobDiv;
    fields[3] = ADivMonth;
    fields[4] = TotalAmt;
    fields[5] = AppVat;
    fields[6] = AppAmt;
    fields[7] = OrgAppDate;
    fields[8] = OrgAppNo;
    QByteArray frame;
    frame.append(STX).append(char(0xCF)).append(char(0x20));
    for (const QString &field : fields)
        frame.append(fieldBytes(field)).append(FS);
    frame.append('N').append(ETX);
    // The check byte is the XOR of everything after STX, ETX included. Setting bit 0x20 keeps it
    // out of the range of the control bytes: an XOR of 0x03 is sent as 0x23.
    quint8 check = 0;
    for (qsizetype i = 1; i < frame.size(); ++i)
        check ^= quint8(frame[i]);
    frame.append(char(check | 0x20));
    // Measured on the finished frame, so separators and the check byte count towards the limit.
    if (frame.size() > kBufferSize)
        throw TolviaError(QStringLiteral("요청 전문이 %1바이트를 넘습니다.").arg(kBufferSize));
    return frame;
}

// Expects the whole reply as ReceiveReply collects it, with the check byte last. STX, two header
// bytes, "D1", FS, "77", FS, ETX and a check byte give three fields: "D1", "77" and an empty one.
QStringList TVanControl::SplitReply(const QByteArray &reply)
{
    QStringList fields;
    QByteArray current;
    const qsizetype count = reply.size();
    for (qsizetype i = 0; i < count; ++i) {
        const char byte = reply[i];
        // The last byte closes the final field and is itself dropped; without this case the text
        // after the last FS would be lost.
        if (byte == FS || i == count - 1) {
            fields.append(FromCp949(current).trimmed());
            current.clear();
        } else if (byte != STX && byte != ETX && i >= 3) {
            current.append(byte);
        }
    }
    return fields;
}

// Maps reply positions to columns of the log row. Positions beyond the end of a short reply become
// null for texts and 0 for numbers, so the caller need not check the length first.
TDBHashMap TVanControl::VanLogRow(const QStringList &fields, qint64 customerId)
{
    const auto text = [&](int n) { return n < fields.size() ? QVariant(fields[n]) : QVariant(); };
    const auto number = [&](int n) { return n < fields.size() ? numberOr0(fields[n]) : 0; };
    const QVariant appDateTime = text(9);
    // Date and time arrive in one field: "240131142530" is split into "240131" and "142530".
    const QString stamp = appDateTime.toString();
    QVariant orgAppDate = text(10);
    // A date of six digits is stored unchanged; "20240131" loses its century and becomes "240131".
    if (orgAppDate.isValid() && orgAppDate.toString().size() >= 8)
        orgAppDate = orgAppDate.toString().mid(2, 6); // "yyyymmdd" becomes "yymmdd"
    return TDBHashMap{{QStringLiteral("Customer_Id"), customerId},
                      {QStringLiteral("App_Gnb"), text(0)},
                      {QStringLiteral("Cancel_Div"), 0},
                      {QStringLiteral("Cancel_Time"), QVariant()},
                      {QStringLiteral("Cancel_Id"), QVariant()},
                      {QStringLiteral("Terminal_No"), text(1)},
                      {QStringLiteral("Wcc"), text(2)},
                      {QStringLiteral("Card_No"), text(3)},
                      {QStringLiteral("Div_Month"), number(4)},
                      {QStringLiteral("Total_Amt"), number(5)},
                      {QStringLiteral("App_Vat"), number(6)},
                      {QStringLiteral("App_Amt"), number(7)},
                      {QStringLiteral("App_No"), text(8)},
                      {QStringLiteral("App_Date"), appDateTime.isValid() ? QVariant(stamp.left(6)) : QVariant()},
                      {QStringLiteral("App_Time"), appDateTime.isValid() ? QVariant(stamp.mid(6, 6)) : QVariant()},
                      {QStringLiteral("Org_App_Date"), orgAppDate},
                      {QStringLiteral("Org_App_No"), text(11)},
                      {QStringLiteral("Buyer_Cd"), text(12)},
                      {QStringLiteral("Buyer_Name"), text(13)},
                      {QStringLiteral("Card_Isuuer_Cd"), text(14)},
                      {QStringLiteral("Card_Issuer_Name"), text(15)},
                      {QStringLiteral("Store_No"), text(16)},
                      {QStringLiteral("Van_Seq"), text(17)},
                      {QStringLiteral("Proc_Time"), QueryRunner::NowText()},
                      {QStringLiteral("Proc_Id"), gLoginInfo.User_Id}};
}

// ---------------------------------------------------------------- exchange

int TVanControl::CardPayment(qint64 CustomerId, const QString &JobDiv, const QString &TotalAmt, const QString &AppAmt,
                             const QString &AppVat, const QString &ADivMonth, const QString &OrgAppDate,
                             const QString &OrgAppNo, qint64 &VanLogIdx)
{
    // Settings are read for each payment, so a change takes effect with the next one.
    // SelectCardDevice has already shown its own alert when it fails.
    if (!SelectCardDevice())
        return kResultFail;
    // A missing settings row counts as 2, no terminal. The return below therefore also guarantees
    // OpenDevice a row to read.
    const qint64 deviceDiv =
        ACardDeviceInfo.isEmpty() ? 2 : ACardDeviceInfo.first().GetIntDef(QStringLiteral("Device_Div"), 2);
    if (deviceDiv == 2) {
        ShowMessage(kNoDevice, kAlertError);
        return kResultFail;
    }
    // With 1 the call succeeds without contacting a terminal, and VanLogIdx keeps the caller's
    // value.
    if (deviceDiv == 1)
        return kResultOk;
    if (!OpenDevice()) {
        ShowMessage(kOpenError, kAlertError);
        return kResultFail;
    }
    try {
        SendData(RequestFrame(JobDiv, TotalAmt, AppAmt, AppVat, ADivMonth, OrgAppDate, OrgAppNo));
        if (JobDiv == QLatin1String("CC"))
            ShowIngBox(kCashBusy);
        else if (JobDiv == QLatin1String("D1") || JobDiv == QLatin1String("D2"))
            ShowIngBox(kCardBusy);
        QByteArray reply;
        // The result is the reply's length, -1 when the customer pressed escape, or kResultFail,
        // whose cause is already in the log.
        const int count = ReceiveReply(reply);
        if (count == kResultFail) {
            ShowMessage(kVanError, kAlertError);
            return kResultFail;
        }
        if (count == -1) {
            ShowMessage(kEscape, kAlertError);
            return kResultFail;
        }
        const QStringList fields = SplitReply(reply);
        // Stored before the acknowledgement goes out. InsertVanList reports a failure as false
        // instead of raising, so a database error neither holds back the ACKs nor turns an
        // approved payment into a failed one.
        const bool logged = InsertVanList(fields, CustomerId, VanLogIdx);
        SendAck();
        // The approval number is field 8, so at least nine fields are needed before it can be
        // read.
        if (fields.size() < 9)
            throw TolviaError(QStringLiteral("응답 항목이 %1개뿐입니다.").arg(fields.size()));
        const QString appNo = fields[8].trimmed();
        // A non-empty approval number is what marks the payment as approved; an empty one leads to
        // the refusal below.
        if (!appNo.isEmpty()) {
            if (!logged) {
                // The amount shown is the one the terminal reported, for example "50000" as
                // "50,000", because the operator may have to write it down.
                const QString amount = fields.size() > 5 ? fields[5] : TotalAmt;
                ShowMessage(kLogFailed.arg(appNo, QLocale(QLocale::English).toString(numberOr0(amount))), kAlertError);
            }
            return kResultOk;
        }
        // The refusal text is field 12, so a refusal needs four fields more than an approval does.
        if (fields.size() < 13)
            throw TolviaError(QStringLiteral("거절 응답에 메시지 항목이 없습니다 (%1개).").arg(fields.size()));
        ShowMessage(kRefused.arg(fields[12]), kAlertError);
    } catch (const std::exception &e) {
        ShowErrorMessage(kVanError, kUnit, QStringLiteral("CardPayment"), 0, e);
    }
    return kResultFail;
}

// Replaces ACardDeviceInfo only when the query succeeds; the connection lives just for this call.
bool TVanControl::SelectCardDevice()
{
    try {
        TDBConnection connection;
        connection.DBOpen();
        ACardDeviceInfo = TCardDeviceTable::Select(connection, TDBHashMap());
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectCardDevice"), 0, e);
        return false;
    }
}

// Needs a non-empty ACardDeviceInfo. Failures go to the log alone, since CardPayment shows the
// alert.
bool TVanControl::OpenDevice()
{
    const QString routine = QStringLiteral("OpenDevice");
    try {
        // Any link left from the previous payment is closed first, so bytes still waiting on it
        // cannot be taken for the new reply.
        closeLink();
        const TDBHashMap device = ACardDeviceInfo.first();
        QString error;
        // A missing Connect_Type reads as -1 and ends in the default branch instead of passing for
        // serial, which is 0.
        switch (device.GetIntDef(QStringLiteral("Connect_Type"), -1)) {
        case 0:
            if (!AComport)
                AComport.reset(LinkFunctions().NewSerialPort(nullptr));
            if (!DevicePort::OpenSerial(*AComport, device.GetStringDef(QStringLiteral("Com_Port"), QString()),
                                        device.GetStringDef(QStringLiteral("Baud_Rate"), QStringLiteral("9600")), &error)) {
                WriteLog(error, kUnit, routine);
                return false;
            }
            // Set only after the port has opened, so a failed attempt leaves Link::None in place.
            m_link = Link::Serial;
            return true;
        case 1:
            if (!ATcpClient)
                ATcpClient.reset(LinkFunctions().NewTcpSocket(nullptr));
            if (!DevicePort::ConnectTcp(*ATcpClient, device.GetStringDef(QStringLiteral("Ip_Address"), QString()),
                                        device.GetStringDef(QStringLiteral("Lan_Port"), QStringLiteral("0")),
                                        kTcpTimeoutMs, &error)) {
                WriteLog(error, kUnit, routine);
                return false;
            }
            m_link = Link::Tcp;
            return true;
        default:
            WriteLog(QStringLiteral("알 수 없는 카드 단말기 연결 방식입니다."), kUnit, routine);
            return false;
        }
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, routine);
        return false;
    }
}

// Fetches one byte if there is one. False means nothing to read yet as well as no link, so the
// caller has to detect a lost connection and the passing of time itself.
bool TVanControl::readByte(char &byte)
{
    switch (m_link) {
    case Link::Serial:
        // A poll returns at once with what has arrived.
        if (AComport->bytesAvailable() == 0)
            AComport->waitForReadyRead(0);
        return AComport->getChar(&byte);
    case Link::Tcp:
        // Waiting up to 10 ms also paces the loop in ReceiveReply while a TCP link is idle.
        if (ATcpClient->bytesAvailable() == 0)
            ATcpClient->waitForReadyRead(10);
        return ATcpClient->getChar(&byte);
    case Link::None:
        break;
    }
    return false;
}

// Collects one frame while counting the terminal's signals. ACK, NAK and EOT never enter the
// reply, and what remains is stored up to and including the byte after ETX. Three clocks limit the
// wait: one from the start, one from the fifth ACK and one from the latest EOT once five have
// come.
int TVanControl::ReceiveReply(QByteArray &reply)
{
    const QString routine = QStringLiteral("ReceiveReply");
    reply.clear();
    reply.reserve(kBufferSize);
    const qint64 start = m_ticks();
    // After the fifth ACK the customer is at the terminal; that wait is bounded by a setting.
    const qint64 liftedLimit = qMax(1, gInstallConfig.CardReplyWaitSeconds) * qint64(1000);
    int acks = 0;
    int eots = 0;
    bool etx = false;
    bool lifted = false;
    bool escape = false;
    qint64 liftedTime = 0;
    qint64 escapeTime = 0;
    for (;;) {
        char byte = 0;
        if (readByte(byte)) {
            // A NAK ends the wait at any point, even when part of a frame has already been stored.
            if (byte == NAK) {
                WriteLog(QStringLiteral("단말기가 요청을 거부했습니다 (NAK)."), kUnit, routine);
                return kResultFail;
            }
            if (byte == EOT) {
                // Each EOT from the fifth onwards restarts the escape delay, so the second is
                // measured from the last one.
                if (++eots >= kEscapeCount) {
                    escape = true;
                    escapeTime = m_ticks();
                }
            } else if (byte == ACK) {
                // Only the fifth ACK sets the time; later ones must not extend the approval wait.
                if (++acks >= kLiftCount && !lifted) {
                    lifted = true;
                    liftedTime = m_ticks();
                }
            } else {
                // Tested before the byte is stored, so the reply never grows beyond kBufferSize.
                if (reply.size() >= kBufferSize) {
                    WriteLog(QStringLiteral("응답이 %1바이트를 넘습니다.").arg(kBufferSize), kUnit, routine);
                    return kResultFail;
                }
                reply.append(byte);
                // ETX does not finish the reply yet: one more byte has to follow, and SplitReply
                // relies on it being the last.
                if (byte == ETX)
                    etx = true;
                else if (etx)
                    return int(reply.size()); // the check byte, not compared
            }
        } else if (m_link == Link::Tcp && !LinkFunctions().TcpConnected(ATcpClient.get())
                   && ATcpClient->bytesAvailable() == 0) {
            // Reached only when no received bytes are left, so a reply sent just before the
            // terminal disconnected is still read in full.
            WriteLog(QStringLiteral("단말기 연결이 끊어졌습니다."), kUnit, routine);
            return kResultFail;
        }
        // The limits are checked after received bytes too, so a steady stream cannot keep the loop
        // alive. If the fifth ACK comes at 4800 ms, the 5000 ms limit no longer applies and the
        // approval limit runs from 4800.
        const qint64 now = m_ticks();
        if (!lifted && now - start > kStartLimitMs) {
            WriteLog(QStringLiteral("단말기 응답 대기 시간이 지났습니다."), kUnit, routine);
            return kResultFail;
        }
        if (escape && now - escapeTime > kEscapeLimitMs)
            return -1;
        if (lifted && now - liftedTime > liftedLimit) {
            WriteLog(QStringLiteral("단말기 승인 대기 시간(%1초)이 지났습니다.").arg(liftedLimit / 1000), kUnit, routine);
            return kResultFail;
        }
        // The loop occupies the calling thread, so pending events are handled here to keep the
        // windows responsive during the wait.
        QCoreApplication::processEvents();
    }
}

bool TVanControl::InsertVanList(const QStringList &fields, qint64 customerId, qint64 &vanLogIdx)
{
    try {
        // Fewer than nine fields do not say whether the card was approved: no row.
        if (fields.size() < 9)
            throw TolviaError(QStringLiteral("응답 항목이 %1개뿐입니다.").arg(fields.size()));
        // Not const, because the row's Idx is read back from it after the insert; VanLogRow does
        // not set one.
        TDBHashMap row = VanLogRow(fields, customerId);
        TDBConnection connection;
        connection.DBOpen();
        TVanLogTable::Insert(connection, row);
        // vanLogIdx changes only when the row was stored; on failure the caller's value stands.
        vanLogIdx = row.GetInt(QStringLiteral("Idx"));
        return true;
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("InsertVanList"));
        return false;
    }
}

// Acknowledges with five ACK bytes, the same number that ReceiveReply expects from the terminal.
void TVanControl::SendAck()
{
    SendData(QByteArray(5, ACK));
}

// Returns only when everything was written and raises otherwise, so callers have no result to
// check; CardPayment catches the exception.
void TVanControl::SendData(const char *AData, int ALength)
{
    QIODevice *link = nullptr;
    int timeoutMs = kTcpTimeoutMs;
    switch (m_link) {
    case Link::Serial:
        link = AComport.get();
        timeoutMs = kSerialByteWriteMs;
        break;
    case Link::Tcp:
        link = ATcpClient.get();
        break;
    case Link::None:
        throw TolviaError(QStringLiteral("카드 단말기가 연결되어 있지 않습니다."));
    }
    // One byte per write, as the terminal has always been fed.
    if (!DevicePort::WriteBytes(*link, AData, ALength, 1, timeoutMs))
        throw TolviaError(QStringLiteral("카드 단말기로 전송하지 못했습니다 : %1").arg(link->errorString()));
    // A TCP write can succeed locally although the other side has gone, so the connection is
    // checked again afterwards.
    if (m_link == Link::Tcp && !LinkFunctions().TcpConnected(ATcpClient.get()))
        throw TolviaError(QStringLiteral("카드 단말기 연결이 끊어졌습니다 : %1").arg(ATcpClient->errorString()));
}
