/*
 * Drives the search and modify tabs of a customer's reception screen with real clicks and keys,
 * once for each screen design. The rows are written straight into the database before the customer
 * is looked up, so the list, totals, merged cells, marks and export can be checked against known
 * numbers. The later tests touch one cell, answer the dialog it opens and then read the stored row
 * back through the test's own connection. Searches and corrections finish some time after the
 * click, so most checks wait for a condition first. A dialog's handler is registered before the
 * touch that opens the dialog.
 */
#include "ListFixture.h"
#include "WaitFor.h"
#include "gui/GridChecks.h"
#include "gui/MainWindowSession.h"
#include "QtPrinters.h"
#include "gui/ScreenDesign.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uDBHashMap.h"
#include "orders/modify/uLaundryListFrame.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uChargePadDialog.h"
#include "orders/reception/uGoodChoice02.h"
#include "orders/reception/uGoodGroupChoice01.h"
#include "orders/reception/uLaundry01.h"
#include "orders/reception/uLaundryGradeChoice.h"
#include "orders/reception/uReceptionLook.h"
#include "orders/reception/uRepairTechnicalChoice.h"
#include "orders/reception/uTechnicalRepairChargeInput.h"
#include "shell/uCustomerSearchBox.h"
#include "shell/uMain.h"
#include "uikit/uAlertBox.h"
#include "uikit/uCalendar03.h"
#include "uikit/uCalendarFrame.h"
#include "uikit/uKeyPad.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace LaundryList;
using ListFixture::G;
using ListFixture::Line;

namespace {

// Runs the unzip program with -p, which prints one member of the archive to standard output
// instead of unpacking it to disk. The test machine needs that program: without it the wait
// returns false and the expectation fails. A member that is not in the archive gives an empty
// text, so the caller's searches in it find nothing.
QString zipPart(const QString &file, const QString &name)
{
    QProcess unzip;
    unzip.start("unzip", {"-p", file, name});
    EXPECT_TRUE(unzip.waitForFinished(10000));
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

} // namespace

// The data that SetUp writes makes five records, and the tests address them by number: 0 and 1 are
// the shirt's dry cleaning and ironing, 2 is the trousers, 3 and 4 are the coat's dry cleaning and
// repair. Adding a line or a garment here shifts these numbers and changes the expected totals.
class ListTabsScreen : public MainWindowSession, public ::testing::WithParamInterface<Design>
{
protected:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the data is written.
        if (HasFatalFailure())
            return;
        // Set before a test opens the customer's screen; Host() looks for the form name that
        // belongs to the same parameter.
        gSystemConfig.ScreenDesign = GetParam().screenDesign;
        gSystemConfig.PayAlert01 = 0;
        gSystemConfig.PayAlert02 = 0;
        db.DBOpen();
        ListFixture::AddCustomer(db, 501, QStringLiteral("홍길동"));
        today = ClockToday().toString(QStringLiteral("yyyy-MM-dd"));
        // Reception 1: a shirt with two lines (the first paid), trousers released and paid.
        ListFixture::Garment released = G("바지", "01002", {Line{"01", 4000, 4000}}, "04");
        // The release time lies on today's date, so the trousers count as released today, with
        // status 04 and their 4,000 fully paid.
        released.outTime = today + QStringLiteral(" 16:30:00.000");
        // Only the first line carries a paid amount, which gives one garment both a paid and an
        // unpaid line: 5,000 of its 7,000 is paid.
        ListFixture::Garment shirt = G("와이셔츠", "01001", {Line{"00", 5000, 5000}, Line{"02", 2000}});
        shirt.colorRgb = QStringLiteral("D77800");
        ListFixture::AddReception(db, 501, today, {shirt, released});
        // Reception 2: a coat without a tag, completed, with a repair line.
        ListFixture::Garment coat = G("코트", "", {Line{"00", 12000}, Line{"", 3000, 0, 7}}, "03", 2, 1);
        // A reception of its own, so that choosing, merging and cancelling by reception can be
        // told apart from the first one.
        ListFixture::AddReception(db, 501, today, {coat});
    }
    void TearDown() override
    {
        // The test's own connection is given up before the base class ends the session.
        db.Release();
        MainWindowSession::TearDown();
    }

    // Finds the reception screen anew on each call and gives null while it is not shown or when
    // the window holds another kind of widget. That makes it usable inside a wait.
    TfLaundry01 *Host() const
    {
        QMdiSubWindow *sub = ShownScreen(QString::fromLatin1(GetParam().formName));
        return sub ? qobject_cast<TfLaundry01 *>(sub->widget()) : nullptr;
    }

