// The shop-wide completion screen as a clerk meets it: the program started and logged into on a
// real X display, the screen opened from the main menu (and the home screen's quick tile) in the
// normal and the wide design, its three tabs used with the mouse, the keyboard and a scanner,
// the wardrobe-slot choice answered, and screenshots of each tab with its data.
#include "CompletionShop.h"
#include "FixedClock.h"
#include "HttpStub.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "WorkbookPart.h"
#include "gui/MainWindowSession.h"
#include "gui/StillCamera.h"

#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "integrated/completion/uIntrCompleteData.h"
#include "integrated/completion/uLaundryIntrComplete.h"
#include "integrated/completion/uLaundryIntrCompleteFrame.h"
#include "integrated/completion/uLaundryIntrWadrobeFrame.h"
#include "orders/reception/uCameraSource.h"
#include "orders/reception/uGoodPhoto.h"
#include "orders/release/uLaundryGarmentGrid.h"
#include "orders/release/uWadrobeChoice.h"
#include "foundation/uFunctionText.h"
#include "settings/uHome.h"
#include "uikit/uCalendar02.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoStaticText.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace CompletionShop;

namespace {

// Screenshots are kept apart by the size of the X display, for example completion/1920x1080, so
// runs on different displays do not overwrite each other.
QString screenFolder()
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("completion/%1x%2").arg(size.width()).arg(size.height());
}

// The goods-group pictures of the images folder: a blue square, and a red one for a garment
// with photos.
const QColor kPlainPicture(70, 130, 180);
// The two colours differ by 135 in red (70 against 205), far beyond the tolerance of closeTo, so
// one picture cannot pass for the other.
const QColor kPhotographedPicture(205, 92, 92);

// Must run before the screen that shows the pictures is opened. The file name is appended directly
// to ImageFolder, so that setting has to end with a separator. The coloured square covers pixels 8
// to 55 of 64 inside a white margin, which leaves the centre well inside the colour for a test
// that samples it there.
void writePictures()
{
    QDir().mkpath(gSystemConfig.ImageFolder);
    for (const auto &[name, color] : {std::pair{"none.png", kPlainPicture}, std::pair{"none_on.png", kPhotographedPicture}}) {
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.fillRect(8, 8, 48, 48, color);
        painter.end();
        image.save(gSystemConfig.ImageFolder + QString::fromLatin1(name));
    }
}

// Each channel may differ by up to 8, which allows for small shifts when a picture is scaled and
// drawn. Alpha is not compared. An invalid QColor reads as 0, 0, 0 and so matches neither picture.
bool closeTo(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
}

