// What a clerk of a new shop meets on the counter's display: the home screen coming back, the
// window filling a display without a window manager, number boxes, Tab through an entry screen,
// the menu under a finger, a shop without the message service, and a log that keeps to what
// matters.
#include "gui/MainWindowSession.h"
#include "gui/Screenshot.h"
#include "ShellDb.h"
#include "WaitFor.h"

#include "settings/uCardDeviceSetting.h"
#include "foundation/uParams.h"
#include "settings/uHome.h"
#include "shell/uCustomerSearchBox.h"
#include "shell/uMain.h"
#include "shell/uMainMenu.h"
#include "shell/uMenuTile.h"
#include "shell/uSettingMenu.h"
#include "uikit/uVoButton.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// Drives the real main window through fMain and leaves pictures in a folder chosen by
// ScreenSizeFolder. The helpers start an action but do not wait for its outcome, so a test follows
// them with WaitFor on the screen it expects.
class CounterOnDisplay : public MainWindowSession
{
protected:
    static QString folder() { return ScreenSizeFolder(QStringLiteral("counter")); }

    // Enters the text key by key and confirms with Return, as a clerk would. The result depends on
    // the customers stored: "Garam" leads to fLaundry01 once addCustomer has run, while the
    // unknown "newguest" leads to fCustomer02.
    static void typeIntoSearchBox(const QString &text)
    {
        QLineEdit *box = fMain->SearchBox->edSearchText;
        box->setFocus();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // Returns an empty string when the log cannot be opened. A check that some text is absent
    // would then pass by itself, so tests pair it with a line that has to be present.
    QString log() const
    {
        QFile file(LogFileName());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The two ways back from the laundry screen: the main window's house button, the screen's own
    // close button.
    static void leaveByHouse(QWidget *) { Click(fMain->btnHome); }
    // Takes the laundry widget because the button belongs to that screen; leaveByHouse accepts the
    // same argument unused so that both fit one function type. A failed ASSERT returns from this
    // helper alone, and the test then notices at its next wait.
    static void leaveByClose(QWidget *laundry)
    {
        auto *close = laundry->findChild<TVoButton *>(QStringLiteral("btnSysClose"));
        ASSERT_NE(close, nullptr);
        Click(close);
    }

    // Searches all descendants of the menu and skips hidden tiles, so the menu must already be
    // showing. Returns null when no visible tile has exactly this caption.
    static TMenuTile *tileOf(QWidget *menu, const QString &caption)
    {
        for (TMenuTile *tile : menu->findChildren<TMenuTile *>())
            if (tile->isVisible() && tile->Caption() == caption)
                return tile;
        return nullptr;
    }
};

// One garment-less customer the search box finds alone.
void addCustomer()
{
    ExecSql(QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Status, Reg_Time) "
                           "Values (1, 'Garam Han', '010-1234-5678', 0, '2026-01-02 10:00:00.000')"));
}

} // namespace

TEST_F(CounterOnDisplay, TheHomeScreenComesBackAfterTheLaundryScreenByTheHouseButtonAndTheScreensClose)
{
    addCustomer();
    struct Way
    {
        const char *name;
        std::function<void(QWidget *laundry)> leave;
    };
    const Way ways[] = {
        {"house", leaveByHouse},
        {"close", leaveByClose},
    };
    // The second round starts from the home screen that the first one brought back, so it also
    // shows that the search box works again after a return.
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        typeIntoSearchBox(QStringLiteral("Garam"));
        ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fLaundry01")) != nullptr; }, 15000));
        ExpectScreenFillsTheArea(QStringLiteral("fLaundry01"));
        way.leave(ShownScreen(QStringLiteral("fLaundry01"))->widget());
        // Two separate waits: the laundry screen must be gone, and the home screen must have
        // become the active one. Either could hold without the other.
        ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fLaundry01")) == nullptr; }, 15000));
        ASSERT_TRUE(WaitFor([] { return ActiveScreenName() == QLatin1String("fHome"); }, 15000)) << ActiveScreenName().toStdString();
        ExpectScreenFillsTheArea(QStringLiteral("fHome"));
        const QString png = Screenshot(folder(), QStringLiteral("home_after_laundry_%1").arg(QLatin1String(way.name)));
        // Being active and filling the area does not prove that anything was painted, so the
        // picture itself must stay below an empty share of 0.9.
        EXPECT_LT(EmptyShare(png), 0.9) << png.toStdString();
    }
}

