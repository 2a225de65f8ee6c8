// The release and outstanding-payment tabs as a clerk meets them: the customer typed into the
// main window's search box, the laundry screen opened for them, the tab touched; garments chosen
// in the grid and handed to the payment dialogs, answered from inside their loops, against the
// receipt-printer simulator and the message-service stub.
#include "FixedClock.h"
#include "HttpStub.h"
#include "PrinterFixture.h"
#include "ReceiptPrinterSim.h"
#include "ReceptionInput.h"
#include "RecordingPresenter.h"
#include "RecordingSpeech.h"
#include "ShopDb.h"
#include "WaitFor.h"
#include "WorkbookPart.h"
#include "gui/GridChecks.h"
#include "gui/MainWindowSession.h"
#include "gui/ScreenDesign.h"

#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uLaundry01.h"
#include "orders/release/uClaimRegister.h"
#include "orders/release/uLaundryGarmentGrid.h"
#include "orders/release/uLaundryPaymentData.h"
#include "orders/release/uLaundryPaymentFrame.h"
#include "orders/release/uLaundryReleaseData.h"
#include "orders/release/uLaundryReleaseFrame.h"
#include "orders/transactions/uPaymentInfo02.h"
#include "orders/transactions/uPaymentInfo03.h"
#include "routines/uFunctionConfig.h"
#include "shell/uCustomerSearchBox.h"
#include "shell/uMain.h"
#include "tables/master/uMsgConfigTable.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "uikit/uCalendar03.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableView>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The one customer these tests work with. The fixture inserts the row under this key, openTab
// waits for it in the customer panel, and the export test expects it at the front of the proposed
// file name, as in "(501)홍길동_".
constexpr qint64 kCustomer = 501;

using ShopDb::Exec;
using ShopDb::Row;
using ShopDb::Rows;

// The goods-group pictures of the shop's image folder.
void writePictures()
{
    // The file names are appended to ImageFolder with no separator between them, so the setting
    // has to end in a slash for the pictures to land inside the folder created here.
    QDir().mkpath(gSystemConfig.ImageFolder);
    const QStringList names{"c1.png", "c1_on.png", "none.png"};
    for (int i = 0; i < names.size(); ++i) {
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The second name, c1_on.png, gets a red shape and the other two a blue one, so the two c1
        // pictures can be told apart in a screenshot.
        painter.setBrush(i == 1 ? QColor(205, 92, 92) : QColor(70, 130, 180));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(8, 8, 48, 48, 10, 10);
        // Painting is ended before the save, so the picture is complete and no painter still holds
        // the image.
        painter.end();
        image.save(gSystemConfig.ImageFolder + names[i]);
    }
}

} // namespace

class MoneyTabs : public MainWindowSession, public ::testing::WithParamInterface<Design>
{
protected:
    // The order matters. The base session comes first, then the settings and the two servers the
    // program will talk to, then the master data, and last the receptions that refer to it. No
    // laundry screen is opened here, so the design and the printer are settled before openTab
    // runs.
    void SetUp() override
    {
        MainWindowSession::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so its failure has
        // to be asked for here before going on.
        if (HasFatalFailure())
            return;
        // These settings live in a global object, so each run sets them itself and does not
        // inherit what a run with the other design left behind.
        gSystemConfig.ScreenDesign = GetParam().screenDesign;
        gSystemConfig.PayAlert01 = 0;
        gSystemConfig.PayAlert02 = 0;
        gSystemConfig.PayDiv = 0;
        writePictures();
        InstallRecordingSpeech();
        // The answer is registered before the address is handed to the program, so the first
        // message already finds a reply waiting.
        messages.on("/v1/msg/postMessage", HttpStub::Answer{200, "{\"result\":\"0000\"}"});
        gInstallConfig.MessageServiceUrl = messages.url();
        {
            TDBConnection connection;
            connection.DBOpen();
            TDBHashMap sender{{"Status", 0}, {"Callback_No", "02-555-1234"}, {"Modify_Id", "admin"}};
            TMsgConfigTable::Insert(connection, sender);
        }
        // The templates carry placeholders whose filled-in values the tests look for in the
        // request body. Template 2 is used by a release and template 7 is worded for an
        // outstanding payment; both are set to be sent automatically.
        Exec("Update Tb_Msg_Template Set Auto_Send = 1, Message = '{#고객명}님 {#건수}벌 출고 {#결제금액}원'"
             " Where Template_Div = 2");
        Exec("Update Tb_Msg_Template Set Auto_Send = 1, Message = '{#고객명}님 미수 {#결제금액}원 결제'"
             " Where Template_Div = 7");
        // The simulator has to exist before the printer is configured, because the port written
        // into the settings is the one it reports.
        printer = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
        PrinterFixture::SetTcpPrinter(printer->port());
        PrinterFixture::SetSafeBox(QString(), 1);
        ASSERT_TRUE(SelectSafeBox());
        // Group and good share the number 901, which is also the number the fixture's garments are
        // received under, so these rows must be in place before shopFixture runs.
        Exec("Insert Into Tb_Good_Group(Idx, Name, Status) Values(901, '세탁', 0)");
        Exec("Insert Into Tb_Good(Idx, Group_Idx, Name, Status, Mileage_Div) Values(901, 901, '셔츠', 0, 0)");
        Exec("Insert Into Tb_Customer(Id, Name, Phone_No, Status, Sms_RecvAgree, Adv_RecvAgree, Mileage, Balance, Modify_Id)"
             " Values(:Id, '홍길동', '01055556666', 0, 1, 1, 0, 0, 'admin')",
             {{"Id", kCustomer}});
        presenter = std::make_unique<RecordingPresenter>();
        shopFixture();
    }
    void TearDown() override
    {
        // Without this reset the recorder would live until the fixture object is destroyed, which
        // comes after the base session has been torn down.
        presenter.reset();
        MainWindowSession::TearDown();
    }