    // The clerk types the customer's name into the main window's search box and presses Enter.
    TfLaundry01 *OpenCustomer()
    {
        SearchCustomer(QStringLiteral("홍길동"));
        // The customer number alone is not enough: the modify frame must exist and Timer1 must
        // have stopped before a tab is touched. Host() is asked on each round because the screen
        // may not be there yet when the wait starts.
        const bool opened = WaitFor(
            [&] {
                TfLaundry01 *host = Host();
                return host && host->CustomerId() == 501
                       && host->frmLaundryModifyFrame && !host->Timer1->isActive();
            },
            20000);
        EXPECT_TRUE(opened);
        // The failed expectation above does not stop the test, so callers must check for null.
        return opened ? Host() : nullptr;
    }
    // Opens a tab by touching its header and waits until its list holds the given number of rows.
    // The result is null only when the tab's frame is not of the type asked for; a wrong row count
    // is reported, but the frame is still returned.
    template <class Frame>
    Frame *OpenTab(TfLaundry01 *host, int tab, int rows)
    {
        QTabBar *bar = host->cxPageControl1->tabBar();
        Click(bar, bar->tabRect(tab).center());
        auto *frame = dynamic_cast<Frame *>(host->Frame(tab));
        EXPECT_NE(frame, nullptr) << "tab " << tab << " has its own screen";
        if (!frame)
            return nullptr;
        // Both parts are needed: a matching count alone could be the previous list while a new
        // search is still running.
        EXPECT_TRUE(WaitFor([&] { return frame->Rows().RecordCount() == rows && !frame->Running(); }, 10000))
            << "rows: " << frame->Rows().RecordCount();
        return frame;
    }
    // Puts the design and the screen size into the picture's name, so that runs with different
    // designs or resolutions keep separate pictures. On a 1280x1024 screen "search-tab" becomes
    // "search-tab-", the design's label and "-1280x1024".
    QString ScreenName(const QString &what) const
    {
        const QSize size = QGuiApplication::primaryScreen()->size();
        return QStringLiteral("%1-%2-%3x%4").arg(what, QString::fromLatin1(GetParam().label)).arg(size.width()).arg(size.height());
    }
    // The centre of the cell as the clerk sees it (a merged cell: its whole block).
    static QPoint CellCentre(TLaundryListGrid *grid, int record, int column)
    {
        return grid->visualRect(grid->model()->index(record, column)).center();
    }

    // The chosen reception's merged cell shows the selection colour as its other cells do, on
    // the screen as the X server shows it (beside the text, where only the fill is).
    static void ExpectCellShowsTheChoice(TLaundryListGrid *grid, int record, int column, int chosenColumn)
    {
        // Samples one pixel just inside the top left corner of the cell, 2 to the right and 3
        // down. For a merged cell the rectangle is the whole block, so any record in the block
        // gives the same pixel.
        const auto fill = [grid, record](int c) {
            const QRect cell = grid->visualRect(grid->model()->index(record, c));
            return ScreenPixel(grid->viewport()->mapToGlobal(QPoint(cell.left() + 2, cell.top() + 3)));
        };
        // The reference colour is read once, before the wait, and the merged cell is then polled
        // against it. The choice must therefore already be made when this is called.
        const QColor chosen = fill(chosenColumn);
        EXPECT_TRUE(WaitFor([&] { return fill(column) == chosen; }, 10000))
            << LaundryListCaption(column).toStdString() << " shows " << fill(column).name().toStdString() << ", the row "
            << chosen.name().toStdString();
    }

    // Used to write the data and to read back what a correction stored, independently of what the
    // list shows.
    TDBConnection db;
    // Serves as the reception date of the data and as the text expected in the search tab's date
    // box, so both have the form yyyy-MM-dd.
    QString today;
};

