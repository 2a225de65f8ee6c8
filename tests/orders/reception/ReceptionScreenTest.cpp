/*
 * Drives the reception through the main window with simulated touches and typing, once per screen
 * design, and checks labels, grid, printed slip and database rows. The fixture prepares customers,
 * a simulated receipt printer and a message service; a test then opens a customer through the
 * search box, adds garments by touching goods buttons and reads the model behind the grid. Answers
 * to modal dialogs are registered before the touch that opens the dialog, because they run later
 * from the event loop. Most results arrive through events too, so tests wait for a condition
 * before they compare.
 */
#include "gui/MainWindowSession.h"
#include "gui/ScreenDesign.h"
#include "gui/StillCamera.h"
#include "MsgServiceStub.h"
#include "PrinterFixture.h"
#include "ReceiptPrinterSim.h"
#include "WaitFor.h"
#include "QtPrinters.h"

#include "foundation/uDBConnection.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uShellMessages.h"
#include "foundation/uSyncDataTable.h"
#include "messaging/uMsgSend.h"
#include "messaging/uMsgSendData.h"
#include "orders/reception/uCameraSource.h"
#include "orders/reception/uCustomerChoiceConfirm.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uGoodCountInputKeyboard.h"
#include "orders/reception/uGoodPhoto.h"
#include "orders/reception/uRepairTechnicalChoice.h"
#include "orders/reception/uTagSetting.h"
#include "orders/reception/uGoodsPanel.h"
#include "orders/reception/uLaundry01.h"
#include "orders/reception/uLaundryRegisterFrame.h"
#include "orders/reception/uReceptionGrid.h"
#include "orders/transactions/uPaymentInfo01.h"
#include "routines/uFunctionConfig.h"
#include "shell/uCustomerSearchBox.h"
#include "shell/uMain.h"
#include "uikit/uAlertBox.h"
#include "uikit/uAmtAlert.h"
#include "uikit/uMsgBox.h"
#include "uikit/uNumberKeyboard.h"
#include "uikit/uVoDialog.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoPngButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Pictures of the goods groups as a shop keeps them in its image folder: a coloured tile with
// the group's number, and the default picture.
void writePictures()
{
    // mkpath also succeeds when the folder is already there, so each test can call this again.
    QDir().mkpath(gSystemConfig.ImageFolder);
    const QColor colours[] = {QColor(70, 130, 180), QColor(205, 92, 92), QColor(60, 179, 113), QColor(218, 165, 32)};
    const QStringList names{"c1.png", "c25.png", "c4.png", "c20.png", "c11.png", "c9.png", "s22.png", "c59.png", "none.png"};
    // The drawn number is the position in this list, not the one in the file name: c25.png shows 2
    // and none.png shows 9. The four colours repeat, so the fifth picture has the first colour
    // again.
    for (int i = 0; i < names.size(); ++i) {
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(colours[i % 4]);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(8, 8, 48, 48, 10, 10);
        painter.setPen(Qt::white);
        painter.setFont(QFont(QStringLiteral("NanumGothic"), 20, QFont::Bold));
        painter.drawText(QRect(8, 8, 48, 48), Qt::AlignCenter, QString::number(i + 1));
        // Painting has to be finished before the image is written out.
        painter.end();
        // Folder and name are joined as they are, so ImageFolder must end with a separator.
        image.save(gSystemConfig.ImageFolder + names[i]);
    }
}

} // namespace

