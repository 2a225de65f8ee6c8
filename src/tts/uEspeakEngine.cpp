/*
 * Drives espeak-ng in synchronous mode to list voices, select one, set rate and volume, and turn
 * SSML into 16-bit mono samples. Speak puts pointers to the caller's sinks into a SynthContext and
 * passes it to espeak_Synth as user data; synthCallback gets it back from the event list and hands
 * on the events of a block before its audio. A sink that returns false cancels the synthesis. A
 * sample rate of 0 marks a failed initialization, after which the destructor leaves the library
 * alone.
 */
#include "uEspeakEngine.h"

#include "uTextUtils.h"

#include <espeak-ng/speak_lib.h>

#include <cmath>

namespace {

struct SynthContext
{
    const TSpeechEngine::AudioSink *audio = nullptr;
    const TSpeechEngine::EventSink *events = nullptr;
    qint64 samplesDone = 0;
    // Separates a stop wanted by the audio sink from a failure of the library; Speak reports only
    // the latter.
    bool cancelled = false;
};

int synthCallback(short *wav, int count, espeak_EVENT *event)
{
    auto *context = static_cast<SynthContext *>(event ? event->user_data : nullptr);
    if (!context)
        return 0;
    for (espeak_EVENT *e = event; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (!context->events || !*context->events)
            continue;
        TEngineEvent out;
        switch (e->type) {
        case espeakEVENT_WORD: out.kind = TEngineEvent::WordEvent; break;
        case espeakEVENT_SENTENCE: out.kind = TEngineEvent::SentenceEvent; break;
        case espeakEVENT_PHONEME:
            out.kind = TEngineEvent::PhonemeEvent;
            // The name fills up to 8 bytes and need not end in a zero, so the length is limited to
            // 8.
            out.Phoneme = QString::fromUtf8(e->id.string, int(qstrnlen(e->id.string, 8)));
            break;
        // Continues the for loop, so events of other types are not passed on.
        default: continue;
        }
        out.Sample = e->sample;
        out.TextPosition = e->text_position;
        out.Length = e->length;
        (*context->events)(out);
    }
    // The library also calls without samples, at the end of the synthesis for one. After a refusal
    // no more audio reaches the sink.
    if (wav && count > 0 && !context->cancelled) {
        context->samplesDone += count;
        if (!(*context->audio)(wav, count))
            context->cancelled = true;
    }
    // A return value of 1 asks espeak-ng to stop, 0 to go on.
    return context->cancelled ? 1 : 0;
}

} // namespace

TEspeakEngine::TEspeakEngine()
{
    // Phoneme events arrive only when asked for here. DONT_EXIT makes missing voice data come back
    // as an error, where the library would otherwise end the process. Success returns the sample
    // rate, failure a negative number.
    m_sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr,
                                     espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
    if (m_sampleRate <= 0) {
        m_sampleRate = 0;
        m_error = QStringLiteral("espeak-ng could not be initialized");
        return;
    }
    espeak_SetSynthCallback(synthCallback);
}

TEspeakEngine::~TEspeakEngine()
{
    if (m_sampleRate > 0)
        espeak_Terminate();
}

QList<TEngineVoice> TEspeakEngine::Voices()
{
    QList<TEngineVoice> voices;
    if (!Initialized())
        return voices;
    const espeak_VOICE **list = espeak_ListVoices(nullptr);
    for (const espeak_VOICE **v = list; v && *v; ++v) {
        const espeak_VOICE *voice = *v;
        TEngineVoice out;
        // languages: a priority byte, then a zero-terminated tag, repeated; the first is the main one.
        if (voice->languages && voice->languages[0])
            out.Language = QString::fromUtf8(voice->languages + 1);
        const QString name = QString::fromUtf8(voice->name);
        // Both values go in with one arg call, so a "%2" inside a voice name would not be taken
        // for a placeholder.
        out.ListedName = QStringLiteral("eSpeak NG %1 (%2)").arg(name, out.Language);
        // SetVoice selects by this identifier, not by the listed name.
        out.Identifier = QString::fromUtf8(voice->identifier);
        out.LanguageCode = LocaleIdOfLanguage(out.Language);
        out.Vendor = QStringLiteral("eSpeak NG");
        // An age of 0 means none is given and leaves the field empty.
        out.Age = voice->age ? QString::number(voice->age) : QString();
        out.Gender = voice->gender == 1 ? QStringLiteral("Male") : voice->gender == 2 ? QStringLiteral("Female") : QString();
        out.Version = QString::fromUtf8(espeak_Info(nullptr));
        voices.append(out);
    }
    return voices;
}

bool TEspeakEngine::SetVoice(const TEngineVoice &voice)
{
    if (!Initialized())
        return false;
    if (espeak_SetVoiceByName(voice.Identifier.toUtf8().constData()) != EE_OK) {
        m_error = QStringLiteral("voice %1 could not be loaded").arg(voice.ListedName);
        return false;
    }
    // Sets the stored rate again, so that a rate chosen before the voice holds for it too.
    SetRate(m_rate);
    return true;
}

int TEspeakEngine::WordsPerMinute(int rate)
{
    rate = qBound(-10, rate, 10);
    // Each step multiplies by the tenth root of 3: -10 gives 58 words per minute, 0 gives 175, 5
    // gives 303 and 10 gives 525.
    return int(std::lround(175.0 * std::pow(3.0, rate / 10.0)));
}

void TEspeakEngine::SetRate(int rate)
{
    // Stored even when the library is not running; out-of-range values are limited first.
    m_rate = qBound(-10, rate, 10);
    if (Initialized())
        espeak_SetParameter(espeakRATE, WordsPerMinute(m_rate), 0);
}

void TEspeakEngine::SetVolume(int volume)
{
    if (Initialized())
        espeak_SetParameter(espeakVOLUME, qBound(0, volume, 100), 0);
}

TWaveFormat TEspeakEngine::Format() const
{
    return TWaveFormat::Pcm(m_sampleRate, 16, 1);
}

bool TEspeakEngine::Speak(const QString &ssml, const AudioSink &audio, const EventSink &events)
{
    if (!Initialized()) {
        m_error = QStringLiteral("espeak-ng is not initialized");
        return false;
    }
    const QByteArray text = ssml.toUtf8();
    // Can live on the stack because in synchronous mode the callbacks run inside espeak_Synth,
    // before Speak returns.
    SynthContext context;
    context.audio = &audio;
    context.events = &events;
    // The size counts the terminating zero that QByteArray keeps after its data. POS_CHARACTER
    // goes with the start position 0, and the end position 0 sets no end.
    const espeak_ERROR result = espeak_Synth(text.constData(), size_t(text.size()) + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8 | espeakSSML | espeakPHONEMES, nullptr, &context);
    // After a cancel by the sink the result code is ignored and Speak returns true.
    if (result != EE_OK && !context.cancelled) {
        m_error = QStringLiteral("espeak-ng synthesis failed (%1)").arg(int(result));
        return false;
    }
    return true;
}