// Gives an empty string when the log cannot be opened, so it can be used in a failure message
// without failing itself.
QString logText()
{
    QFile file(LogFileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Runs every test twice, with the parameter false for the normal design and true for the wide one;
// wide() decides the setting, the form name and the screenshot prefix together. The presenter
// collects alerts, the stub receives the messages, and db is a second view of the tables for
// checking what the screen stored.
class CompletionScreens : public MainWindowSession, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        presenter = std::make_unique<RecordingPresenter>();
        // The design, the message address and the join number are global settings, put in place
        // after the base SetUp and before a test opens its screen.
        gSystemConfig.ScreenDesign = wide() ? 1 : 0;
        gInstallConfig.MessageServiceUrl = stub.url();
        gLoginInfo.Join_No = QStringLiteral("J-2024");
        db = std::make_unique<TDBConnection>();
        db->DBOpen();
        Fill(*db);
        AddCompletionTemplate(*db, "{#고객명}님 세탁물 {#건수}점이 완성되었습니다.");
        AddSenderNumber(*db, "02-555-1234");
        InstallRecordingSpeech();
    }
    void TearDown() override
    {
        // The connection and the presenter were made after the base session started and are
        // released before it ends, in the reverse order.
        db.reset();
        presenter.reset();
        MainWindowSession::TearDown();
    }

    bool wide() const { return GetParam(); }
    QString formName() const { return wide() ? QStringLiteral("fLaundryIntrComplete_Wide") : QStringLiteral("fLaundryIntrComplete"); }
    QString shot(const QString &what) const { return (wide() ? QStringLiteral("wide_") : QStringLiteral("normal_")) + what; }

    TfLaundryIntrComplete *openScreen()
    {
        return OpenScreen<TfLaundryIntrComplete>({QStringLiteral("세탁물완성/옷장관리")}, formName());
    }

    // The wait returns at once when the page is already current. An assertion that fails in here
    // leaves only this helper, and the calling test goes on.
    static void choosePage(TfLaundryIntrComplete *screen, int page)
    {
        QTabBar *bar = screen->cxPageControl1->tabBar();
        Click(bar, bar->tabRect(page).center());
        ASSERT_TRUE(WaitFor([&] { return screen->cxPageControl1->currentIndex() == page; }, 10000));
    }

    // Touches a cell of the grid (the screen's column where the tab shows it) and waits for the
    // choice to follow.
    static void touch(TfrmLaundryIntrGridFrame *frame, int row, int column)
    {
        // Callers pass a model field such as cxTagNo; ShownColumn turns it into the column this
        // tab uses for it, since the tabs need not show the same columns.
        QTableView *grid = frame->cxGrid01;
        const QModelIndex index = frame->Model()->index(row, frame->Model()->ShownColumn(column));
        // Scrolling comes first because visualRect gives the position at the present scroll
        // offset, and a row outside the viewport could not be clicked.
        grid->scrollTo(index);
        // Read before the click and compared for a change, not for true, so the helper serves a
        // touch that chooses and one that takes the choice back.
        const bool before = frame->Model()->Row(row).Check;
        Click(grid->viewport(), grid->visualRect(index).center());
        EXPECT_TRUE(WaitFor([&] { return frame->Model()->Row(row).Check != before; }, 10000)) << "row " << row;
    }

    // A scanner behaves as a keyboard that ends with Enter. Nothing is waited for here; a caller
    // that depends on a slower effect, such as speech, has to wait for it.
    static void scan(TfrmLaundryIntrGridFrame *frame, const QString &text)
    {
        frame->edSearchText->setFocus();
        QTest::keyClicks(frame->edSearchText, text);
        QTest::keyClick(frame->edSearchText, Qt::Key_Return);
    }

    // Returns the first row with the tag, since a garment may take several rows, or -1 when it is
    // not listed. Tests use -1 to prove that a garment left the list.
    static int rowOfTag(const TfrmLaundryIntrGridFrame *frame, const QString &tag)
    {
        for (int r = 0; r < frame->Model()->RowCount(); ++r)
            if (frame->Model()->Row(r).TagNo == tag)
                return r;
        return -1;
    }

    // Answers the next wardrobe-slot choice by typing the slot and Enter, after a screenshot.
    void answerSlot(int slot, const QString &screenshot)
    {
        // Slot and name are captured by value because the answer runs at a later click, after
        // answerSlot has returned. No form name is given, so the cast checks that the dialog is
        // the slot choice. An empty screenshot name skips the picture.
        WhenModalShows([slot, screenshot](QWidget *modal) {
            auto *choice = qobject_cast<TfWadrobeChoice *>(modal);
            ASSERT_NE(choice, nullptr);
            if (!screenshot.isEmpty()) {
                EXPECT_FALSE(Screenshot(screenFolder(), screenshot).isEmpty());
            }
            choice->edSearchText->setFocus();
            QTest::keyClicks(choice->edSearchText, QString::number(slot));
            QTest::keyClick(choice->edSearchText, Qt::Key_Return);
        });
    }

    qint64 number(const QString &sql, const TDBHashMap &params = {}) { return Cell(*db, sql, params).toLongLong(); }
    QString statusOf(const QString &tag)
    {
        return Cell(*db, "Select Laundry_Status From Tb_Laundry_Good Where Tag_No = :Tag", {{"Tag", tag}}).toString();
    }

    FixedClock clock{QStringLiteral("2024-06-12 10:00:00")};
    std::unique_ptr<RecordingPresenter> presenter;
    std::unique_ptr<TDBConnection> db;
    HttpStub stub;
};

