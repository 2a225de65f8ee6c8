// The shop-wide search screen ("통합조회") on a copy of the large bench shop (50,000 customers,
// 300,000 receptions, 1,000,000 garments), as a clerk uses it on the shop's last day: logged in
// through the real main window, the screen opened from the menu, "12개월" and "조회" tapped (about
// 150,000 lines), the list scrolled to its end and sorted by its reception date both ways from
// the header. Each tap is timed from the tap to the screen's first paint and to the still screen,
// with the main thread's processor time between (the PaintClock of the timed display tests); a
// 10 ms tick runs throughout, and how late it comes is how long the screen did not answer. Printed:
// each tap's figures and longest lateness of the tick, the peak resident memory and the load
// average. The figures are for a person to read beside earlier runs, never a pass or fail.
//
// Run by hand, never by ctest (its own Xvfb unless DISPLAY is set):
//   build-bench/bench/intr_search_large
// The large shop is made once into the build folder (or TOLVIA_LARGE_SHOP) when missing.
#include "support/LargeShop.h"
#include "support/LoadAverage.h"

#include "FixedClock.h"
#include "WaitFor.h"
#include "gui/MainWindowSession.h"
#include "gui/PaintClock.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "integrated/orders/uLaundryIntrModify.h"
#include "integrated/orders/uLaundryIntrSearch.h"
#include "orders/modify/uLaundryListGrid.h"
#include "shell/uMain.h"
#include "shell/uMainMenu.h"
#include "shell/uMenuTile.h"
#include "uikit/uVoButton.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// The shop's last day, late in the afternoon: "12개월" reaches back over the shop's last year.
constexpr const char *kShopsLastDay = "2024-12-31 17:00:00";

double statusMiB(const char *name)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray status = "\n" + file.readAll();
    const QByteArray key = QByteArray("\n") + name + ':';
    const qsizetype at = status.indexOf(key);
    if (at < 0)
        return -1;
    const qsizetype end = status.indexOf('\n', at + 1);
    return status.mid(at + key.size(), end - at - key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
}

// A tick every 10 ms: the longest it came late since the last mark.
struct Tick
{
    QElapsedTimer clock;
    QTimer timer;
    qint64 last = 0;
    qint64 longest = 0;

    Tick()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last - 10);
            last = now;
        });
        clock.start();
        timer.start();
    }
    void Mark()
    {
        longest = 0;
        last = clock.elapsed();
    }
};

void printTap(const char *what, const PaintClock &clock, const Tick &tick, const QString &extra = QString())
{
    std::printf("[screen time] %-34s first paint %6lld ms, still %6lld ms, main thread %6lld ms CPU,"
                " tick late %5lld ms%s\n",
                what, static_cast<long long>(clock.FirstPaintMs()), static_cast<long long>(clock.StillMs()),
                static_cast<long long>(clock.CpuMs()), static_cast<long long>(tick.longest), qPrintable(extra));
    std::fflush(stdout);
}

} // namespace

class IntrSearchLarge : public MainWindowSession
{
protected:
    IntrSearchLarge() : fixedDay(QString::fromLatin1(kShopsLastDay))
    {
        QElapsedTimer made;
        made.start();
        const QString templatePath = qEnvironmentVariable("TOLVIA_TEMPLATE_DB", QStringLiteral(TOLVIA_TEMPLATE_DB_DEFAULT));
        const QString large = LargeShop::Path(templatePath);
        QFile::remove(shop.databasePath());
        const bool copied = QFile::copy(large, shop.databasePath());
        EXPECT_TRUE(copied) << "the large shop copied into the test's shop folder";
        std::printf("large shop: %s (%.1f GB, ready and copied in %lld s)\n", qPrintable(large),
                    QFileInfo(large).size() / 1e9, static_cast<long long>(made.elapsed() / 1000));
        std::printf("load average at the start: %s\n", qPrintable(LoadAverage()));
        std::fflush(stdout);
    }
    void SetUp() override
    {
        MainWindowSession::SetUp();
        if (HasFatalFailure())
            return;
        // A blinking cursor repaints its box twice a second: the screen would never be still.
        QApplication::setCursorFlashTime(0);
    }

