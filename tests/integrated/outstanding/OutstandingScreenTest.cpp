// The shop-wide outstanding-amount screen as a clerk meets it: the program logged into on a real
// X display, the screen opened from the main menu in the normal and the wide design, a debtor
// touched, garments chosen, the payment made through the outstanding-payment dialog answered from
// inside its loop, the lists printed on the receipt-printer simulator, and screenshots of each.
#include "FixedClock.h"
#include "HttpStub.h"
#include "OutstandingShop.h"
#include "PrinterFixture.h"
#include "ReceiptPrinterSim.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "WorkbookPart.h"
#include "gui/GridChecks.h"
#include "gui/MainWindowSession.h"
#include "gui/ScreenDesign.h"
#include "gui/StillCamera.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "integrated/outstanding/uLaundryIntrOutstandingAmt.h"
#include "messaging/uMsgSend.h"
#include "messaging/uMsgSendData.h"
#include "orders/reception/uCameraSource.h"
#include "orders/reception/uGoodPhoto.h"
#include "orders/release/uLaundryGarmentGrid.h"
#include "orders/release/uLaundryPaymentData.h"
#include "orders/transactions/uPaymentInfo02.h"
#include "routines/uFunctionConfig.h"
#include "uikit/uGridView.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoStaticText.h"

#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace IntrOutstanding;

namespace {

// Builds the screenshot folder from the primary screen's size, so runs at different resolutions
// don't overwrite each other's pictures: a 1920 by 1080 display gives "integrated/1920x1080".
QString screenFolder()
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("integrated/%1x%2").arg(size.width()).arg(size.height());
}

QList<qint64> listedCustomers(const TfLaundryIntrOutstandingAmt *screen)
{
    QList<qint64> ids;
    for (int r = 0; r < screen->Customers().RowCount(); ++r)
        ids.append(screen->Customers().Row(r).Id);
    return ids;
}

// Names each listed garment once, in list order. Only the last id taken is compared, so the rows
// of one garment must stand together: coat, coat, jacket becomes coat, jacket, while coat, jacket,
// coat would keep the coat twice and fail the comparison in the test.
QList<qint64> listedGarments(const TfLaundryIntrOutstandingAmt *screen)
{
    QList<qint64> garments;
    const TOutstandingGoodsModel &goods = screen->Goods();
    for (int r = 0; r < goods.RowCount(); ++r)
        if (garments.isEmpty() || garments.last() != goods.Row(r).LaundryGoodIdx)
            garments.append(goods.Row(r).LaundryGoodIdx);
    return garments;
}

// The four captions of the choice in a fixed order: count, unpaid in the shop, unpaid on released
// garments, total. They are compared as shown text, thousands separators included. The count is of
// pieces, so the coat alone, received as two, reads "2".
QStringList choicePanel(const TfLaundryIntrOutstandingAmt *screen)
{
    return {screen->lblChoiceCount->Caption(), screen->lblInAmt->Caption(), screen->lblOutAmt->Caption(),
            screen->lblTotalAmt->Caption()};
}

} // namespace

