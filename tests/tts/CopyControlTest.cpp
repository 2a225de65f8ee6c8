#include "OwnDisplay.h"
#include "ParlunProcess.h"
#include "WaitFor.h"
#include "uTray.h"
#include "uWave.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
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
    SpeakingCopy(const QTemporaryDir &dir, const QString &name, const QStringList &options = {},
                 const QString &display = QString(), int sentences = 40)
        : m_program(dir.filePath(name))
    {
        QFile::copy(parlunProgram(), m_program);
        QFile::setPermissions(m_program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The desktop module (the tray) goes where the program looks for it: beside itself.
        QFile::copy(QFileInfo(parlunProgram()).path() + QStringLiteral("/libparlun_desktop.so"),
                    dir.filePath("libparlun_desktop.so"));
        const QString fifo = dir.filePath("device.fifo");
        ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
        m_fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ALSA_CONFIG_PATH", writeAlsaFileConfig(dir.path(), fifo));
        environment.insert("XDG_RUNTIME_DIR", dir.path());
        if (!display.isEmpty())
            environment.insert("DISPLAY", display);
        m_environment = environment;
        m_process.setProcessEnvironment(environment);
        QString text;
        for (int i = 0; i < sentences; ++i)
            text += QString::fromUtf8("세탁물이 준비되었습니다. ");
        // No sentences: the options name the text (a subtitle file).
        m_process.start(m_program, options + QStringList{"-n", "korean"} + (sentences > 0 ? QStringList{"-t", text} : QStringList()));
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
    // A little of what the copy speaks (at most one read): the copy goes on slowly.
    qint64 trickle()
    {
        char buffer[2048];
        const ssize_t n = ::read(m_fd, buffer, sizeof(buffer));
        return n > 0 ? n : 0;
    }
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
    EXPECT_TRUE(WaitFor([&] { return speaking.readFor(400) == 0; }, 10000));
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

namespace {

QString firstWindowNamed(const QString &pattern)
{
    return Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern}).section(u'\n', 0, 0);
}

} // namespace

// With -tray the speaking copy's icon docks in the desktop's tray (a freedesktop tray host on a
// display of the test's own), its hint the product and the share spoken; a click on it opens
// the menu, and its Stop ends the copy at once.
TEST(ParlunTray, TheIconDocksInTheTrayAndItsStopEndsTheSpeakingCopy)
{
    OwnDisplay display;
    ASSERT_TRUE(display.Started()) << display.Reason().toStdString();
    ASSERT_TRUE(display.StartOwner(QStringLiteral("trayer"),
                                   {"--edge", "top", "--align", "left", "--widthtype", "request", "--height", "24",
                                    "--SetDockType", "false", "--SetPartialStrut", "false", "--transparent", "false"},
                                   "_NET_SYSTEM_TRAY_S0"))
        << display.Reason().toStdString();
    const DisplayScope onIt(display.Name());
    QTemporaryDir dir;
    SpeakingCopy speaking(dir, "parlun-tray", {"-tray"}, display.Name(), 400);
    ASSERT_TRUE(WaitFor([&] { return speaking.trickle() > 0; }, 15000)) << "the copy does not speak";

    QString icon;
    ASSERT_TRUE(WaitFor(
        [&] {
            speaking.trickle();
            icon = firstWindowNamed(QStringLiteral("^Vocalinda \\[[0-9]+%\\]$"));
            if (icon.isEmpty() || display.ParentOf(icon.toUInt()) == display.Root())
                return false;
            // Docked, and given its place in the tray: a whole icon's width.
            const QString geometry = Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), icon});
            return geometry.contains(QStringLiteral("WIDTH=22\n"));
        },
        15000))
        << "no icon docked in the tray (" << icon.toStdString() << ")";
    const QImage screen = display.Grab();
    const QDir shots(QStringLiteral(TOLVIA_SCREENSHOT_DIR "/tts"));
    QDir().mkpath(shots.path());
    EXPECT_TRUE(screen.save(shots.filePath(QStringLiteral("tray.png"))));

    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), icon, QStringLiteral("11"), QStringLiteral("11")});
    Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    QString menu;
    ASSERT_TRUE(WaitFor(
        [&] {
            speaking.trickle();
            menu = firstWindowNamed(QStringLiteral("^Vocalinda menu$"));
            return !menu.isEmpty();
        },
        10000))
        << "no menu";
    // Stop is its first row. The picture once the menu has drawn itself: more than one colour in its place.
    const auto drawn = [&] {
        QRect place;
        for (const QString &line : Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), menu}).split(u'\n')) {
            const int value = line.section(u'=', 1).toInt();
            if (line.startsWith(QStringLiteral("X=")))
                place.moveLeft(value);
            else if (line.startsWith(QStringLiteral("Y=")))
                place.moveTop(value);
            else if (line.startsWith(QStringLiteral("WIDTH=")))
                place.setWidth(value);
            else if (line.startsWith(QStringLiteral("HEIGHT=")))
                place.setHeight(value);
        }
        const QImage shown = display.Grab().copy(place);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != shown.pixel(0, 0))
                    return true;
        return false;
    };
    EXPECT_TRUE(WaitFor([&] { speaking.trickle(); return drawn(); }, 10000)) << "the menu drew itself";
    display.Grab().save(shots.filePath(QStringLiteral("tray-menu.png")));
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), menu, QStringLiteral("40"), QStringLiteral("16")});
    Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(WaitFor(
        [&] {
            speaking.trickle();
            return speaking.process().state() == QProcess::NotRunning;
        },
        10000))
        << "the copy still speaks";
    EXPECT_EQ(speaking.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(speaking.process().exitCode(), 0);
}

