// The updater program itself, started as the shop starts it, against the update service stub:
// a temporary program folder holds a copy of the updater, conf/tolvia.conf and a stand-in for
// the main program that records its arguments. Every run has no display at all (no DISPLAY, no
// QT_QPA_PLATFORM), as a service start would, so the program must not need one to do its work.
#include "UpdateServiceStub.h"
#include "WaitFor.h"

#include "updater/UpdateRun.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using Fault = UpdateServiceStub::Fault;

const QString kToken = QStringLiteral("Shop-Token-42");
const long long kListedTime = 1700000000; // 2023-11-14 22:13:20 UTC
const int kConnectTimeout = 3000;

struct RunOutcome {
    bool finished = false;
    int exitCode = -1;
    QString messages; // what the program said to standard error
    qint64 elapsedMs = 0;
};

class ProgramFolder
{
public:
    ProgramFolder()
    {
        m_folder = m_dir.path() + QStringLiteral("/shop");
        QDir().mkpath(m_folder + QStringLiteral("/conf"));
        const QString updater = QString::fromUtf8(TOLVIA_UPDATER_BINARY);
        const QString copy = path(QStringLiteral("KestrovanUpdater"));
        // A hard link where the file system allows it (the updater is large); never a symbolic
        // link, which would make the build folder the program folder.
        if (::link(QFile::encodeName(updater).constData(), QFile::encodeName(copy).constData()) != 0)
            QFile::copy(updater, copy);
    }

    QString path(const QString &relative) const { return m_folder + u'/' + relative; }
    QString parent() const { return m_dir.path(); }

    void WriteConfig(const QString &url, const QString &caFile, int readTimeout)
    {
        Write(QStringLiteral("conf/tolvia.conf"),
              QStringLiteral("[launch]\ntoken=%1\n[updater]\nurl=%2\nca_file=%3\nconnect_timeout=%4\nread_timeout=%5\n")
                  .arg(kToken, url, caFile)
                  .arg(kConnectTimeout)
                  .arg(readTimeout)
                  .toUtf8());
    }

    void AddStandIn()
    {
        Write(QStringLiteral("tolviaM"), "#!/bin/sh\nd=\"$(dirname \"$0\")\"; printf '%s\\n' \"$@\" > \"$d/launched.part\" && mv \"$d/launched.part\" \"$d/launched.txt\"\n");
        QFile::setPermissions(path(QStringLiteral("tolviaM")), QFile::permissions(path(QStringLiteral("tolviaM")))
                                                                   | QFileDevice::ExeOwner);
    }

    void Write(const QString &relative, const QByteArray &bytes, long long time = 0)
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.flush(); // before the time is set, or writing the buffer would set it again
        if (time)
            file.setFileTime(QDateTime::fromSecsSinceEpoch(time, Qt::UTC), QFileDevice::FileModificationTime);
    }

    QByteArray Read(const QString &relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    long long Time(const QString &relative) const
    {
        return QFileInfo(path(relative)).lastModified().toSecsSinceEpoch();
    }

    // The arguments the stand-in was started with, once it has written them.
    QStringList Launched() const
    {
        QStringList lines;
        WaitFor([&] { return QFileInfo::exists(path(QStringLiteral("launched.txt"))); }, 5000);
        QFile file(path(QStringLiteral("launched.txt")));
        if (file.open(QIODevice::ReadOnly))
            lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        return lines;
    }

    // Files that the downloads left behind beside their targets.
    QStringList Leftovers() const
    {
        QStringList found;
        QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot;
        for (const QString &folder : {QString(), QStringLiteral("lib"), QStringLiteral("data")})
            for (const QString &name : QDir(path(folder)).entryList({QStringLiteral("*.download")}, filters))
                found << name;
        return found;
    }

    RunOutcome Run(const QStringList &arguments = {}, int deadlineMs = 30000) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "TOLVIA_HOME"})
            env.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_dir.path());
        process.start(path(QStringLiteral("KestrovanUpdater")), arguments);
        RunOutcome outcome;
        QElapsedTimer clock;
        clock.start();
        outcome.finished = process.waitForStarted(5000) && process.waitForFinished(deadlineMs);
        outcome.elapsedMs = clock.elapsed();
        if (!outcome.finished) {
            process.kill();
            process.waitForFinished(5000);
        }
        outcome.exitCode = process.exitCode();
        outcome.messages = QString::fromUtf8(process.readAllStandardError());
        return outcome;
    }

