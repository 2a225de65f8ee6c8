/*
 * Runs the caller ID source chosen in the settings and reports incoming numbers through the
 * CallerFound signal. SelectCidInfo reads the settings and ApplyCidInfo stops both sources before
 * it starts at most one, a serial device or a telecom login. Serial bytes pass from DialventRxChar
 * through a shared buffer to ParsingDialvent, while telecom events arrive in onEventCID. Failures
 * to load, open or log in are written to the log and leave the program running without that
 * source.
 */
#include "uCallerIdSources.h"

#include "uTelecomCallerId.h"

#include "devices/uDevicePort.h"
#include "foundation/uDBConnection.h"
#include "foundation/uFunctionText.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uSecretBox.h"
#include "foundation/uTolviaError.h"
#include "tables/master/uCidInfoTable.h"

#include "foundation/uLinkModule.h"
#include "foundation/uTolviaError.h"

#include <QIODevice>

namespace {

const QString kUnit = QStringLiteral("TfMain");

bool isBlankOrControl(QChar c)
{
    return c.isSpace() || c.unicode() < 0x20 || c.unicode() == 0x7F;
}

} // namespace

// The buffer has its full size from the start, because bytes are stored by index and not appended;
// ADialventRecvCount tells how many of them are in use.
TCallerIdSources::TCallerIdSources(QObject *parent)
    : QObject(parent), ADialventRecvBuf(kRecvBufSize, '\0')
{
}

TCallerIdSources::~TCallerIdSources() = default;

// 22 bytes: 0x02 first, 'P' at index 2, 0x03 last and spaces elsewhere. The first and last byte
// are the same frame marks ParsingDialvent looks for.
QByteArray TCallerIdSources::StartFrame()
{
    QByteArray frame(22, ' ');
    frame[0] = 0x02;
    frame[2] = 'P';
    frame[21] = 0x03;
    return frame;
}

// A failed read returns before ApplyCidInfo, so a source that is already running goes on. The rows
// are declared outside the block so that they outlive the connection.
void TCallerIdSources::SelectCidInfo()
{
    TDBHashMapList rows;
    try {
        TDBConnection connection;
        connection.DBOpen();
        rows = TCidInfoTable::Select(connection, TDBHashMap());
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SelectCidInfo"));
        return;
    }
    ApplyCidInfo(rows);
}

// Only the first row counts, and an empty list changes nothing. The defaults matter: without
// Use_Yn caller ID is off, and with Use_Yn 1 but neither Cid_Type nor Com_Port the serial source
// starts on COM1.
void TCallerIdSources::ApplyCidInfo(const TDBHashMapList &rows)
{
    try {
        if (rows.isEmpty())
            return;
        const TDBHashMap &row = rows.first();
        // Caller ID switched off stops the running source at once.
        StopKTPBiz();
        // Both sources are stopped even when the setting stays on, so a new port or login takes
        // effect and a change of kind does not leave the old source running.
        StopDialvent();
        if (row.GetIntDef(QStringLiteral("Use_Yn"), 0) == 0)
            return;
        if (row.GetIntDef(QStringLiteral("Cid_Type"), 0) == 1) {
            const QString id = row.GetStringDef(QStringLiteral("Cid_Login_Id"), QString());
            // The password is stored in protected form. If it or the id comes out empty, no login
            // is tried.
            const QString pwd = SecretBox::Unprotect(row.GetStringDef(QStringLiteral("Cid_Login_Pwd"), QString()));
            if (!id.isEmpty() && !pwd.isEmpty())
                StartKTPBiz(id, pwd);
        } else if (row.GetIntDef(QStringLiteral("Cid_Type"), 0) == 0) {
            // A kind the settings do not know starts no source.
            m_portName = row.GetStringDef(QStringLiteral("Com_Port"), QStringLiteral("COM1"));
            StartDialvent();
        }
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SelectCidInfo"));
    }
}

bool TCallerIdSources::DialventOpen() const
{
    return m_dialvent && m_dialvent->isOpen();
}

void TCallerIdSources::StartDialvent()
{
    if (m_dialvent && m_dialvent->isOpen())
        m_dialvent->close();
    // Only the port names the settings screen offers reach the device files.
    const QString device = DevicePort::SerialDevicePath(m_portName);
    // The old port is already closed here, so a refused name leaves the serial source stopped.
    if (device.isEmpty()) {
        WriteLog(QStringLiteral("refused port name %1").arg(m_portName), kUnit, QStringLiteral("StartDialvent"));
        return;
    }
    // A pointer, because the result is assigned inside the try block and used after it.
    const TLinkFunctions *links = nullptr;
    try {
        links = &LinkFunctions();
    } catch (const TolviaError &error) {
        WriteLog(error.message(), kUnit, QStringLiteral("StartDialvent"));
        return;
    }
    // The port object is created once and reused by later starts. Connecting inside this branch
    // keeps a restart from adding a second connection, which would call DialventRxChar twice per
    // signal.
    if (!m_dialvent) {
        m_dialvent = links->NewSerialPort(this);
        connect(m_dialvent, &QIODevice::readyRead, this, &TCallerIdSources::DialventRxChar);
    }
    links->SetPortName(m_dialvent, device);
    links->ConfigureSerial(m_dialvent, 19200);
    // Name and settings are given before opening, the line states after it. ReadWrite is needed
    // because DialventAfterOpen sends a frame.
    if (!m_dialvent->open(QIODevice::ReadWrite)) {
        WriteLog(m_dialvent->errorString(), kUnit, QStringLiteral("StartDialvent"));
        return;
    }
    links->SetSerialLines(m_dialvent, false, false);
    DialventAfterOpen();
}

