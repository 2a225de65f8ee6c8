// The card terminal's port and the hot-key texts as an owner without a physical keyboard sets
// them: the main window logged into on a real X display, the port typed on the number keyboard's
// keys and a hot key's text on the on-screen keyboard's keys from its input box, then saved and
// read back from the shop's database.
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "settings/uCardDeviceSetting.h"
#include "settings/uHotKeySetting.h"
#include "settings/uSystemConfig.h"
#include "uikit/uInputBox.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include <memory>

namespace {

QString folder() { return ScreenSizeFolder(QStringLiteral("touch-settings")); }

// Opens a connection for each query, so the result is what was written to the database and not
// something a screen remembers.
TDBHashMapList rows(const QString &sql)
{
    TDBConnection c;
    c.DBOpen();
    return QueryRunner::Rows(c, sql, {});
}

} // namespace

class TouchDeviceHotKey : public PresenterTouchSession
{
protected:
    void SetUp() override
    {
        PresenterTouchSession::SetUp();
        // The password the settings screen will ask for; it must equal the one typed into
        // fPwdInputBox in the port test.
        gInstallConfig.CardSettingsPassword = QStringLiteral("4321");
    }
    // Gives null both when no such screen is shown and when its widget is of another type, so the
    // caller has to check before use.
    template <typename Form>
    static Form *screen(const QString &formName)
    {
        QMdiSubWindow *sub = ShownScreen(formName);
        return sub ? qobject_cast<Form *>(sub->widget()) : nullptr;
    }
    // Runs `answer` inside the next modal of that name, opened by tapping `opener`; false when it
    // did not show or has not gone.
    static bool TapAndAnswer(QWidget *opener, const QString &modalName, std::function<void(QWidget *)> answer)
    {
        bool shown = false;
        // Registered before the tap, because the modal may open and be answered while the tap is
        // still being handled.
        WhenModalShows(modalName, [&shown, answer](QWidget *modal) {
            shown = true;
            answer(modal);
        });
        Click(opener);
        // Compares the name instead of asking for no modal at all, so an opener that itself sits
        // in a dialog works: the dialog beneath, under another name, counts as gone.
        return WaitFor([&] { return shown && (!QApplication::activeModalWidget()
                                              || QApplication::activeModalWidget()->objectName() != modalName); },
                       5000);
    }

};

TEST_F(TouchDeviceHotKey, TheCardTerminalsPortTypedOnThePadIsSaved)
{
    OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("카드 단말기 설정")});
    // Checks the screen's place in the main window before anything on it is touched.
    ExpectScreenFillsTheArea(QStringLiteral("fCardDeviceSetting"));
    auto *card = screen<TfCardDeviceSetting>(QStringLiteral("fCardDeviceSetting"));
    ASSERT_NE(card, nullptr);
    Click(card->btnCardUse01);
    Click(card->btnConnectionType02);
    // The connection type chosen just above must have brought this row into view.
    ASSERT_TRUE(card->pRow06->isVisible());
    card->edIpAddress->setFocus();
    // The address goes in by plain keys; the number keyboard is tried on the port alone.
    QTest::keyClicks(card->edIpAddress, QStringLiteral("10.0.0.7"));

    auto *portPanel = qobject_cast<TVoEditPanel *>(card->edLanPort->parentWidget());
    ASSERT_NE(portPanel, nullptr);
    // The button is reached through the panel around the edit, not by a name. findChild returns
    // one match, so a second TVoButton in that panel would make the choice uncertain.
    TVoButton *glyph = portPanel->findChild<TVoButton *>();
    ASSERT_NE(glyph, nullptr);
    // The pad is expected to open with 0, and what it returns is checked in the field before
    // anything is saved.
    ASSERT_TRUE(TapAndAnswer(glyph, QStringLiteral("fNumberKeyboard"), [](QWidget *modal) {
        TypeOnNumberKeyboard(modal, QStringLiteral("9100"), QStringLiteral("0"));
    }));
    EXPECT_EQ(card->edLanPort->text(), QStringLiteral("9100"));
    Screenshot(folder(), QStringLiteral("card_port_typed_on_pad"));

    // 확인 asks the settings' password in its box, typed into its field.
    WhenModalShows(QStringLiteral("fPwdInputBox"), [](QWidget *modal) {
        auto *box = qobject_cast<TfPwdInputBox *>(modal);
        ASSERT_NE(box, nullptr);
        box->edInputText->setFocus();
        QTest::keyClicks(box->edInputText, QStringLiteral("4321"));
        Click(box->btnOk);
    });
    Click(card->btnOk);
    // The screen closing is the sign that the password was accepted and the save went through. If
    // it stays, the alerts are printed to tell why.
    ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fCardDeviceSetting")) == nullptr; }, 10000))
        << presenter->alerts.join(u'|').toStdString();
    const TDBHashMap stored = rows(QStringLiteral("Select * From Tb_CardDevice")).value(0);
    EXPECT_EQ(stored.GetInt("Lan_Port"), 9100);
    EXPECT_EQ(stored.GetString("Ip_Address"), QStringLiteral("10.0.0.7"));
}