TEST_P(CompletionScreens, DueDateTabCompletesTheChosenGarmentsIntoTheTypedSlotAndTellsTheCustomers)
{
    TfLaundryIntrComplete *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    TfrmLaundryIntrCompleteFrame *tab = screen->frmLaundryIntrCompleteFrame01;
    EXPECT_EQ(screen->cxPageControl1->currentIndex(), 0);
    EXPECT_EQ(screen->cxPageControl1->tabText(0), "출고예정일");
    EXPECT_EQ(tab->Model()->RowCount(), 0) << "nothing is listed before 조회";
    EXPECT_EQ(tab->edFrDate->text(), "2024-06-12");
    EXPECT_TRUE(tab->btnDate.first()->Down());

    // The clock stands at 2024-06-12, so the start of the period goes back seven days to
    // 2024-06-05 while the end stays.
    Click(tab->btnDate.first());
    EXPECT_EQ(tab->edFrDate->text(), "2024-06-05");
    Click(tab->btnSearch);
    ASSERT_TRUE(WaitFor([&] { return tab->Model()->RowCount() > 0; }));
    // The expected rows come from the same query with the same period, so the check follows the
    // shop data instead of a fixed number.
    const TDBHashMapList due = IntrComplete::SelectInComplete("2024-06-05", "2024-06-12");
    EXPECT_EQ(tab->Model()->RowCount(), due.size());
    EXPECT_EQ(tab->TotalText(), FormatAmount(tab->Model()->TotalCount()));

    // A scanned tag of a garment due later is appended, chosen and spoken.
    scan(tab, TagOf(91));
    const int scanned = rowOfTag(tab, TagOf(91));
    ASSERT_GE(scanned, 0);
    EXPECT_TRUE(tab->Model()->Row(scanned).Check);
    EXPECT_TRUE(tab->edSearchText->text().isEmpty());
    ASSERT_TRUE(WaitFor([&] { return !SpokenLines().isEmpty(); }));
    EXPECT_EQ(SpokenLines(), QStringList{"바지"});
    // A reception touched on its customer cell: its three garments.
    const int reception = rowOfTag(tab, TagOf(104));
    ASSERT_GE(reception, 0);
    touch(tab, reception, TIntrGarmentModel::cxCustomerName);
    EXPECT_EQ(tab->Model()->ChosenGarments().size(), 4);
    EXPECT_EQ(tab->ChoiceText(), FormatAmount(tab->Model()->ChoiceCount()));
    EXPECT_FALSE(Screenshot(screenFolder(), shot("due_date")).isEmpty());

    // The slot answer is set up before btnOK is clicked, as the dialog has to find it waiting.
    answerSlot(12, shot("wardrobe_choice"));
    Click(tab->btnOK);
    // Only garment 91 is waited for; the loop then expects the other three to be stored by the
    // same moment.
    ASSERT_TRUE(WaitFor([&] { return statusOf(TagOf(91)) == "03"; }, 10000)) << presenter->alerts.join(u'|').toStdString();
    for (int g : {91, 104, 105, 106}) {
        EXPECT_EQ(statusOf(TagOf(g)), "03") << g;
        EXPECT_EQ(number("Select Wardrobe_No From Tb_Laundry_Good Where Tag_No = :Tag", {{"Tag", TagOf(g)}}), 12) << g;
    }
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty(); }));
    EXPECT_TRUE(presenter->alerts.last().startsWith("요청하신 작업이 정상 처리됐습니다.")) << presenter->alerts.last().toStdString();
    EXPECT_EQ(rowOfTag(tab, TagOf(104)), -1) << "the list is loaded again without the completed garments";
    EXPECT_EQ(rowOfTag(tab, TagOf(91)), -1) << "and without what the search had appended";
    ASSERT_TRUE(stub.waitForRequests(1)) << logText().toStdString();
    // Both customers are looked for in the first request. The messages count pieces, not garments:
    // 91 is divisible by 7 and has 3 pieces, while 104, 105 and 106 have 1, 3 and 1, which makes
    // 5.
    const QString body = QString::fromStdString(stub.requests().at(0).body);
    EXPECT_TRUE(body.contains("고객37님 세탁물 3점이 완성되었습니다.")) << body.toStdString();
    EXPECT_TRUE(body.contains("고객05님 세탁물 5점이 완성되었습니다.")) << body.toStdString();
}

