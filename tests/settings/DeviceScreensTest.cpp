// The device settings screens as a clerk meets them: the program started and logged
// into, the screens opened from the settings menu of the main window on a real X display.
#include "CardTerminalSim.h"
#include "devices/DeviceDb.h"
#include "ReceiptPrinterSim.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/MainWindowSession.h"
#include "gui/Screenshot.h"

#include "settings/uCardDeviceSetting.h"
#include "devices/uPrinterControl.h"
#include "settings/uPrinterSetting.h"
#include "devices/uVanControl.h"
#include "foundation/uDBConnection.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "settings/uHome.h"
#include "settings/uSystemConfig.h"
#include "shell/uMain.h"
#include "uikit/uAlertBox.h"
#include "uikit/uDialogPresenter.h"
#include "uikit/uInputBox.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace {

// The wrong attempt further down is this text in capitals, so that test also shows that letter
// case counts.
const QString kPassword = QStringLiteral("tolvia#card2016");

// Screenshots of each screen size in a folder of their own.
QString folder()
{
    return ScreenSizeFolder(QStringLiteral("devices"));
}

// The whole log as one string, or an empty string when the file cannot be opened.
QString logText()
{
    QFile file(LogFileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The one alert after a save: the text of error code 0.
bool savedAlone(const QStringList &alerts)
{
    // A second alert fails the check even if the first one is right. The rest of the alert after
    // this sentence is left open.
    return alerts.size() == 1 && alerts[0].startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."));
}

} // namespace

// Each test starts from a logged-in main window and reads what the recording presenter kept. A
// test that needs the real alert box on screen resets presenter, installs the dialog presenter and
// makes a new recorder afterwards.
class DeviceScreens : public MainWindowSession
{
protected:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        // The base session is set up first; the password is then put in place for the card
        // settings, which refuse every password while none is configured.
        gInstallConfig.CardSettingsPassword = kPassword;
        // The alerts are kept to be read; every other dialog is the real one.
        presenter = std::make_unique<RecordingPresenter>();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the recorder was made after the session came up,
        // so it goes before the session is taken down.
        presenter.reset();
        MainWindowSession::TearDown();
    }

    // Gives the form inside the MDI window of that name, or null when the screen is not shown or
    // its widget is of another type. Callers assert the pointer before they use it.
    template <typename Form>
    static Form *screen(const QString &formName)
    {
        QMdiSubWindow *sub = ShownScreen(formName);
        return sub ? qobject_cast<Form *>(sub->widget()) : nullptr;
    }

    // Goes through the menu as a clerk would and checks the size of the screen on the way. A
    // failed size check does not stop the caller, but a missing screen comes back as null.
    TfCardDeviceSetting *openCardSettings()
    {
        OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("카드 단말기 설정")});
        ExpectScreenFillsTheArea(QStringLiteral("fCardDeviceSetting"));
        return screen<TfCardDeviceSetting>(QStringLiteral("fCardDeviceSetting"));
    }

    TfPrinterSetting *openPrinterSettings()
    {
        OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("프린터&인쇄")});
        ExpectScreenFillsTheArea(QStringLiteral("fPrinterSetting"));
        return screen<TfPrinterSetting>(QStringLiteral("fPrinterSetting"));
    }

    // Closing is waited for rather than read at once, because the window may go only after events
    // have been handled. A timeout gives false.
    static bool closed(const QString &formName)
    {
        return WaitFor([&] { return ShownScreen(formName) == nullptr; }, 10000);
    }

    // Answers the next password box with the text.
    static void answerPassword(const QString &text, const QString &shot = QString())
    {
        // The text and the shot name are captured by value: the handler runs when the box appears,
        // after this function has returned and its parameters are gone. It must be set up before
        // the click that opens the box.
        WhenModalShows([text, shot](QWidget *modal) {
            auto *box = qobject_cast<TfPwdInputBox *>(modal);
            ASSERT_NE(box, nullptr);
            // An empty shot name, the default, means no picture is taken.
            if (!shot.isEmpty())
                Screenshot(folder(), shot);
            box->edInputText->setFocus();
            QTest::keyClicks(box->edInputText, text);
            Click(box->btnOk);
        });
    }

    std::unique_ptr<RecordingPresenter> presenter;
};

