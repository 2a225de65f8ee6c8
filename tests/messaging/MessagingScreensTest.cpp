// The messaging screens where a clerk meets them: opened from the "문자서비스" menu of the real
// main window after a login, talking to a message service on 127.0.0.1.
#include "gui/MainWindowSession.h"
#include "MsgServiceStub.h"
#include "WaitFor.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "messaging/uCallbackNoReg.h"
#include "messaging/uImageAttachDiv.h"
#include "messaging/uMsgBalanceStrip.h"
#include "messaging/uMsgEditor.h"
#include "messaging/uMsgPointChargeAlert.h"
#include "messaging/uMsgReport.h"
#include "messaging/uMsgSend.h"
#include "messaging/uMsgSetting.h"
#include "messaging/uMsgTileBox.h"
#include "messaging/uMyMsgFrame.h"
#include "messaging/uMyMsgViewFrame.h"
#include "messaging/uSpecialCharacter.h"
#include "shell/uMain.h"
#include "tables/master/uCustomerTable.h"
#include "tables/master/uMsgConfigTable.h"
#include "uikit/uAlertBox.h"
#include "uikit/uChildForms.h"
#include "uikit/uGridView.h"
#include "uikit/uIngBox.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// Stands in for the browser of the charge page.
class BrowserRecorder : public QObject
{
    Q_OBJECT
public:
    // Qt finds the slot by its name through the meta-object, so "open" must stay a slot of a
    // Q_OBJECT class. From here on, http and https pages opened through QDesktopServices land in
    // this object and no browser starts.
    BrowserRecorder()
    {
        for (const char *scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~BrowserRecorder() override
    {
        // The handlers are global to the application. Left in place, they would point at a
        // destroyed object when a later test opens a page.
        for (const char *scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // The addresses in the order they were opened.
    QStringList opened;

public slots:
    void open(const QUrl &url) { opened << url.toString(); }
};

// Runs each messaging screen in the real main window against a stub service, with the database of
// the session's shop behind it. A test prepares rows and stub answers, opens the screen from the
// menu, waits until its first request has ended, and then clicks and types as a clerk would. Modal
// dialogs block the click that opens them, so whatever has to happen inside one is handed to
// WhenDialogShows or nextAlert beforehand.
class MessagingScreens : public MainWindowSession
{
protected:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so this one has to stop
        // by itself.
        if (HasFatalFailure())
            return;
        // The screens ask for the balance as soon as they open, so the address must be in place
        // before a test uses the menu.
        gInstallConfig.MessageServiceUrl = stub.url();
        gInstallConfig.PointChargeUrl = QStringLiteral("https://pay.example");
        gLoginInfo.Join_No = QStringLiteral("J-1001");
        // 3,000 points at 15 a piece for an SMS give the 200 messages that the send screen shows.
        stub.setPointCost(3000, 15, 35, 85);
    }

    static void exec(const QString &sql, const TDBHashMap &map = {})
    {
        TDBConnection connection;
        connection.DBOpen();
        QueryRunner::Exec(connection, sql, map);
    }
    static TDBHashMapList rows(const QString &sql)
    {
        TDBConnection connection;
        connection.DBOpen();
        return QueryRunner::Rows(connection, sql, {});
    }
    // Status 0 marks the number in use. The send screen is expected to show it on opening, so a
    // test adds it before going to the menu.
    static void addSender(const QString &number)
    {
        TDBConnection connection;
        connection.DBOpen();
        TDBHashMap row{{"Status", 0}, {"Callback_No", number}, {"Modify_Id", "admin"}};
        TMsgConfigTable::Insert(connection, row);
    }
    static qint64 addCustomer(const QString &name, const QString &phone)
    {
        TDBConnection connection;
        connection.DBOpen();
        TDBHashMap map{{"Name", name}, {"Status", 0}, {"Customer_Type", 1}, {"Phone_No", phone}, {"Sms_RecvAgree", 1},
                       {"Adv_RecvAgree", 1}, {"Discount_Rate", 0}, {"Customer_Prop", 0}, {"Visit_Count", 0},
                       {"Mileage", 0}, {"Balance", 0}, {"In_Amt", 5000}, {"Out_Amt", 0}, {"Complete_Count", 0},
                       {"Stay_Count", 0}, {"Modify_Id", "admin"}};
        TCustomerTable::Insert(connection, map);
        // The new key is read from the map that was handed to Insert. Without an Id in it the
        // result is 0.
        return map.GetIntDef("Id", 0);
    }

    // The screenshots of each screen size in a folder of their own.
    static QString folder()
    {
        // A screen of 1920 by 1080 gives "messaging/1920x1080", so runs at different sizes do not
        // overwrite each other's pictures.
        const QSize size = QGuiApplication::primaryScreen()->size();
        return QStringLiteral("messaging/%1x%2").arg(size.width()).arg(size.height());
    }

    // Gives null both when no screen of that name is shown and when its widget is of another
    // class. The tests assert on the result before they use it.
    template <typename Form>
    static Form *screen(const QString &formName)
    {
        QMdiSubWindow *sub = ShownScreen(formName);
        return sub ? qobject_cast<Form *>(sub->widget()) : nullptr;
    }

    // Runs `inside` within the loop of the next modal dialog of that name once it shows.
    static void WhenDialogShows(const QString &name, std::function<void(QWidget *)> inside)
    {
        // The caller goes on at once and opens the dialog afterwards. The timer keeps firing
        // inside the dialog's own event loop, which is what lets `inside` run while the opening
        // click is still blocked. The timer lives on the heap because this function has long
        // returned by then.
        auto *poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, name, inside] {
            QWidget *modal = QApplication::activeModalWidget();
            // Other dialogs are passed over and the poll goes on. Waiting for the window to be
            // exposed as well makes sure that clicks and screenshots meet a dialog that is really
            // on the screen.
            if (!modal || modal->objectName() != name || !modal->isVisible() || !modal->windowHandle()
                || !modal->windowHandle()->isExposed())
                return;
            // Stopped before `inside` runs: that code may spin the event loop itself, through
            // WaitFor or a nested alert, and the timer would then enter it a second time for the
            // same dialog.
            poll->stop();
            poll->deleteLater();
            // `inside` may close the dialog and have it deleted, so it is looked at afterwards
            // through a guarded pointer.
            QPointer<QWidget> shown = modal;
            inside(modal);
            // A dialog still open is closed here. Otherwise its modal loop would never end and the
            // click that opened it would not return.
            if (shown && shown->isVisible())
                shown->close();
        });
        poll->start();
    }
    // The text of the next alert, which is answered; `shot` names a screenshot taken while it shows.
    QString nextAlert(std::function<void()> action, const QString &shot = QString())
    {
        QString text;
        bool seen = false;
        // Armed before the action, because an alert raised directly by the click blocks inside
        // action() until it is answered.
        WhenDialogShows(QStringLiteral("fAlertBox"), [&](QWidget *modal) {
            // Line ends are reduced to a plain line feed, so the expected texts can be written
            // with \n.
            text = static_cast<TfAlertBox *>(modal)->pClient->Caption().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            if (!shot.isEmpty())
                Screenshot(folder(), shot);
            seen = true;
        });
        action();
        // Covers the alert that comes later, with the service's answer: action() has then already
        // returned and this wait runs the event loop. For an alert raised directly, `seen` is
        // already true.
        EXPECT_TRUE(WaitFor([&] { return seen; }, 15000)) << "no alert came";
        // Handles the events still queued behind the closed alert before the test looks at the
        // screen again.
        QCoreApplication::processEvents();
        return text;
    }

    MsgServiceStub stub;
};

// Types as the keyboard and the input method do: plain keys for ASCII, committed text for Hangul.
void typeText(QWidget *field, const QString &text)
{
    field->setFocus();
    for (const QChar c : text) {
        // A key click carries a plain character code, which suits ASCII. Anything above goes in as
        // the committed text of an input method, one character at a time, so the field's limits
        // and formatting see each of them.
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, char(c.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(field, &commit);
        }
    }
    QCoreApplication::processEvents();
}

// The shared text for a success, expected after sending, resending, cancelling, saving the
// settings and certifying a number.
QString okText()
{
    return QStringLiteral("요청하신 작업이 정상 처리됐습니다. [Code : 0]");
}

} // namespace

