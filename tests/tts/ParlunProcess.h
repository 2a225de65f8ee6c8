#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The real parlun program, run as a process of its own.
struct ParlunResult
{
    int exitCode = -1;
    bool finished = false;
    QByteArray out;
};

QString parlunProgram();
// Runs parlun to its end (bounded), standard input given.
ParlunResult runParlun(const QStringList &arguments, const QByteArray &input = QByteArray(),
                       const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                       const QString &program = parlunProgram());

// An ALSA configuration whose default device writes raw samples into a file (or a FIFO).
QString writeAlsaFileConfig(const QString &folder, const QString &outputFile);

// Root-mean-square of 16-bit little-endian samples.
double rms16(const QByteArray &pcm);
