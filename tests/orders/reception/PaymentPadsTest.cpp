// The reception's payment as a clerk at a touch counter takes it: the customer found from the
// main window's search box, a garment touched on the goods panel, "결제" tapped, and every amount
// of the payment dialog (discount, balance and mileage use, cash handed over, balance top-up, a
// card amount) typed on the number keyboard's own keys; what the shop's database keeps is what
// was typed.
#include "PrinterFixture.h"
#include "ReceiptPrinterSim.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/DisabledLook.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uGoodsPanel.h"
#include "orders/reception/uLaundry01.h"
#include "orders/reception/uLaundryRegisterFrame.h"
#include "orders/transactions/uPaymentInfo01.h"
#include "routines/uFunctionConfig.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoStaticText.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTimer>

#include <memory>

namespace {

constexpr qint64 kCustomer = 501;
constexpr qint64 kMileage = 1200, kBalance = 5000;

QString folder() { return ScreenSizeFolder(QStringLiteral("payment-pads")); }

} // namespace

class PaymentPads : public PresenterTouchSession
{
protected:
    void SetUp() override
    {
        PresenterTouchSession::SetUp();
        if (HasFatalFailure())
            return;
        gSystemConfig.ScreenDesign = 0;
        gSystemConfig.PayDiv = 0; // the prepaid basis: the payment starts at the amount due
        printer = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
        PrinterFixture::SetTcpPrinter(printer->port());
        PrinterFixture::SetSafeBox(QString(), 1);
        ASSERT_TRUE(SelectSafeBox());
        db.DBOpen();
        QueryRunner::Exec(db,
                          QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Status, Sms_RecvAgree, Adv_RecvAgree,"
                                         " Mileage, Balance) Values (:Id, '홍길동', '01055556666', 0, 0, 0, :M, :B)"),
                          {{"Id", kCustomer}, {"M", kMileage}, {"B", kBalance}});
    }
    void TearDown() override
    {
        if (TfLaundry01 *host = Host())
            host->frmLaundryRegisterFrame->Table01Clear();
        db.Release();
        PresenterTouchSession::TearDown();
    }

    static TfLaundry01 *Host()
    {
        QMdiSubWindow *sub = ShownScreen(QStringLiteral("fLaundry01"));
        return sub ? qobject_cast<TfLaundry01 *>(sub->widget()) : nullptr;
    }
    // The customer's reception opened from the search box, with the garments of the groups touched
    // on the goods panel; the reception's amount.
    qint64 Receive(std::initializer_list<int> groups)
    {
        SearchCustomer(QStringLiteral("홍길동"));
        const bool opened = WaitFor(
            [] {
                TfLaundry01 *host = Host();
                return host && host->frmLaundryRegisterFrame->frmCustomer01->CustomerId() == kCustomer
                       && !host->Timer1->isActive();
            },
            20000);
        EXPECT_TRUE(opened) << "no reception for the customer";
        if (!opened)
            return 0;
        TfrmLaundryRegisterFrame *reception = Host()->frmLaundryRegisterFrame;
        for (const int group : groups) {
            const int before = reception->Rows().RecordCount();
            Click(reception->cxPageControl1->GroupNameButton(group));
            EXPECT_TRUE(WaitFor([&] { return reception->Rows().RecordCount() > before; }, 10000)) << "group " << group;
        }
        return reception->lblRegisterTotalAmt->Value1.toLongLong();
    }
    // "결제" on the reception; `clerk` works the payment dialog once it has loaded. True when
    // the dialog was shown and has gone.
    bool Pay(const std::function<void(TfPaymentInfo01 *)> &clerk)
    {
        bool shown = false;
        WhenModalShows(QStringLiteral("fPaymentInfo01"), [&shown, clerk](QWidget *modal) {
            auto *dialog = qobject_cast<TfPaymentInfo01 *>(modal);
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(WaitFor([dialog] { return !dialog->Busy(); }, 10000));
            shown = true;
            clerk(dialog);
        });
        Click(Host()->frmLaundryRegisterFrame->btnOK);
        return WaitFor([&shown] { return shown && !QApplication::activeModalWidget(); }, 20000);
    }
    // The keyboard glyph of an amount's edit panel tapped; the number keyboard's keys type the
    // digits over what it opened with.
    static void TypeOnPanelPad(TVoEditPanel *panel, const QString &digits, const QString &opensWith)
    {
        TVoButton *glyph = panel->findChild<TVoButton *>();
        ASSERT_NE(glyph, nullptr) << panel->objectName().toStdString();
        TypeOnPad(glyph, digits, opensWith);
    }
    // Taps the button that opens the number keyboard, then the digits and "입력" on its keys.
    static void TypeOnPad(TVoButton *opener, const QString &digits, const QString &opensWith)
    {
        bool typed = false;
        WhenModalShows(QStringLiteral("fNumberKeyboard"), [&typed, digits, opensWith](QWidget *modal) {
            TypeOnNumberKeyboard(modal, digits, opensWith);
            typed = true;
        });
        Click(opener);
        EXPECT_TRUE(WaitFor([&typed] { return typed; }, 5000)) << "no number keyboard from " << opener->objectName().toStdString();
    }
    qint64 scalar(const QString &sql) { return QueryRunner::Scalar(db, sql, {}).toLongLong(); }

    TDBConnection db;
    std::unique_ptr<ReceiptPrinterSim> printer;
};