TEST_F(MessagingScreens, TheSendScreenSendsAPictureMessageToTheChosenCustomers)
{
    // The sender and the customers are stored before the menu is used, so the screen finds them
    // when it opens.
    addSender(QStringLiteral("025551234"));
    addCustomer(QStringLiteral("홍길동"), QStringLiteral("010-1234-5678"));
    addCustomer(QStringLiteral("홍길순"), QStringLiteral("010-2222-3333"));
    addCustomer(QStringLiteral("김철수"), QStringLiteral("123"));

    OpenFromMenu({QStringLiteral("문자서비스"), QStringLiteral("문자보내기")});
    ExpectScreenFillsTheArea(QStringLiteral("fMsgSend"));
    auto *send = screen<TfMsgSend>(QStringLiteral("fMsgSend"));
    ASSERT_NE(send, nullptr);
    // The balance request sent on opening has to end first, since the captions below come from its
    // answer.
    ASSERT_TRUE(WaitFor([&] { return !send->Running(); }, 15000));
    EXPECT_EQ(send->pBalance->lblPoint->Caption(), "3,000 원");
    EXPECT_EQ(send->pBalance->lblCount[mkSms]->Caption(), "200건");
    EXPECT_EQ(send->edCallbackNo->text(), "02-555-1234");
    // RowCount is the number of lines the grid draws, filled up to 20 while the list is empty.
    // Count, used further down, is the number of real recipients.
    EXPECT_EQ(send->Recipients().RowCount(), 20);
    // The balance is asked with the join number as its single parameter.
    EXPECT_EQ(stub.lastQuery("/v1/msg/getSumChargeHist"), (std::vector<std::pair<QString, QString>>{{"JOIN_NO", "J-1001"}}));

    // The templates stand in Idx order; the completion template goes into the editor.
    const QList<TfrmMyMsgViewFrame *> tiles = send->Tiles();
    // A fresh shop already has eight templates, and the test adds none.
    ASSERT_EQ(tiles.size(), 8);
    TfrmMyMsgViewFrame *completion = nullptr;
    for (TfrmMyMsgViewFrame *tile : tiles)
        if (tile->Kind() == 3)
            completion = tile;
    ASSERT_NE(completion, nullptr);
    EXPECT_EQ(completion->Title(), "세탁물(완성) 메세지");
    // A text editor takes its mouse events on the viewport, so the click has to go there and not
    // to the editor itself.
    Click(completion->edMessage->viewport());
    ASSERT_TRUE(WaitFor([&] { return send->edMessage->Text() == completion->Message(); }, 10000));
    EXPECT_EQ(send->Kind(), mkSms);

    // Customers by name: the one without a mobile number stays out.
    Click(send->btnChoice[scCustomerName]);
    send->edCustomerName->setFocus();
    typeText(send->edCustomerName, QStringLiteral("홍"));
    Click(send->btnSearch);
    ASSERT_TRUE(WaitFor([&] { return send->Recipients().Count() == 2; }, 10000));
    // A number typed in by hand, then the same number again: it goes once.
    send->edInputPhone->setFocus();
    typeText(send->edInputPhone, QStringLiteral("0212345678"));
    // The dashes are put in while typing. The message sent at the end carries the bare digits
    // again.
    EXPECT_EQ(send->edInputPhone->text(), "02-1234-5678");
    Click(send->btnAdd);
    // Typed without clearing, so the field must have been emptied by the add before. Return has to
    // do the same as the button.
    typeText(send->edInputPhone, QStringLiteral("0212345678"));
    QTest::keyClick(send->edInputPhone, Qt::Key_Return);
    // Two customers found and two typed rows make four: the list itself does not refuse the
    // repeated number.
    ASSERT_EQ(send->Recipients().Count(), 4);
    EXPECT_EQ(send->lblCustomerCount->Caption(), "조회된 고객수  4 명");
    // The second typed row is deleted by its cross.
    send->cxTable01->scrollToTop();
    // Lets the scrolling take effect before the cell's place is measured. The customers stand in
    // rows 0 and 1 and the typed numbers in 2 and 3, so row 3 is the repeated one.
    QCoreApplication::processEvents();
    const QRect cross = send->cxTable01->visualRect(send->cxTable01->model()->index(3, 0));
    Click(send->cxTable01->viewport(), cross.center());
    ASSERT_TRUE(WaitFor([&] { return send->Recipients().Count() == 3; }, 10000));

    // An MMS with a picture from a file of this PC.
    Click(send->btnMms);
    // The subject field must be on view once the message is an MMS.
    EXPECT_TRUE(send->edSubject->isVisible());
    // The picture is made in the shop's own folder, so the test needs no file from outside.
    const QString picture = shop.path("images/shirt.png");
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor(0x30, 0x90, 0xD6));
    ASSERT_TRUE(image.save(picture));
    // The two dialogs are nested. The file dialog opens from the OK button of the choice, so its
    // handler is armed inside the first one, before that button is clicked.
    WhenDialogShows(QStringLiteral("fImageAttachDiv"), [&](QWidget *modal) {
        Screenshot(folder(), QStringLiteral("send_image_choice"));
        WhenDialogShows(QStringLiteral("OpenPictureDialog1"), [&](QWidget *dialog) {
            // This relies on Qt's own file dialog: "fileNameEdit" is the object name of its name
            // field, which a native dialog would not offer.
            auto *files = static_cast<QFileDialog *>(dialog);
            // The clerk types the file's name into the dialog's name field.
            auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // A fatal assertion within a lambda leaves just the lambda. The test itself then fails
            // at the wait for the attached picture.
            ASSERT_NE(name, nullptr);
            name->setText(picture);
            // QFileDialog declares accept() as protected while QDialog has it public. The call is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog *>(files)->accept();
        });
        Click(static_cast<TfImageAttachDiv *>(modal)->btnOk);
    });
    Click(send->btnAttachImage);
    ASSERT_TRUE(WaitFor([&] { return send->ImageCount() == 1; }, 10000));
    EXPECT_TRUE(send->pImageView->isVisible());
    EXPECT_TRUE(send->pPhoto[0]->isVisible());
    Screenshot(folder(), QStringLiteral("send_screen"));

    // The alert comes with the service's answer, so once this returns the request has reached the
    // stub.
    const QString sent = nextAlert([&] { Click(send->btnSend); }, QStringLiteral("send_done"));
    EXPECT_EQ(sent, okText());
    const QJsonArray messages = stub.lastMessages("/v1/msg/postMessage");
    // One message for each recipient left in the list, each with the picture and the full text of
    // the template.
    ASSERT_EQ(messages.size(), 3);
    QStringList phones;
    for (const QJsonValue &message : messages) {
        const QJsonObject object = message.toObject();
        phones << object["CUST_PHONE_NUMBER"].toString();
        EXPECT_EQ(object["SEND_MSG_HIST_SEND_MESSAGE_TYPE_CD"].toString(), "S002900002");
        // The screen shows 02-555-1234, the service gets the digits alone.
        EXPECT_EQ(object["CALLBACK_PHONE_NUMBER"].toString(), "025551234");
        EXPECT_EQ(object["SEND_MSG_FILE"].toArray().size(), 1);
        EXPECT_EQ(object["SEND_MSG_HIST_SEND_TEXT"].toString(), completion->Message());
    }
    // The recipients go out in list order, found customers first and the typed number last, with
    // the dashes taken out.
    EXPECT_EQ(phones, (QStringList{"01012345678", "01022223333", "0212345678"}));
    // After the send: no recipients, SMS, no picture, and the balance asked again.
    EXPECT_EQ(send->Recipients().Count(), 0);
    EXPECT_EQ(send->Kind(), mkSms);
    EXPECT_EQ(send->ImageCount(), 0);
    // The first request was made on opening the screen, the second must follow the send.
    EXPECT_TRUE(WaitFor([&] { return stub.requestsTo("/v1/msg/getSumChargeHist").size() == 2; }, 10000));
}