TEST_F(TouchDeviceHotKey, AHotKeysTextTypedOnTheKeyboardOfItsInputBoxIsSaved)
{
    OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("기본환경 설정")});
    auto *config = screen<TfSystemConfig>(QStringLiteral("fSystemConfig"));
    ASSERT_NE(config, nullptr);
    Click(config->btnHotKeySetting);
    // The tap opens another screen and not a modal, so the test waits until it is shown with the
    // right type, and then fetches the pointer.
    ASSERT_TRUE(WaitFor([] { return screen<TfHotKeySetting>(QStringLiteral("fHotKeySetting")) != nullptr; }, 5000));
    auto *hotKeys = screen<TfHotKeySetting>(QStringLiteral("fHotKeySetting"));

    bool boxShown = false;
    // Two modals are nested here: the handler of the input box registers the one for the keyboard
    // and then taps the button that opens it.
    WhenModalShows(QStringLiteral("fInputBox"), [&boxShown](QWidget *modal) {
        auto *box = qobject_cast<TfInputBox *>(modal);
        ASSERT_NE(box, nullptr);
        boxShown = true;
        bool typed = false;
        WhenModalShows(QStringLiteral("fKeyboard"), [&typed](QWidget *keyboard) {
            // Six letters for two syllables: ㅁ closes the first one because a consonant follows
            // it, which gives 염색.
            TypeNameOnKeyboard(keyboard, QStringLiteral("ㅇㅕㅁㅅㅐㄱ"));
            typed = true;
        });
        Click(box->btnKeyboard);
        // Checked right after the tap, so the keyboard has to be finished by the time Click
        // returns. That is also why typed can be local to this handler.
        EXPECT_TRUE(typed);
        EXPECT_EQ(box->edInputText->text(), QStringLiteral("염색"));
        Screenshot(folder(), QStringLiteral("hot_key_input_box"));
        Click(box->btnOk);
    });
    // The buttons count from 0 and the slots from 1, so button 2 is the row with Slot_No 3 read at
    // the end.
    Click(hotKeys->btnHotKey[2]);
    // Both conditions are needed: without boxShown the wait could end before the box had opened at
    // all.
    ASSERT_TRUE(WaitFor([&] { return boxShown && !QApplication::activeModalWidget(); }, 5000));
    // The button shows the new text before the save; the database is read after it.
    EXPECT_EQ(hotKeys->btnHotKey[2]->UpCaption(), QStringLiteral("염색"));
    Click(hotKeys->btnSave);
    ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fHotKeySetting")) == nullptr; }, 10000))
        << presenter->alerts.join(u'|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("Select Slot_Text From Tb_HotKey Where Slot_No = 3")).value(0).GetString("Slot_Text"),
              QStringLiteral("염색"));
}
