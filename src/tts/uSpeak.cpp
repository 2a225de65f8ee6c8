/*
 * Turns text into speech, either played on a sound device or rendered to a WAV file or standard
 * output. walkChunks cuts the text into chunks, speakChunk lets the engine speak each one and
 * converts the samples, and the result goes to playPcm or into a RenderState. SetUpPlatformVoice
 * has to run first, because it sets DefaultOutputFormat, in which the audio is made. Failures
 * while rendering or playing travel as RenderError up to runRenderer or SpeakAloud, while a stop
 * travels through the global StopRequested, which is tested between the steps. WriteVisemeFile
 * uses the events that RenderText collected, so it comes last.
 */
#include "uSpeak.h"

#include "uAlsaOut.h"
#include "uConsole.h"
#include "uCopyControl.h"
#include "uDictionaries.h"
#include "uSentence.h"
#include "uSettings.h"
#include "uSpeechText.h"
#include "uSsml.h"
#include "uTextUtils.h"
#include "uTimedFiles.h"
#include "uTray.h"
#include "uVoices.h"
#include "uWave.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QRegularExpression>

#include <cmath>
#include <vector>

TSpeechEngine *gEngine = nullptr;
QStringList TextLines;
TEngineVoice gChosenVoice;
int AudioFormatCode = -1;
TWaveFormat DefaultOutputFormat;

