// The built tolviaM on the test's X display, started as ./run starts it and used through the X
// server as a clerk would: the password typed, the close button pressed, and the main road of
// a fresh shop walked through the real windows.
#include "WaitFor.h"

#include <sqlite3.h>

#include <cmath>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Where the program lays out what the walk presses, as its layout code does it. The main window
// is 80% of the screen (at least 1024x768), centred; lengths scale with that size.
struct Layout
{
    QSize app;
    int sw(int length) const { return int(std::trunc(length + length * 0.3 * (app.width() / 1024.0 - 1))); }
    int sh(int length) const { return int(std::trunc(length + length * 0.3 * (app.height() / 768.0 - 1))); }

    // Main window: the title bar with the home and menu buttons, then the search box whose right
    // square is "new customer"; the screens fill the area under the title bar and its line.
    static constexpr int kTitleHeight = 45, kTitlePad = 7, kScreenTop = 45 + 3, kScreenLeft = 1;
    QPoint newCustomer() const
    {
        const int inner = kTitleHeight - 2 * kTitlePad, square = inner - 4;
        const int box = kTitlePad + inner + 6 + 5 + sw(90) + 5;
        return {box + sw(300) - 2 - square / 2, kTitlePad + 2 + square / 2};
    }
    // The new-customer card: a title band, then rows of a caption and the fields, "저장" under
    // the rows beside "닫기" at the card's right end.
    static constexpr int kCardRows = 10, kRowHeight = 39, kCaptionWidth = 150;
    QPoint cardField(int row, int boxWidth) const
    {
        const int top = sh(35) + sw(10) + row * sh(kRowHeight) + sh(kRowHeight) / 2;
        return {kScreenLeft + sw(10) + sw(kCaptionWidth) + 4 + sw(boxWidth) / 3, kScreenTop + top};
    }
    QPoint cardSave(const QSize &window) const
    {
        const int margin = sw(10), button = sw(125);
        const int cardRight = margin + std::min(sw(1008) - 2 * sw(10), window.width() - 4 - 2 * margin);
        const int top = sh(35) + margin + kCardRows * sh(kRowHeight) + margin;
        return {kScreenLeft + cardRight - 5 - 2 * button + button / 2, kScreenTop + top + sh(40) / 2};
    }
    // The payment dialog's bottom bar: the print button and "미인쇄" side by side in the middle.
    QPoint paymentButton(const QSize &dialog, bool print) const
    {
        const int width = sw(170), gap = sw(5), left = (dialog.width() - 2 * width - gap) / 2;
        return {left + (print ? 0 : width + gap) + width / 2, dialog.height() - sh(10) - sh(40) / 2};
    }
    // The goods panel: eight tiles a row, each its name and its "▼" at the right; the walk
    // finds the tiles by their face and counts them from the first.
    static constexpr int kTilesPerRow = 8, kTileGap = 5;
    QPoint tile(const QRect &tiles, int slot) const
    {
        const int width = (tiles.width() - (kTilesPerRow - 1) * kTileGap) / kTilesPerRow, height = sh(42);
        return {tiles.left() + (slot % kTilesPerRow) * (width + kTileGap) + width / 3,
                tiles.top() + (slot / kTilesPerRow) * (height + kTileGap) + height / 2};
    }
};

const QColor kTileFace(82, 95, 110);
const QColor kOkFace(238, 95, 91);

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

void typeText(const QString &text)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

void pressKey(const QString &key)
{
    xdotool({QStringLiteral("key"), key});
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
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), login});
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
    ASSERT_FALSE(xdotool({QStringLiteral("version")}).isEmpty()) << "xdotool is missing (scripts/install-deps)";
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

