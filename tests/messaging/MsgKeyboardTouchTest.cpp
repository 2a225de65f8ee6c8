// The message screens' customer name boxes typed by touch: the name tapped on the on-screen
// keyboard that the box's glyph opens, then the search, read from the rows it lists and from
// the request the message service received.
#include "MsgServiceStub.h"
#include "WaitFor.h"
#include "gui/FieldTouch.h"
#include "gui/Screenshot.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "messaging/uMsgEditor.h"
#include "messaging/uMsgReport.h"
#include "messaging/uMsgSend.h"
#include "messaging/uMsgSendData.h"
#include "tables/master/uCustomerTable.h"
#include "tables/master/uMsgConfigTable.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// The three customers give the search something to leave out: "홍길" starts 홍길동 and 홍길순 but not 김철수,
// so the send screen must list two. The stub is a member, so each test has its own and reads back
// only its own requests.
class MsgKeyboardTouch : public FieldTouchSession
{
protected:
    void SetUp() override
    {
        FieldTouchSession::SetUp();
        // A fatal failure in the base SetUp only returns from that function; without this check
        // the inserts below would run on a session that did not come up.
        if (HasFatalFailure())
            return;
        gInstallConfig.MessageServiceUrl = stub.url();
        gLoginInfo.Join_No = QStringLiteral("J-1001");
        stub.setPointCost(3000, 15, 35, 85);
        TDBConnection connection;
        connection.DBOpen();
        TDBHashMap sender{{"Status", 0}, {"Callback_No", "025551234"}, {"Modify_Id", "admin"}};
        TMsgConfigTable::Insert(connection, sender);
        for (const auto &[name, phone] : {std::pair{"홍길동", "010-1234-5678"}, std::pair{"홍길순", "010-2222-3333"},
                                          std::pair{"김철수", "010-4444-5555"}}) {
            TDBHashMap map{{"Name", QString::fromUtf8(name)}, {"Status", 0}, {"Customer_Type", 1}, {"Phone_No", QString::fromUtf8(phone)},
                           {"Sms_RecvAgree", 1}, {"Adv_RecvAgree", 1}, {"Discount_Rate", 0}, {"Customer_Prop", 0},
                           {"Visit_Count", 0}, {"Mileage", 0}, {"Balance", 0}, {"In_Amt", 0}, {"Out_Amt", 0},
                           {"Complete_Count", 0}, {"Stay_Count", 0}, {"Modify_Id", "admin"}};
            TCustomerTable::Insert(connection, map);
        }
    }

    // Opens the screen by its menu path and waits until it is no longer running. A function that
    // returns a value cannot use ASSERT, so failures are only recorded here and null may come
    // back: callers check the pointer first.
    template <typename Form>
    Form *Open(const QString &caption, const QString &formName)
    {
        auto *form = OpenScreen<Form>({QStringLiteral("문자서비스"), caption}, formName);
        EXPECT_NE(form, nullptr);
        if (form) {
            EXPECT_TRUE(WaitFor([&] { return !form->Running(); }, 15000));
        }
        return form;
    }
    static QString Folder() { return ScreenSizeFolder(QStringLiteral("touch")); }

    MsgServiceStub stub;
};

} // namespace

TEST_F(MsgKeyboardTouch, TheSendScreensNameTypedOnTheKeyboardAddsThoseCustomers)
{
    auto *send = Open<TfMsgSend>(QStringLiteral("문자보내기"), QStringLiteral("fMsgSend"));
    ASSERT_NE(send, nullptr);
    Click(send->btnChoice[scCustomerName]);
    // Single jamo are tapped and must end up in the box as whole syllables: ㅎㅗㅇ becomes 홍 and ㄱㅣㄹ
    // becomes 길.
    ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(send->epCustomerName, kKeyboard,
                                             [](QWidget *k) { TypeOnKeyboard(k, QStringLiteral("ㅎㅗㅇㄱㅣㄹ"), QString()); }));
    EXPECT_EQ(send->edCustomerName->text(), "홍길");
    Click(send->btnSearch);
    // Not running is also the state before a search begins, so the wait asks for the two
    // recipients as well.
    ASSERT_TRUE(WaitFor([&] { return !send->Running() && send->Recipients().Count() == 2; }, 10000)) << send->Recipients().Count();
    QStringList names;
    for (int row = 0; row < send->Recipients().RowCount(); ++row)
        if (send->Recipients().Row(row).HasPhone())
            names << send->Recipients().Row(row).Name;
    // Sorting takes the order of the rows out of the comparison.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("홍길동"), QStringLiteral("홍길순")}));
    Screenshot(Folder(), QStringLiteral("msg_send_name"));
}

