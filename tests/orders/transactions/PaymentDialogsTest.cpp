// The payment dialogs as a clerk meets them: the program started and logged into, each dialog
// opened modally over the main window the way its screen opens it, answered from inside its
// loop by keys and clicks, against the receipt-printer and card-terminal simulators.
#include "CardTerminalSim.h"
#include "FixedClock.h"
#include "HttpStub.h"
#include "ReceiptPrinterSim.h"
#include "ReceptionInput.h"
#include "RecordingPresenter.h"
#include "VanFixture.h"
#include "ShopDb.h"
#include "WaitFor.h"
#include "gui/MainWindowSession.h"

#include "orders/transactions/uCashReceiptType.h"
#include "orders/transactions/uPaymentInfo01.h"
#include "orders/transactions/uPaymentInfo02.h"
#include "orders/transactions/uPaymentInfo03.h"
#include "routines/uFunctionConfig.h"
#include "shell/uMain.h"
#include "tables/master/uMsgConfigTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "uikit/uCalendar03.h"
#include "uikit/uDialogPresenter.h"
#include "uikit/uNumberKeyboard.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The customer SetUp inserts, under a fixed id so that receptions, dialogs and queries can name it
// without a lookup.
constexpr qint64 kCustomer = 7;

// Screenshots of each screen size in a folder of their own.
QString folder()
{
    // Read at each call, so a run on another screen writes beside the earlier pictures and not
    // over them: 1920 by 1080 gives payment/1920x1080.
    const QSize size = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("payment/%1x%2").arg(size.width()).arg(size.height());
}

using ShopDb::Exec;
using ShopDb::Row;
using ShopDb::Rows;

// The fields of the terminal request frame: STX 0xCF 0x20, then fields split by FS up to ETX.
QStringList requestFields(const QByteArray &frame)
{
    // Starts behind the three header bytes and stops before ETX: with ETX at index 40 that is 37
    // bytes from index 3. Field 0 is the job, such as D1, and field 4 the amount. A short answer
    // has fewer fields, so tests that index the list check its size first.
    QStringList fields;
    const int end = frame.indexOf('\x03');
    for (const QByteArray &field : frame.mid(3, end - 3).split('\x1C'))
        fields << QString::fromLatin1(field);
    return fields;
}

int framesIn(const QByteArray &bytes)
{
    // A request opens with the same three bytes, so counting them counts requests. The failed-save
    // tests use this to prove that the terminal was asked once.
    return int(bytes.count(QByteArray("\x02\xCF\x20", 3)));
}

QString codeText(int code)
{
    // Tests compare alerts with the text looked up here, so rewording a code's name does not break
    // them.
    return gCodes.GetCodeName(code);
}

// Types into an amount edit as the clerk does: the edit takes the focus, its text is replaced.
void typeAmount(QLineEdit *edit, const QString &digits)
{
    // Real key events and not setText, because the limits under test react to what the clerk
    // types: "5-0a000" has to arrive as 50,000. Selecting the old text first makes the first key
    // replace it.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, digits);
}

// The recording alert box that also lets a test act when the busy box shows a text.
class BusyHookPresenter : public RecordingPresenter
{
public:
    // Records the text before the hook runs, so a hook that looks at the presenter already finds
    // it there. The hook runs inside the caller's ShowBusy, in the middle of the work it
    // announces.
    void ShowBusy(const QString &text) override
    {
        RecordingPresenter::ShowBusy(text);
        if (onBusy)
            onBusy(text);
    }
    // Empty unless a test sets it, and then called for each busy text, so a hook that should act
    // once has to remember that it did.
    std::function<void(const QString &)> onBusy;
};

} // namespace

// Runs the payment dialogs inside a started main window with a fixed clock, a message stub and a
// printer simulator. The functions that open a dialog return when it has closed, so what the clerk
// does must be registered with WhenModalShows beforehand; the result, the database rows and the
// paper are checked afterwards. Each test gets a new fixture object, so alerts and the payment map
// do not carry over.
class PaymentDialogs : public MainWindowSession
{
protected:
    // Answers the next number keyboard with the text (empty: confirms what it shows).
    static void answerKeyboard(const QString &text, QString *shown = nullptr, const QString &shot = QString())
    {
        // The answer runs after this function has returned, so the texts are captured by value.
        // `shown` is a pointer into the test and has to outlive the click that opens the keyboard.
        WhenModalShows(QStringLiteral("fNumberKeyboard"), [text, shown, shot](QWidget *modal) {
            auto *keyboard = qobject_cast<TfNumberKeyboard *>(modal);
            ASSERT_NE(keyboard, nullptr);
            // Read before anything is typed, so it is the amount the dialog itself proposed.
            if (shown)
                *shown = keyboard->edInput->text();
            if (!shot.isEmpty()) {
                EXPECT_FALSE(Screenshot(folder(), shot).isEmpty());
            }
            // With no text the proposed amount stays as it is and OK confirms it.
            if (!text.isEmpty()) {
                keyboard->edInput->setFocus();
                keyboard->edInput->selectAll();
                QTest::keyClicks(keyboard->edInput, text);
            }
            Click(keyboard->btnOk);
        });
    }

    void SetUp() override
    {
        MainWindowSession::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the lines below would go on without a working session.
        if (HasFatalFailure())
            return;
        // The message service is a stub on this machine.
        messages.on("/v1/msg/postMessage", HttpStub::Answer{200, "{\"result\":\"0000\"}"});
        // Points the program at the stub, so messages land where a test can read them.
        gInstallConfig.MessageServiceUrl = messages.url();
        {
            // The block ends the connection object's life as soon as the sender row is written.
            TDBConnection connection;
            connection.DBOpen();
            TDBHashMap sender{{"Status", 0}, {"Callback_No", "02-555-1234"}, {"Modify_Id", "admin"}};
            TMsgConfigTable::Insert(connection, sender);
        }
        // On a wide screen the same tests run in the wide design, which needs at least 1600
        // pixels.
        if (QGuiApplication::primaryScreen()->size().width() >= 1600)
            wideDesign();
        // The simulator has to exist first, because the printer setting below needs its port.
        printer = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
        PrinterFixture::SetTcpPrinter(printer->port());
        PrinterFixture::SetSafeBox(QString(), 1);
        ASSERT_TRUE(SelectSafeBox());
        Exec("Insert Into Tb_Good_Group(Idx, Name, Status) Values(901, '세탁', 0)");
        Exec("Insert Into Tb_Good(Idx, Group_Idx, Name, Status, Mileage_Div) Values(901, 901, '셔츠', 0, 1)");
        // The tests count on these figures: the keyboards open with 3,000 of mileage and 10,000 of
        // balance, and a top-up of 5,000 ends at 15,000. The customer agrees to messages here; the
        // test without agreement takes that back.
        Exec("Insert Into Tb_Customer(Id, Name, Phone_No, Status, Sms_RecvAgree, Mileage, Balance, Modify_Id)"
             " Values(:Id, '김고객', '010-1234-5678', 0, 1, 3000, 10000, 'admin')",
             {{"Id", kCustomer}});
        // With this setting the dialog proposes the full amount, which the first test checks with
        // 37,000.
        gSystemConfig.PayDiv = 0;
        // Created last, so its lists hold what the test itself causes and nothing from the setup.
        presenter = std::make_unique<BusyHookPresenter>();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the recorder goes while the main window session still stands.
        presenter.reset();
        MainWindowSession::TearDown();
    }