TEST_F(CounterOnDisplay, AQuickTileOfTheHomeScreenOpensItsScreenAfterTheLaundryScreenClosed)
{
    addCustomer();
    struct Way
    {
        const char *name;
        const char *tile;
        const char *form;
        std::function<void(QWidget *laundry)> leave;
    };
    // Each way of leaving is paired with a different tile and target screen, so two tiles are
    // covered without running all four combinations.
    const Way ways[] = {
        {"house", "btnQuick07", "fCustomer01", leaveByHouse},
        {"close", "btnQuick12", "fLaundryIntrComplete", leaveByClose},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        typeIntoSearchBox(QStringLiteral("Garam"));
        ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fLaundry01")) != nullptr; }, 15000));
        // Kept before leaving because ShownScreen no longer finds the screen afterwards. The timer
        // check below still reads this widget, so it relies on closing the screen without deleting
        // the widget.
        QWidget *laundry = ShownScreen(QStringLiteral("fLaundry01"))->widget();
        way.leave(laundry);
        ASSERT_TRUE(WaitFor([] { return ActiveScreenName() == QLatin1String("fHome"); }, 15000)) << ActiveScreenName().toStdString();
        // Whatever the laundry screen still had to do of its opening has had its turn.
        ASSERT_TRUE(WaitFor(
            [&] {
                // Looks at the screen's direct child timers and holds the test back until none is
                // active. A delayed step of the opening could otherwise run after the check below
                // and take the display away from the home screen unseen.
                for (const QTimer *timer : laundry->findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
                    if (timer->isActive())
                        return false;
                return true;
            },
            5000));
        QCoreApplication::processEvents();
        EXPECT_EQ(ActiveScreenName(), QStringLiteral("fHome"));

        auto *tile = fHome->findChild<TVoButton *>(QLatin1String(way.tile));
        ASSERT_NE(tile, nullptr);
        Click(tile);
        const QString form = QLatin1String(way.form);
        ASSERT_TRUE(WaitFor([&] { return ActiveScreenName() == form; }, 15000)) << ActiveScreenName().toStdString();
        ExpectScreenFillsTheArea(form);
        EXPECT_EQ(ShownScreen(QStringLiteral("fLaundry01")), nullptr);
        const QString png = Screenshot(folder(), QStringLiteral("quick_tile_after_laundry_%1").arg(QLatin1String(way.name)));
        EXPECT_LT(EmptyShare(png), 0.9) << png.toStdString();

        // Goes back to the home screen so that the next round starts from the same place as the
        // first.
        Click(fMain->btnHome);
        ASSERT_TRUE(WaitFor([] { return ActiveScreenName() == QLatin1String("fHome"); }, 15000)) << ActiveScreenName().toStdString();
    }
}

TEST_F(CounterOnDisplay, TheRestoreButtonFillsTheDisplayWithoutAWindowManagerAndGivesItBack)
{
    const QRect design = fMain->geometry();
    const QRect available = fMain->screen()->availableGeometry();
    // If both rectangles were equal, the click would change nothing visible and the waits below
    // would pass without proving anything.
    ASSERT_NE(design, available) << "the design size already fills this screen";
    Click(fMain->btnRestore);
    ASSERT_TRUE(WaitFor([&] { return fMain->geometry() == available; }, 10000))
        << fMain->geometry().width() << "x" << fMain->geometry().height();
    // The caption is a single private-use character that changes with the state: U+F2D2 while the
    // window fills the display, U+F2D0 once it is back at its design size.
    EXPECT_EQ(fMain->btnRestore->Caption(), QString(QChar(0xF2D2)));
    // The window's geometry can be right before the screen inside has followed, so the home
    // screen's width is awaited separately before its fit is checked.
    ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fHome")) && ShownScreen(QStringLiteral("fHome"))->width() == fMain->MdiArea->width(); }, 10000));
    ExpectScreenFillsTheArea(QStringLiteral("fHome"));
    Screenshot(folder(), QStringLiteral("maximised"));
    // A maximised window stays where it is under a drag of its title bar.
    const QPoint before = fMain->pos();
    QWindow *window = fMain->windowHandle();
    // The events go to the native window, not to a chosen widget, so Qt finds the receiver by
    // position as it does for a real pointer. A drag from (600, 20) to (500, 60) would shift a
    // movable window 100 pixels left and 40 down.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(600, 20));
    QTest::mouseMove(window, QPoint(500, 60));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(500, 60));
    QCoreApplication::processEvents();
    EXPECT_EQ(fMain->pos(), before);

    // The same button undoes the change. The whole rectangle is compared, so position as well as
    // size must return to what was recorded at the start.
    Click(fMain->btnRestore);
    ASSERT_TRUE(WaitFor([&] { return fMain->geometry() == design; }, 10000));
    EXPECT_EQ(fMain->btnRestore->Caption(), QString(QChar(0xF2D0)));
    ExpectScreenFillsTheArea(QStringLiteral("fHome"));
}