TEST_P(CompletionScreens, DueDateTabsPeriodDialogTakesTheChosenPeriodAndItsCloseKeepsTheOld)
{
    TfLaundryIntrComplete *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    TfrmLaundryIntrCompleteFrame *tab = screen->frmLaundryIntrCompleteFrame01;
    const auto answerPeriod = [](const QString &from, const QString &to, bool ok) {
        // Captured by value on purpose: the arguments are temporary strings that are gone by the
        // time the dialog opens at the next click.
        WhenModalShows(QStringLiteral("fCalendar02"), [=](QWidget *modal) {
            auto *calendar = qobject_cast<TfCalendar02 *>(modal);
            ASSERT_NE(calendar, nullptr);
            // The period is set before either button is pressed, so the closing case really has a
            // different period to throw away.
            calendar->SetData(from, to);
            Click(ok ? calendar->btnOk : calendar->btnClose);
        });
    };
    answerPeriod("2024-05-20", "2024-06-03", true);
    Click(tab->btnFrDate);
    EXPECT_EQ(tab->edFrDate->text(), "2024-05-20");
    EXPECT_EQ(tab->edToDate->text(), "2024-06-03");
    // Opened again from the date box itself and closed: the boxes keep the period taken before.
    answerPeriod("2024-01-01", "2024-01-31", false);
    Click(tab->edToDate);
    EXPECT_EQ(tab->edFrDate->text(), "2024-05-20");
    EXPECT_EQ(tab->edToDate->text(), "2024-06-03");
    answerPeriod("2024-06-01", "2024-06-12", true);
    Click(tab->btnToDate);
    EXPECT_EQ(tab->edFrDate->text(), "2024-06-01");
    EXPECT_EQ(tab->edToDate->text(), "2024-06-12");
}

TEST_P(CompletionScreens, StayingTabListsEveryGarmentInWorkAndAScanChoosesIt)
{
    TfLaundryIntrComplete *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    TfrmLaundryIntrCompleteFrame *tab = screen->frmLaundryIntrCompleteFrame02;
    EXPECT_EQ(tab->Model()->RowCount(), 0) << "the tab loads when its page is chosen";
    choosePage(screen, 1);
    ASSERT_TRUE(WaitFor([&] { return tab->Model()->RowCount() > 0; }));
    EXPECT_EQ(tab->Model()->RowCount(), IntrComplete::SelectInComplete().size());
    EXPECT_TRUE(WaitFor([&] { return tab->edSearchText->hasFocus(); }, 10000)) << "a scanner types into the search box";

    // Garment 77 has 77 % 5 = 2, the third name of the goods list, so 코트 is the word to be spoken.
    scan(tab, TagOf(77));
    ASSERT_TRUE(WaitFor([&] { return SpokenLines().size() == 1; }));
    // A second scan of the same tag must not take the choice back: it is announced as a duplicate
    // and the garment stays chosen.
    scan(tab, TagOf(77));
    ASSERT_TRUE(WaitFor([&] { return SpokenLines().size() == 2; }));
    // Tags of the shop start at 20001, and 99999 would need garment 79999. The unknown tag adds
    // neither a spoken line nor a choice.
    scan(tab, "99999");
    EXPECT_EQ(SpokenLines(), (QStringList{"코트", "택번호 중복"}));
    EXPECT_EQ(tab->Model()->ChosenGarments().size(), 1);
    touch(tab, rowOfTag(tab, TagOf(30)), TIntrGarmentModel::cxGoodName);
    EXPECT_EQ(tab->ChoiceText(), FormatAmount(tab->Model()->ChoiceCount()));
    EXPECT_FALSE(Screenshot(screenFolder(), shot("staying")).isEmpty());

    // Nothing chosen: the completion refuses and opens no slot choice.
    Click(tab->btnCancelChoice);
    EXPECT_EQ(tab->Model()->ChoiceCount(), 0);
    Click(tab->btnOK);
    ASSERT_FALSE(presenter->alerts.isEmpty());
    // The expected text holds a backslash followed by the letter n, two characters and not a line
    // break.
    EXPECT_EQ(presenter->alerts.last(), "선택된 항목이 없습니다.\\n완성처리할 항목을 선택해 주시기 바랍니다.");
}

