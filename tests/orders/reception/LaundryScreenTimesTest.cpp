// The screens a clerk waits on, timed as the clerk meets them on the real display, on a shop
// with a regular of five years (500 receptions, 2,000 garments): the laundry screen and its taps,
// the whole wardrobe and the shop-wide search. Each figure is the tap to the screen's first paint
// and to the still screen (its last paint before it stays unchanged), with the main thread's
// processor time between; a tap whose notice stands its own second is split at the notice. Each
// case checks what the screen shows and prints its figures; the figures are for a person to read
// beside earlier runs, never a pass or fail.
#include "gui/MainWindowSession.h"
#include "gui/PaintClock.h"
#include "PrinterFixture.h"
#include "ReceiptPrinterSim.h"
#include "WaitFor.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "customers/uCustomer04.h"
#include "orders/modify/uLaundryListFrame.h"
#include "integrated/completion/uIntrGarmentModel.h"
#include "integrated/completion/uLaundryIntrComplete.h"
#include "integrated/completion/uLaundryIntrWadrobeFrame.h"
#include "integrated/orders/uLaundryIntrSearch.h"
#include "orders/modify/uLaundryListModel.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uGoodsPanel.h"
#include "orders/reception/uLaundry01.h"
#include "orders/reception/uLaundry01Tabs.h"
#include "orders/reception/uLaundryRegisterFrame.h"
#include "orders/reception/uReceptionModel.h"
#include "orders/transactions/uPaymentInfo01.h"
#include "uikit/uVoStaticText.h"
#include "uikit/uAlertBox.h"
#include "orders/release/uLaundryGarmentFrame.h"
#include "orders/release/uLaundryGarmentModel.h"
#include "routines/uFunctionConfig.h"
#include "shell/uMain.h"
#include "shell/uMainMenu.h"
#include "shell/uMenuTile.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoPngButton.h"
#include "uikit/uVoShapePanel.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// The counts the cases expect are worked out from these: 500 receptions of 4 garments make 2,000
// garments, with one service line each. Keep kReceptions a multiple of 20, since the unpaid count
// divides it by 20.
constexpr qint64 kCustomer = 501;
constexpr int kReceptions = 500;
constexpr int kGarmentsEach = 4;

// Prints what the clock holds for the last tap, so call it after WaitStill and before the next
// Tap. The extra text is appended as it stands and brings its own leading comma.
void printFigure(const char *what, const PaintClock &clock, const QString &extra = QString())
{
    std::printf("[screen time] %-44s first paint %5lld ms, still %5lld ms, main thread %5lld ms CPU%s\n", what,
                static_cast<long long>(clock.FirstPaintMs()), static_cast<long long>(clock.StillMs()),
                static_cast<long long>(clock.CpuMs()), qPrintable(extra));
    // Flushed at once so that the figure is on record even if a later step hangs or crashes.
    std::fflush(stdout);
}

// A tap whose notice stands its own time: up to the notice's showing, the notice, and from its
// end to the still screen.
void printNoticeFigure(const char *what, const PaintClock &clock)
{
    // The clock's times all count from the tap, so the parts are differences. A notice shown at
    // 300 ms and gone at 1300 ms, with the screen still at 1500 ms, prints as 300, 1000 and 200.
    std::printf("[screen time] %-44s to the notice %5lld ms, notice %5lld ms, after it to still %5lld ms,"
                " main thread %5lld ms CPU\n",
                what, static_cast<long long>(clock.NoticeShownMs()),
                static_cast<long long>(clock.NoticeEndMs() - clock.NoticeShownMs()),
                static_cast<long long>(clock.StillMs() - clock.NoticeEndMs()), static_cast<long long>(clock.CpuMs()));
    std::fflush(stdout);
}

} // namespace

