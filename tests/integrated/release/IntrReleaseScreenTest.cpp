// The shop-wide release as a clerk meets it: the program started and logged into on a real X
// display, "통합출고" opened from the main menu in the normal and the wide design, tags scanned
// and receipts typed, the release payment dialog worked with the mouse (cash, card, credit),
// against the receipt-printer and card-terminal simulators and a stub of the message service,
// with screenshots of the screen and the dialog.
#include "CardTerminalSim.h"
#include "HttpStub.h"
#include "IntrReleaseSession.h"
#include "PrinterFixture.h"
#include "ReceiptPrinterSim.h"
#include "ReleaseShop.h"
#include "VanFixture.h"
#include "WaitFor.h"
#include "WorkbookPart.h"

#include "foundation/uParams.h"
#include "integrated/release/uLaundryIntrPayment.h"
#include "integrated/release/uLaundryIntrRelease.h"
#include "orders/release/uLaundryGarmentGrid.h"
#include "uikit/uGridView.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoStaticText.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace IntrRelease;
using namespace ReleaseShop;

namespace {

// Drives the release screen and its payment dialog with keys and clicks, once in each design, and
// compares what is shown with what reaches the database, the printer and the message service. The
// fixture fills the shop and points the program at the simulators before a test opens the screen.
// A test lists garments, registers a handler for the dialog, and only then clicks OK, since the
// handler has to be waiting when the dialog appears. Afterwards it reads garment status, payments
// and the remaining list. The expected sums and counts depend on the shop data filled in by the
// fixture.
QString screenFolder()
{
    // The screen size is part of the path, so runs on displays of different sizes keep separate
    // pictures: 1024 by 768 gives integrated/release/1024x768.
    const QSize size = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("integrated/release/%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

// The parameter is the design: true for wide, false for normal. It decides the design setting, the
// form name looked for and the screenshot prefix, which have to agree.
class ReleaseScreens : public IntrReleaseSession, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        IntrReleaseSession::SetUp();
        if (HasFatalFailure())
            return;
        gLoginInfo.Join_No = QStringLiteral("J-2024");
        // The stub is a member, so it already exists here and its address can be given to the
        // program before any message is sent.
        gInstallConfig.MessageServiceUrl = stub.url();
        stub.on("/v1/msg/postMessage", HttpStub::Answer{200, "{\"result\":\"0000\"}"});
        db = std::make_unique<TDBConnection>();
        db->DBOpen();
        ids = Fill(*db);
        // The two placeholders are filled per customer: a customer named 김외상 with 2 garments gets
        // "김외상님 세탁물 2점이 출고되었습니다.", the text the first test looks for.
        AddReleaseTemplate(*db, "{#고객명}님 세탁물 {#건수}점이 출고되었습니다.");
        AddSenderNumber(*db, "02-555-1234");
        // The simulator comes first because its port has to be known before the printer setting
        // can be written.
        printer = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
        PrinterFixture::SetTcpPrinter(printer->port());
        PrinterFixture::SetSafeBox(QString(), 1);
        gSafeBoxConfig.AutoOpen = 1;
    }
    int ScreenDesign() const override { return wide() ? 1 : 0; }
    bool wide() const { return GetParam(); }
    QString formName() const { return wide() ? QStringLiteral("fLaundryIntrRelease_Wide") : QStringLiteral("fLaundryIntrRelease"); }
    QString shot(const QString &what) const { return (wide() ? QStringLiteral("wide_") : QStringLiteral("normal_")) + what; }

    // Both designs are driven through the same class and differ here only in the form name.
    // Callers check the result for null before using it.
    TfLaundryIntrRelease *openScreen()
    {
        return OpenScreen<TfLaundryIntrRelease>({QStringLiteral("통합출고")}, formName());
    }
    // The closing Return starts the search, so callers wait for rows without clicking the search
    // button.
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // The row is scrolled into view before its rectangle is taken, because the rectangle depends
    // on the scroll position and the click must land inside the viewport.
    static void clickCell(QTableView *grid, int row, int column)
    {
        const QModelIndex index = grid->model()->index(row, column);
        grid->scrollTo(index);
        Click(grid->viewport(), grid->visualRect(index).center());
    }
    // Looks the customer up by id, so the tests need not know the order of the dialog's rows.
    // Gives -1 when the customer is not listed.
    int rowOfCustomer(const TIntrPaymentModel &rows, qint64 id)
    {
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.Lines().at(r).Customer.Id == id)
                return r;
        return -1;
    }
    // Tags are stored without dashes: a tag typed as 1-1001 is asked for as 11001. A released
    // garment reads "04".
    QString statusOf(const QString &tag)
    {
        return Cell(*db, "Select Laundry_Status From Tb_Laundry_Good Where Tag_No = :Tag", {{"Tag", tag}}).toString();
    }
    qint64 number(const QString &sql, const TDBHashMap &params = {}) { return Cell(*db, sql, params).toLongLong(); }

