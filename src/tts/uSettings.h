/*
 * Carries what the options file and the command line asked for, in plain structs gathered in
 * TSettings and shared through gSettings. The defaults stand for options that were not given. The
 * structs do no checking, and some fields change later: SetUpPlatformVoice completes the audio
 * format and switches off a pitch that is out of range, and WriteVisemeFile fills in the wave
 * fields.
 */
#pragma once

#include <QString>
#include <QStringList>

// The settings of one run of parlun: filled by the options file and the command line, read by
// every other unit of the program.

enum TTextSource { tsFile = 0, tsClipboard = 1, tsCommandLine = 2, tsStdin = 3 };

struct TRunOptions
{
    bool ShowUsage = false;
    bool ListVoices = false;
    bool ListDevices = false;
    bool ShowVoiceParams = false;
    bool KillOthers = false;
    bool KillActive = false;
    bool PauseResumeOthers = false;
    bool WaitInQueue = false;
    int TextSource = tsCommandLine;
    QString InputFileName;
    QString VoiceQuery;
    int LanguageId = 0;
    int DeviceIndex = 0;
    QString DeviceName;
    bool DeviceNameSet = false;
    QString CommandText;
    bool TextFromCommandLine = false;
    bool WriteToStdout = false;
    QString OutputFileName;
    int SentencePause = 0;
    int ParagraphPause = 0;
    QStringList DictionaryFiles;
    bool CreateLrc = false;
    bool CreateSrt = false;
    // Makes every line break end a part and keeps RenderText from merging sentences, so that each
    // part gets its own time.
    bool WordPositionsNeeded = false;
    bool Subtitles = false;
    int SubtitleFormat = 0; // 0 unknown, 1 srt, 2 ssa, 3 ass, 4 smi
    bool SubtitleFit = false;
    int SubtitleMaxRate = 0;
    bool ShowTray = false;
    bool RawOutput = false;
    // Standard output then starts with a WAV header whose length is 0, and the audio is sent chunk
    // by chunk.
    bool IgnoreLength = false;
    bool InputEncodingSet = false;
    int InputEncoding = 0; // 0 ansi, 1 utf8, 2 unicode
    QString SilenceBegin;
    QString SilenceEnd;
    bool DeleteInputFile = false;
    QStringList LineSelections; // "N" or "N-M"
    // -1 leaves the value to the voice; if only some of the three are given, the others are taken
    // from the voice's format.
    int SampleRateKHz = -1;
    int BitsPerSample = -1;
    int Channels = -1;
    bool CreateVisemes = false;
    bool IgnoreSquareBrackets = false;
    bool IgnoreCurlyBrackets = false;
    bool IgnoreAngleBrackets = false;
    bool IgnoreRoundBrackets = false;
    bool IgnoreComments = false;
};

struct TVoiceSettings
{
    QString VoiceName;
    // Rate, Pitch and Volume count only when their flag is set.
    bool UseRate = false;
    bool UsePitch = false;
    bool UseVolume = false;
    int Rate = 0;
    int Pitch = 0;
    int Volume = 0;
};

struct TLRCData
{
    bool LengthSet = false;
    int MaxLength = 0;
    int Offset = 0;
    int Encoding = 0;
    QString FileName;
    QString Artist;
    QString Album;
    QString Title;
    QString Author;
    QString Creator;
};

struct TSRTData
{
    bool LengthSet = false;
    int MaxLength = 0;
    int Encoding = 0;
    QString FileName;
};

struct TVisemeData
{
    QString FileName;
    int LastViseme = 0;
    int WaveSamplesPerSec = 0;
    int WaveBitsPerSample = 0;
    int WaveChannels = 0;
};

struct TSettings
{
    TRunOptions Run;
    TVoiceSettings Voice;
    TLRCData Lrc;
    TSRTData Srt;
    TVisemeData Viseme;
};

// The one instance of the run.
extern TSettings gSettings;