// A merged cell chooses the rows it stands for wherever it is touched: on its first row or on
// its last, the reception's customer and date cells as the garment's goods cell, on each tab.
TEST_P(CompletionScreens, AMergedCellTouchedOnAnyOfItsRowsChoosesItsRows)
{
    TfLaundryIntrComplete *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // Counts the merged runs really touched. Columns that are hidden or have no run are skipped,
    // so without this count the test could pass without touching anything.
    int runs = 0;
    const auto check = [&](TfrmLaundryIntrGridFrame *tab) {
        TIntrGarmentModel *model = tab->Model();
        TLaundryGarmentGrid *grid = tab->cxGrid01;
        for (const int field : {int(TIntrGarmentModel::cxCustomerName), int(TIntrGarmentModel::cxRecvTime), int(TIntrGarmentModel::cxGoodName)}) {
            const int column = model->ShownColumn(field);
            if (column < 0 || grid->isColumnHidden(column))
                continue;
            // The first run of more than one row in that column.
            int first = -1, last = -1;
            // GroupRunEnd gives the last row of the run that holds the row, so an end beyond the
            // row marks a run of at least two. The loop stops at the first one found; if rows 4 to
            // 6 are merged, first is 4 and last is 6.
            for (int row = 0; row < model->RowCount() && first < 0; ++row)
                if (const int end = model->GroupRunEnd(row, column); end > row)
                    first = row, last = end;
            if (first < 0)
                continue;
            ++runs;
            for (const int touched : {first, last}) {
                SCOPED_TRACE(QStringLiteral("%1: column %2, row %3 of %4..%5").arg(tab->objectName()).arg(column).arg(touched).arg(first).arg(last).toStdString());
                // Each touch starts with nothing chosen, so a Check found afterwards can only come
                // from this touch and not from the one before.
                Click(tab->btnCancelChoice);
                ASSERT_EQ(model->ChoiceCount(), 0);
                grid->scrollTo(model->index(touched, column));
                // The x position comes from the merged cell but the y position from the touched
                // row itself. The centre of the merged rectangle would be the same point for both
                // touches and would never test the first and last row separately.
                const QRect cell = grid->visualRect(model->index(first, column));
                const int y = grid->rowViewportPosition(touched) + grid->rowHeight(touched) / 2;
                Click(grid->viewport(), QPoint(cell.center().x(), y));
                EXPECT_TRUE(WaitFor([&] { return model->Row(first).Check && model->Row(last).Check; }, 3000));
            }
        }
    };
    TfrmLaundryIntrCompleteFrame *due = screen->frmLaundryIntrCompleteFrame01;
    Click(due->btnDate.first());
    Click(due->btnSearch);
    ASSERT_TRUE(WaitFor([&] { return due->Model()->RowCount() > 0; }));
    check(due);
    choosePage(screen, 1);
    ASSERT_TRUE(WaitFor([&] { return screen->frmLaundryIntrCompleteFrame02->Model()->RowCount() > 0; }));
    check(screen->frmLaundryIntrCompleteFrame02);
    choosePage(screen, 2);
    Click(screen->frmLaundryIntrWadrobeFrame->btnAllWadrobe);
    ASSERT_TRUE(WaitFor([&] { return screen->frmLaundryIntrWadrobeFrame->Model()->RowCount() > 0; }));
    check(screen->frmLaundryIntrWadrobeFrame);
    // Three tabs with three fields each allow at most nine runs; at least five have to be found
    // for the test to count.
    EXPECT_GE(runs, 5) << "merged runs touched on the three tabs";
}