    std::unique_ptr<ReceiptPrinterSim> printer;
    ReleaseShop::Ids ids;
    HttpStub stub;
};

// Lists three customers' garments and settles each customer differently in one run, then follows
// the result into the payments, the printer, the drawer and the message service.
TEST_P(ReleaseScreens, ScannedTagsAreReleasedInCashByCardAndOnCreditThroughThePaymentDialog)
{
    TfLaundryIntrRelease *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->DownCondition(), int(rcTagNo));
    EXPECT_TRUE(screen->epTagNo->isVisible());
    EXPECT_FALSE(screen->epLaundryIdx->isVisible());
    EXPECT_EQ(screen->edFrDate->text(), "2024-06-14");
    EXPECT_EQ(screen->Rows().RowCount(), 0);

    // The first tag is typed again at the end. Five entries still give four garments, in five rows
    // because 11001 has two lines.
    for (const char *tag : {"1-1001", "11002", "22001", "33001", "1-1001"})
        type(screen->edTagNo, QString::fromLatin1(tag));
    ASSERT_TRUE(WaitFor([&] { return screen->Rows().RowCount() == 5; }));
    EXPECT_TRUE(screen->edTagNo->text().isEmpty());
    for (int r = 0; r < screen->Rows().RowCount(); ++r)
        EXPECT_TRUE(screen->Rows().Row(r).Check) << r;
    EXPECT_EQ(screen->TotalText(0), "4") << "garments; the tag scanned twice is listed once";
    // The choice adds up pieces where the total counts garments: 11001, 11002 and 33001 count 1
    // each and 22001 counts 3, which makes 6.
    EXPECT_EQ(screen->ChoiceText(0), "6");
    // With everything chosen, the sum of the choice equals the sum of the list: 6,000 for the
    // credit customer, 8,000 for cash and 10,000 for card.
    EXPECT_EQ(screen->ChoiceText(3), "24,000");
    EXPECT_EQ(screen->TotalText(6), "24,000");
    EXPECT_FALSE(Screenshot(screenFolder(), shot("scanned")).isEmpty());

    auto terminal = std::make_unique<CardTerminalSim>(CardTerminalSim::Link::Tcp);
    VanFixture::UseTerminal(*terminal);
    // The answer is prepared before the dialog can ask for it. Its amount of 10000 is the card
    // customer's whole charge and is expected again in the payment row.
    terminal->replyOnRequest(CardTerminalSim::acks(5)
                             + CardTerminalSim::reply(CardTerminalSim::approvalFields("D1", "10000", "30001111")));
    bool shown = false;
    WhenPaymentShows([&](TfLaundryIntrPayment *dialog) {
        const TIntrPaymentModel &rows = dialog->Rows();
        // The dialog has one row per customer, so the two tags of 김외상 share a row and four
        // garments make three rows.
        ASSERT_EQ(rows.rowCount(), 3);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(rows.Pay(r), TReleasePay::Credit) << "every customer starts on credit";
        EXPECT_TRUE(dialog->btnPrintOption01->Down());
        EXPECT_TRUE(dialog->btnMsgSend01->Down()) << "the template sends by itself";
        EXPECT_EQ(rows.data(rows.index(rowOfCustomer(rows, ids.cash), TIntrPaymentModel::cxPCharge)).toString(), "8,000");
        EXPECT_FALSE(Screenshot(screenFolder(), shot("payment_dialog")).isEmpty());
        clickCell(dialog->cxTable01, rowOfCustomer(rows, ids.cash), TIntrPaymentModel::cxChoice01);
        clickCell(dialog->cxTable01, rowOfCustomer(rows, ids.card), TIntrPaymentModel::cxChoice03);
        // The card cell was clicked last, so the wait is for that one; the cash choice must be in
        // place by then. The third customer is not touched and stays on credit.
        ASSERT_TRUE(WaitFor([&] { return rows.Pay(rowOfCustomer(rows, ids.card)) == TReleasePay::Card; }));
        EXPECT_EQ(rows.Pay(rowOfCustomer(rows, ids.cash)), TReleasePay::Cash);
        EXPECT_EQ(rows.Pay(rowOfCustomer(rows, ids.credit)), TReleasePay::Credit);
        EXPECT_FALSE(Screenshot(screenFolder(), shot("payment_chosen")).isEmpty());
        Click(dialog->btnOk);
    }, &shown);
    Click(screen->btnOK);
    // There is no wait here: the click must not return before the dialog has been shown and
    // handled.
    ASSERT_TRUE(shown);
    // The wait is for the tag listed last. The other three are read once after it, so they have to
    // be released by then.
    ASSERT_TRUE(WaitFor([&] { return statusOf("33001") == "04"; }, 10000)) << presenter->alerts.join(u'|').toStdString();
    for (const char *tag : {"11001", "11002", "22001"})
        EXPECT_EQ(statusOf(tag), "04") << tag;
    EXPECT_EQ(screen->Rows().RowCount(), 0) << "the list is emptied after the release";
    // A release on credit leaves no payment row, while cash and card each store the customer's
    // full sum.
    EXPECT_EQ(number("Select Count(*) From Tb_Payment Where Customer_Id = :C", {{"C", ids.credit}}), 0);
    EXPECT_EQ(number("Select Cash_Amt From Tb_Payment Where Customer_Id = :C", {{"C", ids.cash}}), 8000);
    EXPECT_EQ(number("Select Card_Amt From Tb_Payment Where Customer_Id = :C", {{"C", ids.card}}), 10000);
    ASSERT_TRUE(printer->waitForCuts(3));
    ASSERT_TRUE(printer->waitForDrawerKicks(1));
    ASSERT_TRUE(stub.waitForRequests(1));
    // Both texts are looked for in the first request, so the messages of one run have to travel
    // together in a single post.
    const QString body = QString::fromStdString(stub.requests().at(0).body);
    EXPECT_TRUE(body.contains("김외상님 세탁물 2점이 출고되었습니다.")) << body.toStdString();
    EXPECT_TRUE(body.contains("박카드님 세탁물 1점이 출고되었습니다.")) << body.toStdString();
    EXPECT_FALSE(Screenshot(screenFolder(), shot("released")).isEmpty());
}

