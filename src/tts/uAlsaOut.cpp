/*
 * Lists ALSA's playback devices, turns a user's choice into a device name, and plays PCM on it so
 * that a pause loses no sound. FindAudioOutput gives a number from 1, AudioDeviceName makes it the
 * name that TAlsaPlayer::Open takes, and writing works only after Open succeeds. PausablePlayback
 * stands in front of the device and remembers the last bytes written. A pause copies the unplayed
 * tail before it empties the device queue, and a resume writes that tail again.
 */
#include "uAlsaOut.h"

#include "uCopyControl.h"

#include <alsa/asoundlib.h>

#include <utility>

QList<TAudioDevice> ListAudioDevices()
{
    QList<TAudioDevice> devices;
    void **hints = nullptr;
    if (snd_device_name_hint(-1, "pcm", &hints) < 0 || !hints)
        return devices;
    for (void **hint = hints; *hint; ++hint) {
        // Each hint is a string of its own that must be freed in every pass; a missing one is
        // null, which free accepts.
        char *name = snd_device_name_get_hint(*hint, "NAME");
        char *description = snd_device_name_get_hint(*hint, "DESC");
        char *io = snd_device_name_get_hint(*hint, "IOID");
        // Output devices only: no IOID means both directions.
        if (name && (!io || std::strcmp(io, "Output") == 0)) {
            TAudioDevice device;
            device.Name = QString::fromUtf8(name);
            // ALSA descriptions may run over several lines; joined by blanks they print and
            // compare as one.
            device.Description = description ? QString::fromUtf8(description).replace(u'\n', u' ') : device.Name;
            devices.append(device);
        }
        free(name);
        free(description);
        free(io);
    }
    snd_device_name_free_hint(hints);
    return devices;
}

int FindAudioOutput(const QString &name, const QList<TAudioDevice> &devices)
{
    if (name.isEmpty())
        return 0;
    const QString lower = name.toLower();
    // The exact pass runs first: for "speaker" in the list "Speaker Front", "Speaker" the answer
    // is 2, not 1.
    for (int i = 0; i < devices.size(); ++i)
        if (devices.at(i).Description.toLower() == lower)
            return i + 1;
    for (int i = 0; i < devices.size(); ++i)
        if (devices.at(i).Description.toLower().contains(lower))
            return i + 1;
    return 0;
}

QString AudioDeviceName(int index)
{
    if (index <= 0)
        return QStringLiteral("default");
    // The devices are listed afresh, so a number holds only while ALSA's list stays the same.
    const QList<TAudioDevice> devices = ListAudioDevices();
    if (index > devices.size())
        return QStringLiteral("default");
    return devices.at(index - 1).Name;
}

PausablePlayback::PausablePlayback(PcmDevice &device, const TWaveFormat &format)
    : m_device(device), m_blockAlign(qMax(1, format.BlockAlign)),
      m_recentCapacity(qMax<qsizetype>(format.AvgBytesPerSec, m_blockAlign))
{
}

bool PausablePlayback::Write(const char *data, qsizetype bytes)
{
    m_recent.append(data, bytes);
    if (m_recent.size() > m_recentCapacity)
        m_recent.remove(0, m_recent.size() - m_recentCapacity);
    return m_device.Write(data, bytes);
}

void PausablePlayback::Pause()
{
    // Read before Drop, which empties the queue. With 1000 frames queued at 2 bytes each, the last
    // 2000 remembered bytes are taken back, or fewer if fewer are remembered.
    const qsizetype queued = qBound<qsizetype>(0, qsizetype(m_device.QueuedFrames()) * m_blockAlign, m_recent.size());
    m_held += m_recent.right(queued);
    m_device.Drop();
    m_recent.clear();
}

bool PausablePlayback::Resume()
{
    // Emptied first; Write then remembers the bytes again, so another pause can take them back
    // once more.
    const QByteArray held = std::exchange(m_held, QByteArray());
    return held.isEmpty() || Write(held.constData(), held.size());
}

void PausablePlayback::Drop()
{
    m_device.Drop();
    m_recent.clear();
    m_held.clear();
}

TAlsaPlayer::~TAlsaPlayer()
{
    Close();
}

bool TAlsaPlayer::Open(const QString &device, const TWaveFormat &format)
{
    Close();
    m_format = format;
    int result = snd_pcm_open(&m_pcm, device.toUtf8().constData(), SND_PCM_STREAM_PLAYBACK, 0);
    if (result < 0) {
        m_pcm = nullptr;
        m_error = QStringLiteral("audio device %1: %2").arg(device, QString::fromUtf8(snd_strerror(result)));
        return false;
    }
    const snd_pcm_format_t sampleFormat = format.BitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    // The 1 allows ALSA to resample; 100000 microseconds of latency keep the queue well below the
    // second that PausablePlayback remembers.
    result = snd_pcm_set_params(m_pcm, sampleFormat, SND_PCM_ACCESS_RW_INTERLEAVED, unsigned(format.Channels),
                                unsigned(format.SamplesPerSec), 1, 100000);
    if (result < 0) {
        m_error = QStringLiteral("audio device %1: %2").arg(device, QString::fromUtf8(snd_strerror(result)));
        Close();
        return false;
    }
    // Blocks of about 20 ms keep pause and stop prompt.
    m_blockFrames = qMax(256, format.SamplesPerSec / 50);
    return true;
}

bool TAlsaPlayer::Write(const char *data, qsizetype bytes)
{
    if (!m_pcm)
        return false;
    const int frameBytes = m_format.BlockAlign;
    // A trailing part of a frame is not written: 7 bytes at 4 per frame make one frame.
    snd_pcm_uframes_t frames = snd_pcm_uframes_t(bytes / frameBytes);
    // An end request stops the writing; the caller sees StopRequested and drops the rest.
    while (frames > 0 && !StopRequested) {
        snd_pcm_sframes_t written = snd_pcm_writei(m_pcm, data, frames);
        if (written < 0) {
            // Recovers from an underrun, a suspend or an interrupted call. Data and frames have
            // not moved, so the same frames are tried again.
            written = snd_pcm_recover(m_pcm, int(written), 1);
            if (written < 0) {
                m_error = QString::fromUtf8(snd_strerror(int(written)));
                return false;
            }
            continue;
        }
        data += written * frameBytes;
        frames -= snd_pcm_uframes_t(written);
    }
    return true;
}

qint64 TAlsaPlayer::QueuedFrames()
{
    snd_pcm_sframes_t delay = 0;
    if (!m_pcm || snd_pcm_delay(m_pcm, &delay) < 0)
        return 0;
    // The delay can be negative after an underrun, which counts as an empty queue.
    return qMax<qint64>(0, delay);
}

void TAlsaPlayer::Drop()
{
    if (m_pcm) {
        snd_pcm_drop(m_pcm);
        // After a drop the device takes no frames until it is prepared again.
        snd_pcm_prepare(m_pcm);
    }
}

void TAlsaPlayer::Drain()
{
    if (m_pcm)
        snd_pcm_drain(m_pcm);
}

void TAlsaPlayer::Close()
{
    if (m_pcm) {
        snd_pcm_close(m_pcm);
        // Null makes a second Close harmless: Open and the destructor both call it.
        m_pcm = nullptr;
    }
}