    // The wide design on a wide screen, switched as the settings screen switches it.
    void wideDesign()
    {
        // The row is changed and read back into the configuration before the window is told, so
        // that the window finds the new design when it handles the message.
        Exec("Update Tb_SystemConfig Set Screen_Design = 1");
        ASSERT_TRUE(SelectSystemConfig());
        PostWindowMessage(fMain, UM_CONFIG_CHANGED);
        // The message is posted, so the window changes size some time later. Its width equals
        // AppWidth in the narrow design as well, so the second condition is what shows that the
        // switch has happened.
        ASSERT_TRUE(WaitFor([] { return fMain->width() == gStyleConfig.AppWidth && gStyleConfig.AppWidth >= 1600; }, 10000));
    }

    // Today's reception of the customer: one garment per charge.
    Reception reception(std::initializer_list<qint64> charges)
    {
        // The same day as the fixed clock, which is what makes this today's reception.
        Reception r(kCustomer, QStringLiteral("2024-06-14"));
        // Tags are 01 and a three-digit counter: the first garment is 01001, the second 01002. The
        // counter starts again with each reception.
        int tag = 1;
        for (const qint64 charge : charges)
            r.garment(901, QStringLiteral("01%1").arg(tag++, 3, 10, QChar(u'0')), {charge});
        return r;
    }
    static qint64 sum(const Reception &r)
    {
        // Adds RCharge over the process lines of each garment, so reception({30000, 7000}) gives
        // 37,000. Opening the dialog with this sum keeps its total in step with the lines that get
        // saved.
        qint64 total = 0;
        for (const auto &lines : r.procs)
            for (const THashMap &line : lines)
                total += line.GetInt("RCharge");
        return total;
    }

    // A card terminal on loopback that approves the next job of the amount under the number;
    // the shop's terminal unless told otherwise.
    static std::unique_ptr<CardTerminalSim> approvingTerminal(const QString &job, const QString &amount,
                                                              const QString &appNo, bool use = true)
    {
        // The caller has to keep the returned simulator until the dialog has closed, as the
        // terminal lives no longer than this object.
        auto sim = std::make_unique<CardTerminalSim>(CardTerminalSim::Link::Tcp);
        // With `use` false the shop keeps its present terminal, so a test can prepare a second one
        // and switch to it between approval and cancel.
        if (use)
            VanFixture::UseTerminal(*sim);
        // The reply is laid down before any request comes, since the dialog will be waiting for it
        // inside its own loop.
        sim->replyOnRequest(CardTerminalSim::acks(5)
                            + CardTerminalSim::reply(CardTerminalSim::approvalFields(job, amount, appNo)));
        return sim;
    }
    // A card approved at the terminal whose save then failed: the approval stands.
    static void approveAndFailTheSave(TfPaymentInfo01 *d)
    {
        // Needs an approving terminal and failReceptionSave() beforehand. The approval comes
        // through, the reception row is refused, and the dialog stays open holding an approval
        // that no payment row refers to.
        Click(d->btnCard);
        Click(d->btnOk);
        ASSERT_TRUE(d->ApprovalStands());
    }

    // Opens the reception payment as the reception screen's pay-now button does; `clerk` works
    // the dialog from inside its loop once it has loaded.
    int payReception(Reception &r, const std::function<void(TfPaymentInfo01 *)> &clerk, bool visible = true,
                     int autoExec = 0)
    {
        // An invisible run shows no dialog, so nothing is registered and `clerk` may be empty.
        if (visible) {
            WhenModalShows(QStringLiteral("fPaymentInfo01"), [clerk](QWidget *modal) {
                auto *dialog = qobject_cast<TfPaymentInfo01 *>(modal);
                ASSERT_NE(dialog, nullptr) << (modal ? modal->objectName().toStdString() : "none");
                // The dialog loads its data after it has appeared; until then its amounts and
                // buttons are not ready to be checked or clicked.
                ASSERT_TRUE(WaitFor([dialog] { return !dialog->Busy(); }, 10000));
                clerk(dialog);
            });
        }
        const qint64 total = sum(r);
        // Returns when the dialog has closed, with its modal result. `payment` receives the saved
        // payment row.
        return ShowPaymentInfo01(int(r.goods.size()), total, total, 0, false, false, r.laundry, r.goods, r.images, r.procs,
                                 0, visible, autoExec, &payment);
    }

    // A garment of an earlier day left unpaid: a reception of the customer saved with no payment.
    qint64 owe(qint64 charge)
    {
        // Dated before the fixed clock's day and saved with a payment map without money, so the
        // whole charge becomes the customer's In_Amt.
        Reception r = reception({charge});
        r.laundry.Add("Recv_Date", "2024-06-01");
        THashMap none = PaymentMap(kCustomer, {});
        TLaundryProcess process;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(r.save(process, none));
        return r.garmentIdx(1);
    }

    // Read anew at each call, so a test sees the row as the last save left it.
    TDBHashMap customer() { return Row("Select * From Tb_Customer Where Id = :Id", {{"Id", kCustomer}}); }
    TDBHashMapList payments() { return Rows("Select * From Tb_Payment Order by Idx"); }
    // A failure at the reception's own row, as a full disk or a locked file would give it.
    static void failReceptionSave() { Exec("Create Trigger Test_Fail Before Insert On Tb_Laundry Begin Select Raise(Abort, 'injected write failure'); End"); }
    // The trigger lies in the database and refuses each insert into Tb_Laundry until it is dropped
    // here, so a retry before this call would fail as well.
    static void mendReceptionSave() { Exec("Drop Trigger Test_Fail"); }

    // Looks for the whole text of one alert among others. Where nothing else may be said, tests
    // compare the full list instead, after clearing it before the step.
    bool alerted(const QString &text) const { return presenter->alerts.contains(text); }

