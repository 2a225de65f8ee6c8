// The main window as a clerk meets it on a real X display: started and logged into by the
// program's own start-up, screens opened from its menu and buttons.
#include "gui/MainWindowSession.h"
#include "WaitFor.h"

#include "foundation/uParams.h"
#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "settings/uCustomerTypeSetting.h"
#include "settings/uHome.h"
#include "settings/uHotKeySetting.h"
#include "settings/uSystemConfig.h"
#include "shell/uCustomerSearchBox.h"
#include "shell/uLogin.h"
#include "shell/uMain.h"
#include "shell/uMainMenu.h"
#include "shell/uRemoteSupport.h"
#include "uikit/uAlertBox.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

class ShellOnDisplay : public MainWindowSession
{
protected:
    // Screenshots of each screen size in a folder of their own.
    static QString folder()
    {
        // The primary screen's size names the folder, so a run at 1280 by 800 writes to
        // "shell/1280x800" and runs at other sizes do not overwrite its pictures.
        const QSize size = QGuiApplication::primaryScreen()->size();
        return QStringLiteral("shell/%1x%2").arg(size.width()).arg(size.height());
    }

    template <typename Form>
    static Form *screen(const QString &formName)
    {
        // The result is null both when no such screen is shown and when its widget is of another
        // type, so callers assert it before use.
        QMdiSubWindow *sub = ShownScreen(formName);
        return sub ? qobject_cast<Form *>(sub->widget()) : nullptr;
    }
};

// The program's own start-up: the main window is made once the login dialog has been drawn.
class ProgramStartUp : public ShellOnDisplay
{
protected:
    ProgramStartUp()
    {
        // GoogleTest constructs the fixture before it calls SetUp, so both settings are in place
        // by the time any set-up runs.
        autoLogin = false;
        mainWindowBuild = TStartup::TMainWindowBuild::OnceTheLoginIsDrawn;
    }
};

// Notes whether the main window stood when the login dialog was first painted and when the
// first key reached its password box.
class MainWindowWatch : public QObject
{
public:
    // Installed on the application, the filter sees the events of all its widgets before they do.
    // `fLogin` is tested first because it may be null while other events pass, and `edPassword` is
    // read through it. Returning false lets each event go on to its receiver, so the login itself
    // is not disturbed.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (fLogin && watched == fLogin && event->type() == QEvent::Paint && !painted) {
            // The latch keeps later repaints from overwriting the answer: only the state at the
            // very first paint counts.
            painted = true;
            mainAtFirstPaint = fMain != nullptr;
        }
        if (fLogin && watched == fLogin->edPassword && event->type() == QEvent::KeyPress && !keyed) {
            keyed = true;
            mainAtFirstKey = fMain != nullptr;
        }
        return false;
    }
    bool painted = false, keyed = false;
    // Both start at the value that fails the test, so an event that was never seen cannot pass for
    // a good result.
    bool mainAtFirstPaint = true, mainAtFirstKey = false;
};

} // namespace

TEST_F(ProgramStartUp, TheMainWindowIsMadeAfterTheLoginDialogIsDrawnAndBeforeTheFirstKey)
{
    EXPECT_EQ(fMain, nullptr) << "the main window was made with the shop";
    MainWindowWatch watch;
    // The watch has to be in place before LogIn, since the dialog's first paint and first key both
    // happen inside that call.
    qApp->installEventFilter(&watch);
    const bool loggedIn = LogIn();
    qApp->removeEventFilter(&watch);
    ASSERT_TRUE(loggedIn);
    // Without both events the two answers below would still be their starting values and say
    // nothing about the order.
    ASSERT_TRUE(watch.painted && watch.keyed);
    EXPECT_FALSE(watch.mainAtFirstPaint);
    EXPECT_TRUE(watch.mainAtFirstKey);
    ASSERT_TRUE(fMain->isVisible());
    EXPECT_EQ(fMain->geometry(), QRect(gStyleConfig.AppLeft, gStyleConfig.AppTop, gStyleConfig.AppWidth, gStyleConfig.AppHeight));
    ExpectScreenFillsTheArea(QStringLiteral("fHome"));
    const QString png = Screenshot(folder(), QStringLiteral("home_after_the_program_start_up"));
    ASSERT_FALSE(png.isEmpty());
    // A share of 0.95 fails and 0.5 passes: the window may have plain areas, but not be nearly all
    // blank.
    EXPECT_LT(EmptyShare(png), 0.9) << "the client area of " << png.toStdString() << " is empty";
}