    // The customer's garments: an earlier reception of a coat (two lines, the first paid at the
    // counter) and a shirt now completed; a later one of trousers; and a jacket released unpaid.
    void shopFixture()
    {
        TLaundryProcess process;
        Reception first(kCustomer, QStringLiteral("2024-06-01"));
        // The coat has two process lines, 12,000 and 3,000, and counts as two pieces. That makes
        // it the garment where lines, pieces and garments give different numbers.
        first.garment(901, "01001", {12000, 3000}, 2);
        first.goods[1].Add("Good_Name", "코트");
        first.procs[1][1].Add("Service_Name", "얼룩제거");
        first.garment(901, "01002", {5000});
        // The 12,000 paid covers exactly the coat's first line, so the coat still owes 3,000 and
        // the shirt its full 5,000.
        THashMap paid = PaymentMap(kCustomer, Money{12000});
        ASSERT_TRUE(first.save(process, paid));
        // The keys are read after the save. Their numbers follow the order in which the garments
        // were added: 1 is the coat, 2 the shirt.
        coat = first.garmentIdx(1);
        shirt = first.garmentIdx(2);
        firstReception = first.laundry.GetInt("Idx");
        // The shirt is moved to the completed state directly in the tables, so the customer's
        // Complete_Count has to be raised by hand in the next statement. The release without
        // payment later expects that count to fall from 1 to 0.
        Exec("Update Tb_Laundry_Good Set Laundry_Status = '03', Wardrobe_No = 12 Where Idx = :I", {{"I", shirt}});
        Exec("Update Tb_Customer Set Complete_Count = 1 Where Id = :Id", {{"Id", kCustomer}});

        Reception second(kCustomer, QStringLiteral("2024-06-10"));
        second.garment(901, "01003", {8000});
        second.goods[1].Add("Good_Name", "바지");
        THashMap none = PaymentMap(kCustomer, {});
        ASSERT_TRUE(second.save(process, none));
        trousers = second.garmentIdx(1);
        secondReception = second.laundry.GetInt("Idx");

        Reception third(kCustomer, QStringLiteral("2024-05-20"));
        third.garment(901, "01004", {20000});
        third.goods[1].Add("Good_Name", "자켓");
        THashMap none2 = PaymentMap(kCustomer, {});
        ASSERT_TRUE(third.save(process, none2));
        jacket = third.garmentIdx(1);
        THashMap releasedUnpaid = PaymentMap(kCustomer, {});
        // Payment_Screen 1 is also what a release from the tab records. Tests looking for their
        // own release payment therefore ask for Cash_Amt above 0, which shuts out this release
        // without money.
        releasedUnpaid.Add("Payment_Screen", 1);
        ASSERT_TRUE(process.ReleasePayment(kCustomer, Chosen({jacket}), releasedUnpaid));
        // Setting up the shop may itself log jobs. Clearing the log lets a test compare the whole
        // of it with the one job it caused.
        Exec("Delete From Tb_Customer_Job_Log");
    }

    TfLaundry01 *host() const
    {
        // Gives null when no screen of this design's form name is shown, or when the one shown is
        // not a laundry screen, so openTab can poll it while the window is still being built.
        QMdiSubWindow *sub = ShownScreen(QString::fromLatin1(GetParam().formName));
        return sub ? qobject_cast<TfLaundry01 *>(sub->widget()) : nullptr;
    }
    // The clerk types the name into the main window's search box, presses Enter, then touches the tab.
    template <typename Frame> Frame *openTab(int tab)
    {
        SearchCustomer(QStringLiteral("홍길동"));
        // The screen counts as open when the frame exists, its customer panel holds the right
        // customer and Timer1 has stopped. Touching the tab earlier could race with loading that
        // is still going on.
        const bool opened = WaitFor(
            [&] {
                TfLaundry01 *h = host();
                return h && h->Frame(tab) && h->Frame(tab)->frmCustomer01->CustomerId() == kCustomer
                       && !h->Timer1->isActive();
            },
            20000);
        EXPECT_TRUE(opened) << Screenshot(QStringLiteral("failures"), QStringLiteral("money-open")).toStdString();
        if (!opened)
            return nullptr;
        // The tab is touched through its bar, as a clerk would do it, and not selected by index,
        // so whatever hangs on the change of page runs too.
        QTabBar *bar = host()->cxPageControl1->tabBar();
        Click(bar, bar->tabRect(tab).center());
        auto *frame = qobject_cast<Frame *>(host()->Frame(tab));
        EXPECT_NE(frame, nullptr);
        if (frame) {
            // Waits for at least one listed row, so this helper suits a customer who has something
            // on the tab; an empty list would run into the timeout and fail. The frame is still
            // returned in that case, and the caller's own checks go on.
            EXPECT_TRUE(WaitFor([frame] { return frame->isVisible() && !frame->Running() && frame->Model()->RowCount() > 0; }, 10000));
        }
        return frame;
    }
    // A touch on the cell of the row in the column of that name.
    static void touch(TfrmLaundryGarmentFrame *frame, int row, const QString &column)
    {
        const QModelIndex index = frame->Model()->index(row, frame->Model()->ColumnOf(column));
        // The scrolling has to come before visualRect is asked for, since the rectangle is in
        // viewport coordinates and a cell out of view could not be clicked.
        frame->cxGrid01->scrollTo(index);
        Click(frame->cxGrid01->viewport(), frame->cxGrid01->visualRect(index).center());
    }
    // A garment with several lines takes several rows, and this gives the topmost. It returns -1
    // when the garment is not listed, and the tests pass the result straight on as a row, so they
    // ask for garments that are in the list.
    static int firstRowOf(TfrmLaundryGarmentFrame *frame, qint64 garment)
    {
        for (int r = 0; r < frame->Model()->RowCount(); ++r)
            if (frame->Model()->Row(r).LaundryGoodIdx == garment)
                return r;
        return -1;
    }
    static QList<qint64> listed(TfrmLaundryGarmentFrame *frame)
    {
        // Neighbouring rows of the same garment become one entry, so the coat's two lines give
        // one. A garment whose lines had been torn apart would appear twice, so comparing this
        // list also checks that lines stay together.
        QList<qint64> garments;
        for (int r = 0; r < frame->Model()->RowCount(); ++r)
            if (garments.isEmpty() || garments.last() != frame->Model()->Row(r).LaundryGoodIdx)
                garments.append(frame->Model()->Row(r).LaundryGoodIdx);
        return garments;
    }
    QString shot(const QString &what) const
    {
        // Design and screen size go into the name, so pictures from the two designs or from
        // different displays do not overwrite each other.
        const QSize size = QGuiApplication::primaryScreen()->size();
        return QStringLiteral("%1-%2-%3x%4").arg(what, QString::fromLatin1(GetParam().label)).arg(size.width()).arg(size.height());
    }
    // Reads the row anew at each call. Tests keep one copy from before an action and one from
    // after, and check the counters as differences, which leaves them independent of the starting
    // totals.
    TDBHashMap customer() { return Row("Select * From Tb_Customer Where Id = :Id", {{"Id", kCustomer}}); }
    QString status(qint64 garment)
    {
        return Row("Select Laundry_Status From Tb_Laundry_Good Where Idx = :I", {{"I", garment}}).GetString("Laundry_Status");
    }
    qint64 owed(qint64 garment)
    {
        // What is owed is the charge less the amount paid, summed over the garment's lines: for
        // the coat at the start, 12,000 + 3,000 - 12,000 = 3,000.
        return Row("Select Sum(RCharge - IAmt) As N From Tb_Laundry_Proc Where Laundry_Good_Idx = :I", {{"I", garment}})
            .GetInt("N");
    }
    QList<int> jobLog()
    {
        // The kinds come back sorted by number, not by time, so this tells which jobs were logged
        // but not in what order.
        QList<int> kinds;
        for (const TDBHashMap &r : Rows("Select Job_Div From Tb_Customer_Job_Log Where Customer_Id = :Id Order by Job_Div",
                                        {{"Id", kCustomer}}))
            kinds.append(int(r.GetInt("Job_Div")));
        return kinds;
    }
    // Releases the chosen garments with `cash` typed into the dialog (empty: the amount it proposes).
    int releaseWith(TfrmLaundryReleaseFrame *frame, const QString &cash, QString *proposed = nullptr)
    {
        // The result stays -1 unless the dialog was answered to the end. An assertion inside the
        // handler leaves just the handler, so callers have to check the returned value.
        int result = -1;
        // The handler has to be set up before btnOK is clicked, because that click runs the
        // dialog's own loop and returns when the dialog has closed.
        WhenModalShows(QStringLiteral("fPaymentInfo03"), [&](QWidget *modal) {
            auto *d = qobject_cast<TfPaymentInfo03 *>(modal);
            ASSERT_NE(d, nullptr);
            // The dialog's amounts are read and overwritten once it is no longer busy, so its own
            // loading cannot replace what was typed.
            ASSERT_TRUE(WaitFor([d] { return !d->Busy(); }, 10000));
            if (proposed)
                *proposed = d->lblRCharge->Caption();
            if (!cash.isEmpty()) {
                d->edPCharge->setFocus();
                // With the proposed amount selected, the typed digits replace it; otherwise they
                // would be added to it. A typed "0" means no payment, which is different from an
                // empty `cash`, where the proposal is accepted as it is.
                d->edPCharge->selectAll();
                QTest::keyClicks(d->edPCharge, cash);
            }
            Click(d->btnOk);
            result = 1;
        });
        Click(frame->btnOK);
        return result;
    }

