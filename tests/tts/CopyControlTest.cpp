#include "ParlunProcess.h"
#include "WaitFor.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// A copy that speaks aloud into a FIFO: it can only go on while the test reads, so the test
// sees at once whether it speaks, rests or has ended. The program runs under a name of its own,
// so that -k and -ka reach only the copies of this test, never those of tests beside it.
class SpeakingCopy
{
public:
    SpeakingCopy(const QTemporaryDir &dir, const QString &name) : m_program(dir.filePath(name))
    {
        QFile::copy(parlunProgram(), m_program);
        QFile::setPermissions(m_program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString fifo = dir.filePath("device.fifo");
        ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
        m_fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ALSA_CONFIG_PATH", writeAlsaFileConfig(dir.path(), fifo));
        environment.insert("XDG_RUNTIME_DIR", dir.path());
        m_environment = environment;
        m_process.setProcessEnvironment(environment);
        QString text;
        for (int i = 0; i < 40; ++i)
            text += QString::fromUtf8("세탁물이 준비되었습니다. ");
        m_process.start(m_program, {"-n", "korean", "-t", text});
    }
    ~SpeakingCopy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Bytes read from the device within the time given.
    qint64 readFor(int ms)
    {
        qint64 total = 0;
        QDeadlineTimer deadline(ms);
        char buffer[8192];
        while (!deadline.hasExpired()) {
            const ssize_t n = ::read(m_fd, buffer, sizeof(buffer));
            if (n > 0)
                total += n;
            else
                QThread::msleep(2);
        }
        return total;
    }
    bool waitForSound() { return WaitFor([&] { return readFor(20) > 0; }, 15000); }
    QProcessEnvironment environment() const { return m_environment; }
    QProcess &process() { return m_process; }
    ParlunResult run(const QStringList &arguments) { return runParlun(arguments, {}, m_environment, m_program); }
    QString program() const { return m_program; }

private:
    QString m_program;
    QProcess m_process;
    QProcessEnvironment m_environment;
    int m_fd = -1;
};

} // namespace

TEST(ParlunCopies, PauseResumeAndKill)
{
    QTemporaryDir dir;
    SpeakingCopy speaking(dir, "parlun-pause");
    ASSERT_TRUE(speaking.waitForSound());
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(dir.filePath(QStringLiteral("parlun/%1.sock").arg(speaking.process().processId()))); }));

    const ParlunResult pause = speaking.run({"-pr"});
    EXPECT_EQ(pause.exitCode, 0);
    EXPECT_EQ(pause.out, "");
    // Paused: once what was queued is read, nothing more comes, and the copy keeps running.
    EXPECT_TRUE(WaitFor([&] { return speaking.readFor(400) == 0; }, 8000));
    EXPECT_EQ(speaking.process().state(), QProcess::Running);

    ASSERT_EQ(speaking.run({"-pr"}).exitCode, 0);
    EXPECT_TRUE(speaking.waitForSound()) << "resumed";

    const ParlunResult kill = speaking.run({"-k"});
    EXPECT_EQ(kill.exitCode, 0);
    EXPECT_EQ(kill.out, "");
    ASSERT_TRUE(WaitFor([&] {
        speaking.readFor(5);
        return speaking.process().state() == QProcess::NotRunning;
    }, 10000));
    EXPECT_EQ(speaking.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(speaking.process().exitCode(), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("parlun/%1.sock").arg(speaking.process().processId()))));
}

TEST(ParlunCopies, QueuedCopyWaitsForTheSpeakingOne)
{
    QTemporaryDir dir;
    SpeakingCopy speaking(dir, "parlun-queue");
    ASSERT_TRUE(speaking.waitForSound());
    const QString out = dir.filePath("queued.wav");
    QProcess queued;
    queued.setProcessEnvironment(speaking.environment());
    queued.start(speaking.program(), {"-q", "-n", "korean", "-t", QString::fromUtf8("다음 차례"), "-w", out});
    ASSERT_TRUE(queued.waitForStarted());
    // The speaking copy is held by the device; the queued one must not start its work.
    EXPECT_FALSE(queued.waitForFinished(1500));
    EXPECT_FALSE(QFile::exists(out));

    ASSERT_EQ(speaking.run({"-ka"}).exitCode, 0);
    ASSERT_TRUE(WaitFor([&] {
        speaking.readFor(5);
        return speaking.process().state() == QProcess::NotRunning;
    }, 10000));
    ASSERT_TRUE(queued.waitForFinished(15000));
    EXPECT_EQ(queued.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(out));
}