TEST_F(CounterOnDisplay, ThePortBoxReplacesALoneZeroSelectsAllAndRefusesADigitTooManyInsteadOfCuttingIt)
{
    OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("카드 단말기 설정")});
    ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fCardDeviceSetting")) != nullptr; }, 10000));
    auto *screen = qobject_cast<TfCardDeviceSetting *>(ShownScreen(QStringLiteral("fCardDeviceSetting"))->widget());
    ASSERT_NE(screen, nullptr);
    // The port box is awaited after both choices, card use and connection type, since it has to be
    // visible before it can be clicked and typed into.
    Click(screen->btnCardUse01);
    Click(screen->btnConnectionType02);
    ASSERT_TRUE(WaitFor([&] { return screen->edLanPort->isVisible(); }, 10000));
    QLineEdit *port = screen->edLanPort;

    // A stored 0 with the cursor behind it: the first digit replaces it.
    port->setText(QStringLiteral("0"));
    Click(port);
    // Removes any selection made by the click and puts the cursor behind the 0. Plain insertion
    // would now give "04912", so the expected "4912" shows that the 0 was replaced.
    QTest::keyClick(port, Qt::Key_End);
    QTest::keyClicks(port, QStringLiteral("4912"));
    EXPECT_EQ(port->text(), QStringLiteral("4912"));

    // Ctrl+A selects everything, so the next digits replace it; a letter changes nothing.
    QTest::keyClick(port, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(port->selectedText(), QStringLiteral("4912"));
    // The 9 replaces the selected "4912", 1 is appended, x is dropped and the two zeros follow,
    // which gives "9100".
    QTest::keyClicks(port, QStringLiteral("91x00"));
    EXPECT_EQ(port->text(), QStringLiteral("9100"));

    // The focus selects the whole text too.
    screen->edIpAddress->setFocus();
    port->setFocus();
    ASSERT_TRUE(WaitFor([&] { return port->selectedText() == QLatin1String("9100"); }, 10000));

    // A sixth digit is refused with the port's entry error; the five typed stay.
    QTest::keyClick(port, Qt::Key_End);
    QTest::keyClick(port, Qt::Key_1);
    QString refusal;
    // Registered before the key that triggers the refusal, because the modal window comes up while
    // that key is being handled. Its object name is kept as proof that it appeared.
    WhenModalShows([&](QWidget *modal) {
        refusal = modal->objectName();
        Screenshot(folder(), QStringLiteral("port_refused"));
    });
    QTest::keyClick(port, Qt::Key_2);
    EXPECT_FALSE(refusal.isEmpty()) << "no refusal was shown";
    // The 2 would have made "910012". The text must be unchanged, neither extended nor shortened.
    EXPECT_EQ(port->text(), QStringLiteral("91001"));
}

TEST_F(CounterOnDisplay, TabGoesFromBoxToBoxOfTheNewCustomerScreenAndTheTypedDigitsLandInTheMobileBox)
{
    typeIntoSearchBox(QStringLiteral("newguest"));
    ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fCustomer02")) != nullptr; }, 10000));
    QWidget *screen = ShownScreen(QStringLiteral("fCustomer02"))->widget();
    auto *name = screen->findChild<QLineEdit *>(QStringLiteral("edName"));
    auto *mobile = screen->findChild<QLineEdit *>(QStringLiteral("edPhoneNo"));
    auto *tel = screen->findChild<QLineEdit *>(QStringLiteral("edTelNo01"));
    ASSERT_TRUE(name && mobile && tel);
    // Tab order is measured from the name box, so the test waits until it really has the focus
    // before the first Tab.
    name->setFocus();
    ASSERT_TRUE(WaitFor([&] { return name->hasFocus(); }, 10000));
    // Keys go to whichever widget has the focus, not to a fixed box. If Tab led somewhere else,
    // the digits would land there and the checks on the mobile box would fail.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), mobile) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01098765432"));
    // The box may show the number with hyphens, so they are removed before the 11 digits are
    // compared. text() returns a copy, which leaves the box itself unchanged.
    EXPECT_EQ(mobile->text().remove(u'-'), QStringLiteral("01098765432"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), tel);
    // Two steps back from the telephone box, over the mobile box to the name box, so the order is
    // the same in both directions.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), name);
    Screenshot(folder(), QStringLiteral("new_customer_tab"));
}