// ---------------------------------------------------------------- card terminal settings

TEST_F(DeviceScreens, CardTerminalSettingsOfANewShopSaveOffWithoutAPassword)
{
    TfCardDeviceSetting *card = openCardSettings();
    ASSERT_NE(card, nullptr);
    // The third choice is the one stored as Device_Div 2, terminal off. With it down the
    // connection rows have nothing to set and stay hidden, and the save below goes through without
    // a password box.
    EXPECT_TRUE(card->btnCardUse03->Down());
    EXPECT_FALSE(card->btnHW->Down()) << "a new shop's row holds HW_YN 0";
    for (QWidget *hidden : {card->pRow02, card->pRow03, card->pRow04, card->pRow05, card->pRow06, card->pRow07})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_FALSE(Screenshot(folder(), QStringLiteral("card_terminal_settings_off")).isEmpty());
    Click(card->btnOk);
    EXPECT_TRUE(closed(QStringLiteral("fCardDeviceSetting"))) << "a successful save closes the screen";
    EXPECT_TRUE(savedAlone(presenter->alerts)) << presenter->alerts.join(u'|').toStdString();
    const TDBHashMapList stored = DeviceDb::Rows("Select * From Tb_CardDevice");
    // The save replaces the single row, so a second row here would mean it had been added beside
    // the old one.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].GetInt("Device_Div"), 2);
}

