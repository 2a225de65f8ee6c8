#include "uAlsaOut.h"

#include <gtest/gtest.h>

namespace {

// A sound card as the player meets it: it holds up to a tenth of a second of frames and plays
// the oldest as new ones come; Drop throws away what it holds, as ALSA's does.
class QueueingDevice : public PcmDevice
{
public:
    bool Write(const char *data, qsizetype bytes) override
    {
        queue.append(data, bytes);
        const qsizetype over = queue.size() - kQueueFrames * 2;
        if (over > 0) {
            played += queue.left(over);
            queue.remove(0, over);
        }
        return true;
    }
    qint64 QueuedFrames() override { return queue.size() / 2; }
    void Drop() override { queue.clear(); }
    void Drain()
    {
        played += queue;
        queue.clear();
    }

    static constexpr qsizetype kQueueFrames = 2205;
    QByteArray queue;
    QByteArray played;
};

// Mono 16-bit frames numbered from first, each its own value.
QByteArray numberedFrames(int first, int count)
{
    QByteArray pcm;
    for (int i = first; i < first + count; ++i) {
        const qint16 value = qint16(i);
        pcm.append(reinterpret_cast<const char *>(&value), 2);
    }
    return pcm;
}

} // namespace

// A pause takes back what the card held and had not played; the resume plays it first, so the
// card plays every frame once, in order, wherever the pauses fell: before anything was played,
// inside a part of the text, right after a part began (the card still holding the end of the
// one before), twice in a row. Next or Stop while paused plays nothing of what was held.
TEST(ParlunPlayback, APauseResumesWhereItStopped)
{
    const TWaveFormat format = TWaveFormat::Pcm(22050, 16, 1);
    constexpr int kBlock = 441; // 20 ms, as the player writes
    const struct
    {
        const char *name;
        QList<int> pauseBeforeBlock; // of the blocks written so far
        int partBlocks;              // blocks of each part of the text
    } cases[] = {
        {"before the first block", {0}, 30},
        {"inside a part", {17}, 30},
        {"right after a part began", {31}, 30},
        {"twice", {12, 12, 40}, 30},
        {"after every block", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QueueingDevice device;
        PausablePlayback playback(device, format);
        int written = 0;
        for (int part = 0; part < 2; ++part)
            for (int b = 0; b < c.partBlocks; ++b, ++written) {
                for (int at : c.pauseBeforeBlock)
                    if (at == written) {
                        playback.Pause();
                        EXPECT_TRUE(device.queue.isEmpty()) << "the card stops at once";
                        ASSERT_TRUE(playback.Resume());
                    }
                ASSERT_TRUE(playback.Write(numberedFrames(written * kBlock, kBlock).constData(), kBlock * 2));
            }
        device.Drain();
        EXPECT_EQ(device.played, numberedFrames(0, written * kBlock));
    }

    QueueingDevice device;
    PausablePlayback playback(device, format);
    ASSERT_TRUE(playback.Write(numberedFrames(0, 10 * kBlock).constData(), 10 * kBlock * 2));
    const QByteArray playedBefore = device.played;
    playback.Pause();
    playback.Drop();
    ASSERT_TRUE(playback.Resume());
    ASSERT_TRUE(playback.Write(numberedFrames(50000, kBlock).constData(), kBlock * 2));
    device.Drain();
    EXPECT_EQ(device.played, playedBefore + numberedFrames(50000, kBlock)) << "Next while paused";
}