// Fixture for one shown reception at a time. The parameter gives the design, the form name by
// which Host finds the screen, and the label that goes into screenshot names.
class ReceptionScreen : public MainWindowSession, public ::testing::WithParamInterface<Design>
{
protected:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        // A fatal failure in the base class only leaves its own SetUp. Without this check the rest
        // would go on with a session that never started.
        if (HasFatalFailure())
            return;
        // The design is fixed before any screen opens; TouchGroup later picks its button by the
        // same value.
        gSystemConfig.ScreenDesign = GetParam().screenDesign;
        gSystemConfig.PayAlert01 = 1;
        gSystemConfig.PayAlert02 = 1;
        writePictures();
        // The shop's receipt printer, with the drawer that opens after a payment, and the
        // message service the payment dialog tells the customer through.
        printer = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
        // The port is known only once the simulator exists, so it is created before the printer
        // settings are written.
        PrinterFixture::SetTcpPrinter(printer->port());
        PrinterFixture::SetSafeBox(QString(), 1);
        ASSERT_TRUE(SelectSafeBox());
        gInstallConfig.MessageServiceUrl = messages.url();
        // This connection stays open for the whole test: it arranges rows before a step and reads
        // afterwards what the application has stored.
        db.DBOpen();
        addCustomer(501, QStringLiteral("홍길동"), QStringLiteral("01055556666"));
        addCustomer(502, QStringLiteral("김철수"), QStringLiteral("01077778888"));
        // The first set sells its jacket below the list price.
        QueryRunner::Exec(db, QStringLiteral("Update Tb_Tie_List Set Tie_Charge = 3000 Where Group_Idx = 1 And Good_Idx = 1"));
    }
    void TearDown() override
    {
        // Nothing left to keep: the stop of the main window asks nothing.
        if (TfLaundry01 *host = Host())
            host->frmLaundryRegisterFrame->Table01Clear();
        // The fixture gives up its own connection before the base class takes the session down.
        db.Release();
        MainWindowSession::TearDown();
    }

    // Both customers start with the same figures, and later checks build on them: 1,200 of
    // mileage, a stay count of 3, and both agreements to receive messages given.
    void addCustomer(qint64 id, const QString &name, const QString &phone)
    {
        QueryRunner::Exec(db,
                          QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Status, Address, Comment, Customer_Prop,"
                                         " Sms_RecvAgree, Adv_RecvAgree, Mileage, Balance, Stay_Count, Complete_Count)"
                                         " Values (:Id, :Name, :Phone, 0, '서울시 마포구 연남동 12', '와이셔츠 다림질 진하게', 1,"
                                         " 1, 1, 1200, 5000, 3, 1)"),
                          {{"Id", id}, {"Name", name}, {"Phone", phone}});
    }
    // A null value reads as 0 here, so a sum over no rows and a sum of zero look the same. Checks
    // for 0 are therefore best paired with a row count.
    qint64 scalar(const QString &sql) { return QueryRunner::Scalar(db, sql, {}).toLongLong(); }
    QString scalarText(const QString &sql) { return QueryRunner::Scalar(db, sql, {}).toString(); }

    // Looks the screen up anew at each call and gives null once it is closed or hidden, which is
    // how the tests recognise that it has gone. A pointer kept from before a closing should not be
    // used after it.
    TfLaundry01 *Host() const
    {
        QMdiSubWindow *sub = ShownScreen(QString::fromLatin1(GetParam().formName));
        return sub ? qobject_cast<TfLaundry01 *>(sub->widget()) : nullptr;
    }
    // Null without an open screen. The touch helpers use the result unchecked, so a test first
    // asserts that OpenCustomer succeeded.
    TfrmLaundryRegisterFrame *Reception() const { return Host() ? Host()->frmLaundryRegisterFrame : nullptr; }

    // The clerk types the customer's name into the main window's search box and presses Enter;
    // the reception opens for that customer.
    TfLaundry01 *OpenCustomer(const QString &name, qint64 id)
    {
        SearchCustomer(name);
        // Opening goes on after the screen first appears. The wait ends only when the panel holds
        // the asked customer, the release tab exists and the timer has stopped; a touch before
        // that would meet a half-built screen.
        const bool opened = WaitFor(
            [&] {
                TfLaundry01 *host = Host();
                return host && host->frmLaundryRegisterFrame->frmCustomer01->CustomerId() == id
                       && host->frmLaundryReleaseFrame && !host->Timer1->isActive();
            },
            20000);
        // This has to be an EXPECT, as a fatal assertion cannot be used in a function that returns
        // a value. The screenshot in the message is taken only when the check fails.
        EXPECT_TRUE(opened) << "the reception of " << name.toStdString() << " did not open ("
                            << Screenshot(QStringLiteral("failures"), QStringLiteral("open-") + GetParam().label).toStdString() << ")";
        return opened ? Host() : nullptr;
    }
    // Touches the group's goods button as the clerk does.
    void TouchGroup(int number)
    {
        // The button's page is brought to the front first, since a hidden button cannot be
        // touched: groups up to 32 are on the first goods page, higher ones on the second. Design
        // 1 shows picture buttons, the other design name buttons.
        TGoodsPanel *panel = Reception()->cxPageControl1;
        panel->SetPage(number <= 32 ? TGoodsPanel::pgGoodsA : TGoodsPanel::pgGoodsB);
        QWidget *button = GetParam().screenDesign == 1 ? static_cast<QWidget *>(panel->GroupPictureButton(number))
                                                       : static_cast<QWidget *>(panel->GroupNameButton(number));
        // The count is read before the touch, so the wait can see it grow even when the garment is
        // added through later events.
        const int before = Reception()->Rows().RecordCount();
        Click(button);
        EXPECT_TRUE(WaitFor([&] { return Reception()->Rows().RecordCount() > before; }, 10000)) << "group " << number;
    }
    void TouchSet(int number)
    {
        TGoodsPanel *panel = Reception()->cxPageControl1;
        // The tab itself is touched here, so the way to the sets is tested along with the set
        // button.
        Click(panel->Tabs(), panel->Tabs()->tabRect(TGoodsPanel::pgSets).center());
        // A set may add several garments at once, so the wait asks for more rows than before and
        // not for exactly one more.
        const int before = Reception()->Rows().RecordCount();
        Click(panel->TieGroupButton(number));
        EXPECT_TRUE(WaitFor([&] { return Reception()->Rows().RecordCount() > before; }, 10000)) << "set " << number;
    }
    QString ScreenName(const QString &what) const
    {
        // The screen size is part of the name, so runs on displays of different sizes do not
        // overwrite each other's pictures.
        const QSize size = QGuiApplication::primaryScreen()->size();
        return QStringLiteral("%1-%2-%3x%4").arg(what, QString::fromLatin1(GetParam().label)).arg(size.width()).arg(size.height());
    }
    // Reads and closes the next alert box, once one shows over the dialog being answered.
    static void WhenAlertShows(QString &text)
    {
        // The text is written later through a reference, so the caller's string must live until
        // the alert has shown. It should be empty beforehand, as the callers wait for it to be
        // filled.
        WhenModalShows(QStringLiteral("fAlertBox"), [&text](QWidget *modal) {
            text = qobject_cast<TfAlertBox *>(modal)->pClient->Caption();
        });
    }
    // Answers the next yes/no question with "예" (or "아니요"); `asked` receives its text.
    static void AnswerNextQuestion(bool yes, QString &asked)
    {
        // The question is read before the button is touched, because the box may be gone after the
        // touch.
        WhenModalShows(QStringLiteral("fMsgBox"), [yes, &asked](QWidget *modal) {
            auto *box = qobject_cast<TfMsgBox *>(modal);
            asked = box->pClient->Caption();
            Click(yes ? box->btnOk : box->btnClose);
        });
    }
    // Closes the laundry screen with its cross, answering the question whether to keep the
    // garments; false when the screen stayed or the question did not come.
    bool CloseAndHold(TfLaundry01 *host, bool hold)
    {
        // The text of an earlier closing is removed first, or the wait below would take it for the
        // new question.
        m_asked.clear();
        AnswerNextQuestion(hold, m_asked);
        Click(host->btnSysClose);
        // Both halves are needed: a screen that closed without asking is as much a failure as one
        // that asked and stayed.
        const bool closed = WaitFor([&] { return !m_asked.isEmpty() && Host() == nullptr; }, 10000);
        EXPECT_EQ(m_asked, "접수중인 상품이 있습니다.\r\n임시저장 하시겠습니까?");
        return closed;
    }
    // Every event queued so far has been handled: a marker queued behind them came through.
    static bool Settled()
    {
        // Used where a touch must have no effect: there is no change to wait for, so the test lets
        // all earlier events pass and then checks that nothing moved.
        bool reached = false;
        QMetaObject::invokeMethod(qApp, [&reached] { reached = true; }, Qt::QueuedConnection);
        return WaitFor([&reached] { return reached; }, 10000);
    }
    TDBConnection db;
    MsgServiceStub messages;
    // Held by pointer because the simulator is created in SetUp, where its kind of link is chosen.
    std::unique_ptr<ReceiptPrinterSim> printer;

private:
    // A member and not a local of CloseAndHold, so an answer that comes only after its wait has
    // run out still finds a living string to write to.
    QString m_asked;
};

TEST_P(ReceptionScreen, OpensFromTheSearchBoxForTheTypedCustomer)
{
    TfLaundry01 *host = OpenCustomer(QStringLiteral("홍길동"), 501);
    ASSERT_NE(host, nullptr);
    ExpectScreenFillsTheArea(QString::fromLatin1(GetParam().formName));
    EXPECT_EQ(host->ActiveTab(), ltReception);
    EXPECT_EQ(host->cxPageControl1->count(), 6);
    // Qt reads a single ampersand in a tab text as the mark of a shortcut key, so the doubled one
    // shows as one.
    EXPECT_EQ(host->cxPageControl1->tabText(4), "수정&&취소");
    TfrmCustomer01 *panel = host->frmLaundryRegisterFrame->frmCustomer01;
    EXPECT_EQ(panel->lblCustomerName->Caption(), "홍길동");
    EXPECT_EQ(panel->lblCustomerId->Caption(), "[501]");
    EXPECT_EQ(panel->lblPhoneNo->Caption(), "010-5555-6666");
    EXPECT_EQ(panel->lblMileage->Caption(), "1,200");
    // The customer was stored with Customer_Prop 1, which belongs to the first button at index 0.
    EXPECT_TRUE(panel->btnCustomerProp[0]->Down());
    // Every tab's panel shows the customer; the tabs whose screen is not there yet say so.
    for (int tab = ltRelease; tab <= ltComplete; ++tab) {
        TLaundryTabFrame *frame = host->Frame(tab);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->frmCustomer01->CustomerId(), 501);
        // The loop covers finished and unfinished tabs alike; the customer check above holds for
        // both, the notice only for a placeholder.
        if (!qobject_cast<TLaundryPendingFrame *>(frame))
            continue; // a tab whose screen is there
        auto *notice = frame->findChild<TVoShapePanel *>(QStringLiteral("pNotice"));
        ASSERT_NE(notice, nullptr) << "tab " << tab;
        EXPECT_EQ(notice->Caption(), "준비중인 화면입니다.");
    }
    // The rectangle is in the coordinates of the tab bar, so the touch goes to the bar and not to
    // the page control.
    Click(host->cxPageControl1->tabBar(), host->cxPageControl1->tabBar()->tabRect(ltSearch).center());
    EXPECT_EQ(host->ActiveTab(), ltSearch);
    Screenshot(QStringLiteral("reception"), ScreenName(QStringLiteral("search-tab-pending")));
    Click(host->cxPageControl1->tabBar(), host->cxPageControl1->tabBar()->tabRect(ltReception).center());
    EXPECT_TRUE(host->frmLaundryRegisterFrame->pTagNextTagNo->isVisible());
    // The label shows the number with a dash, while the rows hold it without one, as 01001.
    EXPECT_EQ(host->frmLaundryRegisterFrame->lblTagNo->Caption(), "01-001") << "the shop's series of kind 2";
    Screenshot(QStringLiteral("reception"), ScreenName(QStringLiteral("empty")));
}