TEST_F(MessagingScreens, TheSendScreenTellsWhyNothingWent)
{
    addSender(QStringLiteral("025551234"));
    OpenFromMenu({QStringLiteral("문자서비스"), QStringLiteral("문자보내기")});
    auto *send = screen<TfMsgSend>(QStringLiteral("fMsgSend"));
    ASSERT_NE(send, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !send->Running(); }, 15000));

    // Neither text nor number has been entered yet, and the missing text is reported first.
    EXPECT_EQ(nextAlert([&] { Click(send->btnSend); }),
              "발송하실 메세지가 없습니다.\n발송하실 메세지를 입력해 주시기 바랍니다.");
    send->edMessage->setFocus();
    // A Hangul syllable counts two bytes here: 46 would need 92, so the last one is refused and 45
    // fill the limit of 90 exactly.
    typeText(send->edMessage, QString(46, QChar(0xAC00)));
    EXPECT_EQ(send->edMessage->Text(), QString(45, QChar(0xAC00))) << "an SMS holds 90 bytes";
    EXPECT_EQ(send->lblMessageLength->Caption(), "90/90 Byte");
    EXPECT_EQ(nextAlert([&] { Click(send->btnSend); }),
              "발송하실 전화번호 목록이 없습니다.\n발송하실 전화번호를 입력해 주시기 바랍니다.");
    send->edInputPhone->setFocus();
    // Six digits starting with 010 are too few for a mobile number, so the add is refused with an
    // alert.
    typeText(send->edInputPhone, QStringLiteral("010999"));
    EXPECT_EQ(nextAlert([&] { Click(send->btnAdd); }),
              "입력하신 번호가 전화번호 형식이 아닙니다.\n발송하실 번호를 다시한번 입력해 주시기 바랍니다.");
    // typeText does not empty the field first: 12345 continues the refused 010999 to the eleven
    // digits 01099912345, which are accepted.
    typeText(send->edInputPhone, QStringLiteral("12345"));
    Click(send->btnAdd);
    ASSERT_EQ(send->Recipients().Count(), 1);

    // The service refuses for the balance.
    stub.setOutcome("/v1/msg/postMessage", MsgServiceStub::Outcome::LowBalance);
    // Unlike the request for a certification code, the send has a text of its own for a low
    // balance.
    EXPECT_EQ(nextAlert([&] { Click(send->btnSend); }, QStringLiteral("send_low_balance")), "문자발송 잔액이 부족합니다.");
    ASSERT_TRUE(WaitFor([&] { return !send->Running(); }, 10000));
    EXPECT_EQ(send->Recipients().Count(), 1) << "a refused send keeps the list";
    EXPECT_EQ(send->edMessage->Text(), QString(45, QChar(0xAC00)));

    // The service is down.
    gInstallConfig.MessageServiceUrl = MsgServiceStub::ClosedPortUrl();
    // The address was changed with the screen already open, so it has to be read for each send and
    // not once on opening.
    const QString down = nextAlert([&] { Click(send->btnSend); });
    // The fixed first line is followed by a description of the error. Its wording is left open,
    // and the size check only demands that there is one.
    EXPECT_TRUE(down.startsWith("문자발송중 오류입니다.\n")) << down.toStdString();
    EXPECT_GT(down.size(), QStringLiteral("문자발송중 오류입니다.\n").size());
}