TEST_F(ShellOnDisplay, TheHomeScreenFillsTheWindowAfterATypedLogin)
{
    EXPECT_TRUE(gLoginInfo.Login);
    EXPECT_EQ(gLoginInfo.User_Id, QStringLiteral("admin"));
    ASSERT_TRUE(fMain->isVisible());
    EXPECT_EQ(fMain->geometry(), QRect(gStyleConfig.AppLeft, gStyleConfig.AppTop, gStyleConfig.AppWidth, gStyleConfig.AppHeight));
    ExpectScreenFillsTheArea(QStringLiteral("fHome"));
    auto *home = screen<TfHome>(QStringLiteral("fHome"));
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->spStoreInfo->isVisible());
    // Only the start of the caption is compared, for instance "2024-03-09", so whatever follows
    // the date is left free.
    EXPECT_TRUE(home->lblToday->Caption().startsWith(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))))
        << home->lblToday->Caption().toStdString();

    const QString png = Screenshot(folder(), QStringLiteral("home"));
    ASSERT_FALSE(png.isEmpty());
    EXPECT_LT(EmptyShare(png), 0.9) << "the client area of " << png.toStdString() << " is empty";
}

TEST_F(ShellOnDisplay, TheSettingsScreensOpenFromTheMenuAndItsButtons)
{
    OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("기본환경 설정")});
    ExpectScreenFillsTheArea(QStringLiteral("fSystemConfig"));
    // Choosing an entry must also put the menu away, or it would lie over the screen just opened.
    EXPECT_FALSE(fMain->frmMainMenu->isVisible());
    auto *config = screen<TfSystemConfig>(QStringLiteral("fSystemConfig"));
    ASSERT_NE(config, nullptr);
    const QString configPng = Screenshot(folder(), QStringLiteral("system_config"));
    EXPECT_LT(EmptyShare(configPng), 0.9);

    // The two settings dialogs open modally over the dimmed window: a darkened picture of it,
    // never black.
    const QPoint corner = fMain->mapToGlobal(QPoint(4, fMain->height() - 4));
    // Taken before a dialog opens, this is the undimmed reference for both rounds of the loop. The
    // point lies 4 pixels in from the bottom left corner, away from the window's middle, where the
    // dialogs are expected.
    const QColor before = ScreenPixel(corner);
    // `name` is the object name expected of the modal window and `shot` the name of its picture;
    // `button` is what opens it.
    struct Dialog
    {
        TVoButton *button;
        const char *name;
        const char *shot;
    };
    for (const Dialog &dialog : {Dialog{config->btnUserSetting, "fUserSetting", "user_setting"},
                                 Dialog{config->btnCustomerTypeSetting, "fCustomerTypeSetting", "customer_type_setting"}}) {
        bool seen = false;
        // The handler is set before the click because the dialog runs while Click is still under
        // way: `seen` is read straight after it, with no wait. That is also why it may capture the
        // loop's own variables by reference.
        WhenModalShows([&](QWidget *modal) {
            seen = true;
            EXPECT_EQ(modal->objectName(), QLatin1String(dialog.name));
            EXPECT_TRUE(fMain->geometry().contains(modal->geometry().center()));
            const QColor dimmed = ScreenPixel(corner);
            EXPECT_NE(dimmed, QColor(Qt::black)) << dialog.name;
            // Each colour channel should fall to 205/255 of what it was: 255 becomes 205, and 100
            // becomes 80 in whole numbers. The tolerance of 3 leaves room for rounding on the way
            // to the screen.
            for (const auto &[was, now] : {std::pair{before.red(), dimmed.red()}, std::pair{before.green(), dimmed.green()},
                                           std::pair{before.blue(), dimmed.blue()}})
                EXPECT_NEAR(now, was * 205 / 255, 3) << dialog.name;
            EXPECT_FALSE(Screenshot(folder(), QString::fromLatin1(dialog.shot)).isEmpty());
        });
        Click(dialog.button);
        EXPECT_TRUE(seen) << dialog.name << " did not open";
        // Closing the dialog must leave the clerk on the settings screen, which the next round
        // needs in order to click its other button.
        EXPECT_EQ(ActiveScreenName(), QStringLiteral("fSystemConfig"));
    }

    // Unlike the two dialogs, this button opens a screen inside the main window, so no modal
    // handler is set and the test closes it with the screen's own button.
    Click(config->btnHotKeySetting);
    ExpectScreenFillsTheArea(QStringLiteral("fHotKeySetting"));
    const QString hotKeyPng = Screenshot(folder(), QStringLiteral("hot_key_setting"));
    EXPECT_LT(EmptyShare(hotKeyPng), 0.9);
    auto *hotKeys = screen<TfHotKeySetting>(QStringLiteral("fHotKeySetting"));
    ASSERT_NE(hotKeys, nullptr);
    Click(hotKeys->btnClose);
    // The screen may go only after later events have run, so its absence is waited for, up to ten
    // seconds, rather than checked at once.
    ASSERT_TRUE(WaitFor([] { return !ShownScreen(QStringLiteral("fHotKeySetting")); }, 10000));

    // The home button closes every screen but the home screen.
    Click(fMain->btnHome);
    ASSERT_TRUE(WaitFor([] { return !ShownScreen(QStringLiteral("fSystemConfig")); }, 10000));
    ExpectScreenFillsTheArea(QStringLiteral("fHome"));
}

