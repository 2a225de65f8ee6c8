/*
 * Drives the program's real main window for screen tests: SetUp opens the shop and, with autoLogin
 * on, logs in, and TearDown takes the windows and the data manager down again. Input is sent as Qt
 * test events, and most outcomes are awaited by polling a condition with WaitFor. The login and
 * other modal dialogs block their caller in a loop of their own, so whatever answers them has to
 * be armed before the call that opens them. The global forms fMain, fLogin and fIngBox are the
 * shared state; helpers such as OpenFromMenu and SearchCustomer need fMain to stand.
 */
#include "MainWindowSession.h"

#include "NextModal.h"
#include "Screenshot.h"
#include "WaitFor.h"

#include "foundation/uDataModule.h"
#include "foundation/uParams.h"
#include "settings/uHome.h"
#include "shell/uCustomerSearchBox.h"
#include "shell/uLogin.h"
#include "shell/uMain.h"
#include "shell/uMainMenu.h"
#include "shell/uMenuTile.h"
#include "shell/uMsgMenu.h"
#include "shell/uSalesStatisticMenu.h"
#include "shell/uSettingMenu.h"
#include "shell/uStartup.h"
#include "shell/uSubMenu.h"
#include "uikit/uChildForms.h"
#include "uikit/uDialogPresenter.h"
#include "uikit/uIngBox.h"
#include "uikit/uToolkitLanguage.h"
#include "uikit/uVoButton.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QTest>
#include <QTimer>

MainWindowSession::MainWindowSession()
{
    // The installation's settings as ./run copies them into a new shop folder.
    QFile defaults(QStringLiteral(TOLVIA_DEFAULT_CONF));
    if (defaults.open(QIODevice::ReadOnly))
        shop.writeConfig(QString::fromUtf8(defaults.readAll()));
}

void MainWindowSession::SetUp()
{
    // As tolviaM starts: the toolkit's dialogs in Korean, then the dialogs, then the shop.
    InstallToolkitLanguage();
    InstallDialogPresenter();
    // A failed ASSERT returns from SetUp, so no login is tried on a shop that did not open.
    ASSERT_TRUE(TStartup::OpenShop(mainWindowBuild)) << "the shop did not open";
    if (mainWindowBuild == TStartup::TMainWindowBuild::WithTheShop)
        ASSERT_NE(fMain, nullptr);
    // With autoLogin off the shop is open but nobody is logged in, and the test can call LogIn
    // with a password or user of its own.
    if (autoLogin) {
        ASSERT_TRUE(LogIn());
    }
}

void MainWindowSession::TearDown()
{
    // First of all, because the watches belong to the application: one still polling could fire
    // during the event processing below and run an action that refers to the finished test's
    // locals.
    CancelModalWatches();
    if (fMain) {
        // With the attribute off, close() leaves the window alive and the delete below is the one
        // place that destroys it.
        fMain->setAttribute(Qt::WA_DeleteOnClose, false);
        fMain->close();
        delete fMain;
    }
    // Deferred, because the list is a snapshot: deleting a widget at once could take a dialog it
    // owns with it and leave a dangling pointer further on in the list.
    for (QWidget *top : QApplication::topLevelWidgets())
        top->deleteLater();
    QCoreApplication::processEvents();
    TfDataModule::CloseManager();
}

// Gives false when TStartup::Login() does, when the main window is not exposed in time, or when
// fHome is not shown within 5 seconds after that.
bool MainWindowSession::LogIn(const QString &password, const QString &userId)
{
    // The dialog runs its own loop: the clerk's typing is done from inside it.
    bool typed = false;
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // Ticks pass without effect until the dialog is exposed and is the active modal window, so
        // no key goes to a dialog that is still coming up or is covered by another one.
        if (typed || !fLogin || !fLogin->isVisible() || QApplication::activeModalWidget() != fLogin
            || !fLogin->windowHandle() || !fLogin->windowHandle()->isExposed())
            return;
        // One attempt a call: later ticks return at once, so a dialog that stays open after the
        // press is not typed into again.
        typed = true;
        // An empty id keeps the dialog's own choice. An id missing from the list makes findData
        // return -1, which leaves no user selected.
        if (!userId.isEmpty())
            fLogin->cbUserId->setCurrentIndex(fLogin->cbUserId->findData(userId));
        fLogin->edPassword->setFocus();
        QTest::keyClicks(fLogin->edPassword, password);
        Click(fLogin->btnLogin);
    });
    driver.start();
    const bool loggedIn = TStartup::Login();
    driver.stop();
    if (!loggedIn)
        return false;
    TStartup::ShowMainWindow();
    if (!QTest::qWaitForWindowExposed(fMain))
        return false;
    return WaitFor([] { return ShownScreen(QStringLiteral("fHome")) != nullptr; }, 5000);
}