TEST_P(ListTabsScreen, TheSearchTabListsMergesTotalsChoosesAndExports)
{
    TfLaundry01 *host = OpenCustomer();
    ASSERT_NE(host, nullptr);
    // Five rows: two lines of the shirt, one of the trousers and two of the coat.
    auto *search = OpenTab<TfrmLaundrySearchFrame>(host, ltSearch, 5);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->DownCondition(), 0) << "접수 over today";
    EXPECT_EQ(search->edFrDate->text(), today);
    TLaundryListGrid *grid = search->cxGrid01;
    const TLaundryListModel &rows = search->Rows();

    // Merging follows the garment for the goods name and the reception for the date, while the
    // service name stays one cell a line. The shirt therefore spans 2 rows and its reception 2 + 1
    // = 3.
    EXPECT_EQ(grid->rowSpan(0, cxGoodName), 2) << "the shirt's two lines show one goods cell";
    EXPECT_EQ(grid->rowSpan(0, cxRecvDate), 3) << "the first reception's date over its three lines";
    EXPECT_EQ(grid->rowSpan(0, cxProcName), 1);
    // The coat was stored with an empty tag; the list shows words in its place, and the export
    // further down must carry the same words.
    EXPECT_EQ(rows.DisplayText(3, cxTagNo), "사용안함");
    // The sequence counts garments, not lines: record 3 is the fourth line but belongs to the
    // third garment.
    EXPECT_EQ(rows.Row(3).Seq, 3);
    EXPECT_EQ(search->edTotal[0]->Caption(), "4") << "shirt, trousers and the coat's two pieces";
    // The charges of all five lines: 5,000 + 2,000 + 4,000 + 12,000 + 3,000 = 26,000. Of these
    // 5,000 + 4,000 = 9,000 is paid, which leaves 17,000.
    EXPECT_EQ(search->edTotal[2]->Caption(), "26,000");
    EXPECT_EQ(search->edTotal[5]->Caption(), "9,000");
    EXPECT_EQ(search->edTotal[6]->Caption(), "17,000");

    // Releasing "드라이" drops the dry-cleaning lines and the totals follow.
    Click(search->btnProc[0]);
    Click(search->btnSearch);
    // The shirt's 5,000 line and the coat's 12,000 line go. The ironing, the trousers and the
    // repair stay, because the filter works on lines and not on whole garments: 2,000 + 4,000 +
    // 3,000 = 9,000.
    ASSERT_TRUE(WaitFor([&] { return rows.RecordCount() == 3 && !search->Running(); }, 10000));
    EXPECT_EQ(search->edTotal[2]->Caption(), "9,000");
    // A second touch takes the button back to its first state, so the checks below have all five
    // records again.
    Click(search->btnProc[0]);
    Click(search->btnSearch);
    ASSERT_TRUE(WaitFor([&] { return rows.RecordCount() == 5 && !search->Running(); }, 10000));

    // A touch on any cell of the second reception chooses its lines; the picture is not a choice.
    Click(grid->viewport(), CellCentre(grid, 4, cxRCharge));
    // Record 4 was touched, yet the first checked record is 3: the choice covers the whole
    // reception, which starts there.
    ASSERT_TRUE(WaitFor([&] { return rows.FirstCheckedRecord() == 3; }, 10000));
    EXPECT_TRUE(rows.Row(4).Check);
    EXPECT_FALSE(rows.Row(0).Check);
    ExpectCellShowsTheChoice(grid, 3, cxRecvDate, cxSeq);
    Screenshot(QStringLiteral("modify"), ScreenName(QStringLiteral("search-tab")));

    // "엑셀저장" proposes the customer's name and writes the list as it shows.
    QString file, proposed;
    // The handler must be in place before the export button is touched, since it is what answers
    // the file dialog. An assertion that fails inside it leaves only the handler, not the test.
    WhenModalShows(QStringLiteral("dlgExcelSave"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        // Into the test's own shop folder: a name already there (a run of the same second)
        // would stop the dialog with the question whether to replace it.
        file = shop.path(proposed);
        ASSERT_FALSE(QFileInfo::exists(file));
        dialog->selectFile(file);
        // The accept() of QFileDialog is protected, while the one of its base QDialog is public
        // and virtual, so the cast reaches the same function.
        static_cast<QDialog *>(dialog)->accept();
    });
    QString told;
    // The message that follows the saving is only read here. Its caption doubles as the signal
    // that the export has finished.
    WhenModalShows(QStringLiteral("fAlertBox"), [&](QWidget *modal) {
        told = static_cast<TfAlertBox *>(modal)->pClient->Caption();
    });
    Click(search->btnExcel);
    // The workbook is opened only after this wait, when the message about it has been shown.
    ASSERT_TRUE(WaitFor([&] { return !told.isEmpty(); }, 10000));
    EXPECT_TRUE(proposed.startsWith("(501)홍길동_")) << proposed.toStdString();
    EXPECT_TRUE(proposed.endsWith(".xlsx")) << proposed.toStdString();
    EXPECT_TRUE(told.contains(file)) << told.toStdString();
    // An xlsx file is a zip archive that keeps the cell texts in one shared table and the cells
    // themselves in the sheet's own XML.
    const QString strings = zipPart(file, "xl/sharedStrings.xml");
    for (const char *text : {"순번", "접수일자", "상품명", "처리내용", "와이셔츠", "바지", "코트", "사용안함", "기장수선"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    const QString sheet = zipPart(file, "xl/worksheets/sheet1.xml");
    // A text cell would hold its index in the shared table here, so the plain 12000 shows that the
    // amount was written as a number.
    EXPECT_TRUE(sheet.contains("<v>12000</v>")) << "amounts stay numbers";
    // The space after the tag's name keeps other elements that begin with "row" out of the count:
    // 1 header + 5 lines = 6.
    EXPECT_EQ(sheet.count("<row "), 6) << "the header and five lines";
}

TEST_P(ListTabsScreen, TheModifyTabDrawsItsMarksWhereTheyApplyAndKeepsTheSearchedTag)
{
    TfLaundry01 *host = OpenCustomer();
    ASSERT_NE(host, nullptr);
    auto *modify = OpenTab<TfrmLaundryModifyFrame>(host, ltModify, 5);
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(modify->DownCondition(), 3) << "전체 over today";
    TLaundryListGrid *grid = modify->cxGrid01;
    const TLaundryListModel &rows = modify->Rows();
    // The places of the marks are asked for right after a paint. repaint() draws at once, where
    // update() would only queue the drawing, so no wait is needed before the first MarkRect().
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid->window()));
    grid->viewport()->repaint();

    // The first reception holds a released garment: no reception cross; the second has one.
    EXPECT_TRUE(grid->MarkRect(0, cxRecvDate, 0).isNull());
    // Records 0 to 2 belong to the first reception and 3 and 4 to the second, so record 3 stands
    // for the coat's reception.
    EXPECT_FALSE(grid->MarkRect(3, cxRecvDate, 0).isNull());
    // The released trousers: a release cross, none on the garment or its line.
    EXPECT_FALSE(grid->MarkRect(2, cxOutTime, 0).isNull());
    EXPECT_TRUE(grid->MarkRect(2, cxProcName, 0).isNull());
    // In the goods cell mark 0 is the picture and mark 1 the cross. The released trousers lose
    // only the cross.
    EXPECT_TRUE(grid->MarkRect(2, cxGoodName, 1).isNull());
    EXPECT_FALSE(grid->MarkRect(2, cxGoodName, 0).isNull()) << "its picture";
    // Paid and unpaid lines.
    EXPECT_FALSE(grid->MarkRect(0, cxIAmt, 0).isNull());
    // The shirt's ironing has no paid amount, so there is no payment mark in that cell even though
    // the garment's other line has one.
    EXPECT_TRUE(grid->MarkRect(1, cxIAmt, 0).isNull());

    // What a touch starts follows the marks drawn: on a cross the cancel, beside it the change.
    const QRect lineCross = grid->MarkRect(1, cxProcName, 0);
    ASSERT_FALSE(lineCross.isNull());
    EXPECT_EQ(modify->ClickAction(1, cxProcName, lineCross.center()), TModifyAction::CancelLaundryProc);
    const QRect procCell = grid->visualRect(grid->model()->index(2, cxProcName));
    // The point takes its height from the trousers' row and its horizontal place from the cross of
    // the row above, which is where a cross would be if this line had one. The touch counts as
    // beside the marks and starts the change.
    EXPECT_EQ(modify->ClickAction(2, cxProcName, QPoint(lineCross.center().x(), procCell.center().y())),
              TModifyAction::ChangeService) << "a released line has no cross to hit";
    const QRect garmentCross = grid->MarkRect(1, cxGoodName, 1);
    ASSERT_FALSE(garmentCross.isNull());
    // The goods cell covers records 0 and 1, so the cross asked for by record 1 is the one of the
    // whole block and must still be hit under that record.
    EXPECT_EQ(modify->ClickAction(1, cxGoodName, garmentCross.center()), TModifyAction::CancelLaundryGood)
        << "the merged cell's cross, touched on its second line";
    EXPECT_EQ(modify->ClickAction(1, cxGoodName, grid->MarkRect(1, cxGoodName, 0).center()), TModifyAction::ChangeGoodPhoto);
    EXPECT_EQ(modify->ClickAction(1, cxIAmt, CellCentre(grid, 1, cxIAmt)), TModifyAction::None) << "nothing paid";
    // The same column leads to two different corrections: record 4 is the coat's repair line with
    // an amount of its own, record 3 a service line.
    EXPECT_EQ(modify->ClickAction(4, cxNCharge, CellCentre(grid, 4, cxNCharge)), TModifyAction::ChangeTechnicalAndRepairCharge);
    EXPECT_EQ(modify->ClickAction(3, cxNCharge, CellCentre(grid, 3, cxNCharge)), TModifyAction::ChangeNCharge);

    // Two touches on "순번" choose and unchoose the reception.
    Click(grid->viewport(), CellCentre(grid, 1, cxSeq));
    // The touch falls on the shirt's second line, but the choice starts at the reception's first
    // record, 0.
    ASSERT_TRUE(WaitFor([&] { return rows.FirstCheckedRecord() == 0; }, 10000));
    EXPECT_EQ(modify->LastAction(), TModifyAction::ChoiceRecord);
    ExpectCellShowsTheChoice(grid, 0, cxRecvDate, cxSeq);
    Screenshot(QStringLiteral("modify"), ScreenName(QStringLiteral("modify-tab")));
    Click(grid->viewport(), CellCentre(grid, 1, cxSeq));
    // The value -1 means that no record is checked.
    ASSERT_TRUE(WaitFor([&] { return rows.FirstCheckedRecord() == -1; }, 10000));

    // A tag search empties the box; the refresh after a correction still searches that tag.
    Click(modify->btnSearchCond[9]);
    EXPECT_TRUE(modify->epTagNo->isVisible());
    modify->edTagNo->setFocus();
    QTest::keyClicks(modify->edTagNo, QStringLiteral("01001"));
    QTest::keyClick(modify->edTagNo, Qt::Key_Return);
    // The tag belongs to the shirt alone, so its two lines remain of the five.
    ASSERT_TRUE(WaitFor([&] { return rows.RecordCount() == 2 && !modify->Running(); }, 10000));
    EXPECT_TRUE(modify->edTagNo->text().isEmpty());
    // The box is already empty at this point; the searched tag lives on in the panel's Value1,
    // where a later refresh can find it.
    EXPECT_EQ(modify->epTagNo->Value1.toString(), "01001");
    modify->SelectLaundry();
    EXPECT_EQ(rows.RecordCount(), 2) << "the remembered tag, not every garment";
    EXPECT_EQ(rows.Row(0).Text(cxGoodName), "와이셔츠");
    // In the earlier list record 3 was the coat and had a cross. The list now ends at record 1, so
    // a mark left behind there could be hit where nothing is drawn.
    EXPECT_TRUE(grid->MarkRect(3, cxRecvDate, 0).isNull()) << "the refill forgot the marks of the earlier list";
    Screenshot(QStringLiteral("modify"), ScreenName(QStringLiteral("modify-tab-tag")));
}