// Runs every test against the filled shop in the design given by the parameter. SetUp prepares the
// configuration, message stub, printer simulator and data before a test opens the screen; the
// helpers then touch the real widgets and wait for the screen to settle. Alerts gather in the
// presenter, which tests clear between steps so that each comparison sees only its own.
class OutstandingScreen : public MainWindowSession, public ::testing::WithParamInterface<Design>
{
protected:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        // A failed ASSERT in the base class only returns from the base SetUp, so without this
        // check the set-up would go on without a session.
        if (HasFatalFailure())
            return;
        // Has to be set before openScreen(), which expects the screen to come up in this design.
        gSystemConfig.ScreenDesign = GetParam().screenDesign;
        gSystemConfig.PayAlert01 = 0;
        gSystemConfig.PayAlert02 = 0;
        gSystemConfig.PayDiv = 0;
        messages.on("/v1/msg/postMessage", HttpStub::Answer{200, "{\"result\":\"0000\"}"});
        gInstallConfig.MessageServiceUrl = messages.url();
        // The simulator must be running before the next line, which hands its port to the printer
        // settings.
        printer = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
        PrinterFixture::SetTcpPrinter(printer->port());
        PrinterFixture::SetSafeBox(QString(), 1);
        ASSERT_TRUE(SelectSafeBox());
        {
            TDBConnection connection;
            connection.DBOpen();
            shop.Fill(connection);
        }
        // Made last, so the recorded alerts begin with the test's own steps.
        presenter = std::make_unique<RecordingPresenter>();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the presenter came after the session, so it
        // goes before it.
        presenter.reset();
        MainWindowSession::TearDown();
    }

    bool wide() const { return GetParam().screenDesign == 1; }
    QString formName() const
    {
        return wide() ? QStringLiteral("fLaundryIntrOutstandingAmt_Wide") : QStringLiteral("fLaundryIntrOutstandingAmt");
    }
    QString shot(const QString &what) const { return QStringLiteral("outstanding_%1_%2").arg(GetParam().label, what); }

    // Opens the screen through its menu entry and returns it once the debtors are listed. An
    // ASSERT can't be used in a function that returns a value, so failures are only recorded here
    // and the callers must check the pointer themselves before going on.
    TfLaundryIntrOutstandingAmt *openScreen()
    {
        auto *screen = OpenScreen<TfLaundryIntrOutstandingAmt>({QStringLiteral("통합미수금관리")}, formName());
        EXPECT_NE(screen, nullptr);
        if (screen) {
            EXPECT_EQ(screen->Wide(), wide());
            // Idle alone is not enough, since a screen that has not begun to load is idle too; the
            // rows show that the list has arrived.
            EXPECT_TRUE(WaitFor([screen] { return !screen->Running() && screen->Customers().RowCount() > 0; }, 10000));
        }
        return screen;
    }
    // The clerk touches the customer's row and waits for the goods to follow.
    static void touchCustomer(TfLaundryIntrOutstandingAmt *screen, qint64 customer)
    {
        // A customer who is not listed gives -1 and ends the helper at the next line. That ends
        // only the helper: the calling test carries on after the recorded failure.
        const int row = int(listedCustomers(screen).indexOf(customer));
        ASSERT_GE(row, 0) << customer;
        // The last column is reached through the column count because the two designs differ in
        // their number of columns.
        const QModelIndex index = screen->cxGrid01->model()->index(row, screen->cxGrid01->model()->columnCount() - 1);
        // visualRect() answers in viewport coordinates, so the click goes to the viewport and not
        // to the grid around it.
        Click(screen->cxGrid01->viewport(), screen->cxGrid01->visualRect(index).center());
        ASSERT_TRUE(WaitFor([&] { return screen->ChosenCustomerId() == customer && !screen->Running(); }, 10000));
        // The helper therefore suits only customers who have garments under the current condition;
        // an empty or failed goods load runs into this timeout.
        ASSERT_TRUE(WaitFor([&] { return screen->Goods().RowCount() > 0; }, 10000));
    }
    // A touch on the garment's first row in the column of that name.
    static void touchGoods(TfLaundryIntrOutstandingAmt *screen, qint64 garment, const QString &column)
    {
        // A reference to the live model, so the wait at the end reads the row's current state and
        // not a copy taken before the click.
        const TOutstandingGoodsModel &goods = screen->Goods();
        int row = -1;
        for (int r = 0; r < goods.RowCount() && row < 0; ++r)
            if (goods.Row(r).LaundryGoodIdx == garment)
                row = r;
        ASSERT_GE(row, 0) << garment;
        const QModelIndex index = goods.index(row, goods.ColumnOf(column));
        // A cell scrolled out of view has no place in the viewport to click on, so it is brought
        // into view before its rectangle is asked for.
        screen->cxGrid02->scrollTo(index);
        // Waiting for a change from this state, not for "chosen", lets the same helper choose a
        // garment and let it go again. A touch that leaves the check alone fails after ten
        // seconds.
        const bool before = goods.Row(row).Check;
        Click(screen->cxGrid02->viewport(), screen->cxGrid02->visualRect(index).center());
        ASSERT_TRUE(WaitFor([&] { return goods.Row(row).Check != before; }, 10000)) << garment;
    }
    // Picks the condition by its button's index and searches: 0 lists all debtors, 1 those owing
    // in the shop, 2 those owing on released garments. At least one debtor must match, as the wait
    // needs a row.
    void search(TfLaundryIntrOutstandingAmt *screen, int condition)
    {
        Click(screen->btnSearchCond[size_t(condition)]);
        Click(screen->btnSearch);
        ASSERT_TRUE(WaitFor([&] { return !screen->Running() && screen->Customers().RowCount() > 0; }, 10000));
    }
    // Reads the database over a connection of its own, so the tests can compare what was stored
    // with what the screen shows.
    TDBHashMapList rows(const QString &sql, const TDBHashMap &params = {})
    {
        TDBConnection connection;
        connection.DBOpen();
        return QueryRunner::Rows(connection, sql, params);
    }

    // Holds the time still, which makes the time in the proposed Excel names predictable:
    // 20240614110000.
    FixedClock clock{QStringLiteral("2024-06-14 11:00:00")};
    HttpStub messages;
    std::unique_ptr<ReceiptPrinterSim> printer;
    std::unique_ptr<RecordingPresenter> presenter;
    OutstandingShop shop;
};

