// The built tolviaM on the test's X display, started as ./run starts it and used through the X
// server as a clerk would: the password typed, the close button pressed, and the main road of
// a fresh shop walked through the real windows.
#include "LetterKeys.h"
#include "OwnDisplay.h"
#include "ProgramLayout.h"
#include "WaitFor.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QColor kTileFace(82, 95, 110);
const QColor kOkFace(238, 95, 91);

const QString kToken = QStringLiteral("TolviaLaunch-5B7E");

QStringList windowsNamed(const QString &name)
{
    const QString ids = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                 QStringLiteral("^%1$").arg(name)});
    return ids.isEmpty() ? QStringList() : ids.split(u'\n');
}

QRect windowGeometry(const QString &id)
{
    const QStringList lines = Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}).split(u'\n');
    QHash<QString, int> values;
    for (const QString &line : lines)
        values.insert(line.section(u'=', 0, 0), line.section(u'=', 1).toInt());
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")), values.value(QStringLiteral("WIDTH")),
                 values.value(QStringLiteral("HEIGHT")));
}

// A press and release of the left button at a point of the window, after the pointer rested there.
void clickAt(const QString &id, const QPoint &at)
{
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QString::number(at.x()), QString::number(at.y())});
    WaitFor([] { return false; }, 150); // lets the program see the pointer arrive before the press
    Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

void typeText(const QString &text)
{
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

void pressKey(const QString &key)
{
    Xdotool({QStringLiteral("key"), key});
}

QImage screenImage()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// The bounding box of the pixels of one colour inside an area of the screen.
QRect colourBox(const QImage &image, const QRect &area, const QColor &colour)
{
    QRect box;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The lowest stretch of one colour at the middle of its box in an area of the screen: a button
// under a header of the same colour.
QRect lowestStretch(const QImage &image, const QRect &area, const QColor &colour)
{
    const QRect box = colourBox(image, area, colour);
    if (box.isEmpty())
        return box;
    int top = box.bottom();
    while (top > box.top() && image.pixelColor(box.center().x(), top - 1) == colour)
        --top;
    return {box.left(), top, box.width(), box.bottom() - top + 1};
}

// The colour of a window's own title band on the screen: the row near its top one colour from
// end to end, another than the screen's just above the window (invalid while it is not drawn).
QColor titleBand(const QRect &window)
{
    if (window.width() < 20 || window.top() < 3)
        return QColor();
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(0, window.x(), window.y() - 3, window.width(), 7).toImage();
    const QColor band = image.pixelColor(2, 6);
    for (int i = 1; i <= 8; ++i)
        if (image.pixelColor(2 + (window.width() - 5) * i / 8, 6) != band)
            return QColor();
    return image.pixelColor(2, 0) != band ? band : QColor();
}

// One number out of the shop's database, read on a read-only connection of its own (-1 when it
// cannot be read).
qint64 dbNumber(const QString &file, const QString &sql)
{
    sqlite3 *db = nullptr;
    qint64 value = -1;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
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
        // The plain goods-group pictures of the runnable folder, which ./run copies as well.
        const QDir pictures(QFileInfo(QStringLiteral(TOLVIA_MAIN_PROGRAM)).path() + QStringLiteral("/images"));
        QDir().mkpath(shop.home() + QStringLiteral("images"));
        for (const QString &file : pictures.entryList({QStringLiteral("*.png")}, QDir::Files))
            QFile::copy(pictures.filePath(file), shop.home() + QStringLiteral("images/") + file);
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

    // Types the first-run users' password into the login window and returns the main window.
    static QString logIn(const Shop &shop)
    {
        QString login;
        if (!WaitFor(
                [&] {
                    const QStringList found = windowsNamed(QStringLiteral("톨비아 로그인.*"));
                    login = found.size() == 1 ? found.first() : QString();
                    return !login.isEmpty();
                },
                30000)) {
            ADD_FAILURE() << "no login window";
            return QString();
        }
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), login});
        typeText(QStringLiteral("1234"));
        pressKey(QStringLiteral("Return"));
        if (!WaitFor([&] { return shop.log().contains(QStringLiteral("admin 사용자가 로그인했습니다.")); }, 20000)) {
            ADD_FAILURE() << shop.log().toStdString();
            return QString();
        }
        // The main window is the program's window of the product name with a size.
        QString main;
        WaitFor(
            [&] {
                for (const QString &id : windowsNamed(QStringLiteral("톨비아")))
                    if (windowGeometry(id).width() > 1000)
                        main = id;
                return !main.isEmpty();
            },
            10000);
        return main;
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
    ASSERT_FALSE(Xdotool({QStringLiteral("version")}).isEmpty()) << "xdotool is missing (scripts/install-deps)";
    Shop shop;
    auto program = start(shop);
    const QString main = logIn(shop);
    ASSERT_FALSE(main.isEmpty());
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
            // The whole screen, cut to the window: a grab of a part of the root window comes back
            // black on Xvfb at times.
            picture = screenImage().copy(window);
            qint64 grey = 0, black = 0, all = 0;
            for (int y = 60; y < picture.height() - 4; y += 4)
                for (int x = 4; x < picture.width() - 4; x += 4) {
                    ++all;
                    grey += picture.pixelColor(x, y) == empty;
                    black += picture.pixelColor(x, y) == QColor(Qt::black);
                }
            // Neither the empty grey area nor a picture of nothing.
            greyShare = all ? double(grey + black) / double(all) : 1.0;
            return greyShare < 0.5;
        },
        10000);
    QDir().mkpath(folder());
    picture.save(folder() + QStringLiteral("/home.png"));
    EXPECT_LT(greyShare, 0.5) << "the client area is empty grey (or black)";

    // The close button of the title bar (the right-most one) runs the stop sequence.
    clickAt(main, QPoint(window.width() - 7 - 15, 7 + 15));
    ASSERT_TRUE(program->waitForFinished(30000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    const QString log = shop.log();
    EXPECT_TRUE(log.contains(QStringLiteral("톨비아를 종료합니다."))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("종료 절차를 마쳤습니다."))) << log.toStdString();
}