TEST_F(PaymentPads, EveryAmountTypedOnThePadIsWhatIsPaidAndStored)
{
    const qint64 received = Receive({2, 3});
    ASSERT_GE(received, 8000) << "the garments' amount leaves room for every use";
    const qint64 discount = 500, mileage = 1000, balance = 2000, topUp = 1000, change = 1500;
    const qint64 due = received - discount - mileage - balance;
    const qint64 handed = due + topUp + change;
    ASSERT_TRUE(Pay([&](TfPaymentInfo01 *d) {
        // Nothing outstanding and no card terminal: the refused buttons are drawn disabled.
        EXPECT_TRUE(WaitUntilPainted(d));
        Screenshot(folder(), QStringLiteral("payment_disabled_buttons"));
        for (TVoButton *refused : {d->btnInAmt, d->btnOutAmt, d->btnCard, d->btnCashReceipt})
            EXPECT_TRUE(DrawnDisabled(refused));

        TypeOnPanelPad(d->pDCharge, QString::number(discount), QStringLiteral("0"));
        EXPECT_EQ(d->edDCharge->text(), QStringLiteral("500"));
        EXPECT_EQ(d->lblPCharge->Value1.toLongLong(), received - discount);
        // The uses open with their maxima.
        TypeOnPad(d->btnMileage, QString::number(mileage), QString::number(kMileage));
        TypeOnPad(d->btnBalance, QString::number(balance), QString::number(kBalance));
        EXPECT_EQ(d->lblMileageUseAmt->Caption(), QStringLiteral("1,000"));
        EXPECT_EQ(d->lblBalanceUseAmt->Caption(), QStringLiteral("2,000"));
        EXPECT_EQ(d->lblPCharge->Value1.toLongLong(), due);
        // The cash handed over, then what of the change goes on the balance.
        TypeOnPanelPad(d->pPCharge, QString::number(handed), QString::number(due));
        TypeOnPanelPad(d->pBalanceSaveAmt, QString::number(topUp), QStringLiteral("0"));
        EXPECT_EQ(d->lblMCharge->Value1.toLongLong(), change);
        Screenshot(folder(), QStringLiteral("payment_typed_on_pads"));
        Click(d->btnOk);
    }));
    EXPECT_EQ(scalar("Select Count(*) From Tb_Payment"), 1) << presenter->alerts.join(u'|').toStdString();
    const TDBHashMap paid = QueryRunner::Rows(db, QStringLiteral("Select * From Tb_Payment"), {}).value(0);
    EXPECT_EQ(paid.GetInt("DCharge"), discount);
    EXPECT_EQ(paid.GetInt("Mileage_Use_Amt"), mileage);
    EXPECT_EQ(paid.GetInt("Balance_Use_Amt"), balance);
    EXPECT_EQ(paid.GetInt("Cash_Amt"), due) << "the change is not kept";
    EXPECT_EQ(paid.GetInt("Balance_Add_Amt"), topUp);
    EXPECT_EQ(paid.GetInt("Card_Amt"), 0);
    EXPECT_EQ(scalar("Select Balance From Tb_Customer Where Id = 501"), kBalance - balance + topUp);
    EXPECT_EQ(scalar("Select In_Amt From Tb_Customer Where Id = 501"), 0) << "paid in full";
}

TEST_F(PaymentPads, ACardAmountTypedOnThePadIsChargedAndTheRestStaysOutstanding)
{
    // The payment is taken on another provider's terminal: the card amount is typed here.
    QueryRunner::Exec(db, QStringLiteral("Delete From Tb_CardDevice"));
    QueryRunner::Exec(db, QStringLiteral("Insert Into Tb_CardDevice (Device_Div) Values (1)"));
    const qint64 received = Receive({2});
    ASSERT_GT(received, 1000);
    const qint64 card = received - 1000;
    ASSERT_TRUE(Pay([&](TfPaymentInfo01 *d) {
        EXPECT_TRUE(d->btnCard->isEnabled());
        Click(d->btnCard);
        ASSERT_TRUE(d->btnCard->Down());
        // Above the amount due a card amount is cut to it; below, the rest stays outstanding.
        TypeOnPanelPad(d->pPCharge, QString::number(received + 5000), QString::number(received));
        EXPECT_EQ(d->edPCharge->text(), d->lblPCharge->Caption());
        TypeOnPanelPad(d->pPCharge, QString::number(card), QString::number(received));
        Screenshot(folder(), QStringLiteral("payment_card_on_pad"));
        Click(d->btnOk);
    }));
    const TDBHashMap paid = QueryRunner::Rows(db, QStringLiteral("Select * From Tb_Payment"), {}).value(0);
    EXPECT_EQ(paid.GetInt("Card_Amt"), card) << presenter->alerts.join(u'|').toStdString();
    EXPECT_EQ(paid.GetInt("Cash_Amt"), 0);
    EXPECT_EQ(scalar("Select In_Amt From Tb_Customer Where Id = 501"), 1000);
}