    // Built with the fixture, before SetUp starts the program, so the program sees this time from
    // its start. The delivery test depends on the minute: 10:59 is past, 11:00 is not.
    FixedClock clock{QStringLiteral("2024-06-14 11:00:00")};
    HttpStub messages;
    std::unique_ptr<ReceiptPrinterSim> printer;
    std::unique_ptr<BusyHookPresenter> presenter;
    // Filled through the pointer handed to the dialog functions.
    THashMap payment;
};

// ---------------------------------------------------------------- reception

TEST_F(PaymentDialogs, ReceptionCashWithChangeAndTopUpIsSavedPrintedThenTheDrawerOpens)
{
    Reception r = reception({30000, 7000});
    const int result = payReception(r, [&](TfPaymentInfo01 *d) {
        EXPECT_TRUE(fMain->geometry().contains(d->geometry().center())) << "over the main window";
        EXPECT_EQ(d->lblRCharge->Caption(), "37,000");
        EXPECT_EQ(d->lblPCharge->Caption(), "37,000");
        EXPECT_EQ(d->edPCharge->text(), "37,000") << "a prepaid shop takes the whole amount";
        EXPECT_TRUE(d->btnCash->Down());
        EXPECT_EQ(d->btnOk->Caption(), "접수증인쇄");
        EXPECT_EQ(d->btnClose->Caption(), "미인쇄");
        EXPECT_EQ(d->lblBalance->Caption(), "10,000");
        EXPECT_FALSE(d->btnCard->isEnabled()) << "no card terminal is set";
        // The stray characters are dropped, leaving 50,000; less the 37,000 due that is 13,000
        // change. Putting 5,000 of it on the balance leaves 8,000, and 20,000 is more than the
        // change, so it is cut to 13,000.
        typeAmount(d->edPCharge, "5-0a000");
        EXPECT_EQ(d->edPCharge->text(), "50,000") << "only digits reach the edit";
        EXPECT_EQ(d->lblMCharge->Caption(), "13,000");
        typeAmount(d->edBalanceSaveAmt, "5000");
        EXPECT_EQ(d->lblMCharge->Caption(), "8,000");
        EXPECT_FALSE(Screenshot(folder(), "reception_cash").isEmpty());
        typeAmount(d->edBalanceSaveAmt, "20000");
        EXPECT_EQ(d->edBalanceSaveAmt->text(), "13,000") << "cut to the change";
        EXPECT_EQ(d->lblMCharge->Caption(), "0");
        typeAmount(d->edBalanceSaveAmt, "5000");
        Click(d->btnOk);
    });
    ASSERT_EQ(result, mrOk) << presenter->alerts.join(u'|').toStdString();
    const TDBHashMapList paid = payments();
    ASSERT_EQ(paid.size(), 1);
    // Booked is what the reception costs, not the 50,000 handed over. Total_Amt adds the 5,000 put
    // on the balance, and the remaining 8,000 of change leaves no trace in the row.
    EXPECT_EQ(paid[0].GetInt("Cash_Amt"), 37000);
    EXPECT_EQ(paid[0].GetInt("Total_Amt"), 42000);
    EXPECT_EQ(paid[0].GetInt("Balance_Add_Amt"), 5000);
    EXPECT_EQ(paid[0].GetInt("Payment_Screen"), 0);
    EXPECT_EQ(payment.GetInt("Idx"), paid[0].GetInt("Idx")) << "the caller gets the payment row";
    const qint64 laundryIdx = r.laundry.GetInt("Idx");
    EXPECT_EQ(Row("Select Count(*) As N From Tb_Laundry Where Idx = :I", {{"I", laundryIdx}}).GetInt("N"), 1);
    EXPECT_EQ(customer().GetInt("Balance"), 15000);
    EXPECT_EQ(Row("Select Count(*) As N From Tb_SyncData Where Table_Div = '050' And Job_Code = '00'").GetInt("N"), 1)
        << "the payment row is journalled";

    // The slip, then the drawer on the same link.
    ASSERT_TRUE(printer->waitForDrawerKicks(1));
    const Paper paper = printer->paper(48);
    EXPECT_GE(paper.find(QStringLiteral("접수번호 : %1").arg(laundryIdx)), 0) << paper.texts().join(u'\n').toStdString();
    EXPECT_EQ(paper.drawerKicks, 1);
    EXPECT_GT(paper.lastCommand("drawer"), paper.lastCommand("cut")) << paper.commands.join(u'|').toStdString();
    // The order alone would not prove that the paper was cut; a place in the command list does.
    EXPECT_GE(paper.lastCommand("cut"), 0);
    EXPECT_EQ(presenter->alerts, QStringList{codeText(ErrorCode::Success)});
}

TEST_F(PaymentDialogs, ReceptionCardWithSeparateVatIsApprovedForTheTotalAndBooksThePayment)
{
    // Set up before the dialog opens, because the card button is disabled in a shop without a
    // terminal. The expected amount is 37,500 plus a tenth, 3,750, which makes 41,250.
    const auto terminal = approvingTerminal("D1", "41250", "30001234");
    Reception r = reception({40000});
    const int result = payReception(r, [&](TfPaymentInfo01 *d) {
        Click(d->btnCard);
        EXPECT_EQ(d->btnOk->Caption(), "승인요청");
        EXPECT_EQ(d->btnClose->Caption(), "승인요청(전표만인쇄)");
        EXPECT_EQ(d->pRow5Caption->Caption(), "부가세");
        EXPECT_EQ(d->pRow6Caption->Caption(), "총 결제금액");
        EXPECT_FALSE(d->lblMCharge->isVisible());
        EXPECT_TRUE(d->lblVat->isVisible());
        // Chooses the VAT that is added on top of the payment, so the amount typed below is the
        // net amount.
        Click(d->btnVat02);
        typeAmount(d->edPCharge, "50000");
        EXPECT_EQ(d->edPCharge->text(), "40,000") << "a card takes at most the amount due";
        typeAmount(d->edPCharge, "37500");
        EXPECT_EQ(d->lblVat->Caption(), "3,750");
        EXPECT_EQ(d->lblTotalAmt->Caption(), "41,250");
        EXPECT_FALSE(Screenshot(folder(), "reception_card_vat").isEmpty());
        Click(d->btnOk);
    });
    ASSERT_EQ(result, mrOk) << presenter->alerts.join(u'|').toStdString();
    const QStringList fields = requestFields(terminal->request());
    ASSERT_GE(fields.size(), 5);
    EXPECT_EQ(fields[0], "D1");
    EXPECT_EQ(fields[4], "41250") << "the terminal is asked for the payment and its VAT";
    const TDBHashMapList approvals = VanFixture::VanLogRows();
    ASSERT_EQ(approvals.size(), 1);
    const TDBHashMap paid = payments().value(0);
    // The payment is booked without its VAT, although the terminal charged 41,250; the 3,750 stand
    // in a field of their own. 2,500 of the 40,000 stays unpaid.
    EXPECT_EQ(paid.GetInt("Card_Amt"), 37500);
    EXPECT_EQ(paid.GetInt("Vat"), 3750);
    EXPECT_EQ(paid.GetInt("Total_Amt"), 37500);
    EXPECT_EQ(paid.GetInt("Cash_Amt"), 0);
    // Links the payment to its approval, the row that a later cancel has to find.
    EXPECT_EQ(paid.GetInt("Van_Log_Idx"), approvals[0].GetInt("Idx"));
    EXPECT_EQ(paid.GetInt("Receipt_Issue"), 0);
    // Waits for the cut first, so the check for an unopened drawer looks at a slip that has been
    // printed.
    ASSERT_TRUE(printer->waitForCuts(1)) << "the main button prints the reception slip";
    EXPECT_EQ(printer->paper(48).drawerKicks, 0) << "no cash, no drawer";
}