TEST_P(ListTabsScreen, BothTabsShowWholeTagsAndDatesKeepTheirBandAndSortByTheReceptionDate)
{
    // The coat's reception came in earlier that morning.
    const QString last = QStringLiteral("(Select Max(Idx) From Tb_Laundry)");
    // The reception time is kept on the garments and on their lines, so both tables get the same
    // new time. The highest Idx is the coat's reception because SetUp adds it last. The closing
    // bracket ends the inner selection of the second statement.
    for (const QString &sql : {QStringLiteral("Update Tb_Laundry_Good Set Recv_Time = :T Where Laundry_Idx = ") + last,
                               QStringLiteral("Update Tb_Laundry_Proc Set Recv_Time = :T Where Laundry_Good_Idx In"
                                              " (Select Idx From Tb_Laundry_Good Where Laundry_Idx = ") + last + u')'})
        QueryRunner::Exec(db, sql, {{"T", today + QStringLiteral(" 08:05:00.000")}});
    // Opened only after the update, so both tabs load the changed times.
    TfLaundry01 *host = OpenCustomer();
    ASSERT_NE(host, nullptr);
    // The band is the number of columns that stay in place when the list is scrolled sideways, and
    // it differs between the two tabs.
    struct Tab { int tab; const char *name; int band; };
    for (const Tab &t : {Tab{ltSearch, "search", 7}, Tab{ltModify, "modify", 6}}) {
        TLaundryListGrid *grid = t.tab == ltSearch ? OpenTab<TfrmLaundrySearchFrame>(host, ltSearch, 5)->cxGrid01
                                                   : OpenTab<TfrmLaundryModifyFrame>(host, ltModify, 5)->cxGrid01;
        const auto *rows = static_cast<const TLaundryListModel *>(grid->model());
        // The tag and every date column that this tab shows are measured; hidden columns are left
        // out because no text of theirs is on the screen.
        QList<int> whole{cxTagNo};
        for (int c = 0; c < kLaundryListColumnCount; ++c)
            if (IsDateColumn(c) && !grid->isColumnHidden(c))
                whole << c;
        EXPECT_TRUE(GridChecks::TextsShowWhole(grid, whole, {{cxTagNo, grid->fontMetrics().height() + 4 + 1}})) << t.name;

        // Up to the goods name the columns stay where they are; so do the marks drawn there.
        EXPECT_EQ(grid->FrozenColumns(), t.band) << t.name;
        EXPECT_TRUE(GridChecks::BandStaysWhenScrolled(grid, QStringLiteral("grid"), ScreenName(QLatin1String(t.name) + "-band")));
        grid->viewport()->repaint();
        // Remembered before scrolling and compared afterwards. Each reading follows a repaint, so
        // it belongs to what is on the screen at that moment.
        const QRect picture = grid->MarkRect(0, cxGoodName, 0);
        EXPECT_FALSE(picture.isNull()) << t.name;
        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
        grid->viewport()->repaint();
        EXPECT_EQ(grid->MarkRect(0, cxGoodName, 0), picture) << t.name << ": the picture is touched where it shows";
        // Back to the start, so that the header touches and the picture below begin from the
        // unscrolled list.
        grid->horizontalScrollBar()->setValue(0);

        // The reception date sorts as a time, each reception's lines together and merged.
        GridChecks::ClickHeader(grid, cxRecvDate);
        // The first touch sorts upwards, so the coat of 08:05 comes first. Its two lines fill
        // records 0 and 1, and the first reception's three lines begin at record 2 with the shirt.
        EXPECT_EQ(rows->Row(0).Text(cxGoodName), "코트") << t.name;
        EXPECT_EQ(grid->rowSpan(0, cxRecvDate), 2) << t.name;
        EXPECT_EQ(grid->rowSpan(2, cxRecvDate), 3) << t.name;
        EXPECT_EQ(grid->rowSpan(2, cxGoodName), 2) << t.name << ": the shirt's two lines";
        GridChecks::ClickHeader(grid, cxRecvDate);
        // The second touch turns the order round. The receptions change places as blocks, so the
        // first one's three lines are merged again from record 0.
        EXPECT_EQ(rows->Row(0).Text(cxGoodName), "와이셔츠") << t.name;
        EXPECT_EQ(grid->rowSpan(0, cxRecvDate), 3) << t.name;
        Screenshot(QStringLiteral("grid"), ScreenName(QLatin1String(t.name) + "-sorted"));
        GridChecks::ClickHeader(grid, cxTagNo);
        // The order left by the date stays. An upward sort by the stored tag would have put the
        // coat's empty one first.
        EXPECT_EQ(rows->Row(0).Text(cxGoodName), "와이셔츠") << t.name << ": the tag does not sort";
    }
}