TEST_F(ShellOnDisplay, SearchingForNobodyOpensTheNewCustomerScreenWithTheTypedName)
{
    fMain->SearchBox->edSearchText->setFocus();
    // No customer of this name is in the shop, so Return has no one to open and must lead to the
    // new customer screen instead.
    QTest::keyClicks(fMain->SearchBox->edSearchText, QStringLiteral("nobody"));
    QTest::keyClick(fMain->SearchBox->edSearchText, Qt::Key_Return);
    ExpectScreenFillsTheArea(QStringLiteral("fCustomer02"));
    // The box is found by its object name, so renaming "edName" in the customer screen would make
    // this lookup return null.
    auto *name = ShownScreen(QStringLiteral("fCustomer02"))->widget()->findChild<QLineEdit *>(QStringLiteral("edName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("nobody"));
    // The typed name moves over to the new screen; left in the search box as well, it would run
    // into the next search.
    EXPECT_TRUE(fMain->SearchBox->edSearchText->text().isEmpty());
    EXPECT_LT(EmptyShare(Screenshot(folder(), QStringLiteral("search_nobody"))), 0.9);
}

TEST_F(ShellOnDisplay, TheMemoPadOpensFromTheMenuOverTheDimmedWindow)
{
    Click(fMain->btnMenu);
    ASSERT_TRUE(WaitFor([] { return fMain->frmMainMenu->isVisible(); }, 10000));
    QString opened;
    // Set before the click on the memo button: `opened` is compared right after that click, so the
    // handler has to have run by then.
    WhenModalShows([&](QWidget *modal) {
        opened = modal->objectName();
        EXPECT_TRUE(fMain->geometry().contains(modal->geometry().center()));
        EXPECT_FALSE(Screenshot(folder(), QStringLiteral("memo_pad")).isEmpty());
    });
    Click(fMain->frmMainMenu->btnMemo);
    EXPECT_EQ(opened, QStringLiteral("fCalendar05"));
    // The memo pad is a dialog and not a screen, so the home screen must still fill the area once
    // it has closed.
    ExpectScreenFillsTheArea(QStringLiteral("fHome"));
}

// The customer-type dialog's name and rate cells take what is typed by keys on its grid: the key
// that opens a cell's editor is its first character, and the save stores the whole of it.
TEST_F(ShellOnDisplay, ANameAndARateTypedIntoTheCustomerTypeCellsAreWhatTheSaveStores)
{
    OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("기본환경 설정")});
    auto *config = screen<TfSystemConfig>(QStringLiteral("fSystemConfig"));
    ASSERT_NE(config, nullptr);
    struct Typed { int column; const char *typed; };
    const Typed cases[] = {{TfCustomerTypeSetting::colName, "VIP"}, {TfCustomerTypeSetting::colRate, "15"}};
    // `key` and `told` are declared out here because the handlers fill them while the dialogs are
    // open and the checks after the dialogs read them.
    qint64 key = 0;
    QString told;
    // A failed ASSERT in this handler leaves only the lambda, not the test. The save is then never
    // pressed, `told` stays empty, and the wait after the click ends the test.
    WhenModalShows(QStringLiteral("fCustomerTypeSetting"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<TfCustomerTypeSetting *>(modal);
        ASSERT_NE(dialog, nullptr);
        QTableWidget *grid = dialog->grdType;
        ASSERT_GT(grid->rowCount(), 0);
        // Its button bar stands in the dialog's body, every button clear of the dialog's edges.
        EXPECT_EQ(dialog->pBottom->Color(), dialog->pClient->Color());
        for (TVoButton *button : {dialog->btnAdd, dialog->btnSave, dialog->btnClose}) {
            // The button may sit inside nested panels, so its corner is mapped to the dialog's
            // coordinates before its distance from the edges is measured.
            const QRect place(button->mapTo(dialog, QPoint()), button->size());
            EXPECT_GE(place.left(), 10) << button->objectName().toStdString();
            // QRect's right() is the last column inside the rectangle, hence the 1 taken off the
            // width. In a dialog 500 wide the last column is 499, so a button ending at 489 just
            // meets the margin of 10.
            EXPECT_GE(dialog->width() - 1 - place.right(), 10) << button->objectName().toStdString();
            EXPECT_GE(dialog->height() - 1 - place.bottom(), 10) << button->objectName().toStdString();
        }
        // The first row's key is kept so that the stored row can be looked up after the dialog has
        // gone.
        key = grid->item(0, TfCustomerTypeSetting::colIdx)->data(Qt::EditRole).toLongLong();
        for (const Typed &c : cases) {
            SCOPED_TRACE(c.typed);
            // Keys are sent to the application's focus widget, and there is one only while a
            // window of the program is active, so each round waits for the dialog first.
            dialog->activateWindow();
            ASSERT_TRUE(WaitFor([dialog] { return dialog->isActiveWindow(); }, 10000));
            // visualItemRect gives viewport coordinates, so the click goes to the viewport and not
            // to the grid around it.
            Click(grid->viewport(), grid->visualItemRect(grid->item(0, c.column)).center());
            ASSERT_EQ(QApplication::focusWidget(), grid) << "the click puts the focus on the grid";
            for (const QChar k : QString::fromUtf8(c.typed))
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(k), Qt::NoModifier);
            QWidget *editor = QApplication::focusWidget();
            ASSERT_TRUE(editor && editor != grid) << "a key opened no editor";
            // The name and the rate may be edited by different widgets, so a line edit and a spin
            // box are both accepted, and the text is read from whichever it is.
            const auto *line = qobject_cast<QLineEdit *>(editor);
            const auto *spin = qobject_cast<QAbstractSpinBox *>(editor);
            ASSERT_TRUE(line || spin) << editor->metaObject()->className();
            EXPECT_EQ((line ? line->text() : spin->text()).toStdString(), c.typed);
            // Return commits the cell. The editor must be gone before the next cell is clicked or
            // the save is pressed, or the value might not have reached the grid yet.
            QTest::keyClick(editor, Qt::Key_Return);
            EXPECT_TRUE(WaitFor([&] { return !grid->isPersistentEditorOpen(grid->item(0, c.column))
                                             && grid->indexWidget(grid->model()->index(0, c.column)) == nullptr; }, 10000));
        }
        // The message opens from within the save, so its handler is set while the dialog's own
        // handler is still running, before the click.
        WhenModalShows(QStringLiteral("fAlertBox"), [&](QWidget *alert) {
            told = static_cast<TfAlertBox *>(alert)->pClient->Caption();
        });
        Click(dialog->btnSave);
    });
    Click(config->btnCustomerTypeSetting);
    ASSERT_TRUE(WaitFor([&] { return !told.isEmpty(); }, 10000)) << "no message after the save";
    EXPECT_TRUE(told.startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << told.toStdString();
    TDBConnection connection;
    connection.DBOpen();
    // The row is read from the database on a fresh connection, so this proves what was stored and
    // not merely what the grid shows.
    const TDBHashMap type = QueryRunner::Rows(connection, QStringLiteral("Select Name, Discount_Rate From Tb_Customer_Type Where Idx = :i"),
                                              {{"i", key}}).value(0);
    EXPECT_EQ(type.GetString("Name"), "VIP");
    EXPECT_EQ(type.GetInt("Discount_Rate"), 15);
}