TEST_F(PaymentDialogs, ReceptionCashReceiptOnTheSecondButtonAsksTheKindAndPrintsOnlyTheTerminalSlip)
{
    const auto terminal = approvingTerminal("CC", "20000", "40005678");
    Reception r = reception({20000});
    // Set from inside the second dialog. Without it, a dialog that did not open would skip the
    // expectations below and go unnoticed.
    bool asked = false;
    const int result = payReception(r, [&](TfPaymentInfo01 *d) {
        Click(d->btnCashReceipt);
        // Registered before the click on btnClose, because the question opens inside that click
        // and is answered before Click returns.
        WhenModalShows(QStringLiteral("fCashReceiptType"), [&](QWidget *modal) {
            auto *kind = qobject_cast<TfCashReceiptType *>(modal);
            ASSERT_NE(kind, nullptr);
            asked = true;
            EXPECT_EQ(kind->pTitle->Caption(), "현금영수증 발급 선택");
            EXPECT_EQ(kind->btnOk->Caption(), "소비자\n소득공제");
            EXPECT_FALSE(Screenshot(folder(), "cash_receipt_type").isEmpty());
            Click(kind->btnOk);
        });
        Click(d->btnClose);
    });
    ASSERT_EQ(result, mrOk) << presenter->alerts.join(u'|').toStdString();
    EXPECT_TRUE(asked);
    const QStringList fields = requestFields(terminal->request());
    ASSERT_GE(fields.size(), 5);
    EXPECT_EQ(fields[0], "CC");
    EXPECT_EQ(fields[3], "02") << "consumer income deduction";
    EXPECT_EQ(fields[4], "20000");
    // The card slip goes to the terminal after its acknowledgement.
    ASSERT_TRUE(WaitFor([&] { return terminal->afterRequest().size() > 5; }, 10000));
    const TDBHashMap paid = payments().value(0);
    EXPECT_EQ(paid.GetInt("Cash_Amt"), 20000);
    EXPECT_EQ(paid.GetInt("Receipt_Issue"), 1);
    // No reception slip; the cash opens the drawer.
    ASSERT_TRUE(printer->waitForDrawerKicks(1));
    EXPECT_EQ(printer->paper(48).cuts, 0);
}

TEST_F(PaymentDialogs, ReceptionPaidWithBalanceAndMileageWithinTheirMaxima)
{
    Reception r = reception({30000});
    const int result = payReception(r, [&](TfPaymentInfo01 *d) {
        QString shown;
        // Each keyboard answer is registered just before the click that opens the keyboard, and
        // serves that one opening.
        answerKeyboard("3000", &shown, "reception_mileage_keyboard");
        Click(d->btnMileage);
        EXPECT_EQ(shown, "3000") << "the keyboard opens with the maximum";
        EXPECT_EQ(d->lblMileageUseAmt->Caption(), "3,000");
        EXPECT_EQ(d->lblMileage->Caption(), "0");
        EXPECT_TRUE(d->btnMileageUseAmt->isVisible());
        // 12,000 is more than the 10,000 on the balance. The entry is refused as a whole and not
        // cut to the maximum, unlike the amount edits.
        answerKeyboard("12000", &shown);
        Click(d->btnBalance);
        EXPECT_EQ(shown, "10000");
        EXPECT_TRUE(alerted("최대 사용가능한 잔액장을 초과했습니다.\\n최대 사용가능한 잔액장은 10,000원 입니다."))
            << presenter->alerts.join(u'|').toStdString();
        EXPECT_EQ(d->lblBalanceUseAmt->Caption(), "0") << "nothing changed";
        answerKeyboard(QString());
        Click(d->btnBalance);
        EXPECT_EQ(d->lblBalanceUseAmt->Caption(), "10,000");
        // 30,000 less 3,000 of mileage and 10,000 of balance leaves 17,000 to pay in cash.
        EXPECT_EQ(d->lblPCharge->Caption(), "17,000");
        EXPECT_EQ(d->edPCharge->text(), "17,000");
        EXPECT_FALSE(Screenshot(folder(), "reception_balance_mileage").isEmpty());
        // Drops the refusal from above, so a failure message after the dialog shows what the save
        // itself reported.
        presenter->alerts.clear();
        Click(d->btnOk);
    });
    ASSERT_EQ(result, mrOk) << presenter->alerts.join(u'|').toStdString();
    const TDBHashMap paid = payments().value(0);
    EXPECT_EQ(paid.GetInt("Balance_Use_Amt"), 10000);
    EXPECT_EQ(paid.GetInt("Mileage_Use_Amt"), 3000);
    EXPECT_EQ(paid.GetInt("Cash_Amt"), 17000);
    EXPECT_EQ(paid.GetInt("Total_Amt"), 30000);
    const TDBHashMap c = customer();
    EXPECT_EQ(c.GetInt("Balance"), 0);
    EXPECT_EQ(c.GetInt("Mileage"), 0);
}