// Two requests overlap: the balance asked after the first send is still under way when the second
// send starts. Its answer must update the points without ending the busy state that belongs to the
// send.
TEST_F(MessagingScreens, TheBalanceAfterASendLeavesTheNextSendRunning)
{
    addSender(QStringLiteral("025551234"));
    OpenFromMenu({QStringLiteral("문자서비스"), QStringLiteral("문자보내기")});
    auto *send = screen<TfMsgSend>(QStringLiteral("fMsgSend"));
    ASSERT_NE(send, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !send->Running(); }, 15000));
    // Used twice, because a successful send empties the recipient list.
    const auto compose = [&] {
        typeText(send->edMessage, QStringLiteral("hello"));
        typeText(send->edInputPhone, QStringLiteral("01012345678"));
        Click(send->btnAdd);
    };
    compose();
    // The balance asked after the send comes late, and shows more points.
    stub.setDelay("/v1/msg/getSumChargeHist", 1500);
    // A changed amount makes the late answer visible: the caption turns from 3,000 to 5,000 when
    // it has arrived.
    stub.setPointCost(5000, 15, 35, 85);
    EXPECT_EQ(nextAlert([&] { Click(send->btnSend); }), okText());
    // The send counts as finished although its balance request is still waiting for an answer.
    EXPECT_FALSE(send->Running());
    compose();
    // The balance takes 1.5 seconds and the second send 4, so the balance answer falls into the
    // time the send is running.
    stub.setDelay("/v1/msg/postMessage", 4000);
    QString second;
    // Armed by hand and not through nextAlert, which would wait for the alert and leave no chance
    // to look at the screen while the send runs.
    WhenDialogShows(QStringLiteral("fAlertBox"), [&](QWidget *modal) {
        second = static_cast<TfAlertBox *>(modal)->pClient->Caption();
    });
    Click(send->btnSend);
    ASSERT_TRUE(send->Running());
    // From here the balance has been answered. If this came after the end of the send, the checks
    // that follow would prove nothing.
    ASSERT_TRUE(WaitFor([&] { return send->pBalance->lblPoint->Caption() == QStringLiteral("5,000 원"); }, 10000));
    EXPECT_TRUE(send->Running()) << "the late balance must not end the send that runs";
    EXPECT_NE(fIngBox, nullptr);
    // Calls the button's own Click, not a mouse click, so the refusal must come from the screen
    // and not from something lying over the button.
    send->btnSend->Click();
    // The two are the first send and the one still running, so the extra click has added none.
    EXPECT_EQ(stub.requestsTo("/v1/msg/postMessage").size(), 2u) << "no further request while one runs";
    ASSERT_TRUE(WaitFor([&] { return !second.isEmpty(); }, 10000));
    EXPECT_EQ(second, okText());
    EXPECT_FALSE(send->Running());
}

// The busy box is reached through the global fIngBox. A screen that closes with a request under
// way has to take it down, or it would stay over the main window.
TEST_F(MessagingScreens, AScreenClosedWhileTheServiceIsSlowTakesItsBusyBoxAlong)
{
    // Three seconds leave the balance request open while the screen is checked and closed.
    stub.setDelay("/v1/msg/getSumChargeHist", 3000);
    OpenFromMenu({QStringLiteral("문자서비스"), QStringLiteral("문자보내기")});
    auto *send = screen<TfMsgSend>(QStringLiteral("fMsgSend"));
    ASSERT_NE(send, nullptr);
    EXPECT_TRUE(send->Running());
    ASSERT_NE(fIngBox, nullptr);
    // As the home button does: every screen but the home screen closes.
    CloseChildFormsExcept(QString());
    // Closing may finish only in the event loop, so both the screen and the box are waited for.
    ASSERT_TRUE(WaitFor([] { return !ShownScreen(QStringLiteral("fMsgSend")) && fIngBox == nullptr; }, 10000));
    ExpectScreenFillsTheArea(QStringLiteral("fHome"));
}

TEST_F(MessagingScreens, TheSpecialCharactersTypeIntoTheEditor)
{
    OpenFromMenu({QStringLiteral("문자서비스"), QStringLiteral("문자보내기")});
    auto *send = screen<TfMsgSend>(QStringLiteral("fMsgSend"));
    ASSERT_NE(send, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !send->Running(); }, 15000));
    // Checked after the dialog has closed, so the test also fails if the picker never shows or if
    // the assertion on its keys leaves the handler early.
    bool typed = false;
    WhenDialogShows(QStringLiteral("fSpecialCharacter"), [&](QWidget *modal) {
        auto *picker = static_cast<TfSpecialCharacter *>(modal);
        ASSERT_EQ(picker->Keys.size(), 44);
        EXPECT_EQ(picker->Keys[42]->UpCaption(), "3");
        // Keys 0 and 2 stand for ♥ and ★. Both must reach the editor while the picker is still
        // open, so one click does not close it.
        Click(picker->Keys[0]);
        Click(picker->Keys[2]);
        typed = WaitFor([&] { return send->edMessage->Text() == QStringLiteral("♥★"); }, 10000);
        Screenshot(folder(), QStringLiteral("send_special_characters"));
    });
    Click(send->btnSpecialChar);
    EXPECT_TRUE(typed) << send->edMessage->Text().toStdString();
}

