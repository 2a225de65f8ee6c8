#pragma once

#include "foundation/uDBHashMap.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QIODevice;
class QIODevice;

// The card terminal at the counter. One object serves one exchange (a card approval "D1", a
// card cancellation "D2" or a cash receipt "CC") and then the slips of that exchange, which
// go to the terminal's own printer through SendData: create, CardPayment, SendData, drop.
// The settings row of Tb_CardDevice is read afresh by every exchange; every reply frame the
// terminal gives is written to the approval log on a connection of its own, outside the
// caller's transaction. Main thread only: the wait for the terminal keeps the event loop
// running, so callers guard their handlers against re-entry.
class TVanControl
{
public:
    // Milliseconds of a steady clock. The wait's limits are measured on it; tests put a clock
    // of their own in its place.
    using TTickSource = std::function<qint64()>;

    // The frame and the reply live in buffers of this many bytes.
    static constexpr int kBufferSize = 1025;
    static constexpr int kResultOk = 0;
    static constexpr int kResultFail = -999;

    TVanControl();
    ~TVanControl();
    TVanControl(const TVanControl &) = delete;
    TVanControl &operator=(const TVanControl &) = delete;

    // Runs one exchange. 0 when the terminal approved (or when the shop settles cards with
    // another provider's terminal, Device_Div 1, without any exchange), -999 otherwise; every
    // failure has already been shown. VanLogIdx receives the Idx of the approval-log row when
    // one was written and keeps the caller's value otherwise.
    int CardPayment(qint64 CustomerId, const QString &JobDiv, const QString &TotalAmt, const QString &AppAmt,
                    const QString &AppVat, const QString &ADivMonth, const QString &OrgAppDate,
                    const QString &OrgAppNo, qint64 &VanLogIdx);

    // Sends the bytes unchanged over the link that the last CardPayment opened, one byte per
    // write; no framing, no reply. Raises TolviaError when no link is open or a write fails.
    void SendData(const char *AData, int ALength);
    void SendData(const QByteArray &AData) { SendData(AData.constData(), int(AData.size())); }

    void SetTickSource(TTickSource source);

    // The request frame: STX 0xCF 0x20, twenty fields (the first nineteen each followed by FS,
    // the twentieth "N"), ETX and the check byte (XOR of everything after the STX up to the
    // ETX, OR 0x20). Control characters in the texts are dropped so that no field can split
    // or end the frame. Raises when the frame would not fit its buffer.
    static QByteArray RequestFrame(const QString &JobDiv, const QString &TotalAmt, const QString &AppAmt,
                                   const QString &AppVat, const QString &ADivMonth, const QString &OrgAppDate,
                                   const QString &OrgAppNo);
    // The text fields of a stored reply: split at FS, the first three bytes, STX and ETX left
    // out, the last byte (the check byte) never part of a field; each decoded and trimmed.
    static QStringList SplitReply(const QByteArray &reply);
    // The approval-log row of a reply's fields; fields the reply lacks are Null.
    static TDBHashMap VanLogRow(const QStringList &fields, qint64 customerId);

private:
    enum class Link { None, Serial, Tcp };

    bool SelectCardDevice();
    bool OpenDevice();
    // Bytes stored, -999 (NAK, a time limit, an overflowing reply) or -1 (the customer
    // pressed the terminal's escape: five EOTs, then a second of silence).
    int ReceiveReply(QByteArray &reply);
    // True with the byte when one arrived.
    bool readByte(char &byte);
    bool InsertVanList(const QStringList &fields, qint64 customerId, qint64 &vanLogIdx);
    void SendAck();
    void closeLink();

    // Made by the links module on the first connection of their kind.
    std::unique_ptr<QIODevice> AComport;
    std::unique_ptr<QIODevice> ATcpClient;
    TDBHashMapList ACardDeviceInfo;
    Link m_link = Link::None;
    TTickSource m_ticks;
};
