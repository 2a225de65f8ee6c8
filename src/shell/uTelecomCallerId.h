#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The telecom operator's caller-ID control as the main window uses it: log in with the shop's
// account, take a login over from another place, log out, and the incoming-call event. The
// operator's control does not exist on this platform; its stand-in reports every login as
// failed, and tests install a fake through SetTelecomControlFactory.
class TKTPCBizX : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~TKTPCBizX() override = default;

    // 200 or 1000: logged in; 301: the account is logged in at another place.
    virtual int Login(int nServer, const QString &sAuthKey, const QString &sLoginID, const QString &sLoginPwd) = 0;
    virtual int LoginKickOut() = 0;
    virtual void Logout() = 0;
    // The operator's own pages, which the control opens: the account settings (after a login),
    // the sign-up with the application key, the password recovery and the help.
    virtual void SetMyInfo() {}
    virtual void LineJoin(const QString &sAuthKey) { Q_UNUSED(sAuthKey); }
    virtual void FindPasswdEx(int nServer) { Q_UNUSED(nServer); }
    virtual void HelpEx(int nServer) { Q_UNUSED(nServer); }
    // False for the stand-in: the operator's control is not installed here.
    virtual bool Available() const { return true; }

Q_SIGNALS:
    // Raised on the main thread; sResult "201" marks an incoming call.
    void OnEventCID(QObject *ASender, const QString &sCaller, const QString &sCallee, const QString &sResult,
                    const QString &sClSeqno, const QString &sMiSeqno);
};

// Result code of the stand-in: the control is not installed.
inline constexpr int kTelecomControlUnavailable = 900;

using TelecomControlFactory = std::function<std::unique_ptr<TKTPCBizX>()>;
void SetTelecomControlFactory(TelecomControlFactory factory); // empty: the stand-in again
std::unique_ptr<TKTPCBizX> CreateTelecomControl();