TEST_F(MessagingScreens, TheSettingsScreenSavesTheTemplatesAndRegistersTheSenderNumber)
{
    OpenFromMenu({QStringLiteral("문자서비스"), QStringLiteral("설정")});
    ExpectScreenFillsTheArea(QStringLiteral("fMsgSetting"));
    auto *settings = screen<TfMsgSetting>(QStringLiteral("fMsgSetting"));
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !settings->Running(); }, 15000));
    EXPECT_EQ(settings->pBalance->lblPoint->Caption(), "3,000 원");
    // No sender is registered yet, so the three parts of the number are blank.
    for (TVoShapePanel *part : settings->spCallbackNo)
        EXPECT_TRUE(part->Caption().isEmpty());
    QList<TfrmMyMsgFrame *> tiles = settings->Tiles();
    ASSERT_EQ(tiles.size(), 8);
    for (TfrmMyMsgFrame *tile : tiles) {
        // isVisibleTo asks whether the button would show within its tile, whatever the state of
        // the windows around it.
        EXPECT_FALSE(tile->spDelete->isVisibleTo(tile)) << "a fixed kind cannot be deleted";
        EXPECT_TRUE(tile->edSubject->isReadOnly());
    }
    Screenshot(folder(), QStringLiteral("settings_screen"));
    for (TfrmMyMsgFrame *tile : tiles)
        EXPECT_TRUE(settings->spAdd->y() > tile->y() || (settings->spAdd->y() == tile->y() && settings->spAdd->x() > tile->x()))
            << "the add tile comes last";

    // A new general template, and the automatic switch of the completion template.
    settings->ScrollBox1->ScrollTo(settings->ScrollBox1->Bar()->maximum());
    // The mouse needs the button inside the visible area, so the scrolling is carried out before
    // the click.
    QCoreApplication::processEvents();
    Click(settings->btnAdd);
    // Eight stored templates and the new one.
    ASSERT_EQ(settings->Tiles().size(), 9);
    TfrmMyMsgFrame *added = nullptr;
    for (TfrmMyMsgFrame *tile : settings->Tiles())
        if (tile->IsNew())
            added = tile;
    // IsNew tells the added tile from the stored ones, so its place in the list does not matter.
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->spDelete->isVisibleTo(added));
    Click(added->btnLms);
    added->edSubject->setFocus();
    typeText(added->edSubject, QStringLiteral("여름세일"));
    added->edMessage->setFocus();
    typeText(added->edMessage, QStringLiteral("여름 세일 "));
    Click(added->btnReplace);
    ASSERT_TRUE(added->spReplaceDiv->isVisible());
    // The first button of the replacement list puts the placeholder for the customer's name at the
    // cursor, here behind the typed text.
    Click(added->spReplaceDiv->Buttons[0]);
    EXPECT_EQ(added->edMessage->toPlainText(), "여름 세일 {#고객명}");
    // Counted in bytes with two for each Hangul syllable: "여름 세일 " makes 10 and "{#고객명}" makes 9,
    // together 19. An LMS may hold 2,000.
    EXPECT_EQ(added->lblLength->Caption(), "19/2000");
    TfrmMyMsgFrame *completion = nullptr;
    for (TfrmMyMsgFrame *tile : settings->Tiles())
        if (tile->Kind() == 3)
            completion = tile;
    ASSERT_NE(completion, nullptr);
    settings->ScrollBox1->ScrollTo(0);
    // The tile for completed laundry stands near the top, so the box is scrolled back before its
    // switch is clicked.
    QCoreApplication::processEvents();
    Click(completion->btnAutoSend);
    EXPECT_TRUE(completion->btnAutoSend->Down());
    settings->ScrollBox1->ScrollTo(settings->ScrollBox1->Bar()->maximum());
    QCoreApplication::processEvents();
    Screenshot(folder(), QStringLiteral("settings_new_template"));

    // The sender number, certified through the service.
    const QString registered = [&] {
        // The registration alert appears inside the dialog's handler, while the click on
        // btnCallbackNoReg is still blocked. Its text is kept here and returned once the dialog
        // has gone.
        QString shown;
        WhenDialogShows(QStringLiteral("fCallbackNoReg"), [&](QWidget *modal) {
            auto *dialog = static_cast<TfCallbackNoReg *>(modal);
            EXPECT_EQ(dialog->cbCallbackNoPre->currentText(), "02");
            // The type button also changes the prefix, from 02 to 010.
            Click(dialog->btnType02);
            EXPECT_EQ(dialog->cbCallbackNoPre->currentText(), "010");
            dialog->edCallbackNo->setFocus();
            typeText(dialog->edCallbackNo, QStringLiteral("12345678"));
            EXPECT_EQ(dialog->edCallbackNo->text(), "1234-5678");
            Screenshot(folder(), QStringLiteral("callback_no_registration"));
            // An alert over the dialog: nextAlert is armed within the handler and waits for a
            // second modal window on top of the first.
            EXPECT_EQ(nextAlert([&] { Click(dialog->btnRequest); }), "인증번호를 확인 후 입력해 주시기 바랍니다.");
            // Once a code is out, the number is locked, so the code that is typed belongs to the
            // number it was requested for.
            EXPECT_FALSE(dialog->spCallbackNo->isEnabled());
            dialog->edCertNo->setFocus();
            typeText(dialog->edCertNo, QStringLiteral("12ab34"));
            // Letters are dropped while typing, so 12ab34 leaves 1234.
            EXPECT_EQ(dialog->edCertNo->text(), "1234");
            shown = nextAlert([&] { Click(dialog->btnCertNoChck); });
        });
        // Returns only when the dialog has closed, by which time `shown` holds the text of its
        // last alert.
        Click(settings->btnCallbackNoReg);
        return shown;
    }();
    EXPECT_EQ(registered, okText());
    const auto check = stub.lastJson("/v1/sendMessageConfig/checkSendMessageConfig")["DATA"].toArray().at(0).toObject();
    // The prefix 010 and the field's 1234-5678 are joined without the dash.
    EXPECT_EQ(check["PHONE_NUMBER"].toString(), "01012345678");
    EXPECT_EQ(check["AUTH_TYPE"].toString(), "S");
    EXPECT_EQ(check["AUTH_ONETIME_KEY"].toString(), "1234");
    // The key itself is random, so only its length can be checked.
    EXPECT_EQ(check["UID"].toString().size(), 10);
    EXPECT_EQ(settings->spCallbackNo[0]->Caption(), "010");
    EXPECT_EQ(settings->spCallbackNo[1]->Caption(), "1234");
    EXPECT_EQ(settings->spCallbackNo[2]->Caption(), "5678");
    // Certifying has already stored the number, before the settings are saved with OK.
    const TDBHashMapList senders = rows(QStringLiteral("Select * From Tb_Msg_Setting Where Status = 0"));
    ASSERT_EQ(senders.size(), 1);
    EXPECT_EQ(senders[0].GetStringDef("Callback_No", ""), "01012345678");

    // Saving writes the tiles and closes the screen.
    EXPECT_EQ(nextAlert([&] { Click(settings->btnOk); }), okText());
    ASSERT_TRUE(WaitFor([] { return !ShownScreen(QStringLiteral("fMsgSetting")); }, 10000));
    const TDBHashMapList stored = rows(QStringLiteral("Select * From Tb_Msg_Template Order by Idx"));
    ASSERT_EQ(stored.size(), 9);
    // Index 2 is the completion template, whose automatic sending was switched on above.
    EXPECT_EQ(stored[2].GetIntDef("Auto_Send", -1), 1);
    // The new template was stored last, at index 8, with the general kind 0.
    EXPECT_EQ(stored[8].GetIntDef("Template_Div", -1), 0);
    EXPECT_EQ(stored[8].GetStringDef("Msg_Div", ""), "LMS");
    EXPECT_EQ(stored[8].GetStringDef("Subject", ""), "여름세일");
    EXPECT_EQ(stored[8].GetStringDef("Message", ""), "여름 세일 {#고객명}");
}

