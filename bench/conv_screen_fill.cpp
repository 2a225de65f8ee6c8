// The step screen of the garments filling its grid from the large shop (1,000,000 garments, the
// table the garment step converts into): the longest time the screen's events wait meanwhile,
// the time to the last row, and the peak memory of the process. Run by hand, on a display
// (QT_QPA_PLATFORM=offscreen will do): build-bench/bench/conv_screen_fill [form name]
#include "support/LargeShop.h"

#include "conversion/uConvStepScreen.h"
#include "conversion/uConvSteps.h"
#include "foundation/uDataModule.h"
#include "foundation/uParams.h"
#include "uikit/uGridStyles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <iostream>

namespace {

// A line of the process's status in MiB: "VmHWM" the peak resident memory, "RssAnon" the
// memory of its own now, "RssFile" the mapped files' pages (SQLite maps the database).
double statusMiB(const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString form = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("fLaundryGoodConv");
    QTemporaryDir home;
    qputenv("TOLVIA_HOME", QFile::encodeName(home.path()));
    InitParams();
    const QString templatePath = qEnvironmentVariable("TOLVIA_TEMPLATE_DB", QStringLiteral(TOLVIA_TEMPLATE_DB_DEFAULT));
    QString shop;
    try {
        shop = LargeShop::Path(templatePath);
    } catch (const std::exception &e) {
        std::cerr << "conv_screen_fill: " << e.what() << '\n';
        return 1;
    }
    TConnectionDefinition definition;
    definition.Database = shop;
    TfDataModule::RegisterDefinition(definition);
    CalStyle();
    const TConvStep *step = FindConvStep(form);
    if (!step) {
        std::cerr << "conv_screen_fill: no step " << form.toStdString() << '\n';
        return 1;
    }
    std::cout << "shop: " << shop.toStdString() << "\nscreen: " << form.toStdString() << '\n';
    const double before = statusMiB("VmHWM");

    // A tick every 10 ms: how late each comes is how long the screen did not answer.
    QElapsedTimer clock;
    qint64 lastTick = 0, longest = 0;
    int longestAt = -1; // the rows shown when it ended
    TfConvStep *screen = nullptr;
    QTimer ticks;
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (now - lastTick > longest) {
            longest = now - lastTick;
            longestAt = screen ? screen->Model()->rowCount() : -1;
        }
        lastTick = now;
    });
    clock.start();
    ticks.start();
    screen = new TfConvStep(*step);
    screen->resize(1366, 700);
    screen->show(); // the first show loads the grid
    const qint64 filled = clock.elapsed();
    ticks.stop();
    std::cout << "rows: " << screen->Model()->rowCount() << "\nfill: " << filled << " ms"
              << "\nlongest wait of the events: " << longest << " ms (with " << longestAt << " rows shown)"
              << "\nrows held: " << screen->Model()->HeldBytes() / (1024 * 1024) << " MiB"
              << "\npeak resident memory: " << statusMiB("VmHWM") << " MiB (before the screen " << before << " MiB)"
              << "\nresident now: own " << statusMiB("RssAnon") << " MiB, mapped files " << statusMiB("RssFile") << " MiB\n";
    // A layout pass of the filled screen, which fits the columns again.
    QElapsedTimer layout;
    layout.start();
    screen->resize(1300, 700);
    QCoreApplication::processEvents();
    std::cout << "a resize of the filled screen: " << layout.elapsed() << " ms\n";
    delete screen;
    return 0;
}
