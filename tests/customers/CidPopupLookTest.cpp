// The caller-ID pop-up for a number no customer has: its quick actions have nobody to act for,
// are refused and drawn so; for a known caller they are drawn as usual.
#include "CustomerSession.h"
#include "FakeTelecom.h"

#include "foundation/uShellMessages.h"
#include "gui/DisabledLook.h"
#include "gui/Screenshot.h"
#include "shell/uCidPopup.h"
#include "shell/uMain.h"
#include "uikit/uVoStaticText.h"

namespace {

class CidPopupLook : public CustomerSession
{
protected:
    void SetUp() override
    {
        // The fake goes in before the base set-up, because the login there builds the main window
        // and the pop-up that use the telecom service.
        FakeTelecom::Install();
        CustomerSession::SetUp();
        ASSERT_NE(fCidPopup, nullptr);
        ASSERT_TRUE(WaitForLoginWork());
        Exec("Delete From Tb_CidInfo");
        // The settings row must be there before the restart message, which makes the main window
        // start caller ID from it.
        Exec("Insert Into Tb_CidInfo(Use_Yn, Cid_Type, Cid_Login_Id, Cid_Login_Pwd) Values(1, 1, 'shop', 'pw')");
        PostWindowMessage(fMain, UM_CALLER_ID_RESTART);
        // The message is only posted, so the fake has its login some turns of the event loop
        // later; a call made earlier would find no control to deliver it.
        ASSERT_TRUE(WaitFor([] { return FakeTelecom::current && !FakeTelecom::logins.isEmpty(); }, 10000));
    }
    void TearDown() override
    {
        // Reverse of SetUp: the session ends while the fake is still installed.
        CustomerSession::TearDown();
        FakeTelecom::Remove();
    }
    // Read from the pop-up at each call, as its buttons exist only once the login has made it.
    static QList<TVoButton *> Actions()
    {
        return {fCidPopup->btnLaundryRegister, fCidPopup->btnLaundryRelease, fCidPopup->btnLaundrySearch,
                fCidPopup->btnDeliveryRegister};
    }
};

} // namespace

TEST_F(CidPopupLook, TheActionsForAnUnknownCallerAreDrawnDisabled)
{
    FakeTelecom::current->Call("0212345678");
    ASSERT_TRUE(WaitFor([] { return fCidPopup->isVisible() && fCidPopup->lblUnRegister->isVisible(); }, 10000));
    // The look is judged from what is drawn, so the new state has to be painted first.
    ASSERT_TRUE(WaitUntilPainted(fCidPopup));
    SaveWindowScreenshot(ScreenSizeFolder(QStringLiteral("disabled-look")), QStringLiteral("cid_popup_unknown_caller"), fCidPopup);
    for (TVoButton *action : Actions())
        EXPECT_TRUE(DrawnDisabled(action));

    const qint64 kim = AddCustomer(QStringLiteral("김세탁"), QStringLiteral("01012345678"), QStringLiteral("서울 강남구 1"));
    FakeTelecom::current->Call("01012345678");
    // The pop-up is still open from the first call, so its visibility would prove nothing; the
    // change of customer shows that the second call has arrived.
    ASSERT_TRUE(WaitFor([kim] { return fCidPopup->CustomerId() == kim; }, 10000));
    ASSERT_TRUE(WaitUntilPainted(fCidPopup));
    SaveWindowScreenshot(ScreenSizeFolder(QStringLiteral("disabled-look")), QStringLiteral("cid_popup_known_caller"), fCidPopup);
    for (TVoButton *action : Actions()) {
        EXPECT_TRUE(action->isEnabled());
        EXPECT_FALSE(DrawnDisabled(action));
    }
}
