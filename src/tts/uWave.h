#pragma once

#include "uSpeechEngine.h"

#include <QByteArray>
#include <QString>

// WAV files and PCM data as parlun writes, reads, converts and joins them.

// The 46-byte header parlun puts before audio: RIFF size 38 + data size, an 18-byte format block.
QByteArray WaveHeader(const TWaveFormat &format, quint32 dataSize);

struct TWaveData
{
    TWaveFormat Format;
    QByteArray Data;
};

// Reads a PCM WAV file by its RIFF chunks: the "fmt " chunk and the "data" chunk only. False with
// a message when the file is missing, not RIFF/WAVE, not PCM or has no data chunk.
bool ReadWaveFile(const QString &fileName, TWaveData &wave, QString *error = nullptr);
bool ParseWave(const QByteArray &bytes, TWaveData &wave, QString *error = nullptr);
// Writes a whole WAV file (header and data); false with a message on failure.
bool WriteWaveFile(const QString &fileName, const TWaveData &wave, QString *error = nullptr);

// The audio format code of -fr, -bt and -ch (4 .. 39), or -1 when the combination is not one of them.
int SelectAudioFormatCode(int sampleRateKHz, int bitsPerSample, int channels);
// The wave format of a code (4 .. 39); an invalid format for any other number.
TWaveFormat FormatOfCode(int code);

// Converts PCM (8-bit unsigned or 16-bit signed, one or two channels) to another sample rate,
// channel count and sample size. Rates are converted by libsamplerate's best sinc converter;
// mono is copied to both channels, stereo is averaged to mono. False with a message on failure.
bool ConvertPcm(const QByteArray &data, const TWaveFormat &from, const TWaveFormat &to, QByteArray &out,
                QString *error = nullptr);

// Milliseconds of a number of bytes in a format; 0 when the format is empty.
qint64 BytesToMs(qint64 bytes, const TWaveFormat &format);