// Follows the lists and the choice panel through touches, a change of customer and a change of
// condition. Each step starts from the state the step before it left, so their order matters.
TEST_P(OutstandingScreen, OpensFromTheMenuWithTheDebtorsAndListsTheGarmentsOfTheCustomerTouched)
{
    TfLaundryIntrOutstandingAmt *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Condition(), TCondition::All);
    // 박민수 owes nothing and 최탈퇴 has withdrawn, so neither is listed, although 최탈퇴 still has 5,000
    // stored.
    EXPECT_EQ(listedCustomers(screen), (QList<qint64>{shop.hong, shop.kim, shop.lee}));
    EXPECT_EQ(screen->edCustomerTotalCount->Caption(), "3");
    // 11,000 of 홍길동 and 6,000 of 김철수; the released side below is 20,000 and 15,000. The withdrawn
    // customer's 5,000 is not in the sum.
    EXPECT_EQ(screen->edCustomerTotalInAmt->Caption(), "17,000");
    EXPECT_EQ(screen->edCustomerTotalOutAmt->Caption(), "35,000");
    EXPECT_EQ(screen->Goods().RowCount(), 0);
    EXPECT_EQ(choicePanel(screen), (QStringList{"0", "0", "0", "0"}));
    const QString opened = Screenshot(screenFolder(), shot(QStringLiteral("opened")));
    EXPECT_LT(EmptyShare(opened), 0.05);

    touchCustomer(screen, shop.hong);
    // The paid shirt, the scarf with its cancelled line and the bag handed back as an accident
    // stay out.
    EXPECT_EQ(listedGarments(screen), (QList<qint64>{shop.coat, shop.jacket}));
    EXPECT_EQ(screen->Goods().RowCount(), wide() ? 3 : 2) << "the wide design lists the coat's two lines";
    EXPECT_EQ(screen->edLaundryTotalCount->Caption(), "2") << "garments, not rows";
    EXPECT_EQ(screen->edLaundryTotalInAmt->Caption(), "11,000");
    EXPECT_EQ(screen->edLaundryTotalOutAmt->Caption(), "20,000");
    touchGoods(screen, shop.coat, QStringLiteral("cxTagNo02"));
    // Two pieces of one garment, and the coat's whole remainder: 12,000 less 4,000 paid, plus
    // 3,000. In the wide design one touch on its first row takes in both lines.
    EXPECT_EQ(choicePanel(screen), (QStringList{"2", "11,000", "0", "11,000"}));
    // repaint() draws at once instead of waiting for the event loop, so the picture shows the
    // choice just made.
    screen->cxGrid02->viewport()->repaint();
    EXPECT_FALSE(Screenshot(screenFolder(), shot(QStringLiteral("chosen"))).isEmpty());

    // Touched again, the coat is let go.
    touchGoods(screen, shop.coat, QStringLiteral("cxOutAmt02"));
    EXPECT_EQ(choicePanel(screen), (QStringList{"0", "0", "0", "0"}));
    // Another customer replaces the list and empties the choice.
    touchGoods(screen, shop.jacket, QStringLiteral("cxGoodCount02"));
    // The jacket chosen just before gives the change of customer something to clear; with an empty
    // choice the zeros below would prove nothing.
    touchCustomer(screen, shop.kim);
    EXPECT_EQ(listedGarments(screen), QList<qint64>{shop.trousers});
    EXPECT_EQ(choicePanel(screen), (QStringList{"0", "0", "0", "0"}));
    // 김철수 is the second of the three debtors, and rows count from 0.
    EXPECT_EQ(screen->Customers().ChosenRow(), 1);

    // "전일미수금": who owes only on released garments is not listed; the goods list is emptied.
    search(screen, 1);
    EXPECT_EQ(listedCustomers(screen), (QList<qint64>{shop.hong, shop.kim}));
    EXPECT_EQ(screen->Goods().RowCount(), 0);
    EXPECT_EQ(screen->edLaundryTotalCount->Caption(), "0");
    touchCustomer(screen, shop.hong);
    // The condition narrows the goods list too: the jacket is already released, so only the coat
    // remains.
    EXPECT_EQ(listedGarments(screen), QList<qint64>{shop.coat});
    EXPECT_EQ(screen->Goods().Row(0).CustomerId, shop.hong);
    screen->cxGrid01->viewport()->repaint();
    EXPECT_FALSE(Screenshot(screenFolder(), shot(QStringLiteral("in-shop"))).isEmpty());
}