TEST_F(PaymentDialogs, ACardApprovedWhoseSaveFailedIsNotChargedAgainOnTheRetry)
{
    const auto terminal = approvingTerminal("D1", "37000", "30001234");
    // In place before the dialog opens, so the card is approved first and the save fails
    // afterwards.
    failReceptionSave();
    Reception r = reception({37000});
    const int result = payReception(r, [&](TfPaymentInfo01 *d) {
        Click(d->btnCard);
        Click(d->btnOk);
        EXPECT_TRUE(d->isVisible()) << "a failed save leaves the dialog open";
        EXPECT_TRUE(alerted(codeText(ErrorCode::LaundrySave))) << presenter->alerts.join(u'|').toStdString();
        EXPECT_TRUE(alerted(PaymentTexts::CardNotSaved()));
        EXPECT_TRUE(d->ApprovalStands());
        EXPECT_TRUE(payments().isEmpty());
        EXPECT_TRUE(printer->received().isEmpty()) << "nothing printed, the drawer shut";

        // Another amount would be a second charge: refused while the approval stands.
        typeAmount(d->edPCharge, "30000");
        // Cleared just before the click, so the comparison shows that this refusal was the one
        // thing said.
        presenter->alerts.clear();
        Click(d->btnOk);
        EXPECT_EQ(presenter->alerts, QStringList{PaymentTexts::ApprovalStands(TPayKind::Card, 37000)});
        EXPECT_TRUE(d->isVisible());
        // So would cash on top of the card.
        Click(d->btnCash);
        presenter->alerts.clear();
        Click(d->btnClose);
        EXPECT_EQ(presenter->alerts, QStringList{PaymentTexts::ApprovalStands(TPayKind::Card, 37000)});
        EXPECT_TRUE(payments().isEmpty());
        // Back to the card: the standing approval can be used for a card payment of the approved
        // amount and for nothing else.
        Click(d->btnCard);

        mendReceptionSave();
        // The approved amount has to be typed again, as the 30,000 tried above would be refused
        // once more.
        typeAmount(d->edPCharge, "37000");
        presenter->alerts.clear();
        Click(d->btnOk);
    });
    ASSERT_EQ(result, mrOk) << presenter->alerts.join(u'|').toStdString();
    // Two presses on OK led to one request, so the retry used the approval it already had. The log
    // agrees: one approval, and the payment points to it.
    EXPECT_EQ(framesIn(terminal->received()), 1) << "one charge at the terminal";
    const TDBHashMapList approvals = VanFixture::VanLogRows();
    ASSERT_EQ(approvals.size(), 1);
    const TDBHashMapList paid = payments();
    ASSERT_EQ(paid.size(), 1);
    EXPECT_EQ(paid[0].GetInt("Van_Log_Idx"), approvals[0].GetInt("Idx"));
    EXPECT_EQ(paid[0].GetInt("Card_Amt"), 37000);
    EXPECT_TRUE(printer->waitForCuts(1));
}

TEST_F(PaymentDialogs, ClosingAfterAFailedSaveOffersToCancelTheStandingApproval)
{
    const auto terminal = approvingTerminal("D1", "37000", "30001234");
    failReceptionSave();
    // Created with `use` false, since it would otherwise take the approval's place as the shop's
    // terminal. Having its own simulator keeps the cancel request apart from the approval request.
    const auto cancelling = approvingTerminal("D2", "37000", "30001299", false);
    Reception r = reception({37000});
    const int result = payReception(r, [&](TfPaymentInfo01 *d) {
        approveAndFailTheSave(d);
        // Switched between approval and closing, so the cancel job D2 reaches the second
        // simulator.
        VanFixture::UseTerminal(*cancelling);
        presenter->alerts.clear();
        Click(d->btnSysClose);
    });
    EXPECT_EQ(result, mrCancel);
    // The recorder's answer lets the cancel go ahead, as the request below shows.
    EXPECT_EQ(presenter->confirms, QStringList{PaymentTexts::CancelStandingApproval(37000)});
    const QStringList fields = requestFields(cancelling->request());
    ASSERT_GE(fields.size(), 9);
    EXPECT_EQ(fields[0], "D2");
    EXPECT_EQ(fields[4], "37000");
    // A cancel names the approval it takes back by date and number. Both come from the terminal's
    // reply, so the date is not the fixed clock's 2024-06-14.
    EXPECT_EQ(fields[7], "240131") << "the approval's date";
    EXPECT_EQ(fields[8], "30001234") << "the approval's number";
    // The cancel is marked on the approval's own row, together with the user who did it.
    const TDBHashMap approval = Row("Select * From Tb_Van_Log Where App_Gnb = 'D1'");
    EXPECT_EQ(approval.GetInt("Cancel_Div"), 1);
    EXPECT_EQ(approval.GetString("Cancel_Id"), gLoginInfo.User_Id);
    EXPECT_TRUE(payments().isEmpty());
    EXPECT_TRUE(presenter->alerts.isEmpty()) << presenter->alerts.join(u'|').toStdString();
}