    // The clock stands four days after the later reception, so both receptions lie before its
    // today. As a member it is in place before SetUp runs.
    FixedClock clock{QStringLiteral("2024-06-14 11:00:00")};
    HttpStub messages;
    std::unique_ptr<ReceiptPrinterSim> printer;
    std::unique_ptr<RecordingPresenter> presenter;
    qint64 coat = 0, shirt = 0, trousers = 0, jacket = 0, firstReception = 0, secondReception = 0;
};

// ---------------------------------------------------------------- release

TEST_P(MoneyTabs, TheReleaseTabListsTheGarmentsInTheShopAndChoosesByReceptionAndGarment)
{
    auto *tab = openTab<TfrmLaundryReleaseFrame>(ltRelease);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(listed(tab), (QList<qint64>{coat, shirt, trousers})) << "the released jacket is not in the shop";
    // Three garments take four rows, since the coat is listed once for each of its two process
    // lines.
    EXPECT_EQ(tab->Model()->RowCount(), 4);
    EXPECT_EQ(tab->edTotalCount->Caption(), GetParam().screenDesign == 1 ? "3" : "4")
        << "wide: the garments; normal: the pieces";
    // 12,000 + 3,000 for the coat, 5,000 for the shirt and 8,000 for the trousers make 28,000. The
    // coat's 12,000 is already paid, which leaves 16,000.
    EXPECT_EQ(tab->edTotalRCharge->Caption(), "28,000");
    EXPECT_EQ(tab->edTotalIAmt->Caption(), "12,000");
    EXPECT_EQ(tab->edTotalInAmt->Caption(), "16,000");
    EXPECT_EQ(tab->lblPCharge->Caption(), "0");

    // The reception date chooses the whole first reception; again, it unchooses it.
    touch(tab, firstRowOf(tab, coat), "cxRecvDate");
    // Two coat pieces and one shirt. Their charges are 15,000 + 5,000 = 20,000, and less the
    // 12,000 already paid, 8,000 is due.
    EXPECT_EQ(tab->lblChoiceCount->Caption(), "3");
    EXPECT_EQ(tab->lblRCharge->Caption(), "20,000");
    EXPECT_EQ(tab->lblIAmt->Caption(), "12,000");
    EXPECT_EQ(tab->lblPCharge->Caption(), "8,000");
    EXPECT_FALSE(Screenshot(QStringLiteral("release"), shot(QStringLiteral("release-tab"))).isEmpty());
    // The second touch is on the shirt's row and not the coat's, which shows that any row of the
    // reception takes back the choice of the whole reception.
    touch(tab, firstRowOf(tab, shirt), "cxRecvDate");
    EXPECT_EQ(tab->lblChoiceCount->Caption(), "0");
    // Either line of the coat chooses the whole coat.
    touch(tab, firstRowOf(tab, coat) + 1, "cxNCharge");
    // The count is of pieces, so the coat alone gives 2. The amount due is 15,000 - 12,000 =
    // 3,000, although the line touched is just the unpaid one.
    EXPECT_EQ(tab->lblChoiceCount->Caption(), "2");
    EXPECT_EQ(tab->lblPCharge->Caption(), "3,000");
    EXPECT_TRUE(tab->Model()->Row(firstRowOf(tab, coat)).Check);

    // A scanned tag chooses its garment and says nothing; a reception number with a letter and a
    // dash chooses its reception; the box is emptied each time.
    tab->edSearchText->setFocus();
    QTest::keyClicks(tab->edSearchText, "01003");
    QTest::keyClick(tab->edSearchText, Qt::Key_Return);
    EXPECT_TRUE(tab->Model()->Row(firstRowOf(tab, trousers)).Check);
    EXPECT_TRUE(tab->edSearchText->text().isEmpty());
    // Entry 1 of the list switches the search from tag numbers to reception numbers. The keys that
    // follow go into the same box, which the tag search left empty.
    tab->cbSearchDiv->setCurrentIndex(1);
    QTest::keyClicks(tab->edSearchText, QStringLiteral("R-%1").arg(firstReception));
    Click(tab->btnSearch);
    EXPECT_TRUE(tab->Model()->Row(firstRowOf(tab, shirt)).Check);
    // Two coat pieces, the shirt and the trousers. The coat was already chosen before its
    // reception was searched and it still counts, so a search adds to the choice and does not
    // toggle it as a touch does.
    EXPECT_EQ(tab->lblChoiceCount->Caption(), "4");
    // The previous search emptied the box, so this click searches for nothing and must bring the
    // notice. Comparing the whole list of alerts also shows that the earlier searches raised none.
    Click(tab->btnSearch);
    EXPECT_EQ(presenter->alerts, QStringList{"접수번호 입력 오류입니다.\\n접수번호를 입력해 주시기 바랍니다."});
    EXPECT_TRUE(SpokenLines().isEmpty()) << "the release tab's search speaks no notice: " << SpokenLines().join(u'|').toStdString();
}