// Covers the searches that list garments without choosing them, the export of the list, a closed
// dialog, and the refusals when no receipt number or no garment is there.
TEST_P(ReleaseScreens, DateConditionsListUnchosenRowsAndTheReceiptNumberMustBeTyped)
{
    TfLaundryIntrRelease *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    Click(screen->btnSearchCond[rcRecvDate]);
    EXPECT_FALSE(screen->epTagNo->isVisible());
    Click(screen->btnDate[0]);
    // The first date button moves the start back seven days, from 2024-06-14 to 2024-06-07.
    EXPECT_EQ(screen->edFrDate->text(), "2024-06-07");
    Click(screen->btnSearch);
    // Five garments in six rows, again because 11001 has two lines. Unlike typed tags, rows found
    // by date come unchosen.
    ASSERT_TRUE(WaitFor([&] { return screen->Rows().RowCount() == 6; }));
    EXPECT_EQ(screen->TotalText(0), "5");
    EXPECT_EQ(screen->ChoiceText(0), "0");
    for (int r = 0; r < screen->Rows().RowCount(); ++r)
        EXPECT_FALSE(screen->Rows().Row(r).Check) << r;
    // The column is looked up by its field, so the same check serves both designs. The wide one
    // adds the time on a second line of the cell.
    const int recvColumn = screen->Rows().ColumnOf(TGarmentField::RecvTime);
    EXPECT_EQ(screen->Rows().data(screen->Rows().index(0, recvColumn)).toString(),
              wide() ? QStringLiteral("24-06-10\n(10:00)") : QStringLiteral("24-06-10"));
    // A touch on the customer's cell chooses the whole reception.
    clickCell(screen->cxGrid01, 0, screen->Rows().ColumnOf(TGarmentField::CustomerName));
    ASSERT_TRUE(WaitFor([&] { return screen->ChoiceText(0) == "2"; }));
    // The reception holds 11001 and 11002, worth 12,000 together. Taking off 6,000 leaves the
    // 6,000 this customer adds to the 24,000 of the first test.
    EXPECT_EQ(screen->ChoiceText(1), "12,000");
    EXPECT_EQ(screen->ChoiceText(2), "6,000");
    EXPECT_FALSE(Screenshot(screenFolder(), shot("by_reception_date")).isEmpty());

    // The list as a workbook: texts as shown, amounts as numbers.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("release.xlsx"));
    ASSERT_TRUE(screen->ExportTo(file));
    EXPECT_TRUE(presenter->alerts.last().contains(file)) << presenter->alerts.last().toStdString();
    // A workbook keeps its texts in the shared strings part and its numbers in the sheet, so the
    // amount shown as 12,000 must be found there as 12000, without the comma.
    EXPECT_TRUE(WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("정장")));
    EXPECT_TRUE(WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml")).contains("<v>12000</v>"));

    // Closing the dialog releases nothing and keeps the list and its choice.
    WhenPaymentShows([](TfLaundryIntrPayment *dialog) {
        Click(dialog->btnClose);
    });
    Click(screen->btnOK);
    // The status is still the one the garment had before the dialog was opened.
    EXPECT_EQ(statusOf("11001"), "03");
    EXPECT_EQ(screen->Rows().RowCount(), 6);
    EXPECT_EQ(screen->ChoiceText(0), "2");

    // The receipt-number condition empties the list and wants a number.
    Click(screen->btnSearchCond[rcLaundryIdx]);
    EXPECT_EQ(screen->Rows().RowCount(), 0);
    EXPECT_EQ(screen->TotalText(0), "0");
    EXPECT_TRUE(screen->epLaundryIdx->isVisible());
    Click(screen->btnSearch);
    ASSERT_FALSE(presenter->alerts.isEmpty());
    // Earlier steps have left alerts in the list, the export among them, so the newest one is
    // compared.
    EXPECT_EQ(presenter->alerts.last(), EmptyLaundryIdx());
    Click(screen->btnOK);
    EXPECT_EQ(presenter->alerts.last(), NothingToRelease());
    // The number is typed with a leading R, so reception 17 would be entered as R17. The one
    // garment found is chosen at once and counts 3 pieces.
    type(screen->edLaundryIdx, QStringLiteral("R%1").arg(ids.cashReception));
    ASSERT_TRUE(WaitFor([&] { return screen->Rows().RowCount() == 1; }));
    EXPECT_TRUE(screen->Rows().Row(0).Check);
    EXPECT_EQ(screen->ChoiceText(0), "3");
    EXPECT_FALSE(Screenshot(screenFolder(), shot("by_receipt_number")).isEmpty());
}

