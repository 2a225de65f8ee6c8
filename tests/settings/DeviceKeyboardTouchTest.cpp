// The device settings typed by touch: each box's keyboard glyph opens the on-screen keyboard, the
// text is tapped on its keys, "입력" puts it into the box; the screen's save stores it.
#include "ReceiptPrinterSim.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "devices/DeviceDb.h"
#include "gui/FieldTouch.h"
#include "gui/Screenshot.h"

#include "foundation/uParams.h"
#include "settings/uCardDeviceSetting.h"
#include "settings/uPrinterSetting.h"
#include "uikit/uInputBox.h"
#include "uikit/uVoEditPanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include <memory>

namespace {

// One constant serves both as the configured password and as the text typed into the password box,
// so the two cannot drift apart.
const QString kCardPassword = QStringLiteral("tolvia#card2016");

// presenter, whose alerts the tests read after a save, comes from the base session; this class
// adds the password and the small helpers the tests share.
class DeviceKeyboardTouch : public FieldTouchPresenterSession
{
protected:
    void SetUp() override
    {
        FieldTouchPresenterSession::SetUp();
        // Needed before a terminal in use can be saved: with an empty setting no password at all
        // is accepted.
        gInstallConfig.CardSettingsPassword = kCardPassword;
    }

    // The glyph beside the box, in the frame around it.
    static QWidget *Glyph(QLineEdit *edit)
    {
        // The glyph is a sibling of the box, not its child, so the search starts at the parent. A
        // frame without a btnKeyboard gives null.
        return edit->parentWidget()->findChild<TVoButton *>(QStringLiteral("btnKeyboard"));
    }
    static bool Closed(const QString &formName)
    {
        // Polls for up to ten seconds and returns false on a timeout, so the caller has to assert
        // the result.
        return WaitFor([&] { return ShownScreen(formName) == nullptr; }, 10000);
    }
    static bool SavedAlone(const QStringList &alerts)
    {
        // Compares just the start because the alert goes on with its code, as in "[Code : 0]". The
        // size check makes an extra alert, such as a refusal before the save, fail too.
        return alerts.size() == 1 && alerts[0].startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."));
    }
    static QString Folder() { return ScreenSizeFolder(QStringLiteral("touch")); }

};

} // namespace