// The search kind the clerk chose on the release tab stays when the laundry screen opens again
// for the next customer: a reception number typed then still chooses its reception.
TEST_P(MoneyTabs, TheReleaseTabKeepsTheChosenSearchKindForTheNextCustomer)
{
    auto *tab = openTab<TfrmLaundryReleaseFrame>(ltRelease);
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->cbSearchDiv->currentText(), "택번호 검색");
    Click(tab->cbSearchDiv);
    // The drop-down list is a view of its own with its own viewport, so the entry is found and
    // clicked there, once it is visible.
    QAbstractItemView *kinds = tab->cbSearchDiv->view();
    ASSERT_TRUE(WaitFor([kinds] { return kinds->isVisible(); }, 3000)) << "the kinds did not drop down";
    const QModelIndex byReception = kinds->model()->index(1, 0);
    ASSERT_EQ(byReception.data().toString(), "접수번호 검색");
    Click(kinds->viewport(), kinds->visualRect(byReception).center());
    ASSERT_TRUE(WaitFor([&] { return !kinds->isVisible() && tab->cbSearchDiv->currentIndex() == 1; }, 3000));

    // The customer searched again: the screen starts afresh for them on the reception tab.
    SearchCustomer(QStringLiteral("홍길동"));
    // The steps of openTab are done by hand from here on, so that the state between the search and
    // the touch on the tab can be checked. The frame pointer from before the search is used again,
    // so the test relies on the screen keeping the same frame object.
    ASSERT_TRUE(WaitFor([&] { return host()->cxPageControl1->currentIndex() == ltReception && !host()->Timer1->isActive()
                                     && tab->Model()->RowCount() == 0; }, 8000))
        << "the screen did not start afresh";
    QTabBar *bar = host()->cxPageControl1->tabBar();
    Click(bar, bar->tabRect(ltRelease).center());
    ASSERT_TRUE(WaitFor([&] { return tab->isVisible() && !tab->Running() && tab->Model()->RowCount() > 0; }, 5000));
    EXPECT_EQ(tab->cbSearchDiv->currentText(), "접수번호 검색");
    EXPECT_EQ(tab->lblChoiceCount->Caption(), "0");
    tab->edSearchText->setFocus();
    // The second reception holds just the trousers. Choosing them while the coat stays unchosen
    // shows that the number was taken as a reception number.
    QTest::keyClicks(tab->edSearchText, QString::number(secondReception));
    QTest::keyClick(tab->edSearchText, Qt::Key_Return);
    EXPECT_TRUE(WaitFor([&] { return tab->Model()->Row(firstRowOf(tab, trousers)).Check; }, 3000))
        << "the number chose no reception";
    EXPECT_FALSE(tab->Model()->Row(firstRowOf(tab, coat)).Check);
    EXPECT_FALSE(Screenshot(QStringLiteral("release"), shot(QStringLiteral("release-kind-kept"))).isEmpty());
}

