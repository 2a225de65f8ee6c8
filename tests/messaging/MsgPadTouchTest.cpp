// The message screens' number pads tapped as a finger taps them, over the real main window: the
// mobile number typed on the send screen's pad joins the recipients and the message goes to it;
// the sender number and its certification code typed on the pads of "발신번호 등록" go to the
// service and the certified number is stored.
#include "MsgServiceStub.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"
#include "gui/FieldTouch.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "messaging/uCallbackNoReg.h"
#include "messaging/uMsgEditor.h"
#include "messaging/uMsgSetting.h"
#include "messaging/uMsgSend.h"
#include "messaging/uMyMsgFrame.h"
#include "messaging/uMyMsgViewFrame.h"
#include "tables/master/uMsgConfigTable.h"
#include "uikit/uAlertBox.h"
#include "uikit/uVoShapePanel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QPointer>

class MsgPadTouch : public FieldTouchSession
{
protected:
    void SetUp() override
    {
        FieldTouchSession::SetUp();
        if (HasFatalFailure())
            return;
        gInstallConfig.MessageServiceUrl = stub.url();
        gLoginInfo.Join_No = QStringLiteral("J-1001");
        stub.setPointCost(3000, 15, 35, 85);
        TDBConnection connection;
        connection.DBOpen();
        TDBHashMap sender{{"Status", 0}, {"Callback_No", "025551234"}, {"Modify_Id", "admin"}};
        TMsgConfigTable::Insert(connection, sender);
    }

    // The text of the next alert, which `action` brings (after a request to the service), closed.
    static QString NextAlert(const std::function<void()> &action)
    {
        QString said;
        WhenModalShows(QStringLiteral("fAlertBox"), [&said](QWidget *modal) {
            said = static_cast<TfAlertBox *>(modal)->pClient->Caption();
            modal->close();
        });
        action();
        EXPECT_TRUE(WaitFor([&] { return !said.isEmpty(); }, 15000)) << "no alert came";
        return said;
    }
    TfMsgSend *OpenSendScreen()
    {
        OpenFromMenu({QStringLiteral("문자서비스"), QStringLiteral("문자보내기")});
        QMdiSubWindow *sub = ShownScreen(QStringLiteral("fMsgSend"));
        auto *send = sub ? qobject_cast<TfMsgSend *>(sub->widget()) : nullptr;
        if (!send || !WaitFor([&] { return !send->Running(); }, 15000)) {
            ADD_FAILURE() << "the send screen did not open";
            return nullptr;
        }
        return send;
    }

    MsgServiceStub stub;
};

TEST_F(MsgPadTouch, ANumberTappedOnThePadIsAddedAndTheMessageGoesToIt)
{
    TfMsgSend *send = OpenSendScreen();
    ASSERT_NE(send, nullptr);
    TfrmMyMsgViewFrame *completion = nullptr;
    for (TfrmMyMsgViewFrame *tile : send->Tiles())
        if (tile->Kind() == 3)
            completion = tile;
    ASSERT_NE(completion, nullptr);
    Click(completion->edMessage->viewport());
    ASSERT_TRUE(WaitFor([&] { return send->edMessage->Text() == completion->Message(); }, 10000));

    WhenModalShows(QStringLiteral("fNumberKeyboard"), [](QWidget *modal) {
        Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("msg_phone_pad"));
        TypeOnNumberKeyboard(modal, QStringLiteral("01012345678"), QString());
    });
    Click(send->epInputPhone);
    ASSERT_TRUE(WaitFor([&] { return send->edInputPhone->text() == QStringLiteral("010-1234-5678"); }, 10000))
        << send->edInputPhone->text().toStdString();
    const int before = send->Recipients().Count();
    Click(send->btnAdd);
    ASSERT_TRUE(WaitFor([&] { return send->Recipients().Count() == before + 1; }, 10000));
    Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("msg_phone_added"));

    QString said;
    WhenModalShows(QStringLiteral("fAlertBox"), [&said](QWidget *modal) {
        said = static_cast<TfAlertBox *>(modal)->pClient->Caption();
        modal->close();
    });
    Click(send->btnSend);
    ASSERT_TRUE(WaitFor([&] { return !said.isEmpty(); }, 15000)) << "no alert came";
    EXPECT_EQ(said, QStringLiteral("요청하신 작업이 정상 처리됐습니다. [Code : 0]"));
    const QJsonArray messages = stub.lastMessages("/v1/msg/postMessage");
    ASSERT_EQ(messages.size(), before + 1);
    QStringList phones;
    for (const QJsonValue &message : messages)
        phones << message.toObject()["CUST_PHONE_NUMBER"].toString();
    EXPECT_TRUE(phones.contains(QStringLiteral("01012345678"))) << phones.join(u',').toStdString();
}

