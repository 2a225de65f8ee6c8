/*
 * Drives the card terminal and printer settings screens and two device dialogs inside the real
 * main window, with simulated devices and a temporary shop database. A test opens a screen through
 * the settings menu, clicks and types as a clerk would, and then checks the alerts, the stored
 * rows, the log and what a reopened screen shows. Modal dialogs block their caller, so the answer
 * to one is registered with OnNextModal before the click or call that opens it. After a screen or
 * dialog closes, settle() lets pending deletions run before the form pointers are looked at again.
 */
#include "CardTerminalSim.h"
#include "FixedClock.h"
#include "ReceiptPrinterSim.h"
#include "RecordingPresenter.h"
#include "TempShop.h"
#include "WaitFor.h"
#include "uikit/UikitTestSupport.h"

#include "devices/uCardCancelConfirm.h"
#include "devices/uCardDeviceSetting.h"
#include "devices/uChoicePrintType03.h"
#include "devices/uPrinterControl.h"
#include "devices/uPrinterSetting.h"
#include "devices/uVanControl.h"
#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "shell/uInitDatabase.h"
#include "shell/uMain.h"
#include "shell/uMainMenu.h"
#include "shell/uMenuTile.h"
#include "shell/uSettingMenu.h"
#include "uikit/uChildForms.h"
#include "uikit/uInputBox.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// SetUp() installs this as the password of the card settings. Its case matters: a test types the
// same letters in upper case and is refused.
const QString kPassword = QStringLiteral("tolvia#card2016");

// The home screen as far as these screens meet it: it keeps the messages it is sent.
class HomeStandIn : public QWidget
{
public:
    // The main window makes the home screen through a factory, so a test has no instance to ask.
    // The static list can be read without one and outlives the widget, which is why SetUp() has to
    // empty it.
    static QList<int> &received()
    {
        static QList<int> messages;
        return messages;
    }

protected:
    bool event(QEvent *event) override
    {
        // The cast is valid only once the event type has been compared. Returning true marks the
        // message as handled, and other events keep their usual QWidget treatment.
        if (event->type() == TWindowMessageEvent::eventType()) {
            received().append(static_cast<TWindowMessageEvent *>(event)->Message);
            return true;
        }
        return QWidget::event(event);
    }
};

// Reads what is in the database and not what a screen holds in memory. Callers that take element
// [0] count on the table having a row.
TDBHashMapList rows(const QString &sql)
{
    TDBConnection connection;
    connection.DBOpen();
    return QueryRunner::Rows(connection, sql, TDBHashMap());
}