TEST_F(DeviceScreens, CardTerminalInUseIsSavedOnlyWithThePasswordAndReadsBack)
{
    TfCardDeviceSetting *card = openCardSettings();
    ASSERT_NE(card, nullptr);
    Click(card->btnCardUse01);
    // Choosing the LAN link shows its address row and hides the serial port's row.
    Click(card->btnConnectionType02);
    EXPECT_TRUE(card->pRow06->isVisible());
    EXPECT_FALSE(card->pRow04->isVisible());
    EXPECT_EQ(card->edLanPort->text(), "0") << "the stored port";
    card->edLanPort->clear();
    card->edLanPort->setFocus();
    // Typed key by key so that the box filters it: of 91a0x0 the digits 9, 1, 0 and 0 remain.
    // Clearing the box first keeps the stored 0 out of the result.
    QTest::keyClicks(card->edLanPort, QStringLiteral("91a0x0"));
    EXPECT_EQ(card->edLanPort->text(), "9100") << "letters change nothing";
    // Left incomplete on purpose: once the right password is given, the address check has to
    // refuse it.
    card->edIpAddress->setText(QStringLiteral("1.2.3"));
    EXPECT_FALSE(Screenshot(folder(), QStringLiteral("card_terminal_settings_lan")).isEmpty());

    // A wrong password is told in the alert box and saves nothing.
    presenter.reset();
    // With the recorder gone, the real presenter shows the alert as a box on the screen, where its
    // text and picture can be taken.
    InstallDialogPresenter();
    bool told = false;
    // Two handlers in a chain: this one answers the password box, and before it clicks OK it sets
    // up the one for the alert that follows. The references to told stay valid because the test
    // waits for it below.
    WhenModalShows([&](QWidget *modal) {
        auto *box = qobject_cast<TfPwdInputBox *>(modal);
        ASSERT_NE(box, nullptr);
        box->edInputText->setFocus();
        QTest::keyClicks(box->edInputText, QStringLiteral("TOLVIA#CARD2016"));
        Screenshot(folder(), QStringLiteral("card_terminal_settings_password"));
        // The alert follows once the box has gone.
        WhenModalShows(QStringLiteral("fAlertBox"), [&](QWidget *next) {
            auto *alert = qobject_cast<TfAlertBox *>(next);
            // Set only if the alert is of the right type and starts with the wrong-password text;
            // another message leaves the wait below to time out.
            told = alert && alert->pClient->Caption().startsWith(QStringLiteral("입력하신 암호가 상이합니다."));
            Screenshot(folder(), QStringLiteral("card_terminal_settings_wrong_password"));
        });
        Click(box->btnOk);
    });
    Click(card->btnOk);
    ASSERT_TRUE(WaitFor([&] { return told; }, 10000));
    // The real alert must be off the screen before the recorder takes over again and the next
    // password box is awaited.
    ASSERT_TRUE(WaitFor([] { return !QApplication::activeModalWidget(); }, 10000));
    presenter = std::make_unique<RecordingPresenter>();
    // Still 2, the value of a new shop, so the refused password stored nothing.
    EXPECT_EQ(DeviceDb::Rows("Select * From Tb_CardDevice")[0].GetInt("Device_Div"), 2);

    // The right one meets the check of the address, then saves.
    answerPassword(kPassword);
    Click(card->btnOk);
    // The password is asked for before the fields are checked, so this message proves the password
    // was accepted. The \\n is a backslash and an n in the message itself, not a line break.
    EXPECT_EQ(presenter->alerts, QStringList{QStringLiteral("연결 아이피 입력 오류입니다.\\n연결 아이피를 입력해 주시기 바랍니다.")});
    EXPECT_EQ(card->focusWidget(), card->edIpAddress);
    card->edIpAddress->setText(QStringLiteral("1.2.3.4"));
    // Emptied so that savedAlone below counts the alerts of the second attempt, not the address
    // refusal.
    presenter->alerts.clear();
    // A handler answers one box, and the refused attempt used it up; the new save asks again.
    answerPassword(kPassword);
    Click(card->btnOk);
    EXPECT_TRUE(closed(QStringLiteral("fCardDeviceSetting")));
    EXPECT_TRUE(savedAlone(presenter->alerts)) << presenter->alerts.join(u'|').toStdString();
    const TDBHashMap stored = DeviceDb::Rows("Select * From Tb_CardDevice")[0];
    EXPECT_EQ(stored.GetInt("Device_Div"), 0);
    EXPECT_EQ(stored.GetInt("Connect_Type"), 1);
    EXPECT_EQ(stored.GetString("Ip_Address"), "1.2.3.4");
    EXPECT_EQ(stored.GetInt("Lan_Port"), 9100);
    // Neither the right password nor the wrong attempt may reach the log in plain text.
    EXPECT_FALSE(logText().contains(kPassword));
    EXPECT_FALSE(logText().contains(QStringLiteral("TOLVIA#CARD2016")));

    // The first screen has closed, so its pointer is replaced by that of a freshly opened one,
    // which shows what was read from the table.
    card = openCardSettings();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->btnCardUse01->Down());
    EXPECT_TRUE(card->btnConnectionType02->Down());
    EXPECT_EQ(card->edIpAddress->text(), "1.2.3.4");
    EXPECT_EQ(card->edLanPort->text(), "9100");
    EXPECT_TRUE(card->pRow07->isVisible());
}