TEST_P(CompletionScreens, WardrobeTabListsASlotMovesAndCancels)
{
    TfLaundryIntrComplete *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    TfrmLaundryIntrWadrobeFrame *tab = screen->frmLaundryIntrWadrobeFrame;
    choosePage(screen, 2);
    EXPECT_EQ(tab->Model()->RowCount(), 0) << "the wardrobe tab loads only by its buttons";
    Click(tab->btnAllWadrobe);
    ASSERT_TRUE(WaitFor([&] { return tab->Model()->RowCount() > 0; }));
    // Slot 0 asks the query for the garments of all slots, which is what btnAllWadrobe lists.
    EXPECT_EQ(tab->Model()->RowCount(), IntrComplete::SelectLaundry(0).size());

    // In the filled shop slot 7 holds only the first garments of the receptions with k % 6 = 5;
    // the wholly completed receptions have an odd k and so get even slots.
    answerSlot(7, QString());
    Click(tab->btnWadrobeChoice);
    ASSERT_TRUE(WaitFor([&] { return tab->ChoiceWadrobe() == 7; }));
    EXPECT_EQ(tab->Model()->RowCount(), IntrComplete::SelectLaundry(7).size());
    // A garment of another slot found by its tag, and one of this slot touched.
    scan(tab, TagOf(129));
    ASSERT_GE(rowOfTag(tab, TagOf(129)), 0);
    touch(tab, 0, TIntrGarmentModel::cxTagNo);
    // The tag is kept now because row 0 will be another garment once the list is loaded again.
    const QString touched = tab->Model()->Row(0).TagNo;
    EXPECT_EQ(tab->Model()->ChosenGarments().size(), 2);
    EXPECT_FALSE(Screenshot(screenFolder(), shot("wardrobe")).isEmpty());

    answerSlot(15, QString());
    Click(tab->btnMoveWadrobe);
    ASSERT_TRUE(WaitFor([&] {
        return number("Select Wardrobe_No From Tb_Laundry_Good Where Tag_No = :Tag", {{"Tag", TagOf(129)}}) == 15;
    }));
    EXPECT_EQ(number("Select Wardrobe_No From Tb_Laundry_Good Where Tag_No = :Tag", {{"Tag", touched}}), 15);
    EXPECT_EQ(statusOf(touched), "03");
    // This wait also guards the next step: touching row 0 before the reload could pick the garment
    // that was just moved.
    ASSERT_TRUE(WaitFor([&] { return rowOfTag(tab, touched) == -1; })) << "moved out of the listed slot";

    touch(tab, 0, TIntrGarmentModel::cxGoodName);
    const QString cancelled = tab->Model()->Row(0).TagNo;
    Click(tab->btnCancelComplete);
    ASSERT_TRUE(WaitFor([&] { return statusOf(cancelled) == "00"; }));
    // Cancelling undoes both parts of a completion: the status goes back to 00 and the slot to 0.
    EXPECT_EQ(number("Select Wardrobe_No From Tb_Laundry_Good Where Tag_No = :Tag", {{"Tag", cancelled}}), 0);
    EXPECT_TRUE(presenter->alerts.last().startsWith("요청하신 작업이 정상 처리됐습니다."));
}