private:
    QTemporaryDir m_dir;
    QString m_folder;
};

// The second argument names the target, the third the file moved onto it; the first is not used.
QStringList MoveArguments(const ProgramFolder &folder)
{
    return {QStringLiteral("-"), folder.path(QStringLiteral("moved")), folder.path(QStringLiteral("incoming"))};
}

// A shop PC as the updater finds it: the update service, and a program folder set up to use it.
struct Installation {
    explicit Installation(bool trustStub = true, int readTimeout = 30000)
        : service(certs.path())
    {
        shop.AddStandIn();
        shop.WriteConfig(service.url(), trustStub ? service.caFile() : QString(), readTimeout);
    }

    QTemporaryDir certs;
    UpdateServiceStub service;
    ProgramFolder shop;
};

bool SaysFailure(const RunOutcome &outcome)
{
    return outcome.messages.contains(QStringLiteral("프로그램 업데이트에 실패하였습니다"));
}

class UpdaterProgram : public ::testing::Test
{
protected:
    void AddFile(const std::string &path, const std::string &content, bool lowerCaseCrc = false)
    {
        stub.AddFile({path, content, kListedTime, lowerCaseCrc});
    }

    void ExpectLaunchedWithToken() const
    {
        EXPECT_EQ(program.Launched(), QStringList{kToken});
    }

    Installation installation;
    UpdateServiceStub &stub = installation.service;
    ProgramFolder &program = installation.shop;
};

} // namespace

