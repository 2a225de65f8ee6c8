#pragma once

#include <QString>
#include <QStringList>

// The text of a speaking or rendering run and its in-text tags {{pause=N}} and {{audio=file}}.
// Positions count from 1.

extern QString SpeechText;
extern int SpeechTextLength;

// SilenceBegin, the lines each followed by CR LF, SilenceEnd.
void BuildSpeechText(const QStringList &lines);
// The character at position and count characters from it; nothing outside the text.
QChar SpeechTextAt(int position);
QString SpeechTextMid(int position, int count);

// Tag scanners over SpeechText (1-based positions). before is the position just before the tag.
bool FindPauseTag(int start, int &before, bool &textBefore);
bool FindAudioTag(int start, int &before, bool &textBefore);
// The silence markup of the pause tag at i, i moved to the tag's last character. Empty when the
// value is not an integer; then malformed tells where the tag ends (its last character), or 0.
QString PauseTagMarkup(int &i, int *malformedEnd = nullptr);
bool TagStartsAt(int i);
// The file name of the audio tag at position and the position of the tag's last "}".
bool ParseAudioTag(int position, QString &fileName, int &tagEnd);
// The share of SpeechTextLength that position has reached, in the tray's hint (with -tray).
void ShowProgress(int position);