// Presses the payment button in three situations: with nothing chosen, with the dialog closed
// unpaid, and with the dialog confirmed. After the last, the screen, the stored payment, the
// customer's totals, the garment lines and the cash drawer must all agree.
TEST_P(OutstandingScreen, APaymentOfEverythingTheCustomerOwesTakesThemOffTheList)
{
    TfLaundryIntrOutstandingAmt *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    Click(screen->btnOK);
    EXPECT_EQ(presenter->alerts, QStringList{LaundryPayment::NothingToPay()});
    // Emptied so that the count at the end covers only the alerts that follow.
    presenter->alerts.clear();

    touchCustomer(screen, shop.hong);
    Click(screen->btnChoiceAll);
    // Three pieces, the coat's two and the one jacket, with 11,000 and 20,000 making 31,000.
    EXPECT_EQ(choicePanel(screen), (QStringList{"3", "11,000", "20,000", "31,000"}));
    // Closed without paying, the dialog leaves the choice as it was.
    WhenModalShows(QStringLiteral("fPaymentInfo02"), [&](QWidget *modal) {
        auto *d = qobject_cast<TfPaymentInfo02 *>(modal);
        ASSERT_NE(d, nullptr);
        // The dialog is still working when it appears, so its buttons are pressed only once it is
        // idle.
        ASSERT_TRUE(WaitFor([d] { return !d->Busy(); }, 10000));
        Click(d->btnSysClose);
    });
    // The answer has to be registered before this click: the dialog runs its own loop inside it,
    // and the lines below are reached only after it has closed.
    Click(screen->btnOK);
    EXPECT_EQ(choicePanel(screen), (QStringList{"3", "11,000", "20,000", "31,000"}));
    EXPECT_TRUE(rows("Select Idx From Tb_Payment").isEmpty());

    // Filled inside the handler and checked after the dialog, because its caption can't be relied
    // on once it has closed.
    QString proposed;
    WhenModalShows(QStringLiteral("fPaymentInfo02"), [&](QWidget *modal) {
        auto *d = qobject_cast<TfPaymentInfo02 *>(modal);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(WaitFor([d] { return !d->Busy(); }, 10000));
        proposed = d->lblOCharge->Caption();
        EXPECT_FALSE(Screenshot(screenFolder(), shot(QStringLiteral("payment"))).isEmpty());
        Click(d->btnOk);
    });
    Click(screen->btnOK);
    EXPECT_EQ(proposed, "31,000");
    // The list reloads after the payment. Waiting for the customer to disappear, not just for
    // idle, keeps the checks below from reading the old list.
    ASSERT_TRUE(WaitFor([&] { return !screen->Running() && !listedCustomers(screen).contains(shop.hong); }, 10000));
    EXPECT_EQ(listedCustomers(screen), (QList<qint64>{shop.kim, shop.lee}));
    EXPECT_EQ(screen->Goods().RowCount(), 0);
    EXPECT_EQ(choicePanel(screen), (QStringList{"0", "0", "0", "0"}));
    // 0 stands for no chosen customer, so the next payment can't go under the number of the one
    // who has left the list.
    EXPECT_EQ(screen->ChosenCustomerId(), 0);
    const TDBHashMapList payments = rows("Select * From Tb_Payment");
    ASSERT_EQ(payments.size(), 1);
    EXPECT_EQ(payments[0].GetInt("Payment_Screen"), kPaymentScreen);
    EXPECT_EQ(payments[0].GetInt("Customer_Id"), shop.hong);
    // Confirming the dialog without touching its amounts books the whole 31,000 as cash.
    EXPECT_EQ(payments[0].GetInt("Cash_Amt"), 31000);
    const TDBHashMap hong = rows("Select In_Amt, Out_Amt From Tb_Customer Where Id = :Id", {{"Id", shop.hong}}).value(0);
    EXPECT_EQ(hong.GetInt("In_Amt"), 0);
    EXPECT_EQ(hong.GetInt("Out_Amt"), 0);
    // Counts the lines still unpaid, which were three before: two of the coat and one of the
    // jacket. The query names these two garments because the accident bag keeps its unpaid 9,000
    // and is not part of this payment.
    EXPECT_EQ(rows("Select Idx From Tb_Laundry_Proc Where RCharge > IAmt And Cancel_YN = 0 And Laundry_Good_Idx in (:A, :B)",
                   {{"A", shop.coat}, {"B", shop.jacket}})
                  .size(),
              0);
    // The kick reaches the simulator over the network, so it is waited for and not simply read.
    EXPECT_TRUE(printer->waitForDrawerKicks(1));
    // The dialog's own notice of the saved payment, and nothing else.
    ASSERT_EQ(presenter->alerts.size(), 1) << presenter->alerts.join(u'\n').toStdString();
    EXPECT_TRUE(presenter->alerts[0].startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << presenter->alerts[0].toStdString();
    EXPECT_FALSE(Screenshot(screenFolder(), shot(QStringLiteral("paid"))).isEmpty());
}

// A goods query that fails after another customer was touched leaves no garment of the first
// customer on the screen, so nothing can be paid under the second one's number.
TEST_P(OutstandingScreen, AFailedGoodsLoadLeavesNoOtherCustomersGarmentsToPay)
{
    TfLaundryIntrOutstandingAmt *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    touchCustomer(screen, shop.hong);
    Click(screen->btnChoiceAll);
    // Index 3 is the total: everything 홍길동 owes is chosen before the load is made to fail.
    ASSERT_EQ(choicePanel(screen)[3], "31,000");
    {
        // With its table renamed the next goods query fails in the database itself, so the screen
        // goes through its real error path. The block ends the connection's life before the click.
        TDBConnection connection;
        connection.DBOpen();
        QueryRunner::Exec(connection, "Alter Table Tb_Laundry_Proc Rename To Tb_Laundry_Proc_Away");
    }
    // touchCustomer() can't be used here, as it waits for goods to arrive and none will.
    const int row = int(listedCustomers(screen).indexOf(shop.kim));
    const QModelIndex index = screen->cxGrid01->model()->index(row, 0);
    Click(screen->cxGrid01->viewport(), screen->cxGrid01->visualRect(index).center());
    // The chosen customer moves on to 김철수 even though the load fails, which is why leftover
    // garments would end up under the wrong number.
    ASSERT_TRUE(WaitFor([&] { return screen->ChosenCustomerId() == shop.kim && !screen->Running(); }, 10000));
    ASSERT_EQ(presenter->alerts.size(), 1);
    EXPECT_TRUE(presenter->alerts[0].endsWith(QStringLiteral("[Code : 1]"))) << presenter->alerts[0].toStdString();
    EXPECT_EQ(screen->Goods().RowCount(), 0) << "홍길동's garments are gone from the list";
    EXPECT_EQ(choicePanel(screen), (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(screen->edLaundryTotalCount->Caption(), "0");
    presenter->alerts.clear();
    Click(screen->btnOK);
    // With the list emptied, the payment button finds nothing chosen and refuses before any dialog
    // opens.
    EXPECT_EQ(presenter->alerts, QStringList{LaundryPayment::NothingToPay()});
    {
        TDBConnection connection;
        connection.DBOpen();
        QueryRunner::Exec(connection, "Alter Table Tb_Laundry_Proc_Away Rename To Tb_Laundry_Proc");
    }
    EXPECT_TRUE(rows("Select Idx From Tb_Payment").isEmpty());
}

// Presses both print buttons and reads the paper back. The simulator's cuts are counted from its
// start, so the second print waits for two.
TEST_P(OutstandingScreen, PrintsTheDebtorsAndTheCustomersGoodsOfTheCondition)
{
    TfLaundryIntrOutstandingAmt *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // Nothing listed in the goods list: its print does nothing.
    Click(screen->btnPrint02);
    search(screen, 2);
    Click(screen->btnPrint01);
    // The first cut belongs to the debtor list. A goods list printed by the earlier press would
    // have put its title on the paper, which the search below rules out.
    ASSERT_TRUE(printer->waitForCuts(1, 5000));
    Paper paper = printer->paper(48);
    EXPECT_EQ(paper.find(QStringLiteral("미수금목록")), -1) << "the goods list printed without goods";
    EXPECT_GE(paper.find(QStringLiteral("이영희")), 0);
    EXPECT_EQ(paper.find(QStringLiteral("김철수")), -1) << "owes nothing released";

    touchCustomer(screen, shop.hong);
    Click(screen->btnPrint02);
    ASSERT_TRUE(printer->waitForCuts(2, 5000));
    paper = printer->paper(48);
    const int list = paper.find(QStringLiteral("미수금목록"));
    ASSERT_GE(list, 0);
    // The search starts at the list's title, so text printed above it can't match. 홍길동 owes on
    // both garments, but under this condition only the released jacket is printed.
    EXPECT_GE(paper.find(QStringLiteral("자켓"), list), 0);
    EXPECT_EQ(paper.find(QStringLiteral("코트"), list), -1);
    EXPECT_TRUE(presenter->alerts.isEmpty()) << presenter->alerts.join(u'\n').toStdString();
}

TEST_P(OutstandingScreen, TheDebtorsGoToTheMessageScreenOnlyWhenAgreedAndTheButtonsRefuseOtherwise)
{
    TfLaundryIntrOutstandingAmt *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // Changes the consent directly in the database, behind the screen's back. The tests search
    // again afterwards, so the button works on a freshly loaded list.
    const auto setAdvertising = [](qint64 customer, int agree) {
        TDBConnection connection;
        connection.DBOpen();
        QueryRunner::Exec(connection, "Update Tb_Customer Set Adv_RecvAgree = :A Where Id = :Id", {{"A", agree}, {"Id", customer}});
    };
    // With 홍길동 refusing advertising too, no listed debtor may be messaged.
    setAdvertising(shop.hong, 0);
    search(screen, 0);
    Click(screen->btnMsgSend01);
    // All three fail now: 홍길동 and 김철수 refuse advertising, and 이영희's number is too short.
    EXPECT_EQ(presenter->alerts, QStringList{NoMessageableCustomer()});
    presenter->alerts.clear();
    touchCustomer(screen, shop.kim);
    Click(screen->btnMsgSend02);
    EXPECT_TRUE(presenter->alerts.isEmpty()) << "the goods list's message fails silently";
    EXPECT_EQ(ShownScreen(QStringLiteral("fMsgSend")), nullptr);

    // Agreed again, 홍길동 goes to the message screen.
    setAdvertising(shop.hong, 1);
    search(screen, 0);
    Click(screen->btnMsgSend01);
    // The message screen opens as a window of its own beside this one, so the test waits for it to
    // appear.
    ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fMsgSend")) != nullptr; }, 10000));
    EXPECT_EQ(gArgs.AObject01, nullptr) << "the screen's list is not left behind";
    auto *send = qobject_cast<TfMsgSend *>(ShownScreen(QStringLiteral("fMsgSend"))->widget());
    ASSERT_NE(send, nullptr);
    // Three debtors are listed but one is handed over; the other two are dropped without an alert.
    ASSERT_EQ(send->Recipients().Count(), 1);
    const TMsgRecipient &recipient = send->Recipients().Row(0);
    EXPECT_EQ(recipient.CustomerId, shop.hong);
    EXPECT_EQ(recipient.Phone, "01055556666");
    EXPECT_EQ(recipient.InAmt, 11000);
    EXPECT_EQ(recipient.OutAmt, 20000);
    EXPECT_EQ(recipient.OutstandingAmt, 31000);
    EXPECT_FALSE(presenter->alerts.contains(NoMessageableCustomer()));
}

// Saves both lists through the save dialog and opens the written workbooks to check names, texts,
// row counts and number cells.
TEST_P(OutstandingScreen, EachListsExcelSaveWritesItsRowsUnderItsOwnName)
{
    TfLaundryIntrOutstandingAmt *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    touchCustomer(screen, shop.hong);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct
    {
        TVoButton *button;
        const char *file;
        const char *proposed;
        QStringList texts;
        int rows;
    } lists[] = {
        {screen->btnExcel01, "customers.xlsx", "통합미수금 고객데이터_20240614110000", {"고객명", "전화번호", "김철수", "010-7777-8888"}, 3},
        {screen->btnExcel02, "goods.xlsx", "통합미수금 상품데이터_20240614110000", {"택번호", "전일미수", "코트", "자켓"},
         wide() ? 3 : 2},
    };
    for (const auto &list : lists) {
        const QString file = folder.filePath(QString::fromLatin1(list.file));
        QString proposed;
        presenter->alerts.clear();
        WhenModalShows(QStringLiteral("dlgExcelSave"), [&](QWidget *modal) {
            auto *name = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // Read before the next line overwrites it with the path in the temporary folder.
            proposed = name->text();
            name->setText(file);
            QTest::keyClick(name, Qt::Key_Return);
        });
        Click(list.button);
        // The file can exist before it is completely written, so the notice is waited for as well
        // before the workbook is opened.
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(file) && !presenter->alerts.isEmpty(); }, 10000)) << list.file;
        // Only the start is compared, which leaves the extension open.
        EXPECT_TRUE(proposed.startsWith(QString::fromUtf8(list.proposed))) << proposed.toStdString();
        // An xlsx file keeps its texts in a shared table and only their indexes in the sheet, so
        // texts are looked up here and rows and amounts in the sheet.
        const QString strings = WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml"));
        const QString sheet = WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
        for (const QString &text : list.texts)
            EXPECT_TRUE(strings.contains(text)) << list.file << " " << text.toStdString();
        // One heading row and the data: four rows for the customers, and four or three for the
        // goods. The space in the pattern keeps longer tag names that begin alike from being
        // counted.
        EXPECT_EQ(sheet.count(QStringLiteral("<row ")), 1 + list.rows) << list.file;
        // 11,000 is in both workbooks, as 홍길동's total in the first and the coat's remainder in the
        // second. Saved as text it would be in the shared table, with its separator.
        EXPECT_TRUE(sheet.contains(QStringLiteral("<v>11000</v>"))) << "amounts are numbers";
    }
}