TEST_F(MessagingScreens, ACodeForAnotherNumberIsRefusedAndNothingIsStored)
{
    // The stub will report another number as certified than the one the dialog asks about.
    stub.setCertifiedNumber(QStringLiteral("01099998888"));
    OpenFromMenu({QStringLiteral("문자서비스"), QStringLiteral("설정")});
    auto *settings = screen<TfMsgSetting>(QStringLiteral("fMsgSetting"));
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !settings->Running(); }, 15000));
    QString refused;
    WhenDialogShows(QStringLiteral("fCallbackNoReg"), [&](QWidget *modal) {
        auto *dialog = static_cast<TfCallbackNoReg *>(modal);
        typeText(dialog->edCallbackNo, QStringLiteral("5551234"));
        // The text of this alert does not matter here, but the request must be made: without it
        // the code field stays disabled.
        nextAlert([&] { Click(dialog->btnRequest); });
        typeText(dialog->edCertNo, QStringLiteral("7777"));
        refused = nextAlert([&] { Click(dialog->btnCertNoChck); });
        // Still open at this point. The helper closes it after the handler returns, and that lets
        // the click below come back.
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays for another try";
    });
    Click(settings->btnCallbackNoReg);
    EXPECT_EQ(refused, "인증코드 검증 오류입니다.\n동일한 오류가 계속해서 발생하면 고객센터에 문의해주시기 바랍니다.");
    // A refused code must leave the table without any row, not even an inactive one.
    EXPECT_TRUE(rows(QStringLiteral("Select * From Tb_Msg_Setting")).isEmpty());
}

TEST_F(MessagingScreens, TheCheckButtonShowsOnlyOnceACodeWasRequested)
{
    // The first request is to fail, so the dialog is seen in its state before a code, after a
    // refusal and after a success.
    stub.setOutcome("/v1/sendMessageConfig/requestSendMessageConfig", MsgServiceStub::Outcome::Refused);
    OpenFromMenu({QStringLiteral("문자서비스"), QStringLiteral("설정")});
    auto *settings = screen<TfMsgSetting>(QStringLiteral("fMsgSetting"));
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !settings->Running(); }, 15000));
    bool checked = false;
    WhenDialogShows(QStringLiteral("fCallbackNoReg"), [&](QWidget *modal) {
        auto *dialog = static_cast<TfCallbackNoReg *>(modal);
        EXPECT_FALSE(dialog->btnCertNoChck->isVisible()) << "no code asked for yet";
        EXPECT_FALSE(dialog->edCertNo->isEnabled());
        Screenshot(folder(), QStringLiteral("callback_no_before_request"));
        typeText(dialog->edCallbackNo, QStringLiteral("5551234"));
        EXPECT_EQ(nextAlert([&] { Click(dialog->btnRequest); }),
                  "인증코드 전송중 오류입니다.\n동일한 오류가 계속해서 발생하면 고객센터에 문의해주시기 바랍니다.");
        EXPECT_FALSE(dialog->btnCertNoChck->isVisible()) << "a refused request gives no code to check";
        // After a refusal the number can still be corrected, whereas a successful request locks
        // it.
        EXPECT_TRUE(dialog->spCallbackNo->isEnabled());
        // The same dialog tries again with the number still in its field.
        stub.setOutcome("/v1/sendMessageConfig/requestSendMessageConfig", MsgServiceStub::Outcome::Success);
        EXPECT_EQ(nextAlert([&] { Click(dialog->btnRequest); }), "인증번호를 확인 후 입력해 주시기 바랍니다.");
        EXPECT_TRUE(dialog->btnCertNoChck->isVisible());
        EXPECT_TRUE(dialog->edCertNo->isEnabled());
        Screenshot(folder(), QStringLiteral("callback_no_code_requested"));
        // Set at the end of the handler, so a dialog that never came cannot pass unnoticed.
        checked = true;
    });
    Click(settings->btnCallbackNoReg);
    EXPECT_TRUE(checked);
    // Asking for a code stores nothing. The number is written only after the check.
    EXPECT_TRUE(rows(QStringLiteral("Select * From Tb_Msg_Setting")).isEmpty());
}

