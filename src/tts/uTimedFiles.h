#pragma once

#include "uSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

// LRC, SRT and viseme side files: lines timed against the audio written so far.

struct TTimedState
{
    QString CaptionText;
    qint64 ChunkStartMs = 0;
    qint64 ChunkEndMs = 0;
    qint64 ChunkPauseMs = 0;
    QStringList LrcLines;
    QStringList SrtLines;
    int SrtCounter = 0;
};

QString LrcTimeTag(qint64 ms);
QString SrtTime(qint64 ms);
// A caption cut into parts of at most maxLength characters at spaces and punctuation.
QStringList CutCaption(const QString &caption, int maxLength);

void AddLrcHeader(TTimedState &state, const TLRCData &lrc);
// Records the piece that ended at positionMs (a spoken chunk, or inserted audio).
void RecordTimedText(TTimedState &state, bool inserted, qint64 positionMs, const TSettings &settings);
// Saves the LRC and SRT files that the settings ask for; a failing save is ignored.
void SaveTimedFiles(const TTimedState &state, const TSettings &settings);
// Writes lines in the encoding of the side files: 1 UTF-8 with mark, 2 UTF-16LE with mark, else
// the system code page. Each line ends with CR LF.
bool SaveLines(const QStringList &lines, const QString &fileName, int encoding);

// What the engine reported during the rendering, for the viseme file: byte positions in the
// output and, for words, the text handed to the engine.
struct TVisemeEvent
{
    bool IsWord = false;
    qint64 BytePosition = 0;
    int Viseme = 0;         // viseme events
    int TextPosition = 0;   // word events: characters from 0 in the chunk text
    int Length = 0;
};
struct TWordPosition
{
    QString Text;
    qint64 Position = 0;
};
extern QList<TWordPosition> WordPositions;
extern QList<TVisemeEvent> VisemeEvents;

// The viseme of an espeak-ng phoneme name (0 silence .. 21 p b m).
int VisemeOfPhoneme(const QString &phoneme);
// The lines of the viseme file for the events, the wave format of the output giving the times.
QStringList VisemeFileLines(const QList<TVisemeEvent> &events, const QList<TWordPosition> &words,
                            int samplesPerSec, int bitsPerSample, int channels);