::testing::AssertionResult MainWindowSession::WaitForLoginWork(int timeoutMs)
{
    if (!fMain)
        return ::testing::AssertionFailure() << "no main window whose login work could be waited for";
    // Also true when there is no home screen at all, since the loop then finds no running timer.
    const auto homeAsked = [] {
        for (const TfHome *home : fMain->findChildren<TfHome *>())
            if (home->Timer2->isActive())
                return false;
        return true;
    };
    // fMain is tested at each poll and ahead of the other two conditions, which dereference it;
    // the window may go while the wait lasts.
    if (WaitFor([&] { return fMain && fMain->StartJobsSettled() && homeAsked(); }, timeoutMs))
        return ::testing::AssertionSuccess();
    if (!fMain)
        return ::testing::AssertionFailure() << "the main window went while its login work was waited for";
    // Both conditions are asked again for the message, so it names just the work still pending at
    // this moment.
    return ::testing::AssertionFailure() << "the login's background work had not ended after " << timeoutMs << " ms: "
                                         << (fMain->StartJobsSettled() ? "" : "the start jobs (the monthly ranking) ")
                                         << (homeAsked() ? "" : "the home screen's notification request ") << "still pending";
}

::testing::AssertionResult MainWindowSession::WaitUntilPainted(QWidget *widget, int timeoutMs)
{
    if (!widget || !widget->isVisible())
        return ::testing::AssertionFailure() << "no shown widget to wait for a paint of";
    class PaintSeen : public QObject
    {
    public:
        bool seen = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Remembers the paint and returns false, so the widget still receives it.
            seen = seen || event->type() == QEvent::Paint;
            return false;
        }
    } filter;
    // Pending layout and update requests are delivered before the filter goes in, so a paint they
    // cause is not taken for the one update() asks for.
    QCoreApplication::sendPostedEvents();
    widget->installEventFilter(&filter);
    widget->update();
    // The window's backing store reaches the X server in the same pass that paints it, and a
    // later read of the screen goes behind it on the same connection.
    const bool painted = WaitFor([&] { return filter.seen; }, timeoutMs);
    widget->removeEventFilter(&filter);
    if (!painted)
        return ::testing::AssertionFailure() << widget->objectName().toStdString() << " did not paint within " << timeoutMs << " ms";
    return ::testing::AssertionSuccess();
}

void MainWindowSession::Click(QWidget *widget)
{
    // The centre rounds down: a widget of 100 by 40 is pressed at (49, 19).
    Click(widget, widget->rect().center());
}

void MainWindowSession::Click(QWidget *widget, const QPoint &at)
{
    // Hovering processes events, so anything the enter event moves has settled before the position
    // is mapped below. The widget's window must have been shown, or it has no window handle to
    // send to.
    Hover(widget, at);
    // Through the window, as the X server delivers them: the widget under the point takes them.
    QWindow *window = widget->window()->windowHandle();
    const QPoint inWindow = widget->mapTo(widget->window(), at);
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow);
    // When the release runs a slot that executes a modal dialog, this call returns only after that
    // dialog has ended; its answer must therefore be set up before the click.
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow);
    QCoreApplication::processEvents();
}

void MainWindowSession::Hover(QWidget *widget, const QPoint &at)
{
    // A move of the window's own pointer events (not a warp of the X pointer, which arrives
    // whenever the server sends it): the widgets on the way get their enter and leave.
    QWindow *window = widget->window()->windowHandle();
    QTest::mouseMove(window, widget->mapTo(widget->window(), at));
    QCoreApplication::processEvents();
}