TEST_F(CounterOnDisplay, MenuTakesTheFirstClickAndATapOnATileWithASubMenuUnfoldsIt)
{
    // The first click after the login, on a window the click itself activates.
    fMain->clearFocus();
    Click(fMain->btnMenu);
    QCoreApplication::processEvents();
    ASSERT_TRUE(WaitFor([] { return fMain->frmMainMenu->isVisible(); }, 10000)) << "the menu did not open";
    // It stays open while the window's activation by that click comes through.
    fMain->activateWindow();
    ASSERT_TRUE(WaitFor([] { return fMain->isActiveWindow(); }, 10000)) << "the window's activation came through";
    QCoreApplication::processEvents();
    ASSERT_TRUE(fMain->frmMainMenu->isVisible()) << "the menu closed again";

    // A tap (press and release, no pointer resting first) on "환경설정" unfolds its sub-menu.
    TMenuTile *settings = tileOf(fMain->frmMainMenu, QStringLiteral("환경설정"));
    ASSERT_NE(settings, nullptr);
    QWindow *window = fMain->windowHandle();
    // The events are sent to the window, so the tile's centre has to be converted from the tile's
    // coordinates to those of fMain.
    const QPoint at = settings->mapTo(fMain, settings->rect().center());
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    // The sub-menu opens beside the main menu and does not replace it, so both must be visible at
    // this point.
    ASSERT_TRUE(WaitFor([] { return fMain->frmSettingMenu->isVisible(); }, 10000)) << "the settings sub-menu did not unfold";
    EXPECT_TRUE(fMain->frmMainMenu->isVisible()) << "the menu's column went away under its sub-menu";
    Screenshot(folder(), QStringLiteral("settings_menu_tapped"));

    // And a tap on its entry opens the screen.
    TMenuTile *config = tileOf(fMain->frmSettingMenu, QStringLiteral("기본환경 설정"));
    ASSERT_NE(config, nullptr);
    const QPoint entry = config->mapTo(fMain, config->rect().center());
    QTest::mousePress(window, Qt::LeftButton, {}, entry);
    QTest::mouseRelease(window, Qt::LeftButton, {}, entry);
    ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fSystemConfig")) != nullptr; }, 10000));
    // Choosing an entry ends the menu: the main menu that stayed open under the sub-menu must now
    // be hidden.
    EXPECT_FALSE(fMain->frmMainMenu->isVisible());
}

TEST_F(CounterOnDisplay, WithoutTheMessageServiceTheMessagingScreenSaysSoOnceAndSendsNothing)
{
    // The scenario depends on an empty service address. With one configured, the screen would have
    // a service to ask and the message would not be due.
    ASSERT_TRUE(gInstallConfig.MessageServiceUrl.isEmpty());
    QStringList shown;
    // Collects the name of each modal window, so a repeated message shows up as a second entry. It
    // has to be in place before the menu opens the screen, which may raise the message while
    // loading.
    WhenModalShows([&](QWidget *modal) {
        shown << modal->objectName();
        Screenshot(folder(), QStringLiteral("message_service_not_set"));
    });
    OpenFromMenu({QStringLiteral("문자서비스"), QStringLiteral("문자보내기")});
    ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fMsgSend")) != nullptr; }, 10000));
    // Whatever the screen asks the service while it loads ends in that one message.
    ASSERT_TRUE(WaitFor([&] { return !shown.isEmpty(); }, 10000)) << "the message that the service is not set";
    // Here the timeout is the good outcome: the wait runs for a full second and must end without a
    // second message. A passing test therefore spends that whole second.
    EXPECT_FALSE(WaitFor([&] { return shown.size() > 1; }, 1000)) << shown.join(u',').toStdString();
    EXPECT_EQ(shown.size(), 1) << shown.join(u',').toStdString();
    // The log must hold the plain statement about the missing address, and neither the "[Code :
    // 1]" text nor a fatal entry from PostMsgService.
    const QString written = log();
    EXPECT_FALSE(written.contains(QStringLiteral("[Code : 1]"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("The message service address is not set"))) << written.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("fatal - uFunction.PostMsgService"))) << written.toStdString();
}

