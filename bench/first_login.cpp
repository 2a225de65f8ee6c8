// The first login of a month on the large shop, measured from outside as a shop PC would see it:
// the program is started on a copy of the large shop (with its first-run users) on an X server
// of its own, the first-run password is typed into the login dialog, and from the moment the
// login is sent the program's CPU time and resident memory are followed for 20 seconds (the
// month's customer ranking runs then), and its CPU for 10 seconds more while the main window
// stands idle.
//
// Run: build-bench/bench/first_login [--busy] [--seconds=20] [--idle-seconds=10]
//   --busy  starts one busy process per core beside it for the whole run.
// Needs Xvfb and xdotool (scripts/install-deps).
#include "support/LargeShop.h"

#include "foundation/uIniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Options {
    bool busy = false;
    int seconds = 20;
    int idleSeconds = 10;
};

Options readOptions(const QStringList &arguments)
{
    Options options;
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("--busy"))
            options.busy = true;
        else if (argument.startsWith(QLatin1String("--seconds=")))
            options.seconds = argument.mid(10).toInt();
        else if (argument.startsWith(QLatin1String("--idle-seconds=")))
            options.idleSeconds = argument.mid(15).toInt();
    }
    return options;
}

[[noreturn]] void fail(const QString &why)
{
    std::fprintf(stderr, "first_login: %s\n", qPrintable(why));
    std::exit(1);
}

QByteArray readProc(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// CPU time of the whole process in seconds (user and system, every thread).
double processCpu(qint64 pid)
{
    const QByteArray stat = readProc(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    if (fields.size() < 13)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// Nanoseconds the main thread has run.
qint64 mainThreadRun(qint64 pid)
{
    return readProc(QStringLiteral("/proc/%1/task/%1/schedstat").arg(pid)).split(' ').value(0).toLongLong();
}

struct Memory {
    qint64 rss = 0, anon = 0, file = 0, peak = 0; // kB
};

Memory memoryOf(qint64 pid)
{
    Memory memory;
    for (const QByteArray &line : readProc(QStringLiteral("/proc/%1/status").arg(pid)).split('\n')) {
        const auto value = [&line] { return line.simplified().split(' ').value(1).toLongLong(); };
        if (line.startsWith("VmRSS:"))
            memory.rss = value();
        else if (line.startsWith("RssAnon:"))
            memory.anon = value();
        else if (line.startsWith("RssFile:"))
            memory.file = value();
        else if (line.startsWith("VmHWM:"))
            memory.peak = value();
    }
    return memory;
}

QString run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo &entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir())
            copyTree(entry.filePath(), target);
        else if (!QFile::copy(entry.filePath(), target))
            fail(QStringLiteral("cannot copy %1").arg(entry.filePath()));
    }
}

// The first login of a month: no ranking of the month before is kept yet.
void forgetRanking(const QString &database)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(database).constData(), &db) != SQLITE_OK
        || sqlite3_exec(db, "Delete From Tb_Customer_Rank; Delete From Tb_SyncData", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QStringLiteral("cannot prepare %1: %2").arg(database, QString::fromUtf8(sqlite3_errmsg(db))));
    sqlite3_close(db);
}

// One process per core that only spins, as the busy machine the figures were once taken on.
class BusyMachine
{
public:
    explicit BusyMachine(bool on)
    {
        const long cores = on ? sysconf(_SC_NPROCESSORS_ONLN) : 0;
        for (long i = 0; i < cores; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (child > 0)
                m_children.push_back(child);
        }
    }
    ~BusyMachine()
    {
        for (pid_t child : m_children)
            kill(child, SIGKILL);
    }
    size_t count() const { return m_children.size(); }

private:
    std::vector<pid_t> m_children;
};

struct Sample {
    double seconds = 0;
    double cpu = 0;
    qint64 mainRun = 0;
    Memory memory;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Options options = readOptions(app.arguments());
    const QString templatePath = qEnvironmentVariable("TOLVIA_TEMPLATE_DB", QStringLiteral(TOLVIA_TEMPLATE_DB_DEFAULT));

