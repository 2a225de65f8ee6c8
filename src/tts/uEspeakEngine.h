#pragma once

#include "uSpeechEngine.h"

// espeak-ng behind the speech-engine interface: synchronous synthesis with word, sentence and
// phoneme events. One instance per process (the library has one state).
class TEspeakEngine : public TSpeechEngine
{
public:
    TEspeakEngine();
    ~TEspeakEngine() override;

    bool Initialized() const { return m_sampleRate > 0; }

    QList<TEngineVoice> Voices() override;
    bool SetVoice(const TEngineVoice &voice) override;
    void SetRate(int rate) override;
    int Rate() const override { return m_rate; }
    void SetVolume(int volume) override;
    TWaveFormat Format() const override;
    bool Speak(const QString &ssml, const AudioSink &audio, const EventSink &events) override;
    QString ErrorText() const override { return m_error; }

    // Words per minute of a rate -10..10: a factor of three either way, as the rate scale expects.
    static int WordsPerMinute(int rate);

private:
    int m_sampleRate = 0;
    int m_rate = 0;
    QString m_error;
};