// The shared objects a running program has mapped, by file name.
static QStringList mappedLibraries(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    QStringList names;
    if (!maps.open(QIODevice::ReadOnly))
        return names;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype slash = line.lastIndexOf('/');
        const QString name = slash < 0 ? QString() : QString::fromUtf8(line.mid(slash + 1));
        if (name.contains(QStringLiteral(".so")) && !names.contains(name))
            names << name;
    }
    return names;
}

// Only the photo dialog needs the camera and only the sales by period screen the chart: neither
// at the login nor on the home screen is Qt Multimedia, with the sound and codec libraries it
// brings, or Qt Charts, with its OpenGL libraries, loaded.
TEST_F(ProgramOnDisplay, TheCameraAndChartLibrariesAreNotLoadedAtTheLoginNorOnTheHomeScreen)
{
    Shop shop;
    auto program = start(shop);
    ASSERT_TRUE(WaitFor([] { return windowsNamed(QStringLiteral("톨비아 로그인.*")).size() == 1; }, 30000));
    const auto oneScreensLibraries = [&] {
        QStringList found;
        for (const QString &name : mappedLibraries(program->processId()))
            for (const char *oneScreens : {"libQt6Multimedia", "libpulse", "libsndfile", "libtolvia_camera",
                                           "libQt6Charts", "libQt6OpenGLWidgets", "libtolvia_charts"})
                if (name.startsWith(QLatin1String(oneScreens)))
                    found << name;
        return found;
    };
    const QStringList atLogin = mappedLibraries(program->processId());
    // The list is read as it should be: the widgets the dialog is made of are there.
    EXPECT_TRUE(std::any_of(atLogin.begin(), atLogin.end(), [](const QString &name) { return name.startsWith(QLatin1String("libQt6Widgets.so")); }))
        << atLogin.join(u' ').toStdString();
    EXPECT_EQ(oneScreensLibraries(), QStringList()) << "at the login";
    ASSERT_FALSE(logIn(shop).isEmpty());
    EXPECT_EQ(oneScreensLibraries(), QStringList()) << "on the home screen";
    stop(*program);
}