// Checks what the grid promises beyond its contents: texts that are not cut off, fixed columns,
// and sorting that leaves merged cells and touches matching the rows now shown.
TEST_P(MoneyTabs, TheReleaseGridShowsWholeTagsAndDatesKeepsItsBandAndSortsByTheReceptionTime)
{
    auto *tab = openTab<TfrmLaundryReleaseFrame>(ltRelease);
    ASSERT_NE(tab, nullptr);
    TLaundryGarmentGrid *grid = tab->cxGrid01;
    TLaundryGarmentModel *model = tab->Model();
    const int tag = model->ColumnOf(TGarmentField::TagNo);
    const int received = model->ColumnOf(TGarmentField::RecvTime);
    const int due = model->ColumnOf(TGarmentField::OutScheduleDate);
    // The tag cell draws its colour square before the number.
    const int square = grid->fontMetrics().boundingRect(QStringLiteral("0123")).height() + 4;
    EXPECT_TRUE(GridChecks::TextsShowWhole(grid, {tag, received, due}, {{tag, square}}));
    EXPECT_FALSE(Screenshot(QStringLiteral("grid"), shot(QStringLiteral("release-whole"))).isEmpty());

    // Up to the goods name the columns stay where they are while the rest scrolls sideways.
    EXPECT_EQ(grid->FrozenColumns(), model->ColumnOf(TGarmentField::GoodName) + 1);
    EXPECT_TRUE(GridChecks::BandStaysWhenScrolled(grid, QStringLiteral("grid"), shot(QStringLiteral("release-band"))));

    // The reception time sorts as a time, each reception's lines kept together and merged.
    const auto receptions = [&] {
        // A reception is noted each time it differs from the row before, so one whose rows had
        // been separated by the sorting would appear twice and fail the comparison.
        QList<qint64> order;
        for (int r = 0; r < model->RowCount(); ++r)
            if (order.isEmpty() || order.last() != model->Row(r).LaundryIdx)
                order << model->Row(r).LaundryIdx;
        return order;
    };
    const auto mergedAsListed = [&] {
        // The loop jumps from one run of equal receptions to the next and compares the merged
        // height with the run's length. In rising order the first reception fills rows 0 to 2, so
        // its span must be 2 - 0 + 1 = 3, and the trousers in row 3 have a span of 1.
        for (int r = 0; r < model->RowCount(); r = model->GroupRunEnd(r, received) + 1)
            if (grid->rowSpan(r, received) != model->GroupRunEnd(r, received) - r + 1)
                return false;
        return true;
    };
    GridChecks::ClickHeader(grid, received);
    EXPECT_EQ(receptions(), (QList<qint64>{firstReception, secondReception}));
    EXPECT_TRUE(mergedAsListed());
    // The first click sorts in rising order, which is how the list was loaded, so it is the second
    // click, in falling order, that shows the rows really move.
    GridChecks::ClickHeader(grid, received);
    EXPECT_EQ(receptions(), (QList<qint64>{secondReception, firstReception}));
    EXPECT_TRUE(mergedAsListed());
    // Turning the order round moves whole receptions; inside the first one the coat still comes
    // before the shirt.
    EXPECT_EQ(listed(tab), (QList<qint64>{trousers, coat, shirt}));
    EXPECT_FALSE(Screenshot(QStringLiteral("grid"), shot(QStringLiteral("release-sorted"))).isEmpty());
    // The reception cell chooses the reception now shown there.
    touch(tab, firstRowOf(tab, coat), "cxRecvDate");
    EXPECT_EQ(tab->lblChoiceCount->Caption(), "3");
    // A header that does not sort leaves the order.
    GridChecks::ClickHeader(grid, tag);
    // The tags rise from the coat's 01001 to the trousers' 01003, so sorting by tag in rising
    // order would have brought the coat to the top. The trousers staying first shows that the
    // click changed nothing.
    EXPECT_EQ(listed(tab), (QList<qint64>{trousers, coat, shirt}));
}

// The written workbook is opened again and its parts are read as XML, so the check covers the file
// itself and not just the notice that it was saved.
TEST_P(MoneyTabs, TheExcelExportWritesTheGridsCaptionsAndEveryListedLine)
{
    auto *tab = openTab<TfrmLaundryReleaseFrame>(ltRelease);
    ASSERT_NE(tab, nullptr);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("release.xlsx"));
    QString proposed;
    WhenModalShows(QStringLiteral("dlgExcelSave"), [&](QWidget *modal) {
        auto *name = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        proposed = name->text();
        // The proposed name is kept for the later checks and then replaced by a path in the
        // temporary folder, so the export leaves nothing behind in the shop's own folders.
        name->setText(file);
        QTest::keyClick(name, Qt::Key_Return);
    });
    Click(tab->btnExcel);
    // Waits for the alert as well as the file, since the file may already exist before the export
    // has reported that it is done.
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(file) && !presenter->alerts.isEmpty(); }, 10000));
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("(%1)홍길동_").arg(kCustomer))) << proposed.toStdString();
    EXPECT_TRUE(proposed.endsWith(QStringLiteral(".xlsx"))) << proposed.toStdString();
    EXPECT_TRUE(presenter->alerts.last().endsWith(file)) << presenter->alerts.last().toStdString();

    // The header holds the grid's captions; each listed line is a row after it.
    const QString strings = WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml"));
    const QString sheet = WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    ASSERT_FALSE(sheet.isEmpty());
    // The two designs have different sets of columns, so the expected captions are taken from the
    // frame for the design under test.
    for (const TGarmentColumn &column : TfrmLaundryReleaseFrame::Columns(GetParam().screenDesign == 1))
        EXPECT_TRUE(strings.contains(QStringLiteral("<t>%1</t>").arg(column.Caption))) << column.Caption.toStdString();
    for (const char *good : {"코트", "셔츠", "바지", "얼룩제거"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(good))) << good;
    EXPECT_FALSE(strings.contains(QStringLiteral("자켓"))) << "the released jacket is not listed";
    // One header row and four listed lines make five. The space after "<row" keeps other elements
    // whose names begin the same way out of the count.
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), 1 + tab->Model()->RowCount());
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>12000</v>"))) << "amounts are numbers";
}