// Builds the shop's data in the database, opens screens as a clerk would and times them. A
// measured step has a fixed order: arm any handler for a box that will show, call clock.Tap with
// the class of the screen whose paint counts, click, then WaitStill with the condition that tells
// the work is done. The figures are read only after that. Expected row counts are asked of the
// database, so the screen is checked against the stored data.
class LaundryScreenTimes : public MainWindowSession
{
protected:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        // A failed ASSERT in the base leaves only the base's own SetUp, so this one has to stop
        // itself before it uses a window that may not be there.
        if (HasFatalFailure())
            return;
        gSystemConfig.ScreenDesign = 0;
        // The unpaid lines below are the outstanding tab's: no alert over the opening.
        gSystemConfig.PayAlert01 = 0;
        gSystemConfig.PayAlert02 = 0;
        // A blinking cursor repaints its box twice a second: the screen would never be still.
        QApplication::setCursorFlashTime(0);
        // The simulated printer comes first because the settings below need the port it listens
        // on.
        printer = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
        PrinterFixture::SetTcpPrinter(printer->port());
        PrinterFixture::SetSafeBox(QString(), 1);
        ASSERT_TRUE(SelectSafeBox());
        db.DBOpen();
        // Needs the open connection. The history is in place before any case opens a screen, so no
        // case times the inserts.
        addLongHistory();
    }
    void TearDown() override
    {
        // A case that stopped halfway may leave garments in the reception; they are cleared before
        // the base takes the window down. Host() is null when the laundry screen is not the one
        // shown.
        if (TfLaundry01 *host = Host())
            host->frmLaundryRegisterFrame->Table01Clear();
        db.Release();
        MainWindowSession::TearDown();
    }

    // Five years of receptions of four garments each, one every three or four days up to
    // yesterday (a reception of today would have the slip ask about the day's other ones):
    // the last three receptions still received, the seven before completed and in the shop,
    // the rest released; every twentieth reception unpaid.
    void addLongHistory()
    {
        QueryRunner::Exec(db, QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Status, Customer_Prop, Sms_RecvAgree,"
                                             " Adv_RecvAgree, Visit_Count) Values (:Id, '단골손님', '01055556666', 0, 1, 1, 1, :Visits)"),
                          {{"Id", kCustomer}, {"Visits", kReceptions}});
        // Yields k from 0 up to and including the number put in, so callers pass the count less
        // one: 499 gives 500 rows.
        const QString numbers = QStringLiteral("With Recursive n(k) As (Select 0 Union All Select k + 1 From n Where k < %1) ");
        // The first marker is the number of receptions and the second the row. In whole numbers,
        // row 499 gives 1 + 0 = 1 day ago, which is yesterday, and row 0 gives 1 + 499 * 1826 /
        // 500 = 1823 days ago. The leading 1 keeps every reception off today.
        const QString day = QStringLiteral("date('now', 'localtime', printf('-%d days', 1 + (%1 - 1 - %2) * 1826 / %1))");
        // The arg() on the second literal fills that literal alone, not the joined text, so its %1
        // is the date expression, used for the reception day and both times. Receptions get the
        // numbers 1000 to 1499.
        QueryRunner::Exec(db, numbers.arg(kReceptions - 1)
                                  + QStringLiteral("Insert Into Tb_Laundry (Idx, Customer_Id, Recv_Date, Reg_Id, Reg_Time, Modify_Time,"
                                                   " Modify_Id) Select 1000 + k, :Id, %1, 'admin', %1 || ' 10:00:00', %1 || ' 10:00:00',"
                                                   " 'admin' From n").arg(day.arg(kReceptions).arg(QStringLiteral("k"))),
                          {{"Id", kCustomer}});
        // The first matching branch wins, so the order counts: receptions 497 to 499 are '00', 490
        // to 496 are '03' and all below are '04'.
        const QString status = QStringLiteral("Case When g.r >= %1 Then '00' When g.r >= %2 Then '03' Else '04' End")
                                   .arg(kReceptions - 3).arg(kReceptions - 10);
        // Whole-number division shares out the garments: k 0 to 3 go to reception 1000, and k 1999
        // goes to 1499. Within a reception the tags run from 1 to 4. A Case without an Else gives
        // Null, so a '00' garment has no completion time and only a '04' garment has an out time.
        QueryRunner::Exec(db, numbers.arg(kReceptions * kGarmentsEach - 1)
                                  + QStringLiteral("Insert Into Tb_Laundry_Good (Idx, Laundry_Idx, Laundry_Status, Good_Group_Idx, Good_Idx,"
                                                   " Good_Group_Name, Good_Name, Color_Name, Color_Rgb, Tag_Color, Tag_No, Tag_UserId,"
                                                   " Recv_Date, Recv_Time, Out_Schedule_Date, Completion_Time, Out_Time, Good_Count,"
                                                   " Reg_Id, Reg_Time, Modify_Time, Modify_Id)"
                                                   " Select 100000 + g.k, 1000 + g.r, %1, 1, 1, '상의', '셔츠', '흰색', 'FFFFFF', 'FFFF00',"
                                                   " g.k % %2 + 1, 'admin', l.Recv_Date, l.Reg_Time, date(l.Recv_Date, '+3 days'),"
                                                   " Case When %1 <> '00' Then l.Recv_Date || ' 15:00:00' End,"
                                                   " Case When %1 = '04' Then l.Recv_Date || ' 18:00:00' End, 1, 'admin', l.Reg_Time,"
                                                   " l.Reg_Time, 'admin'"
                                                   " From (Select k, k / %2 As r From n) g Join Tb_Laundry l On l.Idx = 1000 + g.r")
                                        .arg(status).arg(kGarmentsEach),
                          {});
        // One service line per garment, under the garment's own number, so counting lines is
        // counting garments. Unpaid are receptions 1000, 1020 and so on to 1480, which is 25
        // receptions or 100 lines. All of them lie below the 490 mark and are released, so the
        // unpaid lines and the lines in the shop do not overlap.
        QueryRunner::Exec(db, QStringLiteral("Insert Into Tb_Laundry_Proc (Idx, Laundry_Good_Idx, Service_Code, Service_Name, NCharge,"
                                             " RCharge, Vat, Mileage_Div, IAmt, Recv_Time, Cancel_YN, Reg_Id, Reg_Time, Modify_Time,"
                                             " Modify_Id)"
                                             " Select g.Idx, g.Idx, '00', '드라이', 5000, 5000, 454, 1,"
                                             " Case When (g.Laundry_Idx - 1000) % 20 = 0 Then 0 Else 5000 End, g.Recv_Time, 0, 'admin',"
                                             " g.Reg_Time, g.Reg_Time, 'admin' From Tb_Laundry_Good g"),
                          {});
    }
    // A wardrobe at a large shop's scale beside the regular's: a thousand other customers of one
    // reception each, its four garments completed within the last five weeks and hung in one of
    // 200 slots (a shop of a million garments holds about 4,000 so).
    void addWardrobe()
    {
        // The others keep to number ranges of their own: customers from 10000, receptions from
        // 20000, garments from 300000. The regular's receptions end at 1499 and the garments at
        // 101999, so nothing collides.
        constexpr int kOthers = 1000;
        const QString numbers = QStringLiteral("With Recursive n(k) As (Select 0 Union All Select k + 1 From n Where k < %1) ");
        QueryRunner::Exec(db, numbers.arg(kOthers - 1)
                                  + QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Status, Customer_Prop, Sms_RecvAgree,"
                                                   " Adv_RecvAgree, Visit_Count) Select 10000 + k, '손님' || k, printf('0107%07d', k), 0, 1,"
                                                   " 1, 1, 1 From n"),
                          {});
        // The inner Select works out the day once for the three columns that use it. It runs from
        // 3 to 37 days ago, so completion two days later falls between 1 and 35 days ago and never
        // in the future.
        QueryRunner::Exec(db, numbers.arg(kOthers - 1)
                                  + QStringLiteral("Insert Into Tb_Laundry (Idx, Customer_Id, Recv_Date, Reg_Id, Reg_Time, Modify_Time,"
                                                   " Modify_Id) Select 20000 + k, 10000 + k, d, 'admin', d || ' 11:00:00', d || ' 11:00:00',"
                                                   " 'admin' From (Select k, date('now', 'localtime', printf('-%d days', 3 + k % 35)) As d"
                                                   " From n)"),
                          {});
        // Garments k 0 to 3 belong to reception 20000, 4 to 7 to 20001 and so on. The slot is 1 +
        // k % 200, so 4,000 garments fill slots 1 to 200 with 20 in each. Tags run from 5000 to
        // 8999, clear of the regular's 1 to 4.
        QueryRunner::Exec(db, numbers.arg(kOthers * kGarmentsEach - 1)
                                  + QStringLiteral("Insert Into Tb_Laundry_Good (Idx, Laundry_Idx, Laundry_Status, Good_Group_Idx, Good_Idx,"
                                                   " Good_Group_Name, Good_Name, Color_Name, Color_Rgb, Tag_Color, Tag_No, Tag_UserId,"
                                                   " Recv_Date, Recv_Time, Out_Schedule_Date, Completion_Time, Wardrobe_No, Good_Count,"
                                                   " Reg_Id, Reg_Time, Modify_Time, Modify_Id)"
                                                   " Select 300000 + n.k, l.Idx, '03', 1, 1, '상의', '셔츠', '흰색', 'FFFFFF', 'FFFF00',"
                                                   " 5000 + n.k, 'admin', l.Recv_Date, l.Reg_Time, date(l.Recv_Date, '+3 days'),"
                                                   " date(l.Recv_Date, '+2 days') || ' 15:00:00', 1 + n.k % 200, 1, 'admin', l.Reg_Time,"
                                                   " l.Reg_Time, 'admin' From n Join Tb_Laundry l On l.Idx = 20000 + n.k / %1")
                                        .arg(kGarmentsEach),
                          {});
        // The Where keeps to the garments just added; without it the regular's garments would be
        // given a second service line. These lines are all paid in full, so they add nothing
        // unpaid.
        QueryRunner::Exec(db, QStringLiteral("Insert Into Tb_Laundry_Proc (Idx, Laundry_Good_Idx, Service_Code, Service_Name, NCharge,"
                                             " RCharge, Vat, Mileage_Div, IAmt, Recv_Time, Cancel_YN, Reg_Id, Reg_Time, Modify_Time,"
                                             " Modify_Id)"
                                             " Select g.Idx, g.Idx, '00', '드라이', 5000, 5000, 454, 1, 5000, g.Recv_Time, 0, 'admin',"
                                             " g.Reg_Time, g.Reg_Time, 'admin' From Tb_Laundry_Good g Where g.Idx >= 300000"),
                          {});
    }
    // For queries about the regular, which name :Id; the one below is for queries over the whole
    // shop and binds nothing.
    qint64 scalar(const QString &sql) { return QueryRunner::Scalar(db, sql, {{"Id", kCustomer}}).toLongLong(); }
    qint64 shopScalar(const QString &sql) { return QueryRunner::Scalar(db, sql, {}).toLongLong(); }

    // Looked up anew at each call and not kept, because the screen can be closed and replaced.
    // Null when no laundry screen is shown.
    TfLaundry01 *Host() const
    {
        QMdiSubWindow *sub = ShownScreen(QStringLiteral("fLaundry01"));
        return sub ? qobject_cast<TfLaundry01 *>(sub->widget()) : nullptr;
    }
    bool Opened() const
    {
        TfLaundry01 *host = Host();
        // The customer alone is not enough: the modify frame must also have been made and Timer1
        // must have stopped. Otherwise a quiet moment halfway through the opening could be taken
        // for the finished screen.
        return host && host->frmLaundryRegisterFrame->frmCustomer01->CustomerId() == kCustomer
               && host->frmLaundryModifyFrame && !host->Timer1->isActive();
    }
    TfLaundry01 *OpenCustomer()
    {
        // Started before the search for the customer, so the opening figure includes the search.
        clock.Tap(fMain, &TfLaundry01::staticMetaObject);
        SearchCustomer(QStringLiteral("단골손님"));
        const bool opened = clock.WaitStill([this] { return Opened(); });
        EXPECT_TRUE(opened) << "last painted: " << clock.LastPainted() << ", " << Screenshot(QStringLiteral("failures"), QStringLiteral("times-open")).toStdString();
        // Null when the screen did not get ready in time, so each caller must check before using
        // the host.
        return opened ? Host() : nullptr;
    }
    // The garments a garment tab lists once its list is in.
    int TabRows(TfLaundry01 *host, int tab, TLaundryTabFrame *frame, qint64 expected)
    {
        // Not every tab frame is a garment frame; any other is recorded as a failure and gives -1,
        // which matches no row count.
        auto *garments = dynamic_cast<TfrmLaundryGarmentFrame *>(frame);
        EXPECT_NE(garments, nullptr);
        if (!garments)
            return -1;
        QTabBar *bar = host->cxPageControl1->tabBar();
        // Started directly before the click, after the tab bar has been looked up, so that only
        // the tap's own work is timed.
        clock.Tap(fMain, &TfLaundry01::staticMetaObject);
        Click(bar, bar->tabRect(tab).center());
        // Waits for the exact number, not for any row, so a list still being filled does not end
        // the timing. On a timeout the failure tells how many rows were there.
        EXPECT_TRUE(clock.WaitStill([&] { return garments->Model()->RowCount() == expected; }))
            << "tab " << tab << " lists " << garments->Model()->RowCount();
        return garments->Model()->RowCount();
    }

    // Touches the goods group's button as the clerk does; true once its garment is listed.
    bool TouchGroup(TfLaundry01 *host, int number)
    {
        TfrmLaundryRegisterFrame *reception = host->frmLaundryRegisterFrame;
        TGoodsPanel *panel = reception->cxPageControl1;
        // The page is turned to first, because a group button has to be on the page shown to be
        // clicked.
        panel->SetPage(TGoodsPanel::pgGoodsA);
        // Taken before the click: the garment counts as listed once the number has grown, whatever
        // the reception held already.
        const int before = reception->Rows().RecordCount();
        Click(panel->GroupNameButton(number));
        return WaitFor([&] { return reception->Rows().RecordCount() > before; }, 5000);
    }
    // Reads the next alert box's text once it shows; it closes by itself.
    static void WhenAlertShows(QString &text)
    {
        // Only arms the handler and returns, so call it before the click that raises the alert.
        // The text is written later through the reference, so the caller's string must still exist
        // then.
        WhenModalShows(QStringLiteral("fAlertBox"), [&text](QWidget *modal) {
            text = qobject_cast<TfAlertBox *>(modal)->pClient->Caption();
        });
    }
    // Reads the next alert box's text once it shows and lets it stand until it closes itself.
    static void WhenAlertShowsItsTime(QString &text)
    {
        WhenModalShows(QStringLiteral("fAlertBox"), [&text](QWidget *modal) {
            text = qobject_cast<TfAlertBox *>(modal)->pClient->Caption();
            // The box may be deleted while it is waited for. The guarded pointer turns null in
            // that case, which counts as closed, where a plain pointer would be left dangling.
            QPointer<QWidget> box(modal);
            // Staying in the handler until the box has gone lets the notice run its full time,
            // which printNoticeFigure needs for its middle part.
            EXPECT_TRUE(WaitFor([&] { return !box || !box->isVisible(); }, 5000)) << "the notice closes by itself";
        });
    }
    // The reception saved, its notice gone and the screen still again.
    bool SavedAndStill(TfLaundry01 *host, const QString &notice)
    {
        // All three are needed. The reception held a garment, so no rows means it was cleared; the
        // notice's text shows that the alert really came; and with no modal window left the notice
        // is over. The notice is passed by reference and is still empty when the waiting starts.
        return clock.WaitStill([&] {
            return host->frmLaundryRegisterFrame->Rows().RecordCount() == 0 && !notice.isEmpty()
                   && !QApplication::activeModalWidget();
        });
    }

    TDBConnection db;
    std::unique_ptr<ReceiptPrinterSim> printer;
    PaintClock clock;
};