// One caption presses the main tile; with two, the pointer rests on the first and the second is
// pressed in the sub-menu. A failed ASSERT leaves only this method, and the caller carries on.
void MainWindowSession::OpenFromMenu(const QStringList &captions)
{
    ASSERT_FALSE(captions.isEmpty());
    Click(fMain->btnMenu);
    ASSERT_TRUE(WaitFor([] { return fMain->frmMainMenu->isVisible(); }, 10000)) << "the menu did not open";
    // Hidden tiles are passed over, the caption must match exactly, and nullptr means no such tile
    // is showing.
    const auto tileOf = [](QWidget *menu, const QString &caption) -> TMenuTile * {
        for (TMenuTile *tile : menu->findChildren<TMenuTile *>())
            if (tile->isVisible() && tile->Caption() == caption)
                return tile;
        return nullptr;
    };
    TMenuTile *mainTile = tileOf(fMain->frmMainMenu, captions.first());
    ASSERT_NE(mainTile, nullptr) << "no menu tile " << captions.first().toStdString();
    if (captions.size() == 1) {
        Click(mainTile);
        return;
    }
    // Resting on the tile unfolds its sub-menu.
    Hover(mainTile, mainTile->rect().center());
    TMenuTile *subTile = nullptr;
    // The sub-menu needs time to unfold, so the three candidates are searched again at each poll,
    // skipping hidden ones. The screenshot in the message is taken only if the assertion fails.
    ASSERT_TRUE(WaitFor(
        [&] {
            for (QWidget *menu : {static_cast<QWidget *>(fMain->frmSettingMenu), static_cast<QWidget *>(fMain->frmSalesStatisticMenu),
                                  static_cast<QWidget *>(fMain->frmMsgMenu)})
                if (menu->isVisible())
                    subTile = tileOf(menu, captions.at(1));
            return subTile != nullptr;
        },
        2000))
        << "no sub-menu tile " << captions.at(1).toStdString() << " (" << Screenshot(QStringLiteral("failures"), captions.join(u'_')).toStdString() << ")";
    Click(subTile);
}

void MainWindowSession::WhenModalShows(std::function<void(QWidget *modal)> inside)
{
    // An empty form name accepts whichever modal dialog comes next.
    WhenModalShows(QString(), std::move(inside));
}

void MainWindowSession::WhenModalShows(const QString &formName, std::function<void(QWidget *modal)> inside)
{
    // A watch ends with the first dialog it meets, so a dialog of another name needs a new watch.
    // Each starts from a later timer tick, which keeps the repetition from nesting, and `inside`
    // is copied so that it survives until then.
    OnNextModal([formName, inside](QWidget *modal) {
        if (!formName.isEmpty() && modal->objectName() != formName) {
            // The dialog beneath the one awaited: look again.
            WhenModalShows(formName, inside);
            return;
        }
        // `inside` may answer the dialog and have it deleted; the guarded pointer is then null and
        // the dialog is left alone.
        QPointer<QWidget> shown = modal;
        inside(modal);
        if (shown && shown->isVisible())
            shown->close();
    });
}

std::unique_ptr<QObject> MainWindowSession::OnceTheBusyBoxShows(std::function<void()> once)
{
    auto watch = std::make_unique<QTimer>();
    watch->setInterval(20);
    QObject::connect(watch.get(), &QTimer::timeout, watch.get(), [timer = watch.get(), once = std::move(once)] {
        // Visible is not enough: the box counts once its window is exposed.
        if (!fIngBox || !fIngBox->isVisible() || !fIngBox->windowHandle() || !fIngBox->windowHandle()->isExposed())
            return;
        // Stopped before the call, so `once` runs a single time even if it keeps an event loop
        // going.
        timer->stop();
        once();
    });
    watch->start();
    return watch;
}

bool MainWindowSession::TryToCloseTheBusyBox(const QList<QWidget *> &behind)
{
    QPointer<TfIngBox> box = fIngBox;
    // False also when no box was showing to begin with, so call this while the box is known to be
    // up, for instance from OnceTheBusyBoxShows.
    if (!box || !box->isVisible())
        return false;
    QTest::keyClick(box, Qt::Key_Escape);
    if (box && box->windowHandle())
        box->windowHandle()->close(); // as the window manager's close button asks it
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("fShadow") && top->isVisible())
            Click(top, QPoint(5, 5));
    // Each click processes events and may delete a widget further on in the list; held as
    // QPointer, it turns null and is skipped.
    for (const QPointer<QWidget> &widget : QList<QPointer<QWidget>>(behind.begin(), behind.end()))
        if (widget && widget->isVisible())
            Click(widget);
    QCoreApplication::processEvents();
    return box && box->isVisible();
}

