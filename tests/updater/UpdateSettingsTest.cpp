#include "updater/UpdateRun.h"
#include "updater/UpdateSettings.h"

#include "SilentUpdateView.h"
#include "TempShop.h"

#include "foundation/uLog.h"

#include <QFile>
#include <QRegularExpression>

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

// A path of the file list that holds a backslash-n pair with a made-up log line behind it stays
// on the one line that logs its refusal: outside text keeps no pair for the log to break at.
TEST(UpdateLog, WritesOutsideTextOnOneLine)
{
    TempShop shop(false);
    const QString logFile = shop.path(QStringLiteral("log/KestrovanUpdater.log"));
    ConfigureLogger(logFile, false);
    SilentView view;
    UpdateRun run(UpdateSettings(), shop.path(QStringLiteral("program")), view);
    const QString forged = QStringLiteral("[2026-01-01 00:00:00.000] error - forged line");
    run.ReadFileList(QStringLiteral(R"({"result":"0","baseUrl":"","fileCount":1,"fileArray":[{"filePath":"x\\n%1\r",)"
                                    R"("fileEncodePath":"x","fileSize":1,"fileTime":1,"fileCRC":"0"}]})")
                         .arg(forged)
                         .toUtf8());
    CloseLogger();
    QFile file(logFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << text.toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("KestrovanUpdater.CheckNeedUpdate Refused path from the file list: x\\x5Cn")
                                  + forged + QStringLiteral("\\x0D")))
        << text.toStdString();
    EXPECT_EQ(run.nUpdateNeedCount, 1);
}
