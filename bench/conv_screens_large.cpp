// The conversion's large step screens on the large shop's older file (1,000,000 garments,
// LargeOldShop with TOLVIA_LARGE_OLD_SHOP_SIZE=large), as an operator uses them: the program
// started in conversion mode and logged into on its own display, the conversion menu opened from
// the conversion bar, then each large step's screen from its button, "실행" pressed, "예" on the
// confirmation and the notice closed, the converted rows listed, the screen closed again. A
// 10 ms tick runs throughout: how late it comes is how long the screen did not answer. Printed
// for each screen and for the whole: the longest pause, the rows, the time, and the memory of the
// process (peak resident, and the largest own and mapped-file parts apart).
//
// Run by hand, never by ctest (it converts a million garments):
//   TOLVIA_LARGE_OLD_SHOP_SIZE=large TOLVIA_LARGE_OLD_SHOP=/tmp/large-old-shop-large.db3 build/bench/conv_screens_large
// (TOLVIA_CONV_STEPS=n runs the first n steps; TOLVIA_PAUSE_STACKS=1 prints where each pause is spent)
#include "support/LargeOldShop.h"
#include "support/LoadAverage.h"

#include "NextModal.h"
#include "WaitFor.h"
#include "gui/MainWindowSession.h"
#include "gui/Screenshot.h"

#include "conversion/uConvStepScreen.h"
#include "conversion/uConvSteps.h"
#include "conversion/uTolviaConvMenu.h"
#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "shell/uMain.h"
#include "uikit/uChildForms.h"
#include "uikit/uVoButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>
#include <functional>

namespace {

// With TOLVIA_PAUSE_STACKS=1, a watcher thread has the main thread print its stack whenever the
// tick is 80 ms late: where a pause is spent.
std::atomic<qint64> gLastTickMs{0};
QElapsedTimer gPauseClock;
pthread_t gMainThread;

void printStack(int)
{
    void *frames[48];
    const int n = backtrace(frames, 48);
    static const char line[] = "---- main thread in a pause:\n";
    (void)!write(2, line, sizeof line - 1);
    backtrace_symbols_fd(frames, n, 2);
}

void watchPauses()
{
    if (qEnvironmentVariable("TOLVIA_PAUSE_STACKS") != QLatin1String("1"))
        return;
    void *warm[4];
    backtrace(warm, 4);
    gMainThread = pthread_self();
    signal(SIGUSR2, printStack);
    std::thread([] {
        qint64 told = -1;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const qint64 last = gLastTickMs.load();
            if (gPauseClock.elapsed() - last > 80 && told != last) {
                told = last;
                pthread_kill(gMainThread, SIGUSR2);
            }
        }
    }).detach();
}

// A line of the process's status in MiB.
double statusMiB(const QByteArray &status, const QByteArray &name)
{
    const qsizetype at = status.indexOf("\n" + name + ':');
    if (at < 0)
        return -1;
    const qsizetype end = status.indexOf('\n', at + 1);
    return status.mid(at + name.size() + 2, end - at - name.size() - 2).trimmed().split(' ').value(0).toDouble() / 1024.0;
}

QByteArray status()
{
    QFile file(QStringLiteral("/proc/self/status"));
    return file.open(QIODevice::ReadOnly) ? "\n" + file.readAll() : QByteArray();
}

// The screen's pauses and the memory, from a tick every 10 ms.
struct Watch
{
    QElapsedTimer clock;
    QTimer tick;
    qint64 last = 0;
    qint64 longest = 0;     // since the last Mark
    qint64 longestAll = 0;
    // What was going on when a pause ended, for the pauses over 100 ms.
    const char *phase = "";
    std::function<int()> shown;
    QStringList pauses;
    double anon = 0, file = 0; // the largest seen since the last Mark
    double anonAll = 0, fileAll = 0;
    int samples = 0;

    Watch()
    {
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            gLastTickMs.store(gPauseClock.elapsed());
            longest = std::max(longest, now - last);
            if (now - last > 100)
                pauses << QStringLiteral("%1 ms %2 (%3 rows shown)").arg(now - last).arg(QLatin1String(phase)).arg(shown ? shown() : -1);
            last = now;
            // The status every tenth tick: reading it is no pause of its own.
            if (++samples % 10 == 0)
                sample();
        });
        clock.start();
        tick.start();
    }
    void sample()
    {
        const QByteArray s = status();
        anon = std::max(anon, statusMiB(s, "RssAnon"));
        file = std::max(file, statusMiB(s, "RssFile"));
    }
    void Mark()
    {
        sample();
        longestAll = std::max(longestAll, longest);
        anonAll = std::max(anonAll, anon);
        fileAll = std::max(fileAll, file);
        longest = 0;
        anon = file = 0;
        last = clock.elapsed();
    }
};

int count(const QString &table)
{
    TDBConnection c;
    c.DBOpen();
    return int(QueryRunner::Scalar(c, "Select Count(*) From " + table).toLongLong());
}

} // namespace

class LargeConvScreens : public MainWindowSession
{
protected:
    LargeConvScreens()
    {
        if (!LargeOldShop::Proportional())
            ADD_FAILURE() << "set TOLVIA_LARGE_OLD_SHOP_SIZE=large: the large shop's older file";
        QElapsedTimer made;
        made.start();
        old = LargeOldShop::Path();
        std::printf("older file: %s (%.1f GB, ready in %lld s)\n", qPrintable(old), QFileInfo(old).size() / 1e9,
                    made.elapsed() / 1000);
        QFile defaults(QStringLiteral(TOLVIA_DEFAULT_CONF));
        EXPECT_TRUE(defaults.open(QIODevice::ReadOnly));
        QString conf = QString::fromUtf8(defaults.readAll());
        conf.replace(QStringLiteral("conv=N\ntolvia=\n"), QStringLiteral("conv=Y\ntolvia=%1\n").arg(old));
        shop.writeConfig(conf);
    }

