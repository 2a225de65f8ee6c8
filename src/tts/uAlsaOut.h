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

// Plays PCM on one ALSA device, in small blocks so that the caller can pause and stop between them.
class TAlsaPlayer
{
public:
    ~TAlsaPlayer();

    bool Open(const QString &device, const TWaveFormat &format);
    bool IsOpen() const { return m_pcm != nullptr; }
    // Writes whole frames; blocks until ALSA took them. False on a device error.
    bool Write(const char *data, qsizetype bytes);
    // Throws away what is queued (stop, pause).
    void Drop();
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