TEST_F(CounterOnDisplay, WhatIsNormalInANewShopIsWrittenOnceAsAWarningNotAsFatal)
{
    // A new shop: no site, no notification service, no goods pictures. The reception paints its
    // goods buttons and grids many times.
    addCustomer();
    // Two rounds with a forced repaint each, so that a warning issued per opening or per painting
    // would be counted more than once.
    for (int i = 0; i < 2; ++i) {
        typeIntoSearchBox(QStringLiteral("Garam"));
        ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fLaundry01")) != nullptr; }, 10000));
        ShownScreen(QStringLiteral("fLaundry01"))->widget()->repaint();
        Click(fMain->btnHome);
        ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fLaundry01")) == nullptr; }, 10000));
    }
    // Every warning of the start is in the log: the home screen's notification request among them.
    ASSERT_TRUE(WaitForLoginWork());
    // Read after the login work has finished; a copy taken earlier could miss warnings that are
    // written late.
    const QStringList lines = log().split(u'\n');
    QStringList fatal;
    QHash<QString, int> warnings;
    for (const QString &line : lines) {
        if (line.contains(QStringLiteral("] fatal - ")))
            fatal << line;
        if (line.contains(QStringLiteral("] warn")))
            ++warnings[line.mid(line.indexOf(u']') + 1)];
    }
    EXPECT_TRUE(fatal.isEmpty()) << fatal.join(u'\n').toStdString();
    // The loop below would pass on a log without warnings. Requiring the message about the site
    // address proves that warnings were written and read.
    bool siteWarned = false;
    for (auto it = warnings.cbegin(); it != warnings.cend(); ++it) {
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
        siteWarned = siteWarned || it.key().contains(QStringLiteral("no site address set"));
    }
    EXPECT_TRUE(siteWarned) << log().toStdString();
}

TEST_F(CounterOnDisplay, TheWindowIsResizedByItsRightEdgeAndLowerRightCornerNeverBelowItsDesignSize)
{
    const QRect design = fMain->geometry();
    const QRect available = fMain->screen()->availableGeometry();
    // The first drag widens the window by 30 pixels, so a screen with 40 or less to spare beyond
    // the design width cannot show the effect.
    if (design.width() >= available.width() - 40)
        GTEST_SKIP() << "the design width fills this screen";
    // The window grows up to the screen's available area from where it stands.
    const auto within = [&](const QSize &size) {
        // QRect::right() is the last pixel inside the rectangle, hence the + 1. With available
        // columns 0 to 1919 and the window at x = 100, the widest it can get is 1919 - 100 + 1 =
        // 1820. The height is limited in the same way.
        return size.boundedTo(QSize(available.right() - fMain->x() + 1, available.bottom() - fMain->y() + 1));
    };
    QWindow *window = fMain->windowHandle();
    // Moves to the grip before pressing, so the window sees the pointer arrive at the edge first.
    // The halfway move gives it an intermediate step, as a real drag would. Points are relative to
    // the window, whose upper-left corner stays put when the right or lower edge is pulled.
    const auto drag = [&](const QPoint &from, const QPoint &by) {
        QTest::mouseMove(window, from);
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, from + by / 2);
        QTest::mouseMove(window, from + by);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + by);
        QCoreApplication::processEvents();
    };
    // The right edge: only the width changes.
    drag(QPoint(design.width() - 2, design.height() / 2), QPoint(30, 0));
    ASSERT_TRUE(WaitFor([&] { return fMain->width() == design.width() + 30; }, 10000)) << fMain->width();
    EXPECT_EQ(fMain->height(), design.height());
    // The lower-right corner: both, the height as far as the screen goes.
    const QSize corner = within(QSize(design.width() + 20, design.height() + 20));
    drag(QPoint(fMain->width() - 2, fMain->height() - 2), QPoint(-10, 20));
    ASSERT_TRUE(WaitFor([&] { return fMain->size() == corner; }, 10000)) << fMain->width() << "x" << fMain->height();
    // The client area follows, and the home screen fills it.
    ASSERT_TRUE(WaitFor([] { return fMain->MdiArea->width() == fMain->width() - 4; }, 10000));
    ExpectScreenFillsTheArea(QStringLiteral("fHome"));
    Screenshot(folder(), QStringLiteral("resized"));
    // Never below the design size.
    drag(QPoint(fMain->width() - 2, fMain->height() - 2), QPoint(-200, -200));
    // Pulling 200 pixels inwards from at most 20 above the design size would go well below it. The
    // window must stop at exactly the design size in both directions.
    ASSERT_TRUE(WaitFor([&] { return fMain->size() == design.size(); }, 10000)) << fMain->width() << "x" << fMain->height();
}

