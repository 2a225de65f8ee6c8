#pragma once

#include "foundation/uDBHashMap.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QIODevice;
class TKTPCBizX;

// The two sources of incoming-call numbers that the main window owns: the caller-ID device on a
// serial port and the telecom operator's control. Every accepted call leaves as CallerFound,
// which the main window hands to the caller-ID pop-up. Failures are only logged: the counter
// goes on without caller ID.
class TCallerIdSources : public QObject
{
    Q_OBJECT
public:
    explicit TCallerIdSources(QObject *parent = nullptr);
    ~TCallerIdSources() override;

    // Restarts caller ID from the settings row of Tb_CidInfo; a failure is logged.
    void SelectCidInfo();
    // The same from rows already read (the first row counts).
    void ApplyCidInfo(const TDBHashMapList &rows);

    void StartDialvent();
    void StopDialvent();
    void StartKTPBiz(const QString &loginId, const QString &loginPwd);
    void StopKTPBiz();
    // Frees the telecom control (the stop sequence).
    void FreeTelecomControl();

    void SetPortName(const QString &portName) { m_portName = portName; }
    QString PortName() const { return m_portName; }
    bool DialventOpen() const;
    TKTPCBizX *TelecomControl() const { return m_telecom.get(); }

    // The 22 bytes the device wants after the port opened.
    static QByteArray StartFrame();

Q_SIGNALS:
    void CallerFound(const QString &sCaller, const QString &sCallee, const QString &sResult,
                     const QString &sClSeqno, const QString &sMiSeqno);

private:
    void DialventAfterOpen();
    void DialventRxChar();
    void ParsingDialvent();
    void onEventCID(QObject *sender, const QString &caller, const QString &callee, const QString &result,
                    const QString &clSeqno, const QString &miSeqno);
    void clearBuffer();

    static constexpr int kRecvBufSize = 1025;

    QString m_portName = QStringLiteral("COM1");
    // Made by the links module when the device is first started.
    QIODevice *m_dialvent = nullptr;
    QByteArray ADialventRecvBuf;
    int ADialventRecvCount = 0;
    std::unique_ptr<TKTPCBizX> m_telecom;
};
