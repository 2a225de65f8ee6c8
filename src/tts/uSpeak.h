#pragma once

#include "uSpeechEngine.h"
#include "uSubtitles.h"

#include <QString>
#include <QStringList>

class TMsgReceiver;

// Speaking and rendering: the text cut into chunks at sentence ends and at the in-text tags
// {{pause=N}} and {{audio=file}}, each chunk handed to the engine, the audio written to a WAV
// file, to standard output or to the audio device.

extern TSpeechEngine *gEngine;
// The text of the run, one entry per line.
extern QStringList TextLines;
extern TEngineVoice gChosenVoice;
extern QString SpeechText;
extern int SpeechTextLength;
extern int AudioFormatCode;
extern TWaveFormat DefaultOutputFormat;

// SilenceBegin, the lines each followed by CR LF, SilenceEnd.
void BuildSpeechText(const QStringList &lines);

// Tag scanners over SpeechText (1-based positions). before is the position just before the tag.
bool FindPauseTag(int start, int &before, bool &textBefore);
bool FindAudioTag(int start, int &before, bool &textBefore);
// The silence markup of the pause tag at i, i moved to the tag's last character. Empty when the
// value is not an integer; then malformed tells where the tag ends (its last character), or 0.
QString PauseTagMarkup(int &i, int *malformedEnd = nullptr);
bool TagStartsAt(int i);
// The file name of the audio tag at position and the position of the tag's last "}".
bool ParseAudioTag(int position, QString &fileName, int &tagEnd);

// Sets the engine up for gChosenVoice: rate, volume, pitch check, output format.
bool SetUpPlatformVoice();
void PrintVoiceParams();

void RenderText(bool toStdout);
void RenderSubtitles(const QList<TSubtitle> &subtitles, bool toStdout);
void SpeakAloud(TMsgReceiver &receiver);
// The viseme file of the WAV file just rendered, from the engine's events.
void WriteVisemeFile();
