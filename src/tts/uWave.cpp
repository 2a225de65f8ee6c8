/*
 * Parses and builds WAV data, translates between PCM formats and their numeric codes, and converts
 * samples from one PCM format to another. ReadWaveFile hands the file's bytes to ParseWave, which
 * accepts only 8- or 16-bit PCM with one or two channels; WriteWaveFile puts the result of
 * WaveHeader before the samples. ConvertPcm relies on formats of that kind and uses libsamplerate
 * for a change of rate. Functions that can fail return false and fill the error text if the caller
 * passed a place for it.
 */
#include "uWave.h"

#include "foundation/uOutsideNumber.h"

#include <QFile>
#include <QSaveFile>

#include <samplerate.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Low byte first, as WAV requires, whatever the byte order of the machine. The array must already
// be long enough.
void put16(QByteArray &b, int offset, quint16 v)
{
    b[offset] = char(v & 0xFF);
    b[offset + 1] = char(v >> 8);
}

void put32(QByteArray &b, int offset, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[offset + i] = char((v >> (8 * i)) & 0xFF);
}

quint16 get16(const char *p)
{
    // The casts to quint8 matter where char is signed: a byte of 0xFF would otherwise become -1
    // and overwrite the high byte.
    return quint16(quint8(p[0]) | (quint8(p[1]) << 8));
}

quint32 get32(const char *p)
{
    return quint32(quint8(p[0])) | (quint32(quint8(p[1])) << 8) | (quint32(quint8(p[2])) << 16) |
           (quint32(quint8(p[3])) << 24);
}

const int kRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
// Runs parallel to kRates, with the rates cut to whole kHz, such as 11 for 11025. The position in
// both tables is part of the format code, so an insertion would shift the codes after it.
const int kRateKHz[] = {8, 11, 12, 16, 22, 24, 32, 44, 48};

} // namespace

QByteArray WaveHeader(const TWaveFormat &format, quint32 dataSize)
{
    QByteArray header(46, '\0');
    std::memcpy(header.data(), "RIFF", 4);
    // Counts everything after the first 8 bytes: 46 - 8 = 38 bytes of header plus the samples, so
    // 1000 bytes of data give 1038.
    put32(header, 4, 38 + dataSize);
    std::memcpy(header.data() + 8, "WAVEfmt ", 8);
    put32(header, 16, 18);
    put16(header, 20, quint16(format.FormatTag));
    put16(header, 22, quint16(format.Channels));
    put32(header, 24, quint32(format.SamplesPerSec));
    put32(header, 28, quint32(format.AvgBytesPerSec));
    put16(header, 32, quint16(format.BlockAlign));
    put16(header, 34, quint16(format.BitsPerSample));
    // The format chunk is 18 bytes long; its last field says that no extra format bytes follow.
    put16(header, 36, 0);
    std::memcpy(header.data() + 38, "data", 4);
    put32(header, 42, dataSize);
    return header;
}