// Reads the file anew on each call, so lines written since the last look are included. A log that
// cannot be opened reads as empty text.
QString logText()
{
    QFile file(LogFileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Answers the next password box with the text.
void answerPassword(const QString &text)
{
    // Must be called before the click that opens the box, because that click does not return until
    // the box is closed.
    OnNextModal([text](QWidget *modal) {
        auto *box = qobject_cast<TfPwdInputBox *>(modal);
        ASSERT_NE(box, nullptr);
        box->edInputText->setText(text);
        box->CloseWith(mrOk);
    });
}

// The one alert after a save: the text of error code 0.
bool savedAlone(const QStringList &alerts)
{
    // The size is tested first, so alerts[0] is not touched when the list is empty.
    return alerts.size() == 1 && alerts[0].startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."));
}

// processEvents() by itself does not deliver deleteLater() requests made outside a nested event
// loop, so these are sent explicitly. Three rounds also catch events and deletions that an earlier
// round has posted.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace

// The real main window after the login's effects, its settings menu and the device screens.
class DeviceScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tables must exist before the window and its screens read them.
        ASSERT_TRUE(TInitDatabase().initDatabase());
        ConfigureLogger(LogFileName(), true);
        // The state a successful login would leave behind, set before the main window is built.
        gLoginInfo.User_Id = QStringLiteral("admin");
        gLoginInfo.Login = true;
        gStyleConfig.AppWidth = 1280;
        gStyleConfig.AppHeight = 800;
        gInstallConfig.CardSettingsPassword = kPassword;
        HomeStandIn::received().clear();
        RegisterChildFormClass(QStringLiteral("TfHome"), [] { return static_cast<QWidget *>(new HomeStandIn); });
        presenter.busy.clear();
        fMain = new TfMain;
        fMain->resize(1280, 800);
        fMain->show();
        // The tests ask isVisible() and send mouse clicks, so they need a window that is really
        // shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fMain));
        CreateChildForm(QStringLiteral("fHome"));
    }
    void TearDown() override
    {
        // The window goes first, then the deletions it has posted, and the logger last, so that
        // code running during the destruction can still write to the log.
        delete fMain;
        settle();
        CloseLogger();
    }

    // As a clerk opens it: the menu, "환경설정", then the tile.
    void openFromSettingsMenu(int tag)
    {
        // Tag 3 opens the card terminal settings and tag 2 the printer settings. A failed ASSERT
        // in here leaves only this helper, so the tests check the form pointer before they use the
        // screen.
        fMain->btnMenu->Click();
        TMenuTile *settings = fMain->frmMainMenu->GetMainPanel(11);
        // Calls the handler directly instead of moving the mouse; it is what brings up the
        // settings menu checked next.
        settings->OnEnter(settings);
        ASSERT_TRUE(fMain->frmSettingMenu->isVisible());
        TMenuTile *tile = fMain->frmSettingMenu->Tile(tag);
        ASSERT_NE(tile, nullptr);
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        settle();
    }

    // Sends a real mouse press and release to the middle of the button, so the button's own input
    // handling takes part. It does not force deferred deletions; after a click that closes a
    // screen the tests call settle().
    static void click(TVoButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCoreApplication::processEvents();
    }

    // The whole main window with the dialog shown over it, as the clerk sees them.
    static QString screenshot(const QString &name, QWidget *dialog = nullptr)
    {
        QCoreApplication::processEvents();
        const QString folder = QStringLiteral(TOLVIA_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        // grab() renders the main window alone. A dialog is a window of its own and has to be
        // painted in separately.
        QPixmap picture = fMain->grab();
        if (dialog) {
            QPainter painter(&picture);
            painter.fillRect(picture.rect(), QColor(0, 0, 0, 90)); // the dimmed background
            // The difference of the two global corners is the dialog's place in the picture: with
            // the main window at (100, 50) and the dialog at (400, 250) it is drawn at (300, 200).
            painter.drawPixmap(dialog->mapToGlobal(QPoint(0, 0)) - fMain->mapToGlobal(QPoint(0, 0)), dialog->grab());
        }
        const QString path = folder + u'/' + name + QStringLiteral(".png");
        picture.save(path);
        // The path is returned so that a test can check that the picture was written.
        return path;
    }

    // As members these are built before SetUp() runs and destroyed after TearDown(), so the
    // database and the presenter outlast the main window.
    TempShop shop;
    RecordingPresenter presenter;
};

// ---------------------------------------------------------------- card terminal settings

TEST_F(DeviceScreens, CardTerminalSettingsOfANewShopSaveOffWithoutAPassword)
{
    openFromSettingsMenu(3);
    ASSERT_NE(fCardDeviceSetting, nullptr);
    TfCardDeviceSetting *screen = fCardDeviceSetting;
    EXPECT_EQ(fMain->MdiArea->activeSubWindow()->widget(), screen);
    // The third button stands for no terminal and is stored as Device_Div 2, as the end of this
    // test shows.
    EXPECT_TRUE(screen->btnCardUse03->Down());
    EXPECT_FALSE(screen->btnHW->Down()) << "a new shop's row holds HW_YN 0";
    // With no terminal in use, the rows that describe one are hidden.
    for (QWidget *hidden : {screen->pRow02, screen->pRow03, screen->pRow04, screen->pRow05, screen->pRow06, screen->pRow07})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_TRUE(QFile::exists(screenshot(QStringLiteral("card_terminal_settings_off"))));
    // No answer is prepared for a password box, so this save has to go through without asking.
    click(screen->btnOk);
    settle();
    EXPECT_EQ(fCardDeviceSetting, nullptr) << "a successful save closes the screen";
    EXPECT_TRUE(savedAlone(presenter.alerts)) << presenter.alerts.join(u'|').toStdString();
    const TDBHashMapList stored = rows("Select * From Tb_CardDevice");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].GetInt("Device_Div"), 2);
}