namespace {

// An error that ends a renderer; its message goes in round brackets after the step's message.
struct RenderError
{
    QString message;
};

// Samples of the engine turned into the output format, with the engine's events.
struct SpokenAudio
{
    QByteArray pcm;
    QList<TEngineEvent> events;
};

// Silence elements at the very start and end of a chunk are made here: the engine drops a
// silence that no text follows and shortens one at the end.
int peelSilences(QString &markup, bool leading)
{
    static const QRegularExpression first(QStringLiteral("^\\s*<silence msec=\"(\\d+)\"/>"));
    static const QRegularExpression last(QStringLiteral("<silence msec=\"(\\d+)\"/>\\s*$"));
    int ms = 0;
    // Silences in a row are added up: 10000 ms followed by 4000 ms gives 14000. The patterns are
    // anchored, so a silence between words stays with the engine.
    while (true) {
        const QRegularExpressionMatch m = (leading ? first : last).match(markup);
        if (!m.hasMatch())
            return ms;
        ms += m.captured(1).toInt();
        markup.remove(m.capturedStart(0), m.capturedLength(0));
    }
}

QByteArray silenceOf(int ms, const TWaveFormat &format)
{
    // At 22050 Hz, 500 ms are 11025 frames, or 22050 bytes in 16-bit mono. Unsigned 8-bit PCM
    // rests at 0x80, not at zero.
    const qint64 frames = qint64(format.SamplesPerSec) * ms / 1000;
    return QByteArray(qsizetype(frames * format.BlockAlign), format.BitsPerSample == 8 ? char(0x80) : '\0');
}

SpokenAudio speakChunk(const QString &chunkMarkup, const TWaveFormat &out, bool wantEvents)
{
    SpokenAudio spoken;
    QString markup = chunkMarkup;
    // The start is peeled first, so a chunk made only of silences is counted once and nothing is
    // left for the end.
    const int before = peelSilences(markup, true);
    const int after = peelSilences(markup, false);
    const QByteArray leadingSilence = silenceOf(before, gEngine->Format());
    std::vector<int16_t> samples(size_t(leadingSilence.size() / 2), 0);
    if (markup.trimmed().isEmpty())
        markup.clear();
    // The tray's menu is served while the engine works, so that its Stop reaches a long chunk.
    static QElapsedTimer sinceServed = [] { QElapsedTimer t; t.start(); return t; }();
    const bool ok = markup.isEmpty() || gEngine->Speak(
        SapiXmlToSsml(markup),
        [&](const int16_t *data, int count) {
            samples.insert(samples.end(), data, data + count);
            // Samples can arrive in quick succession; the timer is shared by all calls and keeps
            // the tray from being served more often than every 20 ms.
            if (gTray && sinceServed.elapsed() >= 20) {
                gTray->Dispatch(0);
                sinceServed.restart();
            }
            // A stop makes the callback return false, so the samples may be cut short; callers
            // test StopRequested before using them.
            return !StopRequested;
        },
        [&](const TEngineEvent &event) {
            if (wantEvents)
                spoken.events.append(event);
        });
    if (!ok)
        throw RenderError{gEngine->ErrorText()};
    // The engine counts samples from its own first one, so the events are shifted by the leading
    // silence, which was made outside it.
    if (wantEvents)
        for (TEngineEvent &event : spoken.events)
            event.Sample += qint64(leadingSilence.size() / 2);
    samples.resize(samples.size() + size_t(silenceOf(after, gEngine->Format()).size() / 2), 0);
    const QByteArray raw(reinterpret_cast<const char *>(samples.data()), qsizetype(samples.size() * 2));
    QString error;
    if (!ConvertPcm(raw, gEngine->Format(), out, spoken.pcm, &error))
        throw RenderError{error};
    return spoken;
}

// The chunk that starts at readPos (steps shared by speaking aloud and rendering).
struct Chunk
{
    // PurePause is silence markup that gets no extra pause, AudioTag fills only tagStart, and
    // SkippedTag is only stepped over by means of endPos.
    enum Kind { Text, PurePause, AudioTag, SkippedTag } kind = Text;
    QString text;     // engine markup
    QString caption;  // plain text for LRC/SRT
    int endPos = -1;
    int tagStart = 0; // audio tags
    // Pauses added because of the settings, which RenderText passes on as ChunkPauseMs before the
    // timed text is recorded.
    qint64 pauseMs = 0;
};

QString sentencesFrom(int start, int end)
{
    return SpeechTextMid(start, end - start + 1);
}

QString withDictionaries(const QString &text)
{
    return DictionariesLoaded ? ApplyDictionaries(text) : text;
}

// Pause tags are looked for first, then audio tags, then plain sentences. Text in front of a tag
// becomes a chunk of its own, and a later call finds the tag again with nothing before it. The
// FindSentenceEnd calls here also set ParagraphEnded, which finishChunk reads afterwards, so no
// other such call may come between.
Chunk nextChunk(int readPos, bool merge)
{
    const TRunOptions &o = gSettings.Run;
    const bool lineMode = o.WordPositionsNeeded;
    Chunk chunk;
    int before = 0;
    bool textBefore = false;
    auto textUpTo = [&](int tagBefore) {
        const int sentenceEnd = FindSentenceEnd(readPos, readPos + 1024, SpeechText, lineMode);
        // The sentence may end before the tag or, through a closing markup tag, beyond it; the
        // nearer position wins.
        chunk.endPos = qMin(tagBefore, sentenceEnd);
        chunk.text = sentencesFrom(readPos, chunk.endPos);
        // Taken before the dictionaries change the text, so captions keep the original wording.
        chunk.caption = chunk.text;
        chunk.text = withDictionaries(chunk.text);
    };
    if (FindPauseTag(readPos, before, textBefore)) {
        if (textBefore) {
            textUpTo(before);
        } else {
            int i = before + 1;
            int malformedEnd = 0;
            chunk.text = PauseTagMarkup(i, &malformedEnd);
            chunk.endPos = i;
            chunk.kind = Chunk::PurePause;
            if (chunk.text.isEmpty() && malformedEnd > 0) {
                // A tag without a number is passed over; the text behind it is still spoken.
                chunk.kind = Chunk::SkippedTag;
                chunk.endPos = malformedEnd;
            }
        }
        return chunk;
    }
    if (FindAudioTag(readPos, before, textBefore)) {
        if (textBefore) {
            textUpTo(before);
        } else {
            chunk.kind = Chunk::AudioTag;
            chunk.tagStart = before + 1;
        }
        return chunk;
    }
    const int limit = qMin(readPos + 1024, SpeechTextLength);
    if (!merge) {
        chunk.endPos = qMin(FindSentenceEnd(readPos, limit, SpeechText, lineMode), SpeechTextLength);
        chunk.text = sentencesFrom(readPos, chunk.endPos);
        chunk.caption = chunk.text;
        chunk.text = withDictionaries(chunk.text);
        return chunk;
    }
    // With dictionaries several sentences go to the engine as one chunk.
    int search = readPos;
    QString text;
    while (true) {
        chunk.endPos = qMin(FindSentenceEnd(search, qMin(search + 1024, SpeechTextLength), SpeechText, lineMode),
                            SpeechTextLength);
        if (!text.isEmpty()) {
            if (o.SentencePause > 0) {
                text += SilenceMarkup(o.SentencePause);
                chunk.pauseMs += o.SentencePause;
            }
            text += u' ';
        }
        const QString sentence = sentencesFrom(search, chunk.endPos);
        // With a pause between sentences the dictionaries work on each sentence alone, so the
        // inserted silence markup is not touched. Without one they run once over the joined text
        // after the loop. Either way no text passes through them twice.
        text += o.SentencePause > 0 ? ApplyDictionaries(sentence) : sentence;
        search = chunk.endPos + 1;
        if (chunk.endPos >= SpeechTextLength || TagStartsAt(search))
            break;
        // An empty line follows. Either the line break is still ahead, with the second one at
        // search + 2, or the part already took in the first: in "End.\r\n\r\nNext" the end is 6,
        // search is 7, and 5 and 7 are carriage returns.
        if (ParagraphEnded && (SpeechTextAt(search + 2) == u'\r' || (SpeechTextAt(search - 2) == u'\r' && SpeechTextAt(search) == u'\r')))
            break;
        // The longer the chunk, the weaker the break that ends it: past 225 characters a paragraph
        // end, past 1200 whatever IsChunkBreak accepts, past 1500 the next sentence end.
        if (text.size() > 225 && ParagraphEnded)
            break;
        if (text.size() > 1200 && IsChunkBreak(search, SpeechText, ParagraphEnded))
            break;
        if (text.size() > 1500)
            break;
    }
    chunk.text = o.SentencePause > 0 ? text : ApplyDictionaries(text);
    chunk.caption = sentencesFrom(readPos, chunk.endPos);
    return chunk;
}

// Steps after the chunk was found: pauses, tag repair, pitch.
void finishChunk(Chunk &chunk)
{
    const TRunOptions &o = gSettings.Run;
    if (chunk.kind != Chunk::PurePause) {
        // A paragraph end gets the paragraph pause instead of the sentence pause, not both; with
        // no paragraph pause set it gets the sentence pause.
        if (o.ParagraphPause > 0 && ParagraphEnded) {
            chunk.text += SilenceMarkup(o.ParagraphPause);
            chunk.pauseMs += o.ParagraphPause;
        } else if (o.SentencePause > 0) {
            chunk.text += SilenceMarkup(o.SentencePause);
            chunk.pauseMs += o.SentencePause;
        }
    }
    RepairOpenTag(chunk.text);
    const TVoiceSettings &v = gSettings.Voice;
    if (v.UsePitch && v.Pitch != 0)
        chunk.text = PitchWrapped(chunk.text, v.Pitch);
}

// Walks SpeechText chunk by chunk. audioTag(tagStart, readPos) handles an audio tag and moves
// readPos behind it; spoken(chunk) takes a finished chunk. Either returns false to end the walk.
template <typename AudioTag, typename Spoken>
void walkChunks(bool merge, AudioTag audioTag, Spoken spoken)
{
    int readPos = 1;
    do {
        if (StopRequested)
            break;
        Chunk chunk = nextChunk(readPos, merge);
        if (chunk.kind == Chunk::AudioTag) {
            // readPos waits at the tag, so a handler that could not parse it leaves it there. The
            // step of 8 below is the length of the tag's head, which keeps the same tag from being
            // found again.
            readPos = chunk.tagStart;
            if (!audioTag(chunk.tagStart, readPos))
                break;
            // A tag whose "}}" never comes is read as text.
            if (readPos <= chunk.tagStart)
                readPos = chunk.tagStart + 8;
            continue;
        }
        readPos = chunk.endPos + 1;
        if (chunk.kind == Chunk::SkippedTag)
            continue;
        if (chunk.text.isEmpty())
            break;
        ShowProgress(readPos);
        finishChunk(chunk);
        if (!spoken(chunk))
            break;
    } while (readPos < SpeechTextLength);
}

// The main output of one renderer call: a WAV file or standard output.
struct RenderState : TTimedState
{
    bool ToStdout = false;
    QFile File;
    qint64 FileBytes = 0;
    // Audio for standard output that has not been written yet: one chunk when streaming, otherwise
    // everything up to the close.
    QByteArray Memory;
    // Audio already sent while streaming. Memory is emptied then, so positions need both values.
    qint64 FlushedBytes = 0;
    qint64 InsertedOffsetMs = 0;
    bool HeaderPending = true;
    QString ErrorContext;
    TWaveFormat Format;