TEST_P(ReleaseScreens, WithoutPrinterOrTerminalTheDialogPrintsNothingRefusesCardsAndEscReleasesNothing)
{
    // Replaces the printer prepared in SetUp. Both device settings are written before the screen
    // is opened.
    PrinterFixture::SetPrinter({{"Device_Kind", 0}});
    VanFixture::SetCardDevice({{"Device_Div", 2}});
    TfLaundryIntrRelease *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    type(screen->edTagNo, QStringLiteral("22001"));
    ASSERT_TRUE(WaitFor([&] { return screen->Rows().RowCount() == 1; }));
    bool shown = false;
    WhenPaymentShows([&](TfLaundryIntrPayment *dialog) {
        EXPECT_TRUE(dialog->btnPrintOption03->Down()) << "no printer: 인쇄안함";
        // Alerts are counted from zero here: the refused print form makes the first and the
        // refused card the second.
        presenter->alerts.clear();
        Click(dialog->btnPrintOption01);
        ASSERT_EQ(presenter->alerts.size(), 1);
        EXPECT_EQ(presenter->alerts.first(), NoPrinter());
        // A refused print form must give the selection back to the option that was down before.
        EXPECT_TRUE(dialog->btnPrintOption03->Down());
        EXPECT_FALSE(dialog->btnPrintOption01->Down());
        clickCell(dialog->cxTable01, 0, TIntrPaymentModel::cxChoice03);
        ASSERT_TRUE(WaitFor([&] { return presenter->alerts.size() == 2; }));
        EXPECT_EQ(presenter->alerts.last(), NoTerminal());
        EXPECT_EQ(dialog->Rows().Pay(0), TReleasePay::Credit);
        // Cash is chosen before leaving, so that Escape has a real choice to throw away.
        clickCell(dialog->cxTable01, 0, TIntrPaymentModel::cxChoice01);
        ASSERT_TRUE(WaitFor([&] { return dialog->Rows().Pay(0) == TReleasePay::Cash; }));
        EXPECT_FALSE(Screenshot(screenFolder(), shot("payment_without_devices")).isEmpty());
        QTest::keyClick(dialog, Qt::Key_Escape);
    }, &shown);
    Click(screen->btnOK);
    ASSERT_TRUE(shown);
    EXPECT_EQ(statusOf("22001"), "00");
    // The whole table is counted, so this also relies on the filled shop starting without
    // payments.
    EXPECT_EQ(number("Select Count(*) From Tb_Payment"), 0);
    EXPECT_EQ(screen->Rows().RowCount(), 1) << "the list stays after a cancel";
    EXPECT_TRUE(screen->Rows().Row(0).Check);
    EXPECT_EQ(printer->received().size(), 0);
}