TEST_F(DeviceScreens, ASavedCardTerminalTakesTheNextPayment)
{
    CardTerminalSim sim(CardTerminalSim::Link::Tcp);
    TfCardDeviceSetting *card = openCardSettings();
    ASSERT_NE(card, nullptr);
    Click(card->btnCardUse01);
    Click(card->btnConnectionType02);
    card->edIpAddress->setText(QStringLiteral("127.0.0.1"));
    // The simulator listens on a port of its own, so the stored port has to come from it rather
    // than from a fixed number.
    card->edLanPort->setText(QString::number(sim.port()));
    answerPassword(kPassword);
    Click(card->btnOk);
    ASSERT_TRUE(closed(QStringLiteral("fCardDeviceSetting")));
    // The approval is queued before the payment starts, since CardPayment returns only with its
    // result.
    sim.at(0, CardTerminalSim::reply(CardTerminalSim::approvalFields("D1", "10000", "30001234")));
    TVanControl van;
    // The control takes its time from the simulator's clock, which keeps its waits in step with
    // the simulated terminal.
    van.SetTickSource(sim.clock());
    qint64 idx = 0;
    EXPECT_EQ(van.CardPayment(1, "D1", "10000", "", "", "", "", "", idx), 0);
    // Characters 3 and 4 of the request carry the transaction code given to CardPayment, so the
    // terminal really received this payment.
    EXPECT_EQ(sim.request().mid(3, 2), "D1");
    // idx starts at 0 and is filled by the call; a value above 0 shows that the payment was given
    // an index.
    EXPECT_GT(idx, 0);
}

// ---------------------------------------------------------------- printer settings