// Walks the chunks until the data chunk and skips those it does not know. The format chunk has to
// come before the data, as nothing after the data is read. On failure, wave may already hold some
// of the fields.
bool ParseWave(const QByteArray &bytes, TWaveData &wave, QString *error)
{
    auto fail = [&](const char *message) {
        if (error)
            *error = QString::fromLatin1(message);
        return false;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.constData(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.constData() + 8, "WAVE", 4) != 0)
        return fail("not a WAV file");
    bool haveFormat = false;
    bool haveData = false;
    qsizetype pos = 12;
    while (pos + 8 <= bytes.size()) {
        const char *chunk = bytes.constData() + pos;
        const quint32 size = get32(chunk + 4);
        const qsizetype body = pos + 8;
        // A data chunk whose size was left open (streamed output) runs to the end of the file.
        const qsizetype available = bytes.size() - body;
        // Limits the claimed size to the bytes that are there, so neither the copy nor the next
        // position goes past the end.
        const qsizetype length = qsizetype(size) > available ? available : qsizetype(size);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && length >= 16) {
            const char *f = bytes.constData() + body;
            wave.Format.FormatTag = get16(f);
            wave.Format.Channels = get16(f + 2);
            // A rate beyond int is no rate; 0 is refused below with the other unusable formats.
            wave.Format.SamplesPerSec = outsideNumber::fromInteger<int>(get32(f + 4)).value_or(0);
            wave.Format.AvgBytesPerSec = outsideNumber::fromInteger<int>(get32(f + 8)).value_or(0);
            wave.Format.BlockAlign = get16(f + 12);
            wave.Format.BitsPerSample = get16(f + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            const qsizetype dataLength = size == 0 ? available : length;
            wave.Data = bytes.mid(body, dataLength);
            haveData = true;
            break;
        }
        // Chunks start at even offsets: after an odd length of 17 the position moves 8 + 17 + 1 =
        // 26 bytes.
        pos = body + length + (length & 1);
    }
    if (!haveFormat)
        return fail("WAV file without format chunk");
    if (wave.Format.FormatTag != 1 || (wave.Format.BitsPerSample != 8 && wave.Format.BitsPerSample != 16) ||
        wave.Format.Channels < 1 || wave.Format.Channels > 2 || wave.Format.SamplesPerSec <= 0)
        return fail("WAV file is not 8- or 16-bit PCM with one or two channels");
    if (!haveData)
        return fail("WAV file without data chunk");
    // Computed rather than taken from the header, so later divisions by the frame size can rely on
    // it: 16-bit stereo gives 2 * 16 / 8 = 4.
    wave.Format.BlockAlign = wave.Format.Channels * wave.Format.BitsPerSample / 8;
    // Bytes per second are an int of the format, as the header's own field is; a rate whose
    // byte rate does not fit is no format a file can play.
    const std::optional<int> byteRate = outsideNumber::multiply(wave.Format.BlockAlign, wave.Format.SamplesPerSec);
    if (!byteRate)
        return fail("WAV file has a sample rate beyond the byte rate of its format");
    wave.Format.AvgBytesPerSec = *byteRate;
    // Drops an incomplete last frame: 1003 bytes of 4-byte frames become 1000.
    wave.Data.truncate(wave.Data.size() - wave.Data.size() % wave.Format.BlockAlign);
    return true;
}

bool ReadWaveFile(const QString &fileName, TWaveData &wave, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return ParseWave(file.readAll(), wave, error);
}