namespace {

// A tray host on a display of the test's own, and the docked icon of the copy that runs there.
// `meanwhile` runs in every wait, so that a copy speaking into the FIFO can go on.
class TrayHost
{
public:
    bool Start()
    {
        if (!display.Started())
            return false;
        return display.StartOwner(QStringLiteral("trayer"),
                                  {"--edge", "top", "--align", "left", "--widthtype", "request", "--height", "24",
                                   "--SetDockType", "false", "--SetPartialStrut", "false", "--transparent", "false"},
                                  "_NET_SYSTEM_TRAY_S0");
    }
    // Waits for the icon docked in the tray with its whole width.
    bool WaitForIcon(const std::function<void()> &meanwhile)
    {
        return WaitFor(
            [&] {
                meanwhile();
                icon = firstWindowNamed(QStringLiteral("^Vocalinda \\[[0-9]+%\\]$"));
                if (icon.isEmpty() || display.ParentOf(icon.toUInt()) == display.Root())
                    return false;
                return Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), icon}).contains(QStringLiteral("WIDTH=22\n"));
            },
            15000);
    }
    // Opens the icon's menu and chooses its row (Stop, Pause/Resume or Next); the menu is saved
    // as shot (in the screenshots' tts folder) while it shows.
    bool Choose(TTrayView::TItem item, const std::function<void()> &meanwhile, const QString &shot = QString())
    {
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), icon, QStringLiteral("11"), QStringLiteral("11")});
        Xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QString menu;
        if (!WaitFor([&] { meanwhile(); menu = firstWindowNamed(QStringLiteral("^Vocalinda menu$")); return !menu.isEmpty(); }, 10000))
            return false;
        WaitFor([&] { meanwhile(); return false; }, 200); // the menu has drawn itself
        if (!shot.isEmpty())
            Save(shot);
        // Rows of 26 pixels below a pad of 3, a separator of 7 below Stop.
        const int y = item == TTrayView::ItemStop ? 16 : item == TTrayView::ItemPause ? 49 : 75;
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), menu, QStringLiteral("40"), QString::number(y)});
        Xdotool({QStringLiteral("click"), QStringLiteral("1")});
        return WaitFor([&] { meanwhile(); return firstWindowNamed(QStringLiteral("^Vocalinda menu$")).isEmpty(); }, 5000);
    }
    // The colour of the icon's round face (below the speaker and the pause bars).
    QColor Face()
    {
        const QString shell = Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), icon});
        int x = 0, y = 0;
        for (const QString &line : shell.split(u'\n')) {
            if (line.startsWith(QStringLiteral("X=")))
                x = line.mid(2).toInt();
            else if (line.startsWith(QStringLiteral("Y=")))
                y = line.mid(2).toInt();
        }
        return display.Grab().pixelColor(x + 11, y + 18);
    }
    // The share done that the icon's hint tells ("Vocalinda [N%]"), or -1.
    int Percent()
    {
        static const QRegularExpression hint(QStringLiteral("^Vocalinda \\[([0-9]+)%\\]$"));
        const QRegularExpressionMatch m = hint.match(Xdotool({QStringLiteral("getwindowname"), icon}).trimmed());
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    void Save(const QString &shot)
    {
        const QDir shots(QStringLiteral(TOLVIA_SCREENSHOT_DIR "/tts"));
        QDir().mkpath(shots.path());
        display.Grab().save(shots.filePath(shot + QStringLiteral(".png")));
    }

    OwnDisplay display;
    QString icon;
};

const QColor kSpeakingFace(0x01, 0x6B, 0xC2);
const QColor kPausedFace(0xF0, 0x8C, 0x1E);

} // namespace