TEST_F(DeviceScreens, CardTerminalInUseIsSavedOnlyWithThePasswordAndReadsBack)
{
    openFromSettingsMenu(3);
    TfCardDeviceSetting *screen = fCardDeviceSetting;
    ASSERT_NE(screen, nullptr);
    // Switching the terminal on and choosing the second connection type brings up the LAN fields,
    // which are typed into below.
    click(screen->btnCardUse01);
    click(screen->btnConnectionType02);
    EXPECT_TRUE(screen->pRow06->isVisible());
    EXPECT_FALSE(screen->pRow04->isVisible());
    EXPECT_EQ(screen->edLanPort->text(), "0") << "the stored port";
    screen->edLanPort->clear();
    screen->edLanPort->setFocus();
    // Typed key by key, since setText() would go past the filtering of keystrokes.
    QTest::keyClicks(screen->edLanPort, QStringLiteral("91a0x0"));
    EXPECT_EQ(screen->edLanPort->text(), "9100") << "letters change nothing";
    // Left one part short on purpose. The wrong password below has to be reported first, and the
    // address only after the right one.
    screen->edIpAddress->setText(QStringLiteral("1.2.3"));

    // A wrong password saves nothing and keeps the screen.
    bool asked = false;
    OnNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<TfPwdInputBox *>(modal);
        ASSERT_NE(box, nullptr);
        asked = true;
        screenshot(QStringLiteral("card_terminal_settings_password"), box);
        // The right letters in the wrong case.
        box->edInputText->setText(QStringLiteral("TOLVIA#CARD2016"));
        box->CloseWith(mrOk);
    });
    click(screen->btnOk);
    EXPECT_TRUE(asked);
    EXPECT_EQ(presenter.alerts, QStringList{QStringLiteral("입력하신 암호가 상이합니다.\\n암호를 확인하신 후 다시 입력해 주시기 바랍니다.")});
    // Still the value the shop started with, so the refused save wrote nothing.
    EXPECT_EQ(rows("Select * From Tb_CardDevice")[0].GetInt("Device_Div"), 2);

    // The right one meets the check of the address, then saves.
    presenter.alerts.clear();
    // The password is asked for on each attempt, so an answer is registered again before every
    // click on OK.
    answerPassword(kPassword);
    click(screen->btnOk);
    EXPECT_EQ(presenter.alerts, QStringList{QStringLiteral("연결 아이피 입력 오류입니다.\\n연결 아이피를 입력해 주시기 바랍니다.")});
    // The focus moves to the field that has to be corrected.
    EXPECT_EQ(screen->focusWidget(), screen->edIpAddress);
    screen->edIpAddress->setText(QStringLiteral("1.2.3.4"));
    EXPECT_TRUE(QFile::exists(screenshot(QStringLiteral("card_terminal_settings_lan"))));
    presenter.alerts.clear();
    answerPassword(kPassword);
    click(screen->btnOk);
    settle();
    EXPECT_TRUE(savedAlone(presenter.alerts)) << presenter.alerts.join(u'|').toStdString();
    const TDBHashMap stored = rows("Select * From Tb_CardDevice")[0];
    // The stored numbers count from 0: the first use button gives 0 and the second connection type
    // gives 1.
    EXPECT_EQ(stored.GetInt("Device_Div"), 0);
    EXPECT_EQ(stored.GetInt("Connect_Type"), 1);
    EXPECT_EQ(stored.GetString("Ip_Address"), "1.2.3.4");
    EXPECT_EQ(stored.GetInt("Lan_Port"), 9100);
    // Neither the right password nor the refused one may end up in the log.
    EXPECT_FALSE(logText().contains(kPassword));
    EXPECT_FALSE(logText().contains(QStringLiteral("TOLVIA#CARD2016")));

    // The earlier screen has been closed and deleted, so these values come from the database.
    openFromSettingsMenu(3);
    screen = fCardDeviceSetting;
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->btnCardUse01->Down());
    EXPECT_TRUE(screen->btnConnectionType02->Down());
    EXPECT_EQ(screen->edIpAddress->text(), "1.2.3.4");
    EXPECT_EQ(screen->edLanPort->text(), "9100");
    EXPECT_TRUE(screen->pRow07->isVisible());
}

