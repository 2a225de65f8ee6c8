#pragma once

#include "shell/uTelecomCallerId.h"

#include <QList>
#include <QStringList>

// The telecom operator's caller-ID control as the tests play it (Install makes the program create
// it in place of the platform's stand-in): it records what the program
// asks of it and raises the incoming-call event when the test says. One instance at a time.
class FakeTelecom : public TKTPCBizX
{
public:
    FakeTelecom() { current = this; }
    ~FakeTelecom() override
    {
        if (current == this)
            current = nullptr;
    }
    int Login(int server, const QString &key, const QString &id, const QString &pwd) override
    {
        logins.append(QStringList{QString::number(server), key, id, pwd});
        return loginResult;
    }
    int LoginKickOut() override
    {
        ++kickOuts;
        return kickOutResult;
    }
    void Logout() override { ++logouts; }
    void SetMyInfo() override { pages.append(QStringLiteral("SetMyInfo")); }
    void LineJoin(const QString &key) override { pages.append(QStringLiteral("LineJoin ") + key); }
    void FindPasswdEx(int server) override { pages.append(QStringLiteral("FindPasswdEx %1").arg(server)); }
    void HelpEx(int server) override { pages.append(QStringLiteral("HelpEx %1").arg(server)); }

    void Call(const QString &caller, const QString &callee = QStringLiteral("07012341234"),
              const QString &result = QStringLiteral("201"))
    {
        Q_EMIT OnEventCID(this, caller, callee, result, QStringLiteral("CL1"), QStringLiteral("MI1"));
    }

    static void Install()
    {
        logins.clear();
        pages.clear();
        loginResult = 200;
        kickOutResult = 200;
        kickOuts = logouts = 0;
        SetTelecomControlFactory([] { return std::make_unique<FakeTelecom>(); });
    }
    static void Remove() { SetTelecomControlFactory({}); }

    static inline FakeTelecom *current = nullptr;
    static inline QList<QStringList> logins;
    static inline QStringList pages;
    static inline int loginResult = 200;
    static inline int kickOutResult = 200;
    static inline int kickOuts = 0;
    static inline int logouts = 0;
};
