// The login and the title bar's customer search at a touch counter: the password typed on the
// on-screen keyboard's number pad from the login dialog's keyboard button, and a customer's name
// typed on its Hangul pads from the search box, which opens that customer's reception.
#include "WaitFor.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uLaundry01.h"
#include "orders/reception/uLaundryRegisterFrame.h"
#include "shell/uCustomerSearchBox.h"
#include "shell/uLogin.h"
#include "shell/uMain.h"
#include "shell/uStartup.h"
#include "uikit/uKeyboard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWindow>

#include <tuple>

namespace {

QString folder() { return ScreenSizeFolder(QStringLiteral("touch-shell")); }

} // namespace

class TouchLogin : public TouchSession
{
protected:
    // The test drives the login dialog itself, so the session must not log in beforehand.
    TouchLogin() { autoLogin = false; }
};

TEST_F(TouchLogin, ThePasswordTappedOnTheKeyboardsNumberPadLogsIn)
{
    ASSERT_FALSE(gLoginInfo.Login);
    bool tapped = false;
    // Starts as something other than empty, so the later check passes only if the keyboard's text
    // was really read.
    QString opensWith = QStringLiteral("?");
    bool masked = false;
    QTimer driver;
    driver.setInterval(10);
    // TStartup::Login does not return until the dialog is done, so the tapping is driven by a
    // timer firing inside the dialog's event loop. Each tick does nothing until the login is the
    // active modal window and is exposed on screen.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (tapped || !fLogin || QApplication::activeModalWidget() != fLogin || !fLogin->windowHandle()
            || !fLogin->windowHandle()->isExposed())
            return;
        // Set before anything is opened: the timer keeps firing, and the login becomes the active
        // modal window again when the keyboard closes, which would otherwise start a second round.
        tapped = true;
        // Something typed before is not where the keyboard starts: it opens empty.
        fLogin->edPassword->setText(QStringLiteral("99"));
        WhenModalShows(QStringLiteral("fKeyboard"), [&](QWidget *modal) {
            auto *keyboard = qobject_cast<TfKeyboard *>(modal);
            ASSERT_NE(keyboard, nullptr);
            opensWith = keyboard->edInputText->text();
            masked = keyboard->edInputText->echoMode() == QLineEdit::Password;
            // Each digit is tapped as its own button, found on the number pad by its caption.
            for (const QChar digit : kPassword)
                Tap(keyboard->fNumPad, QString(digit));
            SaveWindowScreenshot(folder(), QStringLiteral("login_password_on_keyboard"), keyboard);
            Click(keyboard->btnOk);
        });
        Click(fLogin->btnPassword);
    });
    driver.start();
    // Nothing presses the dialog's own login button, so a true result means that the keyboard's OK
    // both filled in the password and submitted it.
    const bool loggedIn = TStartup::Login();
    driver.stop();
    ASSERT_TRUE(tapped);
    EXPECT_TRUE(opensWith.isEmpty()) << opensWith.toStdString();
    EXPECT_TRUE(masked) << "the password is hidden on the keyboard";
    ASSERT_TRUE(loggedIn) << "the keyboard's 입력 logs in";
    EXPECT_TRUE(gLoginInfo.Login);
    EXPECT_FALSE(gLoginInfo.User_Id.isEmpty());
    // Logging in does not show the main window here; that is a separate step, and the home screen
    // is waited for after it.
    TStartup::ShowMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fMain));
    EXPECT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fHome")) != nullptr; }, 5000));
}

class TouchSearch : public TouchSession
{
};

TEST_F(TouchSearch, ANameTappedOnTheKeyboardFromTheSearchBoxOpensThatCustomersReception)
{
    {
        TDBConnection db;
        db.DBOpen();
        // A name that only begins the one typed would find two customers and open no reception.
        for (const auto &[id, name, phone] : {std::tuple{601, "홍길동", "01055556666"}, std::tuple{602, "김철수", "01077778888"},
                                              std::tuple{603, "김철민", "01099990000"}})
            QueryRunner::Exec(db, QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Status) Values (:I, :N, :P, 0)"),
                              {{"I", id}, {"N", QString::fromUtf8(name)}, {"P", QString::fromLatin1(phone)}});
    }
    bool typed = false;
    bool searchForm = false;
    // Set before the box is clicked, since that click is what brings up the keyboard.
    WhenModalShows(QStringLiteral("fKeyboard"), [&](QWidget *modal) {
        auto *keyboard = qobject_cast<TfKeyboard *>(modal);
        ASSERT_NE(keyboard, nullptr);
        searchForm = keyboard->cbSearchDiv->isVisible();
        EXPECT_TRUE(keyboard->edInputText->text().isEmpty());
        // The eight letters combine into three syllables: ㄱㅣㅁ gives 김, ㅊㅓㄹ gives 철 and ㅅㅜ gives 수.
        // The last one matters, because 김철 alone fits both 602 and 603.
        TapHangul(keyboard, QStringLiteral("ㄱㅣㅁㅊㅓㄹㅅㅜ"));
        Screenshot(folder(), QStringLiteral("search_on_keyboard"));
        typed = true;
        Click(keyboard->btnOk);
    });
    QLineEdit *box = fMain->SearchBox->edSearchText;
    Click(box);
    // `typed` is set just before OK is clicked, so this wait covers the keyboard opening and the
    // tapping, but not the search that follows.
    ASSERT_TRUE(WaitFor([&] { return typed; }, 5000)) << "no keyboard from the search box";
    EXPECT_TRUE(searchForm) << "the keyboard shows its search kinds";
    // Gives 0 while the reception is not shown or is of another type, so it can be polled from the
    // start without touching a null screen.
    const auto reception = [] {
        QMdiSubWindow *sub = ShownScreen(QStringLiteral("fLaundry01"));
        auto *host = sub ? qobject_cast<TfLaundry01 *>(sub->widget()) : nullptr;
        return host ? host->frmLaundryRegisterFrame->frmCustomer01->CustomerId() : 0;
    };
    // Only customer 602 will do: a reception opened for someone else keeps the wait going until it
    // fails after 20 seconds.
    ASSERT_TRUE(WaitFor([&] { return reception() == 602; }, 20000)) << "the reception of the customer found";
    Screenshot(folder(), QStringLiteral("search_opened_reception"));
}