TEST_F(DeviceScreens, ASavedCardTerminalTakesTheNextPayment)
{
    // The simulator is created first because the screen needs its port number.
    CardTerminalSim sim(CardTerminalSim::Link::Tcp);
    openFromSettingsMenu(3);
    TfCardDeviceSetting *screen = fCardDeviceSetting;
    ASSERT_NE(screen, nullptr);
    click(screen->btnCardUse01);
    click(screen->btnConnectionType02);
    screen->edIpAddress->setText(QStringLiteral("127.0.0.1"));
    screen->edLanPort->setText(QString::number(sim.port()));
    answerPassword(kPassword);
    click(screen->btnOk);
    settle();
    // The reply is laid ready before the payment, because CardPayment() returns only when the
    // exchange is over.
    sim.at(0, CardTerminalSim::reply(CardTerminalSim::approvalFields("D1", "10000", "30001234")));
    TVanControl van;
    // Takes the ticks from the simulator's clock, so the timing follows the simulator and not the
    // wall clock.
    van.SetTickSource(sim.clock());
    qint64 idx = 0;
    // No address or port is passed in; the payment has to find the terminal through the settings
    // just saved.
    EXPECT_EQ(van.CardPayment(1, "D1", "10000", "", "", "", "", "", idx), 0);
    // The transaction code stands at bytes 3 and 4 of the request.
    EXPECT_EQ(sim.request().mid(3, 2), "D1");
}

// ---------------------------------------------------------------- printer settings