// A setting the payment dialog cannot read is told with its error code, and the dialog goes on
// with the choices made before it: a failed printer read is not "no printer", a failed template
// read does not switch the message off.
TEST_P(ReleaseScreens, ASettingThePaymentDialogCannotReadIsToldAndLeavesTheChoicesBeforeIt)
{
    struct Case { const char *table; const char *told; };
    // Each table is paired with the beginning of the alert expected when it cannot be read.
    const Case cases[] = {{"Tb_PrinterDevice", "고객정보 조회중 오류입니다."},
                          {"Tb_PrintForm", "고객정보 조회중 오류입니다."},
                          {"Tb_Msg_Template", "요청하신 작업 처리가 실패했습니다."}};
    // These values differ from what the dialog shows when the layout is unread, so the copy and
    // list buttons tell whether it was read.
    PrinterFixture::SetLayout({{"Print_Count", 2}, {"Release_Good_List_Print", 0}});
    TfLaundryIntrRelease *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    type(screen->edTagNo, QStringLiteral("22001"));
    ASSERT_TRUE(WaitFor([&] { return screen->Rows().RowCount() == 1; }));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        // Both places of %1 take the name, so Tb_PrintForm becomes Tb_PrintForm_Gone and reading
        // it fails until the rename at the end of the round.
        Exec(*db, QStringLiteral("Alter Table %1 Rename To %1_Gone").arg(table));
        presenter->alerts.clear();
        bool shown = false;
        WhenPaymentShows([&](TfLaundryIntrPayment *dialog) {
            // The settings are read before the handler runs, so the alert is already there, and
            // exactly one: the other two tables must still be readable.
            ASSERT_EQ(presenter->alerts.size(), 1) << presenter->alerts.join(u'|').toStdString();
            EXPECT_TRUE(presenter->alerts.first().startsWith(QString::fromUtf8(c.told))) << presenter->alerts.first().toStdString();
            // Both flags mean that the table could be read in this round. The first hides the
            // fixture's printer member inside the handler.
            const bool printer = table != QStringLiteral("Tb_PrinterDevice");
            const bool layout = table != QStringLiteral("Tb_PrintForm");
            EXPECT_TRUE(dialog->btnPrintOption01->Down()) << "the print form chosen by default stays";
            EXPECT_FALSE(dialog->btnPrintOption03->Down());
            EXPECT_EQ(dialog->btnPrintCount02->Down(), layout) << "the stored two copies, when read";
            EXPECT_EQ(dialog->btnGoodList02->Down(), layout);
            EXPECT_TRUE(dialog->btnMsgSend01->Down()) << "the release message goes by itself or by default";
            if (!printer) {
                // The kind of printer is not known: choosing a print form is not refused.
                Click(dialog->btnPrintOption02);
                EXPECT_TRUE(dialog->btnPrintOption02->Down());
                EXPECT_EQ(presenter->alerts.size(), 1) << presenter->alerts.join(u'|').toStdString();
            }
            EXPECT_FALSE(Screenshot(screenFolder(), shot(QStringLiteral("payment_unread_") + table)).isEmpty());
            QTest::keyClick(dialog, Qt::Key_Escape);
        }, &shown);
        Click(screen->btnOK);
        // The dialog has to be gone before the table gets its name back, or a late read could find
        // it again.
        ASSERT_TRUE(WaitFor([&] { return shown && !QApplication::activeModalWidget(); }, 8000));
        // Needed before the next round, which would otherwise be told about this table as well as
        // its own.
        Exec(*db, QStringLiteral("Alter Table %1_Gone Rename To %1").arg(table));
    }
    EXPECT_EQ(statusOf("22001"), "00") << "nothing was released";
}