// The home screen's "원격 A/S" starts the support desk's program as the login and the menu do:
// the clerk is told when it is not installed, and an installed one is started.
TEST_F(ShellOnDisplay, TheHomeScreensRemoteSupportButtonStartsTheProgramOrSaysItIsMissing)
{
    ExpectScreenFillsTheArea(QStringLiteral("fHome"));
    auto *home = screen<TfHome>(QStringLiteral("fHome"));
    ASSERT_NE(home, nullptr);
    TVoButton *remote = home->btnQuick[0];
    // The button is picked by position; checking its caption makes a reordered row of quick
    // buttons fail here rather than press another one.
    ASSERT_EQ(remote->UpCaption(), "원격 A/S");
    QString told;
    WhenModalShows(QStringLiteral("fAlertBox"), [&told](QWidget *modal) {
        told = qobject_cast<TfAlertBox *>(modal)->pClient->Caption();
        Screenshot(folder(), QStringLiteral("home-remote-missing"));
    });
    Click(remote);
    ASSERT_TRUE(WaitFor([&] { return !told.isEmpty(); }, 5000)) << "the missing program is not told";
    EXPECT_TRUE(told.startsWith(QStringLiteral("원격지원 프로그램이 설치되어 있지 않습니다."))) << told.toStdString();
    // The message is modal and blocks the main window, so the second click would be lost if it
    // were still open.
    ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 3000));

    // A stand-in program that leaves a mark beside itself when it starts.
    const QString program = RemoteSupportProgram();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(program).absolutePath()));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script finds its own folder from $0: started as /tmp/a/prog, it creates /tmp/a/started,
    // the very path `mark` holds.
    script.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
    script.close();
    // The file is closed first so that its text is written out, and it needs the owner's execute
    // bit to be started as a program.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString mark = QFileInfo(program).absolutePath() + QStringLiteral("/started");
    // The first message is wiped and a new handler set, so any text in `told` at the end means
    // that a message came up although the program was there.
    told.clear();
    WhenModalShows(QStringLiteral("fAlertBox"), [&told](QWidget *modal) { told = qobject_cast<TfAlertBox *>(modal)->pClient->Caption(); });
    Click(remote);
    // The mark is made by a separate process, which may still be starting when Click returns, so
    // the file is polled for.
    EXPECT_TRUE(WaitFor([&] { return QFile::exists(mark); }, 10000)) << "the installed program was not started";
    EXPECT_TRUE(told.isEmpty()) << told.toStdString();
}