TEST_F(DeviceScreens, PrinterSettingsSaveInOneGoReadBackAndTellTheHomeScreen)
{
    ReceiptPrinterSim printerSim(ReceiptPrinterSim::Link::Tcp);
    {
        // Puts recognisable values into two columns that this test never edits on the screen.
        // Saving rewrites the settings, and the checks further down show that both values come
        // through. The block closes the connection before the screen opens.
        TDBConnection connection;
        connection.DBOpen();
        QueryRunner::Exec(connection, QStringLiteral("Update Tb_SafeBox Set SafeBox_Pwd = 'digest'"), TDBHashMap());
        QueryRunner::Exec(connection, QStringLiteral("Update Tb_PrinterDevice Set Baud_Rate = '19200'"), TDBHashMap());
    }
    openFromSettingsMenu(2);
    ASSERT_NE(fPrinterSetting, nullptr);
    TfPrinterSetting *screen = fPrinterSetting;
    EXPECT_EQ(screen->cbPrinterDevice->currentIndex(), 0);
    EXPECT_FALSE(screen->epConnectType->isVisible()) << "no printer, no connection";
    EXPECT_TRUE(QFile::exists(screenshot(QStringLiteral("printer_settings"))));

    screen->cbPrinterDevice->setCurrentIndex(3); // 7430
    EXPECT_TRUE(screen->spPrintTypeG[3]->isVisible());
    // Chosen while printer 3 shows this sample. The choice has to survive two changes of printer
    // and is stored as Print_Type 3.
    click(screen->btnPrintType[3]);
    screen->cbPrinterDevice->setCurrentIndex(4); // A11
    EXPECT_FALSE(screen->spPrintTypeG[3]->isVisible());
    EXPECT_FALSE(screen->lblPattern02->isVisible());
    EXPECT_TRUE(screen->btnPrintType[3]->Down()) << "the choice stays although its sample hides";
    screen->cbPrinterDevice->setCurrentIndex(1); // P700
    // The second connection type is LAN: it swaps the COM port field for address and port.
    screen->cbConnectType->setCurrentIndex(1);
    EXPECT_TRUE(screen->epIpAddress->isVisible());
    EXPECT_TRUE(screen->epLanPort->isVisible());
    EXPECT_FALSE(screen->epComport->isVisible());
    EXPECT_EQ(screen->edLanPort->text(), "9100");
    screen->edIpAddress->setText(QStringLiteral("127.0.0.1"));
    // Replaces the default port with the simulator's, so that the saved settings can really print
    // later on.
    screen->edLanPort->setText(QString::number(printerSim.port()));
    screen->edStoreName->setText(QStringLiteral("톨비아 세탁 역삼점"));
    screen->edStoreTelNo->setFocus();
    // The dashes appear while the digits are typed. The table keeps the bare digits, and reopening
    // the screen puts the dashes back.
    QTest::keyClicks(screen->edStoreTelNo, QStringLiteral("0212345678"));
    EXPECT_EQ(screen->edStoreTelNo->text(), "02-1234-5678");
    click(screen->btnPrintCount02);
    // The switches are looked up by column name. They do not all store the same number: this one
    // gives 3 when on, the next one 1.
    click(screen->Switch("Customer_Name_Size"));
    click(screen->Switch("Today_Out_Amt_Print"));
    screen->cbSafeBoxHotKey->setCurrentIndex(screen->cbSafeBoxHotKey->findText("F9"));

    // The guide text is typed only through the memo box, 48 characters wide for the P700.
    QTest::keyClicks(screen->edBottomGuideText, QStringLiteral("x"));
    // Typing straight into the field leaves it empty.
    EXPECT_EQ(screen->edBottomGuideText->text(), "");
    // Registered before the mouse click below, which opens the memo box and waits for it. The line
    // break in the text must reach the database unchanged.
    OnNextModal([&](QWidget *modal) {
        auto *memo = qobject_cast<TfMemoBox *>(modal);
        ASSERT_NE(memo, nullptr);
        screenshot(QStringLiteral("printer_settings_memo"), memo);
        memo->edMemo->setPlainText(QStringLiteral("맡기신 세탁물은 30일 이내에\n찾아가 주시기 바랍니다."));
        memo->CloseWith(mrOk);
    });
    QTest::mouseClick(screen->edBottomGuideText, Qt::LeftButton);
    settle();
    EXPECT_TRUE(screen->edBottomGuideText->text().startsWith(QStringLiteral("맡기신")));
    EXPECT_TRUE(QFile::exists(screenshot(QStringLiteral("printer_settings_lan"))));

    click(screen->btnOk);
    settle();
    EXPECT_EQ(fPrinterSetting, nullptr);
    EXPECT_TRUE(savedAlone(presenter.alerts)) << presenter.alerts.join(u'|').toStdString();
    // The message tells the home screen that the layout has changed; a failed save must not send
    // it, as the next test checks.
    EXPECT_TRUE(HomeStandIn::received().contains(UM_PRINT_FORM_CHANGED));
    EXPECT_EQ(gSafeBoxConfig.HotKey, "F9") << "the drawer settings were read again";

    const TDBHashMap printer = rows("Select * From Tb_PrinterDevice")[0];
    EXPECT_EQ(printer.GetInt("Device_Kind"), 1);
    EXPECT_EQ(printer.GetInt("Connect_Type"), 1);
    EXPECT_EQ(printer.GetString("Lan_Port"), QString::number(printerSim.port()));
    // The values planted at the start are still there.
    EXPECT_EQ(printer.GetString("Baud_Rate"), "19200");
    EXPECT_EQ(rows("Select SafeBox_Pwd From Tb_SafeBox")[0].GetString("SafeBox_Pwd"), "digest");
    const TDBHashMap form = rows("Select * From Tb_PrintForm")[0];
    EXPECT_EQ(form.GetString("Store_Name"), "톨비아 세탁 역삼점");
    EXPECT_EQ(form.GetString("Store_Tel_No"), "0212345678");
    EXPECT_EQ(form.GetInt("Print_Count"), 2);
    EXPECT_EQ(form.GetInt("Print_Type"), 3);
    EXPECT_EQ(form.GetInt("Customer_Name_Size"), 3);
    EXPECT_EQ(form.GetInt("Today_Out_Amt_Print"), 1);
    EXPECT_EQ(form.GetString("Bottom_Guide_Text"), "맡기신 세탁물은 30일 이내에\n찾아가 주시기 바랍니다.");

    // The saved LAN printer prints.
    TPrinterControl printerControl;
    // The printer control is given no settings here, so the paper arriving at the simulator proves
    // that the stored row is used.
    ASSERT_TRUE(printerControl.MemoPrint(QStringLiteral("2024-01-31"), QStringLiteral("세탁 메모")));
    // The bytes travel over a socket, so the test waits for the cut before it reads the paper.
    ASSERT_TRUE(printerSim.waitForCuts(1));
    EXPECT_GE(printerSim.paper().find(QStringLiteral("세탁 메모")), 0);

    openFromSettingsMenu(2);
    screen = fPrinterSetting;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->cbPrinterDevice->currentIndex(), 1);
    EXPECT_EQ(screen->edStoreTelNo->text(), "02-1234-5678");
    EXPECT_EQ(screen->edLanPort->text(), QString::number(printerSim.port()));
    EXPECT_TRUE(screen->btnPrintCount02->Down());
    EXPECT_TRUE(screen->btnPrintType[3]->Down());
    EXPECT_EQ(screen->cbSafeBoxHotKey->currentText(), "F9");
    click(screen->btnClose);
    settle();
    EXPECT_EQ(fPrinterSetting, nullptr);
}