// One of four customers fails in the middle of a run. The others must go through, the failed one
// must be left untouched, and the list must keep what is still in the shop.
TEST_P(ReleaseScreens, AfterARunInWhichOneCustomerFailedTheListKeepsExactlyTheGarmentsNotReleased)
{
    TfLaundryIntrRelease *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    Click(screen->btnSearchCond[rcRecvDate]);
    Click(screen->btnDate[0]);
    Click(screen->btnSearch);
    ASSERT_TRUE(WaitFor([&] { return screen->Rows().RowCount() == 6; }));
    // Rows: 11001 (two lines) and 11002 of 김외상, 22001 of 이현금, 33001 of 박카드, 44001 of 최거부.
    EXPECT_EQ(screen->Rows().Row(2).TagNo, "11002");
    // Choosing everything gives 7 pieces. Taking 11002 out again leaves 6.
    Click(screen->btnChoiceAll);
    // 김외상's second garment stays in the shop.
    clickCell(screen->cxGrid01, 2, screen->Rows().ColumnOf(TGarmentField::TagNo));
    // A click on the tag cell changes that garment alone, where the customer's cell takes the
    // whole reception.
    ASSERT_TRUE(WaitFor([&] { return !screen->Rows().Row(2).Check; }));
    EXPECT_EQ(screen->ChoiceText(0), "6");

    // 이현금's garment cannot be written: that customer's release is rolled back.
    Exec(*db, "Create Trigger Test_Fail Before Update On Tb_Laundry_Good When Old.Tag_No = '22001'"
              " Begin Select Raise(Abort, 'injected write failure'); End");
    bool shown = false;
    WhenPaymentShows([&](TfLaundryIntrPayment *dialog) {
        // 김외상 is still among the four customers through 11001, although 11002 is no longer chosen.
        ASSERT_EQ(dialog->Rows().rowCount(), 4);
        Click(dialog->btnPrintOption03);
        Click(dialog->btnMsgSend02);
        Click(dialog->btnOk);
    }, &shown);
    Click(screen->btnOK);
    // The trigger must stay until the run has tried 22001, and must be gone before the second run
    // below.
    Exec(*db, "Drop Trigger Test_Fail");
    ASSERT_TRUE(shown);
    // 44001 comes after the failing garment in the list, so its release shows that the run went on
    // past the failure.
    ASSERT_TRUE(WaitFor([&] { return statusOf("44001") == "04"; }, 10000)) << presenter->alerts.join(u'|').toStdString();
    ASSERT_EQ(presenter->confirms.size(), 1) << "asked once whether to go on after the failure";
    EXPECT_TRUE(presenter->confirms[0].contains(QStringLiteral("이현금")));
    for (const char *tag : {"11001", "33001", "44001"})
        EXPECT_EQ(statusOf(tag), "04") << tag;
    EXPECT_EQ(statusOf("22001"), "00");
    EXPECT_EQ(statusOf("11002"), "01");
    // The count of pieces in the shop still includes the 3 of 22001, so the customer's record and
    // the garment's status were undone together.
    EXPECT_EQ(number("Select Stay_Count From Tb_Customer Where Id = :C", {{"C", ids.cash}}), 3) << "rolled back";

    // What is left: the unchosen 11002 and the failed 22001, still chosen, numbered again.
    ASSERT_TRUE(WaitFor([&] { return screen->Rows().RowCount() == 2; })) << screen->Rows().RowCount();
    EXPECT_EQ(screen->Rows().Row(0).TagNo, "11002");
    EXPECT_FALSE(screen->Rows().Row(0).Check);
    // The numbers start again at 1, although these two garments stood further down in the full
    // list.
    EXPECT_EQ(screen->Rows().Row(0).Seq, 1);
    EXPECT_EQ(screen->Rows().Row(1).TagNo, "22001");
    EXPECT_TRUE(screen->Rows().Row(1).Check);
    EXPECT_EQ(screen->Rows().Row(1).Seq, 2);
    EXPECT_EQ(screen->TotalText(0), "2");
    // 4,000 for 11002 and 8,000 for 22001 make 12,000. Taking off 4,000 leaves 8,000, all of it
    // for 22001, which is why the choice below shows 8,000 with nothing taken off.
    EXPECT_EQ(screen->TotalText(2), "12,000");
    EXPECT_EQ(screen->TotalText(5), "4,000");
    EXPECT_EQ(screen->TotalText(6), "8,000");
    EXPECT_EQ(screen->ChoiceText(0), "3");
    EXPECT_EQ(screen->ChoiceText(1), "8,000");
    EXPECT_EQ(screen->ChoiceText(2), "0");
    EXPECT_EQ(screen->ChoiceText(3), "8,000");
    EXPECT_FALSE(Screenshot(screenFolder(), shot("after_a_failed_customer")).isEmpty());

    // The failed customer goes through on a second run; the list is then the garment left behind.
    WhenPaymentShows([&](TfLaundryIntrPayment *dialog) {
        // The garment left unchosen brings no customer into the dialog, so only the failed one is
        // listed.
        ASSERT_EQ(dialog->Rows().rowCount(), 1);
        Click(dialog->btnPrintOption03);
        Click(dialog->btnOk);
    });
    Click(screen->btnOK);
    ASSERT_TRUE(WaitFor([&] { return statusOf("22001") == "04"; }, 10000));
    // The database and the list are waited for separately, since the status can be read as
    // released before the screen has dropped the row.
    ASSERT_TRUE(WaitFor([&] { return screen->Rows().RowCount() == 1; }));
    EXPECT_EQ(screen->Rows().Row(0).TagNo, "11002");
    EXPECT_EQ(screen->TotalText(0), "1");
    EXPECT_EQ(screen->ChoiceText(0), "0");
}