// Follows one paid release through all it touches: the garments, the payment and its details, the
// customer's totals, the slip, the drawer, the message, the job log and the reloaded tab.
TEST_P(MoneyTabs, AReleasePaidInFullPrintsTheSlipOpensTheDrawerAndSendsTheMessage)
{
    auto *tab = openTab<TfrmLaundryReleaseFrame>(ltRelease);
    ASSERT_NE(tab, nullptr);
    const TDBHashMap before = customer();
    // These cells choose a single garment and not the reception, so the shirt received together
    // with the coat stays behind with its own status.
    touch(tab, firstRowOf(tab, coat), "cxGoodCount");
    touch(tab, firstRowOf(tab, trousers), "cxProcName");
    QString proposed;
    ASSERT_EQ(releaseWith(tab, QString(), &proposed), 1) << presenter->alerts.join(u'|').toStdString();
    // 3,000 left on the coat and 8,000 on the trousers.
    EXPECT_EQ(proposed, "11,000") << "what the coat and the trousers still owe";

    EXPECT_EQ(status(coat), "04");
    EXPECT_EQ(status(trousers), "04");
    EXPECT_EQ(status(shirt), "03");
    EXPECT_EQ(owed(coat), 0);
    EXPECT_EQ(owed(trousers), 0);
    // The jacket was released in the fixture with the same Payment_Screen but without cash, so the
    // condition on Cash_Amt picks out the payment made here.
    const TDBHashMap paid = Row("Select * From Tb_Payment Where Payment_Screen = 1 And Cash_Amt > 0");
    EXPECT_EQ(paid.GetInt("Cash_Amt"), 11000);
    EXPECT_EQ(Row("Select Sum(Cash_Amt) As N From Tb_Payment_Detail Where Payment_Idx = :P", {{"P", paid.GetInt("Idx")}})
                  .GetInt("N"),
              11000)
        << "the details hold the whole payment";
    const TDBHashMap after = customer();
    EXPECT_EQ(after.GetInt("Stay_Count"), before.GetInt("Stay_Count") - 3) << "the pieces: the coat is two";
    // In_Amt follows what is owed on garments still in the shop and Out_Amt what is owed on
    // released ones. With all 11,000 paid, the first falls by that amount and the second does not
    // move.
    EXPECT_EQ(after.GetInt("In_Amt"), before.GetInt("In_Amt") - 11000);
    EXPECT_EQ(after.GetInt("Out_Amt"), before.GetInt("Out_Amt"));

    // The simulator gets its data over a network link, so the test waits for the drawer command.
    // As that command comes after the cut, the slip has arrived by then too.
    ASSERT_TRUE(printer->waitForDrawerKicks(1));
    const Paper paper = printer->paper(48);
    EXPECT_GE(paper.find(QStringLiteral("출고증")), 0) << paper.texts().join(u'\n').toStdString();
    EXPECT_GT(paper.lastCommand("drawer"), paper.lastCommand("cut")) << "the drawer after the slip of the committed release";
    ASSERT_TRUE(messages.waitForRequests(1));
    // The placeholders are filled with the three pieces, not the two garments, and with the amount
    // paid in this release.
    EXPECT_TRUE(QString::fromStdString(messages.requests().at(0).body).contains(QStringLiteral("홍길동님 3벌 출고 11,000원")))
        << messages.requests().at(0).body;

    // The tab reloads: what went out has left the list; the job is logged; the panel follows.
    EXPECT_EQ(listed(tab), QList<qint64>{shirt});
    EXPECT_EQ(tab->lblChoiceCount->Caption(), "0");
    EXPECT_EQ(jobLog(), QList<int>{LaundryRelease::kJobDiv});
    // The customer panel may catch up later than the list, so its caption is waited for, while the
    // list is compared at once.
    EXPECT_TRUE(WaitFor([&] { return tab->frmCustomer01->lblStayCount->Caption() == QString::number(after.GetInt("Stay_Count")); }, 10000))
        << tab->frmCustomer01->lblStayCount->Caption().toStdString();
}

// Shows how a debt moves when a garment leaves with part of its charge still open.
TEST_P(MoneyTabs, APartPaymentLeavesTheRestOwedOnTheReleasedGarments)
{
    auto *tab = openTab<TfrmLaundryReleaseFrame>(ltRelease);
    ASSERT_NE(tab, nullptr);
    const TDBHashMap before = customer();
    touch(tab, firstRowOf(tab, trousers), "cxTagNo");
    ASSERT_EQ(releaseWith(tab, "5000"), 1);
    EXPECT_EQ(status(trousers), "04");
    EXPECT_EQ(owed(trousers), 3000);
    const TDBHashMap after = customer();
    // In_Amt falls by the full 8,000 although 5,000 was paid, because the trousers are no longer
    // in the shop. The unpaid 3,000 turns up in Out_Amt instead.
    EXPECT_EQ(after.GetInt("In_Amt"), before.GetInt("In_Amt") - 8000);
    EXPECT_EQ(after.GetInt("Out_Amt"), before.GetInt("Out_Amt") + 3000) << "the rest is owed on a released garment";
    EXPECT_EQ(after.GetInt("Stay_Count"), before.GetInt("Stay_Count") - 1);
    ASSERT_TRUE(printer->waitForDrawerKicks(1));
    EXPECT_EQ(Row("Select Cash_Amt From Tb_Payment Where Payment_Screen = 1 And Cash_Amt > 0").GetInt("Cash_Amt"), 5000);
}

// The shirt goes out with its whole charge open, so its 5,000 moves from In_Amt to Out_Amt, no
// money is taken and the drawer has to stay shut.
TEST_P(MoneyTabs, AReleaseWithoutPaymentPrintsTheSlipButOpensNoDrawer)
{
    auto *tab = openTab<TfrmLaundryReleaseFrame>(ltRelease);
    ASSERT_NE(tab, nullptr);
    const TDBHashMap before = customer();
    touch(tab, firstRowOf(tab, shirt), "cxGoodName");
    ASSERT_EQ(releaseWith(tab, "0"), 1);
    EXPECT_EQ(status(shirt), "04");
    EXPECT_EQ(owed(shirt), 5000);
    const TDBHashMap after = customer();
    EXPECT_EQ(after.GetInt("Out_Amt"), before.GetInt("Out_Amt") + 5000);
    EXPECT_EQ(after.GetInt("In_Amt"), before.GetInt("In_Amt") - 5000);
    EXPECT_EQ(after.GetInt("Complete_Count"), 0) << "the completed shirt left the wardrobe";
    // With no drawer command to wait for, the cut is the sign that the slip has arrived.
    ASSERT_TRUE(printer->waitForCuts(1));
    EXPECT_EQ(printer->paper(48).drawerKicks, 0) << "no cash, no drawer";
    EXPECT_EQ(listed(tab), (QList<qint64>{coat, trousers}));
}