bool WriteWaveFile(const QString &fileName, const TWaveData &wave, QString *error)
{
    QFile file(fileName);
    // The conditions are checked in order, so the samples are written only after the file has
    // opened and all 46 header bytes went out.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(WaveHeader(wave.Format, quint32(wave.Data.size()))) != 46 ||
        file.write(wave.Data) != wave.Data.size()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

int SelectAudioFormatCode(int sampleRateKHz, int bitsPerSample, int channels)
{
    if (sampleRateKHz == -1 || bitsPerSample == -1 || channels == -1)
        return -1;
    for (int i = 0; i < 9; ++i) {
        if (kRateKHz[i] != sampleRateKHz)
            continue;
        if ((bitsPerSample != 8 && bitsPerSample != 16) || (channels != 1 && channels != 2))
            return -1;
        // Four codes for each rate, starting at 4: 44 kHz has index 7, so 16-bit stereo is 4 + 28
        // + 2 + 1 = 35.
        return 4 + 4 * i + (bitsPerSample == 16 ? 2 : 0) + (channels == 2 ? 1 : 0);
    }
    return -1;
}

// The reverse of SelectAudioFormatCode: 35 gives index 31 / 4 = 7 and rest 3, that is 44100 Hz, 16
// bits, stereo. Codes outside 4 to 39 give a default-constructed format.
TWaveFormat FormatOfCode(int code)
{
    if (code < 4 || code > 39)
        return TWaveFormat();
    const int index = (code - 4) / 4;
    const int rest = (code - 4) % 4;
    return TWaveFormat::Pcm(kRates[index], (rest & 2) ? 16 : 8, (rest & 1) ? 2 : 1);
}

// Works in four steps: samples to floats between -1 and 1, then channels, then rate, then the
// target's sample size. On failure, out is left as it was.
bool ConvertPcm(const QByteArray &data, const TWaveFormat &from, const TWaveFormat &to, QByteArray &out,
                QString *error)
{
    if (from.SamplesPerSec == to.SamplesPerSec && from.Channels == to.Channels &&
        from.BitsPerSample == to.BitsPerSample) {
        out = data;
        return true;
    }
    const int inChannels = from.Channels;
    // Counts whole frames only; a block size of 0 gives no frames and so an empty result.
    const qsizetype inFrames = from.BlockAlign > 0 ? data.size() / from.BlockAlign : 0;
    std::vector<float> samples(size_t(inFrames * inChannels));
    const char *raw = data.constData();
    for (qsizetype i = 0; i < inFrames * inChannels; ++i) {
        // 8-bit samples are unsigned with silence at 128, 16-bit ones are signed with silence at
        // 0.
        if (from.BitsPerSample == 8)
            samples[size_t(i)] = (quint8(raw[i]) - 128) / 128.0f;
        else
            samples[size_t(i)] = qint16(get16(raw + 2 * i)) / 32768.0f;
    }
    // Channels first, so the rate converter works on the target's channel count.
    std::vector<float> mixed;
    if (inChannels == to.Channels) {
        mixed.swap(samples);
    } else if (inChannels == 1) {
        mixed.resize(size_t(inFrames * 2));
        for (qsizetype i = 0; i < inFrames; ++i)
            mixed[size_t(2 * i)] = mixed[size_t(2 * i + 1)] = samples[size_t(i)];
    } else {
        mixed.resize(size_t(inFrames));
        // The average of both sides, not the sum, so two loud channels cannot exceed the range.
        for (qsizetype i = 0; i < inFrames; ++i)
            mixed[size_t(i)] = (samples[size_t(2 * i)] + samples[size_t(2 * i + 1)]) / 2.0f;
    }
    const int channels = to.Channels;
    std::vector<float> resampled;
    if (from.SamplesPerSec == to.SamplesPerSec || inFrames == 0) {
        resampled.swap(mixed);
    } else {
        const double ratio = double(to.SamplesPerSec) / double(from.SamplesPerSec);
        // The converter refuses a ratio beyond its range, but only after the output is made:
        // for a header that claims 1 Hz, more memory than there is.
        if (!src_is_valid_ratio(ratio)) {
            if (error)
                *error = QStringLiteral("sample rate %1 Hz cannot become %2 Hz").arg(from.SamplesPerSec).arg(to.SamplesPerSec);
            return false;
        }
        // The 64 spare frames leave room for rounding: 1000 frames from 22050 to 44100 Hz get
        // space for 2064.
        const long outFrames = long(double(inFrames) * ratio) + 64;
        resampled.resize(size_t(outFrames) * size_t(channels));
        SRC_DATA job{};
        job.data_in = mixed.data();
        job.input_frames = long(inFrames);
        job.data_out = resampled.data();
        job.output_frames = outFrames;
        job.src_ratio = ratio;
        const int result = src_simple(&job, SRC_SINC_BEST_QUALITY, channels);
        if (result != 0) {
            if (error)
                *error = QString::fromUtf8(src_strerror(result));
            return false;
        }
        // Cuts the buffer to the frames really produced, or the spare room would be heard as
        // silence at the end.
        resampled.resize(size_t(job.output_frames_gen) * size_t(channels));
    }
    out.clear();
    out.reserve(qsizetype(resampled.size()) * (to.BitsPerSample / 8));
    for (float f : resampled) {
        // The resampling filter can overshoot the range near loud peaks; without the limit such
        // samples would not fit the target.
        const float clamped = f > 1.0f ? 1.0f : (f < -1.0f ? -1.0f : f);
        if (to.BitsPerSample == 8) {
            // Maps -1, 0 and 1 to 1, 128 and 255; the added 0.5 makes the cut to int round to the
            // nearest value.
            out.append(char(quint8(qBound(0, int(clamped * 127.0f + 128.0f + 0.5f), 255))));
        } else {
            const qint16 v = qint16(qBound(-32768, int(std::lround(clamped * 32767.0f)), 32767));
            out.append(char(v & 0xFF));
            out.append(char((quint16(v) >> 8) & 0xFF));
        }
    }
    return true;
}

qint64 BytesToMs(qint64 bytes, const TWaveFormat &format)
{
    const qint64 divisor = qint64(format.SamplesPerSec) * format.BitsPerSample * format.Channels;
    if (divisor <= 0)
        return 0;
    // 8000 is 8 bits per byte times 1000 ms per second. For 44100 Hz, 16-bit stereo, 176400 bytes
    // give 1000 ms. Multiplying before dividing keeps the precision; a fraction of a millisecond
    // is dropped.
    return 8000 * bytes / divisor;
}