// ---- the cells that open a dialog ------------------------------------------------------------

class ModifyCellsScreen : public ListTabsScreen
{
protected:
    // Adds a price list to the receptions and leaves the modify tab open and painted, ready for a
    // touch. The goods are written before the customer is opened, so the list is loaded with their
    // numbers.
    void SetUp() override
    {
        ListTabsScreen::SetUp();
        if (HasFatalFailure())
            return;
        // The garments' goods in a price list of their own: the shirt's grades price 5000,
        // 6000, 7000 and 4000 for dry cleaning; water 4000 and ironing 2000 at the normal grade.
        QueryRunner::Exec(db, QStringLiteral("Insert Into Tb_Good_Group (Idx, Name, Status, Sort_Seq) Values (900, '시험그룹', 0, 0)"));
        QueryRunner::Exec(db, QStringLiteral("Insert Into Tb_Good (Idx, Group_Idx, Name, Status, Default_Service, Sort_Seq,"
                                             " Charge01, Charge02, Charge03, Charge11, Charge21, Charge31)"
                                             " Values (901, 900, '와이셔츠', 0, '00', 1, 5000, 4000, 2000, 6000, 7000, 4000),"
                                             " (902, 900, '블라우스', 0, '00', 2, 8000, 6000, 3000, 9000, 11000, 7000)"));
        // Without a condition this points all three garments at the shirt's goods and prices.
        // Their names and charges stay as they were received.
        QueryRunner::Exec(db, QStringLiteral("Update Tb_Laundry_Good Set Good_Idx = 901, Good_Group_Idx = 900"));
        TfLaundry01 *host = OpenCustomer();
        ASSERT_NE(host, nullptr);
        modify = OpenTab<TfrmLaundryModifyFrame>(host, ltModify, 5);
        ASSERT_NE(modify, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(modify->window()));
        modify->cxGrid01->viewport()->repaint();
    }