    qint64 mainBytes() const { return ToStdout ? Memory.size() : FileBytes; }
    // Only these two modes can send audio early; a normal header needs the full length first, so
    // everything has to be held back.
    bool streaming() const { return gSettings.Run.RawOutput || gSettings.Run.IgnoreLength; }

    void append(const QByteArray &pcm)
    {
        if (ToStdout) {
            Memory += pcm;
            return;
        }
        if (File.write(pcm) != pcm.size())
            throw RenderError{File.errorString()};
        FileBytes += pcm.size();
    }
    // The size fields of the file's header are written when the file is closed.
    void closeFile()
    {
        if (!File.isOpen())
            return;
        const QByteArray header = WaveHeader(Format, quint32(FileBytes));
        // Replaces the header of length 0 that openOutput wrote, which held the place in front of
        // the audio.
        File.seek(0);
        File.write(header);
        File.close();
    }
};

void writeWaveChunk(RenderState &state, const QByteArray &bytes)
{
    const TRunOptions &o = gSettings.Run;
    if (state.streaming())
        state.FlushedBytes += bytes.size();
    // The header goes out once, before the first bytes. When the length is ignored it says 0,
    // otherwise bytes is the whole audio and its size is right.
    if (state.HeaderPending && (o.IgnoreLength || !o.RawOutput)) {
        state.HeaderPending = false;
        WriteStdout(WaveHeader(state.Format, o.IgnoreLength ? 0 : quint32(bytes.size())));
    }
    WriteStdout(bytes);
}

qint64 outputPositionMs(const RenderState &state)
{
    return BytesToMs(state.mainBytes() + state.FlushedBytes, state.Format) + state.InsertedOffsetMs;
}

void flushStreaming(RenderState &state)
{
    if (state.ToStdout && state.streaming()) {
        writeWaveChunk(state, state.Memory);
        state.Memory.clear();
    }
}

void openOutput(RenderState &state, bool toStdout)
{
    state.ToStdout = toStdout;
    state.Format = DefaultOutputFormat;
    if (toStdout)
        return;
    state.ErrorContext = QStringLiteral("Error: wave file stream opening error");
    state.File.setFileName(gSettings.Run.OutputFileName);
    if (!state.File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw RenderError{state.File.errorString()};
    state.File.write(WaveHeader(state.Format, 0));
    state.ErrorContext.clear();
}

void closeOutput(RenderState &state)
{
    if (state.ToStdout) {
        // Without streaming this is the only write, made even when there is no audio, so that the
        // header still goes out.
        if (!state.streaming())
            writeWaveChunk(state, state.Memory);
        else if (!state.Memory.isEmpty())
            flushStreaming(state);
        state.Memory.clear();
    } else {
        state.closeFile();
    }
}

void reportRenderError(const RenderState &state, const QString &message)
{
    // Standard output carries the audio, so the failure shows only in the exit code.
    if (state.ToStdout) {
        ExitCode = 1;
        return;
    }
    const QString context = state.ErrorContext.isEmpty() ? QStringLiteral("Error: file saving error") : state.ErrorContext;
    ReportError(context + QStringLiteral(" (") + message + u')');
}

// Inserts the WAV file of the audio tag at tagStart into the output. readPos moves behind the tag.
bool insertAudioFile(RenderState &state, int tagStart, int &readPos)
{
    // Left at tagStart when the tag cannot be parsed, which tells walkChunks to step over its
    // head. Past that point the tag is consumed, so a missing or non-WAV file is left out and the
    // text goes on.
    readPos = tagStart;
    QString fileName;
    int tagEnd = 0;
    if (!ParseAudioTag(tagStart, fileName, tagEnd))
        return false;
    readPos = tagEnd + 1;
    if (!QFileInfo::exists(fileName) || !fileName.toLower().endsWith(QStringLiteral(".wav")))
        return false;
    // The caption of the chunk before would otherwise be recorded for the audio file.
    if (gSettings.Run.WordPositionsNeeded)
        state.CaptionText.clear();
    TWaveData wave;
    if (!ReadWaveFile(fileName, wave))
        return false;
    QByteArray pcm;
    QString error;
    if (!ConvertPcm(wave.Data, wave.Format, state.Format, pcm, &error))
        throw RenderError{error};
    state.append(pcm);
    flushStreaming(state);
    return true;
}

void recordEvents(const SpokenAudio &spoken, qint64 baseBytes, const TWaveFormat &out)
{
    const TWaveFormat engine = gEngine->Format();
    for (const TEngineEvent &event : spoken.events) {
        TVisemeEvent viseme;
        // Engine samples become output frames, then bytes: sample 22050 at 22050 Hz, with output
        // at 44100 Hz and 2 bytes a frame, is frame 44100 and lies 88200 bytes behind baseBytes.
        // An engine rate of 0 gives frame 0 instead of a division by zero.
        const qint64 frames = engine.SamplesPerSec > 0 ? event.Sample * out.SamplesPerSec / engine.SamplesPerSec : 0;
        viseme.BytePosition = baseBytes + frames * out.BlockAlign;
        if (event.kind == TEngineEvent::WordEvent) {
            viseme.IsWord = true;
            viseme.TextPosition = qMax(0, event.TextPosition - 1);
            viseme.Length = event.Length;
        } else if (event.kind == TEngineEvent::PhonemeEvent) {
            viseme.Viseme = VisemeOfPhoneme(event.Phoneme);
        } else {
            continue;
        }
        VisemeEvents.append(viseme);
    }
}

} // namespace

bool SetUpPlatformVoice()
{
    if (!gEngine || !gEngine->SetVoice(gChosenVoice))
        return false;
    TVoiceSettings &v = gSettings.Voice;
    TRunOptions &o = gSettings.Run;
    // A rate outside -10 to 10 counts as 0, while a pitch outside that range is switched off in
    // the settings, so later code needs to test only UsePitch and zero.
    gEngine->SetRate(v.UseRate && v.Rate >= -10 && v.Rate <= 10 ? v.Rate : 0);
    gEngine->SetVolume(v.UseVolume ? v.Volume : 100);
    if (v.UsePitch && (v.Pitch < -10 || v.Pitch > 10))
        v.UsePitch = false;
    DefaultOutputFormat = gEngine->Format();
    // One given value is enough. With a voice of 22050 Hz, 16 bits and one channel, asking for 2
    // channels looks up 22, 16 and 2. When no code matches, the voice's own format stays.
    if (o.SampleRateKHz != -1 || o.BitsPerSample != -1 || o.Channels != -1) {
        if (o.SampleRateKHz == -1)
            o.SampleRateKHz = DefaultOutputFormat.SamplesPerSec / 1000;
        if (o.BitsPerSample == -1)
            o.BitsPerSample = DefaultOutputFormat.BitsPerSample;
        if (o.Channels == -1)
            o.Channels = DefaultOutputFormat.Channels;
        const int code = SelectAudioFormatCode(o.SampleRateKHz, o.BitsPerSample, o.Channels);
        if (code != -1) {
            AudioFormatCode = code;
            DefaultOutputFormat = FormatOfCode(code);
        }
    }
    return true;
}

void PrintVoiceParams()
{
    const TEngineVoice &voice = gChosenVoice;
    PrintLine();
    PrintLine(QStringLiteral("Name: ") + voice.ListedName);
    PrintLine(QStringLiteral("Vendor: ") + voice.Vendor);
    PrintLine(QStringLiteral("Age: ") + voice.Age);
    PrintLine(QStringLiteral("Gender: ") + voice.Gender);
    PrintLine(QStringLiteral("Language: ") + LanguageName(voice.LanguageCode));
    if (!voice.Version.isEmpty())
        PrintLine(QStringLiteral("Version: ") + voice.Version);
    PrintLine(QStringLiteral("Number of channels: %1").arg(DefaultOutputFormat.Channels));
    PrintLine(QStringLiteral("Samples per second: %1").arg(DefaultOutputFormat.SamplesPerSec));
    PrintLine(QStringLiteral("Bits per sample: %1").arg(DefaultOutputFormat.BitsPerSample));
}

namespace {

// Opens the output, runs the renderer's chunks, closes the output in every case (a stop or an
// error keeps what was rendered as a valid file), saves the side files and reports the error.
template <typename Chunks>
void runRenderer(bool toStdout, bool timedFiles, Chunks chunks)
{
    RenderState state;
    try {
        // When opening fails there is nothing to close, and no side files are written.
        openOutput(state, toStdout);
    } catch (const RenderError &e) {
        reportRenderError(state, e.message);
        return;
    }
    WordPositions.clear();
    VisemeEvents.clear();
    bool failed = false;
    QString failure;
    try {
        chunks(state);
    } catch (const RenderError &e) {
        failed = true;
        failure = e.message;
    }
    try {
        closeOutput(state);
    } catch (const RenderError &e) {
        // The first error is the one reported; a later closing error would hide its cause.
        if (!failed) {
            failed = true;
            failure = e.message;
        }
    }
    if (timedFiles)
        SaveTimedFiles(state, gSettings);
    if (failed)
        reportRenderError(state, failure);
}

} // namespace

void RenderText(bool toStdout)
{
    const TRunOptions &o = gSettings.Run;
    runRenderer(toStdout, true, [&](RenderState &state) {
        if (o.CreateLrc)
            AddLrcHeader(state, gSettings.Lrc);
        BuildSpeechText(TextLines);
        // Merged sentences would share one time, so merging is off when positions are needed.
        const bool merge = DictionariesLoaded && !o.WordPositionsNeeded;
        walkChunks(
            merge,
            [&](int tagStart, int &readPos) {
                state.ChunkPauseMs = 0;
                if (insertAudioFile(state, tagStart, readPos) && o.WordPositionsNeeded)
                    RecordTimedText(state, true, outputPositionMs(state), gSettings);
                // A tag whose file is missing or unreadable does not end the rendering; only a
                // failed conversion or write does, by throwing.
                return true;
            },
            [&](const Chunk &chunk) {
                state.ChunkPauseMs = chunk.pauseMs;
                if (o.WordPositionsNeeded)
                    state.CaptionText = chunk.kind == Chunk::PurePause ? QString() : chunk.caption;
                const qint64 baseBytes = state.mainBytes() + state.FlushedBytes;
                const bool wantEvents = o.CreateVisemes && !toStdout;
                const SpokenAudio spoken = speakChunk(chunk.text, state.Format, wantEvents);
                // A chunk cut short by a stop is dropped whole; what was appended before it stays.
                if (StopRequested)
                    return false;
                if (wantEvents) {
                    WordPositions.append({SapiXmlToSsml(chunk.text), baseBytes});
                    recordEvents(spoken, baseBytes, state.Format);
                }
                state.append(spoken.pcm);
                if (o.WordPositionsNeeded)
                    RecordTimedText(state, false, outputPositionMs(state), gSettings);
                flushStreaming(state);
                return true;
            });
    });
}

void RenderSubtitles(const QList<TSubtitle> &subtitles, bool toStdout)
{
    const TRunOptions &o = gSettings.Run;
    const TVoiceSettings &v = gSettings.Voice;
    const int baseRate = gEngine->Rate();
    SpeechTextLength = int(subtitles.size()) - 1;
    runRenderer(toStdout, false, [&](RenderState &state) {
        for (int k = 0; k < subtitles.size(); ++k) {
            if (StopRequested)
                break;
            ShowProgress(k);
            const TSubtitle &entry = subtitles.at(k);
            const qint64 current = k == 0 ? 0 : BytesToMs(state.mainBytes() + state.FlushedBytes, state.Format);
            QString gap;
            qint64 gapEnd = entry.StartMs;
            // Silence fills the time up to 1 ms before the entry starts, in pieces of at most 10
            // seconds. With current at 2000 and a start at 25000 the pieces are 10000, 10000 and
            // 2999. When earlier speech runs past the start there is no gap, and this entry simply
            // follows late.
            if (current + 1 < gapEnd) {
                while (gapEnd - current - 1 > 10000) {
                    gap += SilenceMarkup(10000);
                    gapEnd -= 10000;
                }
                if (current + 1 < gapEnd)
                    gap += SilenceMarkup(int(gapEnd - current - 1));
            }
            const QString tail = k + 1 == subtitles.size() ? SilenceMarkup(1000) : QString();
            QString text = withDictionaries(entry.Text);
            RepairOpenTag(text);
            if (v.UsePitch && v.Pitch != 0)
                text = PitchWrapped(text, v.Pitch);
            int rate = baseRate;
            if (o.SubtitleFit) {
                // Speaks the entry faster step by step until it fits or the highest rate is
                // reached; a base rate above that limit is left alone. The trials leave out the
                // gap and are thrown away.
                while (o.SubtitleMaxRate >= rate) {
                    gEngine->SetRate(rate);
                    SpokenAudio trial;
                    try {
                        trial = speakChunk(text, state.Format, false);
                    } catch (const RenderError &) {
                        // A failed trial only ends the search; the real attempt below reports an
                        // error that persists.
                        break;
                    }
                    if (StopRequested)
                        break;
                    // The entry may run 2 percent over: 2000 ms allow 2040.
                    const qint64 target = std::llround(std::nearbyint((entry.EndMs - entry.StartMs) * 102.0 / 100.0));
                    if (target >= BytesToMs(trial.pcm.size(), state.Format))
                        break;
                    if (rate >= o.SubtitleMaxRate)
                        break;
                    ++rate;
                }
                if (StopRequested)
                    break;
            }
            gEngine->SetRate(rate);
            const SpokenAudio spoken = speakChunk(gap + text + tail, state.Format, false);
            if (gEngine->Rate() != baseRate)
                gEngine->SetRate(baseRate);
            if (StopRequested)
                break;
            state.append(spoken.pcm);
            flushStreaming(state);
        }
    });
    // Needed again here, because a stop or an error can leave the loop while a raised rate is
    // still set.
    gEngine->SetRate(baseRate);
}

namespace {

// Paused no more: the tray's Pause item and icon as before the pause.
void resetPauseState()
{
    gTray ? gTray->ResetPauseState() : void(Paused = false);
}

// Plays PCM of the player's format on the device, block by block, serving the control messages
// between blocks. False when the run is to end (Stop).
bool playPcm(TAlsaPlayer &player, PausablePlayback &playback, TMsgReceiver &receiver, const QByteArray &pcm,
             const TWaveFormat &format)
{
    const qsizetype block = qsizetype(player.BlockFrames()) * format.BlockAlign;
    qsizetype pos = 0;
    while (pos < pcm.size()) {
        // Control messages set the flags tested below, so a command waits for the current block at
        // most before it is noticed.
        receiver.Dispatch();
        if (StopRequested) {
            playback.Drop();
            return false;
        }
        if (ControlChanged && NextRequested) {
            // Next: the rest of this part of the text is skipped; a pause ends with it.
            ControlChanged = false;
            // Cleared here, so one command skips one part; returning true lets the walk go on with
            // the next.
            NextRequested = false;
            resetPauseState();
            playback.Drop();
            return true;
        }
        if (ControlChanged && Paused) {
            ControlChanged = false;
            playback.Pause();
            // Resting until Resume, Next or Stop.
            while (Paused && !NextRequested && !StopRequested)
                receiver.Dispatch(100);
            // Next has to keep ControlChanged set, because the branch above tests both flags on
            // the following round. Stop is likewise handled at the top of the loop, without
            // resuming the device.
            if (!NextRequested)
                ControlChanged = false;
            if (!NextRequested && !StopRequested && !playback.Resume())
                throw RenderError{player.ErrorText()};
            continue;
        }
        ControlChanged = false;
        const qsizetype n = qMin(block, pcm.size() - pos);
        if (!playback.Write(pcm.constData() + pos, n))
            throw RenderError{player.ErrorText()};
        pos += n;
    }
    return true;
}

} // namespace

void SpeakAloud(TMsgReceiver &receiver)
{
    const TRunOptions &o = gSettings.Run;
    TAlsaPlayer player;
    const TWaveFormat format = DefaultOutputFormat;
    PausablePlayback playback(player, format);
    try {
        if (!player.Open(AudioDeviceName(o.DeviceIndex), format))
            throw RenderError{player.ErrorText()};
        BuildSpeechText(TextLines);
        Paused = false;
        NextRequested = false;
        if (gTray) {
            gTray->ResetPauseState();
            gTray->SetSpeaking(true);
        }
        // Runs on every way out of the block, also when an error is thrown, so the tray does not
        // go on showing speech.
        const auto speakingEnds = qScopeGuard([] {
            if (gTray)
                gTray->SetSpeaking(false);
        });
        walkChunks(
            DictionariesLoaded,
            [&](int tagStart, int &readPos) {
                QString fileName;
                int tagEnd = 0;
                if (!ParseAudioTag(tagStart, fileName, tagEnd))
                    return true;
                readPos = tagEnd + 1;
                ShowProgress(readPos);
                TWaveData wave;
                QByteArray pcm;
                // A file that is missing, unreadable or not convertible is passed over and gives
                // true; otherwise playPcm decides whether the walk goes on.
                return !(QFileInfo::exists(fileName) && ReadWaveFile(fileName, wave) &&
                         ConvertPcm(wave.Data, wave.Format, format, pcm)) ||
                       playPcm(player, playback, receiver, pcm, format);
            },
            [&](const Chunk &chunk) {
                const SpokenAudio spoken = speakChunk(chunk.text, format, false);
                return !StopRequested && playPcm(player, playback, receiver, spoken.pcm, format);
            });
        // Drain waits until the buffered end of the speech was heard, while Drop throws it away.
        if (StopRequested)
            playback.Drop();
        else
            player.Drain();
    } catch (const RenderError &e) {
        ReportError(QStringLiteral("Error: ") + e.message);
    }
}

// Belongs after the output file is closed, because the audio format for the lines is read back
// from that file. If it cannot be read, or its format has a zero field, no viseme file is written.
void WriteVisemeFile()
{
    TVisemeData &data = gSettings.Viseme;
    TWaveData wave;
    if (!ReadWaveFile(gSettings.Run.OutputFileName, wave))
        return;
    data.WaveSamplesPerSec = wave.Format.SamplesPerSec;
    data.WaveBitsPerSample = wave.Format.BitsPerSample;
    data.WaveChannels = wave.Format.Channels;
    if (!data.WaveSamplesPerSec || !data.WaveBitsPerSample || !data.WaveChannels)
        return;
    const QStringList lines = VisemeFileLines(VisemeEvents, WordPositions, data.WaveSamplesPerSec,
                                              data.WaveBitsPerSample, data.WaveChannels);
    if (!SaveLines(lines, data.FileName, 1))
        ReportError(QStringLiteral("Error: viseme file saving error (%1)").arg(QStringLiteral("cannot write ") + data.FileName));
}