TEST_F(UpdaterProgram, BringsMissingAndOlderFilesKeepsCurrentOnesAndStartsTheMainProgram)
{
    AddFile("data/missing.txt", "new file in a new folder");
    AddFile("lib/older.bin", "the newer build", true);
    AddFile("current.txt", "what the service has");
    program.Write(QStringLiteral("lib/older.bin"), "the older build", kListedTime - 1);
    program.Write(QStringLiteral("current.txt"), "what the shop has", kListedTime);
    program.Write(QStringLiteral("incoming"), "moved after the update");

    const RunOutcome outcome = program.Run(MoveArguments(program));

    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_FALSE(SaysFailure(outcome)) << outcome.messages.toStdString();
    EXPECT_EQ(program.Read(QStringLiteral("data/missing.txt")), "new file in a new folder");
    EXPECT_EQ(program.Read(QStringLiteral("lib/older.bin")), "the newer build");
    EXPECT_EQ(program.Time(QStringLiteral("lib/older.bin")), kListedTime); // current at the next start
    EXPECT_EQ(program.Read(QStringLiteral("current.txt")), "what the shop has");
    EXPECT_EQ(stub.Downloads("current.txt"), 0);
    EXPECT_EQ(program.Read(QStringLiteral("moved")), "moved after the update");
    EXPECT_FALSE(QFileInfo::exists(program.path(QStringLiteral("incoming"))));
    EXPECT_TRUE(program.Leftovers().isEmpty()) << program.Leftovers().join(u' ').toStdString();
    ExpectLaunchedWithToken();

    // The list request as the service expects it.
    EXPECT_EQ(stub.ListRequestMethod(), "POST");
    EXPECT_EQ(stub.ListRequestBody(), "");
    EXPECT_EQ(stub.ListRequestHeaders()["content-type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(stub.ListRequestHeaders()["user-agent"], "Mozilla/5.0(Vosku Quarvel)");
}

TEST_F(UpdaterProgram, RetriesAFailedDownloadAndNeverDamagesTheInstalledFile)
{
    const struct {
        const char *name;
        std::vector<Fault> faults;
        bool installed;
    } cases[] = {
        {"wrong size, then good", {Fault::WrongSize}, true},
        {"dropped twice, then good", {Fault::Dropped, Fault::Dropped}, true},
        {"wrong CRC three times", {Fault::WrongCrc, Fault::WrongCrc, Fault::WrongCrc}, false},
        {"wrong size three times", {Fault::WrongSize, Fault::WrongSize, Fault::WrongSize}, false},
        {"dropped three times", {Fault::Dropped, Fault::Dropped, Fault::Dropped}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Installation site;
        UpdateServiceStub &service = site.service;
        ProgramFolder &shop = site.shop;
        service.AddFile({"lib/parlun", "the new speech program", kListedTime, false});
        service.FailNext("lib/parlun", c.faults);
        shop.Write(QStringLiteral("lib/parlun"), "the installed one", kListedTime - 3600);

        const RunOutcome outcome = shop.Run();

        ASSERT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(shop.Read(QStringLiteral("lib/parlun")), c.installed ? "the new speech program" : "the installed one");
        EXPECT_EQ(shop.Time(QStringLiteral("lib/parlun")), c.installed ? kListedTime : kListedTime - 3600);
        EXPECT_EQ(service.Downloads("lib/parlun"), c.installed ? int(c.faults.size()) + 1 : 3);
        EXPECT_EQ(SaysFailure(outcome), !c.installed) << outcome.messages.toStdString();
        EXPECT_TRUE(shop.Leftovers().isEmpty()) << shop.Leftovers().join(u' ').toStdString();
        EXPECT_EQ(shop.Launched(), QStringList{kToken});
    }
}

TEST_F(UpdaterProgram, EndsWithinItsTimeoutsWhenTheServiceStalls)
{
    const int readTimeout = 1000;
    enum Stall { TlsNeverStarts, ListNeverComes, DownloadsStopHalfWay };
    const struct {
        const char *name;
        Stall stall;
        bool failureShown;
    } cases[] = {
        {"the service accepts and never starts TLS", TlsNeverStarts, false},
        {"the list never comes", ListNeverComes, false},
        {"every download stops half-way", DownloadsStopHalfWay, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Installation site(true, readTimeout);
        UpdateServiceStub &service = site.service;
        ProgramFolder &shop = site.shop;
        service.AddFile({"tolvia.dat", "a file of the program", kListedTime, false});
        // A listening socket that nobody serves: the system completes the connection and then
        // nothing more ever comes.
        QTcpServer silent;
        if (c.stall == TlsNeverStarts) {
            ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
            shop.WriteConfig(QStringLiteral("https://127.0.0.1:%1").arg(silent.serverPort()), service.caFile(),
                             readTimeout);
        }
        if (c.stall == ListNeverComes)
            service.StallList();
        if (c.stall == DownloadsStopHalfWay)
            service.FailNext("tolvia.dat", {Fault::Stalled, Fault::Stalled, Fault::Stalled});

        // The stub stays silent until it ends, far longer than the deadline: only the updater's own
        // time-outs (three tries of one second or one connection of three at most, besides the
        // start) can end the run in time.
        const RunOutcome outcome = shop.Run({}, 20000);

        ASSERT_TRUE(outcome.finished);
        EXPECT_EQ(SaysFailure(outcome), c.failureShown) << outcome.messages.toStdString();
        EXPECT_EQ(shop.Read(QStringLiteral("tolvia.dat")), "<missing>");
        EXPECT_EQ(shop.Launched(), QStringList{kToken});
    }
}

TEST_F(UpdaterProgram, RefusesPathsOutsideTheProgramFolderAndAddressesOffTheServiceHost)
{
    const QString outsideName = QStringLiteral("tolvia-updater-") + QUuid::createUuid().toString(QUuid::Id128);
    AddFile("../" + outsideName.toStdString(), "must never be written");
    AddFile("/tmp/" + outsideName.toStdString(), "must never be written");
    AddFile("kestrovanupdater", "the updater replaces itself never");
    AddFile("good.txt", "fetched");

    const RunOutcome outcome = program.Run();

    ASSERT_TRUE(outcome.finished);
    EXPECT_FALSE(QFileInfo::exists(program.parent() + u'/' + outsideName));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/") + outsideName));
    EXPECT_EQ(stub.Downloads("../" + outsideName.toStdString()), 0);
    EXPECT_EQ(stub.Downloads("/tmp/" + outsideName.toStdString()), 0);
    EXPECT_EQ(stub.Downloads("kestrovanupdater"), 0);
    EXPECT_EQ(program.Read(QStringLiteral("good.txt")), "fetched");
    EXPECT_TRUE(SaysFailure(outcome)) << outcome.messages.toStdString();
    ExpectLaunchedWithToken();
}

TEST_F(UpdaterProgram, DownloadsNothingFromAnotherHostOrAnUntrustedCertificate)
{
    const struct {
        const char *name;
        bool trustStub;
        std::string baseUrl;
        bool failureShown;
    } cases[] = {
        {"baseUrl on another host", true, "https://127.0.0.2:1/files/", true},
        {"baseUrl over plain http", true, "http://127.0.0.1:1/files/", true},
        {"the stub's certificate not trusted", false, "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Installation site(c.trustStub);
        UpdateServiceStub &service = site.service;
        ProgramFolder &shop = site.shop;
        service.AddFile({"tolvia.dat", "a file of the program", kListedTime, false});
        if (!c.baseUrl.empty())
            service.SetBaseUrl(c.baseUrl);

        const RunOutcome outcome = shop.Run();

        ASSERT_TRUE(outcome.finished);
        EXPECT_EQ(shop.Read(QStringLiteral("tolvia.dat")), "<missing>");
        EXPECT_EQ(service.Downloads("tolvia.dat"), 0);
        EXPECT_EQ(SaysFailure(outcome), c.failureShown) << outcome.messages.toStdString();
        EXPECT_EQ(shop.Launched(), QStringList{kToken});
    }
}

TEST_F(UpdaterProgram, AnswersOfTheListService)
{
    const struct {
        const char *name;
        std::string answer;
        const char *message; // nullptr: nothing shown
    } cases[] = {
        {"an error code", R"({"result":"7"})", "result =7"},
        {"a numeric error code", R"({"result":12})", "result =12"},
        {"no result", R"({"baseUrl":"x"})", "응답값 오류"},
        {"not JSON", "<html>busy</html>", nullptr},
        {"nothing to update", R"({"result":"0","baseUrl":"","fileCount":0,"fileArray":[]})", nullptr},
        {"a count past the entries", R"({"result":"0","baseUrl":"","fileCount":2,"fileArray":[)"
                                     R"({"filePath":"a","fileEncodePath":"a","fileSize":1,"fileTime":1,"fileCRC":"0"}]})",
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Installation site;
        UpdateServiceStub &service = site.service;
        ProgramFolder &shop = site.shop;
        service.SetListAnswer(c.answer);
        shop.Write(QStringLiteral("incoming"), "stays");

        const RunOutcome outcome = shop.Run(MoveArguments(shop));

        ASSERT_TRUE(outcome.finished);
        EXPECT_EQ(service.ListRequests(), 1);
        if (c.message)
            EXPECT_TRUE(outcome.messages.contains(QString::fromUtf8(c.message))) << outcome.messages.toStdString();
        else
            EXPECT_FALSE(outcome.messages.contains(QStringLiteral("[message]"))) << outcome.messages.toStdString();
        // Nothing was updated, so the file named on the command line is not moved.
        EXPECT_EQ(shop.Read(QStringLiteral("incoming")), "stays");
        EXPECT_EQ(shop.Launched(), QStringList{kToken});
    }
}

TEST_F(UpdaterProgram, SaysSoAndFailsWhenTheMainProgramIsMissing)
{
    QFile::remove(program.path(QStringLiteral("tolviaM")));

    const RunOutcome outcome = program.Run();

    ASSERT_TRUE(outcome.finished);
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.messages.contains(QStringLiteral("톨비아 프로그램을 찾을 수 없습니다")))
        << outcome.messages.toStdString();
    EXPECT_TRUE(outcome.messages.contains(program.path(QStringLiteral("tolviaM"))));
}