TEST_F(DeviceScreens, PrinterSettingsSaveInOneGoReadBackAndTellTheHomeScreen)
{
    ReceiptPrinterSim printerSim(ReceiptPrinterSim::Link::Tcp);
    // The drawer password and, in the next line, the baud rate are columns this screen does not
    // show. They are set to known values so the end of the test can prove that the save carried
    // them over.
    DeviceDb::Exec("Update Tb_SafeBox Set SafeBox_Pwd = 'digest'");
    DeviceDb::Exec("Update Tb_PrinterDevice Set Baud_Rate = '19200'");
    TfPrinterSetting *printer = openPrinterSettings();
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->cbPrinterDevice->currentIndex(), 0);
    EXPECT_FALSE(printer->epConnectType->isVisible()) << "no printer, no connection";
    EXPECT_TRUE(printer->btnOk->isVisible());
    // The button's lower edge is translated into the screen's coordinates; a value beyond the
    // screen's height would mean the button is cut off.
    EXPECT_LE(printer->btnOk->mapTo(printer, QPoint(0, printer->btnOk->height())).y(), printer->height())
        << "the save button is inside the screen";
    EXPECT_FALSE(Screenshot(folder(), QStringLiteral("printer_settings")).isEmpty());

    printer->cbPrinterDevice->setCurrentIndex(3); // 7430
    EXPECT_TRUE(printer->spPrintTypeG[3]->isVisible());
    // The fourth print type is chosen while the 7430 offers it. The steps below switch the device
    // twice, and Print_Type must still be stored as 3.
    Click(printer->btnPrintType[3]);
    printer->cbPrinterDevice->setCurrentIndex(4); // A11
    EXPECT_FALSE(printer->spPrintTypeG[3]->isVisible());
    EXPECT_FALSE(printer->lblPattern02->isVisible());
    EXPECT_TRUE(printer->btnPrintType[3]->Down()) << "the choice stays although its sample hides";
    printer->cbPrinterDevice->setCurrentIndex(1); // P700
    // The second connection type is the LAN; it shows the address and port rows in place of the
    // serial port's.
    printer->cbConnectType->setCurrentIndex(1);
    EXPECT_TRUE(printer->epIpAddress->isVisible());
    EXPECT_TRUE(printer->epLanPort->isVisible());
    EXPECT_FALSE(printer->epComport->isVisible());
    EXPECT_EQ(printer->edLanPort->text(), "9100");
    printer->edIpAddress->setText(QStringLiteral("127.0.0.1"));
    printer->edLanPort->setText(QString::number(printerSim.port()));
    printer->edStoreName->setText(QStringLiteral("톨비아 세탁 역삼점"));
    printer->edStoreTelNo->setFocus();
    // Typed rather than set, so that the box formats while it receives keys; the hyphens are for
    // display and are absent from the stored number.
    QTest::keyClicks(printer->edStoreTelNo, QStringLiteral("0212345678"));
    EXPECT_EQ(printer->edStoreTelNo->text(), "02-1234-5678");
    Click(printer->btnPrintCount02);
    // Switches are found by their column names. This one enlarges and is stored as 3 when on; the
    // print switch after it is stored as 1.
    Click(printer->Switch("Customer_Name_Size"));
    Click(printer->Switch("Today_Out_Amt_Print"));
    printer->cbSafeBoxHotKey->setCurrentIndex(printer->cbSafeBoxHotKey->findText("F9"));

    // The guide text is typed only through the memo box.
    QTest::keyClicks(printer->edBottomGuideText, QStringLiteral("x"));
    // Still empty after the x: keys alone change nothing in this box, and a click on it opens the
    // memo box.
    EXPECT_EQ(printer->edBottomGuideText->text(), "");
    bool memoShown = false;
    WhenModalShows([&](QWidget *modal) {
        auto *memo = qobject_cast<TfMemoBox *>(modal);
        ASSERT_NE(memo, nullptr);
        memoShown = true;
        Screenshot(folder(), QStringLiteral("printer_settings_memo"));
        // Holds a line break, which the one-line box cannot show as such; the stored text is
        // compared with the break in place further down.
        memo->edMemo->setPlainText(QStringLiteral("맡기신 세탁물은 30일 이내에\n찾아가 주시기 바랍니다."));
        Click(memo->btnOk);
    });
    // The memo handler runs during this click, so memoShown can be read right after it.
    Click(printer->edBottomGuideText);
    EXPECT_TRUE(memoShown);
    EXPECT_TRUE(printer->edBottomGuideText->text().startsWith(QStringLiteral("맡기신")));
    EXPECT_FALSE(Screenshot(folder(), QStringLiteral("printer_settings_lan")).isEmpty());

    Click(printer->btnOk);
    ASSERT_TRUE(closed(QStringLiteral("fPrinterSetting")));
    EXPECT_TRUE(savedAlone(presenter->alerts)) << presenter->alerts.join(u'|').toStdString();
    // The hot key lives in a global that the program reads while running; without being read again
    // after the save it would keep its old value.
    EXPECT_EQ(gSafeBoxConfig.HotKey, "F9") << "the drawer settings were read again";
    auto *home = screen<TfHome>(QStringLiteral("fHome"));
    ASSERT_NE(home, nullptr);
    // The home screen is a window of its own and may redraw later than the settings close, so its
    // caption is polled.
    EXPECT_TRUE(WaitFor([&] { return home->spStoreName->Caption() == QStringLiteral("톨비아 세탁 역삼점"); }, 10000))
        << "the home screen shows the new shop name: " << home->spStoreName->Caption().toStdString();
    EXPECT_FALSE(Screenshot(folder(), QStringLiteral("home_after_printer_settings")).isEmpty());

    const TDBHashMap device = DeviceDb::Rows("Select * From Tb_PrinterDevice")[0];
    EXPECT_EQ(device.GetInt("Device_Kind"), 1);
    EXPECT_EQ(device.GetInt("Connect_Type"), 1);
    // The column size is not entered on the screen; it follows from the device, 48 for this one
    // and 42 for the A11.
    EXPECT_EQ(device.GetInt("Column_Size"), 48);
    EXPECT_EQ(device.GetString("Lan_Port"), QString::number(printerSim.port()));
    EXPECT_EQ(device.GetString("Baud_Rate"), "19200");
    EXPECT_EQ(DeviceDb::Rows("Select SafeBox_Pwd From Tb_SafeBox")[0].GetString("SafeBox_Pwd"), "digest");
    const TDBHashMap form = DeviceDb::Rows("Select * From Tb_PrintForm")[0];
    EXPECT_EQ(form.GetString("Store_Name"), "톨비아 세탁 역삼점");
    EXPECT_EQ(form.GetString("Store_Tel_No"), "0212345678");
    EXPECT_EQ(form.GetInt("Print_Count"), 2);
    EXPECT_EQ(form.GetInt("Print_Type"), 3);
    EXPECT_EQ(form.GetInt("Customer_Name_Size"), 3);
    EXPECT_EQ(form.GetInt("Today_Out_Amt_Print"), 1);
    EXPECT_EQ(form.GetString("Bottom_Guide_Text"), "맡기신 세탁물은 30일 이내에\n찾아가 주시기 바랍니다.");

    // The saved LAN printer prints.
    TPrinterControl printerControl;
    // The control is created after the save and gets no address here, so it can reach the
    // simulator only through the stored row.
    ASSERT_TRUE(printerControl.MemoPrint(QStringLiteral("2024-01-31"), QStringLiteral("세탁 메모")));
    ASSERT_TRUE(printerSim.waitForCuts(1));
    // find gives the place of the text on the paper; 0 is a valid hit, hence the comparison with 0
    // rather than a truth test.
    EXPECT_GE(printerSim.paper().find(QStringLiteral("세탁 메모")), 0);

    printer = openPrinterSettings();
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->cbPrinterDevice->currentIndex(), 1);
    EXPECT_EQ(printer->edStoreTelNo->text(), "02-1234-5678");
    EXPECT_EQ(printer->edLanPort->text(), QString::number(printerSim.port()));
    EXPECT_TRUE(printer->btnPrintCount02->Down());
    EXPECT_TRUE(printer->btnPrintType[3]->Down());
    EXPECT_EQ(printer->cbSafeBoxHotKey->currentText(), "F9");
    // Leaves by the close button instead of a save, so the stored rows are not written a second
    // time.
    Click(printer->btnClose);
    EXPECT_TRUE(closed(QStringLiteral("fPrinterSetting")));
}

