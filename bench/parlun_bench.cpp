// Synthesis of a 2,000-character Korean text to a WAV file: parlun beside the espeak-ng
// command-line program, same text, same voice. Each run is a whole process, as the counter
// starts it.
// Run: build-bench/bench/parlun_bench --benchmark_repetitions=15 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The staged program: <stage>/lib/parlun beside <stage>/template.
QString parlunProgram()
{
    const QFileInfo templateDb(QStringLiteral(TOLVIA_TEMPLATE_DB_DEFAULT));
    // The ".." stays in the path as written, since absoluteFilePath does not clean it, so the
    // template's directory has to exist for the program to be found.
    return templateDb.dir().absoluteFilePath(QStringLiteral("../lib/parlun"));
}

QString koreanText()
{
    const QStringList sentences = {
        QStringLiteral("안녕하세요, 고객님의 세탁물이 준비되었습니다."),
        QStringLiteral("와이셔츠 세 벌과 정장 한 벌은 내일 오후 다섯 시까지 찾아가실 수 있습니다."),
        QStringLiteral("얼룩 제거가 어려운 제품은 별도로 안내해 드리겠습니다."),
        QStringLiteral("이번 달에는 운동화 세탁을 이십 퍼센트 할인해 드립니다."),
        QStringLiteral("택번호 일이삼사 포함 세건 조회되었습니다."),
        QStringLiteral("이용해 주셔서 감사합니다. 좋은 하루 보내세요."),
    };
    QString text;
    // Whole sentences are added in turn until the text holds at least 2000 UTF-16 units, one for
    // each Hangul syllable, so the cut below gives exactly 2000 and may end mid-sentence.
    for (int i = 0; text.size() < 2000; ++i)
        text += sentences.at(i % sentences.size()) + u' ';
    return text.left(2000);
}

struct Fixture
{
    QTemporaryDir dir;
    QString textFile;
    QString wavFile;
    Fixture()
    {
        textFile = dir.filePath(QStringLiteral("text.txt"));
        wavFile = dir.filePath(QStringLiteral("out.wav"));
        // The file is local to the constructor: its destructor flushes and closes it, so the text
        // is on disk before a child process opens it.
        QFile file(textFile);
        file.open(QIODevice::WriteOnly);
        file.write(koreanText().toUtf8());
    }
};

Fixture &fixture()
{
    // Built on the first call, which comes while a benchmark puts its arguments together, so
    // writing the text stays outside the timed loop. The directory is removed at exit.
    static Fixture f;
    return f;
}

void runWhole(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, arguments);
        // False also when the program cannot be started or runs longer than two minutes.
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            state.SkipWithError("the program failed");
            return;
        }
    }
    // Both benchmarks write the same path, so the size is read here, before the other one replaces
    // the file.
    state.counters["wav_bytes"] = double(QFileInfo(fixture().wavFile).size());
}

void BM_Parlun(benchmark::State &state)
{
    runWhole(state, parlunProgram(),
             {QStringLiteral("-n"), QStringLiteral("eSpeak NG Korean (ko)"), QStringLiteral("-f"), fixture().textFile,
              QStringLiteral("-w"), fixture().wavFile});
}

void BM_EspeakNgCommand(benchmark::State &state)
{
    runWhole(state, QStringLiteral("espeak-ng"),
             {QStringLiteral("-v"), QStringLiteral("ko"), QStringLiteral("-f"), fixture().textFile, QStringLiteral("-w"),
              fixture().wavFile});
}

} // namespace

// The work is done in a child process, so wall time is what counts; this process's own CPU time
// would leave it out.
BENCHMARK(BM_Parlun)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EspeakNgCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