// A clerk's first customer on a fresh shop, from the new-customer card to the garments handed
// back, through the program's own windows; the database is read after each step.
TEST_F(ProgramOnDisplay, AClerkReceivesCompletesAndReleasesTheFirstCustomersGarments)
{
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
    const Layout layout{window.size()};
    const QString shots = folder();
    QDir().mkpath(shots);
    const auto screenshot = [&](int step, const QString &name) {
        const QString file = QStringLiteral("%1/walk-%2-%3.png").arg(shots).arg(step).arg(name);
        EXPECT_TRUE(screenImage().save(file)) << file.toStdString();
    };
    const auto dialog = [](const QString &title, int ms = 15000) {
        QString id;
        WaitFor(
            [&] {
                const QStringList found = windowsNamed(title);
                id = found.size() == 1 ? found.first() : QString();
                return !id.isEmpty();
            },
            ms);
        return id;
    };
    const auto gone = [](const QString &title, int ms = 15000) {
        return WaitFor([&] { return windowsNamed(title).isEmpty(); }, ms);
    };
    const QString customer = QStringLiteral("Select Count(*) From Tb_Customer Where Name = '김세탁' And Replace(Phone_No, '-', '') = '01055551234'");
    screenshot(1, QStringLiteral("login"));

    // 2. The new-customer square beside the search box opens the card; saved, the laundry form
    // opens for the new customer.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
    clickAt(main, layout.newCustomer());
    // The card's red "저장" (the title bar's "배달" wears the same red, so only under it).
    const QRect card = window.adjusted(0, Layout::kScreenTop + 10, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return colourBox(screenImage(), card, kOkFace).width() > 50; }, 15000))
        << "no new-customer card";
    clickAt(main, layout.cardField(0, 300));
    typeText(QStringLiteral("김세탁"));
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

    // 4. "결제" opens the payment dialog with the paid amount to type; "접수증인쇄" on a shop
    // without a printer says so and leaves the dialog open; "미인쇄" saves the reception.
    const QRect right(window.x() + window.width() * 4 / 5, window.y() + 100, window.width() / 5, window.height() - 200);
    // The totals' header above wears the same red: the button is the lowest red stretch.
    const QImage shown = screenImage();
    const QRect red = colourBox(shown, right, kOkFace);
    ASSERT_GT(red.width(), 50) << "no 결제 button";
    int bottom = red.bottom(), top = bottom;
    while (top > red.top() && shown.pixelColor(red.center().x(), top - 1) == kOkFace)
        --top;
    clickAt(main, QPoint(red.center().x(), (top + bottom) / 2) - window.topLeft());
    const QString payment = dialog(QStringLiteral("결제정보창"));
    ASSERT_FALSE(payment.isEmpty()) << "no payment dialog";
    const QSize paymentSize = windowGeometry(payment).size();
    typeText(QStringLiteral("20000"));
    clickAt(payment, layout.paymentButton(paymentSize, true));
    const QString alert = dialog(QStringLiteral("경고"));
    ASSERT_FALSE(alert.isEmpty()) << "no alert for the missing printer";
    screenshot(4, QStringLiteral("no-printer"));
    pressKey(QStringLiteral("Return"));
    ASSERT_TRUE(gone(QStringLiteral("경고")));
    EXPECT_EQ(windowsNamed(QStringLiteral("결제정보창")).size(), 1) << "the payment dialog stays open";
    EXPECT_EQ(number(QStringLiteral("Select Count(*) From Tb_Laundry")), 0) << "nothing saved before the payment";
    screenshot(4, QStringLiteral("payment"));
    clickAt(payment, layout.paymentButton(paymentSize, false));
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
    // The notice of the save shows, then closes by itself.
    dialog(QStringLiteral("메시지박스"), 5000);
    ASSERT_TRUE(gone(QStringLiteral("메시지박스")));

    // 7. The close button of the title bar ends the program in order.
    clickAt(main, QPoint(window.width() - 7 - 15, 7 + 15));
    ASSERT_TRUE(program->waitForFinished(30000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_TRUE(shop.log().contains(QStringLiteral("종료 절차를 마쳤습니다."))) << shop.log().toStdString();
}
