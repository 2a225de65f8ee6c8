#pragma once

#include "uSpeechEngine.h"

#include <QString>
#include <QStringList>

struct _snd_pcm;

// The audio output devices: ALSA's playback devices, numbered from 1 in the order ALSA lists them.
struct TAudioDevice
{
    QString Name;        // the ALSA device name ("default", "hw:CARD=...")
    QString Description; // what -g prints and -r searches
};
QList<TAudioDevice> ListAudioDevices();
// The number (from 1) of the device -r names: the first whose description equals the name
// without regard to case, else the first that contains it; 0 (the default device) otherwise.
int FindAudioOutput(const QString &name, const QList<TAudioDevice> &devices);
// The ALSA name of device number index (from 1); "default" for 0 or a number beyond the list.
QString AudioDeviceName(int index);

// A device that plays what it is given in time: what is written waits in its queue until it
// has been played.
class PcmDevice
{
public:
    virtual ~PcmDevice() = default;
    // Writes whole frames; blocks until the device took them. False on a device error.
    virtual bool Write(const char *data, qsizetype bytes) = 0;
    // Frames written and not yet played.
    virtual qint64 QueuedFrames() = 0;
    // Throws away what is queued.
    virtual void Drop() = 0;
};

// Speech played on a device that a pause can stop without losing a sound: the pause takes back
// what the device had queued and not yet played, and the resume plays it first, so the speech
// goes on where it stopped.
class PausablePlayback
{
public:
    PausablePlayback(PcmDevice &device, const TWaveFormat &format);
    bool Write(const char *data, qsizetype bytes);
    void Pause();
    // False on a device error.
    bool Resume();
    // Stop, Next: what was queued or taken back by a pause is not played.
    void Drop();

private:
    PcmDevice &m_device;
    int m_blockAlign;
    // The last bytes written (a second of sound, more than the device queues), from which a
    // pause takes back what was not played.
    QByteArray m_recent;
    qsizetype m_recentCapacity;
    QByteArray m_held;
};

// Plays PCM on one ALSA device, in small blocks so that the caller can pause and stop between them.
class TAlsaPlayer : public PcmDevice
{
public:
    ~TAlsaPlayer() override;

    bool Open(const QString &device, const TWaveFormat &format);
    bool IsOpen() const { return m_pcm != nullptr; }
    bool Write(const char *data, qsizetype bytes) override;
    // ALSA's delay: the frames between what was written and what the listener hears.
    qint64 QueuedFrames() override;
    void Drop() override;
    // Waits until what is queued has been played.
    void Drain();
    void Close();
    // Frames per block that Write is best fed with.
    int BlockFrames() const { return m_blockFrames; }
    QString ErrorText() const { return m_error; }

private:
    _snd_pcm *m_pcm = nullptr;
    TWaveFormat m_format;
    int m_blockFrames = 1024;
    QString m_error;
};