TEST_F(MsgKeyboardTouch, TheHistorysNameTypedOnTheKeyboardIsWhatTheServiceIsAskedFor)
{
    stub.setHistDays(QJsonArray{QJsonObject{{"REG_DATE", QDate::currentDate().toString("yyyy-MM-dd") + " 09:00:00"},
                                            {"SUCCESS_CNT", 1}, {"FAIL_CNT", 0}, {"WAITING_CNT", 0}, {"CANCEL_CNT", 0}}});
    auto *report = Open<TfMsgReport>(QStringLiteral("보낸메세지"), QStringLiteral("fMsgReport"));
    ASSERT_NE(report, nullptr);
    // Eight taps make three syllables: ㅁ closes 김 because a consonant follows it, and ㅅ has to
    // start 수 and not stay with the ㄹ before it.
    ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(report->epCustomerName, kKeyboard,
                                             [](QWidget *k) { TypeOnKeyboard(k, QStringLiteral("ㄱㅣㅁㅊㅓㄹㅅㅜ"), QString()); }));
    EXPECT_EQ(report->edCustomerName->text(), "김철수");
    Click(report->btnSearch);
    ASSERT_TRUE(WaitFor([&] { return !report->Running() && report->Days().size() == 1; }, 10000));
    const auto query = stub.lastQuery("/v1/msg/getMessageHistCount");
    // Asserted before the index below, which would read past the end of a shorter list. The name
    // is the last of six pairs.
    ASSERT_EQ(query.size(), 6u);
    EXPECT_EQ(query[5], (std::pair<QString, QString>{"CUST_NAME", "김철수"}));
    Screenshot(Folder(), QStringLiteral("msg_report_name"));
}

// The message box's double tap opens the on-screen keyboard on its text: what is tapped there is
// the message; with the screen closed, and freed, while the keyboard is open it goes nowhere and
// the counter goes on.
TEST_F(MsgKeyboardTouch, TheMessageTypedOnTheKeyboardOfADoubleTapGoesInOnlyWhileTheScreenIsThere)
{
    for (const bool closeUnder : {false, true}) {
        SCOPED_TRACE(closeUnder ? "screen closed under the keyboard" : "screen open");
        auto *send = Open<TfMsgSend>(QStringLiteral("문자보내기"), QStringLiteral("fMsgSend"));
        ASSERT_NE(send, nullptr);
        // Becomes null when the screen is destroyed, while the plain pointer would dangle; in the
        // closing pass only this one may be looked at after the tap.
        const QPointer<TfMsgSend> screen(send);
        bool shown = false;
        // Registered before the double tap, since the step has to run while the keyboard is open.
        // It holds this pass's locals by reference, so the wait below lets the pass go on only
        // after the step ran and no modal is left.
        WhenModalShows(kKeyboard, [&](QWidget *modal) {
            shown = true;
            if (closeUnder) {
                ShownScreen(QStringLiteral("fMsgSend"))->close();
                // What the keyboard's loop does with the closed screen once this step returns to it.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_TRUE(screen.isNull()) << "the screen is still there";
            }
            TypeOnKeyboard(modal, QStringLiteral("ㅇㅏㄴㄴㅕㅇ"));
        });
        // The box is a scroll area, so its mouse events arrive at the viewport and not at the box
        // itself.
        QWidget *box = send->edMessage->viewport();
        DoubleTap(box, box->rect().center());
        ASSERT_TRUE(WaitFor([&] { return shown && !QApplication::activeModalWidget(); }, 10000)) << "no keyboard";
        if (closeUnder) {
            EXPECT_TRUE(screen.isNull());
            EXPECT_EQ(ShownScreen(QStringLiteral("fMsgSend")), nullptr);
        } else {
            ASSERT_FALSE(screen.isNull());
            EXPECT_EQ(send->edMessage->Text(), QStringLiteral("안녕"));
            Screenshot(Folder(), QStringLiteral("msg_send_message_typed"));
        }
    }
}