TEST_F(DeviceScreens, AFailedPrinterSaveKeepsTheScreenWithWhatWasEntered)
{
    // The trigger makes the database itself refuse the new layout row. The save spans several
    // tables, so this shows whether a failure in one undoes the others.
    DeviceDb::Exec("Create Trigger FailLayout Before Insert On Tb_PrintForm Begin Select Raise(Abort, 'disk full'); End");
    TfPrinterSetting *printer = openPrinterSettings();
    ASSERT_NE(printer, nullptr);
    printer->cbPrinterDevice->setCurrentIndex(5);
    printer->edStoreName->setText(QStringLiteral("역삼점"));
    Click(printer->btnOk);
    // Comparing the pointer proves it is the same form with its entries, not one that was opened
    // again.
    ASSERT_EQ(ShownScreen(QStringLiteral("fPrinterSetting"))->widget(), printer) << "the screen stays open";
    ASSERT_EQ(presenter->alerts.size(), 1);
    EXPECT_TRUE(presenter->alerts[0].startsWith(QStringLiteral("요청하신 작업 처리가 실패했습니다.")));
    EXPECT_EQ(printer->edStoreName->text(), "역삼점");
    // The device chosen was 5; the 0 of a new shop shows that the printer row was rolled back
    // together with the layout.
    EXPECT_EQ(DeviceDb::Rows("Select Device_Kind From Tb_PrinterDevice")[0].GetInt("Device_Kind"), 0);
    // The log entry names the step that failed, which the alert shown to the clerk does not have
    // to do.
    EXPECT_TRUE(logText().contains(QStringLiteral("TfPrinterSetting.InsertPrintInfo")));
}

// ---------------------------------------------------------------- first paints