// Next chosen while paused goes on with the next part of the text: the icon and the Pause item
// are as before the pause, and the next Pause pauses again.
TEST(ParlunTray, NextWhilePausedGoesOnAndThePauseItemIsAPauseAgain)
{
    TrayHost tray;
    ASSERT_TRUE(tray.Start()) << tray.display.Reason().toStdString();
    const DisplayScope onIt(tray.display.Name());
    QTemporaryDir dir;
    SpeakingCopy speaking(dir, "parlun-next", {"-tray"}, tray.display.Name(), 400);
    const auto goOn = [&] { speaking.readFor(20); };
    ASSERT_TRUE(WaitFor([&] { return speaking.trickle() > 0; }, 15000)) << "the copy does not speak";
    ASSERT_TRUE(tray.WaitForIcon(goOn)) << "no icon docked in the tray";
    EXPECT_EQ(tray.Face(), kSpeakingFace);

    ASSERT_TRUE(tray.Choose(TTrayView::ItemPause, goOn));
    EXPECT_TRUE(WaitFor([&] { return speaking.readFor(400) == 0; }, 8000)) << "not paused";
    EXPECT_TRUE(WaitFor([&] { return tray.Face() == kPausedFace; }, 3000));

    ASSERT_TRUE(tray.Choose(TTrayView::ItemNext, [] {}, QStringLiteral("tray-menu-paused")));
    EXPECT_TRUE(speaking.waitForSound()) << "Next while paused did not go on";
    EXPECT_TRUE(WaitFor([&] { goOn(); return tray.Face() == kSpeakingFace; }, 3000)) << "the icon stays paused";

    // The item offers Pause again, and pauses.
    ASSERT_TRUE(tray.Choose(TTrayView::ItemPause, goOn, QStringLiteral("tray-menu-after-next")));
    EXPECT_TRUE(WaitFor([&] { return speaking.readFor(400) == 0; }, 8000)) << "Pause after Next did not pause";
    EXPECT_TRUE(WaitFor([&] { return tray.Face() == kPausedFace; }, 3000));
    EXPECT_EQ(speaking.process().state(), QProcess::Running);
}