TEST_P(CompletionScreens, AGarmentsPictureTakesItsPhotosAndTheGridShowsThemSaved)
{
    writePictures();
    // The camera is replaced before the photo dialog can open, so the picture comes from
    // StillCamera and no device is needed.
    SetCameraFactory([] { return std::make_unique<StillCamera>(); });
    TfLaundryIntrComplete *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    TfrmLaundryIntrCompleteFrame *tab = screen->frmLaundryIntrCompleteFrame02;
    choosePage(screen, 1);
    ASSERT_TRUE(WaitFor([&] { return tab->Model()->RowCount() > 0; }));
    TLaundryGarmentGrid *grid = tab->cxGrid01;
    // Reads the pixel in the middle of the row's photo button from a fresh grab of the viewport. A
    // row without a button gives an invalid colour, which closeTo rejects for both pictures.
    const auto pictureAt = [grid](int row) {
        const QRect button = grid->PhotoButtonRect(row);
        return button.isEmpty() ? QColor() : grid->viewport()->grab().toImage().pixelColor(button.center());
    };
    const int row = 0;
    // A copy, not a reference, so that the values from before the photo remain for comparison
    // after the list is loaded again.
    const TIntrGarmentRow garment = tab->Model()->Row(row);
    ASSERT_EQ(garment.LaundryImageIdx, 0);
    EXPECT_TRUE(closeTo(pictureAt(row), kPlainPicture)) << pictureAt(row).name().toStdString();

    bool opened = false;
    WhenModalShows(QStringLiteral("fGoodPhoto"), [&](QWidget *modal) {
        auto *photos = qobject_cast<TfGoodPhoto *>(modal);
        ASSERT_NE(photos, nullptr);
        opened = true;
        EXPECT_EQ(photos->Photos().Count(), 0) << "the garment had no photo yet";
        // Capturing has to wait until the camera has delivered a frame; before that there is no
        // image to take.
        ASSERT_TRUE(WaitFor([&] { return photos->Camera() && !photos->Camera()->Frame().isNull(); }, 10000));
        Click(photos->btnCapture);
        EXPECT_FALSE(Screenshot(screenFolder(), shot("photo_dialog")).isEmpty());
        Click(photos->btnSave);
    });
    const QRect button = grid->PhotoButtonRect(row);
    ASSERT_FALSE(button.isEmpty());
    Click(grid->viewport(), button.center());
    ASSERT_TRUE(WaitFor([&] {
        return number("Select Count(*) From Tb_Laundry_Image Where Laundry_Good_Idx = :G", {{"G", garment.LaundryGoodIdx}}) == 1;
    }, 5000)) << presenter->alerts.join(u'|').toStdString();
    EXPECT_TRUE(opened);
    EXPECT_EQ(number("Select Count(*) From Tb_Laundry_Image"), 1) << "only the touched garment's photos";
    EXPECT_FALSE(Cell(*db, "Select Image_Data01 From Tb_Laundry_Image").toString().isEmpty());

    // The list is loaded again: the garment now has its photo row and shows the photographed picture;
    // the touch on the picture chose nothing.
    ASSERT_TRUE(WaitFor([&] { return tab->Model()->Row(row).LaundryImageIdx > 0; }, 10000));
    // Confirms that the reload kept the garment in the same row, on which the pixel checks by row
    // number depend.
    EXPECT_EQ(tab->Model()->Row(row).LaundryGoodIdx, garment.LaundryGoodIdx);
    EXPECT_EQ(tab->Model()->ChoiceCount(), 0);
    ASSERT_TRUE(WaitFor([&] { return closeTo(pictureAt(row), kPhotographedPicture); }, 10000)) << pictureAt(row).name().toStdString();
    // Rows of the photographed garment are passed over by its index, because it may have more than
    // one. The first row of a different garment is enough for the check.
    for (int other = 0; other < tab->Model()->RowCount(); ++other)
        if (tab->Model()->Row(other).LaundryGoodIdx != garment.LaundryGoodIdx) {
            EXPECT_TRUE(closeTo(pictureAt(other), kPlainPicture)) << "another garment keeps its plain picture";
            break;
        }
    EXPECT_FALSE(Screenshot(screenFolder(), shot("photo_saved")).isEmpty());
    SetCameraFactory({});
}