// The wide design's photo button opens the garment's photos and leaves the choice as it was; in
// the normal design the goods name is a cell like the others and chooses its garment.
TEST_P(OutstandingScreen, ThePhotoButtonOpensTheGarmentsPhotosInTheWideDesignAndChoosesInTheNormal)
{
    // The factory is shared by the whole process, so it is set before the photo dialog can ask for
    // a camera and reset at the end.
    SetCameraFactory([] { return std::make_unique<StillCamera>(); });
    TfLaundryIntrOutstandingAmt *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    touchCustomer(screen, shop.hong);
    // Chosen first, so that the photo button has a choice it could disturb.
    touchGoods(screen, shop.jacket, QStringLiteral("cxGoodCount02"));
    if (wide()) { // "진행" is narrow by design and still shows "공장전송" whole
        const int status = screen->cxGrid02->Model()->ColumnOf(TGarmentField::LaundryStatus);
        EXPECT_TRUE(GridChecks::TextsShowWhole(screen->cxGrid02, {status}));
    }
    // Tells whether the dialog came up. In the normal design the handler is registered as well but
    // must not run.
    bool opened = false;
    WhenModalShows(QStringLiteral("fGoodPhoto"), [&](QWidget *modal) {
        auto *photos = qobject_cast<TfGoodPhoto *>(modal);
        ASSERT_NE(photos, nullptr);
        opened = true;
        EXPECT_FALSE(Screenshot(screenFolder(), shot(QStringLiteral("photo"))).isEmpty());
        Click(photos->btnSysClose);
    });
    // Row 0 is the coat. The rectangle is there in both designs; only the effect of a click on it
    // differs.
    const QRect button = screen->cxGrid02->PhotoButtonRect(0);
    ASSERT_FALSE(button.isEmpty());
    Click(screen->cxGrid02->viewport(), button.center());
    if (wide()) {
        ASSERT_TRUE(WaitFor([&] { return opened && !screen->Running(); }, 10000));
        EXPECT_FALSE(screen->Goods().Row(0).Check) << "the coat is not chosen by its photo button";
        EXPECT_EQ(choicePanel(screen), (QStringList{"1", "0", "20,000", "20,000"})) << "the jacket stays chosen";
    } else {
        ASSERT_TRUE(WaitFor([&] { return screen->Goods().Row(0).Check; }, 10000));
        EXPECT_FALSE(opened);
        // The coat's two pieces join the jacket's one.
        EXPECT_EQ(choicePanel(screen), (QStringList{"3", "11,000", "20,000", "31,000"}));
    }
    SetCameraFactory({});
}

// Runs each test above once in the normal design and once in the wide one, with the design in the
// test's name.
INSTANTIATE_TEST_SUITE_P(Designs, OutstandingScreen, ::testing::Values(kNormal, kWide), DesignName);