// The tray of a copy that renders into a file answers while it renders: its Stop ends the
// rendering with the wave file closed and the LRC holding the lines rendered so far.
TEST(ParlunTray, StopWhileRenderingToAFileKeepsWhatWasRendered)
{
    TrayHost tray;
    ASSERT_TRUE(tray.Start()) << tray.display.Reason().toStdString();
    const DisplayScope onIt(tray.display.Name());
    QTemporaryDir dir;
    const QString wav = dir.filePath("long.wav");
    const int sentences = 3000;
    SpeakingCopy rendering(dir, "parlun-render", {"-tray", "-w", wav, "-lrc"}, tray.display.Name(), sentences);
    const auto nothing = [] {};
    ASSERT_TRUE(tray.WaitForIcon(nothing)) << "no icon docked in the tray while rendering";
    ASSERT_TRUE(tray.Choose(TTrayView::ItemStop, nothing)) << "the tray's menu does not answer while rendering";
    ASSERT_TRUE(rendering.process().waitForFinished(10000)) << "Stop did not end the rendering";
    EXPECT_EQ(rendering.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(rendering.process().exitCode(), 0);

    TWaveData wave;
    QString error;
    ASSERT_TRUE(ReadWaveFile(wav, wave, &error)) << error.toStdString();
    EXPECT_GT(wave.Data.size(), 0);
    QFile file(wav);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(8);
    const quint32 riff = quint32(uchar(head[4])) | quint32(uchar(head[5])) << 8 | quint32(uchar(head[6])) << 16 | quint32(uchar(head[7])) << 24;
    EXPECT_EQ(qint64(riff), file.size() - 8) << "the header gives the length written";

    QFile lrcFile(dir.filePath("long.lrc"));
    ASSERT_TRUE(lrcFile.open(QIODevice::ReadOnly)) << "no LRC file";
    const QStringList lrc = QString::fromUtf8(lrcFile.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_GE(lrc.size(), 2);
    EXPECT_EQ(lrc.at(0), "[re:Vocalinda]");
    EXPECT_LT(lrc.size(), sentences + 1) << "the lines of what was not rendered";
    for (int i = 1; i < lrc.size(); ++i)
        EXPECT_TRUE(lrc.at(i).endsWith(QString::fromUtf8("세탁물이 준비되었습니다."))) << lrc.at(i).toStdString();
}

// While a copy renders, into a file, into standard output or from a subtitle file, its tray's
// hint tells the share done; Stop then ends the rendering with what was rendered as one whole
// WAV, its header giving the length written.
TEST(ParlunTray, TheHintTellsTheShareRenderedAndStopKeepsWhatWasRendered)
{
    QTemporaryDir dir;
    const QString srt = dir.filePath("long.srt");
    QFile srtFile(srt);
    ASSERT_TRUE(srtFile.open(QIODevice::WriteOnly));
    for (int i = 0; i < 3000; ++i)
        srtFile.write(QStringLiteral("%1\r\n00:%2:%3,000 --> 00:%2:%3,900\r\n세탁물이 준비되었습니다.\r\n\r\n")
                          .arg(i + 1)
                          .arg(i / 60, 2, 10, QLatin1Char('0'))
                          .arg(i % 60, 2, 10, QLatin1Char('0'))
                          .toUtf8());
    srtFile.close();
    const struct
    {
        const char *name;
        QStringList options;
        int sentences;
    } cases[] = {
        {"file", {"-w", dir.filePath("long.wav")}, 3000},
        {"standard-output", {"-o"}, 3000},
        {"subtitles", {"-f", srt, "-w", dir.filePath("subtitles.wav")}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TrayHost tray;
        ASSERT_TRUE(tray.Start()) << tray.display.Reason().toStdString();
        const DisplayScope onIt(tray.display.Name());
        SpeakingCopy rendering(dir, QStringLiteral("parlun-%1").arg(QLatin1String(c.name)), QStringList{"-tray"} + c.options,
                               tray.display.Name(), c.sentences);
        const auto nothing = [] {};
        ASSERT_TRUE(tray.WaitForIcon(nothing)) << "no icon docked in the tray while rendering";
        int percent = -1; // the most the hint told
        WaitFor([&] {
            percent = qMax(percent, tray.Percent());
            return percent > 0 || rendering.process().state() == QProcess::NotRunning;
        }, 30000);
        EXPECT_GT(percent, 0) << "the hint told no share while rendering";
        EXPECT_EQ(rendering.process().state(), QProcess::Running) << "the rendering ended before Stop";
        if (rendering.process().state() == QProcess::Running)
            EXPECT_TRUE(tray.Choose(TTrayView::ItemStop, nothing)) << "the tray's menu does not answer while rendering";
        ASSERT_TRUE(rendering.process().state() == QProcess::NotRunning || rendering.process().waitForFinished(10000))
            << "Stop did not end the rendering";
        EXPECT_EQ(rendering.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(rendering.process().exitCode(), 0);

        const QByteArray out = rendering.process().readAllStandardOutput();
        QByteArray wav = out;
        if (c.options.first() != QStringLiteral("-o")) {
            EXPECT_TRUE(out.isEmpty());
            QFile file(c.options.at(c.options.indexOf(QStringLiteral("-w")) + 1));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            wav = file.readAll();
        }
        TWaveData wave;
        QString error;
        ASSERT_TRUE(ParseWave(wav, wave, &error)) << error.toStdString();
        EXPECT_GT(wave.Data.size(), 0);
        ASSERT_GE(wav.size(), 46);
        const auto le32 = [&](int at) { return quint32(uchar(wav[at])) | quint32(uchar(wav[at + 1])) << 8 | quint32(uchar(wav[at + 2])) << 16 | quint32(uchar(wav[at + 3])) << 24; };
        EXPECT_EQ(qint64(le32(4)), wav.size() - 8) << "the header gives the length written";
        EXPECT_EQ(qint64(le32(42)), wav.size() - 46);
    }
}

// The captions follow the user's language; Korean is one of those with the English ones.
TEST(ParlunTray, TheCaptionsFollowTheLanguage)
{
    const struct
    {
        int locale;
        const char *stop, *pause, *resume, *next, *title;
    } cases[] = {
        {1042, "Stop", "Pause", "Resume", "Next", "Vocalinda"},
        {1033, "Stop", "Pause", "Resume", "Next", "Vocalinda"},
        {1049, "Стоп", "Пауза", "Продолжить", "Вперёд", "Вокалинда"},
        {3084, "Arrêt", "Pause", "Reprendre", "Suivant", "Vocalinda"},
        {1031, "Stopp", "Pause", "Fortsetzen", "Weiter", "Vocalinda"},
        {4242, "Stop", "Pause", "Resume", "Next", "Vocalinda"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        QString title = QStringLiteral("Vocalinda");
        const TTrayCaptions captions = TrayCaptionsOf(c.locale, &title);
        EXPECT_EQ(captions.Stop, QString::fromUtf8(c.stop));
        EXPECT_EQ(captions.Pause, QString::fromUtf8(c.pause));
        EXPECT_EQ(captions.Resume, QString::fromUtf8(c.resume));
        EXPECT_EQ(captions.Next, QString::fromUtf8(c.next));
        EXPECT_EQ(title, QString::fromUtf8(c.title));
    }
}