    // The clerk's touch on the cell where it starts that correction (beside its marks), the
    // cell scrolled into view first.
    void Touch(int record, int column, TModifyAction expected)
    {
        TLaundryListGrid *grid = modify->cxGrid01;
        const QModelIndex index = grid->model()->index(record, column);
        // Scrolling moves the marks with the cells, so the paint has to follow it before
        // ClickAction() is asked about any point.
        grid->scrollTo(index);
        grid->viewport()->repaint();
        const QRect cell = grid->visualRect(index);
        QPoint at = cell.center();
        // Walks along the middle of the cell in steps of 2 pixels and takes the first point that
        // starts the expected correction. A cell from 100 to 140 is tried at 102, 104 and so on up
        // to 138.
        for (int x = cell.left() + 2; x < cell.right() - 1; x += 2)
            if (modify->ClickAction(record, column, QPoint(x, cell.center().y())) == expected) {
                at = QPoint(x, cell.center().y());
                break;
            }
        // When no point matched, the centre is still set, and this reports the action found there.
        // It ends only Touch(), so the calling test goes on to its own wait.
        ASSERT_EQ(modify->ClickAction(record, column, at), expected);
        Click(grid->viewport(), at);
    }
    // The tests take this number before the touch, because the list is filled again after a
    // correction while the stored line keeps its Idx.
    qint64 lineIdx(int record) const { return modify->Rows().Row(record).Int(cxLaundryProcIdx); }
    qint64 garmentIdx(int record) const { return modify->Rows().Row(record).Int(cxLaundryGoodIdx); }
    // One value of the row of that Idx: "Select <column> From <table>".
    QVariant value(const QString &select, qint64 idx)
    {
        // The select text is cut at its spaces: in "Select Good_Idx From Tb_Laundry_Good" word 1
        // is the column and words 0 to 3 are the whole statement. It therefore works for one
        // column and one table, and anything after the fourth word is dropped.
        const QString column = select.section(QLatin1Char(' '), 1, 1);
        const TDBHashMapList rows = QueryRunner::Rows(db, select.section(QLatin1Char(' '), 0, 3) + QStringLiteral(" Where Idx = :Idx"),
                                                      {{"Idx", idx}});
        // A row that is not found gives an invalid value, which reads as 0 or as an empty text in
        // the comparisons.
        return rows.isEmpty() ? QVariant() : rows.first().GetVariant(column);
    }
    // The pad keys by caption, pressed as the clerk's finger presses them.
    static void Pad(TfKeyPad *pad, const QStringList &keys)
    {
        for (const QString &key : keys) {
            // The back key's caption is a single glyph, so the tests write it as "<-" and it is
            // translated here.
            TVoButton *button = pad->Key(key == QLatin1String("<-") ? QString(QChar(0xF060)) : key);
            ASSERT_NE(button, nullptr) << key.toStdString();
            Click(button);
        }
    }

