#include "uWave.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

quint32 le32(const QByteArray &b, int offset)
{
    return quint32(quint8(b[offset])) | quint32(quint8(b[offset + 1])) << 8 | quint32(quint8(b[offset + 2])) << 16 |
           quint32(quint8(b[offset + 3])) << 24;
}

} // namespace

TEST(ParlunWave, FormatCodes)
{
    struct Case
    {
        int khz, bits, channels, code;
    };
    const Case cases[] = {{22, 16, 2, 23}, {12, 16, 1, 14}, {20, 16, 1, -1}, {8, 8, 1, 4},  {48, 16, 2, 39},
                          {44, 8, 2, 33},  {16, 12, 1, -1}, {16, 16, 3, -1}, {-1, 16, 1, -1}, {11, 16, 1, 10}};
    for (const Case &c : cases) {
        EXPECT_EQ(SelectAudioFormatCode(c.khz, c.bits, c.channels), c.code) << c.khz << " " << c.bits << " " << c.channels;
        if (c.code > 0) {
            const TWaveFormat f = FormatOfCode(c.code);
            EXPECT_EQ(f.SamplesPerSec / 1000, c.khz);
            EXPECT_EQ(f.BitsPerSample, c.bits);
            EXPECT_EQ(f.Channels, c.channels);
        }
    }
    EXPECT_EQ(FormatOfCode(23).SamplesPerSec, 22050);
    EXPECT_EQ(FormatOfCode(35).SamplesPerSec, 44100);
}

TEST(ParlunWave, HeaderOfFortySixBytes)
{
    const QByteArray h = WaveHeader(TWaveFormat::Pcm(22050, 16, 1), 10000);
    ASSERT_EQ(h.size(), 46);
    EXPECT_EQ(h.left(4), "RIFF");
    EXPECT_EQ(le32(h, 4), 10038u);
    EXPECT_EQ(h.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(h, 16), 18u);
    EXPECT_EQ(le32(h, 24), 22050u);
    EXPECT_EQ(le32(h, 28), 44100u);
    EXPECT_EQ(h.mid(38, 4), "data");
    EXPECT_EQ(le32(h, 42), 10000u);
}

TEST(ParlunWave, ReadsTheDataChunkWhereverItLies)
{
    // A LIST chunk before the data, as other programs write it: a fixed 44-byte header would misread it.
    QByteArray fmt("fmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0", 24);
    QByteArray list("LIST\x04\0\0\0abcd", 12);
    QByteArray data("data\x04\0\0\0\x01\x02\x03\x04", 12);
    QByteArray body = "WAVE" + fmt + list + data;
    QByteArray file = "RIFF" + QByteArray("\0\0\0\0", 4) + body;
    TWaveData wave;
    ASSERT_TRUE(ParseWave(file, wave));
    EXPECT_EQ(wave.Format.SamplesPerSec, 8000);
    EXPECT_EQ(wave.Data, QByteArray("\x01\x02\x03\x04", 4));
    QString error;
    EXPECT_FALSE(ParseWave("RIFF\0\0\0\0WAVE", wave, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ParlunWave, ConversionChangesRateChannelsAndSampleSize)
{
    QByteArray mono8k;
    for (int i = 0; i < 8000; ++i) {
        const qint16 v = qint16((i % 40 < 20) ? 8000 : -8000);
        mono8k.append(char(v & 0xFF));
        mono8k.append(char((v >> 8) & 0xFF));
    }
    QByteArray out;
    ASSERT_TRUE(ConvertPcm(mono8k, TWaveFormat::Pcm(8000, 16, 1), TWaveFormat::Pcm(22050, 16, 2), out));
    // One second of stereo at 22050: 4 bytes a frame, within a few frames of the exact length.
    EXPECT_NEAR(out.size() / 4.0, 22050.0, 30.0);
    // Left and right carry the same samples.
    for (int frame = 100; frame < 200; ++frame)
        EXPECT_EQ(out.mid(frame * 4, 2), out.mid(frame * 4 + 2, 2));
    QByteArray eight;
    ASSERT_TRUE(ConvertPcm(mono8k, TWaveFormat::Pcm(8000, 16, 1), TWaveFormat::Pcm(8000, 8, 1), eight));
    EXPECT_EQ(eight.size(), 8000);
    EXPECT_EQ(quint8(eight[0]), 128 + 31); // 8000/32768 of full scale
}

// A file's header may claim any rate: one that the converter cannot take is refused before any
// output is made (a megabyte at 1 Hz into 48 kHz stereo would need hundreds of gigabytes).
TEST(ParlunWave, RefusesARateTheConverterCannotTake)
{
    const QByteArray second(1 << 20, '\x80');
    QByteArray out("kept");
    QString error;
    EXPECT_FALSE(ConvertPcm(second, TWaveFormat::Pcm(1, 8, 1), TWaveFormat::Pcm(48000, 16, 2), out, &error));
    EXPECT_EQ(error, QStringLiteral("sample rate 1 Hz cannot become 48000 Hz"));
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(ConvertPcm(second.left(256), TWaveFormat::Pcm(48000, 8, 1), TWaveFormat::Pcm(8000, 8, 1), out));
    EXPECT_NEAR(out.size(), 256 / 6.0, 2.0);
}

TEST(ParlunWave, MillisecondsOfBytes)
{
    const TWaveFormat f = TWaveFormat::Pcm(22050, 16, 1);
    EXPECT_EQ(BytesToMs(44100, f), 1000);
    EXPECT_EQ(BytesToMs(44099, f), 999);
    EXPECT_EQ(BytesToMs(100, TWaveFormat()), 0);
}