// The send screen closed, and freed, while its number pad is open: the number tapped afterwards
// has no field to go to and the counter goes on.
TEST_F(MsgPadTouch, ANumberTappedAfterTheSendScreenClosedGoesNowhere)
{
    TfMsgSend *send = OpenSendScreen();
    ASSERT_NE(send, nullptr);
    const QPointer<TfMsgSend> screen(send);
    bool typed = false;
    TapFieldKeyboard(send->epInputPhone, kNumberKeyboard, [&](QWidget *modal) {
        ShownScreen(QStringLiteral("fMsgSend"))->close();
        // What the pad's loop does with the closed screen once this step returns to it: frees it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(screen.isNull()) << "the screen is still there";
        TypeOnNumberKeyboard(modal, QStringLiteral("01012345678"), QString());
        typed = true;
    });
    EXPECT_TRUE(typed);
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(ShownScreen(QStringLiteral("fMsgSend")), nullptr);
}

// "발신번호 등록" from the message settings: the mobile number typed on the number field's pad is
// asked for a code, the code typed on the code field's pad is checked, and the number the
// service certified becomes the shop's one active sender number.
TEST_F(MsgPadTouch, TheSenderNumberAndItsCodeTappedOnThePadsAreCertifiedAndStored)
{
    OpenFromMenu({QStringLiteral("문자서비스"), QStringLiteral("설정")});
    QMdiSubWindow *sub = ShownScreen(QStringLiteral("fMsgSetting"));
    auto *settings = sub ? qobject_cast<TfMsgSetting *>(sub->widget()) : nullptr;
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !settings->Running(); }, 15000));
    bool shown = false;
    WhenModalShows(QStringLiteral("fCallbackNoReg"), [&](QWidget *modal) {
        shown = true;
        auto *dialog = static_cast<TfCallbackNoReg *>(modal);
        Click(dialog->btnType02);
        ASSERT_EQ(dialog->cbCallbackNoPre->currentText(), "010");
        TapFieldKeyboard(dialog->epCallbackNo, kNumberKeyboard, [](QWidget *pad) {
            Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("callback_no_pad"));
            TypeOnNumberKeyboard(pad, QStringLiteral("12345678"), QString());
        });
        EXPECT_EQ(dialog->edCallbackNo->text(), "1234-5678");
        // Tapped again, the pad opens with the number without its dash.
        TapFieldKeyboard(dialog->epCallbackNo, kNumberKeyboard, [](QWidget *pad) {
            TypeOnNumberKeyboard(pad, QStringLiteral("12345679"), QStringLiteral("12345678"));
        });
        EXPECT_EQ(dialog->edCallbackNo->text(), "1234-5679");
        EXPECT_EQ(NextAlert([&] { Click(dialog->btnRequest); }), "인증번호를 확인 후 입력해 주시기 바랍니다.");
        ASSERT_TRUE(dialog->epCertNo->isEnabled());
        TapFieldKeyboard(dialog->epCertNo, kNumberKeyboard, [](QWidget *pad) {
            TypeOnNumberKeyboard(pad, QStringLiteral("778899"), QString());
        });
        EXPECT_EQ(dialog->edCertNo->text(), "778899");
        Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("callback_no_code_typed"));
        EXPECT_EQ(NextAlert([&] { Click(dialog->btnCertNoChck); }), "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    });
    Click(settings->btnCallbackNoReg);
    ASSERT_TRUE(shown);
    const QJsonObject request = stub.lastJson("/v1/sendMessageConfig/requestSendMessageConfig")["DATA"].toArray().at(0).toObject();
    EXPECT_EQ(request["PHONE_NUMBER"].toString(), "01012345679");
    EXPECT_EQ(request["AUTH_TYPE"].toString(), "S");
    const QJsonObject check = stub.lastJson("/v1/sendMessageConfig/checkSendMessageConfig")["DATA"].toArray().at(0).toObject();
    EXPECT_EQ(check["PHONE_NUMBER"].toString(), "01012345679");
    EXPECT_EQ(check["AUTH_ONETIME_KEY"].toString(), "778899");
    TDBConnection connection;
    connection.DBOpen();
    const TDBHashMapList active =
        QueryRunner::Rows(connection, QStringLiteral("Select Callback_No From Tb_Msg_Setting Where Status = 0"), {});
    ASSERT_EQ(active.size(), 1);
    EXPECT_EQ(active[0].GetStringDef("Callback_No", ""), "01012345679");
}
