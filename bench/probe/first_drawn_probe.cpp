// Preloaded into a Qt Widgets program (LD_PRELOAD) to time its start from outside its own code:
// once the first top-level widget has been painted and its picture handed to the X server, one
// line goes to standard error and the process ends at once:
//   [first-drawn] mapped=<ns> drawn=<ns> cpu=<us> minflt=<n> window=<class name>
// mapped is the monotonic clock at the window's first expose, drawn the one after its first
// paint has been flushed (a zero timer posted from the paint runs after the flush), cpu the
// process's user and system time then and minflt its minor page faults. The same probe in both
// the program and its anchor, so neither is timed by code of its own.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace {

long long Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

class FirstDrawnProbe : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && m_mapped == 0)
            m_mapped = Now();
        if (event->type() == QEvent::Paint && !m_painted && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            m_painted = true;
            m_window = watched->metaObject()->className();
            QTimer::singleShot(0, [this] { Report(); });
        }
        return false;
    }

private:
    void Report() const
    {
        const long long drawn = Now();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long long cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec
                              + usage.ru_stime.tv_usec;
        std::fprintf(stderr, "[first-drawn] mapped=%lld drawn=%lld cpu=%lld minflt=%ld window=%s\n", m_mapped, drawn,
                     cpu, usage.ru_minflt, m_window);
        std::fflush(stderr);
        _exit(0);
    }

    long long m_mapped = 0;
    bool m_painted = false;
    const char *m_window = "";
};

void InstallProbe()
{
    QCoreApplication::instance()->installEventFilter(new FirstDrawnProbe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