// Covers the two ways in which nothing is released: no garment was chosen, or the clerk closed the
// payment dialog with Escape.
TEST_P(MoneyTabs, TheReleaseRefusesNothingChosenAndKeepsTheChoiceWhenTheDialogIsClosed)
{
    auto *tab = openTab<TfrmLaundryReleaseFrame>(ltRelease);
    ASSERT_NE(tab, nullptr);
    Click(tab->btnOK);
    Click(tab->btnAcdt);
    // The list is compared in order: first the notice from the release button, then the one from
    // the claim button.
    EXPECT_EQ(presenter->alerts, (QStringList{LaundryRelease::NothingToRelease(),
                                              "사고처리할 상품이 없습니다.\\n사고처리할 상품을 선택해 주시기 바랍니다."}));
    EXPECT_EQ(fClaimRegister, nullptr) << "the empty claim dialog is gone";
    touch(tab, firstRowOf(tab, coat), "cxSeq");
    // Escape closes the dialog from inside its loop, so the click on btnOK below returns and the
    // state after it can be checked.
    WhenModalShows(QStringLiteral("fPaymentInfo03"), [](QWidget *modal) {
        auto *d = qobject_cast<TfPaymentInfo03 *>(modal);
        ASSERT_NE(d, nullptr);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    Click(tab->btnOK);
    EXPECT_EQ(status(coat), "00") << "nothing released";
    EXPECT_TRUE(tab->Model()->Row(firstRowOf(tab, coat)).Check) << "the choice stays";
    EXPECT_TRUE(jobLog().isEmpty());
}

// The claim dialog's amount and reason cells take what is typed by keys on its grid: the key that
// opens a cell's editor is the first character, and the claim records the whole of it; a syllable
// the Korean input mode commits into the amount after its digits does not get in.
TEST_P(MoneyTabs, AClaimAmountAndReasonTypedIntoTheClaimDialogAreWhatTheClaimRecords)
{
    auto *tab = openTab<TfrmLaundryReleaseFrame>(ltRelease);
    ASSERT_NE(tab, nullptr);
    touch(tab, firstRowOf(tab, coat), "cxSeq");
    struct Typed { int column; const char *typed; };
    const Typed cases[] = {{TClaimRowsModel::cxCliamAmt, "12500"}, {TClaimRowsModel::cxContent, "stain"}};
    bool typed = false;
    WhenModalShows(QStringLiteral("fClaimRegister"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<TfClaimRegister *>(modal);
        ASSERT_NE(dialog, nullptr);
        QTableView *grid = dialog->cxTable01;
        for (const Typed &c : cases) {
            SCOPED_TRACE(c.typed);
            // The application's focus widget belongs to the active window, so the dialog has to be
            // active before the checks on focus and the key presses mean anything.
            dialog->activateWindow();
            ASSERT_TRUE(WaitFor([dialog] { return dialog->isActiveWindow(); }, 10000));
            const QModelIndex cell = grid->model()->index(0, c.column);
            Click(grid->viewport(), grid->visualRect(cell).center());
            ASSERT_EQ(QApplication::focusWidget(), grid) << "the click puts the focus on the grid";
            for (const QChar key : QString::fromUtf8(c.typed)) {
                // The receiver is asked for again at each key. The first key goes to the grid and
                // opens the editor, and the following ones have to go to that editor.
                QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
                QCoreApplication::processEvents();
            }
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr) << "a key opened no editor";
            if (c.column == TClaimRowsModel::cxCliamAmt) {
                // An input method hands over finished text in an event of its own and not as key
                // presses, so this takes a different way into the editor than the digits did. The
                // text must still read 12500 afterwards.
                QInputMethodEvent commit;
                commit.setCommitString(QStringLiteral("가"));
                QApplication::sendEvent(editor, &commit);
            }
            EXPECT_EQ(editor->text().toStdString(), c.typed);
            if (c.column == TClaimRowsModel::cxCliamAmt)
                EXPECT_FALSE(Screenshot(QStringLiteral("release"), shot(QStringLiteral("claim-typed"))).isEmpty());
            QTest::keyClick(editor, Qt::Key_Return);
            // Return ends the editing, but the editor may be removed a little later. Waiting until
            // the cell has no widget keeps the next cell's keys from reaching the old editor.
            EXPECT_TRUE(WaitFor([&] { return grid->indexWidget(cell) == nullptr; }, 10000));
        }
        // Set after both cells have passed. A failed assertion leaves the handler early and the
        // flag stays false, so the wait after the dialog cannot succeed on a half-filled claim.
        typed = true;
        Click(dialog->btnOk);
    });
    Click(tab->btnAcdt);
    ASSERT_TRUE(WaitFor([&] { return typed && !Row("Select Idx From Tb_Laundry_Claim Where Laundry_Good_Idx = :G", {{"G", coat}}).IsEmpty(); }, 10000));
    const TDBHashMap claim = Row("Select * From Tb_Laundry_Claim Where Laundry_Good_Idx = :G", {{"G", coat}});
    EXPECT_EQ(claim.GetInt("Claim_Amt"), 12500);
    EXPECT_EQ(claim.GetString("Content"), "stain");
}

// The calendar dialog is accepted without changing anything, so the recorded request shows the
// dialog's presets.
TEST_P(MoneyTabs, ADeliveryRequestFromTheReleaseTabIsRecorded)
{
    auto *tab = openTab<TfrmLaundryReleaseFrame>(ltRelease);
    ASSERT_NE(tab, nullptr);
    WhenModalShows(QStringLiteral("fCalendar03"), [](QWidget *modal) {
        auto *calendar = qobject_cast<TfCalendar03 *>(modal);
        ASSERT_NE(calendar, nullptr);
        Click(calendar->btnOk);
    });
    Click(tab->btnDeliveryInfo);
    // The query has no condition, so it relies on this request being the only one in the table.
    const TDBHashMap request = Row("Select * From Tb_Delivery_Info");
    EXPECT_EQ(request.GetInt("Customer_Id"), kCustomer);
    EXPECT_EQ(request.GetString("Request_Time"), QDate::currentDate().toString("yyyy-MM-dd") + " 12:00")
        << "the dialog's preset: today at noon";
    EXPECT_EQ(request.GetInt("Delivery_Div"), 1);
    EXPECT_EQ(request.GetString("Delivery_Content"), "");
    // One alert is expected; its wording is left open here.
    EXPECT_EQ(presenter->alerts.size(), 1);
}

// ---------------------------------------------------------------- outstanding payment

TEST_P(MoneyTabs, TheOutstandingTabListsUnpaidLinesByCondition)
{
    auto *tab = openTab<TfrmLaundryPaymentFrame>(ltPayment);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(listed(tab), (QList<qint64>{coat, shirt, trousers, jacket}));
    // One row each for the coat's 3,000, the shirt, the trousers and the jacket. Together they
    // make 3,000 + 5,000 + 8,000 + 20,000 = 36,000.
    EXPECT_EQ(tab->Model()->RowCount(), 4) << "the coat's paid line is not listed";
    EXPECT_EQ(tab->edTotalInAmt->Caption(), "36,000");
    const int div = tab->Model()->ColumnOf(QStringLiteral("cxDiv"));
    // The jacket has been released and the coat has not. The coat came in on 2024-06-01, well
    // before the fixture's today of 2024-06-14, which is why it shows as an earlier day's.
    EXPECT_EQ(tab->Model()->DisplayText(firstRowOf(tab, jacket), div), "출고");
    EXPECT_EQ(tab->Model()->DisplayText(firstRowOf(tab, coat), div), "전일");
    touch(tab, firstRowOf(tab, jacket), "cxDiv");
    touch(tab, firstRowOf(tab, coat), "cxRecvTime");
    // The touch on the reception time takes the shirt along with the coat. The coat adds 1 here
    // and not its two pieces, so with the jacket the count is 3.
    EXPECT_EQ(tab->lblChoiceCount->Caption(), "3");
    // 3,000 for the coat and 5,000 for the shirt are owed on garments in the shop, and the 20,000
    // on the released jacket is kept apart from them.
    EXPECT_EQ(tab->lblInAmt->Caption(), "8,000");
    EXPECT_EQ(tab->lblOutAmt->Caption(), "20,000");
    EXPECT_EQ(tab->lblTotalAmt->Caption(), "28,000");
    EXPECT_FALSE(Screenshot(QStringLiteral("release"), shot(QStringLiteral("outstanding-tab"))).isEmpty());

    // Condition 3 leaves the released garments and condition 2 those still in the shop. The list
    // changes when the search button is clicked after choosing one.
    Click(tab->btnSearchCond03);
    Click(tab->btnSearch);
    EXPECT_EQ(listed(tab), QList<qint64>{jacket});
    EXPECT_EQ(tab->lblChoiceCount->Caption(), "0") << "every load clears the choice";
    Click(tab->btnSearchCond02);
    Click(tab->btnSearch);
    EXPECT_EQ(listed(tab), (QList<qint64>{coat, shirt, trousers}));

    // The printed list follows the condition.
    Click(tab->btnPrint);
    ASSERT_TRUE(printer->waitForCuts(1));
    const Paper paper = printer->paper(48);
    EXPECT_GE(paper.find(QStringLiteral("미수금목록")), 0) << paper.texts().join(u'\n').toStdString();
}

// Pays for three garments from three receptions at once, one of them already released, and checks
// that each amount comes off the right total and that no garment changes hands.
TEST_P(MoneyTabs, AnOutstandingPaymentAcrossSeveralGarmentsPaysTheirLines)
{
    auto *tab = openTab<TfrmLaundryPaymentFrame>(ltPayment);
    ASSERT_NE(tab, nullptr);
    // Clicked with nothing chosen, this has to end in the notice without a payment dialog; the
    // handler for the dialog is set up further down.
    Click(tab->btnOK);
    EXPECT_EQ(presenter->alerts, QStringList{LaundryPayment::NothingToPay()});
    const TDBHashMap before = customer();
    touch(tab, firstRowOf(tab, jacket), "cxGoodName");
    touch(tab, firstRowOf(tab, coat), "cxProcName");
    touch(tab, firstRowOf(tab, trousers), "cxTagNo");
    QString shown;
    WhenModalShows(QStringLiteral("fPaymentInfo02"), [&](QWidget *modal) {
        auto *d = qobject_cast<TfPaymentInfo02 *>(modal);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(WaitFor([d] { return !d->Busy(); }, 10000));
        shown = d->lblOCharge->Caption();
        Click(d->btnOk);
    });
    Click(tab->btnOK);
    // 20,000 for the jacket, 3,000 for the coat and 8,000 for the trousers.
    EXPECT_EQ(shown, "31,000");
    EXPECT_EQ(owed(jacket), 0);
    EXPECT_EQ(owed(coat), 0);
    EXPECT_EQ(owed(trousers), 0);
    // The shirt shares the coat's reception but was not chosen, so its 5,000 stays open and it is
    // the one garment left in the list afterwards.
    EXPECT_EQ(owed(shirt), 5000);
    EXPECT_EQ(status(jacket), "04");
    EXPECT_EQ(status(trousers), "00") << "paid, not released";
    // Payment_Screen 2 is what a payment from this tab records, where a release records 1.
    const TDBHashMap paid = Row("Select * From Tb_Payment Where Payment_Screen = 2");
    EXPECT_EQ(paid.GetInt("Cash_Amt"), 31000);
    const TDBHashMap after = customer();
    // The jacket's 20,000 comes off the amount owed on released garments, and the 3,000 + 8,000 of
    // the coat and the trousers off the amount owed in the shop. Nothing was released, so
    // Stay_Count keeps its value.
    EXPECT_EQ(after.GetInt("Out_Amt"), before.GetInt("Out_Amt") - 20000);
    EXPECT_EQ(after.GetInt("In_Amt"), before.GetInt("In_Amt") - 11000);
    EXPECT_EQ(after.GetInt("Stay_Count"), before.GetInt("Stay_Count"));
    ASSERT_TRUE(printer->waitForDrawerKicks(1));
    ASSERT_TRUE(messages.waitForRequests(1));
    EXPECT_EQ(listed(tab), QList<qint64>{shirt});
    EXPECT_EQ(jobLog(), QList<int>{LaundryPayment::kJobDiv});
}

// Runs each test above for the normal and for the wide design, with DesignName supplying the
// ending of the test's name.
INSTANTIATE_TEST_SUITE_P(Designs, MoneyTabs, ::testing::Values(kNormal, kWide), DesignName);