QColor MainWindowSession::ScreenPixel(const QPoint &global)
{
    QScreen *screen = QGuiApplication::screenAt(global);
    // A point outside every screen gives an invalid colour, which equals no real one.
    if (!screen)
        return QColor();
    return screen->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
}

QMdiSubWindow *MainWindowSession::ShownScreen(const QString &formName)
{
    // Lets the function be polled before the main window exists. The name compared below is that
    // of the form inside the sub-window, not of the sub-window itself.
    if (!fMain || !fMain->MdiArea)
        return nullptr;
    for (QMdiSubWindow *sub : fMain->MdiArea->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == formName && sub->isVisible())
            return sub;
    return nullptr;
}

void MainWindowSession::SearchCustomer(const QString &name)
{
    QLineEdit *search = fMain->SearchBox->edSearchText;
    search->setFocus();
    // keyClicks reduces characters to Latin-1, which Hangul does not survive, so each character
    // travels as the text of an unknown key: a name of three syllables makes three key events.
    for (const QChar c : name)
        QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(search, Qt::Key_Return);
}

QWidget *MainWindowSession::OpenShownScreen(const QStringList &captions, const QString &formName)
{
    OpenFromMenu(captions);
    ExpectScreenFillsTheArea(formName);
    // Failed assertions in the two calls above do not stop this method; a screen that never came
    // ends as nullptr here.
    QMdiSubWindow *sub = ShownScreen(formName);
    return sub ? sub->widget() : nullptr;
}

void MainWindowSession::ExpectExposed(QWidget *form)
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form->window()));
}

QString MainWindowSession::ActiveScreenName()
{
    QMdiSubWindow *active = fMain && fMain->MdiArea ? fMain->MdiArea->activeSubWindow() : nullptr;
    return active && active->widget() ? active->widget()->objectName() : QString();
}

void MainWindowSession::ExpectScreenFillsTheArea(const QString &formName)
{
    // Guards the dereferences below. The checks after it are EXPECTs, so one run reports every
    // mismatch.
    ASSERT_TRUE(WaitFor([&] { return ShownScreen(formName) != nullptr; }, 10000)) << formName.toStdString() << " is not shown";
    QMdiSubWindow *sub = ShownScreen(formName);
    EXPECT_EQ(ActiveScreenName(), formName);
    // Sub-window geometry is in viewport coordinates, so the two rectangles can be compared
    // directly.
    const QRect area = fMain->MdiArea->viewport()->rect();
    EXPECT_EQ(sub->geometry(), area) << formName.toStdString() << " does not fill the client area";
    // The form is measured apart from its sub-window, which could fill the area around a form that
    // stayed small: in an area 1366 wide the form must exceed 683.
    EXPECT_GT(sub->widget()->width(), area.width() / 2);
    EXPECT_GT(sub->widget()->height(), area.height() / 2);
    EXPECT_TRUE(sub->widget()->isVisible());
}

QString MainWindowSession::Screenshot(const QString &folder, const QString &name)
{
    return SaveWindowScreenshot(folder, name);
}

double MainWindowSession::EmptyShare(const QString &png)
{
    const QImage picture(png);
    // Taken from the live window, so the picture must show the main window at its present size and
    // layout.
    const QRect area(fMain->MdiArea->mapTo(fMain, QPoint(0, 0)), fMain->MdiArea->size());
    const QColor empty(0xE9, 0xEC, 0xF1);
    qint64 grey = 0, all = 0;
    // Samples every fourth pixel both ways: an area of 400 by 200 gives 100 times 50, or 5000
    // samples, and 1000 grey ones among them make 0.2.
    for (int y = area.top(); y < area.bottom(); y += 4)
        for (int x = area.left(); x < area.right(); x += 4) {
            ++all;
            grey += picture.pixelColor(x, y) == empty;
        }
    // An area too small to sample counts as wholly empty.
    return all ? double(grey) / double(all) : 1.0;
}