// Works through the laundry screen's tabs in one opening. Each count from the database is first
// held against the number the history should give, so wrong test data fails there and is not
// blamed on the screen.
TEST_F(LaundryScreenTimes, ALongHistoryCustomersScreenAndItsListsShowEveryGarmentTheyHold)
{
    TfLaundry01 *host = OpenCustomer();
    ASSERT_NE(host, nullptr);
    printFigure("open for a regular of 500 receptions", clock);

    // In the shop: the three receptions still received and the seven completed.
    const qint64 inShop = scalar("Select Count(*) From Tb_Laundry_Proc p Join Tb_Laundry_Good g On g.Idx = p.Laundry_Good_Idx"
                                 " Join Tb_Laundry l On l.Idx = g.Laundry_Idx Where l.Customer_Id = :Id"
                                 " And g.Laundry_Status In ('00', '01', '02', '03')");
    // Three receptions still received and seven completed, four garments each: 40 lines.
    ASSERT_EQ(inShop, 10 * kGarmentsEach);
    TabRows(host, ltRelease, host->frmLaundryReleaseFrame, inShop);
    printFigure("release tab (40 lines in the shop)", clock);

    // Unpaid: every twentieth reception.
    const qint64 unpaid = scalar("Select Count(*) From Tb_Laundry_Proc p Join Tb_Laundry_Good g On g.Idx = p.Laundry_Good_Idx"
                                 " Join Tb_Laundry l On l.Idx = g.Laundry_Idx Where l.Customer_Id = :Id And p.IAmt < p.RCharge");
    // 500 / 20 = 25 unpaid receptions of four garments: 100 lines.
    ASSERT_EQ(unpaid, kReceptions / 20 * kGarmentsEach);
    TabRows(host, ltPayment, host->frmLaundryPaymentFrame, unpaid);
    printFigure("outstanding tab (100 unpaid lines)", clock);

    // The modify tab opens on today's receptions, then the clerk asks for the last twelve months.
    auto *modify = dynamic_cast<TfrmLaundryListFrame *>(host->frmLaundryModifyFrame);
    ASSERT_NE(modify, nullptr);
    QTabBar *bar = host->cxPageControl1->tabBar();
    clock.Tap(fMain, &TfLaundry01::staticMetaObject);
    Click(bar, bar->tabRect(ltModify).center());
    ASSERT_TRUE(clock.WaitStill([&] { return host->cxPageControl1->currentIndex() == ltModify; }));
    printFigure("modify tab (today's receptions)", clock, QStringLiteral(", %1 rows").arg(modify->Rows().rowCount()));
    // The period is chosen before the clock starts, so the figure covers the search alone.
    Click(modify->btnDate[5]);
    const qint64 year = scalar("Select Count(*) From Tb_Laundry_Proc p Join Tb_Laundry_Good g On g.Idx = p.Laundry_Good_Idx"
                               " Join Tb_Laundry l On l.Idx = g.Laundry_Idx Where l.Customer_Id = :Id"
                               " And l.Recv_Date >= date('now', 'localtime', '-12 months')");
    // Receptions are about 3.65 days apart, so a year holds about 100 of them or 400 lines. The
    // bound makes sure the search has a long list to show.
    ASSERT_GT(year, 300);
    clock.Tap(fMain, &TfLaundry01::staticMetaObject);
    Click(modify->btnSearch);
    // The wait asks only for a first row and a still screen; the full number is checked below,
    // after the figure is printed, so a short list still leaves its figure.
    EXPECT_TRUE(clock.WaitStill([&] { return modify->Rows().rowCount() > 0; }));
    printFigure("modify tab, twelve months' search", clock, QStringLiteral(", %1 rows").arg(modify->Rows().rowCount()));
    EXPECT_GE(modify->Rows().rowCount(), year);
}