void TCallerIdSources::StopDialvent()
{
    if (m_dialvent && m_dialvent->isOpen())
        m_dialvent->close();
}

void TCallerIdSources::clearBuffer()
{
    ADialventRecvBuf.fill('\0');
    ADialventRecvCount = 0;
}

// Clears first, so that half a frame from an earlier session is not joined to the new bytes. A
// short write is logged, and the port stays open.
void TCallerIdSources::DialventAfterOpen()
{
    clearBuffer();
    const QByteArray frame = StartFrame();
    if (m_dialvent->write(frame) != frame.size())
        WriteLog(m_dialvent->errorString(), kUnit, QStringLiteral("DialventAfterOpen"));
}

// Parses after each byte, so two frames in one read are both reported and a frame split over two
// reads is completed by the second.
void TCallerIdSources::DialventRxChar()
{
    const QByteArray bytes = m_dialvent->readAll();
    for (char byte : bytes) {
        // A device that never ends its frame: start over rather than write past the buffer.
        if (ADialventRecvCount >= kRecvBufSize)
            clearBuffer();
        ADialventRecvBuf[ADialventRecvCount++] = byte;
        ParsingDialvent();
    }
}

void TCallerIdSources::ParsingDialvent()
{
    try {
        // Drops bytes until a 0x02 stands at index 0, which brings the parser back in step after
        // noise or a start in mid-frame.
        if (ADialventRecvBuf[0] != 0x02) {
            clearBuffer();
            return;
        }
        if (ADialventRecvBuf[ADialventRecvCount - 1] != 0x03)
            return;
        if (ADialventRecvBuf[1] == 0x31) {
            // Takes indexes 2 to 19 whatever the frame length. In a short frame the slice holds
            // the closing 0x03 and unused zero bytes, which the trimming below removes: 0x02,
            // 0x31, "5551234", 0x03 gives "5551234".
            QString number = QString::fromLocal8Bit(ADialventRecvBuf.mid(2, 18).replace('\0', ' '));
            static const QString ignored = QStringLiteral("PCOEKFS");
            // A number field that begins with one of these letters is dropped without a signal.
            // Any other single non-digit in front is cut off, so "A5551234" becomes "5551234".
            if (number.isEmpty() || !ignored.contains(number[0])) {
                if (!number.isEmpty() && !number[0].isDigit())
                    number.remove(0, 1);
                qsizetype begin = 0, end = number.size();
                while (begin < end && isBlankOrControl(number[begin]))
                    ++begin;
                while (end > begin && isBlankOrControl(number[end - 1]))
                    --end;
                number = number.mid(begin, end - begin);
                // A field of blanks alone is not reported. The code "201" is the one onEventCID
                // lets through, so receivers see the same result from both sources.
                if (!number.isEmpty())
                    Q_EMIT CallerFound(number, QString(), QStringLiteral("201"), QString(), QString());
            }
        }
        clearBuffer();
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("ParsingDialvent"));
        clearBuffer();
    }
}

// Reuses an existing control after logging it out, which keeps its single signal connection. 200
// and 1000 end the login; 301 leads to one LoginKickOut, where only 200 counts. That call
// overwrites result, so the log shows the last code received.
void TCallerIdSources::StartKTPBiz(const QString &loginId, const QString &loginPwd)
{
    try {
        if (m_telecom) {
            m_telecom->Logout();
        } else {
            m_telecom = CreateTelecomControl();
            connect(m_telecom.get(), &TKTPCBizX::OnEventCID, this, &TCallerIdSources::onEventCID);
        }
        int result = m_telecom->Login(1, gInstallConfig.CidApiKey, loginId, loginPwd);
        if (result == 200 || result == 1000)
            return;
        if (result == 301) {
            result = m_telecom->LoginKickOut();
            if (result == 200)
                return;
        }
        WriteLog(QStringLiteral("KT Open API 로그인 오류 %1").arg(GetBizResultMessage(result)), kUnit,
                 QStringLiteral("StartKTPBiz"));
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("StartKTPBiz"));
    }
}

// Logs out but keeps the control for the next start; FreeTelecomControl destroys it, after which
// StartKTPBiz creates and connects a new one.
void TCallerIdSources::StopKTPBiz()
{
    try {
        if (m_telecom)
            m_telecom->Logout();
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("StopKTPBiz"));
    }
}

void TCallerIdSources::FreeTelecomControl()
{
    m_telecom.reset();
}

// Events with a result other than "201" are dropped without a log line.
void TCallerIdSources::onEventCID(QObject *, const QString &caller, const QString &callee, const QString &result,
                                  const QString &clSeqno, const QString &miSeqno)
{
    if (result == QStringLiteral("201"))
        Q_EMIT CallerFound(caller, callee, result, clSeqno, miSeqno);
}