TEST_F(PaymentDialogs, ACancelThatFailsAtTheTerminalIsToldAndTheApprovalStaysOnRecord)
{
    const auto terminal = approvingTerminal("D1", "37000", "30001234");
    failReceptionSave();
    Reception r = reception({37000});
    const int result = payReception(r, [&](TfPaymentInfo01 *d) {
        approveAndFailTheSave(d);
        // The terminal is switched off by now.
        VanFixture::SetCardDevice({{"Device_Div", 0}, {"Connect_Type", 1}, {"Ip_Address", "127.0.0.1"},
                                   {"Lan_Port", ReceiptPrinterSim::closedPort()}});
        presenter->alerts.clear();
        // Escape has to take the same way out as the close button, with the attempt to cancel
        // included.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(result, mrCancel);
    // Looks at the last alert, because the failed connection may have been reported before it.
    // value() gives an empty text for an empty list, so a missing alert fails the comparison and
    // does not crash.
    EXPECT_EQ(presenter->alerts.value(presenter->alerts.size() - 1), PaymentTexts::StandingCancelFailed())
        << presenter->alerts.join(u'|').toStdString();
    // Still 0, so the approval is not taken for cancelled and can be found in the log.
    EXPECT_EQ(Row("Select * From Tb_Van_Log Where App_Gnb = 'D1'").GetInt("Cancel_Div"), 0);
}

TEST_F(PaymentDialogs, ACashReceiptIssuedForAFailedSaveIsToldToBeCancelledAtTheTerminal)
{
    const auto terminal = approvingTerminal("CC", "20000", "40005678");
    failReceptionSave();
    Reception r = reception({20000});
    const int result = payReception(r, [&](TfPaymentInfo01 *d) {
        Click(d->btnCashReceipt);
        WhenModalShows(QStringLiteral("fCashReceiptType"), [](QWidget *modal) { Click(static_cast<TfCashReceiptType *>(modal)->btnClose); });
        Click(d->btnOk);
        EXPECT_TRUE(alerted(PaymentTexts::CashReceiptNotSaved())) << presenter->alerts.join(u'|').toStdString();
        // An issued cash receipt counts as a standing approval too, but closing treats it
        // differently: no question and no request, just the notice with the amount to cancel at
        // the terminal.
        ASSERT_TRUE(d->ApprovalStands());
        presenter->alerts.clear();
        Click(d->btnSysClose);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(requestFields(terminal->request()).value(3), "01") << "the business button";
    EXPECT_TRUE(presenter->confirms.isEmpty()) << "the terminal cannot take a cash receipt back";
    EXPECT_EQ(presenter->alerts, QStringList{PaymentTexts::StandingCashReceipt(20000)});
    EXPECT_EQ(framesIn(terminal->received()), 1);
}

TEST_F(PaymentDialogs, ASecondPressWhileTheFirstIsSavingSavesNothingMore)
{
    Reception r = reception({25000});
    // These start as false and are set from inside the running save, so a hook that did not fire
    // makes the test fail.
    bool pressedWhileBusy = false;
    bool shownAfterEscape = false;
    bool scheduled = false;
    const int result = payReception(r, [&](TfPaymentInfo01 *d) {
        // The second press arrives while the first waits for the database.
        presenter->onBusy = [&, d](const QString &text) {
            // The busy text may appear more than once, so `scheduled` keeps the second press to a
            // single one.
            if (scheduled || !text.startsWith(QStringLiteral("접수상품 목록 저장중")))
                return;
            scheduled = true;
            // A zero timer and not a direct click: the press comes from the event loop while the
            // save is waiting, as a clerk's would, and not from inside ShowBusy. With the dialog
            // as context it is dropped should the dialog be gone.
            QTimer::singleShot(0, d, [&, d] {
                // Taken before the click, to prove that the press fell into the save and not after
                // it.
                pressedWhileBusy = d->Busy();
                Click(d->btnOk);
                // Nor does Esc close the dialog under the running save.
                QTest::keyClick(d, Qt::Key_Escape);
                shownAfterEscape = d->isVisible();
            });
        };
        Click(d->btnOk);
    });
    ASSERT_EQ(result, mrOk);
    EXPECT_TRUE(pressedWhileBusy);
    EXPECT_TRUE(shownAfterEscape);
    EXPECT_EQ(payments().size(), 1);
    EXPECT_EQ(Rows("Select Idx From Tb_Laundry").size(), 1);
    ASSERT_TRUE(printer->waitForCuts(1));
    EXPECT_EQ(printer->paper(48).cuts, 1) << "one slip";
}

TEST_F(PaymentDialogs, ADoubleClickOnThePayButtonSavesOnce)
{
    Reception r = reception({25000});
    const int result = payReception(r, [&](TfPaymentInfo01 *d) {
        // The second click of the pair is already queued when the first has saved and closed.
        Click(d->btnOk);
        // The clerk still runs inside the dialog's loop, so the dialog object exists although the
        // first click has finished it.
        Click(d->btnOk);
    });
    ASSERT_EQ(result, mrOk);
    EXPECT_EQ(payments().size(), 1);
    EXPECT_EQ(Rows("Select Idx From Tb_Laundry").size(), 1);
}

TEST_F(PaymentDialogs, TheReceptionMessageGoesAfterTheSaveWithTheDialogsAmounts)
{
    // Changed before the dialog opens, because the message button gets its state while loading.
    // The placeholders are filled with the customer's name, the number of garments and the amount
    // paid.
    Exec("Update Tb_Msg_Template Set Auto_Send = 1, Message = '{#고객명}님 {#건수}벌 {#결제금액}원' Where Template_Div = 1");
    Reception r = reception({12000, 8000});
    const int result = payReception(r, [&](TfPaymentInfo01 *d) {
        EXPECT_TRUE(d->btnMsgSend01->Down()) << "the template sends by itself and the customer agreed";
        // Less than the 20,000 due, so the text shows whether it carries the amount typed in the
        // dialog or the sum of the garments.
        typeAmount(d->edPCharge, "15000");
        Click(d->btnOk);
    });
    ASSERT_EQ(result, mrOk);
    ASSERT_TRUE(messages.waitForRequests(1));
    const QString body = QString::fromStdString(messages.requests().at(0).body);
    EXPECT_TRUE(body.contains(QStringLiteral("김고객님 2벌 15,000원"))) << body.toStdString();
}

TEST_F(PaymentDialogs, WithoutTheCustomersAgreementNeitherMessageChoiceIsDown)
{
    // The template sends by itself, so the missing agreement is the one thing that can keep the
    // buttons up.
    Exec("Update Tb_Msg_Template Set Auto_Send = 1 Where Template_Div = 1");
    Exec("Update Tb_Customer Set Sms_RecvAgree = 0");
    Reception r = reception({12000});
    payReception(r, [&](TfPaymentInfo01 *d) {
        EXPECT_FALSE(d->btnMsgSend01->Down());
        EXPECT_FALSE(d->btnMsgSend02->Down());
    });
}

TEST_F(PaymentDialogs, DeferredPaymentsSaveWithoutShowingTheDialog)
{
    // The last argument picks the unattended run: 1 saves and prints the slip, 2 saves without
    // one. No clerk is needed, as no dialog appears.
    Reception withSlip = reception({18000});
    EXPECT_EQ(payReception(withSlip, {}, false, 1), mrOk) << presenter->alerts.join(u'|').toStdString();
    EXPECT_TRUE(payments().isEmpty()) << "nothing paid: the whole amount stays outstanding";
    EXPECT_EQ(customer().GetInt("In_Amt"), 18000);
    ASSERT_TRUE(printer->waitForCuts(1)) << "the slip";
    EXPECT_EQ(printer->paper(48).drawerKicks, 0);

    Reception withoutSlip = reception({5000});
    // Tag 01099 lies outside the counter's first numbers, so it cannot meet the one reception()
    // gave. With this garment 6,000 is added, and In_Amt goes from 18,000 to 24,000.
    withoutSlip.garment(901, "01099", {1000});
    EXPECT_EQ(payReception(withoutSlip, {}, false, 2), mrOk);
    EXPECT_EQ(customer().GetInt("In_Amt"), 24000);
    EXPECT_EQ(printer->paper(48).cuts, 1) << "no second slip";

    // Without a printer the slip's run ends with nothing saved.
    PrinterFixture::SetPrinter({{"Device_Kind", 0}});
    presenter->alerts.clear();
    Reception refused = reception({3000});
    EXPECT_EQ(payReception(refused, {}, false, 1), mrCancel);
    EXPECT_EQ(presenter->alerts, QStringList{PaymentTexts::NoPrinter()});
    EXPECT_EQ(customer().GetInt("In_Amt"), 24000);
}

TEST_F(PaymentDialogs, ACustomerGoneSinceTheReceptionClosesTheDialogWithNothingSaved)
{
    Reception r = reception({12000});
    // No customer has this id, which has the same effect as one deleted after the reception was
    // entered.
    r.laundry.Add("Customer_Id", 99);
    const qint64 total = sum(r);
    // Called directly and not through payReception, as the dialog ends by itself and no clerk gets
    // to work it.
    EXPECT_EQ(ShowPaymentInfo01(1, total, total, 0, false, false, r.laundry, r.goods, r.images, r.procs), mrCancel);
    EXPECT_EQ(presenter->alerts, QStringList{codeText(ErrorCode::NoCustomer)});
    EXPECT_TRUE(Rows("Select Idx From Tb_Laundry").isEmpty());
}

TEST_F(PaymentDialogs, ADeliveryRequestBeforeNowIsRefusedAndALaterOneKept)
{
    Reception r = reception({12000});
    // One minute before the fixed clock. The calendar is answered with OK alone, so what the
    // dialog tests is the value in this map.
    r.laundry.Add("Delivery_ReqDate", "2024-06-14 10:59");
    // Called before each press, since a registered answer serves one opening of the calendar.
    const auto answerCalendar = [] {
        WhenModalShows(QStringLiteral("fCalendar03"), [](QWidget *modal) {
            auto *calendar = qobject_cast<TfCalendar03 *>(modal);
            ASSERT_NE(calendar, nullptr);
            Click(calendar->btnOk);
        });
    };
    payReception(r, [&](TfPaymentInfo01 *d) {
        answerCalendar();
        Click(d->btnDeliveryReqDate);
        EXPECT_EQ(presenter->alerts,
                  QStringList{"선택된 배달 요청일이 현재 시간보다 작습니다.\\n배달 요청일을 현재시간 이후로 설정해주시기 바랍니다."});
        EXPECT_EQ(d->btnDeliveryReqDate->Caption(), "날짜선택");
        // Written while the dialog is open, and the dialog sees it because it works on the
        // reception's own map. 11:00 is exactly now and is accepted, so the limit itself is
        // allowed.
        r.laundry.Add("Delivery_ReqDate", "2024-06-14 11:00");
        presenter->alerts.clear();
        answerCalendar();
        Click(d->btnDeliveryReqDate);
        EXPECT_TRUE(presenter->alerts.isEmpty()) << presenter->alerts.join(u'|').toStdString();
        EXPECT_EQ(d->btnDeliveryReqDate->Caption(), "2024-06-14");
        // This button saves without a slip, which creates the delivery row checked below. The
        // caption shows the date alone; the row keeps the time as well.
        Click(d->btnClose);
    });
    EXPECT_EQ(Row("Select Request_Time From Tb_Delivery_Info").GetString("Request_Time"), "2024-06-14 11:00");
}

// ---------------------------------------------------------------- outstanding amounts

TEST_F(PaymentDialogs, OutstandingCashWithADepositPaysTheChosenGarments)
{
    // Set before the dialog opens, as it decides that the list button starts pressed.
    PrinterFixture::SetLayout({{"Release_Good_List_Print", 1}});
    const qint64 coat = owe(30000);
    const qint64 shirt = owe(12000);
    // Two garments of 30,000 and 12,000 make up the 42,000 passed to the dialog.
    const TLaundryGoodIdxList chosen = Chosen({coat, shirt});
    WhenModalShows(QStringLiteral("fPaymentInfo02"), [&](QWidget *modal) {
        auto *d = qobject_cast<TfPaymentInfo02 *>(modal);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(WaitFor([d] { return !d->Busy(); }, 10000));
        EXPECT_EQ(d->pTitle->Caption(), "미수금결제");
        EXPECT_EQ(d->lblOCharge->objectName(), "lblOCharge");
        EXPECT_EQ(d->lblOCharge->Caption(), "42,000");
        EXPECT_EQ(d->edPCharge->text(), "42,000");
        EXPECT_EQ(d->btnOk->Caption(), "영수증인쇄");
        EXPECT_TRUE(d->btnPrintList01->Down());
        typeAmount(d->edPCharge, "50000");
        typeAmount(d->edBalanceSaveAmt, "9000");
        // 50,000 less the 42,000 owed is 8,000 change, so a deposit of 9,000 is cut to that. The
        // final 5,000 leaves 3,000 to hand back.
        EXPECT_EQ(d->edBalanceSaveAmt->text(), "8,000");
        typeAmount(d->edBalanceSaveAmt, "5000");
        EXPECT_EQ(d->lblMCharge->Caption(), "3,000");
        EXPECT_FALSE(Screenshot(folder(), "outstanding_cash").isEmpty());
        Click(d->btnOk);
    });
    ASSERT_EQ(ShowPaymentInfo02(kCustomer, 42000, 0, 2, chosen, 2, &payment), mrOk) << presenter->alerts.join(u'|').toStdString();
    const TDBHashMap paid = payments().value(0);
    EXPECT_EQ(paid.GetInt("Cash_Amt"), 42000);
    // 42,000 for the garments and 5,000 for the balance. The balance goes from 10,000 to 15,000,
    // and In_Amt falls to 0 because both garments are paid.
    EXPECT_EQ(paid.GetInt("Total_Amt"), 47000);
    EXPECT_EQ(paid.GetInt("Balance_Add_Amt"), 5000);
    EXPECT_EQ(paid.GetInt("Payment_Screen"), 2);
    const TDBHashMap c = customer();
    EXPECT_EQ(c.GetInt("In_Amt"), 0);
    EXPECT_EQ(c.GetInt("Balance"), 15000);
    ASSERT_TRUE(printer->waitForDrawerKicks(1));
    const Paper paper = printer->paper(48);
    EXPECT_GT(paper.lastCommand("drawer"), paper.lastCommand("cut")) << paper.commands.join(u'|').toStdString();
    EXPECT_GE(paper.lastCommand("cut"), 0);
}

// ---------------------------------------------------------------- release

TEST_F(PaymentDialogs, ReleaseTakesTheOtherInShopAmountWhenItsToggleIsPressed)
{
    const qint64 released = owe(20000);
    // Owed as well but not among the chosen garments, so it appears as the other in-shop amount
    // and not in the charge.
    owe(8000);
    const TLaundryGoodIdxList chosen = Chosen({released});
    WhenModalShows(QStringLiteral("fPaymentInfo03"), [&](QWidget *modal) {
        auto *d = qobject_cast<TfPaymentInfo03 *>(modal);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(WaitFor([d] { return !d->Busy(); }, 10000));
        EXPECT_EQ(d->pTitle->Caption(), "상품출고");
        EXPECT_EQ(d->lblRCharge->Caption(), "20,000");
        EXPECT_EQ(d->lblInAmt->Caption(), "8,000") << "what the customer owes besides";
        EXPECT_TRUE(d->btnInAmt->isEnabled());
        // The customer owes nothing on garments already released, so there is no such amount to
        // add.
        EXPECT_FALSE(d->btnOutAmt->isEnabled());
        EXPECT_EQ(d->btnOk->Caption(), "출고증인쇄");
        // Adds the other 8,000 to the 20,000 of the garment being released, in the amount due and
        // in the proposed payment.
        Click(d->btnInAmt);
        EXPECT_TRUE(d->btnInAmt->Down());
        EXPECT_EQ(d->lblPCharge->Caption(), "28,000");
        EXPECT_EQ(d->edPCharge->text(), "28,000");
        EXPECT_FALSE(Screenshot(folder(), "release_cash").isEmpty());
        Click(d->btnOk);
    });
    ASSERT_EQ(ShowPaymentInfo03(kCustomer, 1, 20000, 20000, 0, chosen, 1, &payment), mrOk)
        << presenter->alerts.join(u'|').toStdString();
    // The chosen garment's status after the release. The other one is paid along with it but was
    // not handed to the dialog for release.
    EXPECT_EQ(Row("Select Laundry_Status From Tb_Laundry_Good Where Idx = :I", {{"I", released}}).GetString("Laundry_Status"), "04");
    const TDBHashMap paid = payments().value(0);
    EXPECT_EQ(paid.GetInt("Cash_Amt"), 28000);
    EXPECT_EQ(paid.GetInt("In_Amt"), 28000) << "the garment released and the other one, both in the shop";
    EXPECT_EQ(paid.GetInt("Payment_Screen"), 1);
    EXPECT_EQ(customer().GetInt("In_Amt"), 0);
    ASSERT_TRUE(printer->waitForDrawerKicks(1));
}

// ---------------------------------------------------------------- the dimmed window

TEST_F(PaymentDialogs, EachPaymentDialogOpensOverTheDimmedWindow)
{
    const TLaundryGoodIdxList chosen = Chosen({owe(20000)});
    Reception r = reception({3000});
    // The program's own busy box, which the dialogs show while they load.
    InstallDialogPresenter();
    // Four pixels in from the lower left corner of the main window, a place the dialogs do not
    // cover; that is checked for each of them below.
    const QPoint corner = fMain->mapToGlobal(QPoint(4, fMain->height() - 4));
    const QColor before = ScreenPixel(corner);
    // Darkening a black pixel would change nothing, so the comparison needs another colour to
    // start from.
    ASSERT_NE(before, QColor(Qt::black));
    struct Dialog
    {
        const char *name;
        // Run one after the other over the same data. Each dialog is closed without paying, so the
        // garment is still owed when the next one opens.
        std::function<void()> open;
    };
    const QList<Dialog> dialogs{
        {"fPaymentInfo01", [&] {
             const qint64 total = sum(r);
             ShowPaymentInfo01(int(r.goods.size()), total, total, 0, false, false, r.laundry, r.goods, r.images, r.procs, 0,
                               true, 0, &payment);
         }},
        {"fPaymentInfo02", [&] { ShowPaymentInfo02(kCustomer, 20000, 0, 1, chosen, 2, &payment); }},
        {"fPaymentInfo03", [&] { ShowPaymentInfo03(kCustomer, 1, 20000, 20000, 0, chosen, 1, &payment); }},
    };
    for (const Dialog &dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        bool seen = false;
        QColor dimmed;
        WhenModalShows(QString::fromLatin1(dialog.name), [&](QWidget *modal) {
            // The base class the dialogs share, enough for waiting on the load and for the close
            // button.
            auto *d = qobject_cast<TPaymentInfoForm *>(modal);
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(WaitFor([d] { return !d->Busy(); }, 10000));
            seen = true;
            EXPECT_FALSE(modal->geometry().contains(corner));
            // The busy box of the load has gone; what stays behind the dialog is its own dim.
            ASSERT_TRUE(WaitFor([&] { return ScreenPixel(corner) != before; }, 10000)) << "nothing dims the window";
            dimmed = ScreenPixel(corner);
            EXPECT_FALSE(Screenshot(folder(), QStringLiteral("dimmed_") + QString::fromLatin1(dialog.name)).isEmpty());
            Click(d->btnSysClose);
        });
        dialog.open();
        EXPECT_TRUE(seen) << dialog.name << " did not open";
        EXPECT_NE(dimmed, QColor(Qt::black));
        // Each colour channel should keep 205 of 255 parts, as under a black layer of 50/255: a
        // value of 240 becomes 192. The 3 either way leaves room for rounding on the way to the
        // screen.
        for (const auto &[was, now] : {std::pair{before.red(), dimmed.red()}, std::pair{before.green(), dimmed.green()},
                                       std::pair{before.blue(), dimmed.blue()}})
            EXPECT_NEAR(now, was * 205 / 255, 3);
        EXPECT_TRUE(WaitFor([&] { return ScreenPixel(corner) == before; }, 10000)) << "the dim leaves with the dialog";
    }
    // Puts the recorder back in place of the program's own presenter, so that the fixture is taken
    // down in the state SetUp left it.
    InstallMessagePresenter(presenter.get());
}

TEST_F(PaymentDialogs, TheCashReceiptKindIsBusinessUnlessTheConsumerButtonIsPressed)
{
    // Registered without a name, so it answers the next dialog whichever it is. This has to come
    // before AskCashReceiptType, which returns when the dialog has closed.
    WhenModalShows([](QWidget *modal) { Click(static_cast<TfCashReceiptType *>(modal)->btnClose); });
    EXPECT_EQ(AskCashReceiptType(), "01");
    // Leaving the question with Escape counts as the business kind and not as a refusal, so the
    // caller gets a usable kind either way.
    WhenModalShows([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(AskCashReceiptType(), "01");
    WhenModalShows([](QWidget *modal) { Click(static_cast<TfCashReceiptType *>(modal)->btnOk); });
    EXPECT_EQ(AskCashReceiptType(), "02");
    EXPECT_EQ(fCashReceiptType, nullptr) << "freed after every use";
}