TEST_F(MessagingScreens, TheChargePageOpensWithItsNoticeAndTheBalanceIsAskedAgain)
{
    // Has to exist before the charge button is clicked. It removes its handlers again when the
    // test ends.
    BrowserRecorder browser;
    OpenFromMenu({QStringLiteral("문자서비스"), QStringLiteral("설정")});
    auto *settings = screen<TfMsgSetting>(QStringLiteral("fMsgSetting"));
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !settings->Running(); }, 15000));
    // Changed after the first balance has arrived, so 10,000 on the screen proves that the balance
    // was asked a second time.
    stub.setPointCost(10000, 15, 35, 85);
    bool noticed = false;
    // The notice is modal and blocks the click on the charge button until it is closed in here.
    WhenDialogShows(QStringLiteral("fMsgPointChargeAlert"), [&](QWidget *modal) {
        noticed = true;
        Screenshot(folder(), QStringLiteral("point_charge_notice"));
        Click(static_cast<TfMsgPointChargeAlert *>(modal)->btnSysClose);
    });
    Click(settings->pBalance->btnPointCharge);
    EXPECT_TRUE(noticed);
    ASSERT_EQ(browser.opened.size(), 1);
    // Taken apart as a URL, so that the host, the path and the part of the query that matters are
    // checked separately.
    const QUrl page(browser.opened.first());
    EXPECT_EQ(page.host(), "pay.example");
    EXPECT_EQ(page.path(), "/pg/pay/order.php");
    EXPECT_TRUE(page.query().contains("join_no=J-1001&service_type_cd=P001200001")) << page.query().toStdString();
    ASSERT_TRUE(WaitFor([&] { return settings->pBalance->lblPoint->Caption() == QStringLiteral("10,000 원"); }, 10000));
    // 10,000 points at 85 for an MMS are 117.6, rounded down to whole messages.
    EXPECT_EQ(settings->pBalance->lblCount[mkMms]->Caption(), "117건");
}