TEST_F(DeviceScreens, AFailedPrinterSaveKeepsTheScreenWithWhatWasEntered)
{
    {
        // The trigger makes the insert into the layout table fail, which stands for a database
        // error in the middle of a save. The screens and their code stay as they are.
        TDBConnection connection;
        connection.DBOpen();
        QueryRunner::Exec(connection,
                          QStringLiteral("Create Trigger FailLayout Before Insert On Tb_PrintForm Begin Select Raise(Abort, 'disk full'); End"),
                          TDBHashMap());
    }
    openFromSettingsMenu(2);
    TfPrinterSetting *screen = fPrinterSetting;
    ASSERT_NE(screen, nullptr);
    // A visible change to the printer row, so that a half-finished save would show up in
    // Tb_PrinterDevice.
    screen->cbPrinterDevice->setCurrentIndex(5);
    screen->edStoreName->setText(QStringLiteral("역삼점"));
    click(screen->btnOk);
    settle();
    // The same object, not a new screen opened in its place.
    ASSERT_EQ(fPrinterSetting, screen) << "the screen stays open";
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_TRUE(presenter.alerts[0].startsWith(QStringLiteral("요청하신 작업 처리가 실패했습니다.")));
    EXPECT_EQ(screen->edStoreName->text(), "역삼점");
    // The printer kind is still 0 although the layout insert was what failed: the tables are saved
    // together or not at all.
    EXPECT_EQ(rows("Select Device_Kind From Tb_PrinterDevice")[0].GetInt("Device_Kind"), 0);
    EXPECT_FALSE(HomeStandIn::received().contains(UM_PRINT_FORM_CHANGED));
    EXPECT_TRUE(logText().contains(QStringLiteral("TfPrinterSetting.InsertPrintInfo")));
}

// ---------------------------------------------------------------- dialogs