    // Set at the end of SetUp. The frame belongs to the customer's screen and is not deleted here.
    TfrmLaundryModifyFrame *modify = nullptr;
};

TEST_P(ModifyCellsScreen, TheGoodsCellTakesTheGoodsAndGradeChosenInTheGroupAndGoodsDialogs)
{
    const qint64 shirt = garmentIdx(0);
    // One touch leads through two dialogs, so both handlers are registered before it.
    WhenModalShows(QStringLiteral("fGoodGroupChoice01"), [](QWidget *modal) {
        auto *dialog = qobject_cast<TfGoodGroupChoice01 *>(modal);
        ASSERT_NE(dialog, nullptr);
        // The group is found by its number and not by its place, since the position among other
        // groups is not fixed. Returning after the click keeps the failure below for the case that
        // no button matched.
        for (TVoButton *button : dialog->btnGoodGroup)
            if (button->Value1.toInt() == 900) {
                Click(button);
                return;
            }
        ADD_FAILURE() << "no button of the goods group";
    });
    WhenModalShows(QStringLiteral("fGoodChoice02"), [](QWidget *modal) {
        auto *dialog = qobject_cast<TfGoodChoice02 *>(modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->cxGrid->rowCount(), 2);
        // Row 1 is the blouse, second by its sort number, and the column chosen is the one after
        // the first charge.
        const QModelIndex high = dialog->cxGrid->model()->index(1, dialog->FirstChargeColumn() + 1);
        Click(dialog->cxGrid->viewport(), dialog->cxGrid->visualRect(high).center());
        // Lets events queued by the cell's touch be handled before the dialog is confirmed.
        QCoreApplication::processEvents();
        Click(dialog->btnOk);
    });
    Touch(0, cxGoodName, TModifyAction::ChangeGoodName);
    // The stored number is awaited first and the shown name afterwards, because the list is
    // refreshed from what was stored.
    ASSERT_TRUE(WaitFor([&] { return value("Select Good_Idx From Tb_Laundry_Good", shirt).toInt() == 902; }, 10000));
    EXPECT_EQ(value("Select Good_Name From Tb_Laundry_Good", shirt).toString(), "블라우스");
    EXPECT_TRUE(WaitFor([&] { return modify->Rows().Row(0).Text(cxGoodName) == "블라우스" && !modify->Running(); }, 10000))
        << "the list shows the stored garment";
}

TEST_P(ModifyCellsScreen, TheScheduledReleaseCellTakesTheDayChosenInTheDateTimeDialog)
{
    const qint64 shirt = garmentIdx(0);
    const QString before = value("Select Out_Schedule_Date From Tb_Laundry_Good", shirt).toString();
    QDate chosen;
    WhenModalShows(QStringLiteral("fCalendar03"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<TfCalendar03 *>(modal);
        ASSERT_NE(dialog, nullptr);
        // A day of the month shown other than the stored one.
        for (int n : {15, 16}) {
            // Both days exist in every month and at most one of them can be the stored date. If
            // the 15th is stored, the loop goes on and takes the 16th.
            TVoButton *day = dialog->frmCalendar->DayButton(n);
            // The button carries the day in Value1, the year in Value2 and the month in Value3.
            chosen = QDate(day->Value2.toInt(), day->Value3.toInt(), day->Value1.toInt());
            if (chosen.toString(QStringLiteral("yyyy-MM-dd")) != before) {
                Click(day);
                break;
            }
        }
        Click(dialog->btnOk);
    });
    Touch(0, cxOutScheduleDay, TModifyAction::ChangeOutScheduleDay);
    // Until the dialog has been answered the chosen date is null and its text empty, which would
    // equal an empty stored date. The validity check rules that out.
    ASSERT_TRUE(WaitFor([&] { return chosen.isValid()
                                     && value("Select Out_Schedule_Date From Tb_Laundry_Good", shirt).toString()
                                            == chosen.toString(QStringLiteral("yyyy-MM-dd")); }, 10000))
        << value("Select Out_Schedule_Date From Tb_Laundry_Good", shirt).toString().toStdString();
}

