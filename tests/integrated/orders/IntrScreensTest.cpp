// The shop-wide search and modify screens as a clerk meets them: the program logged into on a
// real X display, each screen opened from the main menu, searched with a period button, rows
// chosen by touch, a tag searched, a cell changed through its dialog, and screenshots of each.
#include "IntrScreenSession.h"
#include "ListFixture.h"
#include "WaitFor.h"
#include "WorkbookPart.h"
#include "gui/GridChecks.h"
#include "gui/MainWindowSession.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "integrated/orders/uLaundryIntrModify.h"
#include "integrated/orders/uLaundryIntrSearch.h"
#include "uikit/uAlertBox.h"
#include "uikit/uCaptionText.h"
#include "uikit/uCalendar03.h"
#include "uikit/uCalendarFrame.h"
#include "uikit/uGarmentCellPaint.h"
#include "uikit/uMsgBox.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace LaundryList;
using ListFixture::G;
using ListFixture::Line;

// The picture of a goods cell: the group's own, the defaults, the "_on" picture of a garment with
// photos, and nothing for a stored name that would reach outside the images folder.
TEST(IntrGoodsPicture, OnlyABareFileNameOfTheImagesFolderIsShown)
{
    // One row of the table: the file name stored for the group, the group's number, whether the
    // garment has photos, and the picture name expected. An empty expected name means that no
    // picture may be shown.
    struct Case
    {
        const char *stored;
        qint64 group;
        bool photo;
        const char *file;
    };
    // The "_on" goes in at the first dot of the name, so "a.png.png" becomes "a_on.png.png" and
    // not "a.png_on.png". Without a stored name, group 999 gets kq.png and group 5 with photos
    // gets none_on.png. The last four names carry a slash, a backslash or a drive colon, and the
    // photo flag does not bring a refused name back.
    const Case cases[] = {
        {"shirt.png", 3, false, "shirt.png"},   {"shirt.png", 3, true, "shirt_on.png"},
        {"a.png.png", 3, true, "a_on.png.png"}, {"", 999, false, "kq.png"},
        {"", 5, true, "none_on.png"},           {"../../etc/x.png", 3, false, ""},
        {"sub/x.png", 3, false, ""},            {"C:x.png", 3, false, ""},
        {"..\\x.png", 3, true, ""},
    };
    // An expected "" also matches a null QString, since the two compare equal.
    for (const Case &c : cases)
        EXPECT_EQ(GarmentCellPaint::GroupPictureName(QString::fromUtf8(c.stored), c.group, c.photo), QString::fromUtf8(c.file)) << c.stored;
}

// The fixture behind the screen tests: two customers with three receptions, dated back from the
// program's own clock. A search over the last week lists six lines: shirt in rows 0 and 1,
// trousers in row 2, coat in rows 3 and 4, jumper in row 5. Many checks below use these row
// numbers and sums, so a change to the data here means going through them again.
class IntrScreens : public IntrScreenSession
{
protected:
    void SetUp() override
    {
        IntrScreenSession::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so without this check the
        // data would still be written for a session that did not start.
        if (HasFatalFailure())
            return;
        db.DBOpen();
        // The days are counted from the program's clock, so that the receptions of 4 and 3 days
        // ago stay inside the searched week whenever the test runs.
        const QDate today = ClockToday();
        const QString d0 = today.addDays(-4).toString("yyyy-MM-dd"), d1 = today.addDays(-3).toString("yyyy-MM-dd");
        ListFixture::AddCustomer(db, 501, QStringLiteral("홍길동"));
        ListFixture::AddCustomer(db, 502, QStringLiteral("김영희"));
        // The shirt has two lines, 5000 already received in full and 2000 still open. The two
        // lines are what make a merged garment cell and a click on a garment's second line
        // testable.
        ListFixture::Garment shirt = G("와이셔츠", "01001", {Line{"00", 5000, 5000}, Line{"02", 2000}});
        shirt.colorRgb = QStringLiteral("D77800");
        ListFixture::AddReception(db, 501, d0, {shirt, G("바지", "01002", {Line{"01", 4000}})});
        // The coat counts as 2 pieces, which sets the total of pieces apart from the count of
        // garments. The jumper starts in status "04", released, so its release can be cancelled
        // and its reception cannot.
        ListFixture::AddReception(db, 502, d1, {G("코트", "01003", {Line{"00", 12000}, Line{"", 3000, 0, 7}}, "03", 2),
                                                 G("점퍼", "01004", {Line{"00", 9000, 9000}}, "04")});
        // Forty days back is outside the week, so the necktie must stay out of the period search
        // and turn up by its tag alone.
        ListFixture::AddReception(db, 502, today.addDays(-40).toString("yyyy-MM-dd"), {G("넥타이", "01005", {Line{"00", 1000}})});
    }
    // The middle of a cell in the viewport's coordinates, which is why the clicks go to
    // grid->viewport(). A cell scrolled out of sight gives a point outside the visible part, so
    // the tests that use far columns scroll to them first.
    static QPoint centre(TLaundryListGrid *grid, int record, int column)
    {
        return grid->visualRect(grid->model()->index(record, column)).center();
    }
};