TEST_F(DeviceScreens, CardCancelDialogOffersTheTerminalCancelOnlyForARecentApproval)
{
    // Holds the time still for the whole test, so that the age of an approval does not depend on
    // the day the test runs.
    const FixedClock clock(QStringLiteral("2024-02-07 18:30:00"));
    struct Case
    {
        QString appDate;
        bool canCancel;
        const char *shot;
    };
    // From 31 January to 7 February is seven days, still cancellable; 30 January is eight days
    // back and is not.
    for (const Case &c : {Case{"240131", true, "card_cancel_recent"}, Case{"240130", false, "card_cancel_old"}}) {
        const TDBHashMapList approval{{{"App_Date", c.appDate}, {"Total_Amt", 15000}, {"App_No", "30001234"},
                                       {"Card_Issuer_Name", "신한"}, {"Cancel_Div", 0}}};
        int kind = 0;
        // Capturing by reference is fine here, as the dialog is shown and closed inside
        // ShowCardCancelConfirm(), while c and kind are still alive.
        OnNextModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<TfCardCancelConfirm *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->spAppAmt->Caption(), "15,000");
            EXPECT_EQ(dialog->spCancelDiv->Caption(), c.canCancel ? "가능" : "불가능");
            EXPECT_EQ(dialog->btnCardCancel01->isEnabled(), c.canCancel);
            EXPECT_TRUE(dialog->btnSaveBalance->Down());
            screenshot(QString::fromLatin1(c.shot), dialog);
            click(dialog->btnSaveBalance); // released: keep the approval, nothing to the balance
            click(dialog->btnCardCancel02);
        });
        EXPECT_EQ(ShowCardCancelConfirm(approval, kind), mrOk);
        // The second button gives 3 with the balance toggle released and 2 with it down, as the
        // last call of this test shows.
        EXPECT_EQ(kind, 3);
        settle();
    }
    EXPECT_TRUE(QFile::exists(QStringLiteral(TOLVIA_SCREENSHOT_DIR "/card_cancel_recent.png")));

    // Escape cancels and the kind stays 1; a fresh dialog has its toggle down again.
    int kind = 0;
    OnNextModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(ShowCardCancelConfirm({{{"App_Date", "240207"}}}, kind), mrCancel);
    // The dialog sets kind to 1 even when it is cancelled, so a caller has to look at the result
    // and not at kind alone.
    EXPECT_EQ(kind, 1);
    settle();
    OnNextModal([](QWidget *modal) { click(static_cast<TfCardCancelConfirm *>(modal)->btnCardCancel02); });
    EXPECT_EQ(ShowCardCancelConfirm({{{"App_Date", "240207"}}}, kind), mrOk);
    EXPECT_EQ(kind, 2);
}

TEST_F(DeviceScreens, PrintChoiceGivesTheKindAndTheCheckedRowsFlag)
{
    // -1 is no valid choice, so it shows whether the dialog has written a kind at all.
    int kind = -1;
    bool checkedOnly = false;
    OnNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<TfChoicePrintType03 *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->btnChoicePrint->Down());
        click(dialog->btnChoicePrint);
        screenshot(QStringLiteral("print_choice"), dialog);
        click(dialog->btnChoice03);
    });
    EXPECT_EQ(ShowChoicePrintType03(kind, checkedOnly), mrOk);
    // The kinds count from 0, so the third button gives 2.
    EXPECT_EQ(kind, 2);
    EXPECT_TRUE(checkedOnly);
    settle();
    // A second print shows a fresh dialog with the toggle up; its glyph closes it with cancel.
    OnNextModal([](QWidget *modal) {
        auto *dialog = static_cast<TfChoicePrintType03 *>(modal);
        EXPECT_FALSE(dialog->btnChoicePrint->Down());
        click(dialog->btnSysClose);
    });
    kind = -1;
    EXPECT_EQ(ShowChoicePrintType03(kind, checkedOnly), mrCancel);
    // Unlike the card cancel dialog, this one leaves kind untouched when it is cancelled.
    EXPECT_EQ(kind, -1);
}