    QString old;
};

TEST_F(LargeConvScreens, EachLargeStepRunsAndListsFromItsScreen)
{
    std::printf("load average at the start: %s\n", qPrintable(LoadAverage()));
    gPauseClock.start();
    watchPauses();
    Watch watch;
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(WaitForLoginWork());
    ASSERT_TRUE(gSystemConfig.DataConv);
    Click(fMain->btnConvMenu03);
    ASSERT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fTolviaConvMenu")) != nullptr; }, 20000));
    TfTolviaConvMenu *menu = fTolviaConvMenu;
    watch.Mark();
    std::printf("%-20s %9s %9s %10s %10s %10s %10s\n", "screen", "rows", "run s", "open pause", "run pause", "own MiB",
                "mapped MiB");
    const struct {
        const char *form;
        const char *table;
    } steps[] = {{"fCustomerConv", "Tb_Customer"},         {"fLaundryConv", "Tb_Laundry"},
                 {"fLaundryGoodConv", "Tb_Laundry_Good"},  {"fLaundryProcConv", "Tb_Laundry_Proc"},
                 {"fPaymentConv", "Tb_Payment"},           {"fPaymentDetailConv", "Tb_Payment_Detail"},
                 {"fVanLogConv", "Tb_Van_Log"},            {"fCidLogConv", "Tb_CidLog"}};
    // TOLVIA_CONV_STEPS=n runs the first n steps only.
    const int only = qEnvironmentVariableIntValue("TOLVIA_CONV_STEPS");
    int stepsRun = 0;
    for (const auto &step : steps) {
        if (only > 0 && stepsRun++ >= only)
            break;
        SCOPED_TRACE(step.form);
        const QString form = QLatin1String(step.form);
        TVoButton *button = nullptr;
        for (TVoButton *b : menu->StepButtons)
            if (b->objectName() == form)
                button = b;
        ASSERT_NE(button, nullptr);
        if (ActiveScreenName() != QLatin1String("fTolviaConvMenu"))
            CreateChildForm(QStringLiteral("fTolviaConvMenu"));
        watch.phase = "opening";
        Click(button);
        QMdiSubWindow *sub = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (sub = ShownScreen(form)) != nullptr; }, 20000));
        auto *screen = qobject_cast<TfConvStep *>(sub->widget());
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(WaitFor([&] { return !screen->Running(); }, 600000));
        watch.shown = [screen] { return screen->Model()->rowCount(); };
        const qint64 openPause = watch.longest;
        watch.Mark();
        // "예" on the confirmation, then the notice of the outcome closed.
        bool confirmed = false, noticed = false;
        OnNextModal([&](QWidget *confirm) {
            OnNextModal([&](QWidget *notice) {
                watch.phase = "listing";
                noticed = true;
                if (auto *close = notice->findChild<TVoButton *>(QStringLiteral("btnClose")))
                    Click(close);
            });
            watch.phase = "converting";
            confirmed = true;
            if (auto *yes = confirm->findChild<TVoButton *>(QStringLiteral("btnOk")))
                Click(yes);
        });
        QElapsedTimer run;
        run.start();
        Click(screen->btnOk);
        ASSERT_TRUE(WaitFor([&] { return confirmed && noticed && !screen->Running(); }, 3600000));
        const qint64 ran = run.elapsed();
        const int rows = count(QLatin1String(step.table));
        EXPECT_EQ(screen->Model()->rowCount(), rows) << "the screen lists what the step converted";
        EXPECT_GT(rows, 0);
        // Scrolled to the end and back, as the operator looks through the list.
        screen->cxGrid01->scrollToBottom();
        ASSERT_TRUE(WaitUntilPainted(screen->cxGrid01));
        screen->cxGrid01->scrollToTop();
        ASSERT_TRUE(WaitUntilPainted(screen->cxGrid01));
        if (form == QLatin1String("fLaundryGoodConv"))
            Screenshot(QStringLiteral("conversion-large"), QStringLiteral("garments_listed"));
        watch.phase = "scrolled";
        const qint64 runPause = watch.longest;
        watch.sample();
        std::printf("%-20s %9d %9.1f %8lld ms %8lld ms %10.0f %10.0f\n", step.form, rows, ran / 1000.0, openPause, runPause,
                    watch.anon, watch.file);
        for (const QString &pause : std::as_const(watch.pauses))
            std::printf("    pause %s\n", qPrintable(pause));
        watch.pauses.clear();
        std::fflush(stdout);
        watch.Mark();
        watch.phase = "closing";
        watch.shown = nullptr;
        Click(screen->btnClose);
        ASSERT_TRUE(WaitFor([&] { return ShownScreen(form) == nullptr; }, 20000));
        watch.Mark();
    }
    watch.Mark();
    const QByteArray s = status();
    std::printf("longest pause of the screen: %lld ms\npeak resident memory (VmHWM): %.0f MiB\n"
                "largest own memory (RssAnon): %.0f MiB, largest mapped files (RssFile): %.0f MiB\n"
                "load average at the end: %s\n",
                watch.longestAll, statusMiB(s, "VmHWM"), watch.anonAll, watch.fileAll, qPrintable(LoadAverage()));
    EXPECT_LE(watch.longestAll, 200) << "the screen paused longer than 0.2 s";
    EXPECT_LT(statusMiB(s, "VmHWM"), 500.0) << "the memory went past 500 MB";
}