TEST_P(ReleaseScreens, AGarmentWithPhotosShowsTheOnPictureOfItsGroupWithOnlyTheFirstPngReplaced)
{
    // The group picture "a.png.png": its "_on" picture is "a_on.png.png"; a name with every
    // ".png" replaced would find the red picture instead.
    QDir().mkpath(gSystemConfig.ImageFolder);
    // Each file has its own plain colour, so a pixel of the button tells which file was loaded.
    // Replacing the first ".png" of a.png.png gives a_on.png.png, replacing both gives
    // a_on.png_on.png.
    const struct
    {
        const char *name;
        QColor color;
    } pictures[] = {{"a.png.png", QColor(0, 0, 255)}, {"a_on.png.png", QColor(0, 200, 0)}, {"a_on.png_on.png", QColor(255, 0, 0)}};
    for (const auto &picture : pictures) {
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(picture.color);
        // Folder and name are joined without a separator, so the folder setting has to end with
        // one.
        ASSERT_TRUE(image.save(gSystemConfig.ImageFolder + QString::fromLatin1(picture.name), "PNG"));
    }
    const qint64 garment = Cell(*db, "Select Idx From Tb_Laundry_Good Where Tag_No = '22001'").toLongLong();
    // Both garments get the same group picture and only 22001 gets a photo row, so the photo is
    // what must make their buttons differ.
    Exec(*db, "Update Tb_Laundry_Good Set Good_Group_Image = 'a.png.png' Where Tag_No In ('22001', '44001')");
    Exec(*db, "Insert Into Tb_Laundry_Image(Laundry_Good_Idx, Image_Data01, Modify_Id) Values(:G, 'AA', 'admin')", {{"G", garment}});

    TfLaundryIntrRelease *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    for (const char *tag : {"22001", "44001"})
        type(screen->edTagNo, QString::fromLatin1(tag));
    ASSERT_TRUE(WaitFor([&] { return screen->Rows().RowCount() == 2; }));
    // The name is checked in the model first, so a wrong name can be told from a wrong drawing
    // further down.
    EXPECT_EQ(TLaundryGarmentModel::GoodImageName(screen->Rows().Row(0)), "a_on.png.png");
    const QString file = Screenshot(screenFolder(), shot("group_picture_with_photos"));
    ASSERT_FALSE(file.isEmpty());
    const QImage shotImage(file);
    ASSERT_FALSE(shotImage.isNull());
    // Button rectangles are relative to the grid's viewport and the picture is read in window
    // coordinates, so this offset is added to each centre.
    const QPoint origin = screen->cxGrid01->viewport()->mapTo(screen->window(), QPoint(0, 0));
    const QColor expected[] = {QColor(0, 200, 0), QColor(0, 0, 255)}; // with photos, without
    for (int row = 0; row < 2; ++row) {
        const QRect button = screen->cxGrid01->PhotoButtonRect(row);
        ASSERT_FALSE(button.isEmpty()) << row;
        const QColor seen = shotImage.pixelColor(origin + button.center());
        // The differences of the three channels are added and may reach 39, which leaves room for
        // small drawing changes. Any two of the three picture colours are at least 455 apart: blue
        // against green is 200 + 255.
        EXPECT_LT(std::abs(seen.red() - expected[row].red()) + std::abs(seen.green() - expected[row].green())
                      + std::abs(seen.blue() - expected[row].blue()),
                  40)
            << row << " " << seen.name().toStdString();
    }
}

// The second argument names the runs, so a failure is reported as Normal or Wide instead of by a
// parameter index.
INSTANTIATE_TEST_SUITE_P(Designs, ReleaseScreens, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Wide" : "Normal"; });