TEST_P(ReceptionScreen, GarmentsFromTheGoodsPanelStandInTheGridWithTheirTotals)
{
    TfLaundry01 *host = OpenCustomer(QStringLiteral("홍길동"), 501);
    ASSERT_NE(host, nullptr);
    TfrmLaundryRegisterFrame *reception = host->frmLaundryRegisterFrame;
    // Two single garments, a set and one more garment: the set brings two, so rows 2 and 3 belong
    // together and five rows result.
    TouchGroup(1);
    TouchGroup(3);
    TouchSet(1);
    TouchGroup(7);
    const TReceptionModel &rows = reception->Rows();
    ASSERT_EQ(rows.RecordCount(), 5);
    QStringList tags, numbers;
    for (const TReceptionRow &row : rows.Rows()) {
        tags << row.Text(cxTagNo);
        numbers << row.Text(cxIdx);
    }
    EXPECT_EQ(numbers, QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(tags, QStringList({"01001", "01002", "01003", "01004", "01005"}));
    EXPECT_EQ(rows.Row(0).Text(cxGoodGroupName), "남성상의");
    // Rows with an equal merge key are drawn with one cross and deleted together.
    EXPECT_EQ(rows.Row(2).Text(cxCellMerge), rows.Row(3).Text(cxCellMerge)) << "the set's garments share the delete cross";
    EXPECT_EQ(rows.Row(2).Int(cxTieGroupIdx), 1);
    // Only design 0 has to hide the panel with the next tag once garments are there; the check
    // asks nothing of the other design.
    EXPECT_FALSE(reception->pTagNextTagNo->isVisible() && GetParam().screenDesign == 0);

    const TReceptionTotals &totals = rows.Totals();
    EXPECT_EQ(totals.Count, 5);
    EXPECT_EQ(reception->lblRegisterCount->Caption(), "5");
    // Value1 holds the plain number behind the formatted caption, so it can be compared with the
    // model's total directly.
    EXPECT_EQ(reception->lblRegisterTotalAmt->Value1.toLongLong(), totals.RCharge);
    EXPECT_EQ(reception->lblRegisterAmount->Value1.toLongLong(), totals.NCharge);
    // The running total is checked against a sum made independently from the rows.
    qint64 sum = 0;
    for (const TReceptionRow &row : rows.Rows())
        sum += row.Int(cxRCharge);
    EXPECT_EQ(totals.RCharge, sum);
    // SetUp lowered the set price of this jacket to 3000. With the saving of 500 its list price is
    // 3500, and as no other row has a discount, the total discount is the same 500.
    EXPECT_EQ(rows.Row(2).Int(cxRCharge), 3000) << "the set price";
    EXPECT_EQ(rows.Row(2).Int(cxSCharge), 500) << "the set saving";
    EXPECT_EQ(totals.Discount, 500);

    // The grid shows one merged delete cross over the set and one goods cell per garment.
    TReceptionGrid *grid = reception->cxGrid01;
    EXPECT_EQ(grid->rowSpan(2, cxDelRegister), 2);
    EXPECT_EQ(grid->rowSpan(0, cxDelRegister), 1);
    // The rectangle of a cell button is known once the cell has been painted, so an empty one
    // means nothing was drawn and there is nothing to touch.
    EXPECT_FALSE(grid->ButtonRect(2, cxDelRegister).isEmpty()) << "the cross was painted";
    EXPECT_FALSE(grid->ButtonRect(0, cxGoodName).isEmpty()) << "the picture square was painted";
    Screenshot(QStringLiteral("reception"), ScreenName(QStringLiteral("garments")));

    // The set's cross deletes both of its garments; the following garment takes the freed number.
    const QRect cross = grid->ButtonRect(2, cxDelRegister);
    Click(grid->viewport(), cross.center());
    ASSERT_TRUE(WaitFor([&] { return rows.RecordCount() == 3; }, 10000));
    // The garment of group 7 stood at number 5 with tag 01005. With the two set garments gone it
    // moves up to number 3 and takes tag 01003, so the series has no gap.
    EXPECT_EQ(rows.Row(2).Text(cxIdx), "3");
    EXPECT_EQ(rows.Row(2).Text(cxTagNo), "01003");
    EXPECT_EQ(rows.Row(2).Text(cxGoodGroupName), "운동화");
    // A touch next to the cross does nothing.
    const QRect single = grid->ButtonRect(0, cxDelRegister);
    // One pixel inside the left edge of the column, at the height of the cross: within the cell
    // but outside its button.
    Click(grid->viewport(), QPoint(grid->columnViewportPosition(cxDelRegister) + 1, single.center().y()));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(rows.RecordCount(), 3);

    // The header's cross empties the grid.
    QHeaderView *header = grid->horizontalHeader();
    // The header is a widget of its own with its own coordinates, so its button is touched there
    // and not in the grid's viewport.
    Click(header, grid->HeaderButtonRect().center());
    ASSERT_TRUE(WaitFor([&] { return rows.RecordCount() == 0; }, 10000));
    EXPECT_EQ(reception->lblRegisterTotalAmt->Caption(), "0");
}

TEST_P(ReceptionScreen, AnEmptyReceptionOrAWithdrawnCustomerIsRefusedAndAPayLaterReceptionIsSavedUnseen)
{
    TfLaundry01 *host = OpenCustomer(QStringLiteral("홍길동"), 501);
    ASSERT_NE(host, nullptr);
    TfrmLaundryRegisterFrame *reception = host->frmLaundryRegisterFrame;
    QString alert;
    WhenAlertShows(alert);
    Click(reception->btnOK);
    EXPECT_TRUE(WaitFor([&] { return !alert.isEmpty(); }, 10000));
    EXPECT_EQ(alert, "접수할 상품이 없습니다.\r\n접수할 상품을 추가해 주시기 바랍니다.");

    // Withdrawn since the screen opened: nothing goes to the payment and the garment stays.
    TouchGroup(2);
    // The change goes past the open screen, which still holds the status it loaded. The refusal
    // therefore shows that the status is read again when the garments are handed over.
    QueryRunner::Exec(db, QStringLiteral("Update Tb_Customer Set Status = 9 Where Id = 501"));
    // Emptied so that the next wait cannot end on the text of the first alert.
    alert.clear();
    WhenAlertShows(alert);
    Click(reception->btnPrint);
    EXPECT_TRUE(WaitFor([&] { return !alert.isEmpty(); }, 10000));
    EXPECT_EQ(alert, "탈퇴한 고객입니다.\r\n탈퇴한 고객은 상품을 접수할 수 없습니다.");
    EXPECT_EQ(reception->Rows().RecordCount(), 1) << "nothing is lost";
    EXPECT_EQ(scalar("Select Count(*) From Tb_Laundry"), 0) << "nothing is saved";

    // "후불 (인쇄)": the payment completes by itself, unseen, with nothing paid; the slip
    // prints and the drawer stays shut.
    QueryRunner::Exec(db, QStringLiteral("Update Tb_Customer Set Status = 0 Where Id = 501"));
    // Read before the touch, because the label returns to 0 once the reception is saved.
    const qint64 first = reception->lblRegisterTotalAmt->Value1.toLongLong();
    ASSERT_GT(first, 0);
    QString notice;
    WhenAlertShows(notice);
    Click(reception->btnPrint);
    // The emptied grid and the notice are awaited together, since either may come first.
    ASSERT_TRUE(WaitFor([&] { return reception->Rows().RecordCount() == 0 && !notice.isEmpty(); }, 10000));
    EXPECT_TRUE(notice.startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << notice.toStdString();
    EXPECT_EQ(scalar("Select Count(*) From Tb_Laundry Where Customer_Id = 501"), 1);
    EXPECT_EQ(scalar("Select Count(*) From Tb_Payment"), 0) << "nothing paid";
    EXPECT_EQ(scalar("Select In_Amt From Tb_Customer Where Id = 501"), first) << "the whole amount stays outstanding";
    // The slip arrives over the network after the save, so the test waits for its cut before it
    // reads the paper.
    ASSERT_TRUE(printer->waitForCuts(1, 5000)) << "the reception slip";
    const qint64 firstIdx = scalar("Select Max(Idx) From Tb_Laundry");
    EXPECT_GE(printer->paper(48).find(QStringLiteral("접수번호 : %1").arg(firstIdx)), 0);

    // "후불 (미인쇄)": the same without the slip, for the customer confirmed at the next garment.
    WhenModalShows(QStringLiteral("fCustomerChoiceConfirm"), [](QWidget *modal) {
        Click(qobject_cast<TfCustomerChoiceConfirm *>(modal)->btnContinue);
    });
    // After a saved reception the next garment first brings up the question about the customer, so
    // its answer is registered above before this touch.
    TouchGroup(3);
    const qint64 second = reception->lblRegisterTotalAmt->Value1.toLongLong();
    // All bytes received so far are kept, and the comparison after the save proves that not even a
    // control command was added.
    const QByteArray printed = printer->received();
    notice.clear();
    WhenAlertShows(notice);
    Click(reception->btnNoPrint);
    ASSERT_TRUE(WaitFor([&] { return reception->Rows().RecordCount() == 0 && !notice.isEmpty(); }, 10000));
    EXPECT_EQ(scalar("Select Count(*) From Tb_Laundry Where Customer_Id = 501"), 2);
    // The outstanding amount adds up over both receptions instead of being replaced by the last
    // one.
    EXPECT_EQ(scalar("Select In_Amt From Tb_Customer Where Id = 501"), first + second);
    EXPECT_EQ(printer->received(), printed) << "nothing more went to the printer";
    EXPECT_EQ(printer->paper(48).drawerKicks, 0) << "no cash, no drawer";
}

TEST_P(ReceptionScreen, AHeldReceptionComesBackToItsCustomerGoesWhenDeclinedAndGivesWayToAnothers)
{
    // The held table has one row per garment, so the count tells how many garments were kept for a
    // customer.
    const auto held = [this](qint64 customerId) {
        return scalar(QStringLiteral("Select Count(*) From Tb_Laundry_Tmp Where Customer_Id = %1").arg(customerId));
    };
    // Closing the screen with garments asks to keep them.
    TfLaundry01 *host = OpenCustomer(QStringLiteral("홍길동"), 501);
    ASSERT_NE(host, nullptr);
    TouchGroup(1);
    TouchGroup(4);
    ASSERT_TRUE(CloseAndHold(host, true)) << "the screen is hidden";
    EXPECT_EQ(held(501), 2);
    EXPECT_EQ(scalar("Select Count(*) From Tb_Customer_Job_Log Where Customer_Id = 501 And Job_Div = 4"), 1);

    // Reopened for the same customer: offered and taken, the garments come back numbered
    // afresh with tags of the series, and the held rows go.
    QString offered;
    // The offer appears while the screen is still opening, so its answer has to be registered
    // before OpenCustomer.
    AnswerNextQuestion(true, offered);
    host = OpenCustomer(QStringLiteral("홍길동"), 501);
    ASSERT_NE(host, nullptr);
    // The reference belongs to the screen opened just now and is not used once that screen is
    // closed again.
    const TReceptionModel &rows = host->frmLaundryRegisterFrame->Rows();
    ASSERT_TRUE(WaitFor([&] { return !offered.isEmpty() && rows.RecordCount() == 2; }, 10000));
    EXPECT_EQ(offered, "임시저장된 접수정보가 있습니다.\r\n접수정보를 불러오시겠습니까?");
    EXPECT_EQ(rows.Row(0).Text(cxGoodGroupName), "남성상의");
    EXPECT_EQ(rows.Row(1).Text(cxIdx), "2");
    EXPECT_EQ(rows.Row(1).Text(cxTagNo), "01002");
    EXPECT_EQ(host->frmLaundryRegisterFrame->lblRegisterCount->Caption(), "2");
    EXPECT_EQ(scalar("Select Count(*) From Tb_Laundry_Tmp"), 0);
    Screenshot(QStringLiteral("reception"), ScreenName(QStringLiteral("held-reloaded")));

    // Held again and declined at the next visit: the held rows go all the same.
    ASSERT_TRUE(CloseAndHold(host, true));
    ASSERT_EQ(held(501), 2);
    // The string still holds the offer of the first visit; without emptying it the wait would not
    // prove that the question came again.
    offered.clear();
    AnswerNextQuestion(false, offered);
    host = OpenCustomer(QStringLiteral("홍길동"), 501);
    ASSERT_NE(host, nullptr);
    // The question and the deletion are separate steps, so the wait covers both before the empty
    // grid is checked.
    ASSERT_TRUE(WaitFor([&] { return !offered.isEmpty() && scalar("Select Count(*) From Tb_Laundry_Tmp") == 0; }, 10000));
    EXPECT_EQ(host->frmLaundryRegisterFrame->Rows().RecordCount(), 0);

    // Held for another customer: the shop keeps one held reception, the first one goes.
    TouchGroup(2);
    ASSERT_TRUE(CloseAndHold(host, true));
    ASSERT_EQ(held(501), 1);
    host = OpenCustomer(QStringLiteral("김철수"), 502); // nothing held for him: nothing offered
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->frmLaundryRegisterFrame->Rows().RecordCount(), 0);
    TouchGroup(3);
    ASSERT_TRUE(CloseAndHold(host, true));
    // Customer 502 has replaced the row of customer 501, which had been there until this closing.
    EXPECT_EQ(held(501), 0);
    EXPECT_EQ(held(502), 1);

    // "아니요" keeps nothing and leaves the other customer's held reception in place.
    host = OpenCustomer(QStringLiteral("홍길동"), 501);
    ASSERT_NE(host, nullptr);
    TouchGroup(1);
    // Declining must touch neither table row: nothing is written for customer 501, and the row of
    // 502 is not cleared as it would be by a new holding.
    ASSERT_TRUE(CloseAndHold(host, false));
    EXPECT_EQ(held(501), 0);
    EXPECT_EQ(held(502), 1);
}

TEST_P(ReceptionScreen, AnOutstandingAmountIsWarnedOfWhenTheScreenOpens)
{
    QueryRunner::Exec(db, QStringLiteral("Update Tb_Customer Set Out_Amt = 1000, In_Amt = 0 Where Id = 502"));
    QString outAmount, inAmount;
    // The alert comes up during the opening and OpenCustomer waits until it is answered. The
    // captions are copied out here because the dialog is closed before the test compares them.
    WhenModalShows(QStringLiteral("fAmtAlert"), [&](QWidget *modal) {
        auto *alert = qobject_cast<TfAmtAlert *>(modal);
        ASSERT_NE(alert, nullptr) << modal->metaObject()->className();
        outAmount = alert->lblOutAmt->Caption();
        inAmount = alert->lblInAmt->Caption();
        Screenshot(QStringLiteral("reception"), ScreenName(QStringLiteral("outstanding-alert")));
        Click(alert->btnClose);
    });
    TfLaundry01 *host = OpenCustomer(QStringLiteral("김철수"), 502);
    // The wait in OpenCustomer asks for a finished screen, so reaching this line already shows
    // that the alert did not break off the opening.
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(outAmount, "1,000");
    EXPECT_EQ(inAmount, "0");
    EXPECT_EQ(host->ActiveTab(), ltReception) << "closing the alert stays on the reception";
}

TEST_P(ReceptionScreen, ATouchOnTheReceivedAmountTakesTheTypedAmount)
{
    TfLaundry01 *host = OpenCustomer(QStringLiteral("홍길동"), 501);
    ASSERT_NE(host, nullptr);
    TfrmLaundryRegisterFrame *reception = host->frmLaundryRegisterFrame;
    TouchGroup(3); // 코트, 8,000
    TReceptionGrid *grid = reception->cxGrid01;
    // Types the amount on the number keyboard the cell opens; a refusal that follows is read
    // and closed.
    QString refusal;
    // Registers the answer first and touches the cell afterwards. The typed text and the flag are
    // captured by value, as the handler runs when this call's arguments are gone.
    const auto typeAmount = [&](const QString &typed, bool refused) {
        WhenModalShows(QStringLiteral("fNumberKeyboard"), [typed, refused, &refusal](QWidget *modal) {
            auto *keyboard = qobject_cast<TfNumberKeyboard *>(modal);
            ASSERT_NE(keyboard, nullptr) << modal->metaObject()->className();
            // The box may open with the present amount in it; typed digits would then be added to
            // that amount.
            keyboard->edInput->clear();
            QTest::keyClicks(keyboard->edInput, typed);
            // The refusal appears over the keyboard during the touch on OK, so its reader has to
            // be in place before that touch.
            if (refused)
                WhenAlertShows(refusal);
            Click(keyboard->btnOk);
        });
        const QModelIndex amount = grid->model()->index(0, cxRCharge);
        // On a narrow screen the column may lie outside the visible part, where its rectangle
        // cannot be touched.
        grid->scrollTo(amount);
        Click(grid->viewport(), grid->visualRect(amount).center());
    };
    typeAmount(QStringLiteral("6500"), false);
    const TReceptionModel &rows = reception->Rows();
    // The list amount of 8000 stays and the difference, 8000 - 6500 = 1500, is booked as saving.
    // The row is also marked so that no further discount applies to an amount set by hand.
    ASSERT_TRUE(WaitFor([&] { return rows.Row(0).Int(cxRCharge) == 6500; }, 10000));
    EXPECT_EQ(rows.Row(0).Int(cxNCharge), 8000);
    EXPECT_EQ(rows.Row(0).Int(cxSCharge), 1500);
    EXPECT_TRUE(rows.Row(0).Flag(cxNoDiscount));
    EXPECT_EQ(reception->lblRegisterDiscountAmt->Caption(), "1,500");

    // An amount that is not whole won is refused and changes nothing.
    typeAmount(QStringLiteral("12.5"), true);
    EXPECT_TRUE(WaitFor([&] { return !refusal.isEmpty(); }, 10000));
    EXPECT_EQ(refusal, "접수금액은 0 이상의 숫자로 입력해 주시기 바랍니다.");
    // The amount typed before is still there, so a refused input does not fall back to the list
    // price either.
    EXPECT_EQ(rows.Row(0).Int(cxRCharge), 6500);
}

TEST_P(ReceptionScreen, TheNextTagFollowsTheStaffMemberChosenAtTheCounter)
{
    // Set before the screen opens. With this value the next tag comes from the series of the staff
    // member chosen in the main window.
    gSystemConfig.TagUseDiv = 1;
    // A series starting at 05 and a colour of its own make it visible whose tag a garment got.
    QueryRunner::Exec(db, QStringLiteral("Update Tb_User_TagInfo Set Current_Tag_No = '05001', Tag_Color = '00FFFF' Where User_Id = 'user1'"));
    TfLaundry01 *host = OpenCustomer(QStringLiteral("홍길동"), 501);
    ASSERT_NE(host, nullptr);
    TfrmLaundryRegisterFrame *reception = host->frmLaundryRegisterFrame;
    EXPECT_EQ(reception->lblTagNo->Caption(), "01-001");
    const int user1 = fMain->cbUserList->findData(QStringLiteral("user1"));
    // findData gives -1 for an unknown entry, and setting that index would clear the choice
    // instead of changing it.
    ASSERT_GE(user1, 0);
    fMain->cbUserList->setCurrentIndex(user1);
    EXPECT_TRUE(WaitFor([&] { return reception->lblTagNo->Caption() == QStringLiteral("05-001"); }, 10000));
    TouchGroup(1);
    // Owner, number and colour must come from the same staff member, so all three are read from
    // the new row.
    EXPECT_EQ(reception->Rows().Row(0).Text(cxTagUserId), "user1");
    EXPECT_EQ(reception->Rows().Row(0).Text(cxTagNo), "05001");
    EXPECT_EQ(reception->Rows().Row(0).Text(cxTagColor), "00FFFF");
}

TEST_P(ReceptionScreen, ATabThatChangedTheCustomerReloadsItAndTheTabInUseIsLoggedOnce)
{
    TfLaundry01 *host = OpenCustomer(QStringLiteral("홍길동"), 501);
    ASSERT_NE(host, nullptr);
    // A frame reports a change: every tab's panel shows the customer as the database has him now.
    QueryRunner::Exec(db, QStringLiteral("Update Tb_Customer Set Mileage = 7700 Where Id = 501"));
    // The message is posted and not handled at once, hence the wait. The modify tab is looked at
    // first because it is not the one in front and must be reloaded all the same.
    PostWindowMessage(host, UM_CUSTOMER_CHANGED, 0);
    EXPECT_TRUE(WaitFor([&] { return host->Frame(ltModify)->frmCustomer01->lblMileage->Caption() == QStringLiteral("7,700"); }, 10000));
    EXPECT_EQ(host->frmLaundryRegisterFrame->frmCustomer01->lblMileage->Caption(), "7,700");
    // That frame logged its own operation: leaving logs nothing more.
    Click(host->btnSysClose);
    // The log is written in the course of closing, so it is counted only after the screen has
    // gone.
    ASSERT_TRUE(WaitFor([&] { return Host() == nullptr; }, 10000));
    EXPECT_EQ(scalar("Select Count(*) From Tb_Customer_Job_Log"), 0);

    // A visit that only looked at the search tab is logged once, as a look-up.
    host = OpenCustomer(QStringLiteral("홍길동"), 501);
    ASSERT_NE(host, nullptr);
    Click(host->cxPageControl1->tabBar(), host->cxPageControl1->tabBar()->tabRect(ltSearch).center());
    Click(host->frmLaundrySearchFrame->frmCustomer01->btnDelete);
    ASSERT_TRUE(WaitFor([&] { return Host() == nullptr; }, 10000)) << "the panel's cross closes the screen";
    EXPECT_EQ(scalar("Select Count(*) From Tb_Customer_Job_Log Where Customer_Id = 501 And Job_Div = 9"), 1);
    // The total proves that the look-up is the only entry and that the reception tab, open for a
    // moment at the start, left none.
    EXPECT_EQ(scalar("Select Count(*) From Tb_Customer_Job_Log"), 1);
}

TEST_P(ReceptionScreen, ThreeGarmentsWithAServiceAPhotoAndATagSetByHandArePaidInCashWithChange)
{
    // A set of one shirt, the first set button; a technical item for the coat.
    QueryRunner::Exec(db, QStringLiteral("Update Tb_Tie_Group Set Sort_Seq = Sort_Seq + 1"));
    QueryRunner::Exec(db, QStringLiteral("Insert Into Tb_Tie_Group (Idx, Name, Sort_Seq) Values (9, '셔츠세트', 0)"));
    QueryRunner::Exec(db, QStringLiteral("Insert Into Tb_Tie_List (Group_Idx, Good_Idx, Service_Code, Good_Div, Tie_Charge, Sort_Seq)"
                                         " Values (9, 1, '00', 0, 3000, 1)"));
    // With all other technical items removed, the new one is sure to stand in row 0 of the
    // dialog's table.
    QueryRunner::Exec(db, QStringLiteral("Delete From Tb_Technical_Charge"));
    QueryRunner::Exec(db, QStringLiteral("Insert Into Tb_Technical_Charge (Idx, Name, Charge01, Sort_Seq) Values (31, '얼룩제거', 4000, 1)"));
    // Replaces the camera for the whole process, so the test can take a photo without a device. It
    // has to be taken back at the end.
    SetCameraFactory([] { return std::make_unique<StillCamera>(); });

    TfLaundry01 *host = OpenCustomer(QStringLiteral("홍길동"), 501);
    ASSERT_NE(host, nullptr);
    TfrmLaundryRegisterFrame *reception = host->frmLaundryRegisterFrame;
    const TReceptionModel &rows = reception->Rows();
    TReceptionGrid *grid = reception->cxGrid01;
    TouchSet(1);
    TouchGroup(3);
    TouchGroup(2);
    // Row 0 is the shirt of the set at 3000, row 1 the coat at 8000 and row 2 the third garment at
    // 3500. The touches below go by these positions.
    ASSERT_EQ(rows.RecordCount(), 3);

    // The coat's service cell: the technical item joins its dry cleaning.
    WhenModalShows(QStringLiteral("fRepairTechnicalChoice"), [](QWidget *modal) {
        auto *dialog = qobject_cast<TfRepairTechnicalChoice *>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        // Without a row there would be no rectangle to touch, so the table is checked first.
        ASSERT_GE(dialog->cxTable02->rowCount(), 1);
        const QModelIndex first = dialog->cxTable02->model()->index(0, 0);
        Click(dialog->cxTable02->viewport(), dialog->cxTable02->visualRect(first).center());
        Click(dialog->btnOk);
    });
    Click(grid->viewport(), grid->visualRect(grid->model()->index(1, cxProcName)).center());
    ASSERT_TRUE(WaitFor([&] { return rows.RecordCount() == 4; }, 10000));
    // The new line goes in directly behind the coat and shares its number 2, since it is work on
    // the same garment. The third garment moves from row 2 to row 3.
    EXPECT_EQ(rows.Row(2).Text(cxProcName), "얼룩제거");
    EXPECT_EQ(rows.Row(2).Int(cxTechnicalIdx), 31);
    EXPECT_EQ(rows.Row(2).Int(cxIdx), 2);

    // The coat's picture square: a photo from the camera.
    WhenModalShows(QStringLiteral("fGoodPhoto"), [](QWidget *modal) {
        auto *dialog = qobject_cast<TfGoodPhoto *>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        // The first frame arrives some time after the dialog opens. A capture before that would
        // have no picture to keep.
        ASSERT_TRUE(WaitFor([dialog] { return dialog->Camera() != nullptr && !dialog->Camera()->Frame().isNull(); }, 10000));
        Click(dialog->btnCapture);
        Click(dialog->btnSave);
    });
    // Rows have moved since the last painting. Repainting at once brings the button rectangles in
    // line with the present rows before one is read.
    grid->viewport()->repaint();
    const QRect picture = grid->ButtonRect(1, cxGoodName);
    ASSERT_FALSE(picture.isEmpty());
    Click(grid->viewport(), picture.center());
    ASSERT_TRUE(WaitFor([&] { return !rows.Row(1).Text(cxCapture01).isEmpty(); }, 10000));
    EXPECT_EQ(rows.Row(2).Text(cxCapture01), rows.Row(1).Text(cxCapture01)) << "on every line of the garment";
    // The photo is kept in the row as hex text, so it is turned back into bytes and decoded to
    // prove that a real JPEG was stored.
    EXPECT_FALSE(QImage::fromData(QByteArray::fromHex(rows.Row(1).Text(cxCapture01).toLatin1()), "JPG").isNull());

    // The third garment's tag set by hand.
    WhenModalShows(QStringLiteral("fTagSetting"), [](QWidget *modal) {
        auto *dialog = qobject_cast<TfTagSetting *>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        dialog->edTagNumber->clear();
        QTest::keyClicks(dialog->edTagNumber, QStringLiteral("01050"));
        Click(dialog->btnOk);
    });
    // The third garment is at row 3 now, behind the line added for the coat.
    Click(grid->viewport(), grid->visualRect(grid->model()->index(3, cxTagNo)).center());
    ASSERT_TRUE(WaitFor([&] { return rows.Row(3).Text(cxTagNo) == QStringLiteral("01050"); }, 10000));
    Screenshot(QStringLiteral("reception"), ScreenName(QStringLiteral("handed-over")));

    const qint64 total = reception->lblRegisterTotalAmt->Value1.toLongLong();
    // Shirt 3000, coat 8000, its technical item 4000 and the third garment 3500 make 18500. The
    // payment checks below build on this sum.
    ASSERT_EQ(total, 3000 + 8000 + 4000 + 3500);

    // "결제" opens the payment dialog with the reception; closed there, nothing is saved and
    // every garment stays.
    bool cancelled = false;
    WhenModalShows(QStringLiteral("fPaymentInfo01"), [&cancelled](QWidget *modal) {
        auto *dialog = qobject_cast<TfPaymentInfo01 *>(modal);
        // The dialog is still working when it first shows, so nothing in it is touched until it is
        // no longer busy.
        ASSERT_TRUE(WaitFor([dialog] { return !dialog->Busy(); }, 10000));
        Click(dialog->btnSysClose);
        cancelled = true;
    });
    Click(reception->btnOK);
    // The flag is set inside the handler while the dialog may still be closing. Waiting until no
    // modal window is left keeps the next touch on the button from being blocked.
    ASSERT_TRUE(WaitFor([&] { return cancelled && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_EQ(rows.RecordCount(), 4);
    EXPECT_EQ(rows.Row(3).Text(cxTagNo), "01050");
    EXPECT_EQ(scalar("Select Count(*) From Tb_Laundry"), 0);

    // Paid in cash with change: saved whole, the slip printed, then the drawer opened.
    QString notice, shownTotal, change;
    // Paying 20000 for 18500 gives 1500 change. Total and change are read while the dialog is
    // open, since it is gone by the time they are compared.
    WhenModalShows(QStringLiteral("fPaymentInfo01"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<TfPaymentInfo01 *>(modal);
        ASSERT_TRUE(WaitFor([dialog] { return !dialog->Busy(); }, 10000));
        shownTotal = dialog->lblRCharge->Caption();
        dialog->edPCharge->setFocus();
        // Selecting the whole text makes the typed amount replace what stands in the box.
        dialog->edPCharge->selectAll();
        QTest::keyClicks(dialog->edPCharge, QStringLiteral("20000"));
        change = dialog->lblMCharge->Caption();
        Screenshot(QStringLiteral("reception"), ScreenName(QStringLiteral("payment")));
        // The notice follows the save that this touch starts, so its reader is registered first.
        WhenAlertShows(notice);
        Click(dialog->btnOk);
    });
    Click(reception->btnOK);
    ASSERT_TRUE(WaitFor([&] { return rows.RecordCount() == 0 && !notice.isEmpty(); }, 10000)) << "the grid empties after the save";
    EXPECT_EQ(shownTotal, "18,500");
    EXPECT_EQ(change, "1,500");
    EXPECT_TRUE(notice.startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << notice.toStdString();
    EXPECT_EQ(reception->lblRegisterTotalAmt->Caption(), "0");

    // The slip lists the garments as it reads them back from the database on a connection of
    // its own, so it prints only what was committed; the drawer kick follows the slip.
    ASSERT_TRUE(printer->waitForDrawerKicks(1, 5000));
    const qint64 laundryIdx = scalar("Select Max(Idx) From Tb_Laundry");
    const Paper paper = printer->paper(48);
    const std::string slip = paper.texts().join(u'\n').toStdString();
    EXPECT_GE(paper.find(QStringLiteral("접수번호 : %1").arg(laundryIdx)), 0) << slip;
    EXPECT_GE(paper.find(QStringLiteral("얼룩제거")), 0) << slip;
    EXPECT_GE(paper.find(QStringLiteral("01-050")), 0) << slip;
    EXPECT_EQ(paper.drawerKicks, 1);
    // Both positions start at -1 for not found. The check on cut is needed for that reason: a
    // drawer position of 0 would be greater than -1 even if no cut had been printed.
    int cut = -1, drawer = -1;
    for (int i = 0; i < int(paper.commands.size()); ++i) {
        if (paper.commands[i].startsWith(QStringLiteral("cut")))
            cut = i;
        if (paper.commands[i].startsWith(QStringLiteral("drawer")))
            drawer = i;
    }
    EXPECT_GE(cut, 0);
    EXPECT_GT(drawer, cut) << "the drawer opens after the slip";

    // The database holds the whole reception: its row, the garments, their lines and photo,
    // the payment with one detail per line, the counters and the journal.
    EXPECT_EQ(scalar("Select Count(*) From Tb_Laundry Where Customer_Id = 501"), 1);
    // Garments and lines are counted apart: the coat is one garment with two lines, which gives
    // three garments here and four lines below.
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From Tb_Laundry_Good Where Laundry_Idx = %1").arg(laundryIdx)), 3);
    EXPECT_EQ(scalar("Select Count(*) From Tb_Laundry_Good Where Tag_No = '01001' And Tie_Group_Idx = 9"), 1) << "from the set";
    // A garment touched singly has no set, and that is stored as null and not as 0.
    EXPECT_EQ(scalar("Select Count(*) From Tb_Laundry_Good Where Tag_No = '01050' And Tie_Group_Idx Is Null"), 1) << "the tag set by hand";
    EXPECT_EQ(scalar("Select Count(*) From Tb_Laundry_Proc"), 4);
    EXPECT_EQ(scalar("Select Count(*) From Tb_Laundry_Proc Where Technical_Idx = 31 And Technical_Name = '얼룩제거' And RCharge = 4000"), 1);
    EXPECT_EQ(scalar("Select Count(*) From Tb_Laundry_Image I Join Tb_Laundry_Good G On G.Idx = I.Laundry_Good_Idx"
                     " Where G.Good_Group_Name = '코트' And I.Image_Data01 <> ''"), 1) << "the coat's photo";
    EXPECT_EQ(scalar("Select Count(*) From Tb_Payment"), 1);
    // The payment holds the 18500 due and not the 20000 handed over.
    EXPECT_EQ(scalar("Select Cash_Amt From Tb_Payment"), total) << "the change is not kept";
    // The amount is split over the four lines, and the sum of the parts has to give the payment
    // again, with no won lost in the split.
    EXPECT_EQ(scalar("Select Count(*) From Tb_Payment_Detail"), 4);
    EXPECT_EQ(scalar("Select Sum(Cash_Amt) From Tb_Payment_Detail"), total);
    // The customer came with a count of 3 and leaves three garments. Lines do not count, or the
    // technical item would make it 7.
    EXPECT_EQ(scalar("Select Stay_Count From Tb_Customer Where Id = 501"), 3 + 3);
    EXPECT_EQ(scalar("Select In_Amt From Tb_Customer Where Id = 501"), 0) << "paid in full";
    // The owner of the series is taken from the saved garment, so the check holds for whichever
    // staff member was active. The tag set by hand carries the series from 01050 on to 01051.
    EXPECT_EQ(QueryRunner::Scalar(db, QStringLiteral("Select Current_Tag_No From Tb_User_TagInfo Where User_Id = :U"),
                                  {{"U", scalarText("Select Tag_UserId From Tb_Laundry_Good Where Tag_No = '01050'")}})
                  .toString(),
              "01051")
        << "the series goes on after the last tag saved";
    // Each inserted row has to leave one journal entry under code 00, so the expected numbers
    // equal the row counts checked above.
    const struct {
        QString table;
        qint64 inserted;
    } journal[] = {{TableDiv::Laundry, 1}, {TableDiv::LaundryGood, 3}, {TableDiv::LaundryProc, 4},
                   {TableDiv::LaundryImage, 1}, {TableDiv::Payment, 1}, {TableDiv::PaymentDetail, 4}};
    for (const auto &expected : journal)
        EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From Tb_SyncData Where Table_Div = '%1' And Job_Code = '00'").arg(expected.table)),
                  expected.inserted)
            << "journal of table " << expected.table.toStdString();
    // Changes of an existing row go under code 01. At least one is asked for, since the counters
    // may be written in more than one step.
    EXPECT_GE(scalar(QStringLiteral("Select Count(*) From Tb_SyncData Where Table_Div = '%1' And Job_Code = '01'").arg(TableDiv::Customer)), 1)
        << "the customer's counters are journalled";
    EXPECT_EQ(scalar("Select Count(*) From Tb_Customer_Job_Log Where Customer_Id = 501 And Job_Div = 4"), 1);
    EXPECT_EQ(reception->lblTagNo->Caption(), "01-051");
    // The label shows the stored count of 6 only after the panel has loaded the customer again,
    // which happens after the save.
    EXPECT_TRUE(WaitFor([&] { return reception->frmCustomer01->lblStayCount->Caption() == QStringLiteral("6"); }, 10000))
        << "the screen shows the customer as the reception left him: "
        << reception->frmCustomer01->lblStayCount->Caption().toStdString();

    // The next garment asks whether the same customer goes on.
    WhenModalShows(QStringLiteral("fCustomerChoiceConfirm"), [](QWidget *modal) {
        Click(qobject_cast<TfCustomerChoiceConfirm *>(modal)->btnContinue);
    });
    TouchGroup(1);
    // The new garment takes the number the label announced, so the series in the grid and the one
    // in the database agree.
    EXPECT_EQ(rows.Row(0).Text(cxTagNo), "01051");
    // An empty factory ends the replacement, so the tests that follow do not get the still camera.
    SetCameraFactory({});
}

TEST_P(ReceptionScreen, AQuantityBelowOneIsRefusedAndCopiesTakeTagsOfTheirOwn)
{
    TfLaundry01 *host = OpenCustomer(QStringLiteral("홍길동"), 501);
    ASSERT_NE(host, nullptr);
    TfrmLaundryRegisterFrame *reception = host->frmLaundryRegisterFrame;
    const TReceptionModel &rows = reception->Rows();
    TReceptionGrid *grid = reception->cxGrid01;
    TouchGroup(3); // 코트, 8,000
    QString refusal;
    // One helper serves both buttons of the dialog: with repeat the number means further copies,
    // without it the new count of the row itself.
    const auto typeCount = [&](const QString &typed, bool repeat, bool refused) {
        WhenModalShows(QStringLiteral("fGoodCountInputKeyboard"), [typed, repeat, refused, &refusal](QWidget *modal) {
            auto *dialog = qobject_cast<TfGoodCountInputKeyboard *>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            dialog->edInput->clear();
            QTest::keyClicks(dialog->edInput, typed);
            // As with the amount, the refusal shows while the dialog is still open, so its reader
            // must be ready before the button is touched.
            if (refused)
                WhenAlertShows(refusal);
            Click(repeat ? dialog->btnRepeatAdd : dialog->btnCountChange);
        });
        const QModelIndex count = grid->model()->index(0, cxCount);
        grid->scrollTo(count);
        Click(grid->viewport(), grid->visualRect(count).center());
    };
    typeCount(QStringLiteral("0"), false, true);
    ASSERT_TRUE(WaitFor([&] { return !refusal.isEmpty(); }, 10000));
    EXPECT_EQ(refusal, "수량은 1 이상의 숫자로 입력해 주시기 바랍니다.");
    // A refused count leaves the row as it was, amount included, so no garment can end up with
    // zero pieces and no charge.
    EXPECT_EQ(rows.Row(0).Int(cxCount), 1);
    EXPECT_EQ(rows.Row(0).Int(cxNCharge), 8000);

    // The row stays a single one under its tag and only its count rises, so the amount becomes 3 *
    // 8000 = 24000 and the counter shows three pieces.
    typeCount(QStringLiteral("3"), false, false);
    ASSERT_TRUE(WaitFor([&] { return rows.Row(0).Int(cxCount) == 3; }, 10000));
    EXPECT_EQ(rows.Row(0).Int(cxNCharge), 24000);
    EXPECT_EQ(reception->lblRegisterCount->Caption(), "3");

    // Two copies join the first row, which gives three rows. Unlike a higher count, each copy is a
    // garment with its own tag.
    typeCount(QStringLiteral("2"), true, false);
    ASSERT_TRUE(WaitFor([&] { return rows.RecordCount() == 3; }, 10000));
    QStringList tags, keys;
    for (const TReceptionRow &row : rows.Rows()) {
        tags << row.Text(cxTagNo);
        keys << row.Text(cxCellMerge);
    }
    EXPECT_EQ(tags, QStringList({"01001", "01002", "01003"}));
    // A set drops repeated keys, so a size of 3 means all are different. Garments of one set share
    // a key, and copies must not, or one cross would delete them all.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 3) << "each copy has its own delete cross";
}

TEST_P(ReceptionScreen, TheMessageButtonSendsToTheCustomersMobileOnlyWithBothAgreements)
{
    // Only the agreement to advertising is withdrawn; the one to messages stays, so the refusal
    // can come from nothing else.
    QueryRunner::Exec(db, QStringLiteral("Update Tb_Customer Set Adv_RecvAgree = 0 Where Id = 502"));
    TfLaundry01 *host = OpenCustomer(QStringLiteral("김철수"), 502);
    ASSERT_NE(host, nullptr);
    QString refusal;
    WhenAlertShows(refusal);
    Click(host->frmLaundryRegisterFrame->frmCustomer01->btnSmsSend);
    ASSERT_TRUE(WaitFor([&] { return !refusal.isEmpty(); }, 10000));
    EXPECT_EQ(refusal, "광고수신을 거부한 고객입니다.");
    // The refusal must come before the sending screen opens, not inside it.
    EXPECT_EQ(ShownScreen(QStringLiteral("fMsgSend")), nullptr);

    // The other customer was stored with both agreements and serves as the counterpart, with the
    // same button and no refusal.
    host = OpenCustomer(QStringLiteral("홍길동"), 501);
    ASSERT_NE(host, nullptr);
    Click(host->frmLaundryRegisterFrame->frmCustomer01->btnSmsSend);
    // The sending screen opens through later events, so it is awaited before its widget is taken.
    ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fMsgSend")) != nullptr; }, 10000));
    auto *send = qobject_cast<TfMsgSend *>(ShownScreen(QStringLiteral("fMsgSend"))->widget());
    ASSERT_NE(send, nullptr);
    // Row 0 is read next, so the list must have at least one row.
    ASSERT_GE(send->Recipients().RowCount(), 1);
    // The number was stored as 01055556666 and arrives with dashes, in the form the customer panel
    // displays.
    EXPECT_EQ(send->Recipients().Row(0).Phone, "010-5555-6666") << "as the panel shows it";
    EXPECT_EQ(send->Recipients().Row(0).CustomerId, 501);
    EXPECT_EQ(send->Recipients().Row(0).Name, "홍길동");
    EXPECT_EQ(send->Recipients().Count(), 1);
}

// Runs every test above once in each of the two designs, with DesignName supplying the ending that
// tells the runs apart in the results.
INSTANTIATE_TEST_SUITE_P(Designs, ReceptionScreen, ::testing::Values(kNormal, kWide), DesignName);
