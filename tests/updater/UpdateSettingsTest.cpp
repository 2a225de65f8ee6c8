#include "updater/UpdateRun.h"
#include "updater/UpdateSettings.h"

#include "TempShop.h"

#include <gtest/gtest.h>

TEST(UpdatePaths, AcceptOnlyRelativePathsInsideTheProgramFolder)
{
    const struct {
        QString path;
        bool accepted;
    } cases[] = {
        {QStringLiteral("tolviaM"), true},
        {QStringLiteral("lib/parlun"), true},
        {QStringLiteral("template/init.tolvia.db3"), true},
        {QStringLiteral("images/사진 1.png"), true},
        {QStringLiteral(""), false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("../x"), false},
        {QStringLiteral("lib/../../x"), false},
        {QStringLiteral("lib/.."), false},
        {QStringLiteral("./x"), false},
        {QStringLiteral("lib//x"), false},
        {QStringLiteral("lib/"), false},
        {QStringLiteral("lib\\..\\x"), false},
        {QStringLiteral("C:/Windows/x"), false},
        {QStringLiteral("c:x"), false},
        {QStringLiteral("x") + QChar(0) + QStringLiteral("y"), false},
        {QStringLiteral("x\ny"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsSafeRelativePath(c.path), c.accepted) << c.path.toStdString();
}

TEST(UpdatePaths, DownloadsStayOnTheServiceHost)
{
    const QUrl service(QStringLiteral("https://update.example:8443/api"));
    const struct {
        QString address;
        bool accepted;
    } cases[] = {
        {QStringLiteral("https://update.example:8443/files/a"), true},
        {QStringLiteral("https://UPDATE.example:8443/files/a"), true},
        {QStringLiteral("http://update.example:8443/files/a"), false},
        {QStringLiteral("https://update.example/files/a"), false},
        {QStringLiteral("https://other.example:8443/files/a"), false},
        {QStringLiteral("https://update.example:8443@other.example/a"), false},
        {QStringLiteral("https://user@update.example:8443/a"), false},
        {QStringLiteral("file:///etc/passwd"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsOnServiceHost(QUrl(c.address, QUrl::StrictMode), service), c.accepted) << c.address.toStdString();
}

TEST(UpdateSettings, ReadsTheUpdaterSectionWithBoundedTimeouts)
{
    TempShop shop(false);
    shop.writeConfig(QStringLiteral("[launch]\ntoken=Shop-7\n[updater]\nurl=https://u.example\nca_file=conf/ca.pem\n"
                                    "connect_timeout=2500\nread_timeout=0\n"));
    const UpdateSettings settings = UpdateSettings::Read(shop.path(QStringLiteral("conf/tolvia.conf")));
    EXPECT_EQ(settings.LaunchToken, QStringLiteral("Shop-7"));
    EXPECT_EQ(settings.ServiceUrl, QStringLiteral("https://u.example"));
    EXPECT_EQ(settings.CaFile, shop.path(QStringLiteral("conf/ca.pem")));
    EXPECT_EQ(settings.ConnectTimeout, 2500);
    EXPECT_EQ(settings.ReadTimeout, 30000); // no time-out at all is not a choice

    shop.writeConfig(QString());
    const UpdateSettings defaults = UpdateSettings::Read(shop.path(QStringLiteral("conf/tolvia.conf")));
    EXPECT_EQ(defaults.LaunchToken, QStringLiteral("TolviaLaunch-5B7E"));
    EXPECT_TRUE(defaults.ServiceUrl.isEmpty());
    EXPECT_EQ(defaults.ConnectTimeout, 5000);
}

TEST(UpdateLog, WritesOutsideTextOnOneLine)
{
    EXPECT_EQ(LogSafe(QStringLiteral("a\nb\r\\n가\x7f")), QStringLiteral("a\\x0ab\\x0d\\\\n가\\x7f"));
}