    std::fprintf(stderr, "first_login: the large shop (made once, a minute or so) ...\n");
    QString shop;
    try {
        shop = LargeShop::Folder(templatePath);
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
    }
    QTemporaryDir work;
    const QString home = work.filePath(QStringLiteral("shop"));
    copyTree(shop, home);
    forgetRanking(home + QStringLiteral("/data/tolvia.db3"));
    const QString token =
        TIniFile(home + QStringLiteral("/conf/tolvia.conf")).ReadString(QStringLiteral("launch"), QStringLiteral("token"), QString());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess xserver;
    xserver.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp")});
    if (!xserver.waitForReadyRead(10000))
        fail(QStringLiteral("Xvfb did not start"));
    const QString display = u':' + QString::fromLatin1(xserver.readAllStandardOutput()).trimmed();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("TOLVIA_HOME"), home);
    environment.remove(QStringLiteral("TOLVIA_TEST_AUTOCLOSE"));

    BusyMachine busy(options.busy);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(TOLVIA_PROGRAM), {token});
    if (!program.waitForStarted(10000))
        fail(QStringLiteral("the program did not start"));
    const qint64 pid = program.processId();

    // The login dialog: the first-run user is chosen, the password edit has the focus.
    const QString xdotool = QStringLiteral("xdotool");
    const QString login = run(xdotool, {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--name"), QStringLiteral("톨비아 로그인")},
                              environment, 120000);
    if (login.isEmpty())
        fail(QStringLiteral("no login dialog appeared"));
    const QString dialog = login.split(u'\n').constFirst();
    QThread::msleep(500); // the dialog finishes its first show and takes the focus
    run(xdotool, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialog}, environment, 10000);
    const Sample before{0, processCpu(pid), mainThreadRun(pid), memoryOf(pid)};
    run(xdotool, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("1234")}, environment, 10000);
    QElapsedTimer clock;
    clock.start();
    run(xdotool, {QStringLiteral("key"), QStringLiteral("Return")}, environment, 10000);

    // From the login on: CPU, memory and the main thread's longest stretch without a pause.
    std::vector<Sample> samples;
    const qint64 windowMs = qint64(options.seconds) * 1000;
    const qint64 endMs = windowMs + qint64(options.idleSeconds) * 1000;
    while (clock.elapsed() < endMs && program.state() == QProcess::Running) {
        samples.push_back({double(clock.elapsed()) / 1000.0, processCpu(pid), mainThreadRun(pid), memoryOf(pid)});
        QThread::msleep(20);
    }
    const bool alive = program.state() == QProcess::Running;
    const QString log = QString::fromUtf8(readProc(home + QStringLiteral("/log/톨비아.log")));
    const bool loggedIn = log.contains(QStringLiteral("사용자가 로그인했습니다"));
    sqlite3 *db = nullptr;
    qint64 ranked = -1;
    if (sqlite3_open_v2(QFile::encodeName(home + QStringLiteral("/data/tolvia.db3")).constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt *count = nullptr;
        if (sqlite3_prepare_v2(db, "Select Count(*) From Tb_Customer_Rank", -1, &count, nullptr) == SQLITE_OK
            && sqlite3_step(count) == SQLITE_ROW)
            ranked = sqlite3_column_int64(count, 0);
        sqlite3_finalize(count);
    }
    sqlite3_close(db);
    program.terminate();
    if (!program.waitForFinished(10000))
        program.kill();
    xserver.terminate();
    xserver.waitForFinished(5000);

    if (samples.empty() || !alive || !loggedIn)
        fail(QStringLiteral("the program %1 (log: %2)").arg(alive ? QStringLiteral("did not log in") : QStringLiteral("ended"),
                                                             log.right(600)));
    Sample atWindowEnd = samples.back();
    Memory peak;
    double longestStretch = 0;
    double stretchStart = -1;
    for (size_t i = 0; i < samples.size(); ++i) {
        const Sample &s = samples[i];
        if (s.seconds * 1000 <= windowMs) {
            atWindowEnd = s;
            if (s.memory.rss > peak.rss)
                peak = s.memory;
        }
        // The main thread ran nearly the whole time between two samples: no event was served.
        if (i > 0) {
            const double wall = s.seconds - samples[i - 1].seconds;
            const double ran = double(s.mainRun - samples[i - 1].mainRun) / 1e9;
            if (ran >= 0.8 * wall) {
                if (stretchStart < 0)
                    stretchStart = samples[i - 1].seconds;
                longestStretch = std::max(longestStretch, s.seconds - stretchStart);
            } else {
                stretchStart = -1;
            }
        }
    }
    const Sample &last = samples.back();
    const double idleWall = last.seconds - atWindowEnd.seconds;
    const double idleCpu = idleWall > 0 ? (last.cpu - atWindowEnd.cpu) / idleWall * 100.0 : 0;

    std::printf("first login on the large shop (%s machine%s)\n", options.busy ? "busy" : "idle",
                options.busy ? qPrintable(QStringLiteral(": %1 busy processes").arg(busy.count())) : "");
    std::printf("  load average at the end      %s\n", readProc(QStringLiteral("/proc/loadavg")).left(14).constData());
    std::printf("  CPU in the first %d s         %.2f s (before the login %.2f s)\n", options.seconds,
                atWindowEnd.cpu - before.cpu, before.cpu);
    std::printf("  peak resident in the window  %.1f MB (anonymous %.1f MB, file-backed %.1f MB)\n", double(peak.rss) / 1024.0,
                double(peak.anon) / 1024.0, double(peak.file) / 1024.0);
    std::printf("  peak resident of the process %.1f MB\n", double(last.memory.peak) / 1024.0);
    std::printf("  main thread's longest busy stretch %.0f ms\n", longestStretch * 1000.0);
    std::printf("  idle main window afterwards  %.2f %% of a core over %.0f s\n", idleCpu, idleWall);
    std::printf("  resident when idle at the end %.1f MB (anonymous %.1f MB, file-backed %.1f MB)\n",
                double(last.memory.rss) / 1024.0, double(last.memory.anon) / 1024.0, double(last.memory.file) / 1024.0);
    std::printf("  ranking rows written         %lld\n", ranked);
    return 0;
}
