// Saving a list as a workbook as a new owner meets it, through the real main window after the
// typed login: the save dialog of two screens (the shop-wide search and the daily report) opens
// in the shop's export folder, then in the folder last saved into; it speaks Korean; the message
// comes only after the dialog is gone; the workbooks read back hold dates, numbers and names.
#include "ListFixture.h"
#include "WaitFor.h"
#include "WorkbookPart.h"
#include "gui/MainWindowSession.h"
#include "gui/NextModal.h"
#include "gui/Screenshot.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "integrated/orders/uLaundryIntrSearch.h"
#include "shell/uMain.h"
#include "statistics/uStatistic01.h"
#include "statistics/uStatisticGrid.h"
#include "statistics/uStatisticModel.h"
#include "uikit/uAlertBox.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QTreeView>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using ListFixture::G;
using ListFixture::Line;

namespace {

// What a test saw of one save: the dialog's folder, texts and place, the message and whether a
// file dialog was still on the screen when the message showed.
struct TSeenSave
{
    QString folder;
    bool exportFolderAtHand = false;
    QStringList texts;
    bool widgetDialog = false;
    QRect place;
    QString told;
    bool dialogStillShown = true;
    double changedUnderMessage = 1.0;
};

// The share of the points where the dialog stood, outside the message, that the screen shows
// otherwise than the main window draws itself: near 0 once the closed dialog is gone. While the
// message is up the screen shows the window dimmed, so the window's own drawing is compared at
// the dimming the screen shows along the window's foot, where no dialog stood.
double stillDrawnShare(const QRect &dialog, const QRect &message)
{
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QImage drawn = fMain->grab().toImage();
    const QPoint origin = fMain->mapToGlobal(QPoint(0, 0));
    double shownSum = 0, drawnSum = 0;
    for (int y = drawn.height() - 30; y < drawn.height() - 2; y += 2)
        for (int x = 2; x < drawn.width() - 2; x += 2) {
            const QPoint at = origin + QPoint(x, y);
            if (dialog.contains(at) || message.contains(at) || !screen.rect().contains(at))
                continue;
            shownSum += qGray(screen.pixel(at));
            drawnSum += qGray(drawn.pixel(x, y));
        }
    const double dim = drawnSum > 0 ? shownSum / drawnSum : 1.0;
    const auto near = [dim](int shown, int own) { return std::abs(shown - dim * own) <= 8; };
    int seen = 0, changed = 0;
    for (int y = dialog.top(); y <= dialog.bottom(); y += 3)
        for (int x = dialog.left(); x <= dialog.right(); x += 3) {
            const QPoint at(x, y);
            const QPoint inWindow = at - origin;
            if (message.contains(at) || !drawn.rect().contains(inWindow) || !screen.rect().contains(at))
                continue;
            ++seen;
            const QRgb shown = screen.pixel(at), own = drawn.pixel(inWindow);
            if (!near(qRed(shown), qRed(own)) || !near(qGreen(shown), qGreen(own)) || !near(qBlue(shown), qBlue(own)))
                ++changed;
        }
    return seen == 0 ? 1.0 : double(changed) / seen;
}

double sheetDay(const QDate &date)
{
    return double(QDate(1899, 12, 30).daysTo(date));
}

} // namespace