// Runs one search screen through its work in order: list the week, choose rows, export, then
// search a tag. The tag search comes last because it replaces the six rows that the earlier steps
// count on.
TEST_F(IntrScreens, TheSearchScreenListsEveryCustomerChoosesByTouchAndSearchesATag)
{
    TfLaundryIntrSearch *screen = open<TfLaundryIntrSearch>(QStringLiteral("통합조회"), QStringLiteral("fLaundryIntrSearch"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->pTitle->Caption(), "통합조회");
    EXPECT_EQ(screen->Rows().RecordCount(), 0) << "nothing is listed before 조회";
    EXPECT_TRUE(screen->btnSearchCond[0]->Down());
    EXPECT_EQ(screen->cbUserId->itemText(0), "전체");
    EXPECT_GT(screen->cbUserId->count(), 1) << "the shop's users follow";

    // Six lines are 2 of the shirt, 1 of the trousers, 2 of the coat and 1 of the jumper. The
    // helper also waits until the search has stopped running, so the rows can be read straight
    // after it.
    searchWeek(screen, 6);
    EXPECT_EQ(screen->edFrDate->text(), ClockToday().addDays(-7).toString("yyyy-MM-dd"));
    TLaundryListGrid *grid = screen->cxGrid01;
    EXPECT_EQ(grid->rowSpan(0, cxCustomerName), 3) << "the first reception's customer over its three lines";
    EXPECT_EQ(grid->rowSpan(0, cxGoodName), 2);
    // Row 3 is the first line of the second reception. The customer's number stands under the name
    // after a CR LF.
    EXPECT_EQ(screen->Rows().DisplayText(3, cxCustomerName), "김영희\r\n(502)");
    EXPECT_EQ(screen->TotalText(0), "5") << "pieces, counted once per garment: 1 + 1 + 2 + 1";
    // The sum over the lines: 5000 + 2000 + 4000 + 12000 + 3000 + 9000 = 35,000. Unlike the
    // pieces, the amounts are added for each line.
    EXPECT_EQ(screen->TotalText(2), "35,000");

    // A touch on the customer chooses the whole reception; on a line, its garment.
    Click(grid->viewport(), centre(grid, 3, cxCustomerName));
    // The click was on row 3 and row 5 is the last line of the same reception, so a check there
    // shows that the choice went past the coat to the jumper.
    ASSERT_TRUE(WaitFor([&] { return screen->Rows().Row(5).Check; }, 10000));
    EXPECT_FALSE(screen->Rows().Row(0).Check);
    Click(grid->viewport(), centre(grid, 1, cxProcName));
    ASSERT_TRUE(WaitFor([&] { return screen->Rows().Row(0).Check && screen->Rows().Row(1).Check; }, 10000));
    // The trousers in row 2 belong to the same reception as the shirt, so their staying unchecked
    // tells a garment's choice from a reception's.
    EXPECT_FALSE(screen->Rows().Row(2).Check);
    grid->viewport()->repaint();
    EXPECT_FALSE(Screenshot(screenFolder(), QStringLiteral("search-chosen")).isEmpty());

    // "엑셀저장" proposes the time as the name and writes the list as it shows.
    QTemporaryDir dir;
    QString file, proposed, told;
    // The steps for the dialog are set up before the button is clicked, so that they are waiting
    // when it shows. They fill the locals above by reference, and the checks after the click read
    // them.
    WhenModalShows(QStringLiteral("dlgExcelSave"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        // ASSERT_NE returns from this lambda alone; the test itself goes on to the wait below.
        ASSERT_NE(dialog, nullptr);
        proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        file = dir.filePath(proposed);
        dialog->selectFile(file);
        // QFileDialog declares accept() protected while QDialog has it public, hence the cast. The
        // call is virtual, so the file dialog's own accept() still runs.
        static_cast<QDialog *>(dialog)->accept();
    });
    WhenModalShows(QStringLiteral("fAlertBox"), [&](QWidget *modal) { told = static_cast<TfAlertBox *>(modal)->pClient->Caption(); });
    // The proposed name holds whole seconds, so the start is taken one second early. A click at
    // 12:00:05.200 gives a name that reads back as 12:00:05.000, which would otherwise count as
    // before the click.
    const QDateTime pressed = ClockNow().addSecs(-1);
    Click(screen->btnExcel);
    ASSERT_TRUE(WaitFor([&] { return !told.isEmpty(); }, 10000));
    // The text before the first dot must read back as a time. Any other name gives an invalid
    // QDateTime and fails the check below.
    const QDateTime named = QDateTime::fromString(proposed.section(u'.', 0, 0), "yyyyMMddhhmmss");
    EXPECT_TRUE(proposed.endsWith(".xlsx") && named.isValid() && named >= pressed && named <= ClockNow())
        << "the time of the export names the workbook: " << proposed.toStdString();
    EXPECT_TRUE(told.contains(file)) << told.toStdString();
    const QString sheet = WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    // The coat's 12000 must stand in the cell as a bare number. Written as text it would have its
    // thousands separator or be an index into the shared strings.
    EXPECT_TRUE(sheet.contains("<v>12000</v>")) << "amounts stay numbers";
    // A file that cannot be written is told with code 1, not as saved.
    told.clear();
    WhenModalShows(QStringLiteral("fAlertBox"), [&](QWidget *modal) { told = static_cast<TfAlertBox *>(modal)->pClient->Caption(); });
    // The parent folders do not exist inside the temporary folder, so the write fails whatever
    // rights the test runs with.
    EXPECT_FALSE(screen->ExportTo(dir.filePath(QStringLiteral("no/such/folder/x.xlsx"))));
    ASSERT_TRUE(WaitFor([&] { return !told.isEmpty(); }, 10000));
    EXPECT_FALSE(told.contains(QStringLiteral("파일저장위치"))) << told.toStdString();

    // A tag search: the box empties, the tag is remembered, and the reload finds it again.
    Click(screen->btnSearchCond[9]);
    ASSERT_TRUE(WaitFor([&] { return screen->epTagNo->isVisible(); }, 10000));
    EXPECT_EQ(screen->focusWidget(), screen->edTagNo) << "the tag box takes the focus";
    screen->edTagNo->setFocus();
    QTest::keyClicks(screen->edTagNo, QStringLiteral("01005"));
    QTest::keyClick(screen->edTagNo, Qt::Key_Return);
    // The list goes from six rows to one, so the count itself shows that the new search has come
    // in. The necktie is 40 days old, so the tag is searched without regard to the week chosen
    // before.
    ASSERT_TRUE(WaitFor([&] { return screen->Rows().RecordCount() == 1 && !screen->Running(); }, 10000));
    EXPECT_TRUE(screen->edTagNo->text().isEmpty());
    EXPECT_EQ(screen->epTagNo->Value1.toString(), "01005");
    // The tag box is empty by now, so the reload has to take the tag from Value1 of its panel.
    // Reading the box instead would search for no tag.
    screen->SelectLaundry();
    EXPECT_EQ(screen->Rows().RecordCount(), 1) << "the reload searches the remembered tag";
    EXPECT_EQ(screen->Rows().Row(0).Text(cxGoodName), "넥타이");
    grid->viewport()->repaint();
    EXPECT_FALSE(Screenshot(screenFolder(), QStringLiteral("search-tag")).isEmpty());
}

// Follows one correction from the click to the database and back to the list: the dialog's day
// must be stored on the coat's row, and the screen must then search again by itself.
TEST_F(IntrScreens, TheModifyScreenChangesACellThroughItsDialogAndListsTheChange)
{
    TfLaundryIntrModify *screen = open<TfLaundryIntrModify>(QStringLiteral("통합수정"), QStringLiteral("fLaundryIntrModify"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->pTitle->Caption(), "통합수정");
    EXPECT_TRUE(screen->btnSearchCond[3]->Down()) << "전체";
    searchWeek(screen, 6);
    // Shirt, trousers, coat and jumper make 4. The same place on the search screen shows 5, as the
    // coat's two pieces count there.
    EXPECT_EQ(screen->TotalText(0), "4") << "조회건수 counts garments";
    TLaundryListGrid *grid = screen->cxGrid01;
    // An empty MarkRect means that the cell draws no button at that slot, so these two checks read
    // whether a cancellation is offered. Rows 0 and 3 are the first lines of the two receptions.
    EXPECT_FALSE(grid->MarkRect(0, cxRecvDate, 0).isEmpty()) << "a reception with nothing released can be cancelled";
    EXPECT_TRUE(grid->MarkRect(3, cxRecvDate, 0).isEmpty()) << "the second reception has a released garment";

    // "순번" chooses the reception for the slip.
    Click(grid->viewport(), centre(grid, 0, cxSeq));
    // Row 2 is the trousers, the last line of the reception clicked in row 0, so the choice covers
    // more than the clicked garment.
    ASSERT_TRUE(WaitFor([&] { return screen->Rows().Row(2).Check; }, 10000));
    EXPECT_FALSE(Screenshot(screenFolder(), QStringLiteral("modify")).isEmpty());

    // The coat's scheduled release moved to another day through the date-time dialog.
    const int coat = record(screen, "01003");
    ASSERT_GE(coat, 0);
    // Kept from the list before the change, because the list is searched again afterwards and the
    // database is asked by this number.
    const qint64 coatIdx = screen->Rows().Row(coat).Int(cxLaundryGoodIdx);
    const QString before = screen->Rows().Row(coat).Text(cxOutScheduleDay);
    QDate chosen;
    WhenModalShows(QStringLiteral("fCalendar03"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<TfCalendar03 *>(modal);
        ASSERT_NE(dialog, nullptr);
        // Two candidates are enough to be sure of a real change, as the stored day can equal one
        // of them at most. If the coat is due on the day of the first button, that one is passed
        // over and the second is clicked.
        for (int n : {15, 16}) {
            TVoButton *day = dialog->frmCalendar->DayButton(n);
            // The full date comes from the button itself, with the year in Value2, the month in
            // Value3 and the day in Value1, so the test need not know which month the dialog
            // opened on.
            chosen = QDate(day->Value2.toInt(), day->Value3.toInt(), day->Value1.toInt());
            if (chosen.toString("yyyy-MM-dd") != before.left(10)) {
                Click(day);
                break;
            }
        }
        EXPECT_FALSE(Screenshot(screenFolder(), QStringLiteral("modify-date-dialog")).isEmpty());
        Click(dialog->btnOk);
    });
    const QModelIndex index = grid->model()->index(coat, cxOutScheduleDay);
    grid->scrollTo(index);
    // The action at that point is checked before the click, so a wrong spot fails here at once and
    // not as a dialog that does not come. The rectangle is taken after scrollTo, which moves it.
    ASSERT_EQ(screen->ClickAction(coat, cxOutScheduleDay, grid->visualRect(index).center()), TModifyAction::ChangeOutScheduleDay);
    Click(grid->viewport(), grid->visualRect(index).center());
    const auto stored = [&] {
        return QueryRunner::Rows(db, "Select Out_Schedule_Date From Tb_Laundry_Good Where Idx = :Idx", {{"Idx", coatIdx}})
            .value(0)
            .GetStringDef("Out_Schedule_Date", QString());
    };
    // stored() asks the database anew on each round of the wait. Until the dialog has been
    // handled, chosen is invalid and its text empty, so isValid() keeps an empty stored date from
    // passing as a match.
    ASSERT_TRUE(WaitFor([&] { return chosen.isValid() && stored() == chosen.toString("yyyy-MM-dd"); }, 10000)) << stored().toStdString();
    // Running() is asked first, so the rows are read after the search has ended. The coat is
    // looked up by its tag again since the reload may move it, and startsWith leaves room for the
    // time after the date.
    EXPECT_TRUE(WaitFor([&] { return !screen->Running() && screen->Rows().Row(record(screen, "01003")).Text(cxOutScheduleDay).startsWith(chosen.toString("yyyy-MM-dd")); }, 10000))
        << "the list is searched again";
    grid->viewport()->repaint();
    EXPECT_FALSE(Screenshot(screenFolder(), QStringLiteral("modify-changed")).isEmpty());
}

// The shop-wide modify screen closed, and freed, while a received charge's number keyboard is
// open: the amount tapped afterwards is given to no line and nothing of the screen is touched.
TEST_F(IntrScreens, AChargeTypedAfterTheModifyScreenWasFreedIsNotStored)
{
    TfLaundryIntrModify *screen = open<TfLaundryIntrModify>(QStringLiteral("통합수정"), QStringLiteral("fLaundryIntrModify"));
    ASSERT_NE(screen, nullptr);
    searchWeek(screen, 6);
    TLaundryListGrid *grid = screen->cxGrid01;
    const int trousers = record(screen, "01002");
    ASSERT_GE(trousers, 0);
    // The line's number and its amount are copied out while the screen lives; the final check in
    // the database has nothing else to go by.
    const qint64 line = screen->Rows().Row(trousers).Int(cxLaundryProcIdx);
    const QString start = QString::number(screen->Rows().Row(trousers).Int(cxRCharge));
    const QModelIndex index = grid->model()->index(trousers, cxRCharge);
    grid->scrollTo(index);
    grid->viewport()->repaint();
    const QRect cell = grid->visualRect(index);
    QPoint at = cell.center();
    // What a click does depends on where in the cell it falls, so the cell is probed at mid-height
    // every 2 pixels. With edges at 100 and 180 it tries 102, 104 and so on up to 178 and takes
    // the first point that changes the charge. If none does, the centre is kept and the ASSERT
    // below stops the test.
    for (int x = cell.left() + 2; x < cell.right() - 1; x += 2)
        if (screen->ClickAction(trousers, cxRCharge, QPoint(x, cell.center().y())) == TModifyAction::ChangeRCharge) {
            at = QPoint(x, cell.center().y());
            break;
        }
    ASSERT_EQ(screen->ClickAction(trousers, cxRCharge, at), TModifyAction::ChangeRCharge);
    // A QPointer turns null when its object is destroyed, so it can tell that the screen is gone
    // without touching it.
    const QPointer<TfLaundryIntrModify> alive(screen);
    bool freed = false;
    WhenModalShows(QStringLiteral("fNumberKeyboard"), [&](QWidget *modal) {
        // The screen is closed from inside the keyboard's step, while the click that opened the
        // keyboard has not yet been finished.
        ShownScreen(QStringLiteral("fLaundryIntrModify"))->close();
        // What the keyboard's loop does with the closed screen once this step returns to it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Noted before the amount is typed, so that a true value proves that the typing came after
        // the screen was freed.
        freed = alive.isNull();
        TypeOnNumberKeyboard(modal, QStringLiteral("1234"), start);
    });
    Click(grid->viewport(), at);
    // Waiting for the modal widget to go as well lets the keyboard finish before the database is
    // read. Once freed is true, screen points to a destroyed object and must not be used again.
    ASSERT_TRUE(WaitFor([&] { return freed && !QApplication::activeModalWidget(); }, 10000)) << "the screen was not freed";
    const TDBHashMap stored = QueryRunner::Rows(db, "Select RCharge From Tb_Laundry_Proc Where Idx = :Idx", {{"Idx", line}}).value(0);
    // The default of -1 keeps a missing value from passing for the charge that was there at the
    // start.
    EXPECT_EQ(QString::number(stored.GetIntDef("RCharge", -1)), start);
    EXPECT_EQ(ShownScreen(QStringLiteral("fLaundryIntrModify")), nullptr);
}

// The shop-wide modify list sorts by the customer's name as well as by the reception date, each
// reception's lines staying together and merged; other headers do not sort.
TEST_F(IntrScreens, TheModifyScreenSortsByTheCustomerNameAndTheReceptionDate)
{
    TfLaundryIntrModify *screen = open<TfLaundryIntrModify>(QStringLiteral("통합수정"), QStringLiteral("fLaundryIntrModify"));
    ASSERT_NE(screen, nullptr);
    searchWeek(screen, 6);
    TLaundryListGrid *grid = screen->cxGrid01;
    const QStringList hong(3, QStringLiteral("홍길동")), kim(3, QStringLiteral("김영희"));
    // The customer's name for each line as the grid shows it. Three equal names in a row stand for
    // one reception, so comparing the lists also shows that no reception was torn apart.
    const auto names = [&] {
        QStringList shown;
        for (const QVariant &value : GridChecks::ColumnValues(grid, cxCustomerName))
            shown << value.toString();
        return shown;
    };
    ASSERT_EQ(names(), hong + kim) << "in reception order before any sort";

    GridChecks::ClickHeader(grid, cxCustomerName);
    // The first click sorts ascending, and 김 comes before 홍 in code order.
    EXPECT_EQ(names(), kim + hong);
    EXPECT_EQ(grid->rowSpan(0, cxCustomerName), 3) << "one merged name per reception";
    // Rows() follows the sorted order too: row 0 is now the coat, which was row 3 before. A row
    // number kept from before a sort would point to another garment.
    EXPECT_EQ(screen->Rows().Row(0).Text(cxGoodName), "코트");
    grid->viewport()->repaint();
    EXPECT_FALSE(Screenshot(screenFolder(), QStringLiteral("modify-sorted-by-name")).isEmpty());
    GridChecks::ClickHeader(grid, cxCustomerName);
    EXPECT_EQ(names(), hong + kim) << "the second click turns the order";

    // The reception date compares as a time: the newer reception first when descending.
    GridChecks::ClickHeader(grid, cxRecvDate);
    // Ascending by date puts 홍길동, received 4 days ago, before 김영희, received 3 days ago.
    EXPECT_EQ(names(), hong + kim);
    GridChecks::ClickHeader(grid, cxRecvDate);
    EXPECT_EQ(names(), kim + hong);
    GridChecks::ClickHeader(grid, cxTagNo);
    // Ascending tags would bring 01001 and with it 홍길동 to the top, so the unchanged order shows
    // that this click did nothing.
    EXPECT_EQ(names(), kim + hong) << "the tag does not sort";
    grid->viewport()->repaint();
    EXPECT_FALSE(Screenshot(screenFolder(), QStringLiteral("modify-sorted-by-date")).isEmpty());
}

// Three parts on one list: a cancellation answered with no, one that fails in the database, and
// five refused for withdrawn customers. None of them may change the data, which is why the rows
// found at the start and the journal count taken once serve to the end.
TEST_F(IntrScreens, TheModifyScreenRefusesAWithdrawnCustomerAndAsksWithItsOwnTextsAndLogsUnderItsOwnName)
{
    TfLaundryIntrModify *screen = open<TfLaundryIntrModify>(QStringLiteral("통합수정"), QStringLiteral("fLaundryIntrModify"));
    ASSERT_NE(screen, nullptr);
    searchWeek(screen, 6);
    TLaundryListGrid *grid = screen->cxGrid01;
    const int shirt = record(screen, "01001"), jumper = record(screen, "01004");
    // The shirt has to be the very first row, as the reception's own button is pressed on this row
    // further down.
    ASSERT_EQ(shirt, 0);
    ASSERT_GE(jumper, 0);
    // The button drawn in the cell, clicked where the finger goes; the caption of the box it opens.
    const auto press = [&](int row, int column, int slot, TModifyAction expected, const QString &formName) {
        // The cell scrolled into sight first, as a finger does; its marks are those painted there.
        grid->scrollTo(grid->model()->index(row, column));
        grid->viewport()->repaint();
        // The slot picks one button out of several in a cell; the garment's cancellation, for one,
        // sits at slot 1 of the goods cell.
        const QRect mark = grid->MarkRect(row, column, slot);
        EXPECT_FALSE(mark.isEmpty()) << row << " " << column;
        EXPECT_EQ(screen->ClickAction(row, column, mark.center()), expected) << column;
        QString caption;
        WhenModalShows(formName, [&](QWidget *modal) {
            // Both kinds of box are closed by btnClose, so a question is answered with no. A box
            // of another kind would leave the caption empty, and the wait below would fail.
            if (auto *box = qobject_cast<TfMsgBox *>(modal)) {
                caption = box->pClient->Caption();
                Click(box->btnClose);
            } else if (auto *alert = qobject_cast<TfAlertBox *>(modal)) {
                caption = alert->pClient->Caption();
                Click(alert->btnClose);
            }
        });
        Click(grid->viewport(), mark.center());
        EXPECT_TRUE(WaitFor([&] { return !caption.isEmpty() && !screen->Running(); }, 10000)) << column;
        return caption.toStdString();
    };
    // The query has to name its result N. The default of -1 tells a missing answer from a count of
    // zero.
    const auto count = [&](const QString &sql) { return QueryRunner::Rows(db, sql).value(0).GetIntDef(QStringLiteral("N"), -1); };
    const auto journal = [&] { return count(QStringLiteral("Select Count(*) As N From Tb_SyncData")); };
    // The whole journal is counted: the login's ranking has written its rows before the mark.
    ASSERT_TRUE(WaitForLoginWork());
    const qint64 mark = journal();
    // What a failed check wrote: the table and job of each journal row past the mark.
    const auto written = [&] {
        QStringList rows;
        // Takes the newest four journal rows, newest first, with the data cut to 80 characters. It
        // is called in failure messages alone, which are not evaluated when a check passes.
        const auto list = QueryRunner::Rows(db, QStringLiteral("Select Table_Div, Job_Code, substr(Job_Data, 1, 80) As D From Tb_SyncData"
                                                              " Order By Idx Desc Limit 4"));
        for (int i = 0; i < list.size(); ++i)
            rows << list.value(i).GetStringDef(QStringLiteral("Table_Div"), {}) + u'/' + list.value(i).GetStringDef(QStringLiteral("Job_Code"), {}) + u' '
                        + list.value(i).GetStringDef(QStringLiteral("D"), {});
        return rows.join(QStringLiteral("; ")).toStdString();
    };

    // A line is asked after as a garment is; "아니요" cancels nothing.
    EXPECT_EQ(press(shirt, cxProcName, 0, TModifyAction::CancelLaundryProc, QStringLiteral("fMsgBox")),
              BackslashNToCrLf(QStringLiteral("해당 상품을 취소하시겠습니까?\\n취소 후 복구가 불가능 합니다.")).toStdString());
    EXPECT_EQ(journal(), mark) << "nothing was cancelled" << ": " << written();

    // A failure of the screen's correction is logged under the screen's own name.
    QueryRunner::Exec(db, "Create Trigger Test_Fail Before Update On Tb_Laundry_Good When Old.Tag_No = '01004'"
                          " Begin Select Raise(Abort, 'injected write failure'); End");
    // rfind with position 0 compares the start of the text, so the alert may go on after this
    // sentence.
    EXPECT_EQ(press(jumper, cxOutTime, 0, TModifyAction::CancelOutTime, QStringLiteral("fAlertBox")).rfind("요청하신 작업 처리가 실패했습니다.", 0), 0u)
        << "the failure's alert";
    // Dropped before the refusals, because the jumper's release is pressed again there and must
    // then be stopped by the withdrawn customer, not by this trigger.
    QueryRunner::Exec(db, "Drop Trigger Test_Fail");
    QFile log(LogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logText.contains(QStringLiteral("TfLaundryIntrModify.CancelOutTime"))) << logText.right(600).toStdString();
    EXPECT_FALSE(logText.contains(QStringLiteral("TfrmLaundryModifyFrame"))) << "not the laundry screen's tab";
    // "04" is the status the jumper was created with, so the failed correction left the garment
    // released.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) As N From Tb_Laundry_Good Where Tag_No = '01004' And Laundry_Status = '04'")), 1);
    EXPECT_EQ(journal(), mark) << "rolled back" << ": " << written();

    // Both customers withdrawn: each cancellation refuses with the screen's own text.
    QueryRunner::Exec(db, "Update Tb_Customer Set Status = 1 Where Id In (501, 502)");
    // A button of the list with the action it stands for and the refusal expected. The texts hold
    // a backslash and an n as two characters, which BackslashNToCrLf turns into the line break
    // that the box shows.
    const struct
    {
        int row, column, slot;
        TModifyAction action;
        const char *text;
    } refusals[] = {
        {shirt, cxIAmt, 0, TModifyAction::CancelIAmt, "탈퇴한 고객입니다.\\n탈퇴한 고객은 입금취소 처리할 수 없습니다."},
        {shirt, cxRecvDate, 0, TModifyAction::CancelLaundry, "탈퇴한 고객입니다.\\n탈퇴한 고객은 상품을 취소처리할 수 없습니다."},
        {shirt, cxGoodName, 1, TModifyAction::CancelLaundryGood, "탈퇴한 고객입니다.\\n탈퇴한 고객은 상품을 취소처리할 수 없습니다."},
        {shirt, cxProcName, 0, TModifyAction::CancelLaundryProc, "탈퇴한 고객입니다.\\n탈퇴한 고객은 처리내용을 취소처리할 수 없습니다."},
        {jumper, cxOutTime, 0, TModifyAction::CancelOutTime, "탈퇴한 고객입니다.\\n탈퇴한 고객은 출고 취소처리할 수 없습니다."},
    };
    for (const auto &refusal : refusals) {
        // Adds the refusal's text to a failure inside the loop, which would otherwise not say
        // which of the cases it was.
        SCOPED_TRACE(refusal.text);
        EXPECT_EQ(press(refusal.row, refusal.column, refusal.slot, refusal.action, QStringLiteral("fAlertBox")),
                  BackslashNToCrLf(QString::fromUtf8(refusal.text)).toStdString());
    }
    EXPECT_EQ(journal(), mark) << "nothing was written" << ": " << written();
    EXPECT_FALSE(Screenshot(screenFolder(), QStringLiteral("modify-withdrawn")).isEmpty());
}

// The search screen's cancel column: "취소일자", the garment's cancel time over all its lines
// (not a line's own), on the screen and in the workbook.
TEST_F(IntrScreens, TheSearchScreensCancelColumnShowsTheGarmentsCancelTimeOncePerGarment)
{
    // The garment's time and the line's lie 19 days apart, so a column that took the wrong one
    // shows another day.
    const QDate today = ClockToday();
    const QString garmentTime = today.addDays(-1).toString("yyyy-MM-dd") + QStringLiteral(" 10:00:00.000");
    const QString lineTime = today.addDays(-20).toString("yyyy-MM-dd") + QStringLiteral(" 09:00:00.000");
    // The coat's technical line was cancelled first, the garment with its dry cleaning later.
    QueryRunner::Exec(db, "Update Tb_Laundry_Good Set Laundry_Status = '05', Cancel_Time = :T Where Tag_No = '01003'", {{"T", garmentTime}});
    // The coat's "00" line gets the garment's time and its other line the earlier one. Both are
    // written before the screen is opened, so its first search already finds them.
    QueryRunner::Exec(db, "Update Tb_Laundry_Proc Set Cancel_YN = 1, Cancel_Time = Case When Service_Code = '00' Then :G Else :L End"
                          " Where Laundry_Good_Idx = (Select Idx From Tb_Laundry_Good Where Tag_No = '01003')",
                      {{"G", garmentTime}, {"L", lineTime}});
    TfLaundryIntrSearch *screen = open<TfLaundryIntrSearch>(QStringLiteral("통합조회"), QStringLiteral("fLaundryIntrSearch"));
    ASSERT_NE(screen, nullptr);
    Click(screen->btnSearchCond[4]);
    ASSERT_TRUE(screen->btnSearchCond[4]->Down());
    // The coat is the one cancelled garment, so its two lines are the whole list and stand in rows
    // 0 and 1.
    searchWeek(screen, 2);
    TLaundryListGrid *grid = screen->cxGrid01;
    // The column is found by its visible caption, and hidden columns are passed over because their
    // captions do not reach the clerk.
    int cancelColumn = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_NE(caption, "접수취소");
        if (caption == QStringLiteral("취소일자"))
            cancelColumn = c;
    }
    ASSERT_GE(cancelColumn, 0) << "no column 취소일자";
    const QString shown = TwoLineDateText(garmentTime);
    EXPECT_EQ(screen->Rows().DisplayText(0, cancelColumn), shown);
    EXPECT_EQ(screen->Rows().DisplayText(1, cancelColumn), shown) << "the garment's time on each of its lines";
    EXPECT_EQ(grid->rowSpan(0, cancelColumn), 2) << "one merged cell for the garment";
    grid->scrollTo(grid->model()->index(0, cancelColumn));
    grid->viewport()->repaint();
    EXPECT_FALSE(Screenshot(screenFolder(), QStringLiteral("search-cancelled")).isEmpty());

    QTemporaryDir dir;
    QString file, told;
    WhenModalShows(QStringLiteral("dlgExcelSave"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        file = dir.filePath(QFileInfo(dialog->selectedFiles().value(0)).fileName());
        dialog->selectFile(file);
        static_cast<QDialog *>(dialog)->accept();
    });
    WhenModalShows(QStringLiteral("fAlertBox"), [&](QWidget *modal) { told = static_cast<TfAlertBox *>(modal)->pClient->Caption(); });
    Click(screen->btnExcel);
    // The box that reports the export is awaited before the file is opened, and its text is
    // printed if the file is not there.
    ASSERT_TRUE(WaitFor([&] { return !told.isEmpty(); }, 8000));
    ASSERT_TRUE(QFile::exists(file)) << told.toStdString();
    const QString strings = WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml"));
    const QString sheet = WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(strings.contains(QStringLiteral("취소일자")) && !strings.contains(QStringLiteral("접수취소"))) << strings.toStdString();
    // Dates are spreadsheet day numbers: the garment's day stands once, merged over both its
    // lines as on the screen, the line's nowhere.
    const auto serial = [](const QDate &day) { return QString::number(QDate(1899, 12, 30).daysTo(day)); };
    // The day number must be followed by a dot or the closing tag, so that a longer number with
    // the same first digits does not count. For 1 January 2024 the number is 45292, and both 45292
    // and 45292.41 would match.
    const QRegularExpression garmentDay(QStringLiteral("<v>%1[.<]").arg(serial(today.addDays(-1))));
    EXPECT_EQ(sheet.count(garmentDay), 1) << sheet.toStdString();
    const WorkbookSheet cells(file);
    const int cancelled = cells.ColumnOf(1, QStringLiteral("취소일자"));
    ASSERT_GE(cancelled, 0);
    // Row 1 holds the captions, so the coat's two lines are rows 2 and 3 of the sheet and the
    // merged range reads like F2:F3.
    EXPECT_TRUE(cells.Merges().contains(WorkbookSheet::Ref(cancelled, 2) + u':' + WorkbookSheet::Ref(cancelled, 3)))
        << cells.Merges().join(u' ').toStdString();
    // The day 20 days back was given to the coat's second line alone, so finding it in the sheet
    // would mean that a line's own time was exported.
    EXPECT_FALSE(sheet.contains(QRegularExpression(QStringLiteral("<v>%1[.<]").arg(serial(today.addDays(-20))))));
}
