// The built tolviaM on the test's X display, started as ./run starts it and used through the X
// server as a clerk would: the password typed, the close button pressed.
#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kToken = QStringLiteral("TolviaLaunch-5B7E");

// xdotool's answer, or an empty text when it failed.
QString xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QStringList windowsNamed(const QString &name)
{
    const QString ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                 QStringLiteral("^%1$").arg(name)});
    return ids.isEmpty() ? QStringList() : ids.split(u'\n');
}

QRect windowGeometry(const QString &id)
{
    const QStringList lines = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}).split(u'\n');
    QHash<QString, int> values;
    for (const QString &line : lines)
        values.insert(line.section(u'=', 0, 0), line.section(u'=', 1).toInt());
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")), values.value(QStringLiteral("WIDTH")),
                 values.value(QStringLiteral("HEIGHT")));
}

// A press and release of the left button at a point of the window, after the pointer rested there.
void clickAt(const QString &id, const QPoint &at)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QString::number(at.x()), QString::number(at.y())});
    WaitFor([] { return false; }, 150); // lets the program see the pointer arrive before the press
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

class ProgramOnDisplay : public ::testing::Test
{
protected:
    struct Shop
    {
        QTemporaryDir dir;
        QString home() const { return dir.path() + QStringLiteral("/shop/"); }
        QString log() const
        {
            QFile file(home() + QStringLiteral("log/톨비아.log"));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        }
    };

    // As ./run does: the installation's settings copied into the shop folder, then the program
    // with the start token.
    static std::unique_ptr<QProcess> start(const Shop &shop, bool autoClose = false)
    {
        QDir().mkpath(shop.home() + QStringLiteral("conf"));
        QFile::copy(QStringLiteral(TOLVIA_DEFAULT_CONF), shop.home() + QStringLiteral("conf/tolvia.conf"));
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TOLVIA_HOME"), shop.home());
        if (autoClose)
            env.insert(QStringLiteral("TOLVIA_TEST_AUTOCLOSE"), QStringLiteral("1"));
        else
            env.remove(QStringLiteral("TOLVIA_TEST_AUTOCLOSE"));
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(TOLVIA_MAIN_PROGRAM), {kToken});
        EXPECT_TRUE(process->waitForStarted(10000));
        return process;
    }

    static void stop(QProcess &process)
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }

    static QString folder()
    {
        const QSize size = QGuiApplication::primaryScreen()->size();
        return QStringLiteral(TOLVIA_SCREENSHOT_DIR "/program/%1x%2").arg(size.width()).arg(size.height());
    }
};

} // namespace

TEST_F(ProgramOnDisplay, AfterATypedPasswordTheHomeScreenShowsAndTheCloseButtonStopsInOrder)
{
    ASSERT_FALSE(xdotool({QStringLiteral("version")}).isEmpty()) << "xdotool is missing (scripts/install-deps)";
    Shop shop;
    auto program = start(shop);
    QString login;
    ASSERT_TRUE(WaitFor(
        [&] {
            const QStringList found = windowsNamed(QStringLiteral("톨비아 로그인.*"));
            login = found.size() == 1 ? found.first() : QString();
            return !login.isEmpty();
        },
        30000))
        << "no login window";
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), login});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("1234")});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitFor([&] { return shop.log().contains(QStringLiteral("admin 사용자가 로그인했습니다.")); }, 20000))
        << shop.log().toStdString();

    // The main window is the program's window of the product name with a size.
    QString main;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const QString &id : windowsNamed(QStringLiteral("톨비아")))
                if (windowGeometry(id).width() > 1000)
                    main = id;
            return !main.isEmpty();
        },
        10000));
    const QRect window = windowGeometry(main);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_GE(window.width(), 1024);
    EXPECT_LE(window.width(), screen.width());

    // What the display shows under the title bar is the home screen, not the empty grey area.
    QImage picture;
    const QColor empty(0xE9, 0xEC, 0xF1);
    double greyShare = 1.0;
    WaitFor(
        [&] {
            picture = QGuiApplication::primaryScreen()->grabWindow(0, window.x(), window.y(), window.width(), window.height()).toImage();
            qint64 grey = 0, all = 0;
            for (int y = 60; y < picture.height() - 4; y += 4)
                for (int x = 4; x < picture.width() - 4; x += 4) {
                    ++all;
                    grey += picture.pixelColor(x, y) == empty;
                }
            greyShare = all ? double(grey) / double(all) : 1.0;
            return greyShare < 0.5;
        },
        10000);
    QDir().mkpath(folder());
    picture.save(folder() + QStringLiteral("/home.png"));
    EXPECT_LT(greyShare, 0.5) << "the client area is empty grey";

    // The close button of the title bar (the right-most one) runs the stop sequence.
    clickAt(main, QPoint(window.width() - 7 - 15, 7 + 15));
    ASSERT_TRUE(program->waitForFinished(30000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    const QString log = shop.log();
    EXPECT_TRUE(log.contains(QStringLiteral("톨비아를 종료합니다."))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("종료 절차를 마쳤습니다."))) << log.toStdString();
}

TEST_F(ProgramOnDisplay, TwoShopsRunSideBySideAndASecondCopyOfOneIsTurnedAway)
{
    Shop first, second;
    auto a = start(first);
    auto b = start(second);
    ASSERT_TRUE(WaitFor([] { return windowsNamed(QStringLiteral("톨비아 로그인.*")).size() == 2; }, 30000))
        << "both shops show their login";
    EXPECT_EQ(a->state(), QProcess::Running);
    EXPECT_EQ(b->state(), QProcess::Running);

    auto again = start(first, true);
    ASSERT_TRUE(again->waitForFinished(30000));
    const QString shown = QString::fromUtf8(again->readAllStandardError());
    EXPECT_TRUE(shown.contains(QStringLiteral("[modal] fAlertBox: 톨비아가 이미 실행중입니다."))) << shown.toStdString();
    EXPECT_EQ(first.log().count(QStringLiteral("톨비아를 시작합니다.")), 1);
    EXPECT_EQ(a->state(), QProcess::Running);
    stop(*a);
    stop(*b);
}