TEST_F(LaundryScreenTimes, APostpaidReceptionWithoutSlipIsSavedAndTheScreenComesBackForTheNextGarment)
{
    TfLaundry01 *host = OpenCustomer();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(TouchGroup(host, 1));
    // Counted after the garment is touched and before the save, so the check for one more shows
    // that the save, and not the touch, stored exactly one reception.
    const qint64 before = scalar("Select Count(*) From Tb_Laundry Where Customer_Id = :Id");
    QString notice;
    // Armed before the clock starts and before the click, so that arming it is not timed and the
    // notice cannot show unread.
    WhenAlertShowsItsTime(notice);
    clock.Tap(fMain, &TfLaundry01::staticMetaObject);
    Click(host->frmLaundryRegisterFrame->btnNoPrint);
    ASSERT_TRUE(SavedAndStill(host, notice)) << Screenshot(QStringLiteral("failures"), QStringLiteral("times-noprint")).toStdString();
    // Only the beginning is compared, so the notice may go on with further text.
    EXPECT_TRUE(notice.startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << notice.toStdString();
    EXPECT_EQ(scalar("Select Count(*) From Tb_Laundry Where Customer_Id = :Id"), before + 1);
    // The notice's length is the difference of these two, so they must be in order before the
    // figure is printed.
    ASSERT_GE(clock.NoticeEndMs(), clock.NoticeShownMs());
    printNoticeFigure("후불(미인쇄)", clock);
}

TEST_F(LaundryScreenTimes, AReceptionPaidInCashPrintsItsSlipAndTheScreenComesBackForTheNextGarment)
{
    TfLaundry01 *host = OpenCustomer();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(TouchGroup(host, 1));
    QString notice;
    // Runs while the payment dialog is open, which is during the click on the reception's button
    // at the end. Choosing the payment is not timed: the clock starts inside, just before the
    // dialog's own button is pressed.
    WhenModalShows(QStringLiteral("fPaymentInfo01"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<TfPaymentInfo01 *>(modal);
        // A failed ASSERT leaves only this handler, not the whole case. The amount is read further
        // down, so the dialog has to have finished its own work first.
        ASSERT_TRUE(WaitFor([dialog] { return !dialog->Busy(); }, 5000));
        // The caption shows that this button prints the slip, which the printer check at the end
        // relies on.
        EXPECT_EQ(dialog->btnOk->UpCaption(), "접수증인쇄");
        // Paid in cash, the amount due exactly.
        dialog->edPCharge->setFocus();
        dialog->edPCharge->selectAll();
        // The label shows the amount with thousands separators, so "5,000" is typed as 5000. The
        // field was selected just above, so the typing replaces what it held.
        QTest::keyClicks(dialog->edPCharge, dialog->lblRCharge->Caption().remove(u','));
        // Armed from within the payment dialog's handler, since the notice comes only after that
        // dialog's button is pressed.
        WhenAlertShowsItsTime(notice);
        clock.Tap(fMain, &TfLaundry01::staticMetaObject);
        Click(dialog->btnOk);
    });
    Click(host->frmLaundryRegisterFrame->btnOK);
    ASSERT_TRUE(SavedAndStill(host, notice)) << Screenshot(QStringLiteral("failures"), QStringLiteral("times-print")).toStdString();
    EXPECT_TRUE(notice.startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << notice.toStdString();
    // The paper cut shows that the slip reached the printer. It has its own wait because printing
    // may end after the screen is already still.
    EXPECT_TRUE(printer->waitForCuts(1, 5000)) << "the reception slip";
    ASSERT_GE(clock.NoticeEndMs(), clock.NoticeShownMs());
    printNoticeFigure("접수증인쇄", clock);
}

TEST_F(LaundryScreenTimes, TheCustomersCardSavedFromTheLaundryScreenReturnsToItWithTheChange)
{
    TfLaundry01 *host = OpenCustomer();
    ASSERT_NE(host, nullptr);
    Click(host->frmLaundryRegisterFrame->frmCustomer01->btnModify);
    TfCustomer04 *card = nullptr;
    // The lambda sets card as it looks, so after the wait it points at the card found last. No
    // modal window may be open, as one would keep the clicks from the card.
    ASSERT_TRUE(WaitFor([&] {
        QMdiSubWindow *sub = ShownScreen(QStringLiteral("fCustomer04"));
        card = sub ? qobject_cast<TfCustomer04 *>(sub->widget()) : nullptr;
        return card && !QApplication::activeModalWidget();
    }, 10000));
    // The condition is simply true, so this waits for stillness alone and lets the card's opening
    // finish before the save is timed.
    ASSERT_TRUE(clock.WaitStill([] { return true; }));
    card->edName->setText(QStringLiteral("단골손님님"));
    QString notice;
    // This variant does not wait for the box to go, so the case prints the plain figure and not
    // the one split at the notice.
    WhenAlertShows(notice);
    // The class given is the laundry screen's although the click is on the card: the first paint
    // that counts is that of the screen returned to.
    clock.Tap(fMain, &TfLaundry01::staticMetaObject);
    Click(card->btnOK);
    // The card being gone is not enough; the laundry screen must also be the active one again,
    // with the notice read and closed.
    ASSERT_TRUE(clock.WaitStill([&] {
        return !notice.isEmpty() && !ShownScreen(QStringLiteral("fCustomer04")) && !QApplication::activeModalWidget()
               && ActiveScreenName() == QLatin1String("fLaundry01");
    })) << Screenshot(QStringLiteral("failures"), QStringLiteral("times-card")).toStdString();
    // Both the stored name and the label are checked, since a saved name could still leave the old
    // one showing on the laundry screen.
    EXPECT_EQ(QueryRunner::Scalar(db, QStringLiteral("Select Name From Tb_Customer Where Id = 501"), {}).toString(), "단골손님님");
    EXPECT_EQ(host->frmLaundryRegisterFrame->frmCustomer01->lblCustomerName->Caption(), "단골손님님");
    printFigure("customer's 저장 back to the laundry screen, its notice closed at once", clock);
}

TEST_F(LaundryScreenTimes, TheWholeWardrobeListsEveryCompletedGarmentInTheShop)
{
    // Added before the screen opens, and only in this case, so the other cases keep the regular's
    // history alone.
    addWardrobe();
    auto *screen = OpenScreen<TfLaundryIntrComplete>({QStringLiteral("세탁물완성/옷장관리")}, QStringLiteral("fLaundryIntrComplete"));
    ASSERT_NE(screen, nullptr);
    TfrmLaundryIntrWadrobeFrame *tab = screen->frmLaundryIntrWadrobeFrame;
    QTabBar *bar = screen->cxPageControl1->tabBar();
    clock.Tap(fMain, &TfLaundryIntrComplete::staticMetaObject);
    Click(bar, bar->tabRect(2).center());
    ASSERT_TRUE(clock.WaitStill([&] { return screen->cxPageControl1->currentIndex() == 2; }));
    // The tab starts empty and fills only on request, so the rows counted below come from the
    // button and not from opening the tab.
    ASSERT_EQ(tab->Model()->RowCount(), 0);
    // The regular's seven receptions completed and waiting in the wardrobe, and the others'.
    const qint64 completed = shopScalar("Select Count(*) From Tb_Laundry_Proc p Join Tb_Laundry_Good g On g.Idx = p.Laundry_Good_Idx"
                                    " Where g.Laundry_Status = '03'");
    // Seven receptions of the regular and a thousand of the others, four garments each: at least
    // 4,028 lines.
    ASSERT_GE(completed, (7 + 1000) * kGarmentsEach);
    clock.Tap(fMain, &TfLaundryIntrComplete::staticMetaObject);
    Click(tab->btnAllWadrobe);
    // The exact number is waited for, as a list this long could pause while only part of it is in.
    EXPECT_TRUE(clock.WaitStill([&] { return tab->Model()->RowCount() == completed && !QApplication::activeModalWidget(); }))
        << "lists " << tab->Model()->RowCount() << " of " << completed;
    printFigure("전체옷장 조회", clock, QStringLiteral(", %1 rows").arg(tab->Model()->RowCount()));
}

TEST_F(LaundryScreenTimes, TheShopWideSearchOpensFromTheMenuAndListsTheYearsGarments)
{
    Click(fMain->btnMenu);
    ASSERT_TRUE(WaitFor([] { return fMain->frmMainMenu->isVisible(); }, 10000));
    // This tap is not for a figure: with a condition that is true at once, it only waits until the
    // menu has stopped painting, so that none of it counts in the opening below.
    clock.Tap(fMain, &TfLaundryIntrSearch::staticMetaObject);
    ASSERT_TRUE(clock.WaitStill([] { return true; }, 5000)) << "last painted: " << clock.LastPainted();
    TMenuTile *tile = nullptr;
    // The tile is found by its caption among the visible ones only, as a hidden tile could not be
    // clicked. If none matches, tile stays null and the check below stops the case.
    for (TMenuTile *each : fMain->frmMainMenu->findChildren<TMenuTile *>())
        if (each->isVisible() && each->Caption() == QStringLiteral("통합조회"))
            tile = each;
    ASSERT_NE(tile, nullptr);
    // Started again here, which leaves the menu's painting and the search for the tile out of the
    // figure.
    clock.Tap(fMain, &TfLaundryIntrSearch::staticMetaObject);
    Click(tile);
    TfLaundryIntrSearch *screen = nullptr;
    // The lambda sets screen anew at each look. It stays null until the screen is shown, which is
    // why the failure text below tests it before reading the number of users.
    ASSERT_TRUE(clock.WaitStill([&] {
        QMdiSubWindow *sub = ShownScreen(QStringLiteral("fLaundryIntrSearch"));
        screen = sub ? qobject_cast<TfLaundryIntrSearch *>(sub->widget()) : nullptr;
        // More than one entry means that the list of users has been filled, not just begun.
        return screen && screen->cbUserId->count() > 1 && !QApplication::activeModalWidget();
    })) << "last painted: " << clock.LastPainted() << ", users " << (screen ? screen->cbUserId->count() : -1) << ", "
        << Screenshot(QStringLiteral("failures"), QStringLiteral("times-intr-search")).toStdString();
    printFigure("통합조회 opened from the menu", clock);

    // Every line received in the last twelve months, the regular's and the shop's others.
    Click(screen->btnDate[5]);
    const qint64 year = shopScalar("Select Count(*) From Tb_Laundry_Proc p Join Tb_Laundry_Good g On g.Idx = p.Laundry_Good_Idx"
                                   " Join Tb_Laundry l On l.Idx = g.Laundry_Idx Where l.Recv_Date >= date('now', 'localtime', '-12 months')");
    // The regular alone has about 400 lines in a year, so the search is sure to have a long list
    // to fill.
    ASSERT_GT(year, 300);
    clock.Tap(fMain, &TfLaundryIntrSearch::staticMetaObject);
    Click(screen->btnSearch);
    // Rows can be there while the search still runs, so both are asked: only when it has stopped
    // is the count final.
    EXPECT_TRUE(clock.WaitStill([&] { return screen->Rows().RecordCount() > 0 && !screen->Running(); }));
    printFigure("통합조회, twelve months' search", clock, QStringLiteral(", %1 rows").arg(screen->Rows().RecordCount()));
    EXPECT_GE(screen->Rows().RecordCount(), year);
}
