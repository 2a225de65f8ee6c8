#pragma once

#include "TempShop.h"

#include "shell/uStartup.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QMdiSubWindow;
class QWidget;

// A screen test starts where a clerk starts: the program's own start-up on a new shop folder
// (template copied, first-run data), the real login dialog answered by typing the password and
// pressing its button, then the main window with the home screen. Screens are then opened
// through the menu, tiles and buttons of that window.
class MainWindowSession : public ::testing::Test
{
protected:
    MainWindowSession();
    void SetUp() override;
    void TearDown() override;

    // The first-run users' password (the [init] digest's default).
    static inline const QString kPassword = QStringLiteral("1234");

    // Types the password into the login dialog and presses "로그인"; false when no main
    // window followed.
    // The password typed into the login dialog; a user id given is chosen in its list first.
    bool LogIn(const QString &password = kPassword, const QString &userId = QString());
    // Waits until the work the login started in the background has ended: the main window's
    // start jobs (the monthly customer ranking, which writes rank rows and their journal "036")
    // and the home screen's request for notifications (a warning in the log where no service is
    // set). A test that counts or compares the journal, a table the ranking writes or the log
    // lines takes its mark after it: ASSERT_TRUE(WaitForLoginWork()). The upload, where a test
    // gives the backup service's address, runs on for as long as the window: such a test waits
    // for its own condition.
    static ::testing::AssertionResult WaitForLoginWork(int timeoutMs = 60000);
    // Lays the widget out with what is pending, has it paint itself anew and waits for that
    // paint, after which the X server shows it: for a test that reads its pixels.
    static ::testing::AssertionResult WaitUntilPainted(QWidget *widget, int timeoutMs = 10000);

    // A press and release of the left button over the widget, after the pointer moved onto it.
    static void Click(QWidget *widget);
    static void Click(QWidget *widget, const QPoint &at);
    static void Hover(QWidget *widget, const QPoint &at);
    // Types the name into the main window's customer search box, Hangul as the input method hands
    // it over (one syllable a key), and presses Enter.
    static void SearchCustomer(const QString &name);
    // Opens the menu and, through the tiles of the given captions (the main tile, then a tile of
    // its sub-menu), the screen they name.
    void OpenFromMenu(const QStringList &captions);

    // Runs `inside` from within the loop of the next modal dialog once it shows (so a test can
    // look at it and answer it); a dialog that `inside` left open is then closed.
    static void WhenModalShows(std::function<void(QWidget *modal)> inside);
    // The same for the next modal dialog of that form name only: a dialog opened over another
    // one is not mistaken for the one already open beneath it.
    static void WhenModalShows(const QString &formName, std::function<void(QWidget *modal)> inside);
    // What an impatient clerk does while the busy box shows: Esc on it, the window manager's
    // close, a tap on the dimmed background and on each of `behind` (the closing buttons of what
    // opened the box). True when the box still shows afterwards.
    static bool TryToCloseTheBusyBox(const QList<QWidget *> &behind);
    // Runs `once` the first time the busy box shows on the screen, as long as the returned watch
    // lives (it looks every 20 ms from the running event loop, a dialog's own loop included).
    static std::unique_ptr<QObject> OnceTheBusyBoxShows(std::function<void()> once);
    // The colour the X server shows at a point of the screen.
    static QColor ScreenPixel(const QPoint &global);

    // The MDI child of that form name that is shown, or nullptr.
    static QMdiSubWindow *ShownScreen(const QString &formName);
    static QString ActiveScreenName();
    // Asserts that the screen is shown, active, inside the client area and filling it.
    static void ExpectScreenFillsTheArea(const QString &formName);
    // Opens the screen through the menu as OpenFromMenu does, expects it to fill the client area
    // and waits until its window is exposed: the form shown, or nullptr.
    template <class Form>
    Form *OpenScreen(const QStringList &captions, const QString &formName)
    {
        Form *form = qobject_cast<Form *>(OpenShownScreen(captions, formName));
        if (form)
            ExpectExposed(form);
        return form;
    }

    // build/screenshots/<folder>/<name>.png of the whole main window.
    static QString Screenshot(const QString &folder, const QString &name);
    // Share of the main window's client area that a screenshot shows in the area's own empty grey:
    // an empty window is all grey, a screen leaves at most its margins in it.
    static double EmptyShare(const QString &png);

    bool autoLogin = true;
    // When the start-up makes the main window: with the shop (fMain stands after SetUp) or, as
    // tolviaM does, once the login dialog has been drawn.
    TStartup::TMainWindowBuild mainWindowBuild = TStartup::TMainWindowBuild::WithTheShop;
    TempShop shop{false};

private:
    QWidget *OpenShownScreen(const QStringList &captions, const QString &formName);
    static void ExpectExposed(QWidget *form);
};
