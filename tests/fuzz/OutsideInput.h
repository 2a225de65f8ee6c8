#pragma once

#include <QByteArray>
#include <QList>

// Every reader of input from outside the program behind one entry that takes raw bytes: the
// message service's answers, the update file list, the backup service's restored rows, WAV
// files, subtitle files, parlun's speech markup, its dictionaries, and outside text in the log.
// The fuzz targets (FuzzTarget.cpp) call one entry each; the seed corpus test runs every entry
// over its seeds in the ordinary build. An entry returns normally for any input: a refused
// input is an outcome like any other, and a broken promise stops the program.
struct OutsideInputEntry
{
    const char *Name;
    void (*Read)(const QByteArray &bytes);
    QList<QByteArray> Seeds; // well-formed inputs and the inputs that once broke the reader
};

const QList<OutsideInputEntry> &OutsideInputEntries();
const OutsideInputEntry *FindOutsideInputEntry(const char *name);

// A PCM WAV file of eight data bytes in the given format, its header as written, unchecked.
QByteArray WaveFileBytes(quint32 samplesPerSec, quint16 channels, quint16 bitsPerSample);