namespace {

// The title band's face, #1B2B38.
bool titleFace(const QColor &c)
{
    // Each channel may be off by 6 to allow for small differences in what the display gives back.
    // For red, 0x1B is 27, so 21 to 33 passes.
    return std::abs(c.red() - 0x1B) <= 6 && std::abs(c.green() - 0x2B) <= 6 && std::abs(c.blue() - 0x38) <= 6;
}

// What the X server shows of the screen's top rows right now, nothing repainted on purpose.
QImage shownTop(QWidget *screen, int height)
{
    const QPoint origin = screen->mapToGlobal(QPoint(0, 0));
    // Window 0 stands for the whole screen, so the rectangle is given from the form's global
    // origin. Reading the display instead of rendering the widget is the point: a missing paint
    // would be hidden by a fresh render.
    return screen->screen()->grabWindow(0, origin.x(), origin.y(), screen->width(), height).toImage();
}

// The columns of the row (in the screen's own coordinates) that do not show the title's face.
QList<int> columnsOffTheBand(const QImage &top, int y, int from, int to)
{
    QList<int> off;
    // Samples every fourth column, with the end left out. From 2 to 1022 that means 2, 6, 10 and
    // so on up to 1018; a gap narrower than four columns can fall between two samples.
    for (int x = from; x < to; x += 4)
        if (!titleFace(top.pixelColor(x, y)))
            off.append(x);
    return off;
}

} // namespace

// Both screens are opened as a clerk opens them and read back at once, before any click: the
// title band spans the screen from its left edge to its right one, close glyph at the right end.
TEST_F(DeviceScreens, TheTitleBandsOfTheCardTerminalAndBasicSettingsShowAtOnceAcrossTheScreen)
{
    struct Case {
        QStringList menu;
        QString form;
        QString shot;
    };
    // Two screens with the same kind of title band; the object names pTitle and btnSysClose must
    // exist in both.
    const Case cases[] = {
        {{QStringLiteral("환경설정"), QStringLiteral("카드 단말기 설정")}, QStringLiteral("fCardDeviceSetting"),
         QStringLiteral("card_terminal_settings_first_paint")},
        {{QStringLiteral("환경설정"), QStringLiteral("기본환경 설정")}, QStringLiteral("fSystemConfig"),
         QStringLiteral("basic_settings_first_paint")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form.toStdString());
        OpenFromMenu(c.menu);
        ExpectScreenFillsTheArea(c.form);
        QMdiSubWindow *sub = ShownScreen(c.form);
        ASSERT_NE(sub, nullptr);
        QWidget *shown = sub->widget();
        auto *title = shown->findChild<TVoShapePanel *>(QStringLiteral("pTitle"));
        auto *glyph = shown->findChild<TVoButton *>(QStringLiteral("btnSysClose"));
        ASSERT_NE(title, nullptr);
        ASSERT_NE(glyph, nullptr);
        // Lets the paints that are already due run once. No repaint is asked for, so the picture
        // is that of the first showing.
        QCoreApplication::processEvents();
        EXPECT_EQ(title->mapTo(shown, QPoint(0, 0)), QPoint(0, 0));
        EXPECT_EQ(title->width(), shown->width()) << "the band ends short of the screen's right edge";
        // The glyph stands inside the band's right padding.
        EXPECT_GT(glyph->mapTo(shown, QPoint(glyph->width(), 0)).x(), shown->width() - 12) << "the close glyph is not at the right end";
        // The top row of the band, above its caption and glyph, from the left edge to the right one
        // (the band's frame takes the outer columns).
        const QImage top = shownTop(shown, title->height());
        ASSERT_FALSE(top.isNull());
        // Row 2 lies above the caption and the glyph, where the band should have its plain face.
        // Two columns are left out at either end for the frame.
        const QList<int> off = columnsOffTheBand(top, 2, 2, shown->width() - 2);
        EXPECT_TRUE(off.isEmpty()) << off.size() << " columns of the band's top row are not painted, the first at x "
                                   << (off.isEmpty() ? -1 : off.first());
        EXPECT_FALSE(Screenshot(folder(), c.shot).isEmpty());
        // Each screen is closed and waited for, so that the next one is grabbed without the
        // previous window in front of it.
        sub->close();
        ASSERT_TRUE(closed(c.form));
    }
}