class WorkbookSave : public MainWindowSession
{
protected:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        if (HasFatalFailure())
            return;
        TDBConnection db;
        db.DBOpen();
        const QDate today = ClockToday();
        ListFixture::AddCustomer(db, 501, QStringLiteral("홍길동"));
        ListFixture::AddCustomer(db, 502, QStringLiteral("김영희"));
        ListFixture::AddReception(db, 501, today.addDays(-4).toString("yyyy-MM-dd"),
                                  {G("와이셔츠", "01001", {Line{"00", 5000, 5000}}), G("바지", "01002", {Line{"01", 4000}})});
        ListFixture::AddReception(db, 502, today.addDays(-3).toString("yyyy-MM-dd"), {G("코트", "01003", {Line{"00", 12000}})});
        db.Release();
    }

    // The daily report opened from the menu and searched over its first period button: rows listed.
    void openDailyReport(TfStatistic01 *&report)
    {
        report = OpenScreen<TfStatistic01>({QStringLiteral("매출현황"), QStringLiteral("일일 영업 일보")}, QStringLiteral("fStatistic01"));
        ASSERT_NE(report, nullptr);
        ASSERT_TRUE(WaitFor([&] { return !report->Running(); }, 10000));
        Click(report->btnDate[0]);
        Click(report->btnSearch[0]);
        ASSERT_TRUE(WaitFor([&] { return !report->Running() && report->cxBand01->Model()->rowCount() > 0; }, 10000));
    }

    // Presses the export button and answers the save dialog with keys: `typed` (a whole path)
    // into the focused name box, or the proposed name as it stands, then Enter; `cancel` presses
    // Escape instead. The screenshot of the dialog is saved as `shot`.
    TSeenSave save(TVoButton *button, const QString &typed, const QString &shot, bool cancel = false)
    {
        TSeenSave seen;
        WhenModalShows(QStringLiteral("dlgExcelSave"), [&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            seen.folder = QDir::cleanPath(dialog->directory().absolutePath());
            for (const QUrl &place : dialog->sidebarUrls())
                seen.exportFolderAtHand |= QDir::cleanPath(place.toLocalFile()) == exportFolder();
            seen.widgetDialog = dialog->testOption(QFileDialog::DontUseNativeDialog) && dialog->findChild<QDialogButtonBox *>();
            for (const QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
                if (b->isVisible() && !b->text().isEmpty())
                    seen.texts << b->text();
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                if (label->isVisible() && !label->text().isEmpty())
                    seen.texts << label->text();
            seen.place = dialog->frameGeometry();
            QTest::qWaitForWindowExposed(dialog);
            dialog->repaint();
            Screenshot(ScreenSizeFolder(QStringLiteral("workbooks")), shot);
            QWidget *box = dialog->focusWidget();
            ASSERT_TRUE(qobject_cast<QLineEdit *>(box)) << "the name box has the focus";
            if (cancel) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            if (!typed.isEmpty()) {
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(box, typed);
            }
            QTest::keyClick(box, Qt::Key_Return);
        });
        WhenModalShows(QStringLiteral("fAlertBox"), [&](QWidget *modal) {
            seen.told = static_cast<TfAlertBox *>(modal)->pClient->Caption();
            seen.dialogStillShown = false;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (qobject_cast<QFileDialog *>(top) && top->isVisible())
                    seen.dialogStillShown = true;
            QTest::qWaitForWindowExposed(modal);
            seen.changedUnderMessage = stillDrawnShare(seen.place, modal->frameGeometry());

            Screenshot(ScreenSizeFolder(QStringLiteral("workbooks")), shot + QStringLiteral("-saved"));
        });
        Click(button);
        if (cancel) {
            EXPECT_TRUE(WaitFor([&] { return !seen.folder.isEmpty() && !QApplication::activeModalWidget(); }, 10000))
                << "the save dialog came and was cancelled";
            EXPECT_FALSE(WaitFor([&] { return !seen.told.isEmpty(); }, 1000)) << "a message after the cancel";
            CancelModalWatches();
        } else {
            EXPECT_TRUE(WaitFor([&] { return !seen.told.isEmpty(); }, 10000)) << "no message after the save";
        }
        return seen;
    }

    static void expectKorean(const TSeenSave &seen)
    {
        EXPECT_TRUE(seen.widgetDialog) << "the toolkit's own widget dialog, not the desktop's";
        const QString all = seen.texts.join(u'|');
        for (const char *english : {"Save", "Cancel", "Look in", "File name", "Files of type", "Open"})
            EXPECT_FALSE(all.contains(QString::fromUtf8(english))) << english << ": " << all.toStdString();
        for (const char *korean : {"저장", "취소"})
            EXPECT_TRUE(seen.texts.contains(QString::fromUtf8(korean)) || all.contains(QString::fromUtf8(korean)))
                << korean << ": " << all.toStdString();
    }
    static void expectAlone(const TSeenSave &seen)
    {
        EXPECT_FALSE(seen.dialogStillShown);
        EXPECT_LT(seen.changedUnderMessage, 0.02) << "the closed dialog is still drawn under the message";
    }
    QString exportFolder() const { return QDir::cleanPath(shop.path(QStringLiteral("export"))); }
};

