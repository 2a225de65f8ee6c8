// The device settings' ports at their largest and one beyond, over the real main window: the card
// terminal's on the number keyboard of its box, the printer's typed into its box (it has no
// keyboard of its own). One beyond is refused with its message when saved, the screen stays open
// and nothing is stored; the largest is stored.
#include "QtPrinters.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "devices/DeviceDb.h"
#include "gui/FieldTouch.h"
#include "gui/Screenshot.h"

#include "foundation/uNumberRanges.h"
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

using NumberRanges::kPort;

const QString kCardPassword = QStringLiteral("4321");

// Both tests run the same two cases through SaveAndExpect; they differ in how the port gets into
// its box and in the password the card terminal asks for.
class DeviceRangesTouch : public FieldTouchPresenterSession
{
protected:
    void SetUp() override
    {
        FieldTouchPresenterSession::SetUp();
        gInstallConfig.CardSettingsPassword = kCardPassword;
    }
    // One beyond the ports, refused; then the largest, saved.
    struct Case
    {
        // closes tells a successful save from a refused one and decides how SaveAndExpect waits
        // and whether it compares the table.
        QString typed, alert;
        bool closes;
    };
    static QList<Case> Cases()
    {
        // The order matters: the refused 65536 leaves the screen open for the second case, while
        // 65535 saves and closes it. With the cases swapped, the second would have no screen to
        // type into.
        return {{QString::number(kPort.Max + 1), kPort.Refusal(QStringLiteral("연결 포트")), false},
                {QString::number(kPort.Max), QStringLiteral("요청하신 작업이 정상 처리됐습니다. [Code : 0]"), true}};
    }
    // The save tapped: the case's alert, the screen gone only when it saved, the table's port as
    // it was when refused.
    void SaveAndExpect(TVoButton *save, const QString &formName, const Case &c, const char *portQuery, const QVariant &before)
    {
        // Alerts of the previous case would otherwise satisfy the wait below at once and could be
        // taken for this save's answer.
        presenter->alerts.clear();
        Click(save);
        ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty(); }, 10000));
        EXPECT_EQ(presenter->alerts.last(), c.alert);
        // WaitFor returns whether the screen went away in time. A save gets up to ten seconds to
        // close it; a refusal is watched for 300 ms, and the expected result is then false, the
        // screen still being there.
        EXPECT_EQ(WaitFor([&] { return ShownScreen(formName) == nullptr; }, c.closes ? 10000 : 300), c.closes);
        // Only a refused save must leave the port alone. portQuery has to select Lan_Port from a
        // table that holds a row, since the first row is read without a check.
        if (!c.closes)
            EXPECT_EQ(DeviceDb::Rows(portQuery)[0].GetVariant("Lan_Port"), before);
    }

};

} // namespace

TEST_F(DeviceRangesTouch, TheCardTerminalsLargestPortIsStoredAndOneBeyondIsRefused)
{
    auto *card = OpenScreen<TfCardDeviceSetting>({QStringLiteral("환경설정"), QStringLiteral("카드 단말기 설정")},
                                                 QStringLiteral("fCardDeviceSetting"));
    ASSERT_NE(card, nullptr);
    Click(card->btnCardUse01);
    Click(card->btnConnectionType02);
    ASSERT_TRUE(card->edIpAddress->isVisible());
    // An address is entered first because the check looks at it before the port; left empty, both
    // cases would be answered with the address message.
    card->edIpAddress->setFocus();
    QTest::keyClicks(card->edIpAddress, QStringLiteral("10.0.0.7"));
    // Read once, before the first save, so that the refused case is compared with what the table
    // held at the start.
    const QVariant storedBefore = DeviceDb::Rows("Select Lan_Port From Tb_CardDevice")[0].GetVariant("Lan_Port");
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.typed.toStdString());
        // Read anew in each round: the second time the box still holds the refused 65536, which
        // the keyboard typing has to replace.
        const QString start = card->edLanPort->text();
        ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(GlyphOf(card->edLanPort->parentWidget()), kNumberKeyboard,
                                                 [&](QWidget *k) { TypeOnNumberKeyboard(k, c.typed, start); }));
        EXPECT_EQ(card->edLanPort->text(), c.typed);
        // Set up in each round, since the refused save asks for the password too: the password
        // comes before the check of the fields. Naming the form ties the handler to the password
        // box.
        WhenModalShows(QStringLiteral("fPwdInputBox"), [](QWidget *modal) {
            auto *box = qobject_cast<TfPwdInputBox *>(modal);
            ASSERT_NE(box, nullptr);
            box->edInputText->setFocus();
            QTest::keyClicks(box->edInputText, kCardPassword);
            Click(box->btnOk);
        });
        // Taken before the save, while the box shows the port that is about to be refused.
        if (!c.closes)
            Screenshot(ScreenSizeFolder(QStringLiteral("ranges")), QStringLiteral("card_port_beyond"));
        ASSERT_NO_FATAL_FAILURE(SaveAndExpect(card->btnOk, QStringLiteral("fCardDeviceSetting"), c, "Select Lan_Port From Tb_CardDevice", storedBefore));
    }
    EXPECT_EQ(DeviceDb::Rows("Select Lan_Port From Tb_CardDevice")[0].GetInt("Lan_Port"), kPort.Max);
}

TEST_F(DeviceRangesTouch, ThePrintersLargestPortIsStoredAndOneBeyondIsRefused)
{
    auto *printer = OpenScreen<TfPrinterSetting>({QStringLiteral("환경설정"), QStringLiteral("프린터&인쇄")}, QStringLiteral("fPrinterSetting"));
    ASSERT_NE(printer, nullptr);
    printer->cbPrinterDevice->setCurrentIndex(1); // P700
    printer->cbConnectType->setCurrentIndex(1);   // LAN
    ASSERT_TRUE(printer->epIpAddress->isVisible());
    // The address box is read inside the callback, so its text is the one present once the
    // keyboard is up.
    ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(GlyphOf(printer->epIpAddress), kKeyboard,
                                             [&](QWidget *k) { TypeOnKeyboard(k, QStringLiteral("127.0.0.1"), printer->edIpAddress->text()); }));
    const QVariant storedBefore = DeviceDb::Rows("Select Lan_Port From Tb_PrinterDevice")[0].GetVariant("Lan_Port");
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.typed.toStdString());
        printer->edLanPort->setFocus();
        // Selects the old content so that the digits replace it: in the second round 65535 takes
        // the place of 65536 instead of being appended.
        QTest::keyClick(printer->edLanPort, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(printer->edLanPort, c.typed);
        EXPECT_EQ(printer->edLanPort->text(), c.typed);
        ASSERT_NO_FATAL_FAILURE(SaveAndExpect(printer->btnOk, QStringLiteral("fPrinterSetting"), c, "Select Lan_Port From Tb_PrinterDevice", storedBefore));
    }
    // The printer's port is compared as text and the card terminal's as a number, matching how
    // each test reads its table.
    EXPECT_EQ(DeviceDb::Rows("Select Lan_Port From Tb_PrinterDevice")[0].GetString("Lan_Port"), QString::number(kPort.Max));
}