// The printer's address and every shop line of the slip typed on the keyboard.
TEST_F(DeviceKeyboardTouch, ThePrintersAddressAndTheShopsLinesTypedOnTheKeyboardAreSaved)
{
    // Stands before the screen is opened because its port number is typed into the form below.
    ReceiptPrinterSim printerSim(ReceiptPrinterSim::Link::Tcp);
    auto *printer = OpenScreen<TfPrinterSetting>({QStringLiteral("환경설정"), QStringLiteral("프린터&인쇄")}, QStringLiteral("fPrinterSetting"));
    ASSERT_NE(printer, nullptr);
    printer->cbPrinterDevice->setCurrentIndex(1); // P700
    printer->cbConnectType->setCurrentIndex(1);   // LAN
    ASSERT_TRUE(printer->epIpAddress->isVisible());
    printer->edLanPort->setFocus();
    // The box already holds a port; with it selected the typed digits replace it instead of
    // joining it.
    printer->edLanPort->selectAll();
    QTest::keyClicks(printer->edLanPort, QString::number(printerSim.port()));
    struct Entry {
        QLineEdit *edit;
        QString keys, shown, column;
    };
    // The Hangul entries list single letters as they are tapped, and the keyboard has to compose
    // them: ㅌㅗㄹ becomes 톨. The phone number is tapped as 0212345678 and the box adds the hyphens.
    // The empty column of the first entry keeps it out of the Tb_PrintForm loop, since the address
    // is stored in Tb_PrinterDevice.
    const Entry entries[] = {
        {printer->edIpAddress, QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"), QString()},
        {printer->edStoreName, QStringLiteral("ㅌㅗㄹㅂㅣㅇㅏ ㅅㅔㅌㅏㄱ"), QStringLiteral("톨비아 세탁"), QStringLiteral("Store_Name")},
        {printer->edStoreTelNo, QStringLiteral("0212345678"), QStringLiteral("02-1234-5678"), QStringLiteral("Store_Tel_No")},
        {printer->edStoreAddress, QStringLiteral("ㅅㅓㅇㅜㄹ ㅁㅏㅍㅗ 12-3"), QStringLiteral("서울 마포 12-3"), QStringLiteral("Store_Address")},
        {printer->edStoreOwner, QStringLiteral("ㅎㅗㅇㄱㅣㄹㄷㅗㅇ"), QStringLiteral("홍길동"), QStringLiteral("Store_Owner_Name")},
        {printer->edStoreBusiNo, QStringLiteral("123-45-67890"), QStringLiteral("123-45-67890"), QStringLiteral("Store_Busi_No")},
    };
    for (const Entry &e : entries) {
        SCOPED_TRACE(e.edit->objectName().toStdString());
        const QString start = e.edit->text();
        // A fatal failure inside a helper leaves just that helper; this wrapper ends the test as
        // well, so later boxes are not typed into a broken state.
        ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(Glyph(e.edit), kKeyboard, [&](QWidget *k) { TypeOnKeyboard(k, e.keys, start); }));
        EXPECT_EQ(e.edit->text(), e.shown);
    }
    Screenshot(Folder(), QStringLiteral("printer_settings_typed"));
    Click(printer->btnOk);
    // The edit pointers in entries belong to the screen that has now closed. The code after this
    // point reads the entries' strings alone.
    ASSERT_TRUE(Closed(QStringLiteral("fPrinterSetting")));
    EXPECT_TRUE(SavedAlone(presenter->alerts)) << presenter->alerts.join(u'|').toStdString();
    EXPECT_EQ(DeviceDb::Rows("Select Ip_Address From Tb_PrinterDevice")[0].GetString("Ip_Address"), "127.0.0.1");
    const TDBHashMap form = DeviceDb::Rows("Select * From Tb_PrintForm")[0];
    for (const Entry &e : entries) {
        if (!e.column.isEmpty()) {
            // The phone number is stored without the hyphens its box shows, 02-1234-5678 as
            // 0212345678, while the business number keeps its own.
            EXPECT_EQ(form.GetString(e.column), e.column == QStringLiteral("Store_Tel_No") ? QStringLiteral("0212345678") : e.shown)
                << e.column.toStdString();
        }
    }
}

// The card terminal's address typed on the keyboard, saved with the settings' password.
TEST_F(DeviceKeyboardTouch, TheCardTerminalsAddressTypedOnTheKeyboardIsSaved)
{
    auto *card = OpenScreen<TfCardDeviceSetting>({QStringLiteral("환경설정"), QStringLiteral("카드 단말기 설정")},
                                                 QStringLiteral("fCardDeviceSetting"));
    ASSERT_NE(card, nullptr);
    // This choice is stored as Device_Div 0, and the next one as Connect_Type 1, the LAN link that
    // brings up the address box.
    Click(card->btnCardUse01);
    Click(card->btnConnectionType02);
    ASSERT_TRUE(card->edIpAddress->isVisible());
    card->edLanPort->setFocus();
    card->edLanPort->selectAll();
    QTest::keyClicks(card->edLanPort, QStringLiteral("9100"));
    const QString start = card->edIpAddress->text();
    ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(Glyph(card->edIpAddress), kKeyboard,
                                             [start](QWidget *k) { TypeOnKeyboard(k, QStringLiteral("192.168.0.20"), start); }));
    EXPECT_EQ(card->edIpAddress->text(), "192.168.0.20");
    Screenshot(Folder(), QStringLiteral("card_terminal_typed"));
    // Set up before the save is tapped, because that tap is what brings up the password box.
    WhenModalShows([](QWidget *modal) {
        auto *box = qobject_cast<TfPwdInputBox *>(modal);
        ASSERT_NE(box, nullptr);
        box->edInputText->setFocus();
        QTest::keyClicks(box->edInputText, kCardPassword);
        Click(box->btnOk);
    });
    Click(card->btnOk);
    ASSERT_TRUE(Closed(QStringLiteral("fCardDeviceSetting")));
    EXPECT_TRUE(SavedAlone(presenter->alerts)) << presenter->alerts.join(u'|').toStdString();
    const TDBHashMap stored = DeviceDb::Rows("Select * From Tb_CardDevice")[0];
    EXPECT_EQ(stored.GetString("Ip_Address"), "192.168.0.20");
    EXPECT_EQ(stored.GetInt("Lan_Port"), 9100);
}