    // Opens the screen of the tile `caption` from the menu, then "12개월" and "조회", to the list's
    // end and sorted by 접수일자 both ways, each tap timed. `opened` tells the screen ready.
    template <typename Screen>
    void TwelveMonths(const QString &caption, const QString &objectName,
                      const std::function<bool(Screen *)> &opened, bool countLines)
    {
        ASSERT_TRUE(WaitForLoginWork(600000));
        PaintClock clock;
        Tick tick;

        Click(fMain->btnMenu);
        ASSERT_TRUE(WaitFor([] { return fMain->frmMainMenu->isVisible(); }, 10000));
        clock.Tap(fMain, &Screen::staticMetaObject);
        ASSERT_TRUE(clock.WaitStill([] { return true; }, 10000)) << "last painted: " << clock.LastPainted();
        TMenuTile *tile = nullptr;
        for (TMenuTile *each : fMain->frmMainMenu->findChildren<TMenuTile *>())
            if (each->isVisible() && each->Caption() == caption)
                tile = each;
        ASSERT_NE(tile, nullptr);

        tick.Mark();
        clock.Tap(fMain, &Screen::staticMetaObject);
        Click(tile);
        Screen *screen = nullptr;
        ASSERT_TRUE(clock.WaitStill([&] {
            QMdiSubWindow *sub = ShownScreen(objectName);
            screen = sub ? qobject_cast<Screen *>(sub->widget()) : nullptr;
            return screen && opened(screen) && !QApplication::activeModalWidget();
        }, 60000)) << "last painted: " << clock.LastPainted();
        printTap(qPrintable(caption + QStringLiteral(" opened from the menu")), clock, tick);

        // Every line received in the shop's last twelve months.
        Click(screen->btnDate[5]);
        qint64 year = -1;
        if (countLines) {
            TDBConnection db;
            db.DBOpen();
            year = QueryRunner::Scalar(db, QStringLiteral("Select Count(*) From Tb_Laundry_Proc c Join Tb_Laundry_Good b"
                                                          " On b.Idx = c.Laundry_Good_Idx And c.Cancel_YN = 0"
                                                          " Where b.Recv_Date Between :Fr And :To"
                                                          " And b.Laundry_Status In ('00', '01', '02', '03', '04', '06')"),
                                       {{"Fr", screen->edFrDate->text()}, {"To", screen->edToDate->text()}})
                       .toLongLong();
            db.Release();
        }
        tick.Mark();
        clock.Tap(fMain, &Screen::staticMetaObject);
        Click(screen->btnSearch);
        EXPECT_TRUE(clock.WaitStill([&] { return screen->Rows().RecordCount() > 0 && !screen->Running(); }, 600000))
            << "last painted: " << clock.LastPainted();
        printTap("12개월 조회", clock, tick,
                 QStringLiteral(", %1 rows (%2 to %3)").arg(screen->Rows().RecordCount()).arg(screen->edFrDate->text(),
                                                                                             screen->edToDate->text()));
        if (countLines) {
            EXPECT_EQ(screen->Rows().RecordCount(), year) << "the screen lists every line of the twelve months";
        }

        // To the end of the list, as a drag of the scroll bar to its bottom does.
        TLaundryListGrid *grid = screen->cxGrid01;
        tick.Mark();
        clock.Tap(fMain, &Screen::staticMetaObject);
        grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        EXPECT_TRUE(clock.WaitStill([&] { return grid->rowAt(grid->viewport()->height() - 2) == screen->Rows().RecordCount() - 1; },
                                    60000));
        printTap("scrolled to the end", clock, tick);

        // The header of the reception date, tapped twice: ascending, then descending.
        QHeaderView *header = grid->horizontalHeader();
        const int section = LaundryList::cxRecvDate;
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
        const struct {
            const char *what;
            Qt::SortOrder order;
        } sorts[] = {{"sorted by 접수일자 (ascending)", Qt::AscendingOrder}, {"sorted by 접수일자 (descending)", Qt::DescendingOrder}};
        for (const auto &sort : sorts) {
            tick.Mark();
            clock.Tap(fMain, &Screen::staticMetaObject);
            Click(header->viewport(), at);
            EXPECT_TRUE(clock.WaitStill([&] { return header->isSortIndicatorShown() && header->sortIndicatorOrder() == sort.order; },
                                        60000));
            printTap(sort.what, clock, tick);
        }

        std::printf("peak resident memory (VmHWM): %.0f MiB\nload average at the end: %s\n", statusMiB("VmHWM"),
                    qPrintable(LoadAverage()));
        std::fflush(stdout);
    }

    FixedClock fixedDay;
};

TEST_F(IntrSearchLarge, TheTwelveMonthsSearchListsScrollsAndSorts)
{
    TwelveMonths<TfLaundryIntrSearch>(QStringLiteral("통합조회"), QStringLiteral("fLaundryIntrSearch"),
                                      [](TfLaundryIntrSearch *screen) { return screen->cbUserId->count() > 1; }, true);
}

// The modify twin lists the same garments with every cell a correction: its date cells are
// painted with the mark of a reception that may still be cancelled.
TEST_F(IntrSearchLarge, TheTwelveMonthsModifyListScrollsAndSorts)
{
    TwelveMonths<TfLaundryIntrModify>(QStringLiteral("통합수정"), QStringLiteral("fLaundryIntrModify"),
                                      [](TfLaundryIntrModify *) { return true; }, false);
}
