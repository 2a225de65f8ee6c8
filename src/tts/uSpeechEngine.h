#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

// The one speech-engine interface of parlun. The renderers and the speak-aloud loop talk only to
// it; the engine behind it here is espeak-ng (uEspeakEngine).

struct TWaveFormat
{
    int FormatTag = 1; // PCM
    int Channels = 0;
    int SamplesPerSec = 0;
    int BitsPerSample = 0;
    int BlockAlign = 0;
    int AvgBytesPerSec = 0;

    static TWaveFormat Pcm(int samplesPerSec, int bitsPerSample, int channels)
    {
        TWaveFormat f;
        f.SamplesPerSec = samplesPerSec;
        f.BitsPerSample = bitsPerSample;
        f.Channels = channels;
        f.BlockAlign = channels * bitsPerSample / 8;
        f.AvgBytesPerSec = samplesPerSec * f.BlockAlign;
        return f;
    }
    bool valid() const { return Channels > 0 && SamplesPerSec > 0 && BitsPerSample > 0; }
};

// One voice as the engine offers it.
struct TEngineVoice
{
    QString ListedName;  // the name the voice lists and matching use
    QString Identifier;  // the engine's own key of the voice
    QString Language;    // language tag, "ko", "en-us"
    int LanguageCode = 0; // locale identifier of the language, 0 when unknown
    QString Vendor;
    QString Age;
    QString Gender;
    QString Version;
};

// What the engine reports while it speaks, in samples of its own format from the start of the
// Speak call.
struct TEngineEvent
{
    enum Kind { WordEvent, SentenceEvent, PhonemeEvent } kind = WordEvent;
    qint64 Sample = 0;
    int TextPosition = 0; // characters from the start of the spoken text, from 1
    int Length = 0;
    QString Phoneme;
};

class TSpeechEngine
{
public:
    // Receives the samples (16-bit, the engine's format) and events; returns false to cancel.
    using AudioSink = std::function<bool(const int16_t *samples, int count)>;
    using EventSink = std::function<void(const TEngineEvent &event)>;

    virtual ~TSpeechEngine() = default;

    virtual QList<TEngineVoice> Voices() = 0;
    virtual bool SetVoice(const TEngineVoice &voice) = 0;
    // Rate -10..10 (0 normal), volume 0..100 (100 full), pitch -10..10.
    virtual void SetRate(int rate) = 0;
    virtual int Rate() const = 0;
    virtual void SetVolume(int volume) = 0;
    virtual TWaveFormat Format() const = 0;
    // Speaks one piece of the engine's markup (SSML) synchronously. False with ErrorText on failure;
    // a cancel by the sink is not a failure.
    virtual bool Speak(const QString &ssml, const AudioSink &audio, const EventSink &events) = 0;
    virtual QString ErrorText() const = 0;
};
