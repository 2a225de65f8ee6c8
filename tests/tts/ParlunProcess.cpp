/*
 * Runs the speech program as a child process and gathers its output and exit code, with helpers to
 * capture played sound and measure its loudness.
 */
#include "ParlunProcess.h"

#include <QFile>
#include <QProcess>

#include <cmath>

QString parlunProgram()
{
    return QStringLiteral(PARLUN_PROGRAM);
}

ParlunResult runParlun(const QStringList &arguments, const QByteArray &input, const QProcessEnvironment &environment,
                       const QString &program)
{
    ParlunResult result;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProgram(program);
    process.setArguments(arguments);
    process.start();
    // On a failed start the result keeps its defaults, exit code -1 and finished false.
    if (!process.waitForStarted(10000))
        return result;
    process.write(input);
    // Signals end of input; a program reading standard input to its end would otherwise keep
    // waiting.
    process.closeWriteChannel();
    result.finished = process.waitForFinished(60000);
    result.out = process.readAllStandardOutput();
    result.exitCode = process.exitCode();
    return result;
}

QString writeAlsaFileConfig(const QString &folder, const QString &outputFile)
{
    // The null slave swallows the sound, so no real card is needed.
    const QString path = folder + QStringLiteral("/asound.conf");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral("pcm.!default {\n  type file\n  slave.pcm \"nullout\"\n  file \"%1\"\n  format \"raw\"\n}\n"
                                  "pcm.nullout {\n  type null\n}\n")
                       .arg(outputFile)
                       .toUtf8());
    return path;
}

double rms16(const QByteArray &pcm)
{
    const qsizetype count = pcm.size() / 2;
    if (count == 0)
        return 0;
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i) {
        // Going through quint8 prevents sign extension of the low byte; bytes 00 80 give -32768.
        const qint16 v = qint16(quint8(pcm[2 * i]) | (quint8(pcm[2 * i + 1]) << 8));
        sum += double(v) * v;
    }
    return std::sqrt(sum / double(count));
}