TEST_F(WorkbookSave, TwoScreensProposeTheShopsExportFolderThenTheLastUsedOneInKorean)
{
    // The shop-wide search, on a new shop: the export folder, made for it.
    auto *search = OpenScreen<TfLaundryIntrSearch>({QStringLiteral("통합조회")}, QStringLiteral("fLaundryIntrSearch"));
    ASSERT_NE(search, nullptr);
    Click(search->btnDate[0]);
    Click(search->btnSearch);
    ASSERT_TRUE(WaitFor([&] { return search->Rows().RecordCount() == 3 && !search->Running(); }, 10000));
    QTemporaryDir chosen;
    const TSeenSave first = save(search->btnExcel, chosen.filePath(QStringLiteral("search.XLSx")), QStringLiteral("search-dialog"));
    EXPECT_EQ(first.folder, exportFolder());
    EXPECT_NE(first.folder, QDir::cleanPath(QDir::currentPath())) << "never the folder the program was started from";
    expectKorean(first);
    expectAlone(first);
    const QString searchBook = chosen.filePath(QStringLiteral("search.xlsx"));
    EXPECT_TRUE(QFileInfo::exists(searchBook)) << "the ending in lower case";
    EXPECT_TRUE(first.told.contains(searchBook)) << first.told.toStdString();

    // The daily report next: the folder just used, and the proposed name saved there with Enter.
    TfStatistic01 *report = nullptr;
    ASSERT_NO_FATAL_FAILURE(openDailyReport(report));
    const TSeenSave second = save(report->btnExcel[0], QString(), QStringLiteral("report-dialog"));
    EXPECT_EQ(second.folder, QDir::cleanPath(chosen.path())) << "the folder last saved into";
    EXPECT_TRUE(second.exportFolderAtHand) << "the shop's export folder is one click away";
    expectKorean(second);
    expectAlone(second);
    const QStringList books = QDir(chosen.path()).entryList({QStringLiteral("일일 영업 일보_*.xlsx")});
    ASSERT_EQ(books.size(), 1) << chosen.path().toStdString();
    const QString reportBook = chosen.filePath(books.first());

    // The shop-wide search's workbook: dates as dates, amounts as numbers, the name alone and the
    // customer number beside it.
    const QString sheet = WorkbookPart(searchBook, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString strings = WorkbookPart(searchBook, QStringLiteral("xl/sharedStrings.xml"));
    const QString styles = WorkbookPart(searchBook, QStringLiteral("xl/styles.xml"));
    const int recvDay = int(sheetDay(ClockToday().addDays(-4)));
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"[A-Z]+2\" s=\"\\d+\"><v>%1(\\.\\d+)?</v>").arg(recvDay))))
        << "the reception time is a date: " << sheet.toStdString();
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"yy-mm-dd hh:mm\""))) << styles.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>12000</v>"))) << "amounts stay numbers";
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>501</v>"))) << "the customer number, a number of its own";
    for (const char *text : {"<t>홍길동</t>", "<t>김영희</t>", "<t>고객번호</t>"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(strings.contains(QRegularExpression(QStringLiteral("<t[^>]*>[^<]*[\\r\\n]")))) << strings.toStdString();
    EXPECT_FALSE(strings.contains(QStringLiteral("(06:"))) << "no shown time text";

    // The daily report's workbook: the days are dates in the column's format, the sums numbers.
    const QString reportSheet = WorkbookPart(reportBook, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(reportSheet.contains(QRegularExpression(QStringLiteral("<c r=\"A\\d+\" s=\"\\d+\"><v>%1</v>").arg(recvDay))))
        << reportSheet.toStdString();
    EXPECT_TRUE(WorkbookPart(reportBook, QStringLiteral("xl/styles.xml")).contains(QStringLiteral("formatCode=\"yy-mm-dd\"")));
    EXPECT_TRUE(reportSheet.contains(QStringLiteral("<v>21000</v>"))) << "the period's received amount";
    EXPECT_FALSE(WorkbookPart(reportBook, QStringLiteral("xl/sharedStrings.xml")).contains(u'\r'));
}

TEST_F(WorkbookSave, TheDailyReportOnANewShopProposesTheExportFolderAndACancelKeepsIt)
{
    TfStatistic01 *report = nullptr;
    ASSERT_NO_FATAL_FAILURE(openDailyReport(report));
    const TSeenSave cancelled = save(report->btnExcel[0], QString(), QStringLiteral("report-new-shop"), true);
    EXPECT_EQ(cancelled.folder, exportFolder());
    expectKorean(cancelled);
    EXPECT_TRUE(cancelled.told.isEmpty()) << "a cancelled dialog saves nothing";
    EXPECT_TRUE(QDir(exportFolder()).entryList(QDir::Files).isEmpty());

    const TSeenSave saved = save(report->btnExcel[0], QString(), QStringLiteral("report-export-folder"));
    EXPECT_EQ(saved.folder, exportFolder()) << "a cancel chose no folder";
    expectAlone(saved);
    EXPECT_EQ(QDir(exportFolder()).entryList({QStringLiteral("*.xlsx")}).size(), 1);
}

// The save dialog as the owner reads it: every place of its side bar ("컴퓨터", the shop's export
// folder) shown whole, the files' dates in Korean.
TEST_F(WorkbookSave, TheSaveDialogShowsItsPlacesWholeAndItsFilesDatesInKorean)
{
    QDir().mkpath(exportFolder());
    const QString earlier = exportFolder() + QStringLiteral("/지난달.xlsx");
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    TfStatistic01 *report = nullptr;
    ASSERT_NO_FATAL_FAILURE(openDailyReport(report));
    QStringList cut;
    QString date, expected;
    bool dateWhole = false, computer = false;
    int places = 0;
    WhenModalShows(QStringLiteral("dlgExcelSave"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        QTest::qWaitForWindowExposed(dialog);
        auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
        auto *files = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_TRUE(sidebar && files);
        const QFontMetrics metrics(sidebar->font());
        // The places cut: a name beside its icon wider than the bar's rows.
        const auto cutPlaces = [&] {
            QStringList names;
            for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
                const QString name = sidebar->model()->index(row, 0).data().toString();
                if (sidebar->iconSize().width() + metrics.horizontalAdvance(name) + 8 > sidebar->viewport()->width())
                    names << name;
            }
            return names;
        };
        WaitFor([&] { return cutPlaces().isEmpty(); }, 3000);
        cut = cutPlaces();
        for (int row = 0; row < sidebar->model()->rowCount(); ++row)
            computer |= sidebar->model()->index(row, 0).data().toString() == QStringLiteral("컴퓨터");
        dialog->repaint();
        Screenshot(ScreenSizeFolder(QStringLiteral("workbooks")), QStringLiteral("save-dialog-places"));
        places = int(sidebar->model()->rowCount());
        ASSERT_TRUE(WaitFor([&] {
            for (int row = 0; row < files->model()->rowCount(files->rootIndex()); ++row)
                if (files->model()->index(row, 0, files->rootIndex()).data().toString() == QStringLiteral("지난달.xlsx")) {
                    date = files->model()->index(row, 3, files->rootIndex()).data().toString();
                    // The item draws its text inside margins of 3 pixels each side.
                    dateWhole = files->header()->sectionSize(3) >= files->fontMetrics().horizontalAdvance(date) + 6;
                    return dateWhole;
                }
            return false;
        }, 10000)) << "the export folder lists its file, its date whole: " << date.toStdString() << " in "
                   << files->header()->sectionSize(3) << " of " << files->fontMetrics().horizontalAdvance(date);
        expected = QLocale(QLocale::Korean, QLocale::SouthKorea).toString(QFileInfo(earlier).lastModified(), QLocale::ShortFormat);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    });
    Click(report->btnExcel[0]);
    ASSERT_TRUE(WaitFor([&] { return places > 0 && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_GE(places, 2) << "컴퓨터 and the export folder";
    EXPECT_TRUE(computer);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString();
    EXPECT_EQ(date, expected);
    EXPECT_FALSE(date.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << date.toStdString();
}
