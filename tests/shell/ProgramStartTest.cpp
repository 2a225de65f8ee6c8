// Runs the built main program on a temporary base folder, offscreen, and looks at what it leaves.
#include "ShellDb.h"
#include "WaitFor.h"

#include "foundation/uDataModule.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kToken = QStringLiteral("TolviaLaunch-5B7E");

class ProgramStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("home"));
    }
    void TearDown() override { TfDataModule::RemoveDefinition(); }

    QString home() const { return dir.path() + QStringLiteral("/home/"); }

    // autoClose: every dialog is reported on stderr and closed (the program's test hook).
    std::unique_ptr<QProcess> start(const QStringList &arguments, bool autoClose = true)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TOLVIA_HOME"), home());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (autoClose)
            env.insert(QStringLiteral("TOLVIA_TEST_AUTOCLOSE"), QStringLiteral("1"));
        else
            env.remove(QStringLiteral("TOLVIA_TEST_AUTOCLOSE"));
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(TOLVIA_MAIN_PROGRAM), arguments);
        EXPECT_TRUE(process->waitForStarted(10000));
        return process;
    }

    static QString finish(QProcess &process)
    {
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return QString::fromUtf8(process.readAllStandardError());
    }

    QString logText() const
    {
        QFile file(home() + QStringLiteral("log/톨비아.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ProgramStart, WithoutTheTokenItEndsSilently)
{
    for (const QStringList &arguments : {QStringList(), QStringList{QStringLiteral("tolvialaunch-5b7e")}}) {
        auto process = start(arguments);
        const QString shown = finish(*process);
        EXPECT_FALSE(shown.contains(QStringLiteral("[modal]"))) << shown.toStdString();
        EXPECT_EQ(process->exitCode(), 0);
        // Nothing was set up: no log, no database.
        EXPECT_TRUE(QDir(home()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }
}

TEST_F(ProgramStart, OnAnEmptyFolderItMakesTheShopAndShowsTheLogin)
{
    auto process = start({kToken});
    const QString shown = finish(*process);
    // The login dialog with the first-run users, the administrator among them.
    EXPECT_TRUE(shown.contains(QStringLiteral("[modal] fLogin:"))) << shown.toStdString();
    for (const char *user : {"=admin", "=user1", "=user2", "=user3"})
        EXPECT_TRUE(shown.contains(QLatin1String(user))) << user;

    const QString database = home() + QStringLiteral("data/tolvia.db3");
    ASSERT_TRUE(QFile::exists(database));
    TConnectionDefinition definition;
    definition.Database = database;
    TfDataModule::RegisterDefinition(definition);
    EXPECT_EQ(CountOf(QStringLiteral("Select Count(*) From Tb_User Where Status = 0")), 4);
    EXPECT_EQ(CountOf(QStringLiteral("Select Count(*) From Tb_Good")), 540);
    EXPECT_EQ(CountOf(QStringLiteral("Select Count(*) From Tb_Version")), 1);
    TfDataModule::CloseManager();

    const QString log = logText();
    EXPECT_TRUE(log.contains(QStringLiteral("데이터베이스를 템플릿에서 만들었습니다."))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("새 매장의 기본 데이터를 만들었습니다.")));
    EXPECT_TRUE(log.contains(QStringLiteral("로그인 없이 종료합니다.")));
    EXPECT_FALSE(log.contains(QStringLiteral("81dc9bdb52d04dc20036dbd8313ed055")));
    // The window never showed: no local backup was made.
    EXPECT_TRUE(QDir(home() + QStringLiteral("backup")).entryList(QDir::Files).isEmpty());

    // A second start finds the database and leaves it as it is.
    auto again = start({kToken});
    finish(*again);
    const QString second = logText();
    EXPECT_EQ(second.count(QStringLiteral("데이터베이스를 템플릿에서 만들었습니다.")), 1);
}

TEST_F(ProgramStart, ASecondCopyShowsTheMessageAndEnds)
{
    auto first = start({kToken}, false);
    // The first copy holds the lock once it has written its first log line.
    ASSERT_TRUE(WaitFor([this] { return logText().contains(QStringLiteral("톨비아를 시작합니다.")); }, 30000));
    for (const QStringList &arguments : {QStringList{kToken}, QStringList()}) {
        auto second = start(arguments);
        const QString shown = finish(*second);
        EXPECT_TRUE(shown.contains(QStringLiteral("[modal] fAlertBox: 톨비아가 이미 실행중입니다."))) << shown.toStdString();
    }
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(logText().count(QStringLiteral("톨비아를 시작합니다.")), 1);
    first->kill();
    first->waitForFinished(10000);
    // A copy that was killed leaves its lock file behind, but not its lock: the next one starts.
    auto next = start({kToken});
    const QString shown = finish(*next);
    EXPECT_FALSE(shown.contains(QStringLiteral("톨비아가 이미 실행중입니다."))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("[modal] fLogin"))) << shown.toStdString();
}

TEST_F(ProgramStart, ADamagedDatabaseIsReportedAndLeftAsItIs)
{
    QDir().mkpath(home() + QStringLiteral("data"));
    QFile damaged(home() + QStringLiteral("data/tolvia.db3"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    const QByteArray bytes = QByteArray("SQLite format 3") + QByteArray(1, '\0') + QByteArray(8192, '\x5a');
    damaged.write(bytes);
    damaged.close();

    auto process = start({kToken});
    const QString shown = finish(*process);
    EXPECT_TRUE(shown.contains(QStringLiteral("[modal] fAlertBox: 데이터베이스 파일이 손상되었습니다."))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("[modal] fLogin"))) << shown.toStdString();
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(damaged.readAll(), bytes);
    EXPECT_TRUE(logText().contains(QStringLiteral("데이터베이스 파일이 손상되었습니다"))) << logText().toStdString();
}

TEST_F(ProgramStart, AShopFolderThatCannotBeWrittenIsReportedAtTheStart)
{
    // A plain file where a folder must be: nothing can be made under it (whoever runs the test).
    struct Case
    {
        const char *blocked;   // the file put in the way, under the temporary folder
        const char *home;      // the shop folder given to the program
    };
    for (const Case &c : {Case{"blocked", "blocked/shop/"}, Case{"home/data", "home/"}}) {
        QFile file(dir.path() + u'/' + QLatin1String(c.blocked));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TOLVIA_HOME"), dir.path() + u'/' + QLatin1String(c.home));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TOLVIA_TEST_AUTOCLOSE"), QStringLiteral("1"));
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(TOLVIA_MAIN_PROGRAM), {kToken});
        const QString shown = finish(*process);
        EXPECT_TRUE(shown.contains(QStringLiteral("[modal] fAlertBox: 매장 폴더에 쓸 수 없습니다."))) << c.blocked << ": " << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("[modal] fLogin"))) << c.blocked;
        file.remove();
    }
}