TEST_P(CompletionScreens, EachTabsExcelExportWritesItsListUnderItsOwnName)
{
    TfLaundryIntrComplete *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // One entry per tab: its page, its frame, the button that loads it and the name expected in
    // the workbook. A null load button marks the page that loads itself when chosen.
    struct Tab
    {
        int page;
        TfrmLaundryIntrGridFrame *frame;
        TVoButton *load;
        const char *name;
    };
    const QList<Tab> tabs{
        {0, screen->frmLaundryIntrCompleteFrame01, screen->frmLaundryIntrCompleteFrame01->btnSearch, "출고예정일"},
        {1, screen->frmLaundryIntrCompleteFrame02, nullptr, "체류세탁물"},
        {2, screen->frmLaundryIntrWadrobeFrame, screen->frmLaundryIntrWadrobeFrame->btnAllWadrobe, "옷장조회"},
    };
    for (const Tab &tab : tabs) {
        const QString name = QString::fromUtf8(tab.name);
        SCOPED_TRACE(tab.name);
        choosePage(screen, tab.page);
        // Only the due-date page has a period, which is set by its last date button before the
        // search button loads the list.
        if (tab.page == 0)
            Click(screen->frmLaundryIntrCompleteFrame01->btnDate.last());
        if (tab.load)
            Click(tab.load);
        ASSERT_TRUE(WaitFor([&] { return tab.frame->Model()->RowCount() > 0; }));

        const QString file = folder.filePath(name + QStringLiteral(".xlsx"));
        QString proposed;
        // The answer keeps the proposed name before replacing it with a path in the temporary
        // folder. It writes to locals of this round, so it has to run before the round ends.
        WhenModalShows(QStringLiteral("dlgExcelSave"), [&](QWidget *modal) {
            auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            proposed = edit->text();
            edit->setText(file);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        // Alerts pile up over the three rounds, so the export is recognised by the count growing,
        // together with the file existing.
        const qsizetype alerts = presenter->alerts.size();
        Click(tab.frame->btnExcel);
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(file) && presenter->alerts.size() > alerts; }, 10000));
        // The suffix is the fixed clock written as digits: 2024-06-12 10:00:00 becomes
        // 20240612100000.
        EXPECT_EQ(proposed, name + QStringLiteral("_20240612100000.xlsx"));
        // The alert has to name the typed path, which shows that the proposed name was not used in
        // its place.
        EXPECT_TRUE(presenter->alerts.last().endsWith(file)) << presenter->alerts.last().toStdString();

        // The header of the shown captions, then one row per listed line.
        const QString strings = WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml"));
        const QString sheet = WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
        ASSERT_FALSE(sheet.isEmpty());
        EXPECT_TRUE(WorkbookPart(file, QStringLiteral("xl/workbook.xml")).contains(name));
        const TIntrGarmentModel *model = tab.frame->Model();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (tab.frame->cxGrid01->isColumnHidden(c))
                continue;
            const QString caption = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            EXPECT_TRUE(caption.isEmpty() || strings.contains(caption)) << caption.toStdString();
        }
        // The space in the searched text limits the count to opening row tags. A list of 50 lines
        // has to give 51 rows, the header included.
        EXPECT_EQ(sheet.count(QStringLiteral("<row ")), 1 + model->RowCount());
        EXPECT_TRUE(strings.contains(model->Row(0).GoodName)) << model->Row(0).GoodName.toStdString();
        EXPECT_TRUE(strings.contains(model->Row(model->RowCount() - 1).CustomerName));
    }
}

// The tile is the same in both designs, so the form that fills the area shows whether the press
// followed the ScreenDesign setting.
TEST_P(CompletionScreens, TheHomeScreensQuickTileOpensTheShopsDesign)
{
    ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fHome")) != nullptr; }));
    auto *home = qobject_cast<TfHome *>(ShownScreen(QStringLiteral("fHome"))->widget());
    ASSERT_NE(home, nullptr);
    TVoButton *tile = home->findChild<TVoButton *>(QStringLiteral("btnQuick12"));
    ASSERT_NE(tile, nullptr);
    Click(tile);
    ExpectScreenFillsTheArea(formName());
}

// The generator turns the parameter into the end of the test name, so a failure reads as Normal or
// Wide instead of a number.
INSTANTIATE_TEST_SUITE_P(Designs, CompletionScreens, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Wide" : "Normal"; });