// What the login does not use is loaded when first needed, not before the login: the workbook
// writer on the first export, the Hangul input library on the first key composed on the
// on-screen keyboard, the cipher library on the first secret or backup line. None is mapped at
// the login nor on the home screen.
TEST_F(ProgramOnDisplay, TheWorkbookHangulAndCipherLibrariesAreNotLoadedAtTheLoginNorOnTheHomeScreen)
{
    Shop shop;
    auto program = start(shop);
    ASSERT_TRUE(WaitFor([] { return windowsNamed(QStringLiteral("톨비아 로그인.*")).size() == 1; }, 30000));
    const auto laterOnes = [&] {
        QStringList found;
        for (const QString &name : mappedLibraries(program->processId()))
            for (const char *later : {"libxlsxwriter", "libminizip", "libtolvia_workbook", "libhangul", "libtolvia_hangul",
                                       "libcrypto", "libtolvia_cipher"})
                if (name.startsWith(QLatin1String(later)))
                    found << name;
        return found;
    };
    const QStringList atLogin = mappedLibraries(program->processId());
    EXPECT_TRUE(std::any_of(atLogin.begin(), atLogin.end(), [](const QString &name) { return name.startsWith(QLatin1String("libsqlite3.so")); }))
        << atLogin.join(u' ').toStdString();
    EXPECT_EQ(laterOnes(), QStringList()) << "at the login";
    ASSERT_FALSE(logIn(shop).isEmpty());
    EXPECT_EQ(laterOnes(), QStringList()) << "on the home screen";
    stop(*program);
}

// The devices' serial ports and TCP connections and the web services' exchanges are loaded with
// the first device opened or service asked, after the login: at the login neither Qt Network,
// with the Kerberos and proxy libraries it brings, nor Qt Serial Port is mapped.
TEST_F(ProgramOnDisplay, TheNetworkAndSerialLibrariesAreNotLoadedAtTheLogin)
{
    Shop shop;
    auto program = start(shop);
    ASSERT_TRUE(WaitFor([] { return windowsNamed(QStringLiteral("톨비아 로그인.*")).size() == 1; }, 30000));
    const QStringList atLogin = mappedLibraries(program->processId());
    EXPECT_TRUE(std::any_of(atLogin.begin(), atLogin.end(), [](const QString &name) { return name.startsWith(QLatin1String("libQt6Widgets.so")); }))
        << atLogin.join(u' ').toStdString();
    QStringList found;
    for (const QString &name : atLogin)
        for (const char *later : {"libQt6Network", "libQt6SerialPort", "libtolvia_links", "libgssapi_krb5", "libproxy", "libudev"})
            if (name.startsWith(QLatin1String(later)))
                found << name;
    EXPECT_EQ(found, QStringList()) << "at the login";
    stop(*program);
}

