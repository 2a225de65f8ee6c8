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
extern int AudioFormatCode;
extern TWaveFormat DefaultOutputFormat;

// Sets the engine up for gChosenVoice: rate, volume, pitch check, output format.
bool SetUpPlatformVoice();
void PrintVoiceParams();

void RenderText(bool toStdout);
void RenderSubtitles(const QList<TSubtitle> &subtitles, bool toStdout);
void SpeakAloud(TMsgReceiver &receiver);
// The viseme file of the WAV file just rendered, from the engine's events.
void WriteVisemeFile();