// The menu's "원격A/S" closes the menu as it acts: the message that the program is missing
// stands over the screens alone.
TEST_F(ShellOnDisplay, TheMenusRemoteSupportClosesTheMenuBeforeItsMessage)
{
    Click(fMain->btnMenu);
    ASSERT_TRUE(WaitFor([] { return fMain->frmMainMenu->isVisible(); }, 5000));
    // Both begin as true, the failing answer, so they turn false only if the handler ran and found
    // the menu gone.
    bool menuUnder = true, buttonShown = true;
    QString told;
    // The button's place and colour are taken while the menu is open. Once it is hidden, the same
    // screen point must show something else.
    const QPoint button = fMain->frmMainMenu->btnAs->mapToGlobal(fMain->frmMainMenu->btnAs->rect().center());
    const QColor face = ScreenPixel(button);
    WhenModalShows(QStringLiteral("fAlertBox"), [&](QWidget *modal) {
        told = qobject_cast<TfAlertBox *>(modal)->pClient->Caption();
        menuUnder = fMain->frmMainMenu->isVisible();
        // What the screen shows where the menu's button stood.
        buttonShown = ScreenPixel(button) == face;
        // The menu's state and the pixel are read first, as the message comes up; only the picture
        // waits until the message is exposed.
        QTest::qWaitForWindowExposed(modal);
        Screenshot(folder(), QStringLiteral("menu-remote-missing"));
    });
    Click(fMain->frmMainMenu->btnAs);
    ASSERT_TRUE(WaitFor([&] { return !told.isEmpty(); }, 5000)) << "the missing program is not told";
    EXPECT_TRUE(told.startsWith(QStringLiteral("원격지원 프로그램이 설치되어 있지 않습니다."))) << told.toStdString();
    EXPECT_FALSE(menuUnder) << "the menu stays open behind the message";
    EXPECT_FALSE(buttonShown) << "the menu is still drawn behind the message";
    ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 3000));
    EXPECT_FALSE(fMain->frmMainMenu->isVisible());
}