TEST_P(ModifyCellsScreen, TheServiceCellTakesTheServiceChosenInTheServiceDialog)
{
    // The shirt's ironing line, the later of its service lines, stands for its service.
    const qint64 ironing = lineIdx(1);
    // The starting service is checked first, so that finding "01" later proves a change.
    ASSERT_EQ(value("Select Service_Code From Tb_Laundry_Proc", ironing).toString(), "02");
    WhenModalShows(QStringLiteral("fRepairTechnicalChoice"), [](QWidget *modal) {
        auto *dialog = qobject_cast<TfRepairTechnicalChoice *>(modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_GE(dialog->cxTable01->rowCount(), 2);
        // The second row of the dialog is water washing, stored as code "01"; code and name must
        // both follow the choice.
        const QModelIndex water = dialog->cxTable01->model()->index(1, 0);
        Click(dialog->cxTable01->viewport(), dialog->cxTable01->visualRect(water).center());
        Click(dialog->btnOk);
    });
    Touch(1, cxProcName, TModifyAction::ChangeService);
    ASSERT_TRUE(WaitFor([&] { return value("Select Service_Code From Tb_Laundry_Proc", ironing).toString() == "01"; }, 10000));
    EXPECT_EQ(value("Select Service_Name From Tb_Laundry_Proc", ironing).toString(), "물세탁");
}

TEST_P(ModifyCellsScreen, TheChargeOfAServiceLineTakesTheGradeChosenInTheGradeDialog)
{
    const qint64 dry = lineIdx(0);
    WhenModalShows(QStringLiteral("fLaundryGradeChoice"), [this](QWidget *modal) {
        auto *dialog = qobject_cast<TfLaundryGradeChoice *>(modal);
        ASSERT_NE(dialog, nullptr);
        // Index 2 is the shirt's Charge21 from the list written in SetUp: 5,000, 6,000, 7,000 and
        // 4,000 for indexes 0 to 3.
        EXPECT_EQ(dialog->lblGradeCharge[2]->Caption(), "7,000") << "the garment's own price list";
        Click(dialog->btnGrade[2]);
        Screenshot(QStringLiteral("modify"), ScreenName(QStringLiteral("modify-tab-grade")));
        Click(dialog->btnOk);
    });
    Touch(0, cxNCharge, TModifyAction::ChangeNCharge);
    // The received charge goes from 5,000 to 7,000. This line has no discount, so the normal
    // charge ends at the same amount, and the garment itself keeps the grade's index, 2.
    ASSERT_TRUE(WaitFor([&] { return value("Select RCharge From Tb_Laundry_Proc", dry).toLongLong() == 7000; }, 10000));
    EXPECT_EQ(value("Select NCharge From Tb_Laundry_Proc", dry).toLongLong(), 7000);
    EXPECT_EQ(value("Select Good_Div From Tb_Laundry_Good", garmentIdx(0)).toInt(), 2);
}

TEST_P(ModifyCellsScreen, TheChargeOfARepairLineTakesTheAmountTypedInTheChargeInput)
{
    const qint64 repair = lineIdx(4);
    WhenModalShows(QStringLiteral("fTechnicalRepairChargeInput"), [](QWidget *modal) {
        auto *dialog = qobject_cast<TfTechnicalRepairChargeInput *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->lblLaundryName->Caption(), "기장수선");
        // The back key comes first because the line already has 3,000. The expected 4,500 holds
        // only if none of the old digits remain in front of the typed ones.
        Pad(dialog->fNumPad, {"<-", "4", "5", "0", "0"});
        EXPECT_EQ(dialog->edCharge->text(), "4,500");
        Click(dialog->btnOk);
    });
    Touch(4, cxNCharge, TModifyAction::ChangeTechnicalAndRepairCharge);
    ASSERT_TRUE(WaitFor([&] { return value("Select RCharge From Tb_Laundry_Proc", repair).toLongLong() == 4500; }, 10000));
    // The database is checked before the list, which has to show the new amount once its refresh
    // has ended.
    EXPECT_TRUE(WaitFor([&] { return modify->Rows().Row(4).Int(cxRCharge) == 4500 && !modify->Running(); }, 10000));
}

// The derived class is a suite of its own and needs its own line. With two designs the 3 list
// tests and the 5 cell tests give 16 runs.
INSTANTIATE_TEST_SUITE_P(Designs, ListTabsScreen, ::testing::Values(kNormal, kWide), DesignName);
INSTANTIATE_TEST_SUITE_P(Designs, ModifyCellsScreen, ::testing::Values(kNormal, kWide), DesignName);