TEST_F(MessagingScreens, TheHistoryListsTheDaysAndSendsAgainWhatFailed)
{
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    // One day with a success, a failure and a waiting message. The screen adds the counts up to 3
    // and sends the sum as COUNT when the day is chosen.
    stub.setHistDays(QJsonArray{QJsonObject{{"REG_DATE", QDate::currentDate().toString("yyyy-MM-dd") + " 09:00:00"},
                                            {"SUCCESS_CNT", 1}, {"FAIL_CNT", 1}, {"WAITING_CNT", 1}, {"CANCEL_CNT", 0}}});
    // Message 1 has result 0 and counts as sent, message 2 has error 7 and no customer name, and
    // message 3 has no result yet and a send time in 2099. The id also ends the phone number, so
    // 01012340002 is message 2. Message 3 gets a text repeated twelve times, for the check that a
    // long one does not wrap.
    const auto message = [&](int id, const char *sendType, const QJsonValue &result, const QString &sendDt) {
        return QJsonObject{{"TB_SEND_MSG_HIST_SEQ", id}, {"QUARVEL_RESULT_CODE", result}, {"SEND_TYPE", sendType},
                           {"CUST_NO", 40 + id}, {"SEND_MSG_HIST_SEND_STATE_CD", "S002800001"},
                           {"SEND_MSG_HIST_SEND_MESSAGE_TYPE_CD", "S002900001"}, {"SEND_MSG_HIST_SEND_TYPE_CD", "S002500003"},
                           {"CALLBACK_PHONE_NUMBER", "0255501234"}, {"CUST_PHONE_NUMBER", QStringLiteral("0101234000%1").arg(id)},
                           {"SEND_MSG_HIST_ETC1", id == 2 ? "" : "홍길동"}, {"SEND_MSG_HIST_REG_DT", today + "090000"},
                           {"SEND_MSG_HIST_SEND_DT", sendDt}, {"SEND_MSG_HIST_SEND_TEXT", id == 3 ? QStringLiteral("완성되었습니다 3 ").repeated(12) : QStringLiteral("완성되었습니다 %1").arg(id)}};
    };
    // The second list translates error codes: 7 becomes the text shown as the tooltip of the
    // failed message.
    stub.setHistPage(QJsonArray{message(1, "S005000004", "0", today + "090000"), message(2, "S005000004", "7", today + "090000"),
                                message(3, "S005000001", QJsonValue(), "20991231235900")},
                     QJsonArray{QJsonObject{{"ERROR_CODE", 7}, {"ERROR_MSG", "수신거부"}}});

    OpenFromMenu({QStringLiteral("문자서비스"), QStringLiteral("보낸메세지")});
    ExpectScreenFillsTheArea(QStringLiteral("fMsgReport"));
    auto *report = screen<TfMsgReport>(QStringLiteral("fMsgReport"));
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(stub.requestsTo("/v1/msg/getMessageHistCount").empty()) << "nothing is asked before 조회";
    report->edCustomerName->setFocus();
    // The & and the = would split the query if they went out unescaped. Further down the service
    // must get the name back whole.
    typeText(report->edCustomerName, QStringLiteral("홍&길=동"));
    Click(report->btnSendState[2]);
    Click(report->btnSearch);
    ASSERT_TRUE(WaitFor([&] { return !report->Running() && report->Days().size() == 1; }, 10000));
    const auto query = stub.lastQuery("/v1/msg/getMessageHistCount");
    // The number of parameters is fixed first, because the two checks below reach into the list by
    // position.
    ASSERT_EQ(query.size(), 6u);
    EXPECT_EQ(query[3], (std::pair<QString, QString>{"SEND_STATE_CD", "2"}));
    EXPECT_EQ(query[5], (std::pair<QString, QString>{"CUST_NAME", "홍&길=동"}));

    Click(report->cxTable01->viewport(), report->cxTable01->visualRect(report->cxTable01->model()->index(0, 0)).center());
    ASSERT_TRUE(WaitFor([&] { return !report->Running() && report->Messages().size() == 3; }, 10000));
    // The sum of the day's counts, 1 + 1 + 1 + 0, given as text.
    EXPECT_EQ(stub.lastQuery("/v1/msg/getMessageHistPage")[6], (std::pair<QString, QString>{"COUNT", "3"}));
    QAbstractItemModel *list = report->cxTable02->model();
    EXPECT_EQ(list->index(0, TMsgHistRowModel::cxResultText02).data().toString(), "성공");
    EXPECT_EQ(list->index(1, TMsgHistRowModel::cxResultText02).data().toString(), "실패");
    EXPECT_EQ(list->index(1, TMsgHistRowModel::cxResultText02).data(Qt::ToolTipRole).toString(), "수신거부");
    // The message without a customer name is shown as entered by hand.
    EXPECT_EQ(list->index(1, TMsgHistRowModel::cxCustomerName02).data().toString(), "직접입력");
    // The stub gives this message the same time for its registration and its sending, so it is
    // listed as sent at once.
    EXPECT_EQ(list->index(0, TMsgHistRowModel::cxReservedTime02).data().toString(), "즉시발송");
    EXPECT_EQ(list->index(2, TMsgHistRowModel::cxResultText02).data().toString(), "대기");
    EXPECT_EQ(list->index(0, TMsgHistRowModel::cxTemplateDiv02).data().toString(), "완성");
    // A long message stays on its one line, cut at the cell's right: no text in the top or the
    // bottom quarter of its row, where a wrapped text would show the edges of its lines.
    {
        // One pixel is left off on each side, so the grid lines around the cell are not taken for
        // text.
        const QRect cell = report->cxTable02->visualRect(list->index(2, TMsgHistRowModel::cxMessage02));
        const QImage shown = report->cxTable02->viewport()->grab(cell.adjusted(1, 1, -1, -1)).toImage();
        // Counts the dark pixels in the rows from fromRow up to but not including toRow. Each
        // comparison adds 0 or 1.
        const auto inked = [&](int fromRow, int toRow) {
            int dark = 0;
            for (int y = fromRow; y < toRow; ++y)
                for (int x = 0; x < shown.width(); ++x)
                    dark += qGray(shown.pixel(x, y)) < 128;
            return dark;
        };
        // Over a cell only a few pixels high, the quarters would hold next to no rows and the
        // check would say nothing.
        ASSERT_GT(shown.height(), 8);
        EXPECT_GT(inked(shown.height() / 4, shown.height() * 3 / 4), 0) << "the message shows";
        EXPECT_EQ(inked(0, shown.height() / 4) + inked(shown.height() * 3 / 4, shown.height()), 0)
            << "the message wraps in its row";
    }

    // Nothing chosen: nothing goes.
    EXPECT_EQ(nextAlert([&] { Click(report->btnReSend); }), "발송할 메시지가 없습니다.\n문자 발송하실 휴대폰번호를 입력해 주시기 바랍니다.");
    EXPECT_EQ(nextAlert([&] { Click(report->btnCancel); }), "전송취소 대상 메세지가 없습니다.\n전송취소 메세지를 선택해 주시기 바랍니다.");
    // Everything chosen by the header's toggle: only the failed message is sent again.
    const QHeaderView *header = report->cxTable02->horizontalHeader();
    // The toggle sits in section 0. The position is measured within the header's viewport, so the
    // click goes there too, at the middle of the section.
    Click(report->cxTable02->horizontalHeader()->viewport(), QPoint(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2));
    // The last message being chosen shows that the toggle has gone through the whole list.
    ASSERT_TRUE(WaitFor([&] { return report->Messages().size() == 3 && report->Messages()[2].Check; }, 10000));
    Screenshot(folder(), QStringLiteral("history_screen"));
    EXPECT_EQ(nextAlert([&] { Click(report->btnReSend); }), okText());
    const QJsonArray resent = stub.lastMessages("/v1/msg/postMessage");
    // Three are chosen, but the sent one and the waiting one are left out, and only message 2 goes
    // again.
    ASSERT_EQ(resent.size(), 1);
    EXPECT_EQ(resent[0].toObject()["CUST_PHONE_NUMBER"].toString(), "01012340002");
    // The resent message carries a send type of its own, not the S002500003 it had in the history.
    EXPECT_EQ(resent[0].toObject()["SEND_MSG_HIST_SEND_TYPE_CD"].toString(), "S002590001");
    // The search ran again and left the message list empty until a day is chosen.
    ASSERT_TRUE(WaitFor([&] { return !report->Running() && stub.requestsTo("/v1/msg/getMessageHistCount").size() == 2; }, 10000));
    EXPECT_TRUE(report->Messages().isEmpty());

    // The waiting message reserved far ahead is cancelled.
    Click(report->cxTable01->viewport(), report->cxTable01->visualRect(report->cxTable01->model()->index(0, 0)).center());
    // The second search emptied the message list, so the day has to be clicked again to bring back
    // the three messages.
    ASSERT_TRUE(WaitFor([&] { return !report->Running() && report->Messages().size() == 3; }, 10000));
    // Another day chosen: the list of the day before is gone before the slow answer comes, and
    // nothing can be sent or cancelled meanwhile.
    Click(report->cxTable02->horizontalHeader()->viewport(), QPoint(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2));
    // Holds the next answer back long enough to look at the screen between the click on the day
    // and the new list.
    stub.setDelay("/v1/msg/getMessageHistPage", 1500);
    // Noted beforehand, since the earlier resend has already posted once.
    const size_t posted = stub.requestsTo("/v1/msg/postMessage").size();
    Click(report->cxTable01->viewport(), report->cxTable01->visualRect(report->cxTable01->model()->index(0, 0)).center());
    EXPECT_TRUE(report->Running());
    EXPECT_TRUE(report->Messages().isEmpty());
    // Both buttons are triggered directly while the list is empty and the request runs, and
    // neither may send a request or leave one behind.
    report->btnReSend->Click();
    report->btnCancel->Click();
    ASSERT_TRUE(WaitFor([&] { return !report->Running() && report->Messages().size() == 3; }, 10000));
    EXPECT_EQ(stub.requestsTo("/v1/msg/postMessage").size(), posted);
    EXPECT_TRUE(stub.requestsTo("/v1/msg/postSendMsgHistCancel").empty());
    // The header toggle had chosen all three just before, so a tick left over from the old list
    // would show here.
    EXPECT_FALSE(report->Messages()[1].Check) << "the new list comes unchosen";
    stub.setDelay("/v1/msg/getMessageHistPage", 0);
    // Message 3 is chosen alone by its own box. It is the one that still waits, so it can be
    // cancelled.
    Click(report->cxTable02->viewport(), report->cxTable02->visualRect(list->index(2, TMsgHistRowModel::cxChoice02)).center());
    ASSERT_TRUE(WaitFor([&] { return report->Messages()[2].Check; }, 10000));
    EXPECT_EQ(nextAlert([&] { Click(report->btnCancel); }), okText());
    const QJsonArray cancelled = stub.lastMessages("/v1/msg/postSendMsgHistCancel");
    ASSERT_EQ(cancelled.size(), 1);
    // toString() gives an empty text for a JSON number, so this also checks that the key is sent
    // as a string.
    EXPECT_EQ(cancelled[0].toObject()["TB_SEND_MSG_HIST_SEQ"].toString(), "3");
}

#include "MessagingScreensTest.moc"
