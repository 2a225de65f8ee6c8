// The send screen's number pad tapped as a finger taps it, over the real main window: the mobile
// number typed on the pad's keys joins the recipients and the message goes to it.
#include "MsgServiceStub.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "messaging/uMsgEditor.h"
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

class MsgPadTouch : public TouchSession
{
protected:
    void SetUp() override
    {
        TouchSession::SetUp();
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

    MsgServiceStub stub;
};

TEST_F(MsgPadTouch, ANumberTappedOnThePadIsAddedAndTheMessageGoesToIt)
{
    OpenFromMenu({QStringLiteral("문자서비스"), QStringLiteral("문자보내기")});
    QMdiSubWindow *sub = ShownScreen(QStringLiteral("fMsgSend"));
    auto *send = sub ? qobject_cast<TfMsgSend *>(sub->widget()) : nullptr;
    ASSERT_NE(send, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !send->Running(); }, 15000));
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