// The toolkit's own texts (the file dialog, the standard buttons, the context menus) are Korean
// from the login on: the running program holds Qt's Korean catalogue.
TEST_F(ProgramOnDisplay, TheToolkitsKoreanTranslationIsLoadedAtTheStart)
{
    Shop shop;
    auto program = start(shop);
    ASSERT_TRUE(WaitFor([] { return windowsNamed(QStringLiteral("톨비아 로그인.*")).size() == 1; }, 30000));
    QFile maps(QStringLiteral("/proc/%1/maps").arg(program->processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_TRUE(mapped.contains("/qtbase_ko.qm")) << "Qt's Korean texts of the widgets are not loaded";
    stop(*program);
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

// A clerk's first customer on a fresh shop, from the new-customer card to the garments handed
// back, through the program's own windows; the database is read after each step.
TEST_F(ProgramOnDisplay, AClerkReceivesCompletesAndReleasesTheFirstCustomersGarments)
{
    const QString name = QStringLiteral("김세탁");
    const LetterKeys keys(name);
    ASSERT_TRUE(keys.ready(name)) << "no spare keys on the X server";
    Shop shop;
    auto program = start(shop);
    const auto stopAtEnd = qScopeGuard([&] { stop(*program); });
    const QString main = logIn(shop);
    ASSERT_FALSE(main.isEmpty());
    const QString db = shop.home() + QStringLiteral("data/tolvia.db3");
    const auto number = [&db](const QString &sql) { return dbNumber(db, sql); };
    const auto becomes = [&number](const QString &sql, qint64 expected, int ms = 15000) {
        return WaitFor([&] { return number(sql) == expected; }, ms);
    };
    const QRect window = windowGeometry(main);
    const ProgramLayout layout{window.size()};
    const QString shots = folder();
    QDir().mkpath(shots);
    // The screen once the program has done with the step: no busy box (nor notice) for a
    // moment, so that it has drawn what it shows again. An alert to be shown is waited for.
    const auto screenshot = [&](int step, const QString &name, bool alertShown = false) {
        const QString file = QStringLiteral("%1/walk-%2-%3.png").arg(shots).arg(step).arg(name);
        QElapsedTimer idle;
        idle.start();
        if (!alertShown)
            WaitFor(
                [&] {
                    if (!windowsNamed(QStringLiteral("경고")).isEmpty())
                        idle.restart();
                    return idle.elapsed() >= 300;
                },
                10000);
        EXPECT_TRUE(screenImage().save(file)) << file.toStdString();
    };
    // A dialog once it shows and has drawn itself (its title band, one colour along its top, is
    // not what lies around it).
    const auto dialog = [](const QString &title, int ms = 15000) {
        QString id;
        WaitFor(
            [&] {
                const QStringList found = windowsNamed(title);
                id = found.size() == 1 ? found.first() : QString();
                return !id.isEmpty() && titleBand(windowGeometry(id)).isValid();
            },
            ms);
        return id;
    };
    const auto gone = [](const QString &title, int ms = 15000) {
        return WaitFor([&] { return windowsNamed(title).isEmpty(); }, ms);
    };
    // The notice of a finished job shows as the job ends, then closes by itself after a second; the
    // busy box, which shares its name, has no title band. Missed under load, the wait ends at
    // its deadline. The screen has to be free of both, and drawn again where the notice was,
    // before the walk goes on.
    const auto noticeCloses = [&gone] {
        QRect notice;
        QColor band;
        WaitFor(
            [&] {
                for (const QString &id : windowsNamed(QStringLiteral("경고"))) {
                    notice = windowGeometry(id);
                    band = titleBand(notice);
                    if (band.isValid() && band != Qt::white)
                        return true;
                }
                return false;
            },
            5000);
        return gone(QStringLiteral("경고")) && WaitFor([&] { return titleBand(notice) != band; }, 10000);
    };
    // A tab of the laundry form, pressed until its screen shows: a press while the program is
    // still busy with the last job goes to the busy box over the form.
    const auto openTab = [&](ProgramLayout::Tab tab, const std::function<bool()> &shown) {
        return WaitFor(
            [&] {
                clickAt(main, layout.laundryTab(tab));
                return WaitFor(shown, 3000);
            },
            20000);
    };
    const QString customer = QStringLiteral("Select Count(*) From Tb_Customer Where Name = '김세탁' And Replace(Phone_No, '-', '') = '01055551234'");
    screenshot(1, QStringLiteral("login"));

    // 2. The new-customer square beside the search box opens the card; saved, the laundry form
    // opens for the new customer.
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
    clickAt(main, layout.newCustomer());
    // The card's red "저장" (the title bar's "배달" wears the same red, so only under it).
    const QRect card = window.adjusted(0, ProgramLayout::kScreenTop + 10, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return colourBox(screenImage(), card, kOkFace).width() > 50; }, 15000))
        << "no new-customer card";
    clickAt(main, layout.cardField(0, 300));
    keys.type(name);
    clickAt(main, layout.cardField(1, 200));
    typeText(QStringLiteral("01055551234"));
    screenshot(2, QStringLiteral("new-customer"));
    clickAt(main, layout.cardSave(window.size()));
    ASSERT_TRUE(becomes(customer, 1)) << "the customer is not saved";
    const qint64 customerId = number(QStringLiteral("Select Id From Tb_Customer Where Name = '김세탁'"));
    const QRect lower(window.x(), window.y() + window.height() / 2, window.width(), window.height() / 2);
    // The goods panel is drawn at once; its tiles carry the shop's goods once the form has read
    // them (the first tiles differ from the last, empty "상품추가" ones).
    QRect tiles;
    const bool loaded = WaitFor(
        [&] {
            const QImage image = screenImage();
            tiles = colourBox(image, lower, kTileFace);
            if (tiles.width() < window.width() / 2)
                return false;
            const QPoint first = layout.tile(tiles, 0), last = layout.tile(tiles, 31);
            const QRect name(-30, -8, 60, 16);
            return image.copy(name.translated(first)) != image.copy(name.translated(last));
        },
        15000);
    screenshot(2, QStringLiteral("laundry"));
    ASSERT_TRUE(loaded) << "the laundry form shows no goods";
    EXPECT_EQ(number(QStringLiteral("Select Count(*) From Tb_Laundry")), 0);

    // 3. Two garments from "상품 A": each touch adds a row to the reception grid (the grid's
    // picture changes); nothing is saved before the payment.
    const QRect grid(window.x() + 10, window.y() + 250, window.width() * 3 / 4, 150);
    for (const int slot : {0, 2}) {
        const QImage before = screenImage().copy(grid);
        clickAt(main, layout.tile(tiles, slot) - window.topLeft());
        EXPECT_TRUE(WaitFor([&] { return screenImage().copy(grid) != before; }, 10000)) << "tile " << slot;
    }
    EXPECT_EQ(number(QStringLiteral("Select Count(*) From Tb_Laundry_Good")), 0);
    screenshot(3, QStringLiteral("garments"));
    // The reception grid shows the plain picture of the first group ("남성상의", a red tile)
    // that the runnable folder's images hold.
    {
        const QImage image = screenImage();
        int coloured = 0;
        for (int y = grid.top(); y <= grid.bottom(); ++y)
            for (int x = grid.left(); x <= grid.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                coloured += qAbs(c.red() - 205) < 8 && qAbs(c.green() - 92) < 8 && qAbs(c.blue() - 92) < 8;
            }
        EXPECT_GT(coloured, 20) << "the grid shows no goods-group picture";
    }

    // 4. "결제" opens the payment dialog with the paid amount to type; "접수증인쇄" on a shop
    // without a printer says so and leaves the dialog open; "미인쇄" saves the reception.
    const QRect right(window.x() + window.width() * 4 / 5, window.y() + 100, window.width() / 5, window.height() - 200);
    // The totals' header above wears the same red: the button is the lowest red stretch.
    const QRect pay = lowestStretch(screenImage(), right, kOkFace);
    ASSERT_GT(pay.width(), 50) << "no 결제 button";
    clickAt(main, pay.center() - window.topLeft());
    const QString payment = dialog(QStringLiteral("결제정보창"));
    ASSERT_FALSE(payment.isEmpty()) << "no payment dialog";
    const QSize paymentSize = windowGeometry(payment).size();
    typeText(QStringLiteral("20000"));
    clickAt(payment, layout.paymentButton(paymentSize, true));
    const QString alert = dialog(QStringLiteral("경고"));
    ASSERT_FALSE(alert.isEmpty()) << "no alert for the missing printer";
    screenshot(4, QStringLiteral("no-printer"), true);
    pressKey(QStringLiteral("Return"));
    ASSERT_TRUE(gone(QStringLiteral("경고")));
    EXPECT_EQ(windowsNamed(QStringLiteral("결제정보창")).size(), 1) << "the payment dialog stays open";
    EXPECT_EQ(number(QStringLiteral("Select Count(*) From Tb_Laundry")), 0) << "nothing saved before the payment";
    screenshot(4, QStringLiteral("payment"));
    clickAt(payment, layout.paymentButton(paymentSize, false));
    ASSERT_TRUE(noticeCloses());
    ASSERT_TRUE(gone(QStringLiteral("결제정보창")));
    ASSERT_TRUE(becomes(QStringLiteral("Select Count(*) From Tb_Laundry Where Customer_Id = %1").arg(customerId), 1));
    const QString garments = QStringLiteral("Select Count(*) From Tb_Laundry_Good G Join Tb_Laundry L On L.Idx = G.Laundry_Idx"
                                            " Where L.Customer_Id = %1").arg(customerId);
    EXPECT_EQ(number(garments), 2);
    EXPECT_EQ(number(garments + QStringLiteral(" And G.Laundry_Status = '00'")), 2);
    EXPECT_EQ(number(garments + QStringLiteral(" And G.Good_Group_Name In ('남성상의', '코트')")), 2);
    const qint64 total = number(QStringLiteral("Select Sum(RCharge) From Tb_Laundry_Proc"));
    EXPECT_GT(total, 0);
    EXPECT_LE(total, 20000);
    EXPECT_EQ(number(QStringLiteral("Select Count(*) From Tb_Payment Where Customer_Id = %1").arg(customerId)), 1);
    EXPECT_EQ(number(QStringLiteral("Select Cash_Amt From Tb_Payment")), total) << "the change is not kept";
    EXPECT_EQ(number(QStringLiteral("Select Stay_Count From Tb_Customer Where Id = %1").arg(customerId)), 2);
    EXPECT_EQ(number(QStringLiteral("Select In_Amt From Tb_Customer Where Id = %1").arg(customerId)), 0) << "paid in full";
    screenshot(4, QStringLiteral("received"));

    // 5. Tab "세탁물완성" lists the garments in the shop; all chosen, "완성처리" asks for the
    // wardrobe slot (its search box has the focus): 12 and Enter hang them in slot 12.
    const QRect complete = layout.completionButton(0).translated(window.topLeft());
    ASSERT_TRUE(openTab(ProgramLayout::Completion, [&] { return colourBox(screenImage(), complete, kOkFace).width() > complete.width() / 2; }))
        << "no completion tab";
    clickAt(main, layout.completionButton(2).center());
    clickAt(main, layout.completionButton(0).center());
    const QString wardrobe = dialog(QStringLiteral("옷장선택"));
    ASSERT_FALSE(wardrobe.isEmpty()) << "no wardrobe dialog";
    screenshot(5, QStringLiteral("wardrobe"));
    typeText(QStringLiteral("12"));
    pressKey(QStringLiteral("Return"));
    ASSERT_TRUE(noticeCloses());
    ASSERT_TRUE(gone(QStringLiteral("옷장선택")));
    EXPECT_TRUE(becomes(garments + QStringLiteral(" And G.Laundry_Status = '03' And G.Wardrobe_No = 12"), 2))
        << "the garments are not completed in slot 12";
    EXPECT_EQ(number(QStringLiteral("Select Complete_Count From Tb_Customer Where Id = %1").arg(customerId)), 2);
    screenshot(5, QStringLiteral("completed"));

    // 6. Tab "출고" lists what the customer has not taken; all chosen, "출고완료" opens the
    // release dialog, and "미인쇄" hands the garments over.
    const QRect column(window.x() + window.width() * 4 / 5, window.y() + 100, window.width() / 5, window.height() - 200);
    QRect ok;
    ASSERT_TRUE(openTab(ProgramLayout::Release, [&] {
        ok = lowestStretch(screenImage(), column, kOkFace);
        return ok.width() > 50 && ok.top() > column.top() + 100; // under the totals, not the header
    })) << "no release tab";
    clickAt(main, layout.releaseChoiceAll(ok.translated(-window.topLeft())));
    clickAt(main, ok.center() - window.topLeft());
    const QString release = dialog(QStringLiteral("상품출고"));
    ASSERT_FALSE(release.isEmpty()) << "no release dialog";
    screenshot(6, QStringLiteral("release"));
    clickAt(release, layout.paymentButton(windowGeometry(release).size(), false));
    ASSERT_TRUE(noticeCloses());
    ASSERT_TRUE(gone(QStringLiteral("상품출고")));
    EXPECT_TRUE(becomes(garments + QStringLiteral(" And G.Laundry_Status = '04'"), 2)) << "the garments are not released";
    EXPECT_TRUE(becomes(QStringLiteral("Select Stay_Count From Tb_Customer Where Id = %1").arg(customerId), 0));
    screenshot(6, QStringLiteral("released"));

    // 7. The house button brings the home screen back with its quick-menu tiles.
    const QColor quickFace(245, 245, 245);
    const QRect below = window.adjusted(0, ProgramLayout::kScreenTop + 10, 0, 0);
    QRect quick;
    ASSERT_TRUE(WaitFor(
        [&] {
            clickAt(main, QPoint(7 + 18, 7 + 15));
            return WaitFor(
                [&] {
                    quick = colourBox(screenImage(), below, quickFace);
                    return quick.width() > window.width() / 4 && quick.height() > 40;
                },
                3000);
        },
        20000))
        << "the house button did not bring the home screen back";
    screenshot(7, QStringLiteral("home-again"));

    // 8. A quick-menu tile of the home screen opens its screen: "고객관리", the first of the
    // second row of six, opens the customer register ("고객관리") over the home screen.
    // The tiles' faces: stretches of the face colour along a line through the first row (the
    // notice tabs at the lower left wear the same face, so only the upper part is read), then
    // down through the first tile to the second row.
    // Rows from the panel's right part (every tile but the first of a row lies there), the
    // stretches from further left, where the first tiles begin on either screen.
    const QRect quickPanel(window.x() + window.width() / 3, window.y() + ProgramLayout::kScreenTop, window.width() * 2 / 3,
                           window.height() / 3);
    const QImage homeImage = screenImage();
    const QRect quickTiles = colourBox(homeImage, quickPanel, quickFace);
    const int scanLeft = window.x() + window.width() / 5;
    ASSERT_GT(quickTiles.width(), window.width() / 4) << "no quick-menu tiles";
    const auto stretches = [&](QPoint from, const QPoint &step, int count) {
        QList<QPair<int, int>> found; // first and last index along the line
        int begin = -1;
        for (int i = 0; i < count; ++i, from += step) {
            const bool face = homeImage.pixelColor(from) == quickFace;
            if (face && begin < 0)
                begin = i;
            if (!face && begin >= 0) {
                if (i - begin > 20)
                    found.append({begin, i - 1});
                begin = -1;
            }
        }
        return found;
    };
    // Down through the last column (its tiles' right margins hold no text), then along the first
    // row from the left.
    const auto lastColumn = stretches(QPoint(quickTiles.right() - 4, quickPanel.top()), QPoint(0, 1), quickPanel.height());
    ASSERT_EQ(lastColumn.size(), 2) << "the rows of quick-menu tiles";
    const int firstRowY = quickPanel.top() + lastColumn.first().first + 3;
    const int secondRowY = quickPanel.top() + (lastColumn.last().first + lastColumn.last().second) / 2;
    const auto firstRow = stretches(QPoint(scanLeft, firstRowY), QPoint(1, 0), window.right() - scanLeft);
    ASSERT_EQ(firstRow.size(), 6) << "the first row of quick-menu tiles";
    const QPoint customers(scanLeft + (firstRow.first().first + firstRow.first().second) / 2, secondRowY);
    const QColor emptyGrey(0xE9, 0xEC, 0xF1);
    const auto emptyShare = [&](const QImage &image) {
        qint64 grey = 0, all = 0;
        for (int y = below.top(); y < below.bottom(); y += 4)
            for (int x = below.left() + 4; x < below.right() - 4; x += 4) {
                ++all;
                grey += image.pixelColor(x, y) == emptyGrey;
            }
        return all ? double(grey) / double(all) : 1.0;
    };
    // A screen opened over the home screen wears its dark title band across the top of the area.
    const auto screenTitleBand = [&](const QImage &image) {
        const int y = window.y() + ProgramLayout::kScreenTop + 15;
        const QColor band = image.pixelColor(window.x() + 5, y);
        if (band.lightness() > 128)
            return false;
        for (int i = 1; i <= 8; ++i)
            if (image.pixelColor(window.x() + 5 + (window.width() - 60) * i / 8, y) != band)
                return false;
        return true;
    };
    ASSERT_FALSE(screenTitleBand(screenImage())) << "the home screen is not shown";
    const bool opened = WaitFor(
        [&] {
            clickAt(main, customers - window.topLeft());
            return WaitFor(
                [&] {
                    const QImage image = screenImage();
                    return screenTitleBand(image) && emptyShare(image) < 0.5;
                },
                3000);
        },
        20000);
    screenshot(8, QStringLiteral("quick-tile"));
    ASSERT_TRUE(opened) << "the quick-menu tile did not open its screen";

    // 9. The close button of the title bar ends the program in order.
    clickAt(main, QPoint(window.width() - 7 - 15, 7 + 15));
    ASSERT_TRUE(program->waitForFinished(30000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_TRUE(shop.log().contains(QStringLiteral("종료 절차를 마쳤습니다."))) << shop.log().toStdString();
}

// Under a window manager the borderless window hands a press on its edge to the manager, which
// resizes it as the pointer goes (openbox on a display of the test's own, the real pointer moved
// through the X server); the window's minimum is its design size.
TEST_F(ProgramOnDisplay, UnderAWindowManagerTheWindowIsResizedByItsRightEdgeAndLowerRightCorner)
{
    OwnDisplay display(QGuiApplication::primaryScreen()->size());
    ASSERT_TRUE(display.Started()) << display.Reason().toStdString();
    ASSERT_TRUE(display.StartOwner(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}, "WM_S0"))
        << display.Reason().toStdString();
    const DisplayScope onIt(display.Name());
    Shop shop;
    auto program = start(shop);
    const auto stopAtEnd = qScopeGuard([&] { stop(*program); });
    const QString main = logIn(shop);
    ASSERT_FALSE(main.isEmpty());
    const QRect design = windowGeometry(main);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    ASSERT_LT(design.right() + 60, screen.width()) << "no room to widen the window";

    // Pressed at a point of the window, the pointer taken to another one and held there (moved
    // by a pixel and back) until the window has the size, then released. A loaded machine may
    // deliver the press before the program has seen the pointer over its edge: then the press
    // starts no resize, and the drag is tried again after a longer hover.
    const auto drag = [&](const QPoint &from, const QPoint &by, const QSize &expected) {
        const QSize before = windowGeometry(main).size();
        for (const int hover : {150, 600, 1500}) {
            if (windowGeometry(main).size() != before)
                return false; // a resize started and stopped short: the press point is stale
            Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), main, QString::number(from.x()), QString::number(from.y())});
            WaitFor([] { return false; }, hover); // the program sees the pointer over its edge first
            Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
            const QPoint to = windowGeometry(main).topLeft() + from + by;
            int jiggle = 0;
            const bool reached = WaitFor(
                [&] {
                    Xdotool({QStringLiteral("mousemove"), QString::number(to.x() + (jiggle++ % 2)), QString::number(to.y())});
                    Xdotool({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())});
                    return windowGeometry(main).size() == expected;
                },
                6000);
            Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
            if (reached)
                return true;
        }
        return false;
    };
    const QString shots = folder();
    QDir().mkpath(shots);

    // The right edge: only the width.
    const QSize wider(design.width() + 60, design.height());
    ASSERT_TRUE(drag(QPoint(design.width() - 2, design.height() / 2), QPoint(60, 0), wider))
        << windowGeometry(main).width() << "x" << windowGeometry(main).height();
    // The lower-right corner: both (the height where the screen leaves room below the window).
    const int room = screen.height() - 1 - design.bottom();
    const int down = room >= 60 ? 30 : 0;
    const QSize corner(wider.width() - 20, design.height() + down);
    ASSERT_TRUE(drag(QPoint(wider.width() - 2, wider.height() - 2), QPoint(-20, down), corner))
        << windowGeometry(main).width() << "x" << windowGeometry(main).height();
    // The program lays itself out in the new size: its title bar reaches the new right edge.
    const QRect now = windowGeometry(main);
    const QColor titleBar(0x01, 0x5F, 0xA9);
    QImage picture;
    EXPECT_TRUE(WaitFor(
        [&] {
            picture = display.Grab();
            return picture.pixelColor(now.right() - 2, now.top() + 3) == titleBar;
        },
        10000))
        << "the title bar does not follow the new width";
    EXPECT_TRUE(picture.save(shots + QStringLiteral("/wm-resized.png")));
    // Never below the design size.
    EXPECT_TRUE(drag(QPoint(corner.width() - 2, corner.height() - 2), QPoint(-200, -200), design.size()))
        << windowGeometry(main).width() << "x" << windowGeometry(main).height();
}
